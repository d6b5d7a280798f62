/*
 * Loads the figures of the signed-in role and keeps them for the page to read. A call to `load`
 * takes a new generation number and picks one loader by role; the loader starts its requests,
 * waits for them, stores the answers and announces them. Control can return to the event loop at
 * every `co_await`, so the controller may be destroyed or a newer load started meanwhile. A loader
 * therefore checks its QPointer after each wait, and the generation before it stores anything.
 * Year and month are set by the filter beforehand and read when a loader starts.
 */
#include "screens/admin/dashboard/dashboard_controller.h"

#include <QDate>

#include <exception>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/dashboard/dashboard_api.h"
#include "shared/date_range/app_date_range.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"

namespace tavoro {

// Named rather than anonymous: the coroutine frames of these templates would otherwise have
// members of internal linkage (a compiler warning).
namespace dashboard_load {

// Awaits a request of a parallel set; a failure is kept in `firstError` (the first one wins) and
// gives none, so that the set is always awaited whole and its other answers can still be stored.
template <typename T>
QCoro::Task<std::optional<T>> settled(QCoro::Task<T> task, std::exception_ptr* firstError) {
  // QCoro tasks start when they are created, so the request already runs when it gets here and
  // this only waits for its result. Without the catch the first failure would leave the loader
  // before the later answers are read.
  try {
    // When T is itself an optional the result is nested: the outer one says whether the request
    // ended without throwing, the inner one whether it had data. An answer of none thus counts as
    // an answer and replaces the old figures.
    co_return co_await std::move(task);
  } catch (...) {
    // Written only while empty, so the waiting order decides: if the second and third tasks both
    // fail, the second's exception is kept, even when the third failed earlier in time.
    if (!*firstError) *firstError = std::current_exception();
  }
  co_return std::nullopt;
}

// The dashboard's order list: pre-orders for a kitchen store, else unpaid orders.
struct DashboardOrdersPick {
  // At most one of the two is filled; the list that was not requested stays none.
  std::optional<DashboardPreOrdersResponse> preOrders;
  std::optional<DashboardUnpaidOrdersResponse> unpaidOrders;
};

// Puts the choice between two answer types into one coroutine, so a loader can start and await it
// like its other requests.
QCoro::Task<DashboardOrdersPick> fetchDashboardOrders(QPointer<QObject> context, int year, int month,
                                                      bool kitchen) {
  DashboardOrdersPick pick;
  if (kitchen)
    pick.preOrders = co_await DashboardApi::getAdminPreOrders(context, year, month);
  else
    pick.unpaidOrders = co_await DashboardApi::getAdminUnpaidOrders(context, year, month);
  co_return pick;
}

}  // namespace dashboard_load

using dashboard_load::fetchDashboardOrders;
using dashboard_load::settled;

namespace {

// May give null; the callers test the pointer before using it.
const AuthState* dashboardAuth() { return Locator::instance().find<AuthState>(); }

QString roleOrEmpty(const std::optional<QString>& role) { return role.value_or(QString()); }

}  // namespace

DashboardController::DashboardController(QObject* parent) : QObject(parent) {
  // Taken once, so year and month come from the same company day even if midnight passes in
  // between. The fields are set directly, without the change signals.
  const QDate today = TextHelper::companyNow().date();
  _selectedYear = today.year();
  _selectedMonth = today.month();
}

void DashboardController::setSelectedYear(int year) {
  if (year == _selectedYear) return;
  _selectedYear = year;
  emit selectedYearChanged();
}

void DashboardController::setSelectedMonth(int month) {
  // Clamped before the comparison: with 12 selected, a 13 becomes 12 and emits nothing, while a 0
  // becomes 1.
  month = qBound(1, month, 12);
  if (month == _selectedMonth) return;
  _selectedMonth = month;
  emit selectedMonthChanged();
}

std::optional<QString> DashboardController::role() const {
  const AuthState* auth = dashboardAuth();
  return auth ? auth->roleName() : std::nullopt;
}

bool DashboardController::isSuperAdmin() const {
  const auto name = role();
  return name && PackageModuleHelper::isSuperAdmin(*name);
}
bool DashboardController::isAdmin() const { return RoleHelper::isAdmin(roleOrEmpty(role())); }
bool DashboardController::isManager() const { return RoleHelper::isManager(roleOrEmpty(role())); }
bool DashboardController::isCashier() const { return RoleHelper::isCashier(roleOrEmpty(role())); }
bool DashboardController::isInventoryClerk() const { return RoleHelper::isInventoryClerk(roleOrEmpty(role())); }
bool DashboardController::showMonthFilter() const { return isAdmin() || isManager(); }

bool DashboardController::showKitchenOrders() const {
  const AuthState* auth = dashboardAuth();
  // Without a sign-in state the kitchen module alone decides. The loaders read this once per load
  // and pass the result on.
  return PackageModuleHelper::hasKitchenModule() && !(auth && auth->autoCompleteZeroStockOrder());
}

void DashboardController::_setLoading(bool loading) {
  if (loading == _isLoading) return;
  _isLoading = loading;
  emit isLoadingChanged();
}

// Reads a member, so the loaders ask only after their QPointer check. Example: load 1 waits while
// load 2 raises `_loadGeneration` to 2; load 1 then compares 1 with 2 and stores nothing.
bool DashboardController::_isNewest(quint64 generation) const {
  if (generation == _loadGeneration) return true;
  Debug::dLog(QStringLiteral("DashboardController: a newer load runs; this load's answers are dropped"));
  return false;
}

// Called after all values of a load are stored, so a slot on the first signal already sees the
// whole new set.
void DashboardController::_announce(const QList<void (DashboardController::*)()>& changed) {
  QPointer<DashboardController> self{this};
  for (auto signal : changed) {
    (this->*signal)();
    // A slot may have destroyed the controller, and going on would emit from a dead object. The
    // list belongs to the calling loader, not to the controller, so the loop itself stays valid
    // until here.
    if (!self) return;
  }
  emit figuresChanged();
}

QCoro::Task<void> DashboardController::load(QPointer<QObject> context) {
  QPointer<DashboardController> self{this};
  // Raised before the first wait, so a load that is still running is outdated from this point on.
  const quint64 generation = ++_loadGeneration;
  _setLoading(true);
  std::optional<QString> failure;
  try {
    if (isSuperAdmin())
      co_await _loadSuperAdmin(context, generation);
    else if (isCashier())
      co_await _loadCashier(context, generation);
    else if (isInventoryClerk())
      co_await _loadInventoryClerk(context, generation);
    else if (isManager())
      co_await _loadManager(context, generation);
    else
      co_await _loadAdmin(context, generation);
  } catch (...) {
    // The failed request has shown its toast; the figures that did load are stored, the others
    // keep the previous load's, and the failure stays shown until a load succeeds.
    logCaught(QStringLiteral("Dashboard load"));
    // Held in a local until the checks below: the controller may be gone by now, and an older
    // load's failure must not replace the state of a newer one.
    failure = errorText(std::current_exception());
  }
  if (!self) co_return;
  // Leaves `isLoading` true on purpose of the newer load, which clears it when it finishes.
  if (generation != _loadGeneration) co_return;
  // Set before loading ends, so a slot on `isLoadingChanged` already reads the new message. After
  // a success `failure` is none, which clears the old one.
  _setLoadError(failure);
  _setLoading(false);
}

void DashboardController::_setLoadError(const std::optional<QString>& error) {
  if (error == _loadError) return;
  _loadError = error;
  emit loadErrorChanged();
}

// The loaders store each answer of their set that arrived, in the set's order, announce them, and
// then rethrow the set's first failure; a load that is no longer the newest stores nothing.

QCoro::Task<void> DashboardController::_loadSuperAdmin(QPointer<QObject> context, quint64 generation) {
  QPointer<DashboardController> self{this};
  // A single request needs no `settled`: its exception passes straight on to `load`, and the
  // stored figures stay as they were.
  auto stats = co_await DashboardApi::getSuperAdminStats(context);
  if (!self || !_isNewest(generation)) co_return;
  // Stored even when it is none, which clears the previous figures.
  _superAdminStats = std::move(stats);
  _announce({&DashboardController::superAdminStatsChanged});
}

QCoro::Task<void> DashboardController::_loadInventoryClerk(QPointer<QObject> context, quint64 generation) {
  QPointer<DashboardController> self{this};
  auto stats = co_await DashboardApi::getInventoryClerkStats(context);
  if (!self || !_isNewest(generation)) co_return;
  _inventoryClerkStats = std::move(stats);
  _announce({&DashboardController::inventoryClerkStatsChanged});
}

QCoro::Task<void> DashboardController::_loadCashier(QPointer<QObject> context, quint64 generation) {
  QPointer<DashboardController> self{this};
  // Both tasks are created before the first wait, so the requests run side by side. Creating the
  // second after a `co_await` would run them one after the other.
  auto statsTask = DashboardApi::getCashierStats(context);
  auto methodsTask = DashboardApi::getCashierPaymentMethods(context);
  std::exception_ptr error;
  auto stats = co_await settled(std::move(statsTask), &error);
  if (!self) co_return;
  auto methods = co_await settled(std::move(methodsTask), &error);
  if (!self) co_return;
  // An outdated load ends here without rethrowing, so the failure it kept is dropped along with
  // its answers.
  if (!_isNewest(generation)) co_return;
  QList<void (DashboardController::*)()> changed;
  if (stats) {
    _cashierStats = std::move(*stats);
    changed << &DashboardController::cashierStatsChanged;
  }
  if (methods) {
    _cashierPaymentMethods = std::move(*methods);
    changed << &DashboardController::cashierPaymentMethodsChanged;
  }
  // When both requests failed nothing was stored, and `figuresChanged` is not emitted.
  if (!changed.isEmpty()) _announce(changed);
  // Tested again because a slot called from `_announce` may have destroyed the controller.
  if (self && error) std::rethrow_exception(error);
}

QCoro::Task<void> DashboardController::_loadManager(QPointer<QObject> context, quint64 generation) {
  QPointer<DashboardController> self{this};
  // Copied once, so the whole set asks for one period; a filter change during the waits takes
  // effect with the next load.
  const int year = _selectedYear;
  const int month = _selectedMonth;
  const bool kitchen = showKitchenOrders();
  auto statsTask = DashboardApi::getManagerStats(context);
  auto salesTask = DashboardApi::getAdminMonthlySales(context, year, month);
  auto topTask = DashboardApi::getAdminTopProducts(context, year, month);
  auto methodsTask = DashboardApi::getAdminPaymentMethods(context, year, month);
  auto ordersTask = fetchDashboardOrders(context, year, month, kitchen);
  std::exception_ptr error;
  auto stats = co_await settled(std::move(statsTask), &error);
  if (!self) co_return;
  auto sales = co_await settled(std::move(salesTask), &error);
  if (!self) co_return;
  auto top = co_await settled(std::move(topTask), &error);
  if (!self) co_return;
  auto methods = co_await settled(std::move(methodsTask), &error);
  if (!self) co_return;
  auto orders = co_await settled(std::move(ordersTask), &error);
  if (!self) co_return;
  if (!_isNewest(generation)) co_return;
  QList<void (DashboardController::*)()> changed;
  if (stats) {
    _managerStats = std::move(*stats);
    changed << &DashboardController::managerStatsChanged;
  }
  if (sales) {
    _monthlySales = std::move(*sales);
    changed << &DashboardController::monthlySalesChanged;
  }
  if (top) {
    _topProducts = std::move(*top);
    changed << &DashboardController::topProductsChanged;
  }
  if (methods) {
    _paymentMethods = std::move(*methods);
    changed << &DashboardController::paymentMethodsChanged;
  }
  if (orders) {
    // Both lists are written, including the one not requested, which is none. A store that changes
    // from unpaid orders to pre-orders thus loses its old unpaid list, and both signals are due.
    _preOrders = std::move(orders->preOrders);
    _unpaidOrders = std::move(orders->unpaidOrders);
    changed << &DashboardController::preOrdersChanged << &DashboardController::unpaidOrdersChanged;
  }
  if (!changed.isEmpty()) _announce(changed);
  if (self && error) std::rethrow_exception(error);
}

QCoro::Task<void> DashboardController::_loadAdmin(QPointer<QObject> context, quint64 generation) {
  QPointer<DashboardController> self{this};
  const int year = _selectedYear;
  const int month = _selectedMonth;
  const bool kitchen = showKitchenOrders();
  auto statsTask = DashboardApi::getAdminStats(context, year, month);
  auto topTask = DashboardApi::getAdminTopProducts(context, year, month);
  auto ordersTask = fetchDashboardOrders(context, year, month, kitchen);
  auto methodsTask = DashboardApi::getAdminPaymentMethods(context, year, month);
  auto monthsTask = DashboardApi::getAdminRevenueProfitMonths(context, year);
  auto salesTask = DashboardApi::getAdminMonthlySales(context, year, month);
  std::exception_ptr error;
  // The waiting order does not slow the set, as all six requests already run; it decides which
  // failure becomes `loadError`.
  auto stats = co_await settled(std::move(statsTask), &error);
  if (!self) co_return;
  auto top = co_await settled(std::move(topTask), &error);
  if (!self) co_return;
  auto orders = co_await settled(std::move(ordersTask), &error);
  if (!self) co_return;
  auto methods = co_await settled(std::move(methodsTask), &error);
  if (!self) co_return;
  auto months = co_await settled(std::move(monthsTask), &error);
  if (!self) co_return;
  auto sales = co_await settled(std::move(salesTask), &error);
  if (!self) co_return;
  if (!_isNewest(generation)) co_return;
  QList<void (DashboardController::*)()> changed;
  if (stats) {
    _adminStats = std::move(*stats);
    changed << &DashboardController::adminStatsChanged;
  }
  if (top) {
    _topProducts = std::move(*top);
    changed << &DashboardController::topProductsChanged;
  }
  if (orders) {
    _preOrders = std::move(orders->preOrders);
    _unpaidOrders = std::move(orders->unpaidOrders);
    changed << &DashboardController::preOrdersChanged << &DashboardController::unpaidOrdersChanged;
  }
  if (methods) {
    _paymentMethods = std::move(*methods);
    changed << &DashboardController::paymentMethodsChanged;
  }
  if (months) {
    _revenueProfitMonths = std::move(*months);
    changed << &DashboardController::revenueProfitMonthsChanged;
  }
  if (sales) {
    _monthlySales = std::move(*sales);
    changed << &DashboardController::monthlySalesChanged;
  }
  if (!changed.isEmpty()) _announce(changed);
  if (self && error) std::rethrow_exception(error);
}

QList<int> dashboardYearOptions() {
  const int current = TextHelper::companyNow().date().year();
  int first = current - 4;
  const AuthState* auth = dashboardAuth();
  // The creation moment is turned into company time first, because near New Year its year depends
  // on the time zone.
  if (auth && auth->user() && auth->user()->company && auth->user()->company->createdAt)
    first = TextHelper::toCompanyTime(*auth->user()->company->createdAt).date().year();
  // Keeps the list from being empty: with 2030 as the current year, a creation year of 2031 gives
  // 2030 alone, 2027 gives 2027 to 2030, and no creation date gives 2026 to 2030.
  first = std::min(first, current);
  QList<int> years;
  for (int year = first; year <= current; ++year) years << year;
  return years;
}

QString dashboardMonthLabel(int month) {
  if (month < 1 || month > 12) return QString();
  // Year 2000 and day 1 only complete a valid date; the format asks for the month name alone.
  return formatAppDate(QDate(2000, month, 1), QStringLiteral("MMMM"));
}

}  // namespace tavoro
