// Screenshots of the phone line list with lines, its variant picker and the "Edit Item" sheet, at
// 390 × 844, light and dark, for review.
#include "lines_list_test_env.h"

#include "app/services/theme_service.h"
#include "support/screenshots.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// One scenario runs twice, light then dark, each pass with its own theme and environment. It puts
// three lines on the form, grabs the list, opens and closes the picker, then opens the first
// line's sheet; a failed check ends the slot, so later grabs are skipped.
class TstPurchaseOrderLinesScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void listPickerAndSheet() {
    const Screenshots shots{QStringLiteral("po-lines")};
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const QSize size(390, 844);
    const Json pcs{{"abbreviation", "pcs"}};
    // Row 2 (id 17) is never added below, so it is the one variant not on a line when the picker
    // opens.
    const Json rows = Json::array(
        {poLinesVariant(15, "Brake Fluid DOT 4 (1 L)", {{"total_quantity", 24}, {"base_unit", pcs}, {"availability", "In stock"}}),
         poLinesVariant(16, "Coolant Concentrate Long Life Green (4 L jug)", {{"total_quantity", 3}, {"base_unit", pcs}, {"availability", "Low stock"}}),
         poLinesVariant(17, "Wiper Blade 22 in", {{"availability", "Out of stock"}}),
         poLinesVariant(18, "Spark Plug Iridium", {{"last_cost_price", 210}})});
    for (const bool dark : {false, true}) {
      // Declared before `env`, so it is destroyed after it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PoLinesEnv env(rows, size);
      const DraftLinePtr first = env.add(PoLinesEnv::variantOf(rows[0], 12.5));
      env.form->setLineQuantity(first, QStringLiteral("6"));
      env.add(PoLinesEnv::variantOf(rows[1], 845));
      // Passed without `variantOf`: this row carries its own `last_cost_price`, 210.
      const DraftLinePtr third = env.add(rows[3]);
      env.form->setLineQuantity(third, QStringLiteral("12"));
      settle();
      shots.grab(env.window->window.get(), QStringLiteral("list"), size, dark);

      env.tapAdd();
      QVERIFY(env.picker());
      shots.grab(env.window->window.get(), QStringLiteral("picker"), size, dark);
      // Closes with an empty result, so the row tap below starts with nothing open.
      env.window->topRoute()->close(std::any());
      QVERIFY(env.nothingOpen());

      env.tapRow(0);
      FormSheet* sheet = env.sheet();
      QVERIFY(sheet);
      shots.grab(env.window->window.get(), QStringLiteral("sheet"), size, dark);
    }
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrderLinesScreenshots)
#include "tst_purchase_order_lines_screenshots.moc"
