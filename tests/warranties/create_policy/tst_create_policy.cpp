// The new-policy dialog and page against the fake server, signed in as a store admin unless a
// test signs in a cashier: what the field checks let through, the body the values make, a refused
// create keeping the form, the switch title, where the pairs and the save controls go, and the
// two forms refusing a user who may not manage policies.
#include "screens/admin/warranties/create_policy/create_policy_dialog.h"
#include "screens/admin/warranties/create_policy/create_policy_fields.h"
#include "screens/admin/warranties/create_policy/create_policy_form_controller.h"
#include "screens/admin/warranties/create_policy/create_policy_screen.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/warranties_api.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/shared/details_page_frame.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 is the id of the store that CreatePolicyEnv selects. creates() compares the whole path, so
// a change to one without the other would make the request checks find nothing.
const QByteArray kCreatePolicyPath = "/admin/5/warranties/policies";
// The two widths fall on opposite sides of the layout switch: at 1366 the pairs sit side by side
// and the form opens as a dialog, at 390 the pairs stack and it opens as a full page.
// layoutByPresentation depends on that.
const QSize kCreatePolicyDesktop{1366, 768};
const QSize kCreatePolicyPhone{390, 844};

// The policy in this answer is fixed and does not echo what was typed. Tests that type "Basic" or
// "Extended" get it too, so the sent values have to be checked on the recorded request, not on the
// answer.
Json createPolicyReply() {
  return Json{{"message", "Policy created"},
              {"data", Json{{"policy", Json{{"id", 41}, {"name", "1-Year Manufacturer"}, {"duration_value", 12},
                                            {"duration_unit", "Month"}}}}}};
}

// A signed-in user (a store admin unless told otherwise) and a shown window of `size`.
struct CreatePolicyEnv {
  // Members are destroyed in reverse order, so the server, declared first, goes last. The sign-in
  // and the window can still reach it while they are torn down.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // Held as a member so that it covers the opening of overlays as well as the closing of the
  // window in the destructor body.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  QStringList messages;

  // The order matters: the API base points at the fake server before the sign-in objects are
  // built, and the user is logged in before the store is selected. The window comes last, so
  // widgets see a finished session.
  explicit CreatePolicyEnv(QSize size = kCreatePolicyDesktop, const QString& role = QStringLiteral("admin")) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // The toast history is static and outlives a test. Without this, a message left by an earlier
    // row could satisfy a `contains` check here.
    Toaster::clearHistory();
    // The sink captures `this`, so the environment must stay at one address and the destructor has
    // to take the sink away before `messages` is gone.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    window = std::make_unique<OverlayTestWindow>(size);
  }
  // The window goes first, while the server, the sign-in and the sink still exist for anything its
  // widgets do on the way out. Only then is the sink cut, because it writes into a member of this
  // object.
  ~CreatePolicyEnv() {
    window.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }
  // Builds a new list from the server's record at each call, in the order of arrival. QTRY_COMPARE
  // can therefore poll it, and at(0) and at(1) are the first and the second send.
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kCreatePolicyPath) found << request;
    return found;
  }
  // User-visible text arrives on two roads, the toaster and the UserMessages sink. Joining them
  // lets a test ask whether a message was shown without knowing which road it took.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

using CreatePolicyAnswer = std::shared_ptr<std::optional<std::optional<WarrantyPolicy>>>;

// The two optionals tell three states apart. Outer empty: the dialog has not answered yet. Outer
// set, inner empty: it closed without a policy. Both set: a policy was created. Tests therefore
// wait on has_value() first and look at value().has_value() afterwards.
CreatePolicyAnswer createPolicyNewAnswer() {
  return std::make_shared<std::optional<std::optional<WarrantyPolicy>>>();
}

// `answer` is taken by value, so the coroutine frame shares ownership of the result. If a failed
// QVERIFY ends the test while the dialog is still open, the later write still lands in live
// memory.
QCoro::Task<void> createPolicyAwait(QWidget* context, CreatePolicyAnswer answer) {
  *answer = co_await CreatePolicyDialog::show(context);
}

CreatePolicyDialogForm* createPolicyOpen(CreatePolicyEnv& env, const CreatePolicyAnswer& answer) {
  // The coroutine finishes only when the dialog closes, so it is started detached. Waiting for it
  // here would block before the test could fill in the form.
  runDetached(createPolicyAwait(env.window->window.get(), answer), QStringLiteral("test create policy"));
  CreatePolicyDialogForm* dialog = nullptr;
  // The dialog is looked up again on each poll because it may not exist yet at the first one. On
  // timeout the function returns null, which is why callers check the result with QVERIFY before
  // using it.
  if (!QTest::qWaitFor([&] {
        return (dialog = env.window->window->findChild<CreatePolicyDialogForm*>()) != nullptr && dialog->isVisible();
      }))
    return nullptr;
  // Runs the event loop for a moment after the dialog turns visible, so that work queued by
  // showing it is handled before the caller starts to type.
  QTest::qWait(20);
  return dialog;
}

// The page filling the test window.
CreatePolicyScreen* createPolicyOpenPage(CreatePolicyEnv& env) {
  // The window comes with margins, a field and spacers of its own. All of them would take room
  // from the page, and the layout checks need the page to have the full test size.
  QLayout* layout = env.window->window->layout();
  layout->setContentsMargins(0, 0, 0, 0);
  env.window->pageField->hide();
  // Counts down because takeAt() shifts the later items: going up, the item after a removed spacer
  // would be skipped. takeAt() hands over ownership, hence the delete.
  for (int i = layout->count() - 1; i >= 0; --i)
    if (layout->itemAt(i)->spacerItem()) delete layout->takeAt(i);
  // The window is the parent and so owns the page. The returned pointer is good only until the
  // environment resets its window.
  auto* page = new CreatePolicyScreen(env.window->window.get());
  layout->addWidget(page);
  page->show();
  return page;
}

// Sends real key events to the inner editor rather than setting the text, so the field's own input
// handling runs. The text is added to what is already there; an empty string types nothing.
void createPolicyType(FormInput* field, const QString& text) { QTest::keyClicks(field->editor(), text); }

// "Create Policy" in the frame shown: the dialog's footer or the full page's bottom button.
QAbstractButton* createPolicySubmit(CreatePolicyDialogForm* dialog) {
  // As a full page the form has no footer and dialogFooter() is null, so its own submit button is
  // used. Code that reads the footer directly, as dialogBody does, needs the desktop size.
  return dialog->dialogFooter() ? dialog->dialogFooter()->primaryButton() : dialog->submitButton();
}

// Picks `word` in a choice with desktop chrome the way a user does: focus opens the list, a click
// on the row chooses it.
bool createPolicyPick(FormSearchPickerField<QString>* picker, const QString& word) {
  // Without desktop chrome there is no select to drive, and the pick fails instead of crashing.
  // The same false stands for a menu that never opens, a visible search box and a word not in the
  // list.
  FormSearchSelectBase* select = picker->desktopSelect();
  if (!select) return false;
  select->box()->setFocus(Qt::TabFocusReason);
  // An open menu may still have no rows, so both are awaited. The loop below would otherwise run
  // over nothing and report the word as missing.
  if (!QTest::qWaitFor([&] { return select->isMenuOpen() && select->shownCount() > 0; })) return false;
  // A search box counts as a failure here. Each successful pick therefore also proves that the
  // choice offers no search.
  if (select->searchBoxShown()) return false;
  for (int row = 0; row < select->shownCount(); ++row) {
    if (select->shownLabel(row) != word) continue;
    QListView* list = select->menuList();
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport. Sent
    // to the list itself, it would be off by the frame.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // The value is awaited on the picker, not on the list, because the form reads its body from
    // the picker.
    return QTest::qWaitFor([&] { return picker->formValue() == word; });
  }
  return false;
}

}  // namespace

// The slots share no fixture: each builds its own CreatePolicyEnv, so every data row starts with a
// new server, session and window.
class TstCreatePolicy : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Filled through the keyboard in the dialog: the body in order, "notes" only when not blank
  // and trimmed, the default flag from the switch; the dialog answers the created policy and the
  // server's message is shown. Name has the focus on open.
  void dialogBody_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("setDefault");
    QTest::addColumn<QByteArray>("body");
    // The expected body is compared byte for byte, which makes the key order part of the check.
    // The name is typed with a blank on each side, so this text also shows that it is trimmed.
    QTest::newRow("defaults and a name")
        << "" << false
        << QByteArray(R"({"name":"1-Year Manufacturer","duration_value":12,"duration_unit":"Month","coverage_type":"Manufacturer","status":"Active","is_default":false})");
    // Three blanks give the same body as no notes at all: the key is left out, not sent as an
    // empty string.
    QTest::newRow("notes of spaces")
        << "   " << false
        << QByteArray(R"({"name":"1-Year Manufacturer","duration_value":12,"duration_unit":"Month","coverage_type":"Manufacturer","status":"Active","is_default":false})");
    QTest::newRow("notes trimmed")
        << "  Parts only  " << false
        << QByteArray(R"({"name":"1-Year Manufacturer","duration_value":12,"duration_unit":"Month","coverage_type":"Manufacturer","status":"Active","is_default":false,"notes":"Parts only"})");
    QTest::newRow("default on")
        << "" << true
        << QByteArray(R"({"name":"1-Year Manufacturer","duration_value":12,"duration_unit":"Month","coverage_type":"Manufacturer","status":"Active","is_default":true})");
  }
  void dialogBody() {
    QFETCH(QString, notes);
    QFETCH(bool, setDefault);
    QFETCH(QByteArray, body);
    CreatePolicyEnv env;
    env.server.on("POST", kCreatePolicyPath).reply(201, createPolicyReply());
    const CreatePolicyAnswer answer = createPolicyNewAnswer();
    CreatePolicyDialogForm* dialog = createPolicyOpen(env, answer);
    QVERIFY(dialog);
    QVERIFY(dialog->dialogHeader());
    QCOMPARE(createPolicySubmit(dialog)->text(), QStringLiteral("Create Policy"));
    QCOMPARE(dialog->dialogFooter()->secondaryButton()->text(), QStringLiteral("Cancel"));
    CreatePolicyFields* fields = dialog->fields();
    // The focus can arrive after the dialog is visible, so it is awaited.
    QTRY_COMPARE(dialog->window()->focusWidget(), fields->nameField()->editor());
    // The keys go to whatever widget has the focus, not to the name field by pointer. If the name
    // did not hold the focus, the text would land elsewhere and the body check would fail.
    QTest::keyClicks(dialog->window()->focusWidget(), QStringLiteral(" 1-Year Manufacturer "));
    createPolicyType(fields->durationField(), QStringLiteral("12"));
    createPolicyType(fields->notesField(), notes);
    // The title is read on both sides of the click because the tile changes its wording with its
    // value, not just the position of the switch.
    AppSwitchListTile* tile = fields->defaultSwitch();
    QCOMPARE(tile->titleLabel()->text(), QStringLiteral("Not the default policy"));
    if (setDefault) {
      // The click lands on the tile as a whole, so the row with its title has to toggle the value
      // too.
      QTest::mouseClick(tile, Qt::LeftButton);
      QTRY_VERIFY(tile->value());
      QCOMPARE(tile->titleLabel()->text(), QStringLiteral("Default policy (auto-selected after sale)"));
    }
    QTest::mouseClick(createPolicySubmit(dialog), Qt::LeftButton);
    // Waits for the outer optional, which is set once show() has returned. The inner one, checked
    // next, says that a policy came back with it.
    QTRY_VERIFY(answer->has_value());
    QVERIFY(answer->value().has_value());
    // The reply carries the id as the number 41. The model keeps it in a type that can be read as
    // text.
    QCOMPARE(answer->value()->id.toText(), QStringLiteral("41"));
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().body, body);
    // Awaited because the message may be shown after the dialog has already answered.
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Policy created")));
  }

  // What the name and duration checks let through on Create Policy: the messages under the
  // fields, and the integer sent when both pass (nothing sent otherwise).
  void fieldChecks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("durationError");
    // 0 stands for "no request expected". It cannot collide with a real duration, since the row
    // "zero" shows that 0 itself is refused.
    QTest::addColumn<int>("sent");
    const QString invalid = QStringLiteral("Enter a valid number");
    // Both messages are expected from a single click, so the first failing field must not stop the
    // check of the second.
    QTest::newRow("both empty") << "" << "" << "Name is required" << "Duration is required" << 0;
    QTest::newRow("name of blanks") << "   " << "12" << "Name is required" << "" << 0;
    QTest::newRow("duration of blanks") << "Basic" << "   " << "" << "Duration is required" << 0;
    QTest::newRow("zero") << "Basic" << "0" << "" << invalid << 0;
    QTest::newRow("negative") << "Basic" << "-1" << "" << invalid << 0;
    // A fraction is refused as a whole. It is not cut to 1 or rounded to 2 and sent.
    QTest::newRow("fraction") << "Basic" << "1.5" << "" << invalid << 0;
    QTest::newRow("words") << "Basic" << "twelve" << "" << invalid << 0;
    // The blanks are trimmed before the number is read: " 12 " passes and 12 is sent, while blanks
    // alone count as missing, as in "duration of blanks".
    QTest::newRow("blanks around") << "Basic" << " 12 " << "" << "" << 12;
  }
  void fieldChecks() {
    QFETCH(QString, name);
    QFETCH(QString, duration);
    QFETCH(QString, nameError);
    QFETCH(QString, durationError);
    QFETCH(int, sent);
    CreatePolicyEnv env;
    env.server.on("POST", kCreatePolicyPath).reply(201, createPolicyReply());
    const CreatePolicyAnswer answer = createPolicyNewAnswer();
    CreatePolicyDialogForm* dialog = createPolicyOpen(env, answer);
    QVERIFY(dialog);
    CreatePolicyFields* fields = dialog->fields();
    createPolicyType(fields->nameField(), name);
    createPolicyType(fields->durationField(), duration);
    QTest::mouseClick(createPolicySubmit(dialog), Qt::LeftButton);
    if (sent == 0) {
      QTRY_COMPARE(fields->durationField()->errorText(), durationError);
      QCOMPARE(fields->nameField()->errorText(), nameError);
      // A request that must not happen cannot be waited for. The pause gives one sent by mistake
      // time to reach the server before the list is checked.
      QTest::qWait(50);
      QVERIFY(env.creates().isEmpty());
      QVERIFY(!answer->has_value());
      return;
    }
    QTRY_COMPARE(env.creates().size(), 1);
    // The type is checked before the value, because a duration sent as the text "12" or as 12.0
    // must not pass.
    const Json value = env.creates().first().json()["duration_value"];
    QVERIFY(value.is_number_integer());
    QCOMPARE(value.get<int>(), sent);
  }

  // The choices: no search, not clearable, open on focus with desktop chrome; a pick is what is
  // sent, through the page with its "Submit"; the page pops true.
  void pagePicksAreSent() {
    CreatePolicyEnv env;
    RecordingNavigation navigation({QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/policies/create")});
    env.server.on("POST", kCreatePolicyPath).reply(201, createPolicyReply());
    CreatePolicyScreen* page = createPolicyOpenPage(env);
    CreatePolicyFields* fields = page->fields();
    QTRY_COMPARE(page->window()->focusWidget(), fields->nameField()->editor());
    // None of the three can be emptied by the user, so the body has a word for each of them.
    for (FormSearchPickerField<QString>* picker : {fields->unitPicker(), fields->coveragePicker(), fields->statusPicker()})
      QVERIFY(!picker->desktopSelect()->isClearable());
    // Each pick differs from what an untouched form sends (Month, Manufacturer, Active, as in
    // dialogBody). A pick that was lost would show up in the body.
    QVERIFY(createPolicyPick(fields->unitPicker(), QStringLiteral("Year")));
    QVERIFY(createPolicyPick(fields->coveragePicker(), QStringLiteral("Extended")));
    QVERIFY(createPolicyPick(fields->statusPicker(), QStringLiteral("Inactive")));
    createPolicyType(fields->nameField(), QStringLiteral("Extended"));
    createPolicyType(fields->durationField(), QStringLiteral("2"));
    QCOMPARE(page->appBarSubmit()->text(), QStringLiteral("Submit"));
    QCOMPARE(page->appBarSubmit()->width(), 96);
    QTest::mouseClick(page->appBarSubmit(), Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    // The page hands back only true, unlike the dialog, which answers with the policy itself.
    QCOMPARE(navigation.pops.first(), QVariant(true));
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().body,
             QByteArray(R"({"name":"Extended","duration_value":2,"duration_unit":"Year","coverage_type":"Extended","status":"Inactive","is_default":false})"));
  }

  // While a create runs the page's save controls are busy and disabled, and a second save (a
  // click, or the save road itself) sends nothing more.
  void secondSaveWhileSavingSendsNothing() {
    CreatePolicyEnv env;
    RecordingNavigation navigation({QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/policies/create")});
    // The 300 ms keep the first request open long enough to see the saving state and to try a
    // second save in the middle of it.
    env.server.on("POST", kCreatePolicyPath).reply(201, createPolicyReply()).delay(std::chrono::milliseconds(300));
    CreatePolicyScreen* page = createPolicyOpenPage(env);
    QTRY_VERIFY(page->fields()->isVisible());
    createPolicyType(page->fields()->nameField(), QStringLiteral("Basic"));
    createPolicyType(page->fields()->durationField(), QStringLiteral("6"));
    QTest::mouseClick(page->appBarSubmit(), Qt::LeftButton);
    QTRY_VERIFY(page->controller()->isSaving());
    QVERIFY(!page->appBarSubmit()->isEnabled());
    // The disabled button would swallow a click, so the save is called directly. This reaches the
    // guard inside the save itself, which must hold even when the button is bypassed.
    runDetached(page->_save(), QStringLiteral("test second save"));
    // The pop marks the end of the first save. Only then is the count final, and there must be one
    // pop as well as one request.
    QTRY_COMPARE(navigation.pops.size(), 1);
    QCOMPARE(env.creates().size(), 1);
  }

  // A refused create keeps the dialog and the page open, not busy, with every value; sending
  // again sends the same body.
  void failedCreateKeepsTheForm_data() {
    QTest::addColumn<bool>("page");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    // The text comes back as a toast and is compared as a literal further down, so the two have to
    // stay the same.
    const QByteArray refused = R"({"message":"The name has already been taken."})";
    QTest::newRow("dialog, refused") << false << 422 << refused;
    QTest::newRow("page, refused") << true << 422 << refused;
  }
  void failedCreateKeepsTheForm() {
    QFETCH(bool, page);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    CreatePolicyEnv env;
    RecordingNavigation navigation({QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/policies/create")});
    env.server.on("POST", kCreatePolicyPath).reply(status, Json::parse(reply.toStdString()));
    // Only the dialog rows can fill this, and only the page rows can add a pop. The shared checks
    // below look at both, so each row proves that its own form did not close.
    const CreatePolicyAnswer answer = createPolicyNewAnswer();
    CreatePolicyDialogForm* dialog = nullptr;
    CreatePolicyScreen* screen = nullptr;
    CreatePolicyFields* fields = nullptr;
    if (page) {
      screen = createPolicyOpenPage(env);
      fields = screen->fields();
    } else {
      dialog = createPolicyOpen(env, answer);
      QVERIFY(dialog);
      fields = dialog->fields();
    }
    QTRY_VERIFY(fields->isVisible());
    createPolicyType(fields->nameField(), QStringLiteral("Basic"));
    createPolicyType(fields->durationField(), QStringLiteral("6"));
    createPolicyType(fields->notesField(), QStringLiteral("Parts"));
    QAbstractButton* submit = page ? static_cast<QAbstractButton*>(screen->appBarSubmit()) : createPolicySubmit(dialog);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 1);
    CreatePolicyFormController* controller = page ? screen->controller() : dialog->controller();
    // The server records a request before its answer is handled, so a count of 1 does not mean the
    // save is over. The end of saving is awaited, and the short pause after it lets a wrong close
    // or pop show up.
    QTRY_VERIFY(!controller->isSaving());
    QTest::qWait(50);
    QVERIFY(fields->isVisible());
    QVERIFY(navigation.pops.isEmpty());
    QVERIFY(!answer->has_value());
    if (page) QVERIFY(screen->appBarSubmit()->isEnabled());
    else QVERIFY(!dialog->isBusy());
    QCOMPARE(fields->nameField()->text(), QStringLiteral("Basic"));
    QCOMPARE(fields->durationField()->text(), QStringLiteral("6"));
    QCOMPARE(fields->notesField()->text(), QStringLiteral("Parts"));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("The name has already been taken.")));
    // The second click shows that the form really recovered: the button works, the check passes
    // again, and the kept values make the same body as before.
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 2);
    QCOMPARE(env.creates().at(1).body, env.creates().at(0).body);
  }

  // A create the server took without a policy in its answer: the dialog closes without one, the
  // page pops without a value and keeps its submit from sending again; one request each.
  void aCreateTakenWithoutItsPolicy_data() {
    QTest::addColumn<bool>("page");
    QTest::newRow("dialog") << false;
    QTest::newRow("page") << true;
  }
  void aCreateTakenWithoutItsPolicy() {
    QFETCH(bool, page);
    CreatePolicyEnv env;
    RecordingNavigation navigation({QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/policies/create")});
    // A 201 with no "data" at all: the server has accepted the create, but there is no policy to
    // read from the answer.
    env.server.on("POST", kCreatePolicyPath).reply(201, Json{{"message", "ok"}});
    const CreatePolicyAnswer answer = createPolicyNewAnswer();
    CreatePolicyDialogForm* dialog = nullptr;
    CreatePolicyScreen* screen = nullptr;
    CreatePolicyFields* fields = nullptr;
    if (page) {
      screen = createPolicyOpenPage(env);
      fields = screen->fields();
    } else {
      dialog = createPolicyOpen(env, answer);
      QVERIFY(dialog);
      fields = dialog->fields();
    }
    QTRY_VERIFY(fields->isVisible());
    createPolicyType(fields->nameField(), QStringLiteral("Basic"));
    createPolicyType(fields->durationField(), QStringLiteral("6"));
    QAbstractButton* submit = page ? static_cast<QAbstractButton*>(screen->appBarSubmit()) : createPolicySubmit(dialog);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_VERIFY(env.toasts().contains(WarrantiesApi::kPolicyUnreadable));
    if (page) {
      QTRY_COMPARE(navigation.pops.size(), 1);
      // An invalid QVariant is a pop without a result. After a normal create the page pops true.
      QVERIFY(!navigation.pops.first().isValid());
      // The create counts as done although its answer could not be read. This flag outlasts the
      // saving state and is what has to stop a repeat, which would make a second policy.
      QVERIFY(screen->controller()->isRecorded());
      // The pop is only recorded, so the page is still there to be used. Both roads are tried: the
      // button and the save behind it.
      QTest::mouseClick(submit, Qt::LeftButton);
      runDetached(screen->_save(), QStringLiteral("test second save"));
    } else {
      QTRY_VERIFY(answer->has_value());
      QVERIFY(!answer->value().has_value());
    }
    QTest::qWait(100);
    QCOMPARE(env.creates().size(), 1);
    // The server's own "ok" must not appear next to the message about the unreadable answer, or
    // the user would see success and trouble at once.
    QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
  }

  // Where things go by layout. The page: with desktop chrome "Submit", the breadcrumb and the
  // pairs side by side; on a phone the bottom "Create Policy", no breadcrumb, the pairs stacked.
  // The dialog: side by side with Notes 2 lines as a dialog; stacked with 3 as a full page.
  void layoutByPresentation_data() {
    QTest::addColumn<bool>("page");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("page, desktop") << true << kCreatePolicyDesktop << true;
    QTest::newRow("page, phone") << true << kCreatePolicyPhone << false;
    QTest::newRow("dialog, desktop") << false << kCreatePolicyDesktop << true;
    QTest::newRow("dialog, phone") << false << kCreatePolicyPhone << false;
  }
  void layoutByPresentation() {
    QFETCH(bool, page);
    QFETCH(QSize, size);
    QFETCH(bool, sideBySide);
    // The size is given before any form is built, so the form opens in its final layout and is not
    // resized into it.
    CreatePolicyEnv env(size);
    CreatePolicyFields* fields = nullptr;
    if (page) {
      CreatePolicyScreen* screen = createPolicyOpenPage(env);
      fields = screen->fields();
      QTRY_VERIFY(fields->isVisible());
      QCOMPARE(screen->appBarSubmit()->isVisible(), sideBySide);
      // The bottom bar exists in both layouts and is merely hidden on the desktop, which is why
      // its button's text can be read in either row.
      QCOMPARE(screen->bottomBar()->isVisible(), !sideBySide);
      QCOMPARE(screen->bottomSave()->text(), QStringLiteral("Create Policy"));
      QCOMPARE(screen->breadcrumb()->isVisible(), sideBySide);
      if (sideBySide) {
        QStringList crumbs;
        for (const BreadcrumbItem& item : screen->breadcrumb()->breadcrumb()->items()) crumbs << item.label;
        QCOMPARE(crumbs, (QStringList{"Warranties", "New Policy"}));
      }
      // On the page Notes has 3 lines at both sizes. Just the desktop dialog has 2.
      QCOMPARE(fields->notesField()->maxLines(), 3);
    } else {
      const CreatePolicyAnswer answer = createPolicyNewAnswer();
      CreatePolicyDialogForm* dialog = createPolicyOpen(env, answer);
      QVERIFY(dialog);
      fields = dialog->fields();
      QCOMPARE(dialog->presentation() == ResponsiveFormModalPresentation::dialog, sideBySide);
      QTRY_COMPARE(fields->notesField()->maxLines(), sideBySide ? 2 : 3);
    }
    QTRY_COMPARE(fields->durationRow()->isSideBySide(), sideBySide);
    QCOMPARE(fields->coverageRow()->isSideBySide(), sideBySide);
    // geometry() is relative to the parent widget, so these two can be compared only while both
    // fields share one parent. Side by side means equal tops; stacked means the unit starts below
    // the last pixel row of the value.
    const QRect value = fields->durationField()->geometry();
    const QRect unit = fields->unitPicker()->geometry();
    if (sideBySide) QCOMPARE(unit.top(), value.top());
    else QVERIFY(unit.top() > value.bottom());
  }

  // A cashier gets no dialog (the call answers none at once) and sees the page close without a
  // result; neither sends anything.
  void cashierIsRefused() {
    CreatePolicyEnv env(kCreatePolicyDesktop, QStringLiteral("cashier"));
    RecordingNavigation navigation({QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/policies/create")});
    const CreatePolicyAnswer answer = createPolicyNewAnswer();
    runDetached(createPolicyAwait(env.window->window.get(), answer), QStringLiteral("test cashier dialog"));
    QTRY_VERIFY(answer->has_value());
    QVERIFY(!answer->value().has_value());
    QVERIFY(!env.window->window->findChild<CreatePolicyDialogForm*>());
    // No overlay route may be left behind either, since one without a dialog could still cover the
    // window.
    QVERIFY(env.window->routes().isEmpty());

    createPolicyOpenPage(env);
    QTRY_COMPARE(navigation.pops.size(), 1);
    QVERIFY(!navigation.pops.first().isValid());
    // Looks at all requests, not just creates, so neither form may load anything before it refuses
    // the user.
    QVERIFY(env.server.requests().isEmpty());
  }

  // The page at both sizes and the dialog at both sizes, light and dark, with the messages of an
  // empty save in the dialog.
  void pictures() {
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("create-policy")};
    for (const bool dark : {false, true}) {
      // Made outside the inner blocks, so the theme outlives each window drawn with it, and made
      // anew for the light and the dark pass.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const QSize size : {kCreatePolicyPhone, kCreatePolicyDesktop}) {
        {
          // The braces end this environment before the next begins. Two alive at once would
          // compete for the API base and the message sink, which are global.
          CreatePolicyEnv env(size);
          createPolicyOpenPage(env);
          settle();
          shots.grab(env.window->window.get(), QStringLiteral("page"), size, dark);
        }
        {
          CreatePolicyEnv env(size);
          const CreatePolicyAnswer answer = createPolicyNewAnswer();
          CreatePolicyDialogForm* dialog = createPolicyOpen(env, answer);
          QVERIFY(dialog);
          // Saving the empty form sends nothing and leaves the messages under the fields, so the
          // picture includes them.
          QTest::mouseClick(createPolicySubmit(dialog), Qt::LeftButton);
          settle();
          shots.grab(env.window->window.get(), QStringLiteral("dialog"), size, dark);
        }
      }
    }
  }
};

TAVORO_TEST_MAIN(TstCreatePolicy)
#include "tst_create_policy.moc"
