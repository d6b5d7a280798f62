/*
 * Draws and assembles the small parts that sheets put in their headers: a painted grab bar, a
 * title block and a close button. The two factory functions return plain widgets owned by the
 * given parent. They leave behaviour to the caller, who connects the close button's click.
 */
#include "widgets/mobile/sheets/sheet_parts.h"

#include "widgets/shared/accessible_parts.h"

#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

SheetGrabHandle::SheetGrabHandle(const QColor& color, int above, int below, QWidget* parent)
    : QWidget(parent), _color(color), _above(above), _below(below) {
  setObjectName(QStringLiteral("sheet_grab_handle"));
  // The same sum as in `sizeHint`: the bar is 4 px high, so 10 above and 2 below give 16.
  setFixedHeight(above + 4 + below);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SheetGrabHandle::setBarWidth(int width) {
  _barWidth = width;
  update();
}

void SheetGrabHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // Centred across the row: 400 px wide with a 40 px bar starts at x = 180. The radius of 2 is
  // half the bar's height, which makes its ends round.
  path.addRoundedRect(QRectF((width() - _barWidth) / 2.0, _above, _barWidth, 4), 2, 2);
  p.fillPath(path, _color);
}

QWidget* makeSheetTitleBlock(const QString& title, const std::optional<QString>& subtitle, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* t = new LineElidedLabel(title, block);
  t->setObjectName(QStringLiteral("sheet_title"));
  kit::markOverlayTitle(t);
  t->setPixelSize(17, 700);
  t->setColor(overlay::text());
  // Fixed to one line of the font set above, so the size has to be set first.
  t->setFixedHeight(QFontMetrics(t->font()).height());
  column->addWidget(t);
  // A missing or whitespace-only subtitle adds no label, so the block takes neither an empty line
  // nor the 2 px spacing.
  if (subtitle && !subtitle->trimmed().isEmpty()) {
    auto* s = new LineElidedLabel(subtitle->trimmed(), block);
    s->setObjectName(QStringLiteral("sheet_subtitle"));
    s->setPixelSize(12);
    s->setColor(overlay::muted());
    s->setFixedHeight(QFontMetrics(s->font()).height());
    column->addWidget(s);
  }
  return block;
}

QToolButton* makeSheetCloseButton(QWidget* parent, const QString& objectName) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setAccessibleName(QStringLiteral("Close"));
  button->setToolTip(QStringLiteral("Close"));
  button->setIcon(AppIcons::icon(AppIcon::close, overlay::muted()));
  // A default that callers may change afterwards, as the picker frame does with 20 px.
  button->setIconSize(QSize(22, 22));
  button->setFixedSize(40, 40);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  // The 20 px radius is half of the fixed 40 px side, so the hover background is a circle; change
  // both together.
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(overlay::css(ColorsConfig::withAlpha(overlay::muted(), 0.12))));
  return button;
}

}  // namespace tavoro
