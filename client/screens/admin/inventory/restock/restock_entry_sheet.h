#pragma once
// How the items of a restock are entered: one by one from the catalogue, read from a supplier's
// receipt or invoice, or booked in against a purchase order. A centred dialog with desktop chrome,
// a bottom sheet otherwise; closing it without a pick gives none.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

enum class RestockEntryMode { manual, scanDocument, purchaseOrder };

class RestockEntrySheet {
 public:
  // The purchase-order choice is offered only to the roles that see purchase orders in a store
  // with the "purchase_orders" module.
  static QCoro::Task<std::optional<RestockEntryMode>> show(QWidget* context);
};

}  // namespace tavoro
