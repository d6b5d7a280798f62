#pragma once
// The market basket page's pure rules: one table row per suggested bundle, the rows a search
// keeps, and the month helpers. Months are company months (TextHelper::companyNow), never the
// machine's.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "shared/date_range/app_date_range.h"
#include "shared/models/report_models.h"

namespace tavoro {

// One row of the bundle table.
struct MarketBasketBundleRow {
  // Position of the bundle in the reply, from 1, given before any search filter.
  qint64 rank = 0;
  std::vector<MarketBasketProduct> products;
  // The bundle's buy rate held to 0..100 percent.
  qint64 buyTogetherRate = 0;
  double estimatedRevenue = 0;
  // Orders estimated to hold the bundle: the unheld rate of the transactions, rounded (halves
  // away from zero) and held to 1..transactionCount; 0 without a rate or without transactions.
  qint64 buyerCount = 0;
  qint64 transactionCount = 0;

  // The products' names in order, without the empty or blank ones (kept names are not trimmed).
  QStringList productNames() const;

  static MarketBasketBundleRow fromBundle(const MarketBasketBundle& bundle, qint64 rank, qint64 transactionCount);
};

// One row per suggested bundle in reply order (none without an analysis); with a keyword, only the
// rows with a product name that contains it, ignoring case. `keyword` is already trimmed.
std::vector<MarketBasketBundleRow> marketBasketRows(const std::optional<MarketBasketAnalysis>& analysis,
                                                    const QString& keyword);
// Whether the search for `keyword` (trimmed) keeps `row`: no keyword, or a product name (not a blank
// one) that contains it, ignoring case.
bool marketBasketRowMatches(const MarketBasketBundleRow& row, const QString& keyword);

// The first day of the current company month.
QDate marketBasketCurrentMonth();
// "March 2025", in English whatever the machine's locale.
QString marketBasketMonthLabel(QDate date);
// The last day of the current company month: the latest date the month chooser offers.
QDate marketBasketLatestDate();
// From the first to the last day of the date's month.
AppDateRange marketBasketMonthRange(QDate date);

}  // namespace tavoro
