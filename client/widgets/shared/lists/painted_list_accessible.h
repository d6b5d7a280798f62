#pragma once
// What a screen reader sees of a painted list (over AT-SPI as in the program): the list, one item
// per row, named by the row's `Qt::AccessibleTextRole` (else its display text) and described by
// its `Qt::AccessibleDescriptionRole`, and under each item the controls painted in it
// (`ListRoles::accessibleControls`) as buttons whose press does what a click on them does. An item
// says it has the focus only while the list has the keyboard focus and the item is current (the
// toolkit's own items say so whenever they are current, so a list the focus left still claimed
// it). An item's press does what Enter does on it, in a list with the painted list keys.
//
// `setUpPaintedList` and `setUpPaintedListKeys` call it; a list view whose class has an accessible
// interface of its own (registered for its class name) keeps that one.

class QListView;

namespace tavoro::kit {

void usePaintedListAccessible(QListView* view);

}  // namespace tavoro::kit
