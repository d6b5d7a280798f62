// The membership plan REST calls and the plans list against the fake server:
//   - the creation bodies, the status and image requests, the single-plan reads and the service
//     products for every kind of reply, and the plan vocabulary's labels;
//   - the list's search bodies (filters, sorts);
//   - the list page on desktop and phone sizes: first loads, the status filter, the cells and
//     cards, the row actions by role, status changes, adding a plan, and screenshots of both
//     themes.
#include "screens/admin/plans/add_plan/add_plan_controller.h"
#include "screens/admin/plans/add_plan/add_plan_dialog.h"
#include "screens/admin/plans/add_plan/add_plan_fields.h"
#include "screens/admin/plans/plans_api.h"
#include "screens/admin/plans/plans_controller.h"
#include "screens/admin/plans/plans_models.h"
#include "screens/admin/plans/plans_screen.h"
#include "screens/admin/plans/widgets/plan_card.h"

#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Used both to register the fake reply and to filter the request log, so it has to equal the
// recorded path exactly.
const QByteArray kPlansSearchPath = "/admin/membership-plans/search";
const QSize kPlansPhoneSize{390, 844};
// The tests at this size expect the host to supply the table view, and those at the phone size the
// card view.
const QSize kPlansDesktopSize{1366, 768};

// Parsing and dumping again brings an expected body into the same compact form that bodiesOf
// produces, so line breaks in the raw literals don't count. The kind of number does: 1500.0 and
// 1500 dump differently.
QByteArray plansJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// Three plans: a full one, one without name, status or item count but with three items, and an
// archived one whose item count 0 outweighs its items.
Json plansRows() {
  // The first row also carries a padded code and a lower-case status, which the cell checks expect
  // back as "GM-1" and "Active". Several tests address these rows by position, so their order
  // matters.
  return Json::parse(R"([
    {"id":"p1","name":"Gold Monthly","code":" GM-1 ","price":1500,"currency":"PHP","billing_interval":"monthly",
     "status":"active","item_count":1200,"active_subscribers":4321},
    {"id":"p2","name":"  ","billing_interval":"weekly","price":99.5,"items":[{"id":1},{"id":2},{"id":3}]},
    {"id":"p3","name":"Old Yearly","price":12000,"billing_interval":"yearly","status":"Archived","item_count":0,
     "items":[{"id":9}]}
  ])");
}

// Wraps the rows in the nested "data" envelope of a search reply. The total is the number of rows
// passed in, and has_next_page follows lastPage: 1 gives false, 2 gives true.
Json plansPage(const Json& rows, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", lastPage > 1}, {"has_previous_page", false}}}};
}

// A signed-in user of that role with a router window, every toast and user message collected.
struct PlansEnv {
  // Declared first and therefore destroyed last, so the session, window and router are gone before
  // the server is.
  FakeRestServer server;
  // Created in the constructor body rather than the initializer list, because the REST base has to
  // point at the fake server first.
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  // Filled by the sink lambda through the captured this pointer, so the sink must be disconnected
  // before this list goes away.
  QStringList messages;

  // Sets up in a fixed order: REST base, session, login, message capture, then the default search
  // reply. No window exists until open() is called, so a test can still change replies before the
  // first load.
  explicit PlansEnv(const QString& role = QStringLiteral("admin")) {
    if (!useApiBase(server.apiUrl())) qWarning("the REST base was not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    // The toast history is static and outlives each environment, so every new one starts by
    // emptying it.
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // The reply a test gets unless it registers another for the same path, as searchFails does.
    server.on("POST", kPlansSearchPath).reply(200, plansPage(plansRows()));
  }
  // Takes the router down before the window it was opened with. The sink goes last, so messages
  // sent during the teardown still reach a living list, and none can arrive after the members are
  // destroyed.
  ~PlansEnv() {
    router.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  // Shows the plans page at the given size and returns it once its first search has been answered.
  // Returns null if no PlansScreen appears in time; a first load that doesn't finish only warns
  // and still returns the page.
  PlansScreen* open(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, PlansScreen::basePath)) qWarning("window not exposed");
    PlansScreen* page = nullptr;
    // The page is looked up again on each poll, and the assignment inside the lambda keeps the
    // pointer that was found.
    if (!QTest::qWaitFor([&] { return (page = window->findChild<PlansScreen*>()) != nullptr; })) return nullptr;
    // Both conditions are needed: isLoading() can be false before the load has begun, and a
    // counted request says nothing about whether its reply has been handled.
    if (!QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); })) qWarning("no first page");
    return page;
  }

  int searches() const { return server.hits("POST", kPlansSearchPath); }
  // Compares the whole path and ignores the method. "/admin/membership-plans" therefore doesn't
  // pick up the searches or the service product reads, and an encoded id must be given in its
  // encoded form.
  QList<RecordedRequest> requestsTo(const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.path == path) found << request;
    return found;
  }
  // Each body is parsed and dumped again so it can be compared with plansJson. Callers take
  // value(0), which is an empty array when no request came, so a missing request fails the
  // comparison instead of reading out of range.
  QList<QByteArray> bodiesOf(const QByteArray& path) const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : requestsTo(path)) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  // Joins the toast history with the texts caught by the sink, so a check passes whichever of the
  // two ways a message took.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// Passes a null screen through as null, and the cast does the same for a view of another type, so
// one QVERIFY on the result covers a failed open() too.
PlansTableView* plansTable(PlansScreen* screen) {
  return screen ? qobject_cast<PlansTableView*>(screen->host()->desktopView()) : nullptr;
}
PlansPhoneView* plansPhone(PlansScreen* screen) {
  return screen ? qobject_cast<PlansPhoneView*>(screen->host()->phoneView()) : nullptr;
}
// Reads what the model hands to the painting code, without looking at pixels. The columns are 0
// name and code, 1 interval, 2 price, 3 subscribers, 4 items, 5 status and 6 row actions.
DatatableCell plansCell(PlansTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}
CatalogListItemCardData plansCard(PlansPhoneView* view, int row) {
  return view->list()->view()->model()->index(row, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}
// Folds label, order and enabled state into one list, so a single comparison checks all three: a
// disabled "Set as Inactive" becomes "Set as Inactive (off)".
QStringList plansActionLabels(const QList<DatatableRowAction>& actions) {
  QStringList labels;
  for (const DatatableRowAction& action : actions) labels << action.label + (action.enabled ? "" : " (off)");
  return labels;
}
// The first search on both layouts: it already excludes archived plans and has no sort keys,
// because no column has been chosen yet.
const char* const kPlansFirstBody = R"({"keyword":"","page":1,"limit":20,"filters":{"exclude_status":"Archived"}})";

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. Tests that need the server build their own PlansEnv, so replies and recorded requests
// don't carry over; vocabulary and searchBodies work on plain functions.
class TstPlansApiList : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after every test function and every data row, also when one has failed.
  void cleanup() { Toaster::clearHistory(); }

  // The body the server gets for each kind of new plan, keys in order.
  void createBodies_data() {
    // The values streamed into each row below must follow the order and types of these columns.
    QTest::addColumn<QString>("interval");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<int>("sessions");  // -1: none given
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("productId");  // "-": none
    QTest::addColumn<double>("price");
    QTest::addColumn<QByteArray>("body");
    // An unlimited plan sends "sessions" as an explicit null instead of dropping the key, and
    // monthly becomes 30 days.
    QTest::newRow("monthly, unlimited, linked, trimmed")
        << "monthly" << true << -1 << "  Gym floor  " << "41" << 1500.0
        << plansJson(R"({"product_id":"41","name":"Gold","price":1500.0,"description":"Gym floor",
            "billing_interval":"monthly","duration_days":30,"is_membership":false,"is_unlimited_sessions":true,"sessions":null})");
    // The empty product id is set but blank, unlike "-" which leaves the field unset; both must
    // end without a product_id key.
    QTest::newRow("one-time: no duration; blank description and empty product left out")
        << "one_time" << false << 10 << "   " << "" << 50.0
        << plansJson(R"({"name":"Gold","price":50.0,"billing_interval":"one_time","is_membership":false,
            "is_unlimited_sessions":false,"sessions":10})");
    QTest::newRow("weekly, limited without a count sends 0; price as typed")
        << "weekly" << false << -1 << "" << "-" << 12.345
        << plansJson(R"({"name":"Gold","price":12.345,"billing_interval":"weekly","duration_days":7,"is_membership":false,
            "is_unlimited_sessions":false,"sessions":0})");
    // A count of 0 that was really given yields the same "sessions":0 as the missing count in the
    // weekly row. A price of 0 is sent as well, not treated as absent.
    QTest::newRow("yearly, limited 0") << "yearly" << false << 0 << "" << "-" << 0.0
        << plansJson(R"({"name":"Gold","price":0.0,"billing_interval":"yearly","duration_days":365,"is_membership":false,
            "is_unlimited_sessions":false,"sessions":0})");
  }
  void createBodies() {
    QFETCH(QString, interval);
    QFETCH(bool, unlimited);
    QFETCH(int, sessions);
    QFETCH(QString, description);
    QFETCH(QString, productId);
    QFETCH(double, price);
    PlansEnv env;
    // The id comes back as the number 9, while the model is expected to hold it as the text "9".
    env.server.on("POST", "/admin/membership-plans")
        .reply(201, Json{{"message", "Plan created"}, {"data", {{"plan", {{"id", 9}, {"name", "Gold"}}}}}});
    NewPlanFields fields;
    // Padded on purpose: every expected body has the trimmed "Gold".
    fields.name = QStringLiteral("  Gold ");
    fields.billingInterval = interval;
    // Gives 30, 365 or 7 days for the recurring intervals. For one_time the body must have no
    // duration_days key at all.
    fields.durationDays = billingIntervalDurationDays(interval);
    fields.isUnlimitedSessions = unlimited;
    // The -1 marker never reaches the API; it leaves the optional count unset.
    if (sessions >= 0) fields.sessions = sessions;
    fields.description = description;
    if (productId != u"-") fields.productId = productId;
    fields.price = price;
    QObject context;
    auto created = awaitTask(PlansApi::createPlan(&context, fields));
    // Must come before the next line, which unwraps twice: the task's result first, then the
    // optional plan inside it. A failed QVERIFY leaves the function, so an absent result isn't
    // dereferenced.
    QVERIFY(created.finished && !created.error);
    QCOMPARE(created.value->value().id, QStringLiteral("9"));
    QTEST(env.bodiesOf("/admin/membership-plans").value(0), "body");
    // Polled, so the toast may also appear a little after the task has finished.
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Plan created")));
  }

  void vocabulary() {
    const auto label = [](const char* json) { return ServiceProductOption::fromJson(Json::parse(json)).displayLabel(); };
    QCOMPARE(label(R"({"id":5,"name":"Yoga","variant_name":"Morning","code":"SV-01"})"), QStringLiteral("Yoga — Morning (SV-01)"));
    // A blank variant or code takes its dash or brackets with it.
    QCOMPARE(label(R"({"id":5,"name":"Yoga","variant_name":"  ","code":" "})"), QStringLiteral("Yoga"));
    // A missing name doesn't remove the separator, so the label starts with the space before the
    // dash; the variant itself is trimmed.
    QCOMPARE(label(R"({"id":5,"variant_name":" Evening "})"), QStringLiteral(" — Evening"));
    // The name keeps its own spaces while the code is trimmed: " Spa " followed by " (X)" gives
    // two spaces before the bracket.
    QCOMPARE(label(R"({"name":" Spa ","code":" X "})"), QStringLiteral(" Spa  (X)"));
    QCOMPARE(ServiceProductOption::fromJson(Json::parse(R"({"id":5})")).id, QStringLiteral("5"));
    QCOMPARE(ServiceProductOption::fromJson(Json::parse(R"({"id":null})")).id, QString());

    QCOMPARE(billingIntervalOptions(), (QStringList{"monthly", "yearly", "weekly", "one_time"}));
    QCOMPARE(sessionLimitOptions(), (QStringList{"unlimited", "limited"}));
    // An unknown interval yields no duration instead of a default one.
    QCOMPARE(billingIntervalDurationDays(QStringLiteral("daily")), std::nullopt);
    QCOMPARE(formatBillingInterval(QStringLiteral("one_time")), QStringLiteral("One Time"));
    QCOMPARE(formatBillingInterval(QStringLiteral("monthly")), QStringLiteral("Monthly"));
    QCOMPARE(formatSessionLimit(QStringLiteral("limited")), QStringLiteral("Limited"));
    // Only the exact lower-case "limited" counts as limited; other spelling and empty text fall
    // back to "Unlimited".
    QCOMPARE(formatSessionLimit(QStringLiteral("LIMITED")), QStringLiteral("Unlimited"));
    QCOMPARE(formatSessionLimit(QString()), QStringLiteral("Unlimited"));
  }

  // Status: exactly {"status": label}, the id encoded in the path; a reply without "plan" gives
  // none. Image: one file part "image", no text field. A read without a plan and a 401 give none.
  void singlePlanCalls() {
    PlansEnv env;
    // The slash in the id "a/b" has to travel as %2F. Left raw, it would split the id into two
    // path segments and miss this route.
    env.server.on("PATCH", "/admin/membership-plans/a%2Fb/status").reply(200, Json{{"data", Json::object()}});
    env.server.on("POST", "/admin/membership-plans/p1/images")
        .reply(200, Json{{"data", {{"plan", {{"id", "p1"}, {"image", "plans/p1.png"}}}}}});
    // Here "plan" is present but is a string, so the read must treat it as no plan rather than
    // fail.
    env.server.on("GET", "/admin/membership-plans/p1").reply(200, Json{{"data", {{"plan", "p1"}}}});
    env.server.on("GET", "/admin/membership-plans/p2").reply(401, Json::object());
    QObject context;
    auto status = awaitTask(PlansApi::updatePlanStatus(&context, QStringLiteral("a/b"), QStringLiteral("Archived")));
    QVERIFY(status.finished && !status.error);
    // The task's value is itself an optional, so a successful call without a plan is a present
    // value holding nullopt, not an error.
    QCOMPARE(*status.value, std::nullopt);
    QCOMPARE(env.bodiesOf("/admin/membership-plans/a%2Fb/status"), QList<QByteArray>{plansJson(R"({"status":"Archived"})")});

    // The hex escape ends after two digits because P is not a hex digit. The bytes must reach the
    // server unchanged, as checked on the part's body below.
    auto image = awaitTask(PlansApi::uploadPlanImage(&context, QStringLiteral("p1"), QByteArray("\x89PNG-bytes"),
                                                     QStringLiteral("front.png")));
    QVERIFY(image.finished && !image.error);
    QCOMPARE(image.value->value().image, std::optional<QString>(QStringLiteral("plans/p1.png")));
    const QList<RecordedRequest::Part> parts = env.requestsTo("/admin/membership-plans/p1/images").value(0).multipartParts();
    // Guards the indexing that follows and also proves that no text field was sent along with the
    // file.
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts[0].name, QStringLiteral("image"));
    QCOMPARE(parts[0].fileName, QStringLiteral("front.png"));
    QCOMPARE(parts[0].body, QByteArray("\x89PNG-bytes"));

    auto notObject = awaitTask(PlansApi::getPlanById(&context, QStringLiteral("p1")));
    QVERIFY(notObject.finished && !notObject.error);
    QCOMPARE(*notObject.value, std::nullopt);
    // Unlike the search, a single read answered with 401 finishes without an error and gives no
    // plan; the lost session shows only in the sign-out awaited below.
    auto expired = awaitTask(PlansApi::getPlanById(&context, QStringLiteral("p2")));
    QVERIFY(expired.finished && !expired.error);
    QCOMPARE(*expired.value, std::nullopt);
    QTRY_VERIFY(!env.auth->auth().isAuthenticated());
  }

  void serviceProducts_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("ids");
    // Of the five entries only the two objects count: the number 3 becomes "3", "b" stays, and
    // "x", 7 and null are dropped without an error.
    QTest::newRow("objects kept in order, others skipped")
        << QByteArray(R"({"data":{"services":[{"id":3,"name":"Yoga"},"x",7,null,{"id":"b"}]}})") << QStringList{"3", "b"};
    QTest::newRow("services an object") << QByteArray(R"({"data":{"services":{"id":3}}})") << QStringList{};
    QTest::newRow("no services") << QByteArray(R"({"data":{}})") << QStringList{};
  }
  void serviceProducts() {
    QFETCH(QByteArray, reply);
    PlansEnv env;
    env.server.on("GET", "/admin/membership-plans/service-products").replyRaw(200, reply, "application/json");
    QObject context;
    auto options = awaitTask(PlansApi::listServiceProducts(&context));
    QVERIFY(options.finished && !options.error);
    QStringList ids;
    for (const ServiceProductOption& option : *options.value) ids << option.id;
    QTEST(ids, "ids");
  }

  // A failed search toasts the server's message and throws; a 401 throws too.
  void searchFails() {
    PlansEnv env;
    env.server.on("POST", kPlansSearchPath).reply(500, Json{{"message", "Search is down"}});
    QObject context;
    auto failed = awaitTask(PlansApi::searchPlans(&context, Json{{"page", 1}}));
    QVERIFY(failed.finished && failed.error);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Search is down")));
    // Replaces the 500 reply for the same path, so the second search meets an expired session.
    env.server.on("POST", kPlansSearchPath).reply(401, Json::object());
    auto expired = awaitTask(PlansApi::searchPlans(&context, Json{{"page", 1}}));
    QVERIFY(expired.finished && expired.error);
  }

  void searchBodies() {
    // With no sort column the direction flag leaves no trace, and an empty filter object adds no
    // "filters" key.
    QCOMPARE(QByteArray::fromStdString(PlansController::searchBody(QStringLiteral("g"), 2, 30, std::nullopt, true, Json::object()).dump()),
             plansJson(R"({"keyword":"g","page":2,"limit":30})"));
    QCOMPARE(QByteArray::fromStdString(
                 PlansController::searchBody(QString(), 1, 20, QStringLiteral("price"), false, Json{{"status", "Active"}}).dump()),
             plansJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"price","order_by":"DESC","filters":{"status":"Active"}})"));
    // No status chosen means hiding archived plans. Choosing "Archived" must drop that exclusion
    // and send the status alone, as the next check shows.
    QCOMPARE(QByteArray::fromStdString(PlansController::_apiFiltersFromUi(AppFilterValues{{"status", std::nullopt}}).dump()),
             plansJson(R"({"exclude_status":"Archived"})"));
    QCOMPARE(QByteArray::fromStdString(PlansController::_apiFiltersFromUi(AppFilterValues{{"status", "Archived"}}).dump()),
             plansJson(R"({"status":"Archived"})"));
  }

  // First load without archived plans; the cells; "Archived" in the filter; a sort by Price
  // descending; clearing the filters hides archived plans again.
  void desktopLoadsCellsFilterAndSort() {
    PlansEnv env;
    PlansScreen* screen = env.open(kPlansDesktopSize);
    PlansTableView* view = plansTable(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QCOMPARE(plansCell(view, 0, 0).title, QStringLiteral("Gold Monthly"));
    QCOMPARE(plansCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("GM-1")));
    QCOMPARE(plansCell(view, 0, 1).title, QStringLiteral("Monthly"));
    QCOMPARE(plansCell(view, 0, 2).title, QStringLiteral("\u20B11500.00"));
    QVERIFY(plansCell(view, 0, 2).alignRight);
    QCOMPARE(plansCell(view, 0, 3).title, QStringLiteral("4,321"));
    QCOMPARE(plansCell(view, 0, 4).title, QStringLiteral("1,200"));
    QCOMPARE(plansCell(view, 0, 5).status, std::optional<QString>(QStringLiteral("Active")));
    QCOMPARE(plansCell(view, 1, 0).title, QStringLiteral("Untitled plan"));
    QCOMPARE(plansCell(view, 1, 3).title, QStringLiteral("0"));
    // Without item_count the cell counts the entries of "items", three here; the third row shows
    // that an explicit 0 wins over a list with one entry.
    QCOMPARE(plansCell(view, 1, 4).title, QStringLiteral("3"));
    QCOMPARE(plansCell(view, 1, 5).status, std::optional<QString>(QStringLiteral("Inactive")));
    QCOMPARE(plansCell(view, 2, 4).title, QStringLiteral("0"));
    QCOMPARE(plansCell(view, 2, 5).status, std::optional<QString>(QStringLiteral("Archived")));
    QCOMPARE(view->table()->searchInput()->placeholderText(), PlansScreen::searchHint);

    // Calls the screen's handler directly, so the filter's own widgets are not part of this test.
    screen->_onFilterValuesChanged(AppFilterValues{{"status", "Archived"}});
    QTRY_COMPARE(env.searches(), 2);
    QHeaderView* header = view->table()->header();
    // The second search has reached the server by now, but its reply may still be on the way; the
    // click waits until the list is idle.
    QTRY_VERIFY(!screen->controller()->isLoading());
    // Clicks the middle of the Price header, column 2. A section starting at 300 and 100 wide is
    // hit at x = 350. The first click is expected to sort descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2));
    QTRY_COMPARE(env.searches(), 3);
    QTRY_VERIFY(!screen->controller()->isLoading());
    // Clears the filters only: the last expected body still sorts by price.
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 4);
    // The four searches in the order they were sent: first load, status filter, sort, cleared
    // filters. Comparing the full list also rules out extra requests.
    const QList<QByteArray> expected{
        plansJson(kPlansFirstBody),
        plansJson(R"({"keyword":"","page":1,"limit":20,"filters":{"status":"Archived"}})"),
        plansJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"price","order_by":"DESC","filters":{"status":"Archived"}})"),
        plansJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"price","order_by":"DESC","filters":{"exclude_status":"Archived"}})"),
    };
    QCOMPARE(env.bodiesOf(kPlansSearchPath), expected);
  }

  // Managers get the three "Set as" actions with the row's own status off; a cashier gets only
  // the two views and no add button.
  void rowActionsByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("manager");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("manager") << "manager" << true;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void rowActionsByRole() {
    QFETCH(QString, role);
    QFETCH(bool, manager);
    PlansEnv env(role);
    PlansTableView* view = plansTable(env.open(kPlansDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    // A missing status is treated as Inactive, so "Set as Inactive" is the entry expected to be
    // off.
    const QList<DatatableRowAction> actions = plansCell(view, 1, 6).actions;  // the status-less plan
    QStringList expected{"Quick View", "View Details"};
    if (manager) expected << "Set as Active" << "Set as Inactive (off)" << "Set as Archived";
    QCOMPARE(plansActionLabels(actions), expected);
    QCOMPARE(view->addButton()->isVisible(), manager);
    if (manager) QCOMPARE(view->addButton()->size(), QSize(140, 40));
  }

  // A change toasts "Plan set as …" and replaces the row in place; a reply without a plan and a
  // failed request toast "Failed to update plan status" and leave the row.
  void statusChanges() {
    PlansEnv env;
    PlansScreen* screen = env.open(kPlansDesktopSize);
    PlansTableView* view = plansTable(screen);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    env.server.on("PATCH", "/admin/membership-plans/p1/status")
        .reply(200, Json{{"data", {{"plan", {{"id", "p1"}, {"name", "Gold Monthly"}, {"status", "Inactive"}}}}}});
    // Positions follow the list checked in rowActionsByRole: 0 Quick View, 1 View Details, 2
    // Active, 3 Inactive, 4 Archived. The callback is run directly, without opening a menu.
    plansCell(view, 0, 6).actions.at(3).onTap();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Plan set as Inactive")));
    QCOMPARE(env.bodiesOf("/admin/membership-plans/p1/status"), QList<QByteArray>{plansJson(R"({"status":"Inactive"})")});
    QTRY_COMPARE(plansCell(view, 0, 5).status, std::optional<QString>(QStringLiteral("Inactive")));
    // Still three plans, so the answer was matched to its row by id and not added as a fourth.
    QCOMPARE(screen->controller()->items().size(), 3);

    // The request succeeds but brings no plan back, which has to count as a failure because there
    // is nothing to replace the row with.
    env.server.on("PATCH", "/admin/membership-plans/p3/status").reply(200, Json{{"data", Json::object()}});
    plansCell(view, 2, 6).actions.at(2).onTap();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Failed to update plan status")));
    QCOMPARE(plansCell(view, 2, 5).status, std::optional<QString>(QStringLiteral("Archived")));

    // Drops the toasts recorded so far, so the next wait can't be met by one of them.
    Toaster::clearHistory();
    env.server.on("PATCH", "/admin/membership-plans/p3/status").reply(500, Json{{"message", "No way"}});
    plansCell(view, 2, 6).actions.at(2).onTap();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Failed to update plan status")));
    // A refused request is expected to show the server's own message as well as the general one.
    QVERIFY(env.toasts().contains(QStringLiteral("No way")));
    QCOMPARE(screen->controller()->items().at(2).status, std::optional<QString>(QStringLiteral("Archived")));
  }

  // "Add Plan" creates through the dialog; the new plan shows at the top without a reload.
  void desktopAddUpsertsAtTheTop() {
    PlansEnv env;
    PlansScreen* screen = env.open(kPlansDesktopSize);
    PlansTableView* view = plansTable(screen);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    env.server.on("POST", "/admin/membership-plans")
        .reply(201, Json{{"data", {{"plan", {{"id", "p9"}, {"name", "Silver"}, {"status", "Active"}}}}}});
    // The dialog loads the service products when it opens; an empty list is enough, since this
    // plan links none.
    env.server.on("GET", "/admin/membership-plans/service-products").reply(200, Json{{"data", {{"services", Json::array()}}}});
    QTest::mouseClick(view->addButton(), Qt::LeftButton);
    AddPlanDialog* dialog = nullptr;
    // The dialog is searched for from the top-level window and must be visible, so one that exists
    // but isn't shown yet doesn't pass.
    QTRY_VERIFY((dialog = env.window->window()->findChild<AddPlanDialog*>()) && dialog->isVisible());
    QTRY_VERIFY(!dialog->controller()->isLoadingServices());
    // The typed spaces test the trimming: the request checked at the end must carry "Silver".
    QTest::keyClicks(dialog->fields()->nameField()->lineEdit(), QStringLiteral(" Silver "));
    QTest::keyClicks(dialog->fields()->priceField()->lineEdit(), QStringLiteral("250"));
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(env.requestsTo("/admin/membership-plans").size(), 1);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 4);
    QCOMPARE(plansCell(view, 0, 0).title, QStringLiteral("Silver"));
    QCOMPARE(screen->controller()->total(), 4);
    // Still only the first load's search: the fourth row and the total of 4 come from the creation
    // reply, not from a reload.
    QCOMPARE(env.searches(), 1);
    QCOMPARE(QString::fromStdString(env.requestsTo("/admin/membership-plans").value(0).json().value("name", "")),
             QStringLiteral("Silver"));
  }

  // "View Details" opens the plan's page with its name; the plan it hands back replaces the row.
  void detailsPageResultReplacesTheRow() {
    PlansEnv env;
    PlansScreen* screen = env.open(kPlansDesktopSize);
    PlansTableView* view = plansTable(screen);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    plansCell(view, 0, 6).actions.at(1).onTap();
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/plans/p1?name=Gold%20Monthly"));
    // A copy, so changing its name doesn't touch the list; the row may change only through the
    // result handed back by pop().
    MembershipPlan edited = screen->controller()->items().at(0);
    edited.name = QStringLiteral("Gold Plus");
    // The plan travels as a QVariant and keeps its id p1, which is why it replaces the row instead
    // of adding one.
    env.router->pop(QVariant::fromValue(edited));
    QTRY_COMPARE(plansCell(view, 0, 0).title, QStringLiteral("Gold Plus"));
    QCOMPARE(screen->controller()->items().size(), 3);
  }

  // Phone: the first load already hides archived plans; the cards; the floating "Add Plan" only
  // for managers.
  void phoneCardsAndFirstLoad() {
    PlansEnv env;
    PlansPhoneView* phone = plansPhone(env.open(kPlansPhoneSize));
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->view()->model()->rowCount(), 3);
    QCOMPARE(env.bodiesOf(kPlansSearchPath).value(0), plansJson(kPlansFirstBody));
    const CatalogListItemCardData gold = plansCard(phone, 0);
    QCOMPARE(gold.title, QStringLiteral("Gold Monthly"));
    // The card writes the count without a separator, 1200, where the table cell shows "1,200".
    QCOMPARE(gold.subtitle, std::optional<QString>(QStringLiteral("GM-1 \u00b7 Monthly \u00b7 1200 benefits")));
    QCOMPARE(gold.amount, std::optional<QString>(QStringLiteral("\u20B11500.00")));
    QCOMPARE(gold.meta, std::optional<QString>(QStringLiteral("4321 subscribers")));
    QCOMPARE(gold.titleChip->label, QStringLiteral("Active"));
    QCOMPARE(gold.titleChip->tone, StatusTone::success);
    const CatalogListItemCardData unnamed = plansCard(phone, 1);
    QCOMPARE(unnamed.title, QStringLiteral("Unnamed plan"));
    // The card names no benefits for this plan although it lists three items, and it omits the
    // missing subscriber count, where the table shows 3 and 0.
    QCOMPARE(unnamed.subtitle, std::optional<QString>(QStringLiteral("Weekly")));
    QCOMPARE(unnamed.meta, std::nullopt);
    QCOMPARE(unnamed.titleChip->label, QStringLiteral("Inactive"));
    QCOMPARE(plansCard(phone, 2).titleChip->tone, StatusTone::neutral);
    QVERIFY(phone->floatingButton() && phone->floatingButton()->objectName() == u"add_plan_button");

    // Built while the admin's environment is still alive. Its constructor empties the shared toast
    // history and connects its own sink, so the admin checks are finished before this point.
    PlansEnv cashier(QStringLiteral("cashier"));
    QVERIFY(!plansPhone(cashier.open(kPlansPhoneSize))->floatingButton());
  }

  // Pictures of the table and the cards at both sizes, light and dark (build/tests/plans/screenshots).
  void screenshotsOfBothThemes() {
    const Screenshots shots{QStringLiteral("plans")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared before the environment, so the theme service outlives the window that is drawn
      // with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PlansEnv env;
      env.open(size);
      // Gives layout and painting time to settle before the picture is taken. Nothing is compared
      // here; the pictures are for viewing.
      QTest::qWait(150);
      shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
    });
  }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file,
// so its generated code has to be compiled in here.
TAVORO_TEST_MAIN(TstPlansApiList)
#include "tst_plans_api_list.moc"
