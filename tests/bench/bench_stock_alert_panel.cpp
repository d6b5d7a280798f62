// The low-stock panel at 1366 x 768 (desktop chrome: the side panel) against a fake server on
// 127.0.0.1 counting 1,000 variants, 100 per page: the list scrolled towards its end nine times, as
// a user would, each time from the server's reply to the first paint of the appended rows (median
// and worst of the nine appends); then the 1,000 loaded rows scrolled top to bottom beside a bare
// QListView over a QStringListModel of the same names, as large, in the same run (each scrolled
// once unmeasured first). Targets: an append within one 16 ms frame of its reply; scrolling within
// 1.5x of the bare view, no frame over 16 ms.
// Scrolling the fully loaded list must ask for no page: the run fails if it does.
// Not a test: scripts/bench-stock-alert-panel builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/dashboard/widgets/dashboard_stock_alert_panel.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/overlay_route.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kStockTotal = 1000;
constexpr int kStockPageSize = 100;
constexpr int kStockPages = kStockTotal / kStockPageSize;
const QByteArray kLowStockPath = "/admin/dashboard/admin/low-stock";

// Page `page` of the 1,000 variants: names of one to three parts, short and long (some wrap to a
// second line), some without SKU or reorder point, stock from nothing left to a few dozen.
Json stockAlertPage(int page) {
  static const std::array<const char*, 4> brands{"Golden", "", "Sunrise Farms", "Mama's Kitchen"};
  static const std::array<const char*, 5> products{"Cooking Oil", "Long grain jasmine rice, premium selection",
                                                   "Sugar", "Evaporated milk full cream", "Tea"};
  static const std::array<const char*, 3> variants{"1 L", "", "5 kg sack"};
  Json items = Json::array();
  for (int index = (page - 1) * kStockPageSize + 1; index <= std::min(kStockTotal, page * kStockPageSize); ++index) {
    const std::string n = std::to_string(index);
    items.push_back(Json{{"variant_id", index},
                         {"variant_name", variants[index % variants.size()]},
                         {"product_name", std::string(products[index % products.size()]) + " " + n},
                         {"brand_name", brands[index % brands.size()]},
                         {"sku", index % 6 == 0 ? Json() : Json("SKU-" + n)},
                         {"price", 12.5 + (index * 37) % 900},
                         {"reorder_point", index % 5 == 0 ? 0 : 10 + index % 20},
                         {"quantity", index % 7 == 0 ? 0.0 : double(index % 40) + (index % 3 == 0 ? 0.4 : 0.0)}});
  }
  return Json{{"success", true}, {"data", Json{{"total_count", kStockTotal}, {"items", items}}}};
}

int stockAlertPageOf(const test::RecordedRequest& request) {
  for (const auto& [key, value] : request.queryItems())
    if (key == QLatin1String("page")) return value.toInt();
  return 0;
}

// Notes the first paint of the list's viewport that draws the first row of an appended page.
class AppendPaintWatch : public QObject {
 public:
  QListView* list = nullptr;
  DashboardStockAlertModel* model = nullptr;
  int wantedRows = 0;
  qint64 paintedNs = -1;
  QElapsedTimer* clock = nullptr;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (paintedNs >= 0 || event->type() != QEvent::Paint || model->itemRows() < wantedRows) return false;
    const QRect firstAppended = list->visualRect(model->index(wantedRows - kStockPageSize));
    if (static_cast<QPaintEvent*>(event)->region().intersects(firstAppended)) paintedNs = clock->nsecsElapsed();
    return false;
  }
};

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
  QElapsedTimer clock;
  clock.start();
  std::vector<Json> pages;
  for (int page = 1; page <= kStockPages; ++page) pages.push_back(stockAlertPage(page));
  qint64 repliedNs = -1;
  server.on("GET", kLowStockPath).respond([&](const test::RecordedRequest& request) {
    const int page = stockAlertPageOf(request);
    repliedNs = clock.nsecsElapsed();
    if (page < 1 || page > kStockPages) return std::pair<int, Json>(404, Json{{"message", "No such page"}});
    return std::pair<int, Json>(200, pages[page - 1]);
  });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Rice Depot"}}), false);

  QWidget* window = benchWindow("low-stock panel", QSize(1366, 768));
  window->show();
  settle(20);

  QCoro::Task<void> shown = DashboardLowStockPanel::show(window);
  QPointer<DashboardStockAlertBody> body;
  bool ok = waitUntil([&] { return (body = window->findChild<DashboardStockAlertBody*>()) != nullptr; },
                      3'000'000'000LL, clock) &&
            waitUntil([&] { return !body || body->state() == DashboardPanelBody::State::rows; }, 5'000'000'000LL,
                      clock) &&
            body && body->stockModel()->itemRows() == kStockPageSize;
  if (!ok) {
    std::fprintf(stderr, "the panel never showed its first %d variants\n", kStockPageSize);
    return 1;
  }
  settle(20);
  QListView* list = body->listView();
  DashboardStockAlertModel* model = body->stockModel();
  QScrollBar* bar = list->verticalScrollBar();
  int resets = 0;
  QObject::connect(model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });

  // Pages 2 to 10: the list scrolled to 150 px above its end (within the panel's reach for the
  // next page) and on to the end, where the spinner row shows; then from the reply to the first
  // paint of the appended rows that take its place.
  AppendPaintWatch watch;
  watch.list = list;
  watch.model = model;
  watch.clock = &clock;
  list->viewport()->installEventFilter(&watch);
  std::vector<double> appends;
  for (int page = 2; page <= kStockPages && ok; ++page) {
    repliedNs = -1;
    watch.paintedNs = -1;
    watch.wantedRows = page * kStockPageSize;
    bar->setValue(std::max(0, bar->maximum() - 150));
    ok = waitUntil([&] { return model->footer() == DashboardStockAlertModel::Footer::spinner; }, 3'000'000'000LL,
                   clock);
    list->scrollToBottom();  // lays the spinner row out first
    ok = ok && waitUntil([&] { return watch.paintedNs >= 0; }, 5'000'000'000LL, clock) && repliedNs >= 0 &&
         server.requests().size() == page && stockAlertPageOf(server.lastRequest()) == page;
    if (!ok) {
      std::fprintf(stderr, "page %d: never asked for and painted (%d rows, %lld requests)\n", page, model->itemRows(),
                   static_cast<long long>(server.requests().size()));
      break;
    }
    appends.push_back((watch.paintedNs - repliedNs) / 1e6);
    waitUntil([&] { return model->footer() == DashboardStockAlertModel::Footer::none; }, 3'000'000'000LL, clock);
    settle(5);
  }
  list->viewport()->removeEventFilter(&watch);
  if (!ok) return 1;
  for (int row = 0; row < kStockTotal && ok; ++row) ok = body->itemAt(row, false).variantId == row + 1;
  if (!ok || resets != 0 || model->rowCount() != kStockTotal || body->list()->total() != kStockTotal) {
    std::fprintf(stderr, "the pages were not appended in order (%d rows, %d resets)\n", model->rowCount(), resets);
    return 1;
  }

  // All 1,000 loaded: scrolling asks for nothing more. Each list is scrolled once unmeasured.
  const qsizetype asked = server.requests().size();
  ScrollResult unmeasured{"warm-up"};
  scroll(list, unmeasured);
  ScrollResult panelScroll{"panel list"};
  scroll(list, panelScroll);
  settle(20);
  waitUntil([] { return false; }, 200'000'000LL, clock);  // time for a stray request to arrive
  if (server.requests().size() != asked || body->list()->isLoadingMore() || model->rowCount() != kStockTotal) {
    std::fprintf(stderr, "the fully loaded list asked for more: %lld requests after %lld\n",
                 static_cast<long long>(server.requests().size()), static_cast<long long>(asked));
    return 1;
  }

  QStringList names;
  for (int row = 0; row < kStockTotal; ++row) names << body->itemAt(row, false).displayName();
  QWidget* bareWindow = benchWindow("bare list", window->size());
  auto* bareModel = new QStringListModel(names, bareWindow);
  auto* bareList = new QListView(bareWindow);
  bareList->setModel(bareModel);
  bareList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareList->setFixedSize(list->size());
  bareWindow->layout()->addWidget(bareList);
  bareWindow->show();
  settle(20);
  scroll(bareList, unmeasured);
  ScrollResult bareScroll{"bare QListView"};
  scroll(bareList, bareScroll);

  std::printf("low-stock panel, %d variants in %d pages at 1366x768 (list %dx%d), %d appends\n", kStockTotal,
              kStockPages, list->width(), list->height(), int(appends.size()));
  std::printf("reply -> appended page painted  median %7.2f ms   worst %7.2f ms   (target 16 ms)\n",
              medianOf(appends), *std::max_element(appends.begin(), appends.end()));
  for (const ScrollResult* r : {&panelScroll, &bareScroll}) {
    std::printf("scroll %-16s frames %4d   median %6.2f ms   worst %6.2f ms (cpu %6.2f)   over 16 ms %d\n", r->name,
                r->frames, r->medianMs, r->worstMs, r->worstCpuMs, r->over16);
  }
  std::printf("scroll median ratio %.2fx   (target 1.5x)   pages asked %lld, none while scrolling loaded\n",
              bareScroll.medianMs > 0 ? panelScroll.medianMs / bareScroll.medianMs : 0.0,
              static_cast<long long>(asked));
  delete bareWindow;
  if (OverlayRoute* route = OverlayRoute::of(body)) route->dismiss();
  waitUntil([&] { return !body; }, 3'000'000'000LL, clock);
  QCoro::waitFor(std::move(shown));
  settle(10);
  delete window;
  return 0;
}
