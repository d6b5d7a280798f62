#include "screens/admin/purchase_orders/purchase_order_details/purchase_order_details_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/purchase_orders/purchase_orders_api.h"
#include "widgets/shared/toaster.h"

#include <QPointer>

namespace tavoro {

PurchaseOrderDetailsController::PurchaseOrderDetailsController(QString orderId, QObject* parent)
    : QObject(parent), _orderId(std::move(orderId)) {}

void PurchaseOrderDetailsController::_set(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  emit stateChanged();
}

std::optional<PurchaseOrderLifecycleAction> PurchaseOrderDetailsController::lifecycleActionFor(const QString& status) {
  using Kind = PurchaseOrderLifecycleAction::Kind;
  if (canApprovePurchaseOrder(status))
    return PurchaseOrderLifecycleAction{Kind::approve, QStringLiteral("approve"), QStringLiteral("Approve"),
                                        AppIcon::checkCircle};
  if (canOrderPurchaseOrder(status))
    return PurchaseOrderLifecycleAction{Kind::markOrdered, QStringLiteral("order"), QStringLiteral("Mark as Ordered"),
                                        AppIcon::localShipping};
  if (canReceivePurchaseOrder(status))
    return PurchaseOrderLifecycleAction{Kind::receive, QStringLiteral("receive"), QStringLiteral("Receive Goods"),
                                        AppIcon::inventory};
  return std::nullopt;
}

std::optional<PurchaseOrderLifecycleAction> PurchaseOrderDetailsController::lifecycleAction() const {
  if (!_order) return std::nullopt;
  return lifecycleActionFor(_order->status);
}

bool PurchaseOrderDetailsController::canEdit() const { return _order && canEditPurchaseOrder(_order->status); }

QCoro::Task<void> PurchaseOrderDetailsController::_load() {
  QPointer<PurchaseOrderDetailsController> self{this};
  // Only the newest load's answer is shown: a refresh overtaken by the reload after a save (or
  // the other way round) must not put the older order back.
  const int round = ++_loadRound;
  _set(_loading, true);
  std::optional<PurchaseOrder> loaded;
  bool failed = false;
  try {
    loaded = co_await PurchaseOrdersApi::getById(QPointer<QObject>(this), _orderId);
  } catch (...) {
    if (!self) co_return;
    // The REST client has toasted the server's message. A failure is not "not found": what is
    // shown stays, and without an order the page offers to try again.
    failed = true;
    logCaught(QStringLiteral("loading purchase order ") + _orderId);
  }
  if (!self || round != _loadRound) co_return;
  _loadFailed = failed;
  if (!failed) {
    _order = std::move(loaded);
    emit orderChanged();
  }
  _loading = false;
  emit stateChanged();
}

QCoro::Task<void> PurchaseOrderDetailsController::_approve() {
  co_await _runAction(&PurchaseOrdersApi::approve, kApproved, QStringLiteral("approving purchase order "));
}

QCoro::Task<void> PurchaseOrderDetailsController::_markOrdered() {
  co_await _runAction(&PurchaseOrdersApi::markOrdered, kMarkedOrdered,
                      QStringLiteral("marking purchase order as ordered "));
}

QCoro::Task<void> PurchaseOrderDetailsController::_runAction(Action action, QString toast, QString what) {
  QPointer<PurchaseOrderDetailsController> self{this};
  if (_busy || !_order) co_return;
  _set(_busy, true);
  std::optional<PurchaseOrder> changed;
  try {
    changed = co_await action(QPointer<QObject>(this), _orderId);
  } catch (...) {
    if (!self) co_return;
    reportActionFailure(what + _orderId, std::current_exception());
  }
  if (!self) co_return;
  const bool answered = changed.has_value();
  if (answered) {
    _order = std::move(changed);
    _changed = true;
    emit orderChanged();
  }
  _set(_busy, false);
  if (answered) Toaster::normal(toast);
}

QCoro::Task<bool> PurchaseOrderDetailsController::_receive(Json lines) {
  QPointer<PurchaseOrderDetailsController> self{this};
  // One PATCH per receipt: a second call while one runs sends nothing.
  if (_busy || !_order || !lines.is_array() || lines.empty()) co_return false;
  _set(_busy, true);
  const qint64 receivedBefore = _order->totalReceivedQuantity();
  bool received = false;
  bool outcomeUnknown = false;
  try {
    received = co_await PurchaseOrdersApi::receive(QPointer<QObject>(this), _orderId, std::move(lines));
  } catch (const OutcomeUnknown&) {
    // Toasted by the REST client as "may have been recorded".
    outcomeUnknown = true;
    logCaught(QStringLiteral("receiving purchase order ") + _orderId);
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("receiving purchase order ") + _orderId, std::current_exception());
  }
  if (!self) co_return false;
  if (outcomeUnknown) {
    // The receipt may have been booked: the order is read again before "Receive" is offered
    // again. Quantities received since the form opened mean it was, so the form (whose
    // outstanding quantities are no longer true) is done; otherwise it stays as typed.
    co_await _load();
    if (!self) co_return false;
    const bool booked = _order && !_loadFailed && _order->totalReceivedQuantity() != receivedBefore;
    if (booked) _changed = true;
    _set(_busy, false);
    emit stateChanged();
    co_return booked;
  }
  if (received) _changed = true;
  _set(_busy, false);
  if (!received) co_return false;
  emit stateChanged();
  Toaster::normal(kReceived);
  // The new received quantities and status come from the server.
  co_await _load();
  co_return true;
}

QCoro::Task<bool> PurchaseOrderDetailsController::_delete() {
  QPointer<PurchaseOrderDetailsController> self{this};
  // One DELETE, however often the page asks.
  if (_deleting || !_order) co_return false;
  _set(_deleting, true);
  bool deleted = false;
  try {
    deleted = co_await PurchaseOrdersApi::remove(QPointer<QObject>(this), _orderId);
  } catch (...) {
    if (!self) co_return false;
    reportActionFailure(QStringLiteral("deleting purchase order ") + _orderId, std::current_exception());
  }
  if (!self) co_return false;
  _set(_deleting, false);
  if (!deleted) co_return false;
  _changed = true;
  emit stateChanged();
  Toaster::normal(kDeleted);
  emit closeRequested(true);
  co_return true;
}

void PurchaseOrderDetailsController::_startEditing() {
  if (canEdit()) _set(_editing, true);
}

void PurchaseOrderDetailsController::_cancelEditing() { _set(_editing, false); }

void PurchaseOrderDetailsController::_setSaving(bool saving) { _set(_busy, saving); }

QCoro::Task<void> PurchaseOrderDetailsController::_onSaved() {
  _changed = true;
  _editing = false;
  emit stateChanged();
  // The saved order the form got back is not used: the page reads it as the server keeps it.
  co_await _load();
}

}  // namespace tavoro
