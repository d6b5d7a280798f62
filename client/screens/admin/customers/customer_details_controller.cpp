/*
 * Drives one customer's details page: it loads the customer, three paged lists and a report on
 * demand, and announces changes through signals. `init` must come first, because it stores the
 * context that every request needs; after that `loadTab` decides whether a tab still needs a
 * request and hands it to the matching loader. The lists keep their own paging, sorting and
 * errors, so the controller only forwards to them, while details, report and actions share the
 * flag and error setters here. A coroutine that touches members after a `co_await` holds a
 * `QPointer` to the controller and checks it first, since the page can close while a request runs.
 */
#include "screens/admin/customers/customer_details_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/customers/customers_api.h"
#include "screens/admin/customers/customers_rules.h"

namespace tavoro {

// Kept out of the header, so that the list template there can log without pulling in the debug
// helpers. A failed orders page logs as "Failed to load orders — " and the error's text.
void logCustomerDetailsListFailure(const QString& failureText, const std::exception_ptr& error) {
  Debug::dLog(failureText + QStringLiteral(" — ") + errorText(error));
}

// Members are built in the order the header declares them, so `_customerId` must stay declared
// before the lists, whose lambdas copy it. The sort fields given here apply until the user picks
// one. The report year starts at the first year option, or at `kCustomerReportFirstYear` when
// there are no options.
CustomerDetailsController::CustomerDetailsController(QString customerId, QObject* parent)
    : QObject(parent),
      _customerId(std::move(customerId)),
      _orders(
          [id = _customerId](QPointer<QObject> context, Json body) {
            // The lambda is no coroutine itself: it hands `id` by value to the API coroutine,
            // which keeps its own copy. Turned into a coroutine, it would read its captures after
            // a suspension and depend on the lambda outliving the request.
            return CustomersApi::searchCustomerOrders(std::move(context), id, std::move(body));
          },
          QStringLiteral("id"), kOrdersFailed),
      _subscriptions(
          [id = _customerId](QPointer<QObject> context, Json body) {
            return CustomersApi::searchCustomerSubscriptions(std::move(context), id, std::move(body));
          },
          QStringLiteral("created_at"), kSubscriptionsFailed),
      _attendance(
          [id = _customerId](QPointer<QObject> context, Json body) {
            return CustomersApi::searchCustomerAttendance(std::move(context), id, std::move(body));
          },
          QStringLiteral("attended_at"), kAttendanceFailed),
      _statsYear(customerReportYearOptions().value(0, kCustomerReportFirstYear)) {}

// `flag` refers to one of the controller's own members, so call this only while the controller is
// known to be alive. Setting the value it already has emits nothing.
void CustomerDetailsController::_setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  emit busyChanged();
}

void CustomerDetailsController::_setError(std::optional<QString>& error, std::optional<QString> value) {
  if (error == value) return;
  error = std::move(value);
  emit errorsChanged();
}

// ---- tabs -------------------------------------------------------------------------------------

void CustomerDetailsController::init(QPointer<QObject> context) {
  _context = std::move(context);
  runDetached(loadTab(CustomerDetailsTab::information), QStringLiteral("loading a customer's details"));
}

// No member is touched after the awaited load, so no `QPointer` guard is needed here; code added
// after the switch would need one.
QCoro::Task<void> CustomerDetailsController::loadTab(CustomerDetailsTab tab) {
  // Without a context nothing loads, so nothing counts as loaded either.
  if (!_context) co_return;
  if (tab == CustomerDetailsTab::reports) {
    // Both parts matter: the server's answer can be none, which records the period but leaves
    // `_report` empty, and then selecting the tab asks again.
    if (_report && _loadedStatsPeriod == _statsPeriod()) co_return;
    co_await loadReports();
    co_return;
  }
  if (_loadedTabs.count(tab)) co_return;
  // Counted as loaded from the start: a second selection while it loads sends nothing more, and
  // a load that fails stays loaded (its error shows) until `refreshTab`.
  _loadedTabs.insert(tab);
  switch (tab) {
    case CustomerDetailsTab::information: co_await loadDetails(); break;
    case CustomerDetailsTab::orders: co_await loadOrders(true); break;
    case CustomerDetailsTab::membership: co_await loadSubscriptions(true); break;
    case CustomerDetailsTab::attendance: co_await loadAttendance(true); break;
    case CustomerDetailsTab::reports: break;
  }
}

// Only forgets what was loaded and lets `loadTab` do the rest. The old report is dropped at once,
// whereas list rows and the customer are left in place here.
QCoro::Task<void> CustomerDetailsController::refreshTab(CustomerDetailsTab tab) {
  if (tab == CustomerDetailsTab::reports) {
    _loadedStatsPeriod.reset();
    if (_report) {
      _report.reset();
      emit reportChanged();
    }
  } else {
    _loadedTabs.erase(tab);
  }
  co_await loadTab(tab);
}

// ---- the customer -----------------------------------------------------------------------------

QCoro::Task<void> CustomerDetailsController::loadDetails() {
  QPointer<CustomerDetailsController> self{this};
  if (!_context || _isLoadingDetails) co_return;
  _setFlag(_isLoadingDetails, true);
  _setError(_detailsError, std::nullopt);
  try {
    std::optional<Customer> loaded = co_await CustomersApi::getCustomerById(_context, _customerId);
    if (!self) co_return;
    // An answer without a customer replaces the one held and becomes the not-found error; only a
    // thrown failure keeps the old record.
    _customer = std::move(loaded);
    emit customerChanged();
    if (!_customer) _setError(_detailsError, kCustomerNotFound);
  } catch (...) {
    if (!self) co_return;
    // The REST client has toasted why; the customer shown stays.
    logCaught(QStringLiteral("loading customer ") + _customerId);
    _setError(_detailsError, kDetailsFailed);
  }
  // Reached after success and after a caught failure alike, so the flag cannot stay set and block
  // later loads.
  _setFlag(_isLoadingDetails, false);
}

bool CustomerDetailsController::isMember() const {
  return _customer && customerIsMember(*_customer);
}

QCoro::Task<void> CustomerDetailsController::resendMemberQr() {
  QPointer<CustomerDetailsController> self{this};
  // The flag stays set through the re-read of the customer below, so a second tap sends nothing
  // until both are done.
  if (!_context || _isResendingQr) co_return;
  if (!_customer || _customer->email.value_or(QString()).trimmed().isEmpty()) {
    UserMessages::error(kEmailRequired);
    co_return;
  }
  _setFlag(_isResendingQr, true);
  try {
    const bool sent = co_await CustomersApi::resendMemberQr(_context, _customerId);
    if (!self) co_return;
    // The record then tells the new QR e-mail state.
    if (sent) co_await loadDetails();
  } catch (...) {
    if (self) _setFlag(_isResendingQr, false);
    throw;
  }
  // Checked again because `loadDetails` suspended after the last check, and the controller may
  // have gone meanwhile.
  if (self) _setFlag(_isResendingQr, false);
}

QCoro::Task<void> CustomerDetailsController::patchField(Json body) {
  QPointer<CustomerDetailsController> self{this};
  if (!_context || _isSaving) co_return;
  _setFlag(_isSaving, true);
  try {
    std::optional<Customer> changed = co_await CustomersApi::patchCustomer(_context, _customerId, std::move(body));
    if (!self) co_return;
    // An answer without a customer leaves the one held as it was, unlike in `loadDetails`.
    if (changed) {
      _customer = std::move(changed);
      emit customerChanged();
    }
  } catch (...) {
    if (self) _setFlag(_isSaving, false);
    throw;
  }
  _setFlag(_isSaving, false);
}

// ---- the lists --------------------------------------------------------------------------------

QCoro::Task<void> CustomerDetailsController::loadOrders(bool refresh) { co_await _orders.load(_context, std::nullopt, refresh); }
// The filters are passed as none because the body these lists send has no place for them.
QCoro::Task<void> CustomerDetailsController::loadSubscriptions(bool refresh) {
  co_await _subscriptions.load(_context, std::nullopt, refresh);
}
QCoro::Task<void> CustomerDetailsController::loadAttendance(bool refresh) {
  co_await _attendance.load(_context, std::nullopt, refresh);
}

// Without a context the page would step on with nothing asked for.
QCoro::Task<void> CustomerDetailsController::loadMoreOrders() {
  if (_context) co_await _orders.loadMore(_context);
}
QCoro::Task<void> CustomerDetailsController::loadMoreSubscriptions() {
  if (_context) co_await _subscriptions.loadMore(_context);
}
QCoro::Task<void> CustomerDetailsController::loadMoreAttendance() {
  if (_context) co_await _attendance.loadMore(_context);
}

// The list keeps the choice and its `body` writes it into each request: "total" ascending gives
// "sort_by": "total" and "order_by": "ASC", while with no field chosen orders go out as "id" and
// "DESC".
QCoro::Task<void> CustomerDetailsController::applyOrdersSort(QString sortBy, bool ascending) {
  co_await _orders.applySort(_context, std::move(sortBy), ascending);
}
QCoro::Task<void> CustomerDetailsController::applySubscriptionsSort(QString sortBy, bool ascending) {
  co_await _subscriptions.applySort(_context, std::move(sortBy), ascending);
}
QCoro::Task<void> CustomerDetailsController::applyAttendanceSort(QString sortBy, bool ascending) {
  co_await _attendance.applySort(_context, std::move(sortBy), ascending);
}

QCoro::Task<void> CustomerDetailsController::changeOrdersLimit(qint64 limit) {
  co_await _orders.changeLimit(_context, limit);
}
QCoro::Task<void> CustomerDetailsController::changeSubscriptionsLimit(qint64 limit) {
  co_await _subscriptions.changeLimit(_context, limit);
}
QCoro::Task<void> CustomerDetailsController::changeAttendanceLimit(qint64 limit) {
  co_await _attendance.changeLimit(_context, limit);
}

QCoro::Task<void> CustomerDetailsController::searchOrders(QString keyword) {
  co_await _orders.search(_context, std::move(keyword));
}
QCoro::Task<void> CustomerDetailsController::searchSubscriptions(QString keyword) {
  co_await _subscriptions.search(_context, std::move(keyword));
}
QCoro::Task<void> CustomerDetailsController::searchAttendance(QString keyword) {
  co_await _attendance.search(_context, std::move(keyword));
}

// ---- the report -------------------------------------------------------------------------------

QCoro::Task<void> CustomerDetailsController::setStatsYear(int year) {
  if (year == _statsYear) co_return;
  _statsYear = year;
  emit statsPeriodChanged();
  // From here no period counts as loaded, so if the request fails, selecting the reports tab again
  // retries it.
  _loadedStatsPeriod.reset();
  co_await loadReports();
}

QCoro::Task<void> CustomerDetailsController::setStatsMonth(std::optional<int> month) {
  // No month means the whole year, and two empty values compare equal, so choosing the whole year
  // twice sends nothing.
  if (month == _statsMonth) co_return;
  _statsMonth = month;
  emit statsPeriodChanged();
  _loadedStatsPeriod.reset();
  co_await loadReports();
}

QCoro::Task<void> CustomerDetailsController::loadReports() {
  QPointer<CustomerDetailsController> self{this};
  if (!_context) co_return;
  // Taken before the request, because the user can change the period while it runs; the answer is
  // later compared with this copy. The pair is month first, year second, the reverse of the API's
  // arguments.
  const StatsPeriod period = _statsPeriod();
  if (_isLoadingReports) {
    // Asked for when the running request ends; only the latest period waits.
    _pendingStatsPeriod = period;
    co_return;
  }
  _setFlag(_isLoadingReports, true);
  _setError(_reportsError, std::nullopt);
  try {
    std::optional<CustomerReportStats> loaded =
        co_await CustomersApi::getCustomerReport(_context, _customerId, period.second, period.first);
    if (!self) co_return;
    // An answer for a period the user has left is not shown.
    if (_statsPeriod() == period) {
      _report = std::move(loaded);
      _loadedStatsPeriod = period;
      emit reportChanged();
    }
  } catch (...) {
    if (!self) co_return;
    // The REST client (or the API, for a report that could not be read) has toasted why.
    logCaught(QStringLiteral("loading a customer report"));
    if (_statsPeriod() == period) _setError(_reportsError, kReportsFailed);
  }
  // The flag must be cleared before the call below, or `loadReports` would only park the period
  // again and never send it.
  _setFlag(_isLoadingReports, false);
  const std::optional<StatsPeriod> pending = std::exchange(_pendingStatsPeriod, std::nullopt);
  // Suppose 2026 is loading and the user picks 2025, then 2026 again. The waiting period is then
  // 2026, the answer for 2026 is accepted, and nothing more is sent. Had the user stayed on 2025,
  // the 2026 answer would be dropped and 2025 requested here.
  if (pending && pending != _loadedStatsPeriod) co_await loadReports();
}

}  // namespace tavoro
