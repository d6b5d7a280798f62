#pragma once
// Opening one order of the queue: on phones the order's details bottom sheet, with desktop chrome
// its right sidebar. Both show the order as the queue holds it and hand every order the server
// returns (a line or the whole order completed) to `onUpdate`, which the screens bind to
// `KitchenController::updateOrder`; `readOnly` (the Completed tab) offers no completion.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "shared/models/order_models.h"

namespace tavoro {

enum class KitchenOrderView { sheet, sidebar };

// Completes when the view closes. Callers do not wait for it: they start it on its own.
QCoro::Task<void> kitchenOpenOrder(QPointer<QWidget> context, Order order, KitchenOrderView view, bool readOnly,
                                   std::function<void(const Order&)> onUpdate);

}  // namespace tavoro
