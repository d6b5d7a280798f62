#pragma once
// What the kitchen order's sheet and sidebar share: the controller leased under the order's tag
// for the view's life (the queue's copy shown at once, the server's fetched when the view first
// shows unless it is read-only), the lines' list, the "Complete Order" button and the two actions.
//
// - A line: the last pending one asks first ("Complete Order?"); the order that comes back has
//   gone to the update callback (the controller passes it on), and when every line is done the
//   view closes with it.
// - The order: always asks first; the view closes with the order that comes back.
// A reply that comes after the view closed still reaches the update callback; nothing is closed
// then.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/kitchen/kitchen_order_detail_controller.h"
#include "screens/admin/kitchen/widgets/kitchen_item_tiles.h"
#include "shared/models/order_models.h"

namespace tavoro {

class PrimaryButton;

class KitchenOrderDetailView : public QWidget {
  Q_OBJECT
 public:
  using UpdateCallback = std::function<void(const Order&)>;

  static inline const QString kCompleteTitle = QStringLiteral("Complete Order?");
  static inline const QString kLastItemMessage =
      QStringLiteral("This is the last item. Completing it will mark the entire order as complete.");
  static inline const QString kCompleteOrderMessage =
      QStringLiteral("This will mark all remaining items and the entire order as complete.");

  ~KitchenOrderDetailView() override;

  // The reference, or "Order" without one.
  static QString titleOf(const Order& order);
  // The creation time as `FormatHelper::dateTimeDetail` writes it; empty without one.
  static QString createdTextOf(const Order& order);

  KitchenOrderDetailSheetController* controller() const { return _controller; }
  bool isReadOnly() const { return _readOnly; }
  KitchenItemList* itemList() const { return _list; }
  PrimaryButton* completeOrderButton() const { return _completeOrder; }

  // Completes one line (asking first when it is the last one to prepare).
  QCoro::Task<void> _complete(Id lineId);
  // Asks, then completes the whole order.
  QCoro::Task<void> _completeOrderAfterAsking();

 protected:
  KitchenOrderDetailView(Order order, UpdateCallback onUpdate, bool readOnly, KitchenItemTileVariant variant,
                         QWidget* parent);

  // Builds the view again from the controller (order, loading, running requests).
  virtual void render() = 0;
  // Whether the footer shows: an editable view with at least one line.
  bool showsFooter() const;
  // The list's lines from the controller.
  void fillList();
  void showEvent(QShowEvent* event) override;

 private:
  // Closes the view's route with `order` unless it is closing or gone.
  void closeWith(const Order& order);

  Locator::Lease<KitchenOrderDetailSheetController> _lease;
  QPointer<KitchenOrderDetailSheetController> _controller;
  bool _readOnly;
  bool _fetched = false;
  KitchenItemList* _list;
  PrimaryButton* _completeOrder;
};

}  // namespace tavoro
