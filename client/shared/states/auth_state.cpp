#include "shared/states/auth_state.h"

#include <QDebug>
#include <QUrl>

#include <algorithm>

#include "app/config/app_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_resource.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/store_products_setup_gate.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"
#include "shared/states/sign_out_wipes.h"
#include "shared/storage/local_storage.h"

namespace tavoro {

namespace {

// The instance whose readers are installed; a replaced instance leaves the newer one's alone.
AuthState* gInstalled = nullptr;


}  // namespace

AuthState::AuthState(QObject* parent) : QObject(parent) {
  gInstalled = this;
  ApiInterceptor::instance().setAccessTokenProvider(
      [this] { return _sessionToken.value_or(QString()); });
  ApiInterceptor::instance().setSessionExpiryHandler(
      {[this] { return _isAuthenticated; },
       [this] { return endSession(SignOutReason::sessionExpired); }});
  AuthStateView::install([this]() -> const User* { return _user ? &*_user : nullptr; },
                         [this] { return _packageModules; });
  // Reads the registry's sign-in state at each call, so it outlives any one instance.
  ApiScope::setSelectedStoreProvider(&StoreBootstrapApi::_storeId);
}

AuthState::~AuthState() {
  if (gInstalled != this) return;
  gInstalled = nullptr;
  ApiInterceptor::instance().setAccessTokenProvider({});
  ApiInterceptor::instance().setSessionExpiryHandler({});
  AuthStateView::uninstall();
}

void AuthState::_resetState() {
  _isAuthenticated = false;
  _user.reset();
  _selectedStore.reset();
  _packageModules.clear();
  _moduleLabels.clear();
  _autoCompleteZeroStockOrder = false;
  _accessibleStoreCount = 0;
  _storeOptions.clear();
  _sessionToken.reset();
}

void AuthState::_syncSocketConnection() {
  Locator& locator = Locator::instance();
  if (_isAuthenticated) {
    locator.registerLazySingleton<SocketService>([] { return std::make_unique<SocketService>(); });
    QString companyId;
    if (_user) {
      companyId = _user->companyId.toText();
      if (companyId.isEmpty() && _user->company) companyId = _user->company->id.toText();
    }
    locator.get<SocketService>().connectFor(QUrl(ApiConfig::baseUrl()),
                                            _user ? _user->id.toText() : QString(), companyId,
                                            _sessionToken.value_or(QString()));
    // The push service registers here on platforms that have one.
  } else if (locator.isRegistered<SocketService>()) {
    locator.get<SocketService>().disconnectSocket();
  }
}

QCoro::Task<void> AuthState::restoreSession() {
  QPointer<AuthState> self{this};
  _isRestoring = true;
  _notify();
  try {
    const auto token = co_await LocalStorage::instance().getAccessToken();
    if (!self) co_return;
    if (token) {
      _isAuthenticated = true;
      _sessionToken = *token;
      LocalStorage& storage = LocalStorage::instance();
      if (const auto stored = storage.getUserDetails()) {
        if (!stored->is_object()) throw JsonTypeError(QStringLiteral("The stored user is no object"));
        _user = User::fromJson(*stored);
      }
      _selectedStore = storage.getSelectedStore();
      _packageModules = storage.getPackageModules();
      _moduleLabels = storage.getModuleLabels();
      if (!_selectedStore && _user && _user->store) _selectSilently(*_user->store);
      _syncSocketConnection();
    }
  } catch (...) {
    if (!self) co_return;
    Debug::dLog(QStringLiteral("restoreSession failed — ") + errorText(std::current_exception()));
    // Signed out, with nothing of the unreadable session half-applied; the stored keys stay.
    _resetState();
    try {
      _syncSocketConnection();
    } catch (...) {
      logCaught(QStringLiteral("AuthState::restoreSession"));
    }
  }
  _isRestoring = false;
  _notify();
}

void AuthState::login(const QString& token, bool adoptUserStore, const QStringList& packageModules,
                      const QList<AuthStoreOption>& storeOptions, const User& user) {
  StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  _isAuthenticated = true;
  _sessionToken = token;
  _packageModules = packageModules;
  _storeOptions = storeOptions;
  _accessibleStoreCount = int(storeOptions.size());
  _user = user;
  if (adoptUserStore && _user->store && !_selectedStore) _selectSilently(*_user->store);
  _syncSocketConnection();
}

QCoro::Task<void> AuthState::applySignIn(QPointer<QObject> context, Auth auth,
                                         std::function<void(const User&)> afterLogin) {
  QPointer<AuthState> self{this};
  std::exception_ptr failure;
  try {
    LocalStorage& storage = LocalStorage::instance();
    co_await storage.setUserAuth(auth.token, auth.user);
    if (!self) co_return;
    storage.setPackageModules(auth.packageModules);

    const std::optional<QString> role = auth.user.role ? auth.user.role->name : std::nullopt;
    const bool storeRole = StoreProductsSetupGate::isEligibleRole(role) ||
                           (role && RoleHelper::isProductionRole(*role));
    const qsizetype optionCount = qsizetype(auth.stores.size());
    const QList<AuthStoreOption> options(auth.stores.begin(), auth.stores.end());
    login(auth.token, !(storeRole && optionCount != 1), auth.packageModules, options, auth.user);
    if (afterLogin) afterLogin(auth.user);

    if (!(role && PackageModuleHelper::isSuperAdmin(*role))) {
      if (optionCount == 1) {
        co_await enterStoreFromOption(options.first(), context, false);
      } else if (storeRole && optionCount >= 2) {
        clearSelectedStore();
        storage.removeSelectedStore();
      } else {
        const QString ownStore = auth.user.store ? auth.user.store->id.toText() : QString();
        const AuthStoreOption* match = nullptr;
        if (!ownStore.isEmpty()) {
          for (const AuthStoreOption& option : options) {
            if (option.id.toText() == ownStore) {
              match = &option;
              break;
            }
          }
        }
        if (match) {
          co_await enterStoreFromOption(*match, context, false);
        } else if (_selectedStore && context) {
          co_await applyModulesForSelectedStore(context);
        }
      }
      if (!self) co_return;
    }
    _notify();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (!self) std::rethrow_exception(failure);
  // A sign-in that did not complete leaves nothing behind.
  _resetState();
  try {
    _syncSocketConnection();
  } catch (...) {
    logCaught(QStringLiteral("AuthState::applySignIn"));
  }
  std::exception_ptr clearFailure;
  try {
    co_await LocalStorage::instance().clear();
  } catch (...) {
    clearFailure = std::current_exception();
  }
  if (clearFailure) {
    Debug::dLog(QStringLiteral("Sign-in rollback: clearing the stored session failed — ") +
                errorText(clearFailure));
  }
  std::rethrow_exception(failure);
}

QCoro::Task<void> AuthState::enterStoreFromOption(AuthStoreOption option, QPointer<QObject> context,
                                                  bool notify) {
  QPointer<AuthState> self{this};
  const Store store = option.toStore();
  co_await SignOutWipes::runAll(QStringLiteral("Store entry"));
  if (!self) co_return;
  setSelectedStore(store, false);
  StoreProductsSetupGate::deferUntilNextEntry(std::nullopt);
  const QString optionId = option.id.toText();
  const bool known =
      std::any_of(_storeOptions.cbegin(), _storeOptions.cend(),
                  [&optionId](const AuthStoreOption& held) { return held.id.toText() == optionId; });
  co_await CounterSession::notifyStoreChanged();
  if (!self) co_return;
  if (known || !option.effectiveModules.isEmpty() || !option.moduleLabels.isEmpty()) {
    applyModulesFromStoreOption(option, false);
  } else if (context) {
    // A failed read keeps the modules held; the shell reads them again on its next trigger.
    const bool applied = co_await applyStoreModules(context, false);
    Q_UNUSED(applied);
    if (!self) co_return;
  }
  if (notify) _notify();
}

QCoro::Task<void> AuthState::signOut(bool revokePush) {
  if (_isSigningOut) co_return;
  QPointer<AuthState> self{this};
  _isSigningOut = true;
  Locator& locator = Locator::instance();
  try {
    if (locator.isRegistered<SocketService>()) locator.get<SocketService>().disconnectSocket();
  } catch (...) {
    Debug::dLog(QStringLiteral("signOut: socket disconnect failed — ") +
                errorText(std::current_exception()));
  }
  // No push token is ever obtained on this platform: nothing to revoke or forget.
  Q_UNUSED(revokePush);
  co_await SignOutWipes::runAll(QStringLiteral("signOut"));
  if (!self) co_return;
  try {
    co_await LocalStorage::instance().clear();
  } catch (...) {
    // The session ends in memory whatever the storage reports.
    Debug::dLog(QStringLiteral("signOut: clearing the stored session failed — ") +
                errorText(std::current_exception()));
  }
  if (!self) co_return;
  _resetState();
  std::exception_ptr counterFailure;
  try {
    co_await CounterSession::notifySignedOut();
  } catch (...) {
    counterFailure = std::current_exception();
  }
  if (!self) co_return;
  // The session has ended in memory: listeners are told even when the counter would not let go.
  _notify();
  _isSigningOut = false;
  if (counterFailure) std::rethrow_exception(counterFailure);
}

void AuthState::_selectSilently(const Store& store) {
  _selectedStore = store;
  LocalStorage::instance().setSelectedStore(store);
}

void AuthState::setSelectedStore(const Store& store, bool notify) {
  _selectSilently(store);
  _autoCompleteZeroStockOrder = false;
  if (notify) _notify();
}

std::optional<QString> AuthState::roleName() const {
  if (!_user || !_user->role) return std::nullopt;
  return _user->role->name;
}

void AuthState::_notify() {
  const Notified now{_isAuthenticated,
                     _selectedStore ? std::optional<QString>(_selectedStore->id.toText()) : std::nullopt,
                     _isRestoring};
  Changes changes;
  if (now.signedIn != _notified.signedIn) changes |= now.signedIn ? Change::signedIn : Change::signedOut;
  if (now.storeId != _notified.storeId) changes |= Change::storeChanged;
  if (_notified.restoring && !now.restoring) changes |= Change::restoreFinished;
  _notified = now;
  emit changed();
  if (changes) emit sessionChanged(changes);
}

QCoro::Task<void> AuthState::endSession(SignOutReason reason) {
  QPointer<AuthState> self{this};
  if (reason == SignOutReason::userRequest) {
    try {
      co_await SessionApi::logout(this);
    } catch (...) {
      // The local sign-out goes ahead whatever the server says.
      Debug::dLog(QStringLiteral("Sign-out: the server's logout failed — ") +
                  errorText(std::current_exception()));
    }
    if (!self) co_return;
  }
  try {
    co_await signOut(reason == SignOutReason::userRequest);
  } catch (...) {
    qWarning().noquote() << "Sign-out failed:" << errorText(std::current_exception());
  }
}

void AuthState::clearSelectedStore() { _selectedStore.reset(); }

QCoro::Task<bool> AuthState::applyStoreModules(QPointer<QObject> context, bool notify) {
  QPointer<AuthState> self{this};
  if (!_selectedStore) co_return false;
  const QString storeId = _selectedStore->id.toText();
  if (storeId.trimmed().isEmpty()) co_return false;
  const auto fetched = co_await StoreModulesApi::fetch(context, storeId);
  if (!self || !fetched) co_return false;
  _packageModules = fetched->modules;
  _moduleLabels = fetched->moduleLabels;
  for (AuthStoreOption& option : _storeOptions) {
    if (option.id.toText() == storeId) {
      option.effectiveModules = fetched->modules;
      option.moduleLabels = fetched->moduleLabels;
    }
  }
  LocalStorage::instance().setPackageModules(_packageModules);
  LocalStorage::instance().setModuleLabels(_moduleLabels);
  if (notify) _notify();
  co_return true;
}

QCoro::Task<void> AuthState::applyModulesForSelectedStore(QPointer<QObject> context) {
  if (!_selectedStore) co_return;
  if (context) {
    const bool applied = co_await applyStoreModules(context, false);
    Q_UNUSED(applied);  // a failed read keeps the modules held
    co_return;
  }
  const QString storeId = _selectedStore->id.toText();
  for (const AuthStoreOption& option : _storeOptions) {
    if (option.id.toText() == storeId) {
      applyModulesFromStoreOption(option, false);
      co_return;
    }
  }
}

void AuthState::applyModulesFromStoreOption(const AuthStoreOption& option, bool notify) {
  _packageModules = option.effectiveModules;
  _moduleLabels = option.moduleLabels;
  LocalStorage::instance().setPackageModules(_packageModules);
  LocalStorage::instance().setModuleLabels(_moduleLabels);
  if (notify) _notify();
}

QString AuthState::moduleLabel(const QString& key, const QString& fallback) const {
  const QString label = _moduleLabels.value(key).trimmed();
  return label.isEmpty() ? fallback : label;
}

void AuthState::setAccessibleStoreCount(int count) {
  const int value = count < 0 ? 0 : count;
  if (value == _accessibleStoreCount) return;
  _accessibleStoreCount = value;
  _notify();
}

void AuthState::setAutoCompleteZeroStockOrder(bool value) {
  if (value == _autoCompleteZeroStockOrder) return;
  _autoCompleteZeroStockOrder = value;
  _notify();
}

void AuthState::updateCompany(const Company& company) {
  if (!_user) return;
  Json json = _user->toJson();
  json["company"] = company.toJson();
  _user = User::fromJson(json);
  LocalStorage::instance().setUserDetails(_user->toJson());
  _notify();
}

void AuthState::updateProfile(const User& user) {
  _user = user;
  LocalStorage::instance().setUserDetails(_user->toJson());
}

}  // namespace tavoro
