// The start-up workers' wait for the toolkit's platform plugin: with no application it gives up
// at its limit; a worker waiting while the application object is made goes on once the plugin
// is loaded, long before its limit.
#include <QGuiApplication>
#include <QTest>

#include <chrono>
#include <thread>

#include "tavoro/engine/engine.h"
#include "test_registry.h"

namespace {

struct Wait {
  bool seen = false;
  double ms = 0;
};

Wait timedWait(int limitMs) {
  const auto start = std::chrono::steady_clock::now();
  Wait wait;
  wait.seen = tavoro::engine::EngineWaitForPlatformPlugin(limitMs);
  wait.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return wait;
}

Wait beforeApplication;
Wait duringApplication;

}  // namespace

class PlatformPluginWaitTest : public QObject {
  Q_OBJECT

 private slots:
  void givesUpAtItsLimitWithoutAnApplication() {
    QVERIFY(!beforeApplication.seen);
    QVERIFY2(beforeApplication.ms >= 30, qPrintable(QString::number(beforeApplication.ms)));
  }

  void goesOnOnceTheApplicationHasItsPlugin() {
    QVERIFY(duringApplication.seen);
    QVERIFY2(duringApplication.ms < 10000, qPrintable(QString::number(duringApplication.ms)));
    // Once loaded, the wait is over at once.
    const Wait again = timedWait(10000);
    QVERIFY(again.seen);
    QVERIFY2(again.ms < 1000, qPrintable(QString::number(again.ms)));
  }
};

int runPlatformPluginWaitTest(int argc, char** argv) {
  beforeApplication = timedWait(30);
  std::thread worker([] { duringApplication = timedWait(20000); });
  QGuiApplication app(argc, argv);
  worker.join();
  PlatformPluginWaitTest test;
  return QTest::qExec(&test, argc, argv);
}

TAVORO_TEST_OWN_MAIN(runPlatformPluginWaitTest)
#include "tst_platform_plugin_wait.moc"
