#pragma once
// A customer return: goods taken back from a sales order, with how the customer was refunded.
// Read-only values made from replies; decoding never fails. Texts are kept untrimmed; the
// display values trim them and show "—" for blanks.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "screens/admin/returns_common/return_rules.h"
#include "screens/admin/returns_common/return_status.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

struct CustomerReturnItem {
  Id id;
  std::optional<QString> productName;
  std::optional<QString> serialNumber;
  double quantity = 0;
  std::optional<double> unitPrice;
  double total = 0;
  std::optional<QString> condition;
  std::optional<QString> reason;
  std::optional<QString> notes;

  static CustomerReturnItem fromJson(const Json& json);
  // The trimmed product name, "Item" when blank.
  QString nameDisplay() const;
};

struct CustomerReturnCustomer : ReturnPartyFields<CustomerReturnCustomer> {};

struct CustomerReturnOrder {
  Id id;
  std::optional<QString> reference;
  std::optional<QString> status;
  std::optional<double> total;

  static CustomerReturnOrder fromJson(const Json& json);
};

struct CustomerReturnCreatedBy : ReturnCreatedByFields<CustomerReturnCreatedBy> {};

struct CustomerReturn {
  Id id;
  std::optional<QString> code;
  std::optional<QString> status;
  Id customerId;
  Id orderId;
  std::optional<QDateTime> returnDate;
  std::optional<QString> reason;
  std::optional<QString> refundMethod;
  double subtotal = 0;
  double total = 0;
  double refundAmount = 0;
  std::optional<QString> notes;
  qint64 itemCount = 0;
  std::vector<CustomerReturnItem> items;
  std::optional<CustomerReturnCustomer> customer;
  std::optional<CustomerReturnOrder> order;
  std::optional<CustomerReturnCreatedBy> createdBy;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static CustomerReturn fromJson(const Json& json);

  QString codeDisplay() const;
  QString customerDisplayName() const;
  QString orderDisplayReference() const;
};

}  // namespace tavoro
