/*
 * Turns dashboard figures into the texts, colours, bar fills and row splits that the views show,
 * keeping no state between calls. Where a time or date is written, the machine's time zone counts
 * as well as the arguments. In the year's panels the sign of an amount is judged after rounding to
 * cents, so the text, the loss colour and the profit bar agree. Ratios are checked for unusable
 * divisors and NaN before they reach a bar. An empty optional means there is no text to show.
 */
#include "screens/admin/dashboard/dashboard_rules.h"

#include "shared/helpers/format_helper.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavoro::dashboard {

namespace {

// A template because the two dashboards have separate method types; each needs `paymentMethod`,
// `total` and `percentage` and a default constructor. With Cash at 0 and Card at 50 only Card is
// returned; with both at 0, the received Cash entry is.
template <typename Method>
std::vector<Method> visibleMethods(const std::vector<Method>& methods) {
  std::vector<Method> sold;
  for (const Method& method : methods)
    if (method.total > 0) sold.push_back(method);
  if (!sold.empty()) return sold;
  for (const Method& method : methods)
    if (method.paymentMethod.toLower() == QLatin1String("cash")) return {method};
  // Fields not set here keep the type's defaults.
  Method cash;
  cash.paymentMethod = QStringLiteral("Cash");
  cash.total = 0;
  cash.percentage = 0;
  return {cash};
}

}  // namespace

bool isWideWindow(int windowWidth) { return windowWidth >= kWideWindowWidth; }

QList<int> _splitRows(int cardCount, bool wide) {
  if (cardCount <= 0) return {};
  if (wide && cardCount < 5) return {cardCount};
  // Adding 1 before the integer division rounds up: 5 cards give 3 and 2, 4 cards on a phone give
  // 2 and 2.
  const int first = (cardCount + 1) / 2;
  // Reached with a single card on a phone, where a second row would hold 0 cards.
  if (cardCount - first == 0) return {first};
  return {first, cardCount - first};
}

// The division drops a half pixel: 375 gives (375 - 10) / 2 = 182. A width below the gap would
// turn negative, hence the floor at 0.
int stripCardWidth(int availableWidth) { return std::max(0, (availableWidth - kStripSpacing) / 2); }

std::vector<DashboardPaymentMethod> _visibleDashboardPaymentMethods(const std::vector<DashboardPaymentMethod>& methods) {
  return visibleMethods(methods);
}

std::vector<CashierDashboardPaymentMethod> _visibleCashierPaymentMethods(
    const std::vector<CashierDashboardPaymentMethod>& methods) {
  return visibleMethods(methods);
}

QColor paymentMethodColor(int position) {
  static const std::array<QRgb, 6> colors{0xFF4CAF50, 0xFF2196F3, 0xFFFF9800, 0xFF9C27B0, 0xFFE91E63, 0xFF00BCD4};
  const int count = int(colors.size());
  // `%` keeps the sign of a negative position, so the count is added and the remainder taken
  // again: -1 becomes 5, the last colour, and 7 becomes 1.
  return QColor::fromRgb(colors[size_t(((position % count) + count) % count)]);
}

double paymentMethodBarFill(double percentage) {
  // `std::clamp` would hand NaN straight back, so non-finite values are settled first: positive
  // infinity fills the bar, negative infinity and NaN leave it empty.
  if (!std::isfinite(percentage)) return percentage > 0 ? 1.0 : 0.0;
  return std::clamp(percentage / 100.0, 0.0, 1.0);
}

// Not clamped, unlike the bar: 130 reads "130.0%" beside a full bar.
QString paymentMethodPercentText(double percentage) {
  return QString::number(percentage, 'f', 1) + QLatin1Char('%');
}

std::optional<QString> paymentTotalText(double total) {
  // Written as a negation so that NaN gives no line either.
  if (!(total > 0)) return std::nullopt;
  return QStringLiteral("Total ") + FormatHelper::currency(total);
}

QString orderItemsText(qint64 count) {
  return count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
}

// A name that is present but blank is returned as it is; only a missing one takes the fallback.
QString orderCustomerText(const std::optional<QString>& customerName) {
  return customerName.value_or(QStringLiteral("Walk-in customer"));
}

double barShare(double amount, double largest) {
  // An infinite divisor could yield NaN, and a NaN amount would pass through the clamp. Ordinary
  // values divide: 250 of 1000 gives 0.25, and -50 gives 0.
  if (!(largest > 0) || !std::isfinite(largest) || std::isnan(amount)) return 0;
  return std::clamp(amount / largest, 0.0, 1.0);
}

bool isSheetExpanded(double sizeFraction) { return sizeFraction >= kSheetExpandedFraction; }

// ---- The year's panels: overall sales, month profit, revenue and profit ----------------------

namespace {
// One decimal, without a negative zero.
QString oneDecimal(double value) {
  // Rounding comes before the zero test: -0.04 rounds to -0, which equals 0 and is replaced, so
  // the text is "0.0" and not "-0.0".
  const double rounded = std::round(value * 10) / 10;
  return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}
}  // namespace

QString yearRangeSubtitle(int year) { return QStringLiteral("Jan\u2013Dec ") + QString::number(year); }

// Both must be zero, so a month with orders that sum to 0 is not empty.
bool isEmptySalesMonth(const DashboardOverallSalesMonth& month) { return month.ordersCount == 0 && month.total == 0; }

QString noSalesInYearText(int year) { return QStringLiteral("No sales in %1 yet.").arg(year); }

// -0.004 becomes 0 and -0.006 becomes -0.01. Non-finite amounts pass through unchanged.
double shownAmount(double amount) {
  if (!std::isfinite(amount)) return amount;
  const double cents = std::round(amount * 100) / 100;
  return cents == 0 ? 0.0 : cents;
}

QString signedMoneyText(double amount) { return FormatHelper::currency(shownAmount(amount)); }

bool isLossAmount(double amount) { return shownAmount(amount) < 0; }

StatementLineLook statementLine(double amount, bool emphasised, bool indented, bool negative) {
  const double shown = shownAmount(amount);
  StatementLineLook look;
  // The text prints the absolute value, so a `negative` line whose amount is itself below 0 still
  // carries a single minus.
  const bool minus = negative || shown < 0;
  look.amount = (minus ? QString(QChar(0x2212)) + QLatin1Char(' ') : QString()) + FormatHelper::currency(std::abs(shown));
  look.bold = emphasised;
  look.labelTone = indented ? StatementTone::secondary : StatementTone::primary;
  // The `negative` flag alone does not colour a line as a loss: an emphasised deduction of 250
  // keeps its label's tone, an emphasised amount of -12 turns to loss.
  look.amountTone = emphasised && shown < 0 ? StatementTone::loss : look.labelTone;
  return look;
}

QString statementMarginText(double margin) { return oneDecimal(margin) + QStringLiteral("% margin"); }

std::optional<QString> monthProfitHeading(qint64 year, qint64 month) {
  // Must precede the lookup, which indexes the table with `month - 1`.
  if (month < 1 || month > 12) return std::nullopt;
  static const std::array<const char*, 12> names{"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
  return QString::fromLatin1(names[size_t(month - 1)]) + QLatin1Char(' ') + QString::number(year);
}

bool isEmptyProfitMonth(const DashboardRevenueProfitMonth& month) {
  return month.revenue == 0 && month.netProfit == 0;
}

bool isLossMonth(const DashboardRevenueProfitMonth& month) { return isLossAmount(month.netProfit); }

// Both bars use the same divisor, so their lengths can be compared: revenue 800 and profit 200
// against 1000 fill 0.8 and 0.2.
RevenueProfitBars revenueProfitBars(const DashboardRevenueProfitMonth& month, double busiestRevenue) {
  return {barShare(month.revenue, busiestRevenue), isLossMonth(month) ? 0 : barShare(month.netProfit, busiestRevenue)};
}

QString netMarginText(double margin) { return oneDecimal(margin) + QLatin1Char('%'); }

QString revenueText(double revenue) { return QStringLiteral("Revenue ") + signedMoneyText(revenue); }

QString noFiguresForYearText(int year) { return QStringLiteral("No figures for %1 yet.").arg(year); }

// ---- Stock alert panels (low stock, out of stock) ------------------------------------------------

QString stockAlertTitle(StockAlert kind) {
  return kind == StockAlert::lowStock ? QStringLiteral("Low Stock Items") : QStringLiteral("Out of Stocks");
}

QString stockAlertEmptyMessage(StockAlert kind) {
  return kind == StockAlert::lowStock ? QStringLiteral("Nothing is running low.")
                                      : QStringLiteral("Nothing is out of stock.");
}

QString stockAlertCountLabel(StockAlert kind, qint64 count) {
  const QString items = count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
  return items + (kind == StockAlert::lowStock ? QStringLiteral(" running low") : QStringLiteral(" unavailable"));
}

std::optional<QString> stockAlertShowingText(qint64 total, qint64 loaded) {
  if (total <= loaded) return std::nullopt;
  return QStringLiteral("showing ") + QString::number(loaded);
}

qint64 stockWholeNumber(double value) {
  if (!std::isfinite(value)) return 0;
  // The clamp keeps the value well inside the range of qint64, since `llround` has no defined
  // result for one that does not fit.
  return qint64(std::llround(std::clamp(value, -1e15, 1e15)));
}

QString stockQuantityText(StockAlert kind, double quantity) {
  // The quantity is ignored for this kind, whatever the server sent.
  if (kind == StockAlert::outOfStock) return QStringLiteral("None left");
  return QString::number(stockWholeNumber(quantity)) + QStringLiteral(" left");
}

QColor stockQuantityColor(StockAlert kind, bool dark) {
  // The bright amber and red of the dark theme read about 2:1 and 4.2:1 on white.
  if (kind == StockAlert::lowStock) return QColor::fromRgb(dark ? 0xFFFFA000 : 0xFFB45309);
  return QColor::fromRgb(dark ? 0xFFEF5350 : 0xFFC62828);
}

std::optional<QString> stockReorderText(double reorderPoint) {
  if (!(reorderPoint > 0)) return std::nullopt;
  return QStringLiteral("Reorder at ") + QString::number(stockWholeNumber(reorderPoint));
}

std::optional<QString> stockSkuText(const std::optional<QString>& sku) {
  const QString text = sku.value_or(QString()).trimmed();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// With a total of 250, page 1 bringing 100 gives 2, and page 3 bringing 50 after 200 gives 3. A
// short page 2 of 40 after 100 still gives 3, as 140 is below the total.
qint64 stockAlertLastPage(qint64 page, qint64 loadedBefore, qint64 received, qint64 total) {
  if (received <= 0 || loadedBefore + received >= total) return page;
  return page + 1;
}

// ---- Top products, unpaid orders and month customers panels ----

namespace {
// A fixed locale keeps month names and AM/PM in English whatever the machine's language; it is
// built once, on first use.
const QLocale& listPanelsEnglish() {
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  return english;
}
}  // namespace

std::optional<QString> showingText(qint64 total, qint64 arrived) {
  if (arrived >= total) return std::nullopt;
  return QStringLiteral("showing ") + QString::number(arrived);
}

QString topProductsSummaryText(qint64 totalCount, qint64 arrived) {
  if (arrived < totalCount) {
    return QStringLiteral("%1 products \u00B7 showing %2").arg(totalCount).arg(arrived);
  }
  return totalCount == 1 ? QStringLiteral("1 product sold") : QString::number(totalCount) + QStringLiteral(" products sold");
}

QString topProductUnitsText(double unitsSold) {
  // NaN and infinity have no whole number to round to, so they count as 0 units.
  const qint64 units = std::isfinite(unitsSold) ? std::llround(unitsSold) : 0;
  return QString::number(units) + QStringLiteral(" sold");
}

QString unpaidOrdersSummaryText(qint64 totalCount) {
  return totalCount == 1 ? QStringLiteral("1 order awaiting payment")
                         : QString::number(totalCount) + QStringLiteral(" orders awaiting payment");
}

QString unpaidOrderLine(const std::optional<QString>& customerName, qint64 itemsCount) {
  const QString items = orderItemsText(itemsCount);
  const QString name = customerName ? customerName->trimmed() : QString();
  return name.isEmpty() ? items : name + QStringLiteral(" \u00B7 ") + items;
}

UnpaidOrderAge unpaidOrderAge(const QDateTime& createdAt, const QDateTime& now) {
  constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
  // Measures between instants, so the two times may be in different zones.
  const qint64 elapsed = createdAt.msecsTo(now);
  UnpaidOrderAge age;
  // Counts elapsed days, not calendar days: 36 hours give 1, and an order from 11 PM seen at 9 AM
  // is 0 days old and shows its time. A future time gives a negative span and is held at 0.
  age.days = elapsed > 0 ? elapsed / kDayMs : 0;
  if (age.days < 1) {
    age.text = listPanelsEnglish().toString(createdAt.toLocalTime().time(), QStringLiteral("h:mm AP"));
    return age;
  }
  age.text = age.days == 1 ? QStringLiteral("1 day ago") : QString::number(age.days) + QStringLiteral(" days ago");
  // The days are already truncated, so 6 days and 23 hours is not overdue, while exactly 7 days
  // is.
  age.overdue = age.days >= kUnpaidOverdueDays;
  return age;
}

QString customersSummaryText(qint64 totalCount, bool purchased) {
  return QString::number(totalCount) + (totalCount == 1 ? QStringLiteral(" customer") : QStringLiteral(" customers")) +
         (purchased ? QStringLiteral(" bought this month") : QStringLiteral(" added this month"));
}

// Trimming only decides whether the name is blank; a name with outer spaces is returned with them.
QString customerNameText(const QString& name) {
  return name.trimmed().isEmpty() ? QStringLiteral("Customer") : name;
}

QString customerOrdersText(qint64 ordersCount) {
  return ordersCount == 1 ? QStringLiteral("1 order this month")
                          : QString::number(ordersCount) + QStringLiteral(" orders this month");
}

std::optional<QString> customerDateText(const std::optional<QDateTime>& createdAt, bool purchased) {
  if (purchased || !createdAt || !createdAt->isValid()) return std::nullopt;
  // The conversion to local time can move the day: 23:30 UTC on 3 March reads "Mar 4" at UTC+1.
  return listPanelsEnglish().toString(createdAt->toLocalTime().date(), QStringLiteral("MMM d"));
}

// ---- Administrator and manager dashboards ----

QString dashboardProfitChangeLabel(double changePercentage) {
  if (changePercentage == 0) return QStringLiteral("Same as last month");
  const QString arrow = changePercentage > 0 ? QStringLiteral("▲") : QStringLiteral("▼");
  const double magnitude = std::abs(changePercentage);
  // Wholeness is tested before rounding: 12 reads "12", while 11.96 reads "12.0". The arrow
  // carries the sign, so only the magnitude is printed.
  const QString shown = magnitude == std::floor(magnitude) ? QString::number(magnitude, 'f', 0)
                                                           : QString::number(std::round(magnitude * 10) / 10, 'f', 1);
  return arrow + QLatin1Char(' ') + shown + QStringLiteral("% vs last month");
}

// ---- The operator's dashboard ----------------------------------------------------------------

QString _changeLabel(double changePercentage) {
  if (changePercentage == 0 || !std::isfinite(changePercentage)) return QStringLiteral("level with last month");
  const QString direction = changePercentage > 0 ? QStringLiteral("up ") : QStringLiteral("down ");
  // One decimal is kept even for whole numbers, unlike the profit card's label.
  return direction + QString::number(std::abs(changePercentage), 'f', 1) + QStringLiteral("% vs last month");
}

QString unpaidInvoicesText(qint64 count) {
  return count == 1 ? QStringLiteral("1 unpaid invoice") : QString::number(count) + QStringLiteral(" unpaid invoices");
}

QString trialsInProgressText(qint64 trials) {
  return trials == 1 ? QStringLiteral("1 trial in progress")
                     : QString::number(trials) + QStringLiteral(" trials in progress");
}

double packageShare(double planMrr, double totalMrr) {
  if (!(totalMrr > 0)) return 0;
  const double share = planMrr / totalMrr;
  // The quotient can still be non-finite with a total above 0, for instance when an infinite MRR
  // is divided by an infinite total.
  return std::isfinite(share) ? share : 0;
}

QString packageShareText(qint64 companies, double share) {
  // Each share is rounded by itself, so the texts need not add up to 100: three equal plans read
  // 33% each.
  double percent = std::round(share * 100);
  if (percent == 0) percent = 0;  // no "-0" from a small negative share
  return QString::number(companies) + (companies == 1 ? QStringLiteral(" company") : QStringLiteral(" companies")) +
         QStringLiteral(" · ") + QString::number(percent, 'f', 0) + QStringLiteral("% of MRR");
}

// ---- The dashboard page and its filter ----

QString dashboardGreetingText(const std::optional<QString>& firstName) {
  const QString name = firstName ? firstName->trimmed() : QString();
  return QStringLiteral("Good Day ") + (name.isEmpty() ? QStringLiteral("there") : name) + QStringLiteral("!");
}

QString dashboardStoreName(const std::optional<QString>& selectedStoreName,
                           const std::optional<QString>& ownStoreName, const std::optional<QString>& companyName) {
  // The order of this list is the order of precedence. With no selected store, an own store "Main
  // " gives "Main" and the company is not looked at.
  for (const std::optional<QString>* name : {&selectedStoreName, &ownStoreName, &companyName})
    if (name->has_value()) return (*name)->trimmed();
  return QStringLiteral("Dashboard");
}

bool dashboardFilterHasChanges(int pickedYear, int pickedMonth, int shownYear, int shownMonth, bool withMonth) {
  // With the year unchanged, going from month 3 to 5 counts as a change only when `withMonth` is
  // true.
  return pickedYear != shownYear || (withMonth && pickedMonth != shownMonth);
}

}  // namespace tavoro::dashboard
