#pragma once
// Records shared by the settings pages and the product reference-data pages: a unit offered by
// the product settings' unit search and the archive status of a reference-data record.
#include <QString>

#include <optional>

#include "app/config/status_palette.h"
#include "shared/models/json.h"

namespace tavoro {

struct SettingsUnitOption {
  // An integer when the server sent one or a text that parses as one; otherwise the value as
  // sent (a text, a real number); null when absent.
  Json id;
  std::optional<QString> name;

  static SettingsUnitOption fromJson(const Json& json);
  // The trimmed name; "Unnamed unit" when there is none or it trims to nothing.
  QString displayLabel() const;
};

struct SettingsArchiveStatusInfo {
  QString label;
  StatusTone tone = StatusTone::success;

  // Exactly true: "Archived" (neutral); false or absent: "Active" (success).
  static SettingsArchiveStatusInfo fromArchived(std::optional<bool> archived);
};

}  // namespace tavoro
