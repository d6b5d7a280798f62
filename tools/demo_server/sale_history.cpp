/*
 * Builds a store's past out of the "sale_history" records: sales, the deliveries that kept the
 * shelves filled, and monthly expenses. Sales are drawn forwards, day by day, and handed back
 * sorted without being written. Deliveries work the other way round: they read the orders and
 * movements already in the record store and count stock back from what is held now, so the sales
 * they are to cover must have been written before. Random choices come from a generator seeded by
 * the history entry, which makes the order of the draws part of the result. Every "today" is the
 * calendar day in the company's time zone.
 */
#include "sale_history.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <unordered_map>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

const std::string kHistory = "sale_history";

// Draws from a seeded generator that give the same numbers on every platform: the standard
// library's distributions differ between implementations, the engine's raw numbers do not.
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : _engine(seed) {}

  // The engine gives 32 bits, so dividing by 2^32 yields 0 up to but not including 1.
  double uniform() { return double(_engine()) / 4294967296.0; }
  // A whole number from 0 to count - 1; with count 4 a draw of 0.75 gives 3. A count of one or
  // less spends no draw, so a list that grows from one entry to two shifts all draws after it.
  int below(int count) { return count <= 1 ? 0 : std::min(count - 1, int(uniform() * count)); }
  bool chance(double share) { return uniform() < share; }
  double normal() {
    // Box-Muller: two uniform draws make one standard normal value. A uniform draw can be exactly
    // 0, whose logarithm is infinite; the lower bound keeps the result finite, within about 7.4
    // either way.
    const double u = std::max(uniform(), 1e-12), v = uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
  }
  // How many of a thing with this mean (Knuth's counting; the means here are small).
  int poisson(double mean) {
    // Written as a negation so that NaN ends here too, along with zero and negative means.
    if (!(mean > 0)) return 0;
    // For larger means a rounded normal value with the same mean and variance stands in, which
    // takes two draws instead of about one per unit. The normal's tail can fall below zero, hence
    // the max.
    if (mean > 30) return std::max(0, int(std::lround(mean + std::sqrt(mean) * normal())));
    // Uniform draws are multiplied until the product falls to e^-mean. With mean 1 the limit is
    // 0.368; draws of 0.8, 0.6 and 0.5 give products 0.8, 0.48 and 0.24, so the count is 2.
    const double limit = std::exp(-mean);
    int count = 0;
    for (double product = uniform(); product > limit; product *= uniform()) ++count;
    return count;
  }
  // An index with a chance in proportion to its weight. For weights 1 and 3 a draw of 0.5 lands at
  // 2: it passes the first, leaving 1, which is below 3, so index 1. The last index catches what
  // rounding leaves over and the case of all weights zero. Callers that index with the result must
  // not pass an empty list.
  std::size_t pick(const std::vector<double>& weights) {
    double sum = 0;
    for (double weight : weights) sum += weight;
    double at = uniform() * sum;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (at < weights[i]) return i;
      at -= weights[i];
    }
    return weights.empty() ? 0 : weights.size() - 1;
  }

 private:
  std::mt19937 _engine;
};

// The result has exactly `size` entries whatever the seed holds: a longer list is cut, a shorter
// one filled up with `fallback`. Callers rely on this to index by weekday or month without a
// check.
std::vector<double> numbersOf(const Json& list, std::size_t size, double fallback) {
  std::vector<double> out(size, fallback);
  if (!list.is_array()) return out;
  for (std::size_t i = 0; i < size && i < list.size(); ++i) out[i] = numberOr(list[i], fallback);
  return out;
}

// Two lists kept in step, weights[i] belonging to values[i]. Drawing from an empty one gives null
// and spends no draw.
struct Weighted {
  std::vector<Json> values;
  std::vector<double> weights;
  Json draw(Draws& draws) const { return values.empty() ? Json() : values[draws.pick(weights)]; }
};

// [{"<key>": value, "weight": w}, …]
Weighted weightedOf(const Json& list, const char* key) {
  Weighted out;
  // Anything but an array, null included, counts as an empty list, and an entry without a weight
  // weighs 1.
  for (const Json& entry : list.is_array() ? list : Json::array()) {
    out.values.push_back(entry.value(key, Json()));
    out.weights.push_back(numberOr(entry.value("weight", Json(1)), 1));
  }
  return out;
}

// How fast one product sells. `perDay` is a mean, scaled by the day's factor before units are
// drawn from it; `months` left empty means a factor of 1 all year.
struct Pace {
  Json variantId;
  double perDay = 0;
  // The most units one sale line takes; a day's units beyond it spread over several lines.
  int maxPerLine = 1;
  std::vector<double> months;  // a factor of its own per month
};

// `share` is the part of retail sales the discount is tried on. A `percent` above zero decides the
// amount off; otherwise `amount` applies once the subtotal reaches `over`.
struct Discount {
  std::string source;
  double share = 0, percent = 0, amount = 0, over = 0;
};

// What the seed says of one store's year.
struct StoreYear {
  Json storeId;
  std::uint32_t seed = 1;
  int days = 365;
  int openHour = 8;
  // hours[i] weighs the hour openHour + i, weekdays start with Sunday, months with January, and
  // linesPerSale[i] weighs a basket of i + 1 lines.
  std::vector<double> hours, weekdays, months, linesPerSale;
  // `growth` is the share by which the start of the year lies below today's level; `noise` is the
  // standard deviation of a day's own factor.
  double growth = 0, noise = 0;
  Weighted cashiers, methods;
  std::vector<Json> customers;
  double customerShare = 0;
  std::vector<Discount> discounts;
  // Used as a chance per day, so there is one wholesale sale a day at the most, even with a value
  // above 1.
  double wholesalePerDay = 0;
  std::vector<Json> wholesaleVariants;
  std::vector<double> wholesaleQuantities;
  double refundedShare = 0, voidedShare = 0;
  // A regular's sale on credit: most are paid in full some days later, the others stay owed.
  double creditShare = 0, creditPaidLater = 0;
  int creditDaysLeast = 1, creditDaysMost = 1;
  std::vector<Pace> paces;
  std::map<std::string, std::int64_t> soldOutDaysAgo;  // variant → nothing sold on the later days
};

// Reads a history entry with a default for what it leaves out, and brings the numbers into ranges
// that the later code indexes, divides and loops by without checking again.
StoreYear yearOf(const Json& entry) {
  StoreYear year;
  year.storeId = entry.value("store_id", Json());
  year.seed = std::uint32_t(integerOf(entry.value("random_seed", Json()), 1));
  // At least one day, since the growth trend divides by this number.
  year.days = int(std::clamp<std::int64_t>(integerOf(entry.value("days", Json()), 365), 1, 3660));
  year.openHour = int(std::clamp<std::int64_t>(integerOf(entry.value("open_hour", Json()), 8), 0, 23));
  const Json hours = entry.value("hours", Json::array());
  // Cut so that the opening hour plus an index stays within the day: opening at 20 leaves room for
  // four weights, up to hour 23.
  year.hours = numbersOf(hours, std::min<std::size_t>(hours.size(), std::size_t(24 - year.openHour)), 1);
  // One weight is the least that pick can choose from; here it puts all sales into the opening
  // hour.
  if (year.hours.empty()) year.hours = {1};
  year.weekdays = numbersOf(entry.value("weekdays", Json()), 7, 1);
  year.months = numbersOf(entry.value("months", Json()), 12, 1);
  // The list's own length is passed as the size, so it is neither cut nor filled up.
  year.linesPerSale = numbersOf(entry.value("lines_per_sale", Json()), entry.value("lines_per_sale", Json::array()).size(), 1);
  if (year.linesPerSale.empty()) year.linesPerSale = {1};
  year.growth = numberOr(entry.value("growth", Json()), 0);
  year.noise = numberOr(entry.value("day_noise", Json()), 0);
  year.cashiers = weightedOf(entry.value("cashiers", Json()), "id");
  year.methods = weightedOf(entry.value("payment_methods", Json()), "method");
  const Json customers = entry.value("customers", Json::object());
  for (const Json& id : customers.value("ids", Json::array())) year.customers.push_back(id);
  year.customerShare = numberOr(customers.value("share", Json()), 0);
  for (const Json& discount : entry.value("discounts", Json::array())) {
    year.discounts.push_back({textOf(discount.value("source", Json())), numberOr(discount.value("share", Json()), 0),
                              numberOr(discount.value("percent", Json()), 0), numberOr(discount.value("amount", Json()), 0),
                              numberOr(discount.value("over", Json()), 0)});
  }
  const Json wholesale = entry.value("wholesale", Json::object());
  year.wholesalePerDay = numberOr(wholesale.value("per_day", Json()), 0);
  for (const Json& id : wholesale.value("variants", Json::array())) year.wholesaleVariants.push_back(id);
  year.wholesaleQuantities = numbersOf(wholesale.value("quantities", Json()), wholesale.value("quantities", Json::array()).size(), 12);
  const Json credit = entry.value("credit", Json::object());
  year.creditShare = numberOr(credit.value("share", Json()), 0);
  year.creditPaidLater = numberOr(credit.value("paid_later", Json()), 0);
  const std::vector<double> creditDays = numbersOf(credit.value("days", Json()), 2, 1);
  year.creditDaysLeast = int(std::max(1.0, creditDays[0]));
  // Never less than the least, which keeps the range drawn from at one day or more. A single
  // number is enough: [5] is read as 5 and 1, and the 1 is raised to 5.
  year.creditDaysMost = int(std::max(double(year.creditDaysLeast), creditDays[1]));
  year.refundedShare = numberOr(entry.value("refunded_share", Json()), 0);
  year.voidedShare = numberOr(entry.value("voided_share", Json()), 0);
  for (const Json& pace : entry.value("variants", Json::array())) {
    Pace out{pace.value("id", Json()), numberOr(pace.value("per_day", Json()), 0),
             int(std::max<std::int64_t>(1, integerOf(pace.value("max", Json()), 1))), {}};
    // Left empty when the seed has no months, which the daily loop reads as a factor of 1.
    if (pace.contains("months")) out.months = numbersOf(pace["months"], 12, 1);
    year.paces.push_back(std::move(out));
  }
  // A variant named twice keeps the last figure, and 0 days ago means it never ran out.
  for (const Json& soldOut : entry.value("sold_out", Json::array()))
    year.soldOutDaysAgo[textOf(soldOut.value("variant_id", Json()))] = integerOf(soldOut.value("days_ago", Json()), 0);
  return year;
}

struct PriceOf {
  double retail = 0, wholesale = 0;
};

// Prices by the id's text, so that ids held as numbers and as strings meet. A variant without a
// wholesale price sells at retail in wholesale baskets too.
std::unordered_map<std::string, PriceOf> pricesOf(RecordStore& store) {
  std::unordered_map<std::string, PriceOf> out;
  for (const VariantAt& at : allVariants(store)) {
    const double retail = numberOr(at.variant->value("price", Json()));
    out[textOf((*at.variant)["id"])] = {retail, numberOr(at.variant->value("wholesale_price", Json()), retail)};
  }
  return out;
}

struct Line {
  Json variantId;
  int quantity = 0;
};

// One sale of the day (`back` days ago): its lines priced from the catalogue, a customer now and
// then, a discount the counter gives (a senior's share, a loyalty amount), a regular's credit now
// and then, closed by a refund or a void once in a while.
Json saleOf(const StoreYear& year, Draws& draws, const std::unordered_map<std::string, PriceOf>& prices,
            const std::vector<Line>& lines, bool wholesale, int back) {
  // How many numbers are drawn here depends on the branches taken, and the generator goes on to
  // the next sale. A draw added, removed or moved changes the rest of the store's year.
  Json seed = Json::object();
  seed["store_id"] = year.storeId;
  seed["cashier_id"] = year.cashiers.draw(draws);
  if (!year.customers.empty() && draws.chance(year.customerShare))
    seed["customer_id"] = year.customers[std::size_t(draws.below(int(year.customers.size())))];
  seed["payment_method"] = year.methods.values.empty() ? Json("Cash") : year.methods.draw(draws);
  double subTotal = 0;
  Json items = Json::array();
  for (const Line& line : lines) {
    const auto price = prices.find(textOf(line.variantId));
    // A variant the catalogue lacks adds nothing to the subtotal, yet its line stays in the sale.
    // The subtotal serves only to work out discounts and credit and is not put into the seed.
    if (price != prices.end()) subTotal += cents((wholesale ? price->second.wholesale : price->second.retail) * line.quantity);
    items.push_back(Json{{"variant_id", line.variantId}, {"quantity", line.quantity}});
  }
  seed["lines"] = std::move(items);
  // One payment with neither amount nor delay is the ordinary case; the credit branch below
  // replaces it.
  seed["payments"] = Json::array({Json::object()});
  if (wholesale) {
    seed["transaction_type"] = "Wholesale";
  } else {
    // One draw chooses among the discounts, whose shares lie end to end from 0. With shares 0.05
    // and 0.10 a draw of 0.12 passes the first, leaving 0.07, and takes the second; from 0.15 on
    // there is none.
    double at = draws.uniform();
    for (const Discount& discount : year.discounts) {
      if (at >= discount.share) {
        at -= discount.share;
        continue;
      }
      const double off = discount.percent > 0 ? cents(subTotal * discount.percent / 100)
                         : subTotal >= discount.over ? discount.amount
                                                      : 0;
      // A discount that comes to nothing, or to the whole sale or more, is left out. The loop ends
      // all the same: the next discount is not tried in its place, which would raise that one's
      // share.
      if (off > 0 && off < subTotal) {
        seed["discount"] = off;
        seed["discount_source"] = discount.source;
      }
      break;
    }
  }
  // Credit is for retail only, and the draw is made only when there are customers to owe it.
  if (!wholesale && !year.customers.empty() && draws.chance(year.creditShare)) {
    // A debt needs somebody who owes it, so a sale still without a customer gets one here.
    if (!seed.contains("customer_id"))
      seed["customer_id"] = year.customers[std::size_t(draws.below(int(year.customers.size())))];
    // Both ends are included: 5 and 9 give 5 plus 0 to 4 days.
    const int days = year.creditDaysLeast + draws.below(year.creditDaysMost - year.creditDaysLeast + 1);
    const double owed = subTotal - numberOr(seed.value("discount", Json()), 0);
    // Paying later counts only if the payment's day lies before today. A sale 3 days ago that
    // would be paid after 5 goes on to the branches below and is still owed.
    if (draws.chance(year.creditPaidLater) && days < back) {
      seed["payments"] = Json::array({Json{{"days_after", days}}});
    } else if (draws.chance(0.5) && owed >= 40) {
      // About half of what is owed, rounded down to a multiple of ten: 130 gives floor(6.5) * 10 =
      // 60. Sales below 40 skip this and stay wholly unpaid.
      seed["payments"] = Json::array({Json{{"amount", std::floor(owed / 20) * 10}}});
    } else {
      seed["payments"] = Json::array();
    }
  }
  // One draw for both endings, their shares side by side: with 0.02 and 0.01, below 0.02 is
  // refunded, from there to below 0.03 voided, and the rest keeps no status of its own.
  const double closing = draws.uniform();
  if (closing < year.refundedShare) seed["status"] = "Refunded";
  else if (closing < year.refundedShare + year.voidedShare) seed["status"] = "Voided";
  return seed;
}

// Each day runs through the same steps: units per product, lines, a shuffle, baskets, then a time
// and a sale per basket. The prices are read once, so the whole year sells at the catalogue's
// present ones.
void addYearSales(RecordStore& store, const StoreYear& year, const QDateTime& now, std::vector<HistorySale>& out) {
  const QTimeZone zone = companyZone(store, year.storeId);
  const QDate today = now.toTimeZone(zone).date();
  const auto prices = pricesOf(store);
  // One generator runs through all the days, oldest first, so changing a product's pace or the
  // number of days changes the days after it as well.
  Draws draws(year.seed);
  for (int back = year.days - 1; back >= 0; --back) {
    const QDate day = today.addDays(-back);
    // Rises in a straight line to 1 today. With growth 0.2 over 365 days the oldest day has 1 -
    // 0.2 * 364 / 365, about 0.80.
    const double trend = 1 - year.growth * double(back) / double(year.days);
    // Qt counts Sunday as 7, and the remainder turns it into index 0. The noise is held at 0.4 or
    // more, so an extreme draw cannot make a day empty or negative.
    const double factor = year.weekdays[std::size_t(day.dayOfWeek() % 7)] * year.months[std::size_t(day.month() - 1)] *
                          trend * std::max(0.4, 1 + year.noise * draws.normal());
    const auto soldOut = [&](const Json& variantId) {
      const auto it = year.soldOutDaysAgo.find(textOf(variantId));
      // With 10 days ago, the day 10 back still sells and the days 9 to 0 back do not.
      return it != year.soldOutDaysAgo.end() && back < it->second;
    };

    // The day's lines: each product's units at its pace, in lines of a few.
    std::vector<Line> lines;
    for (const Pace& pace : year.paces) {
      const double month = pace.months.empty() ? 1 : pace.months[std::size_t(day.month() - 1)];
      int units = draws.poisson(pace.perDay * factor * month);
      if (soldOut(pace.variantId)) units = 0;
      while (units > 0) {
        // At least 1 each time, so the loop ends, and the last line takes just what is left.
        const int quantity = std::min(units, 1 + draws.below(pace.maxPerLine));
        lines.push_back({pace.variantId, quantity});
        units -= quantity;
      }
    }
    // A Fisher-Yates shuffle on this class's own draws, because std::shuffle may order differently
    // between standard libraries. Without it the baskets would fill up product by product in the
    // seed's order.
    for (std::size_t i = lines.size(); i > 1; --i) std::swap(lines[i - 1], lines[std::size_t(draws.below(int(i)))]);

    // The lines go into baskets of one to a few, no product twice in one.
    std::vector<std::pair<std::vector<Line>, bool>> baskets;
    while (!lines.empty()) {
      // pick returns an index, and index 0 stands for one line.
      const std::size_t wanted = 1 + draws.pick(year.linesPerSale);
      std::vector<Line> basket, rest;
      // Lines are taken in order until the basket is full; a product already in it waits for a
      // later one. The first line always fits, so `lines` shrinks on every round and the loop
      // ends. The last baskets may hold fewer lines than wanted.
      for (const Line& line : lines) {
        const bool twice = std::any_of(basket.begin(), basket.end(),
                                       [&line](const Line& taken) { return textOf(taken.variantId) == textOf(line.variantId); });
        (basket.size() < wanted && !twice ? basket : rest).push_back(line);
      }
      baskets.push_back({std::move(basket), false});
      lines = std::move(rest);
    }
    // Now and then a shop buys by the box at the wholesale price.
    if (!year.wholesaleVariants.empty() && draws.chance(year.wholesalePerDay)) {
      std::vector<Line> basket;
      // One or two draws of a product. A repeat or a sold-out one is dropped, so the basket can
      // end up empty, and then there is no wholesale sale that day.
      const int kinds = 1 + draws.below(2);
      for (int i = 0; i < kinds; ++i) {
        const Json& variantId = year.wholesaleVariants[std::size_t(draws.below(int(year.wholesaleVariants.size())))];
        const int quantity = year.wholesaleQuantities.empty()
                                 ? 12
                                 : int(year.wholesaleQuantities[std::size_t(draws.below(int(year.wholesaleQuantities.size())))]);
        const bool twice = std::any_of(basket.begin(), basket.end(),
                                       [&variantId](const Line& taken) { return textOf(taken.variantId) == textOf(variantId); });
        if (!twice && !soldOut(variantId)) basket.push_back({variantId, quantity});
      }
      if (!basket.empty()) baskets.push_back({std::move(basket), true});
    }

    for (const auto& [basket, wholesale] : baskets) {
      const int hour = year.openHour + int(draws.pick(year.hours));
      const QTime clock(hour, draws.below(60), draws.below(60), draws.below(1000));
      Json seed = saleOf(year, draws, prices, basket, wholesale, back);
      const QDateTime at(day, clock, zone);
      // Tested only after the sale has taken its draws. Running again later the same day therefore
      // gives the same sales plus those whose time has come since.
      if (at > now) continue;  // later today
      out.push_back({std::move(seed), at});
    }
  }
}

// ---- deliveries -----------------------------------------------------------------------------

struct Restock {
  Json supplierId;
  int weekday = 1;  // Qt's: Monday 1 … Sunday 7
  // Also the length of time whose sales a delivery is sized to cover.
  int everyDays = 7;
  QTime time{9, 0};
  double caseSize = 1;
  double floor = 0;  // what is left on the shelf at the least when a delivery comes
  std::string referencePrefix;
  std::vector<Json> variants;
};

std::vector<Restock> restocksOf(const Json& entry) {
  std::vector<Restock> out;
  for (const Json& restock : entry.value("restocks", Json::array())) {
    Restock made;
    made.supplierId = restock.value("supplier_id", Json());
    made.weekday = int(std::clamp<std::int64_t>(integerOf(restock.value("weekday", Json()), 1), 1, 7));
    made.everyDays = int(std::max<std::int64_t>(1, integerOf(restock.value("every_days", Json()), 7)));
    const QTime time = QTime::fromString(QString::fromStdString(textOf(restock.value("time", Json()))), u"HH:mm");
    // A missing or unreadable time leaves the default of nine o'clock.
    if (time.isValid()) made.time = time;
    // Never below 1, since delivery sizes are divided by it.
    made.caseSize = std::max(1.0, numberOr(restock.value("case", Json()), 1));
    made.floor = std::max(0.0, numberOr(restock.value("floor", Json()), 0));
    made.referencePrefix = textOf(restock.value("reference_prefix", Json()));
    for (const Json& id : restock.value("variants", Json::array())) made.variants.push_back(id);
    out.push_back(std::move(made));
  }
  return out;
}

// Milliseconds since the epoch, or 0 without a valid time. Such a record sorts before the dated
// ones, and alignStockCounts reads 0 as a count not completed.
qint64 msOf(const Json& record, const char* key) {
  const QDateTime time = instantOf(record.value(key, Json()));
  return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

// A change of one variant's stock in one store: a movement (its index) or a sale line that
// recorded none.
struct StockEvent {
  qint64 at = 0;
  // Above zero for stock that came in, below zero for stock that went out.
  double delta = 0;
  // An index into the store's movements, which stays right when more are appended; -1 marks a sale
  // line.
  std::ptrdiff_t movement = -1;
};

// The recorded before and after decide when both are there: 20 and 14 give -6. Otherwise the type
// gives the sign, whatever sign the quantity has: 5 on a "transfer_in" is +5, on any type other
// than the two incoming ones -5.
double deltaOfMovement(const Json& movement) {
  const Json before = movement.value("quantity_before", Json());
  const Json after = movement.value("quantity_after", Json());
  if (!before.is_null() && !after.is_null()) return numberOr(after) - numberOr(before);
  const double quantity = std::abs(numberOr(movement.value("quantity", Json())));
  const std::string type = textOf(movement.value("movement_type", Json()));
  return type == "stock_in" || type == "transfer_in" ? quantity : -quantity;
}

// An order without a status counts as a sale.
bool isSale(const Json& order) {
  const std::string status = textOf(order.value("status", Json()));
  return status != "Voided" && status != "Refunded" && status != "Cancelled";
}

// The record belongs to the store (ids held as numbers or as their text).
bool ofStore(const Json& record, const std::string& storeId) {
  const auto id = record.find("store_id");
  if (id == record.end()) return false;
  if (id->is_number_integer()) return std::to_string(id->get<std::int64_t>()) == storeId;
  return textOf(*id) == storeId;
}

// Every stock change of the store per variant, oldest first.
std::map<std::string, std::vector<StockEvent>> stockEventsOf(RecordStore& store, const std::string& storeId) {
  std::map<std::string, std::vector<StockEvent>> events;
  // Filled completely before the orders are read. An order found here already has its change among
  // the movements, and adding its lines as well would take the goods off twice.
  std::map<std::string, bool> moved;  // orders whose sale recorded its movements
  Json& movements = store.records("movements");
  for (std::size_t i = 0; i < movements.size(); ++i) {
    const Json& movement = movements[i];
    if (!ofStore(movement, storeId)) continue;
    if (textOf(movement.value("reference_type", Json())) == "order") moved[textOf(movement.value("reference", Json()))] = true;
    events[textOf(movement.value("variant_id", Json()))].push_back(
        {msOf(movement, "created_at"), deltaOfMovement(movement), std::ptrdiff_t(i)});
  }
  for (const Json& order : store.records("orders")) {
    if (!ofStore(order, storeId) || !isSale(order) || (!moved.empty() && moved.count(textOf(order.value("reference", Json())))))
      continue;
    const qint64 at = msOf(order, "created_at");
    for (const Json& item : order.value("items", Json::array()))
      events[textOf(item.value("variant_id", Json()))].push_back({at, -numberOr(item.value("quantity", Json())), -1});
  }
  // Stable, so at the same instant movements stay ahead of sale lines, in the order they were
  // added.
  for (auto& [variant, list] : events)
    std::stable_sort(list.begin(), list.end(), [](const StockEvent& a, const StockEvent& b) { return a.at < b.at; });
  return events;
}

struct Delivery {
  qint64 at = 0;
  double quantity = 0;
};

// The deliveries of one variant at `times` (oldest first): each brings about what sells until the
// next one, as whole cases, and no more than leaves `floor` on the shelf just before it when the
// stock is counted back from `held` through `events`. A movement that brought stock in is met by
// taking from the deliveries after it, so that no day's stock counts below nothing.
std::vector<Delivery> sizeDeliveries(const std::vector<StockEvent>& events, const std::vector<qint64>& times, double held,
                                     const Restock& restock) {
  // Widened before multiplying, because the milliseconds of 25 days no longer fit into 32 bits.
  const qint64 period = qint64(restock.everyDays) * 24 * 3600 * 1000;
  // Counts sale lines without a movement only, leaving out what movements took away. The start is
  // included and the end is not, so a sale at the very moment of the next delivery belongs to that
  // one alone.
  const auto soldBetween = [&events](qint64 from, qint64 to) {
    double sold = 0;
    for (const StockEvent& event : events)
      if (event.movement < 0 && event.at >= from && event.at < to) sold -= event.delta;
    return sold;
  };
  std::vector<Delivery> chosen;  // newest first
  // Walking from newest to oldest, this is the stock just after the event looked at: stepping back
  // over a sale adds to it, over an arrival takes away.
  double stock = held;
  auto event = events.rbegin();
  auto time = times.rbegin();
  while (event != events.rend() || time != times.rend()) {
    // At equal times the delivery is met first on the way back, so it counts as having come after
    // the event.
    const bool deliveryNext = time != times.rend() && (event == events.rend() || *time >= event->at);
    if (deliveryNext) {
      // Rounded up to whole cases: 30 sold in cases of 12 makes 36.
      const double wanted = std::ceil(soldBetween(*time, *time + period) / restock.caseSize) * restock.caseSize;
      // With 40 in stock and a floor of 10, the 36 wanted become 30, and the next line rounds that
      // down to 24. If less than one case is possible, the part case stays as it is.
      double quantity = std::min(wanted, std::max(0.0, stock - restock.floor));
      if (quantity >= restock.caseSize) quantity = std::floor(quantity / restock.caseSize) * restock.caseSize;
      if (quantity > 0) {
        chosen.push_back({*time, quantity});
        stock -= quantity;
      }
      ++time;
      continue;
    }
    // Undoing this arrival would put the earlier stock below the floor. Taking units off a later
    // delivery raises the stock before it by as many: with stock 8, an arrival of 10 and floor 0,
    // 2 are missing; taking 2 from the delivery nearest after makes the stock 10, and then 0
    // before the arrival.
    if (event->delta > 0 && stock - event->delta < restock.floor) {
      double short_ = restock.floor - (stock - event->delta);
      for (auto later = chosen.rbegin(); later != chosen.rend() && short_ > 0; ++later) {
        const double taken = std::min(later->quantity, short_);
        later->quantity -= taken;
        stock += taken;
        short_ -= taken;
      }
    }
    stock -= event->delta;
    ++event;
  }
  // Turned back to oldest first, without the deliveries the step above used up entirely.
  std::vector<Delivery> out;
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
    if (it->quantity > 0) out.push_back(*it);
  return out;
}

std::string stampOf(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs).toStdString();
}

// One above the highest id in use, not the number of records, so gaps do no harm; 1 for an empty
// list.
std::int64_t nextIdOf(RecordStore& store, const std::string& kind) {
  std::int64_t next = 1;
  for (const Json& record : store.records(kind)) next = std::max(next, integerOf(record.value("id", Json()), 0) + 1);
  return next;
}

// The cost a delivery was bought at: the catalogue's, or the one before a supplier's change.
double costAt(const Json& entry, const Json& variant, qint64 at, const QDate& today, const QTimeZone& zone) {
  // Compared by calendar day: with a change 30 days ago, a delivery 31 days ago has the cost
  // before it and one 30 days ago the present cost. The first entry that fits decides, so several
  // changes of one variant have to be listed oldest first.
  for (const Json& change : entry.value("cost_changes", Json::array())) {
    if (textOf(change.value("variant_id", Json())) != textOf(variant["id"])) continue;
    const QDate since = today.addDays(-integerOf(change.value("days_ago", Json()), 0));
    if (QDateTime::fromMSecsSinceEpoch(at, zone).date() < since) return numberOr(change.value("before", Json()));
  }
  return numberOr(variant.value("cost_price", Json()));
}

// Goods receipts numbered "GR-0001" on in the order they came in, the movements' references with
// them, so that the next receipt's number follows the last.
void numberReceipts(RecordStore& store) {
  // Pointers into the stored array, so the records themselves stay in place while the numbers go
  // by time. They hold because no receipt is added in this function.
  std::vector<Json*> receipts;
  for (Json& receipt : store.records("goods_receipts")) receipts.push_back(&receipt);
  std::stable_sort(receipts.begin(), receipts.end(),
                   [](const Json* a, const Json* b) { return msOf(*a, "received_at") < msOf(*b, "received_at"); });
  std::map<std::string, std::string> codes;
  std::int64_t number = 0;
  for (Json* receipt : receipts) {
    // At least four digits: 12 becomes "GR-0012", and 10000 simply grows longer.
    const std::string code = QStringLiteral("GR-%1").arg(++number, 4, 10, QLatin1Char('0')).toStdString();
    codes[textOf((*receipt)["id"])] = code;
    (*receipt)["code"] = code;
  }
  // Receipts that had a code get a new one too, so movements are matched by the receipt's id,
  // which does not change. One whose receipt is not found keeps its reference.
  for (Json& movement : store.records("movements")) {
    if (textOf(movement.value("reference_type", Json())) != "goods_receipt") continue;
    const auto code = codes.find(textOf(movement.value("reference_id", Json())));
    if (code != codes.end()) movement["reference"] = code->second;
  }
}

// Each movement's quantity before and after it, counted back from what the store holds now.
void countMovementsBack(RecordStore& store, const std::string& storeId) {
  Json& movements = store.records("movements");
  // The events are complete, with their deltas, before any figure is overwritten. Holding 50 now,
  // with a sale of 3 last and a delivery of 24 before it, the delivery gets 53 after and 29
  // before.
  for (const auto& [variant, events] : stockEventsOf(store, storeId)) {
    double stock = stockIn(store, storeIdJson(storeId), Json(variant));
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
      // A sale line has no movement to write to but still shifts the stock for the older ones.
      if (event->movement >= 0) {
        Json& movement = movements[std::size_t(event->movement)];
        movement["quantity_after"] = quantityJson(stock);
        movement["quantity_before"] = quantityJson(stock - event->delta);
      }
      stock -= event->delta;
    }
  }
}

// A seed stock count's figures as the stock counted back has them: what was counted is the stock
// just after the count, what the system held is that less the variance.
void alignStockCounts(RecordStore& store, const std::string& storeId) {
  const auto events = stockEventsOf(store, storeId);
  for (Json& count : store.records("stock_counts")) {
    const qint64 at = msOf(count, "completed_at");
    // Without a completion time there is no moment to count back to, so such a count keeps its
    // figures.
    if (!ofStore(count, storeId) || at == 0 || !count.contains("items")) continue;
    for (Json& item : count["items"]) {
      // Starts from today's stock and undoes what happened after the count; an event at the same
      // instant stays in.
      double stock = stockIn(store, storeIdJson(storeId), item.value("variant_id", Json()));
      const auto found = events.find(textOf(item.value("variant_id", Json())));
      if (found != events.end())
        for (const StockEvent& event : found->second)
          if (event.at > at) stock -= event.delta;
      // The seed's variance is kept and the two quantities fitted around it: 18 counted with a
      // variance of -2 means the system held 20.
      const double variance = numberOr(item.value("variance", Json()), 0);
      item["counted_quantity"] = quantityJson(stock);
      item["system_quantity"] = quantityJson(stock - variance);
    }
  }
  store.touch("stock_counts");
}

}  // namespace

std::vector<HistorySale> historySales(RecordStore& store, const QDateTime& now) {
  std::vector<HistorySale> out;
  for (const Json& entry : store.records(kHistory)) addYearSales(store, yearOf(entry), now, out);
  // Puts the sales of all stores into one order of time; equal times keep the order of the
  // entries.
  std::stable_sort(out.begin(), out.end(), [](const HistorySale& a, const HistorySale& b) { return a.at < b.at; });
  return out;
}

void writeHistoryRestocks(RecordStore& store, const QDateTime& now) {
  // Both ids are read once and counted up from there, across all entries, as records are appended.
  std::int64_t receiptId = nextIdOf(store, "goods_receipts");
  std::int64_t movementId = nextIdOf(store, "movements");
  for (const Json& entry : store.records(kHistory)) {
    const StoreYear year = yearOf(entry);
    const std::string storeId = textOf(year.storeId);
    const Json* storeRec = storeRecord(store, storeId);
    const QTimeZone zone = companyZone(store, year.storeId);
    const QDate today = now.toTimeZone(zone).date();
    // The first of the year's days, with today as the last, the same span addYearSales covers.
    const QDate first = today.addDays(-(year.days - 1));
    // Taken before this entry's deliveries are written, so no restock sees what another one
    // brings. A variant therefore belongs in one restock of an entry only, or its stock would be
    // shared out twice.
    const auto events = stockEventsOf(store, storeId);

    for (const Restock& restock : restocksOf(entry)) {
      // Its days: the weekday from the year's first, not today's, nor within three days of a
      // receipt the seed already has from that supplier.
      std::vector<qint64> seeded;
      for (const Json& receipt : store.records("goods_receipts"))
        if (textOf(receipt.value("store_id", Json())) == storeId &&
            textOf(receipt.value("supplier_id", Json())) == textOf(restock.supplierId))
          seeded.push_back(msOf(receipt, "received_at"));
      std::vector<qint64> times;
      // Moves at most six days on to the weekday, which restocksOf holds between 1 and 7 so that
      // the search ends. After that only the interval counts: every 10 days drifts through the
      // week.
      QDate day = first;
      while (day.dayOfWeek() != restock.weekday) day = day.addDays(1);
      for (; day < today; day = day.addDays(restock.everyDays)) {
        const qint64 at = QDateTime(day, restock.time, zone).toMSecsSinceEpoch();
        // Exactly three days apart is far enough.
        const bool near = std::any_of(seeded.begin(), seeded.end(),
                                      [at](qint64 other) { return std::abs(other - at) < 3LL * 24 * 3600 * 1000; });
        if (!near) times.push_back(at);
      }

      // Gathers the variants that arrive together into one receipt. The map runs through its times
      // in order, so within a restock the receipt ids rise with time.
      std::map<qint64, Json> lines;  // by delivery time
      for (const Json& variantId : restock.variants) {
        const auto at = findVariant(store, variantId);
        // An unknown variant stops the run, which lets the movements below use findVariant's
        // result unchecked.
        if (!at) throw std::runtime_error("sale history: no variant " + textOf(variantId));
        const auto found = events.find(textOf(variantId));
        const std::vector<StockEvent> none;
        for (const Delivery& delivery : sizeDeliveries(found == events.end() ? none : found->second, times,
                                                       stockIn(store, year.storeId, variantId), restock)) {
          Json& items = lines[delivery.at];
          // A time seen for the first time has a null entry from the map, made into a list here.
          if (items.is_null()) items = Json::array();
          items.push_back(Json{{"id", items.size() + 1},
                               {"variant_id", (*at->variant)["id"]},
                               {"quantity", quantityJson(delivery.quantity)},
                               {"cost_price", costAt(entry, *at->variant, delivery.at, today, zone)},
                               {"notes", nullptr}});
        }
      }

      for (auto& [at, items] : lines) {
        double subTotal = 0, quantity = 0;
        for (const Json& item : items) {
          subTotal += numberOr(item["cost_price"]) * numberOr(item["quantity"]);
          quantity += numberOr(item["quantity"]);
        }
        const std::string stamp = stampOf(at);
        const std::int64_t id = receiptId++;
        Json receipt = Json::object();
        receipt["id"] = id;
        receipt["store_id"] = year.storeId;
        receipt["code"] = "";  // numbered below
        receipt["supplier_id"] = restock.supplierId;
        // The multiplication and remainder come first: id 5 gives 40185, id 250 gives 9250 % 9000
        // = 250, so 40250. As 37 and 9000 share no factor, numbers repeat only after 9000 ids.
        receipt["reference_code"] = restock.referencePrefix + std::to_string(40000 + id * 37 % 9000);
        receipt["notes"] = restock.everyDays == 7 ? "Weekly delivery" : "Delivery";
        receipt["items"] = items;
        receipt["total_items"] = items.size();
        receipt["total_quantity"] = quantityJson(quantity);
        receipt["sub_total"] = cents(subTotal);
        receipt["discount_amount"] = 0;
        receipt["total"] = cents(subTotal);
        receipt["received_at"] = stamp;
        receipt["received_by_id"] = 1;
        receipt["has_expense"] = false;
        receipt["created_at"] = stamp;
        receipt["updated_at"] = stamp;
        for (const Json& item : items) {
          const auto variant = findVariant(store, item["variant_id"]);
          Json movement = Json::object();
          movement["id"] = movementId++;
          movement["store_id"] = year.storeId;
          movement["storage_id"] = storeRec ? storeRec->value("storage_id", Json()) : Json();
          movement["variant_id"] = item["variant_id"];
          movement["product_name"] = variant->product->value("name", "");
          movement["variant_name"] = variant->variant->value("name", "");
          movement["sku"] = variant->variant->value("sku", "");
          movement["movement_type"] = "stock_in";
          movement["quantity"] = item["quantity"];
          // With both left null, deltaOfMovement goes by the type and counts the quantity as stock
          // coming in, which the counting back depends on.
          movement["quantity_before"] = nullptr;  // counted below
          movement["quantity_after"] = nullptr;
          movement["reference_type"] = "goods_receipt";
          movement["reference_id"] = id;
          movement["reference"] = "";
          movement["notes"] = nullptr;
          movement["created_by_id"] = 1;
          movement["created_at"] = stamp;
          movement["updated_at"] = stamp;
          store.records("movements").push_back(std::move(movement));
        }
        store.records("goods_receipts").push_back(std::move(receipt));
      }
    }
  }
  // Only now, with the receipts of all entries written, since one series of numbers runs through
  // all the stores.
  numberReceipts(store);
  // Runs for every store, with a history or without, and after the last movement is added: each
  // new delivery changes the stock counted for the days before it.
  for (const Json& shop : store.records("stores")) {
    countMovementsBack(store, textOf(shop["id"]));
    alignStockCounts(store, textOf(shop["id"]));
  }
  store.touch("goods_receipts");
  store.touch("movements");
}

void writeHistoryExpenses(RecordStore& store, const QDateTime& now) {
  std::int64_t id = nextIdOf(store, "expenses");
  for (const Json& entry : store.records(kHistory)) {
    const StoreYear year = yearOf(entry);
    const QTimeZone zone = companyZone(store, year.storeId);
    const QDate today = now.toTimeZone(zone).date();
    const QDate first = today.addDays(-(year.days - 1));
    // This month's own costs are the seed's hand-written ones; the others fall due as every month.
    std::vector<std::string> seededThisMonth;
    // Only the seed's own expenses carry "days_ago"; those written below have none, so they are
    // not taken for hand-written ones.
    for (const Json& expense : store.records("expenses"))
      if (expense.contains("days_ago") && textOf(expense.value("store_id", Json())) == textOf(year.storeId))
        seededThisMonth.push_back(textOf(expense.value("title", Json())));
    // A seed of its own, so changing the expenses leaves the sales as they were.
    Draws draws(year.seed + 1);
    // Steps from the first of one month to the next, a day every month has. The opening month may
    // start before the year does; the date test below sorts that out.
    for (QDate month(first.year(), first.month(), 1); month <= today; month = month.addMonths(1)) {
      const bool current = month.year() == today.year() && month.month() == today.month();
      for (const Json& cost : entry.value("expenses", Json::array())) {
        // A day the month lacks becomes its last: 31 in June falls on the 30th.
        const QDate day(month.year(), month.month(),
                        int(std::clamp<std::int64_t>(integerOf(cost.value("day", Json()), 1), 1, month.daysInMonth())));
        const std::vector<double> months = numbersOf(cost.value("months", Json()), 12, 1);
        // A `vary` of 0.1 and a draw of 1.5 make the factor 1.15, which never goes below one half.
        // The amount is drawn before the skips below, so a skipped expense uses up its draws and
        // the others keep their amounts.
        const double amount = cents(numberOr(cost.value("amount", Json())) * months[std::size_t(month.month() - 1)] *
                                    std::max(0.5, 1 + numberOr(cost.value("vary", Json()), 0) * draws.normal()));
        if (day < first || day > today) continue;
        // Matched by title, and only in the current month: the same cost is still written for the
        // months before.
        if (current && std::find(seededThisMonth.begin(), seededThisMonth.end(), textOf(cost.value("title", Json()))) !=
                           seededThisMonth.end())
          continue;
        const bool recurring = cost.value("recurring", false) == true;
        // Ten in the morning local time, written as UTC, while the expense date keeps the local
        // day.
        const std::string stamp = QDateTime(day, QTime(10, 0), zone).toUTC().toString(Qt::ISODateWithMs).toStdString();
        store.records("expenses").push_back(Json{{"id", id++},
                                                 {"store_id", year.storeId},
                                                 {"title", cost.value("title", Json())},
                                                 {"category", cost.value("category", Json())},
                                                 {"amount", amount},
                                                 {"expense_date", day.toString(Qt::ISODate).toStdString()},
                                                 {"payment_method", cost.value("payment_method", Json("Cash"))},
                                                 {"status", "Paid"},
                                                 {"notes", nullptr},
                                                 {"is_recurring", recurring},
                                                 {"recurrence_interval", recurring ? Json("monthly") : Json()},
                                                 {"created_by_id", 1},
                                                 {"created_at", stamp},
                                                 {"updated_at", stamp}});
      }
    }
  }
  store.touch("expenses");
}

}  // namespace demo
