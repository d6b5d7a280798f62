#pragma once
// The page at "/pos/expenses": the selected store's expenses of the company's current month,
// newest first, until another period is picked. It owns the `ExpensesController` (registered by
// type while the page lives) and the category filter value, and shows the phone list
// (`ExpensesPhoneView`) or, with desktop chrome, the table (`ExpensesTableView`) over the same
// controller. Each presentation loads page 1 after its first frame.
//
// Opening an expense: the quick view with desktop chrome, else the page "/pos/expenses/<id>";
// the list reloads page 1 when either answers true. Creating: the dialog with desktop chrome
// (reloading when it answers an expense), else the page "/pos/expenses/create" (reloading on
// true). Every flow checks that the page still exists after each wait.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/expenses/expenses_controller.h"
#include "shared/filters/filter_definitions.h"


namespace tavoro {

class AppDataTable;
class AppDateRangeIconButton;
class AppDateRangePicker;
class CatalogListScreen;
class PrimaryButton;
class ResponsiveHost;

class ExpensesScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ExpensesScreen(QWidget* parent = nullptr);
  ~ExpensesScreen() override;

  ExpensesController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The one filter field: "category" over the twelve presets.
  static QList<AppFilterField> _filterFields();
  // Label, Amount, Date, Payment, Status with their direction labels.
  static QList<AppSortOption> sortOptions();
  // The page title: the company's label of "expenses", else "Expenses".
  static QString title();

  const AppFilterValues& filterValues() const { return _filterValues; }
  // The values with "category" always present; then the controller's category follows.
  void _onFilterValuesChanged(const AppFilterValues& values);
  // Category none and the month again; the sort stays.
  void _clearFilters();
  // All time: no dates sent.
  void _clearDateFilter();
  void _applyDateRange(const AppDateRange& range);

  QCoro::Task<void> _openDetails(Expense expense);
  QCoro::Task<void> _openCreate();
  // Page 1 again, filters kept.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();

 private:
  Locator::Lease<ExpensesController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
};

// With desktop chrome: the app bar (title, this month's subtitle, refresh, assistant), the table
// and the breadcrumb "Expenses".
class ExpensesTableView : public QWidget {
  Q_OBJECT
 public:
  explicit ExpensesTableView(ExpensesScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  AppDateRangePicker* datePicker() const { return _datePicker; }
  PrimaryButton* createButton() const { return _createButton; }

  void _onTableSearchChanged(const QString&) { _search->textChanged(); }
  void _onTableSearchSubmit(const QString& text) { _search->submitted(text); }
  void _clearTableSearch() { _search->cleared(); }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<ExpensesScreen> _screen;
  QPointer<ExpensesController> _ctrl;
  AppDataTable* _table = nullptr;
  AppDateRangePicker* _datePicker = nullptr;
  PrimaryButton* _createButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the card list page with the search, the "Date range" button, the
// filter and sort sheet ("Filter Expenses"), the chips (sort, date, category) and the floating
// "New Expense" button.
class ExpensesPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit ExpensesPhoneView(ExpensesScreen* screen, QWidget* parent = nullptr);

  CatalogListScreen* list() const { return _list; }
  AppDateRangeIconButton* dateButton() const { return _dateButton; }
  PrimaryButton* floatingButton() const { return _fab; }

  QCoro::Task<void> _pickDateRange();

 private:
  void _sync();

  QPointer<ExpensesScreen> _screen;
  QPointer<ExpensesController> _ctrl;
  CatalogListScreen* _list = nullptr;
  AppDateRangeIconButton* _dateButton = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
