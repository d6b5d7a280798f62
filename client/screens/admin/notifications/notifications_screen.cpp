/*
 * Builds the inbox page once in the constructor and afterwards only switches parts of it on and
 * off. A show event makes this page the controller's host and starts the first load; show and
 * resize events choose the title, and the controller's unread count decides on the mark-all
 * button. A notice picked in the list goes to a coroutine that marks it read, waits on the pushed
 * details page and then takes the host role back. Controller requests run as detached tasks, so no
 * handler here waits for one.
 */
#include "screens/admin/notifications/notifications_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "screens/admin/notifications/widgets/notifications_list.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scaffolds/app_scaffold.h"

namespace tavoro {

namespace {

// Constructed during static initialisation, so the factory is handed over before any page is asked
// for by name. The route is ignored: this page takes no arguments.
const PageRegistration kNotificationsPage(QStringLiteral("NotificationsScreen"),
                                          [](const PageRoute&, QWidget* parent) -> QWidget* {
                                            return new NotificationsScreen(parent);
                                          });

}  // namespace

// An id of 42 gives "/pos/notifications/details?id=42"; a plain integer needs no URL escaping.
QString NotificationsScreen::detailsLocation(qint64 id) {
  return QStringLiteral("/pos/notifications/details?id=") + QString::number(id);
}

// The two sync calls stand at the end because they use the button and both titles, which must
// exist by then.
NotificationsScreen::NotificationsScreen(QWidget* parent)
    : QWidget(parent), _controller(NotificationsController::instance()) {
  setObjectName(QStringLiteral("notifications_screen"));
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* back = new AppBackButton(
      [] {
        // Does nothing when there is no navigation or no page to go back to.
        AppNavigation* navigation = AppNavigation::instance();
        if (navigation && navigation->canPop()) navigation->pop();
      },
      primary);
  back->setObjectName(QStringLiteral("notifications_back"));
  auto* titles = new QWidget();
  auto* titleRow = new QHBoxLayout(titles);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(4);
  titleRow->addWidget(back);
  // Both titles share the row with the same stretch. _syncChrome hides one of them, and a hidden
  // widget takes no room in the layout.
  _desktopTitle = new AppBarTitle(QStringLiteral("Notifications"));
  _desktopTitle->setObjectName(QStringLiteral("notifications_title"));
  titleRow->addWidget(_desktopTitle, 1);
  _plainTitle = makeLabel(QStringLiteral("Notifications"), LabelStyle(17, QFont::Bold).coloured(primary));
  _plainTitle->setObjectName(QStringLiteral("notifications_plain_title"));
  titleRow->addWidget(_plainTitle, 1);

  _markAll = new CompactIconButton(AppIcon::done);
  _markAll->setObjectName(QStringLiteral("notifications_mark_all_read"));
  _markAll->setIconColor(primary);
  _markAll->setToolTip(QStringLiteral("Mark all read"));
  _markAll->setAccessibleName(QStringLiteral("Mark all read"));
  connect(_markAll, &QToolButton::clicked, this,
          [this] { runDetached(_controller.markAllAsRead(), QStringLiteral("marking all notifications read")); });
  // The refresh callback captures the controller and not the page, so the task it returns does not
  // depend on this widget.
  NotificationsController* controller = &_controller;
  _refresh = new AppRefreshAction([controller] { return controller->load(); }, primary);
  _refresh->setObjectName(QStringLiteral("app_refresh_action"));
  auto* bar = new AppBar(titles, {_markAll, _refresh}, primary);
  bar->setObjectName(QStringLiteral("notifications_app_bar"));

  // The list passes a reference, but _open takes its notice by value: the coroutine needs a copy
  // of its own that lasts while it is suspended.
  _list = new NotificationsList(_controller, [this](const AppNotification& notification) {
    runDetached(_open(notification), QStringLiteral("opening a notification"));
  });

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = _list;
  auto* scaffold = new AppScaffold(config, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);

  connect(&_controller, &NotificationsBadgeSource::unreadCountChanged, this, &NotificationsScreen::_syncMarkAll);
  // Sets the first state directly instead of waiting for the count to change.
  _syncMarkAll();
  _syncChrome();
}

void NotificationsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _start();
  _syncChrome();
}

void NotificationsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncChrome();
}

// Runs at every show, so the host is renewed each time, while a load starts only when none is done
// or under way. Showing the page again with a loaded inbox sends nothing; the refresh action is
// the way to reload.
void NotificationsScreen::_start() {
  _controller.setHostContext(this);
  if (!_controller.loaded() && !_controller.loading()) {
    runDetached(_controller.load(), QStringLiteral("loading the notifications"));
  }
}

// Exactly one title is visible afterwards. The choice depends on the view size, hence the calls
// from both the show and the resize handler.
void NotificationsScreen::_syncChrome() {
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(this));
  _desktopTitle->setVisible(desktop);
  _plainTitle->setVisible(!desktop);
}

void NotificationsScreen::_syncMarkAll() { _markAll->setVisible(_controller.unreadCount() != 0); }

QCoro::Task<void> NotificationsScreen::_open(AppNotification notification) {
  // The page can be destroyed while the details are open. The guarded pointer is then null, and no
  // member is touched after the wait.
  QPointer<NotificationsScreen> self{this};
  // Detached, so the details page opens without waiting for the mark to be stored.
  runDetached(_controller.markAsRead(notification), QStringLiteral("marking a notification read"));
  const QString location = detailsLocation(notification.id);
  co_await pushPos(this, location);
  // Back from the details: the inbox's requests go through this page again.
  if (self) _controller.setHostContext(self);
}

}  // namespace tavoro
