// The administrator's dashboard load against the fake server on loopback, with the end-to-end
// fixtures (twelve months; the top products and unpaid orders at 100 rows): from `load` to the
// last figure stored, median of 50 loads, beside six bare QNetworkAccessManager GETs of the same
// answers sent together plus a bare JSON parse of each, in the same run. Not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "api_test_env.h"
#include "auth_test_env.h"
#include "e2e/e2e_dashboard_replies.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "shared/states/auth_state.h"

using namespace tavoro;

namespace {

constexpr int kBenchLoads = 50;
constexpr int kBenchRows = 100;

struct BenchBackend {
  test::FakeRestServer& server;
  void route(const char* method, const char* path, int status, const Json& body) {
    server.on(method, path).reply(status, body);
  }
};

double benchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds from `load` to the figures signal (emitted right after the last value is stored).
double timedLoad(DashboardController& controller, QObject* context) {
  QEventLoop loop;
  QElapsedTimer timer;
  double elapsed = -1;
  auto connection = QObject::connect(&controller, &DashboardController::figuresChanged, [&] {
    elapsed = timer.nsecsElapsed() / 1e6;
    loop.quit();
  });
  timer.start();
  auto task = controller.load(context);
  if (elapsed < 0) loop.exec();
  QCoro::waitFor(std::move(task));
  QObject::disconnect(connection);
  return elapsed;
}

// The same six answers fetched together by a bare manager and each parsed.
double timedBareRound(QNetworkAccessManager& manager, const std::vector<QUrl>& urls) {
  QElapsedTimer timer;
  timer.start();
  int pending = int(urls.size());
  QEventLoop loop;
  std::vector<QNetworkReply*> replies;
  for (const QUrl& url : urls) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
      const QByteArray body = reply->readAll();
      const auto parsed = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
      if (parsed.is_discarded()) std::printf("bare: unreadable answer\n");
      reply->deleteLater();
      if (--pending == 0) loop.quit();
    });
    replies.push_back(reply);
  }
  loop.exec();
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  test::FakeRestServer server;
  if (!test::loadDotEnv(QStringLiteral("ENV=production\nAPI_URL=%1\n").arg(server.apiUrl()))) return 1;
  test::AuthTestEnv env;
  env.auth().login(QStringLiteral("token"), false, {QStringLiteral("pos")}, {}, test::userWith(QStringLiteral("admin")));
  env.auth().setSelectedStore(Store::fromJson(Json{{"id", 1}, {"name", "Main Branch"}}), false);

  BenchBackend backend{server};
  e2e::routeDashboard(backend);
  backend.route("GET", "/admin/dashboard/admin/top-products", 200, e2e::envelope(e2e::dashboardTopProducts(kBenchRows)));
  backend.route("GET", "/admin/dashboard/admin/unpaid-orders", 200, e2e::envelope(e2e::dashboardUnpaidOrders(kBenchRows)));

  auto lease = Locator::instance().lease(std::make_unique<DashboardController>());
  DashboardController& controller = *lease;
  controller.setSelectedYear(2025);
  controller.setSelectedMonth(3);
  QObject context;

  const QString base = server.apiUrl() + QStringLiteral("/admin/dashboard/admin/");
  const QString period = QStringLiteral("?year=2025&month=3&store_id=1");
  const std::vector<QUrl> urls{
      QUrl(base + "stats" + period),
      QUrl(base + "top-products" + period + "&limit=5"),
      QUrl(base + "unpaid-orders" + period + "&limit=10"),
      QUrl(base + "sales-by-payment-method" + period),
      QUrl(base + "revenue-profit-months?year=2025&month=1&store_id=1"),
      QUrl(base + "monthly-sales" + period),
  };
  QNetworkAccessManager manager;

  // Warm both ways (connections, first decode), then alternate so both see the same machine.
  timedLoad(controller, &context);
  timedBareRound(manager, urls);
  std::vector<double> loads, bare;
  for (int round = 0; round < kBenchLoads; ++round) {
    loads.push_back(timedLoad(controller, &context));
    bare.push_back(timedBareRound(manager, urls));
  }
  if (!controller.adminStats() || controller.topProducts().size() != size_t(kBenchRows) ||
      !controller.unpaidOrders() || controller.unpaidOrders()->orders.size() != size_t(kBenchRows) ||
      controller.monthlySales().size() != 12) {
    std::printf("the load did not store the fixtures\n");
    return 1;
  }
  const double l = benchMedian(loads), b = benchMedian(bare);
  std::printf("administrator's dashboard load, %d loads (12 months, %d-row lists), medians\n", kBenchLoads, kBenchRows);
  std::printf("load to last figure stored   %8.2f ms\n", l);
  std::printf("bare six GETs and parses     %8.2f ms\n", b);
  std::printf("ratio                        %8.2fx  (target 1.5x)\n", l / b);
  return 0;
}
