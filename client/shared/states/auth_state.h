// Who is signed in, which store is selected, its modules and their company labels, the stores
// the user may open, and the counter's zero-stock flag. One instance for the process (in the
// registry). Where an operation notifies, `changed` is emitted, and `sessionChanged` too when
// that notification signed in or out, changed the selected store or ended the restore.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/auth_models.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

class AuthState : public QObject {
  Q_OBJECT

 public:
  // What a notification changed since the one before, for the listeners that move the user
  // elsewhere (the root view) or start over per store (the shell).
  enum class Change {
    signedIn = 0x1,
    signedOut = 0x2,
    storeChanged = 0x4,
    restoreFinished = 0x8,
  };
  Q_DECLARE_FLAGS(Changes, Change)

  // Why the session ends: the user asked (the server is told first), or the server refused the
  // token (it is not asked again).
  enum class SignOutReason { userRequest, sessionExpired };

  // Installs the REST client's token provider and session-expiry handler and the helpers' view.
  explicit AuthState(QObject* parent = nullptr);
  ~AuthState() override;

  bool isAuthenticated() const { return _isAuthenticated; }
  bool isRestoring() const { return _isRestoring; }
  bool isSigningOut() const { return _isSigningOut; }
  const std::optional<User>& user() const { return _user; }
  const std::optional<Store>& selectedStore() const { return _selectedStore; }
  // The signed-in user's role name; none without a user or a named role.
  std::optional<QString> roleName() const;
  const QStringList& packageModules() const { return _packageModules; }
  const QMap<QString, QString>& moduleLabels() const { return _moduleLabels; }
  bool autoCompleteZeroStockOrder() const { return _autoCompleteZeroStockOrder; }
  int accessibleStoreCount() const { return _accessibleStoreCount; }
  const QList<AuthStoreOption>& storeOptions() const { return _storeOptions; }

  QCoro::Task<void> restoreSession();
  // The caller has stored the token and the user; this does not notify.
  void login(const QString& token, bool adoptUserStore, const QStringList& packageModules,
             const QList<AuthStoreOption>& storeOptions, const User& user);
  QCoro::Task<void> signOut(bool revokePush = true);
  // The one way out, for the drawer, the store selection page and a session expiry: on the
  // user's request the server is told first (best effort), then `signOut` runs. Never throws;
  // failures are logged.
  QCoro::Task<void> endSession(SignOutReason reason);

  // Applies a successful sign-in: stores it, fills the state, runs `afterLogin` (the sign-in
  // screen applies the company colour there), enters the store when the answer decides one, and
  // notifies. On any failure what was stored is removed and the state reset.
  QCoro::Task<void> applySignIn(QPointer<QObject> context, Auth auth,
                                std::function<void(const User&)> afterLogin = {});
  // The one store entry, for sign-in and store selection: drafts cleared (best effort), the store
  // selected (and stored), a live counter told, and the modules applied — the option's own when
  // it is one of `storeOptions` or carries modules or labels, else fetched for the store while
  // `context` lives. Notifies once at the end unless `notify` is false.
  QCoro::Task<void> enterStoreFromOption(AuthStoreOption option, QPointer<QObject> context,
                                         bool notify = true);

  // Selects the store and stores it as "selected_store".
  void setSelectedStore(const Store& store, bool notify = true);
  void clearSelectedStore();

  // Whether the selected store's modules were read and applied (on a failed read the modules held
  // stay).
  QCoro::Task<bool> applyStoreModules(QPointer<QObject> context, bool notify = true);
  QCoro::Task<void> applyModulesForSelectedStore(QPointer<QObject> context);
  void applyModulesFromStoreOption(const AuthStoreOption& option, bool notify = true);

  QString moduleLabel(const QString& key, const QString& fallback) const;

  void setAccessibleStoreCount(int count);
  void setAutoCompleteZeroStockOrder(bool value);

  void updateCompany(const Company& company);
  // Does not notify.
  void updateProfile(const User& user);

 signals:
  void changed();
  void sessionChanged(tavoro::AuthState::Changes changes);

 private:
  void _notify();
  // The store selected and stored, without the counter flag's reset or a notification.
  void _selectSilently(const Store& store);
  void _syncSocketConnection();
  void _resetState();

  bool _isAuthenticated = false;
  bool _isRestoring = true;
  bool _isSigningOut = false;
  std::optional<User> _user;
  std::optional<Store> _selectedStore;
  QStringList _packageModules;
  QMap<QString, QString> _moduleLabels;
  bool _autoCompleteZeroStockOrder = false;
  int _accessibleStoreCount = 0;
  QList<AuthStoreOption> _storeOptions;
  // What the last notification told, for the next one's `sessionChanged`.
  struct Notified {
    bool signedIn = false;
    std::optional<QString> storeId;
    bool restoring = true;
  };
  Notified _notified;
  // The stored session token, mirrored for the REST client's per-request read (which cannot
  // wait for the credential store).
  std::optional<QString> _sessionToken;
};

}  // namespace tavoro

Q_DECLARE_OPERATORS_FOR_FLAGS(tavoro::AuthState::Changes)
