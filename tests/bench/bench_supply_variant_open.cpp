// Opening supply variant 12 against a fake server on 127.0.0.1, at 1366 x 768 (desktop chrome) and
// 390 x 844 (phone): from the page being made and shown (what a row's click does) to the first
// painted frame of the Details tab with the loaded variant, 30 runs each, beside, in the same run,
// a bare QNetworkAccessManager GET of the same variant plus one bare QWidget's first frame (target:
// within that baseline plus two 16 ms frames).
// Not a test: scripts/bench-supply-variant-open builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_screen.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

// Counted runs per window size; the loop makes one more and leaves run 0 out of the figures.
constexpr int kSupplyOpenRuns = 30;

// Marks the first paint under the Details card once the variant has arrived.
class SupplyPaintWatch : public QObject {
 public:
  // Set only once the controller holds the variant, so paints of the card before that are not
  // counted.
  bool armed = false;
  // -1 means no matching paint yet; the first one stays, because the filter writes only while this
  // is negative.
  qint64 paintedNs = -1;
  // Borrowed, and read without a null check, so it is set before the filter is installed.
  QElapsedTimer* clock = nullptr;

 protected:
  // Installed on the application, so it sees the paint events of every widget. It climbs from the
  // painted object through its parents to find the card by object name, so a paint of the card or
  // of any widget inside it counts.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (armed && paintedNs < 0 && event->type() == QEvent::Paint) {
      for (QObject* o = watched; o; o = o->parent()) {
        if (o->objectName() == QLatin1String("supply_variant_details_card")) {
          paintedNs = clock->nsecsElapsed();
          break;
        }
      }
    }
    // Passes the event on; returning true would swallow the paint itself.
    return false;
  }
};

// A plain widget that notes its first frame.
class SupplyBareFrame : public QWidget {
 public:
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent*) override { painted = true; }
};

// Takes a copy, so sorting leaves the caller's run order alone. An even count gives the mean of
// the middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and yields 2.5. The list must not be empty, or
// the indexing runs out of bounds.
double supplyMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds, one entry per counted run. A run whose page fails still adds its bareMs, so that
// list can be one longer than the others.
struct SupplyOpenFigures {
  std::vector<double> openMs, afterLoadMs, bareMs, builtMs, askedMs;
};

// One size: the page's runs and the bare baseline's, interleaved.
bool supplyOpenRuns(QSize size, FakeRestServer& server, SupplyOpenFigures& figures) {
  QWidget* window = benchWindow("supply variant", size);
  window->show();
  settle(20);
  QElapsedTimer clock;
  clock.start();
  SupplyPaintWatch watch;
  watch.clock = &clock;
  qApp->installEventFilter(&watch);
  // Shared by all runs, so the warm-up run also covers the baseline's first use of it.
  QNetworkAccessManager manager;
  bool ok = true;
  // One run more than counted: the first warms the caches (fonts, styles, the connection).
  for (int run = 0; run <= kSupplyOpenRuns && ok; ++run) {
    // Disarmed before the next page is built, so its early paints cannot be taken for the loaded
    // variant.
    watch.armed = false;
    watch.paintedNs = -1;
    // Taken before the constructor, so building the page is part of each figure measured from
    // here.
    const qint64 start = clock.nsecsElapsed();
    QPointer<supplies::ProductVariantDetailsScreen> screen =
        new supplies::ProductVariantDetailsScreen(QStringLiteral("12"), window);
    window->layout()->addWidget(screen);
    screen->show();
    const qint64 builtNs = clock.nsecsElapsed();
    // Any request beyond this count, whatever its path, marks the moment the page first reached
    // the server.
    const qsizetype requestsBefore = server.requests().size();
    supplies::ProductVariantDetailsController* ctrl = screen->controller();
    qint64 loadedNs = -1;
    qint64 askedNs = -1;
    // Polls between short event passes, for at most 3 s per run; load and request times are
    // therefore only as fine as one pass.
    while (clock.nsecsElapsed() - start < 3'000'000'000LL) {
      if (askedNs < 0 && server.requests().size() > requestsBefore) askedNs = clock.nsecsElapsed();
      // Both conditions matter: a variant must be present and loading over. The time is noted
      // before the watch is armed, so load to paint can't come out negative.
      if (loadedNs < 0 && ctrl && ctrl->variant() && !ctrl->isLoading()) {
        loadedNs = clock.nsecsElapsed();
        watch.armed = true;
      }
      if (watch.paintedNs >= 0) break;
      QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (watch.paintedNs < 0) {
      std::fprintf(stderr, "%dx%d run %d: %s\n", size.width(), size.height(), run,
                   loadedNs < 0 ? "the variant never loaded" : "no paint after the load");
      ok = false;
    } else if (run > 0) {
      // Nanoseconds to milliseconds: a start at 2,000,000 and a paint at 20,500,000 give 18.5.
      figures.openMs.push_back((watch.paintedNs - start) / 1e6);
      figures.afterLoadMs.push_back((watch.paintedNs - loadedNs) / 1e6);
      figures.builtMs.push_back((builtNs - start) / 1e6);
      figures.askedMs.push_back((askedNs - start) / 1e6);
    }
    // Deleted before the baseline's clock starts, so the teardown stays out of the bare figure.
    delete screen;
    settle(10);

    // The baseline: the same GET through a bare QNetworkAccessManager, then one bare widget's frame.
    const qint64 bareStart = clock.nsecsElapsed();
    QNetworkRequest request(QUrl(server.apiUrl() + QStringLiteral("/admin/5/supplies/products/12")));
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Waits until the reply has finished; the body is then parsed and the result dropped, so the
    // baseline includes decoding the JSON.
    loop.exec();
    (void)Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    auto* bare = new SupplyBareFrame();
    window->layout()->addWidget(bare);
    bare->show();
    // The 3 s limit counts from the start of the GET, not from the widget's creation.
    while (!bare->painted && clock.nsecsElapsed() - bareStart < 3'000'000'000LL)
      QApplication::processEvents(QEventLoop::AllEvents, 1);
    if (run > 0) figures.bareMs.push_back((clock.nsecsElapsed() - bareStart) / 1e6);
    delete bare;
    settle(10);
  }
  qApp->removeEventFilter(&watch);
  delete window;
  return ok;
}

// Column widths match the header line printed in main. The list must not be empty, since the
// smallest and largest values are dereferenced directly.
void supplyRow(const char* name, const std::vector<double>& v) {
  std::printf("%-46s%12.2f%12.2f%12.2f\n", name, supplyMedian(v), *std::min_element(v.begin(), v.end()),
              *std::max_element(v.begin(), v.end()));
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
  const Json variant{{"id", 12}, {"name", "Flour"}, {"sku", "FL-1"}, {"description", "Bread flour"},
                     {"status", "Active"}, {"availability", "IN_STOCK"}, {"base_unit_id", 3},
                     {"base_unit", Json{{"id", 3}, {"name", "Kilogram"}, {"abbreviation", "kg"}}},
                     {"total_quantity", 40}, {"total_reserved_quantity", 2.5}, {"min_cost_price", 42},
                     {"max_cost_price", 55}, {"product", Json{{"id", 9}, {"name", "Baking"}, {"code", "SUP-9"}}}};
  // Store 5 and variant 12 in this path must agree with the selected store, the id given to the
  // page and the bare GET's address.
  server.on("GET", "/admin/5/supplies/products/12").reply(200, Json{{"data", variant}});

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Rice Depot"}}), false);
  settle();

  bool ok = true;
  for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
    SupplyOpenFigures figures;
    // The call stands before the && so that the second size still runs after the first has failed.
    ok = supplyOpenRuns(size, server, figures) && ok;
    // Without a counted run there is no median, minimum or maximum to print.
    if (figures.openMs.empty()) continue;
    std::printf("opening supply variant 12 at %dx%d, %d runs (after one warm-up)\n", size.width(), size.height(),
                int(figures.openMs.size()));
    std::printf("%-46s%12s%12s%12s\n", "", "median ms", "best ms", "worst ms");
    supplyRow("shown -> Details painted with the variant", figures.openMs);
    supplyRow("bare GET + one bare QWidget frame", figures.bareMs);
    supplyRow("shown -> page built and shown", figures.builtMs);
    supplyRow("shown -> the request at the server", figures.askedMs);
    supplyRow("load ended -> painted", figures.afterLoadMs);
    // Two frames of 16 ms make 32: a bare median of 5 ms prints 37.00. The target is only printed;
    // missing it does not change the exit code.
    std::printf("target: within the bare figure plus two 16 ms frames (median %.2f ms)\n\n",
                supplyMedian(figures.bareMs) + 32);
  }
  return ok ? 0 : 1;
}
