/*
 * Serves the controller's active orders as list rows without copying the list: the model stores
 * just `_count`, the number of rows it has announced, and reads the orders from the controller on
 * demand. `ordersReset` and `ordersAppended` lead to `_reset` and `_appended`, which keep `_count`
 * in step. `data` and `flags` reach an order through `orderAt`, so a row without an order yields
 * an empty value and no flags.
 */
#include "screens/admin/kitchen/widgets/kitchen_order_list_model.h"

#include "screens/admin/kitchen/kitchen_controller.h"
#include "screens/admin/kitchen/kitchen_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/lists/paginated_list_model.h"

namespace tavoro {

// The status comes from `completed`, which `data` takes from the active tab, not from the order;
// the same flag decides which lines are counted. A count of 0 reads "0 items".
KitchenCardData KitchenCardData::fromOrder(const Order& order, bool completed) {
  KitchenCardData card;
  card.reference = order.reference.value_or(QStringLiteral("\u2014"));
  card.customer = kitchenCustomerDisplay(order);
  card.time = FormatHelper::time(order.createdAt);
  const KitchenOrderStatusInfo status = KitchenOrderStatusInfo::fromCompleted(completed);
  card.statusLabel = status.label;
  card.statusColor = status.color;
  const int count = kitchenVisibleItemCount(order, completed);
  card.itemCount = QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
  return card;
}

QString KitchenCardData::accessibleText() const {
  QStringList parts;
  // The trim only tests for blankness: a text of spaces is dropped, while a kept one is joined
  // with its own spaces intact.
  for (const QString& text : {reference, customer, time, statusLabel, itemCount})
    if (!text.trimmed().isEmpty()) parts << text;
  return parts.join(QStringLiteral(", "));
}

KitchenOrderListModel::KitchenOrderListModel(KitchenController* controller, QObject* parent)
    : QAbstractListModel(parent), _controller(controller) {
  // Without a controller the model stays at 0 rows for good.
  if (!controller) return;
  _count = int(controller->orders().size());
  connect(controller, &KitchenController::ordersReset, this, &KitchenOrderListModel::_reset);
  connect(controller, &KitchenController::ordersAppended, this, &KitchenOrderListModel::_appended);
}

int KitchenOrderListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _count; }

const Order* KitchenOrderListModel::orderAt(int row) const {
  // Both bounds matter: between a change of the controller's list and its signal, `_count` may
  // still be the old, larger number. The pointer leads into the controller's list, so use it at
  // once and don't store it.
  if (!_controller || row < 0 || row >= _count || row >= _controller->orders().size()) return nullptr;
  return &_controller->orders().at(row);
}

QVariant KitchenOrderListModel::data(const QModelIndex& index, int role) const {
  const Order* order = index.isValid() ? orderAt(index.row()) : nullptr;
  if (!order) return {};
  switch (role) {
    // `orderAt` has returned an order, which proves that `_controller` is alive here.
    case cardRole: return QVariant::fromValue(KitchenCardData::fromOrder(*order, _controller->completedTabActive()));
    case Qt::DisplayRole: return order->reference.value_or(QString());
    case Qt::AccessibleTextRole:
      return KitchenCardData::fromOrder(*order, _controller->completedTabActive()).accessibleText();
    case ListRoles::automationId: return QStringLiteral("kitchen_card_") + order->id.toText();
    default: return {};
  }
}

Qt::ItemFlags KitchenOrderListModel::flags(const QModelIndex& index) const {
  return orderAt(index.row()) ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QHash<int, QByteArray> KitchenOrderListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names.insert(ListRoles::automationId, QByteArrayLiteral("automationId"));
  names.insert(cardRole, QByteArrayLiteral("card"));
  return names;
}

void KitchenOrderListModel::_reset() {
  beginResetModel();
  // The pointer reads null once the controller is destroyed, and the model then becomes empty.
  _count = _controller ? int(_controller->orders().size()) : 0;
  endResetModel();
}

void KitchenOrderListModel::_appended(qsizetype first, qsizetype count) {
  // Rows this model has not announced yet, or a gap, mean it lost track: start again.
  if (!_controller || first != _count || first + count != _controller->orders().size()) {
    _reset();
    return;
  }
  // With 20 rows announced, `first` 20 and `count` 10 against 30 orders insert rows 20 to 29; the
  // last index is inclusive. `_count` has to change between the begin and end calls, as Qt's model
  // protocol requires.
  beginInsertRows({}, int(first), int(first + count - 1));
  _count = int(first + count);
  endInsertRows();
}

}  // namespace tavoro
