// The capture's socket wait at its real length: with no reading coming, the screen waits the full
// 300 s ("Document received…" all along), then says so and goes back to idle with the image. It
// sleeps through the wait (no load), in a CTest entry of its own.
#include "products/scan/product_scan_capture_env.h"
#include "app/helpers/detached_task.h"
#include "test_registry.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

class TstProductScanCaptureWait : public QObject {
  Q_OBJECT

 private slots:
  void noAnswerWaitsTheRealFiveMinutes() {
    QCOMPARE(timings().documentScanWait, 300'000ms);
    ProductScanCaptureEnv env;
    QVERIFY2(env.peer.port() != 0, qPrintable(env.peer.errorText()));
    env.answerUpload(Json{{"request_id", "slow-1"}});
    TaskOutcome<std::optional<ScannedDocument>> outcome;
    OverlayTestWindow window(QSize(1366, 768));
    auto runner = captureTask(ProductScanScreen::showDialog(window.window.get()), &outcome);
    ProductScanScreen* screen = nullptr;
    QTRY_VERIFY((screen = window.window->findChild<ProductScanScreen*>("product_scan_screen")) != nullptr);
    const QByteArray png = scanPngBytes();
    runDetached(screen->_onDrop({env.dropped(QStringLiteral("list.png"), png)}), QStringLiteral("test drop"));
    QTRY_VERIFY(screen->imageBytes() == png);
    QVERIFY(env.socketUp());
    QTest::mouseClick(screen->extractButton(), Qt::LeftButton);
    QTRY_COMPARE(screen->status(), QStringLiteral("Document received…"));
    QElapsedTimer clock;
    clock.start();
    const QString timedOut =
        QStringLiteral("The scan is taking longer than expected. Check Inventory in a moment, or try a clearer photo.");
    QTest::qWait(295'000);
    QVERIFY(screen->isScanning());
    QVERIFY(!env.env->toasts().contains(timedOut));
    QTRY_VERIFY_WITH_TIMEOUT(env.env->toasts().contains(timedOut), 20'000);
    QVERIFY2(clock.elapsed() >= 299'000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!screen->isScanning());
    QVERIFY(screen->imageBytes() == png);
    closeRouteOf(screen);
    QTRY_VERIFY(outcome.finished);
  }
};

TAVORO_TEST_MAIN(TstProductScanCaptureWait)
#include "tst_product_scan_capture_wait.moc"
