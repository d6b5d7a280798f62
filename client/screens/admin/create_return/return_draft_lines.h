#pragma once
// The lines of a return being put together: one sales-order line (customer return) or one
// goods-receipt line with its picked serials (supplier return), and the request items each sends.
// Plain values; the controllers own and change them.
#include <QList>
#include <QString>

#include <optional>

#include "screens/admin/returns_common/return_sources.h"
#include "screens/admin/supplier_returns/supplier_return_serial_selection.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

// A line total as it goes into a request body: rounded to cents, halves away from zero. Unit
// prices and costs go at their full value.
double returnDraftCents(double value);
// True for an id that is present and not blank.
bool returnDraftHasId(const Id& id);
// A quantity asked for a line of this bound: 1..bound; a bound between 0 and 1 is the only
// quantity. None for a value that is not a number.
std::optional<double> returnDraftClampQuantity(double value, double bound);
// The number of serials a picker may take for `remaining` units: remaining rounded (halves away
// from zero), at least 1, at most remaining rounded up.
int returnDraftPickLimit(double remaining);

struct CustomerReturnDraftLine {
  Id orderItemId;
  Id productId;
  Id variantId;
  Id stockId;
  Id serialNumberId;
  std::optional<QString> serialNumber;  // as received
  QString productName;
  std::optional<QString> variantLabel;
  double maxQuantity = 1;
  double unitPrice = 0;
  double quantity = 1;
  std::optional<QString> condition;

  static CustomerReturnDraftLine fromOrderItem(const OrderItem& item);
  // The price when above 0; else total / quantity when both are there and the quantity is at
  // least 1; else the price as received, 0 without one.
  static double unitPriceOf(const OrderItem& item);
  // A serial-number id, or a serial number not blank once trimmed.
  static bool itemCarriesSerial(const OrderItem& item);
  // The line's quantity bound: its quantity, 1 without one.
  static double quantityBoundOf(const OrderItem& item);

  bool carriesSerial() const;
  // "order_item_id", "product_id", "variant_id", "stock_id", "serial_number_id", "serial_number",
  // "product_name", "quantity", "unit_price" (its full value), "total" (unit price × quantity, to
  // cents), "condition"; the optional ones when there.
  Json toPayload() const;
};

struct SupplierReturnDraftLine {
  Id goodsReceiptItemId;
  Id productId;
  Id variantId;
  bool isSerialized = false;
  QString productName;
  std::optional<QString> variantLabel;
  double maxQuantity = 1;
  double costPrice = 0;
  double quantity = 1;
  std::optional<QString> condition;
  QList<SupplierReturnSerialSelection> serials;

  static SupplierReturnDraftLine fromReceiptItem(const SupplierReturnReceiptItem& item,
                                                 const QList<SupplierReturnSerialSelection>& serials = {});

  // The serialized line's quantity for `count` serials: count within 0..maxQuantity rounded up
  // (each serial is one unit).
  double quantityForSerials(qsizetype count) const;
  // One item per serial of a serialized line that has some, else one item for the line.
  QList<Json> toPayloadItems() const;
};

}  // namespace tavoro
