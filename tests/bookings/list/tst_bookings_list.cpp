// The bookings list against the fake server:
//   - the list bodies as the tabs, the desktop filter, sorts and searches leave them; the pending
//     count after every reload from page 1 (kept when it fails); reloads after a change only;
//   - the badge and card texts;
//   - the page at 1366 × 768 (table, cells, exact-case filter, the two-step search wait, Enter,
//     the link button) and at 390 × 844 (tabs, badge, cards, opening a booking), and screenshots.
#include "screens/admin/bookings/bookings_controller.h"
#include "screens/admin/bookings/bookings_screen.h"
#include "screens/admin/bookings/bookings_view_tab.h"
#include "screens/admin/bookings/widgets/booking_card.h"

#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 7 in the path is the id of the store that BkListEnv selects. Page requests and counts both
// go to this one path, so only the limit in the body tells them apart.
const QByteArray kBkListSearchPath = "/admin/7/bookings/search";
const QSize kBkListPhoneSize{390, 844};
const QSize kBkListDesktopSize{1366, 768};
// The schedule sort is already in the very first request, although nobody has chosen a sort. The
// count body below carries no sort keys at all.
const char* const kBkListFirstBody =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{}})";
const char* const kBkListCountBody = R"({"keyword":"","page":1,"limit":1,"filters":{"status":"Pending"}})";

// Parses and dumps the expected text the same way bodies() treats a received one, so the two can
// be compared byte for byte and spacing in the literals has no effect.
QByteArray bkListJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// A full booking, a guest without start, service or amount, and a no-show member.
Json bkListRows() {
  // The padded values are deliberate input for the trimming checks: " BK-41 " must show as "BK-41"
  // and a name of two blanks as "Guest". The ids mix numbers with the string "g2". Times are UTC
  // and are shown eight hours later, so 01:00Z reads 09:00 AM.
  return Json::parse(R"([
    {"id":41,"reference":" BK-41 ","customer_name":"Ana Cruz","customer_email":"ana@x.ph","customer_phone":"0917",
     "member_code":" M-7 ","starts_at":"2025-03-01T01:00:00Z","ends_at":"2025-03-01T02:00:00Z","status":"pending",
     "payment_status":"partially_paid","amount":150,"service":{"id":3,"name":" Massage "}},
    {"id":"g2","customer_name":"  ","customer_phone":"0918","status":"approved"},
    {"id":43,"customer_name":"Bo","customer_email":"bo@x.ph","starts_at":"2025-03-02T03:30:00Z","status":"no-show",
     "payment_status":"PAID","amount":99.5,"customer":{"id":5,"name":"Bo Reyes"}}
  ])");
}

// The total is independent of the number of rows, so a count reply can hold no rows and a total of
// 12. A lastPage above 1 also sets has_next_page, which a test needs before it can load a second
// page.
Json bkListPage(const Json& rows, int total, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows}, {"total", total}, {"page", 1}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", lastPage > 1}, {"has_previous_page", false}}}};
}

// A signed-in admin of store 7 with a router window; the list answers three bookings and the
// count answers `pending`.
struct BkListEnv {
  // Members are destroyed in reverse order, so the server, declared first, outlives the sign-in,
  // the window and the router that may still talk to it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QStringList messages;

  // The REST base is taken before the sign-in and the store selection, so what follows already
  // points at the fake server. A base that is not taken only logs a warning, and the test carries
  // on.
  explicit BkListEnv(int pending = 4) {
    if (!useApiBase(server.apiUrl())) qWarning("the REST base was not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // This reply is registered for the path alone and serves the page requests. setPending() adds
    // a narrower one for bodies with limit 1, so either answer can be changed later without
    // touching the other.
    server.on("POST", kBkListSearchPath).reply(200, bkListPage(bkListRows(), 3));
    setPending(pending);
  }
  ~BkListEnv() {
    // The router and then the window go while the message sink is still connected. The sink is
    // cleared last because its lambda holds this object and would otherwise append to a destroyed
    // list.
    router.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  // Can be called again in the middle of a test: the next count gets the new total, while the
  // number already held by a controller stays until it counts again.
  void setPending(int pending) {
    server.on("POST", kBkListSearchPath, Json{{"limit", 1}}).reply(200, bkListPage(Json::array(), pending));
  }

  // Returns only after the opening traffic has settled: one page request plus one count makes two
  // bodies, and loading has ended. Tests build on that and expect 4 bodies after the next reload.
  // A page that never appears gives null, but a missing first load only logs a warning and still
  // returns the page.
  BookingsScreen* open(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, BookingsScreen::basePath)) qWarning("window not exposed");
    BookingsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<BookingsScreen*>()) != nullptr; })) return nullptr;
    if (!QTest::qWaitFor([&] { return bodies().size() >= 2 && !page->controller()->isLoading(); }))
      qWarning("no first page and count");
    return page;
  }

  // Holds every search body in the order sent, pages and counts mixed. Indexes therefore matter to
  // the callers: after opening, 0 is the page and 1 its count.
  QList<QByteArray> bodies() const {
    QList<QByteArray> found;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kBkListSearchPath) found << QByteArray::fromStdString(request.json().dump());
    return found;
  }
  // The list's page requests only (not the counts).
  QList<QByteArray> pageBodies() const {
    // The comma belongs to the search text: "limit":1, matches a count, while "limit":20, does
    // not. It works as long as another key follows the limit in the dumped body.
    QList<QByteArray> found;
    for (const QByteArray& body : bodies())
      if (!body.contains("\"limit\":1,")) found << body;
    return found;
  }
  // Messages can reach the user through the toaster or through the UserMessages sink, so both are
  // joined here. Toasts come first, which means the list is not in order of time.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// Gives null both for a page that did not open and for a view of another type, so a single QVERIFY
// on the result covers both cases.
BookingsTableView* bkListTable(BookingsScreen* screen) {
  return screen ? qobject_cast<BookingsTableView*>(screen->host()->desktopView()) : nullptr;
}
BookingsPhoneView* bkListPhone(BookingsScreen* screen) {
  return screen ? qobject_cast<BookingsPhoneView*>(screen->host()->phoneView()) : nullptr;
}
// Reads the cell's data from the model and not from painted pixels. Rows follow the order of
// bkListRows() as long as the server's reply is shown unsorted, and columns count from 0,
// "Customer".
DatatableCell bkListCell(BookingsTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}
CatalogListItemCardData bkListCard(BookingsPhoneView* view, int row) {
  return view->list()->view()->model()->index(row, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}

// Runs one step of a body case on the controller: "tab:<index>", "filter:<label or ->",
// "sort:<key>:<asc|desc>", "clear", "search:<text>".
void bkListStep(BookingsController& ctrl, QObject* context, const QString& step) {
  // "sort:amount:desc" splits into "sort", "amount" and "desc", so a label or search text must not
  // contain a colon itself. "filter:-" passes nullopt, the explicit choice of no status. A word
  // not listed, such as "reload", ends in the last branch and reloads.
  const QStringList parts = step.split(u':');
  TaskOutcome<void> done;
  if (parts[0] == u"tab") done = awaitTask(ctrl.switchTab(context, BookingsViewTab::at(parts[1].toInt())));
  else if (parts[0] == u"filter")
    done = awaitTask(ctrl.applyStatusFilter(context, parts[1] == u"-" ? std::nullopt : std::optional<QString>(parts[1])));
  else if (parts[0] == u"sort") done = awaitTask(ctrl.applySort(context, parts[1], parts[2] == u"asc"));
  else if (parts[0] == u"clear") done = awaitTask(ctrl.clearSort(context));
  else if (parts[0] == u"search") done = awaitTask(ctrl.search(context, parts[1]));
  else done = awaitTask(ctrl.reload(context));
  // A failed check here leaves only this helper, not the test that called it. A caller that must
  // stop then has to ask QTest::currentTestFailed(), as listBodies() does in its loop.
  QVERIFY2(done.finished && !done.error, qPrintable(step));
}

}  // namespace

// Slots that need the server build their own BkListEnv, so request counts start from zero in each
// of them and do not depend on the order of the tests. The badge and card tables check plain
// functions and need no server or window.
class TstBookingsList : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every test function and every data row. The toast history is shared by the whole
  // process, so without this a toast from one row could satisfy or break a check in the next.
  void cleanup() { Toaster::clearHistory(); }

  // The page body after a series of steps, keys in order.
  void listBodies_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("first load: newest schedule first, no status") << QStringList{"reload"} << bkListJson(kBkListFirstBody);
    QTest::newRow("Pending tab") << QStringList{"tab:1"}
        << bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"Pending"}})");
    // The label "No-show" goes out as it stands on the tab, while the bookings in this file's
    // replies spell the status "no-show". The two spellings must not be mixed up when a case is
    // added.
    QTest::newRow("No-show tab sends its label") << QStringList{"tab:5"}
        << bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"No-show"}})");
    QTest::newRow("Completed tab (tab order, not status order)") << QStringList{"tab:3"}
        << bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"Completed"}})");
    QTest::newRow("back to All") << QStringList{"tab:2", "tab:0"} << bkListJson(kBkListFirstBody);
    // This row and the next two fix who decides the status: the last one used, tab or filter.
    // Choosing no status in the filter is itself a decision, so "tab:1" then "filter:-" sends
    // empty filters and does not fall back to "Pending".
    QTest::newRow("desktop filter rules over the tab") << QStringList{"tab:1", "filter:Cancelled"}
        << bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"Cancelled"}})");
    QTest::newRow("desktop filter none overrides the tab") << QStringList{"tab:1", "filter:-"} << bkListJson(kBkListFirstBody);
    QTest::newRow("a tab switch hands the status back to the tabs") << QStringList{"filter:Approved", "tab:1"}
        << bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"Pending"}})");
    QTest::newRow("Schedule ascending") << QStringList{"sort:starts_at:asc"}
        << bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"ASC","filters":{}})");
    // The keyword set by the first step must survive the sort, so one body has to carry both "ana"
    // and the amount sort.
    QTest::newRow("Amount descending with a keyword") << QStringList{"search:ana", "sort:amount:desc"}
        << bkListJson(R"({"keyword":"ana","page":1,"limit":20,"sort_by":"amount","order_by":"DESC","filters":{}})");
    QTest::newRow("cleared sort returns to the default") << QStringList{"sort:customer_name:asc", "clear"}
        << bkListJson(kBkListFirstBody);
  }
  void listBodies() {
    QFETCH(QStringList, steps);
    BkListEnv env;
    BookingsController ctrl;
    QObject context;
    for (const QString& step : steps) {
      bkListStep(ctrl, &context, step);
      if (QTest::currentTestFailed()) return;
    }
    // Looks at page requests only, because each reload is followed by a count and the last of all
    // bodies would be that count. For a case with two steps just the body of the second is
    // compared.
    QTEST(env.pageBodies().last(), "body");
  }

  // After every reload from page 1 the count search follows the page; its total is the count. A
  // failed count keeps the number (the toast shows); a later page asks for no count; a report
  // without a change reloads nothing.
  void pendingCountAfterEachReload() {
    BkListEnv env(7);
    BookingsController ctrl;
    QObject context;
    // The spy is attached before the first reload, since the change from the initial count to 7 is
    // the one signal expected below.
    QSignalSpy counted(&ctrl, &BookingsController::pendingCountChanged);
    bkListStep(ctrl, &context, "reload");
    // Compared without waiting: the awaited reload has to include the count, with the page first
    // and the count second. The same holds for the pending number right after it.
    QCOMPARE(env.bodies(), (QList<QByteArray>{bkListJson(kBkListFirstBody), bkListJson(kBkListCountBody)}));
    QCOMPARE(ctrl.pendingCount(), 7);
    QCOMPARE(counted.size(), 1);

    env.setPending(12);
    bkListStep(ctrl, &context, "tab:2");
    QCOMPARE(env.bodies().size(), 4);
    QCOMPARE(env.bodies().last(), bkListJson(kBkListCountBody));
    QCOMPARE(ctrl.pendingCount(), 12);

    // Only the count is made to fail; the page reply stays at 200. bkListStep() still demands an
    // outcome without an error, so a failed count must not fail the reload, and the 3 items and
    // the number 12 have to remain.
    env.server.on("POST", kBkListSearchPath, Json{{"limit", 1}}).reply(500, Json{{"message", "Count is down"}});
    bkListStep(ctrl, &context, "search:bo");
    QCOMPARE(env.bodies().size(), 6);
    QCOMPARE(ctrl.pendingCount(), 12);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Count is down")));
    QCOMPARE(ctrl.items().size(), 3);

    // Two pages are announced so that loadMore() has a next page to ask for. The count still
    // answers 500 from the step above, which is harmless here because from now on only requests
    // are counted, not their results.
    env.server.on("POST", kBkListSearchPath).reply(200, bkListPage(bkListRows(), 30, 2));
    bkListStep(ctrl, &context, "reload");
    const int before = env.bodies().size();
    QVERIFY(awaitTask(ctrl.loadMore(&context)).finished);
    QCOMPARE(env.bodies().size(), before + 1);
    QVERIFY(env.bodies().last().contains("\"page\":2"));

    // Worked through with before = 8: page 2 was body 8, making 9 in all. The report without a
    // change leaves 9; the one with a change adds page 1 as body 9 and its count as body 10,
    // making 11. Hence before + 3, and page 1 at before + 1.
    QVERIFY(awaitTask(ctrl.reloadAfterChange(&context, false)).finished);
    QCOMPARE(env.bodies().size(), before + 1);
    QVERIFY(awaitTask(ctrl.reloadAfterChange(&context, true)).finished);
    QCOMPARE(env.bodies().size(), before + 3);
    QVERIFY(env.bodies().at(before + 1).contains("\"page\":1"));
  }

  void badgeTexts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("badge");  // "": no badge
    QTest::newRow("none") << 0 << "";
    QTest::newRow("negative") << -3 << "";
    QTest::newRow("one") << 1 << "1";
    // The cap lies between this row and the next: 99 is still written out, and from 100 on the
    // text stays "99+" however large the count gets.
    QTest::newRow("99") << 99 << "99";
    QTest::newRow("100") << 100 << "99+";
    QTest::newRow("many") << 4321 << "99+";
  }
  void badgeTexts() {
    QFETCH(int, count);
    QTEST(BookingsScreen::pendingBadgeText(count).value_or(QString()), "badge");
  }

  void cardTexts_data() {
    QTest::addColumn<QByteArray>("booking");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("detail");  // "-": none
    QTest::addColumn<QString>("amount");  // "-": none
    QTest::addColumn<QString>("meta");    // "-": none
    QTest::addColumn<QString>("chip");    // "-": none
    // The payment status is trimmed and only its first letter is raised, so the underscore stays:
    // "Partially_paid", where the table writes "Partially Paid". The card's start also reads "9:00
    // AM" without the leading zero that the table's schedule has.
    QTest::newRow("full: e-mail beats phone, payment label")
        << QByteArray(R"({"id":1,"customer_name":"Ana","customer_email":"ana@x.ph","customer_phone":"0917","member_code":"M-7",
             "starts_at":"2025-03-01T01:00:00Z","service":{"name":"Massage"},"amount":1500,"payment_status":" partially_PAID ",
             "status":"approved"})")
        << "Ana" << "Mar 1, 2025 9:00 AM" << "Massage \u00b7 M-7 \u00b7 ana@x.ph" << "\u20B1 1,500.00" << "Partially_paid"
        << "Approved";
    // An e-mail of blanks counts as no e-mail, so the phone takes its place. A payment status or
    // status that is absent gives no text at all, unlike the blank one in the next row.
    QTest::newRow("no start, phone without e-mail, no amount or payment status")
        << QByteArray(R"({"id":2,"customer_name":"Bo","customer_phone":"0918","customer_email":"  "})")
        << "Bo" << "\u2014" << "0918" << "-" << "-" << "-";
    QTest::newRow("guest with nothing: blank payment status reads a dash")
        << QByteArray(R"({"id":3,"payment_status":"  ","status":"no-show"})")
        << "Guest" << "\u2014" << "-" << "-" << "\u2014" << "No-show";
  }
  void cardTexts() {
    QFETCH(QByteArray, booking);
    const CatalogListItemCardData card = BookingCard::data(Booking::fromJson(Json::parse(booking.toStdString())));
    // The plain hyphen stands for a missing optional. The card's own dash is the longer U+2014, so
    // "shows a dash" and "shows nothing" stay distinct in the table of cases.
    const auto shown = [](const std::optional<QString>& text) { return text.value_or(QStringLiteral("-")); };
    QTEST(card.title, "title");
    QTEST(shown(card.subtitle), "start");
    QTEST(shown(card.secondSubtitle), "detail");
    QTEST(shown(card.amount), "amount");
    QTEST(shown(card.meta), "meta");
    QTEST(card.titleChip ? card.titleChip->label : QStringLiteral("-"), "chip");
    QCOMPARE(card.leadingIcon, AppIcon::calendarMonth);
  }

  // Desktop: the first page and the count; the columns and cells; a filter value that is not
  // exactly a label sends no status; "Schedule" sorts descending on its first click.
  void desktopFirstLoadCellsFilterAndSort() {
    BkListEnv env(3);
    BookingsScreen* screen = env.open(kBkListDesktopSize);
    BookingsTableView* view = bkListTable(screen);
    QVERIFY(view);
    QCOMPARE(env.bodies(), (QList<QByteArray>{bkListJson(kBkListFirstBody), bkListJson(kBkListCountBody)}));
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QAbstractItemModel* model = view->table()->body()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Customer", "Service", "Schedule", "Reference", "Amount", "Status"}));

    // The first row has every field, so its cells show both lines: member code under the name,
    // time range under the date, payment status under the amount. The member code wins over the
    // e-mail and phone that this booking also has.
    QCOMPARE(bkListCell(view, 0, 0).title, QStringLiteral("Ana Cruz"));
    QCOMPARE(bkListCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("M-7")));
    QCOMPARE(bkListCell(view, 0, 1).title, QStringLiteral("Massage"));
    QCOMPARE(bkListCell(view, 0, 2).title, QStringLiteral("Mar 1, 2025"));
    QCOMPARE(bkListCell(view, 0, 2).subtitle, std::optional<QString>(QStringLiteral("09:00 AM \u2013 10:00 AM")));
    QCOMPARE(bkListCell(view, 0, 3).title, QStringLiteral("BK-41"));
    QCOMPARE(bkListCell(view, 0, 4).title, QStringLiteral("\u20B1 150.00"));
    QCOMPARE(bkListCell(view, 0, 4).subtitle, std::optional<QString>(QStringLiteral("Partially Paid")));
    QCOMPARE(bkListCell(view, 0, 5).status, std::optional<QString>(QStringLiteral("Pending")));
    QCOMPARE(bkListCell(view, 0, 5).tone, std::optional<StatusTone>(StatusTone::warning));
    // The guest: dashes and "N/A"; no second lines.
    QCOMPARE(bkListCell(view, 1, 0).title, QStringLiteral("Guest"));
    // The guest does have a phone, 0918, but the table leaves the second line out. The phone card
    // falls back to that number, so the two layouts differ here.
    QCOMPARE(bkListCell(view, 1, 0).subtitle, std::nullopt);
    QCOMPARE(bkListCell(view, 1, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(bkListCell(view, 1, 2).title, QStringLiteral("N/A"));
    QCOMPARE(bkListCell(view, 1, 2).subtitle, std::nullopt);
    QCOMPARE(bkListCell(view, 1, 3).title, QStringLiteral("\u2014"));
    QCOMPARE(bkListCell(view, 1, 4).title, QStringLiteral("\u2014"));
    QCOMPARE(bkListCell(view, 1, 4).subtitle, std::nullopt);
    // The nested customer's name, the e-mail without a member code, "PAID" read as "Paid", the no-show pill.
    QCOMPARE(bkListCell(view, 2, 0).title, QStringLiteral("Bo Reyes"));
    QCOMPARE(bkListCell(view, 2, 0).subtitle, std::optional<QString>(QStringLiteral("bo@x.ph")));
    QCOMPARE(bkListCell(view, 2, 4).subtitle, std::optional<QString>(QStringLiteral("Paid")));
    QCOMPARE(bkListCell(view, 2, 5).status, std::optional<QString>(QStringLiteral("No-show")));
    QCOMPARE(bkListCell(view, 2, 5).tone, std::optional<StatusTone>(StatusTone::neutral));

    QCOMPARE(view->table()->searchInput()->placeholderText(), BookingsScreen::searchHint);
    QCOMPARE(view->createButton()->size(), QSize(170, 40));
    QCOMPARE(view->createButton()->text(), QStringLiteral("New Booking"));
    QVERIFY(view->linkButton()->isVisible());
    QVERIFY(env.window->findChild<QWidget*>(QStringLiteral("bookings_breadcrumb")));

    // The handler is called directly, with a value the filter's own labels do not contain.
    // "pending" differs from "Pending" in case only, and the request must still go out, with empty
    // filters. Waiting for loading to end after each step keeps each new request count tied to one
    // action.
    screen->_onFilterValuesChanged(AppFilterValues{{"status", "pending"}});
    QTRY_COMPARE(env.pageBodies().size(), 2);
    QCOMPARE(env.pageBodies().last(), bkListJson(kBkListFirstBody));
    QTRY_VERIFY(!screen->controller()->isLoading());
    screen->_onFilterValuesChanged(AppFilterValues{{"status", "No-show"}});
    QTRY_COMPARE(env.pageBodies().size(), 3);
    QVERIFY(env.pageBodies().last().contains(R"("filters":{"status":"No-show"})"));
    QTRY_VERIFY(!screen->controller()->isLoading());

    QHeaderView* header = view->table()->header();
    // Header sections are not widgets of their own, so the click goes to the viewport at the
    // middle of section 2, "Schedule".
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2));
    QTRY_COMPARE(env.pageBodies().size(), 4);
    // The default request already sorts by starts_at descending, so the body would look the same
    // without the click. The controller's own sort state is what proves that the column was
    // chosen.
    QCOMPARE(screen->controller()->sortBy(), std::optional<QString>(QStringLiteral("starts_at")));
    QVERIFY(!screen->controller()->sortAscending());
    QTRY_VERIFY(!screen->controller()->isLoading());
    // What this body shows is that the "No-show" status is gone. Its sort keys read the same
    // whether the clicked sort was kept or reset, since both are starts_at descending.
    screen->_clearFilters();
    QTRY_COMPARE(env.pageBodies().size(), 5);
    QCOMPARE(env.pageBodies().last(),
             bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{}})"));
  }

  // Typing waits the table's 400 ms and the page's 400 ms (real timings) before one search with
  // the text; Enter searches at once with the trimmed text.
  void desktopSearchWaitsAndEnterDoesNot() {
    BkListEnv env;
    BookingsScreen* screen = env.open(kBkListDesktopSize);
    BookingsTableView* view = bkListTable(screen);
    QVERIFY(view);
    const int before = env.pageBodies().size();
    QLineEdit* box = view->table()->searchInput();
    box->setFocus();
    QElapsedTimer clock;
    QTest::keyClicks(box, QStringLiteral("ana"));
    // Started after the last key, because the waits are measured from there. Two waits of 400 ms
    // make 800; the lower bound of 760 allows for timer slack yet rules out a single wait, and
    // 1500 leaves room for a slow machine.
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(env.pageBodies().size(), before + 1, 3000);
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= 760 && waited < 1500, qPrintable(QString::number(waited)));
    QVERIFY(env.pageBodies().last().contains(R"("keyword":"ana")"));
    // Longer than one 400 ms wait, so a second search with the same text would have arrived by the
    // time the count is checked again.
    QTest::qWait(500);
    QCOMPARE(env.pageBodies().size(), before + 1);

    QTRY_VERIFY(!screen->controller()->isLoading());
    // Clearing and typing change the text as well, so waits may already be running when Enter is
    // pressed. The limit of 350 ms lies below even one wait and so proves that Enter did not sit
    // one out.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("  bo "));
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(env.pageBodies().last().contains(R"("keyword":"bo")"), 3000);
    QVERIFY2(clock.elapsed() < 350, qPrintable(QString::number(clock.elapsed())));
    // 900 ms outlasts both waits together, giving any search left over from the typing time to
    // show up.
    QTest::qWait(900);
    int withBo = 0;
    // Adds one for every body that contains "bo" anywhere, not just the exact keyword. A late
    // search with the untrimmed text would therefore be counted too and make the total 2.
    for (const QByteArray& body : env.pageBodies()) withBo += body.contains("\"keyword\":\"") && body.contains("bo");
    QCOMPARE(withBo, 1);
  }

  // The link button asks the server for the link at every press; a copied link is toasted.
  void linkButtonFetchesEachTime() {
    BkListEnv env;
    env.server.on("GET", "/admin/7/bookings/public-link").reply(200, Json{{"data", {{"booking_path", "/book/main"}}}});
    BookingsScreen* screen = env.open(kBkListDesktopSize);
    BookingsTableView* view = bkListTable(screen);
    QVERIFY(view);
    QTest::mouseClick(view->linkButton(), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("GET", "/admin/7/bookings/public-link"), 1);
    QTest::qWait(50);
    QTest::mouseClick(view->linkButton(), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("GET", "/admin/7/bookings/public-link"), 2);
    // The step after copying is called directly with both results. The text must be absent up to
    // the call with true, so neither the two presses nor the call with false may have toasted it.
    screen->_afterPublicLink(false);
    QVERIFY(!env.toasts().contains(BookingsScreen::linkCopiedText));
    screen->_afterPublicLink(true);
    QTRY_COMPARE(env.toasts().count(BookingsScreen::linkCopiedText), 1);
  }

  // Phone: the first page and the count; six tabs in order with the badge on "Pending"; the
  // "Pending" tab sends its status; the cards; a card opens the booking's page, and only a true
  // answer reloads.
  void phoneTabsBadgeCardsAndOpening() {
    // A count of 100 is the smallest that shows as "99+", so the badge check below also covers the
    // cap on the real tab.
    BkListEnv env(100);
    BookingsScreen* screen = env.open(kBkListPhoneSize);
    BookingsPhoneView* phone = bkListPhone(screen);
    QVERIFY(phone);
    QCOMPARE(env.bodies(), (QList<QByteArray>{bkListJson(kBkListFirstBody), bkListJson(kBkListCountBody)}));
    TabStrip* strip = phone->tabBar()->strip();
    QStringList labels;
    for (int i = 0; i < strip->count(); ++i) labels << strip->tab(i)->accessibleName();
    QCOMPARE(labels, (QStringList{"All", "Pending", "Approved", "Completed", "Cancelled", "No-show"}));
    auto* badge = phone->findChild<BookingsPendingTabLabel*>();
    QVERIFY(badge);
    QTRY_COMPARE(badge->badgeText(), QStringLiteral("99+"));
    QVERIFY(phone->floatingButton() && phone->floatingButton()->isVisible());
    QCOMPARE(phone->floatingButton()->text(), QStringLiteral("New Booking"));

    QTRY_COMPARE(phone->list()->view()->model()->rowCount(), 3);
    QCOMPARE(bkListCard(phone, 0).title, QStringLiteral("Ana Cruz"));
    // This is the guest without a start: the card shows a dash where the table's schedule cell
    // says "N/A".
    QCOMPARE(bkListCard(phone, 1).subtitle, std::optional<QString>(QStringLiteral("\u2014")));

    // Set before the tap, because switching tabs reloads page 1 and counts again. The tap adds
    // body 2, the page with its status, and body 3, the count of 0 that empties the badge.
    env.setPending(0);
    QTest::mouseClick(strip->tab(1), Qt::LeftButton);
    QTRY_COMPARE(env.bodies().size(), 4);
    QCOMPARE(env.bodies().at(2),
             bkListJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"starts_at","order_by":"DESC","filters":{"status":"Pending"}})"));
    QTRY_COMPARE(badge->badgeText(), QString());
    QTRY_VERIFY(!screen->controller()->isLoading());

    // Taken only after the tab's reload has ended, as a plain QModelIndex must not be kept across
    // a change of the model. It can be used for the second tap because returning without an answer
    // reloads nothing.
    const QModelIndex first = phone->list()->view()->model()->index(0, 0);
    QTest::mouseClick(phone->list()->view()->viewport(), Qt::LeftButton, {},
                      phone->list()->view()->visualRect(first).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/bookings/41"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), BookingsScreen::basePath);
    // Gives an unwanted reload time to reach the server; checking at once would pass even if one
    // were on its way.
    QTest::qWait(100);
    QCOMPARE(env.bodies().size(), 4);

    QTest::mouseClick(phone->list()->view()->viewport(), Qt::LeftButton, {},
                      phone->list()->view()->visualRect(first).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/bookings/41"));
    env.router->pop(QVariant(true));
    // The true answer adds a page and a count, 4 to 6. Body 4 is that page, and it still asks for
    // "Pending", so coming back keeps the selected tab.
    QTRY_COMPARE(env.bodies().size(), 6);
    QVERIFY(env.bodies().at(4).contains(R"("filters":{"status":"Pending"})"));
  }

  // Pictures of the table and the cards at both sizes, light and dark (build/tests/bookings/screenshots).
  void screenshotsOfBothThemes() {
    const Screenshots shots{QStringLiteral("bookings")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared before the environment so that the theme outlives the window, and applied before
      // open() so that the page is built in the right colours from the start. Each case gets a
      // fresh environment.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      BkListEnv env(12);
      env.open(size);
      QTest::qWait(200);
      shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstBookingsList)
#include "tst_bookings_list.moc"
