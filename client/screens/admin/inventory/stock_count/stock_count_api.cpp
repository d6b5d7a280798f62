/*
 * Turns counted lines into the JSON body of a stock count and hands a finished body to the shared
 * stock operation post. The two steps are separate, so a bad variant id throws before any request
 * exists.
 */
#include "screens/admin/inventory/stock_count/stock_count_api.h"

#include <cmath>

#include "app/interceptor/api/api_response.h"
#include "screens/admin/inventory/stock_move_item.h"
#include "screens/admin/inventory/stock_operation_api.h"
#include "screens/admin/inventory/stock_operation_rules.h"

namespace tavoro {

QCoro::Task<void> StockCountApi::createCount(QPointer<QObject> context, Json body) {
  co_await postStockOperation(std::move(context), QStringLiteral("stock-count"), std::move(body));
}

Json StockCountApi::countBody(const QString& name, const QList<StockCountItem>& lines, const QString& notes) {
  Json items = Json::array();
  for (const StockCountItem& line : lines) {
    const std::optional<qint64> variantId = tryResolveStockOperationId(line.variant.id);
    // One unresolvable id fails the whole body; the line is not dropped silently.
    if (!variantId) throw ApiException(QStringLiteral("Invalid variant ID"));
    const double counted = line.countedOrZero();
    Json item = Json::object();
    item["variant_id"] = *variantId;
    // 2.5 is sent as 3; NaN and infinity have no integer form and are sent as 0.
    item["counted_quantity"] = std::isfinite(counted) ? roundHalfAwayFromZero(counted) : 0;
    putStockNotes(item, line.notes);
    items.push_back(std::move(item));
  }
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  body["items"] = std::move(items);
  putStockNotes(body, notes);
  return body;
}

}  // namespace tavoro
