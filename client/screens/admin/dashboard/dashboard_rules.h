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

}  // namespace tavoro::dashboard
