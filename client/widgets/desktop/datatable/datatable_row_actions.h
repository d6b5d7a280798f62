// The menus of a data-table row: the actions cell's menu and the right-click menu share one item
// look (34 px items, the tone's colour, greyed when disabled). A chosen, enabled action runs one
// frame after its menu has gone; a dismissal or a disabled item runs nothing. The keys move
// through the enabled items (Up, Down, Home, End), Enter or Space chooses the marked one and Escape
// dismisses; a screen reader sees a menu named "Actions" with one item per action, whose press
// chooses it.
#pragma once

#include "widgets/desktop/datatable/datatable_cell.h"
#include "widgets/shared/accessible_parts.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace tavoro {

struct DatatableMenuMetrics {
  static constexpr int width = 196;
  static constexpr int itemHeight = 34;
  static constexpr int verticalPadding = 8;  // above the first and below the last item
  static constexpr int edgeMargin = 8;       // nearest the menu comes to the overlay's edges
  static constexpr int pointerGap = 4;       // between the pointer and the menu
  static constexpr int radius = 14;
  static int height(int actionCount) { return itemHeight * actionCount + 2 * verticalPadding; }
};

// The colour of an action's item text: the tone's, or the primary text at 38 % when disabled.
QColor datatableRowActionColor(const DatatableRowAction& action);

// Top-left of the right-click menu for `actionCount` actions in an overlay of `overlay` size, the
// pointer at `pointer` (overlay coordinates): right of and below the pointer, flipped to the left
// or above where it would come within 8 px of the far edge, then kept 8 px from the edges. Where
// the overlay is too small for that range, the menu is pinned 8 px from the top or left edge.
QPoint datatableContextMenuPosition(QSize overlay, int actionCount, QPoint pointer);

// One open menu on the overlay layer. It deletes itself once closed.
class DatatableRowActionsMenu : public QWidget, public kit::AccessibleParts {
  Q_OBJECT
 public:
  // Opens on `context`'s overlay with its top-left at `overlayPos`; `dividers` draws a line under
  // each item but the last (the right-click menu).
  DatatableRowActionsMenu(QWidget* context, const QList<DatatableRowAction>& actions, QPoint overlayPos,
                          bool dividers);

  const QList<DatatableRowAction>& actions() const { return _actions; }
  // The item under `pos` (menu coordinates), or -1.
  int itemAt(QPoint pos) const;
  QRect itemRect(int index) const;
  // Closes the menu; `index` the chosen item or -1 for a dismissal. Runs the action (enabled,
  // within the list) one frame later.
  void finish(int index);
  // The item the pointer or the keys mark, or -1.
  int markedItem() const { return _hovered; }

  int accessiblePartCount(int parent) const override;
  kit::AccessiblePart accessiblePart(int parent, int index) const override;
  void pressAccessiblePart(int parent, int index) override;
  std::pair<int, int> focusedAccessiblePart() const override;

 signals:
  // The menu has closed; `index` the chosen enabled item, or -1.
  void closed(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Marks the next enabled item from `from` in `step` (wrapping), none when all are disabled.
  void markNext(int from, int step);

  QList<DatatableRowAction> _actions;
  bool _dividers;
  int _hovered = -1;
  bool _finished = false;
};

// Opens the row's right-click menu at `globalPos` on `context`'s overlay. Nothing opens (null) for
// an empty list or an overlay not laid out yet. The menu's `closed` signal marks its end.
DatatableRowActionsMenu* showDatatableContextMenu(QWidget* context, const QList<DatatableRowAction>& actions,
                                                  QPoint globalPos);

// Opens the actions cell's menu under its button (`buttonRect` in `view`'s coordinates): 10 px to
// the left of and 5 px above the button's bottom-left, kept within the overlay.
DatatableRowActionsMenu* showDatatableRowActionsMenu(QWidget* view, const QList<DatatableRowAction>& actions,
                                                     const QRect& buttonRect);

}  // namespace tavoro
