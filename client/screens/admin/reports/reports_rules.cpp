/*
 * Turns report periods, totals and figures into the texts, colours, limits and date ranges that
 * the reports screens show or request. The functions hold no state of their own and take
 * everything as arguments, the current date included, so they can be called in any order. Period
 * wording builds on the shared date range helpers: the empty text of a sales sheet goes through
 * the phrase, which tries a preset before it describes the dates. The tone functions decide a sign
 * once, and the line functions reuse that answer for the arrow.
 */
#include "screens/admin/reports/reports_rules.h"

#include "app/config/status_palette.h"
#include "shared/helpers/format_helper.h"

#include <QtMath>

#include <array>
#include <cmath>

namespace tavoro {

namespace {

const QString kReportsApiDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kReportsRangeDateFormat = QStringLiteral("MMM d, yyyy");

}  // namespace

QString formatReportsApiDate(QDate date) { return date.toString(kReportsApiDateFormat); }

// Both ends count as days: 1 March to 31 March is 30 days apart, so 31 and "weekly", while 1 March
// to 1 April gives 32 and "monthly". A reversed range gives zero or less and falls into "hourly".
QString reportsGranularityForRange(QDate start, QDate end) {
  const qint64 days = start.daysTo(end) + 1;
  if (days <= 1) return QStringLiteral("hourly");
  if (days <= 7) return QStringLiteral("daily");
  if (days <= 31) return QStringLiteral("weekly");
  // 366 rather than 365 keeps a whole leap year on "monthly".
  if (days <= 366) return QStringLiteral("monthly");
  return QStringLiteral("yearly");
}

QString formatReportsDateRange(QDate start, QDate end) {
  return formatAppDate(start, kReportsRangeDateFormat) + QStringLiteral(" - ") +
         formatAppDate(end, kReportsRangeDateFormat);
}

QString ReportsPeriodX::chartGranularity(const AppDateRange& period) {
  if (!period.start() || !period.end()) return QStringLiteral("yearly");
  return reportsGranularityForRange(*period.start(), *period.end());
}

QString ReportsPeriodX::phrase(const AppDateRange& period) {
  // The preset test comes first, so a period that matches one reads by its name even when it is
  // also a single day or a full month.
  if (const auto preset = matchAppDateRangePreset(period))
    return AppDateRangePresetX::label(*preset).toLower();
  const QString label = formatAppDateRangeLabel(period);
  if (period.start() && period.end() && *period.start() == *period.end()) return QStringLiteral("on ") + label;
  if (isAppDateRangeFullMonth(period)) return QStringLiteral("in ") + label;
  return QStringLiteral("from ") + label;
}

// ---- Drill-down sheets: their texts, the fast movers' dates and the print refetch ----------------

QString reportSheetSubtitle(ReportSheet sheet, const AppDateRange& period, qint64 total) {
  const QString label = formatAppDateRangeLabel(period);
  // A total of zero or below leaves the label without a count.
  if (total < 1) return label;
  const bool one = total == 1;
  QString noun;
  switch (sheet) {
    case ReportSheet::itemsSold: noun = one ? QStringLiteral("product") : QStringLiteral("products"); break;
    case ReportSheet::soldByCategory: noun = one ? QStringLiteral("category") : QStringLiteral("categories"); break;
    case ReportSheet::fastMoving: noun = one ? QStringLiteral("item") : QStringLiteral("items"); break;
  }
  return label + QStringLiteral(" · ") + QString::number(total) + QLatin1Char(' ') + noun;
}

QString reportSheetEmptyText(ReportSheet sheet, const AppDateRange& period) {
  if (sheet == ReportSheet::fastMoving) return QStringLiteral("No fast moving items");
  return QStringLiteral("Nothing sold ") + ReportsPeriodX::phrase(period);
}

QString reportSheetErrorText(ReportSheet sheet) {
  switch (sheet) {
    case ReportSheet::itemsSold: return QStringLiteral("Failed to load sold items");
    case ReportSheet::soldByCategory: return QStringLiteral("Failed to load categories");
    case ReportSheet::fastMoving: break;
  }
  return QStringLiteral("Failed to load fast moving items");
}

QString reportSheetPrintPrepareError() { return QStringLiteral("Could not prepare the list for printing."); }

// One missing end replaces both: a period with a start but no end loses that start too.
AppDateRange reportsFastMovingRange(const AppDateRange& period, QDate today) {
  if (period.isComplete()) return period;
  return AppDateRange(QDate(2000, 1, 1), today);
}

std::optional<qint64> reportsPrintRefetchLimit(bool morePages, qint64 total, qint64 rowsPerPage) {
  if (!morePages) return std::nullopt;
  return total >= 1 ? total : rowsPerPage;
}


// ---- Display widgets and sales breakdown lists ----------------------------------------------

bool reportsChangeIsPositive(const QString& change) {
  QString number = change;
  number.remove(QLatin1Char('%'));
  bool ok = false;
  const double value = number.trimmed().toDouble(&ok);
  // "nan" parses successfully as a double, so it needs its own test; without it the comparison
  // below would be false and give the negative tone.
  if (!ok || std::isnan(value)) return true;
  return value >= 0;
}

QString reportsChangeLine(const QString& change) {
  return (reportsChangeIsPositive(change) ? QStringLiteral("\u2191 ") : QStringLiteral("\u2193 ")) + change;
}

QColor reportsChangeColor(bool positive) {
  return StatusPalette::foreground(positive ? StatusTone::success : StatusTone::danger);
}

std::vector<SalesPaymentMethodBreakdown> reportsKeptPaymentMethods(
    const std::vector<SalesPaymentMethodBreakdown>& methods) {
  std::vector<SalesPaymentMethodBreakdown> kept;
  for (const auto& method : methods)
    if (method.orders >= 1 || method.totalAmount > 0) kept.push_back(method);
  return kept;
}

QColor reportsPaymentMethodColor(int position) {
  static const std::array<QRgb, 4> palette{0xFF0369A1, 0xFF23A26D, 0xFFEAA000, 0xFF7C3AED};
  const int count = int(palette.size());
  // The second remainder keeps negative positions inside the array: -1 gives -1, then 3, the last
  // colour; 5 gives 1.
  return QColor::fromRgba(palette[((position % count) + count) % count]);
}

double reportsPaymentShare(double percentage) {
  // NaN would pass through the bounds unpredictably, so it becomes an empty bar, as does negative
  // infinity; positive infinity fills it.
  if (!std::isfinite(percentage)) return percentage > 0 ? 1.0 : 0.0;
  return qBound(0.0, percentage / 100.0, 1.0);
}

QString reportsPaymentCaption(const SalesPaymentMethodBreakdown& method) {
  // Rounding a non-finite value to an integer has no defined result, hence the 0.
  const qint64 percent = std::isfinite(method.percentage) ? qRound64(method.percentage) : 0;
  return QStringLiteral("%1 orders \u00B7 %2%").arg(method.orders).arg(percent);
}

bool reportsDiscountSummaryIsEmpty(const SalesDiscountSummary& summary) {
  return summary.items.empty() && summary.totalDiscount <= 0;
}

QString reportsDiscountItemCaption(const SalesDiscountSummaryItem& item) {
  return QStringLiteral("%1\u00D7 \u00B7 avg ").arg(item.timesUsed) + FormatHelper::compactMoney(item.avgPerOrder);
}

QString soldItemQuantityText(const SoldItem& item) {
  const QString unit = item.unitLabel();
  if (unit.isEmpty()) return item.qtyLabel() + QStringLiteral(" sold");
  return item.qtyLabel() + QLatin1Char(' ') + unit + QStringLiteral(" sold");
}

QString soldCategoryQuantityText(const SoldCategory& category) { return category.qtyLabel() + QStringLiteral(" sold"); }

QString reportsOneDecimalPercent(double value) {
  QString text = QString::number(value, 'f', 1);
  // Comparing the text catches values that become zero only by rounding, such as -0.04.
  if (text == QLatin1String("-0.0")) text = QStringLiteral("0.0");
  return text + QLatin1Char('%');
}

// Written as a negation so that NaN counts as positive; `change >= 0` would turn it negative.
bool reportsStreamChangeIsPositive(double change) { return !(change < 0); }

QString reportsStreamChangeLine(double change) {
  // The absolute value drops the minus, leaving the arrow alone to show the direction: -3.04 reads
  // "↓ 3.0%".
  return (reportsStreamChangeIsPositive(change) ? QStringLiteral("\u2191 ") : QStringLiteral("\u2193 ")) +
         reportsOneDecimalPercent(std::abs(change));
}

}  // namespace tavoro
