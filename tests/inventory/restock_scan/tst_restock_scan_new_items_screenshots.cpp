// Screenshots of the restock's new-products editor for review
// (build/tests/inventory/screenshots): the first line after its lookup, an incomplete line with
// the brand picker and the empty unit, and the "Add Unit" dialog, at 1366 × 768 and 390 × 844,
// light and dark.
#include "app/services/theme_service.h"
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/inventory/restock/scan_document/add_inventory_unit_dialog.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_new_items_screen.h"
#include "screenshots.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// Index order matters: the test grabs 0 (all fields filled), 2 (no name, quantity 0, no cost or
// unit) and 3 (the last one). A ScannedDocumentLine is a handle to a shared line object, so a
// fresh set is built per case and edits made in one case cannot show up in the next.
std::vector<ScannedDocumentLine> newItemsShotLines() {
  std::vector<ScannedDocumentLine> lines;
  const Json items = Json::array(
      {Json{{"name", "Lucky Me Pancit Canton 60g"}, {"quantity", 72}, {"cost_price", 11.5},
            {"unit", "pack"}, {"sku", "LM-PC-60"}, {"barcode", "4807770270017"}},
       Json{{"name", "Safeguard Pure White 135g"}, {"quantity", 24}, {"cost_price", 48.75}},
       Json{{"name", "CLR SHMP 170ML"}, {"quantity", 0}},
       Json{{"name", "Bear Brand Swak 33g"}, {"quantity", 144}, {"cost_price", 12}, {"unit", "sachet"}, {"selling_price", 15}}});
  for (const Json& item : items) lines.push_back(scanLine(item));
  // Must equal the name in the lookup route that carries the suggestion. With another text, this
  // line would get the empty lookup reply and the first shot would lose its suggestion.
  lines.at(0)->sourceText = QStringLiteral("LM PANCIT CANTON 60G X72");
  lines.at(2)->name = QString();  // cleared on the review: still to be named
  return lines;
}

}  // namespace

class TstRestockScanNewItemsScreenshots : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // Held in a member so that the override lasts for the whole test function. QtTest runs cleanup()
  // after a failed check too, so it does not outlive the function.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  void bothThemesAndSizes() {
    const Screenshots shots{QStringLiteral("restock-new-items")};
    // A failed check returns from this lambda, not from the test function, so it ends one theme
    // and size case.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ProductScanEnv env;
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      // "bottle", the name passed to the dialog further down, is deliberately not among these
      // units.
      env.server.on("POST", "/admin/7/inventory/units/search")
          .reply(200, scanLookupPage(Json::array({Json{{"id", 1}, {"name", "Pack"}, {"abbreviation", "pk"}},
                                                  Json{{"id", 2}, {"name", "Piece"}, {"abbreviation", "pc"}}})));
      env.server.on("POST", "/admin/7/inventory/brands/search")
          .reply(200, scanEnvelope(Json{{"brands", Json::array({Json{{"id", 1}, {"name", "Monde Nissin"}}, Json{{"id", 2}, {"name", "P&G"}}})}}));
      env.server.on("POST", "/admin/7/inventory/categories/search")
          .reply(200, scanEnvelope(Json{{"categories", Json::array({Json{{"id", 1}, {"name", "Noodles"}}})}}));
      // Answers the first line, by its source text. The route after it takes the other names and
      // returns an empty object, so their lookups finish without a suggestion.
      env.server.on("POST", "/admin/7/inventory/restock-documents/lookup", Json{{"name", "LM PANCIT CANTON 60G X72"}})
          .reply(200, scanEnvelope(Json{{"suggestion", Json{{"brand", "Lucky Me"}, {"category", "Noodles"},
                                                            {"description", "Instant stir-fry noodles, original flavour"},
                                                            {"source", "Lucky Me! product catalogue 2024"}}}}));
      env.server.on("POST", "/admin/7/inventory/restock-documents/lookup").reply(200, scanEnvelope(Json::object()));
      const std::vector<ScannedDocumentLine> lines = newItemsShotLines();
      ScanPageWindow<std::optional<bool>> page(size, [lines](QWidget* context) {
        return ScanDocumentNewItemsScreen::pushPage(context, lines);
      });
      ScanDocumentNewItemsScreen* screen = nullptr;
      QTRY_VERIFY((screen = page.find<ScanDocumentNewItemsScreen>("restock_new_items_screen")) != nullptr);
      // The lookup, the units and the brands load separately. Grabbing before all three are done
      // could catch a loading state.
      QTRY_VERIFY(screen->lookups()->isLookedUp(screen->currentLine()) && !screen->unitsLoading() &&
                  !screen->brands().isEmpty());
      shots.grab(page.window.window.get(), QStringLiteral("first"), size, dark);
      screen->goTo(2);
      // Lookups are tracked per line, so moving to another line needs its own wait.
      QTRY_VERIFY(screen->lookups()->isLookedUp(screen->currentLine()));
      shots.grab(page.window.window.get(), QStringLiteral("incomplete"), size, dark);
      // The last line, scrolled to its prices: "Submit Restock".
      screen->goTo(3);
      QTRY_VERIFY(screen->lookups()->isLookedUp(screen->currentLine()) && !screen->mainButton()->isLoading());
      // Lets the event loop lay out the new line first: the scroll bar's maximum read below
      // depends on the height of the content.
      QTest::qWait(50);
      if (auto* scroll = screen->findChild<QScrollArea*>("restock_new_items_scroll"))
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      shots.grab(page.window.window.get(), QStringLiteral("last"), size, dark);
      screen->goTo(2);
      QTest::qWait(50);
      QVERIFY(AddInventoryUnitDialog::open(screen, QStringLiteral("bottle")));
      AddInventoryUnitDialog* shown = nullptr;
      // Searched from the window and not from the screen, since the dialog need not be a child of
      // the screen that opened it.
      QTRY_VERIFY((shown = page.window.window->findChild<AddInventoryUnitDialog*>("add_inventory_unit_dialog")) != nullptr);
      shots.grab(page.window.window.get(), QStringLiteral("add-unit"), size, dark);
      // Each completed case ends in light mode, whatever it was drawn in.
      if (theme.isDarkMode()) theme.toggleTheme();
    });
  }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
TAVORO_TEST_MAIN(TstRestockScanNewItemsScreenshots)
#include "tst_restock_scan_new_items_screenshots.moc"
