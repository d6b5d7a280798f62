/*
 * Converts prices and panel widths between stored values, text and limits, keeping nothing between
 * calls. Editor text goes through parsePriceText, on which validatePriceText and
 * differsFromCatalog both build, so they agree on what counts as a number. Stored and dragged
 * widths end within the same minimum and maximum, and a drag is also held to a share of the view.
 */
#include "screens/counter/counter_cart_rules.h"

#include "shared/helpers/checkout_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tavoro::counter_cart {

QString pesoAmount(double value) {
  return QStringLiteral("₱ ") + QString::number(value, 'f', 2);
}

QString lineIdentity(const QString& lineKey) { return QStringLiteral("cart-line-") + lineKey; }

QString editorPriceText(double price) {
  if (std::isfinite(price) && std::trunc(price) == price) return QString::number(price, 'f', 0);
  // Every decimal the price holds: the editor never hands back a rounded price.
  return checkout_rules::priceText(price);
}

std::optional<double> parsePriceText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  QLocale plain = QLocale::c();
  // By default the C locale accepts commas as grouping; with this option "1,234" is refused
  // instead of read as 1234.
  plain.setNumberOptions(QLocale::RejectGroupSeparator);
  const double value = plain.toDouble(trimmed, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<QString> validatePriceText(const QString& text) {
  // Blank text is tested first because parsePriceText returns none for blank and malformed text
  // alike.
  if (text.trimmed().isEmpty()) return QStringLiteral("Price is required");
  const std::optional<double> value = parsePriceText(text);
  if (!value) return QStringLiteral("Enter a valid number");
  if (*value < 0) return QStringLiteral("Price cannot be negative");
  return std::nullopt;
}

bool differsFromCatalog(const QString& text, double catalogPrice) {
  const std::optional<double> value = parsePriceText(text);
  return !value || std::abs(*value - catalogPrice) >= catalogPriceTolerance;
}

// Shares its tolerance with differsFromCatalog: against a catalogue price of 100, 100.00005 stores
// none and 100.01 stores itself.
std::optional<double> specialPriceToStore(double price, double catalogPrice) {
  if (std::abs(price - catalogPrice) < catalogPriceTolerance) return std::nullopt;
  return price;
}

double cartPanelWidthFromStored(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return cartPanelDefaultWidth;
  double width = *stored;
  // The widths of earlier versions' defaults give way to today's.
  if (std::abs(width - 380) <= 0.5 || std::abs(width - 420) <= 0.5) width = cartPanelDefaultWidth;
  return std::clamp(width, cartPanelMinWidth, cartPanelMaxWidth);
}

double cartPanelDragMax(double viewWidth) {
  return std::clamp(viewWidth * cartPanelDragFraction, cartPanelMinWidth, cartPanelMaxWidth);
}

// From 500, a drag of -30 gives 530 in a view 1200 wide, but stops at 480 in one 1000 wide.
double cartPanelWidthAfterDrag(double current, double dx, double viewWidth) {
  return std::clamp(current - dx, cartPanelMinWidth, cartPanelDragMax(viewWidth));
}

}  // namespace tavoro::counter_cart
