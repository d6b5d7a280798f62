// The variant page's Details tab at 1366 x 768 for a variant with 20 active variant types of 50
// values each and 100 unit options: from the last of the four replies of a forced details reload
// (the fake server's answer) to the painted frame, median and worst over the rounds, for the
// first load (the rows built) and the forced reloads after it (the rows updated in place; each
// round answers another price, so the frame has something to repaint) — beside the bare JSON
// parse of the same four replies in the same run; also the part up to the joined load (the
// replies received and decoded). Not a test: run by scripts/bench-variant-details.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "api_test_env.h"
#include "await_task.h"
#include "bench_app.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/products/variant_details/variant_details_screen.h"
#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"
#include "shared/models/json.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

using namespace tavoro;

namespace {

constexpr int kBenchVariantTypes = 20;
constexpr int kBenchValuesPerType = 50;
constexpr int kBenchUnitOptions = 100;
constexpr int kBenchReloads = 40;

Json benchVariantPage(Json rows) {
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

Json benchVariant(int round) {
  Json options = Json::array();
  for (int t = 0; t < kBenchVariantTypes; ++t)
    options.push_back(Json{{"product_variant_value_id", (t + 1) * 1000 + (t % kBenchValuesPerType)}});
  return Json{{"data", Json{{"variant", Json{{"id", 12}, {"product_id", 9}, {"name", "Large Red"}, {"sku", "LR-1"},
                                             {"status", "Active"}, {"price", 100 + round}, {"base_unit_id", 3},
                                             {"installment_price", 120}, {"bar_code", "4800001"},
                                             {"description", "A variant with every option set"},
                                             {"product", Json{{"id", 9}, {"name", "Shirt"}}},
                                             {"created_at", "2026-01-02T03:04:05Z"},
                                             {"updated_at", "2026-02-03T04:05:06Z"},
                                             {"options", options}}}}}};
}

Json benchVariantTypes() {
  Json types = Json::array();
  for (int t = 0; t < kBenchVariantTypes; ++t) {
    Json values = Json::array();
    for (int v = 0; v < kBenchValuesPerType; ++v)
      values.push_back(Json{{"id", (t + 1) * 1000 + v}, {"value", "Value " + std::to_string(v)}});
    types.push_back(Json{{"id", t + 1}, {"status", "Active"},
                         {"variant_type", Json{{"id", 50 + t}, {"name", "Type " + std::to_string(t + 1)}}},
                         {"values", values}});
  }
  return benchVariantPage(types);
}

Json benchUnitOptions() {
  Json units = Json::array();
  for (int u = 0; u < kBenchUnitOptions; ++u)
    units.push_back(Json{{"id", u + 1}, {"name", "Unit " + std::to_string(u + 1)}, {"abbreviation", "u" + std::to_string(u + 1)}});
  return benchVariantPage(units);
}

double benchVariantMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Notes a paint of any widget inside the Details tab.
class BenchPaintWatch : public QObject {
 public:
  QPointer<QWidget> tab;
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && tab) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && (widget == tab || tab->isAncestorOf(widget))) painted = true;
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  test::FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) qFatal("API_URL is fixed at build time");
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login("t", false, {"products"}, {},
             User::fromJson(Json{{"id", 1}, {"email", "b@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);

  int round = 0;
  std::vector<std::string> replies(4);  // the texts of the last round's four replies
  QElapsedTimer clock;
  clock.start();
  qint64 lastReplyNs = 0;
  const auto answer = [&](int slot, Json body) {
    replies[size_t(slot)] = body.dump();
    lastReplyNs = std::max(lastReplyNs, clock.nsecsElapsed());
    return std::pair<int, Json>(200, std::move(body));
  };
  server.on("GET", "/admin/5/products/9/variants/12").respond([&](const test::RecordedRequest&) {
    return answer(0, benchVariant(round));
  });
  server.on("POST", "/admin/5/products/9/variant-types/search").respond([&](const test::RecordedRequest&) {
    return answer(1, benchVariantTypes());
  });
  server.on("POST", "/admin/5/products/units/search").respond([&](const test::RecordedRequest&) {
    return answer(2, benchUnitOptions());
  });
  server.on("GET", "/admin/5/counter/settings").respond([&](const test::RecordedRequest&) {
    return answer(3, Json{{"data", Json{{"show_wholesale_price", true}}}});
  });

  QWidget* window = bench::benchWindow("variant details", {1366, 768});
  auto* screen = new VariantDetailsScreen(QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("Large Red"),
                                          std::nullopt, window);
  window->layout()->addWidget(screen);
  window->show();
  BenchPaintWatch watch;
  app.installEventFilter(&watch);

  // When the joined load ends (before the tab's update runs).
  qint64 joinedNs = 0;
  std::vector<double> joinedMs;
  QObject::connect(screen->controller(), &VariantDetailsController::changed, screen->controller(),
                   [&joinedNs, &clock, &watch, screen] {
                     if (screen->controller()->isLoading() || joinedNs != 0) return;
                     joinedNs = clock.nsecsElapsed();
                     watch.painted = false;  // the frame that counts comes after the join
                   }, Qt::DirectConnection);
  // One load, then waits for the tab's first paint after it; answers the time from the last reply.
  const auto measure = [&](bool first) -> double {
    lastReplyNs = 0;
    joinedNs = 0;
    watch.painted = false;
    // The task starts at once; it is kept until the tab has painted.
    std::optional<QCoro::Task<void>> pending;
    if (!first) pending.emplace(screen->controller()->readVariant());
    QElapsedTimer wait;
    wait.start();
    VariantDetailsController* ctrl = screen->controller();
    while (wait.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (!watch.tab) watch.tab = screen->findChild<VariantInfoTab*>();
      if (ctrl && !ctrl->isLoading() && ctrl->variant() && joinedNs > 0 && watch.painted) break;
    }
    if (!watch.painted) qFatal("the tab did not paint");
    if (joinedNs > 0) joinedMs.push_back((joinedNs - lastReplyNs) / 1e6);
    return (clock.nsecsElapsed() - lastReplyNs) / 1e6;
  };
  const double firstMs = measure(true);
  if (screen->controller()->variantTypes().size() != kBenchVariantTypes) qFatal("the variant types did not load");
  if (screen->controller()->unitOptions().size() != kBenchUnitOptions) qFatal("the units did not load");

  std::vector<double> reloadMs, parseMs;
  for (round = 1; round <= kBenchReloads; ++round) {
    reloadMs.push_back(measure(false));
    QElapsedTimer timer;
    timer.start();
    std::size_t parsed = 0;
    for (const std::string& text : replies) parsed += Json::parse(text).size();
    parseMs.push_back(timer.nsecsElapsed() / 1e6);
    if (parsed == 0) return 1;
  }
  std::printf("variant: %d active types of %d values, %d unit options, %lld rows on the tab\n", kBenchVariantTypes,
              kBenchValuesPerType, kBenchUnitOptions, qlonglong(screen->findChild<VariantInfoTab*>()->rowLabels().size()));
  std::printf("first load, last reply -> painted (rows built):    %6.2f ms\n", firstMs);
  std::printf("forced reload, last reply -> painted (in place):   median %6.2f ms, worst %6.2f ms over %d\n",
              benchVariantMedian(reloadMs), *std::max_element(reloadMs.begin(), reloadMs.end()), kBenchReloads);
  std::printf("of it, last reply -> joined load (decode and join): median %6.2f ms\n", benchVariantMedian(joinedMs));
  std::printf("bare JSON parse of the four replies:               median %6.2f ms, worst %6.2f ms\n",
              benchVariantMedian(parseMs), *std::max_element(parseMs.begin(), parseMs.end()));
  std::printf("target: the reload within one 16 ms frame beyond the parse\n");
  delete window;
  return 0;
}
