#pragma once
// One line of a stock count, and how a counted line is kept in the store's local draft and read
// back from it.
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "shared/models/json_fwd.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// The values `StockCountItem::copyWith` changes; none keeps the current one (a count or notes
// cannot be cleared this way).
struct StockCountChanges {
  std::optional<Variant> variant;
  std::optional<double> countedQuantity;
  std::optional<QString> notes;
  std::optional<bool> isCounted;
};

struct StockCountItem {
  Variant variant;
  std::optional<double> countedQuantity;  // base units; none until counted
  std::optional<QString> notes;
  bool isCounted = false;
  // Made by `draftVariantJson`; change the variant through `copyWith` once it is made.
  mutable std::shared_ptr<const QString> variantJsonCache;

  // The line key (`stockOperationVariantKey` of the variant id); empty without an id.
  QString variantId() const;
  // Available stock: total less reserved, each 0 when missing, never below 0.
  double systemQuantity() const;
  // The catalogue display name, "-" when there is none.
  QString displayName() const;
  // The trimmed variant name when the variant has one (a blank name gives ""), else the trimmed
  // SKU when it has one, else "Unnamed Variant".
  QString variantLineLabel() const;
  // The trimmed product name, else the trimmed variant name, else "Variant".
  QString productName() const;
  // The counted quantity, 0 when none.
  double countedOrZero() const { return countedQuantity.value_or(0); }
  // Counted (0 when none) less the system quantity.
  double variance() const { return countedOrZero() - systemQuantity(); }

  // A copy with the given values; a new variant drops the kept draft JSON.
  StockCountItem copyWith(const StockCountChanges& changes) const;
  // The variant as the draft keeps it (`stockCountDraftVariantJson` as text), made on first use
  // and shared by the line's copies that keep the variant: a save writes every line, but only the
  // variants new since the last save are written out again.
  const QString& draftVariantJson() const;

  // The quick count of a variant: counted at its system quantity, no notes.
  static StockCountItem quickCount(const Variant& variant);
};

// "Stock Count " + the date as yyyy-MM-dd.
QString stockCountDefaultName(const QDate& date);

// The variant as the draft keeps it: its own keys (`Variant::toJson`) with "price",
// "total_quantity", "total_reserved_quantity", "thumbnail_url" (the picture the views show), the
// base unit record as "base_unit", and the product's "id", "name", "code", "category" and
// "brand", so that the line reads back with the same label, SKU, picture and system quantity.
Json stockCountDraftVariantJson(const Variant& variant);
// The draft row of a counted line.
StockCountDraftItemRecord stockCountDraftRecord(const QString& storeId, const StockCountItem& line);
// The counted line of a draft row: the variant from its JSON, with the row's variant id, product
// name and variant name filling a missing id, product or name. Throws `JsonTypeError` when the
// JSON does not read as a variant, and when the line ends without a key.
StockCountItem stockCountItemFromDraftRecord(const StockCountDraftItemRecord& record);

}  // namespace tavoro
