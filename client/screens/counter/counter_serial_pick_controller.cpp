/*
 * Builds the search body from the variant id and keyword and returns the API call's task, passing
 * the parent picker as a guarded pointer that turns null once the picker is destroyed.
 */
#include "screens/counter/counter_serial_pick_controller.h"

#include "screens/counter/counter_api.h"
#include "screens/counter/counter_picker_rules.h"

namespace tavoro {

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> CounterSerialPickController::searchSerials(
    const Id& variantId, const QString& keyword) const {
  return CounterApi::searchVariantSerialNumbers(QPointer<QObject>(parent()), variantId,
                                                counter_pickers::serialSearchBody(variantId, keyword));
}

}  // namespace tavoro
