/*
 * Holds the orders list's query state and turns it into one request body per load. Most setters
 * change their field, emit `filtersChanged` and then await `refresh`, so listeners redraw from the
 * new state before any answer arrives and the body is built from it. `useDateRangeMode` and
 * `useAllDates` stop after the signal and leave loading to the caller. Typing goes through a
 * single-shot timer, which the immediate searches stop first so that one text isn't loaded twice.
 */
#include "screens/admin/orders/orders_controller.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/orders/orders_api.h"

namespace tavoro {

namespace {

// Blank counts as no value.
std::optional<QString> ordersFilterValue(const std::optional<QString>& value) {
  if (!value || value->trimmed().isEmpty()) return std::nullopt;
  // Only the blank test trims: " Cash " is returned with its spaces.
  return value;
}

}  // namespace

OrdersController::OrdersController(QObject* parent)
    : PaginatedListController<Order>(parent),
      _dateRange(AppDateRangePresetX::resolve(AppDateRangePreset::today)) {
  _searchDebounce.setSingleShot(true);
  // A coarse timer may fire up to 5 % early; the pause is a promise to the person typing.
  _searchDebounce.setTimerType(Qt::PreciseTimer);
  connect(&_searchDebounce, &QTimer::timeout, this, &OrdersController::_onSearchDebounced);
  _holdsContext = true;
  // Reads the text when called, not when set up, so a later load picks up the latest typing.
  _keywordSource = [this] { return _searchText.trimmed(); };
}

std::optional<QString> OrdersController::statusFilterValue() const {
  return _paymentStatus ? _paymentStatus : _statusFilter;
}

Json OrdersController::searchBody(qint64 page) const {
  Json body = Json::object();
  body["keyword"] = _searchText.trimmed().toStdString();
  body["page"] = page;
  body["limit"] = _limit;
  body["sort_by"] = _sortBy ? _sortBy->toStdString() : std::string("created_at");
  // `sortOrder()` counts only with a chosen key; the default date sort is fixed at "DESC".
  body["order_by"] = _sortBy ? sortOrder().toStdString() : std::string("DESC");
  Json filters = Json::object();
  if (_todayOnly) {
    filters["today_only"] = true;
  } else if (_dateRange.isComplete()) {
    // `isComplete` guards both dereferences: a range with one end missing sends no dates at all.
    filters["start_date"] = _dateRange.start()->toString(Qt::ISODate).toStdString();
    filters["end_date"] = _dateRange.end()->toString(Qt::ISODate).toStdString();
  }
  if (const auto status = statusFilterValue()) filters["status"] = status->toStdString();
  if (_paymentMethodFilter) filters["payment_method"] = _paymentMethodFilter->toStdString();
  body["filters"] = std::move(filters);
  return body;
}

// The body comes from the current state, then the caller's keyword and limit overwrite its own.
// The filters argument is ignored because `searchBody` already supplies them.
QCoro::Task<OrdersController::Page> OrdersController::fetchPage(QPointer<QObject> context, std::optional<Json>,
                                                                QString keyword, qint64 limit, qint64 page) {
  Json body = searchBody(page);
  body["keyword"] = keyword.toStdString();
  body["limit"] = limit;
  co_return co_await OrdersApi::searchAllOrders(std::move(context), std::move(body));
}

void OrdersController::onClose() { _searchDebounce.stop(); }

QCoro::Task<void> OrdersController::init(QPointer<QObject> context) {
  holdContext(std::move(context));
  co_await refresh();
}

void OrdersController::setSearchText(const QString& text) {
  // Compared untrimmed: "abc" to "abc " still restarts the wait, though the keyword sent stays
  // "abc".
  if (text == _searchText) return;
  _searchText = text;
  emit filtersChanged();
  _searchDebounce.start(timings().listSearchDebounce);
}

void OrdersController::_onSearchDebounced() {
  runDetached(refresh(), QStringLiteral("searching the orders"));
}

QCoro::Task<void> OrdersController::submitSearch(QString text) {
  _searchDebounce.stop();
  const QString trimmed = text.trimmed();
  if (trimmed != _searchText) {
    _searchText = trimmed;
    emit filtersChanged();
  }
  // Runs even for unchanged text, so submitting again reloads the list.
  co_await refresh();
}

QCoro::Task<void> OrdersController::clearSearch() {
  _searchDebounce.stop();
  if (!_searchText.isEmpty()) {
    _searchText.clear();
    emit filtersChanged();
  }
  co_await refresh();
}

QCoro::Task<void> OrdersController::toggleTodayOnly() {
  _todayOnly = !_todayOnly;
  emit filtersChanged();
  co_await refresh();
}

void OrdersController::useDateRangeMode() {
  _todayOnly = false;
  _dateRange = AppDateRangePresetX::resolve(AppDateRangePreset::today);
  emit filtersChanged();
}

void OrdersController::useAllDates() {
  _dateRange = AppDateRange();
  emit filtersChanged();
}

QCoro::Task<void> OrdersController::applyDateRange(AppDateRange range) {
  _dateRange = range;
  emit filtersChanged();
  co_await refresh();
}

QCoro::Task<void> OrdersController::applyFilters(std::optional<QString> paymentMethod, std::optional<QString> status) {
  _paymentMethodFilter = ordersFilterValue(paymentMethod);
  _statusFilter = ordersFilterValue(status);
  // A payment method alone leaves the tab: "Cash" with the tab on "Paid" sends both.
  if (_statusFilter) _paymentStatus.reset();
  emit filtersChanged();
  co_await refresh();
}

QCoro::Task<void> OrdersController::clearFilters() {
  _statusFilter.reset();
  _paymentMethodFilter.reset();
  emit filtersChanged();
  co_await refresh();
}

QCoro::Task<void> OrdersController::selectPaymentStatus(std::optional<QString> value) {
  // Blank becomes none before the comparison, so a blank value on the "All" tab returns without a
  // load.
  value = ordersFilterValue(value);
  if (value == _paymentStatus) co_return;
  _paymentStatus = value;
  if (_paymentStatus) _statusFilter.reset();
  emit filtersChanged();
  co_await refresh();
}

bool OrdersController::updateOrder(const Order& order) {
  // The matching row is replaced whole; no field of the old row is merged in.
  return updateItem([&order](const Order& row) { return row.id == order.id; },
                    [&order](const Order&) { return order; });
}

}  // namespace tavoro
