#pragma once
// The one notification inbox of the app: the notices of the selected store loaded so far (newest
// first, 20 a page), the filter tab, the loading flags and the unread count the bell shows. The
// inbox page, the side panel, the details page and the bell share it through `instance()`, which
// registers it permanently in the Locator under "notifications-inbox" and installs it as the
// bell's `NotificationsBadgeSource`. Only this class calls `NotificationsApi`.
//
// It keeps itself fresh: a socket "notification" reloads the first page and then the count, an
// "unread_count" re-reads the count over REST (the event's number is never shown); a store
// change reloads the list once it has `loaded`, else re-reads only the count. Read marks and
// deletions change the list and the count at once, then tell the server; a 401 answer (false)
// reloads, which sends nothing once the expired session is being signed out.
//
// Late answers are dropped: `_loadSeq` orders first-page loads (and voids a next page a first-page
// load overtook), `_countSeq` orders count requests. At sign-out the previous user's inbox goes
// (rows, count, `loaded`, pages, the filter back to all), both sequences advance so answers still
// on their way are void, and nothing is sent while nobody is signed in.
//
// Requests go through `hostContext` while it lives, else the window the toasts show in; without
// either (or signed out, or while a sign-out runs) every operation but the local part of `markAsRead` and `remove` does
// nothing. Failures of `load`, `loadMore`, `refreshUnreadCount`, `markAsRead`, `remove`,
// `markAllAsRead` and `loadDetail` end the task with the exception (ApiException: the REST
// client has toasted it, except the count, which never toasts); the flags are cleared, the rows
// and the count stay.
//
// For the views: every change of the rows emits one signal describing it, then
// `notificationsChanged()` (for views that only re-read the list):
//   notificationsReset()            the whole list was replaced (a first page, a sign-out)
//   notificationsAppended(first)    rows from `first` on are new, those before it unchanged
//   notificationChanged(row)        one row was replaced (marked read, its full notice loaded)
//   notificationRemoved(row)        one row went (`remove` emits one per row of the id, from the
//                                   end, the list already without it)
// and for the other values unreadCountChanged and loadedChanged (of the badge source),
// loadingChanged, loadingMoreChanged and filterChanged.
// Views set `setHostContext` when they are shown or come back from a pushed page, start `load`
// when not `loaded`, call `loadMore` near the end of the list and `setFilter` from the tabs; the
// details page and the panel call `loadDetail`, `markAsRead` and `remove`; the page's refresh
// and pull call `load`. Tasks started from a click go through `runDetached`.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/notifications/notifications_models.h"
#include "shared/services/notifications_badge_source.h"

namespace tavoro {

class AuthState;
class SocketService;

class NotificationsController : public NotificationsBadgeSource {
  Q_OBJECT

 public:
  static inline const QString kTag = QStringLiteral("notifications-inbox");

  // The registered controller; made, registered as permanent and started when there is none.
  static NotificationsController& instance();

  NotificationsController();
  ~NotificationsController() override;

  // Run by the Locator: listens to the sign-in state and, when a socket service is registered
  // now, to its two events; installs itself as the badge source. `onClose` undoes it.
  void onInit();
  void onClose();

  const QList<AppNotification>& notifications() const { return _notifications; }
  int unreadCount() const override { return _unreadCount; }
  bool loading() const { return _loading; }
  bool loadingMore() const { return _loadingMore; }
  NotificationsFilter filter() const { return _filter; }
  bool loaded() const { return _loaded; }
  bool isLoaded() const override { return _loaded; }
  // True while a page after the last applied one exists.
  bool hasMore() const { return _page < _lastPage; }

  QWidget* hostContext() const { return _hostContext; }
  void setHostContext(QWidget* context) { _hostContext = context; }

  // The first page with the current filter and store, then the count.
  QCoro::Task<void> load();
  // The next page, when there is one and nothing is loading.
  QCoro::Task<void> loadMore();
  QCoro::Task<void> refreshUnreadCount();
  // The bell's request: `context` becomes the host, then the count is re-read (not awaited).
  void refreshUnreadCount(QWidget* context) override;
  // Another tab reloads; the same tab does nothing.
  QCoro::Task<void> setFilter(NotificationsFilter filter);
  QCoro::Task<void> markAsRead(AppNotification notification);
  // The server first, then `load`; nothing changes before the answer.
  QCoro::Task<void> markAllAsRead();
  QCoro::Task<void> remove(AppNotification notification);
  // The full notice, put in place of its row; none when the server has none.
  QCoro::Task<std::optional<AppNotification>> loadDetail(qint64 id);
  // Starts `load` without waiting (failures are logged; the REST client has toasted them).
  void unawaitedRefresh();

  // The selected store's id as text; none without one.
  std::optional<QString> _selectedStoreId() const;
  // The request context: the live host, else the toasts' window; null without either or while
  // nobody is signed in.
  QPointer<QObject> _liveContext() const;

 signals:
  void notificationsChanged();
  void notificationsReset();
  void notificationsAppended(int first);
  void notificationChanged(int row);
  void notificationRemoved(int row);
  void loadingChanged(bool loading);
  void loadingMoreChanged(bool loadingMore);
  void filterChanged(tavoro::NotificationsFilter filter);

 private:
  struct FilterArgs {
    std::optional<bool> isRead;
    std::optional<QString> category;
  };
  FilterArgs _filterArgs() const;
  bool _signedIn() const;
  void _onAuthChanged();
  // The sign-out mend: the inbox emptied and every answer on its way voided.
  void _dropInbox();
  void _setNotifications(QList<AppNotification> rows);
  void _replaceRow(const AppNotification& notification);
  void _setUnreadCount(int count);
  void _setLoading(bool loading);
  void _setLoadingMore(bool loadingMore);
  void _setLoaded(bool loaded);
  static QList<AppNotification> _sorted(QList<AppNotification> rows);

  QList<AppNotification> _notifications;
  int _unreadCount = 0;
  bool _loading = false;
  bool _loadingMore = false;
  NotificationsFilter _filter = NotificationsFilter::all;
  bool _loaded = false;
  qint64 _page = 1;
  qint64 _lastPage = 1;
  quint64 _loadSeq = 0;
  quint64 _countSeq = 0;
  // Which next-page load owns `loadingMore` (a sign-out frees it for the next user's).
  quint64 _moreSeq = 0;
  QPointer<QWidget> _hostContext;
  std::optional<QString> _lastStoreId;
  QPointer<AuthState> _auth;
  QPointer<SocketService> _socket;
  quint64 _notificationListener = 0;
  quint64 _countListener = 0;
};

}  // namespace tavoro
