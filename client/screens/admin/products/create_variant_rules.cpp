/*
 * Turns the state of the create-variant dialog into generated fields, a submit decision and JSON.
 * Loaded types are filtered by status and then reversed; that list and the picks in
 * `CreateVariantSelections` give the option labels, which feed both the SKU and the name. The two
 * map builders write the identity keys themselves and share one tail for prices, unit and options.
 * Apart from the picks object nothing here keeps state, so a result depends on the arguments
 * alone.
 */
#include "screens/admin/products/create_variant_rules.h"

#include "shared/helpers/inventory_view_rules.h"

#include <algorithm>

namespace tavoro {

void CreateVariantSelections::pick(const QString& typeId, const QString& valueId) {
  // Overwrites in place, so the type keeps its position; that position later decides the order of
  // the posted options.
  for (auto& entry : _entries)
    if (entry.first == typeId) {
      entry.second = valueId;
      return;
    }
  _entries.append({typeId, valueId});
}

void CreateVariantSelections::clear(const QString& typeId) {
  _entries.removeIf([&](const QPair<QString, QString>& entry) { return entry.first == typeId; });
}

std::optional<QString> CreateVariantSelections::valueFor(const QString& typeId) const {
  for (const auto& entry : _entries)
    if (entry.first == typeId) return entry.second;
  return std::nullopt;
}

QString createVariantAbbreviation(const QString& text) {
  QString kept;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // Explicit ranges keep the SKU in ASCII; `QChar::isLetterOrNumber` would let accented letters
    // through.
    const bool ascii = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    // Whitespace survives only until the second pass below: "A-1 b!" becomes "A1 b", then "A1b"
    // and finally "A1B".
    if (ascii || c.isSpace()) kept.append(c);
  }
  kept = kept.trimmed();
  if (kept.isEmpty()) return QString();
  kept.removeIf([](QChar c) { return c.isSpace(); });
  return kept.left(4).toUpper();
}

QList<ProductVariantType> createVariantKeptTypes(const QList<ProductVariantType>& types) {
  QList<ProductVariantType> kept;
  for (const ProductVariantType& type : types)
    if (!type.status || type.status->toLower() != QStringLiteral("inactive")) kept << type;
  return kept;
}

QList<ProductVariantType> createVariantDisplayOrder(const QList<ProductVariantType>& kept) {
  QList<ProductVariantType> reversed = kept;
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

QList<ProductVariantValue> createVariantPickerValues(const ProductVariantType& type) {
  QList<ProductVariantValue> values;
  for (const ProductVariantValue& value : type.values)
    if (!value.isDeleted) values << value;
  return values;
}

QString createVariantProductName(const std::optional<QString>& loadedName, const std::optional<QString>& givenName) {
  // A loaded name wins even when it is empty, because only its presence is tested.
  if (loadedName) return *loadedName;
  return givenName.value_or(QString());
}

namespace {

// Parts with nothing left after abbreviation are dropped, so no doubled or trailing dash appears:
// "T-Shirt", "é" and "Red" give "TSHI-RED".
QString createVariantJoinedSku(const QStringList& parts) {
  QStringList kept;
  for (const QString& part : parts) {
    const QString abbreviation = createVariantAbbreviation(part);
    if (!abbreviation.isEmpty()) kept << abbreviation;
  }
  return kept.join(QLatin1Char('-'));
}

}  // namespace

QStringList createVariantOptionLabels(const QList<ProductVariantType>& displayTypes,
                                      const CreateVariantSelections& selections) {
  QStringList labels;
  for (const ProductVariantType& type : displayTypes) {
    const std::optional<QString> picked = selections.valueFor(type.id.toText());
    if (!picked) continue;
    for (const ProductVariantValue& value : type.values) {
      if (value.id.toText() != *picked) continue;
      const QString label = value.value.value_or(QString()).trimmed();
      if (!label.isEmpty()) labels << label;
      // Stops at the first value with the picked id even when its label is blank, so a type adds
      // at most one label.
      break;
    }
  }
  return labels;
}

CreateVariantGenerated createVariantGeneratedFields(const QString& productName,
                                                    const QList<ProductVariantType>& displayTypes,
                                                    const CreateVariantSelections& selections,
                                                    const QString& nameText, bool fromNameEdit) {
  CreateVariantGenerated out;
  // The picks are ignored here: product "T-Shirt" with the typed name "Large" gives "TSHI-LARG".
  if (fromNameEdit) {
    out.sku = createVariantJoinedSku({productName, nameText});
    return out;
  }
  const QStringList labels = createVariantOptionLabels(displayTypes, selections);
  out.sku = createVariantJoinedSku(QStringList{productName} + labels);
  // Product "T-Shirt" with the labels "Red" and "Large" gives the SKU "TSHI-RED-LARG" and the name
  // "Red / Large".
  if (!labels.isEmpty()) out.name = labels.join(QStringLiteral(" / "));
  return out;
}

bool createVariantCanSubmit(bool loading, bool submitting, int keptTypeCount, const QString& sku,
                            const QString& name) {
  return !loading && !submitting && keptTypeCount > 0 && !sku.trimmed().isEmpty() && !name.trimmed().isEmpty();
}

std::optional<QString> createVariantPriceError(const QString& text) { return inventoryPriceError(text, false); }

namespace {

void createVariantPutPrice(Json& map, const char* key, const QString& text) {
  // An empty price leaves the key out instead of posting zero or null.
  if (text.trimmed().isEmpty()) return;
  if (const std::optional<double> amount = inventoryOptionalPrice(text)) map[key] = *amount;  // as typed
}

// The rest of a variant map after its identity: prices, unit and options.
void createVariantPutTail(Json& map, const CreateVariantForm& form) {
  const QString description = form.description.trimmed();
  if (!description.isEmpty()) map["description"] = description.toStdString();
  createVariantPutPrice(map, "price", form.sellingPrice);
  // A wholesale text the form still holds while the field is hidden is not posted.
  if (form.wholesaleShown) createVariantPutPrice(map, "wholesale_price", form.wholesalePrice);
  if (!form.baseUnitId.isNone()) map["base_unit_id"] = form.baseUnitId.toJson();
  if (!form.selections.isEmpty()) {
    Json options = Json::array();
    for (const auto& entry : form.selections.entries()) {
      bool whole = false;
      // `whole` is set only when the entire text parses within the `qint64` range: "42" is sent as
      // 42, while "a42" or a longer number stays a string.
      const qint64 number = entry.second.toLongLong(&whole);
      options.push_back(Json{{"product_variant_value_id", whole ? Json(number) : Json(entry.second.toStdString())}});
    }
    map["options"] = options;
  }
}

}  // namespace

Json createVariantMap(const CreateVariantForm& form) {
  Json map = Json::object();
  // Written even when empty, unlike in `addProductVariantMap`; `createVariantCanSubmit` is the
  // gate that refuses an empty SKU.
  map["sku"] = form.sku.trimmed().toStdString();
  map["name"] = form.name.trimmed().toStdString();
  map["status"] = "Active";
  createVariantPutTail(map, form);
  return map;
}

Json addProductVariantMap(const CreateVariantForm& form) {
  Json map = Json::object();
  map["name"] = form.name.trimmed().toStdString();
  map["status"] = "Active";
  const QString sku = form.sku.trimmed();
  if (!sku.isEmpty()) map["sku"] = sku.toStdString();
  createVariantPutTail(map, form);
  return map;
}

}  // namespace tavoro
