/*
 * Builds the sidebar and the page for one payment from the same section texts, title and subtitle,
 * and runs the deletion that both offer. Each view works on its own copy of the payment, so its
 * texts stay as built while the controller's list changes. The delete button holds the controller
 * through a QPointer and its coroutine checks again after a wait, because the view or the
 * controller can be destroyed while the dialog or the request is pending. An accepted deletion
 * closes the route around the button, which lets the awaiting show() finish.
 */
#include "screens/admin/orders/order_details/widgets/order_payment_details.h"

#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/detail/detail_text_rows.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

namespace {

const QColor kPaymentDeleteRed(0xFFE53935);

QString paymentDetailsTitle(const OrderPayment& payment) { return FormatHelper::currency(payment.amount); }

// A method made only of spaces trims to nothing and gets the dash, just as a missing one does; "
// GCash " becomes "GCash".
QString paymentDetailsSubtitle(const OrderPayment& payment) {
  const QString method = payment.paymentMethod.value_or(QString()).trimmed();
  return method.isEmpty() ? QStringLiteral("\u2014") : method;
}

}  // namespace

// Blank values leave here as empty strings; the dash shown for them is not inserted at this level.
std::vector<DetailSectionText> orderPaymentDetailSections(const OrderPayment& payment) {
  // Presence is tested before validity because the second test dereferences the optional. A date
  // that is present but invalid also gives empty text instead of going to the formatter.
  const QString date = payment.paidAt && payment.paidAt->isValid() ? FormatHelper::dateTime(payment.paidAt) : QString();
  return {
      {QStringLiteral("Payment"),
       {{QStringLiteral("Amount"), FormatHelper::currency(payment.amount)},
        {QStringLiteral("Method"), payment.paymentMethod.value_or(QString())},
        {QStringLiteral("Reference"), payment.referenceNumber.value_or(QString())},
        {QStringLiteral("Date"), date}}},
      {QStringLiteral("Audit"),
       {{QStringLiteral("Recorded By"), payment.createdBy.value_or(QString())},
        {QStringLiteral("Notes"), payment.notes.value_or(QString())}}},
  };
}

// The texts are computed once, here, and the payment is not kept, so the reference need only live
// through the constructor.
OrderPaymentDetailsContent::OrderPaymentDetailsContent(const OrderPayment& payment, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("order_payment_details_content"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      new QuickViewSidebarCards(detailTextCards(orderPaymentDetailSections(payment), ColorsConfig::dynamicTextPrimary())));
}

// ---- delete ---------------------------------------------------------------------------------

OrderPaymentDeleteAction::OrderPaymentDeleteAction(OrderPayment payment, OrderDetailsController* controller,
                                                   int minSide, QWidget* parent)
    : CompactIconButton(AppIcon::deleteBin, 20, minSide, parent), _payment(std::move(payment)), _controller(controller) {
  setObjectName(QStringLiteral("order_payment_delete_button"));
  setAccessibleName(QStringLiteral("Delete payment"));
  setToolTip(QStringLiteral("Delete payment"));
  setIconColor(kPaymentDeleteRed);
  QPointer<OrderPaymentDeleteAction> self{this};
  // Ignores clicks while a delete request runs. During the question the flag is still false, so
  // _delete() tests it once more after the answer.
  connect(this, &CompactIconButton::clicked, this, [self] {
    if (self && !self->_deleting) runDetached(self->_delete(), QStringLiteral("deleting an order payment"));
  });
}

QString OrderPaymentDeleteAction::question() const {
  return QStringLiteral("This removes ") + FormatHelper::currency(_payment.amount) +
         QStringLiteral(" from the order and recalculates its status. This can't be undone.");
}

// Flag, spinner and enabled state change together, so isDeleting() agrees with what the button
// shows.
void OrderPaymentDeleteAction::setDeleting(bool deleting) {
  _deleting = deleting;
  setBusy(deleting);
  setEnabled(!deleting);
}

QCoro::Task<void> OrderPaymentDeleteAction::_delete() {
  // This pointer lives in the coroutine frame, so it can still be tested after the button itself
  // is gone.
  QPointer<OrderPaymentDeleteAction> self{this};
  if (_deleting || !_controller) co_return;
  const QString title = QStringLiteral("Delete payment?");
  const QString message = question();
  const std::optional<bool> confirmed = co_await showWarningDialog(this, title, message);
  // The self test must come first, since _deleting is a member. A dialog that ends without an
  // answer counts as a no. The flag is tested again because another call could have been confirmed
  // while this question was open.
  if (!self || !confirmed.value_or(false) || _deleting) co_return;
  QPointer<OrderDetailsController> controller = _controller;
  if (!controller) co_return;
  setDeleting(true);
  // Copied to the frame so that the id outlives the button if the view closes during the request.
  const Id id = _payment.id;
  const bool deleted = co_await controller->deletePayment(id);
  if (!self) co_return;
  setDeleting(false);
  // Comes last because closing can destroy this button. The result is a bool, the type that the
  // sidebar and page await.
  if (deleted) closeRouteOf(this, std::any(true));
}

// ---- sidebar --------------------------------------------------------------------------------

OrderPaymentDetailsSidebarBody::OrderPaymentDetailsSidebarBody(OrderPayment payment, OrderDetailsController* controller,
                                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("order_payment_details_sidebar"));
  // The payment is copied here, not moved, because the title, subtitle and content below still
  // read it.
  _delete = new OrderPaymentDeleteAction(payment, controller, QuickViewSidebarHeader::compactCloseSide);
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::payments;
  config.title = paymentDetailsTitle(payment);
  config.subtitle = paymentDetailsSubtitle(payment);
  config.actions << _delete;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      new QuickViewSidebarScaffold(new QuickViewSidebarHeader(std::move(config)), new OrderPaymentDetailsContent(payment)));
}

// The bool that the panel closes with is dropped: by then the deletion has already gone through
// the controller.
QCoro::Task<void> OrderPaymentDetailsSidebar::show(QWidget* context, OrderDetailsController* controller,
                                                   OrderPayment payment) {
  auto* body = new OrderPaymentDetailsSidebarBody(std::move(payment), controller);
  AppRightSidebarOptions options;
  // The body brings its own quick-view header, so the panel's would be a second one.
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  (void)co_await AppRightSidebar::show<bool>(context, body, std::move(options));
}

// ---- page -----------------------------------------------------------------------------------

OrderPaymentDetailsScreen::OrderPaymentDetailsScreen(OrderPayment payment, OrderDetailsController* controller,
                                                     QWidget* parent)
    : OrderPaymentDetailsScreen(payment, new OrderPaymentDeleteAction(payment, controller), parent) {}

// Delegation target that receives a finished action. The base class is constructed before _delete
// and needs the action in its list, so the button must exist beforehand for both to refer to the
// same object.
OrderPaymentDetailsScreen::OrderPaymentDetailsScreen(OrderPayment payment, OrderPaymentDeleteAction* action,
                                                     QWidget* parent)
    : QuickViewDetailsScreen({paymentDetailsTitle(payment), paymentDetailsSubtitle(payment), nullptr, {action},
                              new OrderPaymentDetailsContent(payment)},
                             parent),
      _delete(action) {
  setObjectName(QStringLiteral("order_payment_details_screen"));
}

QCoro::Task<void> OrderPaymentDetailsScreen::show(QWidget* context, OrderDetailsController* controller,
                                                  OrderPayment payment) {
  // Tested before the page is created, so a null context leaves no page without an owner.
  if (!context) co_return;
  auto* page = new OrderPaymentDetailsScreen(std::move(payment), controller);
  (void)co_await QuickViewDetailsScreen::push<bool>(context, page);
}

}  // namespace tavoro
