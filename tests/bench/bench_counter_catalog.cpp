// The counter's catalogue after 100 loaded pages (2,000 products, 6 variants each) under a
// two-word keyword: reading `catalogEntries` as the grid does (the tiles, then each tile's key,
// title and stock state), median and worst, beside the bare JSON parse of the same 100 pages in
// the same run. The pages come from the fake server through the controller's own paging.
// Not a test: run by scripts/bench-counter-catalog.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "api_test_env.h"
#include "await_task.h"
#include "bench_app.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

using namespace tavoro;

namespace {

constexpr int kBenchPages = 100;
constexpr int kBenchPageSize = 20;
// Must be at least 1: the median and the worst are read from one sample per round, with no check
// for an empty list.
constexpr int kBenchRounds = 60;

// Builds one page of the search reply as JSON text. Pages count from 1 and product ids run on
// across them: page 1 holds 1 to 20, page 2 starts at 21 and page 100 ends at 2000.
std::string benchCounterPage(int page) {
  static const char* colours[] = {"Red", "Blue", "Green"};
  static const char* sizes[] = {"Small", "Large"};
  Json items = Json::array();
  for (int i = 0; i < kBenchPageSize; ++i) {
    const int p = (page - 1) * kBenchPageSize + i + 1;
    Json variants = Json::array();
    for (int v = 0; v < 6; ++v) {
      // Halving v picks the colour and its remainder the size, so the six variants cover each pair
      // once: v = 1 is "Red Large", v = 4 is "Green Small".
      const std::string name = std::string(colours[v / 2]) + " " + sizes[v % 2];
      // Variant ids stay unique because v is below 10: product 21 has 210 to 215. Stock is zero
      // where p + v divides by 5, so product 4 is out of "Red Large" (v = 1) while its "Red Small"
      // has 12.
      variants.push_back(Json{{"id", p * 10 + v}, {"product_id", p}, {"name", name},
                              {"sku", "P" + std::to_string(p) + "-" + std::to_string(v)},
                              {"barcode", "480" + std::to_string(1000000 + p * 10 + v)},
                              {"price", 99.5 + v}, {"wholesale_price", "90.00"},
                              {"total_quantity", (p + v) % 5 == 0 ? 0 : 12}, {"total_reserved_quantity", 1},
                              {"images", Json::array({Json{{"id", v}, {"url", "/uploads/v.jpg"}}})}});
    }
    items.push_back(Json{{"id", p}, {"name", "Shirt " + std::to_string(p)}, {"status", "Active"},
                         {"category", Json{{"id", 3}, {"name", "Apparel"}}},
                         {"brand", Json{{"id", 4}, {"name", "Acme"}}}, {"variants", variants}});
  }
  return Json{{"data", Json{{"data", items}, {"total", kBenchPages * kBenchPageSize}, {"page", page},
                            {"last_page", kBenchPages}, {"limit", kBenchPageSize},
                            {"has_next_page", page < kBenchPages}, {"has_previous_page", page > 1}}}}
      .dump();
}

// Takes a copy, so sorting leaves the caller's samples in order. With an even count it returns the
// upper of the two middle values: index 30 of 60. Needs at least one sample.
double benchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this while QApplication is constructed, so it has to be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  test::FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login("t", false, {"products"}, {},
             User::fromJson(Json{{"id", 1}, {"email", "b@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  // The store id is the 4 in the /admin/4/ routes registered below.
  auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);

  // The texts are built before anything is timed, and serve both as the server's replies and as
  // the input of the parse yardstick.
  std::vector<std::string> pages;
  for (int page = 1; page <= kBenchPages; ++page) pages.push_back(benchCounterPage(page));
  server.on("GET", "/admin/4/counter/settings").reply(200, Json{{"data", Json{{"counter_setting", Json{{"bottom_app_bar", "none"}}}}}});
  server.on("GET", "/admin/4/counter/categories").reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
  server.on("POST", "/admin/4/counter/products/search").respond([&pages](const test::RecordedRequest& r) {
    // Clamping keeps the index below inside the list: 0 is answered with page 1, and 101 with page
    // 100. The keyword in the request is not looked at, so the server filters nothing out.
    const int page = std::clamp(r.json()["page"].get<int>(), 1, kBenchPages);
    return std::pair<int, Json>(200, Json::parse(pages[size_t(page - 1)]));
  });

  QObject view;
  CounterController counter;
  // Of each product's six variant names, just "Red Large" holds both words.
  counter.setSearchText(QStringLiteral("red large"));
  test::awaitTask(counter.init(&view), std::chrono::seconds(30));
  // Loads one page at a time: each pass asks for more, then runs the event loop until the product
  // count grows. Without the 10 second limit a page that never came would hang the run.
  while (counter.hasMore()) {
    const qsizetype before = counter.products().size();
    counter.onCatalogScrolled(1000, 1000);
    QElapsedTimer wait;
    wait.start();
    while (counter.products().size() == before && wait.elapsed() < 10000) QCoreApplication::processEvents();
    if (counter.products().size() == before) qFatal("a page did not load");
  }
  std::printf("loaded %lld products, keyword \"%s\"\n", qlonglong(counter.products().size()),
              qPrintable(counter.lastSearchKeyword()));

  std::vector<double> entriesMs, gridMs, parseMs;
  qsizetype tiles = 0, outOfStockTiles = 0, titleChars = 0;
  for (int round = 0; round < kBenchRounds; ++round) {
    QElapsedTimer timer;
    timer.start();
    const QList<CounterCatalogEntry> entries = counter.catalogEntries();
    // The timer is not restarted here, so the grid sample below includes this time: 3 ms here and
    // 2 ms of tile reads are stored as 5 ms there.
    entriesMs.push_back(timer.nsecsElapsed() / 1e6);
    // What the grid reads per tile: its image key, its title and its stock state.
    const CounterCatalogView catalogView = counter.catalogView();
    qsizetype outOfStock = 0, chars = 0;
    for (const CounterCatalogEntry& entry : entries) {
      chars += entry.tileKey().size() + counterEntryTitle(entry).size();
      if (catalogView.entryIsOutOfStock(entry)) ++outOfStock;
    }
    gridMs.push_back(timer.nsecsElapsed() / 1e6);
    // Overwritten each round, so the counts printed at the end are the last round's.
    tiles = entries.size();
    outOfStockTiles = outOfStock;
    titleChars = chars;

    timer.restart();
    std::size_t parsed = 0;
    // Each text is an object with the single top-level key "data", so its size is 1 and a round
    // adds up to 100. The check below gives that sum a use.
    for (const std::string& text : pages) parsed += Json::parse(text).size();
    parseMs.push_back(timer.nsecsElapsed() / 1e6);
    if (parsed == 0) return 1;
  }
  std::printf("tiles: %lld (%lld out of stock, %lld characters of keys and titles)\n", qlonglong(tiles),
              qlonglong(outOfStockTiles), qlonglong(titleChars));
  std::printf("catalogEntries alone:         median %6.2f ms, worst %6.2f ms\n", benchMedian(entriesMs),
              *std::max_element(entriesMs.begin(), entriesMs.end()));
  std::printf("catalogEntries + tile reads:  median %6.2f ms, worst %6.2f ms (target: within 16 ms)\n",
              benchMedian(gridMs), *std::max_element(gridMs.begin(), gridMs.end()));
  std::printf("bare JSON parse of 100 pages: median %6.2f ms, worst %6.2f ms\n", benchMedian(parseMs),
              *std::max_element(parseMs.begin(), parseMs.end()));
  return 0;
}
