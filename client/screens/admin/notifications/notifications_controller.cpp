#include "screens/admin/notifications/notifications_controller.h"

#include <algorithm>
#include <limits>

#include "app/helpers/detached_task.h"
#include "app/services/socket_service.h"
#include "locator.h"
#include "screens/admin/notifications/notifications_api.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

NotificationsController& NotificationsController::instance() {
  Locator& locator = Locator::instance();
  if (auto* found = locator.find<NotificationsController>(kTag)) return *found;
  return locator.put<NotificationsController>(std::make_unique<NotificationsController>(), kTag, true);
}

NotificationsController::NotificationsController() = default;

NotificationsController::~NotificationsController() = default;

void NotificationsController::onInit() {
  Locator& locator = Locator::instance();
  _auth = locator.find<AuthState>();
  if (_auth) connect(_auth, &AuthState::changed, this, &NotificationsController::_onAuthChanged);
  _lastStoreId = _selectedStoreId();
  if (locator.isRegistered<SocketService>()) _socket = locator.find<SocketService>();
  if (_socket) {
    QPointer<NotificationsController> self{this};
    _notificationListener = SocketService::newListenerId();
    _socket->onNotification(_notificationListener, [self](const Json&) {
      if (self) self->unawaitedRefresh();
    });
    _countListener = SocketService::newListenerId();
    _socket->onUnreadCount(_countListener, [self](int) {
      if (self) runDetached(self->refreshUnreadCount(), QStringLiteral("re-reading the unread notifications"));
    });
  }
  NotificationsBadgeSource::install(this);
}

void NotificationsController::onClose() {
  if (_auth) disconnect(_auth, nullptr, this, nullptr);
  if (_socket) {
    _socket->offNotification(_notificationListener);
    _socket->offUnreadCount(_countListener);
  }
  NotificationsBadgeSource::uninstall(this);
}

// ---- Context, store, filter -------------------------------------------------------------------

// A sign-out under way (a session that expired) counts as signed out: its requests would only
// meet the same 401.
bool NotificationsController::_signedIn() const {
  return _auth && _auth->isAuthenticated() && !_auth->isSigningOut();
}

QPointer<QObject> NotificationsController::_liveContext() const {
  if (!_signedIn()) return nullptr;
  if (_hostContext) return _hostContext.data();
  return Toaster::window();
}

std::optional<QString> NotificationsController::_selectedStoreId() const {
  if (!_auth || !_auth->selectedStore()) return std::nullopt;
  return _auth->selectedStore()->id.toText();
}

NotificationsController::FilterArgs NotificationsController::_filterArgs() const {
  switch (_filter) {
    case NotificationsFilter::all: break;
    case NotificationsFilter::unread: return {false, std::nullopt};
    case NotificationsFilter::attention: return {std::nullopt, QStringLiteral("attention")};
  }
  return {};
}

void NotificationsController::_onAuthChanged() {
  if (!_signedIn()) {
    _lastStoreId.reset();
    _dropInbox();
    return;
  }
  const std::optional<QString> storeId = _selectedStoreId();
  if (storeId == _lastStoreId) return;
  _lastStoreId = storeId;
  if (_loaded) {
    unawaitedRefresh();
  } else {
    runDetached(refreshUnreadCount(), QStringLiteral("counting the new store's unread notifications"));
  }
}

void NotificationsController::_dropInbox() {
  ++_loadSeq;
  ++_countSeq;
  ++_moreSeq;
  _page = 1;
  _lastPage = 1;
  if (!_notifications.isEmpty()) _setNotifications({});
  _setUnreadCount(0);
  _setLoading(false);
  _setLoadingMore(false);
  if (_filter != NotificationsFilter::all) {
    _filter = NotificationsFilter::all;
    emit filterChanged(_filter);
  }
  _setLoaded(false);
}

// ---- Loads ------------------------------------------------------------------------------------

QList<AppNotification> NotificationsController::_sorted(QList<AppNotification> rows) {
  // Newest first; a notice whose time is not known goes after every dated one.
  std::stable_sort(rows.begin(), rows.end(), [](const AppNotification& a, const AppNotification& b) {
    if (a.createdAt.isValid() != b.createdAt.isValid()) return a.createdAt.isValid();
    return a.createdAt > b.createdAt;
  });
  return rows;
}

QCoro::Task<void> NotificationsController::load() {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const quint64 seq = ++_loadSeq;
  _page = 1;
  _setLoading(true);
  const std::optional<QString> storeId = _selectedStoreId();
  const FilterArgs args = _filterArgs();
  std::optional<NotificationsApi::Page> page;
  try {
    page = co_await NotificationsApi::search(context, 1, storeId, args.isRead, args.category);
  } catch (...) {
    if (self && seq == _loadSeq) _setLoading(false);
    throw;
  }
  if (!self) co_return;
  if (seq != _loadSeq || !page) {
    if (seq == _loadSeq) _setLoading(false);
    co_return;
  }
  _lastPage = page->lastPage;
  _setNotifications(_sorted(page->data.value_or(QList<AppNotification>{})));
  _setLoaded(true);
  _setLoading(false);
  co_await refreshUnreadCount();
}

QCoro::Task<void> NotificationsController::loadMore() {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context || _loadingMore || _loading || _page >= _lastPage) co_return;
  const quint64 more = ++_moreSeq;
  _setLoadingMore(true);
  const quint64 seq = _loadSeq;
  const qint64 next = _page + 1;
  const std::optional<QString> storeId = _selectedStoreId();
  const FilterArgs args = _filterArgs();
  std::optional<NotificationsApi::Page> page;
  try {
    page = co_await NotificationsApi::search(context, next, storeId, args.isRead, args.category);
  } catch (...) {
    if (self && more == _moreSeq) _setLoadingMore(false);
    throw;
  }
  if (!self) co_return;
  if (page && seq == _loadSeq) {
    const int first = int(_notifications.size());
    QList<AppNotification> rows = _notifications;
    rows.append(page->data.value_or(QList<AppNotification>{}));
    rows = _sorted(std::move(rows));
    _page = page->page;
    _lastPage = page->lastPage;
    // Newest first across pages keeps the rows held in place unless an older page held a newer
    // notice; then the list is told to start over.
    const bool kept = std::equal(_notifications.cbegin(), _notifications.cend(), rows.cbegin(),
                                 [](const AppNotification& a, const AppNotification& b) {
                                   return a.id == b.id && a.createdAt == b.createdAt;
                                 });
    _notifications = std::move(rows);
    if (kept) {
      if (_notifications.size() > first) emit notificationsAppended(first);
    } else {
      emit notificationsReset();
    }
    emit notificationsChanged();
  }
  if (more == _moreSeq) _setLoadingMore(false);
}

QCoro::Task<void> NotificationsController::refreshUnreadCount() {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const quint64 seq = ++_countSeq;
  const std::optional<QString> storeId = _selectedStoreId();
  const qint64 count = co_await NotificationsApi::unreadCount(context, storeId);
  if (!self || seq != _countSeq) co_return;
  _setUnreadCount(int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())));
}

void NotificationsController::refreshUnreadCount(QWidget* context) {
  if (context) _hostContext = context;
  runDetached(refreshUnreadCount(), QStringLiteral("counting the unread notifications"));
}

QCoro::Task<void> NotificationsController::setFilter(NotificationsFilter filter) {
  if (filter == _filter) co_return;
  _filter = filter;
  emit filterChanged(_filter);
  co_await load();
}

void NotificationsController::unawaitedRefresh() {
  if (!_liveContext()) return;
  runDetached(load(), QStringLiteral("reloading the notifications"));
}

// ---- Marks, removals, details -----------------------------------------------------------------

void NotificationsController::_replaceRow(const AppNotification& notification) {
  for (int row = 0; row < _notifications.size(); ++row) {
    if (_notifications[row].id != notification.id) continue;
    // A read mark made here stands: the full notice may have been read before the mark reached
    // the server (both go out together when a notice is opened).
    const bool markedRead = _notifications[row].isRead && !notification.isRead;
    _notifications[row] = markedRead ? notification.copyWith(true) : notification;
    emit notificationChanged(row);
    emit notificationsChanged();
    return;
  }
}

QCoro::Task<void> NotificationsController::markAsRead(AppNotification notification) {
  if (notification.isRead) co_return;
  QPointer<NotificationsController> self{this};
  for (int row = 0; row < _notifications.size(); ++row) {
    if (_notifications[row].id != notification.id) continue;
    _notifications[row] = _notifications[row].copyWith(true);
    emit notificationChanged(row);
    emit notificationsChanged();
    break;
  }
  if (_unreadCount > 0) _setUnreadCount(_unreadCount - 1);
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const qint64 id = notification.id;
  const bool marked = co_await NotificationsApi::markAsRead(context, id);
  if (!self) co_return;
  if (!marked) co_await load();
}

QCoro::Task<void> NotificationsController::markAllAsRead() {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const qint64 marked = co_await NotificationsApi::markAllAsRead(context);
  Q_UNUSED(marked);
  if (!self) co_return;
  co_await load();
}

QCoro::Task<void> NotificationsController::remove(AppNotification notification) {
  QPointer<NotificationsController> self{this};
  bool removedRows = false;
  for (int row = int(_notifications.size()) - 1; row >= 0; --row) {
    if (_notifications[row].id != notification.id) continue;
    _notifications.removeAt(row);
    removedRows = true;
    emit notificationRemoved(row);
    if (!self) co_return;
  }
  if (removedRows) emit notificationsChanged();
  if (!self) co_return;
  if (!notification.isRead && _unreadCount > 0) _setUnreadCount(_unreadCount - 1);
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const qint64 id = notification.id;
  const bool removed = co_await NotificationsApi::del(context, id);
  if (!self) co_return;
  if (!removed) {
    co_await load();
    co_return;
  }
  // The notice is gone on the server: a count that cannot be re-read now keeps the lowered one
  // and does not turn the delete into a failure.
  try {
    co_await refreshUnreadCount();
  } catch (const std::exception& error) {
    qWarning("unread count not re-read after a delete: %s", error.what());
  }
}

QCoro::Task<std::optional<AppNotification>> NotificationsController::loadDetail(qint64 id) {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context) co_return std::nullopt;
  std::optional<AppNotification> notification = co_await NotificationsApi::getById(context, id);
  if (!self || !notification) co_return notification;
  _replaceRow(*notification);
  co_return notification;
}

// ---- Values -----------------------------------------------------------------------------------

void NotificationsController::_setNotifications(QList<AppNotification> rows) {
  _notifications = std::move(rows);
  emit notificationsReset();
  emit notificationsChanged();
}

void NotificationsController::_setUnreadCount(int count) {
  if (_unreadCount == count) return;
  _unreadCount = count;
  emit unreadCountChanged(count);
}

void NotificationsController::_setLoading(bool loading) {
  if (_loading == loading) return;
  _loading = loading;
  emit loadingChanged(loading);
}

void NotificationsController::_setLoadingMore(bool loadingMore) {
  if (_loadingMore == loadingMore) return;
  _loadingMore = loadingMore;
  emit loadingMoreChanged(loadingMore);
}

void NotificationsController::_setLoaded(bool loaded) {
  if (_loaded == loaded) return;
  _loaded = loaded;
  emit loadedChanged(loaded);
}

}  // namespace tavoro
