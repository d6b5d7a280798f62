// The reports of a store, worked out at each call from its sales (the orders that are no
// cancelled, voided or refunded sale), its stock movements and its expenses. The query's
// "start_date" and "end_date" ("yyyy-MM-dd", each optional) are company days in the company's
// time zone; without them a report covers all time. A figure's change is against the period of
// the same length just before; a period open at either end has no such period and changes 0.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// Both ends count as part of the span, and a missing end leaves that side open. An invalid day is
// never covered, not even by a span open on both sides, so a record without a readable date cannot
// slip into an all-time report.
struct Span {
  std::optional<QDate> start, end;
  bool covers(const QDate& day) const { return day.isValid() && (!start || day >= *start) && (!end || day <= *end); }
  // The span of the same length just before; none for an open span.
  std::optional<Span> previous() const {
    if (!start || !end) return std::nullopt;
    // The 1 is added because both ends count: Mar 8 to Mar 14 is daysTo 6, so 7 days, and the span
    // before runs from Mar 1 to Mar 7, ending the day before this one starts. The two spans never
    // share a day.
    const qint64 days = start->daysTo(*end) + 1;
    return Span{start->addDays(-days), start->addDays(-1)};
  }
};

// The query's whole number `key` (at least 1), `fallback` when absent; none when malformed.
std::optional<qint64> countIn(const Call& call, const char* key, qint64 fallback) {
  const QString name = QString::fromLatin1(key);
  if (!call.query.hasQueryItem(name)) return fallback;
  bool parsed = false;
  // A parameter that is present but empty, not a number or too large for the type leaves `parsed`
  // false and counts as malformed; the fallback is for an absent one only.
  const qint64 value = call.query.queryItemValue(name).toLongLong(&parsed);
  if (!parsed || value < 1) return std::nullopt;
  return value;
}

// A whole of zero or less gives 0 instead of a division by zero. Only the whole is tested, so a
// negative part keeps its sign: a loss of 50 on a revenue of 200 is passed on as -25.
double percentOf(double part, double whole) { return whole > 0 ? cents(part * 100 / whole) : 0.0; }

// The change from `before` to `now` in percent; 100 from nothing to something.
double changeOf(double now, double before) {
  // Zero is handled apart because it cannot be divided by. Below, the divisor is taken without its
  // sign so that the result's sign still tells the direction: from -50 to 50 is 100 * 100 / 50 =
  // 200, a rise, where dividing by -50 would show a fall.
  if (before == 0) return now == 0 ? 0.0 : 100.0;
  return cents((now - before) * 100 / std::abs(before));
}

// ---- the store's records ----------------------------------------------------------------------

struct Sale {
  // Points at the order instead of copying it, so a Sale must not outlive the records it was read
  // from. `day` and `hour` are kept beside it, already in the company's time zone, so that no
  // report converts the time again.
  const Json* order;
  QDate day;
  int hour;
};

// Refers to its record as Sale does. It has no hour, since only the date part of "expense_date" is
// read.
struct Expense {
  const Json* record;
  QDate day;
};

// A change of a variant's stock in the store: a movement, or a line of a sale that recorded none
// (the seeded history took no stock).
struct Move {
  Json variantId;
  QDate day;
  // Positive for stock coming in, negative for stock going out; the reports take the sign as the
  // direction and add up the absolute amounts.
  double delta;
};

// The records of one store, filtered and dated once in the constructor and then only read. It
// holds all time; a report narrows it with salesIn and expensesIn, or by testing each move's day,
// which lets one ledger serve both the current and the previous period.
class Ledger {
 public:
  Ledger(RecordStore& store, const std::string& storeId) : _store(store), _storeId(storeId) {
    // The zone has to be known first: today and the day of each movement and sale below are worked
    // out in it.
    zone = companyZone(store, storeIdJson(storeId));
    today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
    // Filled by the loop over the movements and read by the loop over the orders, so the movements
    // must come first. Otherwise a sale that recorded its own movements would have its lines added
    // as well, and its stock would go out twice.
    std::set<std::string> ordersWithMovements;
    for (const Json& movement : store.records("movements")) {
      if (textOf(movement["store_id"]) != storeId) continue;
      if (textOf(movement.value("reference_type", Json())) == "order")
        ordersWithMovements.insert(textOf(movement.value("reference_id", Json())));
      // A movement without a usable day is left out of `moves`, but its order has already been
      // noted above, so that order's lines are not added in its place.
      const QDate day = companyDateOf(movement, zone);
      if (day.isValid()) moves.push_back({movement.value("variant_id", Json()), day, deltaOf(movement)});
    }
    for (const Json& order : store.records("orders")) {
      const std::string status = textOf(order.value("status", Json()));
      // The statuses are compared exactly as written. An order skipped here adds neither a sale
      // nor stock lines, while movements already recorded for it stay in `moves`, as the loop
      // above does not look at the order's status.
      if (textOf(order["store_id"]) != storeId || status == "Cancelled" || status == "Voided" || status == "Refunded")
        continue;
      const QDateTime created = instantOf(order.value("created_at", Json()));
      if (!created.isValid()) continue;
      // The day and hour are taken after the change of zone, as it can move a sale to another
      // date: 23:30 UTC on Mar 1 is 07:30 on Mar 2 in a zone eight hours ahead, and counts for Mar
      // 2 at hour 7.
      const QDateTime local = created.toTimeZone(zone);
      sales.push_back({&order, local.date(), local.time().hour()});
      if (ordersWithMovements.count(textOf(order["id"]))) continue;
      // Each line of a sale without movements becomes a move out on the day of the sale: 3 sold
      // gives a delta of -3.
      for (const Json& item : order.value("items", Json::array()))
        moves.push_back({item.value("variant_id", Json()), local.date(), -numberOr(item.value("quantity", Json()))});
    }
    for (const Json& expense : store.records("expenses")) {
      const std::string status = textOf(expense.value("status", Json()));
      if (textOf(expense["store_id"]) != storeId || status == "Cancelled" || status == "Rejected") continue;
      // Only the first ten characters are read, so "2025-03-01" and the same date followed by a
      // time give the same day. No zone is applied, as the date is already a calendar day. A
      // shorter or unreadable text gives an invalid day, and the expense is left out.
      const QDate day = QDate::fromString(QString::fromStdString(textOf(expense.value("expense_date", Json())).substr(0, 10)),
                                          Qt::ISODate);
      if (day.isValid()) expenses.push_back({&expense, day});
    }
  }

  // The result points into `sales`, so it is valid only while this ledger lives and the vector is
  // unchanged. The sales keep the order of the store's records, which decides ties in reports that
  // group by first appearance.
  std::vector<const Sale*> salesIn(const Span& span) const {
    std::vector<const Sale*> out;
    for (const Sale& sale : sales)
      if (span.covers(sale.day)) out.push_back(&sale);
    return out;
  }
  std::vector<const Expense*> expensesIn(const Span& span) const {
    std::vector<const Expense*> out;
    for (const Expense& expense : expenses)
      if (span.covers(expense.day)) out.push_back(&expense);
    return out;
  }

  // Takes a selection instead of a span, so that a caller can use the same selected sales for the
  // revenue, the count and the cost.
  static double revenue(const std::vector<const Sale*>& sales) {
    double total = 0;
    for (const Sale* sale : sales) total += numberOr((*sale->order)["total"]);
    return cents(total);
  }
  static double spent(const std::vector<const Expense*>& expenses) {
    double total = 0;
    for (const Expense* expense : expenses) total += numberOr(expense->record->value("amount", Json()));
    return cents(total);
  }
  // What the goods sold cost, at their variants' cost prices.
  double cost(const std::vector<const Sale*>& sales) const {
    // Uses the cost price the variant has now, not one kept with the sale, so changing a cost
    // price also changes the figures of past periods. Three units at a cost of 20 add 60; a
    // variant that is not found adds 0.
    double total = 0;
    for (const Sale* sale : sales) {
      for (const Json& item : sale->order->value("items", Json::array()))
        total += costPrice(item.value("variant_id", Json())) * numberOr(item.value("quantity", Json()));
    }
    return cents(total);
  }
  double costPrice(const Json& variantId) const {
    // The first call reads all variants into the map and later calls only look up, which spares a
    // search through the variants for each sold line. The map is filled from a const method,
    // without a lock, so a ledger belongs to one call and should not be shared between threads.
    if (_costs.empty()) {
      for (const VariantAt& at : allVariants(_store))
        _costs[textOf((*at.variant)["id"])] = numberOr(at.variant->value("cost_price", Json()));
    }
    const auto cost = _costs.find(textOf(variantId));
    return cost == _costs.end() ? 0.0 : cost->second;
  }
  // No day is passed on, so reports built on this show the stock of the moment whatever period was
  // asked for.
  double stockOf(const Json& variantId) const { return stockIn(_store, storeIdJson(_storeId), variantId); }
  // Gives null for a product without a category and for a category that is not on record. The
  // callers choose what to show then: a word of their own or the null itself.
  Json categoryOf(const Json& product) const {
    const Json* category = _store.findById("categories", product.value("category_id", Json()));
    return category ? category->value("name", Json()) : Json();
  }
  RecordStore& store() const { return _store; }

  QTimeZone zone;
  QDate today;
  std::vector<Sale> sales;
  std::vector<Expense> expenses;
  // Not in order of date: the recorded movements come first, then the lines of sales without any.
  // Code that needs the earliest day has to search for it.
  std::vector<Move> moves;

 private:
  // The movement's change of the store's quantity: after − before where both are given, else
  // its quantity signed by its type.
  static double deltaOf(const Json& movement) {
    // The two counts win over quantity and type: 10 before and 7 after is -3, whatever else the
    // movement says. Both must be given, since one alone tells no difference.
    const Json before = movement.value("quantity_before", Json());
    const Json after = movement.value("quantity_after", Json());
    if (!before.is_null() && !after.is_null()) return numberOr(after) - numberOr(before);
    // The sign of the stored quantity is dropped because the type alone decides the direction: 5
    // and -5 both become +5 for "stock_in" and -5 for a type that is not one of the two incoming
    // ones.
    const double quantity = std::abs(numberOr(movement.value("quantity", Json())));
    const std::string type = textOf(movement.value("movement_type", Json()));
    return type == "stock_in" || type == "transfer_in" ? quantity : -quantity;
  }

  RecordStore& _store;
  std::string _storeId;
  mutable std::unordered_map<std::string, double> _costs;  // cost price by variant id, read once
};

// ---- periods of a chart ---------------------------------------------------------------------

enum class Granularity { hourly, daily, weekly, monthly, yearly };

// An absent word means daily, an unknown one gives none. The route refuses the call on none before
// a chart is built, which is why the chart code can use the result without testing it.
std::optional<Granularity> granularityOf(const Call& call) {
  if (!call.query.hasQueryItem(QStringLiteral("granularity"))) return Granularity::daily;
  const QString word = call.query.queryItemValue(QStringLiteral("granularity"));
  if (word == u"hourly") return Granularity::hourly;
  if (word == u"daily") return Granularity::daily;
  if (word == u"weekly") return Granularity::weekly;
  if (word == u"monthly") return Granularity::monthly;
  if (word == u"yearly") return Granularity::yearly;
  return std::nullopt;
}

// The C locale keeps the month names in English whatever the machine's own language settings are.
QString shortDay(const QDate& day) { return QLocale::c().toString(day, QStringLiteral("MMM d")); }

// A chart's points: days from `first` to `last` in buckets of the granularity ("Mar 1",
// "Mar 1 - Mar 7" from the first day on, "Mar 2025", "2025"); hourly: the 24 hours of the day
// ("09:00"), over every day of the span.
class Buckets {
 public:
  // Except for hourly charts, `labels` and `_starts` grow together, so an index found among the
  // starts is also the index of the label. Hourly charts leave `_starts` empty and ignore `first`
  // and `last`.
  Buckets(Granularity granularity, QDate first, QDate last) : _granularity(granularity) {
    if (granularity == Granularity::hourly) {
      for (int hour = 0; hour < 24; ++hour) labels.push_back(QString::asprintf("%02d:00", hour).toStdString());
      return;
    }
    // Each bucket starts on the day after the one before it ends, so the buckets have no gaps and
    // no overlaps. An invalid first day, or one after `last`, gives no buckets.
    for (QDate day = first; day.isValid() && day <= last;) {
      QDate end = day;
      QString label;
      switch (granularity) {
        case Granularity::daily:
          label = shortDay(day);
          break;
        case Granularity::weekly:
          // Weeks are counted from the first day, not from a fixed weekday, and the last one is
          // cut at the chart's end: Mar 1 to Mar 10 gives "Mar 1 - Mar 7" and "Mar 8 - Mar 10". A
          // remainder of one day is labelled with that day alone.
          end = std::min(last, day.addDays(6));
          label = end == day ? shortDay(day) : shortDay(day) + QStringLiteral(" - ") + shortDay(end);
          break;
        case Granularity::monthly:
          // The first and last months may be partial: Mar 15 to Apr 10 gives Mar 15 to 31 and Apr
          // 1 to 10, labelled with their month and year only. Years are cut in the same way below.
          end = std::min(last, QDate(day.year(), day.month(), day.daysInMonth()));
          label = QLocale::c().toString(day, QStringLiteral("MMM yyyy"));
          break;
        case Granularity::yearly:
          end = std::min(last, QDate(day.year(), 12, 31));
          label = QString::number(day.year());
          break;
        // Not reached, as the constructor has returned for hourly charts by now; the case only
        // completes the switch.
        case Granularity::hourly:
          break;
      }
      // The starts are added in rising order, which the binary search in indexOf depends on.
      _starts.push_back(day);
      labels.push_back(label.toStdString());
      day = end.addDays(1);
    }
  }

  // The bucket of a day (and hour); none outside the chart.
  std::optional<std::size_t> indexOf(const QDate& day, int hour) const {
    // The day plays no part here, so callers must pass only rows already selected by the span.
    // Sales at 09:15 on two different days both go to index 9.
    if (_granularity == Granularity::hourly) return std::size_t(std::clamp(hour, 0, 23));
    // Finds the first bucket that starts after the day; the one before it holds the day. With
    // starts on Mar 1 and Mar 8, Mar 9 finds the end of the list, position 2, and so belongs to
    // index 1. A day before the first start has no bucket.
    const auto after = std::upper_bound(_starts.begin(), _starts.end(), day);
    if (after == _starts.begin()) return std::nullopt;
    return std::size_t(after - _starts.begin() - 1);
  }

  std::vector<std::string> labels;

 private:
  Granularity _granularity;
  std::vector<QDate> _starts;
};

// The days a chart of `span` spans: its own ends, else the first of `days` and today.
std::optional<std::pair<QDate, QDate>> chartDays(const Span& span, const std::vector<QDate>& days, const QDate& today) {
  // A given start is used even if nothing happened on that day. With an open start the earliest
  // valid entry of `days` is taken, which need not be sorted; with no such entry `first` stays
  // invalid and there is no chart.
  QDate first = span.start.value_or(QDate());
  if (!first.isValid()) {
    for (const QDate& day : days)
      if (day.isValid() && (!first.isValid() || day < first)) first = day;
  }
  // An open end means today, or the first day if that is later: a start of Mar 10 asked for on Mar
  // 5 gives a chart of the single day Mar 10. A given end before the first day gives no chart.
  const QDate last = span.end.value_or(std::max(today, first));
  if (!first.isValid() || first > last) return std::nullopt;
  return std::pair{first, last};
}

// ---- ranked lists ------------------------------------------------------------------------------

struct Paging {
  // Tells whether the query had a "page" at all. rankedList picks the shape of its answer by this,
  // so an explicit page 1 differs from no page.
  bool paged = false;
  qint64 page = 1;
  qint64 limit = 5;
};

// The rows of the page asked for, in the report lists' envelope.
Json pageOf(const Json& rows, const Paging& paging) {
  const qint64 total = qint64(rows.size());
  Json data = Json::array();
  // Page 2 with a limit of 20 over 45 rows takes rows 20 to 39, counted from 0, and the total of
  // pages is (45 + 19) / 20 = 3. A page past the end has no rows but still the true totals, and an
  // empty list counts as one page.
  for (qint64 i = (paging.page - 1) * paging.limit; i < total && i < paging.page * paging.limit; ++i)
    data.push_back(rows[std::size_t(i)]);
  return Json{{"data", std::move(data)},
              {"total", total},
              {"page", paging.page},
              {"limit", paging.limit},
              {"total_pages", std::max<qint64>(1, (total + paging.limit - 1) / paging.limit)}};
}

// The first `limit` rows.
Json topOf(const Json& rows, qint64 limit) {
  Json out = Json::array();
  for (std::size_t i = 0; i < rows.size() && qint64(i) < limit; ++i) out.push_back(rows[i]);
  return out;
}

// The rows ranked 1, 2, … in their order.
void rank(Json& rows) {
  // To be called once the rows are sorted and before they are cut into pages, so that the ranks
  // run on: the first row of page 2 at 20 a page is ranked 21.
  std::int64_t position = 0;
  for (Json& row : rows) row["rank"] = ++position;
}

// Groups the sold lines by variant and adds up the lines' own totals, not the orders' totals.
// Returns all rows ranked; the caller cuts them to a page or a top list.
Json soldItems(const std::vector<const Sale*>& sales) {
  struct Line {
    Json sample;
    double quantity = 0;
    double revenue = 0;
  };
  std::map<std::string, Line> lines;
  for (const Sale* sale : sales) {
    for (const Json& item : sale->order->value("items", Json::array())) {
      Line& line = lines[textOf(item.value("variant_id", Json()))];
      // The first line met for a variant supplies its names, brand, sku and unit. Later lines add
      // only their quantity and total, even if they recorded another name.
      if (line.sample.is_null()) line.sample = item;
      line.quantity += numberOr(item.value("quantity", Json()));
      line.revenue += numberOr(item.value("total", Json()));
    }
  }
  std::vector<const Line*> ranked;
  for (const auto& entry : lines) ranked.push_back(&entry.second);
  // Highest revenue first, then highest quantity. Variants equal in both keep the map's order, by
  // the text of their id, so repeated calls list them alike.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Line* a, const Line* b) {
    return a->revenue != b->revenue ? a->revenue > b->revenue : a->quantity > b->quantity;
  });
  Json rows = Json::array();
  for (const Line* line : ranked) {
    const Json& item = line->sample;
    const Json unit = item.value("unit_name", Json());
    rows.push_back(Json{{"product_id", textOf(item.value("product_id", Json()))},
                        {"variant_id", textOf(item.value("variant_id", Json()))},
                        {"name", item.value("name", Json(""))},
                        {"product_name", item.value("product_name", Json())},
                        {"variant_name", item.value("variant", Json())},
                        {"brand", item.value("brand", Json())},
                        {"sku", item.value("sku", Json())},
                        {"unit", unit.is_string() && !unit.get<std::string>().empty() ? unit : Json()},
                        {"qty_sold", quantityJson(line->quantity)},
                        {"revenue", cents(line->revenue)}});
  }
  rank(rows);
  return rows;
}

Json soldCategories(const Ledger& ledger, const std::vector<const Sale*>& sales) {
  struct Line {
    Json id;
    Json name;
    std::set<std::string> products;
    double quantity = 0;
    double revenue = 0;
  };
  std::map<std::string, Line> lines;
  for (const Sale* sale : sales) {
    for (const Json& item : sale->order->value("items", Json::array())) {
      // The category comes from the product as it is on record now, so moving a product to another
      // category moves its past sales too. Lines whose product is not found are grouped with those
      // of products that have no category.
      const Json* product = ledger.store().findById("products", item.value("product_id", Json()));
      const Json categoryId = product ? product->value("category_id", Json()) : Json();
      Line& line = lines[textOf(categoryId)];
      line.id = categoryId;
      line.name = product ? ledger.categoryOf(*product) : Json();
      // A set, so a product sold in several orders or in two of its variants counts once in
      // "products", while quantity and revenue add up each line.
      line.products.insert(textOf(item.value("product_id", Json())));
      line.quantity += numberOr(item.value("quantity", Json()));
      line.revenue += numberOr(item.value("total", Json()));
    }
  }
  std::vector<const Line*> ranked;
  for (const auto& entry : lines) ranked.push_back(&entry.second);
  std::stable_sort(ranked.begin(), ranked.end(), [](const Line* a, const Line* b) { return a->revenue > b->revenue; });
  Json rows = Json::array();
  for (const Line* line : ranked) {
    rows.push_back(Json{{"category_id", line->id.is_number_integer() ? line->id : Json()},
                        {"category_name", line->name.is_string() ? line->name : Json("Uncategorised")},
                        {"products", line->products.size()},
                        {"qty_sold", quantityJson(line->quantity)},
                        {"revenue", cents(line->revenue)}});
  }
  rank(rows);
  return rows;
}

// Stock in and out of each variant that moved in the span, most out first.
Json fastMovers(const Ledger& ledger, const Span& span) {
  // `in` and `out` are both kept as positive sums; the sign of a move only chooses which of them
  // it is added to.
  struct Line {
    Json variantId;
    double in = 0;
    double out = 0;
  };
  std::map<std::string, Line> lines;
  for (const Move& move : ledger.moves) {
    // A move that changed nothing, such as a count that confirmed the stock, would otherwise give
    // its variant a row with zero in and zero out.
    if (!span.covers(move.day) || move.delta == 0) continue;
    Line& line = lines[textOf(move.variantId)];
    line.variantId = move.variantId;
    (move.delta > 0 ? line.in : line.out) += std::abs(move.delta);
  }
  std::vector<const Line*> ranked;
  for (const auto& entry : lines) ranked.push_back(&entry.second);
  std::stable_sort(ranked.begin(), ranked.end(), [](const Line* a, const Line* b) {
    return a->out != b->out ? a->out > b->out : a->in > b->in;
  });
  Json rows = Json::array();
  for (const Line* line : ranked) {
    const auto at = findVariant(ledger.store(), line->variantId);
    // A variant that is not found has no names to show and is dropped. This happens before the
    // ranking, so the ranks have no gaps.
    if (!at) continue;
    const Json& product = *at->product;
    const Json& variant = *at->variant;
    const Json* brand = ledger.store().findById("brands", product.value("brand_id", Json()));
    const Json unit = variant.value("base_unit", Json::object()).value("abbreviation", Json());
    rows.push_back(Json{{"brand", brand ? brand->value("name", Json()) : Json()},
                        {"product_name", product.value("name", Json(""))},
                        {"variant_name", variant.value("name", Json(""))},
                        {"category", ledger.categoryOf(product)},
                        {"unit", unit},
                        {"stock_in", quantityJson(line->in)},
                        {"stock_out", quantityJson(line->out)}});
  }
  rank(rows);
  return rows;
}

// ---- the routes ---------------------------------------------------------------------------------

// What every report call reads: the store's records and the period.
struct Ask {
  Ledger ledger;
  Span span;
  Paging paging;
};

using Report = std::function<Json(const Ask&, const Call&)>;

// Gives either the period or the reply that refuses the call, so the caller has to look which one
// it holds before using it.
std::variant<Span, Reply> spanOf(const Call& call) {
  Span span;
  // Each entry carries a pointer to the field of `span` it fills, so one loop body reads and
  // checks both dates. A parameter that is absent leaves its field empty, and the span open on
  // that side.
  for (const auto& [key, day, what] : {std::tuple{"start_date", &span.start, "start"}, std::tuple{"end_date", &span.end, "end"}}) {
    const QString name = QString::fromLatin1(key);
    if (!call.query.hasQueryItem(name)) continue;
    const QDate date = QDate::fromString(call.query.queryItemValue(name), u"yyyy-MM-dd");
    if (!date.isValid()) return fail(422, std::string("The ") + what + " date is not a valid date.");
    *day = date;
  }
  // Equal dates pass and mean a period of one day. Refusing the reverse order here lets the rest
  // rely on a closed span having at least one day.
  if (span.start && span.end && *span.end < *span.start)
    return fail(422, "The end date must not be before the start date.");
  return span;
}

Json salesStats(const Ask& ask) {
  // Runs once for the period and once for the one before it, so both sides of each change are
  // worked out by the same rules. The counts are returned as doubles for changeOf and turned back
  // into whole numbers in the answer.
  const auto stats = [&ask](const Span& span) {
    const auto sales = ask.ledger.salesIn(span);
    std::size_t unpaid = 0;
    // The comparison adds 1 or 0. Any status other than exactly "Paid" counts as unpaid, a missing
    // one included.
    for (const Sale* sale : sales) unpaid += textOf(sale->order->value("payment_status", Json())) != "Paid";
    const double revenue = Ledger::revenue(sales);
    return std::tuple{revenue, double(sales.size()), sales.empty() ? 0.0 : cents(revenue / double(sales.size())),
                      double(unpaid)};
  };
  const auto [revenue, orders, average, unpaid] = stats(ask.span);
  const auto previous = ask.span.previous();
  // Without a previous period the current figures stand in for the earlier ones, so changeOf sees
  // no difference and gives 0. Zeros here would show a rise of 100 percent instead.
  const auto [revenueBefore, ordersBefore, averageBefore, unpaidBefore] =
      previous ? stats(*previous) : std::tuple{revenue, orders, average, unpaid};
  return Json{{"total_sales", Json{{"total", revenue}, {"change_percentage", changeOf(revenue, revenueBefore)}}},
              {"total_orders", Json{{"count", std::int64_t(orders)}, {"change_percentage", changeOf(orders, ordersBefore)}}},
              {"avg_order_value", Json{{"total", average}, {"change_percentage", changeOf(average, averageBefore)}}},
              {"unpaid", Json{{"count", std::int64_t(unpaid)}, {"change_percentage", changeOf(unpaid, unpaidBefore)}}}};
}

Json paymentMethods(const Ask& ask) {
  const auto sales = ask.ledger.salesIn(ask.span);
  const double all = Ledger::revenue(sales);
  // A list searched from the start instead of a map: it keeps the methods in the order they first
  // appear, and the stable sort below leaves methods of equal amount in that order.
  std::vector<std::pair<std::string, std::pair<std::int64_t, double>>> methods;
  for (const Sale* sale : sales) {
    // "Cash" stands in only where the order has no such field; a field that is present is taken as
    // it is, even if null.
    const std::string method = textOf(sale->order->value("payment_method", Json("Cash")));
    auto it = std::find_if(methods.begin(), methods.end(), [&method](const auto& m) { return m.first == method; });
    if (it == methods.end()) it = methods.insert(methods.end(), {method, {0, 0.0}});
    ++it->second.first;
    it->second.second += numberOr((*sale->order)["total"]);
  }
  std::stable_sort(methods.begin(), methods.end(),
                   [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
  Json rows = Json::array();
  for (const auto& [method, figures] : methods) {
    rows.push_back(Json{{"payment_method", method},
                        {"orders", figures.first},
                        {"total_amount", cents(figures.second)},
                        {"percentage", percentOf(figures.second, all)}});
  }
  return Json{{"payment_methods", rows}};
}

// The discount reasons the orders record, with the counter's words; none recorded: "Manual".
std::string discountLabel(const std::string& source) {
  if (source.empty() || source == "Manual") return "Manual";
  if (source == "Senior") return "Senior citizen";
  return source;
}

Json discountSummary(const Ask& ask) {
  std::vector<std::pair<std::string, std::pair<std::int64_t, double>>> sources;
  double all = 0;
  std::int64_t applied = 0;
  for (const Sale* sale : ask.ledger.salesIn(ask.span)) {
    const double discount = numberOr(sale->order->value("discount", Json()));
    // Only an order with a real discount counts as a use, so "times_used" and "total_applied" are
    // numbers of discounted orders, not of all orders. It also means a source is added only
    // together with its first use, so the average below never divides by zero: 3 uses worth 60
    // give 20.
    if (discount <= 0) continue;
    const Json sourceValue = sale->order->value("discount_source", Json());
    const std::string source = sourceValue.is_string() ? sourceValue.get<std::string>() : "Manual";
    auto it = std::find_if(sources.begin(), sources.end(), [&source](const auto& s) { return s.first == source; });
    if (it == sources.end()) it = sources.insert(sources.end(), {source, {0, 0.0}});
    ++it->second.first;
    it->second.second += discount;
    all += discount;
    ++applied;
  }
  std::stable_sort(sources.begin(), sources.end(),
                   [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
  Json items = Json::array();
  for (const auto& [source, figures] : sources) {
    items.push_back(Json{{"discount_source", source},
                         {"label", discountLabel(source)},
                         {"times_used", figures.first},
                         {"total_discount", cents(figures.second)},
                         {"avg_per_order", cents(figures.second / double(figures.first))}});
  }
  return Json{{"items", items}, {"total_discount", cents(all)}, {"total_applied", applied}};
}

// A ranked list under `key`, or the page asked for.
Json rankedList(const Json& rows, const Paging& paging, const char* key) {
  // The two shapes differ: a page has "data" and its totals, the short list has only the rows
  // under `key`, with no hint of how many were left out.
  if (paging.paged) return pageOf(rows, paging);
  return Json{{key, topOf(rows, paging.limit)}};
}

Json inventoryStats(const Ask& ask) {
  // The stock is that of now; the period of the query is checked by the route but does not change
  // these figures.
  std::int64_t items = 0, low = 0, out = 0;
  double value = 0;
  for (const VariantAt& at : allVariants(ask.ledger.store())) {
    if (at.variant->value("is_deleted", false) == true) continue;
    const double quantity = ask.ledger.stockOf((*at.variant)["id"]);
    ++items;
    // Zero or less is out of stock, more than 0 up to and including 10 is low. A variant is
    // counted in one of the two at most, so the numbers can be added without counting it twice.
    if (quantity <= 0) ++out;
    else if (quantity <= 10) ++low;
    // Negative stock adds nothing, as it would otherwise lower the value of the goods that are
    // there.
    if (quantity > 0) value += quantity * numberOr(at.variant->value("cost_price", Json()));
  }
  return Json{{"total_items", items}, {"low_stock", low}, {"out_of_stock", out}, {"total_value", cents(value)}};
}

Json inventoryByCategory(const Ask& ask) {
  std::map<std::string, std::pair<std::int64_t, double>> categories;
  for (const VariantAt& at : allVariants(ask.ledger.store())) {
    if (at.variant->value("is_deleted", false) == true) continue;
    const Json name = ask.ledger.categoryOf(*at.product);
    // The names refer to the map's own entry, so the additions below change it directly. The
    // entries are keyed by name, which merges categories that share one.
    auto& [items, value] = categories[name.is_string() ? name.get<std::string>() : "Uncategorized"];
    ++items;
    const double quantity = ask.ledger.stockOf((*at.variant)["id"]);
    if (quantity > 0) value += quantity * numberOr(at.variant->value("cost_price", Json()));
  }
  std::vector<std::pair<std::string, std::pair<std::int64_t, double>>> ranked(categories.begin(), categories.end());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
  Json rows = Json::array();
  for (const auto& [name, figures] : ranked)
    rows.push_back(Json{{"category_name", name}, {"total_items", figures.first}, {"total_value", cents(figures.second)}});
  // Cut only after sorting by value, so the categories left out are those worth the least.
  return Json{{"data", topOf(rows, ask.paging.limit)}};
}

// A point a day from the span's start (or the first movement) to its end (never past today).
Json stockInVsOut(const Ask& ask) {
  std::vector<QDate> days;
  for (const Move& move : ask.ledger.moves) days.push_back(move.day);
  Span shown = ask.span;
  // Days after today are cut off, as they would only add points to the chart that cannot have
  // happened yet. A period that starts after today then ends before it starts, and the answer is
  // empty.
  if (shown.end) shown.end = std::min(*shown.end, ask.ledger.today);
  const auto range = chartDays(shown, days, ask.ledger.today);
  if (!range) return Json{{"data", Json::array()}};
  QDate first = range->first;
  // A start long before the first movement would give a row of empty points, so the chart begins
  // at the first movement instead. If the period ends before that movement, the loop below does
  // not run and there are no points.
  if (!days.empty()) first = std::max(first, *std::min_element(days.begin(), days.end()));
  std::map<QDate, std::pair<double, double>> totals;
  for (const Move& move : ask.ledger.moves) {
    if (!shown.covers(move.day)) continue;
    auto& [in, out] = totals[move.day];
    (move.delta > 0 ? in : out) += std::abs(move.delta);
  }
  Json points = Json::array();
  // Goes through each day, not only the days with movements: a quiet day gets a point with zeros,
  // which keeps the time axis even.
  for (QDate day = first; day <= range->second; day = day.addDays(1)) {
    const auto found = totals.find(day);
    const auto [in, out] = found == totals.end() ? std::pair{0.0, 0.0} : found->second;
    points.push_back(Json{{"date", day.toString(Qt::ISODate).toStdString()},
                          {"stock_in", quantityJson(in)},
                          {"stock_out", quantityJson(out)}});
  }
  return Json{{"data", points}};
}

Json financialStats(const Ask& ask) {
  const auto sales = ask.ledger.salesIn(ask.span);
  const double revenue = Ledger::revenue(sales);
  const double expenses = Ledger::spent(ask.ledger.expensesIn(ask.span));
  const double cogs = ask.ledger.cost(sales);
  // Revenue 1000, goods 600 and expenses 150 leave a profit of 250 and a margin of 25. A loss
  // gives a negative margin, but without revenue the margin is 0 however large the loss.
  const double profit = cents(revenue - cogs - expenses);
  const auto previous = ask.span.previous();
  const double revenueBefore = previous ? Ledger::revenue(ask.ledger.salesIn(*previous)) : revenue;
  const double expensesBefore = previous ? Ledger::spent(ask.ledger.expensesIn(*previous)) : expenses;
  return Json{{"total_revenue", revenue},
              {"total_revenue_change", changeOf(revenue, revenueBefore)},
              {"total_expenses", expenses},
              {"total_expenses_change", changeOf(expenses, expensesBefore)},
              {"net_profit", profit},
              {"net_profit_margin", percentOf(profit, revenue)},
              {"cogs", cogs}};
}

Json expenseBreakdown(const Ask& ask) {
  const auto expenses = ask.ledger.expensesIn(ask.span);
  const double all = Ledger::spent(expenses);
  std::vector<std::pair<std::string, double>> categories;
  for (const Expense* expense : expenses) {
    const Json name = expense->record->value("category", Json());
    // Expenses without a category name, or with an empty one, are added to "Other", together with
    // any recorded under that very name.
    const std::string category = name.is_string() && !name.get<std::string>().empty() ? name.get<std::string>() : "Other";
    auto it = std::find_if(categories.begin(), categories.end(), [&category](const auto& c) { return c.first == category; });
    if (it == categories.end()) it = categories.insert(categories.end(), {category, 0.0});
    it->second += numberOr(expense->record->value("amount", Json()));
  }
  std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  Json rows = Json::array();
  for (const auto& [category, amount] : categories)
    rows.push_back(Json{{"category", category}, {"amount", cents(amount)}, {"percentage", percentOf(amount, all)}});
  return Json{{"data", rows}};
}

// The sales by their kind ("Retail sales", "Wholesale sales"), each with its change.
Json revenueStreams(const Ask& ask) {
  // Returns the plain sums by kind, so the current and the previous period can be matched by the
  // kind's name below.
  const auto byKind = [&ask](const Span& span) {
    std::map<std::string, double> kinds;
    for (const Sale* sale : ask.ledger.salesIn(span))
      kinds[textOf(sale->order->value("transaction_type", Json("Retail")))] += numberOr((*sale->order)["total"]);
    return kinds;
  };
  const auto now = byKind(ask.span);
  const auto previous = ask.span.previous();
  const auto before = previous ? byKind(*previous) : now;
  double all = 0;
  for (const auto& [kind, amount] : now) all += amount;
  std::vector<std::pair<std::string, double>> ranked(now.begin(), now.end());
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  Json rows = Json::array();
  for (const auto& [kind, amount] : ranked) {
    // A kind with no sales in the previous period is compared with 0, so its change is 100 as soon
    // as it has an amount. The rows follow the current kinds: one sold only in the previous period
    // gets no row.
    const auto earlier = before.find(kind);
    rows.push_back(Json{{"source", (kind.empty() ? std::string("Other") : kind) + " sales"},
                        {"amount", cents(amount)},
                        {"percentage", percentOf(amount, all)},
                        {"change", changeOf(amount, earlier == before.end() ? 0.0 : earlier->second)}});
  }
  return Json{{"data", rows}};
}

}  // namespace

void registerReportRoutes(DemoServer& server) {
  // The handlers keep a reference to this store and use it on later calls, so the store must live
  // as long as the routes do.
  RecordStore& store = server.store();
  const QString base = QStringLiteral("/admin/:store/reports");
  // Each report: a function of the store's records and the query. `reads` says which of "page"
  // / "limit" (a list section without "page" shows `limit` rows, 5 unless asked) and
  // "granularity" the route takes; a malformed value of either is refused before any work.
  enum Reads { period = 0, paging = 1, granularity = 2 };
  const auto report = [&server, &store, base](const char* path, int reads, Report make) {
    // The flags and the report function are captured by value because they are gone once the
    // registration returns, while the handler is still to be called. The checks inside run from
    // the cheapest on, and the first that fails answers the call.
    server.route("GET", base + QLatin1String(path), [&store, reads, make](Call& call) {
      if (!allowedStore(store, call)) return storeRefused();
      auto span = spanOf(call);
      if (auto* refusal = std::get_if<Reply>(&span)) return std::move(*refusal);
      Paging pages;
      if (reads & paging) {
        // Whether a page was asked for also sets the default limit: 20 rows for a page, 5 for a
        // short list. It must therefore be known before the limit is read.
        pages.paged = call.query.hasQueryItem(QStringLiteral("page"));
        const auto page = countIn(call, "page", 1);
        const auto limit = countIn(call, "limit", pages.paged ? 20 : 5);
        if (!page || !limit) return fail(422, "The page and the limit must be whole numbers from 1.");
        pages.page = *page;
        pages.limit = *limit;
      }
      if ((reads & granularity) && !granularityOf(call))
        return fail(422, "The granularity must be hourly, daily, weekly, monthly or yearly.");
      // A new ledger for each call, so a report shows the records as they are at that moment. It
      // goes through all movements, orders and expenses, which is why it is built only after the
      // checks have passed.
      const Ask ask{Ledger(store, call.param("store")), std::get<Span>(span), pages};
      return ok(make(ask, call));
    });
  };
  // A chart's points by "granularity" over the span (or from the first of `days` to today): a
  // label and the two sums `add` fills in.
  using Sums = std::vector<std::pair<double, double>>;
  using Fill = std::function<void(const Ask&, const Buckets&, Sums&)>;
  const auto chart = [](const Ask& ask, const Call& call, const std::vector<QDate>& days, const Fill& add) {
    std::vector<std::pair<std::string, std::pair<double, double>>> points;
    const auto range = chartDays(ask.span, days, ask.ledger.today);
    if (!range) return points;
    // Reads the granularity without testing it, which holds only for routes registered with the
    // granularity flag, where the handler has already refused an unknown word.
    const Buckets buckets(*granularityOf(call), range->first, range->second);
    // One pair of sums for each label, so an index from indexOf always fits. Buckets that `add`
    // leaves alone stay at zero and are still shown.
    Sums sums(buckets.labels.size(), {0.0, 0.0});
    add(ask, buckets, sums);
    for (std::size_t i = 0; i < sums.size(); ++i) points.push_back({buckets.labels[i], sums[i]});
    return points;
  };

  report("/sales-summary/stats", period, [](const Ask& ask, const Call&) { return salesStats(ask); });
  report("/sales-summary/daily-sales", granularity, [chart](const Ask& ask, const Call& call) {
    std::vector<QDate> days;
    // The days of all sales are passed, not only those in the period, since chartDays needs them
    // just to find where a chart without a start begins.
    for (const Sale& sale : ask.ledger.sales) days.push_back(sale.day);
    const auto points = chart(ask, call, days, [](const Ask& a, const Buckets& buckets, Sums& values) {
      for (const Sale* sale : a.ledger.salesIn(a.span)) {
        if (const auto index = buckets.indexOf(sale->day, sale->hour)) {
          values[*index].first += numberOr((*sale->order)["total"]);
          // The second sum counts orders here and is turned back into a whole number in the
          // answer; the revenue chart below uses it for expenses.
          values[*index].second += 1;
        }
      }
    });
    Json sales = Json::array();
    for (const auto& [label, sums] : points)
      sales.push_back(Json{{"label", label}, {"total", cents(sums.first)}, {"orders", std::int64_t(sums.second)}});
    return Json{{"sales", sales}};
  });
  report("/sales-summary/payment-method-breakdown", period, [](const Ask& ask, const Call&) { return paymentMethods(ask); });
  report("/sales-summary/discount-summary", period, [](const Ask& ask, const Call&) { return discountSummary(ask); });
  report("/sales-summary/top-products", paging, [](const Ask& ask, const Call&) {
    return rankedList(soldItems(ask.ledger.salesIn(ask.span)), ask.paging, "products");
  });
  report("/sales-summary/sold-by-category", paging, [](const Ask& ask, const Call&) {
    return rankedList(soldCategories(ask.ledger, ask.ledger.salesIn(ask.span)), ask.paging, "categories");
  });

  report("/inventory-report/stats", period, [](const Ask& ask, const Call&) { return inventoryStats(ask); });
  report("/inventory-report/stock-in-vs-out", period, [](const Ask& ask, const Call&) { return stockInVsOut(ask); });
  // The section and the sheet read the same page envelope ("data" its rows).
  report("/inventory-report/top-fast-moving", paging,
         [](const Ask& ask, const Call&) { return pageOf(fastMovers(ask.ledger, ask.span), ask.paging); });
  report("/inventory-report/inventory-by-category", paging,
         [](const Ask& ask, const Call&) { return inventoryByCategory(ask); });

  report("/financial-report/stats", period, [](const Ask& ask, const Call&) { return financialStats(ask); });
  report("/financial-report/revenue-vs-expenses", granularity, [chart](const Ask& ask, const Call& call) {
    std::vector<QDate> days;
    for (const Sale& sale : ask.ledger.sales) days.push_back(sale.day);
    // The expenses' days count too, so that with an open start the chart reaches back to an
    // expense made before the first sale.
    for (const Expense& expense : ask.ledger.expenses) days.push_back(expense.day);
    // An expense has a day and no clock time: an hourly chart shows it at the day's start.
    const auto points = chart(ask, call, days, [](const Ask& a, const Buckets& buckets, Sums& values) {
      for (const Sale* sale : a.ledger.salesIn(a.span))
        if (const auto index = buckets.indexOf(sale->day, sale->hour)) values[*index].first += numberOr((*sale->order)["total"]);
      for (const Expense* expense : a.ledger.expensesIn(a.span))
        if (const auto index = buckets.indexOf(expense->day, 0))
          values[*index].second += numberOr(expense->record->value("amount", Json()));
    });
    Json rows = Json::array();
    for (const auto& [label, sums] : points)
      rows.push_back(Json{{"label", label}, {"revenue", cents(sums.first)}, {"expenses", cents(sums.second)}});
    return Json{{"data", rows}};
  });
  report("/financial-report/expense-breakdown", period, [](const Ask& ask, const Call&) { return expenseBreakdown(ask); });
  report("/financial-report/revenue-streams", period, [](const Ask& ask, const Call&) { return revenueStreams(ask); });
}

}  // namespace demo
