#pragma once
// The phone queue's rows: one card per order of the controller's active list. The rows follow
// the controller: a page appended inserts only its rows, any other change (a load, a tab switch,
// an order moved between the lists) resets them.
//
// A card answers "kitchen_card_<id>" as its automation id, its texts in reading order as its
// accessible name ("ORD-41, Ana Cruz, 09:15 AM, Pending, 2 items") and its reference for keyboard
// search.
#include <QAbstractListModel>
#include <QColor>
#include <QPointer>
#include <QString>

#include "shared/models/order_models.h"

namespace tavoro {

class KitchenController;

// What one card shows.
struct KitchenCardData {
  QString reference;  // "—" only when the order has none; a blank one stays blank
  QString customer;   // `kitchenCustomerDisplay`
  QString time;       // "hh:mm a" in company time; empty without a creation time
  QString statusLabel;
  QColor statusColor;
  QString itemCount;  // "1 item", "3 items": the lines the tab counts

  static KitchenCardData fromOrder(const Order& order, bool completed);
  // The texts in reading order, joined by commas (empty ones left out).
  QString accessibleText() const;
};

class KitchenOrderListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Roles { cardRole = Qt::UserRole + 16 };  // KitchenCardData

  explicit KitchenOrderListModel(KitchenController* controller, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QHash<int, QByteArray> roleNames() const override;

  KitchenController* controller() const { return _controller; }
  // The order of a row; null outside the list.
  const Order* orderAt(int row) const;

 private:
  void _reset();
  void _appended(qsizetype first, qsizetype count);

  QPointer<KitchenController> _controller;
  int _count = 0;
};

}  // namespace tavoro

Q_DECLARE_METATYPE(tavoro::KitchenCardData)
