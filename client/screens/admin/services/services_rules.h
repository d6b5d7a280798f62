#pragma once
// The services module's small rules, shared by the list and the details views: the category
// option, optional-text display, the list's API filters, tag splitting, which status moves are
// offered and the details page's opening tab.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/filters/filter_definitions.h"
#include "shared/models/all_status.h"
#include "shared/models/json.h"

namespace tavoro {

// One category offered for services.
struct ServiceCategoryOption {
  // An integer for a JSON integer or a text of digits, else the JSON value as it came.
  Json id;
  std::optional<QString> name;

  // The trimmed name, "Unnamed category" when none or blank.
  QString displayLabel() const;
  // Reads "id" and "name" only.
  static ServiceCategoryOption fromJson(const Json& json);
};

// The value trimmed when not none and not blank, else `fallback`.
QString displayServiceValue(const std::optional<QString>& value, const QString& fallback);

namespace service_rules {

inline const QString kUnnamedCategory = QStringLiteral("Unnamed category");
inline const QString kCategoryKey = QStringLiteral("category");
inline const QString kStatusKey = QStringLiteral("status");

// The API filters of the list's filter values: "category_id" of the first loaded category whose
// label equals the "category" value (when it has an id), then "status" with the chosen status or
// "exclude_status" "Archived" without one.
Json servicesApiFilters(const AppFilterValues& values, const QList<ServiceCategoryOption>& categories);
// The text split at every ",", each piece trimmed, empty pieces dropped.
QStringList splitServiceTags(const QString& text);
// The list's row action "Set as <target>": enabled unless `target` is the service's current
// status (its text matched exactly, Draft when it matches none).
bool listStatusActionEnabled(const std::optional<QString>& current, ProductStatus target);
// The details page's status menu entry: disabled when its label equals the current status text,
// ignoring case.
bool detailsStatusEntryEnabled(const std::optional<QString>& current, ProductStatus target);
// Whether a role changes services (adds, edits, sets a status): "admin" or "manager"; every other
// role, the super admin included, reads only.
bool canManageServices(const QString& role);
// The same for the signed-in user.
bool signedInCanManageServices();
// The details page's opening tab from the "tab" query: 1 for "images", else 0 (trimmed, any case).
int serviceDetailsInitialTab(const std::optional<QString>& query);

}  // namespace service_rules

}  // namespace tavoro
