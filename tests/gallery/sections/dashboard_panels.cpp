// The dashboard's drill-down panels, answered by a fake server on 127.0.0.1: today's orders (as a
// side panel on the desktop window, a sheet on the phone one), the week with today, past and
// future days, a day's orders opened from the week, a panel still loading (its skeleton) and one
// whose request failed ("Retry").
#include "../gallery.h"

#include "api_test_env.h"
#include "app/helpers/detached_task.h"
#include "fake_rest_server.h"
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_week_sales_panel.h"
#include "shared/models/json.h"

#include <QDate>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

Json galleryDashboardOrders() {
  const char* statuses[] = {"paid", "pending", "unpaid", "cancelled", "paid", "partial", "", "refunded"};
  const char* customers[] = {"Maria Santos", "", "Jose Rizal Trading Co.", "Ana Cruz",
                             "A customer with a rather long name for the row", "", "Ben Reyes", "Carla Lim"};
  Json orders = Json::array();
  for (int i = 0; i < 12; ++i) {
    orders.push_back(Json{{"id", 7000 + i},
                          {"reference", i == 5 ? "" : "TXN20261217" + std::to_string(100 + i)},
                          {"customer_name", customers[i % 8]},
                          {"status", statuses[i % 8]},
                          {"payment_method", i % 3 == 0 ? "GCash" : "Cash"},
                          {"items_count", i % 4 == 0 ? 1 : i + 1},
                          {"total", 125.5 + i * 310.25},
                          {"created_at", i == 6 ? Json() : Json("2026-12-17T0" + std::to_string(i % 10) + ":2" +
                                                               std::to_string(i % 6) + ":00Z")}});
  }
  return Json{{"total_count", 48}, {"total_amount", 38210.75}, {"orders", orders}};
}

// This week from Monday: the days before today sold, today is under way, the rest are to come.
Json galleryDashboardWeek() {
  const QDate today = QDate::currentDate();
  const QDate monday = today.addDays(1 - today.dayOfWeek());
  Json days = Json::array();
  for (int i = 0; i < 7; ++i) {
    const QDate day = monday.addDays(i);
    const bool future = day > today;
    const int orders = future ? 0 : (i == 2 ? 0 : 30 + i * 7);
    days.push_back(Json{{"date", day.toString(Qt::ISODate).toStdString()},
                        {"orders_count", orders},
                        {"total", orders == 0 ? 0.0 : 9000.0 + i * 2150.5}});
  }
  return Json{{"total_count", 249}, {"total_amount", 96410.5}, {"days", days}};
}

// One server for the gallery run; each open points the app at it again, as other sections keep
// servers of their own.
void galleryDashboardServer() {
  static test::FakeRestServer* server = nullptr;
  signInGalleryStoreAdmin(5);
  if (!server) {
    server = new test::FakeRestServer();
    server->on("GET", "/admin/dashboard/admin/week-sales").reply(200, Json{{"data", galleryDashboardWeek()}});
    server->on("GET", "/admin/dashboard/admin/today-orders").reply(200, Json{{"data", galleryDashboardOrders()}});
  }
  test::useApiBase(server->apiUrl());
}

// A second server whose today's orders never answer or fail.
void galleryDashboardTroubleServer(bool hang) {
  static test::FakeRestServer* slow = nullptr;
  static test::FakeRestServer* failing = nullptr;
  galleryDashboardServer();
  test::FakeRestServer*& server = hang ? slow : failing;
  if (!server) {
    server = new test::FakeRestServer();
    if (hang) {
      server->on("GET", "/admin/dashboard/admin/today-orders").hang();
    } else {
      server->on("GET", "/admin/dashboard/admin/today-orders")
          .reply(500, Json{{"message", "The sales service is not answering."}});
    }
  }
  test::useApiBase(server->apiUrl());
}

QWidget* galleryDashboardBackdrop(const Context&) { return captionPage(QStringLiteral("Dashboard — Good morning, Ana")); }

void openGalleryTodayOrders(QWidget* page, const Context&) {
  galleryDashboardServer();
  runDetached(DashboardTodayOrdersPanel::show(page), QStringLiteral("gallery today's orders"));
}

void openGalleryWeek(QWidget* page, const Context&) {
  galleryDashboardServer();
  runDetached(DashboardWeekSalesPanel::show(page), QStringLiteral("gallery week"));
}

void openGalleryDay(QWidget* page, const Context&) {
  galleryDashboardServer();
  const QDate day = QDate::currentDate().addDays(-1);
  runDetached(DashboardTodayOrdersPanel::show(page, day.toString(Qt::ISODate),
                                              QLocale(QLocale::English).toString(day, QStringLiteral("dddd, MMM d"))),
              QStringLiteral("gallery day"));
}

void openGalleryLoading(QWidget* page, const Context&) {
  galleryDashboardTroubleServer(true);
  runDetached(DashboardTodayOrdersPanel::show(page), QStringLiteral("gallery loading"));
}

void openGalleryFailed(QWidget* page, const Context&) {
  galleryDashboardTroubleServer(false);
  runDetached(DashboardTodayOrdersPanel::show(page), QStringLiteral("gallery failure"));
}

[[maybe_unused]] const int kGalleryDashboardToday = registerSection(
    {QStringLiteral("Dashboard: today's orders panel"), galleryDashboardBackdrop, openGalleryTodayOrders});
[[maybe_unused]] const int kGalleryDashboardWeek = registerSection(
    {QStringLiteral("Dashboard: week panel"), galleryDashboardBackdrop, openGalleryWeek});
[[maybe_unused]] const int kGalleryDashboardDay = registerSection(
    {QStringLiteral("Dashboard: a day's orders panel"), galleryDashboardBackdrop, openGalleryDay});
[[maybe_unused]] const int kGalleryDashboardLoading = registerSection(
    {QStringLiteral("Dashboard: panel loading"), galleryDashboardBackdrop, openGalleryLoading});
[[maybe_unused]] const int kGalleryDashboardFailed = registerSection(
    {QStringLiteral("Dashboard: panel failed"), galleryDashboardBackdrop, openGalleryFailed});

}  // namespace
