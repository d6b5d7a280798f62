#pragma once
// The counter's warranty calls, under "/admin/<store>/counter/warranties" for the store selected
// when the call starts. Errors are toasted (the server's message), successes are not. Without a
// store no request goes out: the policy search gives no policies and registering fails with
// "No store selected".
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/counter/order_warranty/order_warranty_models.h"

namespace tavoro {

class OrderWarrantyApi {
 public:
  // POST "policies/search" for the first 100 active policies by name. Elements of the reply's
  // "data" list that are not objects are skipped; data that is not an object, or holds no
  // "data", gives no policies; a "data" that is not a list fails. A 401 gives no policies; any
  // other failure throws.
  static QCoro::Task<QList<OrderWarrantyPolicy>> searchActivePolicies(QPointer<QObject> context);
  // POST "registrations" {"registrations": records}, all in one request; an empty list is true at
  // once without one. True when the server accepts; a 401 gives false; any other failure throws.
  static QCoro::Task<bool> createRegistrations(QPointer<QObject> context, Json records);

  // The six keys of the policy search.
  static Json policySearchBody();
  // "/admin/<store>/counter/warranties", none without a selected store.
  static std::optional<QString> _base();
};

}  // namespace tavoro
