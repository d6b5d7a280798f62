#pragma once
// The page at "/pos/services": the selected store's services, archived ones hidden until the
// status filter asks for them. It owns the `ServicesController` (registered by type while the page
// lives) and the filter values ("category" and "status"), and shows the phone card list
// (`ServicesPhoneView`) or, with desktop chrome, the table (`ServicesTableView`) over the same
// controller. Both faces start with the categories and page 1 under the API filters.
//
// A row opens the quick view and its actions open the details page; a card opens the details
// page. The service the details page hands back replaces its row. Admins and managers also add
// services (the dialog with desktop chrome, else the page "/pos/services/add") and set a
// service's status from its row. Every flow checks that the page still exists after each wait.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/services/services_controller.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/filters/filter_definitions.h"
#include "widgets/desktop/datatable/datatable_cell.h"

namespace tavoro {

class AppDataTable;
class CatalogListScreen;
class PrimaryButton;
class ResponsiveHost;

class ServicesScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString subtitle = QStringLiteral("Service offerings and pricing");
  static inline const QString searchHint = QStringLiteral("Search services...");
  static inline const QString basePath = QStringLiteral("/pos/services");
  static inline const QString statusFailed = QStringLiteral("Failed to update service status");

  explicit ServicesScreen(QWidget* parent = nullptr);
  ~ServicesScreen() override;

  ServicesController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The store's label of "services", else "Services".
  static QString title();
  // "Category" over the loaded categories' labels, then "Status" over the product statuses.
  QList<AppFilterField> _filterFields() const;
  // Service and Status, A to Z / Z to A.
  static QList<AppSortOption> sortOptions();

  const AppFilterValues& filterValues() const { return _filterValues; }
  Json _apiFiltersFromUi() const;
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();

  // "Quick View", "View Details", then for managers "Set as <status>" for every product status
  // (the service's own one disabled).
  QList<DatatableRowAction> _rowActions(const Product& service, bool managerRights);

  QCoro::Task<void> _setServiceStatus(Product service, ProductStatus status);
  QCoro::Task<void> _openServiceScreen(Product service);
  QCoro::Task<void> _openServiceQuickView(Product service);
  QCoro::Task<void> _openAddService();
  // Page 1 again with the API filters of the current values.
  QCoro::Task<void> reload();
  // The categories, then page 1 with the API filters.
  QCoro::Task<void> start();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<ServicesController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
};

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search, filters and "Add Service", and the breadcrumb "Services".
class ServicesTableView : public QWidget {
  Q_OBJECT
 public:
  explicit ServicesTableView(ServicesScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<ServicesScreen> _screen;
  QPointer<ServicesController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _addButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the card list page with its search, filter and sort sheet, chips and,
// for managers, the floating "Add Service".
class ServicesPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit ServicesPhoneView(ServicesScreen* screen, QWidget* parent = nullptr);

  CatalogListScreen* list() const { return _list; }
  PrimaryButton* floatingButton() const { return _fab; }

 private:
  void _sync();

  QPointer<ServicesScreen> _screen;
  CatalogListScreen* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
