#pragma once
// Cart sums shared by the cart views, the checkout and the controller.
#include <QList>

#include "screens/counter/counter_models.h"

namespace tavoro {

// Sum of the line amounts (unit price at `wholesale` times quantity) in line order, unrounded.
double counterCartTotal(const QList<CartItem>& lines, bool wholesale);
// Sum of the line quantities.
qint64 counterCartCount(const QList<CartItem>& lines);

}  // namespace tavoro
