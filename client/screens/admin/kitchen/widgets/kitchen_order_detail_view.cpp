/*
 * Holds what both layouts of a kitchen order share: the leased controller, the list of lines, the
 * complete button and the coroutines behind them. A request from the list or a click on the button
 * starts a detached task that asks where needed, calls the controller and may close the route with
 * the order that comes back. The controller's signals lead to the subclass's render(), which reads
 * the new state from the controller. The view can be destroyed during any wait, so the coroutines
 * test a guarded pointer to it before touching members again.
 */
#include "screens/admin/kitchen/widgets/kitchen_order_detail_view.h"

#include "app/helpers/detached_task.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/overlay_route.h"

#include <QShowEvent>

namespace tavoro {

KitchenOrderDetailView::KitchenOrderDetailView(Order order, UpdateCallback onUpdate, bool readOnly,
                                               KitchenItemTileVariant variant, QWidget* parent)
    : QWidget(parent), _readOnly(readOnly) {
  // Registered under the order's tag for as long as the view lives. A view of the same order
  // opened while this one still closes takes the tag over; this one then finds its controller
  // gone through `_controller`.
  const QString tag = KitchenOrderDetailSheetController::tagFor(order);
  // The tag is computed first because the order is moved into the controller a few lines below.
  _lease = Locator::instance().lease(std::make_unique<KitchenOrderDetailSheetController>(), tag);
  _controller = _lease.get();
  _controller->bindContext(QPointer<QObject>(this));
  _controller->setUpdateCallback(std::move(onUpdate));
  _controller->setOrder(std::move(order));

  // The list and the button are created without a parent; the subclass must place them in a
  // layout, which then owns them.
  _list = new KitchenItemList(variant);
  _list->setInteractive(!readOnly);
  connect(_list, &KitchenItemList::completeRequested, this, [this](const Id& lineId) {
    runDetached(_complete(lineId), QStringLiteral("completing a kitchen line"));
  });

  _completeOrder = new PrimaryButton(QStringLiteral("Complete Order"), [this] {
    // Clicks during a running completion start no task; the coroutine tests this again for other
    // callers.
    if (_controller && !_controller->isCompletingOrder())
      runDetached(_completeOrderAfterAsking(), QStringLiteral("completing a kitchen order"));
  });
  _completeOrder->setSemanticsIdentifier(QStringLiteral("kitchen_complete_order"));
  _completeOrder->setAccessibleName(QStringLiteral("Complete Order"));
  _completeOrder->setLeadingIcon(AppIcon::checkCircleOutline);
  _completeOrder->setButtonWidth(AppButtonMetrics::fillWidth);
  _completeOrder->setElevation(0);
  kit::setDefaultAction(_completeOrder);

  // All four signals lead to the same full render(), so a subclass reads the state there and need
  // not know which part changed.
  for (auto signal : {&KitchenOrderDetailSheetController::orderChanged, &KitchenOrderDetailSheetController::loadingChanged,
                      &KitchenOrderDetailSheetController::completingItemsChanged,
                      &KitchenOrderDetailSheetController::completingOrderChanged}) {
    connect(_controller, signal, this, [this] { render(); });
  }
}

// The subclass part is already destroyed at this point, so a signal arriving now would reach the
// pure virtual render().
KitchenOrderDetailView::~KitchenOrderDetailView() {
  // No rebuild while the view goes; the lease then removes the controller.
  if (_controller) disconnect(_controller, nullptr, this, nullptr);
}

QString KitchenOrderDetailView::titleOf(const Order& order) {
  // A missing reference and one of blanks alone both give "Order"; " A-12 " gives "A-12".
  const QString reference = order.reference.value_or(QString()).trimmed();
  return reference.isEmpty() ? QStringLiteral("Order") : reference;
}

QString KitchenOrderDetailView::createdTextOf(const Order& order) {
  if (!order.createdAt || !order.createdAt->isValid()) return {};
  return FormatHelper::dateTimeDetail(order.createdAt);
}

bool KitchenOrderDetailView::showsFooter() const {
  return !_readOnly && _controller && !_controller->shownItems().empty();
}

void KitchenOrderDetailView::fillList() {
  if (!_controller) return;
  _list->setLines(_controller->shownItems(), _controller->completingItemIds(), !_readOnly);
  _completeOrder->setLoading(_controller->isCompletingOrder());
}

void KitchenOrderDetailView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The server's copy once the view is on screen; a read-only view sends nothing.
  if (_fetched || _readOnly || !_controller || !_controller->order()) return;
  // Set before the request starts, so hiding and showing the view again does not fetch twice. If
  // no order was present the flag stays false and a later show may still fetch.
  _fetched = true;
  runDetached(_controller->fetchOrder(_controller->order()->id.toText()), QStringLiteral("fetching a kitchen order"));
}

void KitchenOrderDetailView::closeWith(const Order& order) {
  OverlayRoute* route = OverlayRoute::of(this);
  // There is no route when the view stands outside an overlay, and a route already closing keeps
  // the result it was closed with.
  if (!route || route->isClosing()) return;
  closeRouteOf(this, std::any(order));
}

// The id is taken by value because the coroutine outlives the signal call whose reference it came
// from.
QCoro::Task<void> KitchenOrderDetailView::_complete(Id lineId) {
  QPointer<KitchenOrderDetailView> self{this};
  QPointer<KitchenOrderDetailSheetController> controller = _controller;
  // A second request for a line already being completed is dropped.
  if (_readOnly || !controller || controller->isCompletingItem(lineId)) co_return;
  if (controller->isLastPendingItem(lineId)) {
    const std::optional<bool> confirmed = co_await showWarningDialog(this, kCompleteTitle, kLastItemMessage);
    // A dialog dismissed without an answer gives no value and counts as a refusal. self is tested
    // first, as the next line reads a member.
    if (!self || !confirmed.value_or(false)) co_return;
    controller = _controller;
    if (!controller) co_return;
  }
  // The controller hands the order that comes back to the update callback, also when this view
  // has gone by then.
  const std::optional<Order> completed = co_await controller->completeItem(lineId);
  if (!self || !completed) co_return;
  // With two pending lines, completing the first leaves the view open; the second asks first, and
  // its reply closes the view.
  if (_controller && _controller->allItemsCompleted()) closeWith(*completed);
}

QCoro::Task<void> KitchenOrderDetailView::_completeOrderAfterAsking() {
  QPointer<KitchenOrderDetailView> self{this};
  if (_readOnly || !_controller || _controller->isCompletingOrder()) co_return;
  const std::optional<bool> confirmed = co_await showWarningDialog(this, kCompleteTitle, kCompleteOrderMessage);
  // The same tests as for a line, but here the question comes every time, however many lines are
  // left.
  if (!self || !confirmed.value_or(false)) co_return;
  QPointer<KitchenOrderDetailSheetController> controller = _controller;
  if (!controller) co_return;
  const std::optional<Order> completed = co_await controller->completeOrder();
  if (!self || !completed) co_return;
  closeWith(*completed);
}

}  // namespace tavoro
