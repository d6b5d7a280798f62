// When the store products set-up applies to the selected store and when it is put in front of
// the user after a store entry; a store can be put off until the next store entry (this run
// only) or snoozed on this machine for good.
#pragma once

#include <QString>

#include <optional>

namespace tavoro {

class AuthState;

class StoreProductsSetupGate {
 public:
  static bool isEligibleRole(const std::optional<QString>& roleName);
  // An empty module list means the products module is absent here.
  static bool hasStoreProductsModule(const AuthState& auth);
  static bool shouldShowSetup(const AuthState& auth);
  static bool shouldPushSetup(const AuthState& auth);
  static void deferUntilNextEntry(const std::optional<QString>& storeId);
  static void snoozeForStore(const std::optional<QString>& storeId);

  static std::optional<QString> deferredStoreId() { return _deferredStoreId; }

 private:
  static inline std::optional<QString> _deferredStoreId;
};

class StoreProductsSetupSync {
 public:
  // Writes the server's verdict into the selected store's `productSetup`, in memory and stored.
  static void applyNeedsSetupFromServer(bool needsSetup);
};

}  // namespace tavoro
