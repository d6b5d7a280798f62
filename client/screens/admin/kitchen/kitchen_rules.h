#pragma once
// How the kitchen queue reads an order: which lines are still to prepare, which orders are
// pending or done, how many lines a card counts, the status word of a row, and the body of a
// queue search.
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

enum class KitchenTab { pending, completed };

// A line still to prepare: neither completed nor returned.
bool kitchenItemIsPending(const OrderItem& item);
// The order's pending lines, in order.
QList<OrderItem> kitchenPendingItems(const Order& order);
int kitchenPendingItemCount(const Order& order);
// At least one pending line. An order without lines, or with only returned or completed ones, is
// done.
bool kitchenOrderIsPending(const Order& order);
// Lines that are not returned; without `completed`, only those also not completed (the pending
// count). Rows of the Completed list pass true.
int kitchenVisibleItemCount(const Order& order, bool completed);

struct KitchenOrderStatusInfo {
  QString label;
  QColor color;

  // "Completed" in green, else "Pending" in orange.
  static KitchenOrderStatusInfo fromCompleted(bool completed);
};

// {"keyword", "page", "limit", "sort_by" ("created_at" without a chosen field), "order_by" ("DESC"
// only for a chosen field that is not ascending, else "ASC"), "filters": {"today_only": true}}.
Json kitchenSearchBody(const QString& keyword, qint64 page, qint64 limit, const std::optional<QString>& sortBy,
                       bool sortAscending);

}  // namespace tavoro
