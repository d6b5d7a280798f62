#include "screens/admin/dashboard/dashboard_rules.h"

#include "shared/helpers/format_helper.h"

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
  return qint64(std::llround(std::clamp(value, -1e15, 1e15)));
}

QString stockQuantityText(StockAlert kind, double quantity) {
  if (kind == StockAlert::outOfStock) return QStringLiteral("None left");
  return QString::number(stockWholeNumber(quantity)) + QStringLiteral(" left");
}

QColor stockQuantityColor(StockAlert kind) {
  return QColor::fromRgb(kind == StockAlert::lowStock ? 0xFFFFA000 : 0xFFE53935);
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

qint64 stockAlertLastPage(qint64 page, qint64 loadedBefore, qint64 received, qint64 total) {
  if (received <= 0 || loadedBefore + received >= total) return page;
  return page + 1;
}

}  // namespace tavoro::dashboard
