// Screenshots of the invoice page's Details tab for review, light and dark, at 1366 × 768 and
// 390 × 844: an issued, part-paid invoice with two lines, a discount, a tax, an order and notes.
#include "billing_details_test_env.h"
#include "support/screenshots.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

class TstBillingDetailsScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void detailsTab() {
    const Screenshots shots{QStringLiteral("billing-details")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      BillingDetailsEnv env;
      env.open(size);
      shots.grab(env.window.get(), QStringLiteral("details"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstBillingDetailsScreenshots)
#include "tst_billing_details_screenshots.moc"
