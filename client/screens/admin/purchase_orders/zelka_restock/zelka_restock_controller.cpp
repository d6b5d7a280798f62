/*
 * Runs one restock request at a time as a small state machine on top of a timer. _start sends the
 * request and either applies a settled answer at once or starts the timer, whose ticks run _check
 * until an answer settles or the limit passes. Both paths end in _apply or _fail, which report
 * through the signals. Stopping bumps _round, and each coroutine compares its saved round after a
 * wait to drop stale answers.
 */
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_controller.h"

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/purchase_orders/purchase_orders_api.h"
#include "shared/models/json.h"

#include <QPointer>
#include <QTimer>

namespace tavoro {

ZelkaRestockController::ZelkaRestockController(ZelkaRestockOptions options, QObject* parent)
    : QObject(parent), _options(std::move(options)) {
  _timer = new QTimer(this);
  connect(_timer, &QTimer::timeout, this,
          [this] { runDetached(_check(), QStringLiteral("looking at the restock suggestion")); });
}

ZelkaRestockController::~ZelkaRestockController() = default;

bool ZelkaRestockController::isPolling() const { return _timer->isActive(); }

void ZelkaRestockController::close() {
  _closed = true;
  _stopPolling();
}

// Clearing the start time makes a later _check return at once, and the bump makes replies still
// under way stale.
void ZelkaRestockController::_stopPolling() {
  _timer->stop();
  _pollingStart.reset();
  ++_round;
}

QCoro::Task<void> ZelkaRestockController::_start() {
  // The controller may be deleted during a co_await, so self must be tested before any member is
  // touched again.
  QPointer<ZelkaRestockController> self{this};
  if (_closed) co_return;
  _stopPolling();
  // Read after _stopPolling, which bumps the counter: from 3 this start gets 4, and a second start
  // makes it 5, so the first reply is dropped.
  const quint64 round = _round;
  _suggestionId.clear();
  _busy = true;
  _error.reset();
  _status = kReading;
  emit changed();

  std::optional<ReplenishmentSuggestion> suggestion;
  try {
    suggestion = co_await PurchaseOrdersApi::suggest(QPointer<QObject>(this), _options.toPayload());
  } catch (...) {
    if (!self) co_return;
    // A failed request was toasted by the REST client; the page shows why it stopped.
    logCaught(QStringLiteral("asking for a restock suggestion"));
  }
  if (!self || _closed || round != _round) co_return;
  // A suggestion still in progress that names no id cannot be looked at again.
  if (!suggestion || (!suggestion->isSettled() && suggestion->id.isEmpty())) {
    _fail(kCouldNotStart);
    co_return;
  }
  if (suggestion->isSettled()) {
    _apply(*suggestion);
    co_return;
  }
  _suggestionId = suggestion->id;
  _status = kWorking;
  _pollingStart = AppClock::now();
  _timer->start(timings().purchaseOrderSuggestionPoll);
  emit changed();
}

QCoro::Task<void> ZelkaRestockController::_check() {
  QPointer<ZelkaRestockController> self{this};
  if (_closed || !_pollingStart) co_return;
  if (_pollingStart->msecsTo(AppClock::now()) > timings().purchaseOrderSuggestionPollLimit.count()) {
    _stopPolling();
    _fail(kTooLong);
    co_return;
  }
  const quint64 round = _round;
  std::optional<ReplenishmentSuggestion> answer;
  try {
    answer = co_await PurchaseOrdersApi::suggestion(QPointer<QObject>(this), _suggestionId);
  } catch (...) {
    // A failed look is not told: the next tick looks again.
    if (self) logCaught(QStringLiteral("looking at the restock suggestion"));
    co_return;
  }
  // An unsettled answer changes nothing; the timer is still running and the next tick asks again.
  if (!self || _closed || round != _round || !answer || !answer->isSettled()) co_return;
  // Stopping comes before applying so that overlapping looks find a new round and can't report the
  // same order twice.
  _stopPolling();
  _apply(*answer);
}

// Expiry and failure are tested before the order id, so an id on such a suggestion is ignored. A
// missing plan is reported as 0 lines.
void ZelkaRestockController::_apply(const ReplenishmentSuggestion& suggestion) {
  if (suggestion.isExpired()) {
    _fail(kExpired);
  } else if (suggestion.isFailed()) {
    _fail(suggestion.error.value_or(kNotFinished));
  } else if (!suggestion.purchaseOrderId) {
    _fail(kNothingToReorder);
  } else if (!_closed) {
    emit drafted(*suggestion.purchaseOrderId, suggestion.plan ? suggestion.plan->lines.size() : 0);
  }
}

void ZelkaRestockController::_fail(const QString& message) {
  if (_closed) return;
  _busy = false;
  _error = message;
  emit changed();
}

}  // namespace tavoro
