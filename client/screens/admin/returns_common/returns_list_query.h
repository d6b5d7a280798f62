#pragma once
// What the customer and supplier return lists share below their pages: the search body, the
// status filter field, the sort options, and the list controller both twins build on.
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/date_range/app_date_range.h"
#include "shared/filters/filter_definitions.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"

namespace tavoro {

inline const QString kReturnsListStatusKey = QStringLiteral("status");

// The filters a return list adds to a search.
struct ReturnListFilters {
  // Trimmed and never blank; none: every status.
  std::optional<QString> status;
  // Only a range with both ends filters.
  AppDateRange dateRange;
};

// {"keyword", "page", "limit", "sort_by" (the sort key, "return_date" without one), "order_by"
// ("DESC" without a sort key, else "ASC" / "DESC"), "filters"} in that order. "filters" holds the
// given filters, then "status", then "start_date" and "end_date" as company days "yyyy-MM-dd"
// (both or neither); it is left out when empty.
Json returnListSearchBody(const ReturnListFilters& own, const std::optional<Json>& filters, const QString& keyword,
                          qint64 limit, qint64 page, const std::optional<QString>& sortBy, bool sortAscending);

// "status" ("Status"), a select over the five status words, "All" for no choice.
AppFilterField returnStatusFilterField();
// Code, Return date, Total, Refund, Status.
QList<AppSortOption> customerReturnSortOptions();
// The same without Refund.
QList<AppSortOption> supplierReturnSortOptions();

// A return list a page at a time, newest first by return date until the user sorts, with the
// status and date filters. The twin supplies the search call and tells of filter changes.
template <typename T>
class ReturnsListController : public PaginatedListController<T> {
 public:
  using Page = typename PaginatedListController<T>::Page;
  using PaginatedListController<T>::PaginatedListController;

  const AppDateRange& dateRange() const { return _filters.dateRange; }
  const std::optional<QString>& status() const { return _filters.status; }

  Json searchBody(const std::optional<Json>& filters, const QString& keyword, qint64 limit, qint64 page) const {
    return returnListSearchBody(_filters, filters, keyword, limit, page, this->_sortBy, this->_sortAscending);
  }

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override {
    return _search(std::move(context), searchBody(filters, keyword, limit, page));
  }

  // The trimmed value, none when absent or blank; reloads page 1.
  QCoro::Task<void> applyStatus(QPointer<QObject> context, std::optional<QString> value) {
    const QString trimmed = value.value_or(QString()).trimmed();
    _filters.status = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    _filtersChanged();
    co_await this->load(std::move(context), std::nullopt, true);
  }
  // Reloads page 1 with the range.
  QCoro::Task<void> applyDateRange(QPointer<QObject> context, AppDateRange range) {
    _filters.dateRange = std::move(range);
    _filtersChanged();
    co_await this->load(std::move(context), std::nullopt, true);
  }
  // No status and the empty range; keyword and sort stay. Reloads page 1.
  QCoro::Task<void> clearFilters(QPointer<QObject> context) {
    _filters = ReturnListFilters();
    _filtersChanged();
    co_await this->load(std::move(context), std::nullopt, true);
  }

 protected:
  // The module's search call with the body.
  virtual QCoro::Task<Page> _search(QPointer<QObject> context, Json body) = 0;
  // Tells the views (the twin emits its signal).
  virtual void _filtersChanged() {}

 private:
  ReturnListFilters _filters;
};

}  // namespace tavoro
