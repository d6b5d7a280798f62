/*
 * Keeps a sheet's height as a fraction of its parent's height and turns each change of it into
 * geometry, a repaint and signals. Drags, the controller and animations all end in setSize(),
 * which does not clamp, so jumpTo() and animateTo() limit the value first. Mouse moves become
 * vertical steps for the virtual drag hooks, which subclasses override to change what a drag does.
 * openSheetArea() puts a sheet into a full-width area, and that area's resizing drives the sheet's
 * layout.
 */
#include "widgets/mobile/sheets/draggable_sheet_base.h"

#include "widgets/shared/overlay_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tavoro {

// The maximum is raised to at least the minimum, because std::clamp needs ordered bounds: a
// minimum of 0.5 with a maximum of 0.3 gives 0.5 for both.
DraggableSheetBase::DraggableSheetBase(double initialSize, double minSize, double maxSize,
                                       SheetController* controller, QWidget* parent)
    : QWidget(parent), _size(initialSize), _min(minSize), _max(std::max(maxSize, minSize)), _controller(controller) {
  setObjectName(QStringLiteral("draggable_sheet"));
  setAttribute(Qt::WA_TranslucentBackground);
  if (!_controller) {
    _controller = new SheetController(this);
    _ownsController = true;
  }
  _controller->_sheet = this;
  _size = std::clamp(_size, _min, _max);
  _background = overlay::surface();
}

DraggableSheetBase::~DraggableSheetBase() {
  // A controller passed in by the caller can outlive the sheet, so its back pointer is cleared,
  // but not if it has since been attached to another sheet.
  if (_controller && _controller->_sheet == this) _controller->_sheet = nullptr;
}

double DraggableSheetBase::availableHeight() const {
  return parentWidget() ? parentWidget()->height() : 0;
}

void DraggableSheetBase::setBackgroundColor(const QColor& color) {
  _background = color;
  update();
}

void DraggableSheetBase::setSize(double size) {
  if (size == _size) return;
  _size = size;
  // Geometry is updated before the signals go out, so listeners that read the sheet's position see
  // the new one.
  relayout();
  update();
  emit sizeChanged(_size);
  if (_controller) emit _controller->sizeChanged(_size);
}

void DraggableSheetBase::jumpTo(double size) {
  // A running animation would overwrite the new size on its next tick.
  if (_animation) _animation->stop();
  setSize(std::clamp(size, _min, _max));
}

void DraggableSheetBase::animateTo(double size, Milliseconds duration, const QEasingCurve& curve) {
  const double target = std::clamp(size, _min, _max);
  if (duration.count() <= 0) {
    jumpTo(target);
    return;
  }
  if (!_animation) {
    _animation = new QVariantAnimation(this);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setSize(v.toDouble()); });
  }
  // Calling start() on a running animation does nothing, so it must be stopped before it can begin
  // again from the current size.
  _animation->stop();
  _animation->setStartValue(_size);
  _animation->setEndValue(target);
  _animation->setDuration(int(duration.count()));
  _animation->setEasingCurve(curve);
  _animation->start();
}

void DraggableSheetBase::setDragOffset(double pixels) {
  _offset = std::max(0.0, pixels);
  relayout();
}

void DraggableSheetBase::relayout() {
  QWidget* area = parentWidget();
  if (!area || !_sheetMode) return;
  const int h = int(std::lround(_size * area->height()));
  // The offset shifts the sheet without shrinking it. In an area 800 high, size 0.5 gives a height
  // of 400 at y 400; an offset of 30 moves it to y 430, with its lowest 30 pixels below the area.
  setGeometry(0, area->height() - h + int(std::lround(_offset)), area->width(), h);
}

bool DraggableSheetBase::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    // The resize filter must follow the sheet to its new parent, otherwise the old parent's
    // resizes would go on being watched and the new one's missed.
    if (_watchedParent) _watchedParent->removeEventFilter(this);
    _watchedParent = parentWidget();
    if (_watchedParent) _watchedParent->installEventFilter(this);
    relayout();
  }
  return QWidget::event(event);
}

bool DraggableSheetBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedParent && event->type() == QEvent::Resize) relayout();
  return QWidget::eventFilter(watched, event);
}

bool DraggableSheetBase::isHeaderPoint(QPoint) const {
  return false;
}

void DraggableSheetBase::onHeaderDrag(qreal dy) {
  onBodyDrag(dy);
}

void DraggableSheetBase::onBodyDrag(qreal dy) {
  const double h = availableHeight();
  if (h <= 0) return;
  // Dragging down shrinks the sheet: 80 pixels in an area 800 high takes 0.6 to 0.5. jumpTo()
  // holds the result within the bounds, so this default never goes below the minimum.
  jumpTo(_size - dy / h);
}

void DraggableSheetBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  // Limited to half the height so that the corner curves still fit a very low sheet.
  const qreal rad = std::min<qreal>(topRadius(), r.height() / 2);
  QPainterPath path;
  if (!_sheetMode) {
    path.addRoundedRect(r, rad, rad);
    p.fillPath(path, _background);
    return;
  }
  // The outline runs one pixel past the bottom, which keeps the antialiased edge outside the
  // widget; the bottom corners stay square.
  path.moveTo(r.left(), r.bottom() + 1);
  path.lineTo(r.left(), r.top() + rad);
  path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
  path.lineTo(r.right() - rad, r.top());
  path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
  path.lineTo(r.right(), r.bottom() + 1);
  path.closeSubpath();
  p.fillPath(path, _background);
}

void DraggableSheetBase::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_sheetMode) {
    event->ignore();
    return;
  }
  event->accept();
  if (_animation) _animation->stop();
  _dragging = true;
  // Decided once at the press, so a drag keeps its kind even when the pointer leaves the header.
  _headerDrag = isHeaderPoint(event->pos());
  // Global coordinates are needed because the sheet moves under the pointer, which would distort
  // differences between local positions.
  _lastY = event->globalPosition().y();
}

void DraggableSheetBase::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) {
    event->ignore();
    return;
  }
  event->accept();
  const qreal y = event->globalPosition().y();
  const qreal dy = y - _lastY;
  _lastY = y;
  if (dy == 0) return;
  if (_headerDrag) {
    onHeaderDrag(dy);
  } else {
    onBodyDrag(dy);
  }
}

void DraggableSheetBase::mouseReleaseEvent(QMouseEvent* event) {
  if (!_dragging || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  _dragging = false;
  onDragEnd();
}

OverlayRoute* openSheetArea(QWidget* context, DraggableSheetBase* sheet, int topSpace,
                            std::optional<std::type_index> resultType) {
  auto* area = new QWidget();
  area->setObjectName(QStringLiteral("sheet_area"));
  area->setAttribute(Qt::WA_TranslucentBackground);
  sheet->setParent(area);
  OverlayRoute::Options options;
  options.barrier = QColor(0, 0, 0, int(0.54 * 255));
  options.enterDuration = timings().sheetEnter;
  options.exitDuration = timings().sheetExit;
  options.enterCurve = QEasingCurve::OutCubic;
  options.exitCurve = QEasingCurve::InCubic;
  auto placement = [topSpace](QWidget* w, QSize size, qreal progress) {
    // With a window 800 high and a top space of 40, the area is 760 high and slides from y 800,
    // just out of view, to y 40.
    const int h = std::max(0, size.height() - topSpace);
    w->setGeometry(0, topSpace + int(std::lround((1 - progress) * h)), size.width(), h);
  };
  OverlayRoute* route = OverlayRoute::open(context, area, placement, options);
  route->setSurface(sheet);
  if (resultType) route->setResultType(*resultType);
  // setParent() hides a widget, so the sheet has to be shown explicitly.
  sheet->show();
  return route;
}

}  // namespace tavoro
