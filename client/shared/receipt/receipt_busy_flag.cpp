/*
 * Signals only real changes of a boolean; the setter reaches the flag through a QPointer, which
 * clears on destruction.
 */
#include "shared/receipt/receipt_busy_flag.h"

namespace tavoro {

void ReceiptBusyFlag::setValue(bool value) {
  if (_value == value) return;
  // Stored before the signal, so a listener calling value() reads the new state.
  _value = value;
  emit changed(value);
}

std::function<void(bool)> ReceiptBusyFlag::setter() {
  return [flag = QPointer<ReceiptBusyFlag>(this)](bool value) {
    if (flag) flag->setValue(value);
  };
}

}  // namespace tavoro
