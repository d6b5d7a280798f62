/*
 * Runs a panel's request one at a time and keeps its answer, or the text of its failure, for the
 * panel to read. `load` raises the flags, emits `changed()`, awaits the subclass's `_fetch`, then
 * records the outcome and emits again. Most controllers only bind a period into the request that
 * the loader template awaits, while the stock alert controller delegates to a child paged list. An
 * object may be destroyed while its coroutine is suspended, so a QPointer to it is checked before
 * members are touched after an await.
 */
#include "screens/admin/dashboard/dashboard_panel_controllers.h"

#include "app/interceptor/api/api_response.h"
#include "screens/admin/dashboard/dashboard_api.h"
#include "shared/models/json_rules.h"

#include <QLoggingCategory>

namespace tavoro {

QCoro::Task<void> DashboardPanelControllerBase::load(QPointer<QObject> context) {
  // `_loading` cannot serve as this guard: it is true from creation, so the first load would never
  // start. A second call returns at once, without waiting for the running load.
  if (_running) co_return;
  QPointer<DashboardPanelControllerBase> self(this);
  _running = true;
  _loading = true;
  ++_loads;
  emit changed();
  // A slot connected to `changed()` may have deleted this controller.
  if (!self) co_return;
  // Held in the coroutine's frame, so the handlers below touch no member of a controller that may
  // have gone.
  std::optional<QString> failure;
  try {
    co_await _fetch(context);
  } catch (const ApiException& error) {
    failure = error.message();
  } catch (const JsonTypeError& error) {
    failure = error.message();
  }
  if (!self) co_return;
  if (failure) qWarning("Dashboard panel load failed: %s", qUtf8Printable(*failure));
  // Assigned on success too, which clears the failure of an earlier load.
  _error = failure;
  // Both flags drop before the signal, so a slot may call `load` again from `changed()`.
  _running = false;
  _loading = false;
  emit changed();
}

// The base is initialised before `_date`, so the lambda copies the date before the member takes it
// by move.
DashboardTodayOrdersController::DashboardTodayOrdersController(std::optional<QString> date, QObject* parent)
    : DashboardPanelLoader(
          [date](QPointer<QObject> context) { return DashboardApi::getAdminTodayOrders(context, date); }, parent),
      _date(std::move(date)) {}

DashboardWeekSalesController::DashboardWeekSalesController(QObject* parent)
    : DashboardPanelLoader([](QPointer<QObject> context) { return DashboardApi::getAdminWeekSales(context); },
                           parent) {}

// ---- The year's panels: overall sales, month profit, revenue and profit ----------------------

DashboardOverallSalesController::DashboardOverallSalesController(int year, QObject* parent)
    : DashboardPanelLoader([year](QPointer<QObject> context) { return DashboardApi::getAdminOverallSales(context, year); },
                           parent),
      _year(year) {}

// The period is fixed at construction: a reload asks for the same month, and another month takes a
// new controller.
DashboardMonthProfitController::DashboardMonthProfitController(int year, int month, QObject* parent)
    : DashboardPanelLoader(
          [year, month](QPointer<QObject> context) { return DashboardApi::getAdminMonthProfit(context, year, month); },
          parent),
      _year(year),
      _month(month) {}

DashboardRevenueProfitController::DashboardRevenueProfitController(int year, QObject* parent)
    : DashboardPanelLoader(
          [year](QPointer<QObject> context) { return DashboardApi::getAdminRevenueProfitMonths(context, year); },
          parent),
      _year(year) {}

// ---- Stock alert panels (low stock, out of stock) ------------------------------------------------

namespace {

// A later page that brought nothing because the session expired (the REST client signs out).
class StockPageSessionEnded : public std::runtime_error {
 public:
  StockPageSessionEnded() : std::runtime_error("the session expired while a stock alert page loaded") {}
};

// `fetchPage` reports this size but does not pass it to the requests, so changing it here alone
// does not change what they ask for.
constexpr qint64 kStockAlertPageSize = 100;

}  // namespace

DashboardStockAlertList::DashboardStockAlertList(dashboard::StockAlert kind, QObject* parent)
    : PaginatedListController(parent), _kind(kind) {
  _limit = kStockAlertPageSize;
}

QCoro::Task<DashboardStockAlertList::Page> DashboardStockAlertList::fetchPage(QPointer<QObject> context,
                                                                                std::optional<Json>, QString, qint64,
                                                                                qint64 page) {
  QPointer<DashboardStockAlertList> self(this);
  auto request = _kind == dashboard::StockAlert::lowStock ? DashboardApi::getAdminLowStock(context, int(page))
                                                          : DashboardApi::getAdminOutOfStock(context, int(page));
  std::optional<DashboardOutOfStockResponse> answer = co_await std::move(request);
  Page result;
  result.page = page;
  result.limit = kStockAlertPageSize;
  // Naming this page as the last is the default, so the early returns below end the paging.
  result.lastPage = page;
  if (!self) co_return result;  // the list has gone: the answer is dropped by the caller
  if (!answer) {
    if (page > 1) throw StockPageSessionEnded();
    result.data = QList<DashboardOutOfStockItem>();
    co_return result;
  }
  QList<DashboardOutOfStockItem> items(answer->items.begin(), answer->items.end());
  // On a refresh the list may still hold rows of the previous load, so the first page counts from
  // 0.
  const qint64 before = page == 1 ? 0 : itemCount();
  result.total = answer->totalCount;
  // Reads the size of `items` before the next statement moves them away.
  result.lastPage = dashboard::stockAlertLastPage(page, before, items.size(), answer->totalCount);
  result.data = std::move(items);
  co_return result;
}

// The list is a child of this controller and is destroyed with it.
DashboardStockAlertController::DashboardStockAlertController(dashboard::StockAlert kind, QObject* parent)
    : DashboardPanelControllerBase(parent), _list(new DashboardStockAlertList(kind, this)) {
  // A later page (or a refreshed first one) changes the summary: the body reads it anew. During a
  // load the body waits for the load's own end.
  connect(_list, &PaginatedListControllerBase::itemsChanged, this, [this] {
    if (!isLoading()) emit changed();
  });
}

// Turns the list's stored failure into an exception, the form in which the base's `load` expects
// it.
QCoro::Task<void> DashboardStockAlertController::_fetch(QPointer<QObject> context) {
  QPointer<DashboardStockAlertController> self(this);
  co_await _list->load(context, std::nullopt, true);
  if (!self) co_return;
  // The list keeps the failure's text (its toast was shown); the panel offers "Retry" with it.
  if (const std::optional<QString>& failure = _list->errorMessage()) throw ApiException(*failure);
}

// ---- Top products, unpaid orders and month customers panels ----

DashboardTopProductsController::DashboardTopProductsController(int year, int month, QObject* parent)
    : DashboardPanelLoader(
          [year, month](QPointer<QObject> context) { return DashboardApi::getAdminTopProductsList(context, year, month); },
          parent),
      _year(year),
      _month(month) {}

DashboardUnpaidOrdersController::DashboardUnpaidOrdersController(QObject* parent)
    : DashboardPanelLoader([](QPointer<QObject> context) { return DashboardApi::getAdminUnpaidOrdersList(context); },
                           parent) {}

// Year and month are held twice: the lambda's copies drive the request, the members only serve the
// accessors.
DashboardMonthCustomersController::DashboardMonthCustomersController(int year, int month, QObject* parent)
    : DashboardPanelLoader(
          [year, month](QPointer<QObject> context) { return DashboardApi::getAdminMonthCustomers(context, year, month); },
          parent),
      _year(year),
      _month(month) {}

}  // namespace tavoro
