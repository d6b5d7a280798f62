#pragma once
// Screen-free rules of the variant details page's views: the page title, the status entries, the money and cost texts, the price validators and
// the picture card's hint.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/variant_models.h"

namespace tavoro {

// The trimmed name when not blank, else the trimmed SKU when not blank, else "Variant Details".
QString variantDetailsTitle(const std::optional<QString>& name, const std::optional<QString>& sku);
inline const QString kVariantDetailsFallbackTitle = QStringLiteral("Variant Details");

// One status entry of the page's menu: the label as key, "Set as " + label, disabled when the
// label equals the variant's status ignoring case (all enabled without a status).
struct VariantStatusEntry {
  QString key;
  QString text;
  bool enabled = true;
};
QList<VariantStatusEntry> variantStatusEntries(const std::optional<QString>& currentStatus);

// "-" when absent, else "₱" and the amount with exactly two decimals and no grouping.
QString variantMoney(std::optional<double> amount);
// The cost range in the money form (₱10.00 - 12.00), one amount, the cost price, or "-".
QString variantCostText(const Variant& variant);

// Blank gives "Price is required"; not a number or below 0 gives "Enter a valid price".
std::optional<QString> validateVariantPrice(const QString& text);
// Blank passes; otherwise as `validateVariantPrice`.
std::optional<QString> validateOptionalVariantPrice(const QString& text);
// The trimmed text as a number (none when blank or not a number).
std::optional<double> parseVariantPrice(const QString& text);
// The editor's start text: two decimals at least and every decimal the price holds, empty
// when absent.
QString variantPriceEditText(std::optional<double> amount);

// The line under the desktop picture.
QString variantPictureHint(bool canManage, bool hasPicture);

}  // namespace tavoro
