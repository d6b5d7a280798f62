#include "screens/admin/kitchen/kitchen_controller.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>

#include <qcoro/qcorotimer.h>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/kitchen/kitchen_api.h"

namespace tavoro {

// Named rather than anonymous: the coroutine frame of this function would otherwise have members
// of internal linkage (a compiler warning).
namespace kitchen_load {

using Page = PaginationResponse<Order>;

// The page of one search, or why it failed: the REST client (or the API, for a reply that could
// not be read) has told the user; the log keeps the text too. A task that is already running is
// passed in, so the two lists' searches run at the same time.
struct Settled {
  std::optional<Page> page;
  QString error;
};

QCoro::Task<Settled> settledPage(QCoro::Task<Page> search, QString what) {
  Settled settled;
  try {
    settled.page = co_await std::move(search);
  } catch (...) {
    settled.error = errorText(std::current_exception());
    logCaught(what);
  }
  co_return settled;
}

}  // namespace kitchen_load

using kitchen_load::settledPage;

namespace {

// An id as the key of a lookup, kind and value both (12 and "12" differ); none for no id, which
// matches no other order.
std::optional<QString> kitchenIdKey(const Id& id) {
  if (id.isNone()) return std::nullopt;
  return QString::fromStdString(id.toJson().dump());
}

qsizetype kitchenIndexOf(const QList<Order>& orders, const Order& order) {
  const std::optional<QString> key = kitchenIdKey(order.id);
  if (!key) return -1;
  for (qsizetype i = 0; i < orders.size(); ++i)
    if (kitchenIdKey(orders.at(i).id) == key) return i;
  return -1;
}

// Replaces the entry with the order's id in place, else puts the order first.
void kitchenReplaceOrPrepend(QList<Order>& orders, const Order& order) {
  const qsizetype at = kitchenIndexOf(orders, order);
  if (at >= 0) orders[at] = order;
  else orders.prepend(order);
}

}  // namespace

// ---- one list ---------------------------------------------------------------------------------

QCoro::Task<KitchenOrderList::Page> KitchenOrderList::fetchPage(QPointer<QObject> context, std::optional<Json>,
                                                              QString, qint64, qint64 page) {
  const Json body = _owner.searchPayload(page);
  const bool wantPending = _tab == KitchenTab::pending;
  // Held before it is awaited: GCC 12 destroys a task awaited straight from a conditional
  // expression too early.
  auto search = wantPending ? KitchenApi::searchPendingOrders(context, body)
                            : KitchenApi::searchCompletedOrders(context, body);
  Page answer = co_await std::move(search);
  if (answer.data) {
    QList<Order> kept;
    kept.reserve(answer.data->size());
    for (const Order& order : std::as_const(*answer.data))
      if (kitchenOrderIsPending(order) == wantPending) kept << order;
    answer.data = std::move(kept);
  }
  co_return answer;
}

void KitchenOrderList::showFirstPage(Page page) {
  _items = page.data.value_or(QList<Order>{});
  _lastPage = page.lastPage;
  _total = page.total;
  if (page.limit >= 1) _owner._limit = page.limit;
}

bool KitchenOrderList::_mergePage(QList<Order> received, const Page& answer) {
  if (answer.limit >= 1) _owner._limit = answer.limit;
  return PaginatedListController<Order>::_mergePage(std::move(received), answer);
}

void KitchenOrderList::_reportFailure(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (...) {
    logCaught(QStringLiteral("loading more kitchen orders"));
  }
}

// ---- the queue --------------------------------------------------------------------------------

KitchenController::KitchenController(QObject* parent) : QObject(parent) {}

KitchenController::~KitchenController() { _unsubscribeFromKitchenOrders(); }

void KitchenController::onInit() { _subscribeToKitchenOrders(); }

void KitchenController::onClose() {
  _closed = true;
  _context = nullptr;
  _unsubscribeFromKitchenOrders();
}

Json KitchenController::searchPayload(qint64 page) const {
  return kitchenSearchBody(_keyword, page, _limit, _sortBy, _sortAscending);
}

PaginationResponse<Order> KitchenController::pagination() const {
  PaginationResponse<Order> page = _active().pagination();
  page.limit = _limit;
  return page;
}

PaginationPayload KitchenController::paginationPayload() const {
  PaginationPayload payload;
  payload.keyword = _keyword;
  payload.page = _active().page();
  payload.limit = _limit;
  payload.sortBy = QStringLiteral("created_at");
  payload.orderBy = QStringLiteral("ASC");
  return payload;
}

// ---- loads ------------------------------------------------------------------------------------

QCoro::Task<void> KitchenController::init(QPointer<QObject> context) {
  if (_closed) co_return;
  _context = std::move(context);
  _subscribeToKitchenOrders();
  co_await _loadOrders();
}

QCoro::Task<void> KitchenController::refresh() {
  _resetPaging();
  _emptyLists();
  co_await _loadOrders();
}

QCoro::Task<void> KitchenController::setTab(KitchenTab tab) {
  if (tab == _activeTab) co_return;
  _activeTab = tab;
  _syncOrderLists();
  emit activeTabChanged(tab);
  emit ordersReset();
  emit ordersChanged();
  if (orders().isEmpty()) co_await _loadOrders();
}

QCoro::Task<void> KitchenController::search(QString keyword) {
  _keyword = keyword;
  if (_searchText != keyword) {
    _searchText = keyword;
    emit searchTextReplaced(keyword);
  }
  co_await refresh();
}

QCoro::Task<void> KitchenController::applySort(QString field, bool ascending) {
  const std::optional<QString> wanted = field.isEmpty() ? std::nullopt : std::optional<QString>(field);
  if (wanted == _sortBy && ascending == _sortAscending) co_return;
  _sortBy = wanted;
  _sortAscending = ascending;
  emit sortChanged();
  co_await refresh();
}

QCoro::Task<void> KitchenController::changeLimit(qint64 limit) {
  if (limit <= 0 || limit == _limit) co_return;
  _limit = limit;
  co_await refresh();
}

void KitchenController::setSearchText(const QString& text) { _searchText = text; }

QCoro::Task<void> KitchenController::_loadOrders() {
  QPointer<KitchenController> self{this};
  if (!_context || _closed) co_return;
  // Both searches would be refused with the same toast; one says it.
  if (!_hasStore()) {
    UserMessages::error(KitchenApi::kNoStoreSelected);
    _pending.fullLoadError = KitchenApi::kNoStoreSelected;
    _completed.fullLoadError = KitchenApi::kNoStoreSelected;
    emit ordersChanged();
    co_return;
  }
  const quint64 load = ++_fullLoads;
  const quint64 pendingRequest = _pending.startFullLoad();
  const quint64 completedRequest = _completed.startFullLoad();
  ++_moreLoads;  // a next page still on its way belongs to the lists this load replaces
  _setLoading(true, false);

  auto pendingSearch = settledPage(_pending.fetchPage(_context, std::nullopt, {}, _limit, 1),
                                   QStringLiteral("loading the pending kitchen orders"));
  auto completedSearch = settledPage(_completed.fetchPage(_context, std::nullopt, {}, _limit, 1),
                                     QStringLiteral("loading the completed kitchen orders"));
  const kitchen_load::Settled pendingAnswer = co_await std::move(pendingSearch);
  if (!self) co_return;
  const kitchen_load::Settled completedAnswer = co_await std::move(completedSearch);
  if (!self) co_return;
  const std::optional<kitchen_load::Page>& pending = pendingAnswer.page;
  const std::optional<kitchen_load::Page>& completed = completedAnswer.page;
  // The lists change in a turn of their own: the second reply's decoding and the lists' rebuild
  // are two frames rather than one long one.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  if (!self) co_return;

  const quint64 shownBefore = ordersIdentity();
  // A failed search leaves its list showing the failure (with "Retry") until a load succeeds.
  if (_pending.isCurrent(pendingRequest)) {
    if (pending) _pending.showFirstPage(*pending);
    _pending.fullLoadError = pending ? std::nullopt : std::optional<QString>(pendingAnswer.error);
  }
  if (_completed.isCurrent(completedRequest)) {
    if (completed) _completed.showFirstPage(*completed);
    _completed.fullLoadError = completed ? std::nullopt : std::optional<QString>(completedAnswer.error);
  }
  if (pending && completed) _syncOrderLists();
  if (ordersIdentity() != shownBefore) emit ordersReset();
  emit ordersChanged();
  if (load == _fullLoads) _setLoading(false, false);
}

QCoro::Task<void> KitchenController::loadMore() {
  QPointer<KitchenController> self{this};
  if (!_context || _closed || !hasMore() || _isLoading || _isLoadingMore) co_return;
  if (!_hasStore()) {
    UserMessages::error(KitchenApi::kNoStoreSelected);
    co_return;
  }
  const KitchenTab tab = _activeTab;
  KitchenOrderList& list = _list(tab);
  const qint64 page = list.page() + 1;
  const quint64 more = ++_moreLoads;
  const qsizetype first = list.items().size();
  const quint64 lineage = list.itemsIdentity();
  _setLoading(false, true);

  // The engine asks for the next page, appends it or steps back on a failure.
  co_await list.loadMore(_context);
  if (!self) co_return;
  // A full load started meanwhile: it owns the lists, the counters and the flags now.
  if (more != _moreLoads) co_return;
  if (list.page() == page) {
    const qsizetype added = list.items().size() - first;
    _syncOrderLists();
    if (tab == _activeTab) {
      if (list.itemsIdentity() != lineage) emit ordersReset();
      else if (added > 0) emit ordersAppended(first, added);
    }
    emit ordersChanged();
  }
  _setLoading(_isLoading, false);
}

// ---- the two lists ----------------------------------------------------------------------------

bool KitchenController::_syncOrderLists() {
  bool changed = false;
  QList<Order>& pendingOrders = _pending.rows();
  QList<Order>& completedOrders = _completed.rows();
  // An order no longer pending leaves Pending and replaces its entry on Completed, or goes on top
  // of it (the orders moved keep their order).
  if (std::any_of(pendingOrders.cbegin(), pendingOrders.cend(),
                  [](const Order& order) { return !kitchenOrderIsPending(order); })) {
    QList<Order> stay;
    QList<Order> onTop;
    QHash<QString, qsizetype> completedAt;
    for (qsizetype i = 0; i < completedOrders.size(); ++i)
      if (const auto key = kitchenIdKey(completedOrders.at(i).id)) completedAt.insert(*key, i);
    for (const Order& order : std::as_const(pendingOrders)) {
      if (kitchenOrderIsPending(order)) {
        stay << order;
        continue;
      }
      const auto key = kitchenIdKey(order.id);
      const auto found = key ? completedAt.constFind(*key) : completedAt.constEnd();
      if (found != completedAt.constEnd()) completedOrders[*found] = order;
      else onTop << order;
    }
    pendingOrders = std::move(stay);
    if (!onTop.isEmpty()) completedOrders = onTop + completedOrders;
    changed = true;
  }
  // Completed keeps neither pending orders nor those Pending shows (the pending entry wins).
  QSet<QString> pendingIds;
  for (const Order& order : std::as_const(pendingOrders))
    if (const auto key = kitchenIdKey(order.id)) pendingIds.insert(*key);
  const auto shownOnPending = [&pendingIds](const Order& order) {
    if (kitchenOrderIsPending(order)) return true;
    const auto key = kitchenIdKey(order.id);
    return key && pendingIds.contains(*key);
  };
  if (std::any_of(completedOrders.cbegin(), completedOrders.cend(), shownOnPending)) {
    completedOrders.removeIf(shownOnPending);
    changed = true;
  }
  return changed;
}

void KitchenController::updateOrder(const Order& order) {
  const quint64 shownBefore = ordersIdentity();
  const bool done = kitchenPendingItemCount(order) == 0;
  QList<Order>& from = done ? _pending.rows() : _completed.rows();
  QList<Order>& to = done ? _completed.rows() : _pending.rows();
  const qsizetype at = kitchenIndexOf(from, order);
  if (at >= 0) from.removeAt(at);
  kitchenReplaceOrPrepend(to, order);
  _syncOrderLists();
  if (ordersIdentity() != shownBefore) emit ordersReset();
  emit ordersChanged();
}

void KitchenController::_resetPaging() {
  _pending.resetPaging();
  _completed.resetPaging();
}

void KitchenController::_emptyLists() {
  if (_pending.items().isEmpty() && _completed.items().isEmpty()) return;
  _pending.rows().clear();
  _completed.rows().clear();
  _announceReset();
}

void KitchenController::_announceReset() {
  emit ordersReset();
  emit ordersChanged();
}

void KitchenController::_setLoading(bool loading, bool loadingMore) {
  if (loading == _isLoading && loadingMore == _isLoadingMore) return;
  _isLoading = loading;
  _isLoadingMore = loadingMore;
  emit loadingChanged();
}

bool KitchenController::_hasStore() const { return KitchenApi::_kitchenPath(QString()).has_value(); }

// ---- live updates -----------------------------------------------------------------------------

void KitchenController::_subscribeToKitchenOrders() {
  if (_listener != 0 || _closed) return;
  Locator& locator = Locator::instance();
  if (!locator.isRegistered<SocketService>()) return;
  SocketService* socket = locator.find<SocketService>();
  if (!socket) return;
  _listener = SocketService::newListenerId();
  QPointer<KitchenController> self{this};
  socket->onKitchenOrder(_listener, [self](const Json&) {
    if (self) self->_onKitchenOrder();
  });
}

void KitchenController::_unsubscribeFromKitchenOrders() {
  if (_listener == 0) return;
  Locator& locator = Locator::instance();
  if (locator.isRegistered<SocketService>()) {
    if (SocketService* socket = locator.find<SocketService>()) socket->offKitchenOrder(_listener);
  }
  _listener = 0;
}

void KitchenController::_onKitchenOrder() {
  if (_closed) return;
  runDetached(refresh(), QStringLiteral("reloading the kitchen queue after a live order"));
}

}  // namespace tavoro
