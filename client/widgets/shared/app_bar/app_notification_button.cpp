/*
 * Draws the bell and its count pill, and keeps both in step with the shared badge source. The
 * source's signal drives render(), which picks the icon, the tooltip and the badge's place; the
 * first showing asks for a count if none is loaded. For a role that may not see notifications, the
 * slot stays empty and the button, badge and source stay null.
 */
#include "widgets/shared/app_bar/app_notification_button.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/services/app_navigation.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/role_helper.h"
#include "shared/services/notifications_badge_source.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/elided_label.h"

#include <QEvent>
#include <QPainter>

namespace tavoro {

namespace {
constexpr int badgeSide = 15;
constexpr int badgeOverlap = 3;
constexpr int bellIconSize = 24;
}  // namespace

AppUnreadBadge::AppUnreadBadge(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("notification_unread_badge"));
  // The badge lies over the button, so clicks on it must fall through to the bell.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString AppUnreadBadge::textFor(int count) {
  return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

int AppUnreadBadge::horizontalPadding(const QString& text) { return text.size() == 1 ? 0 : 4; }

void AppUnreadBadge::setCount(int count) {
  _count = count;
  resize(sizeHint());
  update();
}

void AppUnreadBadge::setBorderColor(const QColor& color) {
  _border = color;
  update();
}

// The extra 3 is the 1.5 border on both sides. With a text 11 wide, "12" gives 11 + 8 + 3 = 22; a
// single digit 5 wide gives 8, raised to 15, so it stays a circle.
QSize AppUnreadBadge::sizeHint() const {
  const QString t = text();
  const QFontMetrics fm(kitFont(9, QFont::Bold));
  const int w = fm.horizontalAdvance(t) + 2 * horizontalPadding(t) + 3;  // + the border on both sides
  return {qMax(badgeSide, w), badgeSide};
}

void AppUnreadBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half the 1.5 pen, so the outline is not cut off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  const qreal r = qMin(box.height() / 2, 14.0);
  p.setPen(QPen(_border.isValid() ? _border : ColorsConfig::dynamicBackground(), 1.5));
  p.setBrush(StatusPalette::foreground(StatusTone::danger));
  p.drawRoundedRect(box, r, r);
  p.setPen(Qt::white);
  p.setFont(kitFont(9, QFont::Bold));
  p.drawText(rect(), Qt::AlignCenter, text());
}

// Hides QWidget::isVisible() in this class: the answer is about the signed-in role, not about
// whether the widget is on screen.
bool AppNotificationButton::isVisible() {
  const QString role = AuthStateView::roleName();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role) || RoleHelper::isInventoryClerk(role);
}

AppNotificationButton::AppNotificationButton(QColor iconColor, QWidget* parent) : ChromeSlot(parent) {
  setObjectName(QStringLiteral("app_notification_button_slot"));
  if (!isVisible()) {
    setRenders(false);
    return;
  }
  _source = NotificationsBadgeSource::instance();
  _button = new CompactIconButton(AppIcon::notificationsNone, bellIconSize, 40, this);
  _button->setObjectName(QStringLiteral("app_notification_button"));
  _button->setIconColor(iconColor);
  _badge = new AppUnreadBadge(_button);
  connect(_button, &QToolButton::clicked, this, &AppNotificationButton::onPressed);
  connect(_source, &NotificationsBadgeSource::unreadCountChanged, this, &AppNotificationButton::render);
  setContent(_button);
  render(_source->unreadCount());
}

// The colour is kept as well as applied, since each render() hands it to the badge again.
void AppNotificationButton::setBarBackground(const QColor& color) {
  _barBackground = color;
  if (_badge) _badge->setBorderColor(color);
}

void AppNotificationButton::render(int count) {
  if (!_button) return;
  _button->setIconKind(count >= 1 ? AppIcon::notifications : AppIcon::notificationsNone);
  const QString tip = count < 1 ? QStringLiteral("Notifications")
                                : QStringLiteral("%1 unread notifications").arg(count);
  _button->setToolTip(tip);
  _button->setAccessibleName(tip);
  // A negative count is drawn as none: the text is clamped to 0 and the badge is hidden.
  _badge->setCount(qMax(0, count));
  _badge->setVisible(count > 0);
  // Over the icon's top-right corner, reaching 3 above it and 3 beyond its right edge.
  const QSize side = _button->sizeHint();
  // With a 40 side and a 24 icon, the icon's right edge is at 32 and its top at 8. A badge 22 wide
  // then starts at x 13, ends at 35 and sits at y 5; a wider count grows to the left.
  const int iconRight = (side.width() + bellIconSize) / 2;
  const int iconTop = (side.height() - bellIconSize) / 2;
  const QSize hint = _badge->sizeHint();
  _badge->setGeometry(iconRight + badgeOverlap - hint.width(), iconTop - badgeOverlap, hint.width(), hint.height());
  _badge->setBorderColor(_barBackground);
}

void AppNotificationButton::showEvent(QShowEvent* event) {
  ChromeSlot::showEvent(event);
  if (_source && !_source->isLoaded()) _source->refreshUnreadCount(this);
}

void AppNotificationButton::changeEvent(QEvent* event) {
  // The badge picks its colours while painting, so a repaint is enough after a theme change.
  if (event->type() == QEvent::PaletteChange && _badge) _badge->update();
  ChromeSlot::changeEvent(event);
}

void AppNotificationButton::onPressed() {
  // An empty function means the shell offers no panel, and the press falls through to the page.
  if (auto toggle = PosShellScope::toggleNotificationsPanelOf(this)) {
    toggle();
    return;
  }
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->push(notificationsPath);
}

}  // namespace tavoro
