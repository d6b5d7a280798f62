#include "screens/admin/orders/widgets/order_list_model.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

OrderCardData OrderCardData::fromOrder(const Order& order, bool showTotal) {
  OrderCardData card;
  card.reference = order.reference.value_or(QStringLiteral("\u2014"));
  card.customer = kitchenCustomerDisplay(order);
  card.time = order.createdAt ? FormatHelper::time(order.createdAt) : QString();
  if (showTotal) card.total = FormatHelper::currency(order.total.value_or(0));
  const OrderStatusInfo status = OrderStatusInfo::fromRaw(order.status);
  card.statusLabel = status.label;
  card.statusTone = status.tone;
  card.lineCount = orderLineCountLabel(order);
  return card;
}

QString OrderCardData::accessibleText() const {
  QStringList parts;
  for (const QString& text : {reference, customer, time, total.value_or(QString()), statusLabel, lineCount.value_or(QString())})
    if (!text.trimmed().isEmpty()) parts << text;
  return parts.join(QStringLiteral(", "));
}

OrderListModel::OrderListModel(OrdersController* controller, bool showTotals, QObject* parent)
    : QAbstractListModel(parent), _controller(controller), _showTotals(showTotals) {
  if (controller) {
    _entries = buildOrderListItems(controller->orders());
    connect(controller, &PaginatedListControllerBase::itemsReset, this, &OrderListModel::_reset);
    connect(controller, &PaginatedListControllerBase::itemPrepended, this, &OrderListModel::_reset);
    connect(controller, &PaginatedListControllerBase::itemsAppended, this, &OrderListModel::_appended);
    connect(controller, &PaginatedListControllerBase::itemReplaced, this, &OrderListModel::_replaced);
  }
}

int OrderListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_entries.size()); }

const Order* OrderListModel::orderAt(int row) const {
  if (!_controller || row < 0 || row >= _entries.size()) return nullptr;
  const qsizetype orderRow = _entries.at(row).orderRow;
  if (orderRow < 0 || orderRow >= _controller->orders().size()) return nullptr;
  return &_controller->orders().at(orderRow);
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _entries.size()) return {};
  const OrderListEntry& entry = _entries.at(index.row());
  if (entry.isHeading()) {
    switch (role) {
      case isHeadingRole: return true;
      case headingRole:
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole: return entry.heading;
      case ListRoles::automationId: return QStringLiteral("order_heading_%1").arg(index.row());
      default: return {};
    }
  }
  const Order* order = orderAt(index.row());
  if (!order) return {};
  switch (role) {
    case isHeadingRole: return false;
    case cardRole: return QVariant::fromValue(OrderCardData::fromOrder(*order, _showTotals));
    case Qt::DisplayRole: return order->reference.value_or(QString());
    case Qt::AccessibleTextRole: return OrderCardData::fromOrder(*order, _showTotals).accessibleText();
    case ListRoles::automationId: return QStringLiteral("order_card_") + order->id.toText();
    default: return {};
  }
}

Qt::ItemFlags OrderListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= _entries.size()) return Qt::NoItemFlags;
  // Headings only show: the keyboard and clicks pass them by.
  return _entries.at(index.row()).isHeading() ? Qt::NoItemFlags : Qt::ItemIsEnabled;
}

QHash<int, QByteArray> OrderListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(isHeadingRole, QByteArrayLiteral("isHeading"));
  names.insert(headingRole, QByteArrayLiteral("heading"));
  names.insert(cardRole, QByteArrayLiteral("card"));
  return names;
}

void OrderListModel::_reset() {
  beginResetModel();
  _entries = _controller ? buildOrderListItems(_controller->orders()) : QList<OrderListEntry>{};
  endResetModel();
}

// Orders appended at the end keep the entries shown in their order: old groups keep their place
// and their orders, the new orders go in at the end of their day's group and new days after the
// old ones. So the new entries are the old ones with runs inserted, and only those runs are
// announced. A heading that reads otherwise now (the company day turned) resets the list.
void OrderListModel::_appended() {
  if (!_controller) return;
  const QList<OrderListEntry> wanted = buildOrderListItems(_controller->orders());
  qsizetype matched = 0;
  for (const OrderListEntry& entry : wanted) {
    if (matched < _entries.size() && _entries.at(matched) == entry) ++matched;
  }
  if (matched != _entries.size()) {
    _reset();
    return;
  }
  qsizetype at = 0;
  while (at < wanted.size()) {
    if (at < _entries.size() && _entries.at(at) == wanted.at(at)) {
      ++at;
      continue;
    }
    // A run of new entries up to the next old one (or the end).
    qsizetype end = at;
    const bool oldLeft = at < _entries.size();
    while (end < wanted.size() && !(oldLeft && wanted.at(end) == _entries.at(at))) ++end;
    beginInsertRows({}, int(at), int(end - 1));
    _entries.insert(at, end - at, OrderListEntry{});
    for (qsizetype i = at; i < end; ++i) _entries[i] = wanted.at(i);
    endInsertRows();
    at = end;
  }
}

void OrderListModel::_replaced(qsizetype orderRow) {
  if (!_controller) return;
  // The replacement may carry another day: then the groups change and the list resets.
  if (buildOrderListItems(_controller->orders()) != _entries) {
    _reset();
    return;
  }
  for (qsizetype row = 0; row < _entries.size(); ++row) {
    if (_entries.at(row).orderRow != orderRow) continue;
    const QModelIndex changed = index(int(row));
    emit dataChanged(changed, changed);
    return;
  }
}

}  // namespace tavoro
