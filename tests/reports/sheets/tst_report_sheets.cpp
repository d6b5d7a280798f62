// The three drill-down sheets shown over a window against the fake server, as a side panel at
// 1366 × 768 and as a full-height sheet at 390 × 844: the first page asked on opening, the next
// page on scrolling to the end with its rows inserted, the error text with "Retry", the empty text
// and the subtitle's count, "Print list" with the whole list loaded (no request) or with pages to
// come (one request of the total), and screenshots in both themes.
#include "screens/admin/reports/sheets/report_sheets.h"
#include "screens/admin/reports/widgets/fast_moving_row.h"

#include "app/helpers/app_clock.h"
#include "app/platform/printing_client.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "shared/lists/paginated_list_model.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/lists/paged_painted_list_view.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace report_sheets_test {

// The 5 is the store id given to signInStoreAdmin in init. rsAsked strips this prefix, so expected
// requests start at the part after "reports".
const QByteArray kRsBase = "/admin/5/reports";
// 12:00 UTC on 14 March 2025: March for the machine (UTC+5), UTC and the company alike.
const QDateTime kRsNow(QDate(2025, 3, 14), QTime(12, 0), Qt::UTC);

// What one list needs in a test: its sheet kind, its path after kRsBase and the number of rows the
// sheet asks for per page.
struct RsMember {
  ReportSheet sheet;
  QByteArray path;
  qint64 perPage;
};

// Maps the short names of the data rows to a sheet. Names other than "items" and "categories" fall
// through to fast moving, so a mistyped name is not reported.
RsMember rsMember(const QString& name) {
  if (name == QLatin1String("items")) return {ReportSheet::itemsSold, "/sales-summary/top-products", 30};
  if (name == QLatin1String("categories"))
    return {ReportSheet::soldByCategory, "/sales-summary/sold-by-category", 30};
  return {ReportSheet::fastMoving, "/inventory-report/top-fast-moving", 20};
}

// Gives the first value under the key as a number. A missing key or text that is not a number
// gives 0, which rsServe then raises to 1.
qint64 rsQuery(const RecordedRequest& request, const char* key) {
  for (const auto& [name, value] : request.queryItems())
    if (name == QLatin1String(key)) return value.toLongLong();
  return 0;
}

// `total` rows on the server, paged by the request's limit; `failFirst` answers 500 to page 1.
void rsServe(FakeRestServer& server, const QByteArray& path, qint64 total, bool failFirst = false) {
  // The lambda runs when a request arrives, after rsServe has returned, so it captures total and
  // failFirst by value.
  server.on("GET", kRsBase + path).respond([total, failFirst](const RecordedRequest& request) {
    // Tested before the query is read, so the page number plays no part in the failure.
    if (failFirst) return std::pair<int, Json>(500, Json{{"message", "Server down"}});
    const qint64 page = std::max<qint64>(1, rsQuery(request, "page"));
    // The lower bound of 1 also keeps the page count below from dividing by zero when no limit is
    // sent.
    const qint64 limit = std::max<qint64>(1, rsQuery(request, "limit"));
    Json rows = Json::array();
    // Rows are numbered across pages: with total 45 and limit 30, page 2 runs i from 30 to 44 and
    // returns "Row 31" to "Row 45". A page past the end returns an empty array.
    for (qint64 i = (page - 1) * limit; i < std::min(total, page * limit); ++i) {
      const std::string name = "Row " + std::to_string(i + 1);
      // Each row carries the fields of all three lists at once, so one handler can serve whichever
      // path is under test.
      rows.push_back(Json{{"rank", i + 1},          {"name", name},   {"product_name", name},
                          {"category_name", name},  {"variant_name", name}, {"qty_sold", 3},
                          {"revenue", 120.5},       {"stock_in", 12.75}, {"stock_out", 4},
                          {"unit", "pcs"},          {"products", 2}});
    }
    // Rounds up: 45 rows by 30 give 74 / 30 = 2 pages, by 20 give 64 / 20 = 3. An empty list still
    // reports one page.
    const qint64 pages = std::max<qint64>(1, (total + limit - 1) / limit);
    // The payload is nested: the outer "data" holds the paging numbers and an inner "data" with
    // the rows.
    return std::pair<int, Json>(200, Json{{"data", Json{{"data", rows}, {"total", total}, {"page", page},
                                                         {"limit", limit}, {"total_pages", pages}}}});
  });
}

// Lists the report requests in the order the server recorded them, as path and raw query. Requests
// outside the reports prefix are skipped. The query is kept as sent, so comparisons also check the
// order of its parameters.
QStringList rsAsked(const FakeRestServer& server) {
  QStringList asked;
  for (const RecordedRequest& request : server.requests()) {
    if (!request.path.startsWith(kRsBase)) continue;
    asked << QString::fromLatin1(request.path.mid(kRsBase.size())) + QLatin1Char('?') + QString::fromLatin1(request.query);
  }
  return asked;
}

// Holds one open sheet. The task writes into outcome through a pointer, so the holder must stay at
// one address until the task ends; openSheet therefore puts it on the heap. Members are destroyed
// in reverse order, so runner goes before the outcome it points to.
struct RsOpen {
  TaskOutcome<void> outcome;
  QCoro::Task<> runner;
  // A QPointer turns null when the route is deleted, and view() then returns null instead of
  // following a dangling pointer.
  QPointer<OverlayRoute> route;
  ReportSheetView* view() const { return route ? route->findChild<ReportSheetView*>() : nullptr; }
};

}  // namespace report_sheets_test

namespace rs = report_sheets_test;

// Qt Test runs init and cleanup around each test function and each of its data rows, so every case
// starts with its own server, sign-in and clock. The sheet tests register answers with rsServe or
// a handler of their own, call openSheet, wait for a shown state and then compare the recorded
// requests. fastMovingRowTexts needs no sheet and lays out a row directly.
class TstReportSheets : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the server must exist before its address becomes the API base, and the
  // clock must be fixed before the period is resolved at the end.
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _clock = std::make_unique<ClockOverride>(rs::kRsNow);
    signInStoreAdmin(*_env, 5);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    // With the clock at 14 March 2025 this gives the whole month, 1 to 31 March, which the
    // expected queries spell out.
    _period = AppDateRangePresetX::resolve(AppDateRangePreset::thisMonth);
  }
  // Undoes init in reverse. The sheet is closed first, while the server, sign-in and clock its
  // task may still use are alive.
  void cleanup() {
    closeSheet();
    _clock.reset();
    _env.reset();
    _server.reset();
    _timings.reset();
    Toaster::clearHistory();
  }

  // Opening asks page 1; scrolling to the end asks page 2 and inserts its rows; the subtitle
  // counts the total; the side panel is 560 wide, the phone form fills the height.
  void opensAndPages_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("subtitle");
    // Shared by all the expected queries, and follows from the clock fixed in init.
    const QString march = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31&");
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      const char* form = size.width() > 900 ? "side panel" : "sheet";
      QTest::addRow("items, %s", form) << "items" << size << "/sales-summary/top-products?" + march + "page=1&limit=30"
                                       << QStringLiteral("This Month \u00B7 45 products");
      QTest::addRow("categories, %s", form)
          << "categories" << size << "/sales-summary/sold-by-category?" + march + "page=1&limit=30"
          << QStringLiteral("This Month \u00B7 45 categories");
      // This list sends limit before page, unlike the other two. The strings are compared exactly,
      // so the order here has to match.
      QTest::addRow("fast moving, %s", form)
          << "fast" << size << "/inventory-report/top-fast-moving?" + march + "limit=20&page=1"
          << QStringLiteral("This Month \u00B7 45 items");
    }
  }
  void opensAndPages() {
    QFETCH(QString, member);
    QFETCH(QSize, size);
    QFETCH(QString, first);
    QFETCH(QString, subtitle);
    const rs::RsMember m = rs::rsMember(member);
    rs::rsServe(*_server, m.path, 45);
    ReportSheetView* view = openSheet(member, size);
    QVERIFY(view);
    // The rows arrive through the event loop, so the state is polled for up to five seconds
    // instead of being checked at once.
    QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::rows; }, 5000));
    QCOMPARE(rs::rsAsked(*_server), QStringList{first});
    // Only the first page is loaded at this point, 30 or 20 rows, while the subtitle already
    // counts all 45 from the reply's total.
    QCOMPARE(view->model()->rowCount(), int(m.perPage));
    QCOMPARE(view->_subtitle(), subtitle);
    if (size.width() > 900) {
      auto* panel = _open->route->findChild<AppRightSidebarPanel*>();
      QVERIFY(panel);
      QCOMPARE(panel->panelWidth(), 560.0);
      QCOMPARE(panel->options().minWidth, 420.0);
      QCOMPARE(view->sidebarHeader()->titleBlock()->subtitleLabel()->text(), subtitle);
    } else {
      QVERIFY(_open->route->findChild<AppDraggableSheet*>());
      QCOMPARE(view->subtitleLabel()->text(), subtitle);
      // On the 844 pixel high window the view must be taller than 675.2 pixels.
      QVERIFY(view->height() > size.height() * 0.8);
    }
    // Row ids count from zero, so the third row ends in "_row_2".
    QCOMPARE(view->model()->data(view->model()->index(2), ListRoles::automationId).toString(),
             ReportSheetView::idPrefix(m.sheet) + QStringLiteral("_row_2"));

    // Forgets the first page's request, so the final comparison sees only what scrolling asked
    // for.
    _server->clearRequests();
    PagedPaintedListView* list = view->listView();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // Pages of 30 end at min(45, 60) = 45 rows, the full list. Pages of 20 end at min(45, 40) =
    // 40, with a third page still to come.
    QVERIFY(QTest::qWaitFor([&] { return view->model()->rowCount() == int(std::min<qint64>(45, 2 * m.perPage)); }, 5000));
    QString next = first;
    next.replace(QStringLiteral("page=1"), QStringLiteral("page=2"));
    // Exactly one entry is expected, so a page asked twice, or page 3 asked too early, fails here.
    QCOMPARE(rs::rsAsked(*_server), QStringList{next});
  }

  // A failed first page shows the sheet's error text; "Retry" asks once more and shows the rows.
  void failedFirstPageRetries() {
    rs::rsServe(*_server, "/sales-summary/top-products", 3, true);
    ReportSheetView* view = openSheet("items", {1366, 768});
    QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::error; }, 5000));
    QCOMPARE(view->errorView()->messageLabel()->text(), QStringLiteral("Failed to load sold items"));
    QVERIFY(view->errorView()->isVisible());
    // With no rows loaded there is nothing to print, so the button stays disabled until the retry
    // succeeds.
    QVERIFY(!view->printButton()->isEnabled());
    _server->clearRequests();
    // Registers the same path again, now answering with three rows, before "Retry" is pressed.
    rs::rsServe(*_server, "/sales-summary/top-products", 3);
    OutlineButton* retry = view->errorView()->retryButton();
    QVERIFY(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::rows; }, 5000));
    QCOMPARE(rs::rsAsked(*_server).size(), 1);
    QVERIFY(view->printButton()->isEnabled());
  }

  // Rows are laid out once and kept while scrolling; a refresh that brings other rows lays them
  // out anew: the first row's name now takes two lines, so the row grows, and the next keeps its
  // height.
  void refreshedRowsAreLaidOutAnew() {
    // Serves three rows in which only the first name varies. The inner lambda copies firstName,
    // because the reference points to a temporary string that is gone once serve returns.
    const auto serve = [this](const std::string& firstName) {
      _server->on("GET", rs::kRsBase + "/sales-summary/top-products").respond([firstName](const RecordedRequest&) {
        Json rows = Json::array();
        for (int i = 0; i < 3; ++i) {
          const std::string name = i == 0 ? firstName : "Row " + std::to_string(i + 1);
          rows.push_back(Json{{"rank", i + 1}, {"name", name}, {"product_name", name}, {"qty_sold", 3},
                              {"revenue", 120.5}, {"unit", "pcs"}});
        }
        return std::pair<int, Json>(200, Json{{"data", Json{{"data", rows}, {"total", 3}, {"page", 1},
                                                             {"limit", 30}, {"total_pages", 1}}}});
      });
    };
    serve("Rice");
    ReportSheetView* view = openSheet("items", {1366, 768});
    QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::rows; }, 5000));
    PagedPaintedListView* list = view->listView();
    // Measures the row as the view places it, so a layout kept from the old data would show up as
    // an unchanged height.
    const auto rowHeight = [&](int row) { return list->visualRect(view->model()->index(row, 0)).height(); };
    const int oneLine = rowHeight(0);
    QCOMPARE(rowHeight(1), oneLine);
    list->viewport()->grab();  // painted once, so the rows' layouts are kept

    serve("Premium Imported Extra Virgin Olive Oil Cold Pressed Glass Bottle One Litre Family Pack");
    // The task is kept in a local so its end can be polled. The shown state alone proves nothing
    // here, as it may still be rows from the first load.
    QCoro::Task<void> reload = view->_load();
    QVERIFY(QTest::qWaitFor([&] { return reload.isReady() && view->shown() == ReportSheetView::Shown::rows; }, 5000));
    // Polled too, so a view that lays out its rows shortly after the data changes still passes.
    QVERIFY(QTest::qWaitFor([&] { return rowHeight(0) > oneLine; }, 2000));
    QCOMPARE(rowHeight(1), oneLine);
  }

  // No sales: the empty text with the period's phrase, no count, print disabled.
  void emptyPeriod_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("empty");
    QTest::newRow("items") << "items" << "Nothing sold this month";
    QTest::newRow("categories") << "categories" << "Nothing sold this month";
    QTest::newRow("fast moving") << "fast" << "No fast moving items";
  }
  void emptyPeriod() {
    QFETCH(QString, member);
    QFETCH(QString, empty);
    // A total of 0 gives a successful reply with no rows, which must lead to the empty state and
    // not to the error.
    rs::rsServe(*_server, rs::rsMember(member).path, 0);
    ReportSheetView* view = openSheet(member, {390, 844});
    QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::empty; }, 5000));
    QCOMPARE(view->listView()->emptyState().text, empty);
    QCOMPARE(view->subtitleLabel()->text(), QStringLiteral("This Month"));
    // The print check applies only where the view has such a button.
    if (view->printButton()) QVERIFY(!view->printButton()->isEnabled());
  }

  // "Print list": with every page loaded no request and one dialog job; with pages to come one
  // request of page 1 with the total as its limit. A second press while printing adds nothing.
  void printsTheWholeList_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("job");
    const QString march = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31&");
    // 12 rows fit in the first page of 30, so printing needs no further request.
    QTest::newRow("items, one page") << "items" << qint64(12) << QStringList{}
                                     << QStringLiteral("Items Sold \u2014 This Month");
    // 75 rows make three pages of 30. Printing asks for them in one request with limit=75 instead
    // of fetching pages 2 and 3.
    QTest::newRow("items, more pages") << "items" << qint64(75)
                                       << QStringList{"/sales-summary/top-products?" + march + "page=1&limit=75"}
                                       << QStringLiteral("Items Sold \u2014 This Month");
    // 41 is one more than two pages of 20, and again the total becomes the limit.
    QTest::newRow("fast moving, more pages")
        << "fast" << qint64(41) << QStringList{"/inventory-report/top-fast-moving?" + march + "limit=41&page=1"}
        << QStringLiteral("Fast Moving Items \u2014 This Month");
  }
  void printsTheWholeList() {
    QFETCH(QString, member);
    QFETCH(qint64, total);
    QFETCH(QStringList, asked);
    QFETCH(QString, job);
    CapturingPrintingClient printing;
    PrintingClient::setCurrent(&printing);
    // QVERIFY and QCOMPARE return from the test on failure, so a destructor does the reset.
    // Declared after printing, it runs first and the global pointer never outlives the client.
    struct Restore {
      ~Restore() { PrintingClient::setCurrent(nullptr); }
    } restore;
    rs::rsServe(*_server, rs::rsMember(member).path, total);
    ReportSheetView* view = openSheet(member, {1366, 768});
    QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::rows; }, 5000));
    // Drops the request made on opening, so only those caused by printing are compared.
    _server->clearRequests();
    CompactIconButton* print = view->printButton();
    QVERIFY(print && print->isEnabled());
    QCOMPARE(print->toolTip(), QStringLiteral("Print list"));
    QTest::mouseClick(print, Qt::LeftButton);
    // While the whole list is fetched the button spins and a second press adds nothing.
    if (!asked.isEmpty()) {
      // Checked only when a request is expected; with the whole list loaded the job may already be
      // over by now.
      QVERIFY(view->isPrinting());
      QVERIFY(print->isBusy());
      QTest::mouseClick(print, Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitFor([&] { return !view->isPrinting(); }, 10000));
    // A second press that got through would show as an extra request here or an extra job below.
    QCOMPARE(rs::rsAsked(*_server), asked);
    QCOMPARE(printing.jobs.size(), 1);
    QCOMPARE(printing.jobs[0].op, QStringLiteral("dialog"));
    QCOMPARE(printing.jobs[0].jobName, job);
    QVERIFY(!print->isBusy());
  }

  // The fast movers' card: quantities cut to their integer part with the unit when set; on a
  // phone the variant on its own line unless it repeats the product's name.
  void fastMovingRowTexts_data() {
    QTest::addColumn<double>("stockIn");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("combined");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("variantLine");  // empty: none
    // 12.75 must read 12, not 13: the fraction is dropped, not rounded.
    QTest::newRow("phone, own variant") << 12.75 << "pcs" << "1.5 L" << false << "In 12 pcs" << "1.5 L";
    // "COLA" against the product name "Cola" shows that the comparison ignores case. With no unit
    // the text ends after the number.
    QTest::newRow("phone, variant repeats the name") << 3.0 << "" << "COLA" << false << "In 3" << "";
    // 0.99 is cut to 0 and still shown with its unit. In the combined form the variant gets no
    // line of its own.
    QTest::newRow("desktop, one name") << 0.99 << "kg" << "1.5 L" << true << "In 0 kg" << "";
  }
  void fastMovingRowTexts() {
    QFETCH(double, stockIn);
    QFETCH(QString, unit);
    QFETCH(QString, variant);
    QFETCH(bool, combined);
    QFETCH(QString, in);
    QFETCH(QString, variantLine);
    FastMovingProduct item;
    item.rank = 1;
    item.productName = QStringLiteral("Cola");
    item.variantName = variant;
    // An empty column leaves the unit unset, so the row is tested without one rather than with an
    // empty string.
    if (!unit.isEmpty()) item.unit = unit;
    item.stockIn = stockIn;
    item.stockOut = 4.5;
    const FastMovingRow row{item, Qt::green, Qt::black, Qt::gray, combined};
    const FastMovingRowLayout layout = row.layout(360);
    QCOMPARE(layout.stockIn, in);
    QCOMPARE(layout.stockOut, unit.isEmpty() ? QStringLiteral("Out 4") : QStringLiteral("Out 4 ") + unit);
    QCOMPARE(layout.variant.value_or(QString()), variantLine);
    // The name may wrap over several lines, so they are joined again with spaces before comparing.
    // The combined flag decides which of the two names is expected.
    QCOMPARE(layout.nameLines.join(QLatin1Char(' ')), combined ? item.displayName() : item.displayNameWithoutVariant());
    QVERIFY(layout.height() > 0);
  }

  void screenshots() {
    // Declared before the theme service, so the temporary preferences outlive it.
    TempPreferences prefs;
    ThemeService theme;
    const Screenshots shots{QStringLiteral("report_sheets")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      useScreenshotTheme(theme, dark);
      for (const QString member : {QStringLiteral("items"), QStringLiteral("fast")}) {
        // The new server is built before the old one is destroyed, so its address differs and the
        // API base must be set again. Its request list and handlers start empty.
        _server = std::make_unique<FakeRestServer>();
        QVERIFY(useApiBase(_server->apiUrl()));
        rs::rsServe(*_server, rs::rsMember(member).path, 45);
        ReportSheetView* view = openSheet(member, size);
        QVERIFY(QTest::qWaitFor([&] { return view->shown() == ReportSheetView::Shown::rows; }, 5000));
        shots.grab(_window->window.get(), member, size, dark);
        // Closes the sheet before the next round replaces the server it talks to.
        closeSheet();
      }
    });
  }

 private:
  // The window goes, and the sheet's task ends (it writes its outcome) before its holder goes.
  void closeSheet() {
    _window.reset();
    // Waiting also runs the event loop, which lets the task notice the closed window and finish.
    if (_open) QTest::qWaitFor([this] { return _open->outcome.finished; }, 3000);
    _open.reset();
  }

  // Closes any earlier sheet, opens the named one over a new window and returns its view. The
  // result is null when no route appears within three seconds or the route holds no such view.
  // Rows may not have arrived yet, so callers wait on shown(). The server's answers must be
  // registered beforehand, since opening already asks for page 1.
  ReportSheetView* openSheet(const QString& member, QSize size) {
    closeSheet();
    _window = std::make_unique<OverlayTestWindow>(size);
    _open = std::make_unique<rs::RsOpen>();
    QWidget* context = _window->window.get();
    QCoro::Task<void> task;
    if (member == QLatin1String("items")) task = ItemsSoldSheet::show(context, _period);
    else if (member == QLatin1String("categories")) task = SoldByCategorySheet::show(context, _period);
    else task = FastMovingItemsSheet::show(context, _period);
    // The outcome's address is handed to the running task, which is why closeSheet waits for it to
    // finish before resetting _open.
    _open->runner = captureTask(std::move(task), &_open->outcome);
    if (!QTest::qWaitFor([this] { return _window->topRoute() != nullptr; }, 3000)) return nullptr;
    _open->route = _window->topRoute();
    QTest::qWait(50);
    return _open->view();
  }

  AppDateRange _period;
  std::unique_ptr<TimingsOverride> _timings;
  // Replaced during the screenshots test, so helpers take it as an argument or read this member
  // anew and keep no reference to it.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<OverlayTestWindow> _window;
  std::unique_ptr<rs::RsOpen> _open;
};

// The test class is declared in this .cpp and uses Q_OBJECT, so its moc output has to be included
// below.
TAVORO_TEST_MAIN(TstReportSheets)
#include "tst_report_sheets.moc"
