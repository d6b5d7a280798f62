#pragma once
// Picks the sales order whose sold lines get warranties: a searchable list of the store's orders,
// a centred dialog with desktop chrome and a bottom sheet otherwise. Answers the picked order, or
// none when dismissed.
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

// One listed order.
struct WarrantyOrderOption {
  Id orderId;  // as received; the caller uses its text form
  QString reference;  // trimmed; "Order" when missing or blank
  std::optional<QString> customerName;
  std::optional<QString> status;
  std::optional<double> total;

  static WarrantyOrderOption fromOrder(const Order& order);
};

class SelectWarrantyOrderDialog {
 public:
  static QCoro::Task<std::optional<WarrantyOrderOption>> show(QWidget* context);
};

}  // namespace tavoro
