// The add-plan dialog and page against the fake server, signed in as an admin: the field checks,
// the create body for the defaults and each choice that changes it, a refused create keeping the
// form, a create from the list answered without its plan (closed, never sent twice) or not at all
// (kept until the list is read again), the service list failing or filling the name, nothing sent
// while loading or twice while saving, the page popping the plan, and pictures of both forms.
#include "screens/admin/plans/add_plan/add_plan_dialog.h"
#include "screens/admin/plans/add_plan/add_plan_fields.h"
#include "screens/admin/plans/add_plan/add_plan_screen.h"
#include "screens/admin/plans/plans_api.h"
#include "screens/admin/plans/plans_controller.h"
#include "screens/admin/plans/plans_screen.h"

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/form_search_select.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/responsive_host.h"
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

// creates() compares this path in full, so posts to the list's "/search" path below it don't count
// as creates.
const QByteArray kAddPlanPath = "/admin/membership-plans";
const QByteArray kAddPlanServicesPath = "/admin/membership-plans/service-products";
const QSize kAddPlanDesktop{1366, 768};
const QSize kAddPlanPhone{390, 844};

// The two services cover both shapes of the data. Yoga has a numeric id, a variant and a code, and
// is labelled "Yoga — Morning (SV-01)"; Pilates has a text id and nothing but its name, which is
// then the whole label.
const Json kAddPlanServices = Json::array(
    {Json{{"id", 5}, {"name", "Yoga"}, {"code", "SV-01"}, {"variant_name", "Morning"}}, Json{{"id", "s-7"}, {"name", "Pilates"}}});

// The list sits two levels down, under "data" and then "services".
Json addPlanServicesReply(const Json& services) { return Json{{"data", Json{{"services", services}}}}; }
// The tests rely on two parts of this reply: the message, which is expected among the toasts, and
// the id "pl-1", which shows that the plan handed back is the server's.
Json addPlanCreatedReply() {
  return Json{{"message", "Plan created"}, {"data", Json{{"plan", Json{{"id", "pl-1"}, {"name", "Gold"}, {"price", 150}}}}}};
}

// A signed-in admin and a shown window of `size`; the services answer as given.
struct AddPlanEnv {
  // Declared first and so destroyed last, after the window and the session that may still talk to
  // it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // Overlays open and close without their usual timings for as long as this object lives, which
  // keeps the waits in the tests short.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<OverlayTestWindow> window;
  // Texts that arrive through the UserMessages sink; toasts() adds them to the toaster's own
  // history.
  QStringList messages;

  // The order counts: the API base points at the fake server before the session is made and logged
  // in, and the services route exists before a window can hold a form that asks for it. A test
  // that needs another answer sets the same route again afterwards, as
  // serviceFailureLeavesThePickerEmpty() does.
  explicit AddPlanEnv(QSize size = kAddPlanDesktop, const Json& services = kAddPlanServices) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    Toaster::clearHistory();
    // The sink holds a pointer to this environment, so it has to be disconnected before the
    // environment goes; the destructor does that.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("GET", kAddPlanServicesPath).reply(200, addPlanServicesReply(services));
    window = std::make_unique<OverlayTestWindow>(size);
  }
  ~AddPlanEnv() {
    // The window goes first, while the sink, the session and the server are all still there for
    // anything its widgets do on the way out.
    window.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }
  // Reads the server's whole record on each call, so it can be polled in QTRY_COMPARE, and returns
  // the creates in the order of that record, which lets tests compare the first body with the
  // second.
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST" && request.path == kAddPlanPath) found << request;
    return found;
  }
  // A message may reach the user through either channel, and this joins both so that tests needn't
  // know which. Check with contains(), not by count or position.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

using AddPlanAnswer = std::shared_ptr<std::optional<std::optional<MembershipPlan>>>;

// The nested optional tells three states apart: the outer one is empty while the dialog is still
// open, the outer one set around an empty inner one means it closed without a plan, and both set
// means a created plan. The shared pointer is taken by value so that the coroutine keeps the
// result alive even if the test has already returned after a failed check.
QCoro::Task<void> addPlanAwait(QWidget* context, AddPlanAnswer answer) {
  *answer = co_await AddPlanDialog::show(context);
}

// Opens the dialog and waits for its services to load (or fail).
AddPlanDialog* addPlanOpen(AddPlanEnv& env, const AddPlanAnswer& answer, bool waitForServices = true) {
  runDetached(addPlanAwait(env.window->window.get(), answer), QStringLiteral("test add plan"));
  AddPlanDialog* dialog = nullptr;
  // QVERIFY needs a function returning void, so this helper reports a timeout as a null pointer
  // and each caller checks it.
  if (!QTest::qWaitFor([&] {
        return (dialog = env.window->window->findChild<AddPlanDialog*>()) != nullptr && dialog->isVisible();
      }))
    return nullptr;
  // The wait is skipped by tests that want to see the form while its services are still on their
  // way.
  if (waitForServices && !QTest::qWaitFor([&] { return !dialog->controller()->isLoadingServices(); })) return nullptr;
  // Gives the event loop a moment to show and lay out the fields after loading has ended, so that
  // clicks land on them.
  QTest::qWait(20);
  return dialog;
}

// A FormInput wraps either a multi-line or a single-line editor, and the one it has is told by
// textEdit() being set. Real key events are sent so that the text takes the path of a user's
// typing.
void addPlanType(FormInput* field, const QString& text) {
  if (field->textEdit()) QTest::keyClicks(field->textEdit(), text);
  else QTest::keyClicks(field->lineEdit(), text);
}

// For fields that start with a value, such as the sessions field with its "10": typing straight
// into it would add to that value instead of replacing it.
void addPlanRetype(FormInput* field, const QString& text) {
  if (field->textEdit()) field->textEdit()->selectAll();
  else field->lineEdit()->selectAll();
  QTest::keyClick(field->editor(), Qt::Key_Delete);
  addPlanType(field, text);
}

// Opens the desktop menu of `field`, waits for its rows and clicks the one labelled `label`.
template <typename T>
bool addPlanPick(FormSearchPickerField<T>* field, const QString& label) {
  // Without a desktop menu there is nothing to pick from, and the pick fails rather than crashes.
  FormSearchSelectBase* select = field->desktopSelect();
  if (!select) return false;
  select->openMenu();
  // Opening the service menu loads its list again, so rows can be about to change. The pick waits
  // until the menu is open, the search is over and there is at least one row.
  if (!QTest::qWaitFor([&] { return select->isMenuOpen() && !select->isSearching() && select->shownCount() > 0; }))
    return false;
  for (int row = 0; row < select->shownCount(); ++row) {
    // The label has to match in full, including the variant and code of a service.
    if (select->shownLabel(row) != label) continue;
    QListView* list = select->menuList();
    const QModelIndex index = list->model()->index(row, 0);
    // visualRect() gives a position relative to the viewport, so a row further down has to be
    // scrolled into view first or the click would miss it.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // A menu that closes after the click is the sign that the row was taken.
    return QTest::qWaitFor([&] { return !select->isMenuOpen(); });
  }
  // No row matched: the menu is closed again so that it doesn't cover the fields for later clicks.
  select->closeMenu();
  return false;
}

QAbstractButton* addPlanSubmit(AddPlanDialog* dialog) { return dialog->dialogFooter()->primaryButton(); }

// Stands in for the app's navigation while it lives: it installs itself when built, removes itself
// when destroyed and records what each pop carries. Going and pushing do nothing, and a pop leaves
// the page where it is, so a test can go on using the page after it has popped.
struct AddPlanPops : AppNavigation {
  QList<QVariant> pops;
  AddPlanPops() { AppNavigation::install(this); }
  ~AddPlanPops() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/plans/add"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  bool canPop() const override { return true; }
  void pop(const QVariant& result) override { pops << result; }
};

// The page belongs to the test window and is deleted with it; callers hold a plain pointer and
// must not use it after the environment has gone.
AddPlanScreen* addPlanOpenPage(AddPlanEnv& env) {
  // The page fills the window: the test window's field and stretch make way.
  QLayout* layout = env.window->window->layout();
  layout->setContentsMargins(0, 0, 0, 0);
  env.window->pageField->hide();
  // Counted down because takeAt() moves the later items forward, and a count upwards would skip
  // one. takeAt() also hands the item over to the caller, hence the delete.
  for (int i = layout->count() - 1; i >= 0; --i)
    if (layout->itemAt(i)->spacerItem()) delete layout->takeAt(i);
  auto* page = new AddPlanScreen(env.window->window.get());
  layout->addWidget(page);
  page->show();
  return page;
}

}  // namespace

// Every slot that uses a form builds its own AddPlanEnv, so requests and routes start afresh. What
// the slots share is static, the toaster's history and the message sink, and that is cleared
// between them.
class TstAddPlan : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each test function and each of its data rows, also after a failed one.
  void cleanup() { Toaster::clearHistory(); }

  // Each check's message; an empty message is valid.
  void validators_data() {
    QTest::addColumn<QString>("field");
    // Read by the sessions check alone; the name and price rows pass true just to fill the column.
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("name blank") << "name" << true << "   " << "Plan name is required";
    QTest::newRow("name given") << "name" << true << " Gold " << "";
    QTest::newRow("price blank") << "price" << true << "  " << "Price is required";
    QTest::newRow("price letters") << "price" << true << "abc" << "Enter a valid price";
    // Qt's text-to-number conversion accepts "inf", so a price that parses still has to be finite.
    QTest::newRow("price not finite") << "price" << true << "inf" << "Enter a valid price";
    QTest::newRow("price negative") << "price" << true << "-0.5" << "Price must be zero or greater";
    QTest::newRow("price zero") << "price" << true << "0" << "";
    QTest::newRow("price decimal") << "price" << true << " 12.75 " << "";
    // With unlimited sessions the text isn't looked at, so letters left in the disabled field
    // can't block a save.
    QTest::newRow("sessions unlimited ignore text") << "sessions" << true << "abc" << "";
    QTest::newRow("sessions blank") << "sessions" << false << " " << "Sessions is required";
    QTest::newRow("sessions letters") << "sessions" << false << "ten" << "Enter a valid number";
    // A number, but not a whole one: sessions are counted, and 2.5 gets the same message as "ten".
    QTest::newRow("sessions fraction") << "sessions" << false << "2.5" << "Enter a valid number";
    QTest::newRow("sessions negative") << "sessions" << false << "-1" << "Sessions must be zero or greater";
    QTest::newRow("sessions zero") << "sessions" << false << "0" << "";
  }
  void validators() {
    QFETCH(QString, field);
    QFETCH(bool, unlimited);
    QFETCH(QString, text);
    QFETCH(QString, message);
    std::optional<QString> got;
    if (field == QStringLiteral("name")) got = AddPlanFormController::validateName(text);
    else if (field == QStringLiteral("price")) got = AddPlanFormController::validatePrice(text);
    else got = AddPlanFormController::validateSessions(unlimited, text);
    // A valid value gives no message at all, which value_or() turns into the empty text used in
    // the table.
    QCOMPARE(got.value_or(QString()), message);
  }

  // Saving an empty limited form shows the messages under the fields and sends nothing; typing
  // alone shows none.
  void invalidFormSendsNothing() {
    AddPlanEnv env;
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer);
    QVERIFY(dialog);
    AddPlanFields* fields = dialog->fields();
    QVERIFY(addPlanPick(fields->sessionLimitField(), QStringLiteral("Limited")));
    // The sessions field is disabled until "Limited" is chosen, and a disabled field takes no
    // keys, so the typing below has to wait for this.
    QTRY_VERIFY(fields->sessionsField()->isEnabled());
    // The count a limited plan starts with; the note below tells the user what 0 means.
    QCOMPARE(fields->sessionsField()->text(), QStringLiteral("10"));
    QVERIFY(fields->sessionsField()->isRequired());
    QCOMPARE(fields->sessionsNote()->text(), QStringLiteral("Set to 0 when sessions are not tracked"));
    addPlanRetype(fields->sessionsField(), QStringLiteral("x"));
    addPlanType(fields->priceField(), QStringLiteral("-3"));
    // Both values are already wrong at this point, yet no message shows before the first attempt
    // to save.
    QVERIFY(!fields->priceField()->hasError() && !fields->sessionsField()->hasError());
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    // One press reports all three fields together instead of stopping at the first wrong one.
    QTRY_COMPARE(fields->nameField()->errorText(), QStringLiteral("Plan name is required"));
    QCOMPARE(fields->priceField()->errorText(), QStringLiteral("Price must be zero or greater"));
    QCOMPARE(fields->sessionsField()->errorText(), QStringLiteral("Enter a valid number"));
    // That nothing is sent can't be waited for, so the test allows a request some time to show up
    // before it looks.
    QTest::qWait(50);
    QVERIFY(env.creates().isEmpty());
    // The outer optional is still empty, so the dialog has not closed.
    QVERIFY(!answer->has_value());
  }

  // The body built through the dialog: a name with blanks and a price, then the row's choices.
  void createBody_data() {
    QTest::addColumn<QString>("interval");     // the picked label, or none
    QTest::addColumn<QString>("sessions");     // a limited count, or none (unlimited)
    QTest::addColumn<QString>("service");      // the picked service, or none
    QTest::addColumn<QString>("description");  // typed, or none
    QTest::addColumn<bool>("membership");
    QTest::addColumn<QString>("duration");     // the duration field afterwards
    QTest::addColumn<QByteArray>("body");
    // The base the other rows vary: monthly with 30 days, a membership, unlimited sessions. The
    // typed " Gold " is sent without its blanks, 150 as the decimal 150.0, and unlimited sessions
    // as an explicit null.
    QTest::newRow("defaults") << "" << "" << "" << "" << true << "30"
                              << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"monthly","duration_days":30,)"
                                            R"("is_membership":true,"is_unlimited_sessions":true,"sessions":null})");
    // A plan paid once has no end: the field reads "Open-ended" and "duration_days" is left out of
    // the body instead of being sent as null or 0.
    QTest::newRow("one time") << "One Time" << "" << "" << "" << true << "Open-ended"
                              << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"one_time",)"
                                            R"("is_membership":true,"is_unlimited_sessions":true,"sessions":null})");
    QTest::newRow("weekly") << "Weekly" << "" << "" << "" << true << "7"
                            << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"weekly","duration_days":7,)"
                                          R"("is_membership":true,"is_unlimited_sessions":true,"sessions":null})");
    QTest::newRow("yearly, not a membership")
        << "Yearly" << "" << "" << "" << false << "365"
        << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"yearly","duration_days":365,)"
                      R"("is_membership":false,"is_unlimited_sessions":true,"sessions":null})");
    // 0 is a valid limited count and is sent as the number 0, distinct from the null of an
    // unlimited plan.
    QTest::newRow("limited with 0") << "" << "0" << "" << "" << true << "30"
                                    << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"monthly","duration_days":30,)"
                                                  R"("is_membership":true,"is_unlimited_sessions":false,"sessions":0})");
    // The blanks around the count are dropped and it is sent as a number.
    QTest::newRow("limited with 12") << "" << " 12 " << "" << "" << true << "30"
                                     << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"monthly","duration_days":30,)"
                                                   R"("is_membership":true,"is_unlimited_sessions":false,"sessions":12})");
    // The numeric service id 5 goes out as the text "5", ahead of the name. The name stays "Gold"
    // because it was typed before the service was picked.
    QTest::newRow("linked service, described")
        << "" << "" << "Yoga — Morning (SV-01)" << " Morning classes " << true << "30"
        << QByteArray(R"({"product_id":"5","name":"Gold","price":150.0,"description":"Morning classes",)"
                      R"("billing_interval":"monthly","duration_days":30,"is_membership":true,)"
                      R"("is_unlimited_sessions":true,"sessions":null})");
    // A description of blanks counts as none and its key is left out.
    QTest::newRow("blank description") << "" << "" << "" << "   " << true << "30"
                                       << QByteArray(R"({"name":"Gold","price":150.0,"billing_interval":"monthly","duration_days":30,)"
                                                     R"("is_membership":true,"is_unlimited_sessions":true,"sessions":null})");
  }
  void createBody() {
    QFETCH(QString, interval);
    QFETCH(QString, sessions);
    QFETCH(QString, service);
    QFETCH(QString, description);
    QFETCH(bool, membership);
    QFETCH(QString, duration);
    QFETCH(QByteArray, body);
    AddPlanEnv env;
    env.server.on("POST", kAddPlanPath).reply(201, addPlanCreatedReply());
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer);
    QVERIFY(dialog);
    AddPlanFields* fields = dialog->fields();
    QCOMPARE(fields->durationField()->text(), QStringLiteral("30"));
    // The name is typed before the service is picked, as a pick would fill a name that is still
    // blank.
    addPlanType(fields->nameField(), QStringLiteral(" Gold "));
    addPlanType(fields->priceField(), QStringLiteral("150"));
    if (!interval.isEmpty()) QVERIFY(addPlanPick(fields->billingIntervalField(), interval));
    if (!sessions.isEmpty()) {
      QVERIFY(addPlanPick(fields->sessionLimitField(), QStringLiteral("Limited")));
      QTRY_VERIFY(fields->sessionsField()->isEnabled());
      addPlanRetype(fields->sessionsField(), sessions);
    }
    if (!service.isEmpty()) QVERIFY(addPlanPick(fields->serviceField(), service));
    if (!description.isEmpty()) addPlanType(fields->descriptionField(), description);
    // The switch starts on, so one click turns the membership off; rows that want a membership
    // leave it alone.
    if (!membership) QTest::mouseClick(fields->membershipTile()->switchControl(), Qt::LeftButton);
    // The duration follows the chosen interval and can't be typed, so this also shows that the
    // pick has reached the form before it is saved.
    QTRY_COMPARE(fields->durationField()->text(), duration);
    // The field keeps the blanks as typed; they are removed in the body alone.
    QCOMPARE(fields->nameField()->text(), QStringLiteral(" Gold "));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    // The outer optional fills when the dialog closes; the line after it checks that it closed
    // with a plan.
    QTRY_VERIFY(answer->has_value());
    QVERIFY(answer->value().has_value());
    QCOMPARE(answer->value()->id, QStringLiteral("pl-1"));
    QCOMPARE(env.creates().size(), 1);
    // Compared byte for byte, so the order of the keys and the form of the numbers count as well
    // as the values. A new or moved field in the body means changing every row of the table.
    QCOMPARE(env.creates().first().body, body);
    QVERIFY(env.toasts().contains(QStringLiteral("Plan created")));
  }

  // A refused create keeps the dialog open with every value and not busy; saving again sends the
  // same body again.
  void aRefusedCreateKeepsTheForm() {
    AddPlanEnv env;
    env.server.on("POST", kAddPlanPath).reply(422, Json{{"message", "The name has already been taken."}});
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer);
    QVERIFY(dialog);
    AddPlanFields* fields = dialog->fields();
    addPlanType(fields->nameField(), QStringLiteral("Gold"));
    addPlanType(fields->priceField(), QStringLiteral("99.5"));
    addPlanType(fields->descriptionField(), QStringLiteral("Evenings"));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    // Waiting for the request first matters: isSaving() could still be false just after the click,
    // and the next wait would then pass before the save had begun.
    QTRY_COMPARE(env.creates().size(), 1);
    QTRY_VERIFY(!dialog->controller()->isSaving());
    QTest::qWait(50);
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible());
    // Were the dialog left busy after the refusal, the user could neither correct the name nor try
    // again.
    QVERIFY(!dialog->isBusy());
    QCOMPARE(fields->nameField()->text(), QStringLiteral("Gold"));
    QCOMPARE(fields->priceField()->text(), QStringLiteral("99.5"));
    QCOMPARE(fields->descriptionField()->text(), QStringLiteral("Evenings"));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("The name has already been taken.")));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 2);
    // The same bytes twice show that the refusal changed nothing in the form's state, not merely
    // in the visible texts.
    QCOMPARE(env.creates().at(1).body, env.creates().at(0).body);
  }

  // "Add Plan" on the plans list (1366 × 768, the real router), the create answered without its
  // plan: 201 {"message":"ok"} closes the dialog without a plan, the list reads page 1 again and
  // nothing is sent twice; a connection closed after the create keeps what was typed and the
  // submit busy until the list has been read again, then offers it again.
  void aCreateWithoutItsPlanFromTheList_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("accepted without a plan") << true;
    QTest::newRow("no answer") << false;
  }
  void aCreateWithoutItsPlanFromTheList() {
    QFETCH(bool, answered);
    AddPlanEnv env;
    // This test needs the list under the real router, so the environment's plain window makes way
    // for the one openRouterWindow() builds. The server, session and message sink stay in use.
    env.window.reset();
    const QByteArray search = kAddPlanPath + "/search";
    const Json rows = Json::parse(R"([{"id":"p1","name":"Silver","price":99}])");
    // One page with one plan, p1. The search gives this same answer each time, so an added row in
    // the list could come only from the app itself.
    env.server.on("POST", search).reply(200, Json{{"data", Json{{"data", rows}, {"total", 1}, {"page", 1}, {"last_page", 1},
                                                              {"limit", 20}, {"has_next_page", false},
                                                              {"has_previous_page", false}}}});
    if (answered) env.server.on("POST", kAddPlanPath).reply(201, Json{{"message", "ok"}});
    else env.server.on("POST", kAddPlanPath).closeBeforeReply();
    // Declared before the router so that on an early return the router is destroyed first, while
    // its window still exists.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AppRouter> router;
    QVERIFY(openRouterWindow(window, router, env.auth->auth(), kAddPlanDesktop, PlansScreen::basePath));
    PlansScreen* list = nullptr;
    QTRY_VERIFY((list = window->findChild<PlansScreen*>()) != nullptr);
    // The first search has to be over before the button is pressed, or the count of 2 below would
    // not prove a second reading.
    QTRY_VERIFY(env.server.hits("POST", search) == 1 && !list->controller()->isLoading());
    auto* table = qobject_cast<PlansTableView*>(list->host()->desktopView());
    QVERIFY(table);
    QTest::mouseClick(table->addButton(), Qt::LeftButton);
    // The dialog may be deleted once it closes. The guarded pointer then turns null, where a plain
    // one would be left dangling.
    QPointer<AddPlanDialog> dialog;
    QTRY_VERIFY((dialog = window->findChild<AddPlanDialog*>()) && dialog->isVisible() &&
                !dialog->controller()->isLoadingServices());
    AddPlanFields* fields = dialog->fields();
    addPlanType(fields->nameField(), QStringLiteral("Gold"));
    addPlanType(fields->priceField(), QStringLiteral("99.5"));
    // Set after the list's first load, so it slows the second reading alone. The half second
    // leaves time to see the dialog still busy.
    if (!answered) env.server.on("POST", search).delay(std::chrono::milliseconds(500));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    // Both rows lead to a second search: the create may have added a plan whose details the app
    // doesn't have, so the list is read from the server.
    QTRY_COMPARE(env.server.hits("POST", search), 2);
    if (answered) {
      // Closed can mean hidden or already deleted, and either will do.
      QTRY_VERIFY(!dialog || !dialog->isVisible());
      QTRY_VERIFY(!list->controller()->isLoading());
      // If the dialog object is still around, a second press must not send the plan again.
      if (dialog) QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
      QTest::qWait(100);
      QCOMPARE(env.creates().size(), 1);
      // The user is told that the plan was created but could not be read, and the server's bare
      // "ok" is not shown.
      QVERIFY(env.toasts().contains(PlansApi::kCreatedUnreadable));
      QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
      // Still just p1: no plan made up from the form is added to the list.
      QCOMPARE(list->controller()->items().size(), 1);
      QCOMPARE(list->controller()->items().first().id, QStringLiteral("p1"));
      return;
    }
    // The second search is held back at this point, so the outcome of the create is still open and
    // the submit can't be pressed.
    QVERIFY(dialog->isBusy());
    QVERIFY(!addPlanSubmit(dialog)->isEnabled());
    QTRY_VERIFY(!dialog->isBusy());
    // Checked right after the dialog stops being busy: the form is released once the list is done,
    // so the user can look for the plan before sending it again.
    QVERIFY(!list->controller()->isLoading());
    QVERIFY(dialog->isVisible());
    QCOMPARE(fields->nameField()->text(), QStringLiteral("Gold"));
    QCOMPARE(fields->priceField()->text(), QStringLiteral("99.5"));
    // A lost connection doesn't tell whether the create went through, and the message says so
    // instead of reporting a plain failure.
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(env.creates().size(), 1);
    QVERIFY(addPlanSubmit(dialog)->isEnabled());
    // Sending again is now the user's own choice, and it sends the same body as before.
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 2);
    QCOMPARE(env.creates().at(1).body, env.creates().at(0).body);
    // The router is taken down here, before the window it works in.
    router.reset();
  }

  // A failed service list leaves the picker empty with its note; the plan still saves, without
  // "product_id".
  void serviceFailureLeavesThePickerEmpty() {
    AddPlanEnv env;
    // Replaces the answer the environment set up, before the dialog asks for it.
    env.server.on("GET", kAddPlanServicesPath).reply(500, Json{{"message", "Services are down"}});
    env.server.on("POST", kAddPlanPath).reply(201, addPlanCreatedReply());
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer);
    QVERIFY(dialog);
    AddPlanFields* fields = dialog->fields();
    QVERIFY(fields->isVisible());
    // The loading view has to give way after a failure too, or the form would never appear.
    QVERIFY(!dialog->loadingView()->isVisible());
    QVERIFY(dialog->controller()->services().isEmpty());
    QCOMPARE(fields->serviceNote()->text(), QStringLiteral("No services found. Create a Service product first."));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Services are down")));
    addPlanType(fields->nameField(), QStringLiteral("Gold"));
    // A free plan: 0 passes the price check and is sent as a number.
    addPlanType(fields->priceField(), QStringLiteral("0"));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(env.creates().size(), 1);
    // The key is absent, not null, when no service is linked.
    QVERIFY(!env.creates().first().json().contains("product_id"));
    QCOMPARE(env.creates().first().json()["price"], Json(0.0));
  }

  // A picked service fills a blank name with its own name; clearing keeps it; a typed name stays.
  // Opening the picker loads the services again.
  void pickedServiceFillsOnlyABlankName() {
    AddPlanEnv env;
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer);
    QVERIFY(dialog);
    AddPlanFields* fields = dialog->fields();
    QCOMPARE(fields->serviceNote()->text(), QStringLiteral("Link this plan to a Service."));
    QCOMPARE(env.server.hits("GET", kAddPlanServicesPath), 1);
    // A name of blanks counts as blank, so the pick below may still replace it.
    addPlanType(fields->nameField(), QStringLiteral("  "));
    QVERIFY(addPlanPick(fields->serviceField(), QStringLiteral("Yoga — Morning (SV-01)")));
    // One load when the dialog opened and one when the picker opened. A third would mean that
    // picking a row loads them too.
    QCOMPARE(env.server.hits("GET", kAddPlanServicesPath), 2);
    // The service's own name is used, without the variant and code that its label in the menu
    // carries.
    QTRY_COMPARE(fields->nameField()->text(), QStringLiteral("Yoga"));
    QCOMPARE(dialog->controller()->name(), QStringLiteral("Yoga"));
    QVERIFY(addPlanPick(fields->serviceField(), QStringLiteral("Pilates")));
    // The name is expected to stay, so there is no change to wait for; the short pause lets a
    // wrong one happen first.
    QTest::qWait(20);
    QCOMPARE(fields->nameField()->text(), QStringLiteral("Yoga"));
    // Cleared through the controller, where no value stands for no service.
    dialog->controller()->chooseService(std::nullopt);
    QCOMPARE(fields->nameField()->text(), QStringLiteral("Yoga"));
    QVERIFY(!dialog->controller()->selectedService());
  }

  // Saving while the services load sends nothing; saving twice while a create runs sends one.
  void nothingMoreWhileLoadingOrSaving() {
    AddPlanEnv env;
    // Two delays keep each state open long enough to act in it: 400 ms for the services, 300 ms
    // for the create.
    env.server.on("GET", kAddPlanServicesPath).reply(200, addPlanServicesReply(kAddPlanServices)).delay(std::chrono::milliseconds(400));
    env.server.on("POST", kAddPlanPath).reply(201, addPlanCreatedReply()).delay(std::chrono::milliseconds(300));
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer, false);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->loadingView()->isVisible());
    QVERIFY(!dialog->fields()->isVisible());
    // The fields are hidden while loading, so the values go in through the controller. Name and
    // price are both valid here, which leaves the loading as the one reason for the save to send
    // nothing.
    dialog->controller()->setName(QStringLiteral("Gold"));
    dialog->controller()->setPrice(QStringLiteral("10"));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(!dialog->controller()->isLoadingServices());
    QTest::qWait(30);
    QVERIFY(env.creates().isEmpty());
    // Once the services are in, the keyboard is in the name field, and the name set during loading
    // shows there.
    QTRY_COMPARE(dialog->window()->focusWidget(), dialog->fields()->nameField()->editor());
    QCOMPARE(dialog->fields()->nameField()->text(), QStringLiteral("Gold"));
    QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(dialog->isBusy());
    // The save is called directly, since a click on the busy dialog's button might not reach it.
    // This tests the guard inside the save itself.
    runDetached(dialog->_save(), QStringLiteral("test second save"));
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(env.creates().size(), 1);
  }

  // The dialog's arrangement: service, membership, then the three pairs side by side, last the
  // description; the duration disabled and read-only.
  void dialogArrangement() {
    AddPlanEnv env;
    const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
    AddPlanDialog* dialog = addPlanOpen(env, answer);
    QVERIFY(dialog);
    AddPlanFields* f = dialog->fields();
    QCOMPARE(f->pairs().size(), 3);
    for (FormFieldRow* pair : f->pairs()) QTRY_VERIFY(pair->isSideBySide());
    // Positions are taken relative to the fields widget, because the members of a pair sit inside
    // a row of their own and their plain y() values can't be compared.
    auto y = [f](QWidget* w) { return w->mapTo(f, QPoint(0, 0)).y(); };
    QVERIFY(y(f->serviceField()) < y(f->membershipTile()));
    QVERIFY(y(f->membershipTile()) < y(f->nameField()));
    QCOMPARE(y(f->nameField()), y(f->priceField()));
    QVERIFY(y(f->nameField()) < y(f->billingIntervalField()));
    QCOMPARE(y(f->billingIntervalField()), y(f->durationField()));
    QVERIFY(y(f->billingIntervalField()) < y(f->sessionLimitField()));
    QCOMPARE(y(f->sessionLimitField()), y(f->sessionsField()));
    QVERIFY(y(f->sessionsField()) < y(f->descriptionField()));
    // The dialog shows the duration as disabled; the phone page below keeps it enabled but
    // read-only.
    QVERIFY(!f->durationField()->isEnabled() && f->durationField()->isReadOnly());
    QVERIFY(!f->sessionsField()->isEnabled());
    QCOMPARE(f->sessionsNote()->text(), QStringLiteral("No attendance limit"));
    QCOMPARE(f->serviceField()->objectName(), QStringLiteral("plan_service_picker"));
    QCOMPARE(f->descriptionField()->maxLines(), 4);
  }

  // The phone page: "Save" in the bottom bar, disabled while the services load; the fields in
  // the page's order; a save pops the created plan.
  void pagePopsTheCreatedPlan() {
    AddPlanEnv env(kAddPlanPhone);
    // Declared after the environment, so it is removed before the window and page are destroyed.
    AddPlanPops navigation;
    // The delay keeps the page loading long enough to see the loading view and the disabled
    // "Save".
    env.server.on("GET", kAddPlanServicesPath).reply(200, addPlanServicesReply(kAddPlanServices)).delay(std::chrono::milliseconds(300));
    env.server.on("POST", kAddPlanPath).reply(201, addPlanCreatedReply());
    AddPlanScreen* page = addPlanOpenPage(env);
    QTRY_VERIFY(page->loadingView()->isVisible());
    QVERIFY(page->bottomBar()->isVisible());
    QVERIFY(!page->appBarSubmit()->isVisible());
    QCOMPARE(page->bottomSave()->objectName(), QStringLiteral("form_submit"));
    QVERIFY(!page->bottomSave()->isEnabled());
    QTRY_VERIFY(!page->controller()->isLoadingServices());
    QVERIFY(page->bottomSave()->isEnabled());
    AddPlanFields* f = page->fields();
    QTRY_VERIFY(f->isVisible());
    auto y = [f](QWidget* w) { return w->mapTo(f, QPoint(0, 0)).y(); };
    // The phone's own order: the description follows the name and the membership switch follows
    // the price, where the dialog has the switch near the top and the description last.
    const QList<QWidget*> order{f->serviceField(),         f->nameField(),     f->descriptionField(),
                                f->priceField(),           f->membershipTile(), f->billingIntervalField(),
                                f->durationField(),        f->sessionLimitField(), f->sessionsField()};
    // Each field has to lie strictly below the one before it. The printed number is the index of
    // the lower field, so a failure with "3" means the price is not below the description.
    for (int i = 1; i < order.size(); ++i) QVERIFY2(y(order[i - 1]) < y(order[i]), qPrintable(QString::number(i)));
    QVERIFY(f->durationField()->isEnabled() && f->durationField()->isReadOnly());
    QCOMPARE(f->sessionsNote()->text(), QStringLiteral("No attendance limit"));
    QTRY_COMPARE(page->window()->focusWidget(), f->nameField()->editor());
    addPlanType(f->nameField(), QStringLiteral("Gold"));
    addPlanType(f->priceField(), QStringLiteral("150"));
    QTest::mouseClick(page->bottomSave(), Qt::LeftButton);
    // The recorder doesn't remove the page, so the size of its list is what shows that the page
    // asked to be closed, and how often.
    QTRY_COMPARE(navigation.pops.size(), 1);
    // The plan travels as the pop's result, for the page below to use.
    QCOMPARE(navigation.pops.first().value<MembershipPlan>().id, QStringLiteral("pl-1"));
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(env.creates().first().json()["duration_days"], Json(30));
  }

  // The page whose create the server took without a plan in its answer pops without a value,
  // keeps "Save" disabled, and a second press or save sends nothing.
  void pageTakenWithoutItsPlanIsNotOfferedAgain() {
    AddPlanEnv env(kAddPlanPhone);
    AddPlanPops navigation;
    env.server.on("POST", kAddPlanPath).reply(201, Json{{"message", "ok"}});
    AddPlanScreen* page = addPlanOpenPage(env);
    QTRY_VERIFY(!page->controller()->isLoadingServices());
    addPlanType(page->fields()->nameField(), QStringLiteral("Gold"));
    addPlanType(page->fields()->priceField(), QStringLiteral("150"));
    QTest::mouseClick(page->bottomSave(), Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    // An invalid QVariant tells the page below that there is no plan to add.
    QVERIFY(!navigation.pops.first().isValid());
    QVERIFY(!page->bottomSave()->isEnabled());
    // Both ways to save are tried: the disabled button, and the save called directly, which
    // doesn't depend on the button's state.
    QTest::mouseClick(page->bottomSave(), Qt::LeftButton);
    runDetached(page->_save(), QStringLiteral("test second save"));
    QTest::qWait(100);
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(navigation.pops.size(), 1);
  }

  // The page at 390 × 844 and the dialog at 1366 × 768, light and dark.
  void pictures() {
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("add-plan")};
    for (const bool dark : {false, true}) {
      // A new theme for each pass, declared outside the two blocks so that it outlives the windows
      // drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // Each block ends its environment and window before the next one is built, as both use the
        // same API base and message sink.
        AddPlanEnv env(kAddPlanPhone);
        AddPlanScreen* page = addPlanOpenPage(env);
        QTRY_VERIFY(!page->controller()->isLoadingServices());
        // Chosen through the controller, as the phone form's picker isn't the desktop menu that
        // addPlanPick() works with. It puts the sessions field in its limited state for the
        // picture.
        page->controller()->chooseSessionLimit(QStringLiteral("limited"));
        shots.grab(env.window->window.get(), QStringLiteral("page"), kAddPlanPhone, dark);
      }
      {
        AddPlanEnv env;
        const AddPlanAnswer answer = std::make_shared<std::optional<std::optional<MembershipPlan>>>();
        AddPlanDialog* dialog = addPlanOpen(env, answer);
        QVERIFY(dialog);
        // The form is saved empty on purpose, so that the picture shows the messages under the
        // name and price.
        QTest::mouseClick(addPlanSubmit(dialog), Qt::LeftButton);
        shots.grab(env.window->window.get(), QStringLiteral("dialog"), kAddPlanDesktop, dark);
      }
    }
  }
};

TAVORO_TEST_MAIN(TstAddPlan)
#include "tst_add_plan.moc"
