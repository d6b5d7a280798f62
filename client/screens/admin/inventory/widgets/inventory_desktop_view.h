#pragma once
// The inventory page with desktop chrome: the app bar (title, refresh, assistant), the tab bar
// under it for roles that may see stock cost, one `AppDataTable` showing the current tab, and the
// breadcrumb. The table is rebuilt (coalesced) whenever a controller value it shows changes.
//
//   - every tab shares the table's search box: the table's own 400 ms, then the page's
//     `inventoryDesktopSearchDebounce` before the trimmed text is searched; Enter searches at once
//     and the clear mark empties the box and searches "";
//   - "All Items" (and any unknown index): the stocks columns, the stock filters (kept here and
//     shown as the chips), the row actions and the stock-operation toolbar buttons;
//   - "Restock Receipts": the receipts columns (money only for roles that may see stock cost) and
//     "Create Expense", which never runs twice at once for one receipt;
//   - the other five tabs take their columns and filters from `inventory_tables`.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/filters/filter_definitions.h"
#include "shared/models/inventory_models.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"
#include "widgets/desktop/datatable/app_data_table.h"

class QTimer;

namespace tavoro {

class AppRefreshAction;
class CategoryTabBar;
class InventoryController;
class InventoryScreen;
struct InventoryRoleRules;

// What decides the stocks table's columns and cells.
struct InventoryStocksTableRules {
  bool itemScanner = false;         // the "Bar Code" column
  bool showWholesalePrice = false;  // the "Wholesale" column
  bool canManage = false;           // the bar code is edited in place
};

// The "All Items" columns: Product, Bar Code (by rule), Brand, Category, Price, Wholesale (by
// rule), Qty, Availability and the actions button opening the row's right-click actions.
// `saveBarCode` saves an edited bar code of a row.
QList<AppDataTableColumn<Variant>> inventoryStocksTableColumns(
    const InventoryStocksTableRules& rules, std::function<QCoro::Task<bool>(Variant, QString)> saveBarCode);

// The "Restock Receipts" columns; the money columns only with `showMoney`.
QList<AppDataTableColumn<GoodsReceiptListItem>> inventoryGoodsReceiptsTableColumns(
    bool showMoney, std::function<QList<DatatableRowAction>(const GoodsReceiptListItem&)> actions);

class InventoryDesktopView : public QWidget {
  Q_OBJECT
 public:
  explicit InventoryDesktopView(InventoryScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  // The tab bar, null for a cashier (or while signed out).
  CategoryTabBar* tabBar() const;
  AppRefreshAction* refreshAction() const { return _refresh; }

  // The stock filter values shown in the toolbar: "status" (initially "Active"), "type",
  // "availability", "category" and "brand".
  const AppFilterValues& stockFilterValues() const { return _stockFilterValues; }

  QList<AppFilterField> _stocksFilterFields() const;
  void _onFilterValuesChanged(const AppFilterValues& values);
  void _clearDesktopFilters();

  void _onDesktopSearchChanged(const QString& text);
  void _onDesktopSearchSubmit(const QString& text);
  void _clearDesktopSearch();

  QList<DatatableRowAction> _variantRowActions(const Variant& variant);
  void _openVariantSerialNumbers(const Variant& variant);

  QList<DatatableRowAction> _goodsReceiptActions(const GoodsReceiptListItem& receipt);
  // No expense yet, and the role is "admin" or super admin.
  static bool _canCreateReceiptExpense(const GoodsReceiptListItem& receipt, const QString& role);
  // Asks, then books the receipt as an expense; on success the tab reloads.
  QCoro::Task<void> _createGoodsReceiptExpense(GoodsReceiptListItem receipt);
  void _openGoodsReceipt(const GoodsReceiptListItem& receipt);

  // Builds the table (and the tab bar) from the controller's state now.
  void rebuild();

 private:
  // The controller's stock filters as the popover shows them.
  struct StockFilterState {
    std::optional<QString> status;
    std::optional<QString> classification;
    std::optional<QString> availability;
    Id categoryId;
    Id brandId;
    bool operator==(const StockFilterState& other) const = default;
  };
  StockFilterState _controllerFilterState() const;
  void _syncFiltersFromController();

  // The wiring every tab shares; `identity` is the rows' lineage, so a page of load-more builds
  // only its own rows.
  template <class T>
  void _wireShared(AppDataTableProps<T>& props, const QList<T>& rows, quint64 identity);
  // One of the five record tabs: the shared wiring, then the tab's own part.
  template <class T>
  void _buildRecordTab(const QList<T>& rows, quint64 identity, void (*fill)(AppDataTableProps<T>&, InventoryScreen*));
  void _buildStocksTable();
  void _buildGoodsReceiptsTable();
  QList<QPointer<QWidget>> _stocksToolbarActions(const InventoryRoleRules& rules);
  void _syncTabBar();
  void _scheduleRebuild();
  void _search(const QString& text);

  QPointer<InventoryScreen> _screen;
  QPointer<InventoryController> _ctrl;
  AppDataTable* _table = nullptr;
  AppRefreshAction* _refresh = nullptr;
  QWidget* _tabDivider = nullptr;
  QWidget* _tabStrip = nullptr;
  QPointer<CategoryTabBar> _tabs;
  QTimer* _searchTimer = nullptr;
  QList<QPointer<QWidget>> _toolbarButtons;
  QString _toolbarKey;
  AppFilterValues _stockFilterValues;
  // What the controller held after the view last applied or read the stock filters.
  StockFilterState _appliedFilters;
  bool _rebuildQueued = false;
  bool _syncingTabs = false;
};

}  // namespace tavoro
