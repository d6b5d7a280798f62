#pragma once
// A sale: the order with its amounts and words, its lines and the payments recorded against it.
// Money is in the company currency; status and payment words are kept as the server sends them.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/customer_models.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

// One order line. Its product, variant, brand, unit and serial texts are resolved from flat keys
// or from the nested "item_product" / "item_variant" / "unit" / "serial_number_ref" objects.
struct OrderItem {
  Id id;
  Id orderId;
  Id productId;
  Id variantId;
  Id stockId;
  Id serialNumberId;
  std::optional<QString> sku;
  std::optional<QString> name;  // as stored, untrimmed
  std::optional<QString> description;
  std::optional<QString> productName;
  std::optional<QString> variant;
  std::optional<QString> brand;
  std::optional<QString> unitName;
  std::optional<QString> serialNumber;
  std::optional<double> price;
  std::optional<qint64> quantity;
  std::optional<double> total;
  bool isDeleted = false;
  bool isReturned = false;
  bool isCompleted = false;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static OrderItem fromJson(const Json& json);
  Json toJson() const;

  // Product name, else line name, else variant (trimmed); "—" when all are empty.
  QString displayName() const;
  // The caption under the title: the variant, or the line name without its "Product · " prefix,
  // when it says more than the title.
  std::optional<QString> displayVariant() const;
  QString fullDisplayName() const;
  QString unitLabel() const;
};

// A payment recorded against an order (read only).
struct OrderPayment {
  Id id;
  std::optional<QString> orderId;
  double amount = 0;
  std::optional<QString> paymentMethod;
  std::optional<QString> referenceNumber;
  std::optional<QString> notes;
  std::optional<QDateTime> paidAt;
  std::optional<QString> createdBy;  // the recording user's name

  static OrderPayment fromJson(const Json& json);
};

struct Order {
  Id id;
  std::optional<QString> reference;
  std::optional<QString> customerId;
  std::optional<QString> cashierId;
  Id storeId;
  std::optional<double> amount;
  std::optional<double> discount;
  std::optional<double> tax;
  std::optional<double> shippingFee;
  std::optional<double> subTotal;
  std::optional<double> total;
  std::optional<double> paymentReceived;
  std::optional<double> changeAmount;
  std::optional<QString> transactionType;
  std::optional<QString> paymentMethod;
  std::optional<QString> paymentReference;
  std::optional<QString> status;
  std::optional<QString> currency;
  std::optional<QString> notes;
  bool isDeleted = false;
  std::optional<QString> discountSource;
  std::optional<QString> discountCode;
  std::optional<QString> discountType;
  std::optional<double> discountRate;
  bool isPreOrder = false;
  std::optional<QString> paymentStatus;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<Customer> customer;
  std::optional<User> cashier;
  std::optional<std::vector<OrderItem>> items;

  static Order fromJson(const Json& json);
  // Leaves out the discount code, customer, cashier and lines.
  Json toJson() const;
  Order copyWith(const Customer& newCustomer) const;
};

// The order of an order reply: the non-null "order" member of an object, else the data itself;
// it must be an object with an id (JsonTypeError otherwise), so an answer without its order never
// reads as a blank one.
Order orderFromReply(const Json& data);

}  // namespace tavoro
