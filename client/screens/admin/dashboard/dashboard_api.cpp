/*
 * Fetches the figures behind the role dashboards and their drill-down lists, one GET per method. A
 * public method picks a path, builds the query from the filter helpers and hands both to
 * wholeData() or listUnder(), which send the request and decode the answer. wholeData() gives an
 * optional for an answer read as one record, listUnder() a vector for a list under a key. No
 * figures are kept between calls; the store and the company's date are read anew whenever a query
 * that needs them is built.
 */
#include "screens/admin/dashboard/dashboard_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// "/admin/dashboard"; the store goes in the query. An answer that does not decode fails the call
// with its own toast.
const ApiResource& dashboard() {
  static const ApiResource resource(ApiScope::platform(), QStringLiteral("/dashboard"),
                                    {QStringLiteral("DashboardApi"), DashboardApi::kUnreadableReply});
  return resource;
}

// figure is the path below /dashboard without a leading slash: "admin/stats" becomes
// "/admin/stats".
ApiTarget dashboardPath(const char* figure) { return dashboard().at(QStringLiteral("/") + QLatin1String(figure)); }

// A GET with the query when it holds anything.
template <typename T>
ApiCall<T> dashboardGet(ApiTarget target, Json query) {
  auto call = dashboard().get<T>(std::move(target));
  // Callers that have no filter pass an empty object, and their request goes out without a query.
  if (!query.empty()) call.body(std::move(query));
  return call;
}

// Without a store the key is left out, not sent as null or as an empty text.
void addStore(Json& query) {
  if (const auto storeId = StoreBootstrapApi::_storeId()) query["store_id"] = storeId->toStdString();
}

// An answer without any data ({"message": "OK"}) holds no figures: it is unreadable, never a
// dashboard of zeros.
void requireFigures(const Json& data) {
  if (data.is_object() && data.empty()) throw JsonTypeError(QStringLiteral("The answer holds no figures"));
}

// A GET whose whole data decodes as T; none after a 401.
template <typename T>
QCoro::Task<std::optional<T>> wholeData(DashboardApi::Context context, ApiTarget target, Json query) {
  // The parameters are by value because the public methods are plain functions that return this
  // task: their temporaries are gone once they return, while the coroutine may still be waiting
  // for the answer. References to them would dangle.
  co_return co_await dashboardGet<T>(std::move(target), std::move(query))
      .reader([](const ApiResponse& response) {
        requireFigures(response.data);
        return T::fromJson(response.data);
      })
      .run(context);
}

// A GET whose data is an object holding a list of T under `key` (missing: empty); empty after a
// 401.
template <typename T>
QCoro::Task<std::vector<T>> listUnder(DashboardApi::Context context, ApiTarget target, Json query, const char* key) {
  // key is kept as a bare pointer until the answer arrives, so the text must live that long; the
  // callers pass string literals.
  co_return co_await dashboardGet<std::vector<T>>(std::move(target), std::move(query))
      .reader([key](const ApiResponse& response) {
        // The data must be an object: a bare list is the wrong shape, not an empty answer.
        RecordScope scope(response.data, key);
        // Separates two kinds of nothing: {} is unreadable, while {"products": []}, or an object
        // with other keys but no "products", gives an empty vector.
        requireFigures(response.data);
        return strictList<T>(response.data, key).value_or(std::vector<T>{});
      })
      .answer(context);
}

// Takes the query by value and returns it, so calls can be nested: adding limit 100 and then page
// 2 to the store filter gives one object with both. An entry already under the key is replaced.
Json withEntry(Json query, const char* key, const Json& value) {
  query[key] = value;
  return query;
}

}  // namespace

// Both numbers are sent as given; the callers that need just a year pass month 1.
Json DashboardApi::_adminFilters(int year, int month) {
  Json query = Json::object();
  query["year"] = year;
  query["month"] = month;
  addStore(query);
  return query;
}

Json DashboardApi::_adminStoreFilter() {
  Json query = Json::object();
  addStore(query);
  return query;
}

// The date is the company's current day, taken anew for each request, so a refresh after the day
// has changed asks for the new day.
Json DashboardApi::_cashierTodayFilters() {
  Json query = Json::object();
  query["date"] = FormatHelper::companyTodayApiDate().toStdString();
  addStore(query);
  return query;
}

// ---- Role statistics --------------------------------------------------------------------------

QCoro::Task<std::optional<SuperAdminStats>> DashboardApi::getSuperAdminStats(Context context) {
  // No filter at all: not even the current store is sent.
  return wholeData<SuperAdminStats>(context, dashboardPath("super-admin/stats"), Json::object());
}

QCoro::Task<std::optional<CashierDashboardStats>> DashboardApi::getCashierStats(Context context) {
  return wholeData<CashierDashboardStats>(context, dashboardPath("cashier/stats"), _cashierTodayFilters());
}

QCoro::Task<std::optional<CashierDashboardPaymentMethods>> DashboardApi::getCashierPaymentMethods(Context context) {
  // Uses the same filters as getCashierStats(), so both ask for the same store and day unless one
  // of these changes between the two calls.
  return wholeData<CashierDashboardPaymentMethods>(context, dashboardPath("cashier/sales-by-payment-method"),
                                                   _cashierTodayFilters());
}

QCoro::Task<std::optional<InventoryClerkStats>> DashboardApi::getInventoryClerkStats(Context context) {
  return wholeData<InventoryClerkStats>(context, dashboardPath("inventory-clerk/stats"), Json::object());
}

QCoro::Task<std::optional<ManagerStats>> DashboardApi::getManagerStats(Context context) {
  return wholeData<ManagerStats>(context, dashboardPath("manager/stats"), Json::object());
}

QCoro::Task<std::optional<DashboardStats>> DashboardApi::getAdminStats(Context context, int year, int month) {
  return wholeData<DashboardStats>(context, dashboardPath("admin/stats"), _adminFilters(year, month));
}

// ---- The admin and manager dashboards' lists --------------------------------------------------

QCoro::Task<std::vector<DashboardTopProduct>> DashboardApi::getAdminTopProducts(Context context, int year,
                                                                                int month) {
  return listUnder<DashboardTopProduct>(context, dashboardPath("admin/top-products"),
                                        withEntry(_adminFilters(year, month), "limit", 5), "products");
}

QCoro::Task<std::optional<DashboardPreOrdersResponse>> DashboardApi::getAdminPreOrders(Context context, int year,
                                                                                       int month) {
  // Read as a whole record, not through listUnder(), so a 401 shows up as nullopt instead of an
  // empty list.
  return wholeData<DashboardPreOrdersResponse>(context, dashboardPath("admin/pre-orders"),
                                               withEntry(_adminFilters(year, month), "limit", 5));
}

QCoro::Task<std::optional<DashboardUnpaidOrdersResponse>> DashboardApi::getAdminUnpaidOrders(Context context,
                                                                                             int year, int month) {
  // Asks for 10 entries of the given month, while getAdminUnpaidOrdersList() asks for 100 and
  // names no month.
  return wholeData<DashboardUnpaidOrdersResponse>(context, dashboardPath("admin/unpaid-orders"),
                                                  withEntry(_adminFilters(year, month), "limit", 10));
}

QCoro::Task<std::optional<DashboardPaymentMethodsResponse>> DashboardApi::getAdminPaymentMethods(Context context,
                                                                                                 int year,
                                                                                                 int month) {
  return wholeData<DashboardPaymentMethodsResponse>(context, dashboardPath("admin/sales-by-payment-method"),
                                                    _adminFilters(year, month));
}

QCoro::Task<std::optional<DashboardRevenueProfitMonths>> DashboardApi::getAdminRevenueProfitMonths(Context context,
                                                                                                   int year) {
  // The caller chooses just the year; month 1 fills the place _adminFilters() requires, and is
  // sent too.
  return wholeData<DashboardRevenueProfitMonths>(context, dashboardPath("admin/revenue-profit-months"),
                                                 _adminFilters(year, 1));
}

QCoro::Task<std::vector<DashboardMonthlySalesPoint>> DashboardApi::getAdminMonthlySales(Context context, int year,
                                                                                         int month) {
  // An empty vector can mean a month without points, a missing list or a 401; the result alone
  // doesn't tell them apart.
  return listUnder<DashboardMonthlySalesPoint>(context, dashboardPath("admin/monthly-sales"),
                                               _adminFilters(year, month), "monthly_sales");
}

// ---- Drill-down answers -----------------------------------------------------------------------

QCoro::Task<std::optional<DashboardTodayOrdersResponse>> DashboardApi::getAdminTodayOrders(
    Context context, std::optional<QString> date) {
  Json query = withEntry(_adminStoreFilter(), "limit", 100);
  // Without a date the entry is left out, and the day is up to the server. A given date is sent as
  // it stands, so the caller must already have it in the form the API expects.
  if (date) query["date"] = date->toStdString();
  return wholeData<DashboardTodayOrdersResponse>(context, dashboardPath("admin/today-orders"), std::move(query));
}

QCoro::Task<std::optional<DashboardWeekSalesResponse>> DashboardApi::getAdminWeekSales(Context context) {
  // The query names no week or date, so the server decides which week is covered.
  return wholeData<DashboardWeekSalesResponse>(context, dashboardPath("admin/week-sales"), _adminStoreFilter());
}

QCoro::Task<std::optional<DashboardOverallSales>> DashboardApi::getAdminOverallSales(Context context, int year) {
  return wholeData<DashboardOverallSales>(context, dashboardPath("admin/overall-sales"), _adminFilters(year, 1));
}

QCoro::Task<std::optional<DashboardMonthProfit>> DashboardApi::getAdminMonthProfit(Context context, int year,
                                                                                   int month) {
  return wholeData<DashboardMonthProfit>(context, dashboardPath("admin/month-profit"), _adminFilters(year, month));
}

QCoro::Task<std::optional<DashboardTopProductsList>> DashboardApi::getAdminTopProductsList(Context context,
                                                                                           int year, int month) {
  return wholeData<DashboardTopProductsList>(context, dashboardPath("admin/top-products-list"),
                                             withEntry(_adminFilters(year, month), "limit", 100));
}

QCoro::Task<std::optional<DashboardUnpaidOrdersList>> DashboardApi::getAdminUnpaidOrdersList(Context context) {
  return wholeData<DashboardUnpaidOrdersList>(context, dashboardPath("admin/unpaid-orders-list"),
                                              withEntry(_adminStoreFilter(), "limit", 100));
}

QCoro::Task<std::optional<DashboardMonthCustomers>> DashboardApi::getAdminMonthCustomers(Context context, int year,
                                                                                         int month) {
  return wholeData<DashboardMonthCustomers>(context, dashboardPath("admin/month-customers"),
                                            withEntry(_adminFilters(year, month), "limit", 100));
}

QCoro::Task<std::optional<DashboardOutOfStockResponse>> DashboardApi::getAdminLowStock(Context context, int page) {
  // Asks for 100 entries at a time; page goes out as given, and moving through the pages is the
  // caller's job.
  return wholeData<DashboardOutOfStockResponse>(
      context, dashboardPath("admin/low-stock"),
      withEntry(withEntry(_adminStoreFilter(), "limit", 100), "page", page));
}

QCoro::Task<std::optional<DashboardOutOfStockResponse>> DashboardApi::getAdminOutOfStock(Context context, int page) {
  // Decodes to the same type as getAdminLowStock() and differs from it in the path alone, so a
  // change to DashboardOutOfStockResponse affects both.
  return wholeData<DashboardOutOfStockResponse>(
      context, dashboardPath("admin/out-of-stock"),
      withEntry(withEntry(_adminStoreFilter(), "limit", 100), "page", page));
}

}  // namespace tavoro
