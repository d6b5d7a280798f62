/*
 * Does the text work behind the header's label template: the template resolves each unit through
 * unitName and passes both names to label, so this code needs no knowledge of the screens' own
 * option types.
 */
#include "shared/helpers/unit_conversion_option_rules.h"

namespace tavoro::unit_conversion_rules_detail {

QString unitName(const std::optional<QString>& name, const std::optional<QString>& abbreviation) {
  const QString trimmedName = name ? name->trimmed() : QString();
  if (!trimmedName.isEmpty()) return trimmedName;
  const QString trimmedAbbreviation = abbreviation ? abbreviation->trimmed() : QString();
  return trimmedAbbreviation.isEmpty() ? QStringLiteral("-") : trimmedAbbreviation;
}

QString label(const QString& unit, const QString& conversionUnit, std::optional<double> quantity) {
  return unit + QStringLiteral(" → ") + conversionUnit + QStringLiteral(" (") +
         QString::number(quantity.value_or(0.0), 'f', 2) + QStringLiteral(")");
}

}  // namespace tavoro::unit_conversion_rules_detail
