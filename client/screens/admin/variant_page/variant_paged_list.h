// One of the inventory variant page's server lists (stock lots, serial numbers, movements) on the
// list engine: pages of 20 in the server's order, paged on the answer's "has_next_page". A reload
// starts from an empty list; a failed page is toasted by the REST client and leaves the list as
// it was (after a reload: empty, with no first page). Once its controller has let go, answers are
// dropped as overtaken ones.
#pragma once

#include <QPointer>

#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

template <typename T>
class VariantPagedList : public PaginatedListController<T> {
 public:
  using Page = typename PaginatedListController<T>::Page;
  // The route's request for one page body {"page": n, "limit": 20}; throws when it fails.
  using Fetch = std::function<QCoro::Task<Page>(QPointer<QObject> context, Json body)>;

  static constexpr int pageSize = 20;

  VariantPagedList(Fetch fetch, std::function<bool()> closed, QObject* parent)
      : PaginatedListController<T>(parent), _fetch(std::move(fetch)), _closed(std::move(closed)) {
    this->_limit = pageSize;
  }

  // A first page is there (not failed, not being replaced).
  bool hasFirstPage() const { return _hasFirstPage; }
  // Until a first page says otherwise, the list counts as having more.
  bool hasMore() const { return !_hasFirstPage || this->_page < this->_lastPage; }
  // The page a further load asks for: the one after the last loaded.
  int nextPage() const { return int(this->_page) + 1; }

  // Empties the list and asks for the first page, overtaking whatever runs. True when that page
  // arrived.
  QCoro::Task<bool> reload(QPointer<QObject> context) {
    QPointer<QObject> self{this};
    _hasFirstPage = false;
    this->_items.clear();
    this->_announceReset();
    // The task runs up to its request at once, so the generation it took is known here.
    QCoro::Task<void> loading = this->load(std::move(context), std::nullopt, true);
    const quint64 mine = this->_generation;
    co_await std::move(loading);
    if (!self || mine != this->_generation || this->_errorMessage) co_return false;
    _hasFirstPage = true;
    co_return true;
  }

  // The next page appended; nothing without a first page or without more. True when it arrived.
  QCoro::Task<bool> loadNext(QPointer<QObject> context) {
    if (!_hasFirstPage || !hasMore()) co_return false;
    const qsizetype before = this->_items.size();
    co_await this->loadMore(std::move(context));
    co_return this->_items.size() != before;
  }

  // A first page that came with another read, overtaking whatever runs.
  void takeFirstPage(Page page) {
    ++this->_generation;
    this->_page = 1;
    this->_lastPage = page.hasNextPage ? 2 : 1;
    this->_total = page.total;
    this->_items = page.data.value_or(QList<T>());
    _hasFirstPage = true;
    this->_setError(std::nullopt);
    this->_announceReset();
    this->_setLoading(false, false);
  }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json>, QString, qint64,
                              qint64 page) override {
    Json body = Json::object();
    body["page"] = page;
    body["limit"] = pageSize;
    Page answer = co_await _fetch(std::move(context), std::move(body));
    // Closed meanwhile: the engine drops this answer.
    if (_closed()) ++this->_generation;
    answer.lastPage = answer.hasNextPage ? page + 1 : page;
    co_return answer;
  }

 protected:
  // The REST client has toasted the failure (an unreadable page too is only logged, as the page
  // shows no list error).
  void _reportFailure(const std::exception_ptr& error) override {
    Debug::dLog(QStringLiteral("a page of a variant's list failed: ") + errorText(error));
    this->_setError(PaginatedListControllerBase::failureText(error));
  }

 private:
  Fetch _fetch;
  std::function<bool()> _closed;
  bool _hasFirstPage = false;
};

}  // namespace tavoro
