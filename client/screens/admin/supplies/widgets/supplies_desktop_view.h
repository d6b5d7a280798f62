#pragma once
// The supplies page with desktop chrome: the app bar (title, "Consumables, stock, and suppliers",
// refresh, assistant), the supplies table and the breadcrumb "Supplies". The table is rebuilt
// (coalesced) whenever a controller value it shows changes.
//
//   - filters are kept here as the labels the popover shows ("status" starts as "Active") and
//     mapped to the controller's choices: the availability option of that label, the first
//     category or brand whose display label matches (no match clears the choice);
//   - the search box: the table's own 400 ms, then `suppliesDesktopSearchDebounce` before the
//     trimmed text is searched; Enter and the clear mark search at once;
//   - "Add Supply" only for roles that manage inventory;
//   - while the category or brand list of the filters failed to load, a line above the rows says
//     so ("supplies_filter_lists_failure", one text per list) with "Retry"
//     ("supplies_filter_lists_retry"), which asks for the failed lists again.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "shared/filters/filter_definitions.h"
#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"

class QTimer;

namespace tavoro {
class AppRefreshAction;
}  // namespace tavoro

namespace tavoro::supplies {

class SuppliesController;
class SuppliesScreen;

// Product, SKU (sorted by "name"), Brand, Category, Qty, Availability and the row actions. A
// quantity with unit conversions opens them over `context`.
QList<AppDataTableColumn<Variant>> suppliesTableColumns(std::function<QList<DatatableRowAction>(const Variant&)> actions,
                                                       QWidget* context = nullptr);

class SuppliesDesktopView : public QWidget {
  Q_OBJECT
 public:
  explicit SuppliesDesktopView(SuppliesScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  // The "Add Supply" button; null for roles that cannot manage inventory.
  PrimaryButton* addButton() const;

  const AppFilterValues& filterValues() const { return _filterValues; }
  QList<AppFilterField> _stocksFilterFields() const;
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearDesktopFilters();

  void _onDesktopSearchChanged(const QString& text);
  void _onDesktopSearchSubmit(const QString& text);
  void _clearDesktopSearch();

  QList<DatatableRowAction> _rowActions(const Variant& variant);

  // Builds the table from the controller's state now.
  void rebuild();
  // The failed-filter-lists line; null while both lists loaded.
  QWidget* lookupFailureNotice() const { return _lookupNotice.data(); }

 private:
  struct FilterState {
    std::optional<QString> status;
    std::optional<QString> availability;
    Id categoryId;
    Id brandId;
    bool operator==(const FilterState& other) const = default;
  };
  FilterState _controllerFilters() const;
  void _syncFiltersFromController();
  void _syncAddButton();
  void _scheduleRebuild();
  // The line for the failed filter lists, made or updated; null (the table drops the old one)
  // while none failed.
  QWidget* _syncLookupNotice();

  QPointer<SuppliesScreen> _screen;
  QPointer<SuppliesController> _ctrl;
  AppDataTable* _table = nullptr;
  AppRefreshAction* _refresh = nullptr;
  QPointer<PrimaryButton> _addButton;
  QPointer<QWidget> _lookupNotice;
  QTimer* _searchTimer = nullptr;
  AppFilterValues _filterValues;
  // What the controller held when the view last applied or read the filters.
  FilterState _appliedFilters;
  bool _rebuildQueued = false;
};

}  // namespace tavoro::supplies
