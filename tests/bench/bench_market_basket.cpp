// The market basket page with 2,000 suggested bundles from a fake server on 127.0.0.1.
// Desktop (1366 x 768): 30 keywords typed into the bundle table's search, each from the first key
// to the filtered table painted (the table's pause set to 0, so the clock holds the work, not the
// wait), beside a bare QTableView over a QSortFilterProxyModel of the same names whose search box
// filters on a 0 ms timer, typed the same way in the same run. Phone (390 x 844): the cards
// scrolled top to bottom beside a bare QListView of the same titles in rows of the same heights.
// Not a test: scripts/bench-market-basket builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "reply_paint_bench.h"
#include "screens/admin/market_basket/market_basket_screen.h"
#include "screens/admin/market_basket/widgets/market_basket_desktop_body.h"
#include "screens/admin/market_basket/widgets/market_basket_phone_body.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/desktop/datatable/app_data_table.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kMbBundles = 2000;
const char* const kMbWords[] = {"Milk", "Bread", "Rice", "Coffee", "Sugar", "Soap", "Noodles", "Eggs", "Butter",
                                "Cheese", "Juice", "Water", "Tuna", "Sardines", "Oil", "Vinegar", "Salt", "Pepper",
                                "Flour", "Tea"};
constexpr int kMbWordCount = int(sizeof kMbWords / sizeof *kMbWords);

QString mbProductName(int i) {
  return QStringLiteral("%1 %2 %3g").arg(QLatin1String(kMbWords[i % kMbWordCount])).arg(i % 37).arg(100 + i % 9 * 50);
}

// Bundle i: two to five products, ids 1..600, no pictures (the tiles are painted).
Json mbAnalysis() {
  Json bundles = Json::array();
  for (int i = 0; i < kMbBundles; ++i) {
    Json products = Json::array();
    for (int p = 0; p < 2 + i % 4; ++p) {
      const int id = 1 + (i * 7 + p * 131) % 600;
      products.push_back(Json{{"product_id", std::to_string(id)}, {"name", mbProductName(id).toStdString()}});
    }
    bundles.push_back(Json{{"products", products}, {"buy_rate", 1 + i % 60}, {"potential_revenue", 100.0 + i * 3.25}});
  }
  return Json{{"message", "ok"},
              {"data", Json{{"analysis", Json{{"total_transactions", 9000},
                                              {"unique_products", 600},
                                              {"avg_basket_size", 3.2},
                                              {"suggested_bundles", bundles}}}}}};
}

// The 30 keywords: whole words, word and number, and rare ones.
QStringList mbKeywords() {
  QStringList out;
  for (int i = 0; i < 30; ++i) {
    if (i % 3 == 0) out << QString::fromLatin1(kMbWords[i % kMbWordCount]).toLower();
    else if (i % 3 == 1) out << QStringLiteral("%1 %2").arg(QLatin1String(kMbWords[i % kMbWordCount])).arg(i % 37);
    else out << QStringLiteral("%1g").arg(100 + i % 9 * 50);
  }
  return out;
}

struct MbFilterRun {
  MsSamples ms;
  bool ok = true;
};

// Empties `box` and lets the full list settle, then types `keyword` into it and waits (10 s at
// most) for a paint of `view` after its model changed to `rows` rows: the milliseconds from the
// first key, or -1.
double mbTypeToPaint(PaintWatchApp& app, QLineEdit* box, QAbstractItemView* view, const QString& keyword,
                     int rows) {
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  settle(20);
  qint64 modelChangedNs = -1;
  QObject hook;
  QAbstractItemModel* model = view->model();
  const auto changed = [&] { modelChangedNs = app.clock->nsecsElapsed(); };
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::dataChanged, &hook, changed);
  app.watched = view->viewport();
  app.lastPaintDoneNs = -1;
  const qint64 started = app.clock->nsecsElapsed();
  QTest::keyClicks(box, keyword);
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 2);
    if (modelChangedNs >= 0 && app.lastPaintDoneNs > modelChangedNs && model->rowCount() == rows) break;
  }
  app.watched = nullptr;
  if (model->rowCount() != rows || app.lastPaintDoneNs <= modelChangedNs) return -1;
  return double(app.lastPaintDoneNs - started) / 1e6;
}

// The rows the page keeps for `keyword`: a product name holds it, ignoring case.
int mbExpectedRows(const Json& analysis, const QString& keyword) {
  int rows = 0;
  for (const Json& bundle : analysis["data"]["analysis"]["suggested_bundles"]) {
    for (const Json& product : bundle["products"]) {
      if (QString::fromStdString(product["name"].get<std::string>()).contains(keyword, Qt::CaseInsensitive)) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

void mbPrint(const char* name, const MsSamples& samples) {
  std::printf("%-22s%12.3f%12.3f\n", name, samples.median(), samples.worst());
}

}  // namespace

int main(int argc, char** argv) {
  PaintWatchApp app(argc, argv);
  QElapsedTimer clock;
  clock.start();
  app.clock = &clock;
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  const Json reply = mbAnalysis();
  server.on("POST", "/admin/7/analytics/market-basket/analyze").reply(200, reply);
  signInBenchAdmin(7);
  Timings quick = timings();
  quick.datatableSearchDebounce = Milliseconds(0);
  TimingsOverride noPause(quick);
  const QStringList keywords = mbKeywords();

  // The page's table.
  QWidget* window = benchWindow("market basket", QSize(1366, 768));
  auto* screen = new MarketBasketScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 20000 && (!screen->desktopBody() ||
                                    screen->desktopBody()->table()->body()->model()->rowCount() < kMbBundles))
    settle(1);
  if (!screen->desktopBody() || screen->desktopBody()->table()->body()->model()->rowCount() != kMbBundles) {
    std::fprintf(stderr, "the table did not fill\n");
    return 1;
  }
  settle(20);
  AppDataTable* table = screen->desktopBody()->table();
  MsSamples page;
  for (const QString& keyword : keywords) {
    const double ms = mbTypeToPaint(app, table->searchInput(), table->body(), keyword, mbExpectedRows(reply, keyword));
    if (ms < 0) {
      std::fprintf(stderr, "the table did not show the rows of \"%s\"\n", qPrintable(keyword));
      return 1;
    }
    page.ms.push_back(ms);
  }
  const QSize tableSize = table->body()->size();
  const int rowHeight = table->body()->verticalHeader()->defaultSectionSize();

  // The phone's cards.
  window->resize(390, 844);
  settle(40);
  if (!screen->phoneBody()) {
    std::fprintf(stderr, "no phone body at 390 x 844\n");
    return 1;
  }
  QListView* list = screen->phoneBody()->list();
  settle(20);
  ScrollResult cards{"bundle cards"};
  scroll(list, cards);
  QList<int> heights;
  for (int row = 0; row < list->model()->rowCount(); ++row) heights << list->sizeHintForIndex(list->model()->index(row, 0)).height();
  const QSize listSize = list->size();
  window->hide();

  // The bare table: the same names, filtered by a proxy on a 0 ms timer.
  QStandardItemModel names(0, 4);
  for (int i = 0; i < kMbBundles; ++i) {
    QStringList bundle;
    for (const Json& product : reply["data"]["analysis"]["suggested_bundles"][i]["products"])
      bundle << QString::fromStdString(product["name"].get<std::string>());
    names.appendRow({new QStandardItem(QString::number(i + 1)), new QStandardItem(bundle.join(QLatin1Char('\n'))),
                     new QStandardItem(QStringLiteral("%1% of baskets").arg(1 + i % 60)),
                     new QStandardItem(QString::number(100.0 + i * 3.25, 'f', 2))});
  }
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&names);
  proxy.setFilterKeyColumn(1);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  auto* box = new QLineEdit();
  bareWindow->layout()->addWidget(box);
  auto* bareTable = new QTableView();
  bareTable->setModel(&proxy);
  bareTable->verticalHeader()->setDefaultSectionSize(rowHeight);
  bareTable->setFixedSize(tableSize);
  bareWindow->layout()->addWidget(bareTable);
  QTimer pause;
  pause.setSingleShot(true);
  pause.setInterval(0);
  QObject::connect(box, &QLineEdit::textEdited, &pause, qOverload<>(&QTimer::start));
  QObject::connect(&pause, &QTimer::timeout, &proxy, [&] { proxy.setFilterFixedString(box->text()); });
  bareWindow->show();
  settle(20);
  MsSamples bare;
  for (const QString& keyword : keywords) {
    const double ms = mbTypeToPaint(app, box, bareTable, keyword, mbExpectedRows(reply, keyword));
    if (ms < 0) {
      std::fprintf(stderr, "the bare table did not show the rows of \"%s\"\n", qPrintable(keyword));
      return 1;
    }
    bare.ms.push_back(ms);
  }
  bareWindow->hide();

  // The bare list: the same titles in rows of the cards' heights.
  QStandardItemModel titles;
  for (int row = 0; row < heights.size(); ++row) {
    auto* item = new QStandardItem(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
    item->setSizeHint(QSize(listSize.width(), heights.at(row)));
    titles.appendRow(item);
  }
  QWidget* bareListWindow = benchWindow("bare list", QSize(390, 844));
  auto* bareList = new QListView();
  bareList->setFrameShape(QFrame::NoFrame);
  bareList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareList->setModel(&titles);
  bareList->setFixedSize(listSize);
  bareListWindow->layout()->addWidget(bareList);
  bareListWindow->show();
  settle(20);
  ScrollResult bareCards{"bare QListView"};
  scroll(bareList, bareCards);

  std::printf("%d bundles; 30 keywords typed into the search, first key to the filtered table painted\n", kMbBundles);
  std::printf("%-22s%12s%12s\n", "table", "median ms", "worst ms");
  mbPrint("bundle table", page);
  mbPrint("bare QTableView", bare);
  std::printf("ratio (median): %.2fx, (worst): %.2fx (target: within 2x)\n", page.median() / bare.median(),
              page.worst() / bare.worst());
  std::printf("\n%d rows scrolled at 390 x 844, %d px per frame\n", int(heights.size()), kScrollStep);
  std::printf("%-16s%8s%12s%12s%10s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms");
  for (const ScrollResult& r : {cards, bareCards})
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16, r.worstCpuMs);
  std::printf("(targets: within 2x of the bare views; no frame over 16 ms)\n");
  delete window;
  delete bareWindow;
  delete bareListWindow;
  return 0;
}
