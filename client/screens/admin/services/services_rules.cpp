/*
 * Turns service JSON, filter choices and roles into the plain values the services pages work with.
 * Filter choices travel as display labels, so the request builder looks the label up among the
 * loaded categories to get back to an id. The functions keep no state of their own;
 * signedInCanManageServices alone reads shared state, the signed-in user found through the
 * locator.
 */
#include "screens/admin/services/services_rules.h"

#include "locator.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"

#include <algorithm>

namespace tavoro {

QString ServiceCategoryOption::displayLabel() const {
  const QString trimmed = name ? name->trimmed() : QString();
  return trimmed.isEmpty() ? service_rules::kUnnamedCategory : trimmed;
}

ServiceCategoryOption ServiceCategoryOption::fromJson(const Json& json) {
  ServiceCategoryOption option;
  if (!json.is_object()) return option;
  const auto id = json.find("id");
  if (id != json.end()) {
    option.id = *id;
    if (id->is_string()) {
      bool ok = false;
      // Text "12" becomes the integer 12; "12a", or a number too large for 64 bits, fails the
      // conversion and stays text.
      const qint64 number = QString::fromStdString(id->get<std::string>()).toLongLong(&ok);
      if (ok) option.id = number;
    }
  }
  const auto name = json.find("name");
  // A name of another JSON type is kept as its JSON text, so 5 reads "5".
  if (name != json.end() && !name->is_null())
    option.name = name->is_string() ? QString::fromStdString(name->get<std::string>())
                                    : QString::fromStdString(name->dump());
  return option;
}

QString displayServiceValue(const std::optional<QString>& value, const QString& fallback) {
  if (!value) return fallback;
  const QString trimmed = value->trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

namespace service_rules {

Json servicesApiFilters(const AppFilterValues& values, const QList<ServiceCategoryOption>& categories) {
  Json filters = Json::object();
  const FilterValue category = values.value(kCategoryKey);
  if (category) {
    // When two categories share a label, the first one's id is sent for both.
    const auto found = std::find_if(categories.begin(), categories.end(), [&](const ServiceCategoryOption& option) {
      return option.displayLabel() == *category;
    });
    if (found != categories.end() && !found->id.is_null()) filters["category_id"] = found->id;
  }
  const FilterValue status = values.value(kStatusKey);
  if (!status) filters["exclude_status"] = "Archived";
  else filters["status"] = status->toStdString();
  return filters;
}

QStringList splitServiceTags(const QString& text) {
  QStringList tags;
  for (const QString& piece : text.split(QLatin1Char(','))) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) tags << trimmed;
  }
  return tags;
}

bool listStatusActionEnabled(const std::optional<QString>& current, ProductStatus target) {
  // A status text "active" matches no label exactly and counts as Draft here, so "Set as Active"
  // stays enabled; detailsStatusEntryEnabled would disable it.
  return !(ProductStatus::fromLabel(current) == target);
}

bool detailsStatusEntryEnabled(const std::optional<QString>& current, ProductStatus target) {
  const QString text = current.value_or(QStringLiteral("Draft"));
  return text.compare(target.label(), Qt::CaseInsensitive) != 0;
}

bool canManageServices(const QString& role) { return RoleHelper::isAdmin(role) || RoleHelper::isManager(role); }

bool signedInCanManageServices() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Without an auth state the answer is false.
  return auth && canManageServices(auth->roleName().value_or(QString()));
}

int serviceDetailsInitialTab(const std::optional<QString>& query) {
  if (!query) return 0;
  return query->trimmed().toLower() == QStringLiteral("images") ? 1 : 0;
}

}  // namespace service_rules

}  // namespace tavoro
