// Screenshots of the create page for review, empty and with lines, light and dark, at 1366 × 768
// and 390 × 844 (build/tests/purchase_orders/screenshots/create_purchase_order-*).
#include "po_form_test_env.h"

#include "app/services/theme_service.h"
#include "support/screenshots.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// Grabs each case's page twice from one window: first untouched, then after its controller has
// been filled directly, so the "empty" grab must come before any entry is set.
class TstCreatePurchaseOrderScreenshots : public QObject {
  Q_OBJECT

 private slots:
  // A failed QVERIFY returns from the lambda only, not from this slot. The extra line's last cost
  // of 98.0 becomes the cost text "98", as whole costs drop their decimals.
  void emptyAndFilled() {
    const Screenshots shots{QStringLiteral("create_purchase_order")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PoFormEnv env(size);
      CreatePurchaseOrderScreen* page = env.open();
      QVERIFY(page);
      shots.grab(env.window->window.get(), QStringLiteral("empty"), size, dark);
      PurchaseOrderFormController* form = page->form()->controller();
      poFormFill(*form);
      form->setExpectedDeliveryAt(QDate(2026, 12, 28));
      form->setNotes(QStringLiteral("Deliver to the back entrance before noon."));
      form->_appendLine(poFormOption(21, "Cooking Oil 1L", 98.0));
      shots.grab(env.window->window.get(), QStringLiteral("lines"), size, dark);
    });
  }
};

// Q_OBJECT sits in a .cpp here, so the .moc include must follow the class.
TAVORO_TEST_MAIN(TstCreatePurchaseOrderScreenshots)
#include "tst_create_purchase_order_screenshots.moc"
