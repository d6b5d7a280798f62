/*
 * Holds the calculations behind the bundle table and the month chooser, with no state of its own.
 * `marketBasketRows` numbers the bundles, has `fromBundle` derive the figures of each, and keeps
 * those that `marketBasketRowMatches` accepts. The month functions build their dates with
 * `appCalendarDate`, taking today from the company clock where they need it.
 */
#include "screens/admin/market_basket/market_basket_rules.h"

#include <algorithm>

#include "shared/helpers/text_helper.h"

namespace tavoro {

namespace {

// rate % of `transactions`, rounded half up, in whole numbers: a double product misrounds halves
// such as 29 % of 50 (14.499… instead of 14.5). Both are at least 1; rate is below 100.
qint64 marketBasketRoundedShare(qint64 rate, qint64 transactions) {
  // Splitting off the hundreds keeps the product below `transactions`, so it can't overflow. For
  // 29 % of 250: 2 * 29 = 58, then (29 * 50 + 50) / 100 = 15, together 73 for an exact 72.5.
  const qint64 hundreds = transactions / 100;
  const qint64 rest = transactions % 100;
  return rate * hundreds + (rate * rest + 50) / 100;
}

}  // namespace

QStringList MarketBasketBundleRow::productNames() const {
  QStringList names;
  for (const MarketBasketProduct& product : products)
    if (!product.name.trimmed().isEmpty()) names << product.name;
  return names;
}

MarketBasketBundleRow MarketBasketBundleRow::fromBundle(const MarketBasketBundle& bundle, qint64 rank,
                                                        qint64 transactionCount) {
  MarketBasketBundleRow row;
  row.rank = rank;
  row.products = bundle.products;
  // Only the displayed rate is clamped here; the buyer count below starts from the bundle's own
  // rate.
  row.buyTogetherRate = std::clamp<qint64>(bundle.buyRate, 0, 100);
  row.estimatedRevenue = bundle.potentialRevenue;
  row.transactionCount = transactionCount;
  // A rate or transaction count below 1 leaves `buyerCount` at 0, and also keeps the clamp's upper
  // bound from falling under its lower one.
  if (transactionCount >= 1 && bundle.buyRate >= 1) {
    // From 100 % on, the share is every transaction.
    const qint64 share = bundle.buyRate >= 100 ? transactionCount
                                               : marketBasketRoundedShare(bundle.buyRate, transactionCount);
    // The lower bound matters for small shares: 1 % of 30 rounds to 0 and is raised to 1.
    row.buyerCount = std::clamp<qint64>(share, 1, transactionCount);
  }
  return row;
}

std::vector<MarketBasketBundleRow> marketBasketRows(const std::optional<MarketBasketAnalysis>& analysis,
                                                    const QString& keyword) {
  std::vector<MarketBasketBundleRow> rows;
  if (!analysis) return rows;
  qint64 rank = 0;
  for (const MarketBasketBundle& bundle : analysis->suggestedBundles) {
    // The rank advances before the filter, so the third bundle keeps rank 3 even when it is the
    // only match.
    MarketBasketBundleRow row = MarketBasketBundleRow::fromBundle(bundle, ++rank, analysis->totalTransactions);
    if (marketBasketRowMatches(row, keyword)) rows.push_back(std::move(row));
  }
  return rows;
}

// The keyword is not trimmed here; one with a stray space at its end would miss names that end in
// the word.
bool marketBasketRowMatches(const MarketBasketBundleRow& row, const QString& keyword) {
  if (keyword.isEmpty()) return true;
  // A blank name holds only spaces, which a trimmed keyword never is.
  return std::any_of(row.products.begin(), row.products.end(), [&keyword](const MarketBasketProduct& product) {
    return product.name.contains(keyword, Qt::CaseInsensitive);
  });
}

QDate marketBasketCurrentMonth() {
  const QDate today = TextHelper::companyNow().date();
  return appCalendarDate(today.year(), today.month(), 1);
}

QString marketBasketMonthLabel(QDate date) { return formatAppDate(date, QStringLiteral("MMMM yyyy")); }

QDate marketBasketLatestDate() {
  const QDate today = TextHelper::companyNow().date();
  // Day 0 of the next month stands for the last day of this one: in March, month 4 day 0 is 31
  // March. In December the month passed is 13, so `appCalendarDate` has to roll values outside the
  // calendar over.
  return appCalendarDate(today.year(), today.month() + 1, 0);
}

// The day within `date` doesn't matter: 1 and 15 March give the same range, 1 to 31 March.
AppDateRange marketBasketMonthRange(QDate date) {
  return AppDateRange(appCalendarDate(date.year(), date.month(), 1),
                      appCalendarDate(date.year(), date.month() + 1, 0));
}

}  // namespace tavoro
