// The sales summary tab's load (`loadSalesSummary`) against the fake server on loopback with
// realistic answers (31 daily points, 5-row lists): from the call to the last field stored,
// median of 50 loads, beside six bare QNetworkAccessManager GETs of the same answers sent
// together plus a bare ordered_json parse of each, alternating in one run. Not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "api_test_env.h"
#include "auth_test_env.h"
#include "fake_rest_server.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/reports_rules.h"

using namespace tavoro;

namespace {

// Times the controller's sales summary load against bare fetches of the same answers. One table of
// paths and bodies supplies both the server's routes and the bare URLs, so the two sides ask for
// the same data. Each timed function runs its own event loop and returns milliseconds, which lets
// `main` alternate them round by round. The controller has to be initialised and idle before the
// first load. Its stored fields are checked after the last round, and the ratio is printed without
// affecting the exit code.
constexpr int kReportsBenchLoads = 50;
constexpr int kReportsBenchRows = 5;

// The six sales-summary answers: path below the store's reports, the data enveloped.
std::vector<std::pair<QByteArray, Json>> reportsBenchAnswers() {
  Json daily = Json::array();
  // Day 1 gives a total of 1,237.75 and 21 orders. `main` checks for exactly 31 stored points, so
  // the two numbers must change together.
  for (int day = 1; day <= 31; ++day)
    daily.push_back(Json{{"label", QStringLiteral("Mar %1").arg(day).toStdString()},
                         {"total", 1200.5 + day * 37.25}, {"orders", 20 + day}});
  Json methods = Json::array(), products = Json::array(), categories = Json::array(), discounts = Json::array();
  const char* const methodNames[] = {"Cash", "Card", "GCash", "Maya", "Bank transfer"};
  // The row count also indexes `methodNames`, which has five entries, so raising
  // `kReportsBenchRows` needs more names there as well.
  for (int row = 0; row < kReportsBenchRows; ++row) {
    methods.push_back(Json{{"payment_method", methodNames[row]}, {"orders", 40 - row * 5},
                           {"total_amount", 9800.0 - row * 1200}, {"percentage", 30.0 - row * 5}});
    products.push_back(Json{{"product_id", 100 + row}, {"product_name", "Jasmine Rice " + std::to_string(row)},
                            {"variant_name", "5 kg"}, {"category_name", "Grains"}, {"quantity_sold", 80 - row},
                            {"total_sales", 5400.75 - row * 300}});
    categories.push_back(Json{{"category_id", 10 + row}, {"category_name", "Category " + std::to_string(row)},
                              {"quantity_sold", 300 - row * 20}, {"total_sales", 22000.0 - row * 1500}});
    discounts.push_back(Json{{"discount_source", "promo"}, {"label", "Promo " + std::to_string(row)},
                             {"times_used", 12 - row}, {"total_discount", 640.0 - row * 40}, {"avg_per_order", 53.3}});
  }
  const auto change = [](double total, double percent) {
    return Json{{"total", total}, {"change_percentage", percent}};
  };
  const Json stats{{"total_sales", change(48210.5, 12.4)},
                   {"total_orders", Json{{"count", 342}, {"change_percentage", 8.1}}},
                   {"avg_order_value", change(140.97, 3.9)},
                   {"unpaid", Json{{"count", 7}, {"change_percentage", -2.0}}}};
  // Wraps a body in the success envelope that all six answers share.
  const auto data = [](Json value) { return Json{{"success", true}, {"data", std::move(value)}}; };
  // `main` looks at the endings of these paths to decide which query parameters to add, so a
  // renamed path has to be changed there too.
  return {
      {"/sales-summary/stats", data(stats)},
      {"/sales-summary/daily-sales", data(Json{{"sales", daily}})},
      {"/sales-summary/payment-method-breakdown", data(Json{{"payment_methods", methods}})},
      {"/sales-summary/discount-summary",
       data(Json{{"items", discounts}, {"total_discount", 2800.0}, {"total_applied", 50}})},
      {"/sales-summary/top-products", data(Json{{"products", products}})},
      {"/sales-summary/sold-by-category", data(Json{{"categories", categories}})},
  };
}

// Takes the values by copy, so sorting leaves the caller's list as it was. The list must not be
// empty; for 50 values it returns index 25, the upper middle one.
double reportsBenchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds from `loadSalesSummary` to the signal of its last field (the sold categories).
double timedSalesLoad(ReportsController& controller) {
  QElapsedTimer timer;
  // Negative means the signal has not come yet; a measured time cannot be below zero.
  double stored = -1;
  QEventLoop loop;
  // Connected before the load starts, so that a signal sent while the call is still running is
  // caught too.
  const auto connection = QObject::connect(&controller, &ReportsController::soldCategoriesChanged, [&] {
    stored = timer.nsecsElapsed() / 1e6;
    loop.quit();
  });
  timer.start();
  auto task = controller.loadSalesSummary();
  // If the signal already came during the call, its `quit` had no running loop to stop, and
  // entering the loop now would wait for a signal that is past.
  if (stored < 0) loop.exec();
  // Lets the load finish completely before the next one can start. The time was taken in the
  // signal handler, so this wait is not part of it.
  QCoro::waitFor(std::move(task));
  // The handler holds references to this function's locals, so it must not outlive the call: the
  // controller does, and it will send the signal again on the next load.
  QObject::disconnect(connection);
  return stored;
}

// The same six URLs fetched together by a bare manager, each answer parsed.
double timedBareSales(QNetworkAccessManager& manager, const std::vector<QUrl>& urls) {
  QElapsedTimer timer;
  timer.start();
  QEventLoop loop;
  // Counts the replies still outstanding; the one that brings it to zero ends the loop. The list
  // needs at least one URL, as otherwise nothing would call `quit`.
  int open = int(urls.size());
  for (const QUrl& url : urls) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&loop, &open, reply] {
      const QByteArray body = reply->readAll();
      // With exceptions switched off, bad JSON comes back as a discarded value instead of throwing
      // inside a slot. The parse runs before the countdown, so the measured time includes it.
      if (nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false).is_discarded())
        std::printf("bare: unreadable answer\n");
      // The reply is still emitting its signal here, so its deletion is left to the event loop.
      reply->deleteLater();
      if (--open == 0) loop.quit();
    });
  }
  loop.exec();
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  test::FakeRestServer server;
  // The address is known once the server exists, so the configuration is loaded after it and
  // before the controller is created.
  if (!test::loadDotEnv(QStringLiteral("ENV=production\nAPI_URL=%1\n").arg(server.apiUrl()))) return 1;
  test::AuthTestEnv env;
  test::signInStoreAdmin(env, 1);

  const QByteArray base = "/admin/1/reports";
  ReportsController controller;
  QObject context;
  // The dates come from the controller's own period, so the bare URLs cover the same range as its
  // load.
  const AppDateRange period = controller.period();
  const QString dates = QStringLiteral("start_date=%1&end_date=%2")
                            .arg(formatReportsApiDate(*period.start()), formatReportsApiDate(*period.end()));
  std::vector<QUrl> urls;
  for (const auto& [path, body] : reportsBenchAnswers()) {
    // The route is registered without a query; the parameters are added just to the bare URL
    // below.
    server.on("GET", base + path).reply(200, body);
    QString query = dates;
    if (path.endsWith("daily-sales")) query += QStringLiteral("&granularity=") + controller.chartGranularity();
    if (path.endsWith("top-products") || path.endsWith("sold-by-category")) query += QStringLiteral("&limit=5");
    urls.emplace_back(server.apiUrl() + QString::fromLatin1(base + path) + QLatin1Char('?') + query);
  }
  // The context only: no first load through `init`, so every timed load is a call of its own.
  controller.init(&context);
  // Waits until the controller reports that it is idle, so that no earlier work overlaps the first
  // measured load.
  QEventLoop settle;
  QObject::connect(&controller, &ReportsController::isLoadingChanged, &settle, [&] {
    if (!controller.isLoading()) settle.quit();
  });
  // The check is needed because an idle controller might send no further change signal to end the
  // loop.
  if (controller.isLoading()) settle.exec();

  QNetworkAccessManager manager;
  // One untimed pass of each, so that first-use costs such as opening connections stay out of the
  // samples.
  timedSalesLoad(controller);
  timedBareSales(manager, urls);
  std::vector<double> loads, bare;
  for (int round = 0; round < kReportsBenchLoads; ++round) {
    // Taking turns spreads a slow spell of the machine over both lists.
    loads.push_back(timedSalesLoad(controller));
    bare.push_back(timedBareSales(manager, urls));
  }
  // A load that failed quickly would look like a good time, so the results count only if the
  // expected 31 points and 5 sold items are in place and no error is set.
  if (!controller.salesStats() || controller.dailySales().size() != 31 ||
      controller.soldItems().size() != size_t(kReportsBenchRows) || controller.error()) {
    std::printf("the load did not store the answers\n");
    return 1;
  }
  const double load = reportsBenchMedian(loads), plain = reportsBenchMedian(bare);
  std::printf("sales summary load, %d loads (31 daily points, %d-row lists), medians\n", kReportsBenchLoads,
              kReportsBenchRows);
  std::printf("call to last field stored    %8.2f ms\n", load);
  std::printf("bare six GETs and parses     %8.2f ms\n", plain);
  std::printf("ratio                        %8.2fx  (target 1.5x)\n", load / plain);
  return 0;
}
