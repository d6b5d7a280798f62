#pragma once
// The decoded answers of the dashboard requests. Each model reads one JSON object member by
// member; a missing member (or null) takes its default. Lenient members never fail: a number or
// a numeric text is taken, anything else reads 0. Strict members accept only a JSON number of the
// right kind (an integer written without fraction or exponent), and a nested member that is not an
// object or a list that is not a list of objects fails the whole answer with JsonTypeError.
//
// The admin, manager and inventory-clerk statistics are strict; the cashier's counts, the
// operator's figures and the drill-down answers are lenient (the cashier's total is strict).
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "shared/models/json_fwd.h"

namespace tavoro {

// ---- Nested counters and totals ---------------------------------------------------------------

// Admin and manager; "change_percentage" is checked when present, not kept.
struct TodaySales {
  double total = 0;
  qint64 transactions = 0;
  static TodaySales fromJson(const Json& json);
};

// "change_percentage" is checked when present, not kept.
struct WeeklyRevenue {
  double total = 0;
  qint64 transactions = 0;
  static WeeklyRevenue fromJson(const Json& json);
};

struct MonthlyProfit {
  double total = 0;
  double changePercentage = 0;
  static MonthlyProfit fromJson(const Json& json);
};

struct OverallSales {
  double total = 0;
  qint64 year = 0;  // lenient
  static OverallSales fromJson(const Json& json);
};

struct PendingOrders {
  qint64 count = 0;
  static PendingOrders fromJson(const Json& json);
};

struct UnpaidOrdersCount {
  qint64 count = 0;
  static UnpaidOrdersCount fromJson(const Json& json);
};

// "change_percentage" is checked when present, not kept.
struct CustomersStats {
  qint64 count = 0;
  static CustomersStats fromJson(const Json& json);
};

struct LowStockItems {
  qint64 count = 0;
  static LowStockItems fromJson(const Json& json);
};

struct OutOfStock {
  qint64 count = 0;
  static OutOfStock fromJson(const Json& json);
};

struct PendingTransfers {
  qint64 count = 0;
  static PendingTransfers fromJson(const Json& json);
};

struct Categories {
  qint64 count = 0;
  static Categories fromJson(const Json& json);
};

struct PendingPreOrders {
  qint64 count = 0;
  qint64 forToday = 0;
  static PendingPreOrders fromJson(const Json& json);
};

struct StaffOnDuty {
  qint64 count = 0;
  qint64 cashiers = 0;
  qint64 staff = 0;
  static StaffOnDuty fromJson(const Json& json);
};

struct TotalProductsWithNew {
  qint64 count = 0;
  qint64 newThisMonth = 0;
  static TotalProductsWithNew fromJson(const Json& json);
};

struct StockValue {
  double total = 0;
  static StockValue fromJson(const Json& json);
};

struct TodayStockIn {
  qint64 quantity = 0;
  qint64 transactions = 0;
  static TodayStockIn fromJson(const Json& json);
};

struct TodayStockOut {
  qint64 quantity = 0;
  qint64 transactions = 0;
  static TodayStockOut fromJson(const Json& json);
};

// Strict total, lenient transactions.
struct CashierTodaySales {
  double total = 0;
  qint64 transactions = 0;
  static CashierTodaySales fromJson(const Json& json);
};

struct CashierPendingOrders {
  qint64 count = 0;  // lenient
  static CashierPendingOrders fromJson(const Json& json);
};

struct CashierUnpaidOrders {
  qint64 count = 0;  // lenient
  static CashierUnpaidOrders fromJson(const Json& json);
};

// ---- Members that are checked but not kept ----------------------------------------------------
// Their fromJson only fails or passes; no screen shows them.

struct ActiveStores {
  static ActiveStores fromJson(const Json& json);  // "count", "closed_today"
};
struct UserCount {
  static UserCount fromJson(const Json& json);  // "count"
};
struct TotalProducts {
  static TotalProducts fromJson(const Json& json);  // "count"
};
// The operator's platform counters: "count" and "new_this_month".
struct TotalCompanies {
  static TotalCompanies fromJson(const Json& json);
};
struct TotalStores {
  static TotalStores fromJson(const Json& json);
};
struct TotalUsers {
  static TotalUsers fromJson(const Json& json);
};
struct TotalTransactions {
  static TotalTransactions fromJson(const Json& json);
};
struct SystemRevenue {
  static SystemRevenue fromJson(const Json& json);  // "total", "change_percentage"
};
struct ActiveSessions {
  static ActiveSessions fromJson(const Json& json);  // "count"
};
struct SystemUptime {
  static SystemUptime fromJson(const Json& json);  // "percentage"
};

// ---- Role statistics --------------------------------------------------------------------------

// The administrator's dashboard.
struct DashboardStats {
  TodaySales todaySales;
  WeeklyRevenue weeklyRevenue;
  MonthlyProfit monthlyProfit;
  OverallSales overallSales;
  PendingOrders pendingOrders;
  UnpaidOrdersCount unpaidOrders;
  CustomersStats customers;
  LowStockItems lowStockItems;
  OutOfStock outOfStock;
  static DashboardStats fromJson(const Json& json);
};

struct ManagerStats {
  TodaySales todaySales;
  PendingPreOrders pendingPreOrders;
  StaffOnDuty staffOnDuty;
  LowStockItems lowStockItems;
  static ManagerStats fromJson(const Json& json);
};

struct InventoryClerkStats {
  TotalProductsWithNew totalProducts;
  LowStockItems lowStockItems;
  OutOfStock outOfStock;
  StockValue stockValue;
  TodayStockIn todayStockIn;
  TodayStockOut todayStockOut;
  PendingTransfers pendingTransfers;
  Categories categories;
  static InventoryClerkStats fromJson(const Json& json);
};

struct CashierDashboardStats {
  CashierTodaySales todaySales;
  CashierPendingOrders pendingOrders;
  CashierUnpaidOrders unpaidOrders;
  static CashierDashboardStats fromJson(const Json& json);
};

// ---- Operator figures (all lenient) -----------------------------------------------------------

struct PackageRevenue {
  QString name;
  qint64 companies = 0;
  double mrr = 0;
  static PackageRevenue fromJson(const Json& json);
};

struct SaasTrendPoint {
  QString label;
  double value = 0;
  static SaasTrendPoint fromJson(const Json& json, const char* valueKey);
  // The points of the object elements of a JSON array, each value read under `valueKey`; other
  // elements are skipped, and anything but an array gives no points.
  static std::vector<SaasTrendPoint> listFrom(const Json* value, const char* valueKey);
};

struct SaasStats {
  double mrr = 0;
  double arr = 0;
  double collectedThisMonth = 0;
  double collectedChangePercentage = 0;
  double lifetimeCollected = 0;
  double outstandingTotal = 0;
  qint64 outstandingCount = 0;
  qint64 activeSubscriptions = 0;
  qint64 trials = 0;
  double arpu = 0;
  qint64 expiringSoon = 0;
  qint64 churnedThisMonth = 0;
  std::vector<PackageRevenue> revenueByPackage;
  std::vector<SaasTrendPoint> collectedTrend;  // value key "total"
  std::vector<SaasTrendPoint> companyGrowth;   // value key "count"
  static SaasStats fromJson(const Json& json);
};

// The platform operator's dashboard.
struct SuperAdminStats {
  SaasStats saas;
  static SuperAdminStats fromJson(const Json& json);
};

// ---- The admin and manager dashboards' lists --------------------------------------------------

struct DashboardTopProduct {
  QString name;
  std::optional<QString> brandName;
  std::optional<QString> productName;
  std::optional<QString> variantName;
  std::optional<QString> category;
  qint64 unitsSold = 0;
  double revenue = 0;  // strict
  // The catalogue name of brand, product and variant; `name` when they give none.
  QString displayName() const;
  static DashboardTopProduct fromJson(const Json& json);
};

// A pre-order or an unpaid order of the dashboard's short list.
struct DashboardPreOrder {
  QString id;
  QString reference;
  std::optional<QString> customerName;
  qint64 itemsCount = 0;
  double total = 0;  // strict
  static DashboardPreOrder fromJson(const Json& json);
};

struct DashboardPreOrdersResponse {
  qint64 pendingCount = 0;
  std::vector<DashboardPreOrder> orders;
  static DashboardPreOrdersResponse fromJson(const Json& json);
};

struct DashboardUnpaidOrdersResponse {
  qint64 unpaidCount = 0;
  std::vector<DashboardPreOrder> orders;
  static DashboardUnpaidOrdersResponse fromJson(const Json& json);
};

// "total" when present, else "total_amount", both strict; 0 without either.
struct DashboardPaymentMethod {
  QString paymentMethod = QStringLiteral("Unknown");
  double total = 0;
  double percentage = 0;
  static DashboardPaymentMethod fromJson(const Json& json);
};

struct DashboardPaymentMethodsResponse {
  std::vector<DashboardPaymentMethod> paymentMethods;
  double total = 0;
  static DashboardPaymentMethodsResponse fromJson(const Json& json);
};

struct CashierDashboardPaymentMethod {
  QString paymentMethod = QStringLiteral("Unknown");
  double total = 0;
  double percentage = 0;
  static CashierDashboardPaymentMethod fromJson(const Json& json);
};

struct CashierDashboardPaymentMethods {
  std::vector<CashierDashboardPaymentMethod> paymentMethods;
  double total = 0;
  static CashierDashboardPaymentMethods fromJson(const Json& json);
};

struct DashboardRevenueProfitMonth {
  qint64 month = 0;
  QString monthName;
  double revenue = 0;
  double netProfit = 0;
  double netMargin = 0;
  static DashboardRevenueProfitMonth fromJson(const Json& json);
};

struct DashboardRevenueProfitMonths {
  qint64 year = 0;
  double revenue = 0;
  double netProfit = 0;
  std::vector<DashboardRevenueProfitMonth> months;
  // The largest month revenue, 0 at least: the full bar of the drill-down.
  double busiestRevenue() const;
  static DashboardRevenueProfitMonths fromJson(const Json& json);
};

struct DashboardMonthlySalesPoint {
  QString monthName;
  double total = 0;  // strict
  static DashboardMonthlySalesPoint fromJson(const Json& json);
};

// ---- Drill-down answers (all lenient) ---------------------------------------------------------

struct DashboardTodayOrder {
  QString id;
  QString reference;  // trimmed; "#" + id when blank
  std::optional<QString> customerName;
  QString status;
  std::optional<QString> paymentMethod;
  qint64 itemsCount = 0;
  double total = 0;
  std::optional<QDateTime> createdAt;  // local time
  // Customer, item count and payment method joined with " · ", blanks left out.
  QString subtitle() const;
  static DashboardTodayOrder fromJson(const Json& json);
};

struct DashboardTodayOrdersResponse {
  qint64 totalCount = 0;
  double totalAmount = 0;
  std::vector<DashboardTodayOrder> orders;
  static DashboardTodayOrdersResponse fromJson(const Json& json);
};

struct DashboardWeekSalesDay {
  QString date;
  qint64 ordersCount = 0;
  double total = 0;
  // `date` as a local time (a plain date is local midnight); none when it does not parse.
  std::optional<QDateTime> day() const;
  static DashboardWeekSalesDay fromJson(const Json& json);
};

struct DashboardWeekSalesResponse {
  qint64 totalCount = 0;
  double totalAmount = 0;
  std::vector<DashboardWeekSalesDay> days;
  double busiestTotal() const;
  static DashboardWeekSalesResponse fromJson(const Json& json);
};

struct DashboardOverallSalesMonth {
  qint64 month = 0;
  QString monthName;
  qint64 ordersCount = 0;
  double total = 0;
  static DashboardOverallSalesMonth fromJson(const Json& json);
};

struct DashboardOverallSales {
  qint64 year = 0;
  qint64 totalCount = 0;
  double totalAmount = 0;
  std::vector<DashboardOverallSalesMonth> months;
  double busiestTotal() const;
  static DashboardOverallSales fromJson(const Json& json);
};

struct DashboardMonthProfitExpense {
  QString category;  // trimmed; "Uncategorized" when blank
  double total = 0;
  static DashboardMonthProfitExpense fromJson(const Json& json);
};

struct DashboardMonthProfit {
  qint64 year = 0;
  qint64 month = 0;
  double revenue = 0;
  double costOfGoods = 0;
  double grossProfit = 0;
  double expensesTotal = 0;
  double netProfit = 0;
  double grossMargin = 0;
  double netMargin = 0;
  std::vector<DashboardMonthProfitExpense> expenses;
  double stockPurchased = 0;
  static DashboardMonthProfit fromJson(const Json& json);
};

struct DashboardTopProductItem {
  qint64 rank = 0;
  QString name;
  std::optional<QString> brandName;
  std::optional<QString> productName;
  std::optional<QString> variantName;
  std::optional<QString> category;
  double unitsSold = 0;
  double revenue = 0;
  QString displayName() const;
  static DashboardTopProductItem fromJson(const Json& json);
};

struct DashboardTopProductsList {
  qint64 totalCount = 0;
  double totalRevenue = 0;
  std::vector<DashboardTopProductItem> items;
  double busiestUnits() const;
  static DashboardTopProductsList fromJson(const Json& json);
};

struct DashboardUnpaidOrder {
  QString id;
  QString reference;  // trimmed; "#" + id when blank
  std::optional<QString> customerName;
  qint64 itemsCount = 0;
  double total = 0;
  std::optional<QDateTime> createdAt;  // local time
  static DashboardUnpaidOrder fromJson(const Json& json);
};

struct DashboardUnpaidOrdersList {
  qint64 totalCount = 0;
  std::vector<DashboardUnpaidOrder> orders;
  static DashboardUnpaidOrdersList fromJson(const Json& json);
};

struct DashboardMonthCustomer {
  QString id;
  QString name;
  std::optional<QString> code;
  std::optional<QString> phone;
  std::optional<QString> email;
  qint64 ordersCount = 0;
  double totalSpent = 0;
  std::optional<QDateTime> createdAt;  // local time
  // Code, phone and email joined with " · "; none when all are blank.
  std::optional<QString> contact() const;
  static DashboardMonthCustomer fromJson(const Json& json);
};

struct DashboardMonthCustomers {
  qint64 totalCount = 0;
  QString basis = QStringLiteral("created");
  std::vector<DashboardMonthCustomer> customers;
  // The list holds the month's buyers ("purchased" exactly), not the customers added in it.
  bool isPurchased() const;
  static DashboardMonthCustomers fromJson(const Json& json);
};

struct DashboardOutOfStockItem {
  qint64 variantId = 0;
  QString variantName;
  QString productName;
  std::optional<QString> brandName;
  std::optional<QString> sku;
  double price = 0;
  double reorderPoint = 0;
  double quantity = 0;
  // The catalogue name; else the variant name; else "#" + the variant id.
  QString displayName() const;
  static DashboardOutOfStockItem fromJson(const Json& json);
};

// The low-stock and the out-of-stock pages.
struct DashboardOutOfStockResponse {
  qint64 totalCount = 0;
  std::vector<DashboardOutOfStockItem> items;
  static DashboardOutOfStockResponse fromJson(const Json& json);
};

}  // namespace tavoro
