#pragma once
// The purchase orders a restock can be booked in against: one order as the picker lists it, and
// the loaded order the restock page receives as its route extra.
#include <QMetaType>
#include <QString>

#include "shared/models/json_id.h"

namespace tavoro {

// One order offered by the picker.
struct RestockPurchaseOrder {
  Id id;
  QString reference;
  QString supplierName;
  int outstandingItemCount = 0;
  double total = 0;

  bool operator==(const RestockPurchaseOrder& other) const = default;
};

// The order to receive against.
struct RestockPurchaseOrderDetails {
  Id id;
  QString reference;
  Id supplierId;
  QString supplierName;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::RestockPurchaseOrderDetails)
