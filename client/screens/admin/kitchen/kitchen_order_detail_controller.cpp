/*
 * Each request coroutine here checks its preconditions, raises a busy mark and signals it, awaits
 * the server, and then touches members only if the QPointer taken at its start still holds. Both
 * completions pass through one helper that turns a request into an order or none. setOrder is
 * where the shown order changes, and the item queries are computed from that order at each call,
 * so no derived list has to be kept in step with it.
 */
#include "screens/admin/kitchen/kitchen_order_detail_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/kitchen/kitchen_api.h"
#include "screens/admin/kitchen/kitchen_rules.h"

namespace tavoro {

namespace {

// The order a complete leaves on the server: the one its answer holds, or, for an accepted answer
// without it (the REST client said so), the order read again; none when the complete failed or
// the order could not be read back. The order on show is never replaced by a blank one.
QCoro::Task<std::optional<Order>> kitchenCompleted(QPointer<QObject> context, QCoro::Task<Order> complete,
                                                   QString orderId, QString what) {
  const CreateOutcome<Order> outcome = co_await createOutcome(std::move(complete), std::move(what));
  // Three results are told apart: failed gives none, an answer with the order gives that order,
  // and an accepted answer without it falls through to the read below.
  if (!outcome.readAgain()) {
    if (outcome.failed()) co_return std::nullopt;
    co_return outcome.answer;
  }
  // An exception from this read must end here: the callers clear their busy marks after awaiting
  // this helper, with no try of their own, so one that escaped would leave the line or order
  // marked as running.
  try {
    co_return co_await KitchenApi::getOrderById(std::move(context), orderId);
  } catch (...) {
    // Toasted by the REST client; the order on show stays.
    reportActionFailure(QStringLiteral("Reading kitchen order ") + orderId + QStringLiteral(" again"),
                        std::current_exception());
  }
  co_return std::nullopt;
}

}  // namespace

QString KitchenOrderDetailSheetController::tagFor(const Order& order) {
  return QStringLiteral("kitchen-order-") + order.id.toText();
}

KitchenOrderDetailSheetController::KitchenOrderDetailSheetController(QObject* parent) : QObject(parent) {}

void KitchenOrderDetailSheetController::setOrder(Order order) {
  _order = std::move(order);
  emit orderChanged();
}

std::vector<OrderItem> KitchenOrderDetailSheetController::shownItems() const {
  std::vector<OrderItem> shown;
  // No order yet, or an order whose items are absent, counts as an empty list.
  if (!_order || !_order->items) return shown;
  for (const OrderItem& item : *_order->items)
    if (!item.isReturned) shown.push_back(item);
  return shown;
}

QList<OrderItem> KitchenOrderDetailSheetController::pendingItems() const {
  return _order ? kitchenPendingItems(*_order) : QList<OrderItem>();
}

// With one completed line and one returned line that was never completed this is true, because the
// returned one is dropped before the check.
bool KitchenOrderDetailSheetController::allItemsCompleted() const {
  for (const OrderItem& item : shownItems())
    if (!item.isCompleted) return false;
  return true;
}

bool KitchenOrderDetailSheetController::isLastPendingItem(const Id& itemId) const {
  const QList<OrderItem> pending = pendingItems();
  return pending.size() == 1 && pending.first().id == itemId;
}

QCoro::Task<void> KitchenOrderDetailSheetController::fetchOrder(QString orderId) {
  QPointer<KitchenOrderDetailSheetController> self{this};
  if (!_context) co_return;
  _loading = true;
  emit loadingChanged();
  std::optional<Order> fetched;
  try {
    fetched = co_await KitchenApi::getOrderById(_context, orderId);
  } catch (...) {
    // The queue's copy stays on screen.
    reportActionFailure(QStringLiteral("Fetching kitchen order ") + orderId, std::current_exception());
  }
  // Reached after success and failure alike, so the loading mark is cleared on both paths; only a
  // destroyed controller skips it.
  if (!self) co_return;
  // Stored before the loading mark drops, so a listener of loadingChanged already reads the new
  // order.
  if (fetched) setOrder(std::move(*fetched));
  _loading = false;
  emit loadingChanged();
}

QCoro::Task<std::optional<Order>> KitchenOrderDetailSheetController::completeItem(Id itemId) {
  QPointer<KitchenOrderDetailSheetController> self{this};
  if (!_context || !_order || _order->id.isNone()) co_return std::nullopt;
  const QString key = itemId.toText();
  // Keyed by line, so different lines can be completed at the same time while a repeat of the same
  // one is turned away.
  if (_completingItemIds.contains(key)) co_return std::nullopt;
  _completingItemIds.insert(key);
  emit completingItemsChanged();
  // Kept apart from `this`: the reply may come after the view and this controller have gone.
  const UpdateCallback onUpdate = _onUpdate;
  // Copied before the await, since the order on show can be replaced while the request runs.
  const QString orderId = _order->id.toText();
  const std::optional<Order> completed =
      co_await kitchenCompleted(_context, KitchenApi::completeOrderItem(_context, orderId, key), orderId,
                                QStringLiteral("Completing line ") + key + QStringLiteral(" of kitchen order ") + orderId);
  // Has to come before the check of `self`, or a reply arriving after the view closed would never
  // reach the queue.
  if (completed && onUpdate) onUpdate(*completed);
  if (!self) co_return completed;
  // The mark goes before setOrder signals, so listeners of orderChanged no longer see this line as
  // running.
  _completingItemIds.remove(key);
  if (completed) setOrder(*completed);
  emit completingItemsChanged();
  co_return completed;
}

QCoro::Task<std::optional<Order>> KitchenOrderDetailSheetController::completeOrder() {
  QPointer<KitchenOrderDetailSheetController> self{this};
  // Set and tested without an await between, the flag lets one whole-order request run at a time.
  if (!_context || !_order || _order->id.isNone() || _completingOrder) co_return std::nullopt;
  _completingOrder = true;
  emit completingOrderChanged();
  const UpdateCallback onUpdate = _onUpdate;
  const QString orderId = _order->id.toText();
  const std::optional<Order> completed =
      co_await kitchenCompleted(_context, KitchenApi::completeOrder(_context, orderId), orderId,
                                QStringLiteral("Completing kitchen order ") + orderId);
  // Uses the local copy of the callback, as the member may be gone with the controller by now.
  if (completed && onUpdate) onUpdate(*completed);
  if (!self) co_return completed;
  _completingOrder = false;
  if (completed) setOrder(*completed);
  emit completingOrderChanged();
  co_return completed;
}

}  // namespace tavoro
