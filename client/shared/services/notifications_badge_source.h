// What the notification bell reads: the unread count and whether the inbox has loaded, and the
// request to re-read the count. The notifications centre's controller implements it and installs
// itself; start-up sets the creator that builds it, so the bell's first `instance()` brings it up
// (this layer never includes the screens). Without either a placeholder reports 0 unread and
// never loads.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tavoro {

class NotificationsBadgeSource : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~NotificationsBadgeSource() override;

  using Creator = std::function<NotificationsBadgeSource*()>;

  // The installed source; else the one the creator makes (and installs); else the placeholder.
  // Never null.
  static NotificationsBadgeSource* instance();
  // Installs `source` (null restores the placeholder). The caller keeps ownership.
  static void install(NotificationsBadgeSource* source);
  // Restores the placeholder when `source` is the one installed.
  static void uninstall(NotificationsBadgeSource* source);
  // What `instance()` calls while no source is installed (empty: none).
  static void setCreator(Creator creator);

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
