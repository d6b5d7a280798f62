/*
 * Turns each restock request into an awaitable task: the path is built on a store-scoped resource,
 * the reply is decoded by a small reader, and the caller's context travels along to the end of the
 * call. Supplier options, stock-in and receipt start from one shared resource, and the
 * purchase-order reads from another that carries its own text for an undecodable reply. The
 * catalogue page takes neither route and delegates to the shared inventory query. The two submits
 * throw when refused, so the controller can tell a refusal from an unknown outcome.
 */
#include "screens/admin/inventory/restock/restock_api.h"

#include "app/interceptor/api/api_resource.h"
#include "screens/admin/inventory/inventory_ops_search.h"
#include "screens/admin/inventory/stock_operation_rules.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Built on the first call and reused afterwards; callers add the path below the store through at()
// or child(). Its error texts apply to every request made from it, including the receipt's child
// resource.
const ApiResource& restockStore() {
  static const ApiResource resource(ApiScope::selectedStore(), QString(),
                                    {QStringLiteral("RestockApi"), QString(), RestockApi::kNoStoreSelected,
                                     QStringLiteral("No purchase order selected")});
  return resource;
}

// The order reads: an answer that does not decode fails with the unreadable-order text, toasted
// like the request's own errors.
const ApiResource& restockOrders() {
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/inventory/restock-orders"),
                                    {QStringLiteral("RestockApi"), RestockApi::kUnreadableOrder,
                                     RestockApi::kNoStoreSelected, QString()});
  return resource;
}

// Ignores the reply's content: once a reply gets as far as the reader, the submit counts as
// accepted, whatever the body holds.
const auto accepted = [](const ApiResponse&) { return true; };

}  // namespace

QCoro::Task<PaginationResponse<Variant>> RestockApi::fetchVariantPage(QPointer<QObject> context, QString keyword,
                                                                      qint64 page, Id categoryId,
                                                                      std::optional<QString> nameStartsWith) {
  // This query does not go through the resources above, so it checks for a store itself before
  // anything is sent.
  if (!ApiScope::selectedStore().prefix()) co_return PaginationResponse<Variant>{};
  // A category that does not resolve to an integer becomes an empty Id, so the search runs without
  // that filter instead of failing.
  const std::optional<qint64> category = tryResolveStockOperationId(categoryId);
  Id sentCategory = category ? Id::ofInteger(*category) : Id();
  QString prefix = nameStartsWith.value_or(QString());
  // The call is made in its own statement: no temporary lives across the suspension.
  QCoro::Task<PaginationResponse<Variant>> request = fetchInventoryOpsVariantPage(
      std::move(context), std::move(keyword), catalogPageSize, page, std::move(sentCategory), std::move(prefix));
  co_return co_await std::move(request);
}


QString RestockApi::_ordersBase(const QString& storeId) {
  return QStringLiteral("/admin/") + pathSegment(storeId) + QStringLiteral("/inventory/restock-orders");
}

QCoro::Task<QList<InventorySupplierOption>> RestockApi::getSuppliers(QPointer<QObject> context) {
  co_return co_await restockStore()
      .post<QList<InventorySupplierOption>>(restockStore().at(QStringLiteral("/inventory/suppliers/options")),
                                            kNoToasts)
      .body(Json::object())
      .reader([](const ApiResponse& response) {
        QList<InventorySupplierOption> options;
        const Json& data = response.data;
        // The two lists are never merged: once "suppliers" is found, "data" is not looked at.
        const char* key = fieldValue(data, "suppliers") ? "suppliers" : "data";
        for (const Json* element : listObjectElements(data, key)) options << InventorySupplierOption::fromJson(*element);
        return options;
      })
      .answer(std::move(context));
}

QCoro::Task<void> RestockApi::stockIn(QPointer<QObject> context, Json body) {
  // Books stock: sent at most once; no answer back fails as OutcomeUnknown. Only a 401 ends
  // without an answer; the session is over.
  co_await restockStore()
      .post<bool>(restockStore().at(QStringLiteral("/inventory/products/stock-in")), ToastOptions{false, true})
      .body(std::move(body))
      .createsOrPays()
      .reader(accepted)
      .require(std::move(context), ApiRefusal::thrown);
}

QCoro::Task<bool> RestockApi::receivePurchaseOrder(QPointer<QObject> context, Id orderId, Json items) {
  Json body = Json::object();
  body["items"] = std::move(items);
  // The child keeps the store scope and error texts of restockStore() and puts the order id and
  // "/receive" below "/purchase-orders".
  const ApiResource orders = restockStore().child(QStringLiteral("/purchase-orders"));
  // No toasts of its own: the page says a failure once, as it does for a stock-in.
  const std::optional<bool> received = co_await orders.patch<bool>(orders.item(orderId.toText(), QStringLiteral("/receive")), kNoToasts)
                                           .body(std::move(body))
                                           .createsOrPays()
                                           .reader(accepted)
                                           .run(std::move(context), ApiRefusal::thrown);
  // An empty optional means the call ended with neither success nor failure. It becomes false
  // here, which _submitReceipt turns into an exception.
  co_return received.value_or(false);
}

QCoro::Task<QList<RestockPurchaseOrder>> RestockApi::searchPurchaseOrders(QPointer<QObject> context, QString keyword) {
  Json body = Json::object();
  // A blank keyword is still sent, as an empty string, and JSON gets the text as UTF-8.
  body["keyword"] = keyword.trimmed().toStdString();
  co_return co_await restockOrders()
      .post<QList<RestockPurchaseOrder>>(restockOrders().at(QStringLiteral("/search")), kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse& response) {
        QList<RestockPurchaseOrder> orders;
        // Checked before the loop so that a value of the wrong type fails the read instead of
        // passing for a search without matches.
        requireListOrAbsent(response.data, "purchase_orders");
        for (const Json* element : listObjectElements(response.data, "purchase_orders")) {
          orders << RestockPurchaseOrder::fromJson(*element);
        }
        return orders;
      })
      .answer(std::move(context));
}

// Serves the picker and also the check after a receipt that got no answer. No order and a failed
// read are separate results: an empty optional and an exception.
QCoro::Task<std::optional<RestockPurchaseOrderDetails>> RestockApi::getPurchaseOrder(QPointer<QObject> context, Id id) {
  co_return co_await restockOrders()
      .get<std::optional<RestockPurchaseOrderDetails>>(restockOrders().item(id.toText()))
      .reader([](const ApiResponse& response) { return readUnder<RestockPurchaseOrderDetails>(response, "purchase_order"); })
      .answer(std::move(context));
}

}  // namespace tavoro
