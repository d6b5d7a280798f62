#pragma once
// Screen-free rules of the company unit conversions offered to a variant. The products, inventory
// and supplies screens each read them into an option type of their own with the same fields
// (`id`, `conversionQuantity`, and `unit` / `conversionUnit`, each with a `name` and an
// `abbreviation`); these rules serve all three: the option's label and the options left once the
// conversions the variant already has are taken out.
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "shared/helpers/variant_details_rules.h"

namespace tavoro {

namespace unit_conversion_rules_detail {
// The trimmed name, else the trimmed abbreviation, else "-".
QString unitName(const std::optional<QString>& name, const std::optional<QString>& abbreviation);
// "<unit> → <conversion unit> (<quantity with two decimals, 0.00 without one>)".
QString label(const QString& unit, const QString& conversionUnit, std::optional<double> quantity);
}  // namespace unit_conversion_rules_detail

// "Box → pcs (12.00)": each unit by its trimmed name, else its trimmed abbreviation, else "-" (a
// missing unit too); the quantity with exactly two decimals, "0.00" without one.
template <typename Option>
QString unitConversionOptionLabel(const Option& option) {
  using namespace unit_conversion_rules_detail;
  const auto nameOf = [](const auto& unit) { return unit ? unitName(unit->name, unit->abbreviation) : QStringLiteral("-"); };
  return label(nameOf(option.unit), nameOf(option.conversionUnit), option.conversionQuantity);
}

// The options whose id key (`variantDetailsExclusionKey`: the id's text up to its first ".", so
// 12.0 and "12" meet) is not among `attachedKeys`, in their order; all of them for an empty set.
template <typename Option>
QList<Option> withoutAttachedConversions(const QList<Option>& options, const QSet<QString>& attachedKeys) {
  if (attachedKeys.isEmpty()) return options;
  QList<Option> kept;
  for (const Option& option : options) {
    if (!attachedKeys.contains(variantDetailsExclusionKey(option.id))) kept.append(option);
  }
  return kept;
}

}  // namespace tavoro
