/*
 * Decides what the search box and its panel do and show, from state the caller passes in. A key
 * press becomes an action the caller carries out, and the search state becomes an ordered list of
 * rows whose numbers are the keyboard stops. Nothing here changes the state it reads, so the
 * caller has to pass fresh values each time.
 */
#include "screens/counter/counter_search_box_rules.h"

#include <algorithm>

#include "shared/helpers/counter_search_rules.h"
#include "shared/models/product_models.h"
#include "shared/models/variant_models.h"

namespace tavoro::counter_search_box {

KeyAction keyAction(QKeyCombination key, bool autoRepeat, const KeyState& state) {
  // This comes before the key table, so holding a key down acts once; the repeats go on to the
  // focused control.
  if (autoRepeat) return KeyAction::none;
  switch (key.key()) {
    case Qt::Key_Escape:
      // One Escape closes one layer, the overlay first: with both open, the first press closes the
      // overlay and a second hides the suggestions.
      if (state.catalogOverlayOpen) return KeyAction::closeCatalogOverlay;
      if (state.suggestionsShown) return KeyAction::hideSuggestions;
      return KeyAction::none;
    case Qt::Key_Down:
      return state.searchHasFocus && state.suggestionsShown ? KeyAction::highlightNext : KeyAction::none;
    case Qt::Key_Up:
      return state.searchHasFocus && state.suggestionsShown ? KeyAction::highlightPrevious : KeyAction::none;
    case Qt::Key_F:
      // Either modifier is enough, and a plain F falls through so that it can still be typed.
      return key.keyboardModifiers() & (Qt::ControlModifier | Qt::MetaModifier) ? KeyAction::focusSearch
                                                                                 : KeyAction::none;
    default:
      return KeyAction::none;
  }
}

QString fieldHint(bool scanning, const std::optional<QString>& letter, CounterSource effectiveSource) {
  if (scanning) return QStringLiteral("Scan or type a barcode");
  if (letter) return QStringLiteral("Letter: ") + *letter;
  switch (effectiveSource) {
    case CounterSource::services: return QStringLiteral("Search services...");
    case CounterSource::plans: return QStringLiteral("Search plans...");
    case CounterSource::products: break;
  }
  return QStringLiteral("Search products...");
}

int panelWidth(int boxWidth) {
  // Tested before the clamp, which would otherwise turn a box without a size into 260. For real
  // sizes, 200 gives 260 and 700 gives 560.
  if (boxWidth <= 0) return 440;
  return std::clamp(boxWidth, 260, 560);
}

namespace {

PanelRow counterPanelRow(PanelRow::Kind kind, const QString& text = {}, const std::optional<QString>& subtitle = {},
                         const QString& value = {}, int number = -1) {
  PanelRow row;
  row.kind = kind;
  row.text = text;
  row.subtitle = subtitle;
  row.value = value;
  row.number = number;
  return row;
}

}  // namespace

std::vector<PanelRow> panelRows(const QStringList& filteredHistory, const QString& searchText,
                                const std::vector<SearchSuggestion>& suggestions, bool loadingSuggestions) {
  using Kind = PanelRow::Kind;
  // Blank text counts as no query, so spaces alone bring up neither the suggestions section nor
  // the divider.
  const QString query = searchText.trimmed();
  std::vector<PanelRow> rows;
  if (filteredHistory.isEmpty() && query.isEmpty() && !loadingSuggestions && suggestions.empty()) {
    rows.push_back(counterPanelRow(Kind::hint, QStringLiteral("Type to search products, services, or plans")));
    return rows;
  }
  // One counter runs through both sections and advances only on rows that can be chosen. With
  // history "tea", query "te" and one suggestion, the numbers are 0 for "tea", 1 for the search
  // row and 2 for the suggestion; headers, divider and spinner keep -1. Inserting a numbered row
  // shifts those after it.
  int number = 0;
  if (!filteredHistory.isEmpty()) {
    rows.push_back(counterPanelRow(Kind::historyHeader, QStringLiteral("Recent searches")));
    for (const QString& keyword : filteredHistory)
      rows.push_back(counterPanelRow(Kind::history, keyword, std::nullopt, keyword, number++));
    if (!query.isEmpty()) rows.push_back(counterPanelRow(Kind::divider));
  }
  if (!query.isEmpty()) {
    rows.push_back(counterPanelRow(Kind::suggestionsHeader, QStringLiteral("Suggestions")));
    rows.push_back(
        counterPanelRow(Kind::searchFor, QStringLiteral("Search for \"%1\"").arg(query), std::nullopt, query, number++));
    // While loading, the spinner replaces suggestions already held, so they take no numbers; the
    // search row stays choosable.
    if (loadingSuggestions) {
      rows.push_back(counterPanelRow(Kind::spinner));
    } else {
      for (const SearchSuggestion& suggestion : suggestions)
        rows.push_back(counterPanelRow(Kind::suggestion, suggestion.label, suggestion.brand, suggestion.query, number++));
    }
  }
  return rows;
}

QString notFoundToast(const QString& code) {
  return QStringLiteral("No product found for \"%1\"").arg(code);
}

QString outOfStockToast(const Variant& variant, const Product& product) {
  QString name;
  // Trimming only tests for blank names; the name goes into the toast as stored.
  if (variant.name && !variant.name->trimmed().isEmpty()) {
    name = *variant.name;
  } else if (product.name && !product.name->trimmed().isEmpty()) {
    name = *product.name;
  } else {
    name = QStringLiteral("Item");
  }
  return name + QStringLiteral(" is out of stock");
}

bool scanIsRefusedForStock(const Variant& variant, bool showZeroStocksInCounter) {
  // When zero stocks are shown, the stock is not looked at and no scan is refused.
  return !showZeroStocksInCounter && !counterVariantIsInStock(variant);
}

}  // namespace tavoro::counter_search_box
