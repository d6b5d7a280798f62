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

}  // namespace tavoro::dashboard
