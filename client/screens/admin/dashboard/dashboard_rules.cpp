#include "screens/admin/dashboard/dashboard_rules.h"

#include "shared/helpers/format_helper.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavoro::dashboard {

namespace {

template <typename Method>
std::vector<Method> visibleMethods(const std::vector<Method>& methods) {
  std::vector<Method> sold;
  for (const Method& method : methods)
    if (method.total > 0) sold.push_back(method);
  if (!sold.empty()) return sold;
  for (const Method& method : methods)
    if (method.paymentMethod.toLower() == QLatin1String("cash")) return {method};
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
  const int first = (cardCount + 1) / 2;
  if (cardCount - first == 0) return {first};
  return {first, cardCount - first};
}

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
  return QColor::fromRgb(colors[size_t(((position % count) + count) % count)]);
}

double paymentMethodBarFill(double percentage) {
  if (!std::isfinite(percentage)) return percentage > 0 ? 1.0 : 0.0;
  return std::clamp(percentage / 100.0, 0.0, 1.0);
}

QString paymentMethodPercentText(double percentage) {
  return QString::number(percentage, 'f', 1) + QLatin1Char('%');
}

std::optional<QString> paymentTotalText(double total) {
  if (!(total > 0)) return std::nullopt;
  return QStringLiteral("Total ") + FormatHelper::currency(total);
}

QString orderItemsText(qint64 count) {
  return count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
}

QString orderCustomerText(const std::optional<QString>& customerName) {
  return customerName.value_or(QStringLiteral("Walk-in customer"));
}

double barShare(double amount, double largest) {
  if (!(largest > 0) || !std::isfinite(largest) || std::isnan(amount)) return 0;
  return std::clamp(amount / largest, 0.0, 1.0);
}

bool isSheetExpanded(double sizeFraction) { return sizeFraction >= kSheetExpandedFraction; }

// ---- Top products, unpaid orders and month customers panels ----

namespace {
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
  const qint64 elapsed = createdAt.msecsTo(now);
  UnpaidOrderAge age;
  age.days = elapsed > 0 ? elapsed / kDayMs : 0;
  if (age.days < 1) {
    age.text = listPanelsEnglish().toString(createdAt.toLocalTime().time(), QStringLiteral("h:mm AP"));
    return age;
  }
  age.text = age.days == 1 ? QStringLiteral("1 day ago") : QString::number(age.days) + QStringLiteral(" days ago");
  age.overdue = age.days >= kUnpaidOverdueDays;
  return age;
}

QString customersSummaryText(qint64 totalCount, bool purchased) {
  return QString::number(totalCount) + (totalCount == 1 ? QStringLiteral(" customer") : QStringLiteral(" customers")) +
         (purchased ? QStringLiteral(" bought this month") : QStringLiteral(" added this month"));
}

QString customerNameText(const QString& name) {
  return name.trimmed().isEmpty() ? QStringLiteral("Customer") : name;
}

QString customerOrdersText(qint64 ordersCount) {
  return ordersCount == 1 ? QStringLiteral("1 order this month")
                          : QString::number(ordersCount) + QStringLiteral(" orders this month");
}

std::optional<QString> customerDateText(const std::optional<QDateTime>& createdAt, bool purchased) {
  if (purchased || !createdAt || !createdAt->isValid()) return std::nullopt;
  return listPanelsEnglish().toString(createdAt->toLocalTime().date(), QStringLiteral("MMM d"));
}

}  // namespace tavoro::dashboard
