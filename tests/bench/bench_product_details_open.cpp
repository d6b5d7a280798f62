// Opening product 9 on the product page at 1366 x 768 against a fake server on 127.0.0.1: from the
// page being pushed (made and shown) to its Details tab painted with the server's product, 30 runs,
// beside the bare round trip of the same two replies (the product and the Orvel hobbies, asked at
// once through a QNetworkAccessManager) plus their JSON decode, in the same run. Also the time
// from the page's Details load ending to that paint (target: within 2 frames, 33 ms).
// Not a test: scripts/bench-product-details-open builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "screens/admin/products/product_details/product_details_screen.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;

namespace {

constexpr int kDetailsOpenRuns = 30;

// Marks the first paint of the Details tab's cards once the product has arrived.
class DetailsPaintWatch : public QObject {
 public:
  bool armed = false;
  qint64 paintedNs = -1;
  QElapsedTimer* clock = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (armed && paintedNs < 0 && event->type() == QEvent::Paint) {
      for (QObject* o = watched; o; o = o->parent()) {
        if (o->objectName() == QLatin1String("product_details_cards")) {
          paintedNs = clock->nsecsElapsed();
          break;
        }
      }
    }
    return false;
  }
};

// CPU time of the calling thread: what the UI thread spent, whatever else the machine runs.
double detailsThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double detailsMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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
  const Json product{{"id", 9}, {"name", "Jasmine Rice 5kg"}, {"status", "Active"}, {"code", "P-9"},
                     {"description", "Long grain, fragrant."}, {"category", Json{{"id", 2}, {"name", "Grains"}}}, {"brand", Json{{"id", 3}, {"name", "Golden"}}}};
  server.on("GET", "/admin/5/products/9").reply(200, Json{{"data", Json{{"product", product}}}});
  server.on("GET", "/admin/5/products/orvel-hobbies")
      .reply(200, Json{{"data", Json{{"linked", false}, {"hobbies", Json::array()}}}});

  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("token"), false, {}, {},
             User::fromJson(Json{{"id", 17}, {"email", "ana@example.com"}, {"role", Json{{"id", 1}, {"name", "admin"}}}}));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Rice Depot"}}), false);
  settle();

  QWidget* window = benchWindow("product details", QSize(1366, 768));
  window->show();
  settle(20);
  QElapsedTimer clock;
  clock.start();
  DetailsPaintWatch watch;
  watch.clock = &clock;
  app.installEventFilter(&watch);

  std::vector<double> openMs, afterLoadMs, bareMs, builtMs, askedMs, cpuMs;
  QNetworkAccessManager manager;
  int failed = 0;
  // One run more than counted: the first warms the caches (fonts, styles, the connection).
  for (int run = 0; run <= kDetailsOpenRuns; ++run) {
    watch.armed = false;
    watch.paintedNs = -1;
    const qint64 start = clock.nsecsElapsed();
    const double cpuStart = detailsThreadCpuMs();
    QPointer<ProductDetailsScreen> screen =
        new ProductDetailsScreen(Id::ofInteger(9), QStringLiteral("Jasmine Rice"), std::nullopt, window);
    window->layout()->addWidget(screen);
    screen->show();
    const qint64 builtNs = clock.nsecsElapsed();
    const qsizetype requestsBefore = server.requests().size();
    ProductDetailsController* ctrl = screen->controller();
    qint64 loadedNs = -1;
    qint64 askedNs = -1;
    while (clock.nsecsElapsed() - start < 3'000'000'000LL) {
      if (askedNs < 0 && server.requests().size() > requestsBefore) askedNs = clock.nsecsElapsed();
      if (loadedNs < 0 && ctrl && ctrl->product() && !ctrl->isDetailsLoading()) {
        loadedNs = clock.nsecsElapsed();
        watch.armed = true;
      }
      if (watch.paintedNs >= 0) {
        cpuMs.push_back(detailsThreadCpuMs() - cpuStart);
        break;
      }
      QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (watch.paintedNs < 0) {
      ++failed;
      std::fprintf(stderr, "run %d: %s\n", run, loadedNs < 0 ? "the product never loaded" : "no paint after the load");
      delete screen;
      break;
    } else if (run > 0) {
      openMs.push_back((watch.paintedNs - start) / 1e6);
      afterLoadMs.push_back((watch.paintedNs - loadedNs) / 1e6);
      builtMs.push_back((builtNs - start) / 1e6);
      askedMs.push_back((askedNs - start) / 1e6);
    } else {
      cpuMs.pop_back();  // the warm-up
    }
    delete screen;
    settle(10);

    // The bare round trip of the same two replies, asked at once, and their decode.
    const qint64 bareStart = clock.nsecsElapsed();
    QList<QNetworkReply*> replies;
    for (const char* path : {"/admin/5/products/9", "/admin/5/products/orvel-hobbies"}) {
      QNetworkRequest request(QUrl(server.apiUrl() + QLatin1String(path)));
      request.setRawHeader("Accept", "application/json");
      replies << manager.get(request);
    }
    int pending = int(replies.size());
    QEventLoop loop;
    for (QNetworkReply* reply : replies) {
      QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        if (--pending == 0) loop.quit();
      });
    }
    loop.exec();
    for (QNetworkReply* reply : replies) {
      (void)Json::parse(reply->readAll().toStdString(), nullptr, false);
      reply->deleteLater();
    }
    if (run > 0) bareMs.push_back((clock.nsecsElapsed() - bareStart) / 1e6);
  }
  if (openMs.empty()) {
    std::fprintf(stderr, "the Details tab never painted the product\n");
    return 1;
  }
  std::printf("opening product 9 at 1366x768, %d runs (after one warm-up)%s\n", int(openMs.size()),
              failed ? " — some runs never painted" : "");
  std::printf("%-40s%12s%12s%12s\n", "", "median ms", "best ms", "worst ms");
  auto row = [](const char* name, const std::vector<double>& v) {
    std::printf("%-40s%12.2f%12.2f%12.2f\n", name, detailsMedian(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  };
  row("push -> Details painted with the product", openMs);
  row("push -> page built and shown", builtMs);
  row("push -> first request at the server", askedMs);
  row("UI thread CPU, push -> painted", cpuMs);
  row("bare round trip + JSON decode", bareMs);
  row("load ended -> painted", afterLoadMs);
  std::printf("target: painted within 2 frames (33 ms) of the last reply\n");
  app.removeEventFilter(&watch);
  delete window;
  return failed ? 1 : 0;
}
