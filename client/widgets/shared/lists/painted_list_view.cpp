#include "widgets/shared/lists/painted_list_view.h"

#include <QListView>

namespace tavoro::kit {

void setUpPaintedList(QListView* view, const PaintedListOptions& options) {
  view->setFrameShape(QFrame::NoFrame);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!options.verticalScrollBar) view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setUniformItemSizes(false);
  if (options.focus) view->setFocusPolicy(*options.focus);
  if (options.tracksMouse) view->setMouseTracking(true);
  if (options.hover) view->viewport()->setAttribute(Qt::WA_Hover);
  view->viewport()->setAutoFillBackground(false);
  view->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
}

}  // namespace tavoro::kit
