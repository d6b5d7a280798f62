#pragma once
// How the orders, kitchen and customers areas read an order: its status as a label and tone, the
// after-sale action its age still allows, the day heading of the phone list, the store's word
// for one order, and the one-cell summary of its lines.
//
// Days are company calendar days: the date part of the instant in company time (UTC plus the
// company's fixed offset), "today" being the company date of AppClock's instant. Server times
// without a zone are UTC (the models parse them so).
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/config/status_palette.h"
#include "shared/models/order_models.h"

namespace tavoro {

// Whole company calendar days from the instant's company date to today's: 0 the same company
// day, 1 the day after, negative for an instant dated after today. The instant must be valid.
qint64 companyDaysSince(const QDateTime& instant);

struct OrderStatusInfo {
  QString raw;    // the status trimmed; "unknown" when missing or blank
  QString label;  // StatusPalette::formatLabel of it; "Unknown" when missing or blank
  StatusTone tone = StatusTone::neutral;

  // "voided" or "refunded" in any letter case; "void" and "cancelled" are not.
  bool isVoidedOrRefunded() const;

  static OrderStatusInfo fromRaw(const std::optional<QString>& status);
};

enum class OrderReceiptActionType { voidOrder, refund, none };

// "OrderReceiptActionType.voidOrder", ".refund", ".none".
QString orderReceiptActionTypeText(OrderReceiptActionType type);

// False without an order; else whether its "status" reads voided or refunded.
bool orderIsVoidedOrRefunded(const Order* order);

// By age alone (the status is not read): void on the company day of creation, refund from the
// next company day through the 7th after it, none after that, for an order dated after today
// and for one without a creation time.
OrderReceiptActionType orderReceiptActionType(const Order* order);

// "Today", "Yesterday", else the company date as "MMM d, yyyy"; "Unknown" without a time.
QString orderDayGroupLabel(const std::optional<QDateTime>& createdAt);

// One row of the phone list: a day heading, or the order at `orderRow` of the list it was built
// from.
struct OrderListEntry {
  QString heading;
  qsizetype orderRow = -1;

  bool isHeading() const { return orderRow < 0; }
  friend bool operator==(const OrderListEntry&, const OrderListEntry&) = default;
};

// Orders grouped under their day headings: groups in the order their heading first appears, each
// heading followed by its orders in list order (a sorted list still shows each day once).
QList<OrderListEntry> buildOrderListItems(const QList<Order>& orders);

// The store's word for one order: its label of the "orders" module (default "Orders"), trimmed,
// without a final "s" unless it ends in "ss"; "Order" when blank.
QString orderRecordLabel();
// orderRecordLabel lower-cased.
QString orderRecordWord();

// "2 x Latte", one text per full display name in first-appearance order, quantities added up (a
// missing quantity counts 1); lines whose display name is blank or "—" are left out.
QStringList orderItemLabelsGroupedByName(const Order& order);

// The count of the order's lines for its card: "1 item", "0 items", "3 items"; none when the
// order carries no lines.
std::optional<QString> orderLineCountLabel(const Order& order);

// The customer's trimmed name; "Walk-in" without a customer or with a blank name.
QString kitchenCustomerDisplay(const Order& order);

}  // namespace tavoro
