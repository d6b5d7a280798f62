// Who is signed in, which store is selected, its modules and their company labels, the stores
// the user may open, and the counter's zero-stock flag. One instance for the process (in the
// registry); `changed` is emitted where an operation notifies.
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
  // Installs the REST client's token provider and session-expiry handler and the helpers' view.
  explicit AuthState(QObject* parent = nullptr);
  ~AuthState() override;

  bool isAuthenticated() const { return _isAuthenticated; }
  bool isRestoring() const { return _isRestoring; }
  bool isSigningOut() const { return _isSigningOut; }
  const std::optional<User>& user() const { return _user; }
  const std::optional<Store>& selectedStore() const { return _selectedStore; }
  const QStringList& packageModules() const { return _packageModules; }
  const QMap<QString, QString>& moduleLabels() const { return _moduleLabels; }
  bool autoCompleteZeroStockOrder() const { return _autoCompleteZeroStockOrder; }
  int accessibleStoreCount() const { return _accessibleStoreCount; }
  const QList<AuthStoreOption>& storeOptions() const { return _storeOptions; }

  QCoro::Task<void> restoreSession();
  // The caller has stored the token and the user; this does not notify.
  QCoro::Task<void> login(QString token, bool adoptUserStore, QStringList packageModules,
                          QList<AuthStoreOption> storeOptions, User user);
  QCoro::Task<void> signOut(bool revokePush = true);

  // Applies a successful sign-in: stores it, fills the state, runs `afterLogin` (the sign-in
  // screen applies the company colour there), enters the store when the answer decides one, and
  // notifies. On any failure what was stored is removed and the state reset.
  QCoro::Task<void> applySignIn(QPointer<QObject> context, Auth auth,
                                std::function<void(const User&)> afterLogin = {});
  // Enters the store of an option: drafts cleared (best effort), "selected_store" stored, the
  // store selected, a live counter told, the option's modules applied. Does not notify.
  QCoro::Task<void> enterStoreFromOption(AuthStoreOption option);

  void setSelectedStore(const Store& store, bool notify = true);
  void clearSelectedStore();

  QCoro::Task<void> applyStoreModules(QPointer<QObject> context, bool notify = true);
  QCoro::Task<void> applyModulesForSelectedStore(QPointer<QObject> context);
  QCoro::Task<void> applyModulesFromStoreOption(AuthStoreOption option, bool notify = true);

  QString moduleLabel(const QString& key, const QString& fallback) const;

  void setAccessibleStoreCount(int count);
  void setAutoCompleteZeroStockOrder(bool value);

  QCoro::Task<void> updateCompany(Company company);
  QCoro::Task<void> updateProfile(User user);

 signals:
  void changed();

 private:
  void _notify() { emit changed(); }
  void _syncSocketConnection();
  void _resetState();
  QCoro::Task<void> _clearDrafts(QString context);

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
  // The stored session token, mirrored for the REST client's per-request read (which cannot
  // wait for the credential store).
  std::optional<QString> _sessionToken;
};

}  // namespace tavoro
