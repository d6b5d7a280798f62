// The quantity text of inventory facts: a whole number without decimals, any other with exactly two.
#pragma once

#include <QString>

namespace tavoro {

QString formatInventoryQty(double quantity);

}  // namespace tavoro
