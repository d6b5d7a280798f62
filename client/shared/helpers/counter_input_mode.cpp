/*
 * Turns the counter's input mode into a name and back; a missing or unknown name, even "Barcode"
 * with a capital, reads as search.
 */
#include "shared/helpers/counter_input_mode.h"

namespace tavoro {

QString counterInputModeName(CounterInputMode mode) {
  return mode == CounterInputMode::barcode ? QStringLiteral("barcode") : QStringLiteral("search");
}

CounterInputMode counterInputModeFromName(const std::optional<QString>& name) {
  return name && *name == QLatin1String("barcode") ? CounterInputMode::barcode : CounterInputMode::search;
}

}  // namespace tavoro
