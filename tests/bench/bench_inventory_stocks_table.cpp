// The inventory page's stocks table ("All Items") with 5,000 loaded variants (50 pages of 100
// through load-more, from a fake server on 127.0.0.1 that also serves the thumbnails) at
// 1366 x 768, scrolled from top to bottom, beside a bare QTableView of the same size over a
// QStandardItemModel of the same texts: the median and worst frame and the frames over 16 ms of
// each. A frame is one scroll step of 60 px and a paint of the whole body as it then stands. The
// rows carry thumbnails, quantities in units and availability pills; the store shows the bar code
// and wholesale columns.
// Then the load itself: the CPU time and memory growth of opening the page and loading its 5,000
// rows into the table (the first page, then pages of 100), beside a bare QTableView that asks the
// same server for the same 50 pages of 100 one at a time and shows them as rows of texts with the
// thumbnails; each side in a process of its own (load_cost_bench.h).
// Not a test: scripts/bench-inventory-stocks-table builds it and runs it under Xvfb.
#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "app/config/app_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "load_cost_bench.h"
#include "table_scroll_bench.h"
#include "locator.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/inventory_util.h"
#include "screens/admin/inventory/widgets/inventory_desktop_view.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kStockPages = 50;
constexpr int kStockPerPage = 100;
constexpr int kStockThumbnails = 24;
const QByteArray kStockPrefix = "/admin/7/inventory/";

Json benchStockPage(FakeRestServer& server, int page) {
  static const char* availability[] = {"IN_STOCK", "LOW_STOCK", "OUT_OF_STOCK", "PRE_ORDER", "BACK_ORDER"};
  Json rows = Json::array();
  for (int i = 0; i < kStockPerPage; ++i) {
    const int id = (page - 1) * kStockPerPage + i + 1;
    rows.push_back(Json{
        {"id", id},
        {"name", "Size " + std::to_string(id % 9)},
        {"sku", "SKU-" + std::to_string(id)},
        {"bar_code", "4800" + std::to_string(100000 + id)},
        {"price", 100 + id % 50},
        {"wholesale_price", 80 + id % 40},
        {"availability", availability[id % 5]},
        {"status", "Active"},
        {"total_quantity", (id * 7) % 500},
        {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
        {"thumbnail_url", (server.apiUrl() + QStringLiteral("/images/v%1.png").arg(id % kStockThumbnails)).toStdString()},
        {"product", Json{{"id", id}, {"name", "Product " + std::to_string(id) + " Jasmine Rice"},
                         {"brand", Json{{"id", 1 + id % 7}, {"name", "Brand " + std::to_string(1 + id % 7)}}},
                         {"category", Json{{"id", 1 + id % 5}, {"name", "Category " + std::to_string(1 + id % 5)}}}}}});
  }
  return Json{{"data", Json{{"data", rows}, {"total", kStockPages * kStockPerPage}, {"page", page},
                            {"last_page", kStockPages}, {"limit", kStockPerPage},
                            {"has_next_page", page < kStockPages}, {"has_previous_page", page > 1}}}};
}

Json benchEmptyPage(qint64 total) {
  return Json{{"data", Json{{"data", Json::array()}, {"total", total}, {"page", 1}, {"last_page", 1}, {"limit", 1}}}};
}

constexpr int kStockTotal = kStockPages * kStockPerPage;

// Opens the inventory page in `window` and loads every variant into its table, as the scroll
// benchmark does: the first page, then pages of 100 through load-more (5 minutes at most). The
// rows the table shows.
int stockLoadAll(InventoryScreen* screen) {
  InventoryController* ctrl = screen->controller();
  const auto shown = [screen] {
    auto* view = qobject_cast<InventoryDesktopView*>(screen->host()->desktopView());
    return view ? view->table()->body()->tableModel()->dataRowCount() : 0;
  };
  QElapsedTimer loading;
  loading.start();
  while ((ctrl->variants().isEmpty() || ctrl->isLoading()) && loading.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  ctrl->changeLimit(kStockPerPage);
  while (shown() < kStockTotal && loading.elapsed() < 300000) {
    if (!ctrl->isLoading() && !ctrl->isLoadingMore() && ctrl->limit() == kStockPerPage && !ctrl->variants().isEmpty() &&
        ctrl->variants().size() < kStockTotal)
      runDetached(ctrl->loadMore(), QStringLiteral("bench load more"));
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
  return shown();
}

// Our side of the load: the inventory page opened, its 5,000 variants loaded and shown.
int stockLoadOurs() {
  const LoadMeter meter;
  QWidget* window = benchWindow("inventory stocks table", QSize(1366, 768));
  auto* screen = new InventoryScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  const int shown = stockLoadAll(screen);
  const LoadCost cost = meter.cost();
  delete window;
  if (shown < kStockTotal) {
    std::fprintf(stderr, "the table shows %d variants\n", shown);
    return 1;
  }
  printLoadCost(cost);
  return 0;
}

// The bare side: the same 50 pages of 100, each row as the table's texts.
int stockLoadBare(const QString& apiUrl) {
  BarePagedLoad load;
  load.url = apiUrl + QString::fromLatin1(kStockPrefix) + QStringLiteral("products/search");
  load.pages = kStockPages;
  load.rows = kStockTotal;
  load.body = [](int page) { return QJsonObject{{"page", page}, {"limit", kStockPerPage}}; };
  load.labels = {"Product", "Bar Code", "Brand", "Category", "Price", "Wholesale", "Qty", "Availability", ""};
  load.rowOf = [](const QJsonObject& v) {
    const QJsonObject product = v["product"].toObject();
    const QString unit = v["base_unit"]["abbreviation"].toString();
    return BareRow{{product["name"].toString() + QStringLiteral(" - ") + v["name"].toString() + QLatin1Char('\n') +
                        v["sku"].toString(),
                    v["bar_code"].toString(), product["brand"]["name"].toString(), product["category"]["name"].toString(),
                    FormatHelper::currency(v["price"].toDouble()), FormatHelper::currency(v["wholesale_price"].toDouble()),
                    QString::number(v["total_quantity"].toInt()) + QLatin1Char(' ') + unit,
                    availabilityInfo(v["availability"].toString()).label, QString()},
                   v["thumbnail_url"].toString()};
  };
  const TableGeometry geometry = tableGeometryFromArgs();
  return runBarePagedLoad(load, geometry.viewSize, geometry.rowHeight, geometry.widths);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  server.on("POST", kStockPrefix + "categories/search").reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
  server.on("POST", kStockPrefix + "brands/search").reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
  server.on("GET", "/admin/7/counter/settings")
      .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", true}, {"item_scanner", true}}}}}});
  server.on("POST", kStockPrefix + "products/search").respond([&server](const RecordedRequest& request) {
    const Json body = request.json();
    if (body.value("limit", 0) == 1) return std::pair<int, Json>(200, benchEmptyPage(kStockPages * kStockPerPage));
    return std::pair<int, Json>(200, benchStockPage(server, body.value("page", 1)));
  });
  server.on("POST", kStockPrefix + "stock-count/variance/search").reply(200, benchEmptyPage(0));
  for (int i = 0; i < kStockThumbnails; ++i)
    server.on("GET", QStringLiteral("/images/v%1.png").arg(i).toUtf8()).replyRaw(200, benchThumbnailPng(i), "image/png");

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "Main Branch"}}), false);
  auth.setAccessibleStoreCount(2);
  settle();

  const QString side = loadSide(argc, argv);
  if (side == QLatin1String("ours")) return stockLoadOurs();
  if (side == QLatin1String("bare")) return stockLoadBare(server.apiUrl());

  // The page loads its first page by itself; pages of 100 from then on, through load-more.
  QWidget* window = benchWindow("inventory stocks table", QSize(1366, 768));
  auto* screen = new InventoryScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  InventoryController* ctrl = screen->controller();
  QElapsedTimer loading;
  loading.start();
  while ((ctrl->variants().isEmpty() || ctrl->isLoading()) && loading.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  ctrl->changeLimit(kStockPerPage);
  while (ctrl->variants().size() < kStockPages * kStockPerPage && loading.elapsed() < 300000) {
    if (!ctrl->isLoading() && !ctrl->isLoadingMore() && ctrl->limit() == kStockPerPage && !ctrl->variants().isEmpty())
      runDetached(ctrl->loadMore(), QStringLiteral("bench load more"));
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
  auto* view = qobject_cast<InventoryDesktopView*>(screen->host()->desktopView());
  if (!view || ctrl->variants().size() < kStockPages * kStockPerPage) {
    std::fprintf(stderr, "the page loaded %d variants\n", int(ctrl->variants().size()));
    return 1;
  }
  // What one rebuild of the whole table costs now, and how much of it is building the cells.
  QElapsedTimer rebuildClock;
  rebuildClock.start();
  for (int i = 0; i < 5; ++i) view->rebuild();
  const double rebuildMs = double(rebuildClock.nsecsElapsed()) / 5e6;
  rebuildClock.restart();
  const QList<AppDataTableColumn<Variant>> columns0 = inventoryStocksTableColumns(
      {true, true, true}, {});
  int built = 0;
  for (const Variant& v : ctrl->variants())
    for (const auto& column : columns0) built += column.cellBuilder(v).title.size() > 0 ? 1 : 0;
  const double cellsMs = double(rebuildClock.nsecsElapsed()) / 1e6;
  std::printf("one rebuild of %d rows: %.1f ms, of which building the cells %.1f ms (%d)\n", int(ctrl->variants().size()),
              rebuildMs, cellsMs, built);
  DatatableBody* body = view->table()->body();
  const QSize viewSize = body->size();
  const int rowHeight = body->verticalHeader()->defaultSectionSize();
  // One pass to let the thumbnails arrive, then the measured one.
  ScrollResult warm{"warm-up"};
  scroll(body, warm);
  settle(40);
  ScrollResult stocks{"stocks table"};
  scroll(body, stocks);
  const int columns = body->model()->columnCount();
  QList<int> widths;
  for (int c = 0; c < columns; ++c) widths << view->table()->header()->sectionSize(c);
  window->hide();

  auto* model = new QStandardItemModel(&app);
  model->setHorizontalHeaderLabels(
      {"Product", "Bar Code", "Brand", "Category", "Price", "Wholesale", "Qty", "Availability", ""});
  for (const Variant& v : ctrl->variants()) {
    const std::optional<QString> brand = v.product && v.product->brand ? v.product->brand->name : std::nullopt;
    const std::optional<QString> category = v.product && v.product->category ? v.product->category->name : std::nullopt;
    model->appendRow({new QStandardItem(inventoryProductLabel(v.product ? v.product->name : std::nullopt, v.name) +
                                        QLatin1Char('\n') + v.sku.value_or(QString())),
                      new QStandardItem(v.barCode.value_or(QString())), new QStandardItem(displayInventoryValue(brand)),
                      new QStandardItem(displayInventoryValue(category)),
                      new QStandardItem(FormatHelper::currency(v.price.value_or(0))),
                      new QStandardItem(FormatHelper::currency(v.wholesalePrice.value_or(0))),
                      new QStandardItem(stockQtyText(v)), new QStandardItem(availabilityInfo(v.availability).label),
                      new QStandardItem(QString())});
  }
  QWidget* bareWindow = nullptr;
  const ScrollResult bare = scrollBareTable(model, viewSize, rowHeight, widths, &bareWindow);

  std::printf("%d variants (%d pages through load-more, loaded in %lld ms), body %dx%d (rows %d px), %d px per frame\n",
              int(ctrl->variants().size()), kStockPages, loading.elapsed(), viewSize.width(), viewSize.height(),
              rowHeight, kScrollStep);
  printTableScrollComparison(stocks, bare);
  delete window;
  delete bareWindow;
  std::printf("\n");
  return compareLoadCosts("the load of 5,000 variants (from opening the page to every row shown)",
                          tableGeometryArgs(viewSize, rowHeight, widths))
             ? 0
             : 1;
}
