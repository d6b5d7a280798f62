/*
 * Draws the grip and turns a left-button drag into a run of horizontal steps. A press stores the
 * pointer's x, a move reports the distance from the last stored x, and the release ends the drag;
 * `_dragging` gates both moves and release. Reports go first to the callback, if set, and then out
 * as a signal, so a caller using both hears them twice. Resizing the neighbouring panel is left to
 * the listener.
 */
#include "widgets/shared/sidebar/panel_resize_handle.h"
#include "widgets/shared/kit_context.h"

#include "app/services/theme_service.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavoro {

namespace {

constexpr int kIconSize = 14;
constexpr int kIconGap = 6;

}  // namespace

PanelResizeHandle::PanelResizeHandle(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("panel_resize_handle"));
  setAccessibleName(QStringLiteral("Resize"));
  setCursor(Qt::SplitHCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  setFixedWidth(_width);
}

void PanelResizeHandle::setColor(std::optional<QColor> color) {
  _color = color;
  update();
}

void PanelResizeHandle::setHandleWidth(int width) {
  _width = qMax(1, width);
  setFixedWidth(_width);
  updateGeometry();
}

QSize PanelResizeHandle::sizeHint() const {
  return {_width, kIconSize + 2 * kIconGap};
}

void PanelResizeHandle::paintEvent(QPaintEvent*) {
  const bool dark = kit::isDark();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int pillHeight = kIconSize + 2 * kIconGap;
  // The pill is 14 + 2 * 6 = 26 high, so in a 100 px column it starts at 37.
  const QRectF pill(0, (height() - pillHeight) / 2.0, width(), pillHeight);
  QPainterPath path;
  path.addRoundedRect(pill, qMin<qreal>(kit::radius, width() / 2.0), qMin<qreal>(kit::radius, pillHeight / 2.0));
  p.fillPath(path, dark ? QColor(255, 255, 255, int(0.08 * 255)) : QColor(0, 0, 0, int(0.04 * 255)));
  QColor mark = _color.value_or(dark ? QColor(255, 255, 255) : QColor(0xFF6B7280));
  // Only the default colours are faded; a colour given through setColor keeps its own alpha.
  if (!_color) mark.setAlphaF(0.45);
  const QPixmap icon = AppIcons::pixmap(AppIcon::dragIndicator, kIconSize, mark, devicePixelRatioF());
  p.drawPixmap(QPointF((width() - kIconSize) / 2.0, pill.top() + kIconGap), icon);
}

void PanelResizeHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  _dragging = true;
  // Global, because the grip may travel with the edge it drags, which would shift local positions
  // under a still pointer.
  _lastX = event->globalPosition().x();
  event->accept();
}

void PanelResizeHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) {
    event->ignore();
    return;
  }
  const qreal x = event->globalPosition().x();
  // A step, not the total: x going 500, 497, 490 reports -3, then -7.
  const qreal dx = x - _lastX;
  _lastX = x;
  event->accept();
  if (dx == 0) return;
  if (_onDragUpdate) _onDragUpdate(dx);
  emit dragUpdate(dx);
}

void PanelResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (!_dragging || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  _dragging = false;
  event->accept();
  if (_onDragEnd) _onDragEnd();
  emit dragEnd();
}

// Qt sends this in place of the second press, so no drag starts and the release that follows is
// ignored.
void PanelResizeHandle::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  if (_onDoubleTap) _onDoubleTap();
  emit doubleTap();
}

}  // namespace tavoro
