// The counter's picker rules without state: the variant picker's texts, filter, size and
// highlight; the cart unit picker's labels and prices; the serial picker's request body,
// selection and scan shortcut. The widgets under screens/counter/widgets draw what these give.
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/product_models.h"
#include "shared/models/stock_models.h"
#include "shared/models/variant_models.h"

namespace tavoro::counter_pickers {

// ---- variant picker ---------------------------------------------------------------------------

// The product's thumbnail made absolute, else the first variant (all of them, in product order)
// with a picture, else none.
std::optional<QString> variantHeaderImageUrl(const Product& product);
// "₱" and two decimals of the wholesale price (wholesale on and set) or the price; "—" without.
QString variantPriceText(const Variant& variant, bool wholesale);
// "Stock: x12" (the total truncated) when the total is known; none otherwise.
std::optional<QString> variantStockText(const Variant& variant);
// Variants whose lower-cased name or SKU contains the trimmed, lower-cased query; all of them
// for an empty query. Product order.
std::vector<Variant> filterVariants(const std::vector<Variant>& variants, const QString& query);

struct VariantDialogLayout {
  bool showSearch = false;      // from 6 selectable variants
  bool showImagePanel = false;  // a header image and at least 4 selectable variants
  bool showKeyHint = false;     // only without the search field
  int maxWidth = 520;           // 720 with the image panel
  int bodyHeight = 56;
  bool listScrolls = false;     // from 6 filtered variants
};

inline constexpr int variantTileHeight = 76;
inline constexpr int variantTileGap = 8;
inline constexpr int variantSearchRowHeight = 52;
inline constexpr int variantImagePanelSize = 168;
inline constexpr int variantBodyMaxHeight = 464;

// `selectable` is the unfiltered count, `filtered` what the search leaves.
VariantDialogLayout variantDialogLayout(int selectable, int filtered, bool hasHeaderImage);
// The dialog's right inset: 560 in windows wider than 1100 px (clear of the cart panel), else 40.
int variantDialogRightInset(int windowWidth);
// The stored highlight clamped to the filtered list (0 when it is empty).
int effectiveHighlight(int stored, int filteredCount);
// The stored highlight moved by `step` and clamped; unchanged with an empty list.
int movedHighlight(int stored, int step, int filteredCount);

// ---- cart unit picker -------------------------------------------------------------------------

// Trimmed name, else trimmed abbreviation, else empty.
QString unitName(const std::optional<Unit>& unit);
// The base unit's name, or "Base unit".
QString baseOptionLabel(const Variant& variant);
// "Box (12 Piece)", "Case (2.50 Box)"; the unit name alone without a quantity or a conversion
// unit name.
QString unitOptionLabel(const VariantUnit& unit);
// The variant's wholesale price (flag on and set), else its price, else 0.
double basePrice(const Variant& variant, bool wholesale);
// The unit price record's wholesale price (flag on and set), else its price, else the base price.
double unitOptionPrice(const VariantUnit& unit, const Variant& variant, bool wholesale);
// The short label of a line's selling unit: the selected unit's abbreviation (else its name)
// when its conversion names a unit; otherwise the base unit's abbreviation; through
// `shortUnitLabel`.
QString cartUnitLabel(const std::optional<Variant>& variant, const std::optional<VariantUnit>& selected);

// ---- serial picker ----------------------------------------------------------------------------

inline constexpr int serialSearchLimit = 20;

// {"page": 1, "limit": 20, "filters": {"variant_id": id}, "keyword": text only when not empty}.
Json serialSearchBody(const Id& variantId, const QString& keyword);
// The serial id as an integer from its text form; 0 when it is not one.
qint64 serialIdOf(const Id& id);
// The one serial the scan shortcut picks: the text is not empty, the answer holds exactly one
// serial and its trimmed number equals the text ignoring case.
std::optional<StockSerialNumberEntry> scannedSerial(const QList<StockSerialNumberEntry>& answer,
                                                    const QString& text);
// Save is allowed with nothing chosen or exactly the quantity.
inline bool canSaveSerials(qsizetype chosen, qint64 quantity) {
  return chosen == 0 || chosen == quantity;
}

enum class SerialToggle { ignored, appended, removed, atLimit, keptByScan };

// Toggles serial `id` in `chosen` (any list of records with `id` and `serialNumber`): ids of 0 or
// less are ignored; a new one is appended only below `quantity`; a chosen one is removed, except
// by a scan, which keeps it.
template <typename Selection>
SerialToggle toggleSerial(QList<Selection>& chosen, qint64 id, const QString& number, qint64 quantity,
                          bool autoFromScan = false) {
  if (id <= 0) return SerialToggle::ignored;
  for (qsizetype i = 0; i < chosen.size(); ++i) {
    if (chosen.at(i).id != id) continue;
    if (autoFromScan) return SerialToggle::keptByScan;
    chosen.removeAt(i);
    return SerialToggle::removed;
  }
  if (chosen.size() >= quantity) return SerialToggle::atLimit;
  chosen.append(Selection(id, number));
  return SerialToggle::appended;
}

}  // namespace tavoro::counter_pickers
