#pragma once
// The rule of a typed price that may be zero: "Price is required" when blank, "Enter a valid price"
// when it is no finite number, "Price must be zero or greater" when negative; none when valid.
#include <QString>

#include <optional>

namespace tavoro {

std::optional<QString> validatePriceInput(const QString& text);

}  // namespace tavoro
