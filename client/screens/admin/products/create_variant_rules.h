#pragma once
// Screen-free rules of the create-variant dialog: which of the product's variant types it offers
// and in which order, the generated SKU and name, the submit gate, the price check and the one
// variant map it posts.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

// Picked values: product variant type id (text) to the picked value's id (text), in the order the
// types were first given a value. At most one entry per type.
class CreateVariantSelections {
 public:
  // A type already picked keeps its place; a new one goes last.
  void pick(const QString& typeId, const QString& valueId);
  // A type picked again after a clear goes last.
  void clear(const QString& typeId);
  std::optional<QString> valueFor(const QString& typeId) const;
  const QList<QPair<QString, QString>>& entries() const { return _entries; }
  bool isEmpty() const { return _entries.isEmpty(); }

 private:
  QList<QPair<QString, QString>> _entries;
};

// Up to the first 4 ASCII letters and digits of the text (whitespace dropped, everything else
// removed first), upper-cased: "T-Shirt" gives "TSHI", "100 ml" "100M", "Été" "T".
QString createVariantAbbreviation(const QString& text);

// The types whose status, lower-cased, is not "inactive" (no status stays), in the given order.
QList<ProductVariantType> createVariantKeptTypes(const QList<ProductVariantType>& types);
// The kept types as the pickers, the name and the SKU take them: reversed, so the type added last
// (the types come sorted by id ascending) comes first.
QList<ProductVariantType> createVariantDisplayOrder(const QList<ProductVariantType>& kept);
// The values a type's picker offers: those not deleted.
QList<ProductVariantValue> createVariantPickerValues(const ProductVariantType& type);

// The product name the generated fields start from: the loaded product's name, else the one given
// to the dialog, else "".
QString createVariantProductName(const std::optional<QString>& loadedName, const std::optional<QString>& givenName);

// For each type in display order that has a pick, the trimmed text of the first of its values
// (deleted ones included) with the picked id; blank labels dropped.
QStringList createVariantOptionLabels(const QList<ProductVariantType>& displayTypes,
                                      const CreateVariantSelections& selections);

struct CreateVariantGenerated {
  QString sku;
  // The name to write; none leaves the Name field as it is.
  std::optional<QString> name;
};

// The generated SKU and name. From a Name edit: the SKU is the product's abbreviation and the
// typed name's, joined with "-", and the name stays. Otherwise, with the option labels: the SKU
// is the product's abbreviation then each label's, empty parts dropped, joined with "-"; the name
// is the labels joined with " / " when there is one.
CreateVariantGenerated createVariantGeneratedFields(const QString& productName,
                                                    const QList<ProductVariantType>& displayTypes,
                                                    const CreateVariantSelections& selections,
                                                    const QString& nameText, bool fromNameEdit);

// Not loading, not submitting, at least one type kept, trimmed SKU and name not empty.
bool createVariantCanSubmit(bool loading, bool submitting, int keptTypeCount, const QString& sku,
                            const QString& name);

// "Enter a valid price" for a text that is no number or below 0; none for an empty text.
std::optional<QString> createVariantPriceError(const QString& text);

struct CreateVariantForm {
  QString sku;
  QString name;
  QString description;
  QString sellingPrice;
  QString wholesalePrice;
  bool wholesaleShown = false;
  Id baseUnitId;  // none: no unit selected, or one without an id
  CreateVariantSelections selections;
};

// The variant as posted, keys in this order: "sku", "name", "status" "Active", "description"
// (when not empty), "price" and "wholesale_price" (when not empty, and the latter only while
// shown; as typed; a text that is no number is left out, the form refuses it first),
// "base_unit_id", "options" ([{"product_variant_value_id"}] in first-pick order, an id whose text
// is a whole number sent as a number; only with a pick). Texts trimmed.
Json createVariantMap(const CreateVariantForm& form);
// The first variant of the add-product wizard: "name", "status" "Active", then "sku" only when not
// empty, and the rest as `createVariantMap`.
Json addProductVariantMap(const CreateVariantForm& form);

}  // namespace tavoro
