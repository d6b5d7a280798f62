#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/kit_context.h"

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavoro {

double AppDraggableSheet::radiusFor(double size, double radius) {
  if (size <= 0.97) return radius;
  const double t = std::clamp((size - 0.97) / (1 - 0.97), 0.0, 1.0);
  return radius * (1 - t);
}

AppDraggableSheet::AppDraggableSheet(AppDraggableSheetOptions options, QWidget* parent)
    : DraggableSheetBase(options.initialSize, options.minSize, options.maxSize, options.controller, parent),
      _options(std::move(options)) {
  setObjectName(QStringLiteral("app_draggable_sheet"));
  if (_options.backgroundColor) setBackgroundColor(*_options.backgroundColor);
  _extent = new SheetExtent(sheetSize(), this);
  connect(this, &DraggableSheetBase::sizeChanged, this, [this](double size) {
    _extent->setValue(size);
    update();
  });
  if (_options.fillBuilder) {
    _content = _options.fillBuilder(this);
    if (_content) {
      if (_content->parentWidget() != this) _content->setParent(this);
      _content->setGeometry(rect());
      _content->show();
    }
    return;
  }
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("app_draggable_sheet_scroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->viewport()->setAutoFillBackground(false);
  if (_options.builder) {
    _content = _options.builder(this, _scroll);
    if (_content && !_content->parentWidget()) {
      kit::setSeeThroughContent(_scroll, _content);
    }
  }
}

void AppDraggableSheet::resizeEvent(QResizeEvent*) {
  if (!_scroll) {
    // A filling content keeps clear of the corners itself.
    if (_content) _content->setGeometry(rect());
    return;
  }
  // The content keeps clear of the rounded corners.
  const int top = int(std::ceil(topRadius() / 2));
  _scroll->setGeometry(0, top, width(), height() - top);
}

void AppDraggableSheet::setScrollBody(QAbstractScrollArea* body) {
  if (body == _body && (!body || body->viewport() == _bodyViewport)) return;
  if (_bodyGesture) endBodyGesture();
  _bodyPressed = false;
  if (_body) disconnect(_body, nullptr, this, nullptr);
  if (_bodyViewport) _bodyViewport->removeEventFilter(this);
  _body = body;
  _bodyViewport = body ? body->viewport() : nullptr;
  if (!body) return;
  if (auto* view = qobject_cast<QAbstractItemView*>(body)) view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _bodyViewport->installEventFilter(this);
  // A body deleted in the middle of a gesture ends it as a release would.
  connect(body, &QObject::destroyed, this, [this] {
    _bodyPressed = false;
    if (_bodyGesture) endBodyGesture();
  });
}

bool AppDraggableSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _bodyViewport || !_bodyViewport || _cancellingPress) {
    return DraggableSheetBase::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      _bodyPressed = true;
      _bodyGesture = false;
      _bodyPressY = mouse->globalPosition().y();
      _bodyLastY = _bodyPressY;
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!_bodyPressed) break;
      if (!(mouse->buttons() & Qt::LeftButton)) {
        _bodyPressed = false;
        break;
      }
      const qreal y = mouse->globalPosition().y();
      if (!_bodyGesture) {
        if (std::abs(y - _bodyPressY) <= QApplication::startDragDistance()) break;
        _bodyGesture = true;
        // End the body's press outside the viewport: no click, no selection drag, no pull.
        QPointer<QWidget> viewport = _bodyViewport;
        QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1e6, -1e6), QPointF(-1e6, -1e6), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        _cancellingPress = true;
        QApplication::sendEvent(viewport, &cancel);
        _cancellingPress = false;
        if (!viewport) return true;
      }
      const qreal dy = y - _bodyLastY;
      _bodyLastY = y;
      if (dy != 0) bodyGestureStep(dy);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      _bodyPressed = false;
      if (!_bodyGesture) break;
      endBodyGesture();
      return true;
    }
    default:
      break;
  }
  return DraggableSheetBase::eventFilter(watched, event);
}

// A press on the body that the body left unaccepted (a label in an empty state) comes up here:
// the body's gesture takes its drag, so the sheet starts no drag of its own for it.
void AppDraggableSheet::mousePressEvent(QMouseEvent* event) {
  if (_bodyViewport && _bodyViewport->isVisible() &&
      _bodyViewport->rect().contains(_bodyViewport->mapFrom(this, event->position().toPoint()))) {
    event->accept();
    return;
  }
  DraggableSheetBase::mousePressEvent(event);
}

void AppDraggableSheet::bodyGestureStep(qreal dy) {
  if (_closing) return;
  const double h = availableHeight();
  if (h <= 0) return;
  QScrollBar* bar = _body ? _body->verticalScrollBar() : nullptr;
  // Pixels the sheet can still grow by: what it hangs below its minimum and up to its maximum.
  const double growRoom = dragOffset() + std::max(0.0, maxSize() - sheetSize()) * h;
  const bool belowMax = growRoom > 0.5;
  if (dy < 0) {
    // Upwards: grow the sheet to its maximum, then scroll the body down by the rest.
    double rest = -dy;
    if (belowMax) {
      const double grow = std::min(rest, growRoom);
      onBodyDrag(-grow);
      rest -= grow;
    }
    if (rest > 0 && bar) bar->setValue(bar->value() + int(std::lround(rest)));
    return;
  }
  // Downwards: at the maximum, scroll the body up to its top first, then shrink the sheet.
  double rest = dy;
  if (!belowMax && bar && bar->value() > bar->minimum()) {
    const int scroll = std::min(int(std::lround(rest)), bar->value() - bar->minimum());
    bar->setValue(bar->value() - scroll);
    rest -= scroll;
  }
  if (rest > 0) onBodyDrag(rest);
}

void AppDraggableSheet::endBodyGesture() {
  _bodyGesture = false;
  onDragEnd();
}

void AppDraggableSheet::onBodyDrag(qreal dy) {
  if (_closing) return;
  const double h = availableHeight();
  if (h <= 0) return;
  if (dragOffset() <= 0) _dragSize = sheetSize();
  _dragSize -= dy / h;
  if (_dragSize >= minSize()) {
    setDragOffset(0);
    jumpTo(_dragSize);
  } else {
    jumpTo(minSize());
    setDragOffset((minSize() - _dragSize) * h);
  }
}

void AppDraggableSheet::onDragEnd() {
  if (_closing || dragOffset() <= 0) return;
  const double h = availableHeight();
  if (h > 0 && dragOffset() > 0.5 * minSize() * h) {
    if (OverlayRoute* route = OverlayRoute::of(this); route && route->maybeClose({})) {
      _closing = true;
      return;
    }
  }
  setDragOffset(0);
}

OverlayRoute* AppDraggableSheet::open(QWidget* context, AppDraggableSheet* sheet,
                                      std::optional<std::type_index> resultType) {
  return openSheetArea(context, sheet, 0, resultType);
}

SheetExtent* AppDraggableSheetScope::maybeOf(const QWidget* widget) {
  for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (auto* sheet = qobject_cast<const AppDraggableSheet*>(w)) return sheet->extent();
  }
  return nullptr;
}

// ---- full-height close mark --------------------------------------------------------------------

SheetFullHeightCloseButton::SheetFullHeightCloseButton(const QColor& color, bool showDivider, QWidget* parent)
    : PressArea(parent), _color(color), _divider(showDivider) {
  setObjectName(QStringLiteral("sheet_full_height_close"));
  setAccessibleName(QStringLiteral("Close"));
  setText(QStringLiteral("Close"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (_shown) closeRouteOf(this);
  });
}

void SheetFullHeightCloseButton::setShown(bool shown) {
  _shown = shown;
  setFocusPolicy(shown ? Qt::TabFocus : Qt::NoFocus);
}

QSize SheetFullHeightCloseButton::sizeHint() const {
  if (!_extent) return {0, 0};
  return {(_divider ? 1 : 0) + 8 + 20 + 8, 4 + 20 + 4};
}

bool SheetFullHeightCloseButton::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) attach();
  if (!_shown && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    event->ignore();
    return false;
  }
  return PressArea::event(event);
}

// Hidden, a press goes through to what lies under the mark.
bool SheetFullHeightCloseButton::hitButton(const QPoint& pos) const { return _shown && PressArea::hitButton(pos); }

void SheetFullHeightCloseButton::attach() {
  SheetExtent* extent = AppDraggableSheetScope::maybeOf(this);
  if (extent == _extent) return;
  if (_extent) disconnect(_extent, nullptr, this, nullptr);
  _extent = extent;
  updateGeometry();
  if (!_extent) {
    setShown(false);
    _opacity = 0;
    update();
    return;
  }
  connect(_extent, &SheetExtent::changed, this, &SheetFullHeightCloseButton::follow);
  _opacity = _extent->value() >= 0.99 ? 1 : 0;
  setShown(_opacity > 0);
  update();
}

void SheetFullHeightCloseButton::follow(double size) {
  const bool shown = size >= 0.99;
  if (shown == _shown) return;
  setShown(shown);
  if (!_fade) {
    _fade = new QVariantAnimation(this);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      _opacity = v.toReal();
      update();
    });
  }
  _fade->stop();
  _fade->setStartValue(_opacity);
  _fade->setEndValue(shown ? 1.0 : 0.0);
  _fade->setDuration(int(timings().sheetCloseButtonFade.count()));
  _fade->start();
}

void SheetFullHeightCloseButton::paintEvent(QPaintEvent*) {
  if (_opacity <= 0) return;
  QPainter p(this);
  p.setOpacity(_opacity);
  int x = 0;
  if (_divider) {
    p.fillRect(QRect(0, 4, 1, height() - 8), overlay::border());
    x = 1;
  }
  p.drawPixmap(x + 8, 4, AppIcons::pixmap(AppIcon::close, 20, _color, devicePixelRatioF()));
}

}  // namespace tavoro
