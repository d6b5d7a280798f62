// Screenshots of the receive form for review: the dialog and the page with outstanding lines and
// with nothing outstanding, light and dark (build/tests/purchase_orders/receive/screenshots).
#include "receive_test_env.h"

#include "app/services/theme_service.h"
#include "support/screenshots.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// For each size and theme the form is opened twice, over order 55 and over order 56, and grabbed
// once it is there.
class TstReceivePurchaseOrderScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void withLinesAndWithout() {
    const Screenshots shots{QStringLiteral("receive-purchase-order")};
    TimingsOverride quick(instantOverlays());
    forEachScreenshotCase([&](bool dark, QSize size) {
      // The theme is set before the window is built and, being declared first, outlives it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // The braces end this window and its run before the next pair is built.
        ReceiveEnv env(size);
        ReceiveRun run(*env.window, receiveOrder());
        QVERIFY(run.form);
        shots.grab(env.window->window.get(), QStringLiteral("lines"), size, dark);
        // Closing the route lets `show` complete; the wait makes sure it has done so before the
        // run and its window are destroyed.
        closeRouteOf(run.form);
        QTRY_VERIFY(run.outcome.finished);
      }
      {
        ReceiveEnv env(size);
        ReceiveRun run(*env.window, PurchaseOrder::fromJson(receiveReceivedOrderJson()));
        QVERIFY(run.form);
        shots.grab(env.window->window.get(), QStringLiteral("nothing-outstanding"), size, dark);
        closeRouteOf(run.form);
        QTRY_VERIFY(run.outcome.finished);
      }
    });
  }
};

TAVORO_TEST_MAIN(TstReceivePurchaseOrderScreenshots)
#include "tst_receive_purchase_order_screenshots.moc"
