#pragma once
// The 46 px full-width buttons of an order's actions under the compact Details cards, as the
// store's order and a customer's order show them: a filled button for the primary action, the
// others outlined (in red when destructive), each with its icon, turning while its change runs.
// Objects `namePrefix` + the action's key; a press calls `onAction` with the key.
#include <QList>
#include <QString>

#include <functional>

#include "screens/admin/order_page/order_action_rules.h"

class QLayout;

namespace tavoro {

void addOrderActionButtons(QLayout* layout, const QList<OrderAction>& actions, const QString& namePrefix,
                           const std::function<void(const QString& key)>& onAction);

}  // namespace tavoro
