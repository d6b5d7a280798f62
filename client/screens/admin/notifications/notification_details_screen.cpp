/*
 * Builds the page around one notification id. The constructor copies the matching inbox row, if
 * there is one, and lays out the bar and a stack of spinner and body. The first show starts _load,
 * which swaps the copy for the server's notice and has it marked as read; the delete button runs
 * _delete. Changes to _notification and _loading reach the widgets through _sync, so a change that
 * should be seen needs that call. Both coroutines hold a QPointer, as the page can be destroyed
 * while they wait.
 */
#include "screens/admin/notifications/notification_details_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/services/app_navigation.h"
#include "app/router/page_registry.h"
#include "screens/admin/notifications/notification_detail_body.h"
#include "screens/admin/notifications/notifications_controller.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scaffolds/app_scaffold.h"

namespace tavoro {

namespace {

// A namespace-scope object, so the registration happens during static initialisation and no other
// code has to call it.
const PageRegistration kNotificationDetailsPage(
    QStringLiteral("NotificationDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      bool ok = false;
      const qint64 id = route.argument(QStringLiteral("notificationId")).toLongLong(&ok);
      // An argument that does not convert leaves ok false and the page gets id 0; "42" opens
      // notice 42.
      return new NotificationDetailsScreen(ok ? id : 0, parent);
    });

void detailsPopPage(const QVariant& result = {}) {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(result);
}

}  // namespace

NotificationDetailsScreen::NotificationDetailsScreen(qint64 notificationId, QWidget* parent)
    : QWidget(parent), _notificationId(notificationId), _controller(NotificationsController::instance()) {
  setObjectName(QStringLiteral("notification_details_screen"));
  // The row is copied, so later changes to the inbox's list do not reach this page. With no match
  // _notification stays empty and _sync shows the spinner.
  for (const AppNotification& row : _controller.notifications()) {
    if (row.id == _notificationId) {
      _notification = row;
      break;
    }
  }

  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* back = new AppBackButton([] { detailsPopPage(); }, primary);
  back->setObjectName(QStringLiteral("notification_details_back"));
  auto* titles = new QWidget();
  auto* titleRow = new QHBoxLayout(titles);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(4);
  titleRow->addWidget(back);
  _desktopTitle = new AppBarTitle(QStringLiteral("Notification"));
  _desktopTitle->setObjectName(QStringLiteral("notification_details_title"));
  titleRow->addWidget(_desktopTitle, 1);
  _plainTitle = makeLabel(QStringLiteral("Notification"), LabelStyle(18, QFont::Bold).coloured(primary));
  _plainTitle->setObjectName(QStringLiteral("notification_details_plain_title"));
  titleRow->addWidget(_plainTitle, 1);
  _deleteButton = new CompactIconButton(AppIcon::deleteBin);
  _deleteButton->setObjectName(QStringLiteral("notification_details_delete"));
  _deleteButton->setIconColor(kit::destructiveRed);
  _deleteButton->setToolTip(QStringLiteral("Delete"));
  _deleteButton->setAccessibleName(QStringLiteral("Delete"));
  // A slot cannot await, so the coroutine is started detached. With this as context the connection
  // ends with the page.
  connect(_deleteButton, &QToolButton::clicked, this,
          [this] { runDetached(_delete(), QStringLiteral("deleting a notification")); });
  auto* bar = new AppBar(titles, {_deleteButton}, primary);
  bar->setObjectName(QStringLiteral("notification_details_app_bar"));

  _stack = new QStackedWidget();
  auto* waiting = new QWidget();
  auto* waitingLayout = new QVBoxLayout(waiting);
  auto* spinner = new ProgressRing(28);
  spinner->setObjectName(QStringLiteral("notification_details_spinner"));
  waitingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  // Added first, so it has index 0, which _sync uses for the waiting state.
  _stack->addWidget(waiting);

  AppScaffold::Config config;
  config.appBar = bar;
  config.body = _stack;
  auto* scaffold = new AppScaffold(config, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scaffold);
  // Last, because both calls use the button, titles and stack created above.
  _sync();
  _syncTitle();
}

void NotificationDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shown anew (also back from a page pushed from here): the inbox's requests go through this page.
  _controller.setHostContext(this);
  if (_started) return;
  _started = true;
  runDetached(_load(), QStringLiteral("loading a notification"));
}

void NotificationDetailsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _syncTitle();
}

void NotificationDetailsScreen::_syncTitle() {
  const QWidget* host = window();
  // The whole window's size decides, not the page's, which may be smaller.
  const bool full = AppLayout::isFullView(QSizeF(host ? host->size() : size()));
  _desktopTitle->setVisible(full);
  _plainTitle->setVisible(!full);
}

void NotificationDetailsScreen::_sync() {
  _deleteButton->setVisible(_notification.has_value());
  if (!_notification) {
    _stack->setCurrentIndex(0);
    return;
  }
  // The body is made with the first notice and reused after that; the stack becomes its parent.
  if (!_body) {
    _body = new NotificationDetailBody(*_notification, _loading);
    _stack->addWidget(_body);
  } else {
    _body->setNotification(*_notification, _loading);
  }
  _stack->setCurrentWidget(_body);
}

QCoro::Task<void> NotificationDetailsScreen::_load() {
  QPointer<NotificationDetailsScreen> self{this};
  NotificationsController* controller = &_controller;
  const qint64 id = _notificationId;
  std::optional<AppNotification> loaded;
  try {
    loaded = co_await controller->loadDetail(id);
  } catch (const std::exception& error) {
    // The REST client has shown the failure; the inbox row, if any, stays.
    qWarning("notification %lld not loaded: %s", qlonglong(id), error.what());
  }
  // The page may have gone during the request, so no member is touched before this test.
  if (!self) co_return;
  // After a failure or an empty answer the inbox row stays in place.
  if (loaded) _notification = loaded;
  _loading = false;
  _sync();
  if (!_notification || _notification->isRead) co_return;
  // markAsRead gets this copy, which still says unread, while _notification is switched to read
  // before the wait.
  AppNotification unread = *_notification;
  // The page's copy is read from now on, so a delete does not lower the count a second time.
  _notification = unread.copyWith(true);
  co_await controller->markAsRead(unread);
}

QCoro::Task<void> NotificationDetailsScreen::_delete() {
  if (!_notification || _deleting) co_return;
  QPointer<NotificationDetailsScreen> self{this};
  const bool confirmed = co_await askToDeleteNotification(this);
  // Tested again after the wait, since the page can be destroyed while the question is open.
  if (!self || !confirmed || !_notification) co_return;
  // The copy lives in the coroutine frame, so the request does not depend on _notification or on
  // the page.
  AppNotification notification = *_notification;
  NotificationsController* controller = &_controller;
  _deleting = true;
  try {
    co_await controller->remove(notification);
  } catch (...) {
    // Shown by the REST client; the page stays open.
    if (self) _deleting = false;
    // Rethrowing skips the pop below; with _deleting cleared the user can try again.
    throw;
  }
  if (!self) co_return;
  _deleting = false;
  detailsPopPage();
}

}  // namespace tavoro
