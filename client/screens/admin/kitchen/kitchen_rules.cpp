/*
 * Pure functions over an order's lines, plus the search body. One predicate decides what pending
 * means, and the list, the count and the order's own state all build on it, so a change there
 * moves them together.
 */
#include "screens/admin/kitchen/kitchen_rules.h"

namespace tavoro {

bool kitchenItemIsPending(const OrderItem& item) { return !item.isCompleted && !item.isReturned; }

QList<OrderItem> kitchenPendingItems(const Order& order) {
  QList<OrderItem> pending;
  if (!order.items) return pending;
  for (const OrderItem& item : *order.items)
    if (kitchenItemIsPending(item)) pending << item;
  return pending;
}

int kitchenPendingItemCount(const Order& order) {
  if (!order.items) return 0;
  int count = 0;
  for (const OrderItem& item : *order.items)
    if (kitchenItemIsPending(item)) ++count;
  return count;
}

bool kitchenOrderIsPending(const Order& order) { return kitchenPendingItemCount(order) > 0; }

// For four lines, one returned, one completed and two untouched, this gives 3 with `completed` and
// 2 without.
int kitchenVisibleItemCount(const Order& order, bool completed) {
  if (!completed) return kitchenPendingItemCount(order);
  if (!order.items) return 0;
  int count = 0;
  for (const OrderItem& item : *order.items)
    if (!item.isReturned) ++count;
  return count;
}

KitchenOrderStatusInfo KitchenOrderStatusInfo::fromCompleted(bool completed) {
  // The toolkit's standard green and orange.
  return completed ? KitchenOrderStatusInfo{QStringLiteral("Completed"), QColor(0x4C, 0xAF, 0x50)}
                   : KitchenOrderStatusInfo{QStringLiteral("Pending"), QColor(0xFF, 0x98, 0x00)};
}

Json kitchenSearchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                       bool sortAscending) {
  // An empty field name counts as no choice, the same as nullopt.
  const bool chosen = sortBy && !sortBy->isEmpty();
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = chosen ? sortBy->toStdString() : std::string("created_at");
  // Without a chosen field `sortAscending` is ignored: false still sends "ASC", so the default
  // list runs from the oldest order to the newest.
  body["order_by"] = chosen && !sortAscending ? std::string("DESC") : std::string("ASC");
  body["filters"] = Json{{"today_only", true}};
  return body;
}

}  // namespace tavoro
