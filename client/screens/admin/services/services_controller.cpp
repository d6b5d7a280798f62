/*
 * Supplies a paged list of services and its category options from the REST API. Starting up waits
 * for the categories and then loads the first page, while fetchPage builds each request from the
 * search text, the paging, the sort held by the base class and the given filters. Changed services
 * are merged into the loaded rows by id.
 */
#include "screens/admin/services/services_controller.h"

#include <utility>

#include "app/helpers/error_text.h"
#include "screens/admin/services/services_api.h"
#include "shared/lists/list_search_body.h"

namespace tavoro {

QCoro::Task<void> ServicesController::init(QPointer<QObject> context, std::optional<Json> filters) {
  QPointer<ServicesController> self{this};
  co_await _loadCategories(context);
  // Both objects can be destroyed during the wait, and the QPointers then read null; going on
  // would touch a dead controller.
  if (!self || !context) co_return;
  co_await load(context, std::move(filters), true);
}

QCoro::Task<void> ServicesController::_loadCategories(QPointer<QObject> context) {
  QPointer<ServicesController> self{this};
  std::optional<QList<ServiceCategoryOption>> loaded;
  try {
    loaded = co_await ServicesApi::searchCategoriesLookup(context, QString());
  } catch (...) {
    // The REST client toasted the failure; the filter keeps the options it had.
    logCaught(QStringLiteral("loading the service categories"));
  }
  // No value means the lookup threw, so the old options stay and no change is signalled.
  if (!self || !loaded) co_return;
  _categories = std::move(*loaded);
  emit categoriesChanged();
}

QCoro::Task<ServicesController::Page> ServicesController::fetchPage(QPointer<QObject> context,
                                                                    std::optional<Json> filters, QString keyword,
                                                                    qint64 limit, qint64 page) {
  Json body = listSearchBody(keyword, page, limit, _sortBy, _sortAscending, filters);
  co_return co_await ServicesApi::searchServices(std::move(context), std::move(body));
}

void ServicesController::seedFilters(const Json& filters) {
  // An empty object or any other JSON type clears the stored filters.
  if (filters.is_object() && !filters.empty()) _filters = filters;
  else _filters.reset();
}

void ServicesController::upsertService(const Product& service) {
  const QString id = service.id.toText();
  upsertItem(service, [&id](const Product& item) { return item.id.toText() == id; });
}

QCoro::Task<std::optional<Product>> ServicesController::setStatus(QPointer<QObject> context, Id serviceId,
                                                                  ProductStatus status) {
  const QString label = status.label();
  co_return co_await ServicesApi::updateServiceStatus(std::move(context), std::move(serviceId), label);
}

}  // namespace tavoro
