#include "shared/helpers/order_rules.h"

#include <QHash>
#include <QLocale>

#include <cmath>

#include "app/helpers/app_clock.h"
#include "locator.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

const QString kOrderRulesEmDash = QStringLiteral("\u2014");

// A whole number without decimals; else the shortest decimal that reads back as the value.
QString orderQuantityText(double value) {
  if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.0e15)
    return QString::number(static_cast<qint64>(value));
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

qint64 companyDaysSince(const QDateTime& instant) {
  const QDate day = TextHelper::toCompanyTime(instant).date();
  const QDate today = TextHelper::toCompanyTime(AppClock::now()).date();
  return day.daysTo(today);
}

bool OrderStatusInfo::isVoidedOrRefunded() const {
  const QString word = raw.toLower();
  return word == QLatin1String("voided") || word == QLatin1String("refunded");
}

OrderStatusInfo OrderStatusInfo::fromRaw(const std::optional<QString>& status) {
  const QString trimmed = status ? status->trimmed() : QString();
  if (trimmed.isEmpty()) return {QStringLiteral("unknown"), QStringLiteral("Unknown"), StatusTone::neutral};
  return {trimmed, StatusPalette::formatLabel(trimmed), StatusPalette::fromLabel(trimmed)};
}

QString orderReceiptActionTypeText(OrderReceiptActionType type) {
  switch (type) {
    case OrderReceiptActionType::voidOrder:
      return QStringLiteral("OrderReceiptActionType.voidOrder");
    case OrderReceiptActionType::refund:
      return QStringLiteral("OrderReceiptActionType.refund");
    case OrderReceiptActionType::none:
      break;
  }
  return QStringLiteral("OrderReceiptActionType.none");
}

bool orderIsVoidedOrRefunded(const Order* order) {
  return order && OrderStatusInfo::fromRaw(order->status).isVoidedOrRefunded();
}

OrderReceiptActionType orderReceiptActionType(const Order* order) {
  if (!order || !order->createdAt || !order->createdAt->isValid()) return OrderReceiptActionType::none;
  const qint64 days = companyDaysSince(*order->createdAt);
  if (days == 0) return OrderReceiptActionType::voidOrder;
  if (days >= 1 && days <= 7) return OrderReceiptActionType::refund;
  return OrderReceiptActionType::none;
}

QString orderDayGroupLabel(const std::optional<QDateTime>& createdAt) {
  if (!createdAt || !createdAt->isValid()) return QStringLiteral("Unknown");
  const qint64 days = companyDaysSince(*createdAt);
  if (days == 0) return QStringLiteral("Today");
  if (days == 1) return QStringLiteral("Yesterday");
  return QLocale(QLocale::English, QLocale::UnitedStates)
      .toString(TextHelper::toCompanyTime(*createdAt).date(), QStringLiteral("MMM d, yyyy"));
}

QList<OrderListEntry> buildOrderListItems(const QList<Order>& orders) {
  QStringList headings;
  QHash<QString, QList<qsizetype>> groups;
  for (qsizetype row = 0; row < orders.size(); ++row) {
    const QString heading = orderDayGroupLabel(orders.at(row).createdAt);
    auto group = groups.find(heading);
    if (group == groups.end()) {
      headings << heading;
      group = groups.insert(heading, {});
    }
    group->append(row);
  }
  QList<OrderListEntry> entries;
  entries.reserve(orders.size() + headings.size());
  for (const QString& heading : headings) {
    entries.append(OrderListEntry{heading, -1});
    for (qsizetype row : groups.value(heading)) entries.append(OrderListEntry{QString(), row});
  }
  return entries;
}

QString orderRecordLabel() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString label =
      (auth ? auth->moduleLabel(QStringLiteral("orders"), QStringLiteral("Orders")) : QStringLiteral("Orders")).trimmed();
  if (label.isEmpty()) return QStringLiteral("Order");
  if (label.size() == 1) return label;
  if (label.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) &&
      !label.endsWith(QLatin1String("ss"), Qt::CaseInsensitive))
    return label.chopped(1);
  return label;
}

QString orderRecordWord() { return orderRecordLabel().toLower(); }

QStringList orderItemLabelsGroupedByName(const Order& order) {
  if (!order.items) return {};
  QStringList keys;
  QHash<QString, double> totals;
  for (const OrderItem& item : *order.items) {
    const QString shown = item.displayName().trimmed();
    if (shown.isEmpty() || shown == kOrderRulesEmDash) continue;
    const QString key = item.fullDisplayName();
    const double quantity = item.quantity ? static_cast<double>(*item.quantity) : 1.0;
    if (!totals.contains(key)) keys << key;
    totals[key] += quantity;
  }
  QStringList out;
  out.reserve(keys.size());
  for (const QString& key : keys) out << orderQuantityText(totals.value(key)) + QStringLiteral(" x ") + key;
  return out;
}

std::optional<QString> orderLineCountLabel(const Order& order) {
  if (!order.items) return std::nullopt;
  const qsizetype count = qsizetype(order.items->size());
  return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString kitchenCustomerDisplay(const Order& order) {
  const QString name = order.customer && order.customer->name ? order.customer->name->trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("Walk-in") : name;
}

}  // namespace tavoro
