#pragma once
// The drill-down panels' loads: each panel's body holds one controller, the only caller of the
// panel's request. A controller holds the loading flag, the last answer and the last failure,
// and signals `changed()` after each of them moves. A 401 ends with no answer (the session
// expired); a failed request (ApiException) or an answer of the wrong shape (JsonTypeError)
// keeps the failure's message instead, so the body can offer "Retry" rather than reading as
// "no sales".
#include "screens/admin/dashboard/dashboard_models.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "shared/lists/paginated_list_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class DashboardPanelControllerBase : public QObject {
  Q_OBJECT
 public:
  explicit DashboardPanelControllerBase(QObject* parent = nullptr) : QObject(parent) {}

  // True from creation until the first load ends, and during every load.
  bool isLoading() const { return _loading; }
  // The failure of the last load; none when it ended with or without an answer.
  const std::optional<QString>& error() const { return _error; }
  int loadCount() const { return _loads; }

  // Runs the request for `context` (its toasts); nothing while one runs. Only the answer of a
  // controller that still exists is kept.
  QCoro::Task<void> load(QPointer<QObject> context);

 signals:
  void changed();

 protected:
  // Fetches and stores the answer (none clears it).
  virtual QCoro::Task<void> _fetch(QPointer<QObject> context) = 0;

 private:
  bool _loading = true;
  bool _running = false;
  int _loads = 0;
  std::optional<QString> _error;
};

// One answer of type T from a request.
template <typename T>
class DashboardPanelLoader : public DashboardPanelControllerBase {
 public:
  using Fetch = std::function<QCoro::Task<std::optional<T>>(QPointer<QObject> context)>;
  DashboardPanelLoader(Fetch fetch, QObject* parent = nullptr)
      : DashboardPanelControllerBase(parent), _request(std::move(fetch)) {}

  const std::optional<T>& response() const { return _response; }

 protected:
  QCoro::Task<void> _fetch(QPointer<QObject> context) override {
    QPointer<QObject> self(this);
    std::optional<T> answer = co_await _request(context);
    if (!self) co_return;
    _response = std::move(answer);
  }

 private:
  Fetch _request;
  std::optional<T> _response;
};

// A day's orders: today's without a date, else the given "yyyy-MM-dd" day's.
class DashboardTodayOrdersController : public DashboardPanelLoader<DashboardTodayOrdersResponse> {
 public:
  explicit DashboardTodayOrdersController(std::optional<QString> date, QObject* parent = nullptr);
  const std::optional<QString>& date() const { return _date; }

 private:
  std::optional<QString> _date;
};

// The current week's days.
class DashboardWeekSalesController : public DashboardPanelLoader<DashboardWeekSalesResponse> {
 public:
  explicit DashboardWeekSalesController(QObject* parent = nullptr);
};

// ---- The year's panels: overall sales, month profit, revenue and profit ----------------------

// A year's sales month by month (the request's month is always 1).
class DashboardOverallSalesController : public DashboardPanelLoader<DashboardOverallSales> {
 public:
  explicit DashboardOverallSalesController(int year, QObject* parent = nullptr);
  int year() const { return _year; }

 private:
  int _year;
};

// One month's profit and loss.
class DashboardMonthProfitController : public DashboardPanelLoader<DashboardMonthProfit> {
 public:
  DashboardMonthProfitController(int year, int month, QObject* parent = nullptr);
  int year() const { return _year; }
  int month() const { return _month; }

 private:
  int _year;
  int _month;
};

// A year's revenue and net profit month by month (the request's month is always 1).
class DashboardRevenueProfitController : public DashboardPanelLoader<DashboardRevenueProfitMonths> {
 public:
  explicit DashboardRevenueProfitController(int year, QObject* parent = nullptr);
  int year() const { return _year; }

 private:
  int _year;
};

// ---- Stock alert panels (low stock, out of stock) ------------------------------------------------

// One alert kind's variants, page by page (100 a page, from 1), as a paged list: a page appended
// is announced row by row, a page overtaken by a refresh is dropped and a failed page keeps the
// variants loaded (the list's own rules). Paging ends once the variants reach the server's total
// or a page brings none (`dashboard::stockAlertLastPage`). A 401 on the first page reads as no
// variants; on a later page it fails that page, so nothing loaded changes.
class DashboardStockAlertList : public PaginatedListController<DashboardOutOfStockItem> {
 public:
  explicit DashboardStockAlertList(dashboard::StockAlert kind, QObject* parent = nullptr);
  dashboard::StockAlert kind() const { return _kind; }
  QCoro::Task<Page> fetchPage(QPointer<QObject> context, std::optional<Json> filters, QString keyword,
                              qint64 limit, qint64 page) override;

 private:
  dashboard::StockAlert _kind;
};

// The panel's load: the first page of the list, afresh (also on a pull). A failed first page is
// the load's failure ("Retry"); `changed()` also follows every later page that arrives.
class DashboardStockAlertController : public DashboardPanelControllerBase {
 public:
  explicit DashboardStockAlertController(dashboard::StockAlert kind, QObject* parent = nullptr);
  DashboardStockAlertList* list() const { return _list; }

 protected:
  QCoro::Task<void> _fetch(QPointer<QObject> context) override;

 private:
  DashboardStockAlertList* _list;
};

// ---- Top products, unpaid orders and month customers panels ----

// One month's best-selling products (at most 100).
class DashboardTopProductsController : public DashboardPanelLoader<DashboardTopProductsList> {
 public:
  DashboardTopProductsController(int year, int month, QObject* parent = nullptr);
  int year() const { return _year; }
  int month() const { return _month; }

 private:
  int _year;
  int _month;
};

// The orders awaiting payment now, whatever the dashboard's period (at most 100).
class DashboardUnpaidOrdersController : public DashboardPanelLoader<DashboardUnpaidOrdersList> {
 public:
  explicit DashboardUnpaidOrdersController(QObject* parent = nullptr);
};

// One month's customers (at most 100), bought or added in the month as the answer says.
class DashboardMonthCustomersController : public DashboardPanelLoader<DashboardMonthCustomers> {
 public:
  DashboardMonthCustomersController(int year, int month, QObject* parent = nullptr);
  int year() const { return _year; }
  int month() const { return _month; }

 private:
  int _year;
  int _month;
};

}  // namespace tavoro
