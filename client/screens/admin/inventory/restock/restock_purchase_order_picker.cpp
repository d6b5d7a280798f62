/*
 * Chooses a purchase order in two steps: a search sheet gives a short row, and the id of that row
 * loads the full order. The widget may be destroyed during either wait, so a guarded pointer is
 * checked after both, and a lost widget ends the pick with none. The loaded order is then tested
 * for outstanding lines before it is returned.
 */
#include "screens/admin/inventory/restock/restock_purchase_order_picker.h"

#include "app/services/user_messages.h"
#include "locator.h"
#include "screens/admin/inventory/restock/restock_controller.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/forms/search_picker_sheet.h"

namespace tavoro {

QString RestockPurchaseOrderPicker::nothingLeftText(const QString& reference) {
  return QStringLiteral("Nothing left to receive on ") + reference + u'.';
}

QString RestockPurchaseOrderPicker::unmatchedText(qint64 count, const QString& reference) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" line") : QStringLiteral(" lines")) +
         QStringLiteral(" on ") + reference + QStringLiteral(" could not be matched to your catalog.");
}

QCoro::Task<std::optional<RestockPurchaseOrderDetails>> RestockPurchaseOrderPicker::pick(QWidget* context) {
  QPointer<QWidget> where(context);
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Without a registered AuthState the label falls back to the same default text.
  const QString ordersLabel = auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), QStringLiteral("Purchase Orders"))
                                   : QStringLiteral("Purchase Orders");
  AsyncSearchPickerOptions<RestockPurchaseOrder> options;
  options.title = QStringLiteral("Choose from ") + ordersLabel;
  options.hint = QStringLiteral("Search by reference...");
  options.labelOf = [](const RestockPurchaseOrder& order) { return order.reference; };
  options.subLabelOf = [](const RestockPurchaseOrder& order) { return std::optional<QString>(order.subtitle()); };
  // Holds the guarded pointer and not `context`, because the search may be called after the widget
  // has gone; it then passes on a null pointer instead of a dangling one.
  options.searchFunction = [where](QString keyword) {
    return RestockController::searchPurchaseOrders(QPointer<QObject>(where.data()), std::move(keyword));
  };
  QCoro::Task<std::optional<RestockPurchaseOrder>> picker =
      SearchPickerSheet::showAsync<RestockPurchaseOrder>(context, std::move(options));
  const std::optional<RestockPurchaseOrder> picked = co_await std::move(picker);
  if (!where || !picked) co_return std::nullopt;
  Id id = picked->id;
  QCoro::Task<std::optional<RestockPurchaseOrderDetails>> load =
      RestockController::fetchPurchaseOrder(QPointer<QObject>(where.data()), std::move(id));
  const std::optional<RestockPurchaseOrderDetails> order = co_await std::move(load);
  if (!where || !order) co_return std::nullopt;
  // The loaded order may come without a reference, but the picked row has at least "#", so the
  // messages below have a text to name the order by.
  const QString reference = order->reference.isEmpty() ? picked->reference : order->reference;
  if (order->outstandingItems().isEmpty()) {
    UserMessages::error(nothingLeftText(reference));
    co_return std::nullopt;
  }
  if (const qint64 unusable = order->unusableItemCount(); unusable > 0) {
    UserMessages::error(unmatchedText(unusable, reference));
  }
  // Returned whole: `items` still holds the lines that are not outstanding, so a caller has to go
  // through outstandingItems() to leave them out.
  co_return order;
}

}  // namespace tavoro
