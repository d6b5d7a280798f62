/*
 * Turns the prepared withdrawal into a JSON body and posts it through the shared stock operation
 * call; building is separate from sending, so a bad line is found before any request.
 */
#include "screens/admin/inventory/withdraw/withdraw_api.h"

#include "app/interceptor/api/api_response.h"
#include "screens/admin/inventory/restock/restock_models.h"
#include "screens/admin/inventory/stock_operation_api.h"

namespace tavoro {

QCoro::Task<void> WithdrawApi::stockOut(QPointer<QObject> context, Json body) {
  co_await postStockOperation(std::move(context), QStringLiteral("products/stock-out"), std::move(body));
}

Json WithdrawApi::stockOutBody(const QString& reason, const QList<WithdrawItem>& lines, const QString& notes) {
  Json items = Json::array();
  for (const WithdrawItem& line : lines) {
    const std::optional<qint64> variantId = stockOperationBodyId(line.variant.id);
    // One unreadable id abandons the whole body, so a withdrawal is never sent with only some of
    // its lines.
    if (!variantId) throw ApiException(QStringLiteral("Invalid variant ID"));
    Json item = Json::object();
    item["variant_id"] = *variantId;
    item["quantity"] = stockOperationNumberJson(line.baseQuantity());
    putStockNotes(item, line.notes);
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  body["reason"] = reason.trimmed().toStdString();
  body["items"] = std::move(items);
  // Notes exist at two levels: each item's own, and these for the withdrawal.
  putStockNotes(body, notes);
  return body;
}

}  // namespace tavoro
