// The administrator's board at 1366 x 768 (the body in a scroll area, as the page holds it) loading
// from a fake server on 127.0.0.1 with the end-to-end runs' figures, each answer 30 ms after its
// request: from the last of the six answers leaving the server to the window's next repaint done
// (eight cards, two charts, the payment methods, top products and unpaid orders), median and worst
// of 30 loads after one warm-up. Target: within one 16 ms frame.
// Not a test: scripts/bench-dashboard-board builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "e2e/e2e_dashboard_replies.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kBoardLoads = 30;

// How long the server takes over each answer: a near server's, longer than a frame, so the
// skeleton a load starts with is painted before the figures come in, as it is against any real one.
constexpr std::chrono::milliseconds kServerTime{30};

// Each dashboard route answers its figures after the server's time.
struct BoardBackend {
  FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body).delay(kServerTime);
  }
};

// Notes the window's repaint requests; the wait loop takes the time once one has been handled.
class RepaintWatch : public QObject {
 public:
  bool requested = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest) requested = true;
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
  qint64 lastReplyNs = -1;
  QObject::connect(&server, &FakeRestServer::answered, [&] { lastReplyNs = clock.nsecsElapsed(); });
  BoardBackend backend{server};
  e2e::routeDashboard(backend);

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {}, User::fromJson(e2e::dashboardUser("admin")));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 1}, {"name", "Main Branch"}}), false);

  QWidget* window = benchWindow("dashboard board", QSize(1366, 768));
  auto* scroll = new QScrollArea(window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  window->layout()->addWidget(scroll);
  auto* controller = new DashboardController(window);
  auto* body = new DashboardAdminBody(controller);
  scroll->setWidget(body);
  window->show();
  settle(20);

  RepaintWatch watch;
  window->installEventFilter(&watch);
  bool stored = false;
  // After the body's own rebuild (connected first): a repaint request from here on draws the figures.
  QObject::connect(controller, &DashboardController::figuresChanged, [&stored, &watch] {
    stored = true;
    watch.requested = false;
  });
  std::vector<double> loads;
  for (int run = 0; run <= kBoardLoads; ++run) {
    stored = false;
    watch.requested = false;
    lastReplyNs = -1;
    QCoro::Task<void> load = controller->load(QPointer<QObject>(window));
    const qint64 deadline = clock.nsecsElapsed() + 10'000'000'000LL;
    qint64 paintedNs = -1;
    while (clock.nsecsElapsed() < deadline) {
      QApplication::processEvents(QEventLoop::AllEvents, 1);
      // The repaint after the figures were stored has been handled once this call returns.
      if (stored && watch.requested) {
        paintedNs = clock.nsecsElapsed();
        break;
      }
    }
    QCoro::waitFor(std::move(load));
    const bool complete = controller->adminStats() && body->findChild<DashboardStatCard*>(
                                                          QStringLiteral("dashboard_card_customers"));
    if (paintedNs < 0 || lastReplyNs < 0 || !complete) {
      std::fprintf(stderr, "load %d: the board never painted its figures\n", run);
      return 1;
    }
    if (run > 0) loads.push_back((paintedNs - lastReplyNs) / 1e6);
    settle(5);
  }

  std::printf("administrator's board at 1366x768, %d loads (after one warm-up)\n", int(loads.size()));
  std::printf("last answer -> board painted   median %7.2f ms   worst %7.2f ms   (target 16 ms)\n",
              medianOf(loads), *std::max_element(loads.begin(), loads.end()));
  delete window;
  return 0;
}
