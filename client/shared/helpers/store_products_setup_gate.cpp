#include "shared/helpers/store_products_setup_gate.h"

#include "locator.h"
#include "shared/helpers/role_helper.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"
#include "shared/storage/local_storage.h"

namespace tavoro {

bool StoreProductsSetupGate::isEligibleRole(const std::optional<QString>& roleName) {
  if (!roleName) return false;
  return RoleHelper::isAdmin(*roleName) || RoleHelper::isManager(*roleName);
}

bool StoreProductsSetupGate::hasStoreProductsModule(const AuthState& auth) {
  const QStringList& modules = auth.packageModules();
  return !modules.isEmpty() && modules.contains(QStringLiteral("products"));
}

bool StoreProductsSetupGate::shouldShowSetup(const AuthState& auth) {
  if (!isEligibleRole(auth.roleName())) return false;
  if (!hasStoreProductsModule(auth)) return false;
  if (!auth.selectedStore()) return false;
  return !auth.selectedStore()->productSetup;
}

QCoro::Task<bool> StoreProductsSetupGate::shouldPushSetup(const AuthState& auth) {
  if (!shouldShowSetup(auth)) co_return false;
  const std::optional<QString> id = StoreBootstrapApi::_storeId();
  if (!id) co_return true;
  if (_deferredStoreId && *_deferredStoreId == *id) co_return false;
  co_return !LocalStorage::instance().isStoreProductsSetupSnoozed(*id);
}

void StoreProductsSetupGate::deferUntilNextEntry(const std::optional<QString>& storeId) {
  if (!storeId || storeId->trimmed().isEmpty()) {
    _deferredStoreId.reset();
    return;
  }
  _deferredStoreId = *storeId;
}

QCoro::Task<void> StoreProductsSetupGate::snoozeForStore(std::optional<QString> storeId) {
  const QString id = storeId.value_or(QString()).trimmed();
  if (id.isEmpty()) co_return;
  deferUntilNextEntry(id);
  LocalStorage::instance().setStoreProductsSetupSnoozed(id);
}

QCoro::Task<void> StoreProductsSetupSync::applyNeedsSetupFromServer(bool needsSetup) {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) co_return;
  const bool done = !needsSetup;
  if (auth->selectedStore()->productSetup == done) co_return;
  const Store updated = auth->selectedStore()->copyWith(done);
  auth->setSelectedStore(updated);
}

}  // namespace tavoro
