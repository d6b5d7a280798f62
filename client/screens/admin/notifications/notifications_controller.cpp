/*
 * Keeps one shared inbox of notices in step with the server and tells the views what changed. A
 * load runs from the controller through the list's `reload` into `fetchPage`; the engine's signals
 * then come back to the controller, which re-emits them as its own. Work that crosses a `co_await`
 * is guarded twice: a QPointer tells whether the object still lives, and a number taken before the
 * request tells whether the answer is still wanted. The list and the controller share
 * `_firstPageArriving` and `_firstPagesShown`, which separate a first page that was really shown
 * from one that failed or was overtaken.
 */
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

// Looks the controller up before making one, so later callers get the registered object; the final
// `true` marks the registration as permanent.
NotificationsController& NotificationsController::instance() {
  Locator& locator = Locator::instance();
  if (auto* found = locator.find<NotificationsController>(kTag)) return *found;
  return locator.put<NotificationsController>(std::make_unique<NotificationsController>(), kTag, true);
}

// ---- The list ---------------------------------------------------------------------------------

NotificationsInboxList::NotificationsInboxList(NotificationsController& owner) : _owner(owner) {
  _passesFailuresOn = true;
}

// Undated rows need the first test, so that the order stays consistent for `std::stable_sort`. Two
// undated rows, or two with the same time, compare as equal and keep the order they came in.
QList<AppNotification> NotificationsInboxList::sorted(QList<AppNotification> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const AppNotification& a, const AppNotification& b) {
    if (a.createdAt.isValid() != b.createdAt.isValid()) return a.createdAt.isValid();
    return a.createdAt > b.createdAt;
  });
  return rows;
}

QCoro::Task<NotificationsInboxList::Page> NotificationsInboxList::fetchPage(QPointer<QObject> context,
                                                                          std::optional<Json>, QString, qint64,
                                                                          qint64 page) {
  QPointer<PaginatedListControllerBase> self{this};
  // The generation, store and filter are all read before the request is sent, because each may
  // change while it is on its way. The answer belongs to these values, not to those current when
  // it arrives.
  const quint64 asked = _generation;
  const std::optional<QString> storeId = _owner._selectedStoreId();
  const NotificationsController::FilterArgs args = _owner._filterArgs();
  std::optional<Page> answer =
      co_await NotificationsApi::search(context, page, storeId, args.isRead, args.category);
  if (!answer) throw NoAnswer{};
  if (page == 1) {
    answer->data = sorted(answer->data.value_or(QList<AppNotification>{}));
    // The owner is reached only while the list lives and no newer load or `drop` has moved
    // `_generation` on. Without the second test an overtaken first page could mark the inbox as
    // loaded. The `itemsChanged` handler in the controller's constructor takes the flag down
    // again.
    if (self && asked == _generation) _owner._firstPageArriving = true;
  }
  answer->limit = 0;  // the inbox's page size is the API's
  co_return *answer;
}

QCoro::Task<void> NotificationsInboxList::reload(QPointer<QObject> context) {
  QPointer<PaginatedListControllerBase> self{this};
  const qint64 lastPage = _lastPage;
  const quint64 shown = _owner._firstPagesShown;
  // The engine's refresh starts the fetch at once and counts it.
  const quint64 generation = _generation + 1;
  // The failure is held back until `_lastPage` has been restored, then passed on to the caller.
  std::exception_ptr failure;
  try {
    co_await load(std::move(context), std::nullopt, true);
  } catch (...) {
    failure = std::current_exception();
  }
  // Example: `_generation` is 7 on entry, so this reload expects 8. If it fails at 8 with no first
  // page shown, a last page of 5 is put back and `hasMore()` goes on comparing with 5. If `drop`
  // ran meanwhile the generation is 9, and the old value must not return to the emptied list.
  if (self && generation == _generation && _owner._firstPagesShown == shown) _lastPage = lastPage;
  if (failure) std::rethrow_exception(failure);
}

void NotificationsInboxList::drop() {
  // Moving the generation on makes the `asked == _generation` test in `fetchPage` fail for a
  // request still under way. The flag goes down before the reset is announced, so that the emptied
  // list is not counted as a first page shown.
  ++_generation;
  _owner._firstPageArriving = false;
  _page = 1;
  _lastPage = 1;
  _total = 0;
  if (!_items.isEmpty()) {
    _items.clear();
    _announceReset();
  }
  _setLoading(false, false);
}

bool NotificationsInboxList::_mergePage(QList<AppNotification> received, const Page& answer) {
  // Works on a copy, so that the rows held so far are still there to compare with. They go in
  // ahead of the received ones, and the stable sort therefore leaves them first among equal times.
  QList<AppNotification> rows = _items;
  rows.append(std::move(received));
  rows = sorted(std::move(rows));
  _page = answer.page;
  // Newest first across pages keeps the rows held in place unless an older page held a newer
  // notice; then the list is told to start over.
  const bool kept = std::equal(_items.cbegin(), _items.cend(), rows.cbegin(),
                               [](const AppNotification& a, const AppNotification& b) {
                                 return a.id == b.id && a.createdAt == b.createdAt;
                               });
  _items = std::move(rows);
  return kept;
}

// ---- The controller ---------------------------------------------------------------------------

NotificationsController::NotificationsController() {
  connect(&_list, &PaginatedListControllerBase::itemsReset, this, &NotificationsController::notificationsReset);
  connect(&_list, &PaginatedListControllerBase::itemsAppended, this, [this](qsizetype first, qsizetype count) {
    if (count > 0) emit notificationsAppended(int(first));
  });
  connect(&_list, &PaginatedListControllerBase::itemReplaced, this,
          [this](qsizetype row) { emit notificationChanged(int(row)); });
  // The views hear of the rows first and of `loaded` after that, so a handler of `loadedChanged`
  // finds the list filled. The flag is lowered before the count goes up, so one arrival counts
  // once.
  connect(&_list, &PaginatedListControllerBase::itemsChanged, this, [this] {
    emit notificationsChanged();
    if (!_firstPageArriving) return;
    _firstPageArriving = false;
    ++_firstPagesShown;
    _setLoaded(true);
  });
  connect(&_list, &PaginatedListControllerBase::loadingChanged, this, [this] {
    if (!_restarting) _announceLoading();
  });
}

NotificationsController::~NotificationsController() = default;

void NotificationsController::onInit() {
  Locator& locator = Locator::instance();
  _auth = locator.find<AuthState>();
  if (_auth) connect(_auth, &AuthState::changed, this, &NotificationsController::_onAuthChanged);
  // Remembering the store at the start keeps the first `changed` signal with the same store from
  // causing a needless request.
  _lastStoreId = _selectedStoreId();
  if (locator.isRegistered<SocketService>()) _socket = locator.find<SocketService>();
  if (_socket) {
    // The callbacks are held by the socket service, so they capture a QPointer instead of `this`.
    // The listener ids are kept because `onClose` needs them to take the same callbacks off again.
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

// Null is the signal to the operations here that nothing may be sent; they test it before calling
// the API.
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
    // Forgetting the store makes the next sign-in count as a change even with the same store.
    // Example: "7", sign-out, then "7" again compares with an unset value, so the count is
    // re-read.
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
  // Voids a count request under way, whose answer would otherwise put the previous user's number
  // back after the zero below.
  ++_countSeq;
  _list.drop();
  _setUnreadCount(0);
  if (_filter != NotificationsFilter::all) {
    // The filter is set directly because `setFilter` would start a load.
    _filter = NotificationsFilter::all;
    emit filterChanged(_filter);
  }
  _setLoaded(false);
}

// ---- Loads ------------------------------------------------------------------------------------

QCoro::Task<void> NotificationsController::load() {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const quint64 shown = _firstPagesShown;
  // The reload clears the flags of the load it overtakes and sets its own at once: the views
  // are told only the result.
  _restarting = true;
  QCoro::Task<void> reload = _list.reload(context);
  _restarting = false;
  _announceLoading();
  co_await std::move(reload);
  // An unchanged number means that no first page was shown while this load ran, so there is no new
  // list for the count to match.
  if (!self || _firstPagesShown == shown) co_return;
  co_await refreshUnreadCount();
}

QCoro::Task<void> NotificationsController::loadMore() {
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  co_await _list.loadMore(context);
}

QCoro::Task<void> NotificationsController::refreshUnreadCount() {
  QPointer<NotificationsController> self{this};
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  // The newest request wins. Example: requests 4 and 5 are both out; when 4 answers, `_countSeq`
  // is 5 and its number is dropped, whichever comes back first.
  const quint64 seq = ++_countSeq;
  const std::optional<QString> storeId = _selectedStoreId();
  const qint64 count = co_await NotificationsApi::unreadCount(context, storeId);
  if (!self || seq != _countSeq) co_return;
  // The 64-bit answer is brought into the range of `int` before the cast: -3 becomes 0, and
  // 3000000000 becomes 2147483647.
  _setUnreadCount(int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())));
}

void NotificationsController::refreshUnreadCount(QWidget* context) {
  // A null context leaves the earlier host in place.
  if (context) _hostContext = context;
  runDetached(refreshUnreadCount(), QStringLiteral("counting the unread notifications"));
}

QCoro::Task<void> NotificationsController::setFilter(NotificationsFilter filter) {
  if (filter == _filter) co_return;
  // The new filter must be stored before `load` starts, since `fetchPage` reads it when it builds
  // the request.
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
  _list.updateItem([&notification](const AppNotification& row) { return row.id == notification.id; },
                   [&notification](const AppNotification& row) {
                     // A read mark made here stands: the full notice may have been read before the
                     // mark reached the server (both go out together when a notice is opened).
                     const bool markedRead = row.isRead && !notification.isRead;
                     return markedRead ? notification.copyWith(true) : notification;
                   });
}

QCoro::Task<void> NotificationsController::markAsRead(AppNotification notification) {
  // Leaving early for a read notice keeps the count from being lowered for it.
  if (notification.isRead) co_return;
  QPointer<NotificationsController> self{this};
  _list.updateItem([&notification](const AppNotification& row) { return row.id == notification.id; },
                   [](const AppNotification& row) { return row.copyWith(true); });
  // Updating the row emits signals, and a view's handler may destroy the controller, so `self` is
  // tested before the next member is touched.
  if (!self) co_return;
  if (_unreadCount > 0) _setUnreadCount(_unreadCount - 1);
  QPointer<QObject> context = _liveContext();
  if (!context) co_return;
  const qint64 id = notification.id;
  const bool marked = co_await NotificationsApi::markAsRead(context, id);
  if (!self) co_return;
  // The server did not take the mark, so the list and the count, both changed in advance, are read
  // again.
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
  // Going from the end keeps the remaining indexes valid when the id occurs more than once.
  // Example: matches at rows 2 and 5 are told as 5, then 2, and each number fits the list as it
  // was just before that removal.
  for (int row = int(_list.items().size()) - 1; row >= 0; --row) {
    if (_list.items().at(row).id != notification.id) continue;
    _list.removeRow(row);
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
    // The rows are already gone here, so a refused delete needs the reload to bring the notice
    // back.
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
  // The answer is handed to the caller even when the controller has gone; only the row update
  // needs a living object.
  if (!self || !notification) co_return notification;
  _replaceRow(*notification);
  co_return notification;
}

// ---- Values -----------------------------------------------------------------------------------

void NotificationsController::_setUnreadCount(int count) {
  if (_unreadCount == count) return;
  _unreadCount = count;
  emit unreadCountChanged(count);
}

void NotificationsController::_announceLoading() {
  const bool loading = _list.isLoading();
  const bool loadingMore = _list.isLoadingMore();
  // Compares with what the views were last told, not with the engine's previous state. Flags that
  // drop and rise again while a reload starts therefore cause no signal. The remembered value is
  // stored before the emit, so a handler that leads back here does not repeat it.
  if (_shownLoading != loading) {
    _shownLoading = loading;
    emit loadingChanged(loading);
  }
  if (_shownLoadingMore != loadingMore) {
    _shownLoadingMore = loadingMore;
    emit loadingMoreChanged(loadingMore);
  }
}

void NotificationsController::_setLoaded(bool loaded) {
  if (_loaded == loaded) return;
  _loaded = loaded;
  emit loadedChanged(loaded);
}

}  // namespace tavoro
