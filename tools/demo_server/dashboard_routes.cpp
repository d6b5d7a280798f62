// The dashboards' figures, worked out from the store's orders, expenses, deliveries and stock at
// each call. Days are UTC days (the demo company's time zone). The query's "store_id" picks the
// store (the user's own store without one); "year", "month" and "date" pick the period. A change
// is against the period just before: today so far against yesterday until the same hour, the
// week against the week before, the month's days gone by against the same days of the month
// before.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cmath>
#include <unordered_map>

#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Amounts may be stored as numbers or as text. Text is read with a decimal point whatever the
// locale, so "12.50" gives 12.5, while "12,50", null and text that is no number count as 0 and
// leave a sum unchanged.
double numberOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toDouble();
  return 0;
}

// The stamp is turned to UTC before its date is taken, so "2024-03-01T01:30:00+02:00" falls on 29
// February. A stamp that can't be read gives an invalid QDate rather than an error.
QDate dayOfStamp(const Json& stamp) {
  return QDateTime::fromString(QString::fromStdString(textOf(stamp)), Qt::ISODateWithMs).toUTC().date();
}

QDate dayOf(const Json& order) { return dayOfStamp(order.value("created_at", Json())); }

QString monthName(int month) { return QLocale::c().monthName(month, QLocale::LongFormat); }

struct Period {
  std::string storeId;
  int year = 0;
  int month = 0;
  QDate day;
};

// Each part falls back on its own: "year=2023" alone means the current month of 2023, and
// "month=13" or "date=2024-02-30" is replaced by the current month or day. The day isn't tied to
// the year and month, so a handler must use the part it means.
Period periodOf(const Call& call) {
  const QDate today = QDateTime::currentDateTimeUtc().date();
  Period period;
  const auto item = [&call](const char* key) { return call.query.queryItemValue(QString::fromLatin1(key)); };
  period.storeId = call.query.hasQueryItem(QStringLiteral("store_id")) ? item("store_id").toStdString()
                                                                      : textOf(call.user->value("store_id", Json()));
  bool ok = false;
  period.year = item("year").toInt(&ok);
  if (!ok) period.year = today.year();
  period.month = item("month").toInt(&ok);
  if (!ok || period.month < 1 || period.month > 12) period.month = today.month();
  period.day = QDate::fromString(item("date"), Qt::ISODate);
  if (!period.day.isValid()) period.day = today;
  return period;
}

// Filters the store's records once, when built, and then answers each figure from those lists. It
// keeps pointers into the records, so the RecordStore must outlive it and must not change while it
// is in use.
class Figures {
 public:
  Figures(RecordStore& store, const Period& period) : _store(store), _period(period) {
    for (const Json& order : store.records("orders")) {
      // A cancelled, voided or refunded order is no sale.
      const std::string status = textOf(order.value("status", Json()));
      // `[]` on a const Json doesn't add a missing key, so it is used for fields a record must
      // have; `value()` covers those that may be missing.
      if (textOf(order["store_id"]) == period.storeId && status != "Cancelled" && status != "Voided" &&
          status != "Refunded") {
        // An order whose stamp can't be read is kept with an invalid day. The day, week and month
        // filters never match it, but a filter that keeps everything does.
        _orders.push_back({dayOf(order), &order});
      }
    }
    // Costs are gathered from the whole product list, whichever store is picked. A variant without
    // a cost price gets 0.
    for (const Json& product : store.records("products"))
      for (const Json& variant : product.value("variants", Json::array()))
        _costs[textOf(variant["id"])] = numberOf(variant.value("cost_price", Json()));
    // The running costs, as the expenses list and the financial report count them.
    for (const Json& expense : store.records("expenses")) {
      const std::string status = textOf(expense.value("status", Json()));
      if (textOf(expense["store_id"]) != period.storeId || status == "Cancelled" || status == "Rejected") continue;
      // Only the first ten characters count, so "2024-05-03T22:00:00" is 3 May with no change of
      // time zone. Unlike orders, expenses without a readable date are dropped here and appear in
      // no figure.
      const QDate day = QDate::fromString(QString::fromStdString(textOf(expense.value("expense_date", Json()))).left(10), Qt::ISODate);
      if (day.isValid()) _expenses.push_back({day, &expense});
    }
    for (const Json& receipt : store.records("goods_receipts")) {
      if (textOf(receipt["store_id"]) != period.storeId) continue;
      // `created_at` stands in where a receipt has no `received_at` key. Receipts aren't filtered
      // by status.
      _receipts.push_back({dayOfStamp(receipt.value("received_at", receipt.value("created_at", Json()))), &receipt});
    }
  }

  // The expenses of the days `keep` keeps, in all and by category (most first).
  template <typename Keep>
  double expenses(Keep keep) const {
    // `cents` is applied to the sum and not to each amount, so the parts add up before any
    // adjustment.
    double total = 0;
    for (const auto& [day, expense] : _expenses)
      if (keep(day)) total += numberOf(expense->value("amount", Json()));
    return cents(total);
  }
  // Adds up in order of first appearance, then sorts. Rent 500, wages 900 and rent 300 give wages
  // 900, then rent 800. The stable sort leaves equal totals in the order they first came up.
  template <typename Keep>
  Json expensesByCategory(Keep keep) const {
    std::vector<std::pair<std::string, double>> categories;
    for (const auto& [day, expense] : _expenses) {
      if (!keep(day)) continue;
      const std::string category = textOf(expense->value("category", Json()));
      auto it = std::find_if(categories.begin(), categories.end(), [&](const auto& c) { return c.first == category; });
      // Inserting may move the vector's contents, so the iterator is taken again from what
      // `insert` returns.
      if (it == categories.end()) it = categories.insert(categories.end(), {category, 0.0});
      it->second += numberOf(expense->value("amount", Json()));
    }
    std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json out = Json::array();
    for (const auto& [category, total] : categories) out.push_back(Json{{"category", category}, {"total", cents(total)}});
    return out;
  }
  // What the goods received on those days cost.
  template <typename Keep>
  double purchased(Keep keep) const {
    // This is money spent on stock coming in, sold or not. It is kept apart from `cost`, which
    // counts the goods sold; taking both from revenue would count the same goods twice.
    double total = 0;
    for (const auto& [day, receipt] : _receipts)
      if (keep(day)) total += numberOf(receipt->value("total", Json()));
    return cents(total);
  }

  // `keep` gets each order's UTC day. The orders come out in the store's own order, which the
  // callers below rely on when they list rows.
  template <typename Keep>
  std::vector<const Json*> orders(Keep keep) const {
    std::vector<const Json*> out;
    for (const auto& [day, order] : _orders) {
      if (keep(day)) out.push_back(order);
    }
    return out;
  }
  std::vector<const Json*> ofDay(QDate day) const { return orders([day](QDate d) { return d == day; }); }
  std::vector<const Json*> ofMonth(int year, int month) const {
    return orders([year, month](QDate d) { return d.year() == year && d.month() == month; });
  }
  std::vector<const Json*> ofYear(int year) const { return orders([year](QDate d) { return d.year() == year; }); }
  // The window takes in `end` but not the day `days` before it: 7 days to 10 May are 4 to 10 May.
  // A second call ending on 3 May therefore gives the week before with no day shared or missed.
  std::vector<const Json*> lastDays(QDate end, int days) const {
    return orders([end, days](QDate d) { return d <= end && d > end.addDays(-days); });
  }

  // Adds whatever it is given. Cancelled, voided and refunded orders are already gone from lists
  // made by `orders`, so a list from elsewhere must be filtered first.
  static double revenue(const std::vector<const Json*>& orders) {
    double total = 0;
    for (const Json* order : orders) total += numberOf((*order)["total"]);
    return cents(total);
  }
  // Uses the cost price the product has now, not the one at the time of sale, so editing a cost
  // price also changes the profit of past months. An item whose variant is no longer in the
  // product list costs 0, and its whole price counts as profit.
  double cost(const std::vector<const Json*>& orders) const {
    double total = 0;
    for (const Json* order : orders) {
      for (const Json& item : (*order)["items"]) total += costPrice(item["variant_id"]) * numberOf(item["quantity"]);
    }
    return cents(total);
  }
  // Whatever isn't exactly "Paid" is unpaid, a missing payment status included.
  static std::vector<const Json*> unpaid(const std::vector<const Json*>& orders) {
    std::vector<const Json*> out;
    for (const Json* order : orders) {
      if (textOf(order->value("payment_status", Json())) != "Paid") out.push_back(order);
    }
    return out;
  }

  // A variant may have several stock rows in the store, and they are added up. One with no row
  // gives 0 and so counts as out of stock. Each call goes through all stock rows, so `stockLines`
  // over 200 variants and 400 rows makes 80,000 steps; call it once per request.
  double stockOf(const Json& variantId) const {
    double total = 0;
    for (const Json& stock : _store.records("stocks")) {
      if (textOf(stock["store_id"]) == _period.storeId && textOf(stock["variant_id"]) == textOf(variantId)) {
        total += numberOf(stock["quantity"]);
      }
    }
    return total;
  }

  // Variants with their stock in the store: out of stock at 0, low at `kLow` or fewer (the
  // inventory's "Low Stock").
  struct StockLine {
    // Both pointers lead into the store's product records and hold only as long as those stay
    // unchanged.
    const Json* product;
    const Json* variant;
    double quantity;
  };
  std::vector<StockLine> stockLines() const {
    std::vector<StockLine> out;
    for (const Json& product : _store.records("products")) {
      // `find` gives the array inside the record. `value()` would return a copy that dies after
      // the loop, and the pointers kept below would dangle.
      const auto variants = product.find("variants");
      if (variants == product.end()) continue;
      for (const Json& variant : *variants) out.push_back({&product, &variant, stockOf(variant["id"])});
    }
    return out;
  }
  // Also sent out as the reorder point of every variant in the stock lists, so a change here moves
  // both the counts and what those lists show.
  static constexpr double kLow = 10;

  Json orderRow(const Json& order) const {
    // Counts units, not lines: an order with 2 of one item and 3 of another shows 5.
    std::int64_t items = 0;
    for (const Json& item : order["items"]) items += integerOf(item["quantity"], 0);
    Json row = Json::object();
    row["id"] = textOf(order["id"]);
    row["reference"] = order["reference"];
    row["customer_name"] = order.contains("customer") ? order["customer"].value("name", Json()) : Json();
    row["status"] = order.value("status", Json(""));
    row["payment_method"] = order.value("payment_method", Json());
    row["items_count"] = items;
    row["total"] = numberOf(order["total"]);
    row["created_at"] = order["created_at"];
    return row;
  }

  // Units sold and revenue per variant, most revenue first.
  Json topProducts(const std::vector<const Json*>& orders, std::size_t limit, bool ranked) const {
    struct Line {
      std::string variantId;
      // The first item sold of the variant, copied; the names in the row come from it, so they are
      // as that order recorded them.
      Json sample;
      double units = 0;
      double revenue = 0;
    };
    std::vector<Line> lines;
    for (const Json* order : orders) {
      for (const Json& item : (*order)["items"]) {
        const std::string id = textOf(item["variant_id"]);
        auto it = std::find_if(lines.begin(), lines.end(), [&id](const Line& l) { return l.variantId == id; });
        if (it == lines.end()) it = lines.insert(lines.end(), Line{id, item});
        it->units += numberOf(item["quantity"]);
        // Takes the items' own totals, not the order's, so the rows need not add up to `revenue`
        // of the same orders.
        it->revenue += numberOf(item["total"]);
      }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.revenue > b.revenue; });
    Json out = Json::array();
    for (std::size_t i = 0; i < lines.size() && i < limit; ++i) {
      const Json& item = lines[i].sample;
      Json row = Json::object();
      // The rank is the place in the sorted list, counted from 1; variants with equal revenue
      // still get different ranks.
      if (ranked) row["rank"] = i + 1;
      row["name"] = item.value("name", Json(""));
      row["brand_name"] = item.value("brand", Json());
      row["product_name"] = item.value("product_name", Json());
      row["variant_name"] = item.value("variant", Json());
      // Unlike the names, the category is looked up in today's product records, and is null if the
      // product or its category is gone.
      row["category"] = categoryOf(item["product_id"]);
      // The cast drops any fraction: 2.5 units show as 2.
      row["units_sold"] = std::int64_t(lines[i].units);
      row["revenue"] = cents(lines[i].revenue);
      out.push_back(std::move(row));
    }
    return out;
  }

  // Groups by method in order of first appearance, without sorting. Orders of 50 and 25 in cash
  // and 25 by card give Cash 75 at 75% and the card 25 at 25%. An order with no `payment_method`
  // key counts as Cash.
  Json paymentMethods(const std::vector<const Json*>& orders) const {
    std::vector<std::pair<std::string, double>> totals;
    for (const Json* order : orders) {
      const std::string method = textOf(order->value("payment_method", Json("Cash")));
      auto it = std::find_if(totals.begin(), totals.end(), [&method](const auto& t) { return t.first == method; });
      if (it == totals.end()) it = totals.insert(totals.end(), {method, 0.0});
      it->second += numberOf((*order)["total"]);
    }
    const double all = revenue(orders);
    Json methods = Json::array();
    for (const auto& [method, total] : totals) {
      // With no revenue the share is 0, which avoids dividing by zero.
      methods.push_back(Json{{"payment_method", method},
                             {"total", cents(total)},
                             {"percentage", all > 0 ? cents(total * 100 / all) : 0.0}});
    }
    return Json{{"payment_methods", methods}, {"total", all}};
  }

 private:
  double costPrice(const Json& variantId) const {
    const auto cost = _costs.find(textOf(variantId));
    return cost == _costs.end() ? 0 : cost->second;
  }
  Json categoryOf(const Json& productId) const {
    const Json* product = _store.findById("products", productId);
    if (!product) return nullptr;
    const Json* category = _store.findById("categories", product->value("category_id", Json()));
    return category ? (*category)["name"] : Json();
  }

  RecordStore& _store;
  Period _period;
  std::vector<std::pair<QDate, const Json*>> _orders;  // the store's sales with their day
  std::unordered_map<std::string, double> _costs;      // cost price by variant id
  // The expenses hold valid days only; a receipt may carry an invalid one.
  std::vector<std::pair<QDate, const Json*>> _expenses, _receipts;
};

Json countOf(std::size_t count) { return Json{{"count", count}}; }

// The change from `before` to `now` in percent, as the reports give it: 100 from nothing.
double changeOf(double now, double before) {
  // Dividing by the absolute value keeps the sign right after a loss: from -200 to -100 gives 50,
  // an improvement, where dividing by -200 would give -50.
  if (before == 0) return now == 0 ? 0.0 : 100.0;
  return cents((now - before) * 100 / std::abs(before));
}

// `before` serves only for the change; the total and the number of transactions are those of
// `orders`.
Json salesFigure(const std::vector<const Json*>& orders, const std::vector<const Json*>& before) {
  const double total = Figures::revenue(orders);
  return Json{{"total", total}, {"transactions", orders.size()}, {"change_percentage", changeOf(total, Figures::revenue(before))}};
}

// The orders made before the same clock time `days` days before now: the part of an earlier day
// that a day still going compares with.
std::vector<const Json*> madeBefore(const std::vector<const Json*>& orders, int days) {
  // At 15:30 with `days` 1 the limit is yesterday 15:30. There is no lower limit, so the caller
  // must pass the orders of that one day. Moments are compared, not texts, so stamps with
  // different offsets sort rightly.
  const QDateTime until = QDateTime::currentDateTimeUtc().addDays(-days);
  std::vector<const Json*> out;
  for (const Json* order : orders) {
    const QDateTime made = QDateTime::fromString(QString::fromStdString(textOf(order->value("created_at", Json()))), Qt::ISODateWithMs);
    if (made.isValid() && made <= until) out.push_back(order);
  }
  return out;
}

// The month's net profit (sales less what the goods cost and the month's expenses) and its change
// against the month before: the days gone by of a month still going against the same days of that
// month.
Json monthlyProfit(const Figures& figures, const Period& period) {
  const QDate today = QDateTime::currentDateTimeUtc().date();
  const QDate first(period.year, period.month, 1);
  // `addMonths` carries over the year, so January is compared with December of the year before.
  const QDate previous = first.addMonths(-1);
  const bool running = today.year() == period.year && today.month() == period.month;
  // On 10 May the comparison covers 1 to 10 April. On 31 March 2023 the smaller of 31 and 28 is
  // taken, so all of February counts. For any month but the current one the whole previous month
  // is used.
  const int lastDay = running ? std::min(today.day(), previous.daysInMonth()) : previous.daysInMonth();
  const auto month = figures.ofMonth(period.year, period.month);
  const auto before = figures.orders([&](QDate d) {
    return d.year() == previous.year() && d.month() == previous.month() && d.day() <= lastDay;
  });
  const double profit = cents(Figures::revenue(month) - figures.cost(month) -
                              figures.expenses([&](QDate d) { return d.year() == period.year && d.month() == period.month; }));
  // Orders and expenses must be cut at the same `lastDay`, or the earlier profit would set part of
  // a month's sales against costs of other days.
  const double profitBefore = cents(Figures::revenue(before) - figures.cost(before) - figures.expenses([&](QDate d) {
    return d.year() == previous.year() && d.month() == previous.month() && d.day() <= lastDay;
  }));
  return Json{{"total", profit}, {"change_percentage", changeOf(profit, profitBefore)}};
}

// Gives twelve rows, with zeros for months without sales, so a chart has all its points.
// `withProfit` picks the fields: revenue, profit and margin, or the number of orders and the
// total.
Json monthsOf(const Figures& figures, int year, bool withProfit) {
  Json months = Json::array();
  for (int month = 1; month <= 12; ++month) {
    const auto orders = figures.ofMonth(year, month);
    const double revenue = Figures::revenue(orders);
    Json row = Json{{"month", month}, {"month_name", monthName(month).toStdString()}};
    if (withProfit) {
      const double profit =
          cents(revenue - figures.cost(orders) - figures.expenses([year, month](QDate d) { return d.year() == year && d.month() == month; }));
      row["revenue"] = revenue;
      row["net_profit"] = profit;
      // A profit of 100 on 400 gives 25. A month with expenses but no sales has a negative profit
      // and a margin of 0, as there is nothing to divide by.
      row["net_margin"] = revenue > 0 ? cents(profit * 100 / revenue) : 0.0;
    } else {
      row["orders_count"] = orders.size();
      row["total"] = revenue;
    }
    months.push_back(std::move(row));
  }
  return months;
}

}  // namespace

void registerDashboardRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  const QString base = QStringLiteral("/admin/dashboard/");
  // Each figure: a function of the period's figures.
  const auto figure = [&server, &store, base](const char* path, std::function<Json(const Figures&, const Period&)> make) {
    // The route outlives this function, so `make` is copied into it, while the store is held by
    // reference and belongs to the server.
    server.route("GET", base + QLatin1String(path), [&store, make](Call& call) {
      const Period period = periodOf(call);
      // The store may come from the query, so a copy of the call gets it as its "store" parameter
      // for `allowedStore` to judge; the call itself stays as it came. This must come before
      // Figures is built, so that a refused call works out nothing.
      Call scoped = call;
      scoped.params["store"] = period.storeId;
      if (!allowedStore(store, scoped)) return storeRefused();
      // Figures is built anew for each request and gone once the reply is made, so `make` must
      // return finished JSON and keep no pointer from it.
      return ok(make(Figures(store, period), period));
    });
  };

  figure("admin/stats", [&store](const Figures& f, const Period& p) {
    const auto month = f.ofMonth(p.year, p.month);
    std::size_t low = 0, out = 0;
    for (const auto& line : f.stockLines()) {
      // Stock at or below 0 is tested first, so a variant is counted as out or as low but never as
      // both: 0 is out, 10 is low, 11 is neither.
      if (line.quantity <= 0) ++out;
      else if (line.quantity <= Figures::kLow) ++low;
    }
    std::size_t customers = 0;
    for (const Json& customer : store.records("customers")) customers += textOf(customer["store_id"]) == p.storeId;
    Json stats = Json::object();
    const bool today = p.day == QDateTime::currentDateTimeUtc().date();
    const auto yesterday = f.ofDay(p.day.addDays(-1));
    // The parts of the period mix here: sales and the week follow the day, profit and unpaid
    // orders the month, overall sales the year. Only when the day is today is yesterday cut at the
    // present hour; a past day is compared with the whole day before.
    stats["today_sales"] = salesFigure(f.ofDay(p.day), today ? madeBefore(yesterday, 1) : yesterday);
    stats["weekly_revenue"] = salesFigure(f.lastDays(p.day, 7), f.lastDays(p.day.addDays(-7), 7));
    stats["monthly_profit"] = monthlyProfit(f, p);
    stats["overall_sales"] = Json{{"total", Figures::revenue(f.ofYear(p.year))}, {"year", p.year}};
    stats["pending_orders"] = countOf(0);
    stats["unpaid_orders"] = countOf(Figures::unpaid(month).size());
    stats["customers"] = Json{{"count", customers}, {"change_percentage", 0.0}};
    stats["low_stock_items"] = countOf(low);
    stats["out_of_stock"] = countOf(out);
    // Stores, users and products are counted over all records, whichever store is picked.
    stats["active_stores"] = Json{{"count", store.records("stores").size()}, {"closed_today", 0}};
    stats["total_users"] = countOf(store.records("users").size());
    stats["total_products"] = countOf(store.records("products").size());
    return stats;
  });
  figure("cashier/stats", [](const Figures& f, const Period& p) {
    const auto today = f.ofDay(p.day);
    // Here unpaid orders are those of the day, where the admin's figure takes the whole month.
    return Json{{"today_sales", Json{{"total", Figures::revenue(today)}, {"transactions", today.size()}}},
                {"pending_orders", countOf(0)},
                {"unpaid_orders", countOf(Figures::unpaid(today).size())}};
  });
  figure("manager/stats", [](const Figures& f, const Period& p) {
    std::size_t low = 0;
    // Uses the same limits as the admin's count, leaving out variants with no stock; change both
    // together.
    for (const auto& line : f.stockLines()) low += line.quantity > 0 && line.quantity <= Figures::kLow;
    const auto yesterday = f.ofDay(p.day.addDays(-1));
    const bool today = p.day == QDateTime::currentDateTimeUtc().date();
    return Json{{"today_sales", salesFigure(f.ofDay(p.day), today ? madeBefore(yesterday, 1) : yesterday)},
                {"pending_pre_orders", Json{{"count", 0}, {"for_today", 0}}},
                {"staff_on_duty", Json{{"count", 0}, {"cashiers", 0}, {"staff", 0}}},
                {"low_stock_items", countOf(low)}};
  });
  figure("cashier/sales-by-payment-method", [](const Figures& f, const Period& p) { return f.paymentMethods(f.ofDay(p.day)); });
  figure("admin/sales-by-payment-method",
         [](const Figures& f, const Period& p) { return f.paymentMethods(f.ofMonth(p.year, p.month)); });
  figure("admin/top-products", [](const Figures& f, const Period& p) {
    return Json{{"products", f.topProducts(f.ofMonth(p.year, p.month), 5, false)}};
  });
  figure("admin/top-products-list", [](const Figures& f, const Period& p) {
    const auto month = f.ofMonth(p.year, p.month);
    const Json items = f.topProducts(month, 100, true);
    // `total_count` is the number of rows, at most 100, while `total_revenue` covers all the
    // month's orders, those of unlisted products included.
    return Json{{"total_count", items.size()}, {"total_revenue", Figures::revenue(month)}, {"items", items}};
  });
  figure("admin/monthly-sales", [](const Figures& f, const Period& p) {
    Json points = Json::array();
    // Takes the rows from `monthsOf` and passes on just the name and total, so both replies show
    // the same monthly sums.
    for (const Json& month : monthsOf(f, p.year, false)) {
      points.push_back(Json{{"month_name", month["month_name"]}, {"total", month["total"]}});
    }
    return Json{{"monthly_sales", points}};
  });
  figure("admin/revenue-profit-months", [](const Figures& f, const Period& p) {
    const auto year = f.ofYear(p.year);
    const double revenue = Figures::revenue(year);
    // The filter matches the year of `ofYear`, so sales and expenses cover the same days.
    const double spent = f.expenses([&p](QDate d) { return d.year() == p.year; });
    return Json{{"year", p.year}, {"revenue", revenue}, {"net_profit", cents(revenue - f.cost(year) - spent)},
                {"months", monthsOf(f, p.year, true)}};
  });
  figure("admin/overall-sales", [](const Figures& f, const Period& p) {
    const auto year = f.ofYear(p.year);
    return Json{{"year", p.year}, {"total_count", year.size()}, {"total_amount", Figures::revenue(year)},
                {"months", monthsOf(f, p.year, false)}};
  });
  figure("admin/month-profit", [](const Figures& f, const Period& p) {
    const auto month = f.ofMonth(p.year, p.month);
    // One filter serves the expenses, their categories and the purchases, so all three cover the
    // same days as the sales.
    const auto inMonth = [&p](QDate d) { return d.year() == p.year && d.month() == p.month; };
    const double revenue = Figures::revenue(month);
    const double cost = f.cost(month);
    const double gross = cents(revenue - cost);
    const double spent = f.expenses(inMonth);
    const double net = cents(gross - spent);
    // Revenue 1000, goods 600 and expenses 150 give a gross profit of 400 and a net of 250, with
    // margins of 40 and 25. `stock_purchased` is shown for information and enters neither profit.
    return Json{{"year", p.year}, {"month", p.month}, {"revenue", revenue}, {"cost_of_goods", cost},
                {"gross_profit", gross}, {"expenses_total", spent}, {"net_profit", net},
                {"gross_margin", revenue > 0 ? cents(gross * 100 / revenue) : 0.0},
                {"net_margin", revenue > 0 ? cents(net * 100 / revenue) : 0.0}, {"expenses", f.expensesByCategory(inMonth)},
                {"stock_purchased", f.purchased(inMonth)}};
  });
  figure("admin/today-orders", [](const Figures& f, const Period& p) {
    const auto today = f.ofDay(p.day);
    Json rows = Json::array();
    // Walks backwards, so the rows come in the reverse of the store's order.
    for (auto it = today.rbegin(); it != today.rend(); ++it) rows.push_back(f.orderRow(**it));
    return Json{{"total_count", today.size()}, {"total_amount", Figures::revenue(today)}, {"orders", rows}};
  });
  figure("admin/week-sales", [](const Figures& f, const Period& p) {
    const auto week = f.lastDays(p.day, 7);
    Json days = Json::array();
    // Runs from six days back to the day itself, oldest first: for 10 May, 4 to 10 May. These are
    // the seven days of `lastDays`, so the daily counts add up to the week's. Days without sales
    // are listed with 0.
    for (int back = 6; back >= 0; --back) {
      const QDate day = p.day.addDays(-back);
      const auto orders = f.ofDay(day);
      days.push_back(Json{{"date", day.toString(Qt::ISODate).toStdString()}, {"orders_count", orders.size()},
                          {"total", Figures::revenue(orders)}});
    }
    return Json{{"total_count", week.size()}, {"total_amount", Figures::revenue(week)}, {"days", days}};
  });
  const auto unpaidRows = [](const Figures& f, const std::vector<const Json*>& orders) {
    Json rows = Json::array();
    for (const Json* order : Figures::unpaid(orders)) rows.push_back(f.orderRow(*order));
    return rows;
  };
  figure("admin/unpaid-orders", [unpaidRows](const Figures& f, const Period& p) {
    const Json rows = unpaidRows(f, f.ofMonth(p.year, p.month));
    return Json{{"unpaid_count", rows.size()}, {"orders", rows}};
  });
  figure("admin/unpaid-orders-list", [unpaidRows](const Figures& f, const Period&) {
    // The year, month and day are ignored, but the store still counts, since Figures holds only
    // its orders. Orders with an unreadable stamp show up here, though not in the month's list.
    const Json rows = unpaidRows(f, f.orders([](QDate) { return true; }));
    return Json{{"total_count", rows.size()}, {"orders", rows}};
  });
  figure("admin/pre-orders", [](const Figures&, const Period&) {
    return Json{{"pending_count", 0}, {"orders", Json::array()}};
  });
  figure("admin/month-customers", [&store](const Figures& f, const Period& p) {
    Json customers = Json::array();
    for (const Json& customer : store.records("customers")) {
      if (textOf(customer["store_id"]) != p.storeId) continue;
      std::int64_t count = 0;
      double spent = 0;
      for (const Json* order : f.ofMonth(p.year, p.month)) {
        // Ids are compared as text, so a number in one record matches the same id written as text
        // in another.
        if (textOf(order->value("customer_id", Json())) == textOf(customer["id"])) {
          ++count;
          spent += numberOf((*order)["total"]);
        }
      }
      if (count == 0) continue;
      // Starts from a copy of the whole customer record, so any field added to customers goes out
      // in this reply too. Customers without an order in the month were skipped just above.
      Json row = customer;
      row["id"] = textOf(customer["id"]);
      row["orders_count"] = count;
      row["total_spent"] = cents(spent);
      customers.push_back(std::move(row));
    }
    return Json{{"total_count", customers.size()}, {"basis", "orders"}, {"customers", customers}};
  });
  // Makes the handler for either list. `outOfStock` is captured by value because the handler is
  // used long after this call returns.
  const auto stockList = [](bool outOfStock) {
    return [outOfStock](const Figures& f, const Period&) {
      Json items = Json::array();
      for (const auto& line : f.stockLines()) {
        // Must split the stock as the counts in "admin/stats" do, or a dashboard's number would
        // differ from the list behind it.
        const bool listed = outOfStock ? line.quantity <= 0 : line.quantity > 0 && line.quantity <= Figures::kLow;
        if (!listed) continue;
        items.push_back(Json{{"variant_id", (*line.variant)["id"]},
                             {"variant_name", line.variant->value("name", Json(""))},
                             {"product_name", line.product->value("name", Json(""))},
                             {"sku", line.variant->value("sku", Json())},
                             {"price", numberOf(line.variant->value("price", Json()))},
                             {"reorder_point", Figures::kLow},
                             {"quantity", line.quantity}});
      }
      return Json{{"total_count", items.size()}, {"items", items}};
    };
  };
  figure("admin/low-stock", stockList(false));
  figure("admin/out-of-stock", stockList(true));
}

}  // namespace demo
