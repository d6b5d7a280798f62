#include "screens/admin/inventory/restock/restock_purchase_order_picker.h"

#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/forms/search_picker_sheet.h"

namespace tavoro {

QCoro::Task<std::optional<RestockPurchaseOrderDetails>> RestockPurchaseOrderPicker::pick(QWidget* context) {
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString ordersLabel = auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), QStringLiteral("Purchase Orders"))
                                   : QStringLiteral("Purchase Orders");
  AsyncSearchPickerOptions<RestockPurchaseOrder> options;
  options.title = QStringLiteral("Choose from ") + ordersLabel;
  options.hint = QStringLiteral("Search by reference...");
  options.labelOf = [](const RestockPurchaseOrder& order) { return order.reference; };
  options.searchFunction = [](QString) -> QCoro::Task<QList<RestockPurchaseOrder>> { co_return {}; };
  options.subtitleBuilder = [] {
    return std::optional<QString>(QStringLiteral("Purchase orders cannot be chosen here yet."));
  };
  // No order is ever listed, so none is picked and none loaded.
  (void)co_await SearchPickerSheet::showAsync<RestockPurchaseOrder>(context, std::move(options));
  co_return std::nullopt;
}

}  // namespace tavoro
