/*
 * Turns the JSON of the dashboard answers into typed values and derives the few texts and maxima
 * shown from them. Reading runs from the outside in: an answer's `fromJson` calls those of its
 * nested objects and lists through helpers such as `objectOf` and `listOf`. A failure at any depth
 * leaves by exception, so a half-read answer is never returned. Each figure is read by a strict or
 * a lenient helper, chosen per field. Totals, counts and margins are kept as sent and are not
 * recomputed or compared with each other.
 */
#include "screens/admin/dashboard/dashboard_models.h"

#include <QStringList>

#include "shared/helpers/product_naming_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The reading kinds of these models, in the names the tables use. The lenient kinds take an absent
// figure for 0; one that is there but cannot be read ("NaN", "1e309", "abc") fails the answer
// rather than showing as 0.
qint64 lenientInt(const Json& record, const char* key) {
  const Json* value = fieldValue(record, key);
  if (!value) return 0;
  // A JSON number goes through `wholeNumberOrNone`; another type is parsed from its text form, so
  // the string "12" reads as 12 as well.
  const std::optional<qint64> count =
      value->is_number() ? wholeNumberOrNone(record, key) : integerParse(textForm(*value));
  // None here means present but unreadable, as absence has returned above. For the string "abc"
  // under "units_sold" the message reads: Field "units_sold": expected a whole number, got string.
  // It names the JSON type and not the value.
  if (!count) throw JsonTypeError(QStringLiteral("Field \"%1\": expected a whole number, got %2")
                                      .arg(QLatin1String(key), QLatin1String(value->type_name())));
  return *count;
}
double lenientNumber(const Json& record, const char* key) { return numberOrZero(record, key); }
qint64 strictInteger(const Json& record, const char* key) { return strictIntOrZero(record, key); }
// An absent figure comes back as none and is turned into 0 here, so strict and lenient reading
// agree on absence.
double strictDecimal(const Json& record, const char* key) { return strictNumber(record, key).value_or(0.0); }

template <typename T>
T objectOf(const Json& record, const char* key) {
  // An absent object is read as an empty one, so T is still built by its own `fromJson` and gets
  // that reader's defaults, such as a count of 0.
  return T::fromJson(strictObjectOrEmpty(record, key));
}

template <typename T>
std::vector<T> listOf(const Json& record, const char* key) {
  // An absent list and an empty one end up the same, so callers can loop over the result without a
  // test.
  return strictList<T>(record, key).value_or(std::vector<T>{});
}

// A member that is checked but not kept.
template <typename T>
void checkObject(const Json& record, const char* key) {
  (void)objectOf<T>(record, key);
}

// The payment total: "total" when present, else "total_amount"; both strict.
double paymentTotal(const Json& record) {
  // Presence decides, not the value: a "total" of 0 beside a "total_amount" of 250 gives 0, and
  // "total_amount" is then not even checked. With neither present the result is 0.
  if (auto total = strictNumber(record, "total")) return *total;
  return strictDecimal(record, "total_amount");
}

// The trimmed "reference", else "#" and the text form of "id".
QString referenceOf(const Json& record) {
  const QString reference = textOrEmpty(record, "reference");
  if (!reference.isEmpty()) return reference;
  // With no reference and an id of 42 this gives "#42"; with no id either, "#" alone remains.
  return QStringLiteral("#") + textOr(record, "id", QString());
}

// The largest value, starting from 0.
template <typename List, typename Value>
double largestOf(const List& items, Value value) {
  // Starting from 0 means that values of -50 and -20 give 0, as an empty list does. A caller that
  // divides by the result has to handle 0.
  double largest = 0;
  for (const auto& item : items)
    if (value(item) > largest) largest = value(item);
  return largest;
}

std::optional<QString> nonBlank(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  // Text made only of spaces counts as none, so it leaves no empty part between two separators
  // when parts are joined.
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

const QString kDot = QStringLiteral(" · ");

}  // namespace

// ---- Nested counters and totals ---------------------------------------------------------------

TodaySales TodaySales::fromJson(const Json& json) {
  // The scope is a named local so that it lasts until the fields below are read; an unnamed
  // temporary would end on this line. The percentage is read only for its check: the model has no
  // place for it, but a malformed one still fails the answer.
  RecordScope scope(json, "TodaySales");
  (void)strictNumber(json, "change_percentage");
  // The values fill the members by position, so their order must match the declaration in
  // dashboard_models.h. They are read from left to right, so of two bad fields the first one
  // listed is reported.
  return {strictDecimal(json, "total"), strictInteger(json, "transactions")};
}

WeeklyRevenue WeeklyRevenue::fromJson(const Json& json) {
  RecordScope scope(json, "WeeklyRevenue");
  (void)strictNumber(json, "change_percentage");
  return {strictDecimal(json, "total"), strictInteger(json, "transactions")};
}

MonthlyProfit MonthlyProfit::fromJson(const Json& json) {
  RecordScope scope(json, "MonthlyProfit");
  // Here the percentage is kept, unlike in TodaySales and WeeklyRevenue, where it is only checked.
  return {strictDecimal(json, "total"), strictDecimal(json, "change_percentage")};
}

OverallSales OverallSales::fromJson(const Json& json) {
  RecordScope scope(json, "OverallSales");
  // The two fields follow different rules: the total is strict, while the year may also arrive as
  // text, so "2030" reads as 2030.
  return {strictDecimal(json, "total"), lenientInt(json, "year")};
}

PendingOrders PendingOrders::fromJson(const Json& json) {
  RecordScope scope(json, "PendingOrders");
  return {strictInteger(json, "count")};
}

UnpaidOrdersCount UnpaidOrdersCount::fromJson(const Json& json) {
  RecordScope scope(json, "UnpaidOrdersCount");
  return {strictInteger(json, "count")};
}

CustomersStats CustomersStats::fromJson(const Json& json) {
  RecordScope scope(json, "CustomersStats");
  (void)strictNumber(json, "change_percentage");
  return {strictInteger(json, "count")};
}

LowStockItems LowStockItems::fromJson(const Json& json) {
  RecordScope scope(json, "LowStockItems");
  return {strictInteger(json, "count")};
}

OutOfStock OutOfStock::fromJson(const Json& json) {
  RecordScope scope(json, "OutOfStock");
  return {strictInteger(json, "count")};
}

PendingTransfers PendingTransfers::fromJson(const Json& json) {
  RecordScope scope(json, "PendingTransfers");
  return {strictInteger(json, "count")};
}

Categories Categories::fromJson(const Json& json) {
  RecordScope scope(json, "Categories");
  return {strictInteger(json, "count")};
}

PendingPreOrders PendingPreOrders::fromJson(const Json& json) {
  RecordScope scope(json, "PendingPreOrders");
  // Both values are whole numbers, so swapping them would still compile and show today's count as
  // the full one.
  return {strictInteger(json, "count"), strictInteger(json, "for_today")};
}

StaffOnDuty StaffOnDuty::fromJson(const Json& json) {
  RecordScope scope(json, "StaffOnDuty");
  // The count is taken as sent and is not compared with the sum of cashiers and staff.
  return {strictInteger(json, "count"), strictInteger(json, "cashiers"), strictInteger(json, "staff")};
}

TotalProductsWithNew TotalProductsWithNew::fromJson(const Json& json) {
  RecordScope scope(json, "TotalProductsWithNew");
  return {strictInteger(json, "count"), strictInteger(json, "new_this_month")};
}

StockValue StockValue::fromJson(const Json& json) {
  RecordScope scope(json, "StockValue");
  return {strictDecimal(json, "total")};
}

TodayStockIn TodayStockIn::fromJson(const Json& json) {
  RecordScope scope(json, "TodayStockIn");
  return {strictInteger(json, "quantity"), strictInteger(json, "transactions")};
}

TodayStockOut TodayStockOut::fromJson(const Json& json) {
  RecordScope scope(json, "TodayStockOut");
  return {strictInteger(json, "quantity"), strictInteger(json, "transactions")};
}

CashierTodaySales CashierTodaySales::fromJson(const Json& json) {
  RecordScope scope(json, "CashierTodaySales");
  // Reads the same keys as TodaySales but takes the transactions leniently: the string "3" gives
  // 3. Replacing this type by TodaySales would change which answers are accepted.
  return {strictDecimal(json, "total"), lenientInt(json, "transactions")};
}

CashierPendingOrders CashierPendingOrders::fromJson(const Json& json) {
  RecordScope scope(json, "CashierPendingOrders");
  return {lenientInt(json, "count")};
}

CashierUnpaidOrders CashierUnpaidOrders::fromJson(const Json& json) {
  RecordScope scope(json, "CashierUnpaidOrders");
  return {lenientInt(json, "count")};
}

// ---- Checked, not kept ------------------------------------------------------------------------

ActiveStores ActiveStores::fromJson(const Json& json) {
  RecordScope scope(json, "ActiveStores");
  (void)strictInt(json, "count");
  (void)strictInt(json, "closed_today");
  // The result carries no figures; the call matters for the exceptions that the reads above can
  // throw.
  return {};
}

UserCount UserCount::fromJson(const Json& json) {
  RecordScope scope(json, "UserCount");
  (void)strictInt(json, "count");
  return {};
}

TotalProducts TotalProducts::fromJson(const Json& json) {
  // Used for "total_products" where the number is not shown. The inventory clerk's answer has the
  // same key but is read by TotalProductsWithNew, which keeps its figures.
  RecordScope scope(json, "TotalProducts");
  (void)strictInt(json, "count");
  return {};
}

namespace {
void checkCountWithNew(const Json& json, const char* model) {
  // The model's name comes in as a parameter, so each of the four types sharing this check still
  // opens the scope under its own name.
  RecordScope scope(json, model);
  (void)strictInt(json, "count");
  (void)strictInt(json, "new_this_month");
}
}  // namespace

TotalCompanies TotalCompanies::fromJson(const Json& json) {
  checkCountWithNew(json, "TotalCompanies");
  return {};
}

TotalStores TotalStores::fromJson(const Json& json) {
  checkCountWithNew(json, "TotalStores");
  return {};
}

TotalUsers TotalUsers::fromJson(const Json& json) {
  checkCountWithNew(json, "TotalUsers");
  return {};
}

TotalTransactions TotalTransactions::fromJson(const Json& json) {
  checkCountWithNew(json, "TotalTransactions");
  return {};
}

SystemRevenue SystemRevenue::fromJson(const Json& json) {
  RecordScope scope(json, "SystemRevenue");
  (void)strictNumber(json, "total");
  (void)strictNumber(json, "change_percentage");
  return {};
}

ActiveSessions ActiveSessions::fromJson(const Json& json) {
  RecordScope scope(json, "ActiveSessions");
  (void)strictInt(json, "count");
  return {};
}

SystemUptime SystemUptime::fromJson(const Json& json) {
  RecordScope scope(json, "SystemUptime");
  (void)strictNumber(json, "percentage");
  return {};
}

// ---- Role statistics --------------------------------------------------------------------------

DashboardStats DashboardStats::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardStats");
  DashboardStats stats;
  // Each section is read on its own: an absent one shows zeros and leaves the others alone, while
  // a malformed one throws and discards the whole answer.
  stats.todaySales = objectOf<TodaySales>(json, "today_sales");
  stats.weeklyRevenue = objectOf<WeeklyRevenue>(json, "weekly_revenue");
  stats.monthlyProfit = objectOf<MonthlyProfit>(json, "monthly_profit");
  stats.overallSales = objectOf<OverallSales>(json, "overall_sales");
  stats.pendingOrders = objectOf<PendingOrders>(json, "pending_orders");
  stats.unpaidOrders = objectOf<UnpaidOrdersCount>(json, "unpaid_orders");
  stats.customers = objectOf<CustomersStats>(json, "customers");
  stats.lowStockItems = objectOf<LowStockItems>(json, "low_stock_items");
  stats.outOfStock = objectOf<OutOfStock>(json, "out_of_stock");
  // These three sections are not stored, but a malformed one still fails the answer. Dropping the
  // calls would let such an answer through.
  checkObject<ActiveStores>(json, "active_stores");
  checkObject<UserCount>(json, "total_users");
  checkObject<TotalProducts>(json, "total_products");
  return stats;
}

ManagerStats ManagerStats::fromJson(const Json& json) {
  RecordScope scope(json, "ManagerStats");
  ManagerStats stats;
  stats.todaySales = objectOf<TodaySales>(json, "today_sales");
  // Shares TodaySales and LowStockItems with the administrator's statistics, so a change to either
  // reader affects both roles.
  stats.pendingPreOrders = objectOf<PendingPreOrders>(json, "pending_pre_orders");
  stats.staffOnDuty = objectOf<StaffOnDuty>(json, "staff_on_duty");
  stats.lowStockItems = objectOf<LowStockItems>(json, "low_stock_items");
  return stats;
}

InventoryClerkStats InventoryClerkStats::fromJson(const Json& json) {
  RecordScope scope(json, "InventoryClerkStats");
  InventoryClerkStats stats;
  stats.totalProducts = objectOf<TotalProductsWithNew>(json, "total_products");
  stats.lowStockItems = objectOf<LowStockItems>(json, "low_stock_items");
  stats.outOfStock = objectOf<OutOfStock>(json, "out_of_stock");
  stats.stockValue = objectOf<StockValue>(json, "stock_value");
  stats.todayStockIn = objectOf<TodayStockIn>(json, "today_stock_in");
  stats.todayStockOut = objectOf<TodayStockOut>(json, "today_stock_out");
  stats.pendingTransfers = objectOf<PendingTransfers>(json, "pending_transfers");
  stats.categories = objectOf<Categories>(json, "categories");
  return stats;
}

CashierDashboardStats CashierDashboardStats::fromJson(const Json& json) {
  RecordScope scope(json, "CashierDashboardStats");
  CashierDashboardStats stats;
  // Uses the cashier's own types under the same keys as DashboardStats, because their counts are
  // read leniently.
  stats.todaySales = objectOf<CashierTodaySales>(json, "today_sales");
  stats.pendingOrders = objectOf<CashierPendingOrders>(json, "pending_orders");
  stats.unpaidOrders = objectOf<CashierUnpaidOrders>(json, "unpaid_orders");
  return stats;
}

// ---- Operator figures -------------------------------------------------------------------------

PackageRevenue PackageRevenue::fromJson(const Json& json) {
  RecordScope scope(json, "PackageRevenue");
  return {textOr(json, "name", QString()), lenientInt(json, "companies"), lenientNumber(json, "mrr")};
}

SaasTrendPoint SaasTrendPoint::fromJson(const Json& json, const char* valueKey) {
  RecordScope scope(json, "SaasTrendPoint");
  // The value's key is a parameter because the series name it differently: "total" for collected
  // money, "count" for company growth. Both end up as a decimal number.
  return {textOr(json, "label", QString()), lenientNumber(json, valueKey)};
}

std::vector<SaasTrendPoint> SaasTrendPoint::listFrom(const Json* value, const char* valueKey) {
  std::vector<SaasTrendPoint> points;
  // More forgiving than `listOf`: a missing trend, or one that is not an array, gives no points
  // instead of failing the answer.
  if (!value || !value->is_array()) return points;
  // Elements that are not objects are skipped, so an object followed by 7 and null gives one
  // point. An object whose value is there but unreadable still throws.
  for (const Json& element : *value)
    if (element.is_object()) points.push_back(fromJson(element, valueKey));
  return points;
}

SaasStats SaasStats::fromJson(const Json& json) {
  RecordScope scope(json, "SaasStats");
  SaasStats saas;
  saas.mrr = lenientNumber(json, "mrr");
  saas.arr = lenientNumber(json, "arr");
  // The nested sections are flattened into this one type. An absent section acts as an empty
  // object, so the figures taken from it become 0.
  const Json& collected = strictObjectOrEmpty(json, "collected_this_month");
  saas.collectedThisMonth = lenientNumber(collected, "total");
  saas.collectedChangePercentage = lenientNumber(collected, "change_percentage");
  saas.lifetimeCollected = lenientNumber(json, "lifetime_collected");
  const Json& outstanding = strictObjectOrEmpty(json, "outstanding");
  saas.outstandingTotal = lenientNumber(outstanding, "total");
  saas.outstandingCount = lenientInt(outstanding, "count");
  const Json& subscriptions = strictObjectOrEmpty(json, "active_subscriptions");
  saas.activeSubscriptions = lenientInt(subscriptions, "count");
  saas.trials = lenientInt(subscriptions, "trials");
  saas.arpu = lenientNumber(json, "arpu");
  // Only the count is needed from this section and the next, so each is read in place without a
  // local.
  saas.expiringSoon = lenientInt(strictObjectOrEmpty(json, "expiring_soon"), "count");
  saas.churnedThisMonth = lenientInt(strictObjectOrEmpty(json, "churned_this_month"), "count");
  saas.revenueByPackage = listOfObjects<PackageRevenue>(json, "revenue_by_package");
  // `fieldValue` may give null for a missing trend, which `listFrom` accepts. The key must fit the
  // series: with "count" here each absent value would read as 0 without an error.
  saas.collectedTrend = SaasTrendPoint::listFrom(fieldValue(json, "collected_trend"), "total");
  saas.companyGrowth = SaasTrendPoint::listFrom(fieldValue(json, "company_growth"), "count");
  return saas;
}

SuperAdminStats SuperAdminStats::fromJson(const Json& json) {
  RecordScope scope(json, "SuperAdminStats");
  SuperAdminStats stats;
  // The one section that is kept; the calls below only check theirs and can still fail the answer.
  stats.saas = objectOf<SaasStats>(json, "saas");
  checkObject<TotalCompanies>(json, "total_companies");
  checkObject<TotalStores>(json, "total_stores");
  checkObject<TotalUsers>(json, "total_users");
  checkObject<TotalTransactions>(json, "total_transactions");
  checkObject<SystemRevenue>(json, "system_revenue");
  checkObject<TotalProducts>(json, "total_products");
  checkObject<ActiveSessions>(json, "active_sessions");
  checkObject<SystemUptime>(json, "system_uptime");
  return stats;
}

// ---- The admin and manager dashboards' lists --------------------------------------------------

QString DashboardTopProduct::displayName() const {
  return catalogDisplayName(brandName, productName, variantName, name);
}

DashboardTopProduct DashboardTopProduct::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardTopProduct");
  DashboardTopProduct product;
  product.name = textOr(json, "name", QString());
  product.brandName = anyText(json, "brand_name");
  product.productName = anyText(json, "product_name");
  product.variantName = anyText(json, "variant_name");
  product.category = anyText(json, "category");
  // A whole number here, while DashboardTopProductItem reads the same key as a decimal.
  product.unitsSold = lenientInt(json, "units_sold");
  product.revenue = strictDecimal(json, "revenue");
  return product;
}

DashboardPreOrder DashboardPreOrder::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardPreOrder");
  DashboardPreOrder order;
  order.id = textOr(json, "id", QString());
  // Taken as sent, without the "#" and id that `referenceOf` puts in for a missing reference in
  // the drill-down lists.
  order.reference = textOr(json, "reference", QString());
  order.customerName = anyText(json, "customer_name");
  order.itemsCount = lenientInt(json, "items_count");
  order.total = strictDecimal(json, "total");
  return order;
}

DashboardPreOrdersResponse DashboardPreOrdersResponse::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardPreOrdersResponse");
  // The count is the server's own and need not equal the length of the list: a count of 12 with 5
  // orders is kept as 12 and 5.
  return {lenientInt(json, "pending_count"), listOf<DashboardPreOrder>(json, "orders")};
}

DashboardUnpaidOrdersResponse DashboardUnpaidOrdersResponse::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardUnpaidOrdersResponse");
  // Differs from the pre-orders only in the count's key; the rows share DashboardPreOrder, so a
  // change to that reader reaches both lists.
  return {lenientInt(json, "unpaid_count"), listOf<DashboardPreOrder>(json, "orders")};
}

DashboardPaymentMethod DashboardPaymentMethod::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardPaymentMethod");
  // A method without a name is shown as "Unknown". The amount may come under either of two keys,
  // which `paymentTotal` settles.
  return {textOr(json, "payment_method", QStringLiteral("Unknown")), paymentTotal(json),
          strictDecimal(json, "percentage")};
}

DashboardPaymentMethodsResponse DashboardPaymentMethodsResponse::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardPaymentMethodsResponse");
  // The percentages of the rows come from the server and are not worked out from this total, so
  // the two can differ by rounding.
  return {listOf<DashboardPaymentMethod>(json, "payment_methods"), strictDecimal(json, "total")};
}

CashierDashboardPaymentMethod CashierDashboardPaymentMethod::fromJson(const Json& json) {
  RecordScope scope(json, "CashierDashboardPaymentMethod");
  return {textOr(json, "payment_method", QStringLiteral("Unknown")), paymentTotal(json),
          strictDecimal(json, "percentage")};
}

CashierDashboardPaymentMethods CashierDashboardPaymentMethods::fromJson(const Json& json) {
  RecordScope scope(json, "CashierDashboardPaymentMethods");
  return {listOf<CashierDashboardPaymentMethod>(json, "payment_methods"), strictDecimal(json, "total")};
}

DashboardRevenueProfitMonth DashboardRevenueProfitMonth::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardRevenueProfitMonth");
  // Three decimals follow each other here, so an exchanged order would compile and show profit as
  // revenue or as margin.
  return {lenientInt(json, "month"), textOr(json, "month_name", QString()), lenientNumber(json, "revenue"),
          lenientNumber(json, "net_profit"), lenientNumber(json, "net_margin")};
}

double DashboardRevenueProfitMonths::busiestRevenue() const {
  // Revenues of 0, 1200 and 800 give 1200; a year without months gives 0.
  return largestOf(months, [](const DashboardRevenueProfitMonth& month) { return month.revenue; });
}

DashboardRevenueProfitMonths DashboardRevenueProfitMonths::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardRevenueProfitMonths");
  // The year's revenue and profit are read from the answer and not summed from the months.
  return {lenientInt(json, "year"), lenientNumber(json, "revenue"), lenientNumber(json, "net_profit"),
          listOf<DashboardRevenueProfitMonth>(json, "months")};
}

DashboardMonthlySalesPoint DashboardMonthlySalesPoint::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardMonthlySalesPoint");
  return {textOr(json, "month_name", QString()), strictDecimal(json, "total")};
}

// ---- Drill-down answers -----------------------------------------------------------------------

QString DashboardTodayOrder::subtitle() const {
  // Blank parts are left out, while the item count is always there, so the text is never empty. A
  // blank customer, 3 items and the method "Cash" give "3 items · Cash".
  QStringList parts;
  if (auto customer = nonBlank(customerName)) parts << *customer;
  // Only exactly 1 takes the singular; 0 gives "0 items".
  parts << (itemsCount == 1 ? QStringLiteral("1 item") : QString::number(itemsCount) + QStringLiteral(" items"));
  if (auto method = nonBlank(paymentMethod)) parts << *method;
  return parts.join(kDot);
}

DashboardTodayOrder DashboardTodayOrder::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardTodayOrder");
  DashboardTodayOrder order;
  order.id = textOr(json, "id", QString());
  order.reference = referenceOf(json);
  order.customerName = anyText(json, "customer_name");
  order.status = textOrEmpty(json, "status");
  order.paymentMethod = anyText(json, "payment_method");
  order.itemsCount = lenientInt(json, "items_count");
  order.total = lenientNumber(json, "total");
  order.createdAt = localDate(json, "created_at");
  return order;
}

DashboardTodayOrdersResponse DashboardTodayOrdersResponse::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardTodayOrdersResponse");
  // Count and amount are the server's totals, kept beside the rows without being checked against
  // them.
  return {lenientInt(json, "total_count"), lenientNumber(json, "total_amount"),
          listOf<DashboardTodayOrder>(json, "orders")};
}

std::optional<QDateTime> DashboardWeekSalesDay::day() const {
  // The date is kept as text and parsed on each call. Text that does not parse gives none here
  // instead of failing the whole answer, so the day's count and total remain usable.
  auto parsed = parseIsoDateTime(date, Qt::LocalTime);
  if (!parsed) return std::nullopt;
  // Changes nothing for a time that is already local, and converts one that was parsed with
  // another zone.
  return parsed->toLocalTime();
}

DashboardWeekSalesDay DashboardWeekSalesDay::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardWeekSalesDay");
  return {textOr(json, "date", QString()), lenientInt(json, "orders_count"), lenientNumber(json, "total")};
}

double DashboardWeekSalesResponse::busiestTotal() const {
  // Searches every day, so the result does not depend on the order in which the server lists them.
  return largestOf(days, [](const DashboardWeekSalesDay& day) { return day.total; });
}

DashboardWeekSalesResponse DashboardWeekSalesResponse::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardWeekSalesResponse");
  return {lenientInt(json, "total_count"), lenientNumber(json, "total_amount"),
          listOf<DashboardWeekSalesDay>(json, "days")};
}

DashboardOverallSalesMonth DashboardOverallSalesMonth::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardOverallSalesMonth");
  // Month number and name are read separately; a missing name stays empty and is not derived from
  // the number.
  return {lenientInt(json, "month"), textOr(json, "month_name", QString()), lenientInt(json, "orders_count"),
          lenientNumber(json, "total")};
}

double DashboardOverallSales::busiestTotal() const {
  return largestOf(months, [](const DashboardOverallSalesMonth& month) { return month.total; });
}

DashboardOverallSales DashboardOverallSales::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardOverallSales");
  return {lenientInt(json, "year"), lenientInt(json, "total_count"), lenientNumber(json, "total_amount"),
          listOf<DashboardOverallSalesMonth>(json, "months")};
}

DashboardMonthProfitExpense DashboardMonthProfitExpense::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardMonthProfitExpense");
  QString category = textOrEmpty(json, "category");
  // Applies to an absent category as well as an empty one, so an expense row always has a label.
  if (category.isEmpty()) category = QStringLiteral("Uncategorized");
  return {category, lenientNumber(json, "total")};
}

DashboardMonthProfit DashboardMonthProfit::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardMonthProfit");
  DashboardMonthProfit profit;
  profit.year = lenientInt(json, "year");
  profit.month = lenientInt(json, "month");
  profit.revenue = lenientNumber(json, "revenue");
  profit.costOfGoods = lenientNumber(json, "cost_of_goods");
  // Profits and margins are read, not calculated: with a revenue of 1000, a cost of 600 and no
  // "gross_profit", the gross profit is 0 and not 400.
  profit.grossProfit = lenientNumber(json, "gross_profit");
  profit.expensesTotal = lenientNumber(json, "expenses_total");
  profit.netProfit = lenientNumber(json, "net_profit");
  profit.grossMargin = lenientNumber(json, "gross_margin");
  profit.netMargin = lenientNumber(json, "net_margin");
  profit.expenses = listOf<DashboardMonthProfitExpense>(json, "expenses");
  profit.stockPurchased = lenientNumber(json, "stock_purchased");
  return profit;
}

QString DashboardTopProductItem::displayName() const {
  // Works as in DashboardTopProduct: the plain name goes last, in the place where
  // DashboardOutOfStockItem passes its fallback.
  return catalogDisplayName(brandName, productName, variantName, name);
}

DashboardTopProductItem DashboardTopProductItem::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardTopProductItem");
  DashboardTopProductItem item;
  // The rank is the server's; it is neither derived from the position in the list nor used to sort
  // it.
  item.rank = lenientInt(json, "rank");
  item.name = textOrEmpty(json, "name");
  item.brandName = nonEmptyText(json, "brand_name");
  item.productName = nonEmptyText(json, "product_name");
  item.variantName = nonEmptyText(json, "variant_name");
  item.category = nonEmptyText(json, "category");
  item.unitsSold = lenientNumber(json, "units_sold");
  item.revenue = lenientNumber(json, "revenue");
  return item;
}

double DashboardTopProductsList::busiestUnits() const {
  // Compares units and not revenue, so the item with the highest revenue need not be the one that
  // sets this value.
  return largestOf(items, [](const DashboardTopProductItem& item) { return item.unitsSold; });
}

DashboardTopProductsList DashboardTopProductsList::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardTopProductsList");
  return {lenientInt(json, "total_count"), lenientNumber(json, "total_revenue"),
          listOf<DashboardTopProductItem>(json, "items")};
}

DashboardUnpaidOrder DashboardUnpaidOrder::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardUnpaidOrder");
  DashboardUnpaidOrder order;
  order.id = textOr(json, "id", QString());
  // A missing reference falls back to "#" and the id here, so these rows differ from the
  // DashboardPreOrder rows of the dashboard's own unpaid list.
  order.reference = referenceOf(json);
  order.customerName = anyText(json, "customer_name");
  order.itemsCount = lenientInt(json, "items_count");
  order.total = lenientNumber(json, "total");
  order.createdAt = localDate(json, "created_at");
  return order;
}

DashboardUnpaidOrdersList DashboardUnpaidOrdersList::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardUnpaidOrdersList");
  return {lenientInt(json, "total_count"), listOf<DashboardUnpaidOrder>(json, "orders")};
}

std::optional<QString> DashboardMonthCustomer::contact() const {
  QStringList parts;
  // The order of the braces is the order shown. The three must have the same type, since the loop
  // takes its element type from the list. A code "C12", a blank phone and no email give "C12"
  // without a separator.
  for (const auto& part : {code, phone, email})
    if (auto text = nonBlank(part)) parts << *text;
  // None rather than an empty text, so the caller can tell that there is no contact line to show.
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(kDot);
}

DashboardMonthCustomer DashboardMonthCustomer::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardMonthCustomer");
  DashboardMonthCustomer customer;
  customer.id = textOr(json, "id", QString());
  customer.name = textOrEmpty(json, "name");
  customer.code = nonEmptyText(json, "code");
  customer.phone = nonEmptyText(json, "phone");
  customer.email = nonEmptyText(json, "email");
  customer.ordersCount = lenientInt(json, "orders_count");
  customer.totalSpent = lenientNumber(json, "total_spent");
  customer.createdAt = localDate(json, "created_at");
  return customer;
}

// An exact, case-sensitive match: any other basis, including the default "created", gives false.
bool DashboardMonthCustomers::isPurchased() const { return basis == QLatin1String("purchased"); }

DashboardMonthCustomers DashboardMonthCustomers::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardMonthCustomers");
  // An answer without a basis is taken as "created", so `isPurchased` is false for it.
  return {lenientInt(json, "total_count"), textOr(json, "basis", QStringLiteral("created")),
          listOf<DashboardMonthCustomer>(json, "customers")};
}

QString DashboardOutOfStockItem::displayName() const {
  // Makes sure the fallback is never empty: with no variant name and id 57 it is "#57", and with
  // the id absent too it is "#0".
  const QString fallback = variantName.isEmpty() ? QStringLiteral("#") + QString::number(variantId) : variantName;
  return catalogDisplayName(brandName, productName, variantName, fallback);
}

DashboardOutOfStockItem DashboardOutOfStockItem::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardOutOfStockItem");
  DashboardOutOfStockItem item;
  item.variantId = lenientInt(json, "variant_id");
  item.variantName = textOrEmpty(json, "variant_name");
  item.productName = textOrEmpty(json, "product_name");
  item.brandName = nonEmptyText(json, "brand_name");
  item.sku = nonEmptyText(json, "sku");
  item.price = lenientNumber(json, "price");
  // Reorder point and quantity are read as decimals, so a fraction such as 2.5 is kept. An absent
  // quantity reads as 0 and cannot be told apart from a real 0.
  item.reorderPoint = lenientNumber(json, "reorder_point");
  item.quantity = lenientNumber(json, "quantity");
  return item;
}

DashboardOutOfStockResponse DashboardOutOfStockResponse::fromJson(const Json& json) {
  RecordScope scope(json, "DashboardOutOfStockResponse");
  // Serves both the low-stock and the out-of-stock requests, which fetch page by page. The count
  // is kept as sent, apart from the number of items in this one page.
  return {lenientInt(json, "total_count"), listOf<DashboardOutOfStockItem>(json, "items")};
}

}  // namespace tavoro
