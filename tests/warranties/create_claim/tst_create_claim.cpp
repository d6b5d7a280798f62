// Raising a claim through the dialog and the page against the fake server, signed in as a store
// admin: the warranty-item search bodies, the picker's texts, both field checks, the trimmed
// create body, what each form answers, a refused create keeping the form, and where the page
// puts its save controls.
#include "screens/admin/warranties/create_claim/create_claim_dialog.h"
#include "screens/admin/warranties/create_claim/create_claim_fields.h"
#include "screens/admin/warranties/create_claim/create_claim_form_controller.h"
#include "screens/admin/warranties/create_claim/create_claim_screen.h"

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "screens/admin/warranties/warranties_api.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/recording_navigation.h"
#include "support/search_select_pick.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/toaster.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// to() compares these whole with the recorded request path, so a changed endpoint shows as a count
// stuck at zero. The tests that expect one or two requests thereby vouch for the path in the tests
// that expect none.
const QByteArray kClaimSearchPath = "/admin/5/warranties/registrations/search";
const QByteArray kClaimCreatePath = "/admin/5/warranties/claims";
// The two sizes fall on either side of the layout switch: the wide one gives the desktop select
// and the app bar button, the narrow one the phone sheet and the bottom bar.
const QSize kClaimDesktop{1366, 768};
const QSize kClaimPhone{390, 844};

// The rows carry their edge cases on purpose. The padded " WR-001 " must reach the label and the
// create body as "WR-001"; the blank code is shown as "—", which fieldChecks picks to get an item
// that cannot be claimed.
Json claimRegistrations() {
  const Json rows = Json::array({
      Json{{"id", 11}, {"code", " WR-001 "}, {"product_name", "Cordless Drill"}, {"customer", Json{{"name", "Ana Cruz"}}}},
      Json{{"id", 12}, {"code", "  "}, {"product_name", "Mystery Box"}},
  });
  // The paging fields describe one complete page of two rows, so the list has no reason to ask for
  // a second page and upset the request counts.
  return Json{{"data", Json{{"data", rows}, {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                           {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The claim sits one level down, under data.claim. The "taken without a claim" row of
// failedCreateKeepsTheForm leaves out that key and must end differently despite the same 201.
Json claimCreatedReply() {
  return Json{{"message", "Claim created"},
              {"data", Json{{"claim", Json{{"id", 901}, {"claim_number", "CLM-0901"}, {"status", "Submitted"}}}}}};
}

// A store admin signed in, the search answering two items, and a shown window of `size`.
struct ClaimEnv {
  // Declared first and so destroyed last: the sign-in, the timings and the window go before the
  // server they were set up against.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings;
  std::unique_ptr<OverlayTestWindow> window;
  // Texts that arrive through the UserMessages sink; toasts() joins them with the toaster's own
  // history.
  QStringList messages;

  // The order matters: the timings are in place before a window exists, the API base points at the
  // fake server before the sign-in, and the toast history is emptied after it, so that a toast
  // from signing in is not taken for one of the form's.
  explicit ClaimEnv(QSize size = kClaimDesktop) {
    Timings t = instantOverlays();
    // Typed searches go out on the next turn of the event loop instead of after a pause, which
    // keeps the waits short.
    t.searchSelectDebounce = Milliseconds(0);
    timings = std::make_unique<TimingsOverride>(t);
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth);
    Toaster::clearHistory();
    // The sink captures this, so it must not outlive the environment; the destructor replaces it
    // with an empty one.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("POST", kClaimSearchPath).reply(200, claimRegistrations());
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~ClaimEnv() {
    // The window goes first, while the sink and the server still exist for whatever its widgets do
    // as they close. After that the sink is dropped, before the messages list it writes to is
    // destroyed.
    window.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }
  // Gives copies in the order of arrival, so first() is the oldest request and last() the newest.
  // The list is a snapshot: a waiting check has to call this again on each try, as the QTRY macros
  // do with their expression.
  QList<RecordedRequest> to(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == path) found << request;
    return found;
  }
  // A text counts whichever of the two routes it took. The toaster's entries come before the
  // sink's, so positions in the result say nothing about which was shown first; the tests just ask
  // whether it contains a text.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

using ClaimAnswer = std::shared_ptr<std::optional<std::optional<WarrantyClaim>>>;

// The two optionals keep three states apart: outer empty while the dialog is open, outer set with
// an empty inner when it closed without a claim, both set when a claim was created. The coroutine
// holds its own share of the pointer, so the slot it writes to survives a test that returns early
// on a failed check.
QCoro::Task<void> claimAwait(QWidget* context, ClaimAnswer answer) { *answer = co_await CreateClaimDialog::show(context); }

// Runs the dialog detached, because awaiting it here would not return until it closes, and polls
// until the form is visible. Gives null when that times out, so callers check the result before
// using it.
CreateClaimDialogForm* claimOpenDialog(ClaimEnv& env, const ClaimAnswer& answer) {
  runDetached(claimAwait(env.window->window.get(), answer), QStringLiteral("test create claim"));
  CreateClaimDialogForm* dialog = nullptr;
  if (!QTest::qWaitFor([&] {
        return (dialog = env.window->window->findChild<CreateClaimDialogForm*>()) != nullptr && dialog->isVisible();
      }))
    return nullptr;
  // A moment for layout and initial focus to settle before the test sends mouse or key events.
  QTest::qWait(20);
  return dialog;
}


// The claims list under the page.
QStringList claimPageStack() { return {QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/claims/create")}; }

// The page filling the test window.
CreateClaimScreen* claimOpenPage(ClaimEnv& env) {
  QLayout* layout = env.window->window->layout();
  // The margins, the stock field and the spacers would take room from the page, whose layout has
  // to be the one for the exact window size.
  layout->setContentsMargins(0, 0, 0, 0);
  env.window->pageField->hide();
  // Counts down because takeAt() moves the later items one place forward; going up would skip the
  // item after a removed one. takeAt() also hands the item over to the caller, hence the delete.
  for (int i = layout->count() - 1; i >= 0; --i)
    if (layout->itemAt(i)->spacerItem()) delete layout->takeAt(i);
  // Owned by the window, so callers use the pointer while the environment lives and do not delete
  // it.
  auto* page = new CreateClaimScreen(env.window->window.get());
  layout->addWidget(page);
  page->show();
  return page;
}

// Routes that are closing are passed over, so a sheet on its way out is not mistaken for the one
// just opened. Null means no sheet yet, which lets claimPick poll this.
SearchPickerBody* claimPhoneSheet(QWidget* window) {
  OverlayHost* host = OverlayHost::find(window);
  if (!host) return nullptr;
  for (QWidget* item : host->items())
    if (auto* route = qobject_cast<OverlayRoute*>(item); route && !route->isClosing())
      if (auto* body = route->findChild<SearchPickerBody*>()) return body;
  return nullptr;
}

// Picks the item labelled `label` the way a user does: the desktop menu, or the phone sheet.
bool claimPick(CreateClaimFields* fields, const QString& label) {
  FormSearchPickerField<WarrantyRegistration>* field = fields->registrationField();
  // The select exists with desktop chrome and is null on a phone, so the widget itself decides the
  // branch and no window size is passed in.
  if (FormSearchSelectBase* select = field->desktopSelect()) return pickFromDesktopSelect(select, label);
  QTest::mouseClick(field->phoneBox()->box(), Qt::LeftButton);
  SearchPickerBody* body = nullptr;
  // The sheet can be up before the search has answered, so this waits for rows as well as for the
  // body.
  if (!QTest::qWaitFor([&] { return (body = claimPhoneSheet(fields->window())) && body->model()->rowCount() > 0; }))
    return false;
  for (int row = 0; row < body->model()->rowCount(); ++row) {
    const QModelIndex index = body->model()->index(row);
    // Compares the text shown, not the raw code: the first row matches "WR-001" although the
    // server sent it with spaces around it.
    if (index.data(Qt::DisplayRole).toString() != label) continue;
    QListView* list = body->listView();
    QTest::qWait(100);  // the sheet laid out
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // list view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // The pick counts once the box shows the label. The box is fetched anew on each try and
    // checked for null, since the pick may change the field's widgets.
    return QTest::qWaitFor([&] { return field->phoneBox() && field->phoneBox()->valueText() == label; });
  }
  return false;
}

// Sends key events to the inner editor instead of setting the text, so leading and trailing spaces
// arrive as a user would type them. An empty text sends nothing.
void claimType(FormInput* field, const QString& text) { QTest::keyClicks(field->editor(), text); }

// Compared byte for byte with what was sent, so a renamed key, a changed key order or an extra
// field fails the test as much as a wrong value does.
QByteArray claimBody(const QString& code, const QString& issue) {
  return QByteArray::fromStdString(
      Json{{"warranty_registration_code", code.toStdString()}, {"issue_description", issue.toStdString()}}.dump());
}

}  // namespace

// Qt Test runs the private slots and feeds each one the rows of its _data twin. Tests that talk to
// the server build their own ClaimEnv, so recorded requests and toasts start from nothing in each
// row.
class TstCreateClaim : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after every test function and data row, also when a failed check returned
  // early.
  void cleanup() { Toaster::clearHistory(); }

  // The picker's line and second line of an item.
  void pickerTexts_data() {
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("subLabel");  // "<none>": no second line
    QTest::newRow("both parts") << QByteArray(R"({"code":" WR-1 ","product_name":" Drill ","customer":{"name":"Ana"}})")
                                << "WR-1" << "Drill · Ana";
    // Without a product_name the name comes from the nested product object.
    QTest::newRow("product from the embedded product")
        << QByteArray(R"({"code":"WR-2","product":{"name":"Saw"}})") << "WR-2" << "Saw";
    // A blank part takes its separator with it: the line is "Ana", not " · Ana".
    QTest::newRow("blank product") << QByteArray(R"({"code":"WR-3","product_name":"  ","customer":{"name":"Ana"}})")
                                   << "WR-3" << "Ana";
    QTest::newRow("blank customer name") << QByteArray(R"({"code":"WR-4","product_name":"Drill","customer":{"name":" "}})")
                                         << "WR-4" << "Drill";
    // The customer is a plain string here, not an object. It has to read as no customer instead of
    // failing the parse.
    QTest::newRow("neither") << QByteArray(R"({"code":"WR-5","customer":"Ana"})") << "WR-5" << "<none>";
    QTest::newRow("blank code") << QByteArray(R"({"code":"   "})") << "—" << "<none>";
    QTest::newRow("no code") << QByteArray(R"({"id":3})") << "—" << "<none>";
  }
  void pickerTexts() {
    QFETCH(QByteArray, item);
    QFETCH(QString, label);
    QFETCH(QString, subLabel);
    // The item goes through fromJson, so the parsing and the texts are checked together on JSON
    // shaped like the server's.
    const WarrantyRegistration registration = WarrantyRegistration::fromJson(Json::parse(item.toStdString()));
    QCOMPARE(CreateClaimFormController::registrationLabel(registration), label);
    QCOMPARE(CreateClaimFormController::registrationSubLabel(registration).value_or(QStringLiteral("<none>")), subLabel);
  }

  // With desktop chrome the list opens when the box takes the focus and asks for the empty
  // query first, then for each query exactly as typed; the rows show the texts above; the pick
  // cannot be cleared.
  void searchBodies() {
    ClaimEnv env;
    const ClaimAnswer answer = std::make_shared<std::optional<std::optional<WarrantyClaim>>>();
    CreateClaimDialogForm* dialog = claimOpenDialog(env, answer);
    QVERIFY(dialog);
    FormSearchSelectBase* select = dialog->fields()->registrationField()->desktopSelect();
    QVERIFY(select);
    QVERIFY(!select->isClearable());
    // Opening the dialog alone must not search. Checked before the focus moves, so that the single
    // request below can be put down to the focus.
    QVERIFY(env.to(kClaimSearchPath).isEmpty());
    // Focus given without a mouse press, which shows that the focus alone opens the list.
    select->box()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(select->isMenuOpen());
    QTRY_COMPARE(env.to(kClaimSearchPath).size(), 1);
    QCOMPARE(env.to(kClaimSearchPath).first().body,
             QByteArray(R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"ASC","filters":{"status":"Active"}})"));
    QTRY_COMPARE(select->shownCount(), 2);
    QCOMPARE(select->shownLabel(0), QStringLiteral("WR-001"));
    QCOMPARE(select->shownLabel(1), QStringLiteral("—"));
    QTRY_VERIFY(select->searchField());
    // Both keys are delivered before the event loop runs again, so the zero debounce yields one
    // search for "dr" and none for "d"; the count goes from 1 to 2.
    QTest::keyClicks(select->searchField(), QStringLiteral("dr"));
    QTRY_COMPARE(env.to(kClaimSearchPath).size(), 2);
    const Json typed = env.to(kClaimSearchPath).last().json();
    QCOMPARE(typed["keyword"], Json("dr"));
    QCOMPARE(typed["filters"], (Json{{"status", "Active"}}));
    QCOMPARE(typed["limit"], Json(20));
    // The search itself sends the query it is given as it is.
    const TaskOutcome<QList<WarrantyRegistration>> found =
        awaitTask(dialog->controller()->_searchRegistrations(QStringLiteral("  dr ")));
    // The task must have ended and brought a value before the list is read; a timeout or a failure
    // stops the test here.
    QVERIFY(found.finished && found.value);
    QCOMPARE(found.value->size(), 2);
    // The spaces survive, unlike in the create body, where the code and the issue are trimmed.
    QCOMPARE(env.to(kClaimSearchPath).last().json()["keyword"], Json("  dr "));
  }

  // What Save makes of the pick and the issue: the messages under the fields, and nothing sent
  // while one shows.
  void fieldChecks_data() {
    QTest::addColumn<QString>("pick");  // empty: nothing picked
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("itemError");
    QTest::addColumn<QString>("issueError");
    // Both messages are expected from one Save, so the check must not stop at the first field that
    // fails.
    QTest::newRow("empty form") << "" << "" << "Warranty item is required" << "Issue description is required";
    // Something is picked, yet its code is blank once trimmed, so it names no item and gets the
    // same message as no pick.
    QTest::newRow("blank code picked") << "—" << "Battery dead" << "Warranty item is required" << "";
    QTest::newRow("issue of spaces") << "WR-001" << "   " << "" << "Issue description is required";
  }
  void fieldChecks() {
    QFETCH(QString, pick);
    QFETCH(QString, issue);
    QFETCH(QString, itemError);
    QFETCH(QString, issueError);
    ClaimEnv env;
    // A create is answered although none should be sent: a request that slipped through would
    // succeed and close the dialog, which the last two checks would catch.
    env.server.on("POST", kClaimCreatePath).reply(201, claimCreatedReply());
    const ClaimAnswer answer = std::make_shared<std::optional<std::optional<WarrantyClaim>>>();
    CreateClaimDialogForm* dialog = claimOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateClaimFields* fields = dialog->fields();
    if (!pick.isEmpty()) QVERIFY(claimPick(fields, pick));
    claimType(fields->issueField(), issue);
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(fields->registrationField()->errorText(), itemError);
    // No wait needed here, as one Save sets both messages and the line above has already waited
    // for the first.
    QCOMPARE(fields->issueField()->errorText(), issueError);
    // That nothing is sent cannot be waited for, so a stray request gets 50 ms to arrive before
    // the count is read.
    QTest::qWait(50);
    QVERIFY(env.to(kClaimCreatePath).isEmpty());
    QVERIFY(!answer->has_value());
  }

  // The dialog: its frame, the issue focused on open, and a create that sends the code and the
  // issue trimmed and answers the claim; the server's message shows.
  void dialogCreates() {
    ClaimEnv env;
    env.server.on("POST", kClaimCreatePath).reply(201, claimCreatedReply());
    const ClaimAnswer answer = std::make_shared<std::optional<std::optional<WarrantyClaim>>>();
    CreateClaimDialogForm* dialog = claimOpenDialog(env, answer);
    QVERIFY(dialog);
    QVERIFY(dialog->dialogHeader());
    QCOMPARE(dialog->dialogFooter()->primaryButton()->text(), QStringLiteral("Create Claim"));
    QCOMPARE(dialog->dialogFooter()->secondaryButton()->text(), QStringLiteral("Cancel"));
    QTRY_VERIFY(dialog->width() == 540);
    CreateClaimFields* fields = dialog->fields();
    // The issue has to hold the focus, not the picker, which would open its list and search as
    // soon as it was focused.
    QTRY_COMPARE(QApplication::focusWidget(), fields->issueField()->editor());
    QVERIFY(fields->issueField()->isRequired());
    // Typed into whatever has the focus, as a user would who starts typing right away. The spaces
    // on both sides are there for the trimming check below.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("  Screen cracked  "));
    QVERIFY(claimPick(fields, QStringLiteral("WR-001")));
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    // Tells a created claim from a plain close, and guards the claim that the next line reads.
    QVERIFY(answer->value().has_value());
    QCOMPARE(answer->value()->id.toText(), QStringLiteral("901"));
    QCOMPARE(env.to(kClaimCreatePath).size(), 1);
    // The row's " WR-001 " and the typed "  Screen cracked  " both arrive without their outer
    // spaces.
    QCOMPARE(env.to(kClaimCreatePath).first().body, claimBody("WR-001", "Screen cracked"));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Claim created")));
  }

  // A refused create, or one that got no answer ("may have been recorded"), keeps the dialog
  // open, enabled and filled in; saving again sends the same body again. One the server took
  // without a claim in its answer closes the dialog without a claim and is never sent again.
  void failedCreateKeepsTheForm_data() {
    QTest::addColumn<int>("status");  // 0: the connection closes after the request
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << 422 << QByteArray(R"({"message":"The warranty has expired."})")
                             << "The warranty has expired.";
    // Without a reply it is unknown whether the server kept the claim, so the message says that it
    // may have, and the form still lets the user save again.
    QTest::newRow("no answer") << 0 << QByteArray() << api_messages::kMayHaveBeenRecorded;
    QTest::newRow("taken without a claim") << 201 << QByteArray(R"({"message":"ok","data":{"id":3}})")
                                           << WarrantiesApi::kClaimUnreadable;
  }
  void failedCreateKeepsTheForm() {
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    ClaimEnv env;
    // The request is read before the connection closes, so it is recorded and the count of 1 below
    // holds for this row too.
    if (status == 0) env.server.on("POST", kClaimCreatePath).closeBeforeReply();
    else env.server.on("POST", kClaimCreatePath).reply(status, Json::parse(reply.toStdString()));
    const ClaimAnswer answer = std::make_shared<std::optional<std::optional<WarrantyClaim>>>();
    CreateClaimDialogForm* dialog = claimOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateClaimFields* fields = dialog->fields();
    QVERIFY(claimPick(fields, QStringLiteral("WR-001")));
    claimType(fields->issueField(), QStringLiteral("No power"));
    // Closing the dialog may delete the controller with it; the guarded pointer then turns null
    // instead of dangling.
    QPointer<CreateClaimFormController> controller = dialog->controller();
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(env.to(kClaimCreatePath).size(), 1);
    QTRY_VERIFY(env.toasts().contains(message));
    // In the 201 row the server's own "ok" must not appear beside the message that the claim could
    // not be read.
    QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
    // This row ends here: the dialog has closed, so the checks below, which go through the dialog
    // pointer, must not run.
    if (status == 201) {
      QTRY_VERIFY(answer->has_value());
      QVERIFY(!answer->value().has_value());
      // Calls save() directly, past the button. If the controller is still there it has to answer
      // without a claim and send nothing, or the same claim could be recorded twice.
      if (controller) QVERIFY(!awaitTask(controller->save()).value->has_value());
      QTest::qWait(50);
      QCOMPARE(env.to(kClaimCreatePath).size(), 1);
      return;
    }
    // The state of the button and the second click mean something only after the first save has
    // ended.
    QTRY_VERIFY(!dialog->controller()->isSaving());
    // Leaves time for a late close to show before the dialog is checked for being open.
    QTest::qWait(50);
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isBusy());
    QVERIFY(dialog->dialogFooter()->primaryButton()->isEnabled());
    // Read without a null check because this environment has the desktop size, where the select
    // exists.
    QCOMPARE(fields->registrationField()->desktopSelect()->valueText(), QStringLiteral("WR-001"));
    QCOMPARE(fields->issueField()->text(), QStringLiteral("No power"));
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(env.to(kClaimCreatePath).size(), 2);
    QCOMPARE(env.to(kClaimCreatePath).at(1).body, env.to(kClaimCreatePath).at(0).body);
  }

  // Cancel closes with nothing and sends nothing.
  void cancelGivesNothing() {
    ClaimEnv env;
    const ClaimAnswer answer = std::make_shared<std::optional<std::optional<WarrantyClaim>>>();
    CreateClaimDialogForm* dialog = claimOpenDialog(env, answer);
    QVERIFY(dialog);
    // With text in the field, the test shows that Cancel discards what was typed.
    claimType(dialog->fields()->issueField(), QStringLiteral("No power"));
    QTest::mouseClick(dialog->dialogFooter()->secondaryButton(), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QVERIFY(!answer->value().has_value());
    QVERIFY(env.to(kClaimCreatePath).isEmpty());
  }

  // The page by layout: with desktop chrome "Submit" in the app bar and the breadcrumb, no bottom
  // bar; on a phone the bottom "Create Claim" and neither of the others. Nothing is focused at
  // start; a create pops true with the trimmed body.
  void pageCreates_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("desktop") << kClaimDesktop << true;
    QTest::newRow("phone") << kClaimPhone << false;
  }
  void pageCreates() {
    QFETCH(QSize, size);
    QFETCH(bool, desktop);
    ClaimEnv env(size);
    // The list lies under the page in the stack, so leaving the page is a pop, and the pop's
    // result is recorded for the checks below.
    RecordingNavigation navigation(claimPageStack());
    env.server.on("POST", kClaimCreatePath).reply(201, claimCreatedReply());
    CreateClaimScreen* page = claimOpenPage(env);
    QTRY_VERIFY(page->fields()->isVisible());
    QCOMPARE(page->appBarSubmit()->isVisible(), desktop);
    QCOMPARE(page->bottomBar()->isVisible(), !desktop);
    QCOMPARE(page->breadcrumb()->isVisible(), desktop);
    QCOMPARE(page->bottomSave()->text(), QStringLiteral("Create Claim"));
    // Unlike the dialog, the page starts with no field focused. A focused picker would have
    // searched within this wait, so the empty request list covers that as well.
    QTest::qWait(50);
    QVERIFY(env.to(kClaimSearchPath).isEmpty());
    QVERIFY(QApplication::focusWidget() != page->fields()->issueField()->editor());
    QVERIFY(claimPick(page->fields(), QStringLiteral("WR-001")));
    claimType(page->fields()->issueField(), QStringLiteral(" Fan rattles "));
    // Clicks the save control that the checks above found visible in this layout.
    QTest::mouseClick(desktop ? page->appBarSubmit() : page->bottomSave(), Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    // True tells the route below that a claim was created; leaving by the breadcrumb pops an
    // invalid QVariant instead.
    QCOMPARE(navigation.pops.first(), QVariant(true));
    QCOMPARE(env.to(kClaimCreatePath).size(), 1);
    QCOMPARE(env.to(kClaimCreatePath).first().body, claimBody("WR-001", "Fan rattles"));
  }

  // The breadcrumb's "Warranties" leaves with no result; a refused create keeps the page.
  void pageLeavesAndKeeps() {
    ClaimEnv env;
    RecordingNavigation navigation(claimPageStack());
    env.server.on("POST", kClaimCreatePath).reply(422, Json{{"message", "Not active"}});
    CreateClaimScreen* page = claimOpenPage(env);
    QTRY_VERIFY(page->fields()->isVisible());
    QVERIFY(claimPick(page->fields(), QStringLiteral("WR-001")));
    claimType(page->fields()->issueField(), QStringLiteral("Fan"));
    QTest::mouseClick(page->appBarSubmit(), Qt::LeftButton);
    // Waits for the request first: the button is enabled before the save too, so the next line on
    // its own could pass too early.
    QTRY_COMPARE(env.to(kClaimCreatePath).size(), 1);
    QTRY_VERIFY(page->appBarSubmit()->isEnabled());
    QVERIFY(navigation.pops.isEmpty());
    QCOMPARE(page->fields()->issueField()->text(), QStringLiteral("Fan"));
    BreadcrumbSegment* first = page->breadcrumb()->segments().first();
    QCOMPARE(first->text(), QStringLiteral("Warranties"));
    QCOMPARE(page->breadcrumb()->segments().last()->text(), QStringLiteral("New Claim"));
    // Clicked after the refusal, with the form still filled in, so this also shows that unsaved
    // input does not hold the user on the page.
    QTest::mouseClick(first, Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    // An invalid QVariant means no result at all, which differs from a valid one holding false.
    QVERIFY(!navigation.pops.first().isValid());
  }

  // The page at both sizes with the messages of an empty save, and the dialog filled in (with
  // desktop chrome also with its list open), light and dark.
  void pictures() {
    // The pictures go into a folder beside the test binary. mkpath() also succeeds when the folder
    // is already there, so repeated runs work.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("create-claim")};
    for (const bool dark : {false, true}) {
      // Declared outside the size loops, so the theme outlives the windows that are drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const QSize size : {kClaimPhone, kClaimDesktop}) {
        // A new environment for each size, torn down at the end of the pass, so no window or toast
        // carries over into the next picture.
        ClaimEnv env(size);
        RecordingNavigation navigation(claimPageStack());
        CreateClaimScreen* page = claimOpenPage(env);
        settle();
        // Saving the untouched form brings up both required messages, and the picture is meant to
        // show them.
        QTest::mouseClick(size == kClaimPhone ? page->bottomSave() : page->appBarSubmit(), Qt::LeftButton);
        settle();
        shots.grab(env.window->window.get(), QStringLiteral("page"), size, dark);
      }
      for (const QSize size : {kClaimPhone, kClaimDesktop}) {
        ClaimEnv env(size);
        const ClaimAnswer answer = std::make_shared<std::optional<std::optional<WarrantyClaim>>>();
        CreateClaimDialogForm* dialog = claimOpenDialog(env, answer);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->fields()->issueField()->editor(), QStringLiteral("Screen flickers after an hour"));
        QVERIFY(claimPick(dialog->fields(), QStringLiteral("WR-001")));
        settle();
        shots.grab(env.window->window.get(), QStringLiteral("dialog"), size, dark);
        // Null on a phone, so the third picture is taken with desktop chrome alone: five pictures
        // for each theme, ten in all.
        if (FormSearchSelectBase* select = dialog->fields()->registrationField()->desktopSelect()) {
          select->openMenu();
          // The menu opens before its rows arrive; without this wait the picture could show an
          // empty list.
          QTRY_COMPARE(select->shownCount(), 2);
          settle();
          shots.grab(env.window->window.get(), QStringLiteral("dialog-search"), size, dark);
        }
      }
    }
  }
};

TAVORO_TEST_MAIN(TstCreateClaim)
#include "tst_create_claim.moc"
