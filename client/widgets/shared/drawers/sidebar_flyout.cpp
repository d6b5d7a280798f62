/*
 * Opens, places and closes the floating panel of a menu group on the narrow rail. Pointer events
 * on the anchor and the panel's `hovered` signal set two flags, and `_syncOverlay` turns them into
 * a shown or removed panel; a click toggles it directly, and a press elsewhere arrives through the
 * callback given to the overlay host. These ways of closing meet in `_removeOverlay`, which undoes
 * the scroll and resize connections made by `_showOverlay`. `_flyout` alone records whether the
 * panel is open. The panel reports a chosen entry by its index, which the anchor looks up in the
 * same list.
 */
#include "widgets/shared/drawers/sidebar_flyout.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/services/app_navigation.h"
#include "widgets/shared/delayed_tool_tip.h"
#include "widgets/shared/drawers/sidebar_tile.h"
#include "widgets/shared/overlay_host.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Both limits are set on the panel and applied again in `_placeFlyout`, so the geometry computed
// there is one the widget accepts. Change them only here.
constexpr int flyoutMinWidth = 180;
constexpr int flyoutMaxWidth = 240;

int hoverGraceMs() { return int(timings().sidebarFlyoutGrace.count()); }

// Without a navigation object the path is null, so callers need no check of their own.
QString currentPath() {
  AppNavigation* nav = AppNavigation::instance();
  return nav ? nav->currentPath() : QString();
}

}  // namespace

// The 16 px are the 8 px gaps above and below: a 600 px overlay without insets leaves 584. When
// the insets use up the room, the full overlay height is returned, so the result does not turn
// negative.
int sidebarFlyoutMaxHeight(QSize overlaySize, int topInset, int bottomInset) {
  const int room = overlaySize.height() - topInset - bottomInset - 16;
  return room > 0 ? room : overlaySize.height();
}

// For an anchor at (0, 500) of 64 x 44, a 200 x 180 flyout and a 1024 x 600 overlay without
// insets, x is 68 and y starts at 508. As 508 + 180 passes the limit of 592, y becomes 412.
QRect sidebarFlyoutGeometry(const QRect& anchor, QSize flyoutSize, QSize overlaySize, int topInset, int bottomInset) {
  const int height = qMin(flyoutSize.height(), sidebarFlyoutMaxHeight(overlaySize, topInset, bottomInset));
  const int width = qMin(flyoutSize.width(), overlaySize.width());
  const int x = anchor.x() + anchor.width() + 4;
  int y = anchor.y() + 8;
  const int bottomLimit = overlaySize.height() - bottomInset - 8;
  if (y + height > bottomLimit) y = bottomLimit - height;
  // This clamp comes after the bottom one, so in an overlay that is too short the top of the panel
  // stays in view and the bottom gives way.
  y = qMax(y, topInset + 8);
  return {x, y, width, height};
}

// ---- anchor ----

CollapsedNavGroup::CollapsedNavGroup(AppIcon icon, QString label, QList<SidebarNavChild> children, Matcher matcher,
                                     Choose choose, QScrollArea* rail, QWidget* parent)
    : PressArea(parent),
      _icon(icon),
      _label(std::move(label)),
      _children(std::move(children)),
      _matcher(std::move(matcher)),
      _choose(std::move(choose)),
      _rail(rail) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(_label);
  DelayedToolTip::install(this, &Timings::sidebarFlyoutTooltipDelay);
  setAccessibleName(_label);
  setText(_label);
  setFixedHeight(RailMetrics::tileHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // `clicked` also fires for the keyboard, so the flyout can be opened without any hover flag
  // being set.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (isOpen()) {
      _removeOverlay();
    } else {
      _showOverlay();
    }
  });
}

CollapsedNavGroup::~CollapsedNavGroup() {
  // The rail may be half torn down already; only the flyout is taken away (connections end by
  // themselves).
  _rail = nullptr;
  // `_flyout` is cleared before the removal, so anything that runs during it already sees this
  // group as closed. A panel that no host holds is deleted from the event loop instead.
  if (_flyout) {
    SidebarFlyoutPanel* panel = _flyout;
    _flyout = nullptr;
    if (OverlayHost* host = OverlayHost::find(panel)) {
      host->removeItem(panel);
    } else {
      panel->deleteLater();
    }
  }
}

QSize CollapsedNavGroup::sizeHint() const { return {RailMetrics::tileHeight, RailMetrics::tileHeight}; }

// Evaluated on each paint against the current path, so after a navigation a repaint is enough to
// move the highlight.
bool CollapsedNavGroup::_active() const {
  const QString path = currentPath();
  for (const SidebarNavChild& c : _children) {
    if (_matcher && _matcher(path, c)) return true;
  }
  return false;
}

void CollapsedNavGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool highlighted = _active() || isOpen();
  if (highlighted || underMouse()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 14, 14);
    p.fillPath(path, highlighted ? ColorsConfig::sidebarSelectedBg() : ColorsConfig::sidebarHoverBg());
  }
  const QColor fg = highlighted ? ColorsConfig::sidebarForegroundActive() : ColorsConfig::sidebarForeground();
  const int s = RailMetrics::iconSize;
  p.drawPixmap(QPointF((width() - s) / 2.0, (height() - s) / 2.0), AppIcons::pixmap(_icon, s, fg, devicePixelRatioF()));
}

void CollapsedNavGroup::enterEvent(QEnterEvent* event) {
  PressArea::enterEvent(event);
  anchorEntered();
}

void CollapsedNavGroup::leaveEvent(QEvent* event) {
  PressArea::leaveEvent(event);
  anchorLeft();
}

void CollapsedNavGroup::mousePressEvent(QMouseEvent* event) {
  // The anchor and the flyout form one tap group: the overlay's outside-press watch must not
  // close the flyout for this press (the click toggles it instead).
  _pressedOnAnchor = true;
  PressArea::mousePressEvent(event);
}

void CollapsedNavGroup::anchorEntered() {
  _anchorHovered = true;
  _syncOverlay();
}

// The timer is not cancelled when the pointer comes back. It only looks at the flags again when it
// fires: if the pointer has reached the panel by then, `_flyoutHovered` is true and the flyout
// stays. With `this` as context, a destroyed anchor gets no late call.
void CollapsedNavGroup::anchorLeft() {
  _anchorHovered = false;
  QTimer::singleShot(hoverGraceMs(), this, &CollapsedNavGroup::_syncOverlay);
}

void CollapsedNavGroup::flyoutEntered() {
  _flyoutHovered = true;
  _syncOverlay();
}

void CollapsedNavGroup::flyoutLeft() {
  _flyoutHovered = false;
  QTimer::singleShot(hoverGraceMs(), this, &CollapsedNavGroup::_syncOverlay);
}

void CollapsedNavGroup::_syncOverlay() {
  const bool wanted = _anchorHovered || _flyoutHovered;
  if (wanted && !isOpen()) {
    _showOverlay();
  } else if (!wanted && isOpen()) {
    _removeOverlay();
  }
}

// Opens at most one panel. The panel is created without a parent and handed to the host, then
// placed before it is shown, so it does not appear first at a wrong position.
void CollapsedNavGroup::_showOverlay() {
  if (_flyout) return;
  if (width() <= 0 || height() <= 0 || !isVisible()) return;  // not laid out: nothing to anchor to
  OverlayHost* host = OverlayHost::of(this);
  auto* panel = new SidebarFlyoutPanel(_label, _children, currentPath(), _matcher);
  _flyout = panel;
  connect(panel, &SidebarFlyoutPanel::hovered, this, [this](bool inside) {
    if (inside) {
      flyoutEntered();
    } else {
      flyoutLeft();
    }
  });
  // The entry and the callback are copied before anything else happens, because running the
  // callback may destroy this widget along with its members. The flyout is closed first, so the
  // callback starts with the group already shut.
  connect(panel, &SidebarFlyoutPanel::chosen, this, [this](int index) {
    if (index < 0 || index >= _children.size()) return;
    const SidebarNavChild chosen = _children.at(index);
    const Choose choose = _choose;
    _removeOverlay();
    if (choose) choose(chosen);
  });
  // A tap that opens the flyout has set this flag in its press. Left set, it would make
  // `_onOutsidePress` swallow the first real press outside.
  _pressedOnAnchor = false;
  // The host may call back after this anchor is gone, so the callback holds a guarded pointer
  // instead of `this`.
  host->addItem(panel, OverlayHost::OutsideClick::passThrough, [self = QPointer(this)] {
    if (self) self->_onOutsidePress();
  });
  // These connections belong to one opening. `_removeOverlay` must drop the same ones, or each
  // further opening would add another call of `_placeFlyout` per scroll step or resize.
  if (_rail && _rail->verticalScrollBar()) {
    connect(_rail->verticalScrollBar(), &QScrollBar::valueChanged, this, &CollapsedNavGroup::_placeFlyout);
  }
  connect(host, &OverlayHost::resized, this, &CollapsedNavGroup::_placeFlyout);
  _placeFlyout();
  panel->show();
  panel->raise();
  update();
}

// The flag excuses one press only and is used up here; the next press outside closes the flyout.
void CollapsedNavGroup::_onOutsidePress() {
  if (_pressedOnAnchor) {
    _pressedOnAnchor = false;
    return;
  }
  _removeOverlay();
}

void CollapsedNavGroup::_placeFlyout() {
  if (!_flyout) return;
  QWidget* host = _flyout->parentWidget();
  if (!host) return;
  // The anchor and the host sit in different branches of the widget tree, so the position goes
  // through their common window: anchor to window, then window to host.
  const QRect anchor(mapTo(window(), QPoint(0, 0)), size());
  const QPoint origin = host->mapFrom(window(), anchor.topLeft());
  // The panel's constructor leaves its measured content size in these two properties, because a
  // scroll area's own size hint is capped and would not give the full height. A measured width of
  // 310 becomes 240, one of 150 becomes 180.
  QSize want(_flyout->property("contentWidth").toInt(), _flyout->property("contentHeight").toInt());
  want.setWidth(qBound(flyoutMinWidth, want.width(), flyoutMaxWidth));
  _flyout->setGeometry(sidebarFlyoutGeometry(QRect(origin, anchor.size()), want, host->size(), 0, 0));
}

void CollapsedNavGroup::_removeOverlay() {
  if (_rail && _rail->verticalScrollBar()) {
    disconnect(_rail->verticalScrollBar(), &QScrollBar::valueChanged, this, &CollapsedNavGroup::_placeFlyout);
  }
  SidebarFlyoutPanel* panel = _flyout;
  _flyout = nullptr;
  // A removed panel may never report that the pointer left it. A flag left at true would make the
  // next `_syncOverlay` open the flyout again.
  _flyoutHovered = false;
  if (panel) {
    if (OverlayHost* host = OverlayHost::find(panel)) {
      disconnect(host, &OverlayHost::resized, this, &CollapsedNavGroup::_placeFlyout);
      host->removeItem(panel);
    } else {
      panel->deleteLater();
    }
    update();
  }
}

// ---- flyout panel ----

SidebarFlyoutPanel::SidebarFlyoutPanel(const QString& title, const QList<SidebarNavChild>& children,
                                       const QString& currentPath, const CollapsedNavGroup::Matcher& matcher,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sidebar_flyout"));
  setAttribute(Qt::WA_StyledBackground, false);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 4);
  // Half of a 54 % black: 0.54 * 255 * 0.5 is 68.85, cut to an alpha of 68.
  shadow->setColor(QColor(0, 0, 0, int(0.54 * 255 * 0.5)));
  setGraphicsEffect(shadow);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sidebar_flyout_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
  outer->addWidget(scroll);

  auto* body = new QWidget(scroll);
  body->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(0);

  auto* caption = new QLabel(title, body);
  caption->setObjectName(QStringLiteral("sidebar_flyout_title"));
  QFont f = caption->font();
  f.setPixelSize(11);
  f.setWeight(QFont::DemiBold);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  caption->setFont(f);
  QPalette pal = caption->palette();
  pal.setColor(QPalette::WindowText, ColorsConfig::sidebarMuted());
  caption->setPalette(pal);
  caption->setContentsMargins(14, 6, 14, 8);
  column->addWidget(caption);

  SidebarTile::Look look;
  look.height = RailMetrics::flyoutTileHeight;
  look.iconSize = RailMetrics::flyoutIconSize;
  look.labelSize = RailMetrics::flyoutLabelSize;
  look.leftPadding = 10;
  look.rightPadding = 10;
  look.gap = 10;
  QFont labelFont = font();
  labelFont.setPixelSize(RailMetrics::flyoutLabelSize);
  // The 28 px are the caption's left and right margins of 14 each.
  int widest = QFontMetrics(f).horizontalAdvance(title) + 28;
  for (int i = 0; i < children.size(); ++i) {
    const SidebarNavChild& c = children.at(i);
    // Adds up a row from left to right: row margin 6, padding 10, icon, gap 10, label, padding 10,
    // row margin 6, and 2 spare. These repeat the values in `look` and the row margins below, so
    // they have to change together.
    widest = qMax(widest, 6 + 10 + RailMetrics::flyoutIconSize + 10 + QFontMetrics(labelFont).horizontalAdvance(c.label) + 10 + 6 + 2);
    auto* tile = new SidebarTile(c.icon, c.label, look, body);
    tile->setObjectName(c.isLogout ? QStringLiteral("sidebar_flyout_logout")
                                   : QStringLiteral("sidebar_flyout_item:") + c.route);
    if (c.color) tile->setOwnColor(c.color);
    tile->setActive(!c.isLogout && matcher && matcher(currentPath, c));
    auto* row = new QHBoxLayout();
    row->setContentsMargins(6, 1, 6, 1);
    row->addWidget(tile);
    column->addLayout(row);
    // The index is the position in `children`, which the anchor uses on its own copy of the list;
    // rows must therefore keep that order and skip no entry.
    connect(tile, &QAbstractButton::clicked, this, [this, i] { emit chosen(i); });
  }
  scroll->setWidget(body);
  body->setAutoFillBackground(false);  // setWidget turns it on: the panel colour must show through
  setMinimumWidth(flyoutMinWidth);
  setMaximumWidth(flyoutMaxWidth);
  // The 6 px at each end are the column's margins, and the 2 px per row are its 1 px margins above
  // and below. `_placeFlyout` may give the panel less than this, and the entries then scroll.
  const int contentHeight = 6 + caption->sizeHint().height() + children.size() * (RailMetrics::flyoutTileHeight + 2) + 6;
  setMinimumHeight(0);
  resize(flyoutMinWidth, contentHeight);
  setProperty("contentHeight", contentHeight);
  setProperty("contentWidth", widest);
}

void SidebarFlyoutPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), 14, 14);
  p.fillPath(path, ColorsConfig::sidebarBgColor());
  // The painter has no brush by default, so `drawPath` strokes the outline and leaves the fill as
  // it is.
  if (auto edge = ColorsConfig::sidebarEdge()) {
    p.setPen(QPen(*edge, 1));
    p.drawPath(path);
  }
}

void SidebarFlyoutPanel::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  emit hovered(true);
}

void SidebarFlyoutPanel::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit hovered(false);
}

}  // namespace tavoro
