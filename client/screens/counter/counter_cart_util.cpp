/*
 * Sums a cart in one pass per figure, amounts as doubles and quantities as 64-bit integers; an
 * empty cart gives zero for both.
 */
#include "screens/counter/counter_cart_util.h"

namespace tavoro {

double counterCartTotal(const QList<CartItem>& lines, bool wholesale) {
  double total = 0;
  for (const CartItem& line : lines) total += line.unitPriceFor(wholesale) * static_cast<double>(line.quantity);
  return total;
}

qint64 counterCartCount(const QList<CartItem>& lines) {
  qint64 count = 0;
  for (const CartItem& line : lines) count += line.quantity;
  return count;
}

}  // namespace tavoro
