#include "shared/helpers/inventory_qty_format.h"

#include <cmath>

namespace tavoro {

QString formatInventoryQty(double quantity) {
  const bool whole = std::isfinite(quantity) && std::floor(quantity) == quantity;
  QString text = QString::number(quantity, 'f', whole ? 0 : 2);
  // A negative amount that rounds to nothing reads as nothing, not "-0.00".
  if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty()) {
    text.remove(0, 1);
  }
  return text;
}

}  // namespace tavoro
