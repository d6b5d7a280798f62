#pragma once
// The state of one kitchen order opened from the queue: the order shown (the queue's copy first,
// then the server's), its fetch, and completing one line or the whole order. A view leases it in
// the `Locator` under `tagFor(order)` and removes it when it closes.
//
// Every order a complete request returns goes to the update callback (the queue's
// `updateOrder`), also when the reply comes after the view and this controller have gone: the
// kitchen has done the work, so the queue must show it. A callback therefore guards what it
// captures.
//
// Failures are the REST client's to show (it toasts the server's message); the calls here answer
// none for them and leave the order as it was. A second start for a line whose request runs, or
// of the whole order while its request runs, answers none at once and sends nothing.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/order_models.h"

namespace tavoro {

class KitchenOrderDetailSheetController : public QObject {
  Q_OBJECT
 public:
  using UpdateCallback = std::function<void(const Order&)>;

  // "kitchen-order-" + the order's id.
  static QString tagFor(const Order& order);

  explicit KitchenOrderDetailSheetController(QObject* parent = nullptr);

  // The object the requests are made for (their toasts show while it lives).
  void bindContext(QPointer<QObject> context) { _context = std::move(context); }
  void setUpdateCallback(UpdateCallback callback) { _onUpdate = std::move(callback); }
  void setOrder(Order order);

  const std::optional<Order>& order() const { return _order; }
  bool isLoading() const { return _loading; }
  bool isCompletingOrder() const { return _completingOrder; }
  bool isCompletingItem(const Id& itemId) const { return _completingItemIds.contains(itemId.toText()); }
  const QSet<QString>& completingItemIds() const { return _completingItemIds; }

  // The lines the views show: every line that is not returned, in the order's sequence.
  std::vector<OrderItem> shownItems() const;
  // Lines neither completed nor returned.
  QList<OrderItem> pendingItems() const;
  // Every line that is not returned is completed (true without such a line).
  bool allItemsCompleted() const;
  // Exactly one pending line, and it is `itemId`.
  bool isLastPendingItem(const Id& itemId) const;

  // Replaces the order by the server's; a failure keeps the one shown. Nothing without a context.
  QCoro::Task<void> fetchOrder(QString orderId);
  // POST ".../items/<id>/complete"; the returned order is stored and passed on. An accepted
  // answer without the order keeps the one shown and reads it again: that one is stored and
  // passed on (none when the read fails too).
  QCoro::Task<std::optional<Order>> completeItem(Id itemId);
  // POST ".../complete"; the returned order is stored and passed on, or read again as above.
  QCoro::Task<std::optional<Order>> completeOrder();

 signals:
  void orderChanged();
  void loadingChanged();
  void completingOrderChanged();
  void completingItemsChanged();

 private:
  QPointer<QObject> _context;
  UpdateCallback _onUpdate;
  std::optional<Order> _order;
  bool _loading = false;
  bool _completingOrder = false;
  QSet<QString> _completingItemIds;
};

}  // namespace tavoro
