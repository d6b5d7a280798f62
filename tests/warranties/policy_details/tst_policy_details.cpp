// One warranty policy's page and quick view against the fake REST server.
#include "screens/admin/warranties/policy_details/policy_details_controller.h"
#include "screens/admin/warranties/policy_details/policy_details_screen.h"
#include "screens/admin/warranties/policy_details/policy_details_sidebar.h"
#include "screens/admin/warranties/policy_details/policy_details_sidebar_body.h"
#include "screens/admin/warranties/policy_details/policy_details_parts.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/shared/details_page_frame.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "accessible_names.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "app/services/user_messages.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace pdt {

// One path serves the GET, PATCH and DELETE. The 5 is the store that PdtEnv selects and the 7 is
// the id in pdtPolicy(), so a change to either has to be made in both places or the fake server's
// replies no longer match.
const QByteArray kPdtPath = "/admin/5/warranties/policies/7";
// The list with the policy page on top of it: the routes RecordingNavigation starts from, so that
// a pop has somewhere to go.
const QStringList kPdtStack{QStringLiteral("/pos/warranties"), QStringLiteral("/pos/warranties/policies/7")};

// Base policy with the given keys laid over it. A null in changes replaces the value and leaves
// the key in place: {"name", nullptr} gives a policy whose name is null, which is how the tests
// get missing fields.
Json pdtPolicy(const Json& changes = Json::object()) {
  Json policy{{"id", 7},           {"name", "Gold Cover"},     {"duration_value", 1}, {"duration_unit", "Month"},
              {"coverage_type", "Store"}, {"status", "Active"}, {"notes", "Parts only"}, {"is_default", false}};
  for (auto it = changes.begin(); it != changes.end(); ++it) policy[it.key()] = it.value();
  return policy;
}

// A PATCH answer nests the policy under data.policy just as the GET answer does. The message
// beside it is not enough for a save to count: failedSaveKeepsTheEditorOpen sends a 200 without
// the policy and expects a failure.
Json pdtReply(const Json& policy) { return Json{{"message", "Policy updated"}, {"data", Json{{"policy", policy}}}}; }

// A signed-in session with its own server and window, for one view. The tests open either the page
// or the quick view in it. Members are destroyed in reverse order, so the window and the widgets
// in it go before the session and the server they talk to.
struct PdtEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Both pointers are borrowed: the window's widget tree owns the page and the body, so they
  // dangle once the widget is gone. They stay null until openPage() or openQuickView() has run.
  PolicyDetailsScreen* page = nullptr;
  PolicyDetailsSidebarBody* body = nullptr;
  // Empty while the quick view is open, then the bool it closed with. It is shared because the
  // detached task that writes it may still be running when this struct goes.
  std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();
  QStringList messages;  // the requests' messages

  explicit PdtEnv(const QString& role = QStringLiteral("manager"), const Json& policy = pdtPolicy()) {
    // The API address is set first, so that the session and the screens made after it talk to this
    // env's server.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // Default replies for the three calls. A test that needs another answer registers the same
    // method and path again, and expects the newer reply to be the one served.
    server.on("GET", kPdtPath).reply(200, Json{{"data", Json{{"policy", policy}}}});
    server.on("PATCH", kPdtPath).reply(200, pdtReply(pdtPolicy()));
    server.on("DELETE", kPdtPath).reply(200, Json{{"message", "Policy deleted"}});
    Toaster::clearHistory();
    // The sink captures this, so the struct must stay where it was built, and the destructor has
    // to disconnect the sink before messages is destroyed.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the view fills the window to its edges, so the size passed to showWindow()
    // is the size the view is laid out in.
    layout->setContentsMargins(0, 0, 0, 0);
  }

  ~PdtEnv() { UserMessages::connectSink({}); }

  void showWindow(QSize size) {
    window->resize(size);
    window->show();
    // A window that is not exposed in time is just a warning; the test goes on and fails, if at
    // all, at its own checks.
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
  }

  // Builds the page through the registry by its type name, as routing would, so registration and
  // parameter parsing are covered too. The id travels as the text "7". Returns null when the
  // registry gives back anything but a PolicyDetailsScreen, hence the QVERIFY around the calls.
  PolicyDetailsScreen* openPage(QSize size = {1366, 768}, RouteQuery query = {}) {
    PageRoute route;
    route.pageType = QStringLiteral("PolicyDetailsScreen");
    route.params.insert(QStringLiteral("policyId"), QStringLiteral("7"));
    route.query = std::move(query);
    page = qobject_cast<PolicyDetailsScreen*>(PageRegistry::build(route, window.get()));
    if (!page) return nullptr;
    window->layout()->addWidget(page);
    showWindow(size);
    // Runs the event loop until the first load has ended, whether it succeeded or failed;
    // notFound() relies on getting the page back after a load that brought no policy.
    if (!QTest::qWaitFor([&] { return !page->controller()->isLoading(); })) qWarning("the policy did not load");
    return page;
  }

  // A static coroutine that takes its arguments by value: they are copied into the coroutine's
  // frame and outlive the call that started it. The co_await resumes when the panel closes, so out
  // stays empty for as long as the panel is open.
  static QCoro::Task<void> awaitPanel(QWidget* context, WarrantyPolicy policy, std::shared_ptr<std::optional<bool>> out) {
    const bool result = co_await PolicyDetailsSidebar::showForPolicy(context, std::move(policy));
    *out = result;
  }

  // The quick view over the list's copy of the policy, once its load has come back.
  PolicyDetailsSidebarBody* openQuickView(QSize size = {1366, 768}, const Json& given = pdtPolicy()) {
    showWindow(size);
    runDetached(awaitPanel(window.get(), WarrantyPolicy::fromJson(given), answer), QStringLiteral("test panel"));
    // The panel is opened by a detached task, so its body is searched for until it turns up. The
    // assignment inside the condition also resets body to null on a failed try, leaving no stale
    // pointer from before.
    if (!QTest::qWaitFor([&] { return (body = window->findChild<PolicyDetailsSidebarBody*>()) != nullptr; })) return nullptr;
    // Both conditions are needed: isLoading() alone could be false before the request has gone
    // out, and a hit alone says nothing about the reply having been handled.
    if (!QTest::qWaitFor([&] { return server.hits("GET", kPdtPath) >= 1 && !body->controller()->isLoading(); }))
      qWarning("the quick view did not load");
    // A short turn of the event loop, so that work queued by the load is done before a test
    // touches the editors.
    QTest::qWait(50);
    return body;
  }

  // The PATCH bodies in the order the server recorded them. Each is parsed and dumped again, so
  // whitespace on the wire does not matter and the tests can compare with compact text such as
  // {"name":"Silver"}.
  QList<QByteArray> patchBodies() const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "PATCH") bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
};

// Calls a copy of an editor's save callback as the editor does, and waits for it to end; the
// failure's text, empty on success.
template <typename T>
QString pdtSave(EditInPlaceSave<T> save, T value) {
  // Shared with the coroutine, so a save that ends after the wait below has given up still writes
  // to live memory.
  auto result = std::make_shared<std::optional<EditInPlaceSaveResult>>();
  // The lambda captures nothing and gets everything as parameters. The lambda object is a
  // temporary that dies with this statement, while parameters live in the coroutine's frame until
  // it ends.
  runDetached(
      [](EditInPlaceSave<T> s, T v, std::shared_ptr<std::optional<EditInPlaceSaveResult>> out) -> QCoro::Task<void> {
        *out = co_await runEditInPlaceSave<T>(std::move(s), std::move(v));
      }(std::move(save), std::move(value), result),
      QStringLiteral("test save"));
  // A save that never ends yields a text no caller expects, so comparisons with an empty string or
  // a given message fail and show what happened.
  if (!QTest::qWaitFor([&] { return result->has_value(); })) return QStringLiteral("<no end>");
  return (*result)->ok() ? QString() : (*result)->text;
}

// Answers the question on screen; its texts joined by "|".
QString pdtAnswer(QWidget* window, bool confirm) {
  // The dialog opens asynchronously after the click, so it is waited for. It is looked up among
  // the window's descendants, and the pointer must not be used after the click below, which closes
  // it.
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; })) return QStringLiteral("<no dialog>");
  QStringList texts;
  // The title goes first and may turn up again among the labels, so callers should test the joined
  // text with contains() and not for equality.
  if (auto* header = dialog->findChild<DialogHeader*>()) texts << header->titleLabel()->text();
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  // Confirm is the footer's primary button, cancel the secondary one.
  QTest::mouseClick(confirm ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  // Waits until the dialog is gone, so that a second question in the same test cannot find the old
  // one.
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) texts << QStringLiteral("<stayed>");
  return texts.join(QLatin1Char('|'));
}

}  // namespace pdt

using namespace pdt;

// Drives both views through their editors' save callbacks and buttons, then checks what the server
// received and what the view returned on closing. Each test builds its own PdtEnv, so hit counts
// and recorded bodies start from zero.
class TstPolicyDetails : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function, and after each row of a data-driven one, so toasts
  // do not carry over.
  void cleanup() { Toaster::clearHistory(); }

  // Each view's editors send their own one-key body: the page the duration as text and blank
  // notes as "", the quick view the integer and null.
  void bodiesPerView_data() {
    // field picks the editor and typed is what goes into it. The choice and switch rows leave
    // typed empty, because the test body supplies their value itself.
    QTest::addColumn<bool>("quickView");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("page name") << false << "name" << " Silver " << QByteArray(R"({"name":"Silver"})");
    // The same input, " 24 ", is trimmed in both views but sent as the text "24" here and as the
    // number 24 in the quick view row below.
    QTest::newRow("page duration") << false << "duration" << " 24 " << QByteArray(R"({"duration_value":"24"})");
    QTest::newRow("page notes") << false << "notes" << " Screens too " << QByteArray(R"({"notes":"Screens too"})");
    // Three blanks trim to nothing: the page then sends an empty string, the quick view null.
    QTest::newRow("page blank notes") << false << "notes" << "   " << QByteArray(R"({"notes":""})");
    QTest::newRow("quick name") << true << "name" << " Silver " << QByteArray(R"({"name":"Silver"})");
    QTest::newRow("quick duration") << true << "duration" << " 24 " << QByteArray(R"({"duration_value":24})");
    QTest::newRow("quick notes") << true << "notes" << " Screens too " << QByteArray(R"({"notes":"Screens too"})");
    QTest::newRow("quick blank notes") << true << "notes" << "   " << QByteArray(R"({"notes":null})");
    QTest::newRow("quick unit") << true << "unit" << "" << QByteArray(R"({"duration_unit":"Year"})");
    QTest::newRow("quick coverage") << true << "coverage" << "" << QByteArray(R"({"coverage_type":"Extended"})");
    QTest::newRow("quick status") << true << "status" << "" << QByteArray(R"({"status":"Inactive"})");
    QTest::newRow("quick default on") << true << "default" << "" << QByteArray(R"({"is_default":true})");
  }
  void bodiesPerView() {
    QFETCH(bool, quickView);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QByteArray, body);
    PdtEnv env;
    QString failure;
    if (!quickView) {
      QVERIFY(env.openPage());
      // Any field other than name or duration falls through to the notes editor, so a new page row
      // needs its own branch here.
      EditInPlaceDialogField* editor = field == "name" ? env.page->nameField()
                                       : field == "duration" ? env.page->durationField()
                                                             : env.page->notesField();
      // The callback can be called on a disabled editor too, so this shows that a manager could
      // really have reached it.
      QVERIFY(editor && editor->params().enabled);
      failure = pdtSave<QString>(editor->params().onSave, typed);
      QVERIFY(env.page->controller()->hasChanged());
    } else {
      PolicyDetailsSidebarBody* view = env.openQuickView();
      QVERIFY(view);
      // The choice editors take a typed enum value instead of text. The values differ from the
      // base policy's Month, Store and Active, so the save is a real change.
      if (field == "unit") failure = pdtSave(view->unitField()->params().onSave, WarrantyDurationUnit::year);
      else if (field == "coverage") failure = pdtSave(view->coverageField()->params().onSave, WarrantyCoverageType::extended);
      else if (field == "status") failure = pdtSave(view->statusField()->params().onSave, WarrantyPolicyStatus::inactive);
      else if (field == "default") {
        // The switch has no save callback to call, so its control is toggled and the changed flag
        // is awaited. failure stays empty on this path; the flag and the recorded body are the
        // proof.
        view->defaultSwitch()->switchControl()->toggle();
        QTRY_VERIFY(view->controller()->hasChanged());
      } else {
        EditInPlaceDialogField* editor = field == "name" ? view->nameField()
                                         : field == "duration" ? view->durationField()
                                                               : view->notesField();
        failure = pdtSave<QString>(editor->params().onSave, typed);
      }
      QVERIFY(view->controller()->hasChanged());
    }
    QCOMPARE(failure, QString());
    // The whole list is compared, so a second PATCH or an extra key in the body fails as well.
    QCOMPARE(env.patchBodies(), QList<QByteArray>{body});
  }

  // The duration editors accept a whole number of at least 1 (trimmed) and name their own fault;
  // a blank name is refused in both.
  void validators() {
    // Validation depends on the view and the text alone, so the controllers need no window,
    // session or load.
    PolicyDetailsController page(PolicyDetailsView::page, Id::ofInteger(7));
    PolicyDetailsController quick(PolicyDetailsView::quickView, Id::ofInteger(7));
    const QString pageFault = QStringLiteral("Enter a number above zero");
    const QString quickFault = QStringLiteral("Enter a positive number");
    // The last value has 23 digits and does not fit a 64-bit integer: it must be refused like any
    // other bad input, not wrapped into some positive number.
    for (const char* bad : {"0", "1.5", "-3", "", "abc", "99999999999999999999999"}) {
      QCOMPARE(page.validateDuration(bad), std::optional<QString>(pageFault));
      QCOMPARE(quick.validateDuration(bad), std::optional<QString>(quickFault));
    }
    // Surrounding blanks and leading zeros are accepted: " 12 " reads as 12 and "0024" as 24.
    for (const char* good : {"1", " 12 ", "0024"}) {
      QCOMPARE(page.validateDuration(good), std::nullopt);
      QCOMPARE(quick.validateDuration(good), std::nullopt);
    }
    QCOMPARE(PolicyDetailsController::validateName("  "), std::optional<QString>("Name is required"));
    QCOMPARE(PolicyDetailsController::validateName(" Gold "), std::nullopt);
    // The editors carry them.
    PdtEnv env;
    // The checks above call the controller directly; these show that the page's duration field is
    // wired to the same validator.
    QVERIFY(env.openPage());
    QCOMPARE(env.page->durationField()->params().validator("1.5"), std::optional<QString>(pageFault));
    QCOMPARE(env.page->durationField()->params().emptyDisplayText, std::optional<QString>("Not set"));
  }

  // The switch stays until the server has answered and keeps its place on a failure; while that
  // save runs every other save is refused and nothing more is sent.
  void switchHeldUntilReplyAndOneSaveAtATime() {
    PdtEnv env;
    // The half-second delay keeps the save open long enough to look at the view in the middle of
    // it. The reply carries is_default true, which is what the switch takes on afterwards.
    env.server.on("PATCH", kPdtPath).reply(200, pdtReply(pdtPolicy({{"is_default", true}}))).delay(std::chrono::milliseconds(500));
    PolicyDetailsSidebarBody* view = env.openQuickView();
    QVERIFY(view);
    AppSwitchListTile* tile = view->defaultSwitch();
    tile->switchControl()->toggle();
    QTRY_VERIFY(view->controller()->isSaving());
    // Toggled but not yet answered: the tile still shows the old value, and the name editor and
    // the switch are both locked.
    QVERIFY(!tile->value());
    QVERIFY(!view->nameField()->params().enabled);
    QVERIFY(!tile->switchControl()->isInteractive());
    // The callback is called past its disabled editor, so the refusal comes from the save itself.
    // It returns at once with the fixed message instead of queueing behind the running save.
    QCOMPARE(pdtSave<QString>(view->nameField()->params().onSave, QStringLiteral("Other")), SaveInProgress::message());
    QTRY_VERIFY(!view->controller()->isSaving());
    QVERIFY(tile->value());
    // Still one body: the refused name save left no trace on the server.
    QCOMPARE(env.patchBodies(), QList<QByteArray>{R"({"is_default":true})"});

    env.server.on("PATCH", kPdtPath).reply(422, Json{{"message", "Another policy is the default"}});
    tile->switchControl()->toggle();
    // Waiting for the second PATCH first matters, because isSaving() may still be false right
    // after the toggle and the next wait would pass too early.
    QTRY_COMPARE(env.patchBodies().size(), 2);
    QTRY_VERIFY(!view->controller()->isSaving());
    // The attempt was to turn the default off; after the 422 the switch still shows true, and the
    // server's own message reaches the user.
    QVERIFY(tile->value());
    QVERIFY(env.messages.contains(QStringLiteral("Another policy is the default")));
  }

  // A failed save, or an answer without a policy, keeps the typed text in the open editor and
  // leaves the changed flag alone.
  void failedSaveKeepsTheEditorOpen() {
    PdtEnv env;
    QVERIFY(env.openPage());
    env.server.on("PATCH", kPdtPath).reply(422, Json{{"message", "Name taken"}});
    QCOMPARE(pdtSave<QString>(env.page->nameField()->params().onSave, QStringLiteral("Dup")), QStringLiteral("Name taken"));
    // A 200 whose data holds no policy is treated as a failed save, with the controller's own text
    // because the server sent none.
    env.server.on("PATCH", kPdtPath).reply(200, Json{{"data", Json::object()}});
    QCOMPARE(pdtSave<QString>(env.page->nameField()->params().onSave, QStringLiteral("Dup")),
             PolicyDetailsController::kNotSaved);
    QVERIFY(!env.page->controller()->hasChanged());
    // The field still holds the loaded name, so "Dup" was not taken over before a valid answer.
    QCOMPARE(env.page->nameField()->params().value, QStringLiteral("Gold Cover"));
  }

  // A cashier sees no delete and only disabled editors in both views, and the controller refuses
  // the writes again: nothing is sent.
  void cashierReadsOnly() {
    PdtEnv env(QStringLiteral("cashier"));
    QVERIFY(env.openPage());
    QVERIFY(env.page->deleteButton()->isHidden());
    for (EditInPlaceDialogField* editor : {env.page->nameField(), env.page->durationField(), env.page->notesField()})
      QVERIFY(!editor->params().enabled);
    QCOMPARE(env.page->defaultValue()->shownText(), QStringLiteral("No"));
    // Calls the callback behind the disabled editor. A non-empty result means the controller
    // refused it, whatever the editor's state.
    QVERIFY(!pdtSave<QString>(env.page->nameField()->params().onSave, QStringLiteral("Mine")).isEmpty());
    // Starts as true so that the switch to false can only come from deletePolicy() having ended
    // with a refusal.
    bool deleted = true;
    runDetached(
        [](PolicyDetailsController* c, QWidget* w, bool* out) -> QCoro::Task<void> {
          *out = co_await c->deletePolicy(QPointer<QWidget>(w));
        }(env.page->controller(), env.page, &deleted),
        QStringLiteral("test delete"));
    QTRY_VERIFY(!deleted);
    // The refusal comes before the question: a cashier is not even asked to confirm.
    QVERIFY(!env.window->findChild<WarningDialog*>());

    PdtEnv quick(QStringLiteral("cashier"));
    PolicyDetailsSidebarBody* view = quick.openQuickView();
    QVERIFY(view);
    // The views differ here: the page keeps a hidden delete button, while the quick view has none
    // and returns null.
    QVERIFY(!view->deleteButton());
    QVERIFY(!view->unitField()->params().enabled);
    QVERIFY(!view->defaultSwitch()->switchControl()->isInteractive());
    // Goes past the locked switch straight to the handler, then waits a moment so that a request
    // sent by mistake would have time to arrive and be counted.
    view->toggleDefault(true);
    QTest::qWait(100);
    // Hits of both servers are added up; counts cannot be negative, so a sum of 0 means neither
    // view sent anything.
    QCOMPARE(env.server.hits("PATCH", kPdtPath) + quick.server.hits("PATCH", kPdtPath), 0);
    QCOMPARE(env.server.hits("DELETE", kPdtPath) + quick.server.hits("DELETE", kPdtPath), 0);
  }

  // Delete asks "Delete Policy" naming the policy: cancel sends nothing, confirm deletes and the
  // page pops true, the quick view answers true.
  // The delete bin says what it deletes, on the page and in the quick view.
  void controlsAreNamed() {
    {
      // The inner scope ends the page's env, with its window and message sink, before the quick
      // view's env is set up.
      PdtEnv env;
      RecordingNavigation navigation(kPdtStack);
      QVERIFY(env.openPage());
      QCOMPARE(spokenName(env.page->deleteButton()), QStringLiteral("Delete policy"));
      // The list of unnamed controls doubles as the failure text, so a failing run names the
      // controls that lack a name.
      QVERIFY2(unnamedControls(env.page).isEmpty(), qPrintable(unnamedControls(env.page).join(QStringLiteral("; "))));
    }
    PdtEnv env;
    PolicyDetailsSidebarBody* view = env.openQuickView();
    QVERIFY(view);
    QCOMPARE(spokenName(view->findChild<QWidget*>(QStringLiteral("policy_sidebar_delete"))), QStringLiteral("Delete policy"));
    QVERIFY2(unnamedControls(view).isEmpty(), qPrintable(unnamedControls(view).join(QStringLiteral("; "))));
  }

  void deleteConfirmAndCancel() {
    PdtEnv env;
    RecordingNavigation navigation(kPdtStack);
    QVERIFY(env.openPage());
    QVERIFY(!env.page->deleteButton()->isHidden());
    QVERIFY(env.page->deleteSpinner()->isHidden());
    QTest::mouseClick(env.page->deleteButton(), Qt::LeftButton);
    const QString asked = pdtAnswer(env.window.get(), false);
    QVERIFY2(asked.contains("Delete Policy"), qPrintable(asked));
    QVERIFY2(asked.contains(R"(Are you sure you want to delete "Gold Cover"?)"), qPrintable(asked));
    // Gives a DELETE sent in spite of the cancel time to reach the server before the count is
    // read.
    QTest::qWait(50);
    QCOMPARE(env.server.hits("DELETE", kPdtPath), 0);
    QVERIFY(navigation.pops.isEmpty());
    // The delay holds the reply back so that the spinner, which replaces the bin while the delete
    // runs, can be seen.
    env.server.on("DELETE", kPdtPath).reply(200, Json{{"message", "Policy deleted"}}).delay(std::chrono::milliseconds(400));
    QTest::mouseClick(env.page->deleteButton(), Qt::LeftButton);
    pdtAnswer(env.window.get(), true);
    QTRY_VERIFY(!env.page->deleteSpinner()->isHidden());
    QVERIFY(env.page->deleteButton()->isHidden());
    QTRY_COMPARE(navigation.pops.size(), 1);
    QCOMPARE(navigation.pops.first(), QVariant(true));
    // One hit over both rounds: none from the cancelled question and one from the confirmed one.
    QCOMPARE(env.server.hits("DELETE", kPdtPath), 1);

    // Without a loaded policy the question uses the words "this policy" where the name would go.
    QCOMPARE(PolicyDetailsController::deleteQuestion(std::nullopt),
             QStringLiteral(R"(Are you sure you want to delete "this policy"?)"));

    PdtEnv quick;
    PolicyDetailsSidebarBody* view = quick.openQuickView();
    QVERIFY(view && view->deleteButton());
    QTest::mouseClick(view->deleteButton(), Qt::LeftButton);
    pdtAnswer(quick.window.get(), true);
    // The quick view has no route to pop; its result comes through the awaited panel, so answer is
    // filled once the panel has closed.
    QTRY_VERIFY(quick.answer->has_value());
    QCOMPARE(**quick.answer, true);
    QCOMPARE(quick.server.hits("DELETE", kPdtPath), 1);
  }

  // The page pops the changed flag (false, then true after an edit, also by a system back); the
  // breadcrumb leaves with none; the quick view answers true after a change, false without one.
  void resultFlags() {
    PdtEnv env;
    RecordingNavigation navigation(kPdtStack);
    QVERIFY(env.openPage());
    QWidget* back = env.page->findChild<QWidget*>(QStringLiteral("policy_details_back"));
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(navigation.pops, QList<QVariant>{QVariant(false)});
    QCOMPARE(pdtSave<QString>(env.page->notesField()->params().onSave, QStringLiteral("x")), QString());
    // The stack is set back before each way out, so every one starts from the policy page on top
    // of the list; clearing pops leaves just the results that follow.
    navigation.stack = kPdtStack;
    navigation.pops.clear();
    QTest::mouseClick(back, Qt::LeftButton);
    navigation.stack = kPdtStack;
    // Escape stands for the system back. Together with the click above it gives two pops, both
    // true since the notes were saved.
    QTest::keyClick(env.page, Qt::Key_Escape);
    QCOMPARE(navigation.pops, (QList<QVariant>{QVariant(true), QVariant(true)}));
    navigation.stack = kPdtStack;
    navigation.pops.clear();
    QVERIFY(env.page->breadcrumbSlot());
    QTest::mouseClick(env.page->breadcrumbSlot()->breadcrumb()->segments().first(), Qt::LeftButton);
    // An invalid QVariant is not the same as QVariant(false): leaving by the breadcrumb hands over
    // no result at all, even though the policy has changed.
    QCOMPARE(navigation.pops, QList<QVariant>{QVariant()});

    PdtEnv untouched;
    PolicyDetailsSidebarBody* plain = untouched.openQuickView();
    QVERIFY(plain);
    plain->_close();
    QTRY_VERIFY(untouched.answer->has_value());
    // false and not empty: the panel did answer, and it reported that nothing changed.
    QCOMPARE(**untouched.answer, false);

    PdtEnv quick;
    PolicyDetailsSidebarBody* view = quick.openQuickView();
    QVERIFY(view);
    QCOMPARE(pdtSave(view->statusField()->params().onSave, WarrantyPolicyStatus::inactive), QString());
    AppRightSidebar::dismiss(view);  // the panel's own way out: the result each save set
    QTRY_VERIFY(quick.answer->has_value());
    QCOMPARE(**quick.answer, true);
  }

  // '1 Month' as the page's summary and the quick view's subtitle; without both "—" and no
  // subtitle. The title falls back to the route's name, then "Policy Details".
  void summaryAndTitles() {
    PdtEnv env;
    QVERIFY(env.openPage());
    QCOMPARE(env.page->summaryValue()->shownText(), QStringLiteral("1 Month"));
    QCOMPARE(env.page->_title(), QStringLiteral("Gold Cover"));
    QCOMPARE(env.page->_subtitle(), QStringLiteral("Store"));
    QCOMPARE(env.page->statusPill()->label(), QStringLiteral("Active"));
    PdtEnv quick;
    PolicyDetailsSidebarBody* view = quick.openQuickView();
    QVERIFY(view);
    QCOMPARE(view->_subtitle(), std::optional<QString>("1 Month"));

    // The keys stay in the reply with null values; coverage and status keep their defaults.
    const Json bare = pdtPolicy({{"name", nullptr}, {"duration_value", nullptr}, {"duration_unit", nullptr}});
    PdtEnv empty(QStringLiteral("manager"), bare);
    // The route's name query stands in for the policy's missing name, so the title can be "From
    // list" although the server sent null.
    QVERIFY(empty.openPage({1366, 768}, {{QStringLiteral("name"), QStringLiteral("From list")}}));
    QCOMPARE(empty.page->summaryValue()->shownText(), QStringLiteral("—"));
    QCOMPARE(empty.page->unitValue()->shownText(), QStringLiteral("—"));
    QCOMPARE(empty.page->_title(), QStringLiteral("From list"));
    PdtEnv emptyQuick(QStringLiteral("manager"), bare);
    // The bare policy is given as the list's row as well as served by the GET; with the default
    // row the view would start out with "Gold Cover" and "1 Month".
    PolicyDetailsSidebarBody* emptyView = emptyQuick.openQuickView({1366, 768}, bare);
    QVERIFY(emptyView);
    QCOMPARE(emptyView->_subtitle(), std::nullopt);
    QCOMPARE(emptyView->_title(), QStringLiteral("Policy Details"));
  }

  // A reply without a policy: the page shows "Policy not found"; the quick view keeps the row it
  // was given, and without one offers "Retry" (120 × 40), which reads again.
  void notFound() {
    PdtEnv env;
    // A successful status does not make it found: the page looks for the policy in the data and
    // shows its not-found body when there is none.
    env.server.on("GET", kPdtPath).reply(200, Json{{"data", Json::object()}});
    QVERIFY(env.openPage({1366, 768}, {{QStringLiteral("name"), QStringLiteral("Gold")}}));
    QCOMPARE(env.page->currentBody()->objectName(), QStringLiteral("policy_details_not_found"));
    QCOMPARE(env.page->_title(), QStringLiteral("Gold"));
    // This is a manager, who otherwise sees the bin, so it is the missing policy that hides it.
    QVERIFY(env.page->deleteButton()->isHidden());

    PdtEnv kept;
    kept.server.on("GET", kPdtPath).reply(200, Json{{"data", Json::object()}});
    PolicyDetailsSidebarBody* view = kept.openQuickView();
    QVERIFY(view && view->controller()->policy());
    QCOMPARE(view->nameField()->params().value, QStringLiteral("Gold Cover"));

    PdtEnv none;
    none.server.on("GET", kPdtPath).reply(404, Json{{"message", "Not found"}});
    none.showWindow({1366, 768});
    // Built directly and without a row, since openQuickView() passes one in each time. Adding it
    // to the layout makes the window its owner.
    auto* body = new PolicyDetailsSidebarBody(std::nullopt, Id::ofInteger(7));
    none.window->layout()->addWidget(body);
    QTRY_VERIFY(body->notFound() && body->currentBody() == body->notFound());
    QVERIFY(body->notFound()->retryButton());
    QCOMPARE(body->notFound()->retryButton()->size(), QSize(120, 40));
    // The good reply is registered before the click, so the retry meets it and not the 404.
    none.server.on("GET", kPdtPath).reply(200, Json{{"data", Json{{"policy", pdtPolicy()}}}});
    QTest::mouseClick(body->notFound()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY(body->controller()->policy());
    // Two reads in all: the first that failed and the one from the button.
    QCOMPARE(none.server.hits("GET", kPdtPath), 2);
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("policy-details")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared before the envs in this scope, so the theme outlives the widgets drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // The page's env is closed before the quick view's opens, so the two pictures come from
        // separate windows and servers.
        PdtEnv env;
        QVERIFY(env.openPage(size));
        shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
      }
      PdtEnv env;
      PolicyDetailsSidebarBody* view = env.openQuickView(size);
      QVERIFY(view);
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("quick-view"), size, dark);
      // Dismisses the panel and keeps the event loop running for a while, so that the task
      // awaiting it can finish while the window still exists.
      AppRightSidebar::dismiss(view);
      QTest::qWait(300);
    });
    // Puts the light theme back after the last case, which may have been a dark one.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

// Supplies the program's entry point for this class. The moc include below it is needed because a
// Q_OBJECT class is defined in a .cpp file.
TAVORO_TEST_MAIN(TstPolicyDetails)
#include "tst_policy_details.moc"
