// The warranty screen's requests: the store's active policies, and one registration record per
// line and chosen policy sent together. Both go out with the screen as their context.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/counter/order_warranty/order_warranty_models.h"

namespace tavoro {

class OrderWarrantyController : public QObject {
  Q_OBJECT
 public:
  // `screen` is the parent and the requests' context.
  explicit OrderWarrantyController(QObject* screen) : QObject(screen) {}

  // The first 100 active policies by name; a failure propagates.
  QCoro::Task<QList<OrderWarrantyPolicy>> activePolicies() const;
  // Registers `coverage` for `order` from the order's day (see `orderWarrantyRegistrationDate`);
  // true when the server accepts. A failure propagates.
  QCoro::Task<bool> registerCoverage(const Order& order, const QList<OrderWarrantyCoverage>& coverage) const;
};

}  // namespace tavoro
