/*
 * Shows a content widget as a bottom sheet whose position is worked out by the placement function
 * that open() gives to the route. Dragging and the slide back change just the offset and ask the
 * route for a new layout; the placement then reads that offset together with the route's progress.
 * Letting go either closes the route or animates the offset back to zero.
 */
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"

#include "app/config/timings.h"
#include "widgets/shared/overlay_colors.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavoro {

FittedBottomSheet::FittedBottomSheet(QWidget* content, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bottom_sheet"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
}

void FittedBottomSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QPainterPath path;
  const qreal rad = 14;
  path.moveTo(r.left(), r.bottom() + 1);
  path.lineTo(r.left(), r.top() + rad);
  path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
  path.lineTo(r.right() - rad, r.top());
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
  path.lineTo(r.right(), r.bottom() + 1);
  path.closeSubpath();
  p.fillPath(path, overlay::surface());
}

void FittedBottomSheet::setOffset(double offset) {
  // Never negative, so an upward drag cannot lift the sheet off the bottom edge.
  _offset = std::max(0.0, offset);
  if (auto* route = OverlayRoute::of(this)) route->relayout();
}

void FittedBottomSheet::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  // Otherwise the slide back would keep changing the offset while the pointer drags the sheet.
  if (_snap) _snap->stop();
  _dragging = true;
  _lastY = event->globalPosition().y();
}

void FittedBottomSheet::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) {
    event->ignore();
    return;
  }
  event->accept();
  const qreal y = event->globalPosition().y();
  setOffset(_offset + (y - _lastY));
  _lastY = y;
}

void FittedBottomSheet::mouseReleaseEvent(QMouseEvent* event) {
  if (!_dragging || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  _dragging = false;
  // For a sheet 400 high, an offset of 201 asks the route to close, while exactly 200 slides back.
  // If the route refuses to close, the code falls through to the slide back.
  if (_offset > 0.5 * height()) {
    if (auto* route = OverlayRoute::of(this); route && route->maybeClose({})) return;
  }
  // A plain click leaves no offset, so there is nothing to animate.
  if (_offset <= 0) return;
  if (!_snap) {
    _snap = new QVariantAnimation(this);
    connect(_snap, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffset(v.toDouble()); });
  }
  _snap->setStartValue(_offset);
  _snap->setEndValue(0.0);
  _snap->setDuration(int(timings().sheetSnapBack.count()));
  _snap->setEasingCurve(QEasingCurve::OutCubic);
  _snap->start();
}

OverlayRoute* FittedBottomSheet::open(QWidget* context, QWidget* content, std::optional<std::type_index> resultType) {
  auto* sheet = new FittedBottomSheet(content);
  OverlayRoute::Options options;
  options.barrier = QColor(0, 0, 0, int(0.54 * 255));
  options.enterDuration = timings().sheetEnter;
  options.exitDuration = timings().sheetExit;
  auto placement = [](QWidget* w, QSize area, qreal progress) {
    // The cast holds because the route is opened below with this very sheet as its widget.
    auto* s = static_cast<FittedBottomSheet*>(w);
    const int width = std::min(area.width(), maxWidth);
    int h = s->sizeHint().height();
    // Content that wraps needs its height for the actual width; the size hint's height belongs to
    // the preferred width.
    if (QLayout* layout = s->layout(); layout && layout->hasHeightForWidth()) h = layout->totalHeightForWidth(width);
    h = std::min(h, area.height());
    // In an area 800 high, a sheet of 300 starts at y 800 with progress 0 and rests at y 500 with
    // progress 1; a drag offset is added to either.
    const int y = area.height() - h + int(std::lround(s->dragOffset() + (1 - progress) * h));
    s->setGeometry((area.width() - width) / 2, y, width, h);
  };
  OverlayRoute* route = OverlayRoute::open(context, sheet, placement, options);
  if (resultType) route->setResultType(*resultType);
  return route;
}

}  // namespace tavoro
