/*
 * Turns each counter endpoint into one chain: a target path, a typed call with its toast choice, a
 * reader that decodes the JSON, and a final step that decides what a failure becomes. Searches and
 * creations end in `require`, which fails the task; cart details, holds and scans end in a quiet
 * `run`, whose missing result becomes none; plain lists and yes/no calls end in `answer`. Helpers
 * in the anonymous namespace hold the chains that several endpoints share. Apart from two resource
 * objects built on first use, nothing is kept between calls.
 */
#include "screens/counter/counter_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Handed to the `/counter` resource below as the text for a reply that does not decode.
const QString kCounterUnreadableReply =
    QStringLiteral("The counter's answer could not be read. Please try again.");

const ApiResource& counter() {
  // Built once, on the first call, and shared for the rest of the program, so the texts passed
  // here are fixed from then on.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/counter"),
                                    {QStringLiteral("CounterApi"), kCounterUnreadableReply,
                                     CounterApi::kNoStoreSelected, QString()});
  return resource;
}

// The server carts: a blank cart id sends nothing, the call giving its empty result.
const ApiResource& carts() {
  // Paths given to this resource are relative to the carts: `/active` here means
  // `/counter/carts/active`.
  static const ApiResource resource = counter().child(QStringLiteral("/carts"));
  return resource;
}

// A list search: the empty page unsent without a store; a 401 fails it (the session is over and
// being signed out).
template <typename T>
QCoro::Task<PaginationResponse<T>> counterPage(ApiTarget target, Json body, ToastOptions toasts,
                                               QPointer<QObject> context) {
  // The missing store has to be answered here, because `require` below would turn the refused call
  // into a failure instead of an empty page.
  if (!target) co_return CounterApi::emptyPage<T>();
  co_return co_await counter()
      .post<PaginationResponse<T>>(std::move(target), toasts)
      .body(std::move(body))
      .reader(readPage<T>)
      .require(std::move(context));
}

// A create, refused with `CounterCallNotSent` before anything went out (nothing has been shown
// for it); a 401 fails it too.
template <typename T>
QCoro::Task<T> counterCreate(ApiTarget target, ApiCall<T> call, QPointer<QObject> context) {
  // `call` is already built but not yet sent, so throwing here leaves the server untouched. The
  // caller has to pass the same target that the call was built from, or the check would say
  // nothing about the request.
  if (!target) throw CounterCallNotSent(target.refusal);
  co_return co_await call.require(std::move(context));
}

// data "cart" as a detail when it is an object.
std::optional<SavedCartDetail> counterCartOf(const ApiResponse& response) {
  return objectIfMap<SavedCartDetail>(response.data, "cart");
}

// data[key] when data is an object holding it, else data itself.
const Json& counterRecordOf(const Json& data, std::string_view key) {
  // Accepts both reply shapes: `{"order": {"id": 7}}` gives the inner object, `{"id": 7}` gives
  // the data itself. The result refers into `data`, so it may be used only while the response is
  // alive, as the readers below do.
  if (data.is_object()) {
    if (const Json* inner = fieldValue(data, key)) return *inner;
  }
  return data;
}

// GET "/<name>": the entries of data[name], each an object.
template <typename T>
QCoro::Task<QList<T>> counterOptions(const QString& name, QPointer<QObject> context) {
  // Not a coroutine: the call (its reader with the key) is copied into the task that runs it.
  const std::string key = name.toStdString();
  // The reader captures `key` by value because this function has returned by the time the reply
  // arrives. The same name serves as the path and as the key of the list in the reply.
  return counter()
      .get<QList<T>>(counter().at(QLatin1Char('/') + name))
      .reader([key](const ApiResponse& response) {
        QList<T> options;
        // When there is no list to read, the options stay empty; otherwise the entries keep the
        // server's order.
        if (auto elements = strictListElements(response.data, key)) {
          for (const Json* element : *elements) options.append(T::fromJson(*element));
        }
        return options;
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<SavedCartDetail>> counterCartCall(ApiCall<std::optional<SavedCartDetail>> call,
                                                            QPointer<QObject> context) {
  // The reader is attached here, so callers supply only target, toasts and body. The result has
  // two levels: the outer one is empty when the call gave nothing, the inner one when the reply
  // had no "cart" object. Both come back as the same none, so a caller cannot tell them apart.
  auto result = co_await call.reader(counterCartOf).run(std::move(context), ApiRefusal::quiet);
  co_return result ? *result : std::nullopt;
}

}  // namespace

// ---- Chips and catalogue ----------------------------------------------------------------------

QCoro::Task<QList<CounterCategoryOption>> CounterApi::getCategories(QPointer<QObject> context) {
  // Passes the helper's task straight on; the categories and the brands differ only in entry type
  // and name.
  return counterOptions<CounterCategoryOption>(QStringLiteral("categories"), std::move(context));
}

QCoro::Task<QList<CounterBrandOption>> CounterApi::getBrands(QPointer<QObject> context) {
  return counterOptions<CounterBrandOption>(QStringLiteral("brands"), std::move(context));
}

QCoro::Task<PaginationResponse<Product>> CounterApi::searchProducts(QPointer<QObject> context, Json body) {
  co_return co_await counterPage<Product>(counter().at(QStringLiteral("/products/search")), std::move(body),
                                          kAllToasts, std::move(context));
}

QCoro::Task<std::optional<CounterScanResult>> CounterApi::scanProduct(QPointer<QObject> context,
                                                                      QString code) {
  using Result = std::optional<CounterScanResult>;
  // `toStdString` gives UTF-8, so a code with characters outside ASCII reaches the JSON intact.
  Json body = Json::object();
  body["code"] = code.toStdString();
  auto result =
      co_await counter()
          .post<Result>(counter().at(QStringLiteral("/products/scan")), kNoToasts)
          .body(std::move(body))
          // Only an answer about the code is "not found": a server that did not answer or failed
          // says nothing about it.
          .onError([](const ApiResponse& response) -> Result {
            // A 404 falls through to none, "not found", while a 503 throws. Treating both as none
            // would tell the cashier that an existing product is unknown whenever the server is
            // down.
            if (response.statusCode >= 500) {
              // Only the time-out text is kept; other messages are replaced by the not-responding
              // text, so what a failing server wrote about itself does not reach the caller.
              throw CounterScanUnavailable(response.message == api_messages::kTimedOut ? api_messages::kTimedOut
                                                                                        : api_messages::kNotResponding);
            }
            return std::nullopt;
          })
          .reader([](const ApiResponse& response) -> Result {
            const Json* productJson = objectIfMapValue(response.data, "product");
            if (!productJson) return std::nullopt;
            Product product = Product::fromJson(*productJson);
            // The server names the variant beside the product, not inside it, so the variant has
            // to be looked up among the product's own.
            const QString wanted = textOr(response.data, "variant_id", QString());
            for (const Variant& variant : product.variants) {
              // Ids are compared as text. A variant without an id is passed over first, so it
              // cannot be taken for the match when the reply names no variant.
              if (!variant.id.isNone() && variant.id.toText() == wanted) return CounterScanResult{product, variant};
            }
            // An unmatched variant gives none; falling back to the first variant could sell the
            // wrong size or colour.
            return std::nullopt;
          })
          // Any other failure, an answer that does not decode among them, is the caller's to
          // show: it says nothing about the code either.
          .run(std::move(context), ApiRefusal::quiet);
  // The outer level says whether the call produced a result, the inner one whether the code was
  // found; a scan result needs both.
  if (result && *result) co_return **result;
  co_return std::nullopt;
}

QCoro::Task<PaginationResponse<MembershipPlan>> CounterApi::searchMembershipPlans(
    QPointer<QObject> context, Json body) {
  co_return co_await counterPage<MembershipPlan>(counter().at(QStringLiteral("/membership-plans/search")),
                                                 std::move(body), kErrorToastOnly, std::move(context));
}

// Cuts the text at the first point instead of rounding: "15.0" and "15.9" both give 15, and "0.5"
// gives 0, which the check below 1 then refuses.
std::optional<qint64> CounterApi::serialSearchVariantId(const Id& variantId) {
  if (variantId.isNone()) return std::nullopt;
  std::optional<qint64> id;
  // An integer id is parsed whole; the search for a point is needed only for ids held in another
  // form.
  if (variantId.isInteger()) {
    id = integerParse(variantId.toText());
  } else {
    const QString text = variantId.toText();
    const qsizetype point = text.indexOf(u'.');
    id = integerParse(point < 0 ? text : text.left(point));
  }
  if (!id || *id < 1) return std::nullopt;
  return id;
}

// Works on a copy, leaving the caller's body as it was. With variant 15, `{"page": 2, "filters":
// {"status": "sold"}}` becomes `{"page": 2, "filters": {"status": "sold", "variant_id": 15}}`. A
// body that is not an object is replaced by one holding only the filters.
Json CounterApi::serialSearchBody(const Json& body, qint64 variantId) {
  Json out = body.is_object() ? body : Json::object();
  Json filters = Json::object();
  if (const Json* given = fieldValue(body, "filters"); given && given->is_object()) filters = *given;
  // Set after the caller's filters are copied, so it replaces a "variant_id" already among them.
  filters["variant_id"] = static_cast<std::int64_t>(variantId);
  out["filters"] = std::move(filters);
  return out;
}

QCoro::Task<PaginationResponse<StockSerialNumberEntry>> CounterApi::searchVariantSerialNumbers(
    QPointer<QObject> context, Id variantId, Json body) {
  // The one parsed id goes into both the path and the filters, so the two cannot name different
  // variants.
  const auto id = serialSearchVariantId(variantId);
  if (!id) co_return emptyPage<StockSerialNumberEntry>();
  co_return co_await counterPage<StockSerialNumberEntry>(
      counter().at(QStringLiteral("/products/") + QString::number(*id) + QStringLiteral("/serial-numbers")),
      serialSearchBody(body, *id), kNoToasts, std::move(context));
}

// ---- Server carts -----------------------------------------------------------------------------

QCoro::Task<QList<SavedCartSummary>> CounterApi::listCarts(QPointer<QObject> context) {
  co_return co_await carts()
      .get<QList<SavedCartSummary>>(carts().at(), kNoToasts)
      .reader([](const ApiResponse& response) {
        // Runs before the list is read so that "carts" holding something other than a list is an
        // error. The loop alone skips what it cannot use and could make such a reply look like a
        // store without carts. An absent "carts" is accepted and gives an empty list.
        requireListOrAbsent(response.data, "carts");
        QList<SavedCartSummary> list;
        for (const Json* cart : listObjectElements(response.data, "carts"))
          list.append(SavedCartSummary::fromJson(*cart));
        return list;
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<SavedCartDetail>> CounterApi::getCart(QPointer<QObject> context,
                                                                QString cartId) {
  co_return co_await counterCartCall(carts().get<std::optional<SavedCartDetail>>(carts().item(cartId), kNoToasts),
                                     std::move(context));
}

QCoro::Task<std::optional<SavedCartDetail>> CounterApi::upsertActiveCart(QPointer<QObject> context,
                                                                         Json body) {
  // The path is fixed and carries no cart id, so the blank-id rule of the carts does not come into
  // play here.
  auto call = carts().put<std::optional<SavedCartDetail>>(carts().at(QStringLiteral("/active")), kNoToasts);
  co_return co_await counterCartCall(call.body(std::move(body)), std::move(context));
}

QCoro::Task<bool> CounterApi::clearActiveCart(QPointer<QObject> context) {
  // The reply's content is ignored: an accepted request is enough for true, and `false` is the
  // value given when the call fails.
  co_return co_await carts()
      .del<bool>(carts().at(QStringLiteral("/active")), kNoToasts)
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

QCoro::Task<std::optional<CounterHoldResult>> CounterApi::holdCart(QPointer<QObject> context,
                                                                   QString cartId) {
  using Result = std::optional<CounterHoldResult>;
  auto result = co_await carts()
                    .post<Result>(carts().item(cartId, QStringLiteral("/hold")), kErrorToastOnly)
                    .body(Json::object())
                    // The held cart is what tells that the hold worked; the server may start no new
                    // active cart.
                    .reader([](const ApiResponse& response) -> Result {
                      auto held = objectIfMap<SavedCartDetail>(response.data, "held");
                      // An accepted reply without "held" also gives none, so none does not prove
                      // that the server left the cart as it was.
                      if (!held) return std::nullopt;
                      return CounterHoldResult{std::move(*held),
                                               objectIfMap<SavedCartDetail>(response.data, "active")};
                    })
                    .run(std::move(context), ApiRefusal::quiet);
  // Joins a failed call and a reply without a held cart into one none, as `counterCartCall` does.
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<SavedCartDetail>> CounterApi::resumeCart(QPointer<QObject> context,
                                                                   QString cartId) {
  // Reads the reply exactly as `getCart` does but toasts errors, since this call is not one of the
  // silent ones.
  co_return co_await counterCartCall(
      carts().post<std::optional<SavedCartDetail>>(carts().item(cartId, QStringLiteral("/resume")), kErrorToastOnly),
      std::move(context));
}

QCoro::Task<bool> CounterApi::deleteCart(QPointer<QObject> context, QString cartId) {
  // False also covers a blank cart id, for which no request goes out.
  co_return co_await carts()
      .del<bool>(carts().item(cartId), kErrorToastOnly)
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

// ---- Checkout ---------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Customer>> CounterApi::searchCustomers(QPointer<QObject> context, Json body) {
  co_return co_await counterPage<Customer>(counter().at(QStringLiteral("/customers/search")), std::move(body),
                                           kAllToasts, std::move(context));
}

QCoro::Task<Customer> CounterApi::createCustomer(QPointer<QObject> context, Json body) {
  // Taken once and used for both the store check and the request, so the two cannot refer to
  // different stores.
  const ApiTarget target = counter().at(QStringLiteral("/customers"));
  // An answer without a customer that has an id ({"message": …} alone, "customer": null) fails.
  co_return co_await counterCreate(target,
                                   counter().post<Customer>(target, kNoToasts).body(std::move(body)).reader(
                                       [](const ApiResponse& response) {
                                         const Json& record = counterRecordOf(response.data, "customer");
                                         // Rejects a reply of only `{"message": …}`: with no
                                         // "customer" in it the record is the data itself, an
                                         // object without an id. The object test comes first, so
                                         // the id is looked up only in an object.
                                         if (!record.is_object() || isAbsent(record, "id"))
                                           throw CounterRecordMissing(kNoCustomerReturned);
                                         return Customer::fromJson(record);
                                       }),
                                   std::move(context));
}

QCoro::Task<Order> CounterApi::createOrder(QPointer<QObject> context, Json body) {
  // One target for the check and the request, as in `createCustomer`; `CounterCallNotSent`
  // therefore means that no sale went out.
  const ApiTarget target = counter().at(QStringLiteral("/orders"));
  // The sale reaches the server at most once: an accepted answer without its order is a recorded
  // sale (RecordMissing, toasted as such), one that never came back may have been (OutcomeUnknown).
  co_return co_await counterCreate(target,
                                   counter()
                                       .post<Order>(target, kErrorToastOnly)
                                       .body(std::move(body))
                                       .reader([](const ApiResponse& response) {
                                         const Json& record = counterRecordOf(response.data, "order");
                                         // Throws a different type from `createCustomer` because
                                         // the server has accepted the sale by now. A caller that
                                         // treated this as an ordinary failure and sent the body
                                         // again would record a second sale.
                                         if (!record.is_object() || isAbsent(record, "id"))
                                           throw RecordMissing(kSaleRecordedUnread);
                                         // An order that has an id but fails to decode ends the
                                         // same way, which is why `createsOrPays` is given the
                                         // same text as the throw above.
                                         return Order::fromJson(record);
                                       })
                                       .createsOrPays(kSaleRecordedUnread),
                                   std::move(context));
}

}  // namespace tavoro
