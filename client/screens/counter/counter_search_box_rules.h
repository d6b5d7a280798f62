// Rules of the desktop counter's search box that need no widget: the key table of the counter's
// window, the field's hint, the suggestions panel's rows (numbered as the controller's
// `searchSuggestionItems`), the panel's width and the scan toasts.
#pragma once

#include <QKeyCombination>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "screens/counter/counter_catalog_rules.h"

namespace tavoro {

struct SearchSuggestion;
struct Product;
struct Variant;

namespace counter_search_box {

// What a key press does in the counter's window, tested in table order.
enum class KeyAction {
  none,                 // not handled: the key goes on to the focused control
  closeCatalogOverlay,  // Escape while the catalogue overlay is open
  hideSuggestions,      // Escape while the suggestions show: hide them, unfocus the field
  highlightNext,        // Down with the field focused and the suggestions shown
  highlightPrevious,    // Up, likewise
  focusSearch,          // Ctrl or Meta + F, other modifiers not looked at
};

struct KeyState {
  bool catalogOverlayOpen = false;
  bool suggestionsShown = false;
  bool searchHasFocus = false;
};

// Only key-down events count: a repeat is not handled.
KeyAction keyAction(QKeyCombination key, bool autoRepeat, const KeyState& state);

// "Scan or type a barcode" while scanning; else "Letter: B" while a letter is picked; else the
// source's "Search services...", "Search plans..." or "Search products...".
QString fieldHint(bool scanning, const std::optional<QString>& letter, CounterSource effectiveSource);

// The suggestions panel's width for the search box's width: 260..560, 440 before the box has a
// size.
int panelWidth(int boxWidth);
inline constexpr int kPanelGap = 6;
inline constexpr int kPanelMaxHeight = 360;

// One row of the suggestions panel. Rows with a `number` are keyboard stops, numbered from 0 in
// display order exactly as `counter_search::keyboardItems` lists them.
struct PanelRow {
  enum class Kind { hint, historyHeader, history, divider, suggestionsHeader, searchFor, spinner, suggestion };
  Kind kind = Kind::hint;
  QString text;                    // the label shown
  std::optional<QString> subtitle; // a suggestion's brand
  QString value;                   // what choosing the row reports
  int number = -1;

  bool operator==(const PanelRow&) const = default;
};

// The panel's rows for the filtered history, the search text, the suggestions and their loading
// flag. Nothing at all to show gives the one hint row "Type to search products, services, or
// plans".
std::vector<PanelRow> panelRows(const QStringList& filteredHistory, const QString& searchText,
                                const std::vector<SearchSuggestion>& suggestions, bool loadingSuggestions);

// `No product found for "<code>"`.
QString notFoundToast(const QString& code);
// "<variant name, else product name, else Item> is out of stock".
QString outOfStockToast(const Variant& variant, const Product& product);
inline const QString kScanFailedToast = QStringLiteral("Scan failed. Try again.");

// A scanned variant is refused when zero stocks are hidden and it is not in stock, in every
// catalogue source.
bool scanIsRefusedForStock(const Variant& variant, bool showZeroStocksInCounter);

}  // namespace counter_search_box

}  // namespace tavoro
