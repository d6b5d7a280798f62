// The rows of the phone order lists: the loaded orders under their day headings
// (`buildOrderListItems`), a heading row or an order card per entry. The rows follow the list
// controller: a page appended inserts only the new rows (an order joining a day already shown
// goes in under that day), a replaced order changes its one row, anything else resets.
//
// A card row answers "order_card_<id>" as its automation id, its texts in reading order as its
// accessible name ("ORD-1001, Walk-in, 10:30 AM, ₱120.00, Paid, 2 items") and the reference for
// keyboard search; a heading row answers "order_heading_<i>" and its text, and is not selectable.
#pragma once

#include <QAbstractListModel>
#include <QPointer>

#include <optional>

#include "app/config/status_palette.h"
#include "shared/lists/paginated_list_model.h"
#include "screens/admin/orders/orders_controller.h"
#include "shared/helpers/order_rules.h"

namespace tavoro {

// What one order card shows.
struct OrderCardData {
  QString reference;               // "—" only when missing; a blank reference stays blank
  QString customer;                // the trimmed name, or "Walk-in"
  QString time;                    // "hh:mm a" in company time; empty without a creation time
  std::optional<QString> total;    // in the company currency; none when the list hides totals
  QString statusLabel;
  StatusTone statusTone = StatusTone::neutral;
  std::optional<QString> lineCount;  // "1 item", "3 items"; none when the order carries no lines

  static OrderCardData fromOrder(const Order& order, bool showTotal);
  // The texts in reading order, joined by commas.
  QString accessibleText() const;
};

class OrderListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles {
    isHeadingRole = Qt::UserRole + 16,  // bool
    headingRole,                        // QString
    cardRole,                           // OrderCardData
  };

  OrderListModel(OrdersController* controller, bool showTotals, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

  OrdersController* controller() const { return _controller; }
  const QList<OrderListEntry>& entries() const { return _entries; }
  // The order of a card row; null for a heading or outside the list.
  const Order* orderAt(int row) const;
  bool showsTotals() const { return _showTotals; }

 private:
  void _reset();
  void _appended();
  void _replaced(qsizetype orderRow);

  QPointer<OrdersController> _controller;
  bool _showTotals;
  QList<OrderListEntry> _entries;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::OrderCardData)
