#include "shared/helpers/inventory_view_rules.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/models/inventory_models.h"
#include "shared/models/variant_models.h"

#include <QRegularExpression>

#include <cmath>

namespace tavoro {

QString inventorySignedCount(qint64 value) {
  return value >= 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value);
}

QString inventoryTransferQtyText(double quantity) {
  const bool whole = std::isfinite(quantity) && std::floor(quantity) == quantity;
  return QString::number(quantity, 'f', whole ? 0 : 2);
}

QString varianceDisplayName(const VarianceItem& item) {
  return catalogDisplayName(item.variant.brandName, item.variant.productName, item.variant.name, item.displayTitle());
}

InventoryVariantPriceText inventoryVariantPriceText(const Variant& variant, bool showWholesale) {
  const QString peso = QStringLiteral("₱");
  const QString retail = QString::number(variant.price.value_or(0), 'f', 2);
  InventoryVariantPriceText text;
  if (showWholesale) {
    text.wholesale = peso + QString::number(variant.wholesalePrice.value_or(0), 'f', 2);
    text.retail = retail;
  } else {
    text.retail = peso + retail;
  }
  return text;
}

QString inventoryPriceFieldText(const std::optional<double>& amount) {
  if (!amount || !std::isfinite(*amount)) return {};
  if (std::floor(*amount) == *amount) return QString::number(*amount, 'f', 0);
  // Every decimal the stored price holds: the form sends all its prices, so one left alone must
  // go back as stored, never rounded.
  return checkout_rules::priceText(*amount);
}

namespace {

// Digits with at most one point (12, 12.5, .5, 12.), an optional sign and exponent; no grouping.
std::optional<double> parseInventoryPrice(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  const QString trimmed = text.trimmed();
  if (!number.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value + 0.0;  // -0 reads as 0
}

}  // namespace

std::optional<QString> inventoryPriceError(const QString& text, bool required) {
  const QString invalid = QStringLiteral("Enter a valid price");
  if (text.trimmed().isEmpty()) return required ? std::optional<QString>(invalid) : std::nullopt;
  const std::optional<double> value = parseInventoryPrice(text);
  if (!value || *value < 0) return invalid;
  return std::nullopt;
}

std::optional<double> inventoryOptionalPrice(const QString& text) { return parseInventoryPrice(text); }

std::optional<qint64> inventoryWholeCount(const QString& text) {
  static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
  const QString trimmed = text.trimmed();
  if (!wholeNumber.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 value = trimmed.toLongLong(&ok);
  if (!ok || value < 0) return std::nullopt;
  return value;
}

std::optional<QString> inventoryCountError(const QString& text) {
  if (inventoryWholeCount(text)) return std::nullopt;
  return QStringLiteral("Enter a valid quantity");
}

}  // namespace tavoro
