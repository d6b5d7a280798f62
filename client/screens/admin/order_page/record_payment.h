#pragma once
// What the shared payment form (`RecordPaymentDialog`) asks of the page that opens it: the
// balance still due, the store's payment methods and the recording of one payment. The order
// page's controller answers it for an order; the customer and invoice pages answer it for theirs.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/store_settings_models.h"

namespace tavoro {

class RecordPaymentHost {
 public:
  virtual ~RecordPaymentHost() = default;

  // Never negative; 0 sets no upper bound on the amount.
  virtual double paymentBalanceDue() const = 0;
  // The store's enabled methods, or the "Cash" fallback when none is usable; a failed request
  // raises (after the REST client's toast). All three pages answer the store's own.
  virtual QCoro::Task<QList<StorePaymentMethod>> paymentMethods(QPointer<QObject> context);
  // True once the server recorded it; false when it was refused, failed or another one runs.
  // `amount` is the number as entered; the host takes it to cents as it sends it.
  virtual QCoro::Task<bool> recordPayment(std::optional<QString> notes, QString methodCode,
                                          std::optional<QString> referenceNumber, double amount) = 0;
};

}  // namespace tavoro
