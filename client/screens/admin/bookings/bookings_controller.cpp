/*
 * Loads the bookings list and keeps the pending count beside it. A change of tab or filter first
 * updates the status fields, then signals, then reloads; the base controller's load asks fetchPage
 * for the rows, and fetchPage builds the request from the current sort and status. A refreshing
 * load ends with refreshPendingCount, a separate search that is read for its total only.
 */
#include "screens/admin/bookings/bookings_controller.h"

#include <QLoggingCategory>

#include <utility>

#include "app/helpers/state_error.h"
#include "screens/admin/bookings/bookings_api.h"

namespace tavoro {

namespace {
Q_LOGGING_CATEGORY(lcBookingsList, "tavoro.bookings.list")
}  // namespace

// Once the desktop filter rules, its none means "no status" and does not fall back to the tab:
// with the pending tab current and an empty filter, no status is sent at all.
std::optional<QString> BookingsController::_statusFilter() const {
  if (_useFilterStatus) return _filterStatus;
  const std::optional<BookingStatus> status = _currentTab.status();
  return status ? std::optional<QString>(status->label()) : std::nullopt;
}

Json BookingsController::searchBody(const QString& keyword, qint64 page, qint64 limit,
                                    const std::optional<QString>& sortBy, bool sortAscending,
                                    const std::optional<Json>& baseFilters, const std::optional<QString>& status) {
  // An empty sort key counts as no sort, and the direction is then ignored: key "" with ascending
  // true still gives "starts_at" and "DESC".
  const bool sorted = sortBy && !sortBy->isEmpty();
  Json filters = Json::object();
  if (baseFilters && baseFilters->is_object()) {
    for (auto it = baseFilters->begin(); it != baseFilters->end(); ++it) filters[it.key()] = it.value();
  }
  // Written after the base filters, so it replaces a "status" they may hold.
  if (status) filters["status"] = status->toStdString();
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = page;
  body["limit"] = limit;
  body["sort_by"] = sorted ? sortBy->toStdString() : std::string("starts_at");
  body["order_by"] = sorted && sortAscending ? "ASC" : "DESC";
  body["filters"] = std::move(filters);
  return body;
}

Json BookingsController::pendingCountBody() {
  return Json{{"keyword", ""}, {"page", 1}, {"limit", 1}, {"filters", {{"status", BookingStatus(BookingStatus::pending).label().toStdString()}}}};
}

QCoro::Task<BookingsController::Page> BookingsController::fetchPage(QPointer<QObject> context,
                                                                    std::optional<Json> filters, QString keyword,
                                                                    qint64 limit, qint64 page) {
  Json body = searchBody(keyword, page, limit, _sortBy, _sortAscending, filters, _statusFilter());
  co_return co_await BookingsApi::searchBookings(std::move(context), std::move(body));
}

QCoro::Task<void> BookingsController::load(QPointer<QObject> context, std::optional<Json>, bool refresh) {
  // Taken before the first wait: the controller can be destroyed while the load runs, and only a
  // guard made earlier can show that.
  QPointer<BookingsController> self{this};
  co_await PaginatedListController<Booking>::load(context, std::nullopt, refresh);
  if (!self || !refresh || !context) co_return;
  co_await refreshPendingCount(context);
}

QCoro::Task<void> BookingsController::reload(QPointer<QObject> context) {
  co_await load(std::move(context), std::nullopt, true);
}

QCoro::Task<void> BookingsController::refreshPendingCount(QPointer<QObject> context) {
  QPointer<BookingsController> self{this};
  // Numbers this count. If count 1 is still waiting when count 2 starts, the member becomes 2, and
  // 1 is dropped when it arrives, even after 2 has finished.
  const quint64 generation = ++_countGeneration;
  Json body = pendingCountBody();
  std::optional<qint64> total;
  try {
    const Page page = co_await BookingsApi::searchBookings(std::move(context), std::move(body));
    total = page.total;
  } catch (...) {
    // The REST client has shown the failure; the badge keeps its number.
    qCWarning(lcBookingsList) << "pending count failed:" << failureTextForm(std::current_exception());
  }
  if (!self || generation != _countGeneration || !total) co_return;
  if (*total == _pendingCount) co_return;
  _pendingCount = *total;
  emit pendingCountChanged();
}

QCoro::Task<void> BookingsController::switchTab(QPointer<QObject> context, BookingsViewTab tab) {
  if (tab == _currentTab) co_return;
  // The fields change before the signal and the reload because both read them:
  // BookingsPhoneView::_sync asks for currentTab(), and fetchPage for _statusFilter().
  _currentTab = tab;
  _useFilterStatus = false;
  _filterStatus.reset();
  emit statusSourceChanged();
  co_await reload(std::move(context));
}

QCoro::Task<void> BookingsController::applyStatusFilter(QPointer<QObject> context, std::optional<QString> status) {
  // Does not compare with the old status, so applying the same one reloads too; the desktop's
  // first load relies on that.
  _useFilterStatus = true;
  _filterStatus = std::move(status);
  emit statusSourceChanged();
  co_await reload(std::move(context));
}

QCoro::Task<void> BookingsController::reloadAfterChange(QPointer<QObject> context, bool changed) {
  if (!changed) co_return;
  co_await reload(std::move(context));
}

QCoro::Task<std::optional<BookingPublicLink>> BookingsController::fetchPublicLink(QPointer<QObject> context) {
  co_return co_await BookingsApi::getPublicLink(std::move(context));
}

}  // namespace tavoro
