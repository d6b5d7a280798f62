#include "widgets/mobile/sheets/app_draggable_sheet.h"
#include "widgets/shared/kit_context.h"

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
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
  // The content keeps clear of the rounded corners.
  const int top = int(std::ceil(topRadius() / 2));
  _scroll->setGeometry(0, top, width(), height() - top);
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
