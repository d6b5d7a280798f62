#pragma once
// The page at "/pos/billings": the selected store's invoices, newest invoice date first. It owns
// the `BillingsController` (registered by type while the page lives, so the invoice page can sync
// a changed invoice into its row) and the filter values ("status" and "payment_status", always
// both keys), and shows the phone card list (`BillingsPhoneView`) or, with desktop chrome, the
// table (`BillingsTableView`) over the same controller. Each presentation loads page 1 after its
// first frame.
//
// A row opens "/pos/billings/<id>" with the invoice as the route's extra (a row without id opens
// nothing); the list does not reload when that page closes. "Create Invoice" opens
// "/pos/billings/create" and reloads page 1 when that page answers true. Filters, sort and
// search live only as long as the page.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/billings/billings_controller.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/filters/filter_definitions.h"


class QVBoxLayout;

namespace tavoro {

class AppDataTable;
class AppFilterButton;
class ActiveFiltersBar;
class CompactIconButton;
class ListSearchTitle;
class PagedPaintedListView;
class PrimaryButton;
class ResponsiveHost;

class BillingsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/billings");
  static inline const QString searchHint = QStringLiteral("Search invoices...");

  explicit BillingsScreen(QWidget* parent = nullptr);
  ~BillingsScreen() override;

  BillingsController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // "status" (Draft, Issued, Cancelled) and "payment_status" (Unpaid, Partially Paid, Paid,
  // Overdue), "All" for no choice.
  static QList<AppFilterField> _filterFields();
  // Invoice, Date, Total, Status with their direction labels.
  static QList<AppSortOption> sortOptions();
  // The store's label of "billings", else "Billing".
  static QString title();

  const AppFilterValues& filterValues() const { return _filterValues; }
  // Both filters from `values` in one reload.
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearFilters();

  // The phone search: open while a keyword from the search page is in force.
  bool isSearchOpen() const { return _searchOpen; }
  const QString& searchText() const { return _searchText; }
  // Closes an open search (searching everything again when a text was set), else opens it.
  void _toggleSearch();
  // The keyword search page over the current text; a returned keyword opens the search and
  // searches for it.
  QCoro::Task<void> _openSearch();

  QCoro::Task<void> _openDetails(Billing billing);
  QCoro::Task<void> _openCreate();
  // Page 1 again, filters, keyword and sort kept.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void filterValuesChanged();
  void searchStateChanged();

 private:
  Locator::Lease<BillingsController> _lease;
  ResponsiveHost* _host = nullptr;
  AppFilterValues _filterValues;
  bool _searchOpen = false;
  bool _searchPageShown = false;
  QString _searchText;
};

// With desktop chrome: the app bar (title, "Invoices and receivables", refresh, assistant), the
// table with its search, filter popover and "Create Invoice", and the breadcrumb "Billing".
class BillingsTableView : public QWidget {
  Q_OBJECT
 public:
  explicit BillingsTableView(BillingsScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  PrimaryButton* createButton() const { return _createButton; }

  // The table's search after its own wait: this page waits its own before it searches.
  void _onTableSearchChanged(const QString&) { _search->textChanged(); }
  // Enter: at once, the pending wait dropped.
  void _onTableSearchSubmit(const QString& text) { _search->submitted(text); }
  void _clearTableSearch() { _search->cleared(); }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<BillingsScreen> _screen;
  QPointer<BillingsController> _ctrl;
  AppDataTable* _table = nullptr;
  PrimaryButton* _createButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the search field; search, "Filter Invoices",
// refresh, assistant), the chips (sort, filters, "Clear"), the painted invoice cards and the
// floating "Create Invoice". A failed load with no card to show puts its message and "Retry"
// ("billings_list_error") in place of the cards until a page loads.
class BillingsPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit BillingsPhoneView(BillingsScreen* screen, QWidget* parent = nullptr);

  PagedPaintedListView* list() const { return _list; }
  QAbstractItemModel* model() const;
  CompactIconButton* searchButton() const { return _searchButton; }
  ListSearchTitle* searchTitle() const { return _searchTitle; }
  AppFilterButton* filterButton() const { return _filterButton; }
  ActiveFiltersBar* chips() const { return _chips; }
  PrimaryButton* floatingButton() const { return _fab; }
  // The failed load's block; null while none is shown.
  QWidget* failureState() const { return _failure; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _sync();
  void _syncFailure();
  void _placeFloatingButton();

  QPointer<BillingsScreen> _screen;
  QPointer<BillingsController> _ctrl;
  ListSearchTitle* _searchTitle = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppFilterButton* _filterButton = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  PagedPaintedListView* _list = nullptr;
  PrimaryButton* _fab = nullptr;
  QVBoxLayout* _listColumn = nullptr;
  QPointer<QWidget> _failure;
  QString _failureText;
};

}  // namespace tavoro
