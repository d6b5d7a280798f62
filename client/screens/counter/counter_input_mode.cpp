/*
 * Converts the counter's input mode to its stored name and its display label, and reads a stored
 * name back, with search as the fallback for both missing and unknown names.
 */
#include "screens/counter/counter_input_mode.h"

namespace tavoro {

QString counterInputModeName(CounterInputMode mode) {
  return mode == CounterInputMode::barcode ? QStringLiteral("barcode") : QStringLiteral("search");
}

CounterInputMode counterInputModeFromName(const std::optional<QString>& name) {
  return name && *name == QLatin1String("barcode") ? CounterInputMode::barcode : CounterInputMode::search;
}

QString counterInputModeLabel(CounterInputMode mode) {
  return mode == CounterInputMode::barcode ? QStringLiteral("Barcode") : QStringLiteral("Search");
}

}  // namespace tavoro
