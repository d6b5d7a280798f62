// The dashboard's pure layout and list rules: how the overview cards split into rows by window
// width, which payment methods a list draws and how their rows read, the bar share of a drill
// row and when a phone sheet counts as expanded. The views read them; nothing here draws.
#pragma once

#include "screens/admin/dashboard/dashboard_models.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tavoro::dashboard {

// A window at least this wide (logical px) lays the dashboard out as a tablet; narrower as a phone.
inline constexpr int kWideWindowWidth = 768;
inline constexpr int kOverviewRowHeight = 70;
inline constexpr int kCashierRowHeight = 92;
inline constexpr int kStripSpacing = 10;  // between the cards of a phone strip

bool isWideWindow(int windowWidth);

// The card counts of the overview's rows (`_splitRows`): on a wide window fewer than five cards
// stay in one row; otherwise the first row takes ceil(n / 2) and the second the rest. No cards:
// no rows; a row is never empty.
QList<int> _splitRows(int cardCount, bool wide);

// A phone strip's card width: two cards and the gap fill the visible width; never negative.
int stripCardWidth(int availableWidth);

// The methods a payment list draws: those that sold (total above 0) in the order received; else
// the first named "cash" in any case, as received; else a made-up "Cash" at 0. Never empty.
std::vector<DashboardPaymentMethod> _visibleDashboardPaymentMethods(const std::vector<DashboardPaymentMethod>& methods);
std::vector<CashierDashboardPaymentMethod> _visibleCashierPaymentMethods(
    const std::vector<CashierDashboardPaymentMethod>& methods);

// A payment method row's colour by its position (the seventh takes the first again).
QColor paymentMethodColor(int position);
// The row's bar: the server's percentage / 100 within 0..1 (0 for a value that is not a number).
double paymentMethodBarFill(double percentage);
// The row's share text: one decimal and "%".
QString paymentMethodPercentText(double percentage);
// The list's total line, "Total " + money; none unless the total is above 0.
std::optional<QString> paymentTotalText(double total);

// An order row's count line: "1 item", else "N items".
QString orderItemsText(qint64 count);
// An order row's customer line: the name as received, "Walk-in customer" without one.
QString orderCustomerText(const std::optional<QString>& customerName);

// A drill row's bar share: amount / largest within 0..1; 0 when the largest is not above 0.
double barShare(double amount, double largest);

// A phone sheet is expanded once it reaches 99.5 % of the available height.
inline constexpr double kSheetExpandedFraction = 0.995;
bool isSheetExpanded(double sizeFraction);

// ---- The year's panels: overall sales, month profit, revenue and profit ----------------------

// The sheet's subtitle of a year's panel: "Jan–Dec 2025".
QString yearRangeSubtitle(int year);

// The overall sales' month is empty with no orders and a total of exactly 0: it opens nothing.
bool isEmptySalesMonth(const DashboardOverallSalesMonth& month);
// "No sales in 2025 yet."
QString noSalesInYearText(int year);

// An amount as its money text shows it, rounded to cents; a negative zero reads 0.
double shownAmount(double amount);
// The money text of a signed amount ("₱ -12.00"), never a negative zero.
QString signedMoneyText(double amount);
// Below 0 once rounded to cents: drawn as a loss.
bool isLossAmount(double amount);

// The colours a statement's texts take; the views map them to the theme's colours.
enum class StatementTone { primary, secondary, loss };

// How one line of the month's statement reads (`_line`): the amount with "− " (U+2212 and a
// blank) before its absolute value when the line is `negative` or the amount is below 0, else
// bare; bold when emphasised. The label is secondary when indented, else primary; the amount is
// loss red when emphasised and below 0, else as the label.
struct StatementLineLook {
  QString amount;
  bool bold = false;
  StatementTone labelTone = StatementTone::primary;
  StatementTone amountTone = StatementTone::primary;
};
StatementLineLook statementLine(double amount, bool emphasised, bool indented, bool negative);
// The line's margin: one decimal and "% margin" ("32.5% margin").
QString statementMarginText(double margin);
// The statement's heading "MMMM y" in English ("March 2025"); none unless the month is 1 to 12.
std::optional<QString> monthProfitHeading(qint64 year, qint64 month);

// The revenue and profit month is empty with a revenue and a net profit of exactly 0: it opens
// nothing and shows no margin.
bool isEmptyProfitMonth(const DashboardRevenueProfitMonth& month);
// A loss month: its net profit is below 0 once rounded to cents (its profit bar stays empty).
bool isLossMonth(const DashboardRevenueProfitMonth& month);
// A month's two bar fills against the year's best revenue (`barShare`): the revenue's, and the
// net profit's, which stays 0 for a loss month.
struct RevenueProfitBars {
  double revenue = 0;
  double profit = 0;
};
RevenueProfitBars revenueProfitBars(const DashboardRevenueProfitMonth& month, double busiestRevenue);
// A month's net margin: one decimal and "%" ("18.4%", "-12.0%").
QString netMarginText(double margin);
// "Revenue " + the money text.
QString revenueText(double revenue);
// "No figures for 2025 yet."
QString noFiguresForYearText(int year);

// ---- Stock alert panels (low stock, out of stock) ------------------------------------------------

// The two alert kinds: variants running low and variants with none left.
enum class StockAlert { lowStock, outOfStock };

// "Low Stock Items", "Out of Stocks".
QString stockAlertTitle(StockAlert kind);
// "Nothing is running low.", "Nothing is out of stock.".
QString stockAlertEmptyMessage(StockAlert kind);
// The summary's count: "1 item" or "N items", then " running low" / " unavailable".
QString stockAlertCountLabel(StockAlert kind, qint64 count);
// "showing N" while the server counts more variants than the N loaded; none otherwise.
std::optional<QString> stockAlertShowingText(qint64 total, qint64 loaded);
// Whole numbers, half away from zero (2.5 → 3); 0 for a value that is not finite.
qint64 stockWholeNumber(double value);
// A row's quantity: the rounded quantity and " left" for low stock; "None left" out of stock.
QString stockQuantityText(StockAlert kind, double quantity);
// The quantity's colour: amber for low stock, red out of stock, each at 4.5:1 or better on the
// panel in its theme (light: 0xFFB45309 and 0xFFC62828 on white; dark: 0xFFFFA000 and 0xFFEF5350
// on 0xFF1E1E1E).
QColor stockQuantityColor(StockAlert kind, bool dark);
// "Reorder at N" (rounded) when the reorder point is above 0; none otherwise.
std::optional<QString> stockReorderText(double reorderPoint);
// The SKU line: the trimmed SKU; none when blank.
std::optional<QString> stockSkuText(const std::optional<QString>& sku);
// The last page of a load after page `page` brought `received` variants to the `loadedBefore` of
// the earlier pages: this page when it brought none (a server over-reporting its total gets no
// further requests) or when the variants reach `total`; else the next page. A page short of 100
// does not end paging by itself.
qint64 stockAlertLastPage(qint64 page, qint64 loadedBefore, qint64 received, qint64 total);

// ---- Top products, unpaid orders and month customers panels ----

// "showing N" when fewer than `total` rows arrived; none otherwise.
std::optional<QString> showingText(qint64 total, qint64 arrived);

// Top products: "240 products · showing 100" when fewer items arrived than the month's count;
// else "1 product sold" or "N products sold" (0 takes the plural).
QString topProductsSummaryText(qint64 totalCount, qint64 arrived);
// The units rounded to a whole number + " sold" (2.6 reads "3 sold").
QString topProductUnitsText(double unitsSold);

// Unpaid orders: "1 order awaiting payment", else "N orders awaiting payment".
QString unpaidOrdersSummaryText(qint64 totalCount);
// The row's second line: the trimmed customer name when not blank, then the items, " · " between.
QString unpaidOrderLine(const std::optional<QString>& customerName, qint64 itemsCount);
// An order's age at `now`: whole days from `createdAt` (24 h each, truncated). Under one day,
// also for a time in the future, the creation time as "h:mm AP" in the machine's zone; else
// "1 day ago" or "N days ago". Overdue (drawn red) from 7 days.
inline constexpr qint64 kUnpaidOverdueDays = 7;
struct UnpaidOrderAge {
  qint64 days = 0;
  QString text;
  bool overdue = false;
};
UnpaidOrderAge unpaidOrderAge(const QDateTime& createdAt, const QDateTime& now);

// Month customers: "N customer(s)" then " bought this month" on the purchased basis, else
// " added this month".
QString customersSummaryText(qint64 totalCount, bool purchased);
// The name, "Customer" when it is blank.
QString customerNameText(const QString& name);
// "1 order this month", else "N orders this month".
QString customerOrdersText(qint64 ordersCount);
// The creation date "MMM d" in the machine's zone, only on the added basis and with a time.
std::optional<QString> customerDateText(const std::optional<QDateTime>& createdAt, bool purchased);

// ---- Administrator and manager dashboards ----

// The net profit card's sub-line from the month's change percentage: "Same as last month" at
// exactly 0; otherwise "▲" (above 0) or "▼", the magnitude with no decimals when whole and else
// one decimal rounded half away from zero, and "% vs last month" ("▼ 3.5% vs last month"). A tiny
// change keeps its arrow ("▼ 0.0% vs last month" for −0.04).
QString dashboardProfitChangeLabel(double changePercentage);

// ---- The operator's dashboard ----------------------------------------------------------------

// The change of this month's collections against the last: "level with last month" at 0 (and for
// a value that is not finite, which says nothing); otherwise "up" or "down", the magnitude with
// one decimal, and "% vs last month" ("down 4.0% vs last month").
QString _changeLabel(double changePercentage);
// "1 unpaid invoice", else "N unpaid invoices".
QString unpaidInvoicesText(qint64 count);
// "1 trial in progress", else "N trials in progress".
QString trialsInProgressText(qint64 trials);
// A plan's share of the MRR: its MRR / the total MRR when the total is above 0, else 0. Not
// clamped: a plan above the total has a share above 1 (its bar is full, its text above 100 %).
double packageShare(double planMrr, double totalMrr);
// "1 company · 40% of MRR" or "N companies · …": the share × 100 rounded to a whole number.
QString packageShareText(qint64 companies, double share);

// ---- The dashboard page and its filter ----

// The greeting: "Good Day " + the trimmed first name + "!"; "there" without a name or with a
// blank one.
QString dashboardGreetingText(const std::optional<QString>& firstName);
// The app bar's title: the first name that exists of the selected store, the user's own store
// and the company, trimmed; "Dashboard" when none exists. A blank name exists: it gives an empty
// title and the later ones are not tried.
QString dashboardStoreName(const std::optional<QString>& selectedStoreName,
                           const std::optional<QString>& ownStoreName, const std::optional<QString>& companyName);
// Whether the filter's pick differs from what the dashboard shows; the month counts only with
// the month filter.
bool dashboardFilterHasChanges(int pickedYear, int pickedMonth, int shownYear, int shownMonth, bool withMonth);

}  // namespace tavoro::dashboard
