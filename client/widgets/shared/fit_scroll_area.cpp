/*
 * Makes a scroll area whose preferred height follows its content, by answering height-for-width
 * queries from the content and asking for a new layout when the content's own layout changes.
 */
#include "widgets/shared/fit_scroll_area.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

namespace tavoro {

FitScrollArea::FitScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidget(content);
  viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  content->installEventFilter(this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int FitScrollArea::heightForWidth(int width) const {
  QWidget* content = widget();
  if (!content) return 0;
  // The margins come off the width before the content is measured and go back onto the height
  // below.
  const int w = qMax(0, width - contentsMargins().left() - contentsMargins().right());
  int h = content->hasHeightForWidth() ? content->heightForWidth(w) : content->sizeHint().height();
  if (QLayout* layout = content->layout(); layout && layout->hasHeightForWidth()) h = layout->totalHeightForWidth(w);
  return h + contentsMargins().top() + contentsMargins().bottom();
}

QSize FitScrollArea::sizeHint() const {
  QWidget* content = widget();
  const int w = content ? content->sizeHint().width() : 0;
  // Before the first layout the width is 0, so the content's preferred width stands in.
  return {w, heightForWidth(width() > 0 ? width() : w)};
}

// A zero minimum lets the parent squeeze the area below its content's height, which is when it
// scrolls.
QSize FitScrollArea::minimumSizeHint() const {
  return {0, 0};
}

bool FitScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace tavoro
