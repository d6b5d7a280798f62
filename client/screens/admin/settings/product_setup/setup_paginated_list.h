#pragma once
// One paged list of reference-data records: the app's paged list controller with its page fetch
// a function (the set-up search of one kind). The product setup controller owns one per kind.
//
// The paging rule is the controller's (paginated_list_controller.h): a refresh goes to page 1,
// an answer overtaken by a newer request is dropped, a failed later page steps back so that it
// is asked again, and a failed load is the list's `errorMessage` (views show it with "Retry"
// instead of their empty text). Beside it: the keyword set without a load, and the local edits
// after a record action (`removeWhere`, `setItems`).
#include <QList>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

template <typename T>
class SetupPaginatedList : public PaginatedListController<T> {
 public:
  using Page = PaginationResponse<T>;
  using Fetcher = std::function<QCoro::Task<Page>(QPointer<QObject> context, qint64 page, QString keyword,
                                                  qint64 limit, std::optional<Json> filters)>;
  using Predicate = std::function<bool(const T&)>;

  explicit SetupPaginatedList(Fetcher fetcher, QObject* parent = nullptr)
      : PaginatedListController<T>(parent), _fetcher(std::move(fetcher)) {}

  bool hasMore() const { return this->_page < this->_lastPage; }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override {
    return _fetcher(std::move(context), page, std::move(keyword), limit, std::move(filters));
  }

  // Page 1 again; `filters`, when given, replace the list's (an empty object clears them).
  QCoro::Task<void> reload(QPointer<QObject> context, std::optional<Json> filters = std::nullopt) {
    return this->load(std::move(context), std::move(filters), true);
  }

  // The keyword of the next load, without loading (the page drops a keyword it no longer shows).
  void setKeyword(QString keyword) { this->_keyword = std::move(keyword); }

  // Removes every match; the total drops by their number, not below 0.
  void removeWhere(const Predicate& matches) {
    const qsizetype removed = this->_items.removeIf(matches);
    if (removed == 0) return;
    this->_total = std::max<qint64>(0, this->_total - removed);
    this->_announceReset();
  }

  // Puts the rows in place as they are (the default variant type rule walks them itself).
  void setItems(QList<T> items) {
    this->_items = std::move(items);
    this->_announceReset();
  }

 private:
  Fetcher _fetcher;
};

}  // namespace tavoro
