// The stock operations of the inventory page: which the role offers, the toolbar and floating
// entries that start them, and running one until its page closes.
#include "screens/admin/inventory/inventory_screen.h"

#include "app/router/app_router.h"

namespace tavoro {

QStringList InventoryScreen::operationsFor(const InventoryRoleRules& rules, bool allowCashierRestock) {
  if (rules.isCashier) return allowCashierRestock ? QStringList{restockAction, stockCountAction} : QStringList{stockCountAction};
  if (!rules.canManage) return {};
  QStringList list{restockAction, withdrawAction};
  if (rules.multiStore) list << transferAction;
  list << stockCountAction;
  return list;
}

QString InventoryScreen::operationRoute(const QString& operation) {
  if (operation == restockAction) return basePath + QStringLiteral("/restock");
  if (operation == withdrawAction) return basePath + QStringLiteral("/withdraw");
  if (operation == transferAction) return basePath + QStringLiteral("/transfer");
  if (operation == stockCountAction) return basePath + QStringLiteral("/stock-count");
  return QString();
}

QList<QPointer<QWidget>> InventoryScreen::_toolbarActions(bool, bool, const QColor&) { return {}; }

QWidget* InventoryScreen::_buildFloatingAction(QWidget*) { return nullptr; }

QCoro::Task<void> InventoryScreen::_handleInventoryAction(QString action) {
  QPointer<InventoryScreen> self{this};
  setActionMenuOpen(false);
  const QString route = operationRoute(action);
  if (route.isEmpty() || !controller()) co_return;
  const int generation = controller()->reloadGeneration();
  co_await pushPos(this, route);
  if (!self || !controller() || controller()->reloadGeneration() != generation) co_return;
  co_await controller()->_resetAndLoad();
}

QCoro::Task<void> InventoryScreen::_openScanDocument() { co_return; }

}  // namespace tavoro
