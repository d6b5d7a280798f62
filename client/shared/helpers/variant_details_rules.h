#pragma once
// Screen-free rules of the variant details page: the option-values PATCH body, the keys that
// mark a unit conversion or an ingredient as already attached, and the price rounding applied to
// a field PATCH.
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// {"options": [{"product_variant_value_id": id}, ...]}: one entry per type in `types` order. The
// edited type (same id as text) takes `pickedValueId`; every other type keeps the first of the
// variant's options that points to one of its live (not deleted) values, or adds nothing.
Json variantOptionValuesBody(const QList<ProductVariantType>& types, const Id& editedTypeId,
                             const Id& pickedValueId, const std::optional<Variant>& variant);

// An id as an exclusion key: its text cut at the first "." (12.0 gives "12").
QString variantDetailsExclusionKey(const Id& id);
// The conversions already attached: each unit's "unit_conversion_id", else its embedded
// conversion's id; empty keys dropped.
QSet<QString> attachedUnitConversionKeys(const QList<VariantUnit>& units);
// The listed ingredients' "ingredient_variant_id" values as text; empty ones dropped.
QSet<QString> listedIngredientVariantKeys(const QList<VariantIngredient>& ingredients);

}  // namespace tavoro
