#include "screens/admin/orders/order_details/order_details_controller.h"

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/order_page/order_balance.h"
#include "screens/admin/orders/order_details/order_payment_rules.h"
#include "screens/admin/orders/orders_api.h"
#include "screens/admin/orders/orders_controller.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"

#include <algorithm>

namespace tavoro {


OrderDetailsController::OrderDetailsController(QObject* parent)
    : OrderRecordPageController(OrderPageOptions{.loadFailed = QStringLiteral("Order not found"),
                                                 .notFound = QStringLiteral("Order not found"),
                                                 .failedReadDropsRecord = true,
                                                 .noun = QStringLiteral("order")},
                                parent) {}


bool OrderDetailsController::getIsVoided() const { return order() && orderIsVoidedOrRefunded(&*order()); }

QString OrderDetailsController::getActionType() const {
  switch (orderReceiptActionType(order() ? &*order() : nullptr)) {
    case OrderReceiptActionType::voidOrder: return kVoid;
    case OrderReceiptActionType::refund: return kRefund;
    case OrderReceiptActionType::none: return kNone;
  }
  return kNone;
}

bool OrderDetailsController::canEditCustomer() const {
  const QString status = statusWord();
  if (status != QLatin1String("unpaid") && status != QLatin1String("partially paid")) return false;
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

bool OrderDetailsController::canDiscount() const { return statusWord() == QLatin1String("unpaid"); }

double OrderDetailsController::maxDiscount() const {
  if (!order()) return 0;
  const Order& held = *order();
  const double subTotal = held.subTotal.value_or(0);
  const double room = subTotal + held.tax.value_or(0) + held.shippingFee.value_or(0) - held.paymentReceived.value_or(0);
  return std::clamp(room, 0.0, std::max(0.0, subTotal));
}

void OrderDetailsController::recordTaken(const Order& order) {
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<OrdersController>()) return;
  if (OrdersController* list = locator.find<OrdersController>()) list->updateOrder(order);
}

QCoro::Task<std::optional<Order>> OrderDetailsController::requestRecord(QPointer<QObject> context, QString id) {
  std::optional<Order> read;
  try {
    read = co_await OrdersApi::getOrderById(std::move(context), std::move(id));
  } catch (const ApiException& failure) {
    // Answered without a readable order (the REST client said so): the order on show stays. Any
    // other failure (the order gone, the server down) drops it for "Order not found" and "Retry".
    if (failure.message() != OrdersApi::kUnreadableReply) throw;
  }
  // An answer without an order's id holds no order.
  if (read && read->id.isNone()) read.reset();
  co_return read;
}

QCoro::Task<QList<OrderPayment>> OrderDetailsController::requestPayments(QPointer<QObject> context, QString id) {
  return OrdersApi::getPayments(std::move(context), std::move(id));
}

QCoro::Task<Order> OrderDetailsController::requestPayment(QPointer<QObject> context, QString id, double amount,
                                                          QString methodCode, std::optional<QString> referenceNumber,
                                                          std::optional<QString> notes) {
  return OrdersApi::addPayment(std::move(context), std::move(id), amount, std::move(methodCode), std::move(referenceNumber),
                               std::move(notes));
}

QCoro::Task<Order> OrderDetailsController::requestRemoval(QPointer<QObject> context, QString id, QString paymentId) {
  return OrdersApi::deletePayment(std::move(context), std::move(id), std::move(paymentId));
}

QCoro::Task<bool> OrderDetailsController::_flagChange(bool& flag, QString what, QCoro::Task<Order> request,
                                                      bool reloadsPayments) {
  // An accepted change whose answer was unread is done all the same; one whose outcome is not
  // known is not, and the order was read again before the flag clears.
  const std::optional<OrderChange> outcome =
      co_await runChange(flag, {}, std::move(what), send(std::move(request)), reloadsPayments);
  co_return outcome && *outcome != OrderChange::outcomeUnknown;
}

QCoro::Task<bool> OrderDetailsController::processOrderAction() {
  if (!canSend()) co_return false;
  // The order's age now, not when the page offered the action.
  const QString type = getActionType();
  if (type == kNone) {
    // Too old for either since the page showed the action: nothing is sent, and the page shows
    // the order without it.
    emit orderChanged();
    co_return false;
  }
  const QString id = recordId();
  // A local task rather than a conditional inside the co_await (GCC 12 mishandles the temporaries
  // of a conditional in a coroutine's expression).
  QCoro::Task<Order> request =
      type == kRefund ? OrdersApi::refundOrder(viewContext(), id) : OrdersApi::voidOrder(viewContext(), id);
  co_return co_await _flagChange(_isProcessingAction, type == kRefund ? QStringLiteral("refunding an order")
                                                                      : QStringLiteral("voiding an order"),
                                 std::move(request), false);
}

QCoro::Task<bool> OrderDetailsController::markAsPaid() {
  if (!canSend() || _isMarkingPaid) co_return false;
  // The server records the rest of the balance as a payment: the payments are read again.
  co_return co_await _flagChange(_isMarkingPaid, QStringLiteral("marking an order paid"),
                                 OrdersApi::markAsPaid(viewContext(), recordId()), true);
}

QCoro::Task<bool> OrderDetailsController::applyDiscount(std::optional<QString> discountSource, QString discountType,
                                                        double value) {
  if (!canSend() || _isApplyingDiscount) co_return false;
  co_return co_await _flagChange(
      _isApplyingDiscount, QStringLiteral("applying a discount"),
      OrdersApi::applyDiscount(viewContext(), recordId(), std::move(discountType), value, std::move(discountSource)), true);
}

namespace {

// The customer change's answer as an order; a 401 or a missing store (no answer) fails.
QCoro::Task<Order> orderDetailsCustomerChange(QPointer<QObject> context, QString id, Id customerId) {
  std::optional<Order> changed = co_await OrdersApi::changeCustomer(std::move(context), std::move(id), std::move(customerId));
  if (!changed) throw ApiException(OrdersApi::kNoStoreSelected);
  co_return std::move(*changed);
}

}  // namespace

QCoro::Task<bool> OrderDetailsController::changeCustomer(Id customerId) {
  if (!canSend() || _isChangingCustomer) co_return false;
  // Told by the REST client, or nothing came back (a 401 or no store): the order stays.
  co_return co_await _flagChange(_isChangingCustomer, QStringLiteral("changing the customer"),
                                 orderDetailsCustomerChange(viewContext(), recordId(), std::move(customerId)), false);
}

QCoro::Task<QList<Customer>> OrderDetailsController::searchCustomers(QString query) {
  if (!hasContext()) co_return QList<Customer>{};
  co_return co_await OrdersApi::searchCustomers(viewContext(), query);
}

QCoro::Task<std::optional<QString>> OrderDetailsController::createBillingFromOrder() {
  QPointer<OrderDetailsController> self{this};
  if (!canSend() || _invoiceUnseen) co_return std::nullopt;
  const QString id = recordId();
  try {
    co_return co_await OrdersApi::createBillingFromOrder(viewContext(), id);
  } catch (const RecordMissing&) {
    // Made, but the answer did not name it (the REST client said so).
    if (self) logCaught(QStringLiteral("creating an invoice from order ") + id);
  } catch (const OutcomeUnknown&) {
    // Sent without an answer back: it may have been made (the REST client said so).
    if (self) logCaught(QStringLiteral("creating an invoice from order ") + id);
  }
  if (self) {
    _invoiceUnseen = true;
    emit busyChanged();
  }
  co_return std::nullopt;
}

}  // namespace tavoro
