#pragma once
// The page at "/pos/inventory": the selected store's stock levels and the records of its stock
// operations, in seven tabs over one `InventoryController` (registered by type while the page
// lives; `init` runs after the first frame). With desktop chrome it shows `InventoryDesktopView`
// (the table of the current tab), otherwise `InventoryPhoneView` (cards); both keep only
// presentation state. The flows both share live here: opening a variant, editing a price,
// resolving a variance, the movement and stock-count filter values, and the stock operations
// (restock, withdraw, transfer, stock count, supplier-document scan). Every flow checks that the
// page still exists after each wait.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "shared/filters/filter_definitions.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

class ResponsiveHost;

// What the signed-in role may do on the page.
struct InventoryRoleRules {
  QString role;             // the role name, empty when signed out
  bool canManage = false;   // admin, manager, inventory clerk: prices, bar codes, every operation
  bool isCashier = false;   // "All Items" only; a stock count, a restock by counter setting
  bool canViewStockCost = false;  // the tab bar and the receipts' money columns
  bool canCreateReceiptExpense = false;  // admin or super admin
  bool multiStore = false;  // more than one accessible store: "Transfers" and the transfer operation
  static InventoryRoleRules current();
};

class InventoryScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString basePath = QStringLiteral("/pos/inventory");
  // The operation names, which are also their menu keys and labels.
  static inline const QString restockAction = QStringLiteral("Restock");
  static inline const QString withdrawAction = QStringLiteral("Withdraw");
  static inline const QString transferAction = QStringLiteral("Transfer");
  static inline const QString stockCountAction = QStringLiteral("Stock Count");

  explicit InventoryScreen(QWidget* parent = nullptr);
  ~InventoryScreen() override;

  InventoryController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // Page state ------------------------------------------------------------------------------------
  bool isSearchMode() const { return _searchMode; }
  void setSearchMode(bool on);
  bool isActionMenuOpen() const { return _actionMenuOpen; }
  void setActionMenuOpen(bool open);

  // The filter values the Movements ("type", "performed_by") and Stock Count ("status",
  // "created_by") filters show; every value none at first.
  const AppFilterValues& movementFilterValues() const { return _movementFilterValues; }
  const AppFilterValues& stockCountFilterValues() const { return _stockCountFilterValues; }
  void _onMovementFilterValuesChanged(const AppFilterValues& values);
  void _clearMovementFilters();
  void _clearMovementDateFilter();
  void _onStockCountFilterValuesChanged(const AppFilterValues& values);
  void _clearStockCountFilters();

  // Shared flows ----------------------------------------------------------------------------------
  // Pushes "/pos/inventory/variants/<id>"; nothing without an id.
  void _openVariantById(const Id& variantId);
  // The price form for the variant; its save goes through `updateVariantPrice`.
  QCoro::Task<void> _editVariantPrice(Variant variant, bool showWholesalePrice);
  // The resolve dialog (desktop) or sheet (phone); on true the row goes and the tab reloads.
  QCoro::Task<void> _openVariance(VarianceItem item, bool asSheet);

  // Stock operations ------------------------------------------------------------------------------
  // The operations the role offers: the full list (with "Transfer" only for several stores) or
  // the cashier's ("Restock", "Stock Count").
  static QStringList operationsFor(const InventoryRoleRules& rules, bool allowCashierRestock);
  static QString operationRoute(const QString& operation);
  // The trailing toolbar elements of the stocks table (tab 0 only), by role and counter setting.
  QList<QPointer<QWidget>> _toolbarActions(bool canManage, bool isCashier, const QColor& accent);
  // The phone floating action for tab 0 (an action menu or the "Stock Count" button), or null
  // when the role has none. The owner places it at the bottom right and rebuilds it when the
  // sign-in state, the tab or the counter settings change.
  QWidget* _buildFloatingAction(QWidget* parent);
  // Runs the operation and completes when its page has closed; the tab reloads once.
  QCoro::Task<void> _handleInventoryAction(QString action);
  QCoro::Task<void> _openScanDocument();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void searchModeChanged(bool on);
  void actionMenuChanged(bool open);
  void filterValuesChanged();

 private:
  // The phone action menu: the extended "Actions" button and, while open, one entry per
  // operation above it (`cashierRestock`: the cashier's list).
  QWidget* _buildFabMenu(QWidget* parent, const QColor& accent, bool cashierRestock = false);
  QWidget* _fabMenuItem(AppIcon icon, const QString& label, std::function<void()> onTap, const QColor& color);
  void _toggleActionMenu();

  Locator::Lease<InventoryController> _lease;
  ResponsiveHost* _host = nullptr;
  bool _searchMode = false;
  bool _actionMenuOpen = false;
  AppFilterValues _movementFilterValues;
  AppFilterValues _stockCountFilterValues;
};

}  // namespace tavoro
