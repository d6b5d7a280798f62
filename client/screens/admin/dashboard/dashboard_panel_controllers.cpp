#include "screens/admin/dashboard/dashboard_panel_controllers.h"

#include "app/interceptor/api/api_response.h"
#include "screens/admin/dashboard/dashboard_api.h"
#include "shared/models/json_rules.h"

#include <QLoggingCategory>

namespace tavoro {

QCoro::Task<void> DashboardPanelControllerBase::load(QPointer<QObject> context) {
  if (_running) co_return;
  QPointer<DashboardPanelControllerBase> self(this);
  _running = true;
  _loading = true;
  ++_loads;
  emit changed();
  if (!self) co_return;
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
  _error = failure;
  _running = false;
  _loading = false;
  emit changed();
}

DashboardTodayOrdersController::DashboardTodayOrdersController(std::optional<QString> date, QObject* parent)
    : DashboardPanelLoader(
          [date](QPointer<QObject> context) { return DashboardApi::getAdminTodayOrders(context, date); }, parent),
      _date(std::move(date)) {}

DashboardWeekSalesController::DashboardWeekSalesController(QObject* parent)
    : DashboardPanelLoader([](QPointer<QObject> context) { return DashboardApi::getAdminWeekSales(context); },
                           parent) {}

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

DashboardMonthCustomersController::DashboardMonthCustomersController(int year, int month, QObject* parent)
    : DashboardPanelLoader(
          [year, month](QPointer<QObject> context) { return DashboardApi::getAdminMonthCustomers(context, year, month); },
          parent),
      _year(year),
      _month(month) {}

}  // namespace tavoro
