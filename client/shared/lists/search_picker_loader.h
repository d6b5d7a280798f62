// The loading logic of the server-search picker: one first-page load per query, further pages
// while the last one was full, and a request counter so that only the newest query's answers
// are ever applied.
//
// A page counts as full, and a next page is assumed, when the search function returned at least
// `pageSize` items for it, counted before `exclude` drops any. A first page whose items are all
// excluded chains on to the following pages until one shows a row or none follows. A failing
// page leaves the position as it was, so the next approach to the end asks for it again; the
// failure itself goes on to the detached-task handler, which logs it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <any>
#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class SearchPickerLoader : public QObject {
  Q_OBJECT
 public:
  static constexpr int pageSize = 20;
  // The next page is asked for this many pixels before the end of the list.
  static constexpr int loadMoreExtent = 200;

  // The search: pages numbered from 1 (a plain search ignores the number).
  using Fetch = std::function<QCoro::Task<QList<std::any>>(QString query, int page)>;
  using Exclude = std::function<bool(const std::any& item)>;

  // `paged`: whether `fetch` pages; a plain search never assumes a next page. A null `fetch`
  // makes every load fail at once (nothing to show).
  SearchPickerLoader(Fetch fetch, bool paged, Exclude exclude = {}, QObject* parent = nullptr);

  // The rows: every page loaded so far for the current query, excluded items removed.
  const QList<std::any>& items() const { return _items; }
  bool isLoading() const { return _loading; }
  bool isLoadingMore() const { return _loadingMore; }
  bool hasMore() const { return _hasMore; }
  int page() const { return _page; }
  QString query() const { return _query; }
  quint64 requestSeq() const { return _requestSeq; }

  // Starts a first-page load of `query` and abandons every earlier load (also a running
  // `loadMore`).
  void load(const QString& query);
  // Starts loading the following page(s) unless one is loading, the first page is loading or no
  // page follows.
  void loadMore();
  // A vertical scroll position: loads more once it is within `loadMoreExtent` of the end.
  void onScrolled(int value, int maximum);

 signals:
  // `items()` was replaced (a first page applied).
  void itemsReset();
  // `count` items were added at `first`.
  void itemsAppended(int first, int count);
  // A loading flag or `hasMore` changed.
  void stateChanged();

 private:
  QCoro::Task<> _load(QString query);
  QCoro::Task<> _loadMore();
  QList<std::any> _visible(const QList<std::any>& raw) const;

  Fetch _fetch;
  bool _paged;
  Exclude _exclude;
  QList<std::any> _items;
  bool _loading = false;
  bool _loadingMore = false;
  bool _hasMore = false;
  int _page = 0;
  QString _query;
  quint64 _requestSeq = 0;
};

}  // namespace tavoro
