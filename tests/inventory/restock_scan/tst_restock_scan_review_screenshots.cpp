// Screenshots of the restock review of a scanned document for review
// (build/tests/inventory/screenshots): the page at its top and scrolled to the totals and what
// was read, the item popover and the unit menu over the grid, a phone row half swiped, at
// 1366 × 768 and 390 × 844, light and dark.
#include "app/services/theme_service.h"
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_grid.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dropdown_field.h"
#include "widgets/desktop/editable_table/editable_table.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Opens the restock review of a scanned document against a faked server and saves pictures of it
// for each combination of size and theme. The replies are registered first, then the page is
// pushed and the test waits for suppliers and units, because an earlier grab would show a page
// still loading. The top and bottom of the page are taken at both sizes; after that wide windows
// go through the grid's popover and unit menu, and narrow ones through a swiped row. The
// catalogue, product replies and document share ids 11 and 12, which ties the matched lines to
// their products.
Json shotsVariant(int id, const char* product, const char* variant, double price, double stock) {
  return Json{{"id", id},
              {"name", variant},
              {"sku", "SKU-" + std::to_string(id)},
              {"status", "Active"},
              {"price", price},
              {"total_quantity", stock},
              {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
              {"base_unit_id", 1},
              {"variant_units", Json::array({Json{{"id", 70 + id},
                                                  {"unit_conversion", Json{{"conversion_quantity", 12},
                                                                           {"unit", Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}},
                                                                           {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}}})},
              {"product", Json{{"id", 900 + id}, {"name", product}, {"brand", Json{{"id", 1}, {"name", "Golden"}}}}}};
}

// The five lines differ on purpose in what they show: two matched ones, one new with a suggestion,
// one without a cost and one with a cost but no suggestion. The test picks lines by index, so
// changing their order changes which line the popover, the unit menu and the swipe use.
Json shotsDocument() {
  return Json{
      {"reference_code", "DR-2024-0518"},
      {"document_date", "May 18, 2024"},
      {"supplier", Json{{"name", "Acme Trading"}, {"address", "12 Rizal Ave, Manila"}, {"phone", "0917 555 0101"}}},
      {"warnings", Json::array({"Line 7 was too faint to read", "The total on the receipt does not match its lines"})},
      {"items", Json::array({Json{{"name", "Jasmine Rice 5kg"}, {"quantity", 4}, {"cost_price", 285}, {"variant_id", 11},
                                  {"product_name", "Jasmine Rice"}, {"variant_name", "5kg"}, {"variant_sku", "RICE-5"},
                                  {"matched_by", "barcode"}},
                             Json{{"name", "Cooking Oil 1L"}, {"quantity", 12}, {"cost_price", 96.5}, {"variant_id", 12},
                                  {"product_name", "Cooking Oil"}, {"variant_name", "1L"}, {"variant_sku", "OIL-1L"},
                                  {"matched_by", "name"}},
                             Json{{"name", "Lemon Soap bar 90g"}, {"quantity", 24}, {"cost_price", 18}, {"unit", "pc"},
                                  {"suggestion", Json{{"brand", "Clean Co"}, {"category", "Personal Care"}}}},
                             Json{{"name", "Dish Sponge 3s"}, {"quantity", 10}},
                             Json{{"name", "Instant Noodles Chicken 55g"}, {"quantity", 48}, {"cost_price", 8.75}}})}};
}

}  // namespace

class TstRestockScanReviewScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void bothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("restock-scan-review")};
    // The check macros return from this lambda on failure, so the steps after a failed check are
    // skipped for that case.
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Has to agree with the page's own choice of layout, because each branch below requires its
      // grid or row list to exist.
      const bool desktop = size.width() > 900;
      // Declared before the page, so the faked server outlives the widgets that use it.
      StockOpEnv env;
      env.serveOpening(Json::object(), Json::array({Json{{"id", 3}, {"name", "Best Foods"}}}));
      env.server.on("POST", kStockOpUnitsPath)
          .reply(200, stockOpPage(Json::array({Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}},
                                               Json{{"id", 2}, {"name", "Box"}, {"abbreviation", "bx"}}})));
      env.server.on("POST", kStockOpCatalogPath)
          .reply(200, stockOpPage(Json::array({shotsVariant(11, "Jasmine Rice", "5kg", 320, 36),
                                               shotsVariant(12, "Cooking Oil", "1L", 115, 14),
                                               shotsVariant(13, "Lemon Soap", "90g", 25, 120)})));
      env.server.on("GET", "/admin/5/inventory/products/11").reply(200, Json{{"data", shotsVariant(11, "Jasmine Rice", "5kg", 320, 36)}});
      env.server.on("GET", "/admin/5/inventory/products/12").reply(200, Json{{"data", shotsVariant(12, "Cooking Oil", "1L", 115, 14)}});
      ThemeService theme;
      // Set before the page is built, so its widgets are created in the theme being pictured.
      useScreenshotTheme(theme, dark);

      ScanPageWindow<bool> page(size, [](QWidget* context) {
        return ScanDocumentReviewScreen::pushPage(context, ScannedDocument::fromJson(shotsDocument()));
      });
      ScanDocumentReviewScreen* screen = nullptr;
      // The lookup is part of the condition, so each retry searches again until the pushed page is
      // there.
      QTRY_VERIFY((screen = page.find<ScanDocumentReviewScreen>("restock_scan_review_screen")) != nullptr);
      QTRY_VERIFY(!screen->state()->loadingSuppliers());
      // Variant 12 belongs to the second line, whose unit menu is opened further down; its units
      // have to be in the cache by then.
      QTRY_VERIFY(screen->state()->cachedVariantUnits(Id::ofText(QStringLiteral("12"))).has_value());
      QWidget* window = page.window.window.get();
      shots.grab(window, QStringLiteral("top"), size, dark);
      auto* scroll = page.find<QScrollArea>("restock_scan_review_scroll");
      QVERIFY(scroll);
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      shots.grab(window, QStringLiteral("bottom"), size, dark);
      // Back to the top, so that the rows used next are in view.
      scroll->verticalScrollBar()->setValue(0);
      if (desktop) {
        ScanDocumentReviewGrid* grid = screen->grid();
        QVERIFY(grid);
        // The third line is the soap, which has no match yet.
        grid->openItemPopover(screen->state()->lines().at(2));
        QTRY_VERIFY(grid->liveField());
        // The cast gives null if the open field is not the product dropdown, and the next check
        // then stops the case.
        auto* field = dynamic_cast<DesktopEditInPlaceDropdownField<Variant>*>(grid->liveField());
        QVERIFY(field);
        // Opening the field is not enough: until the catalogue has answered, the picture would
        // show a loading list.
        QTRY_VERIFY(field->dropdown() && !field->dropdown()->isLoading());
        shots.grab(window, QStringLiteral("item-popover"), size, dark);
        field->popover()->close();
        // The unit menu below is reported through the same liveField(). Without this wait the next
        // check could be met by the product field that is still closing.
        QTRY_VERIFY(!grid->liveField());
        grid->openUnitCell(screen->state()->lines().at(1));
        QTRY_VERIFY(grid->liveField());
        QTest::qWait(400);  // the opening motion
        shots.grab(window, QStringLiteral("unit-menu"), size, dark);
        // This cast is not checked at run time; it relies on openUnitCell() having opened a field
        // of units.
        static_cast<DesktopEditInPlaceDropdownField<StockUnitRef>*>(grid->liveField())->popover()->close();
        QTRY_VERIFY(!grid->liveField());
      } else {
        // The second row dragged towards the start, not yet released.
        ScanDocumentReviewRowList* rows = screen->rowList();
        QVERIFY(rows);
        // The rectangle is in the viewport's coordinates, which is why the mouse events go to the
        // viewport and not to the list.
        const QRect rect = rows->visualRect(rows->rowModel()->index(1));
        const QPoint start(rect.right() - 20, rect.center().y());
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, start);
        // Six moves of 20 pixels each: from a start at x = 300 the pointer passes 280, 260 and so
        // on to 180, 120 pixels in all.
        for (int step = 1; step <= 6; ++step) {
          const QPointF at(start - QPoint(20 * step, 0));
          // The event names the left button as held, which makes the move part of a drag and not a
          // hover.
          QMouseEvent move(QEvent::MouseMove, at, rows->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
          QApplication::sendEvent(rows->viewport(), &move);
        }
        // Taken before the release, while the row is still held aside.
        shots.grab(window, QStringLiteral("swipe"), size, dark);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, start - QPoint(20, 0));
      }
      // A dark case switches back, so it ends in the light theme.
      if (theme.isDarkMode()) theme.toggleTheme();
    });
  }
};

TAVORO_TEST_MAIN(TstRestockScanReviewScreenshots)
#include "tst_restock_scan_review_screenshots.moc"
