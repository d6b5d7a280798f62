// The notifications centre's notices. They hang directly under the API base (no ":store" segment):
// the store travels as the search filter "store_id", and a user sees the notices of the stores
// they may open. The read flag is the notice's own, shared by everyone who sees the store. After a
// read mark, a delete or marking all read, the live channel tells the caller the new count
// ("unread_count"), on which the app re-reads its count.
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "demo_routes.h"
#include "live_channel.h"
#include "record_routes.h"

namespace demo {

namespace {

using namespace std::chrono_literals;

// Registers the handlers that search, fetch, mark and delete notices, after a start-up pass that
// turns the seed's relative ages into dates and its "figures" into text worked out from the
// orders. The handlers compute the caller's stores through openStores on each call and test
// notices with visibleTo, so access is decided here and not by the route path. Handlers that
// change notices write to the store first and then call announceUnreadCount, because the count is
// taken at that moment. The registration must come after the orders have been dated, or the
// insights find no sales.
const std::string kNotifications = "notifications";

// Seed notices carry "minutes_ago" (today's) or "days_ago" with a company clock "time": each
// becomes a "created_at" at start, so that the inbox always has notices of today, yesterday,
// this week, this month and older. Early in the day today's ages shrink in proportion, keeping
// their order, so that none reaches back into yesterday.
void dateSeededNotifications(RecordStore& store) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  Json& notices = store.records(kNotifications);
  // The largest age across the notices of all stores. One shared scale is built on it, so the
  // order of ages holds between stores too.
  std::int64_t oldestToday = 0;
  for (const Json& notice : notices) {
    if (notice.contains("minutes_ago")) oldestToday = std::max(oldestToday, integerOf(notice["minutes_ago"], 0));
  }
  for (Json& notice : notices) {
    const auto minutesAgo = notice.find("minutes_ago");
    const auto daysAgo = notice.find("days_ago");
    // A notice with neither key already has its date, or was expanded at an earlier start, and is
    // left as it is.
    if (minutesAgo == notice.end() && daysAgo == notice.end()) continue;
    // The zone comes from the company of the notice's store and falls back to UTC, so "today" and
    // the clock times are those of that company.
    const QTimeZone zone = companyZone(store, notice["store_id"]);
    const QDateTime localNow = now.toTimeZone(zone);
    QDateTime created;
    if (minutesAgo != notice.end()) {
      const qint64 elapsed = QDateTime(localNow.date(), QTime(0, 0), zone).secsTo(localNow);
      // The extra minute keeps the divisor above zero when the oldest age is 0, and puts the
      // oldest notice just after midnight instead of on it. Once more of the day has passed than
      // the oldest age, the scale stays at 1 and the ages are used as written.
      const double scale = std::min(1.0, double(elapsed) / double(60 * oldestToday + 60));
      // With an oldest age of 239 minutes at 02:00, 7200 seconds have passed, the divisor is 14400
      // and the scale 0.5: that notice is set 7170 seconds back, at 00:00:30, and one of 60
      // minutes at 01:30.
      created = localNow.addSecs(-qint64(60.0 * double(integerOf(*minutesAgo, 0)) * scale));
    } else {
      // A missing or unreadable clock time becomes noon below.
      const QTime time = QTime::fromString(QString::fromStdString(textOf(notice.value("time", Json()))), QStringLiteral("HH:mm"));
      // Days are counted on the company's calendar and only then turned to UTC: "09:15" with a
      // days_ago of 1 in a zone eight hours ahead is stored as 01:15 UTC of yesterday.
      created = QDateTime(localNow.date().addDays(-integerOf(*daysAgo, 0)), time.isValid() ? time : QTime(12, 0), zone);
    }
    notice["created_at"] = created.toUTC().toString(Qt::ISODateWithMs).toStdString();
    notice["updated_at"] = notice["created_at"];
    // Removing the seed keys marks the notice as dated, so a second pass would skip it rather than
    // move its date.
    notice.erase("minutes_ago");
    notice.erase("days_ago");
    notice.erase("time");
    store.touch(kNotifications);
  }
}

// Seed insights naming "figures" take them from the store's sales at start, so that they say what
// the orders show: "week_sales" the 7 days before the notice against the 7 days before those (the
// change, the orders, the category that sold most, the busiest hour), "best_day" the weekday that
// sold most over the 4 weeks before it (its share of the sales and its average).
void workOutInsights(RecordStore& store) {
  std::map<std::string, std::string> categoryOfProduct;
  for (const Json& product : store.records("products")) {
    // A product whose category is not found is counted under "Other".
    const Json* category = store.findById("categories", product.value("category_id", Json()));
    categoryOfProduct[textOf(product["id"])] = category ? textOf(category->value("name", Json())) : "Other";
  }
  for (Json& notice : store.records(kNotifications)) {
    const auto figures = notice.find("figures");
    if (figures == notice.end()) continue;
    const std::string kind = textOf(*figures);
    const QTimeZone zone = companyZone(store, notice["store_id"]);
    // The day is the notice's own in the company's zone, not the day of the start, so an older
    // insight reports on the weeks before itself. This needs "created_at" to be set already.
    const QDate day = instantOf(notice.value("created_at", Json())).toTimeZone(zone).date();
    struct Sale {
      QDateTime at;
      const Json* order;
    };
    std::vector<Sale> sales;  // the 4 weeks before the notice's day
    for (const Json& order : store.records("orders")) {
      const std::string status = textOf(order.value("status", Json()));
      // Closed orders bring no revenue, so they count neither in the sums nor in the number of
      // orders.
      if (textOf(order.value("store_id", Json())) != textOf(notice["store_id"]) || status == "Voided" ||
          status == "Refunded" || status == "Cancelled")
        continue;
      // Converting to the company's zone matters for the hour and the weekday as well as the date,
      // since both are read from this value later.
      const QDateTime at = instantOf(order.value("created_at", Json())).toTimeZone(zone);
      // The notice's own day is left out because it may be incomplete. The window is exactly 28
      // days, from day - 28 to day - 1.
      if (at.date() < day && at.date() >= day.addDays(-28)) sales.push_back({at, &order});
    }
    // Sums the order totals with both end dates included. The count is added to, not reset, so the
    // caller starts it at zero, or passes null when it needs only the sum.
    const auto total = [&sales](QDate from, QDate to, double* count) {
      double sum = 0;
      for (const Sale& sale : sales)
        if (sale.at.date() >= from && sale.at.date() <= to) {
          sum += numberOr(sale.order->value("total", Json()));
          if (count) *count += 1;
        }
      return cents(sum);
    };
    Json& data = notice["data"];
    if (data.is_null()) data = Json::object();
    if (kind == "week_sales") {
      double orders = 0;
      // For a notice of the 15th this is the 8th to the 14th, and the next line the 1st to the
      // 7th; the two ranges touch but share no day.
      const double week = total(day.addDays(-7), day.addDays(-1), &orders);
      const double before = total(day.addDays(-14), day.addDays(-8), nullptr);
      // Multiplying by 1000 and dividing by 10 after rounding leaves one decimal: 1234 against
      // 1000 gives 23.4. With no sales the week before there is nothing to divide by, and the
      // change is 0.
      const double change = before > 0 ? std::round((week - before) * 1000 / before) / 10 : 0;
      std::map<int, double> hours;
      std::map<std::string, double> categories;
      for (const Sale& sale : sales) {
        // The list holds four weeks, but the busiest hour and leading category describe only the
        // last seven days.
        if (sale.at.date() < day.addDays(-7)) continue;
        hours[sale.at.time().hour()] += 1;
        for (const Json& item : sale.order->value("items", Json::array()))
          categories[categoryOfProduct[textOf(item.value("product_id", Json()))]] += numberOr(item.value("total", Json()));
      }
      // Counts orders, not money. On a tie max_element keeps the first, which is the earliest hour
      // here and the alphabetically first category below.
      const auto busiest = std::max_element(hours.begin(), hours.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
      const auto leading = std::max_element(categories.begin(), categories.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
      const QString hour = busiest == hours.end() ? QStringLiteral("—") : QStringLiteral("%1:00").arg(busiest->first, 2, 10, QLatin1Char('0'));
      // The sign is dropped because the title says "up" or "down"; a whole change prints as "12",
      // another as "12.3".
      const QString change1 = QString::number(std::abs(change), 'f', change == std::round(change) ? 0 : 1);
      notice["title"] = (change >= 0.5   ? QStringLiteral("Sales up %1% on last week").arg(change1)
                         : change <= -0.5 ? QStringLiteral("Sales down %1% on last week").arg(change1)
                                          : QStringLiteral("Sales level with last week"))
                            .toStdString();
      // Both values go into one arg call, so a percent sign and digit within a category name is
      // not taken for a placeholder.
      notice["message"] = QStringLiteral("%1 sold the most; %2 was the busiest hour.")
                              .arg(QString::fromStdString(leading == categories.end() ? std::string("Nothing") : leading->first), hour)
                              .toStdString();
      data["display"] = Json::array({Json{{"type", "metrics"},
                                          {"title", "Last 7 days"},
                                          {"items", Json::array({Json{{"label", "Revenue"}, {"value", week}, {"format", "currency"}},
                                                                 Json{{"label", "Change"},
                                                                      {"value", change},
                                                                      {"format", "percent"},
                                                                      {"tone", "auto"},
                                                                      {"note", "against the week before"}},
                                                                 Json{{"label", "Orders"}, {"value", std::int64_t(orders)}},
                                                                 Json{{"label", "Busiest hour"}, {"value", hour.toStdString()}, {"format", "text"}}})}}});
    } else if (kind == "best_day") {
      const double all = total(day.addDays(-28), day.addDays(-1), nullptr);
      std::map<int, double> weekdays;
      // Qt numbers weekdays from 1 for Monday to 7 for Sunday, the same numbering dayName takes
      // below.
      for (const Sale& sale : sales) weekdays[sale.at.date().dayOfWeek()] += numberOr(sale.order->value("total", Json()));
      const auto best = std::max_element(weekdays.begin(), weekdays.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
      // Without sales there is no best day and no total to divide by, so the notice keeps its
      // seeded title and message.
      if (best == weekdays.end() || all <= 0) continue;
      const QString name = QLocale::c().dayName(best->first, QLocale::LongFormat);
      // A Friday sum of 7000 in a total of 28000 gives 25.0. The 28-day window holds each weekday
      // exactly four times, which is why the average below divides by 4: 1750.
      const double share = std::round(best->second * 1000 / all) / 10;
      notice["title"] = QStringLiteral("%1 is your best day").arg(name).toStdString();
      notice["message"] = QStringLiteral("%1s bring %2% of the week's sales.").arg(name).arg(share, 0, 'f', 1).toStdString();
      data["display"] = Json::array({Json{{"type", "metrics"},
                                          {"items", Json::array({Json{{"label", QStringLiteral("%1 share").arg(name).toStdString()},
                                                                      {"value", share},
                                                                      {"format", "percent"}},
                                                                 Json{{"label", QStringLiteral("Average %1").arg(name).toStdString()},
                                                                      {"value", cents(best->second / 4)},
                                                                      {"format", "currency"}}})}}});
    }
    notice.erase(figures);
    store.touch(kNotifications);
  }
}

// The ids (as text) of the stores the signed-in user may open.
std::set<std::string> openStores(RecordStore& store, const Call& call) {
  // Ids are compared as text throughout, so a number in one record matches the same number written
  // as a string in another or in the path.
  std::set<std::string> ids;
  for (const Json* shop : storesOf(store, *call.user)) ids.insert(textOf((*shop)["id"]));
  return ids;
}

// A missing flag means unread, and only the boolean true counts as read; a 1 or "true" does not.
bool isRead(const Json& notice) {
  const auto it = notice.find("is_read");
  return it != notice.end() && *it == true;
}

bool visibleTo(const Json& notice, const std::set<std::string>& stores) {
  return stores.contains(textOf(notice.value("store_id", Json())));
}

// Returns null both for an unknown id and for a notice of a store the user may not open, so the
// callers answer 404 to both and do not reveal which it was. The pointer leads into the store's
// own records: changes through it are changes to the store, and it must not be used after records
// are added or removed.
Json* findNotice(RecordStore& store, const Call& call) {
  const std::set<std::string> stores = openStores(store, call);
  for (Json& notice : store.records(kNotifications)) {
    if (textOf(notice["id"]) == call.param("id") && visibleTo(notice, stores)) return &notice;
  }
  return nullptr;
}

std::int64_t unreadCount(RecordStore& store, const Call& call) {
  const std::set<std::string> stores = openStores(store, call);
  const Json& notices = store.records(kNotifications);
  return std::count_if(notices.begin(), notices.end(), [&](const Json& notice) {
    return visibleTo(notice, stores) && !isRead(notice);
  });
}

// The caller's count on the live channel, after the answer has gone out.
void announceUnreadCount(DemoServer& server, const Call& call) {
  // The count is worked out now, while only the sending waits 200 ms. Callers must therefore have
  // made their change already; a later change does not alter a message that is waiting.
  server.live().emitLater(200ms, textOf((*call.user)["id"]), "unread_count",
                          Json{{"unread_count", unreadCount(server.store(), call)}});
}

// Takes a JSON integer or a text such as "3". A float is refused even when whole, as 2.0 is, and
// so are booleans, 0 and negative numbers.
bool wholeFromOne(const Json& value) {
  if (value.is_number_float()) return false;
  if (!value.is_number_integer() && !value.is_string()) return false;
  return integerOf(value, 0) >= 1;
}

// The inbox search: "page", "limit" (1 to 100), "sort_by" ("created_at" or "id"), "order_by"
// (ASC/DESC, newest first by default), and "filters" with "store_id" (a store the user may open;
// none or "" for all of theirs), "is_read" (a flag) and "category" (the word, exactly).
Reply searchNotifications(RecordStore& store, const Call& call) {
  const Json& body = call.body;
  if (!body.is_object()) return fail(422, "The request body must be an object.");
  for (const char* key : {"page", "limit"}) {
    const auto it = body.find(key);
    if (it != body.end() && !it->is_null() && !wholeFromOne(*it)) {
      return fail(422, "The page and the limit must be whole numbers from 1.");
    }
  }
  if (integerOf(body.value("limit", Json(20)), 20) > 100) return fail(422, "The limit may not be greater than 100.");
  // Built anew instead of copied from the body, so only the four checked keys reach searchPage;
  // the filters are applied in this function.
  Json request = Json::object();
  request["page"] = body.value("page", Json(1));
  request["limit"] = body.value("limit", Json(20));
  const std::string sortBy = textOf(body.value("sort_by", Json()));
  if (!sortBy.empty() && sortBy != "created_at" && sortBy != "id") {
    return fail(422, "The notices sort by created_at or id.");
  }
  // Upper-casing lets "desc" through as "DESC", whereas the sort field above must match exactly.
  const QString orderBy = QString::fromStdString(textOf(body.value("order_by", Json()))).toUpper();
  if (!orderBy.isEmpty() && orderBy != QLatin1String("ASC") && orderBy != QLatin1String("DESC")) {
    return fail(422, "The order must be ASC or DESC.");
  }
  request["sort_by"] = sortBy.empty() ? "created_at" : sortBy;
  request["order_by"] = orderBy.isEmpty() ? "DESC" : orderBy.toStdString();

  Json filters = body.value("filters", Json::object());
  // The fallback above serves only a missing key; an explicit null needs its own replacement.
  if (filters.is_null()) filters = Json::object();
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  // Starts as everything the user may open and can only be narrowed below, so the visibleTo test
  // in the loop applies access and the store filter together.
  std::set<std::string> stores = openStores(store, call);
  // Optional, because "false" is a real condition (unread only) and must differ from no condition.
  std::optional<bool> readWanted;
  std::optional<std::string> category;
  for (const auto& [key, value] : filters.items()) {
    if (value.is_null()) continue;
    if (key == "store_id") {
      const std::string storeId = textOf(value);
      if (storeId.empty()) continue;
      // Checked before the set is narrowed, while it still holds all the user's stores.
      if (!stores.contains(storeId)) return storeRefused();
      stores = {storeId};
    } else if (key == "is_read") {
      if (!value.is_boolean()) return fail(422, "The is read filter must be true or false.");
      readWanted = value.get<bool>();
    } else if (key == "category") {
      if (!value.is_string()) return fail(422, "The category filter must be a text.");
      // An empty text stays a condition here, unlike an empty "store_id".
      category = value.get<std::string>();
    } else {
      // An unknown key is refused rather than ignored, so a misspelt filter cannot pass for a full
      // result.
      return fail(422, "The filter " + key + " is not known.");
    }
  }

  // Newest id first among notices of the same moment.
  std::vector<const Json*> kept;
  const Json& notices = store.records(kNotifications);
  // Walking backwards gives the newest id first provided the records lie in rising id order;
  // searchPage must also keep the order of equal sort values.
  for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
    const Json& notice = *it;
    if (!visibleTo(notice, stores)) continue;
    if (readWanted && isRead(notice) != *readWanted) continue;
    if (category && textOf(notice.value("category", Json())) != *category) continue;
    kept.push_back(&notice);
  }
  // The empty list means that no fields are offered for a keyword search, unlike in the orders
  // search.
  return ok(searchPage(kept, request, {}));
}

}  // namespace

void registerNotificationRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  dateSeededNotifications(store);
  // Must follow the dating above, since each insight measures its weeks back from the notice's
  // "created_at". The orders need theirs too, which registerOrderRoutes gives the seed orders.
  workOutInsights(store);

  server.route("POST", QStringLiteral("/notifications/search"),
               [&store](Call& call) { return searchNotifications(store, call); });

  server.route("GET", QStringLiteral("/notifications/:id"), [&store](Call& call) {
    const Json* notice = findNotice(store, call);
    if (!notice) return fail(404, "Notification not found.");
    return ok(Json{{"notification", *notice}});
  });

  server.route("PATCH", QStringLiteral("/notifications/:id/read"), [&server, &store](Call& call) {
    Json* notice = findNotice(store, call);
    if (!notice) return fail(404, "Notification not found.");
    // Marking a read notice again succeeds but changes nothing: its "updated_at" stays and no
    // count is sent.
    if (!isRead(*notice)) {
      (*notice)["is_read"] = true;
      (*notice)["updated_at"] = RecordStore::now();
      store.touch(kNotifications);
      announceUnreadCount(server, call);
    }
    return ok(Json{{"notification", *notice}}, "Notification marked as read.");
  });

  server.route("POST", QStringLiteral("/notifications/mark-all-read"), [&server, &store](Call& call) {
    // Nothing is read from the body, yet it must still be an object, if only an empty one.
    if (!call.body.is_object()) return fail(422, "The request body must be an object.");
    const std::set<std::string> stores = openStores(store, call);
    std::int64_t marked = 0;
    for (Json& notice : store.records(kNotifications)) {
      // Notices already read keep their "updated_at" and are not counted: with five visible and
      // two read, "marked_count" is 3.
      if (!visibleTo(notice, stores) || isRead(notice)) continue;
      notice["is_read"] = true;
      notice["updated_at"] = RecordStore::now();
      ++marked;
    }
    // One touch and one message serve the whole batch, and neither happens when nothing changed.
    if (marked > 0) {
      store.touch(kNotifications);
      announceUnreadCount(server, call);
    }
    return ok(Json{{"marked_count", marked}}, "All notifications marked as read.");
  });

  server.route("DELETE", QStringLiteral("/notifications/:id"), [&server, &store](Call& call) {
    const Json* notice = findNotice(store, call);
    if (!notice) return fail(404, "Notification not found.");
    // Read before the removal, because the pointer no longer leads to this notice afterwards.
    const bool wasUnread = !isRead(*notice);
    store.remove(kNotifications, (*notice)["id"]);
    // Deleting a read notice leaves the unread count as it was, so there is nothing to announce.
    if (wasUnread) announceUnreadCount(server, call);
    return ok(Json::object(), "Notification deleted.");
  });
}

}  // namespace demo
