#pragma once
// The set-up every painted list shares: the rows are drawn by a delegate on the page's own
// background, so the view has no frame, a see-through viewport, no selection rectangle and no
// horizontal scroll bar, and scrolls by pixels (rows have their own heights).
//
// And the keyboard every painted list or grid shares (`setUpPaintedListKeys`, or `keys` of
// `setUpPaintedList`): the view takes the focus by Tab, the arrows move the current item (in two
// directions in a grid), Enter, Return and Space activate the current item exactly as a click
// does, focusing a view without a current item makes its first item current, and while the view
// has the keyboard focus the kit draws a ring over the current item, so no delegate paints a
// focus look of its own.
#include <QMargins>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

class QAbstractItemView;
class QListView;
class QWidget;

namespace tavoro::kit {

struct PaintedListKeys {
  // What Enter, Return and Space do to the current item. None: the view emits `clicked(current)`,
  // so a view's click handler is the one path for both. A view that reads clicks itself (a
  // mouseReleaseEvent, a delegate's editorEvent) passes the function its click calls.
  std::function<void(const QModelIndex&)> activate;
  // What a press on a control painted in a row does (a row's `ListRoles::accessibleControls`, by
  // its zone name), the same function the click on that zone calls: a screen reader's press.
  std::function<void(const QModelIndex&, const QString& zone)> activateZone;
  // The ring's corner, and where it lies inside the item's rect (rows painted with a margin).
  int radius = 14;
  QMargins inset;
  // Where rows differ (a gap under all but the last): the ring's rect from the item's rect, in
  // place of `inset`.
  std::function<QRect(const QModelIndex&, const QRect&)> markRect;
  // A table: the ring goes round the current row rather than the current cell.
  bool wholeRow = false;
};

struct PaintedListOptions {
  bool verticalScrollBar = true;  // off for a list as tall as its rows (the page scrolls)
  bool tracksMouse = false;       // `entered` for a hand cursor or hovered rows
  bool hover = false;             // hover events repaint the row under the pointer
  std::optional<Qt::FocusPolicy> focus;  // none: the view's own
  // The keyboard above (its focus policy wins over `focus`); none leaves the view's keys as
  // they are.
  std::optional<PaintedListKeys> keys;
};

void setUpPaintedList(QListView* view, const PaintedListOptions& options = {});

// The keyboard of a painted list, grid or table (see above). The view gets Qt::StrongFocus. Called
// again on the same view, the new keys replace the old.
void setUpPaintedListKeys(QAbstractItemView* view, PaintedListKeys keys = {});

// Does what Enter on `index` does (the view's `activate`, else its `clicked`); false for a view
// without the painted list keys or a disabled item.
bool activatePaintedListItem(QAbstractItemView* view, const QModelIndex& index);
// Does what a click on the zone `zone` of `index` does (`activateZone`); false when the view
// has none.
bool activatePaintedListZone(QAbstractItemView* view, const QModelIndex& index, const QString& zone);
// Whether the view was set up as a painted list (with or without its keys).
bool isPaintedList(const QAbstractItemView* view);

// The ring over the current item, for tests and views that look for it: null before
// `setUpPaintedListKeys`. It is a child of the view's viewport, visible only while the view has
// the focus and an item is current.
QWidget* paintedListFocusMark(const QAbstractItemView* view);

}  // namespace tavoro::kit
