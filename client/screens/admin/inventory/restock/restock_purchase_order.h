#pragma once
// The purchase orders a restock can be booked in against: one order as the picker lists it, and
// the loaded order (with its lines) the restock page receives as its route extra. Texts and
// numbers from the server are read leniently, except an amount that is there but cannot be read
// ("NaN", "1e309", "abc"), which fails the order rather than reading as 0.
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/variant_models.h"

namespace tavoro {

// One order offered by the picker.
struct RestockPurchaseOrder {
  Id id;
  QString reference;     // "reference", else "#" + the id's text
  QString supplierName;  // the supplier object's "name"
  qint64 outstandingItemCount = 0;
  double total = 0;

  static RestockPurchaseOrder fromJson(const Json& json);
  // The supplier name (unless empty or "—") and "1 item" / "N items", joined by " · ".
  QString subtitle() const;

  bool operator==(const RestockPurchaseOrder& other) const {
    return id == other.id && reference == other.reference && supplierName == other.supplierName &&
           outstandingItemCount == other.outstandingItemCount && total == other.total;
  }
};

// One line of a loaded order.
struct RestockPurchaseOrderItem {
  Id id;         // the purchase-order line; the receipt sends it back
  Id variantId;  // "variant_id", else the variant object's "id"
  qint64 orderedQuantity = 0;
  qint64 receivedQuantity = 0;
  double costPrice = 0;
  QString variantName;
  QString productName;
  QString brandName;
  std::optional<Variant> variant;

  static RestockPurchaseOrderItem fromJson(const Json& json);
  // Ordered less received, never below 0.
  qint64 remainingQuantity() const;
  // The catalogue display name of brand, product and variant; the variant name, else "Item".
  QString displayName() const;
};

// The order to receive against.
struct RestockPurchaseOrderDetails {
  Id id;
  QString reference;  // empty when not sent
  Id supplierId;      // none without a supplier object
  QString supplierName;
  QList<RestockPurchaseOrderItem> items;

  // Fails (JsonTypeError) when "items" is present and not a list, or holds an element that is
  // not an object.
  static RestockPurchaseOrderDetails fromJson(const Json& json);
  // The lines with something left to receive and a variant record, in order.
  QList<RestockPurchaseOrderItem> outstandingItems() const;
  // The lines that are not outstanding (fully received, or without a variant record).
  qint64 unusableItemCount() const;
};

// The lenient readers (also for the tests): nothing gives the empty text, anything else its text
// form trimmed; nothing gives 0, a number as it is, a text the number it spells (else the order
// fails, JsonTypeError); nothing
// gives none, an integer as it is, a fraction cut toward zero, a text read as an integer, else as a
// number cut toward zero, else none.
QString restockOrderText(const Json* value);
double restockOrderNumber(const Json* value);
std::optional<qint64> restockOrderInteger(const Json* value);

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::RestockPurchaseOrderDetails)
