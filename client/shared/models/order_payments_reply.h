#pragma once
// The payments of an order as the payment reads answer them: a bare list, or one under
// "payments" of an object; none is an empty list. Entries that are not objects are skipped; a
// value that is not a list fails the reply (JsonTypeError).
#include <QList>

#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_models.h"

namespace tavoro {

inline QList<OrderPayment> orderPaymentsFromReply(const Json& data) {
  const Json* list = data.is_object() ? fieldValue(data, "payments") : (data.is_null() ? nullptr : &data);
  QList<OrderPayment> payments;
  if (!list) return payments;
  if (!list->is_array()) throw JsonTypeError(QStringLiteral("The payments are not a list"));
  for (const Json& entry : *list)
    if (entry.is_object()) payments.append(OrderPayment::fromJson(entry));
  return payments;
}

}  // namespace tavoro
