/*
 * Each public method picks a collection, a path and the key its record sits under, then awaits one
 * request; the templates in the unnamed namespace hold the shared rules for reads, patches,
 * creates, page searches and deletes. Paths are built by the collection's own ApiResource, while
 * the read, patch, search and delete helpers send through the root one, so the target decides
 * where a request goes and not the resource that sends it. A reader passed to the request turns
 * the answer into models, and the final answer() step gives the caller the value or the failure.
 */
#include "screens/admin/warranties/warranties_api.h"

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

// "/admin/<store>/warranties" and each collection under it; every call runs with the same texts. A
// reply that does not decode passes its decoding error on.
ApiResource warranties(const QString& collection) {
  // The resources built here are kept in statics, so the scope has to stand for whichever store is
  // selected when a call starts. The id of one store in its place would tie later calls to the
  // store that was selected first.
  return ApiResource(ApiScope::selectedStore(), QStringLiteral("/warranties") + collection,
                     {QStringLiteral("WarrantiesApi"), QString(), WarrantiesApi::kNoStoreSelected});
}

const ApiResource& root() {
  // Built on the first use and kept until the program ends, so a reference to it stays valid while
  // a coroutine that holds it is suspended. The three functions below work the same way.
  static const ApiResource resource = warranties(QString());
  return resource;
}

const ApiResource& policies() {
  static const ApiResource resource = warranties(QStringLiteral("/policies"));
  return resource;
}
const ApiResource& registrations() {
  static const ApiResource resource = warranties(QStringLiteral("/registrations"));
  return resource;
}
const ApiResource& claims() {
  static const ApiResource resource = warranties(QStringLiteral("/claims"));
  return resource;
}

// GET of one record, found under `key` of the answer. The target already holds the full path, so
// one helper serves policies, items, claims and orders. `key` is a view that is read only when the
// answer arrives, so a caller must pass text that outlives the request; the callers here pass
// literals.
template <typename T>
QCoro::Task<std::optional<T>> readRecordAt(QPointer<QObject> context, ApiTarget target, std::string_view key) {
  co_return co_await root()
      .get<std::optional<T>>(std::move(target))
      .reader([key](const ApiResponse& r) { return readUnder<T>(r, key); })
      .answer(std::move(context));
}

// PATCH a body; the record under `key` of the answer.
template <typename T>
QCoro::Task<std::optional<T>> patchRecord(QPointer<QObject> context, ApiTarget target, Json body,
                                          std::string_view key) {
  // The body goes out as the caller built it, with nothing added or checked. An answer without a
  // record under `key` also reads as none, so none from an update does not prove that the server
  // left the record unchanged.
  co_return co_await root()
      .patch<std::optional<T>>(std::move(target))
      .body(std::move(body))
      .reader([key](const ApiResponse& r) { return readUnder<T>(r, key); })
      .answer(std::move(context));
}

// A create: sent at most once; an accepted answer without the record (an object with an id)
// under `key` fails with RecordMissing (`unreadable`), one that never came back with
// OutcomeUnknown, both toasted. None only on a 401.
template <typename T>
QCoro::Task<std::optional<T>> createRecord(QPointer<QObject> context, const ApiResource& resource, Json body,
                                           std::string_view key, QString unreadable) {
  // The POST goes to the collection's own path, for example ".../warranties/policies". `resource`
  // is held by reference across the suspension, so it must outlive the task; the callers pass the
  // statics above and not a temporary.
  co_return co_await resource.post<std::optional<T>>(resource.at())
      .body(std::move(body))
      .createsOrPays(std::move(unreadable))
      .reader([key](const ApiResponse& r) -> std::optional<T> { return readCreated<T>(r, key); })
      .answer(std::move(context));
}

// A page search. A 401 gave no page, which the caller must not take for an empty one.
template <typename T>
QCoro::Task<PaginationResponse<T>> pageCall(QPointer<QObject> context, ApiTarget target, Json body) {
  co_return co_await root().page<T>(std::move(target), std::move(body), std::move(context), ApiRefusal::thrown);
}

// DELETE with no body; true once the server accepted, false after a 401 or without a path.
QCoro::Task<bool> deleteCall(QPointer<QObject> context, ApiTarget target) {
  // The reader does not look at the answer's content: being reached is what makes the result true.
  // The `false` handed to answer() is the result when there is no accepted answer to read and
  // nothing is thrown.
  co_return co_await root()
      .del<bool>(std::move(target))
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

}  // namespace

// Asks the root resource for its path instead of joining the parts again, so this and the requests
// cannot disagree about the address or about when there is none.
std::optional<QString> WarrantiesApi::_base() { return root().at().path; }

// ---- Policies ------------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<WarrantyPolicy>> WarrantiesApi::searchPolicies(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<WarrantyPolicy>(std::move(context), policies().at(QStringLiteral("/search")),
                                              std::move(body));
}

// The key is the singular "policy" although the collection is "/policies"; each record call below
// pairs a plural path with a singular key in this way, and a wrong key would read as a missing
// record.
QCoro::Task<std::optional<WarrantyPolicy>> WarrantiesApi::getPolicyById(QPointer<QObject> context, Id id) {
  co_return co_await readRecordAt<WarrantyPolicy>(std::move(context), policies().item(id.toText()), "policy");
}

// The last argument is the text for a policy that was accepted but came back without its record.
// Each create passes its own text, so the user learns which thing already exists before trying
// again.
QCoro::Task<std::optional<WarrantyPolicy>> WarrantiesApi::createPolicy(QPointer<QObject> context, Json body) {
  co_return co_await createRecord<WarrantyPolicy>(std::move(context), policies(), std::move(body), "policy",
                                                  kPolicyUnreadable);
}

QCoro::Task<std::optional<WarrantyPolicy>> WarrantiesApi::updatePolicy(QPointer<QObject> context, Id id, Json body) {
  co_return co_await patchRecord<WarrantyPolicy>(std::move(context), policies().item(id.toText()), std::move(body),
                                                 "policy");
}

QCoro::Task<bool> WarrantiesApi::deletePolicy(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), policies().item(id.toText()));
}

// ---- Warranty items ------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<WarrantyRegistration>> WarrantiesApi::searchRegistrations(QPointer<QObject> context,
                                                                                         Json body) {
  co_return co_await pageCall<WarrantyRegistration>(std::move(context), registrations().at(QStringLiteral("/search")),
                                                    std::move(body));
}

QCoro::Task<std::optional<WarrantyRegistration>> WarrantiesApi::getRegistrationById(QPointer<QObject> context, Id id) {
  co_return co_await readRecordAt<WarrantyRegistration>(std::move(context), registrations().item(id.toText()),
                                                        "registration");
}

QCoro::Task<std::optional<WarrantyRegistration>> WarrantiesApi::createRegistration(QPointer<QObject> context,
                                                                                   Json body) {
  co_return co_await createRecord<WarrantyRegistration>(std::move(context), registrations(), std::move(body),
                                                        "registration", kRegistrationUnreadable);
}

QCoro::Task<bool> WarrantiesApi::createRegistrations(QPointer<QObject> context, std::vector<Json> bodies) {
  // Tested before anything looks at the store, so an empty list answers true even when no store is
  // selected.
  if (bodies.empty()) co_return true;
  Json list = Json::array();
  // `bodies` belongs to this coroutine, so its elements can be moved out instead of copied. Their
  // order is kept: bodies a and b become {"registrations": [a, b]}.
  for (Json& body : bodies) list.push_back(std::move(body));
  Json payload = Json::object();
  payload["registrations"] = std::move(list);
  // Sent at most once like the single creates, since a repeat could register the whole batch
  // twice. The reader asks for no records, so unlike those creates this call needs no text for an
  // unreadable answer.
  co_return co_await registrations()
      .post<bool>(registrations().at(QStringLiteral("/bulk")), kErrorToastOnly)
      .body(std::move(payload))
      .createsOrPays()
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context), false);
}

QCoro::Task<std::optional<WarrantyRegistration>> WarrantiesApi::updateRegistration(QPointer<QObject> context, Id id,
                                                                                   Json body) {
  co_return co_await patchRecord<WarrantyRegistration>(std::move(context), registrations().item(id.toText()),
                                                       std::move(body), "registration");
}

QCoro::Task<bool> WarrantiesApi::deleteRegistration(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), registrations().item(id.toText()));
}

// ---- Claims --------------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<WarrantyClaim>> WarrantiesApi::searchClaims(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<WarrantyClaim>(std::move(context), claims().at(QStringLiteral("/search")),
                                             std::move(body));
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::getClaimById(QPointer<QObject> context, Id id) {
  co_return co_await readRecordAt<WarrantyClaim>(std::move(context), claims().item(id.toText()), "claim");
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::createClaim(QPointer<QObject> context, Json body) {
  co_return co_await createRecord<WarrantyClaim>(std::move(context), claims(), std::move(body), "claim",
                                                 kClaimUnreadable);
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::updateClaim(QPointer<QObject> context, Id id, Json body) {
  co_return co_await patchRecord<WarrantyClaim>(std::move(context), claims().item(id.toText()), std::move(body),
                                                "claim");
}

QCoro::Task<std::optional<WarrantyClaim>> WarrantiesApi::updateClaimStatus(QPointer<QObject> context, Id id,
                                                                           QString status) {
  // The word is passed on as given, without a check against the known statuses. For id 7 the
  // target is ".../claims/7/status", apart from the PATCH of the claim itself, and the answer is
  // still read under "claim".
  Json body = Json::object();
  body["status"] = status.toStdString();
  co_return co_await patchRecord<WarrantyClaim>(
      std::move(context), claims().item(id.toText(), QStringLiteral("/status")), std::move(body), "claim");
}

QCoro::Task<bool> WarrantiesApi::deleteClaim(QPointer<QObject> context, Id id) {
  co_return co_await deleteCall(std::move(context), claims().item(id.toText()));
}

// Reads leniently: an answer that is no object, or whose "histories" is absent or no list, gives
// an empty list and not an error. An empty result therefore does not prove that the server sent an
// empty history.
QCoro::Task<QList<WarrantyClaimHistory>> WarrantiesApi::getClaimHistory(QPointer<QObject> context, Id id) {
  co_return co_await claims()
      .get<QList<WarrantyClaimHistory>>(claims().item(id.toText(), QStringLiteral("/history")))
      .reader([](const ApiResponse& response) {
        QList<WarrantyClaimHistory> entries;
        // The type is tested first so that the field is looked up only in an object. `list` points
        // into the response, so it must not be kept beyond this reader.
        const Json* list = response.data.is_object() ? fieldValue(response.data, "histories") : nullptr;
        if (!list || !list->is_array()) return entries;
        for (const Json& entry : *list) {
          // Entries that are not objects are skipped and the rest keep their order: [{…}, null,
          // "x", {…}] gives two entries.
          if (entry.is_object()) entries.append(WarrantyClaimHistory::fromJson(entry));
        }
        return entries;
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<WarrantyClaimHistory>> WarrantiesApi::addClaimHistory(QPointer<QObject> context, Id id,
                                                                                Json body) {
  co_return co_await claims()
      .post<std::optional<WarrantyClaimHistory>>(claims().item(id.toText(), QStringLiteral("/history")))
      .body(std::move(body))
      .createsOrPays(kNoteUnreadable)
      .reader([](const ApiResponse& response) -> std::optional<WarrantyClaimHistory> {
        // The wrapped form is tried first. An answer that holds both a "history" record and an
        // "id" of its own must give the nested entry, not be decoded as the entry itself.
        if (auto entry = readUnder<WarrantyClaimHistory>(response, "history")) return entry;
        const Json* entryId = response.data.is_object() ? fieldValue(response.data, "id") : nullptr;
        // Only an id marks a bare answer as the note, and a null id counts as none. Without this
        // test an answer such as {"message": "ok"} would be decoded into a note that holds nothing
        // from the server.
        if (!entryId || entryId->is_null()) throw RecordMissing(QString());
        return WarrantyClaimHistory::fromJson(response.data);
      })
      .answer(std::move(context));
}

// ---- Lookups -------------------------------------------------------------------------------------

QCoro::Task<PaginationResponse<Order>> WarrantiesApi::searchOrders(QPointer<QObject> context, Json body) {
  // Orders and customers have no static resource; theirs is built for each call, and the target
  // taken from it is handed over by value.
  co_return co_await pageCall<Order>(
      std::move(context), warranties(QStringLiteral("/orders")).at(QStringLiteral("/search")), std::move(body));
}

// The order id arrives as text and is passed on raw, as no method here encodes an id for the path.
QCoro::Task<std::optional<Order>> WarrantiesApi::getOrderById(QPointer<QObject> context, QString orderId) {
  co_return co_await readRecordAt<Order>(std::move(context), warranties(QStringLiteral("/orders")).item(orderId),
                                         "order");
}
// Asks for page 1 with a limit of 20, sorted by name, and nothing here requests a second page. A
// customer beyond the first 20 matches is reached only by a narrower keyword.
Json WarrantiesApi::customersSearchBody(const QString& keyword) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 20;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  return body;
}

QCoro::Task<QList<WarrantyRegistrationCustomer>> WarrantiesApi::searchCustomers(QPointer<QObject> context,
                                                                                QString keyword) {
  auto call = warranties(QStringLiteral("/customers"))
                  .post<QList<WarrantyRegistrationCustomer>>(
                      warranties(QStringLiteral("/customers")).at(QStringLiteral("/search")), kErrorToastOnly);
  // body() and reader() change `call` in place, which is why their result can be dropped here;
  // answer() below then consumes it.
  call.body(customersSearchBody(keyword)).reader([](const ApiResponse& response) {
    QList<WarrantyRegistrationCustomer> customers;
    if (!response.data.is_object()) return customers;
    const Json* list = fieldValue(response.data, "data");
    if (!list) return customers;
    // Stricter than the claim history: {} gives no customers, but {"data": {}} throws, so a
    // malformed answer is not shown as a search without matches.
    if (!list->is_array()) throw JsonTypeError(QStringLiteral("The customer search's \"data\" is not a list"));
    for (const Json& entry : *list) {
      if (entry.is_object()) customers.append(WarrantyRegistrationCustomer::fromJson(entry));
    }
    return customers;
  });
  co_return co_await std::move(call).answer(std::move(context));
}

}  // namespace tavoro
