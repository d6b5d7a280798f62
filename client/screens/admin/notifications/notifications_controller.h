#pragma once
// The one notification inbox of the app: the notices of the selected store loaded so far (newest
// first, 20 a page), the filter tab, the loading flags and the unread count the bell shows. The
// inbox page, the side panel, the details page and the bell share it through `instance()`, which
// registers it permanently in the Locator under "notifications-inbox" and installs it as the
// bell's `NotificationsBadgeSource`. Only this class and its list call `NotificationsApi`.
//
// It keeps itself fresh: a socket "notification" reloads the first page and then the count, an
// "unread_count" re-reads the count over REST (the event's number is never shown); a store
// change reloads the list once it has `loaded`, else re-reads only the count. Read marks and
// deletions change the list and the count at once, then tell the server; a 401 answer (false)
// reloads, which sends nothing once the expired session is being signed out.
//
// The rows and their paging run on one list engine (`NotificationsInboxList`), which merges each
// next page into the newest-first order and passes failures on to the caller. Late answers are
// dropped: the engine orders the page loads (a first-page load voids a next page it overtook),
// `_countSeq` orders count requests. At sign-out the previous user's inbox goes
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
#include "shared/lists/paginated_list_controller.h"
#include "shared/services/notifications_badge_source.h"

namespace tavoro {

class AuthState;
class NotificationsController;
class SocketService;

// The inbox's rows on the list engine: pages of the owner's store and filter, newest first across
// pages; failures end the caller's task, a search without an answer changes nothing.
class NotificationsInboxList : public PaginatedListController<AppNotification> {
 public:
  explicit NotificationsInboxList(NotificationsController& owner);

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json>, QString, qint64,
                              qint64 page) override;
  // The first page again; the last page known stays when it does not come.
  QCoro::Task<void> reload(QPointer<QObject> context);
  // Drops the rows (told only when there were some) and every answer on its way; page 1.
  void drop();
  // Row `row` goes, untold: the owner says what changed.
  void removeRow(qsizetype row) { _items.removeAt(row); }

  // Newest first; a notice whose time is not known goes after every dated one.
  static QList<AppNotification> sorted(QList<AppNotification> rows);

 protected:
  bool _mergePage(QList<AppNotification> received, const Page& answer) override;

 private:
  NotificationsController& _owner;
};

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

  const QList<AppNotification>& notifications() const { return _list.items(); }
  int unreadCount() const override { return _unreadCount; }
  bool loading() const { return _list.isLoading(); }
  bool loadingMore() const { return _list.isLoadingMore(); }
  NotificationsFilter filter() const { return _filter; }
  bool loaded() const { return _loaded; }
  bool isLoaded() const override { return _loaded; }
  // True while a page after the last applied one exists.
  bool hasMore() const { return _list.page() < _list.lastPage(); }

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
  friend class NotificationsInboxList;
  struct FilterArgs {
    std::optional<bool> isRead;
    std::optional<QString> category;
  };
  FilterArgs _filterArgs() const;
  bool _signedIn() const;
  void _onAuthChanged();
  // The sign-out mend: the inbox emptied and every answer on its way voided.
  void _dropInbox();
  void _replaceRow(const AppNotification& notification);
  void _setUnreadCount(int count);
  // Tells the views of the engine's load flags that changed since they were last told.
  void _announceLoading();
  void _setLoaded(bool loaded);

  NotificationsInboxList _list{*this};
  int _unreadCount = 0;
  // The load flags as the views were last told them.
  bool _shownLoading = false;
  bool _shownLoadingMore = false;
  // Set while a reload starts: the engine's passing flags are not told.
  bool _restarting = false;
  // Set from a current first page's arrival until the engine shows it; then the inbox is `loaded`.
  bool _firstPageArriving = false;
  // Counts the first pages shown (a reload counts the unread only after its own).
  quint64 _firstPagesShown = 0;
  NotificationsFilter _filter = NotificationsFilter::all;
  bool _loaded = false;
  quint64 _countSeq = 0;
  QPointer<QWidget> _hostContext;
  std::optional<QString> _lastStoreId;
  QPointer<AuthState> _auth;
  QPointer<SocketService> _socket;
  quint64 _notificationListener = 0;
  quint64 _countListener = 0;
};

}  // namespace tavoro
