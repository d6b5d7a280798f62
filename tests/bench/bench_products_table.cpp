// The products page's data table with 5,000 loaded products (250 pages of 20 through load-more,
// from a fake server on 127.0.0.1 that also serves the thumbnails) at 1366 x 768, scrolled from top
// to bottom, beside a bare QTableView of the same size over a QStandardItemModel of the same texts:
// the median and worst frame and the frames over 16 ms of each (both sides get one unmeasured pass
// first). A frame is one scroll step of 60 px and a paint of the whole body as it then stands.
// Then the load itself: the CPU time and memory growth of opening the table and loading the 250
// pages into it, beside a bare QTableView that asks the same server for the same pages the same
// way (one at a time, the next when the last has landed), turns each into rows of the same texts,
// row height and thumbnails and shows them; each side in a process of its own (load_cost_bench.h).
// Not a test: scripts/bench-products-table builds it and runs it under Xvfb.
#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "app/config/app_config.h"
#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "load_cost_bench.h"
#include "table_scroll_bench.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/products/widgets/products_data_table.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/responsive_host.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

constexpr int kProductsPages = 250;
constexpr int kProductsPerPage = 20;
constexpr int kProductsThumbnails = 24;

QString benchProductName(int id) { return QStringLiteral("Product %1 Jasmine Rice 5kg").arg(id); }

Json benchProductsPage(FakeRestServer& server, int page) {
  static const char* statuses[] = {"Active", "Draft", "Archived", "Discontinued", "Coming Soon"};
  Json rows = Json::array();
  for (int i = 0; i < kProductsPerPage; ++i) {
    const int id = (page - 1) * kProductsPerPage + i + 1;
    rows.push_back(Json{{"id", id}, {"name", benchProductName(id).toStdString()}, {"code", "P-" + std::to_string(id)},
                        {"status", statuses[id % 5]},
                        {"thumbnail_url", (server.apiUrl() + QStringLiteral("/images/p%1.png").arg(id % kProductsThumbnails)).toStdString()},
                        {"brand", Json{{"id", 1 + id % 7}, {"name", "Brand " + std::to_string(1 + id % 7)}}},
                        {"category", Json{{"id", 1 + id % 5}, {"name", "Category " + std::to_string(1 + id % 5)}}},
                        {"min_price", 100 + id % 50}, {"max_price", 150 + id % 50}});
  }
  return benchPageReply(std::move(rows), page, kProductsPages, kProductsPerPage);
}

constexpr int kProductsTotal = kProductsPages * kProductsPerPage;

// Loads every page into the table, the first by itself and the rest through load-more. The rows
// the table shows.
int productsLoadAll(ProductsScreen* screen) {
  return loadEveryPage(screen->controller(), screen, kProductsTotal, [screen] {
    auto* table = qobject_cast<ProductsDataTable*>(screen->host()->desktopView());
    return table ? table->table()->body()->tableModel()->dataRowCount() : 0;
  });
}

// Our side of the load: the products page opened, its 250 pages loaded and shown.
int productsLoadOurs() {
  const LoadMeter meter;
  QWidget* window = benchWindow("products table", QSize(1366, 768));
  auto* screen = new ProductsScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  const int shown = productsLoadAll(screen);
  const LoadCost cost = meter.cost();
  if (shown < kProductsTotal) {
    std::fprintf(stderr, "the table shows %d products\n", shown);
    return 1;
  }
  printLoadCost(cost);
  delete window;
  return 0;
}

// The bare side of the load: a QTableView over a QStandardItemModel asking the same server for the
// same pages one at a time, each page's rows appended with the table's texts and the thumbnails
// (fetched once per address, 36 px) as decorations.
int productsLoadBare(const QString& apiUrl) {
  BarePagedLoad load;
  load.url = apiUrl + QStringLiteral("/admin/7/products/search");
  load.pages = kProductsTotal / kProductsPerPage;
  load.rows = kProductsTotal;
  load.body = [](int page) { return QJsonObject{{"page", page}, {"limit", kProductsPerPage}}; };
  load.rowOf = [](const QJsonObject& p) {
    const QString price = QStringLiteral("\u20b1%1 - \u20b1%2")
                              .arg(p["min_price"].toDouble(), 0, 'f', 2)
                              .arg(p["max_price"].toDouble(), 0, 'f', 2);
    return BareRow{{p["name"].toString() + QLatin1Char('\n') + p["code"].toString(), p["category"]["name"].toString(),
                    p["brand"]["name"].toString(), price, p["status"].toString(), QString()},
                   p["thumbnail_url"].toString()};
  };
  load.labels = {"Product", "Category", "Brand", "Price", "Status", ""};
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
  server.on("GET", "/admin/7/products/categories").reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
  server.on("POST", "/admin/7/products/brands/by-store").reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
  server.on("POST", "/admin/7/products/search").respond([&server](const RecordedRequest& request) {
    return std::pair<int, Json>(200, benchProductsPage(server, request.json().value("page", 1)));
  });
  for (int i = 0; i < kProductsThumbnails; ++i)
    server.on("GET", QStringLiteral("/images/p%1.png").arg(i).toUtf8()).replyRaw(200, benchThumbnailPng(i), "image/png");

  signInBenchAdmin();
  settle();

  const QString side = loadSide(argc, argv);
  if (side == QLatin1String("ours")) return productsLoadOurs();
  if (side == QLatin1String("bare")) return productsLoadBare(server.apiUrl());

  // The page loads its first page by itself; the other 249 come through load-more.
  QWidget* window = benchWindow("products table", QSize(1366, 768));
  auto* screen = new ProductsScreen(window);
  window->layout()->addWidget(screen);
  window->show();
  ProductsController* ctrl = screen->controller();
  QElapsedTimer loading;
  loading.start();
  productsLoadAll(screen);
  const qint64 loadedMs = loading.elapsed();
  auto* table = qobject_cast<ProductsDataTable*>(screen->host()->desktopView());
  if (!table || ctrl->items().size() < kProductsPages * kProductsPerPage) {
    std::fprintf(stderr, "the page loaded %d products\n", int(ctrl->items().size()));
    return 1;
  }
  // What one rebuild of the whole table costs now, and how much of it is building the cells.
  QElapsedTimer rebuildClock;
  rebuildClock.start();
  for (int i = 0; i < 5; ++i) table->rebuild();
  const double rebuildMs = double(rebuildClock.nsecsElapsed()) / 5e6;
  rebuildClock.restart();
  const QList<AppDataTableColumn<Product>> columns0 = productsTableColumns();
  int built = 0;
  for (const Product& p : ctrl->items())
    for (const auto& column : columns0) built += column.cellBuilder(p).title.size() > 0 ? 1 : 0;
  const double cellsMs = double(rebuildClock.nsecsElapsed()) / 1e6;
  std::printf("one rebuild of %d rows: %.1f ms, of which building the cells %.1f ms (%d)\n", int(ctrl->items().size()),
              rebuildMs, cellsMs, built);
  ScrollResult products{"products table"};
  const TableGeometry geometry = scrollDataTable(table->table(), products);
  window->hide();

  auto* model = new QStandardItemModel(&app);
  model->setHorizontalHeaderLabels({"Product", "Category", "Brand", "Price", "Status", ""});
  for (const Product& p : ctrl->items()) {
    model->appendRow({new QStandardItem(p.name.value_or(QString()) + QLatin1Char('\n') + p.code.value_or(QString())),
                      new QStandardItem(p.category ? p.category->name.value_or(QString()) : QString()),
                      new QStandardItem(p.brand ? p.brand->name.value_or(QString()) : QString()),
                      new QStandardItem(p.getPriceRange()), new QStandardItem(p.status), new QStandardItem(QString())});
  }
  QWidget* bareWindow = nullptr;
  const ScrollResult bare = scrollBareTable(model, geometry.viewSize, geometry.rowHeight, geometry.widths, &bareWindow);

  std::printf("%d products (%d pages through load-more, loaded in %lld ms), body %dx%d (rows %d px), %d px per frame\n",
              int(ctrl->items().size()), kProductsPages, loadedMs, geometry.viewSize.width(),
              geometry.viewSize.height(), geometry.rowHeight, kScrollStep);
  printTableScrollComparison(products, bare);
  delete window;
  delete bareWindow;
  std::printf("\n");
  return compareLoadCosts("the load of 5,000 products through 250 pages (from opening the table to every row shown)",
                          tableGeometryArgs(geometry.viewSize, geometry.rowHeight, geometry.widths))
             ? 0
             : 1;
}
