/*
 * Fetches picker results page by page and keeps the rows that pass the exclude filter in _items. A
 * new query raises _requestSeq and takes over the state, while _loadMore borrows the current
 * number. On waking, each coroutine checks that the loader still lives and the number still
 * matches before it stores an answer, so late answers to an older query are dropped.
 */
#include "shared/lists/search_picker_loader.h"

#include "app/helpers/detached_task.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

namespace tavoro {

namespace {

QCoro::Task<QList<std::any>> searchPickerFetchPage(SearchPickerLoader::Fetch fetch, QString query, int page) {
  // Thrown inside the coroutine, so it reaches the caller at its co_await and takes the same path
  // as a failed fetch.
  if (!fetch) throw std::logic_error("search picker without a search function");
  co_return co_await fetch(std::move(query), page);
}

}  // namespace

SearchPickerLoader::SearchPickerLoader(Fetch fetch, bool paged, Exclude exclude, QObject* parent)
    : QObject(parent), _fetch(std::move(fetch)), _paged(paged), _exclude(std::move(exclude)) {}

void SearchPickerLoader::load(const QString& query) {
  runDetached(_load(query), QStringLiteral("searching in a picker"));
}

void SearchPickerLoader::loadMore() {
  if (!_hasMore || _loadingMore || _loading) return;
  runDetached(_loadMore(), QStringLiteral("loading more picker results"));
}

void SearchPickerLoader::onScrolled(int value, int maximum) {
  if (_hasMore && !_loadingMore && value >= maximum - loadMoreExtent) loadMore();
}

QList<std::any> SearchPickerLoader::_visible(const QList<std::any>& raw) const {
  if (!_exclude) return raw;
  QList<std::any> shown;
  shown.reserve(raw.size());
  for (const std::any& item : raw) {
    if (!_exclude(item)) shown.append(item);
  }
  return shown;
}

QCoro::Task<> SearchPickerLoader::_load(QString query) {
  QPointer self{this};
  const quint64 n = ++_requestSeq;
  _loading = true;
  _query = query;
  _page = 0;
  // Keeps loadMore from paging until page 1 is in; the earlier rows stay in _items until then, and
  // also if the fetch fails.
  _hasMore = false;
  // An overtaken _loadMore does not clear this flag when it ends, so without this line paging
  // would stay blocked.
  _loadingMore = false;
  emit stateChanged();

  std::exception_ptr failure;
  bool applied = false;
  try {
    // The search function is copied: the loader may be gone when the answer comes.
    const Fetch fetch = _fetch;
    const QList<std::any> raw = co_await searchPickerFetchPage(fetch, query, 1);
    if (self && _requestSeq == n) {
      _items = _visible(raw);
      _page = 1;
      // Counts the raw rows, since a full page may look short once excluded rows are removed.
      _hasMore = _paged && raw.size() >= pageSize;
      applied = true;
      emit itemsReset();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (self && _requestSeq == n) {
    _loading = false;
    emit stateChanged();
    // A full page with every row excluded leaves nothing to scroll, so the next one is requested
    // at once. _loading must be false by now, or loadMore would return.
    if (applied && _hasMore && _items.isEmpty()) loadMore();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> SearchPickerLoader::_loadMore() {
  QPointer self{this};
  const quint64 n = _requestSeq;
  _loadingMore = true;
  emit stateChanged();

  std::exception_ptr failure;
  try {
    const Fetch fetch = _fetch;
    const QString query = _query;
    // Reads on until a page adds a visible row or comes back short: if page 2 is full but wholly
    // excluded, page 3 follows in the same run.
    for (;;) {
      const int next = _page + 1;
      const QList<std::any> raw = co_await searchPickerFetchPage(fetch, query, next);
      if (!self || _requestSeq != n) break;
      const QList<std::any> visible = _visible(raw);
      const int first = int(_items.size());
      _items.append(visible);
      _page = next;
      _hasMore = raw.size() >= pageSize;
      if (!visible.isEmpty()) emit itemsAppended(first, int(visible.size()));
      emit stateChanged();
      if (!_hasMore || !visible.isEmpty()) break;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (self && _requestSeq == n) {
    _loadingMore = false;
    emit stateChanged();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavoro
