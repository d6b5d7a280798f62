// Drives one server list: the items loaded so far, the paging position, keyword, filters and
// sort. A subclass supplies `fetchPage`; views listen to the signals and read the state, and
// `PaginatedListModel` (paginated_list_model.h) shows it in a Qt item view.
//
// An answer that arrives after a newer request for the same list is dropped, and a fetch that
// fails (the server, the connection, or a page that does not decode) is shown as an error
// (`errorMessage`), never as an empty list.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/detached_task.h"
#include "app/pagination/pagination.h"
#include "shared/lists/list_lineage.h"
#include "locator.h"

namespace tavoro {

class PaginatedListControllerBase : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual qsizetype itemCount() const = 0;
  bool isLoading() const { return _isLoading; }
  bool isLoadingMore() const { return _isLoadingMore; }
  qint64 page() const { return _page; }
  qint64 lastPage() const { return _lastPage; }
  qint64 total() const { return _total; }
  qint64 limit() const { return _limit; }
  const QString& keyword() const { return _keyword; }
  const std::optional<Json>& filters() const { return _filters; }
  const std::optional<QString>& sortBy() const { return _sortBy; }
  bool sortAscending() const { return _sortAscending; }
  QString sortOrder() const { return _sortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC"); }
  // Set when the last fetch failed: the failed call's message (the server's, or the time-out or
  // transport text), or `kDecodeError` for a page that could not be read. Cleared by the next page
  // that loads. Views show it with "Retry" where they would show the empty message.
  const std::optional<QString>& errorMessage() const { return _errorMessage; }

  // What the desktop table is told about the request (not what the fetch sends).
  PaginationPayload paginationPayload() const;

  void stageSort(bool ascending, const QString& field);

  // Keeps the context the list's requests are made for (a screen hands it over once it is
  // shown). A list that holds its context (`_holdsContext`) loads over it whatever context a
  // caller passes, and loads nothing without it (before it is handed over, or after the screen
  // went).
  void holdContext(QPointer<QObject> context) {
    _holdsContext = true;
    _heldContext = std::move(context);
  }
  const QPointer<QObject>& heldContext() const { return _heldContext; }

  // Starts `loadMore` on its own (a view scrolled to the end); its failure is logged.
  virtual void startLoadMore(QPointer<QObject> context) = 0;

  virtual void onInit() {}
  virtual void onClose() {}

  static inline const QString kDecodeError =
      QStringLiteral("The list could not be read. Please try again.");
  // What a list shows for a failed fetch: `kDecodeError` for a page that could not be read, a
  // failed call's own message, else "Something went wrong. Please try again.".
  static QString failureText(const std::exception_ptr& error);

  // Thrown by a `fetchPage` that has no page to show (a call the expiring session cut short):
  // the list stays as it was, with no error.
  struct NoAnswer {};

 signals:
  // After every change of the items. One of the four below comes first and says what changed,
  // for views that follow the rows one by one.
  void itemsChanged();
  void itemsReset();
  void itemsAppended(qsizetype first, qsizetype count);
  void itemReplaced(qsizetype row);
  void itemPrepended();

  void loadingChanged();
  void sortChanged();
  void errorChanged();

 protected:
  void _setLoading(bool loading, bool loadingMore);
  void _setError(std::optional<QString> message);
  // Reports a failed fetch as `errorMessage`. A page that did not decode is also told to the user
  // as an error message; a failed call was already toasted by the REST client. A list that shows
  // a text of its own for every failure overrides it.
  virtual void _reportFailure(const std::exception_ptr& error);
  static bool _isNoAnswer(const std::exception_ptr& error);
  void _announceReset();
  void _announceAppended(qsizetype first, qsizetype count);
  void _announceReplaced(qsizetype row);
  void _announcePrepended();

  bool _isLoading = false;
  bool _isLoadingMore = false;
  qint64 _page = 1;
  qint64 _lastPage = 1;
  qint64 _total = 0;
  qint64 _limit = 20;
  QString _keyword;
  std::optional<Json> _filters;
  std::optional<QString> _sortBy;
  bool _sortAscending = false;
  std::optional<QString> _errorMessage;
  // Counts the fetches started; an answer for an older count is dropped.
  quint64 _generation = 0;
  // Set by a list whose caller handles failures: a failed fetch ends `load`, `loadMore` and
  // `goToPage` with its exception (also when a newer request overtook it) and sets no
  // `errorMessage`.
  bool _passesFailuresOn = false;
  // Set by a list whose `fetchPage` may read on past the page it was asked for (rows filtered on
  // the device, a page left short): the page number of a `load`'s answer becomes the list's page, so the
  // next page asked follows the last one read.
  bool _takesAnswerPage = false;
  // Set from the constructor by a list that loads over the context it holds (`holdContext`).
  bool _holdsContext = false;
  QPointer<QObject> _heldContext;
  // Read before every load for the keyword it sends, by a list that keeps its search text
  // elsewhere (typed and debounced, say).
  std::function<QString()> _keywordSource;
};

template <typename T>
class PaginatedListController : public PaginatedListControllerBase {
 public:
  using PaginatedListControllerBase::PaginatedListControllerBase;
  using Page = PaginationResponse<T>;

  const QList<T>& items() const { return _items; }
  // The lineage of `items()`: kept while pages are appended to it, renewed on any other change.
  quint64 itemsIdentity() const { return _lineage.of(_items); }
  qsizetype itemCount() const override { return _items.size(); }

  Page pagination() const {
    Page page;
    page.data = _items;
    page.total = _total;
    page.page = _page;
    page.lastPage = _lastPage;
    page.limit = _limit;
    page.hasNextPage = _page < _lastPage;
    page.hasPreviousPage = _page > 1;
    return page;
  }

  virtual QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters,
                                      QString keyword, qint64 limit, qint64 page) = 0;

  virtual QCoro::Task<void> load(QPointer<QObject> context, std::optional<Json> filters = std::nullopt,
                                 bool refresh = false) {
    QPointer<PaginatedListControllerBase> self{this};
    if (_holdsContext) {
      if (!_heldContext) co_return;
      context = _heldContext;
    }
    if (_keywordSource) _keyword = _keywordSource();
    if (refresh) {
      _page = 1;
      _lastPage = 1;
      if (filters) {
        if (filters->is_object() && !filters->empty()) {
          _filters = *filters;
        } else {
          _filters.reset();
        }
      }
      _setLoading(false, false);
    }
    if (_isLoading || _isLoadingMore) co_return;
    const qint64 page = _page;
    _setLoading(page == 1, page != 1);
    const quint64 generation = ++_generation;
    const bool passesOn = _passesFailuresOn;
    std::optional<Page> answer;
    std::exception_ptr failure;
    try {
      answer = co_await fetchPage(context, _filters, _keyword, _limit, page);
    } catch (...) {
      failure = std::current_exception();
    }
    const bool rethrow = failure && passesOn && !_isNoAnswer(failure);
    if (!self || generation != _generation) {  // overtaken by a newer request
      if (rethrow) std::rethrow_exception(failure);
      co_return;
    }
    if (answer) {
      QList<T> received = answer->data.value_or(QList<T>{});
      if (_takesAnswerPage && answer->page >= 1) _page = answer->page;
      _lastPage = answer->lastPage;
      _total = answer->total;
      if (answer->limit >= 1) _limit = answer->limit;
      _setError(std::nullopt);
      if (page == 1) {
        _items = std::move(received);
        _announceReset();
      } else {
        const qsizetype first = _items.size();
        if (_mergePage(std::move(received), *answer)) {
          _announceAppended(first, _items.size() - first);
        } else {
          _announceReset();
        }
      }
    } else {
      if (_page > 1) --_page;
      if (!passesOn && !_isNoAnswer(failure)) _reportFailure(failure);
    }
    _setLoading(false, false);
    if (rethrow) std::rethrow_exception(failure);
  }

  QCoro::Task<void> loadMore(QPointer<QObject> context) {
    if (_holdsContext && !_heldContext) co_return;
    if (_page < _lastPage && !_isLoading && !_isLoadingMore) {
      ++_page;
      co_await load(context);
    }
  }

  void startLoadMore(QPointer<QObject> context) override {
    runDetached(loadMore(std::move(context)), QStringLiteral("loading the next page of a list"));
  }

  QCoro::Task<void> goToPage(QPointer<QObject> context, qint64 target) {
    if (target <= 0 || target == _page || _isLoading || _isLoadingMore) co_return;
    if (_holdsContext) {
      if (!_heldContext) co_return;
      context = _heldContext;
    }
    if (_keywordSource) _keyword = _keywordSource();
    QPointer<PaginatedListControllerBase> self{this};
    const qint64 previous = _page;
    _page = target;
    _setLoading(true, false);
    const quint64 generation = ++_generation;
    const bool passesOn = _passesFailuresOn;
    std::optional<Page> answer;
    std::exception_ptr failure;
    try {
      answer = co_await fetchPage(context, _filters, _keyword, _limit, target);
    } catch (...) {
      failure = std::current_exception();
    }
    const bool rethrow = failure && passesOn && !_isNoAnswer(failure);
    if (!self || generation != _generation) {
      if (rethrow) std::rethrow_exception(failure);
      co_return;
    }
    if (answer) {
      _lastPage = answer->lastPage;
      _total = answer->total;
      if (answer->limit >= 1) _limit = answer->limit;
      _setError(std::nullopt);
      _items = answer->data.value_or(QList<T>{});
      _announceReset();
    } else {
      _page = previous;
      if (!passesOn && !_isNoAnswer(failure)) _reportFailure(failure);
    }
    _setLoading(false, false);
    if (rethrow) std::rethrow_exception(failure);
  }

  QCoro::Task<void> search(QPointer<QObject> context, QString keyword) {
    _keyword = keyword;
    co_await load(context, std::nullopt, true);
  }

  QCoro::Task<void> changeLimit(QPointer<QObject> context, qint64 limit) {
    if (limit <= 0 || limit == _limit) co_return;
    _limit = limit;
    co_await load(context, std::nullopt, true);
  }

  QCoro::Task<void> applySort(QPointer<QObject> context, QString field, bool ascending) {
    const std::optional<QString> wanted =
        field.isEmpty() ? std::nullopt : std::optional<QString>(field);
    if (wanted == _sortBy && ascending == _sortAscending) co_return;
    _sortBy = wanted;
    _sortAscending = ascending;
    emit sortChanged();
    co_await load(context, std::nullopt, true);
  }

  QCoro::Task<void> clearSort(QPointer<QObject> context) {
    if (!_sortBy) co_return;
    _sortBy.reset();
    _sortAscending = false;
    emit sortChanged();
    co_await load(context, std::nullopt, true);
  }

  // The same over the held context (`holdContext`): `refresh` is page 1 again.
  QCoro::Task<void> refresh() { return load(_heldContext, std::nullopt, true); }
  QCoro::Task<void> loadMore() { return loadMore(_heldContext); }
  QCoro::Task<void> changeLimit(qint64 limit) { return changeLimit(_heldContext, limit); }
  QCoro::Task<void> applySort(QString field, bool ascending) {
    return applySort(_heldContext, std::move(field), ascending);
  }
  QCoro::Task<void> clearSort() { return clearSort(_heldContext); }

  bool updateItem(const std::function<bool(const T&)>& match,
                  const std::function<T(const T&)>& update) {
    for (qsizetype i = 0; i < _items.size(); ++i) {
      if (!match(_items.at(i))) continue;
      QList<T> copy = _items;
      copy[i] = update(_items.at(i));
      _items = std::move(copy);
      _announceReplaced(i);
      return true;
    }
    return false;
  }

  void upsertItem(const T& item, const std::function<bool(const T&)>& match) {
    if (updateItem(match, [&item](const T&) { return item; })) return;
    _items.prepend(item);
    ++_total;
    _announcePrepended();
  }

 protected:
  // Adds a next page's rows to `_items`; true when the rows held before stay in place (the list
  // is told of the new rows), false when the merge moved them (the list is told to start over).
  // The default appends `received` in order. `answer` is the page as received.
  virtual bool _mergePage(QList<T> received, const Page& answer) {
    Q_UNUSED(answer);
    _lineage.append(_items, std::move(received));
    return true;
  }

  QList<T> _items;

 private:
  ListLineage<T> _lineage;
};

// A list known whole (the stores of a sign-in, a reply without paging) behind the same
// interface: one page holding everything, so a view shows it as any other list. A refresh
// serves the held items again without a request.
template <typename T>
class FixedListController : public PaginatedListController<T> {
 public:
  using PaginatedListController<T>::PaginatedListController;
  using typename PaginatedListController<T>::Page;

  void setItems(QList<T> items) {
    this->_items = std::move(items);
    this->_page = 1;
    this->_lastPage = 1;
    this->_total = this->_items.size();
    this->_announceReset();
  }

  QCoro::Task<Page> fetchPage(QPointer<QObject>, std::optional<Json>, QString, qint64 limit,
                              qint64) override {
    Page page;
    page.data = this->_items;
    page.total = this->_items.size();
    page.page = 1;
    page.lastPage = 1;
    page.limit = limit;
    co_return page;
  }
};

// Updates one row of a registered list controller after an edit elsewhere, without a reload.
class ListSync {
 public:
  template <typename Controller, typename Item>
  static bool update(const std::function<bool(const Item&)>& match,
                     const std::function<Item(const Item&)>& update, const QString& tag = {}) {
    Locator& locator = Locator::instance();
    if (!locator.isRegistered<Controller>(tag)) return false;
    Controller* controller = locator.find<Controller>(tag);
    return controller && controller->updateItem(match, update);
  }
};

}  // namespace tavoro
