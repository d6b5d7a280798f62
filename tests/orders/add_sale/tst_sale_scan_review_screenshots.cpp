// Screenshots of the review of a sale read from a receipt (build/tests/orders/screenshots): the page
// at its top and scrolled to the totals and what was read, the product picker over it, and on a
// phone the line sheet and a row half swiped, at 1366 × 768 and 390 × 844, light and dark.
#include "app/services/theme_service.h"
#include "orders/add_sale/sale_review_test_env.h"
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "screenshots.h"
#include "test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// A catalogue variant with its price, stock and product. The wholesale price is nine tenths of
// `price`, so 165 gives 148.5, and the product id is 900 plus the variant id, so variant 11
// belongs to product 911.
Json shotsSaleVariant(int id, const char* product, const char* variant, double price, double stock) {
  return saleVariantJson(id, product, variant,
                         Json{{"price", price},
                              {"wholesale_price", price * 0.9},
                              {"total_quantity", stock},
                              {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
                              {"product", Json{{"id", 900 + id}, {"name", product}, {"brand", Json{{"id", 1}, {"name", "Kape Co"}}}}}});
}

// The scanned receipt the page opens with. The order of the items matters: the test picks for,
// edits and swipes the line at index 1, the muffin. The water has only a cost price, which the
// review takes as its selling price, and the cookie has neither, so it adds 0. The total is 2 ×
// 165 + 3 × 95 + 4 × 18.5 = 689.
Json shotsSaleDocument() {
  return Json{{"reference_code", "OR-2024-0518"},
              {"document_date", "May 18, 2024"},
              {"customer", Json{{"name", "Ana Cruz"}, {"phone", "0917 555 0101"}}},
              {"warnings", Json::array({"The last line was too faint to read"})},
              {"items", Json::array({saleItem("Latte Grande", 11, Json{{"quantity", 2}, {"selling_price", 165},
                                                                        {"product_name", "Latte"}, {"variant_name", "Grande"},
                                                                        {"variant_sku", "LAT-G"}, {"variant_unit", "cup"}}),
                                     saleItem("Blueberry Muffin", 0, Json{{"quantity", 3}, {"selling_price", 95}, {"unit", "pc"}}),
                                     saleItem("Bottled Water 500ml", 13, Json{{"quantity", 4}, {"cost_price", 18.5},
                                                                               {"product_name", "Bottled Water"},
                                                                               {"variant_name", "500ml"}, {"variant_sku", "WTR-500"}}),
                                     saleItem("Chocolate Chip Cookie Extra Large Pack", 0, Json{{"quantity", 1}})})}};
}

}  // namespace

class TstSaleScanReviewScreenshots : public QObject {
  Q_OBJECT

 private slots:
  // Each case builds its own server, theme and page, then takes its pictures in one fixed sequence
  // on that page. Every overlay is closed and its task awaited before the next step, so no picture
  // shows a leftover of the one before.
  void bothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("sale-scan-review")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Of the two widths, 1366 passes and 390 does not, so the sheet and swipe pictures are taken
      // on the phone size alone.
      const bool desktop = size.width() > 900;
      SaleReviewEnv env(Json{{"show_wholesale_price", true}});
      // Set before the page opens, so the picker finds its answer ready. The third variant has a
      // stock of 0, which puts a row without stock in the list.
      env.server.on("POST", kSaleCatalogPath)
          .reply(200, salePage(Json::array({shotsSaleVariant(11, "Latte", "Grande", 165, 40),
                                            shotsSaleVariant(12, "Blueberry Muffin", "Regular", 95, 12),
                                            shotsSaleVariant(14, "Muffin", "Banana", 90, 0)})));
      ThemeService theme;
      useScreenshotTheme(theme, dark);

      ScanPageWindow<bool> page(size, [](QWidget* context) {
        return SaleScanReviewScreen::pushPage(context, ScannedDocument::fromJson(shotsSaleDocument()));
      });
      SaleScanReviewScreen* screen = nullptr;
      // The assignment sits inside the condition because the macro evaluates it again until the
      // screen exists; `screen` then holds the one found.
      QTRY_VERIFY((screen = page.find<SaleScanReviewScreen>("sale_scan_review_screen")) != nullptr);
      // The controller starts with this off, so a picture taken before the setting arrives would
      // lack the wholesale prices.
      QTRY_VERIFY(screen->controller()->showWholesalePrice());
      QWidget* window = page.window.window.get();
      shots.grab(window, QStringLiteral("top"), size, dark);
      auto* scroll = page.find<QScrollArea>("sale_scan_review_scroll");
      QVERIFY(scroll);
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      shots.grab(window, QStringLiteral("bottom"), size, dark);
      // Back to the top, so that the later pictures do not depend on the scroll made for the
      // totals.
      scroll->verticalScrollBar()->setValue(0);

      // The product picker on the muffin.
      TaskOutcome<void> picking;
      // `picking` is declared before `runner` and so outlives it, which matters because the
      // capture is handed its address.
      auto runner = captureTask(screen->controller()->_pickCatalogVariant(screen->controller()->lines().at(1)), &picking);
      SearchPickerBody* body = scanOpenPicker(page.window);
      QVERIFY(body);
      // The rows come from the server's reply, after the picker itself is up.
      QTRY_VERIFY(!scanPickerLabels(body).isEmpty());
      QTest::qWait(300);  // the opening motion
      shots.grab(window, QStringLiteral("picker"), size, dark);
      // Closed with an empty result, so nothing is chosen; the wait below lets the pick end before
      // another route opens.
      page.window.topRoute()->close(std::any());
      QTRY_VERIFY(picking.finished);

      if (!desktop) {
        // The line sheet of the muffin.
        TaskOutcome<void> editing;
        auto sheetRunner = captureTask(screen->controller()->_editLine(screen->controller()->lines().at(1)), &editing);
        QTRY_VERIFY(page.window.topRoute() && page.window.topRoute()->findChild<QWidget*>(QStringLiteral("sale_line_sheet")));
        QTest::qWait(300);
        shots.grab(window, QStringLiteral("line-sheet"), size, dark);
        page.window.topRoute()->close(std::any());
        QTRY_VERIFY(editing.finished);

        // The second row dragged towards the start, not yet released.
        SaleScanReviewRowList* rows = screen->rowList();
        QVERIFY(rows);
        const QRect rect = rows->visualRect(rows->rowModel()->index(1));
        // Pressed 20 pixels inside the row's right edge, at mid height, which leaves the whole row
        // to drag across.
        const QPoint start(rect.right() - 20, rect.center().y());
        QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, start);
        // Six moves of 20 pixels, so the pointer ends 120 pixels left of the press.
        for (int step = 1; step <= 6; ++step) {
          const QPointF at(start - QPoint(20 * step, 0));
          // A drag move names no button as its cause but keeps the left one among those held.
          QMouseEvent move(QEvent::MouseMove, at, rows->viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
          // Delivered at once rather than queued, so every move has been handled before the
          // picture.
          QApplication::sendEvent(rows->viewport(), &move);
        }
        shots.grab(window, QStringLiteral("swipe"), size, dark);
        // Released only after the picture, so that shows the row still held.
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, start - QPoint(20, 0));
      }
      // Leaves the theme light for the next case.
      if (theme.isDarkMode()) theme.toggleTheme();
    });
  }
};

TAVORO_TEST_MAIN(TstSaleScanReviewScreenshots)
#include "tst_sale_scan_review_screenshots.moc"
