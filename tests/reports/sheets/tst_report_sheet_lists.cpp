// The drill-down sheets' paged lists against the fake server: each list's exact first and next
// requests (the dates of its period, or the fast movers' fixed range when the period is open) and
// the next page inserted into the model row by row; a failed first page and a failed next page
// asked again; a next page overtaken by a refresh; the rows a print gets (the loaded ones, or one
// request of page 1 with the total as its limit) and its failure. Then the sheets' subtitles and
// empty texts as tables.
#include "screens/admin/reports/sheets/report_sheet_list_controllers.h"

#include "app/helpers/app_clock.h"
#include "auth_test_env.h"
#include "shared/lists/paginated_list_model.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace report_sheet_lists_test {

const QByteArray kSheetListsBase = "/admin/5/reports";
const AppDateRange kSheetListsMarch(QDate(2025, 3, 1), QDate(2025, 3, 31));

// What the fake server's list holds: `rows` rows in all, told as `total` over `totalPages`
// pages (a server may report a total that does not match its rows).
struct SheetListsServed {
  qint64 rows = 0;
  qint64 total = 0;
  qint64 totalPages = 1;
};

qint64 sheetListsQueryNumber(const RecordedRequest& request, const char* key) {
  for (const auto& [name, value] : request.queryItems())
    if (name == QLatin1String(key)) return value.toLongLong();
  return 0;
}

// Each row carries the fields of all three lists; its name is `tag` + "p<page>-<index>".
Json sheetListsPage(const SheetListsServed& served, const RecordedRequest& request, const std::string& tag = {}) {
  const qint64 page = std::max<qint64>(1, sheetListsQueryNumber(request, "page"));
  const qint64 limit = sheetListsQueryNumber(request, "limit");
  const qint64 first = (page - 1) * limit;
  Json rows = Json::array();
  for (qint64 i = first; i < std::min(served.rows, first + limit); ++i) {
    const std::string name = tag + "p" + std::to_string(page) + "-" + std::to_string(i - first);
    rows.push_back(Json{{"rank", i + 1}, {"name", name}, {"category_name", name}, {"product_name", name}});
  }
  return Json{{"data", Json{{"data", rows}, {"total", served.total}, {"page", page}, {"limit", limit},
                            {"total_pages", served.totalPages}}}};
}

void sheetListsServe(FakeRestServer& server, const QByteArray& subPath, SheetListsServed served) {
  server.on("GET", kSheetListsBase + subPath).respond([served](const RecordedRequest& request) {
    return std::pair<int, Json>(200, sheetListsPage(served, request));
  });
}

// One fixed answer for every page (a route's handler wins over a plain reply, so it is one too).
void sheetListsAnswer(FakeRestServer& server, const QByteArray& subPath, int status, const Json& body) {
  server.on("GET", kSheetListsBase + subPath).respond([status, body](const RecordedRequest&) {
    return std::pair<int, Json>(status, body);
  });
}

// The requests since the last clear as path below the store's reports + "?" + query.
QStringList sheetListsAsked(const FakeRestServer& server) {
  QStringList asked;
  for (const RecordedRequest& request : server.requests()) {
    if (!request.path.startsWith(kSheetListsBase)) continue;
    QString line = QString::fromLatin1(request.path.mid(kSheetListsBase.size()));
    if (!request.query.isEmpty()) line += QLatin1Char('?') + QString::fromLatin1(request.query);
    asked << line;
  }
  return asked;
}

// The report answers the server has sent.
int sheetListsAnswers(const QSignalSpy& answered) {
  int count = 0;
  for (const QList<QVariant>& answer : answered)
    if (answer.at(1).toByteArray().startsWith(kSheetListsBase)) ++count;
  return count;
}

QStringList sheetListsToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

template <typename Row>
class SheetListsModel : public PaginatedListModel<Row> {
 public:
  using PaginatedListModel<Row>::PaginatedListModel;

 protected:
  QString automationId(const Row&, int row) const override { return QStringLiteral("sheet_row_%1").arg(row); }
  QVariant rowData(const Row&, int, int) const override { return {}; }
};

// One of the three lists behind one interface, with a model over it.
struct SheetListsDriver {
  QByteArray subPath;
  qint64 rowsPerPage = 0;
  std::unique_ptr<PaginatedListControllerBase> list;
  std::unique_ptr<PaginatedListModelBase> model;
  std::function<void()> load;     // the first page, afresh
  std::function<void()> loadMore;
  // The rows a print gets, counted; none when there are none to print.
  std::function<std::optional<qsizetype>()> rowsToPrint;
};

template <typename Controller, typename Row>
SheetListsDriver sheetListsDriverOf(const AppDateRange& period, QObject* context, const char* subPath) {
  auto* list = new Controller(period);
  SheetListsDriver driver;
  driver.subPath = subPath;
  driver.rowsPerPage = Controller::kRowsPerPage;
  driver.list.reset(list);
  driver.model = std::make_unique<SheetListsModel<Row>>(list, context);
  QPointer<QObject> ctx(context);
  driver.load = [list, ctx] { QVERIFY(awaitTask(list->load(ctx, std::nullopt, true)).finished); };
  driver.loadMore = [list, ctx] { QVERIFY(awaitTask(list->loadMore(ctx)).finished); };
  if constexpr (std::is_base_of_v<PrintableReportSheetList<Row>, Controller>) {
    driver.rowsToPrint = [list, ctx]() -> std::optional<qsizetype> {
      TaskOutcome<std::optional<QList<Row>>> outcome = awaitTask(list->rowsToPrint(ctx));
      if (!outcome.finished || outcome.error || !outcome.value || !*outcome.value) return std::nullopt;
      return (*outcome.value)->size();
    };
  }
  return driver;
}

SheetListsDriver sheetListsDriver(const QString& member, const AppDateRange& period, QObject* context) {
  if (member == QLatin1String("items"))
    return sheetListsDriverOf<ItemsSoldListController, SoldItem>(period, context, "/sales-summary/top-products");
  if (member == QLatin1String("categories"))
    return sheetListsDriverOf<SoldByCategoryListController, SoldCategory>(period, context,
                                                                         "/sales-summary/sold-by-category");
  return sheetListsDriverOf<FastMovingListController, FastMovingProduct>(period, context,
                                                                        "/inventory-report/top-fast-moving");
}

class TstReportSheetLists : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _clock = std::make_unique<ClockOverride>(QDateTime(QDate(2025, 3, 1), QTime(2, 0), Qt::UTC));
    signInStoreAdmin(*_env, 5);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    _context.reset();
    _clock.reset();
    _env.reset();
    _server.reset();
    Toaster::clearHistory();
  }

  void requests_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QDate>("start");  // invalid: none
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    const QDate none;
    const QDate march1(2025, 3, 1), march31(2025, 3, 31);
    const QString items = QStringLiteral("/sales-summary/top-products?");
    const QString categories = QStringLiteral("/sales-summary/sold-by-category?");
    const QString fast = QStringLiteral("/inventory-report/top-fast-moving?");
    const QString march = QStringLiteral("start_date=2025-03-01&end_date=2025-03-31&");
    // The machine's date, not the UTC or the company's 1 March.
    const QString fixed = QStringLiteral("start_date=2000-01-01&end_date=2025-02-28&");
    QTest::newRow("items sold, March") << "items" << march1 << march31 << items + march + "page=1&limit=30"
                                       << items + march + "page=2&limit=30";
    QTest::newRow("items sold, all time") << "items" << none << none << items + "page=1&limit=30"
                                          << items + "page=2&limit=30";
    QTest::newRow("items sold, start only") << "items" << march1 << none
                                            << items + "start_date=2025-03-01&page=1&limit=30"
                                            << items + "start_date=2025-03-01&page=2&limit=30";
    QTest::newRow("sold by category, March") << "categories" << march1 << march31
                                             << categories + march + "page=1&limit=30"
                                             << categories + march + "page=2&limit=30";
    QTest::newRow("sold by category, all time") << "categories" << none << none << categories + "page=1&limit=30"
                                                << categories + "page=2&limit=30";
    QTest::newRow("fast moving, March") << "fast" << march1 << march31 << fast + march + "limit=20&page=1"
                                        << fast + march + "limit=20&page=2";
    QTest::newRow("fast moving, all time") << "fast" << none << none << fast + fixed + "limit=20&page=1"
                                           << fast + fixed + "limit=20&page=2";
    QTest::newRow("fast moving, end only") << "fast" << none << march31 << fast + fixed + "limit=20&page=1"
                                           << fast + fixed + "limit=20&page=2";
  }
  // The first page, then the next one: each request exactly, the rows of a page inserted after
  // those loaded (no reset), and paging ending on the last page.
  void requests() {
    QFETCH(QString, member);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, first);
    QFETCH(QString, next);
    const AppDateRange period(start, end);  // an invalid date is a missing end
    SheetListsDriver sheet = sheetListsDriver(member, period, _context.get());
    const qint64 size = sheet.rowsPerPage;
    sheetListsServe(*_server, sheet.subPath, {2 * size, 2 * size, 2});

    sheet.load();
    QCOMPARE(sheetListsAsked(*_server), QStringList{first});
    QCOMPARE(sheet.model->rowCount(), int(size));
    QVERIFY(sheet.model->canFetchMore({}));

    QSignalSpy inserted(sheet.model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(sheet.model.get(), &QAbstractItemModel::modelReset);
    _server->clearRequests();
    sheet.loadMore();
    QCOMPARE(sheetListsAsked(*_server), QStringList{next});
    QCOMPARE(reset.count(), 0);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.front().at(1).toInt(), int(size));
    QCOMPARE(inserted.front().at(2).toInt(), int(2 * size - 1));
    QCOMPARE(sheet.model->rowCount(), int(2 * size));
    QCOMPARE(sheet.list->total(), 2 * size);

    _server->clearRequests();
    QVERIFY(!sheet.model->canFetchMore({}));
    sheet.loadMore();
    QVERIFY(sheetListsAsked(*_server).isEmpty());
  }

  // A failed first page is the list's error state (the sheet's error text with "Retry"), not
  // its empty text; "Retry" loads it.
  void failedFirstPage() {
    SheetListsDriver sheet = sheetListsDriver(QStringLiteral("items"), kSheetListsMarch, _context.get());
    sheetListsAnswer(*_server, sheet.subPath, 500, Json{{"message", "Reports are down"}});
    sheet.load();
    QCOMPARE(sheet.model->state(), PaginatedListModelBase::State::error);
    QCOMPARE(sheet.model->rowCount(), 0);
    QVERIFY(sheetListsToasts().contains(QStringLiteral("Reports are down")));

    sheetListsServe(*_server, sheet.subPath, {5, 5, 1});
    sheet.load();
    QCOMPARE(sheet.model->state(), PaginatedListModelBase::State::ready);
    QCOMPARE(sheet.model->rowCount(), 5);
  }

  // A failed next page keeps the rows and the position; the next ask is for that same page.
  void failedNextPageAskedAgain() {
    SheetListsDriver sheet = sheetListsDriver(QStringLiteral("fast"), kSheetListsMarch, _context.get());
    int pageTwoAsks = 0;
    const SheetListsServed served{50, 50, 3};
    _server->on("GET", kSheetListsBase + sheet.subPath).respond([&pageTwoAsks, served](const RecordedRequest& r) {
      if (sheetListsQueryNumber(r, "page") == 2 && ++pageTwoAsks == 1)
        return std::pair<int, Json>(500, Json{{"message", "Reports are down"}});
      return std::pair<int, Json>(200, sheetListsPage(served, r));
    });
    sheet.load();
    sheet.loadMore();
    QCOMPARE(sheet.model->rowCount(), 20);
    QCOMPARE(sheet.list->page(), qint64(1));
    QCOMPARE(sheet.model->state(), PaginatedListModelBase::State::ready);
    QVERIFY(sheet.model->canFetchMore({}));
    QVERIFY(sheetListsToasts().contains(QStringLiteral("Reports are down")));

    sheet.loadMore();
    const QString march = QStringLiteral("/inventory-report/top-fast-moving?start_date=2025-03-01&end_date=2025-03-31");
    QCOMPARE(sheetListsAsked(*_server),
             QStringList({march + "&limit=20&page=1", march + "&limit=20&page=2", march + "&limit=20&page=2"}));
    QCOMPARE(sheet.model->rowCount(), 40);
    QCOMPARE(sheet.list->page(), qint64(2));
  }

  // A refresh while a next page is on its way: the late page is not appended to the new list.
  void refreshDuringNextPage() {
    SoldByCategoryListController list(kSheetListsMarch);
    SheetListsModel<SoldCategory> model(&list, _context.get());
    std::string tag = "a-";
    const SheetListsServed served{90, 90, 3};
    FakeRestServer::Route& route = _server->on("GET", kSheetListsBase + "/sales-summary/sold-by-category");
    route.respond([&tag, served](const RecordedRequest& r) {
      return std::pair<int, Json>(200, sheetListsPage(served, r, tag));
    });
    QVERIFY(awaitTask(list.load(_context.get())).finished);
    QCOMPARE(list.items().front().categoryName, QStringLiteral("a-p1-0"));

    QSignalSpy answered(_server.get(), &FakeRestServer::answered);
    route.delay(400ms);
    list.startLoadMore(_context.get());
    QTRY_COMPARE(sheetListsAsked(*_server).size(), qsizetype(2));
    QVERIFY(list.isLoadingMore());
    route.delay(0ms);
    tag = "b-";
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVERIFY(awaitTask(list.load(_context.get(), std::nullopt, true)).finished);
    QTRY_COMPARE(sheetListsAnswers(answered), 2);  // the late page too
    QTest::qWait(20);

    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 30);
    QCOMPARE(list.items().front().categoryName, QStringLiteral("b-p1-0"));
    QCOMPARE(list.items().back().categoryName, QStringLiteral("b-p1-29"));
    QCOMPARE(list.page(), qint64(1));
    QVERIFY(!list.isLoading() && !list.isLoadingMore());
  }

  void printRows_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("totalPages");
    QTest::addColumn<int>("scrolls");   // next pages loaded before printing
    QTest::addColumn<QString>("asked");  // the one request of the print, "" for none
    QTest::addColumn<qsizetype>("printed");
    const QDate march1(2025, 3, 1), march31(2025, 3, 31), none;
    const QString items = QStringLiteral("/sales-summary/top-products?start_date=2025-03-01&end_date=2025-03-31");
    const QString fast = QStringLiteral("/inventory-report/top-fast-moving?");
    QTest::newRow("items sold, one page") << "items" << march1 << march31 << qint64(25) << qint64(25) << qint64(1)
                                          << 0 << "" << qsizetype(25);
    QTest::newRow("items sold, pages to come") << "items" << march1 << march31 << qint64(75) << qint64(75)
                                               << qint64(3) << 0 << items + "&page=1&limit=75" << qsizetype(75);
    QTest::newRow("items sold, pages to come, total 0")
        << "items" << march1 << march31 << qint64(45) << qint64(0) << qint64(2) << 0 << items + "&page=1&limit=30"
        << qsizetype(30);
    QTest::newRow("fast moving, all time, pages to come")
        << "fast" << none << none << qint64(50) << qint64(50) << qint64(3) << 0
        << fast + "start_date=2000-01-01&end_date=2025-02-28&limit=50&page=1" << qsizetype(50);
    QTest::newRow("fast moving, total 0") << "fast" << march1 << march31 << qint64(30) << qint64(0) << qint64(2)
                                          << 0 << fast + "start_date=2025-03-01&end_date=2025-03-31&limit=20&page=1"
                                          << qsizetype(20);
    QTest::newRow("fast moving, scrolled to the end") << "fast" << none << none << qint64(30) << qint64(30)
                                                      << qint64(2) << 1 << "" << qsizetype(30);
  }
  // The rows a print gets: the loaded ones without a request once every page is in, else those of
  // one request of page 1 with the total as its limit (rows per page for a total below 1).
  void printRows() {
    QFETCH(QString, member);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(qint64, rows);
    QFETCH(qint64, total);
    QFETCH(qint64, totalPages);
    QFETCH(int, scrolls);
    QFETCH(QString, asked);
    QFETCH(qsizetype, printed);
    const AppDateRange period(start, end);  // an invalid date is a missing end
    SheetListsDriver sheet = sheetListsDriver(member, period, _context.get());
    sheetListsServe(*_server, sheet.subPath, {rows, total, totalPages});
    sheet.load();
    for (int i = 0; i < scrolls; ++i) sheet.loadMore();
    const qsizetype loaded = sheet.list->itemCount();
    _server->clearRequests();

    QCOMPARE(sheet.rowsToPrint().value_or(-1), printed);
    QCOMPARE(sheetListsAsked(*_server), asked.isEmpty() ? QStringList() : QStringList{asked});
    QCOMPARE(sheet.list->itemCount(), loaded);  // the sheet's own rows stay as they were
  }

  // A failed or empty fetch of the whole list prints nothing and says so; with no row loaded
  // nothing is asked.
  void printFailure() {
    SheetListsDriver sheet = sheetListsDriver(QStringLiteral("items"), kSheetListsMarch, _context.get());
    QVERIFY(!sheet.rowsToPrint());
    QVERIFY(sheetListsAsked(*_server).isEmpty());

    sheetListsServe(*_server, sheet.subPath, {60, 60, 2});
    sheet.load();
    sheetListsAnswer(*_server, sheet.subPath, 500, Json{{"message", "Reports are down"}});
    _server->clearRequests();
    Toaster::clearHistory();
    QVERIFY(!sheet.rowsToPrint());
    QCOMPARE(sheetListsAsked(*_server).size(), qsizetype(1));
    QCOMPARE(sheetListsToasts(), QStringList({QStringLiteral("Reports are down"),
                                               QStringLiteral("Could not prepare the list for printing.")}));
    QCOMPARE(sheet.model->rowCount(), 30);

    // An answer without rows though rows were shown (the store's list emptied meanwhile).
    sheetListsAnswer(*_server, sheet.subPath, 200, Json{{"data", Json{{"data", Json::array()}}}});
    Toaster::clearHistory();
    QVERIFY(!sheet.rowsToPrint());
    QCOMPARE(sheetListsToasts(), QStringList{QStringLiteral("Could not prepare the list for printing.")});
  }

  void subtitles_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("subtitle");
    const QDate march1(2025, 3, 1), march31(2025, 3, 31), none;
    const int items = int(ReportSheet::itemsSold), categories = int(ReportSheet::soldByCategory),
              fast = int(ReportSheet::fastMoving);
    QTest::newRow("1 product") << items << march1 << march31 << qint64(1) << "This Month · 1 product";
    QTest::newRow("42 categories") << categories << march1 << march31 << qint64(42) << "This Month · 42 categories";
    QTest::newRow("7 items") << fast << march1 << march31 << qint64(7) << "This Month · 7 items";
    QTest::newRow("1 category") << categories << march1 << march31 << qint64(1) << "This Month · 1 category";
    QTest::newRow("1 item, all time") << fast << none << none << qint64(1) << "All Time · 1 item";
    QTest::newRow("total 0") << items << march1 << march31 << qint64(0) << "This Month";
    QTest::newRow("all time, none") << fast << none << none << qint64(0) << "All Time";
    QTest::newRow("custom range") << items << QDate(2025, 2, 3) << QDate(2025, 2, 9) << qint64(12)
                                  << "Feb 3 - Feb 9, 2025 · 12 products";
  }
  void subtitles() {
    QFETCH(int, sheet);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(qint64, total);
    QFETCH(QString, subtitle);
    const AppDateRange period(start, end);  // an invalid date is a missing end
    QCOMPARE(reportSheetSubtitle(ReportSheet(sheet), period, total), subtitle);
  }

  void emptyTexts_data() {
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("text");
    const int items = int(ReportSheet::itemsSold), categories = int(ReportSheet::soldByCategory);
    const QDate march1(2025, 3, 1);
    QTest::newRow("this month") << items << march1 << QDate(2025, 3, 31) << "Nothing sold this month";
    QTest::newRow("today") << categories << march1 << march1 << "Nothing sold today";
    QTest::newRow("one day") << items << QDate(2025, 3, 4) << QDate(2025, 3, 4) << "Nothing sold on Mar 4, 2025";
    QTest::newRow("custom range") << categories << QDate(2025, 2, 3) << QDate(2025, 2, 9)
                                  << "Nothing sold from Feb 3 - Feb 9, 2025";
    QTest::newRow("fast movers") << int(ReportSheet::fastMoving) << march1 << QDate(2025, 3, 31)
                                 << "No fast moving items";
  }
  void emptyTexts() {
    QFETCH(int, sheet);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, text);
    QCOMPARE(reportSheetEmptyText(ReportSheet(sheet), AppDateRange(start, end)), text);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<ClockOverride> _clock;
  std::unique_ptr<QObject> _context;
};

}  // namespace report_sheet_lists_test

TAVORO_TEST_MAIN(report_sheet_lists_test::TstReportSheetLists)
#include "tst_report_sheet_lists.moc"
