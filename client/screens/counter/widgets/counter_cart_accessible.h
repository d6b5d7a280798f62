// What a screen reader sees of a cart list: the list, one item per cart line (named by its title,
// described by its quantity and amounts), and under each line its painted controls as buttons
// ("Increase quantity of Mineral Water", "Decrease quantity of …", "Remove …", and the serial
// field, unit and price where they react), whose press action runs what a click on them runs.
#pragma once

#include <QString>

namespace tavoro {

class CartItem;
class CounterCartLineList;

// The accessible text of a line: its title, quantity, unit price and total.
QString counterCartLineSummary(const CartItem& line, bool wholesale);

// Registers the cart lists' accessible interfaces (once) and tells a screen reader where the key
// focus goes inside `list` (the list's constructor calls it).
void installCounterCartAccessible(CounterCartLineList* list);

}  // namespace tavoro
