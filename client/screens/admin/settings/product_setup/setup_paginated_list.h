#pragma once
// One paged list of reference-data records bound to a page fetch function. A plain object that
// the product setup controller owns one of per kind; `notifier()` says when its state changed.
//
// Overlapping loads: a refresh clears both loading flags and always starts; an answer that an
// earlier load was waiting for when a newer load started is dropped, so the rows are always
// those of the latest request.
//
// A failed load is kept as `errorMessage` (as the paged list controllers keep theirs), so a view
// without rows shows the failure with "Retry" instead of its empty text.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/helpers/error_text.h"
#include "app/pagination/pagination.h"
#include "app/services/user_messages.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

class SetupListNotifier : public QObject {
  Q_OBJECT
 signals:
  void changed();
};

template <typename T>
class SetupPaginatedList {
 public:
  using Fetcher = std::function<QCoro::Task<PaginationResponse<T>>(
      QPointer<QObject> context, qint64 page, QString keyword, qint64 limit, std::optional<Json> filters)>;
  using Predicate = std::function<bool(const T&)>;

  explicit SetupPaginatedList(Fetcher fetcher)
      : _fetcher(std::move(fetcher)), _notifier(std::make_unique<SetupListNotifier>()) {}

  SetupListNotifier* notifier() const { return _notifier.get(); }

  const QList<T>& items() const { return _items; }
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
  bool hasMore() const { return _page < _lastPage; }
  // Set when the last load failed: the failed call's message, or the list's unreadable-page text.
  // Cleared by the next load that succeeds.
  const std::optional<QString>& errorMessage() const { return _errorMessage; }

  PaginationResponse<T> pagination() const {
    PaginationResponse<T> snapshot;
    snapshot.data = _items;
    snapshot.total = _total;
    snapshot.page = _page;
    snapshot.lastPage = _lastPage;
    snapshot.limit = _limit;
    snapshot.hasNextPage = _page < _lastPage;
    snapshot.hasPreviousPage = _page > 1;
    return snapshot;
  }
  PaginationPayload paginationPayload() const {
    PaginationPayload payload;
    payload.keyword = _keyword;
    payload.page = _page;
    payload.limit = _limit;
    return payload;
  }

  // Loads the current page. A refresh goes back to page 1 and clears both loading flags first;
  // `filters`, when given, replace the list's (an empty object clears them). A failed load
  // leaves the rows; a failed later page steps the page back.
  QCoro::Task<> load(QPointer<QObject> context, bool refresh = false, std::optional<Json> filters = std::nullopt) {
    if (refresh) {
      _page = 1;
      _lastPage = 1;
      if (filters) {
        if (filters->is_object() && filters->empty()) {
          _filters.reset();
        } else {
          _filters = *filters;
        }
      }
      _isLoading = false;
      _isLoadingMore = false;
    }
    if (_isLoading || _isLoadingMore) co_return;
    const qint64 page = _page;
    (page == 1 ? _isLoading : _isLoadingMore) = true;
    const quint64 generation = ++_generation;
    QPointer<SetupListNotifier> alive{_notifier.get()};
    emit _notifier->changed();
    std::optional<PaginationResponse<T>> reply;
    std::exception_ptr failure;
    try {
      reply = co_await _fetcher(context, page, _keyword, _limit, _filters);
    } catch (...) {
      logCaught(QStringLiteral("loading a settings list page"));
      failure = std::current_exception();
    }
    if (!alive || generation != _generation) co_return;
    _takeOutcome(failure);
    if (reply) {
      if (page == 1) {
        _items = reply->data.value_or(QList<T>());
      } else if (reply->data) {
        _items.append(*reply->data);
      }
      _takeCounts(*reply);
    } else if (_page > 1) {
      _page -= 1;
    }
    _isLoading = false;
    _isLoadingMore = false;
    emit _notifier->changed();
  }

  // The keyword of the next load, without loading (the page drops a keyword it no longer shows).
  void setKeyword(QString keyword) { _keyword = std::move(keyword); }

  QCoro::Task<> search(QPointer<QObject> context, QString keyword) {
    _keyword = std::move(keyword);
    co_await load(context, true);
  }

  QCoro::Task<> loadMore(QPointer<QObject> context) {
    if (_page >= _lastPage || _isLoading || _isLoadingMore) co_return;
    _page += 1;
    co_await load(context);
  }

  // One page by number in place of the rows; a failure keeps the page, rows and counts.
  QCoro::Task<> goToPage(QPointer<QObject> context, qint64 page) {
    if (page < 1 || page == _page || _isLoading || _isLoadingMore) co_return;
    _isLoading = true;
    const quint64 generation = ++_generation;
    QPointer<SetupListNotifier> alive{_notifier.get()};
    emit _notifier->changed();
    std::optional<PaginationResponse<T>> reply;
    std::exception_ptr failure;
    try {
      reply = co_await _fetcher(context, page, _keyword, _limit, _filters);
    } catch (...) {
      logCaught(QStringLiteral("going to a settings list page"));
      failure = std::current_exception();
    }
    if (!alive || generation != _generation) co_return;
    _takeOutcome(failure);
    if (reply) {
      _items = reply->data.value_or(QList<T>());
      _page = page;
      _takeCounts(*reply);
    }
    _isLoading = false;
    emit _notifier->changed();
  }

  QCoro::Task<> changeLimit(QPointer<QObject> context, qint64 limit) {
    if (limit <= 0 || limit == _limit) co_return;
    _limit = limit;
    co_await load(context, true);
  }

  QCoro::Task<> applySort(QPointer<QObject> context, std::optional<QString> sortBy, bool ascending) {
    if (sortBy == _sortBy && ascending == _sortAscending) co_return;
    _sortBy = std::move(sortBy);
    _sortAscending = ascending;
    co_await load(context, true);
  }

  // Removes every match; the total drops by their number, not below 0.
  void removeWhere(const Predicate& matches) {
    const qsizetype removed = _items.removeIf(matches);
    if (removed == 0) return;
    _total = std::max<qint64>(0, _total - removed);
    emit _notifier->changed();
  }

  // Replaces the first match in place, else puts the item first and counts it.
  void upsertItem(const T& item, const Predicate& matches) {
    QList<T> next = _items;
    bool replaced = false;
    for (T& existing : next) {
      if (matches(existing)) {
        existing = item;
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      next.prepend(item);
      _total += 1;
    }
    _items = std::move(next);
    emit _notifier->changed();
  }

  // Puts the rows in place as they are (the default variant type rule walks them itself).
  void setItems(QList<T> items) {
    _items = std::move(items);
    emit _notifier->changed();
  }

 private:
  // The error of a finished load: its failure's text, or none after a success. A page that did
  // not decode is also told to the user: the REST client toasts only failed calls.
  void _takeOutcome(const std::exception_ptr& failure) {
    if (!failure) {
      _errorMessage.reset();
      return;
    }
    _errorMessage = PaginatedListControllerBase::failureText(failure);
    if (*_errorMessage == PaginatedListControllerBase::kDecodeError) UserMessages::error(*_errorMessage);
  }

  void _takeCounts(const PaginationResponse<T>& reply) {
    _lastPage = reply.lastPage;
    _total = reply.total;
    if (reply.limit >= 1) _limit = reply.limit;
  }

  Fetcher _fetcher;
  std::unique_ptr<SetupListNotifier> _notifier;
  QList<T> _items;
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
  quint64 _generation = 0;
};

}  // namespace tavoro
