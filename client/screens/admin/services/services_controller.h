#pragma once
// The services list's data: the selected store's services a page at a time (server order unless
// the user sorts) and the service categories the Category filter offers. One instance lives while
// the list page is open, registered by type.
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/services/services_rules.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"

namespace tavoro {

class ServicesController : public PaginatedListController<Product> {
  Q_OBJECT

 public:
  using PaginatedListController<Product>::PaginatedListController;

  const QList<ServiceCategoryOption>& categories() const { return _categories; }

  // The categories, then (while `context` lives) page 1 with `filters`.
  QCoro::Task<void> init(QPointer<QObject> context, std::optional<Json> filters);
  // Replaces the categories with the lookup's; a failure (already toasted) keeps the old ones.
  QCoro::Task<void> _loadCategories(QPointer<QObject> context);

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

  // Keeps `filters` for the next load without loading (the phone list makes its own first load).
  void seedFilters(const Json& filters);

  // Replaces the row whose id reads the same as the service's, else puts it on top (total + 1).
  void upsertService(const Product& service);

  // The service with `status`, as the server answered it (none when it sent none); failures raise.
  static QCoro::Task<std::optional<Product>> setStatus(QPointer<QObject> context, Id serviceId, ProductStatus status);

 signals:
  void categoriesChanged();

 private:
  QList<ServiceCategoryOption> _categories;
};

}  // namespace tavoro
