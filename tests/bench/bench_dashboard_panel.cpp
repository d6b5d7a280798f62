// Today's orders panel with 100 orders at 1366 x 768 (desktop chrome: the side panel) against a
// fake server on 127.0.0.1: from the server's reply to the first paint of the loaded list, median
// and worst of 30 opens; then the loaded list scrolled top to bottom beside a bare QListView over a
// QStringListModel of the same references, as large, in the same run (each scrolled once
// unmeasured first). Targets: within one 16 ms
// frame of the reply; scrolling within 1.5x of the bare view.
// Not a test: scripts/bench-dashboard-panel builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "e2e/e2e_dashboard_replies.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/overlay_route.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kPanelOpens = 30;
constexpr int kPanelOrders = 100;

// Notes the first paint of the loaded list's viewport.
class PanelPaintWatch : public QObject {
 public:
  QPointer<QWidget> viewport;
  qint64 paintedNs = -1;
  QElapsedTimer* clock = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (paintedNs < 0 && viewport && watched == viewport && event->type() == QEvent::Paint)
      paintedNs = clock->nsecsElapsed();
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
  qint64 repliedNs = -1;
  const Json answer = e2e::envelope(e2e::dashboardTodayOrders(kPanelOrders));
  server.on("GET", "/admin/dashboard/admin/today-orders").respond([&](const test::RecordedRequest&) {
    repliedNs = clock.nsecsElapsed();
    return std::pair<int, Json>(200, answer);
  });

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Rice Depot"}}), false);

  QWidget* window = benchWindow("dashboard panel", QSize(1366, 768));
  window->show();
  settle(20);

  PanelPaintWatch watch;
  watch.clock = &clock;
  std::vector<double> opens;
  QPointer<DashboardPanelBody> kept;
  bool ok = true;
  // One open more than counted: the first warms the fonts and the connection.
  for (int run = 0; run <= kPanelOpens && ok; ++run) {
    repliedNs = -1;
    watch.paintedNs = -1;
    watch.viewport = nullptr;
    QCoro::Task<void> shown = DashboardTodayOrdersPanel::show(window);
    QPointer<DashboardPanelBody> body;
    ok = waitUntil([&] { return (body = window->findChild<DashboardPanelBody*>()) != nullptr; }, 3'000'000'000LL, clock);
    if (ok) {
      watch.viewport = body->listView()->viewport();
      body->listView()->viewport()->installEventFilter(&watch);
      ok = waitUntil([&] { return watch.paintedNs >= 0 || !body; }, 5'000'000'000LL, clock) && body &&
           body->state() == DashboardPanelBody::State::rows && repliedNs >= 0 &&
           body->listView()->model()->rowCount() == kPanelOrders;
    }
    if (!ok) {
      std::fprintf(stderr, "open %d: the panel never painted its %d orders\n", run, kPanelOrders);
      break;
    }
    if (run > 0) opens.push_back((watch.paintedNs - repliedNs) / 1e6);
    if (run < kPanelOpens) {
      if (OverlayRoute* route = OverlayRoute::of(body)) route->dismiss();
      ok = waitUntil([&] { return !body; }, 3'000'000'000LL, clock);
      QCoro::waitFor(std::move(shown));
      settle(5);
    } else {
      kept = body;
    }
  }
  if (!ok || !kept) return 1;

  // The last panel stays open: its list beside a bare one of the same references and size.
  QListView* list = kept->listView();
  // Each list is scrolled once unmeasured, then measured.
  ScrollResult unmeasured{"warm-up"};
  scroll(list, unmeasured);
  ScrollResult panelScroll{"panel list"};
  scroll(list, panelScroll);

  QStringList references;
  for (const Json& order : answer["data"]["orders"]) references << QString::fromStdString(order.value("reference", ""));
  QWidget* bareWindow = benchWindow("bare list", window->size());
  auto* model = new QStringListModel(references, bareWindow);
  auto* bareList = new QListView(bareWindow);
  bareList->setModel(model);
  bareList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareList->setFixedSize(list->size());
  bareWindow->layout()->addWidget(bareList);
  bareWindow->show();
  settle(20);
  scroll(bareList, unmeasured);
  ScrollResult bareScroll{"bare QListView"};
  scroll(bareList, bareScroll);

  std::printf("today's orders panel, %d orders at 1366x768, %d opens (after one warm-up)\n", kPanelOrders,
              int(opens.size()));
  std::printf("reply -> loaded list painted   median %7.2f ms   worst %7.2f ms   (target 16 ms)\n",
              medianOf(opens), *std::max_element(opens.begin(), opens.end()));
  for (const ScrollResult* r : {&panelScroll, &bareScroll}) {
    std::printf("scroll %-16s frames %4d   median %6.2f ms   worst %6.2f ms (cpu %6.2f)   over 16 ms %d\n", r->name,
                r->frames, r->medianMs, r->worstMs, r->worstCpuMs, r->over16);
  }
  std::printf("scroll median ratio %.2fx   (target 1.5x)\n",
              bareScroll.medianMs > 0 ? panelScroll.medianMs / bareScroll.medianMs : 0.0);
  delete bareWindow;
  if (OverlayRoute* route = OverlayRoute::of(kept)) route->dismiss();
  settle(10);
  delete window;
  return 0;
}
