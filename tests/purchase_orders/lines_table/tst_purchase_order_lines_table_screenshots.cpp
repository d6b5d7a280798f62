// Screenshots of the desktop line table for review, light and dark at 1366 × 768: the lines (a
// long name on two lines, a blank cost showing its hint), a Qty cell refusing its text, a Cost
// cell editing, a line's variant dropdown and the add row's dropdown.
#include "lines_table_test_env.h"

#include "app/services/theme_service.h"
#include "support/screenshots.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

class TstPurchaseOrderLinesTableScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void tableAndEditors() {
    const Screenshots shots{QStringLiteral("purchase-order-lines")};
    TimingsOverride quick(instantOverlays());
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const QSize size(1366, 768);
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PoTableEnv env(true, size);
      PurchaseOrderOption wide = PurchaseOrderOption::fromJson(
          poTableVariant(30, "Premium Naturally Brewed Soy Sauce Family Pack", "Extra Large Refill Pouch 2 L"));
      wide.sku.reset();
      env.form->_appendLine(wide);
      env.form->_appendLine(PurchaseOrderOption::fromJson(poTableVariant(31, "Rice Vinegar", "350 ml", 6.75)));
      settle();
      shots.grab(env.window->window.get(), QStringLiteral("table"), size, dark);

      QVERIFY(env.commitCell(1, PurchaseOrderLinesTable::qtyColumn, QStringLiteral("2.5")));
      shots.grab(env.window->window.get(), QStringLiteral("qty-refused"), size, dark);
      QTest::keyClick(env.table()->editor()->lineEdit(), Qt::Key_Escape);
      settle();

      env.clickCell(0, PurchaseOrderLinesTable::costColumn);
      QTRY_VERIFY(env.table()->editor());
      shots.grab(env.window->window.get(), QStringLiteral("cost-editing"), size, dark);
      QTest::keyClick(env.table()->editor()->lineEdit(), Qt::Key_Escape);
      settle();

      QVERIFY(env.openItem(0));
      shots.grab(env.window->window.get(), QStringLiteral("item-dropdown"), size, dark);
      env.lines->itemDropdown()->dropdown()->closeButton()->click();
      QTRY_VERIFY(!env.lines->itemDropdown());

      QVERIFY(env.openAdd());
      shots.grab(env.window->window.get(), QStringLiteral("add-dropdown"), size, dark);
      env.lines->addDropdown()->dropdown()->closeButton()->click();
      settle();
    }
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderLinesTableScreenshots)
#include "tst_purchase_order_lines_table_screenshots.moc"
