#pragma once
// The page at "/pos/plans": the company's membership plans, archived ones hidden until the status
// filter asks for them. It owns the `PlansController` (registered by type while the page lives)
// and the status filter value, and shows the phone card list (`PlansPhoneView`) or, with desktop
// chrome, the table (`PlansTableView`) over the same controller.
//
// A row opens the quick view (desktop) and its actions open the details page; a card opens the
// details page. A plan the details page hands back replaces its row. Admins and managers also add
// plans (the dialog with desktop chrome, else the page "/pos/plans/add") and switch a plan between
// Active, Inactive and Archived. Every flow checks that the page still exists after each wait.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/plans/plans_controller.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/filters/filter_definitions.h"
#include "widgets/desktop/datatable/datatable_cell.h"

namespace tavoro {

class AppDataTable;
class CatalogListScreen;
class PrimaryButton;
class ResponsiveHost;

class PlansScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString subtitle = QStringLiteral("Membership plans and pricing");
  static inline const QString searchHint = QStringLiteral("Search plans...");
  static inline const QString basePath = QStringLiteral("/pos/plans");

  explicit PlansScreen(QWidget* parent = nullptr);
  ~PlansScreen() override;

  PlansController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The company's label of "membership_plans", else "Membership Plans".
  static QString title();
  // The one filter field: "status" over Active, Inactive, Archived.
  static QList<AppFilterField> _filterFields();
  // Plan, Billing, Price, Status with their direction labels.
  static QList<AppSortOption> sortOptions();
  // The signed-in user is an admin or a manager (asked again at every build).
  static bool hasManagerRights();
  // The plan's status; a missing or blank one reads Inactive.
  static MembershipPlanStatus _planStatus(const MembershipPlan& plan);

  const AppFilterValues& filterValues() const { return _filterValues; }
  Json apiFilters() const { return PlansController::_apiFiltersFromUi(_filterValues); }
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();

  // "Quick View", "View Details", then for managers "Set as Active/Inactive/Archived" (the row's
  // own status disabled).
  QList<DatatableRowAction> _rowActions(const MembershipPlan& plan, bool managerRights);

  QCoro::Task<void> _setPlanStatus(MembershipPlan plan, MembershipPlanStatus status);
  QCoro::Task<void> _openPlanScreen(MembershipPlan plan);
  QCoro::Task<void> _openPlanQuickView(MembershipPlan plan);
  QCoro::Task<void> _openAddPlan();
  // Page 1 again with the filters of the status choice.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<PlansController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
};

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search, status filter and "Add Plan", and the breadcrumb "Plans".
class PlansTableView : public QWidget {
  Q_OBJECT
 public:
  explicit PlansTableView(PlansScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* addButton() const { return _addButton; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<PlansScreen> _screen;
  QPointer<PlansController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _addButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the card list page with its search, filter and sort sheet, chips and,
// for managers, the floating "Add Plan".
class PlansPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit PlansPhoneView(PlansScreen* screen, QWidget* parent = nullptr);

  CatalogListScreen* list() const { return _list; }
  PrimaryButton* floatingButton() const { return _fab; }

 private:
  void _sync();

  QPointer<PlansScreen> _screen;
  QPointer<PlansController> _ctrl;
  CatalogListScreen* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
