/*
 * Connects the warranty screen to OrderWarrantyApi, passing the controller's parent as the request
 * context and building the registration records from the order and its chosen coverage.
 */
#include "screens/counter/order_warranty/order_warranty_controller.h"

#include <QDateTime>

#include "screens/counter/order_warranty/order_warranty_api.h"
#include "shared/helpers/warranty_rules.h"

namespace tavoro {

QCoro::Task<QList<OrderWarrantyPolicy>> OrderWarrantyController::activePolicies() const {
  return OrderWarrantyApi::searchActivePolicies(QPointer<QObject>(parent()));
}

QCoro::Task<bool> OrderWarrantyController::registerCoverage(const Order& order,
                                                             const QList<OrderWarrantyCoverage>& coverage) const {
  // Worked out once, so the records of one request share the same day.
  const QDate day = orderWarrantyRegistrationDate(order, QDateTime::currentDateTimeUtc());
  return OrderWarrantyApi::createRegistrations(QPointer<QObject>(parent()), orderWarrantyRecords(order, coverage, day));
}

}  // namespace tavoro
