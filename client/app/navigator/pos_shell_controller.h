// What the shell keeps fresh for the selected store, and what it hands its sidebar. Not a widget:
// the shell shows, this decides and asks the server.
//
// - The store's modules: fetched after the shell's first frame, when the app returns to the
//   foreground and when the phone drawer opens (forced), and after a store change or any rebuild
//   of the shell once the last fetch is 20 s old (`timings().moduleRefreshMinAge`). One fetch at a
//   time; triggers during a fetch are dropped.
// - The store's counter settings, once per selected store: they set the sign-in state's zero-stock
//   flag (off when they cannot be read).
// - The sidebar: its view of the session, the accessible store count when a drawer asks for it,
//   and the one sign-out flow.
// Nothing is asked before the shell's first frame.
#pragma once

#include "shared/states/auth_state.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class PosShellController : public QObject {
  Q_OBJECT
 public:
  explicit PosShellController(AuthState* auth, QObject* parent = nullptr);

  AuthState* auth() const { return _auth; }

  // The shell's first frame was painted: the forced module fetch, then the work that rebuilds
  // asked for meanwhile.
  void shellPainted();
  // The shell was laid out again (sign-in state, sidebar or panels): after that frame the module
  // fetch and the counter settings run when they are due.
  void shellRebuilt();
  // The phone drawer opened: a forced module fetch.
  void drawerOpened();

  // The drawer's view of the signed-in session.
  SidebarSession sidebarSession() const;
  // Keeps `drawer`'s session current, answers its store-count request and gives it the sign-out.
  void attachDrawer(AppSidebarDrawer* drawer);
  // An admin's or manager's accessible store count, asked for when it is below 1. `context` is the
  // one asking (its absence silences the request's error toast).
  void ensureStoreCount(QObject* context = nullptr);
  // The user asked to sign out: the server is told (best effort), then the local sign-out. Never
  // throws.
  QCoro::Task<void> signOut();

  // The bookkeeping of the fetches (tests and diagnostics).
  std::optional<QString> modulesStore() const { return _modulesStore; }
  std::optional<QString> counterSettingsStore() const { return _counterSettingsStore; }
  bool isModulesFetchRunning() const { return _modulesFetchRunning; }

 signals:
  void modulesSynced();
  void counterSettingsSynced();

 private:
  void _onSessionChanged(AuthState::Changes changes);
  void _schedulePostFrame();
  void _postFrame();
  void _startModulesSync(bool force);
  bool _modulesRecent() const;
  QCoro::Task<void> _syncStoreModules(bool force);
  QCoro::Task<void> _syncAutoCompleteSetting();
  QCoro::Task<void> _ensureStoreCount(QPointer<QObject> context);

  QPointer<AuthState> _auth;
  bool _painted = false;
  bool _postFrameQueued = false;
  std::optional<QString> _counterSettingsStore;
  std::optional<QString> _counterSettingsFetching;  // the store whose settings are being read
  std::optional<QString> _modulesStore;
  std::optional<QDateTime> _modulesFetchedAt;
  bool _modulesFetchRunning = false;
};

}  // namespace tavoro
