// Both return list pages against the fake server, opened through the app's router with the
// company on Los Angeles time and the machine on Manila's: the tables' columns and cells and their
// first-click sorts; filters, dates, chips and "Clear" as the bodies the server recorded; the
// page's own search wait at the real timing and Enter; "Quick View", the breadcrumb and the create
// push; the phone cards, chips, search and date sheet; and the screenshots
// (build/tests/returns_lists/screenshots, "returns_list-*").
#include "screens/admin/customer_returns/customer_returns_screen.h"
#include "screens/admin/customer_returns/widgets/customer_return_card.h"
#include "screens/admin/supplier_returns/supplier_returns_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/desktop/datatable/datatable_toolbar.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 in both paths is the id of the store that RlsEnv selects; the two must change together.
const QByteArray kRlsCustomerSearch = "/admin/5/customer-returns/search";
const QByteArray kRlsSupplierSearch = "/admin/5/supplier-returns/search";
// The window size decides the layout: the tests read tableView() at this size and phoneView() at
// the phone size below.
const QSize kRlsDesktop{1366, 768};
const QSize kRlsPhone{390, 844};
const QString kRlsDash = QStringLiteral("\u2014");
// The body of an untouched page, which is also what a reload must send once keyword, sort and
// filters are all back at their defaults.
const char* kRlsFirstBody = R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})";

// Numbers come both as numbers and as text (total 150.5 but refund "120", count 2 but "1"), and
// ids as 21 and "cr-2", so the parsing has to take either form.
Json rlsCustomerRows() {
  return Json::array({
      // 02:00 UTC on Mar 5: still Mar 4 for the company.
      Json{{"id", 21}, {"code", "CR-0001"}, {"status", "Approved"}, {"total", 150.5}, {"refund_amount", "120"},
           {"refund_method", " Store Credit "}, {"return_date", "2026-03-05T02:00:00Z"}, {"item_count", 2},
           {"customer", Json{{"id", 3}, {"name", "Maria Santos"}}}, {"order", Json{{"id", 8}, {"reference", "SO-1001"}}}},
      // No code, customer, order or date; a blank refund method; an odd status word.
      Json{{"id", "cr-2"}, {"code", ""}, {"status", " on hold "}, {"total", 0}, {"refund_amount", 0},
           {"refund_method", "  "}, {"item_count", "1"}},
  });
}

// The second row has blank text for the code and the supplier's name, and no receipt, date or item
// count at all; the tests expect "—", no second line, "N/A" and "0 items" from it.
Json rlsSupplierRows() {
  return Json::array({
      Json{{"id", 31}, {"code", "SR-0001"}, {"status", "Pending"}, {"total", "980"}, {"item_count", 3},
           {"return_date", "2026-03-10T18:30:00Z"}, {"supplier", Json{{"id", 4}, {"name", "Acme Supply"}}},
           {"goods_receipt", Json{{"id", 4}, {"code", "GR-77"}}}},
      Json{{"id", 32}, {"code", " "}, {"status", "Draft"}, {"total", 0}, {"supplier", Json{{"name", " "}}}},
  });
}

// Dumps the expected text in the same form as lastBody(), so the layout of the raw strings does
// not matter.
QByteArray rlsBody(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// An admin of a company on Los Angeles time with store 5, both searches answered, one page
// opened through the router in a shown window.
struct RlsEnv {
  // Declared first and therefore destroyed last, after the window and the auth state that were set
  // up against it.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // Lives as long as the environment, so overlays opened by a test run on the instant timings.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QByteArray path;

  // The flag picks which search path is counted and read back; both searches are answered either
  // way.
  explicit RlsEnv(bool customer) : path(customer ? kRlsCustomerSearch : kRlsSupplierSearch) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", "America/Los_Angeles"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    auth->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // The toast history is shared between tests, so it is emptied before the page opens and again
    // after it closes.
    Toaster::clearHistory();
    server.on("POST", kRlsCustomerSearch).reply(200, onePageReply(rlsCustomerRows()));
    server.on("POST", kRlsSupplierSearch).reply(200, onePageReply(rlsSupplierRows()));
  }
  // The router goes before the window it was opened in. Both are reset by hand so that the history
  // is cleared after them and toasts shown during teardown do not reach the next test.
  ~RlsEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  // Counts this twin's search path and nothing else, so requests for other data do not disturb the
  // expected numbers.
  int searches() const { return server.hits("POST", path); }
  // Walks back from the newest request, because one to another path may have come after the
  // search. With no search yet the result is empty, which matches no expected body.
  QByteArray lastBody() const {
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
      if (server.requests().at(i).path == path) return QByteArray::fromStdString(server.requests().at(i).json().dump());
    return {};
  }

  // QVERIFY can only return from a void function, so trouble is reported here by a warning or a
  // null page, and the callers check the pointer.
  template <typename Screen>
  Screen* open(QSize size, const QString& location) {
    if (!openRouterWindow(window, router, auth->auth(), size, location)) qWarning("test window not exposed");
    Screen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<Screen*>()) != nullptr; })) return nullptr;
    // Both parts are needed: before the first request goes out the controller may also report that
    // it is not loading. Once this holds, the opening search is hit number 1.
    if (!QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); })) qWarning("no first page");
    return page;
  }

  // Waits for a visible child of the window, skipping hidden ones of the same type; if several are
  // visible the last one found wins, and null means none appeared in time.
  template <typename T>
  T* shown(const QString& name = QString()) const {
    T* found = nullptr;
    QTest::qWaitFor([&] {
      for (T* w : window->findChildren<T*>(name))
        if (w->isVisible()) found = w;
      return found != nullptr;
    });
    return found;
  }
};

// Reads the cell data that the model hands out, not the painted text, so the columns can be
// checked without depending on fonts or widths.
template <typename View>
DatatableCell rlsCell(View* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).template value<DatatableCell>();
}

template <typename View>
QStringList rlsHeaders(View* view) {
  QAbstractItemModel* model = view->table()->body()->model();
  QStringList headers;
  for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
  return headers;
}

// The phone counterpart of rlsCell: a list has one column, and the whole card sits under a single
// role.
template <typename View>
CatalogListItemCardData rlsCard(View* view, int row) {
  return view->list()->model()->index(row, 0).data(CatalogListItemDelegate::cardRole).template value<CatalogListItemCardData>();
}

// Keeps the bar's order, which the tests compare as well as the labels.
QStringList rlsChips(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

}  // namespace

// Every test builds its own RlsEnv, so the search counts start from the one made by opening the
// page, and each expected number below is that 1 plus the searches the test has caused.
class TstReturnsListScreens : public QObject {
  Q_OBJECT

 private slots:
  // The customer table's eight columns and cells: "—" for a missing code and order, no second
  // line without a customer or with a blank refund method, the date in company time, money
  // right-aligned; the toolbar's "New Return" and "Date"; the breadcrumb trail; "Quick View" on
  // right-click, whose sidebar the list does not wait for (no reload).
  void customerTableCells() {
    RlsEnv env(true);
    auto* screen = env.open<CustomerReturnsScreen>(kRlsDesktop, CustomerReturnsTwin::basePath);
    QVERIFY(screen);
    CustomerReturnsTableView* view = screen->tableView();
    QVERIFY(view);
    // The rows may reach the model a little after the controller has finished loading, so this
    // waits before any cell is read.
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QCOMPARE(rlsHeaders(view),
             (QStringList{"Code", "Order", "Return Date", "Items", "Total", "Refund", "Status", ""}));
    QCOMPARE(rlsCell(view, 0, 0).title, QStringLiteral("CR-0001"));
    QCOMPARE(rlsCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("Maria Santos")));
    QCOMPARE(rlsCell(view, 0, 0).fontWeight, 600);
    // This row's code is an empty string rather than a missing key, and it gets the dash too.
    QCOMPARE(rlsCell(view, 1, 0).title, kRlsDash);
    QCOMPARE(rlsCell(view, 1, 0).subtitle, std::nullopt);
    QCOMPARE(rlsCell(view, 0, 1).title, QStringLiteral("SO-1001"));
    QCOMPARE(rlsCell(view, 1, 1).title, kRlsDash);
    // 02:00 UTC on Mar 5 is 18:00 on Mar 4 in Los Angeles (UTC-8) but 10:00 on Mar 5 in Manila
    // (UTC+8), so taking the machine's zone would show the wrong day.
    QCOMPARE(rlsCell(view, 0, 2).title, QStringLiteral("Mar 4, 2026"));
    QCOMPARE(rlsCell(view, 1, 2).title, QStringLiteral("N/A"));
    QCOMPARE(rlsCell(view, 0, 3).title, QStringLiteral("2 items"));
    // The count came as the text "1"; it must be read as a number for the singular form to be
    // chosen.
    QCOMPARE(rlsCell(view, 1, 3).title, QStringLiteral("1 item"));
    // The expected text comes from the app's own formatter, so this checks which amount is shown,
    // not how money is written.
    QCOMPARE(rlsCell(view, 0, 4).title, formatCustomerReturnAmount(150.5));
    QVERIFY(rlsCell(view, 0, 4).alignRight);
    // The reply had the refund as the text "120"; the cell must match the number 120.
    QCOMPARE(rlsCell(view, 0, 5).title, formatCustomerReturnAmount(120));
    QCOMPARE(rlsCell(view, 0, 5).subtitle, std::optional<QString>(QStringLiteral("Store Credit")));
    QCOMPARE(rlsCell(view, 1, 5).subtitle, std::nullopt);
    QCOMPARE(rlsCell(view, 0, 6).status, std::optional<QString>(QStringLiteral("Approved")));
    // A status the app does not list is trimmed but otherwise shown as it came: " on hold "
    // becomes "on hold", still in lower case.
    QCOMPARE(rlsCell(view, 1, 6).status, std::optional<QString>(QStringLiteral("on hold")));
    QCOMPARE(view->createButton()->label(), QStringLiteral("New Return"));
    QCOMPARE(view->createButton()->objectName(), QStringLiteral("customer_returns_new_return_button"));
    QCOMPARE(view->datePicker()->text(), QStringLiteral("Date: All Time"));
    auto* crumbs = env.window->findChild<AppBreadcrumb*>(QStringLiteral("customer_returns_breadcrumb"));
    QVERIFY(crumbs);
    QStringList trail;
    for (const BreadcrumbItem& item : crumbs->items()) trail << item.label;
    QCOMPARE(trail, (QStringList{"Returns", "Customer Returns"}));

    DatatableBody* body = view->table()->body();
    // Mouse events for an item view go to its viewport, and visualRect is in viewport coordinates,
    // so the click lands in the middle of the first row's "Order" cell.
    QTest::mouseClick(body->viewport(), Qt::RightButton, {}, body->visualRect(body->model()->index(0, 1)).center());
    QTRY_VERIFY(view->table()->contextMenu());
    QCOMPARE(view->table()->contextMenu()->actions().size(), 1);
    QCOMPARE(view->table()->contextMenu()->actions().at(0).label, QStringLiteral("Quick View"));
    // Runs the action directly instead of clicking the menu entry.
    view->table()->contextMenu()->actions().at(0).onTap();
    // A fixed wait, because the count is already 1: a retrying check would pass at once and miss a
    // reload that comes slightly later.
    QTest::qWait(150);
    QCOMPARE(env.searches(), 1);
  }

  // The supplier table's seven columns ("Receipt", reference else code, no "Refund"), and the
  // first click of each sortable header: Code ascending, Return Date and Total descending.
  void supplierTableCellsAndFirstClicks() {
    RlsEnv env(false);
    auto* screen = env.open<SupplierReturnsScreen>(kRlsDesktop, SupplierReturnsTwin::basePath);
    QVERIFY(screen);
    SupplierReturnsTableView* view = screen->tableView();
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 2);
    QCOMPARE(rlsHeaders(view), (QStringList{"Code", "Receipt", "Return Date", "Items", "Total", "Status", ""}));
    QCOMPARE(rlsCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("Acme Supply")));
    // The code here is a single space, which counts as missing just like an empty one.
    QCOMPARE(rlsCell(view, 1, 0).title, kRlsDash);
    QCOMPARE(rlsCell(view, 1, 0).subtitle, std::nullopt);
    // The receipt in this row has a code and no reference, so the code is what appears.
    QCOMPARE(rlsCell(view, 0, 1).title, QStringLiteral("GR-77"));
    QCOMPARE(rlsCell(view, 1, 1).title, kRlsDash);
    // 18:30 UTC on Mar 10 is 11:30 the same day in Los Angeles, by then on summer time (UTC-7); in
    // Manila it would already be Mar 11.
    QCOMPARE(rlsCell(view, 0, 2).title, QStringLiteral("Mar 10, 2026"));
    QCOMPARE(rlsCell(view, 1, 3).title, QStringLiteral("0 items"));
    QCOMPARE(rlsCell(view, 0, 5).status, std::optional<QString>(QStringLiteral("Pending")));

    // A header section to click and the body that the first click on it must send.
    struct Click {
      int section;
      const char* body;
    };
    // Return Date sends the same body as the untouched page, so for that click it is the growing
    // search count that shows a request was made.
    const QList<Click> clicks{
        {0, R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"ASC"})"},
        {2, R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})"},
        {4, R"({"keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC"})"},
    };
    int expected = 1;
    for (const Click& click : clicks) {
      auto* header = view->table()->header();
      // Aims 20 pixels in from the section's left edge, clear of the border between two headers.
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(click.section) + 20, 20));
      ++expected;
      // Waiting for the count comes first; otherwise lastBody() could still return the previous
      // click's request.
      QTRY_COMPARE(env.searches(), expected);
      QCOMPARE(env.lastBody(), rlsBody(click.body));
    }
  }

  // Status and dates as the bodies and the chips show them; removing the date chip clears only
  // the dates; "Clear" empties status and dates and keeps the keyword and the sort.
  void filtersDatesAndClear() {
    RlsEnv env(false);
    auto* screen = env.open<SupplierReturnsScreen>(kRlsDesktop, SupplierReturnsTwin::basePath);
    // A null page gives a null view, so the one check below covers both.
    SupplierReturnsTableView* view = screen ? screen->tableView() : nullptr;
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QTest::keyClicks(box, QStringLiteral("acme"));
    // Enter sends the keyword right away. The typing before it must not add a search of its own:
    // the count goes from 1 to 2, and the next one is the sort's.
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 2);
    // The sort is set through the controller, not a header click. The task is started without
    // being awaited, so the search count is the sign that it has run.
    runDetached(screen->controller()->applySort(screen, QStringLiteral("code"), true), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 3);

    // Calls the page's handler with the values a filter panel would give, without opening one. The
    // body must still carry the keyword and sort from above.
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Pending")}});
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"code","order_by":"ASC",
                 "filters":{"status":"Pending"}})"));
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"code","order_by":"ASC",
                 "filters":{"status":"Pending","start_date":"2026-03-01","end_date":"2026-03-31"}})"));
    // The date chip stands before the status chip although the status was chosen first, and a
    // range covering a full month is named by the month.
    QTRY_COMPARE(rlsChips(view->table()->toolbar()->chipsBar()),
                 (QStringList{QStringLiteral("Date: March 2026"), QStringLiteral("Status: Pending")}));

    // Index 0 is the date chip, as the order checked just above guarantees.
    view->table()->toolbar()->chipsBar()->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"code","order_by":"ASC",
                 "filters":{"status":"Pending"}})"));
    // A range missing an end: no dates and no chip.
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 1), std::nullopt));
    // The incomplete range still triggers a search; waiting for it makes sure the chips are read
    // after the change.
    QTRY_COMPARE(env.searches(), 7);
    QTRY_COMPARE(rlsChips(view->table()->toolbar()->chipsBar()), (QStringList{QStringLiteral("Status: Pending")}));

    // Sets a complete range again, a single day this time, so that clearing has both a status and
    // dates to remove.
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 2), QDate(2026, 3, 2)));
    QTRY_COMPARE(env.searches(), 8);
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 9);
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"code","order_by":"ASC"})"));
    // The values behind the filter panel must be emptied too, not just the request and the chips.
    QCOMPARE(screen->filterValues().value(QStringLiteral("status")), std::nullopt);
    QTRY_VERIFY(view->table()->toolbar()->chipsBar()->filters().isEmpty());
  }

  // Typing waits the table's and then the page's own 400 ms and sends one search; Enter searches
  // at once and nothing follows; the clear mark searches "" at once.
  void searchWaitsThenEnterAtOnce() {
    RlsEnv env(true);
    auto* screen = env.open<CustomerReturnsScreen>(kRlsDesktop, CustomerReturnsTwin::basePath);
    CustomerReturnsTableView* view = screen ? screen->tableView() : nullptr;
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    // Started before the first key, so the time measured includes the typing and the two waits of
    // 400 ms.
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" cr "), Qt::NoModifier, 30);
    // 600 ms after the last key lies between the first wait (400) and the two together (800), so
    // no search may have gone out yet.
    QTest::qWait(600);
    QCOMPARE(env.searches(), 1);
    QTRY_COMPARE(env.searches(), 2);
    // Two waits make 800 ms; the limit of 780 leaves 20 ms of slack for the timers.
    QVERIFY2(clock.elapsed() >= 780, qPrintable(QString::number(clock.elapsed())));
    // The box holds " cr " and the keyword goes out trimmed.
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"cr","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})"));
    // 900 ms is longer than both waits together, enough for an unwanted second search to show up.
    QTest::qWait(900);
    QCOMPARE(env.searches(), 2);

    // The box still holds " cr ", so this makes " cr -9": the outer space is trimmed and the inner
    // one stays.
    QTest::keyClicks(box, QStringLiteral("-9"));
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    // Less than even one of the two waits, so neither can have run before the search went out.
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"cr -9","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})"));
    // Typing "-9" had started a wait of its own. After 1000 ms it would have sent a second search
    // if Enter had not cancelled it.
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);

    QTest::keyClicks(box, QStringLiteral("x"));
    // 500 ms puts the clear inside the page's own wait: the table's 400 have passed and about 300
    // of the page's remain.
    QTest::qWait(500);
    clock.restart();
    view->table()->toolbar()->clearAction()->trigger();
    QTRY_COMPARE(env.searches(), 4);
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(), rlsBody(kRlsFirstBody));
    // Outlasts what was left of the wait for "x", so that keyword must have been dropped rather
    // than sent after the empty one.
    QTest::qWait(700);
    QCOMPARE(env.searches(), 4);
  }

  // Create: a dismissed picker opens nothing; a chosen source pushes "<base>/new?<key>=<id>";
  // leaving that page without saving reloads nothing, a true answer reloads page 1.
  void createPushesTheSourceAndReloadsOnTrue_data() {
    QTest::addColumn<bool>("customer");
    QTest::addColumn<QString>("location");
    // The id "ord/8" contains a slash on purpose: it must be written as %2F to arrive whole as the
    // value of the query key.
    QTest::newRow("customer") << true << QStringLiteral("/pos/customer-returns/new?orderId=ord%2F8");
    QTest::newRow("supplier") << false << QStringLiteral("/pos/supplier-returns/new?receiptId=ord%2F8");
  }
  void createPushesTheSourceAndReloadsOnTrue() {
    QFETCH(bool, customer);
    QFETCH(QString, location);
    RlsEnv env(customer);
    // The two pages are unrelated types, so the flow is a generic lambda. A failed check inside
    // returns from the lambda alone, which is enough because nothing follows the call.
    auto run = [&](auto* screen) {
      QVERIFY(screen);
      const QString base = env.router->currentLocation();
      // The picker's stand-in answers none.
      screen->startFlow(screen->_openCreate(), "test");
      // Gives a wrong push time to happen; the location is already the expected one, so a retrying
      // check would prove nothing.
      QTest::qWait(150);
      QCOMPARE(env.router->currentLocation(), base);

      // Starts after the picker, with the id it would have returned.
      screen->startFlow(screen->_createFrom(Id::ofText(QStringLiteral("ord/8"))), "test");
      QTRY_COMPARE(env.router->currentLocation(), location);
      // Popping with no value stands for leaving the form unsaved. The wait below then leaves room
      // for a reload that must not come.
      env.router->pop();
      QTRY_COMPARE(env.router->currentLocation(), base);
      QTest::qWait(150);
      QCOMPARE(env.searches(), 1);

      screen->startFlow(screen->_createFrom(Id::ofText(QStringLiteral("ord/8"))), "test");
      QTRY_COMPARE(env.router->currentLocation(), location);
      // The value given to pop is the answer the list is waiting for; true is what makes it search
      // again, from page 1 with the default body.
      env.router->pop(QVariant(true));
      QTRY_COMPARE(env.searches(), 2);
      QCOMPARE(env.lastBody(), rlsBody(kRlsFirstBody));
    };
    if (customer) run(env.open<CustomerReturnsScreen>(kRlsDesktop, CustomerReturnsTwin::basePath));
    else run(env.open<SupplierReturnsScreen>(kRlsDesktop, SupplierReturnsTwin::basePath));
  }

  // The customer cards: code, status pill, name, "Order <ref> · date · count", total and the
  // refund with its method; the second card leaves out the name, the "Order" part and the method.
  void customerPhoneCards() {
    RlsEnv env(true);
    auto* screen = env.open<CustomerReturnsScreen>(kRlsPhone, CustomerReturnsTwin::basePath);
    CustomerReturnsPhoneView* phone = screen ? screen->phoneView() : nullptr;
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 2);
    // A copy of the card's data, so the checks do not depend on the model staying unchanged.
    const CatalogListItemCardData first = rlsCard(phone, 0);
    QCOMPARE(first.title, QStringLiteral("CR-0001"));
    QCOMPARE(first.titleMaxLines, 1);
    QVERIFY(first.titleChip);
    QCOMPARE(first.titleChip->label, QStringLiteral("Approved"));
    QCOMPARE(first.titleChip->tone, StatusTone::success);
    QCOMPARE(first.subtitle, std::optional<QString>(QStringLiteral("Maria Santos")));
    // The same date as in the table, Mar 4, so the cards use the company's zone as well.
    QCOMPARE(first.secondSubtitle, std::optional<QString>(QStringLiteral("Order SO-1001 \u00b7 Mar 4, 2026 \u00b7 2 items")));
    QCOMPARE(first.amount, std::optional<QString>(formatCustomerReturnAmount(150.5)));
    QCOMPARE(first.meta, std::optional<QString>(formatCustomerReturnAmount(120) + QStringLiteral(" \u00b7 Store Credit")));
    QCOMPARE(first.leadingIcon, AppIcon::assignmentReturn);
    QVERIFY(!first.imageUrl);
    const CatalogListItemCardData second = rlsCard(phone, 1);
    QCOMPARE(second.title, kRlsDash);
    QCOMPARE(second.subtitle, std::nullopt);
    // A missing order drops its part together with the separator, while a missing date keeps its
    // place as "N/A".
    QCOMPARE(second.secondSubtitle, std::optional<QString>(QStringLiteral("N/A \u00b7 1 item")));
    // A refund of zero is still shown; the blank method leaves neither text nor a trailing
    // separator.
    QCOMPARE(second.meta, std::optional<QString>(formatCustomerReturnAmount(0)));
    PrimaryButton* fab = phone->floatingButton();
    QVERIFY(fab && fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("New Return"));
    // A tap opens the quick view's page; the list does not reload after it.
    CardListView* list = phone->list()->view();
    // Sends a real click to the first card. The fixed wait after it allows time for a reload that
    // must not come.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QTest::qWait(150);
    QCOMPARE(env.searches(), 1);
  }

  // The supplier phone page: "Receipt" cards, the chips in order (sort, date, status), "Clear"
  // keeping the sort chip; the search page's keyword shows the search box and searches at once,
  // the close icon searches ""; the date sheet closed without a choice changes nothing.
  void supplierPhoneChipsSearchAndDateSheet() {
    RlsEnv env(false);
    auto* screen = env.open<SupplierReturnsScreen>(kRlsPhone, SupplierReturnsTwin::basePath);
    SupplierReturnsPhoneView* phone = screen ? screen->phoneView() : nullptr;
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 2);
    QCOMPARE(rlsCard(phone, 0).secondSubtitle,
             std::optional<QString>(QStringLiteral("Receipt GR-77 \u00b7 Mar 10, 2026 \u00b7 3 items")));
    // Supplier returns have no refund line, so the field stays empty instead of showing a zero
    // amount.
    QCOMPARE(rlsCard(phone, 0).meta, std::nullopt);
    QCOMPARE(rlsCard(phone, 1).subtitle, std::nullopt);
    QCOMPARE(rlsCard(phone, 1).secondSubtitle, std::optional<QString>(QStringLiteral("N/A \u00b7 0 items")));

    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Draft")}});
    QTRY_COMPARE(env.searches(), 2);
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QTRY_COMPARE(env.searches(), 3);
    // The sort is applied last, yet its chip is expected first: the order of the chips is fixed
    // and does not follow the order of the choices.
    runDetached(screen->controller()->applySort(screen, QStringLiteral("total"), false), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 4);
    QTRY_COMPARE(rlsChips(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low"), QStringLiteral("Date: March 2026"),
                              QStringLiteral("Status: Draft")}));
    // The dot marks an active range on the date button and has to go again when the filters are
    // cleared.
    QVERIFY(phone->dateButton()->showsDot());
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC"})"));
    QTRY_COMPARE(rlsChips(phone->chips()), (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low")}));
    QVERIFY(!phone->dateButton()->showsDot());
    // The sort chip is the only one left after the clear, so index 0 is that chip; removing it
    // brings back newest first.
    phone->chips()->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(env.lastBody(), rlsBody(kRlsFirstBody));

    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* search = env.shown<KeywordSearchScreen>();
    QVERIFY(search);
    // The search page is shared, and for this list it has to open with no past keywords and no
    // suggestions.
    QVERIFY(!search->hasHistory());
    QVERIFY(!search->hasSuggestions());
    // Submits on the search page directly. The spaces are trimmed both in the request and in the
    // box that shows the keyword afterwards.
    search->submit(QStringLiteral("  SR-7 "));
    QTRY_COMPARE(env.searches(), 7);
    QCOMPARE(env.lastBody(), rlsBody(R"({"keyword":"SR-7","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC"})"));
    QVERIFY(screen->isSearchShown());
    // Page 1 of the title area is the search box and page 0 the plain title, to which closing the
    // search returns.
    QCOMPARE(phone->searchTitle()->currentIndex(), 1);
    QCOMPARE(phone->searchTitle()->field()->text(), QStringLiteral("SR-7"));
    QCOMPARE(phone->searchButton()->iconKind(), AppIcon::close);
    // The same button as before, but with a keyword shown it closes the search instead of opening
    // the search page.
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 8);
    QCOMPARE(env.lastBody(), rlsBody(kRlsFirstBody));
    QCOMPARE(phone->searchTitle()->currentIndex(), 0);

    QTest::mouseClick(phone->dateButton(), Qt::LeftButton);
    AppDateRangePanel* panel = env.shown<AppDateRangePanel>();
    QVERIFY(panel);
    // A guarded pointer, because the sheet may be deleted once it is dismissed; a plain one could
    // then dangle in the check below.
    QPointer<OverlayRoute> sheet = OverlayRoute::of(panel);
    QVERIFY(sheet);
    sheet->dismiss();
    QTRY_VERIFY(isClosed(sheet));
    // Closing without a choice must not search. The count is already 8, so time has to pass before
    // checking that it stayed there.
    QTest::qWait(150);
    QCOMPARE(env.searches(), 8);
  }

  // Both lists at both sizes, light and dark.
  void screenshots() {
    const Screenshots shots{QStringLiteral("returns_list")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      // Set before the pages are built, so that they are created under the theme being captured.
      useScreenshotTheme(theme, dark);
      {
        // The block ends this environment before the next one starts: each points the API base at
        // its own server and logs in anew, so two must not overlap.
        RlsEnv env(true);
        QVERIFY(env.open<CustomerReturnsScreen>(size, CustomerReturnsTwin::basePath));
        // Gives the page a moment to settle and paint after its first load before the picture is
        // taken.
        QTest::qWait(300);
        shots.grab(env.window.get(), QStringLiteral("customer"), size, dark);
      }
      {
        RlsEnv env(false);
        QVERIFY(env.open<SupplierReturnsScreen>(size, SupplierReturnsTwin::basePath));
        QTest::qWait(300);
        shots.grab(env.window.get(), QStringLiteral("supplier"), size, dark);
      }
    });
  }
};

TAVORO_TEST_MAIN(TstReturnsListScreens)
#include "tst_returns_list_screens.moc"
