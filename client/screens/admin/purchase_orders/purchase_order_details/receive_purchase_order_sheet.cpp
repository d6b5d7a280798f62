/*
 * Guards against a vanished parent widget, sets the dialog's size and hands the form to the modal
 * frame, whose task carries the result back.
 */
#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_sheet.h"

#include "screens/admin/purchase_orders/purchase_order_details/receive_purchase_order_form.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

QCoro::Task<std::optional<Json>> receiveNotShown() { co_return std::nullopt; }

}  // namespace

QCoro::Task<std::optional<Json>> ReceivePurchaseOrderSheet::show(QPointer<QWidget> context, PurchaseOrder order,
                                                                 ReceiveLines receive) {
  // The QPointer is null once its widget is destroyed, so a late call completes with none. The
  // lambda below owns copies of its arguments.
  if (!context) return receiveNotShown();
  ResponsiveFormModalOptions size;
  size.dialogWidth = ReceivePurchaseOrderForm::kDialogWidth;
  size.dialogMaxHeight = 660;
  return ResponsiveFormModal::show<Json>(
      context.data(),
      [order = std::move(order), receive = std::move(receive)] { return new ReceivePurchaseOrderForm(order, receive); },
      size);
}

}  // namespace tavoro
