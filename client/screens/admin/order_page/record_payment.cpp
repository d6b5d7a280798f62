/*
 * Supplies the default payment methods of a host: it awaits the store's list, keeps the enabled
 * entries in their order and puts the fallback list in place of an empty result.
 */
#include "screens/admin/order_page/record_payment.h"

#include "shared/helpers/checkout_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

QCoro::Task<QList<StorePaymentMethod>> RecordPaymentHost::paymentMethods(QPointer<QObject> context) {
  const QList<StorePaymentMethod> loaded = co_await StoreBootstrapApi::getStorePaymentMethods(std::move(context));
  QList<StorePaymentMethod> enabled;
  for (const StorePaymentMethod& method : loaded)
    if (method.isEnabled) enabled << method;
  co_return enabled.isEmpty() ? checkout_rules::fallbackMethods() : enabled;
}

}  // namespace tavoro
