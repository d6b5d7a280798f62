/*
 * Runs the reads and changes of an order page as coroutines over the hooks that a derived class
 * answers. `load` takes the record and then its payments; a change goes through `settle`, which
 * decides from its outcome what to read again before the busy mark clears. The coroutines share
 * the flags, the errors and the payments counter, so one that touches members after a wait first
 * checks a `QPointer` to itself: the page may have been destroyed meanwhile.
 */
#include "screens/admin/order_page/order_page_controller.h"

#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "screens/admin/order_page/order_balance.h"
#include "screens/admin/order_page/payment_rules.h"

#include <QLoggingCategory>

namespace tavoro {

namespace {
Q_LOGGING_CATEGORY(lcOrderPage, "tavoro.order_page")
}  // namespace

OrderPageController::OrderPageController(OrderPageOptions options, QObject* parent)
    : QObject(parent), _options(std::move(options)) {}

// A value already held emits nothing, so overlapping reads raise a flag once. `changed` runs
// before `busyChanged`, with the new value already in place.
void OrderPageController::setFlag(bool& flag, bool value, const std::function<void()>& changed) {
  if (flag == value) return;
  flag = value;
  if (changed) changed();
  emit busyChanged();
}

void OrderPageController::setError(std::optional<QString> error) {
  if (_error == error) return;
  _error = std::move(error);
  emit errorChanged();
}

// `changed(true)` means the list must be read again, `changed(false)` that only flags or the
// record moved. The connections end with `receiver`.
void OrderPageController::watchPayments(QObject* receiver, std::function<void(bool)> changed) {
  connect(this, &OrderPageController::paymentsChanged, receiver, [changed] { changed(true); });
  // Every flag (adding, removing, the reads) changes with `busyChanged`.
  for (auto signal : {&OrderPageController::recordChanged, &OrderPageController::busyChanged})
    connect(this, signal, receiver, [changed] { changed(false); });
}

// ---- reads ------------------------------------------------------------------------------------

QCoro::Task<void> OrderPageController::load(QString id) {
  QPointer<OrderPageController> self{this};
  // Kept even when no context lets the read start: after `load("7")` without a view, a later
  // `load()` still asks for 7.
  if (!id.isEmpty()) _readId = id;
  const QString target = readId();
  if (!_context) co_return;
  setFlag(_loading, true, [this] { emit loadingChanged(); });
  bool failed = false;
  try {
    const bool held = co_await _readRecord(target);
    if (!self) co_return;
    if (held) {
      setError(std::nullopt);
    } else {
      // The answer held no record: what is shown stays.
      qCWarning(lcOrderPage).noquote() << "reading" << _options.noun << target << "answered without it";
      // With a record held, this also clears the error of an earlier failed read.
      setError(hasRecord() ? std::nullopt : _options.notFound);
    }
  } catch (...) {
    if (!self) co_return;
    // The REST client has told why; what is shown stays, and the page offers "Retry".
    logCaught(QStringLiteral("loading ") + _options.noun + QLatin1Char(' ') + target);
    // Carried out of the handler, since `co_await` may not stand inside a `catch`.
    failed = true;
    if (_options.failedReadDropsRecord) _dropRecord();
    setError(_options.loadFailed);
  }
  // Cleared before the payments are read: they have their own flag, so the record doesn't wait for
  // them.
  setFlag(_loading, false, [this] { emit loadingChanged(); });
  if (failed && !_options.paymentsAfterFailedRead) co_return;
  co_await readPayments(target);
}

QCoro::Task<void> OrderPageController::readPayments(QString id) {
  QPointer<OrderPageController> self{this};
  const QString target = id.isEmpty() ? readId() : id;
  if (!_context) co_return;
  // If read 1 is still waiting when read 2 starts, the counter is 2; read 1 then finds 1 != 2 and
  // leaves the list, the error and the loading flag to read 2.
  const quint64 read = ++_paymentsRead;
  setFlag(_paymentsLoading, true);
  std::function<void()> take;
  std::optional<QString> failure;
  try {
    take = co_await _readPaymentList(target);
  } catch (...) {
    if (!self) co_return;
    // Toasted by the REST client; the tab shows the failure with "Retry", never "no payments".
    failure = errorText(std::current_exception());
    logCaught(QStringLiteral("loading the payments of ") + _options.noun + QLatin1Char(' ') + target);
  }
  // A newer read runs: its answer is the one shown.
  if (!self || read != _paymentsRead) co_return;
  // `take` is empty after a failure. It writes into this controller, so it runs only after the
  // check above.
  if (take) take();
  else if (!_options.keepsPaymentsOnFailedRead) _clearPayments();
  // After a success `failure` is none, which clears the previous error. Both list and error are
  // set before `paymentsChanged`, so its listeners see them agree.
  _paymentsError = std::move(failure);
  emit paymentsChanged();
  setFlag(_paymentsLoading, false);
}

QCoro::Task<void> OrderPageController::reloadPayments() {
  if (!hasRecord() || readId().isEmpty()) co_return;
  co_await readPayments(readId());
}

// ---- changes ----------------------------------------------------------------------------------

QCoro::Task<OrderChange> OrderPageController::settle(QCoro::Task<OrderChange> sent, bool paymentsChanged) {
  QPointer<OrderPageController> self{this};
  // Taken before the wait, so that the reads below go to the record that was changed, even if the
  // page shows another by then.
  const QString id = recordId();
  const OrderChange outcome = co_await std::move(sent);
  // When `sent` throws, control never gets here: nothing is read again and the caller reports the
  // failure.
  if (!self) co_return outcome;
  // What the server holds is read before the change is offered again.
  if (outcome != OrderChange::applied) co_await load(id);
  else if (paymentsChanged) co_await readPayments(id);
  co_return outcome;
}

// `flag` must be a member of this controller, as the reference is used again after the wait. A
// flag already up is not refused here; the caller checks it first. None stands for a failure and
// for a controller that is gone.
QCoro::Task<std::optional<OrderChange>> OrderPageController::runChange(bool& flag, std::function<void()> flagChanged,
                                                                       QString what, QCoro::Task<OrderChange> sent,
                                                                       bool paymentsChanged) {
  QPointer<OrderPageController> self{this};
  setFlag(flag, true, flagChanged);
  std::optional<OrderChange> outcome;
  try {
    outcome = co_await settle(std::move(sent), paymentsChanged);
  } catch (...) {
    if (self) reportActionFailure(what, std::current_exception());
  }
  if (!self) co_return std::nullopt;
  setFlag(flag, false, flagChanged);
  co_return outcome;
}

QCoro::Task<bool> OrderPageController::recordPayment(std::optional<QString> notes, QString methodCode,
                                                     std::optional<QString> referenceNumber, double amount) {
  if (!canSend() || _adding) co_return false;
  // The balance may have dropped since the form was opened.
  const order_payment::PaymentToRecord sent = order_payment::paymentToRecord(amount, paymentBalanceDue());
  if (!sent.amount) {
    UserMessages::error(sent.refusal);
    co_return false;
  }
  const QString id = recordId();
  // Accepted without the record it is recorded all the same (the form closes rather than offer it
  // twice); sent without an answer it may have been: not counted, read again first.
  const std::optional<OrderChange> outcome =
      co_await runChange(_adding, {}, QStringLiteral("adding a payment to ") + _options.noun + QLatin1Char(' ') + id,
                         _sendPayment(id, *sent.amount, std::move(methodCode), std::move(referenceNumber), std::move(notes)),
                         true);
  // False for a failed change (none) as well as for an unknown outcome.
  co_return outcome && *outcome != OrderChange::outcomeUnknown;
}

// Guards by payment rather than by one flag, hence no `runChange`: while payment 5 is being
// removed, 6 can start, but a second call for 5 answers false at once.
QCoro::Task<bool> OrderPageController::removePayment(Id paymentId) {
  QPointer<OrderPageController> self{this};
  const QString key = paymentId.toText();
  if (!canSend() || _removing.contains(key)) co_return false;
  const QString id = recordId();
  _removing.insert(key);
  emit busyChanged();
  std::optional<OrderChange> outcome;
  try {
    outcome = co_await settle(_sendRemoval(id, key), true);
  } catch (...) {
    if (self) reportActionFailure(QStringLiteral("removing payment ") + key, std::current_exception());
  }
  if (!self) co_return false;
  // Reached after success and failure alike, and only once `settle` has finished its reads, so the
  // payment stays marked until then.
  _removing.remove(key);
  emit busyChanged();
  co_return outcome && *outcome != OrderChange::outcomeUnknown;
}

// ---- an order's figures -------------------------------------------------------------------------

OrderRecordPageController::OrderRecordPageController(OrderPageOptions options, QObject* parent)
    : OrderPageControllerOf(std::move(options), parent) {
  connect(this, &OrderPageController::recordChanged, this, &OrderRecordPageController::orderChanged);
}

// " Partially Paid " gives "partially paid"; spaces inside the text stay.
QString OrderRecordPageController::statusWord() const {
  return order() ? order()->status.value_or(QString()).trimmed().toLower() : QString();
}

double OrderRecordPageController::balanceDue() const { return order() ? orderBalanceDue(*order()) : 0; }

// `order()` is tested first because an empty optional must not be dereferenced.
bool OrderRecordPageController::canMarkAsPaid() const { return order() && orderCanMarkAsPaid(*order()); }

bool OrderRecordPageController::canAddPayment() const { return order() && orderTakesPayment(*order()); }

}  // namespace tavoro
