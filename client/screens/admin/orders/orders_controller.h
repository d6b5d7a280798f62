// The store's sales orders a page at a time, for the orders list and the kitchen's orders list:
// the search text, the date, status, payment-method and payment-status filters, the sort and the
// paging. Each screen makes one when it opens (held through `Locator::lease`), hands it its
// context with `init`, and reads the rows from `items()`.
//
// Every load sends the whole body (`searchBody`): keyword, page, limit, sort ("created_at" newest
// first by default) and "filters", always present. A refresh always starts, also while another
// load runs, and the answer to the newest request is the one shown (the list base counts
// requests). A failed page keeps the rows shown; a failed later page steps the page back.
//
// Typing (`setSearchText`) reloads `timings().listSearchDebounce` after the last change;
// `submitSearch` and `clearSearch` reload at once. A payment-status tab clears the status
// filter and a status filter clears the tab, so the two are never sent together.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/date_range/app_date_range.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro {

class OrdersController : public PaginatedListController<Order> {
  Q_OBJECT

 public:
  explicit OrdersController(QObject* parent = nullptr);

  const QList<Order>& orders() const { return items(); }
  // As typed; its trimmed text is the request keyword.
  const QString& searchText() const { return _searchText; }
  // On at the start: the server filters on today (no dates sent).
  bool todayOnly() const { return _todayOnly; }
  // Used while `todayOnly` is off; today's preset at the start.
  const AppDateRange& dateRange() const { return _dateRange; }
  const std::optional<QString>& statusFilter() const { return _statusFilter; }
  const std::optional<QString>& paymentMethodFilter() const { return _paymentMethodFilter; }
  // The payment-status tab; none is "All".
  const std::optional<QString>& paymentStatus() const { return _paymentStatus; }
  // The tab's value when set, else the status filter: what goes out as "status".
  std::optional<QString> statusFilterValue() const;
  bool hasMore() const { return _page < _lastPage; }
  // A debounced reload is waiting.
  bool isSearchPending() const { return _searchDebounce.isActive(); }

  // The body of the request for `page` with the current state.
  Json searchBody(qint64 page) const;

  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword, qint64 limit,
                              qint64 page) override;

  void onClose() override;

  // Keeps the context the requests are made for and loads page 1. The list's `refresh` (page 1,
  // even while another load runs), `loadMore`, `changeLimit`, `applySort` and `clearSort` go over
  // that context and do nothing without it (before `init`, or after the screen went); each load
  // sends the trimmed search text.
  QCoro::Task<void> init(QPointer<QObject> context);

  // The typed text: each change restarts the debounce, after which page 1 loads.
  void setSearchText(const QString& text);
  // The trimmed text replaces the search text; a pending debounce is dropped; a refresh.
  QCoro::Task<void> submitSearch(QString text);
  // Drops a pending debounce, empties the text, a refresh (always).
  QCoro::Task<void> clearSearch();

  QCoro::Task<void> toggleTodayOnly();
  // Today-only off and the range back to today's preset; no load.
  void useDateRangeMode();
  // The range to all time, so that with today-only off no dates are sent; no load.
  void useAllDates();
  // Keeps the range (the empty one: no dates sent) and refreshes; today-only is left as it is.
  QCoro::Task<void> applyDateRange(AppDateRange range);
  // Keeps both (blank counts as none); a status given clears the tab. A refresh.
  QCoro::Task<void> applyFilters(std::optional<QString> paymentMethod, std::optional<QString> status);
  // The status and payment-method filters to none (the tab stays); a refresh.
  QCoro::Task<void> clearFilters();
  // Nothing when it is the current tab; else kept, a value clears the status filter, a refresh.
  QCoro::Task<void> selectPaymentStatus(std::optional<QString> value);

  // Replaces the first loaded row with the order's id in place; false when none has it. No load.
  bool updateOrder(const Order& order);

 signals:
  // The search text, a filter, the tab or today-only changed.
  void filtersChanged();

 private:
  // The list base's own ways in would bypass the search text and the stored context.
  using PaginatedListController<Order>::search;
  using PaginatedListController<Order>::goToPage;

  void _onSearchDebounced();

  QString _searchText;
  bool _todayOnly = true;
  AppDateRange _dateRange;
  std::optional<QString> _statusFilter;
  std::optional<QString> _paymentMethodFilter;
  std::optional<QString> _paymentStatus;
  QTimer _searchDebounce;
};

}  // namespace tavoro
