// The REST client's cost per request beside a bare QNetworkAccessManager loop, against the fake
// server on loopback: 1,000 sequential GETs of a 20-row page each way, then 200 requests in
// flight at once, with the longest gap between 1 ms timer ticks while they run. Not a test.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "api_test_env.h"
#include "app/interceptor/api/api_interceptor.h"
#include "fake_rest_server.h"
#include "shared/models/json.h"

using namespace tavoro;

namespace {

// Times the same paged GET through the REST client and through a plain network manager, both
// against a fake server in this process. Three rounds alternate the two sides, and each side's
// per-request microseconds go into a vector whose median is printed. A second part starts 200
// client calls together while a timer on the same event loop records its longest stall. The server
// has to be running and its address loaded before the client's first call.
Json page() {
  Json rows = Json::array();
  for (int i = 0; i < 20; ++i) rows.push_back(Json{{"id", i}, {"name", "Row " + std::to_string(i)}, {"price", 10.5 * i}});
  return Json{{"data", Json{{"data", rows}, {"total", 20}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}},
              {"message", "OK"}};
}

// The parameters are taken by value so the coroutine frame owns them while it is suspended. Each
// reply is awaited before the next call goes out, and failures only lower the returned count.
QCoro::Task<int> sequentialThroughClient(int count, QString path, Json payload) {
  int ok = 0;
  for (int i = 0; i < count; ++i) {
    const ApiResponse r = co_await ApiInterceptor::instance().get(path, payload);
    ok += r.success ? 1 : 0;
  }
  co_return ok;
}


double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // With three rounds this is index 1, the middle value. The vector must not be empty.
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  test::FakeRestServer server;
  server.on("GET", "/admin/1/rows").reply(200, page());
  if (!test::loadDotEnv(QStringLiteral("ENV=production\nAPI_URL=%1\n").arg(server.apiUrl()))) return 1;
  // Text that is not a number parses as 0 and is raised to 1, which also keeps the divisions by
  // count valid.
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

  std::vector<double> client, bare;
  for (int round = 0; round < 3; ++round) {
    QElapsedTimer t;
    t.start();
    const int ok = QCoro::waitFor(sequentialThroughClient(count, QStringLiteral("/admin/1/rows"), Json{{"page", 1}}));
    // Nanoseconds to microseconds per request: 1,000 requests in 0.5 s give 500.
    client.push_back(t.nsecsElapsed() / 1e3 / count);
    if (ok != count) std::printf("client: %d of %d succeeded\n", ok, count);

    // Created before the clock restarts, so construction is not timed, but a new manager each
    // round has to open its connection within the timed part.
    QNetworkAccessManager manager;
    const QUrl url(server.apiUrl() + QStringLiteral("/admin/1/rows?page=1"));
    t.restart();
    for (int i = 0; i < count; ++i) {
      QNetworkRequest request(url);
      request.setRawHeader("Accept", "application/json");
      QNetworkReply* reply = manager.get(request);
      // Blocking here until the reply finishes keeps this side sequential too, matching the
      // client's co_await.
      QEventLoop loop;
      QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
      loop.exec();
      (void)Json::parse(reply->readAll().toStdString(), nullptr, false);
      reply->deleteLater();
    }
    bare.push_back(t.nsecsElapsed() / 1e3 / count);
  }

  // 200 at once, with a 1 ms ticker measuring how long the event loop is ever held up.
  const int inFlight = 200;
  int done = 0, succeeded = 0;
  qint64 longestGapUs = 0;
  QElapsedTimer tick;
  tick.start();
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    // A free loop gives about 1,000 here; a handler that holds it for 12 ms gives about 12,000.
    longestGapUs = std::max(longestGapUs, tick.nsecsElapsed() / 1000);
    tick.restart();
  });
  std::vector<QCoro::Task<ApiResponse>> tasks;
  ticker.start();
  for (int i = 0; i < inFlight; ++i)
    tasks.push_back(ApiInterceptor::instance().get(QStringLiteral("/admin/1/rows"), Json{{"page", i}}));
  // Handing out the 200 calls is the caller's own work; the gaps that count come after.
  const qint64 submitUs = tick.nsecsElapsed() / 1000;
  // The ticker cannot fire during the submitting loop, so without this restart its first tick
  // would count that time as a gap.
  tick.restart();
  longestGapUs = 0;
  for (auto& task : tasks) {
    // Waiting runs the event loop, so the later tasks progress as well, and those already finished
    // return at once.
    const ApiResponse r = QCoro::waitFor(std::move(task));
    ++done;
    succeeded += r.success ? 1 : 0;
  }
  ticker.stop();

  const double c = median(client), b = median(bare);
  std::printf("%d sequential GETs of a 20-row page, 3 rounds (medians per request)\n", count);
  std::printf("REST client            %8.1f us\n", c);
  std::printf("bare network manager   %8.1f us\n", b);
  std::printf("ratio                  %8.2fx  (target 1.5x)\n", c / b);
  std::printf("%d in flight: %d answered, %d succeeded; handing them out took %.1f ms; longest "
              "event-loop gap while they ran %.1f ms (target 16 ms; the fake server shares the loop)\n",
              inFlight, done, succeeded, submitUs / 1000.0, longestGapUs / 1000.0);
  return 0;
}
