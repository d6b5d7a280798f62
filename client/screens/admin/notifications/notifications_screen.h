#pragma once
// The inbox page ("/pos/notifications"): back, the title, "Mark all read" while something is
// unread, the refresh action with desktop chrome, and the shared notice list. Opening a notice marks
// it read and pushes its details page; back from there, the inbox's requests go through this page
// again. It only shows: every request goes through the one inbox controller.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/notifications/notifications_models.h"

class QLabel;

namespace tavoro {

class AppBarTitle;
class AppRefreshAction;
class CompactIconButton;
class NotificationsController;
class NotificationsList;

class NotificationsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationsScreen(QWidget* parent = nullptr);

  NotificationsList* list() const { return _list; }

  // "/pos/notifications/details?id=N".
  static QString detailsLocation(qint64 id);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _start();
  void _syncChrome();
  void _syncMarkAll();
  QCoro::Task<void> _open(AppNotification notification);

  NotificationsController& _controller;
  AppBarTitle* _desktopTitle = nullptr;
  QLabel* _plainTitle = nullptr;
  CompactIconButton* _markAll = nullptr;
  AppRefreshAction* _refresh = nullptr;
  NotificationsList* _list = nullptr;
};

}  // namespace tavoro
