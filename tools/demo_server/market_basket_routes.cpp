// The market basket analysis of a store's month, worked out from its sales at each call: which
// products the month's orders hold together. Months are UTC months (the demo company's time zone).
#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <map>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// A product pair and the orders that hold both.
struct Pair {
  // Product ids as the order items hold them, kept as Json for the lookup in productEntry.
  Json first;
  Json second;
  std::int64_t orders = 0;
  // What the orders paid for both products together, summed over those orders.
  double revenue = 0;
};

// An order counts unless it is cancelled, voided or refunded. A created_at of
// 2024-03-31T23:30:00-02:00 is 01:30 on 1 April in UTC and so belongs to April; an unreadable date
// gives year 0 and month 0 and matches no valid month.
bool soldIn(const Json& order, const std::string& storeId, int year, int month) {
  const std::string status = textOf(order.value("status", Json()));
  if (textOf(order["store_id"]) != storeId || status == "Cancelled" || status == "Voided" || status == "Refunded")
    return false;
  const QDate day = QDateTime::fromString(QString::fromStdString(textOf(order.value("created_at", Json()))),
                                          Qt::ISODateWithMs)
                        .toUTC()
                        .date();
  return day.year() == year && day.month() == month;
}

// A product no longer in the store still gets an entry, with an empty name and a null thumbnail,
// so its pairs stay in the result.
Json productEntry(RecordStore& store, const Json& productId) {
  const Json* product = store.findById("products", productId);
  Json entry = Json::object();
  entry["product_id"] = textOf(productId);
  entry["name"] = product ? product->value("name", Json("")) : Json("");
  entry["thumbnail_url"] = product ? product->value("thumbnail_url", Json()) : Json();
  return entry;
}

// One pass over the orders counts products and pairs; the pairs are then ranked, and the leading
// ones are written out both as bundles and as rules.
Json analysisOf(RecordStore& store, const std::string& storeId, int year, int month) {
  std::int64_t transactions = 0;
  std::int64_t basketProducts = 0;
  std::map<std::string, std::int64_t> ordersOf;  // orders holding each product
  std::map<std::pair<std::string, std::string>, Pair> pairs;
  for (const Json& order : store.records("orders")) {
    if (!soldIn(order, storeId, year, month)) continue;
    ++transactions;
    // Each product once per order, with what the order paid for it.
    std::map<std::string, std::pair<Json, double>> products;
    // Lines of the same product are merged. Items A 10, A 5 and B 20 become A 15 and B 20: two
    // basket products and one pair with revenue 35.
    for (const Json& item : order.value("items", Json::array())) {
      auto& [id, total] = products[textOf(item["product_id"])];
      id = item["product_id"];
      total += numberOr(item.value("total", Json()));
    }
    basketProducts += std::int64_t(products.size());
    for (const auto& entry : products) ++ordersOf[entry.first];
    for (auto a = products.begin(); a != products.end(); ++a) {
      // The map is sorted by id and b starts after a, so two products meet under one key whatever
      // their order in the basket, and never pair with themselves.
      for (auto b = std::next(a); b != products.end(); ++b) {
        Pair& pair = pairs[{a->first, b->first}];
        pair.first = a->second.first;
        pair.second = b->second.first;
        ++pair.orders;
        pair.revenue += a->second.second + b->second.second;
      }
    }
  }

  std::vector<Pair> ranked;
  for (const auto& [key, pair] : pairs) ranked.push_back(pair);
  // More shared orders come first, then higher revenue. Full ties keep the id order of the map, so
  // the same records give the same ranking.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Pair& a, const Pair& b) {
    return a.orders != b.orders ? a.orders > b.orders : a.revenue > b.revenue;
  });
  Json bundles = Json::array();
  Json rules = Json::array();
  // At most twelve pairs are reported. A pair exists only if an order was counted, so transactions
  // can't be zero in the divisions below.
  for (std::size_t i = 0; i < ranked.size() && i < 12; ++i) {
    const Pair& pair = ranked[i];
    const Json first = productEntry(store, pair.first);
    const Json second = productEntry(store, pair.second);
    bundles.push_back(Json{{"products", Json::array({first, second})},
                           {"buy_rate", std::int64_t(std::lround(double(pair.orders) * 100.0 / double(transactions)))},
                           {"potential_revenue", cents(pair.revenue)}});
    // Each pair gives one rule, from the product whose id sorts first. If that product is in 5
    // orders and 4 of them hold the other too, the confidence comes from 4 / 5 = 0.8.
    rules.push_back(Json{{"antecedent", Json{{"name", first["name"]}}},
                         {"consequent", Json{{"name", second["name"]}}},
                         {"support", cents(double(pair.orders) / double(transactions))},
                         {"confidence", cents(double(pair.orders) / double(ordersOf[textOf(pair.first)]))},
                         {"occurrences", pair.orders}});
  }
  Json analysis = Json::object();
  analysis["year"] = year;
  analysis["month"] = month;
  analysis["total_transactions"] = transactions;
  analysis["unique_products"] = std::int64_t(ordersOf.size());
  // Distinct products per order: baskets of 2 and 1 give 1.5. A month without orders gives 0
  // instead of dividing by zero.
  analysis["avg_basket_size"] = transactions ? cents(double(basketProducts) / double(transactions)) : 0.0;
  analysis["rules"] = rules;
  analysis["suggested_bundles"] = bundles;
  return analysis;
}

}  // namespace

void registerMarketBasketRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  server.route("POST", QStringLiteral("/admin/:store/analytics/market-basket/analyze"), [&store](Call& call) {
    if (!allowedStore(store, call)) return storeRefused();
    // A missing field becomes null and is refused by the type test below.
    const Json& year = call.body.value("year", Json());
    const Json& month = call.body.value("month", Json());
    // The type tests come before get<int>(), so text such as "3" or a fraction is answered with
    // 422 and never converted.
    if (!year.is_number_integer() || !month.is_number_integer() || month.get<int>() < 1 || month.get<int>() > 12)
      return fail(422, "The year and month must be whole numbers, the month from 1 to 12.");
    return ok(Json{{"analysis", analysisOf(store, call.param("store"), year.get<int>(), month.get<int>())}});
  });
}

}  // namespace demo
