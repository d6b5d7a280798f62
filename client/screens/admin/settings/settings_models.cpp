/*
 * Reads a unit option from JSON and turns missing or blank values into fixed labels for display.
 */
#include "screens/admin/settings/settings_models.h"

#include "shared/models/json_rules.h"

namespace tavoro {

SettingsUnitOption SettingsUnitOption::fromJson(const Json& json) {
  SettingsUnitOption option;
  if (const Json* id = fieldValue(json, "id")) {
    // Whole numbers and texts that parse as one are stored alike, so an id sent as "12" compares
    // equal to one sent as 12.
    if (id->is_number_integer()) {
      option.id = *id;
    } else if (const auto parsed = integerParse(textForm(*id))) {
      option.id = *parsed;
    } else {
      option.id = *id;
    }
  }
  if (const Json* name = fieldValue(json, "name"); name && !name->is_null()) option.name = textForm(*name);
  return option;
}

QString SettingsUnitOption::displayLabel() const {
  const QString trimmed = name.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Unnamed unit") : trimmed;
}

SettingsArchiveStatusInfo SettingsArchiveStatusInfo::fromArchived(std::optional<bool> archived) {
  if (archived.value_or(false)) return {QStringLiteral("Archived"), StatusTone::neutral};
  return {QStringLiteral("Active"), StatusTone::success};
}

}  // namespace tavoro
