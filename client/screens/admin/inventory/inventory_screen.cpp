/*
 * Registers the page, owns the lease on its controller and holds the state that the phone and
 * desktop views share. A filter change is stored first, then announced by signal, then passed to
 * the controller, so a slot that reads the page's values sees the new ones. The price and variance
 * flows are coroutines that wait on a form; they rely on guarded pointers because the page or its
 * controller can be destroyed during the wait.
 */
#include "screens/admin/inventory/inventory_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/inventory/widgets/inventory_desktop_view.h"
#include "screens/admin/inventory/widgets/inventory_edit_price_form.h"
#include "screens/admin/inventory/widgets/inventory_phone_view.h"
#include "screens/admin/inventory/widgets/variance_resolve_form.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/responsive_host.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kInventoryPage(QStringLiteral("InventoryScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new InventoryScreen(parent);
});

// Fills in absent keys with none and leaves present ones alone, so later lookups of these keys
// find an entry. With only "type" set, the copy keeps that value and gains an empty
// "performed_by". Keys outside the list are kept too.
AppFilterValues inventoryFilterValuesWith(const AppFilterValues& values, const QStringList& keys) {
  AppFilterValues copy = values;
  for (const QString& key : keys)
    if (!copy.contains(key)) copy.set(key, std::nullopt);
  return copy;
}

// Gives the save callback a task to return when there is no controller, so both arms of its
// conditional have the same type.
QCoro::Task<bool> inventoryNoPriceSaved() { co_return false; }

// Saves a price of `variant` through the controller; false once the controller has gone.
InventoryEditPriceForm::SaveCallback inventoryPriceSave(QPointer<InventoryController> ctrl, const Variant& variant) {
  // The variant is captured by copy and the controller by guarded pointer, so the callback can
  // outlive the variables it was made from.
  return [ctrl, variant](double price, std::optional<double> installment, std::optional<double> wholesale) {
    return ctrl ? ctrl->updateVariantPrice(variant, price, installment, wholesale) : inventoryNoPriceSaved();
  };
}

}  // namespace

InventoryRoleRules InventoryRoleRules::current() {
  InventoryRoleRules rules;
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Without an auth state the defaults stand: an empty role and every permission false.
  if (!auth) return rules;
  rules.role = auth->roleName().value_or(QString());
  rules.canManage = RoleHelper::canManageInventory(rules.role);
  rules.isCashier = RoleHelper::isCashier(rules.role);
  rules.canViewStockCost = RoleHelper::canViewStockCost(rules.role);
  // The comparison ignores case, so "Admin" and "admin" both qualify.
  rules.canCreateReceiptExpense =
      rules.role.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0 || PackageModuleHelper::isSuperAdmin(rules.role);
  rules.multiStore = auth->accessibleStoreCount() > 1;
  return rules;
}

// The lease is taken in the initialiser list, so controller() already works when the views are
// created. The filter values are likewise set before the host that builds those views.
InventoryScreen::InventoryScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<InventoryController>())) {
  setObjectName(QStringLiteral("inventory_screen"));
  _movementFilterValues = {{QStringLiteral("type"), std::nullopt}, {QStringLiteral("performed_by"), std::nullopt}};
  _stockCountFilterValues = {{QStringLiteral("status"), std::nullopt}, {QStringLiteral("created_by"), std::nullopt}};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _host = new ResponsiveHost([this] { return new InventoryPhoneView(this); },
                             [this] { return new InventoryDesktopView(this); }, this);
  column->addWidget(_host);
  // The first load starts after the first frame, while the page is still there.
  QPointer<InventoryScreen> self(this);
  // Passing the page as the timer's context makes Qt drop the callback if the page is destroyed
  // first.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->controller()) return;
    self->controller()->init(QPointer<QObject>(self.data()));
  });
}

InventoryScreen::~InventoryScreen() = default;

void InventoryScreen::setSearchMode(bool on) {
  // Setting the current value again emits nothing, so a slot that answers the signal by calling
  // this setter with the same value does not loop.
  if (_searchMode == on) return;
  _searchMode = on;
  emit searchModeChanged(on);
}

void InventoryScreen::setActionMenuOpen(bool open) {
  if (_actionMenuOpen == open) return;
  _actionMenuOpen = open;
  emit actionMenuChanged(open);
}

void InventoryScreen::startFlow(QCoro::Task<void> task, const char* what) {
  // The label is copied into a QString during this call, so the caller's character pointer need
  // not outlive it.
  runDetached(std::move(task), QString::fromLatin1(what));
}

// ---- Movement and stock-count filters ---------------------------------------------------------

void InventoryScreen::_onMovementFilterValuesChanged(const AppFilterValues& values) {
  _movementFilterValues = inventoryFilterValuesWith(values, {QStringLiteral("type"), QStringLiteral("performed_by")});
  emit filterValuesChanged();
  // The performer is passed first and the type second, the reverse of the key order used above.
  if (controller())
    controller()->applyMovementsFilters(_movementFilterValues.value(QStringLiteral("performed_by")),
                                        _movementFilterValues.value(QStringLiteral("type")));
}

void InventoryScreen::_clearMovementFilters() {
  _movementFilterValues = {{QStringLiteral("type"), std::nullopt}, {QStringLiteral("performed_by"), std::nullopt}};
  emit filterValuesChanged();
  if (controller()) controller()->clearMovementsFilters();
}

void InventoryScreen::_clearMovementDateFilter() {
  // An empty range lifts the date limit. The range is not part of the stored filter values, so
  // they stay as they are and no signal is emitted.
  if (controller()) controller()->applyMovementsDateRange(AppDateRange());
}

void InventoryScreen::_onStockCountFilterValuesChanged(const AppFilterValues& values) {
  _stockCountFilterValues = inventoryFilterValuesWith(values, {QStringLiteral("status"), QStringLiteral("created_by")});
  emit filterValuesChanged();
  // As with movements, the person comes first in the call: "created_by", then "status".
  if (controller())
    controller()->applyStockCountFilters(_stockCountFilterValues.value(QStringLiteral("created_by")),
                                         _stockCountFilterValues.value(QStringLiteral("status")));
}

void InventoryScreen::_clearStockCountFilters() {
  _stockCountFilterValues = {{QStringLiteral("status"), std::nullopt}, {QStringLiteral("created_by"), std::nullopt}};
  emit filterValuesChanged();
  if (controller()) controller()->clearStockCountFilters();
}

// ---- Shared flows -----------------------------------------------------------------------------

void InventoryScreen::_openVariantById(const Id& variantId) {
  // Blank text is refused as well as a missing id, since the path would otherwise end without an
  // id after "/variants/".
  if (variantId.isNone() || variantId.toText().trimmed().isEmpty()) return;
  // The lambda captures nothing and takes its values as parameters, because parameters are copied
  // into the coroutine's frame. Captures would live in the lambda object, a temporary that is gone
  // once this statement ends, while the coroutine may still be waiting.
  runDetached(
      [](QPointer<InventoryScreen> self, QString path) -> QCoro::Task<void> {
        if (!self) co_return;
        co_await pushPos(self.data(), path);
      }(QPointer<InventoryScreen>(this), basePath + QStringLiteral("/variants/") + variantId.toText()),
      QStringLiteral("opening a variant"));
}

QCoro::Task<void> InventoryScreen::_editVariantPrice(Variant variant, bool showWholesalePrice) {
  QPointer<InventoryController> ctrl{controller()};
  if (!ctrl) co_return;
  // The save callback and its arguments are built before the wait: a lambda or conversion made
  // inside the awaited call was destroyed twice, corrupting the heap.
  InventoryEditPriceForm::SaveCallback save = inventoryPriceSave(ctrl, variant);
  // The variant can be moved here because the save callback already holds its own copy.
  co_await InventoryEditPriceForm::show(this, std::move(save), showWholesalePrice, std::move(variant));
}

QCoro::Task<void> InventoryScreen::_openVariance(VarianceItem item, bool asSheet) {
  QPointer<InventoryScreen> self{this};
  // The id is copied out first, as the item is moved into the sheet or dialog and is still needed
  // to remove its row.
  const Id id = item.id;
  // Each arm awaited on its own statement: GCC 12 destroys a temporary of an awaited `?:` arm twice.
  std::optional<bool> resolved;
  if (asSheet)
    resolved = co_await VarianceResolveSheet::show(this, std::move(item));
  else
    resolved = co_await VarianceResolveDialog::show(this, std::move(item));
  // The page is tested first so that controller() is not called on a destroyed one. Comparing with
  // true stops on false and also on an empty result.
  if (!self || resolved != true || !controller()) co_return;
  // The row is taken out before the reload is awaited, so the list does not have to wait for the
  // server to drop it.
  controller()->removeVarianceItem(id);
  co_await controller()->_resetAndLoad();
}

}  // namespace tavoro
