#pragma once
// The draft of a customer return: the chosen sales order, the order lines taken back (at most one
// draft line per order line), the refund method and the header, and the create request.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/create_return/return_draft_controller.h"
#include "screens/admin/create_return/return_draft_lines.h"
#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/returns_common/return_sources.h"
#include "shared/models/order_models.h"

namespace tavoro {

class CreateCustomerReturnController : public ReturnDraftController {
  Q_OBJECT
 public:
  static inline const QString kLoadFailed = QStringLiteral("Could not load order details");
  static inline const QString kNoOrder = QStringLiteral("Select an order to return");

  using ReturnDraftController::ReturnDraftController;

  const std::optional<Order>& selectedOrder() const { return _selectedOrder; }
  const QList<CustomerReturnDraftLine>& draftLines() const { return _draftLines; }
  const std::optional<QString>& refundMethod() const { return _refundMethod; }

  // The order's lines, in order, that are not returned, have an id, have a quantity above 0 and
  // no draft line yet; worked out on each call.
  std::vector<OrderItem> eligibleOrderItems() const;

  // Loads the order; whatever comes back, the draft lines are gone and the header stays.
  QCoro::Task<void> selectOrder(QPointer<QWidget> context, CustomerReturnOrderOption option);
  // Appends the line as "Sellable"; nothing for a line without an id, a returned one, one with a
  // quantity of 0 or less, or one already in the draft.
  void addOrderItem(const OrderItem& item);
  void addAllEligibleItems();
  // The first draft line of that order line: a line with a serial stays at 1, another takes the
  // value within 1..its bound.
  void updateDraftQty(const Id& orderItemId, double quantity);
  void updateDraftCondition(const Id& orderItemId, const QString& condition);
  // Every draft line of that order line; it becomes eligible again.
  void removeDraftLine(const Id& orderItemId);
  void updateRefundMethod(std::optional<QString> method);

  // Unit price times quantity over the lines, unrounded.
  double draftTotal() const;

  bool _isInDraft(const Id& orderItemId) const;
  // The message of the first failing check, in their order, else none.
  std::optional<QString> _firstProblem() const;
  // The create body in key order.
  Json _body() const;

  // Checks, then posts the body. A call while one runs is ignored (not accepted, nothing sent).
  // Accepted with the created return, or without one when the reply held none; a failed request
  // has shown its toast and passes on as thrown. The draft stays as it was either way.
  QCoro::Task<ReturnWrite<CustomerReturn>> submit(QPointer<QWidget> context);
  QCoro::Task<void> retryLoad(QPointer<QWidget> context) override;

 signals:
  void selectedOrderChanged(const std::optional<Order>& order);
  void refundMethodChanged(const std::optional<QString>& method);


 protected:
  // The chosen source read again after a create that got no answer; the draft stays.
  QCoro::Task<void> _readSourceAgain(QPointer<QWidget> context) override;

 private:
  std::optional<CustomerReturnOrderOption> _lastAsked;
  CustomerReturnDraftLine* _firstLine(const Id& orderItemId);
  static bool _offered(const OrderItem& item);

  std::optional<Order> _selectedOrder;
  QList<CustomerReturnDraftLine> _draftLines;
  std::optional<QString> _refundMethod;
};

}  // namespace tavoro
