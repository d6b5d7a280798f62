// The desktop counter at 1366 × 768 with 2,000 catalogue tiles loaded and 200 lines in the inline
// cart: 50 codes scanned one after another (typed into the search box in barcode mode, Return),
// each a product not yet in the cart. Measured per scan: from the scan reply leaving the fake
// server (in this process, so its arrival is a loopback hop later) to the new line's list painted
// and the cart badge refreshed; median and worst (target: within 2 frames, 32 ms). Also: the same
// span up to the controller's cart change alone, to tell where the time goes.
// Not a test: run by scripts/bench-counter-scan.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "api_test_env.h"
#include "await_task.h"
#include "bench_app.h"
#include "counter_fixtures.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_screen_desktop.h"
#include "screens/counter/widgets/counter_catalog_tiles.h"
#include "screens/counter/widgets/counter_search_box.h"
#include "screens/counter/widgets/counter_search_suggestions_panel.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

using namespace tavoro;

namespace {

constexpr int kScanBenchPages = 100;  // 20 products each: 2,000 tiles
constexpr int kScanBenchCartLines = 200;
constexpr int kScanBenchScans = 50;

// Notes when the cart list's viewport has finished a paint.
class ScanBenchApp : public QApplication {
 public:
  using QApplication::QApplication;
  QObject* watched = nullptr;
  qint64 lastPaintDoneNs = -1;
  QElapsedTimer* clock = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool isPaint = event->type() == QEvent::Paint && receiver == watched;
    const bool result = QApplication::notify(receiver, event);
    if (isPaint && clock) lastPaintDoneNs = clock->nsecsElapsed();
    return result;
  }
};

double scanBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  ScanBenchApp app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  test::FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login("t", false, {"products"}, {},
             User::fromJson(Json{{"id", 1}, {"email", "b@example.com"}, {"first_name", "Bea"},
                                 {"role", Json{{"id", 4}, {"name", "cashier"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 4}}), false);

  QElapsedTimer clock;
  clock.start();
  qint64 replyLeftNs = -1;
  server.on("GET", "/admin/4/counter/settings").reply(200, test::counterSettingsReply(Json{{"save_carts", false}}));
  server.on("GET", "/admin/4/counter/categories").reply(200, test::counterCategoriesReply({"Drinks"}));
  server.on("GET", "/admin/4/counter/brands").reply(200, test::counterBrandsReply({"Acme"}));
  server.on("POST", "/admin/4/counter/products/search").respond([](const test::RecordedRequest& r) {
    const int page = std::clamp(r.json().value("page", 1), 1, kScanBenchPages);
    return std::pair<int, Json>(200, test::counterProductPageReply(page, kScanBenchPages, 20, 1));
  });
  // Code "S<n>" is product 5000 + n (its first variant).
  server.on("POST", "/admin/4/counter/products/scan").respond([&](const test::RecordedRequest& r) {
    const qint64 n = QString::fromStdString(r.json().value("code", std::string("S0"))).mid(1).toLongLong();
    const qint64 product = 5000 + n;
    replyLeftNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, test::counterScanReply(product, product * 100 + 1));
  });

  CounterController counter;
  QWidget* window = bench::benchWindow("counter scan", QSize(1366, 768));
  auto* screen = new CounterScreenDesktop(&counter, [] {}, window);
  window->layout()->addWidget(screen);
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) qFatal("the window did not show");
  test::awaitTask(counter.init(screen), std::chrono::seconds(30));
  while (counter.hasMore()) {
    const qsizetype before = counter.products().size();
    counter.onCatalogScrolled(1000, 1000);
    QElapsedTimer wait;
    wait.start();
    while (counter.products().size() == before && wait.elapsed() < 10000) QCoreApplication::processEvents();
    if (counter.products().size() == before) qFatal("a catalogue page did not load");
  }
  const QList<Product> products = counter.products();
  for (int i = 0; i < kScanBenchCartLines; ++i) counter.addToCart(products[i].variants.front(), products[i]);
  QTest::qWait(300);

  CounterSearchBox* box = screen->searchBox();
  if (!box->isScanning()) box->chooseInputMode(CounterInputMode::barcode);
  if (!box->isScanning()) qFatal("the search box is not in barcode mode");
  auto* lines = screen->findChild<QAbstractItemView*>(QStringLiteral("cart_line_list"));
  if (!lines || !lines->isVisible()) qFatal("no inline cart list");
  app.watched = lines->viewport();
  app.clock = &clock;
  qint64 cartChangedNs = -1, badgeNs = -1;
  // Connected after the screen's own slot, so it runs once the badge has its count.
  QObject::connect(&counter, &CounterController::cartCountChanged, [&] { badgeNs = clock.nsecsElapsed(); });
  QObject::connect(&counter, &CounterController::cartItemsChanged, [&] { cartChangedNs = clock.nsecsElapsed(); });
  std::printf("catalogue: %lld tiles; cart: %lld lines; layout %s\n", qlonglong(screen->catalogGrid()->model()->rowCount()),
              qlonglong(counter.cartItems().size()), screen->isWideLayout() ? "wide" : "narrow");

  std::vector<double> totalMs, modelMs;
  int newRowShown = 0;
  for (int n = 1; n <= kScanBenchScans; ++n) {
    const qsizetype expected = kScanBenchCartLines + n;
    replyLeftNs = cartChangedNs = badgeNs = app.lastPaintDoneNs = -1;
    box->field()->setFocus();
    QTest::keyClicks(box->field(), QStringLiteral("S%1").arg(n));
    QTest::keyClick(box->field(), Qt::Key_Return);
    QElapsedTimer wait;
    wait.start();
    // Done when the line is in, the badge has its count and the list painted after both.
    while (wait.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (counter.cartItems().size() == expected && badgeNs >= 0 && app.lastPaintDoneNs > std::max(badgeNs, cartChangedNs))
        break;
    }
    if (counter.cartItems().size() != expected || replyLeftNs < 0 || app.lastPaintDoneNs < 0)
      qFatal("scan %d did not finish", n);
    const QModelIndex last = lines->model()->index(lines->model()->rowCount() - 1, 0);
    if (lines->viewport()->rect().intersects(lines->visualRect(last))) ++newRowShown;
    totalMs.push_back((std::max(app.lastPaintDoneNs, badgeNs) - replyLeftNs) / 1e6);
    modelMs.push_back((cartChangedNs - replyLeftNs) / 1e6);
    QTest::qWait(50);  // the flight and the line's flash run on between scans, as at a till
  }
  std::printf("scans: %d, new line inside the list's viewport after %d of them\n", kScanBenchScans, newRowShown);
  std::printf("reply -> cart changed:                median %6.2f ms, worst %6.2f ms\n", scanBenchMedian(modelMs),
              *std::max_element(modelMs.begin(), modelMs.end()));
  std::printf("reply -> line painted, badge updated: median %6.2f ms, worst %6.2f ms (target: within 32 ms)\n",
              scanBenchMedian(totalMs), *std::max_element(totalMs.begin(), totalMs.end()));
  delete window;
  return 0;
}
