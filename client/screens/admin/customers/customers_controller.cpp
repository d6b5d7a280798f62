/*
 * Turns the list's state into customer search bodies and the outcome of a create into a result the
 * form can act on. The keyword, filters and page come in as arguments, while the sort is read from
 * the controller itself, so a fetch must follow the sort change it is to reflect. Creates touch no
 * list state: the caller reloads the list afterwards.
 */
#include "screens/admin/customers/customers_controller.h"

#include "app/interceptor/api/api_interceptor.h"
#include "locator.h"
#include "screens/admin/customers/customers_api.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

// The request signed the user out (a 401): the create gave none because it did not happen.
bool customersSessionEnded() {
  if (ApiInterceptor::isSessionExpiring()) return true;
  auto* auth = Locator::instance().find<AuthState>();
  return !auth || !auth->isAuthenticated();
}

}  // namespace

Json CustomersController::searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit,
                                     qint64 page) const {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  // Key and direction fall back together, so a direction held without a chosen sort is not sent:
  // the body then says "name" and "ASC".
  body["sort_by"] = _sortBy ? _sortBy->toStdString() : std::string("name");
  body["order_by"] = _sortBy ? sortOrder().toStdString() : std::string("ASC");
  if (filters && filters->is_object() && !filters->empty()) body["filters"] = *filters;
  return body;
}

QCoro::Task<CustomersController::Page> CustomersController::fetchPage(QPointer<QObject> context,
                                                                      std::optional<Json> filters, QString keyword,
                                                                      qint64 limit, qint64 page) {
  // The body is built before the request is awaited, so a sort chosen meanwhile affects only the
  // next fetch.
  co_return co_await CustomersApi::searchCustomers(std::move(context), searchBody(filters, keyword, limit, page));
}

bool CustomersController::hasMembershipModule() {
  return PackageModuleHelper::hasMembershipFeatures();
}

Json CustomersController::membershipFilters(const std::optional<QString>& chosen, bool membershipModule) {
  Json filters = Json::object();
  if (!membershipModule || !chosen) return filters;
  if (*chosen == kMemberChoice) {
    filters["membership"] = "member";
  } else if (*chosen == kNonMemberChoice) {
    filters["membership"] = "non_member";
  }
  return filters;
}

QList<AppSortOption> CustomersController::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  return {{QStringLiteral("name"), QStringLiteral("Name"), az, za},
          {QStringLiteral("email"), QStringLiteral("Contact"), az, za}};
}

QCoro::Task<CustomerCreateResult> CustomersController::createCustomer(QPointer<QObject> context,
                                                                      NewCustomerEntry entry) {
  std::optional<Customer> created = co_await CustomersApi::createCustomer(
      std::move(context), entry.name, entry.email, entry.phone, entry.address, entry.note);
  if (created) co_return CustomerCreateResult{true, std::move(created)};
  // No record has two readings. With the session over, saved is false and the form may try again;
  // with it still alive, the customer exists and saved is true.
  co_return CustomerCreateResult{!customersSessionEnded(), std::nullopt};
}

}  // namespace tavoro
