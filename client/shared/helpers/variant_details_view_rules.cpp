/*
 * Prepares the variant page's texts and checks its price input. Optional values are resolved here,
 * so a view receives a finished string or an error text. Price input runs from the validators into
 * parseVariantPrice, which decides only whether the text is a number; the sign is checked by the
 * validator.
 */
#include "shared/helpers/variant_details_view_rules.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/models/all_status.h"

#include <cmath>

namespace tavoro {

QString variantDetailsTitle(const std::optional<QString>& name, const std::optional<QString>& sku) {
  const QString trimmedName = name.value_or(QString()).trimmed();
  if (!trimmedName.isEmpty()) return trimmedName;
  const QString trimmedSku = sku.value_or(QString()).trimmed();
  if (!trimmedSku.isEmpty()) return trimmedSku;
  return kVariantDetailsFallbackTitle;
}

QList<VariantStatusEntry> variantStatusEntries(const std::optional<QString>& currentStatus) {
  QList<VariantStatusEntry> entries;
  for (const auto& word : ProductStatus::words()) {
    const QString label = ProductStatus(word.value).label();
    // Compared with the label, not with the word's stored value, so a status matches in any letter
    // case of its label.
    const bool current = currentStatus && currentStatus->compare(label, Qt::CaseInsensitive) == 0;
    entries.append({label, QStringLiteral("Set as ") + label, !current});
  }
  return entries;
}

QString variantMoney(std::optional<double> amount) {
  if (!amount) return QStringLiteral("-");
  return QStringLiteral("₱") + QString::number(*amount, 'f', 2);
}

QString variantCostText(const Variant& variant) {
  // The variant picks the amounts and this formatter writes them, so costs look the same as other
  // amounts from variantMoney.
  return variant.stockCostRangeDisplay([](double amount) { return variantMoney(amount); });
}

std::optional<double> parseVariantPrice(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<QString> validateVariantPrice(const QString& text) {
  // Blank is tested first because parseVariantPrice gives none for blank and malformed text alike,
  // and the two need different messages.
  if (text.trimmed().isEmpty()) return QStringLiteral("Price is required");
  const std::optional<double> value = parseVariantPrice(text);
  // "-5" parses as a number and is turned down only here; "0" passes.
  if (!value || *value < 0) return QStringLiteral("Enter a valid price");
  return std::nullopt;
}

std::optional<QString> validateOptionalVariantPrice(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return validateVariantPrice(text);
}

QString variantPriceEditText(std::optional<double> amount) {
  // Every decimal the stored price holds: an edit that keeps it sends it back as stored.
  return amount ? checkout_rules::priceText(*amount) : QString();
}

QString variantPictureHint(bool canManage, bool hasPicture) {
  if (canManage) {
    return hasPicture ? QStringLiteral("Tap image to view, or camera to change")
                      : QStringLiteral("Tap to upload a variant image");
  }
  return hasPicture ? QStringLiteral("Tap image to view") : QStringLiteral("No image uploaded yet");
}

}  // namespace tavoro
