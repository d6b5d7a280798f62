/*
 * Keeps the draft of a customer return in step with the sales order it is taken from, and sends
 * it. selectOrder() loads an order and empties the draft; the add, update and remove methods then
 * edit lines found by their order line's id and announce the change by signal. Loads are numbered,
 * and an answer that arrives after a newer load has begun, or after the controller is gone, is
 * dropped. submit() runs the checks of _firstProblem() before _body() is built and sent.
 */
#include "screens/admin/create_return/create_customer_return_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/customer_returns/customer_returns_api.h"

namespace tavoro {

// Used by both eligibleOrderItems() and addOrderItem(), so a line handed in directly meets the
// same conditions as a listed one.
bool CreateCustomerReturnController::_offered(const OrderItem& item) {
  return !item.isReturned && returnDraftHasId(item.id) && CustomerReturnDraftLine::quantityBoundOf(item) > 0;
}

std::vector<OrderItem> CreateCustomerReturnController::eligibleOrderItems() const {
  std::vector<OrderItem> eligible;
  if (!_selectedOrder || !_selectedOrder->items) return eligible;
  for (const OrderItem& item : *_selectedOrder->items)
    if (_offered(item) && !_isInDraft(item.id)) eligible.push_back(item);
  return eligible;
}

QCoro::Task<void> CreateCustomerReturnController::selectOrder(QPointer<QWidget> context,
                                                              CustomerReturnOrderOption option) {
  // Remembered before the request starts, so retryLoad() can repeat a load that failed.
  _lastAsked = option;
  QPointer<CreateCustomerReturnController> self{this};
  const int load = _beginLoad();
  std::optional<Order> order;
  try {
    order = co_await CustomerReturnsApi::getOrderById(QPointer<QObject>(context.data()), option.id);
  } catch (...) {
    // The REST client has shown the failure; it reads as no order.
    order.reset();
  }
  // self is tested first because the controller may have been destroyed during the wait. If order
  // A is asked for and then order B, A's late answer ends here and leaves the order, the draft and
  // the loading state to B's load.
  if (!self || !_isLatestLoad(load)) co_return;
  // A failed load passes through here too: the previous order is replaced by none, the error is
  // set and the draft is emptied.
  _selectedOrder = std::move(order);
  _setLoadError(_selectedOrder ? std::nullopt : std::optional<QString>(kLoadFailed));
  emit selectedOrderChanged(_selectedOrder);
  _draftLines.clear();
  emit draftLinesChanged();
  _setLoading(false);
}

bool CreateCustomerReturnController::_isInDraft(const Id& orderItemId) const {
  for (const CustomerReturnDraftLine& line : _draftLines)
    if (line.orderItemId == orderItemId) return true;
  return false;
}

// The pointer leads into _draftLines and holds only until that list changes, so use it at once and
// don't keep it across an add, a removal or a wait.
CustomerReturnDraftLine* CreateCustomerReturnController::_firstLine(const Id& orderItemId) {
  for (CustomerReturnDraftLine& line : _draftLines)
    if (line.orderItemId == orderItemId) return &line;
  return nullptr;
}

void CreateCustomerReturnController::addOrderItem(const OrderItem& item) {
  if (!_offered(item) || _isInDraft(item.id)) return;
  CustomerReturnDraftLine line = CustomerReturnDraftLine::fromOrderItem(item);
  line.condition = kSellable;
  _draftLines.append(std::move(line));
  emit draftLinesChanged();
}

// The loop runs over a separate vector of copies, so it is not disturbed as added lines stop being
// eligible. Adding 3 lines emits draftLinesChanged 3 times.
void CreateCustomerReturnController::addAllEligibleItems() {
  for (const OrderItem& item : eligibleOrderItems()) addOrderItem(item);
}

void CreateCustomerReturnController::updateDraftQty(const Id& orderItemId, double quantity) {
  CustomerReturnDraftLine* line = _firstLine(orderItemId);
  if (!line) return;
  // A line with a serial is set to 1 whatever was asked. Otherwise, with a bound of 4, asking for
  // 9 gives 4; when the clamp returns no value, the old quantity stays. The signal goes out in all
  // these cases, so a view can show the kept number again.
  if (line->carriesSerial()) {
    line->quantity = 1;
  } else if (const std::optional<double> clamped = returnDraftClampQuantity(quantity, line->maxQuantity)) {
    line->quantity = *clamped;
  }
  emit draftLinesChanged();
}

void CreateCustomerReturnController::updateDraftCondition(const Id& orderItemId, const QString& condition) {
  CustomerReturnDraftLine* line = _firstLine(orderItemId);
  if (!line) return;
  line->condition = condition;
  emit draftLinesChanged();
}

void CreateCustomerReturnController::removeDraftLine(const Id& orderItemId) {
  const qsizetype removed =
      _draftLines.removeIf([&](const CustomerReturnDraftLine& line) { return line.orderItemId == orderItemId; });
  if (removed > 0) emit draftLinesChanged();
}

void CreateCustomerReturnController::updateRefundMethod(std::optional<QString> method) {
  _refundMethod = std::move(method);
  emit refundMethodChanged(_refundMethod);
}

double CreateCustomerReturnController::draftTotal() const {
  double total = 0;
  for (const CustomerReturnDraftLine& line : _draftLines) total += line.unitPrice * line.quantity;
  return total;
}

// The first failure wins: with no order and no reason given, the message is kNoOrder. Text of
// nothing but spaces counts as missing.
std::optional<QString> CreateCustomerReturnController::_firstProblem() const {
  if (!_selectedOrder || !returnDraftHasId(_selectedOrder->id)) return kNoOrder;
  if (_draftLines.isEmpty()) return kNoItems;
  if (reason().trimmed().isEmpty()) return kReasonRequired;
  for (const CustomerReturnDraftLine& line : _draftLines)
    if (!line.condition || line.condition->trimmed().isEmpty()) return kConditionRequired;
  return std::nullopt;
}

Json CreateCustomerReturnController::_body() const {
  Json body = Json::object();
  body["order_id"] = _selectedOrder ? _selectedOrder->id.toJson() : Json();
  // customer_id and refund_method are left out altogether when there is nothing to send, while
  // order_id is always written.
  if (_selectedOrder && _selectedOrder->customer && returnDraftHasId(_selectedOrder->customer->id))
    body["customer_id"] = _selectedOrder->customer->id.toJson();
  _putDateAndReason(body);
  if (_refundMethod && !_refundMethod->trimmed().isEmpty()) body["refund_method"] = _refundMethod->trimmed().toStdString();
  _putNotes(body);
  Json items = Json::array();
  for (const CustomerReturnDraftLine& line : _draftLines) items.push_back(line.toPayload());
  body["items"] = std::move(items);
  return body;
}

QCoro::Task<ReturnWrite<CustomerReturn>> CreateCustomerReturnController::submit(QPointer<QWidget> context) {
  if (isSubmitting()) co_return ReturnWrite<CustomerReturn>{};  // one create per return
  if (_refuse(context, _firstProblem())) co_return ReturnWrite<CustomerReturn>{};
  co_return co_await _send<CustomerReturn>(context, _body(), &CustomerReturnsApi::createReturnWrite);
}

QCoro::Task<void> CreateCustomerReturnController::_readSourceAgain(QPointer<QWidget> context) {
  QPointer<CreateCustomerReturnController> self{this};
  if (!_selectedOrder || !returnDraftHasId(_selectedOrder->id)) co_return;
  // The id is copied because _selectedOrder can be replaced while the request is awaited.
  const Id id = _selectedOrder->id;
  const int load = _beginLoad();
  std::optional<Order> fresh;
  try {
    fresh = co_await CustomerReturnsApi::getOrderById(QPointer<QObject>(context.data()), id);
  } catch (...) {
    // Toasted by the REST client; the source shown stays.
    logCaught(QStringLiteral("reading a return's source again"));
  }
  if (!self || !_isLatestLoad(load)) co_return;
  if (fresh) {
    // What the server now holds (lines returned meanwhile show as such); the draft is kept.
    _selectedOrder = std::move(fresh);
    emit selectedOrderChanged(_selectedOrder);
    // The lines themselves are unchanged, but eligibleOrderItems() is worked out from the order
    // and may now give another answer, so views of the draft are told as well.
    emit draftLinesChanged();
  }
  _setLoading(false);
}

QCoro::Task<void> CreateCustomerReturnController::retryLoad(QPointer<QWidget> context) {
  if (!_lastAsked) co_return;
  // The option is passed by value, so selectOrder() can assign _lastAsked again without touching
  // its own argument.
  co_await selectOrder(std::move(context), *_lastAsked);
}

}  // namespace tavoro
