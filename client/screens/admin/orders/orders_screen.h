#pragma once
// The page at "/pos/orders": the store's sales newest first, today's at the start. It owns the
// `OrdersController` (registered by type while the page lives, so the order page can update a
// row in place) and the filter values ("status" and "payment_method", always both keys), and
// shows the phone list (`OrdersPhoneView`, day-grouped cards) or, with desktop chrome, the table
// (`OrdersTableView`) over the same controller. Page 1 loads once, after the first frame; a
// switch of presentation keeps the rows.
//
// The payment-status tab and the status filter exclude each other: a tab value clears the
// status filter value here as the controller clears its own. "Clear" empties the filters and
// brings back today, keeping the tab and the sort; removing the date chip means all time.
//
// A row opens "/pos/orders/<id>?reference=…" (the query left out without a reference); the
// list does not reload when that page closes: it updates the row through the registry. The add
// buttons (admin and manager) ask how the sale is entered (`AddSaleEntrySheet`): the counter,
// after which the list refreshes, or a scanned receipt (`SaleScanScreen`), after whose recorded
// sale it refreshes.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/orders/orders_controller.h"
#include "shared/filters/filter_definitions.h"

class QTimer;

namespace tavoro {

class AppDataTable;
class AppDateRangeIconButton;
class AppDateRangePicker;
class AppFilterButton;
class ActiveFiltersBar;
class CategoryTabBar;
class OrderListView;
class OrderSearchToggle;
class PrimaryButton;
class ResponsiveHost;

// "/pos/orders/<id>?reference=…", without the query when the reference is missing or empty;
// empty for an order without id (which opens nothing).
QString orderDetailsPath(const Order& order);

class OrdersScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/orders");

  explicit OrdersScreen(QWidget* parent = nullptr);
  ~OrdersScreen() override;

  OrdersController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // "All", "Unpaid", "Partially Paid", "Paid", "Refunded".
  static QStringList paymentStatusTabs();
  // The selected tab for the controller's payment status ("All" for none or an unknown value).
  int paymentStatusTabIndex() const;
  // "status" (Pending, Cancelled, Voided, Failed) and "payment_method" (ten methods).
  static QList<AppFilterField> filterFields();
  // Reference, Total, Date, Status with their direction labels.
  static QList<AppSortOption> sortOptions();
  // The store's label of the "orders" module, else "Orders".
  static QString title();
  // Admins and managers record sales.
  static bool canAddSale();

  const AppFilterValues& filterValues() const { return _filterValues; }
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _onPaymentStatusTab(int index);
  void _clearFilters();
  void _clearDateFilter();
  void _applyDateRange(const AppDateRange& range);

  QCoro::Task<void> _openOrder(Order order);
  // The add buttons (admins and managers): the entry sheet, then the counter ("/counter") or the
  // sale scan; the list refreshes after the counter and after a recorded scanned sale.
  QCoro::Task<void> _addSale();
  // With desktop chrome the capture dialog, then the review of the document it read as a page;
  // otherwise the capture page, which opens the review itself. True when the sale was recorded.
  QCoro::Task<bool> _openSaleScan();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<OrdersController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
};

// With desktop chrome: the app bar (title, "Sales and order history", refresh, assistant), the
// table with its search, filter popover, "Date" picker, payment-status tabs, date chip and
// "Add …" button, and the breadcrumb "Orders".
class OrdersTableView : public QWidget {
  Q_OBJECT
 public:
  explicit OrdersTableView(OrdersScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  AppDateRangePicker* datePicker() const { return _datePicker; }
  CategoryTabBar* tabs() const { return _tabs; }
  PrimaryButton* addButton() const { return _addButton; }

  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _scheduleRebuild();
  void _onSearchChanged();
  void _submit(const QString& text);
  void _clearSearch();

  QPointer<OrdersScreen> _screen;
  QPointer<OrdersController> _ctrl;
  AppDataTable* _table = nullptr;
  AppDateRangePicker* _datePicker = nullptr;
  CategoryTabBar* _tabs = nullptr;
  PrimaryButton* _addButton = nullptr;
  QTimer* _searchTimer = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the read-only search field; search, "Date
// range", "Filter Orders", refresh, assistant), the payment-status tabs, the chips (sort, date,
// filters, "Clear"), the day-grouped cards and the floating "Add …" button.
class OrdersPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit OrdersPhoneView(OrdersScreen* screen, QWidget* parent = nullptr);

  OrderListView* list() const { return _list; }
  OrderSearchToggle* search() const { return _search; }
  AppDateRangeIconButton* dateButton() const { return _dateButton; }
  AppFilterButton* filterButton() const { return _filterButton; }
  CategoryTabBar* tabs() const { return _tabs; }
  ActiveFiltersBar* chips() const { return _chips; }
  PrimaryButton* floatingButton() const { return _fab; }

  QCoro::Task<void> _pickDateRange();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _sync();
  void _placeFloatingButton();

  QPointer<OrdersScreen> _screen;
  QPointer<OrdersController> _ctrl;
  OrderSearchToggle* _search = nullptr;
  AppDateRangeIconButton* _dateButton = nullptr;
  AppFilterButton* _filterButton = nullptr;
  CategoryTabBar* _tabs = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  OrderListView* _list = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
