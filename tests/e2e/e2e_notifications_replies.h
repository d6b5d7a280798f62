// The backend's answers of the notifications centre for the end-to-end runs: a first page of
// notices of each kind (a critical-stock notice with flagged products and figures, a booking, an
// order, a supplier price rise, incomplete products, insights and a plain system notice), read and
// unread, dated back from now so the inbox shows several day groups; one notice's details; the
// unread count; and the answers of the read mark, the delete and marking all read. The row
// builder takes a count, so that a benchmark can time the same answers.
//
// The page search and the count share one path: `routeNotifications` tells them apart by their
// bodies ("limit" 1 is the count; the unread and attention tabs by their filters).
#pragma once

#include <QDateTime>

#include <algorithm>
#include <string>

#include "e2e_replies.h"
#include "shared/models/json.h"

namespace tavoro::e2e {

// The notice that the runs open: unread, critical stock, with items and display blocks.
inline constexpr int kNotificationsOpenedId = 42;
inline constexpr int kNotificationsUnread = 4;

// An ISO time `minutes` before now, in UTC.
inline std::string notificationsAgo(qint64 minutes) {
  return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODateWithMs).toStdString();
}

inline Json notificationsMetric(const char* label, const Json& value, const char* format = nullptr,
                                const char* tone = nullptr) {
  Json metric{{"label", label}, {"value", value}};
  if (format) metric["format"] = format;
  if (tone) metric["tone"] = tone;
  return metric;
}

inline Json notificationsStockItem(int variantId, const char* name, const char* sku, const char* severity,
                                   double available, double adv, double daysCover) {
  return Json{{"variant_id", variantId},
              {"product_id", std::to_string(variantId + 100)},
              {"name", name},
              {"sku", sku},
              {"severity", severity},
              {"reason", "Lasts under three days at this week's pace."},
              {"supplier_name", "Northwind Beverages"},
              {"metrics", Json{{"available", available}, {"adv", adv}, {"days_cover", daysCover}, {"lead_time_days", 4}}}};
}

// The critical-stock notice of tier "critical" (siblings: 2 out of stock, 1 low), as the page
// lists it and as its details give it.
inline Json notificationsCriticalStock(const char* storeId, int id = kNotificationsOpenedId) {
  return Json{{"id", id},
              {"store_id", storeId},
              {"title", "Running out: 3 products at Main"},
              {"message", "Cola, Potato Chips and Chocolate Bar last three days or less."},
              {"type", "warning"},
              {"category", "attention"},
              {"reference_type", "Critical Stock"},
              {"is_read", false},
              {"created_at", notificationsAgo(12)},
              {"data",
               Json{{"signal", "critical_stock"},
                    {"store_name", "Main"},
                    {"tier", "critical"},
                    {"counts", Json{{"total", 3}, {"out_of_stock", 0}, {"critical", 3}, {"at_risk", 0}}},
                    {"store_counts", Json{{"out_of_stock", 2}, {"critical", 3}, {"at_risk", 1}}},
                    {"items", Json::array({notificationsStockItem(8, "Cola 1.5 L", "SKU-005-2", "critical", 7, 4.3, 1.6),
                                           notificationsStockItem(12, "Potato Chips Salted", "SKU-009-1", "critical", 10, 5.04, 2),
                                           notificationsStockItem(14, "Chocolate Bar Milk", "SKU-010-1", "critical", 12, 4, 3)})},
                    {"display",
                     Json::array({Json{{"type", "metrics"},
                                       {"title", "What it costs"},
                                       {"items", Json::array({notificationsMetric("Lost sales a day", 1480.5, "currency", "negative"),
                                                              notificationsMetric("Days cover", 1.5, "days", "warning"),
                                                              notificationsMetric("Share of drink sales", "12.5", "percent"),
                                                              notificationsMetric("Change", -3, "points", "auto")})}},
                                  Json{{"type", "items"},
                                       {"title", "Suppliers to call"},
                                       {"more", 2},
                                       {"items", Json::array({Json{{"title", "Northwind Beverages"},
                                                                   {"subtitle", "2 products"},
                                                                   {"badge", "Late"},
                                                                   {"badgeTone", "negative"},
                                                                   {"metrics", Json::array({notificationsMetric("Lead time", 4, "days")})}}})}}})}}}};
}

// The first page's notices: one of each kind, newest first, over today, yesterday, this week,
// this month and older; `kNotificationsUnread` of them unread.
inline Json notificationsKinds(const char* storeId) {
  const auto notice = [storeId](int id, const char* type, const char* category, const char* title,
                                const char* message, bool read, qint64 minutesAgo, Json data = nullptr) {
    Json row{{"id", id},         {"store_id", storeId},          {"title", title},
             {"message", message}, {"type", type},               {"category", category},
             {"is_read", read},  {"created_at", notificationsAgo(minutesAgo)}};
    if (!data.is_null()) row["data"] = std::move(data);
    return row;
  };
  Json booking = notice(43, "info", "booking", "New booking request: Haircut tomorrow at 10:00",
                        "A member asked for tomorrow's 10:00 slot.", false, 40,
                        Json{{"booking_id", "55"}, {"store_name", "Main"}});
  booking["reference_type"] = "Booking";
  booking["reference_id"] = "55";
  Json order = notice(44, "success", "insight", "Large order paid: 4,250.00", "A wholesale order was paid in full.",
                      false, 95, Json{{"store_name", "Main"}});
  order["reference_type"] = "Order";
  order["reference_id"] = "1201";
  Json prices = notice(45, "warning", "opportunity", "Northwind Beverages raised 4 prices",
                       "Review your selling prices to keep the margin.", true, 26 * 60,
                       Json{{"signal", "supplier_price_increase"},
                            {"display", Json::array({Json{{"type", "items"},
                                                          {"title", "New costs"},
                                                          {"more", 1},
                                                          {"items", Json::array({Json{{"title", "Sparkling Water 500 ml"},
                                                                                      {"badge", "+8%"},
                                                                                      {"badgeTone", "negative"}}})}}})}});
  prices["reference_type"] = "Supplier Price Increase";
  Json incomplete = notice(46, "info", "recommendation", "4 products are missing details",
                           "Add the missing pictures and barcodes.", false, 3 * 24 * 60,
                           Json{{"signal", "incomplete_products"}});
  incomplete["reference_type"] = "Incomplete Products";
  return Json::array({notificationsCriticalStock(storeId), booking, order, prices, incomplete,
                      notice(47, "info", "insight", "Saturday is your best day", "Saturdays bring a third of the sales.",
                             true, 12 * 24 * 60),
                      notice(48, "info", "system", "Welcome to Tavoro", "Your notices about the store show here.", true,
                             40 * 24 * 60)});
}

// `count` plain notices from id `firstId` on, one every 47 minutes back from `fromMinutesAgo`,
// every third unread (the benchmark's list, the rest of the pages).
inline Json notificationsRows(int count, int firstId, const char* storeId, qint64 fromMinutesAgo = 60) {
  const char* const categories[4] = {"attention", "opportunity", "insight", "recommendation"};
  Json rows = Json::array();
  for (int index = 0; index < count; ++index)
    rows.push_back(Json{{"id", firstId + index},
                        {"store_id", storeId},
                        {"title", "Notice " + std::to_string(firstId + index)},
                        {"message", "A figure of the store moved; open the notice for the numbers."},
                        {"type", index % 5 == 0 ? "warning" : "info"},
                        {"category", categories[index % 4]},
                        {"is_read", index % 3 != 0},
                        {"created_at", notificationsAgo(fromMinutesAgo + qint64(index) * 47)}});
  return rows;
}

// The page envelope around `rows`, as the strict page reader takes it.
inline Json notificationsPage(Json rows, qint64 page = 1, qint64 total = -1, qint64 limit = 20) {
  const qint64 count = total < 0 ? qint64(rows.size()) : total;
  const qint64 lastPage = std::max<qint64>(1, (count + limit - 1) / limit);
  return Json{{"data", std::move(rows)},     {"total", count},
              {"page", page},                {"last_page", lastPage},
              {"limit", limit},              {"has_next_page", page < lastPage},
              {"has_previous_page", page > 1}};
}

// The count's answer: its "total", with the one notice that comes with it.
inline Json notificationsCount(qint64 unread, const char* storeId = "1") {
  Json rows = Json::array();
  if (unread > 0) rows.push_back(notificationsCriticalStock(storeId));
  return notificationsPage(std::move(rows), 1, unread, 1);
}

// One notice's details.
inline Json notificationsDetail(const char* storeId = "1") {
  return Json{{"notification", notificationsCriticalStock(storeId)}};
}

// ---- Routes -----------------------------------------------------------------------------------

// The notification routes for store `storeId` (the text the search's "store_id" filter carries);
// `Backend` has `route(method, path, status, body)` and `routeWhen(method, path, match, status,
// body)`. "All" has two pages (the kinds and 13 older notices, then 7 more); "Unread" and
// "Attention" one page each.
template <typename Backend>
void routeNotifications(Backend& backend, const char* storeId = "1") {
  const Json kinds = notificationsKinds(storeId);
  Json unread = Json::array(), attention = Json::array();
  for (const Json& row : kinds) {
    if (row["is_read"] == false) unread.push_back(row);
    if (row["category"] == "attention") attention.push_back(row);
  }
  // The older rows start after the oldest kind (40 days back).
  const qint64 older = 41 * 24 * 60;
  Json first = kinds;
  for (Json& row : notificationsRows(13, 100, storeId, older)) first.push_back(std::move(row));
  const qint64 allTotal = qint64(first.size()) + 7;
  // Tried in this order: the count first (its filters hold "is_read" false too).
  backend.routeWhen("POST", "/notifications/search", Json{{"limit", 1}}, 200,
                    envelope(notificationsCount(kNotificationsUnread, storeId)));
  backend.routeWhen("POST", "/notifications/search", Json{{"filters", Json{{"is_read", false}}}}, 200,
                    envelope(notificationsPage(unread)));
  backend.routeWhen("POST", "/notifications/search", Json{{"filters", Json{{"category", "attention"}}}}, 200,
                    envelope(notificationsPage(attention)));
  backend.routeWhen("POST", "/notifications/search", Json{{"page", 2}}, 200,
                    envelope(notificationsPage(notificationsRows(7, 113, storeId, older + 13 * 47), 2, allTotal)));
  backend.route("POST", "/notifications/search", 200, envelope(notificationsPage(first, 1, allTotal)));

  const std::string one = "/notifications/" + std::to_string(kNotificationsOpenedId);
  backend.route("GET", one.c_str(), 200, envelope(notificationsDetail(storeId)));
  Json read = notificationsCriticalStock(storeId);
  read["is_read"] = true;
  backend.route("PATCH", (one + "/read").c_str(), 200, envelope(Json{{"notification", read}}));
  backend.route("DELETE", one.c_str(), 200, Json{{"message", "Notification deleted."}, {"data", Json::object()}});
  backend.route("POST", "/notifications/mark-all-read", 200, envelope(Json{{"marked_count", kNotificationsUnread}}));
}

}  // namespace tavoro::e2e
