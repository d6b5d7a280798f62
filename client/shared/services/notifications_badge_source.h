// What the notification bell reads: the unread count and whether the inbox has loaded, and the
// request to re-read the count. The notifications centre's controller implements it and installs
// itself; until then a placeholder reports 0 unread and never loads.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavoro {

class NotificationsBadgeSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~NotificationsBadgeSource() override;

  // The installed source, else the placeholder; never null.
  static NotificationsBadgeSource* instance();
  // Installs `source` (null restores the placeholder). The caller keeps ownership.
  static void install(NotificationsBadgeSource* source);

  virtual int unreadCount() const = 0;
  // True once the first page of the inbox has arrived.
  virtual bool isLoaded() const = 0;
  // Re-reads the unread count; `context` is the asking view, for the request's toasts.
  virtual void refreshUnreadCount(QWidget* context) = 0;

 signals:
  void unreadCountChanged(int count);
  void loadedChanged(bool loaded);
};

}  // namespace tavoro
