#include "shared/helpers/price_input_rules.h"

#include <cmath>

namespace tavoro {

std::optional<QString> validatePriceInput(const QString& text) {
  const QString value = text.trimmed();
  if (value.isEmpty()) return QStringLiteral("Price is required");
  bool ok = false;
  const double price = value.toDouble(&ok);
  // "inf" and "nan" read as numbers but are no price.
  if (!ok || !std::isfinite(price)) return QStringLiteral("Enter a valid price");
  if (price < 0) return QStringLiteral("Price must be zero or greater");
  return std::nullopt;
}

}  // namespace tavoro
