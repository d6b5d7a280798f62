#pragma once
// The state of one purchase order's page and every request it makes: the order shown, whether it
// loads, whether a lifecycle action, a receipt or a save of the edit form runs (busy), whether the
// body is the edit form, and whether the order was changed on the server while the page was open
// (the page's result). The page and its sheets only show this state and ask for changes.
//
// Requests go out with the controller as their context: once the page (and so the controller)
// has gone, an answer changes nothing and shows no toast, neither the REST client's nor the
// page's own.
//
// At most one lifecycle action or receipt runs at a time (busy), and at most one delete: a second
// click, whatever the view lets through, sends nothing.
#include <QObject>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "shared/models/json.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

// The one lifecycle step a status offers: approve, mark as ordered or receive.
struct PurchaseOrderLifecycleAction {
  enum class Kind { approve, markOrdered, receive };
  Kind kind;
  QString key;    // "approve", "order", "receive"
  QString label;  // "Approve", "Mark as Ordered", "Receive Goods"
  AppIcon icon;
};

class PurchaseOrderDetailsController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kApproved = QStringLiteral("Purchase order approved.");
  static inline const QString kMarkedOrdered = QStringLiteral("Purchase order marked as ordered.");
  static inline const QString kReceived = QStringLiteral("Goods received.");
  static inline const QString kDeleted = QStringLiteral("Purchase order deleted.");

  explicit PurchaseOrderDetailsController(QString orderId, QObject* parent = nullptr);

  const QString& orderId() const { return _orderId; }
  const std::optional<PurchaseOrder>& order() const { return _order; }
  bool isLoading() const { return _loading; }
  bool isBusy() const { return _busy; }
  bool isEditing() const { return _editing; }
  bool isChanged() const { return _changed; }
  bool isDeleting() const { return _deleting; }
  // The last load failed (the server's message was toasted); the order held before stays.
  bool loadFailed() const { return _loadFailed; }

  // The step the status offers (`canApprovePurchaseOrder`, `canOrderPurchaseOrder`,
  // `canReceivePurchaseOrder`, in that order), none for any other word.
  static std::optional<PurchaseOrderLifecycleAction> lifecycleActionFor(const QString& status);
  // The loaded order's step; none without an order.
  std::optional<PurchaseOrderLifecycleAction> lifecycleAction() const;
  // The loaded order is a draft (edit and delete are offered).
  bool canEdit() const;

  // Reads the order again; a reply without one shows "not found". A failure keeps what is shown.
  QCoro::Task<void> _load();
  // PATCH approve / order: the returned order replaces the shown one (no read), with its toast.
  QCoro::Task<void> _approve();
  QCoro::Task<void> _markOrdered();
  // Sends the receive form's lines (a non-empty JSON list), then reads the order again; true once
  // the receipt is booked. A PATCH that got no answer reads the order again while still busy and
  // counts as booked only when the order's received quantities moved; false otherwise, and for
  // a refusal or failure (toasted), so the form can stay with what was typed.
  QCoro::Task<bool> _receive(Json lines);
  // DELETE; true once the server took it, then `closeRequested(true)`.
  QCoro::Task<bool> _delete();

  void _startEditing();
  void _cancelEditing();
  // The edit form's `savingChanged`.
  void _setSaving(bool saving);
  // The edit form's `saved`: changed, editing ends and the order is read again.
  QCoro::Task<void> _onSaved();

 signals:
  void orderChanged();
  // loading, busy, editing, changed or deleting moved.
  void stateChanged();
  // The page is to close with `result` (after a delete).
  void closeRequested(bool result);

 private:
  using Action = QCoro::Task<std::optional<PurchaseOrder>> (*)(QPointer<QObject>, QString);
  QCoro::Task<void> _runAction(Action action, QString toast, QString what);
  void _set(bool& flag, bool value);

  QString _orderId;
  std::optional<PurchaseOrder> _order;
  bool _loading = true;
  bool _busy = false;
  bool _editing = false;
  bool _changed = false;
  bool _deleting = false;
  bool _loadFailed = false;
  int _loadRound = 0;
};

}  // namespace tavoro
