#pragma once
// The page at "/pos/purchase-orders": the selected store's purchase orders, newest first. It owns
// the `PurchaseOrdersController` (registered by type while the page lives) and the filter values
// (always the key "status"), and shows the phone card list (`PurchaseOrdersPhoneView`) or, with
// desktop chrome, the table (`PurchaseOrdersTableView`) over the same controller. Each
// presentation loads page 1 after its first frame.
//
// A row, a card or "View Details" opens "/pos/purchase-orders/<id>"; the create button asks how
// to start (by hand or drafted by Zelka) and opens that page. The list reloads page 1 only when
// the opened page closes with true while this page is still open. Filters, sort and search live
// only as long as the page.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/purchase_orders/purchase_orders_controller.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/shared/phone_list_search.h"
#include "shared/filters/filter_definitions.h"

namespace tavoro {

class AppDataTable;
class AppDateRangeIconButton;
class AppDateRangePicker;
class AppFilterButton;
class ActiveFiltersBar;
class CompactIconButton;
class ListSearchTitle;
class PaginatedCardList;
class PrimaryButton;
class ResponsiveHost;

class PurchaseOrdersScreen : public QWidget {
  Q_OBJECT
 public:
  // The two ways to start an order.
  enum class CreateMode { manual, suggested };

  static inline const QString basePath = QStringLiteral("/pos/purchase-orders");
  static inline const QString searchHint = QStringLiteral("Search by reference or supplier...");
  static inline const QString subtitle = QStringLiteral("Order stock from suppliers");
  static inline const QString emptyText = QStringLiteral("No purchase orders found.");

  explicit PurchaseOrdersScreen(QWidget* parent = nullptr);
  ~PurchaseOrdersScreen() override;

  PurchaseOrdersController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The store's label of "purchase_orders", else "Purchase Orders".
  static QString title();
  // `newModuleItemLabel` of the title ("New Purchase Order").
  static QString createLabel();
  // "status" with the seven status words, "All" for no choice.
  static QList<AppFilterField> _filterFields();
  // Reference, Total, Status with their direction labels (no creation date: that is the default).
  static QList<AppSortOption> sortOptions();

  const AppFilterValues& filterValues() const { return _filterValues; }
  // The new values replace the page's (the key "status" always held) and their status is applied.
  void _onFilterValuesChanged(const AppFilterValues& values);
  // No status and all time; keyword and sort stay.
  void _clearFilters();
  void _applyDateRange(const AppDateRange& range);
  void _clearDateFilter() { _applyDateRange(AppDateRange()); }

  // The phone search: open while a keyword from the search page is in force.
  PhoneListSearch* phoneSearch() const { return _phoneSearch; }

  QCoro::Task<void> _openDetails(PurchaseOrder order);
  // The create choice, then the chosen page; page 1 again when it closes with true.
  QCoro::Task<void> _openCreate();
  // Page 1 again, filters, keyword and sort kept.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<PurchaseOrdersController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
  PhoneListSearch* _phoneSearch = nullptr;
};

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search, filter popover, "Date" picker and create button, and the breadcrumb of the module label.
class PurchaseOrdersTableView : public QWidget {
  Q_OBJECT
 public:
  explicit PurchaseOrdersTableView(PurchaseOrdersScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* createButton() const { return _createButton; }
  AppDateRangePicker* datePicker() const { return _datePicker; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<PurchaseOrdersScreen> _screen;
  QPointer<PurchaseOrdersController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _createButton = nullptr;
  AppDateRangePicker* _datePicker = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the search bar; search, date range, "Filter
// Purchase Orders", assistant), the chips (sort, date, status, "Clear"), the painted cards and the
// floating create button.
class PurchaseOrdersPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit PurchaseOrdersPhoneView(PurchaseOrdersScreen* screen, QWidget* parent = nullptr);

  PaginatedCardList* list() const { return _list; }
  CompactIconButton* searchButton() const { return _searchButton; }
  ListSearchTitle* searchTitle() const { return _searchTitle; }
  AppDateRangeIconButton* dateButton() const { return _dateButton; }
  AppFilterButton* filterButton() const { return _filterButton; }
  ActiveFiltersBar* chips() const { return _chips; }
  PrimaryButton* floatingButton() const { return _fab; }

  // The date-range sheet over the current range; a chosen range is applied.
  QCoro::Task<void> _pickDateRange();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _sync();
  void _placeFloatingButton();

  QPointer<PurchaseOrdersScreen> _screen;
  QPointer<PurchaseOrdersController> _ctrl;
  ListSearchTitle* _searchTitle = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppDateRangeIconButton* _dateButton = nullptr;
  AppFilterButton* _filterButton = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  PaginatedCardList* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
