#pragma once
// The phone's way of choosing a variant for an order line: the server's variant search in the
// search picker sheet ("Select Product"), each row with its sku and stock, rows already on another
// line of the order shown but not pickable. A tap on a free row answers it at once.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "widgets/shared/forms/search_picker_list.h"

namespace tavoro {

// The picker opened over `context`, `current` marked as chosen; rows held by a line of `form`
// other than `except` are disabled. None when the sheet is closed without a pick (or `form` is
// gone).
QCoro::Task<std::optional<PurchaseOrderOption>> _pickVariantOption(QPointer<QWidget> context,
                                                                   QPointer<PurchaseOrderFormController> form,
                                                                   std::optional<PurchaseOrderOption> current,
                                                                   DraftLinePtr except = nullptr);

// The picker row's trailing stock: the known quantity (secondary colour) over the availability
// text (in its tone); the availability alone in its tone; none without either.
std::optional<PickerTrailing> purchaseOrderPickerStock(const PurchaseOrderOption& variant);

}  // namespace tavoro
