/*
 * Decides whether the product set-up applies to the selected store and whether to push it at the
 * user. The push check builds on the show check, then lets a deferral held in memory or a snooze
 * held in local storage suppress it. A server verdict changes the store flag that both checks
 * depend on.
 */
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

bool StoreProductsSetupGate::shouldPushSetup(const AuthState& auth) {
  if (!shouldShowSetup(auth)) return false;
  const std::optional<QString> id = StoreBootstrapApi::_storeId();
  // Without a store id neither a deferral nor a snooze can be matched, so the set-up is pushed.
  if (!id) return true;
  if (_deferredStoreId && *_deferredStoreId == *id) return false;
  return !LocalStorage::instance().isStoreProductsSetupSnoozed(*id);
}

void StoreProductsSetupGate::deferUntilNextEntry(const std::optional<QString>& storeId) {
  // A blank id clears the deferral. Only one id is held, so deferring a second store releases the
  // first.
  if (!storeId || storeId->trimmed().isEmpty()) {
    _deferredStoreId.reset();
    return;
  }
  _deferredStoreId = *storeId;
}

void StoreProductsSetupGate::snoozeForStore(const std::optional<QString>& storeId) {
  const QString id = storeId.value_or(QString()).trimmed();
  if (id.isEmpty()) return;
  deferUntilNextEntry(id);
  LocalStorage::instance().setStoreProductsSetupSnoozed(id);
}

void StoreProductsSetupSync::applyNeedsSetupFromServer(bool needsSetup) {
  AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->selectedStore()) return;
  const bool done = !needsSetup;
  // An unchanged verdict stops here, so the selected store is not set again for nothing.
  if (auth->selectedStore()->productSetup == done) return;
  const Store updated = auth->selectedStore()->copyWith(done);
  auth->setSelectedStore(updated);
}

}  // namespace tavoro
