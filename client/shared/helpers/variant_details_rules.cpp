/*
 * Turns variant data into the body the page sends and the key sets that mark what is already
 * attached. The body is built by walking the product's types, while the set functions walk the
 * variant's own rows. Ids are compared as text; conversion keys are also cut at the dot, so an id
 * looked up among them must be cut the same way.
 */
#include "shared/helpers/variant_details_rules.h"

#include "shared/models/json.h"

namespace tavoro {

Json variantOptionValuesBody(const QList<ProductVariantType>& types, const Id& editedTypeId,
                             const Id& pickedValueId, const std::optional<Variant>& variant) {
  Json options = Json::array();
  const QString editedKey = editedTypeId.toText();
  for (const ProductVariantType& type : types) {
    if (type.id.toText() == editedKey) {
      options.push_back(Json{{"product_variant_value_id", pickedValueId.toJson()}});
      continue;
    }
    // An option pointing to a deleted value must not be sent back, so only ids in this set can
    // match below.
    QSet<QString> liveValues;
    for (const ProductVariantValue& value : type.values) {
      if (!value.isDeleted && !value.id.isNone()) liveValues.insert(value.id.toText());
    }
    if (!variant || !variant->options) continue;
    for (const VariantOption& option : *variant->options) {
      if (option.productVariantValueId.isNone()) continue;
      if (liveValues.contains(option.productVariantValueId.toText())) {
        options.push_back(Json{{"product_variant_value_id", option.productVariantValueId.toJson()}});
        // Stops at one entry per type: with two live options in a type, the earlier one in the
        // variant's option order wins, whatever the order of the type's values.
        break;
      }
    }
  }
  return Json{{"options", options}};
}

QString variantDetailsExclusionKey(const Id& id) {
  const QString text = id.toText();
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  return dot < 0 ? text : text.left(dot);
}

QSet<QString> attachedUnitConversionKeys(const QList<VariantUnit>& units) {
  QSet<QString> keys;
  for (const VariantUnit& unit : units) {
    Id id = unit.unitConversionId;
    if (id.isNone() && unit.unitConversion) id = unit.unitConversion->id;
    const QString key = variantDetailsExclusionKey(id);
    if (!key.isEmpty()) keys.insert(key);
  }
  return keys;
}

QSet<QString> listedIngredientVariantKeys(const QList<VariantIngredient>& ingredients) {
  QSet<QString> keys;
  for (const VariantIngredient& ingredient : ingredients) {
    const QString key = ingredient.ingredientVariantId.toText();
    if (!key.isEmpty()) keys.insert(key);
  }
  return keys;
}

}  // namespace tavoro
