/*
 * Ties the store-change slot and the cart sync to the controller's life: onInit takes both,
 * onClose releases them and cancels the suggestion timer.
 */
#include "screens/counter/counter_controller.h"

#include "locator.h"
#include "shared/services/session_api.h"

namespace tavoro {

void CounterController::onInit() {
  CounterSession::setStoreChangedHandler(&CounterController::_clearOnStoreChanged, this);
  _startCartSync();
}

void CounterController::onClose() {
  CounterSession::clearStoreChangedHandler(this);
  _cancelSuggestionTimer();
  _stopCartSync();
}

// Static, so nothing here reads the controller once the registry has dropped it.
QCoro::Task<void> CounterController::_clearOnStoreChanged() {
  Locator::instance().remove<CounterController>({}, true);
  co_return;
}

}  // namespace tavoro
