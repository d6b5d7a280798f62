#pragma once
// The page at "/pos/customers": the company's customer register a page at a time, by name A to
// Z until a sort is chosen. It owns the `CustomersController` (registered by type while the page
// lives, so one customer list exists at a time) and the membership filter value, and shows the
// phone cards (`CustomersPhoneView`) or, with desktop chrome, the table (`CustomersTableView`)
// over the same controller. Each presentation loads page 1 after its first frame.
//
// The membership filter and column exist only with a membership module ("membership_plans" or
// "subscriptions"). A customer opens "/pos/customers/<id>?name=…" (the query left out without a
// name). Adding: the dialog with desktop chrome, else the page "/pos/customers/add"; the list
// reloads page 1 (search, filters and sort kept) only when the form created a customer.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/customers/customers_controller.h"
#include "shared/filters/filter_definitions.h"


namespace tavoro {

class AppDataTable;
class CatalogListScreen;
class PrimaryButton;
class ResponsiveHost;

// "/pos/customers/<id>?name=…", without the query when the name is missing or empty; empty for a
// customer without id (which opens nothing).
QString customerDetailsPath(const Customer& customer);

class CustomersScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/customers");
  static inline const QString membershipKey = QStringLiteral("membership");

  explicit CustomersScreen(QWidget* parent = nullptr);
  ~CustomersScreen() override;

  CustomersController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // "Membership" (All / Member / Non-member) with a membership module, else none.
  static QList<AppFilterField> _filterFields();
  // The company's label of "customers", else "Customers".
  static QString title();

  const AppFilterValues& filterValues() const { return _filterValues; }
  // The controller's filters map for the values held ({} without a membership module).
  Json _apiFiltersFromUi() const;
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();

  QCoro::Task<void> _openCustomerScreen(Customer customer);
  QCoro::Task<void> _openAddCustomer();
  // Page 1 again with the screen's filters.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<CustomersController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
};

// With desktop chrome: the app bar (title, "Manage customer profiles", refresh, assistant), the
// table with its search, membership filter and "Create Customer", and the breadcrumb "Customers".
class CustomersTableView : public QWidget {
  Q_OBJECT
 public:
  explicit CustomersTableView(CustomersScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* createButton() const { return _createButton; }

  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<CustomersScreen> _screen;
  QPointer<CustomersController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _createButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the card list page with the search, the filter and sort sheet
// ("Filter Customers"), the chips and the floating "Add Customer" button.
class CustomersPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit CustomersPhoneView(CustomersScreen* screen, QWidget* parent = nullptr);

  CatalogListScreen* list() const { return _list; }
  PrimaryButton* floatingButton() const { return _fab; }

 private:
  QPointer<CustomersScreen> _screen;
  CatalogListScreen* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
