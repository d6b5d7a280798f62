// What the desktop counter's search field does with Enter: search the catalogue, or read the text
// as a scanned code. Stored by name under "counter_input_mode".
#pragma once

#include <QString>

#include <optional>

namespace tavoro {

enum class CounterInputMode { search, barcode };
inline const QString kCounterInputModeKey = QStringLiteral("counter_input_mode");

// "search" / "barcode".
QString counterInputModeName(CounterInputMode mode);
// The mode whose name equals the text exactly; any other text, "Barcode" included, or none is
// search.
CounterInputMode counterInputModeFromName(const std::optional<QString>& name);
// "Search" / "Barcode".
QString counterInputModeLabel(CounterInputMode mode);

}  // namespace tavoro
