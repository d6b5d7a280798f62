#include "screens/admin/kitchen/kitchen_order_detail_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/kitchen/kitchen_api.h"
#include "screens/admin/kitchen/kitchen_rules.h"

namespace tavoro {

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
  if (!_order || !_order->items) return shown;
  for (const OrderItem& item : *_order->items)
    if (!item.isReturned) shown.push_back(item);
  return shown;
}

QList<OrderItem> KitchenOrderDetailSheetController::pendingItems() const {
  return _order ? kitchenPendingItems(*_order) : QList<OrderItem>();
}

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
  if (!self) co_return;
  if (fetched) setOrder(std::move(*fetched));
  _loading = false;
  emit loadingChanged();
}

QCoro::Task<std::optional<Order>> KitchenOrderDetailSheetController::completeItem(Id itemId) {
  QPointer<KitchenOrderDetailSheetController> self{this};
  if (!_context || !_order || _order->id.isNone()) co_return std::nullopt;
  const QString key = itemId.toText();
  if (_completingItemIds.contains(key)) co_return std::nullopt;
  _completingItemIds.insert(key);
  emit completingItemsChanged();
  // Kept apart from `this`: the reply may come after the view and this controller have gone.
  const UpdateCallback onUpdate = _onUpdate;
  const QString orderId = _order->id.toText();
  std::optional<Order> completed;
  try {
    completed = co_await KitchenApi::completeOrderItem(_context, orderId, key);
  } catch (...) {
    reportActionFailure(QStringLiteral("Completing line ") + key + QStringLiteral(" of kitchen order ") + orderId,
                        std::current_exception());
  }
  if (completed && onUpdate) onUpdate(*completed);
  if (!self) co_return completed;
  _completingItemIds.remove(key);
  if (completed) setOrder(*completed);
  emit completingItemsChanged();
  co_return completed;
}

QCoro::Task<std::optional<Order>> KitchenOrderDetailSheetController::completeOrder() {
  QPointer<KitchenOrderDetailSheetController> self{this};
  if (!_context || !_order || _order->id.isNone() || _completingOrder) co_return std::nullopt;
  _completingOrder = true;
  emit completingOrderChanged();
  const UpdateCallback onUpdate = _onUpdate;
  const QString orderId = _order->id.toText();
  std::optional<Order> completed;
  try {
    completed = co_await KitchenApi::completeOrder(_context, orderId);
  } catch (...) {
    reportActionFailure(QStringLiteral("Completing kitchen order ") + orderId, std::current_exception());
  }
  if (completed && onUpdate) onUpdate(*completed);
  if (!self) co_return completed;
  _completingOrder = false;
  if (completed) setOrder(*completed);
  emit completingOrderChanged();
  co_return completed;
}

}  // namespace tavoro
