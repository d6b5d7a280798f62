/*
 * Paints a sidebar row from a few stored flags: the setters and the enter and leave handlers
 * change a flag and ask for a repaint, and `paintEvent` derives fill, text colour and layout from
 * them. An own colour and the active state exclude each other. The chevron's angle is kept apart
 * from the expanded flag, so it can lag behind while the turn runs.
 */
#include "widgets/shared/drawers/sidebar_tile.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace tavoro {

// `label` is moved into `_label`, so the body reads the member and not the emptied parameter.
SidebarTile::SidebarTile(AppIcon icon, QString label, Look look, QWidget* parent)
    : PressArea(parent), _icon(icon), _label(std::move(label)), _look(look) {
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(_label);
  setText(_label);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// An own colour turns a request for active into false, so the order of this call and
// `setOwnColor()` doesn't matter. Clearing the colour doesn't bring an earlier active state back.
void SidebarTile::setActive(bool active) {
  if (_ownColor) active = false;
  if (_active == active) return;
  _active = active;
  update();
}

void SidebarTile::setOwnColor(std::optional<QColor> color) {
  _ownColor = std::move(color);
  if (_ownColor) _active = false;
  update();
}

void SidebarTile::setExpanded(bool expanded, bool animate) {
  if (_expanded == expanded) return;
  _expanded = expanded;
  const qreal target = expanded ? 180 : 0;
  // A turn still running would go on writing its angles over the one set below.
  if (_turn) _turn->stop();
  if (!animate) {
    _chevronAngle = target;
    update();
    return;
  }
  if (!_turn) {
    _turn = new QVariantAnimation(this);
    connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
      _chevronAngle = angle.toReal();
      update();
    });
  }
  // Half a turn takes the whole time; a turn reversed midway takes the part it has to go back.
  _turn->setStartValue(_chevronAngle);
  _turn->setEndValue(target);
  // Turned back at 45 degrees, the way to 0 is 45 / 180, a quarter of the full time.
  _turn->setDuration(int(std::lround(double(timings().sidebarChevronTurn.count()) * std::abs(target - _chevronAngle) / 180)));
  _turn->start();
}

QSize SidebarTile::sizeHint() const { return {_look.iconOnly ? _look.height : 200, _look.height}; }
QSize SidebarTile::minimumSizeHint() const { return {_look.iconOnly ? _look.height : 40, _look.height}; }

void SidebarTile::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  PressArea::enterEvent(event);
}

void SidebarTile::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  PressArea::leaveEvent(event);
}

void SidebarTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect());
  QColor fill = Qt::transparent;
  // Active is tested first, so pressing or hovering an active row doesn't change its fill.
  if (_active) {
    fill = _look.activeFillIsHover ? ColorsConfig::sidebarHoverBg() : ColorsConfig::sidebarSelectedBg();
  } else if (isDown()) {
    fill = ColorsConfig::sidebarSelectedBg();
  } else if (_hovered || hasFocus()) {
    fill = ColorsConfig::sidebarHoverBg();
  }
  if (fill.alpha() > 0) {
    QPainterPath path;
    path.addRoundedRect(box, _look.radius, _look.radius);
    p.fillPath(path, fill);
  }
  const QColor fg = _ownColor ? *_ownColor : (_active ? ColorsConfig::sidebarForegroundActive() : ColorsConfig::sidebarForeground());
  const qreal dpr = devicePixelRatioF();
  const int iconSize = _look.iconSize;
  if (_look.iconOnly) {
    const QPixmap pm = AppIcons::pixmap(_icon, iconSize, fg, dpr);
    p.drawPixmap(QPointF((width() - iconSize) / 2.0, (height() - iconSize) / 2.0), pm);
    return;
  }
  // With the default look and a width of 200 the label starts at 12 + 18 + 12 = 42. A chevron
  // takes 170 to 188 and the label then ends at 162, which leaves it 120 pixels.
  int x = _look.leftPadding;
  p.drawPixmap(QPointF(x, (height() - iconSize) / 2.0), AppIcons::pixmap(_icon, iconSize, fg, dpr));
  x += iconSize + _look.gap;
  int right = width() - _look.rightPadding;
  if (_look.chevron) {
    const int chevron = 18;
    p.save();
    // The origin moves to the chevron's centre so that it turns in place; `restore()` keeps the
    // label upright.
    p.translate(right - chevron / 2.0, height() / 2.0);
    p.rotate(_chevronAngle);
    p.drawPixmap(QPointF(-chevron / 2.0, -chevron / 2.0), AppIcons::pixmap(AppIcon::chevronDown, chevron, fg, dpr));
    p.restore();
    right -= chevron + 8;
  }
  QFont f = font();
  f.setPixelSize(_look.labelSize);
  f.setWeight(QFont::Normal);
  p.setFont(f);
  p.setPen(fg);
  const QRect textBox(x, 0, qMax(0, right - x), height());
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(f).elidedText(_label, Qt::ElideRight, textBox.width()));
}

}  // namespace tavoro
