// The dashboard's year, month and list panels over one rice and grocery store, answered by a fake
// server on 127.0.0.1: the year's sales month by month, a month's profit and loss (a profit month,
// and a loss month that bought stock), revenue against net profit, the month's best sellers, the
// unpaid orders (hours to weeks old), the month's customers and the two paged stock alerts. Each
// opens as a side panel on the desktop window and as a sheet on the phone one.
#include "../gallery.h"

#include "api_test_env.h"
#include "app/helpers/detached_task.h"
#include "fake_rest_server.h"
#include "screens/admin/dashboard/widgets/dashboard_customers_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_month_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_overall_sales_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_revenue_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_stock_alert_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_top_products_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_unpaid_orders_panel.h"
#include "shared/models/json.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <iterator>
#include <string>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// The month the loss month sections ask for; every other month is a profit month.
constexpr int kGalleryMoreLossMonth = 2;

const char* const kGalleryMoreMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

int galleryMoreYear() { return QDate::currentDate().year(); }

Json galleryMoreEnvelope(Json data) { return Json{{"success", true}, {"data", std::move(data)}}; }

// The year so far: a slow February, April closed for repairs (an empty month), a month that sold
// but was all refunded (orders, no money), the months after this one still to come.
Json galleryMoreOverallSales() {
  const int thisMonth = QDate::currentDate().month();
  const double totals[] = {412380.5, 298114.25, 455902.0, 0, 501277.75, 0,
                           478640.0, 520915.5,  389004.0, 612448.25, 588310.0, 702955.5};
  const int counts[] = {1204, 941, 1318, 0, 1452, 3, 1391, 1520, 1107, 1766, 1688, 2014};
  Json months = Json::array();
  qint64 totalCount = 0;
  double totalAmount = 0;
  for (int m = 1; m <= thisMonth; ++m) {
    totalCount += counts[m - 1];
    totalAmount += totals[m - 1];
    months.push_back(Json{{"month", m},
                          {"month_name", kGalleryMoreMonthNames[m - 1]},
                          {"orders_count", counts[m - 1]},
                          {"total", totals[m - 1]}});
  }
  return Json{{"year", galleryMoreYear()},
              {"total_count", totalCount},
              {"total_amount", totalAmount},
              {"months", months}};
}

// A profit month with its expense categories; the loss month also bought a truckload of rice.
Json galleryMoreMonthProfit(int month) {
  if (month == kGalleryMoreLossMonth) {
    return Json{{"year", galleryMoreYear()},
                {"month", month},
                {"revenue", 298114.25},
                {"cost_of_goods", 251730.0},
                {"gross_profit", 46384.25},
                {"expenses_total", 58920.0},
                {"net_profit", -12535.75},
                {"gross_margin", 15.56},
                {"net_margin", -4.2},
                {"stock_purchased", 386500.0},
                {"expenses", Json::array({Json{{"category", "Rent"}, {"total", 25000.0}},
                                          Json{{"category", "Salaries and wages"}, {"total", 21600.0}},
                                          Json{{"category", "Electricity, water and internet for the store and bodega"},
                                               {"total", 9870.0}},
                                          Json{{"category", " "}, {"total", 2450.0}}})}};
  }
  return Json{{"year", galleryMoreYear()},
              {"month", month},
              {"revenue", 612448.25},
              {"cost_of_goods", 458336.5},
              {"gross_profit", 154111.75},
              {"expenses_total", 71235.0},
              {"net_profit", 82876.75},
              {"gross_margin", 25.16},
              {"net_margin", 13.53},
              {"stock_purchased", 0},
              {"expenses", Json::array({Json{{"category", "Rent"}, {"total", 25000.0}},
                                        Json{{"category", "Salaries and wages"}, {"total", 32400.0}},
                                        Json{{"category", "Delivery fuel"}, {"total", 8735.0}},
                                        Json{{"category", "Bags and packaging"}, {"total", 5100.0}}})}};
}

// Revenue against net profit: February a loss, April and the refunded June empty.
Json galleryMoreRevenueProfit() {
  const int thisMonth = QDate::currentDate().month();
  const double revenue[] = {412380.5, 298114.25, 455902.0, 0, 501277.75, 0,
                            478640.0, 520915.5,  389004.0, 612448.25, 588310.0, 702955.5};
  const double profit[] = {54210.0, -12535.75, 61870.5, 0, 70114.0, 0,
                           63980.25, 72410.0, 41255.5, 82876.75, 79020.0, 101340.5};
  Json months = Json::array();
  double yearRevenue = 0;
  double yearProfit = 0;
  for (int m = 1; m <= thisMonth; ++m) {
    const double r = revenue[m - 1];
    const double p = profit[m - 1];
    yearRevenue += r;
    yearProfit += p;
    months.push_back(Json{{"month", m},
                          {"month_name", kGalleryMoreMonthNames[m - 1]},
                          {"revenue", r},
                          {"net_profit", p},
                          {"net_margin", r == 0 ? 0.0 : p / r * 100.0}});
  }
  return Json{{"year", galleryMoreYear()}, {"revenue", yearRevenue}, {"net_profit", yearProfit}, {"months", months}};
}

Json galleryMoreProduct(int rank, Json brand, Json product, Json variant, const std::string& name, double units,
                        double revenue) {
  return Json{{"rank", rank},         {"name", name},          {"brand_name", std::move(brand)},
              {"product_name", std::move(product)}, {"variant_name", std::move(variant)}, {"category", "Rice"},
              {"units_sold", units},  {"revenue", revenue}};
}

// 240 products sold this month, the first 100 listed: brand, product and variant names (one far
// too long for two lines), one known only by its name, fractional kilos, and a long tail.
Json galleryMoreTopProducts() {
  Json items = Json::array({
      galleryMoreProduct(1, "Dinorado", "Premium Rice", "25 kg sack", "", 412, 659200),
      galleryMoreProduct(2, "Sinandomeng", "Well-milled Rice", "50 kg sack", "", 268, 616400),
      galleryMoreProduct(3, "Golden Harvest Farms Cooperative of Nueva Ecija",
                         "Extra Fancy Jasmine Fragrant Long Grain White Rice", "Family value sack 25 kg", "", 150.5,
                         271000),
      galleryMoreProduct(4, nullptr, nullptr, nullptr, "Loose rice by the kilo (regular milled)", 1840.6, 92030),
      galleryMoreProduct(5, "Magnolia", "Fresh Eggs", "Tray of 30, large", "", 96, 26880),
      galleryMoreProduct(6, "Baguio", "Vegetable Oil", "1 L", "", 88, 8360),
      galleryMoreProduct(7, "Datu Puti", "Vinegar", "1 L", "", 61, 3416),
      galleryMoreProduct(8, "Lucky Me!", "Pancit Canton Chilimansi", "Pack of 6", "", 57, 4674),
      galleryMoreProduct(9, nullptr, "Brown Sugar", "1 kg", "", 44.25, 3540),
      galleryMoreProduct(10, "Argentina", "Corned Beef", "260 g", "", 31, 2945),
  });
  for (int rank = 11; rank <= 100; ++rank) {
    const double units = 30.0 - rank * 0.28;
    items.push_back(galleryMoreProduct(rank, "Store brand", "Grocery item " + std::to_string(rank), "1 pc", "",
                                       units, units * 42.0));
  }
  return Json{{"total_count", 240}, {"total_revenue", 1843615.75}, {"items", items}};
}

// The instant `minutes` before now, as the server writes it.
Json galleryMoreMinutesAgo(qint64 minutes) {
  return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate).toStdString();
}

// Unpaid orders from 20 minutes to three weeks old: one without a customer, one without a time,
// one whose reference the server left blank and a long company name.
Json galleryMoreUnpaidOrders() {
  auto order = [](const char* id, const char* reference, const char* customer, int items, double total,
                  Json createdAt) {
    return Json{{"id", id},           {"reference", reference}, {"customer_name", customer},
                {"items_count", items}, {"total", total},         {"created_at", std::move(createdAt)}};
  };
  const Json orders = Json::array({
      order("9812", "TXN20261218041", "Aling Nena's Carinderia", 4, 6480.0, galleryMoreMinutesAgo(20)),
      order("9807", "TXN20261218033", "", 1, 1250.0, galleryMoreMinutesAgo(5 * 60 + 10)),
      order("9790", "TXN20261217118", "Barangay San Isidro Multi-Purpose Cooperative and Rice Retailers", 12, 38950.0,
            galleryMoreMinutesAgo(27 * 60)),
      order("9761", "", "Jun Dela Cruz", 2, 3200.0, galleryMoreMinutesAgo(3 * 24 * 60 + 90)),
      order("9744", "TXN20261212007", "Mang Tomas Sari-sari Store", 0, 0, galleryMoreMinutesAgo((6 * 24 + 23) * 60)),
      order("9702", "TXN20261211052", "Lorna Bautista", 3, 4725.5, galleryMoreMinutesAgo(7 * 24 * 60 + 5)),
      order("9655", "TXN20261206014", "Rosario Catering Services", 6, 15840.0, galleryMoreMinutesAgo(12 * 24 * 60)),
      order("", "TXN20261127090", "Walk-in (no account)", 1, 620.0, galleryMoreMinutesAgo(21 * 24 * 60)),
      order("9598", "TXN20261125003", "Pedro Santos", 2, 2980.0, nullptr),
  });
  return Json{{"total_count", 9}, {"orders", orders}};
}

// The month's new customers (the added basis): contacts of every kind, an unnamed one, a long
// name, one added today.
Json galleryMoreCustomers() {
  const QDate today = QDate::currentDate();
  auto added = [&](int day) {
    return QDateTime(QDate(today.year(), today.month(), std::min(day, today.day())), QTime(9, 30))
        .toUTC()
        .toString(Qt::ISODate)
        .toStdString();
  };
  auto customer = [](const char* id, const char* name, Json code, Json phone, Json email, int orders, double spent,
                     Json createdAt) {
    return Json{{"id", id},     {"name", name},   {"code", std::move(code)},   {"phone", std::move(phone)},
                {"email", std::move(email)}, {"orders_count", orders}, {"total_spent", spent},
                {"created_at", std::move(createdAt)}};
  };
  const Json customers = Json::array({
      customer("501", "Aling Nena's Carinderia", "C-0501", "0917 555 2231", nullptr, 9, 48600.0, added(2)),
      customer("502", "Barangay San Isidro Multi-Purpose Cooperative and Rice Retailers", "C-0502", "0918 221 4410",
               "coop.sanisidro@example.ph", 4, 152300.0, added(3)),
      customer("503", "", nullptr, "0926 114 8890", nullptr, 1, 1250.0, added(5)),
      customer("504", "Lorna Bautista", nullptr, nullptr, "lorna.bautista@example.com", 1, 4725.5, added(8)),
      customer("505", "Jun Dela Cruz", nullptr, nullptr, nullptr, 0, 0, added(11)),
      customer("506", "Rosario Catering Services", "C-0506", "(02) 8123 4567", "orders@rosariocatering.example.ph",
               6, 61200.0, added(14)),
      customer("507", "Pedro Santos", nullptr, "0905 300 1122", nullptr, 2, 2980.0, nullptr),
      customer("508", "Carla Lim", nullptr, "0977 808 1000", nullptr, 3, 7420.0, added(31)),
  });
  return Json{{"total_count", 8}, {"basis", "created"}, {"customers", customers}};
}

// One stock alert page of `count` variants from the `first` (0-based): the hand-picked ones
// first, then plain ones.
Json galleryMoreStockPage(bool outOfStock, qint64 total, int first, int count) {
  struct Variant {
    const char* brand;
    const char* product;
    const char* variant;
    const char* sku;
    double price;
    double reorderPoint;
    double quantity;
  };
  const Variant picked[] = {
      {"Dinorado", "Premium Rice", "25 kg sack", "RC-DIN-25", 1600, 20, 4},
      {"Golden Harvest Farms Cooperative of Nueva Ecija", "Extra Fancy Jasmine Fragrant Long Grain White Rice",
       "Family value sack 25 kg", "RC-GHF-JAS-25-FAMILY-VALUE", 1800, 10, 2.6},
      {nullptr, "Loose rice by the kilo", "Regular milled", "", 48, 0, 35.5},
      {"Magnolia", "Fresh Eggs", "Tray of 30, large", "EG-MAG-30L", 280, 12, 1},
      {"Baguio", "Vegetable Oil", "1 L", nullptr, 95, 24, 7},
      {nullptr, "", "", nullptr, 0, 5, 0},
  };
  Json items = Json::array();
  for (int i = first; i < first + count; ++i) {
    Json item;
    if (i < int(std::size(picked))) {
      const Variant& v = picked[i];
      item = Json{{"variant_id", 3100 + i},        {"variant_name", v.variant},  {"product_name", v.product},
                  {"brand_name", v.brand ? Json(v.brand) : Json()}, {"sku", v.sku ? Json(v.sku) : Json()},
                  {"price", v.price},               {"reorder_point", v.reorderPoint},
                  {"quantity", outOfStock ? 0.0 : v.quantity}};
    } else {
      item = Json{{"variant_id", 3100 + i},
                  {"variant_name", "500 g"},
                  {"product_name", "Grocery item " + std::to_string(i + 1)},
                  {"sku", "GR-" + std::to_string(10000 + i)},
                  {"price", 35.0 + i},
                  {"reorder_point", 10},
                  {"quantity", outOfStock ? 0 : 1 + i % 9}};
    }
    items.push_back(std::move(item));
  }
  return Json{{"total_count", total}, {"items", items}};
}

// One server for these sections; each open points the app at it again (other sections keep
// servers of their own). The unpaid orders' ages are taken from the clock at each request.
void galleryMoreServer() {
  static test::FakeRestServer* server = nullptr;
  signInGalleryStoreAdmin(5);
  if (!server) {
    server = new test::FakeRestServer();
    server->on("GET", "/admin/dashboard/admin/overall-sales")
        .reply(200, galleryMoreEnvelope(galleryMoreOverallSales()));
    server->on("GET", "/admin/dashboard/admin/month-profit").respond([](const test::RecordedRequest& request) {
      int month = 1;
      for (const auto& [key, value] : request.queryItems())
        if (key == QLatin1String("month")) month = value.toInt();
      return std::pair{200, galleryMoreEnvelope(galleryMoreMonthProfit(month))};
    });
    server->on("GET", "/admin/dashboard/admin/revenue-profit-months")
        .reply(200, galleryMoreEnvelope(galleryMoreRevenueProfit()));
    server->on("GET", "/admin/dashboard/admin/top-products-list")
        .reply(200, galleryMoreEnvelope(galleryMoreTopProducts()));
    server->on("GET", "/admin/dashboard/admin/unpaid-orders-list").respond([](const test::RecordedRequest&) {
      return std::pair{200, galleryMoreEnvelope(galleryMoreUnpaidOrders())};
    });
    server->on("GET", "/admin/dashboard/admin/month-customers").reply(200, galleryMoreEnvelope(galleryMoreCustomers()));
    // 128 running low (100 on page 1, so the panel says "showing 100"; the last 28 on page 2);
    // 6 out of stock.
    server->on("GET", "/admin/dashboard/admin/low-stock").respond([](const test::RecordedRequest& request) {
      int page = 1;
      for (const auto& [key, value] : request.queryItems())
        if (key == QLatin1String("page")) page = value.toInt();
      const int first = (std::max(page, 1) - 1) * 100;
      const int count = std::clamp(128 - first, 0, 100);
      return std::pair{200, galleryMoreEnvelope(galleryMoreStockPage(false, 128, first, count))};
    });
    server->on("GET", "/admin/dashboard/admin/out-of-stock")
        .reply(200, galleryMoreEnvelope(galleryMoreStockPage(true, 6, 0, 6)));
  }
  test::useApiBase(server->apiUrl());
}

QWidget* galleryMoreBackdrop(const Context&) { return captionPage(QStringLiteral("Dashboard — Good morning, Ana")); }

// A section that opens one panel over the dashboard's caption page.
template <typename Open>
Section galleryMoreSection(const char* name, Open open) {
  return {QString::fromUtf8(name), galleryMoreBackdrop, [open, name](QWidget* page, const Context&) {
            galleryMoreServer();
            runDetached(open(page), QStringLiteral("gallery ") + QString::fromUtf8(name));
          }};
}

[[maybe_unused]] const int kGalleryMoreOverall = registerSection(
    galleryMoreSection("Dashboard: overall sales panel", [](QWidget* page) {
      return DashboardOverallSalesPanel::show(page, galleryMoreYear());
    }));
[[maybe_unused]] const int kGalleryMoreProfit = registerSection(
    galleryMoreSection("Dashboard: month profit panel", [](QWidget* page) {
      return DashboardMonthProfitPanel::show(page, galleryMoreYear(), 10);
    }));
[[maybe_unused]] const int kGalleryMoreLoss = registerSection(
    galleryMoreSection("Dashboard: month profit panel, a loss month with stock bought", [](QWidget* page) {
      return DashboardMonthProfitPanel::show(page, galleryMoreYear(), kGalleryMoreLossMonth);
    }));
[[maybe_unused]] const int kGalleryMoreRevenue = registerSection(galleryMoreSection(
    "Dashboard: revenue and profit panel",
    [](QWidget* page) { return DashboardRevenueProfitPanel::show(page, galleryMoreYear()); }));
[[maybe_unused]] const int kGalleryMoreTop = registerSection(
    galleryMoreSection("Dashboard: top products panel", [](QWidget* page) {
      return DashboardTopProductsPanel::show(page, galleryMoreYear(), QDate::currentDate().month());
    }));
[[maybe_unused]] const int kGalleryMoreUnpaid = registerSection(galleryMoreSection(
    "Dashboard: unpaid orders panel", [](QWidget* page) { return DashboardUnpaidOrdersPanel::show(page); }));
[[maybe_unused]] const int kGalleryMoreCustomers = registerSection(
    galleryMoreSection("Dashboard: month customers panel", [](QWidget* page) {
      return DashboardCustomersPanel::show(page, galleryMoreYear(), QDate::currentDate().month());
    }));
[[maybe_unused]] const int kGalleryMoreLowStock = registerSection(galleryMoreSection(
    "Dashboard: low stock panel", [](QWidget* page) { return DashboardLowStockPanel::show(page); }));
[[maybe_unused]] const int kGalleryMoreOutOfStock = registerSection(galleryMoreSection(
    "Dashboard: out of stock panel", [](QWidget* page) { return DashboardOutOfStockPanel::show(page); }));

}  // namespace
