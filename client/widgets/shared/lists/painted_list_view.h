#pragma once
// The set-up every painted list shares: the rows are drawn by a delegate on the page's own
// background, so the view has no frame, a see-through viewport, no selection rectangle and no
// horizontal scroll bar, and scrolls by pixels (rows have their own heights).
#include <Qt>

#include <optional>

class QListView;

namespace tavoro::kit {

struct PaintedListOptions {
  bool verticalScrollBar = true;  // off for a list as tall as its rows (the page scrolls)
  bool tracksMouse = false;       // `entered` for a hand cursor or hovered rows
  bool hover = false;             // hover events repaint the row under the pointer
  std::optional<Qt::FocusPolicy> focus;  // none: the view's own
};

void setUpPaintedList(QListView* view, const PaintedListOptions& options = {});

}  // namespace tavoro::kit
