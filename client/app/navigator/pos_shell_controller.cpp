#include "app/navigator/pos_shell_controller.h"

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_request.h"
#include "shared/helpers/role_helper.h"
#include "shared/services/session_api.h"

#include <QGuiApplication>
#include <QTimer>

namespace tavoro {

namespace {

// The total of the first page of the stores the user may open ("total" as text or number; 0
// when absent or not a whole number).
int storeTotalOf(const ApiResponse& response) {
  const Json& data = response.data;
  if (!data.is_object() || !data.contains("total")) return 0;
  const Json& total = data["total"];
  const QString text = total.is_string() ? QString::fromStdString(total.get<std::string>())
                                         : QString::fromStdString(total.dump());
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

QCoro::Task<void> nothingToDo() { co_return; }

}  // namespace

PosShellController::PosShellController(AuthState* auth, QObject* parent) : QObject(parent), _auth(auth) {
  setObjectName(QStringLiteral("pos_shell_controller"));
  if (_auth) connect(_auth, &AuthState::sessionChanged, this, &PosShellController::_onSessionChanged);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) _startModulesSync(true);
  });
}

// ---- triggers ----

void PosShellController::shellPainted() {
  if (_painted) return;
  _painted = true;
  // Once that frame is out: the forced module fetch, then what rebuilds asked for meanwhile.
  QTimer::singleShot(0, this, [this] {
    _startModulesSync(true);
    if (_postFrameQueued) _postFrame();
  });
}

void PosShellController::shellRebuilt() { _schedulePostFrame(); }

void PosShellController::drawerOpened() { _startModulesSync(true); }

void PosShellController::_onSessionChanged(AuthState::Changes changes) {
  if (changes.testFlag(AuthState::Change::storeChanged)) _schedulePostFrame();
}

void PosShellController::_schedulePostFrame() {
  if (_postFrameQueued) return;
  _postFrameQueued = true;
  if (_painted) QTimer::singleShot(0, this, &PosShellController::_postFrame);
}

void PosShellController::_postFrame() {
  _postFrameQueued = false;
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store) return;
  if (store != _counterSettingsStore || store != _modulesStore || !_modulesRecent()) {
    _startModulesSync(false);
    runDetached(_syncAutoCompleteSetting(), QStringLiteral("reading the store's counter settings"));
  }
}

// ---- the store's modules and counter settings ----

bool PosShellController::_modulesRecent() const {
  if (!_modulesFetchedAt) return false;
  return _modulesFetchedAt->msecsTo(AppClock::now()) < timings().moduleRefreshMinAge.count();
}

void PosShellController::_startModulesSync(bool force) {
  runDetached(_syncStoreModules(force), QStringLiteral("refreshing the store's modules"));
}

QCoro::Task<void> PosShellController::_syncStoreModules(bool force) {
  QPointer<PosShellController> self(this);
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  if (!store || !_auth) co_return;
  const bool due = force || store != _modulesStore || !_modulesRecent();
  if (!due || _modulesFetchRunning) co_return;
  _modulesFetchRunning = true;
  QPointer<AuthState> auth = _auth;
  // A failed read (the modules read answers nothing on failure) records nothing, so the next
  // trigger fetches again; the previous modules stay.
  bool failed = false;
  try {
    const bool applied = co_await auth->applyStoreModules(QPointer<QObject>(self.data()));
    failed = !applied;
  } catch (...) {
    logCaught(QStringLiteral("reading the store's modules"));
    failed = true;
  }
  if (!self) co_return;
  self->_modulesFetchRunning = false;
  if (failed) co_return;
  self->_modulesStore = store;
  self->_modulesFetchedAt = AppClock::now();
  emit self->modulesSynced();
}

QCoro::Task<void> PosShellController::_syncAutoCompleteSetting() {
  QPointer<PosShellController> self(this);
  const std::optional<QString> store = StoreBootstrapApi::_storeId();
  // A read already under way for this store is not repeated.
  if (!store || store == _counterSettingsStore || store == _counterSettingsFetching) co_return;
  _counterSettingsFetching = store;
  QPointer<AuthState> auth = _auth;
  bool value = false;
  try {
    const CounterSettings settings = co_await StoreBootstrapApi::getCounterSettings(QPointer<QObject>(self.data()));
    value = settings.autoCompleteZeroStockOrder;
  } catch (...) {
    logCaught(QStringLiteral("reading the counter settings"));
    value = false;  // the call showed its error toast; this store reads as off until it changes
  }
  if (!self) co_return;
  if (self->_counterSettingsFetching == store) self->_counterSettingsFetching.reset();
  // The store changed while its settings were read: they are not this store's, and the read
  // started for the new store sets the flag.
  if (StoreBootstrapApi::_storeId() != store) co_return;
  self->_counterSettingsStore = store;
  if (auth) auth->setAutoCompleteZeroStockOrder(value);
  emit self->counterSettingsSynced();
}

// ---- the sidebar ----

SidebarSession PosShellController::sidebarSession() const {
  SidebarSession session;
  if (!_auth) return session;
  session.role = _auth->roleName().value_or(QString());
  session.modules = _auth->packageModules();
  session.moduleLabels = _auth->moduleLabels();
  session.autoCompleteZeroStockOrder = _auth->autoCompleteZeroStockOrder();
  session.accessibleStoreCount = _auth->accessibleStoreCount();
  if (const auto& user = _auth->user(); user && user->company) {
    const Company& company = *user->company;
    session.companyName = company.name.value_or(QString());
    session.companyLogo = company.logo;
    if (company.updatedAt && company.updatedAt->isValid()) {
      session.companyLogoVersion = QString::number(company.updatedAt->toMSecsSinceEpoch());
    }
  }
  if (const auto& store = _auth->selectedStore(); store && store->name) session.storeName = *store->name;
  return session;
}

void PosShellController::attachDrawer(AppSidebarDrawer* drawer) {
  if (!drawer) return;
  drawer->setSession(sidebarSession());
  QPointer<PosShellController> self(this);
  // The drawer may outlive the controller (a modal drawer closing after the shell).
  if (_auth) {
    connect(_auth, &AuthState::changed, drawer, [self, drawer] {
      if (self) drawer->setSession(self->sidebarSession());
    });
  }
  connect(drawer, &AppSidebarDrawer::storeCountWanted, this, [this, drawer] { ensureStoreCount(drawer); });
  drawer->setSignOut([self]() -> QCoro::Task<void> {
    // Not a coroutine: it hands over the controller's task (or one that does nothing).
    if (self) return self->signOut();
    return nothingToDo();
  });
}

void PosShellController::ensureStoreCount(QObject* context) {
  runDetached(_ensureStoreCount(QPointer<QObject>(context ? context : this)),
              QStringLiteral("counting the stores the user may open"));
}

QCoro::Task<void> PosShellController::_ensureStoreCount(QPointer<QObject> context) {
  QPointer<AuthState> auth = _auth;
  if (!auth || !context) co_return;
  const QString role = auth->roleName().value_or(QString());
  if (!RoleHelper::isAdmin(role) && !RoleHelper::isManager(role)) co_return;
  if (auth->accessibleStoreCount() >= 1) co_return;
  ApiRequest<int> request;
  request.post(QStringLiteral("/admin/store-selection/stores"));
  request.payload = Json{{"page", 1}, {"limit", 1}};
  request.toastOptions.showSuccessToast = false;
  request.onSuccess = storeTotalOf;
  std::optional<int> total;
  try {
    total = co_await request.execute(context);
  } catch (...) {
    logCaught(QStringLiteral("counting the accessible stores"));
    co_return;  // the request layer showed its error toast; the count stays
  }
  // The count belongs to the sign-in state, so a drawer gone by now is no matter.
  if (auth && total) auth->setAccessibleStoreCount(*total);
}

QCoro::Task<void> PosShellController::signOut() {
  QPointer<AuthState> auth = _auth;
  if (auth) co_await auth->endSession(AuthState::SignOutReason::userRequest);
}

}  // namespace tavoro
