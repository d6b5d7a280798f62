// Pull-to-refresh on a plain QScrollArea, driven with the mouse on the area's content: which drags
// refresh (a table), the indicator while the refresh task runs and pulls ignored meanwhile, and a
// failed or orphaned refresh that leaves nothing behind.
#include "test_registry.h"

#include "await_task.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace tavoro;

namespace {

// A refresh that ends (or fails) when the test says.
struct PullRefreshGate {
  int calls = 0;
  bool open = false;
  bool fail = false;

  static QCoro::Task<void> run(PullRefreshGate* gate) {
    ++gate->calls;
    while (!gate->open) {
      QTimer timer;
      timer.start(5);
      co_await timer;
    }
    if (gate->fail) throw std::runtime_error("server down");
  }
};

// A shown scroll area with tall content, so that it can scroll away from its top.
struct PullScrollWindow {
  std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
  QLabel* content = nullptr;
  PullToRefresh* pull = nullptr;

  explicit PullScrollWindow(PullRefreshGate* gate) {
    area->setWidgetResizable(true);
    content = new QLabel(QStringLiteral("Rows"));
    content->setMinimumHeight(2000);
    content->setAlignment(Qt::AlignTop);
    area->setWidget(content);
    pull = new PullToRefresh(area.get(), [gate] { return PullRefreshGate::run(gate); });
    area->resize(320, 480);
    area->show();
    if (!QTest::qWaitForWindowExposed(area.get())) qWarning("pull window not exposed");
  }

  // Presses on the content 40 px below the viewport's top, moves by `dy` in steps and lets go.
  void drag(int dy, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint start = content->mapFrom(area->viewport(), QPoint(160, 40));
    QTest::mousePress(content, button, {}, start);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(content, start + QPoint(0, dy * step / 4));
    QTest::mouseRelease(content, button, {}, start + QPoint(0, dy));
  }

  bool indicatorShown() const { return pull->indicator()->isVisible(); }
};

}  // namespace

class TestPullToRefresh : public QObject {
  Q_OBJECT

 private slots:
  void onlyAPullFromTheTopPastTheThresholdRefreshes_data() {
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("leftButton");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("calls");
    QTest::newRow("past the threshold") << 0 << 120 << true << true << 1;
    QTest::newRow("just past") << 0 << PullToRefresh::threshold + 1 << true << true << 1;
    QTest::newRow("at the threshold") << 0 << PullToRefresh::threshold << true << true << 0;
    QTest::newRow("short") << 0 << 30 << true << true << 0;
    QTest::newRow("upwards") << 0 << -120 << true << true << 0;
    QTest::newRow("not at the top") << 200 << 120 << true << true << 0;
    QTest::newRow("right button") << 0 << 120 << false << true << 0;
    QTest::newRow("switched off") << 0 << 120 << true << false << 0;
  }

  void onlyAPullFromTheTopPastTheThresholdRefreshes() {
    QFETCH(int, scrolledTo);
    QFETCH(int, dy);
    QFETCH(bool, leftButton);
    QFETCH(bool, enabled);
    QFETCH(int, calls);
    PullRefreshGate gate;
    gate.open = true;
    PullScrollWindow window(&gate);
    window.pull->setEnabled(enabled);
    window.area->verticalScrollBar()->setValue(scrolledTo);
    QCOMPARE(window.area->verticalScrollBar()->value(), scrolledTo);
    window.drag(dy, leftButton ? Qt::LeftButton : Qt::RightButton);
    QCOMPARE(gate.calls, calls);
    QTRY_VERIFY(!window.pull->isRefreshing());
    QVERIFY(!window.indicatorShown());
  }

  void theIndicatorShowsUntilTheRefreshEndsAndPullsMeanwhileDoNothing() {
    PullRefreshGate gate;
    PullScrollWindow window(&gate);
    QSignalSpy changes(window.pull, &PullToRefresh::refreshingChanged);
    QVERIFY(!window.indicatorShown());

    window.drag(120);
    QCOMPARE(gate.calls, 1);
    QVERIFY(window.pull->isRefreshing());
    QVERIFY(window.indicatorShown());
    // At the top of the area, centred, over the content.
    const QRect pill = window.pull->indicator()->geometry();
    const QRect viewport = window.area->viewport()->geometry();
    QVERIFY(pill.top() >= viewport.top() && pill.bottom() < viewport.top() + 60);
    QVERIFY(qAbs(pill.center().x() - viewport.center().x()) <= 1);
    QVERIFY(window.pull->indicator()->findChild<QLabel*>()->text().startsWith(QStringLiteral("Refreshing")));

    // A second pull and a programmatic run while the first runs start nothing.
    window.drag(120);
    test::awaitTask(window.pull->run());
    QTest::qWait(30);
    QCOMPARE(gate.calls, 1);
    QVERIFY(window.indicatorShown());

    gate.open = true;
    QTRY_VERIFY(!window.pull->isRefreshing());
    QVERIFY(!window.indicatorShown());
    QCOMPARE(changes.size(), 2);

    // Once it has ended, the next pull refreshes again.
    window.drag(120);
    QCOMPARE(gate.calls, 2);
  }

  void aFailedRefreshTakesTheIndicatorAwayAndReachesAnAwaiter() {
    PullRefreshGate gate;
    gate.open = true;
    gate.fail = true;
    PullScrollWindow window(&gate);
    // From a pull: the failure is logged, and the area is ready for the next pull.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("server down")));
    window.drag(120);
    QTRY_VERIFY(!window.pull->isRefreshing());
    QVERIFY(!window.indicatorShown());
    auto outcome = test::awaitTask(window.pull->run());
    QVERIFY(outcome.finished);
    QVERIFY(bool(outcome.error));
    QVERIFY(!window.indicatorShown());
    QCOMPARE(gate.calls, 2);
  }

  void anAreaClosedWhileItRefreshesLeavesTheRefreshToEndAlone() {
    PullRefreshGate gate;
    auto window = std::make_unique<PullScrollWindow>(&gate);
    window->drag(120);
    QVERIFY(window->pull->isRefreshing());
    window.reset();
    gate.open = true;
    QTest::qWait(30);
    QCOMPARE(gate.calls, 1);
  }
};

TAVORO_TEST_MAIN(TestPullToRefresh)
#include "tst_pull_to_refresh.moc"
