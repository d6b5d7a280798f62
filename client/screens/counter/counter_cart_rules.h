// The counter cart's rules without state: the money texts of the cart lists, the special price
// editor's text, validation and save decision, the compact-row threshold, the line identity and
// the inline cart panel's width rules.
#pragma once

#include <QString>

#include <optional>

namespace tavoro::counter_cart {

// "₱ " and two decimals, no grouping (1234.5 → "₱ 1234.50"), whatever the company currency.
QString pesoAmount(double value);

// Cart lists narrower than this draw their rows in two rows.
inline constexpr double compactRowWidth = 452;
inline bool useCompactRows(double listWidth) { return listWidth < compactRowWidth; }

// The key a row keeps across list changes: "cart-line-" + the line key (kind and id).
QString lineIdentity(const QString& lineKey);

// ---- special price editor ----
// Prices within this of the catalogue price count as the catalogue price.
inline constexpr double catalogPriceTolerance = 0.0001;
// A whole number without decimals ("150"), anything else with two decimals at least and every
// further one it holds ("149.50", "0.125").
QString editorPriceText(double price);
// The trimmed text as a finite decimal number, or none.
std::optional<double> parsePriceText(const QString& text);
// "Price is required", "Enter a valid number", "Price cannot be negative", or none when valid.
std::optional<QString> validatePriceText(const QString& text);
// True when the text is no number or differs from the catalogue price by the tolerance or more.
bool differsFromCatalog(const QString& text, double catalogPrice);
// What saving `price` stores: none (back to the catalogue price) within the tolerance, else it.
std::optional<double> specialPriceToStore(double price, double catalogPrice);

// ---- inline cart panel width ----
inline constexpr double cartPanelDefaultWidth = 520;
inline constexpr double cartPanelMinWidth = 320;
inline constexpr double cartPanelMaxWidth = 560;
inline constexpr double cartPanelDragFraction = 0.48;
inline const char* const cartPanelWidthKey = "counter_cart_panel_width";
// The width to open at for the stored value: none → 520; within 0.5 of 380 or 420 → 520; then
// clamped to 320..560.
double cartPanelWidthFromStored(std::optional<double> stored);
// The widest a drag may make the panel in a view this wide: 48 % clamped to 320..560.
double cartPanelDragMax(double viewWidth);
// The width after one drag update of `dx` (positive to the right; dragging left widens).
double cartPanelWidthAfterDrag(double current, double dx, double viewWidth);

}  // namespace tavoro::counter_cart
