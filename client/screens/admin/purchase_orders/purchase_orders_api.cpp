/*
 * Turns purchase order operations into REST calls: one shared resource builds paths and requests,
 * a reader decodes the reply, and a small coroutine runs the call and flattens its outcome. Writes
 * keep two facts apart, whether the server took the request and whether an order came back; create
 * and update drop the first for callers that need just the order. Approve and mark-ordered share
 * one PATCH helper, and the two pickers share one search. Nothing but the resource object is kept
 * between calls.
 */
#include "screens/admin/purchase_orders/purchase_orders_api.h"

#include <utility>

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

// "/admin/<store>/purchase-orders". Every call toasts only its error; a reply that does not decode
// fails with kUnreadableReply instead of passing for empty.
const ApiResource& purchaseOrders() {
  // Built on the first call and reused after that; C++ makes this initialisation happen once even
  // when threads race. The messages handed over here are the ones calls fail with, so single calls
  // need not name them.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/purchase-orders"),
                                    {QStringLiteral("PurchaseOrdersApi"), PurchaseOrdersApi::kUnreadableReply,
                                     PurchaseOrdersApi::kNoStoreSelected, PurchaseOrdersApi::kNoPurchaseOrderSelected});
  return resource;
}

// A body the caller left null goes out as the empty object.
Json objectBody(Json body) { return body.is_null() ? Json::object() : std::move(body); }

// Shared by the fetch, the update and the PATCH calls, where none is a valid outcome; the create
// wraps it and turns none into a failure.
std::optional<PurchaseOrder> readOrder(const ApiResponse& response) {
  return readUnder<PurchaseOrder>(response, "purchase_order");
}

std::optional<ReplenishmentSuggestion> readSuggestion(const ApiResponse& response) {
  return readUnder<ReplenishmentSuggestion>(response, "suggestion");
}

// Ignores the reply's content, so a delete or a receipt counts as done whatever the body holds.
bool accepted(const ApiResponse&) { return true; }

// A write: accepted unless the call ended without an answer (a 401).
QCoro::Task<PurchaseOrderWrite> writeCall(ApiCall<std::optional<PurchaseOrder>> call, QPointer<QObject> context) {
  // Two optionals are nested here: the outer one is empty when no answer came, the inner one when
  // the answer held no order. A 401 gives {false, none}, a 2xx without the order {true, none}, and
  // a 2xx with it {true, order}. Flattening them would make the first two look alike.
  auto result = co_await call.run(std::move(context));
  if (!result) co_return PurchaseOrderWrite{};
  co_return PurchaseOrderWrite{true, std::move(*result)};
}

// The call and the context are taken by value, as in the other helpers: a coroutine can be
// suspended after its caller's temporaries are gone, and a reference parameter would then dangle.
// Without an answer the result is false, the same as "not done".
QCoro::Task<bool> flagCall(ApiCall<bool> call, QPointer<QObject> context) {
  auto result = co_await call.reader(accepted).run(std::move(context));
  co_return result.value_or(false);
}

// Runs a call answered by one record: none when the reply lacks it, or after a 401.
template <typename T>
QCoro::Task<std::optional<T>> recordCall(ApiCall<std::optional<T>> call, QPointer<QObject> context) {
  // Folds both levels of the result into one, so the caller cannot tell a 401 from a reply without
  // the record. A call that must tell them apart goes through writeCall.
  auto result = co_await call.run(std::move(context));
  co_return result ? std::move(*result) : std::nullopt;
}

}  // namespace

// Gives the path alone and sends nothing.
std::optional<QString> PurchaseOrdersApi::_base(const QString& suffix) { return purchaseOrders().at(suffix).path; }

QCoro::Task<PaginationResponse<PurchaseOrder>> PurchaseOrdersApi::search(QPointer<QObject> context, Json body) {
  // A 401 produced no page: the list keeps what it shows.
  co_return co_await purchaseOrders().page<PurchaseOrder>(purchaseOrders().at(QStringLiteral("/search")),
                                                          objectBody(std::move(body)), std::move(context));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::getById(QPointer<QObject> context, QString id) {
  // Ends in `answer`, not `run`, so the reader's own type comes back with no outer optional to
  // unwrap. The option search does the same; these are the calls that yield an empty value, not an
  // error, when no store is selected.
  co_return co_await purchaseOrders()
      .get<std::optional<PurchaseOrder>>(purchaseOrders().item(id))
      .reader(readOrder)
      .answer(std::move(context));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::create(QPointer<QObject> context, Json body) {
  // None can only mean a 401 here, because createWrite throws when an accepted create has no
  // order.
  co_return (co_await createWrite(std::move(context), std::move(body))).order;
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::update(QPointer<QObject> context, QString id, Json body) {
  // None is ambiguous here: either a 401, or an update the server took without sending the order
  // back. Use updateWrite where that difference matters.
  co_return (co_await updateWrite(std::move(context), std::move(id), std::move(body))).order;
}

QCoro::Task<PurchaseOrderWrite> PurchaseOrdersApi::createWrite(QPointer<QObject> context, Json body) {
  // Sent at most once; a 2xx without the order fails as RecordMissing (it was made all the
  // same), no answer at all as OutcomeUnknown.
  co_return co_await writeCall(purchaseOrders()
                                   .post<std::optional<PurchaseOrder>>(purchaseOrders().at(), kErrorToastOnly)
                                   .body(objectBody(std::move(body)))
                                   .createsOrPays(kCreatedUnreadable)
                                   .reader([](const ApiResponse& response) -> std::optional<PurchaseOrder> {
                                     std::optional<PurchaseOrder> order = readOrder(response);
                                     // Thrown inside the reader, so the missing order becomes a
                                     // failure of the call itself. An accepted result of
                                     // createWrite therefore always holds an order.
                                     if (!order) throw RecordMissing(kCreatedUnreadable);
                                     return order;
                                   }),
                               std::move(context));
}

QCoro::Task<PurchaseOrderWrite> PurchaseOrdersApi::updateWrite(QPointer<QObject> context, QString id, Json body) {
  // Uses the plain reader, unlike the create: an update accepted without an order in the reply is
  // still a success, with `order` empty.
  co_return co_await writeCall(purchaseOrders()
                                   .put<std::optional<PurchaseOrder>>(purchaseOrders().item(id), kErrorToastOnly)
                                   .body(objectBody(std::move(body)))
                                   .reader(readOrder),
                               std::move(context));
}

QCoro::Task<bool> PurchaseOrdersApi::remove(QPointer<QObject> context, QString id) {
  co_return co_await flagCall(purchaseOrders().del<bool>(purchaseOrders().item(id), kErrorToastOnly),
                              std::move(context));
}

// `action` is the bare last word of the path and the slash is added here: id 17 with "approve"
// ends in "/17/approve". Callers pass fixed words, not user input.
QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::_patch(QPointer<QObject> context, QString id,
                                                                    QString action) {
  // No payload: the PATCH goes out without a body.
  co_return co_await recordCall(
      purchaseOrders()
          .patch<std::optional<PurchaseOrder>>(purchaseOrders().item(id, QStringLiteral("/") + action), kErrorToastOnly)
          .reader(readOrder),
      std::move(context));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::approve(QPointer<QObject> context, QString id) {
  co_return co_await _patch(std::move(context), std::move(id), QStringLiteral("approve"));
}

QCoro::Task<std::optional<PurchaseOrder>> PurchaseOrdersApi::markOrdered(QPointer<QObject> context, QString id) {
  co_return co_await _patch(std::move(context), std::move(id), QStringLiteral("order"));
}

QCoro::Task<bool> PurchaseOrdersApi::receive(QPointer<QObject> context, QString id, Json items) {
  // The caller passes just the list; the object around it is built here, so objectBody is not
  // needed.
  Json body = Json::object();
  body["items"] = std::move(items);
  // A receipt books stock: sent at most once, and an answer that never came is OutcomeUnknown.
  co_return co_await flagCall(purchaseOrders()
                                  .patch<bool>(purchaseOrders().item(id, QStringLiteral("/receive")), kErrorToastOnly)
                                  .body(std::move(body))
                                  .createsOrPays(),
                              std::move(context));
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrdersApi::_searchOptions(QPointer<QObject> context, QString kind,
                                                                          QString keyword) {
  // Asks for the first page only, so a picker gets at most 50 rows from a server that keeps to the
  // limit; a longer keyword, not a further page, narrows the rest.
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 50;
  co_return co_await purchaseOrders()
      .post<QList<PurchaseOrderOption>>(purchaseOrders().at(QStringLiteral("/") + kind + QStringLiteral("/search")),
                                        kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse& response) {
        // A page without rows data becomes an empty list, so the pickers need no separate case for
        // it.
        return readPage<PurchaseOrderOption>(response).data.value_or(QList<PurchaseOrderOption>{});
      })
      .answer(std::move(context));
}
// The kind is a path word: "variants" posts to "/variants/search".
QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrdersApi::searchVariants(QPointer<QObject> context, QString keyword) {
  co_return co_await _searchOptions(std::move(context), QStringLiteral("variants"), std::move(keyword));
}

QCoro::Task<QList<PurchaseOrderOption>> PurchaseOrdersApi::searchSuppliers(QPointer<QObject> context, QString keyword) {
  co_return co_await _searchOptions(std::move(context), QStringLiteral("suppliers"), std::move(keyword));
}

// The returned record's id is what `suggestion` takes to ask for its progress later.
QCoro::Task<std::optional<ReplenishmentSuggestion>> PurchaseOrdersApi::suggest(QPointer<QObject> context, Json body) {
  co_return co_await recordCall(purchaseOrders()
                                    .post<std::optional<ReplenishmentSuggestion>>(
                                        purchaseOrders().at(QStringLiteral("/suggestions")), kErrorToastOnly)
                                    .body(objectBody(std::move(body)))
                                    .reader(readSuggestion),
                                std::move(context));
}

// The id is encoded by hand because `at` takes a finished suffix, while `item` is given the raw
// id.
QCoro::Task<std::optional<ReplenishmentSuggestion>> PurchaseOrdersApi::suggestion(QPointer<QObject> context,
                                                                                  QString id) {
  // The assistant polls silently: no toast on success or failure.
  co_return co_await recordCall(
      purchaseOrders()
          .get<std::optional<ReplenishmentSuggestion>>(
              purchaseOrders().at(QStringLiteral("/suggestions/") + pathSegment(id)), kNoToasts)
          .reader(readSuggestion),
      std::move(context));
}

}  // namespace tavoro
