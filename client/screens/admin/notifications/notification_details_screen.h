#pragma once
// The details page of one notice ("/pos/notifications/details?id=N"): the inbox's row at once
// when the inbox holds it, then the full notice from the server, marked read once when unread.
// Until a notice is there it shows a centred spinner and no delete button. Delete asks first,
// removes through the inbox controller and closes the page; a failed delete leaves it open.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/notifications/notifications_models.h"

class QLabel;
class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class CompactIconButton;
class NotificationDetailBody;
class NotificationsController;

class NotificationDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit NotificationDetailsScreen(qint64 notificationId, QWidget* parent = nullptr);

  qint64 notificationId() const { return _notificationId; }
  const std::optional<AppNotification>& notification() const { return _notification; }
  bool isLoading() const { return _loading; }
  NotificationDetailBody* body() const { return _body; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<void> _load();
  QCoro::Task<void> _delete();
  void _sync();
  void _syncTitle();

  qint64 _notificationId;
  NotificationsController& _controller;
  std::optional<AppNotification> _notification;
  bool _loading = true;
  bool _started = false;
  bool _deleting = false;
  AppBarTitle* _desktopTitle = nullptr;
  QLabel* _plainTitle = nullptr;
  CompactIconButton* _deleteButton = nullptr;
  QStackedWidget* _stack = nullptr;
  NotificationDetailBody* _body = nullptr;
};

}  // namespace tavoro
