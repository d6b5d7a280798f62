#pragma once
// The kitchen queue's state: today's orders still to prepare (Pending) and done (Completed), the
// tab shown, paging per list, the keyword, the sort, and the live "kitchen_order" listener. The
// route page (`KitchenScreen`) leases it; both of its layouts show it and ask it for everything.
//
// A full load asks for page 1 of both lists at once and waits for both. Each list keeps only its
// own kind (the pending search's orders with a line to prepare, the completed search's without),
// takes the server's total and last page as they are, and a reply's limit only when it is 1 or
// more. The lists are synced after every load, tab switch and `updateOrder`: an order no longer
// pending moves to the top of Completed (or replaces its entry there), and an order in both lists
// is shown only on Pending.
//
// Each list applies only the answer to its newest request, and `isLoading` clears when the
// newest full load ends, so a slow reply never overwrites a newer one. A failed request ends at
// the toast the REST client showed (and the log); a reply that cannot be read is an error toast
// too, never an empty list: a failed full load leaves its list's `errorMessage` until one succeeds. Nothing goes out without a bound context (`init`) or without a
// selected store ("No store selected", once per load).
//
// Live updates: while registered it holds one listener on the socket service's "kitchen_order"
// (when a socket service is registered; the queue loads without one). Every event reloads both
// lists from page 1; its payload is not read. `onClose` removes the listener.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "app/services/socket_service.h"
#include "screens/admin/kitchen/kitchen_rules.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

class KitchenController;

// One of the queue's two lists on the list engine: the search of its tab with the owner's body,
// keeping only its own kind of orders. The engine loads its next pages; the owner loads both
// first pages together and shows them as one step (`startFullLoad`, `showFirstPage`), and moves
// orders between the lists (`rows`), telling the views itself.
class KitchenOrderList : public PaginatedListController<Order> {
 public:
  KitchenOrderList(KitchenController& owner, KitchenTab tab) : _owner(owner), _tab(tab) {}

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json>, QString, qint64,
                              qint64 page) override;

  // Page 1 and a newer request: answers on their way are void (a next page under way too, whose
  // flag ends). Returns the request's count.
  quint64 startFullLoad() {
    _page = 1;
    _setLoading(false, false);
    return ++_generation;
  }
  bool isCurrent(quint64 request) const { return request == _generation; }
  // A first page fetched by `fetchPage`, in place of the rows, untold.
  void showFirstPage(Page page);
  void resetPaging() {
    _page = 1;
    _lastPage = 1;
  }
  QList<Order>& rows() { return _items; }

  // The failure of the newest full load of this list.
  std::optional<QString> fullLoadError;

 protected:
  // A next page: appended, and its limit (1 or more) is the queue's page size.
  bool _mergePage(QList<Order> received, const Page& answer) override;
  // A failed next page is logged; the REST client (or the API) has told the user.
  void _reportFailure(const std::exception_ptr& error) override;

 private:
  KitchenController& _owner;
  KitchenTab _tab;
};

class KitchenController : public QObject {
  Q_OBJECT

 public:
  explicit KitchenController(QObject* parent = nullptr);
  ~KitchenController() override;

  // The registry's hooks: subscribe to live updates; unsubscribe and stop loading.
  void onInit();
  void onClose();

  const QList<Order>& pendingOrders() const { return _pending.items(); }
  const QList<Order>& completedOrders() const { return _completed.items(); }
  KitchenTab activeTab() const { return _activeTab; }
  // The active tab's list.
  const QList<Order>& orders() const { return _active().items(); }
  // The lineage of the active list (`ListLineage`): kept while pages are appended to it.
  quint64 ordersIdentity() const { return _active().itemsIdentity(); }
  bool isLoading() const { return _isLoading; }
  // Why the active list's last full load failed (the REST client's text, the unreadable-answer
  // text, or "No store selected"); none once one succeeds. Views show it with "Retry" in place of
  // the empty text.
  const std::optional<QString>& errorMessage() const { return _active().fullLoadError; }
  bool isLoadingMore() const { return _isLoadingMore; }
  qint64 pendingPage() const { return _pending.page(); }
  qint64 completedPage() const { return _completed.page(); }
  qint64 pendingLastPage() const { return _pending.lastPage(); }
  qint64 completedLastPage() const { return _completed.lastPage(); }
  qint64 pendingTotal() const { return _pending.total(); }
  qint64 completedTotal() const { return _completed.total(); }
  qint64 limit() const { return _limit; }
  const QString& keyword() const { return _keyword; }
  const std::optional<QString>& sortBy() const { return _sortBy; }
  bool sortAscending() const { return _sortAscending; }
  // The desktop search box's text, kept here so that it outlives a layout; `search` writes the
  // keyword back into it.
  const QString& searchText() const { return _searchText; }
  // The active list's page is below its last page.
  bool hasMore() const { return _active().page() < _active().lastPage(); }
  bool hasLiveListener() const { return _listener != 0; }
  bool completedTabActive() const { return _activeTab == KitchenTab::completed; }

  // The body of a queue search for `page` (`kitchenSearchBody` of the keyword, limit and sort).
  Json searchPayload(qint64 page) const;
  // The active list for the desktop table's footer.
  PaginationResponse<Order> pagination() const;
  // The keyword, the active page and the limit, with "created_at" / "ASC" whatever the sort.
  PaginationPayload paginationPayload() const;

  // Keeps the context the requests are made for, subscribes (when not yet) and loads both lists.
  QCoro::Task<void> init(QPointer<QObject> context);
  // The four page counters to 1, both lists emptied, a full load.
  QCoro::Task<void> refresh();
  // Nothing for the active tab; else the tab changes, the lists are synced, and a full load runs
  // when the list now shown is empty.
  QCoro::Task<void> setTab(KitchenTab tab);
  // The keyword as given (callers trim it), put into the search box when it differs; then as
  // `refresh`.
  QCoro::Task<void> search(QString keyword);
  // A field or direction other than the stored ones: both kept, then `refresh`. An empty field
  // is no sort.
  QCoro::Task<void> applySort(QString field, bool ascending);
  // A limit above 0 other than the current one: kept, then as `refresh`.
  QCoro::Task<void> changeLimit(qint64 limit);
  // The next page of the active list, appended; nothing without more pages or while a load runs.
  // A failed page steps the counter back (never below 1) and keeps the rows shown.
  QCoro::Task<void> loadMore();
  // An order returned by the details views: moved to the list its lines say, in place when it is
  // there, else at the top; then the lists are synced. No request.
  void updateOrder(const Order& order);
  // The search box's text as typed (no load).
  void setSearchText(const QString& text);

 signals:
  // After any change of either list or of the tab: views show the active list again. One of
  // the two below comes first for the active list, for views that follow its rows.
  void ordersChanged();
  // The active list was replaced or reordered (its lineage renewed).
  void ordersReset();
  // Rows were added at the end of the active list.
  void ordersAppended(qsizetype first, qsizetype count);
  void activeTabChanged(KitchenTab tab);
  void loadingChanged();
  void sortChanged();
  // `search` replaced the search text: the box shows it, the cursor at its end.
  void searchTextReplaced(const QString& text);

 private:
  friend class KitchenOrderList;

  KitchenOrderList& _list(KitchenTab tab) { return tab == KitchenTab::pending ? _pending : _completed; }
  const KitchenOrderList& _active() const { return _activeTab == KitchenTab::pending ? _pending : _completed; }

  QCoro::Task<void> _loadOrders();
  // True when it changed a list.
  bool _syncOrderLists();
  void _resetPaging();
  void _emptyLists();
  void _announceReset();
  void _setLoading(bool loading, bool loadingMore);
  bool _hasStore() const;
  void _subscribeToKitchenOrders();
  void _unsubscribeFromKitchenOrders();
  void _onKitchenOrder();

  KitchenOrderList _pending{*this, KitchenTab::pending};
  KitchenOrderList _completed{*this, KitchenTab::completed};
  KitchenTab _activeTab = KitchenTab::pending;
  bool _isLoading = false;
  bool _isLoadingMore = false;
  qint64 _limit = 20;
  QString _keyword;
  std::optional<QString> _sortBy;
  bool _sortAscending = false;
  QString _searchText;
  QPointer<QObject> _context;
  bool _closed = false;
  // Counts the full loads; only the newest one clears `isLoading`.
  quint64 _fullLoads = 0;
  // Counts the next-page loads; one overtaken by a full load leaves the flags alone.
  quint64 _moreLoads = 0;
  SocketListenerId _listener = 0;
};

}  // namespace tavoro
