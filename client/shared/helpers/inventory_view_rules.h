#pragma once
// Text rules of the inventory phone cards, the variant price form and the variance resolve form. Each card keeps its own
// number format: a transfer's total quantity (whole without decimals, else exactly two), signed
// whole numbers of movements and variances, and the variant card's peso prices. Pure functions.
#include <QString>

#include <optional>

namespace tavoro {

struct Variant;
struct VarianceItem;

// "+" before zero and positive numbers, the number's own minus sign otherwise: +5, +0, -3.
QString inventorySignedCount(qint64 value);
// A transfer's total quantity: 3 reads "3", 2.5 reads "2.50".
QString inventoryTransferQtyText(double quantity);

// The name of a variance row: the catalogue display name of its variant (brand in front while the
// store shows brands), else the row's display title.
QString varianceDisplayName(const VarianceItem& item);

// The price text of a variant card. With the wholesale flag: "₱" + wholesale (muted), " / "
// (muted), then the retail price without sign (accent); without it "₱" + retail (accent). A
// missing price counts as 0; two decimals, no grouping.
struct InventoryVariantPriceText {
  std::optional<QString> wholesale;  // "₱12.00" (only with the flag)
  QString retail;                    // "150.00" with the flag, "₱150.00" without

  QString separator() const { return wholesale ? QStringLiteral(" / ") : QString(); }
  QString fullText() const { return wholesale.value_or(QString()) + separator() + retail; }
};
InventoryVariantPriceText inventoryVariantPriceText(const Variant& variant, bool showWholesale);

// ---- price form ------------------------------------------------------------------------------

// A price field's starting text: empty for none, a whole amount without decimals (150), any other
// with two decimals at least and every further one it holds (149.50, 0.125).
QString inventoryPriceFieldText(const std::optional<double>& amount);
// "Enter a valid price" for a text that is no decimal number (grouping such as 1,000 refused) or
// is below 0, and for an empty text of a required price; none when valid.
std::optional<QString> inventoryPriceError(const QString& text, bool required);
// The trimmed text as a number; none when it is empty or no number.
std::optional<double> inventoryOptionalPrice(const QString& text);

// ---- variance resolve form ----------------------------------------------------------------------

// The trimmed text as a whole number of 0 or more (decimal digits with an optional sign); none
// for anything else ("12.5", "abc", "-1", "").
std::optional<qint64> inventoryWholeCount(const QString& text);
// "Enter a valid quantity" unless the text is such a count.
std::optional<QString> inventoryCountError(const QString& text);

}  // namespace tavoro
