/*
 * Shows the inbox and a single notice in one docked panel, switching between them in place. The
 * optional shown notice is the mode: empty means the list, set means the detail, and _sync derives
 * the header and the stack page from it. Opening a notice shows the list's row first and swaps in
 * the full one when it arrives, unless a newer opening or a return to the list has raised the
 * sequence number meanwhile. Deleting asks first and returns to the list once the removal
 * succeeds. Code that changes the shown notice or the loading flag has to call _sync afterwards.
 */
#include "screens/admin/notifications/notifications_side_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/services/theme_service.h"
#include "screens/admin/notifications/notification_detail_body.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "screens/admin/notifications/widgets/notifications_list.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

// In logical pixels. The label's fixed size and the drawn circle both use it, so the pixmap fills
// the label exactly.
constexpr int kBadgeSide = 32;

}  // namespace

// The header row holds the widgets of both modes side by side; _sync hides those of the other
// mode. Colours come from _applyTheme and visibility from _sync, so both run once everything is
// built.
NotificationsSidePanel::NotificationsSidePanel(QWidget* parent)
    : QFrame(parent), _controller(NotificationsController::instance()) {
  setObjectName(QStringLiteral("notifications_side_panel"));
  setFixedWidth(panelWidth);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("notifications_panel_header"));
  header->setFixedHeight(headerHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kit::space16, 0, kit::space8, 0);
  row->setSpacing(kit::space8);

  _badge = new QLabel(header);
  _badge->setObjectName(QStringLiteral("notifications_panel_badge"));
  _badge->setFixedSize(kBadgeSide, kBadgeSide);
  row->addWidget(_badge);
  _back = makePanelIconButton(AppIcon::arrowBack, QStringLiteral("notifications_panel_back"),
                      QStringLiteral("Back to notifications"), header);
  row->addWidget(_back);

  _listTitles = new QWidget(header);
  auto* titles = new QVBoxLayout(_listTitles);
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(0);
  _title = makeLabel(QStringLiteral("Notifications"), LabelStyle(15, QFont::Bold), _listTitles,
                     QStringLiteral("notifications_panel_title"));
  _subtitle = makeLabel(QString(), LabelStyle(12), _listTitles, QStringLiteral("notifications_panel_subtitle"));
  // The equal stretches above and below keep the two text lines centred in the header's height.
  titles->addStretch(1);
  titles->addWidget(_title);
  titles->addWidget(_subtitle);
  titles->addStretch(1);
  row->addWidget(_listTitles, 1);
  _detailTitle = makeLabel(QStringLiteral("Details"), LabelStyle(15, QFont::Bold), header,
                           QStringLiteral("notifications_panel_detail_title"));
  row->addWidget(_detailTitle, 1);

  _markAll = makePanelIconButton(AppIcon::done, QStringLiteral("notifications_panel_mark_all_read"),
                         QStringLiteral("Mark all read"), header);
  row->addWidget(_markAll);
  _deleteButton = makePanelIconButton(AppIcon::deleteBin, QStringLiteral("notifications_panel_delete"),
                              QStringLiteral("Delete"), header);
  row->addWidget(_deleteButton);
  _close = makePanelIconButton(AppIcon::close, QStringLiteral("notifications_panel_close"), QStringLiteral("Close"), header);
  row->addWidget(_close);

  _rule = new QWidget(this);
  _rule->setObjectName(QStringLiteral("notifications_panel_rule"));
  _rule->setFixedHeight(1);
  // A plain child widget paints no background of its own by default. With this set it fills itself
  // with the palette's window colour, which _applyTheme supplies.
  _rule->setAutoFillBackground(true);

  // Starts with the list as its only page; _sync adds the detail page at the first opening.
  _stack = new QStackedWidget(this);
  _list = new NotificationsList(_controller, [this](const AppNotification& notification) {
    openNotification(notification);
  });
  _stack->addWidget(_list);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 0, 0, 0);  // the border line on the left
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(_rule);
  column->addWidget(_stack, 1);

  connect(_back, &QToolButton::clicked, this, &NotificationsSidePanel::showList);
  connect(_markAll, &QToolButton::clicked, this,
          [this] { runDetached(_controller.markAllAsRead(), QStringLiteral("marking all notifications read")); });
  connect(_deleteButton, &QToolButton::clicked, this,
          [this] { runDetached(_delete(), QStringLiteral("deleting a notification")); });
  connect(_close, &QToolButton::clicked, this, [this] {
    // Looked up at the click and not stored, so the offer used is the one standing at that moment;
    // an empty one is skipped.
    if (auto close = PosShellScope::closeNotificationsPanelOf(this)) close();
  });
  connect(&_controller, &NotificationsBadgeSource::unreadCountChanged, this, &NotificationsSidePanel::_syncCount);
  // Signed out: the previous user's notice goes with their inbox.
  connect(&_controller, &NotificationsBadgeSource::loadedChanged, this, [this](bool loaded) {
    // A change to loaded leaves an open detail alone. Going back through showList also voids a
    // detail request still under way.
    if (!loaded && _shown) showList();
  });
  // Without a theme service the colours applied below simply stay.
  if (ThemeService* theme = ThemeService::to()) {
    connect(theme, &ThemeService::themeChanged, this, &NotificationsSidePanel::_applyTheme);
  }
  _applyTheme();
  _sync();
}

void NotificationsSidePanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  _start();
  _syncClose();
}

// Fills the whole panel itself, without the frame's own painting. The line at x 0 stays visible
// because the column layout keeps a left margin of 1.
void NotificationsSidePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorsConfig::dynamicSurface());
  painter.fillRect(QRect(0, 0, 1, height()), ColorsConfig::dynamicBorder());
}

// Called at each show; a load starts only when none is done or running.
void NotificationsSidePanel::_start() {
  _controller.setHostContext(this);
  if (!_controller.loaded() && !_controller.loading()) {
    runDetached(_controller.load(), QStringLiteral("loading the notifications"));
  }
  // The scope is found once the shell has placed the panel; follow its offers from then on.
  if (PosShellScope* scope = PosShellScope::maybeOf(this)) {
    // Repeated shows would add one more connection each time; the unique flag keeps it at one.
    connect(scope, &PosShellScope::changed, this, &NotificationsSidePanel::_syncClose, Qt::UniqueConnection);
  }
}

// The button is usable only while the nearest scope offers a way to close the panel.
void NotificationsSidePanel::_syncClose() {
  _close->setEnabled(bool(PosShellScope::closeNotificationsPanelOf(this)));
}

void NotificationsSidePanel::_applyTheme() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // Sized in device pixels but painted in logical ones: at a ratio of 1.5 the pixmap is 48 pixels
  // wide and the circle below still spans 32 units.
  QPixmap badge(kBadgeSide * devicePixelRatioF(), kBadgeSide * devicePixelRatioF());
  badge.setDevicePixelRatio(devicePixelRatioF());
  badge.fill(Qt::transparent);
  {
    // The inner block ends this painter before the pixmap is handed to the label.
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(QRectF(0, 0, kBadgeSide, kBadgeSide));
    const QPixmap bell = AppIcons::icon(AppIcon::notificationsNone, Qt::white).pixmap(QSize(18, 18), devicePixelRatioF());
    // Centres the 18 unit bell: (32 - 18) / 2 puts it at 7, 7.
    painter.drawPixmap(QPointF((kBadgeSide - 18) / 2.0, (kBadgeSide - 18) / 2.0), bell);
  }
  _badge->setPixmap(badge);
  setLabelColor(_title, ColorsConfig::dynamicTextPrimary());
  setLabelColor(_detailTitle, ColorsConfig::dynamicTextPrimary());
  setLabelColor(_subtitle, secondary);
  _markAll->setIconColor(primary);
  _back->setIconColor(primary);
  _deleteButton->setIconColor(kit::destructiveRed);
  _close->setIconColor(secondary);
  QPalette palette = _rule->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  _rule->setPalette(palette);
  update();
}

// The subtitle is updated in detail mode too, while hidden, so it is right on return to the list.
// The mark-all button needs both list mode and a count other than 0.
void NotificationsSidePanel::_syncCount() {
  const int count = _controller.unreadCount();
  _subtitle->setText(count == 0 ? QStringLiteral("All caught up") : QString::number(count) + QStringLiteral(" unread"));
  _markAll->setVisible(!_shown && count != 0);
}

void NotificationsSidePanel::_sync() {
  const bool detail = _shown.has_value();
  _badge->setVisible(!detail);
  _listTitles->setVisible(!detail);
  _back->setVisible(detail);
  _detailTitle->setVisible(detail);
  _deleteButton->setVisible(detail);
  _syncCount();
  if (!detail) {
    _stack->setCurrentWidget(_list);
    return;
  }
  // Created at the first opening and then reused with new content. It is kept when the list
  // returns, so detailBody() can be set while no notice is shown.
  if (!_detailBody) {
    _detailBody = new NotificationDetailBody(*_shown, _detailLoading);
    _stack->addWidget(_detailBody);
  } else {
    _detailBody->setNotification(*_shown, _detailLoading);
  }
  _stack->setCurrentWidget(_detailBody);
}

void NotificationsSidePanel::openNotification(const AppNotification& notification) {
  runDetached(_openNotification(notification), QStringLiteral("opening a notification"));
}

// Raising the number makes a pending answer return early, before it clears the loading flag, so
// the flag is cleared here.
void NotificationsSidePanel::showList() {
  ++_openSeq;
  _shown.reset();
  _detailLoading = false;
  _sync();
}

// Everything up to the first wait runs within the call, so the list's row is on screen before the
// request is answered. Opening A and then B from a fresh panel gives them the numbers 1 and 2;
// when A's answer arrives, 1 is no longer current and it is dropped.
QCoro::Task<void> NotificationsSidePanel::_openNotification(AppNotification notification) {
  QPointer<NotificationsSidePanel> self{this};
  NotificationsController* controller = &_controller;
  const quint64 seq = ++_openSeq;
  runDetached(controller->markAsRead(notification), QStringLiteral("marking a notification read"));
  // Read from now on, so that a delete does not lower the count a second time.
  _shown = notification.isRead ? notification : notification.copyWith(true);
  _detailLoading = true;
  _sync();
  const qint64 id = notification.id;
  // Stays empty when the load fails. The code below then keeps the row and only ends the loading
  // state.
  std::optional<AppNotification> loaded;
  try {
    loaded = co_await controller->loadDetail(id);
  } catch (const std::exception& error) {
    // The REST client has shown the failure; the panel keeps the list's row.
    qWarning("notification %lld not loaded: %s", qlonglong(id), error.what());
  }
  // The panel's existence is tested first, since the sequence number is a member of it.
  if (!self || seq != _openSeq) co_return;
  // The row was marked read above; the loaded notice may predate that mark.
  if (loaded) _shown = loaded->isRead ? *loaded : loaded->copyWith(true);
  _detailLoading = false;
  _sync();
}

QCoro::Task<void> NotificationsSidePanel::_delete() {
  // Nothing happens in list mode or while a removal is running.
  if (!_shown || _deleting) co_return;
  QPointer<NotificationsSidePanel> self{this};
  const bool confirmed = co_await askToDeleteNotification(this);
  // The panel may be gone, or back at the list, by the time the question is answered, so both are
  // checked again.
  if (!self || !confirmed || !_shown) co_return;
  // A copy, because the shown notice can change during the removal.
  AppNotification notification = *_shown;
  NotificationsController* controller = &_controller;
  _deleting = true;
  try {
    co_await controller->remove(notification);
  } catch (...) {
    // Shown by the REST client; the panel stays in detail mode (the row has left the list).
    if (self) _deleting = false;
    // Passed on to the detached task after the flag is cleared, so that another delete can be
    // tried.
    throw;
  }
  if (!self) co_return;
  _deleting = false;
  // Leaves the detail only if it still shows the removed notice: with 7 deleted and 9 opened
  // meanwhile, 9 stays.
  if (_shown && _shown->id == notification.id) showList();
}

}  // namespace tavoro
