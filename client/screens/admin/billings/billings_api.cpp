/*
 * Sends the invoice requests of one shared resource and turns their replies into models. Each
 * method picks a target, adds a JSON body where the call has one, and names a reader that decides
 * whether the reply is a value, nothing or an error. The two GET calls and the customer search
 * finish with answer(), the changes go through billingChange, and the list search asks for
 * refusals to be thrown. Create and addPayment use the strict reader that insists on an invoice;
 * issue, cancel and removePayment use the lenient one.
 */
#include "screens/admin/billings/billings_api.h"

#include <utility>

#include "app/interceptor/api/api_resource.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// A blank id is refused as a missing store is: nothing is sent, the call gives none.
const ApiResource& billings() {
  // Built on the first call and shared by all later ones, so these arguments are evaluated that
  // one time only.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/billings"),
                                    {QStringLiteral("BillingsApi"), BillingsApi::kUnreadableReply,
                                     BillingsApi::kNoStoreSelected, QString()});
  return resource;
}

// The invoice under "billing" when that is an object.
std::optional<Billing> billingMember(const Json& data) {
  const Json* map = BillingsApi::_mapOf(data);
  if (!map) return std::nullopt;
  if (const Json* billing = objectIfMapValue(*map, "billing")) return Billing::fromJson(*billing);
  return std::nullopt;
}

// The lenient reader: a successful reply without an invoice becomes none, which the caller cannot
// tell from a refusal. None after issue, cancel or removePayment is therefore no proof that
// nothing changed.
std::optional<Billing> readChangedBilling(const ApiResponse& response) { return billingMember(response.data); }

// A create or payment's invoice: answered without it, it fails with RecordMissing (the invoice
// was made all the same).
std::optional<Billing> readRecordedBilling(const ApiResponse& response) {
  std::optional<Billing> billing = billingMember(response.data);
  if (!billing) throw RecordMissing(BillingsApi::kNoRecordReturned);
  return billing;
}

// A change answered by the changed invoice; none when refused or after a 401.
QCoro::Task<std::optional<Billing>> billingChange(ApiCall<std::optional<Billing>> call, QPointer<QObject> context) {
  // Two layers of optional meet here: the outer one is empty when the call gave no value, the
  // inner one when the reader found no invoice. Both come back as the same none.
  auto result = co_await call.run(std::move(context), ApiRefusal::quiet);
  co_return result ? std::move(*result) : std::nullopt;
}

// The object entries of a list; absent gives none, any other type fails the reply.
std::optional<std::vector<const Json*>> billingListEntries(const Json& map, std::string_view key) {
  const Json* list = fieldValue(map, key);
  if (!list) return std::nullopt;
  if (!list->is_array())
    throw JsonTypeError(QStringLiteral("The invoice reply's \"%1\" is not a list")
                            .arg(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))));
  // The pointers borrow from the reply, so they hold only while it lives; the readers below turn
  // them into models before they return.
  std::vector<const Json*> entries;
  // Entries of another type are dropped without failing the reply: a list of one object, 5 and
  // null gives one entry.
  for (const Json& entry : *list)
    if (entry.is_object()) entries.push_back(&entry);
  return entries;
}

std::optional<Billing> readBilling(const ApiResponse& response) {
  const Json* map = BillingsApi::_mapOf(response.data);
  if (!map) return std::nullopt;
  // A wrapper that is present decides alone. With {"billing": 5, "id": 3} the result is none,
  // since the bare form is tried only when "billing" is absent.
  if (!isAbsent(*map, "billing")) return billingMember(*map);
  // The bare invoice; data without an id (a reply with no invoice at all) is none, not a blank
  // invoice.
  if (!_asTrimmed(fieldValue(*map, "id"))) return std::nullopt;
  return Billing::fromJson(*map);
}

QList<BillingAllocation> readAllocations(const ApiResponse& response) {
  const Json* map = BillingsApi::_mapOf(response.data);
  if (!map) throw JsonTypeError(QStringLiteral("The invoice payments reply is not an object"));
  QList<BillingAllocation> allocations;
  if (auto entries = billingListEntries(*map, "allocations"))
    for (const Json* entry : *entries) allocations.append(BillingAllocation::fromJson(*entry));
  return allocations;
}

QList<BillingCustomerOption> readCustomerOptions(const ApiResponse& response) {
  QList<BillingCustomerOption> options;
  const Json* map = BillingsApi::_mapOf(response.data);
  if (!map) throw JsonTypeError(QStringLiteral("The invoice customers reply is not an object"));
  auto entries = billingListEntries(*map, "data");
  // Only a missing "data" leads to "rows". An empty "data" list still fills the optional, so it
  // gives no customers even beside a filled "rows", and a "data" of the wrong type throws before
  // "rows" is looked at.
  if (!entries) entries = billingListEntries(*map, "rows");
  if (entries)
    for (const Json* entry : *entries) options.append(BillingCustomerOption::fromJson(*entry));
  return options;
}

}  // namespace

std::optional<QString> BillingsApi::_path(const QString& suffix) { return billings().at(suffix).path; }

const Json* BillingsApi::_mapOf(const Json& data) { return data.is_object() ? &data : nullptr; }

QCoro::Task<PaginationResponse<Billing>> BillingsApi::search(QPointer<QObject> context, Json body) {
  // The return type has no room for none, so a refusal has to surface as an exception here.
  co_return co_await billings().page<Billing>(billings().at(QStringLiteral("/search")), std::move(body),
                                              std::move(context), ApiRefusal::thrown);
}

// Parameters come by value, as in the other coroutines here: the coroutine keeps its own copies,
// while a reference could dangle once it suspends.
QCoro::Task<std::optional<Billing>> BillingsApi::getById(QPointer<QObject> context, QString id) {
  co_return co_await billings()
      .get<std::optional<Billing>>(billings().item(id))
      .reader(readBilling)
      .answer(std::move(context));
}

QCoro::Task<std::optional<Billing>> BillingsApi::create(QPointer<QObject> context, QString customerId,
                                                        std::optional<QString> invoiceDate,
                                                        std::optional<QString> dueDate, std::optional<QString> notes,
                                                        bool issue, std::vector<BillingItem> items) {
  Json body = Json::object();
  body["customer_id"] = customerId.toStdString();
  // Only nullopt leaves a key out. An optional that holds an empty text is still sent, as "".
  if (invoiceDate) body["invoice_date"] = invoiceDate->toStdString();
  if (dueDate) body["due_date"] = dueDate->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  body["issue"] = issue;
  // Starts as an array so that an invoice without lines sends [] and not null, which a
  // default-constructed Json would be.
  Json lines = Json::array();
  for (const BillingItem& item : items) lines.push_back(item.toPayload());
  body["items"] = std::move(lines);
  co_return co_await billingChange(billings()
                                       .post<std::optional<Billing>>(billings().at())
                                       .body(std::move(body))
                                       .reader(readRecordedBilling)
                                       .createsOrPays(kNoRecordReturned),
                                   std::move(context));
}

// The action comes without its slash: "issue" gives "/<id>/issue".
QCoro::Task<std::optional<Billing>> BillingsApi::_lifecycle(QPointer<QObject> context, QString id, QString action) {
  // No payload: the REST client posts "{}".
  co_return co_await billingChange(billings()
                                       .post<std::optional<Billing>>(billings().item(id, QLatin1Char('/') + action))
                                       .reader(readChangedBilling),
                                   std::move(context));
}

QCoro::Task<std::optional<Billing>> BillingsApi::issue(QPointer<QObject> context, QString id) {
  co_return co_await _lifecycle(std::move(context), std::move(id), QStringLiteral("issue"));
}

QCoro::Task<std::optional<Billing>> BillingsApi::cancel(QPointer<QObject> context, QString id) {
  co_return co_await _lifecycle(std::move(context), std::move(id), QStringLiteral("cancel"));
}

QCoro::Task<QList<BillingAllocation>> BillingsApi::getPayments(QPointer<QObject> context, QString id) {
  co_return co_await billings()
      .get<QList<BillingAllocation>>(billings().item(id, QStringLiteral("/payments")))
      .reader(readAllocations)
      .answer(std::move(context));
}

QCoro::Task<std::optional<Billing>> BillingsApi::addPayment(QPointer<QObject> context, QString id, double amount,
                                                            QString paymentMethod,
                                                            std::optional<QString> referenceNumber,
                                                            std::optional<QString> notes) {
  Json body = Json::object();
  // Rounded before sending, so 12.346 goes out as 12.35. The cast makes the JSON value a
  // floating-point number whatever type roundToCents returns.
  body["amount"] = static_cast<double>(checkout_rules::roundToCents(amount));
  body["payment_method"] = paymentMethod.toStdString();
  if (referenceNumber) body["reference_number"] = referenceNumber->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  co_return co_await billingChange(billings()
                                       .post<std::optional<Billing>>(billings().item(id, QStringLiteral("/payments")))
                                       .body(std::move(body))
                                       .reader(readRecordedBilling)
                                       .createsOrPays(kNoRecordReturned),
                                   std::move(context));
}

QCoro::Task<std::optional<Billing>> BillingsApi::removePayment(QPointer<QObject> context, QString id,
                                                               Id allocationId) {
  // Both ids must be there.
  ApiTarget target = billings().item(id);
  // The first target only tests the store and the invoice id. Without the test a blank id would
  // vanish in the joined text below and leave "//payments". When the test fails, the empty target
  // is passed on as it is and nothing is sent.
  if (target) {
    // The invoice id is encoded by hand because it sits in the middle of the path; item() adds the
    // allocation id and refuses a blank one. Invoice "a b" with allocation 7 gives
    // "/a%20b/payments/7".
    target = billings()
                 .child(QStringLiteral("/") + pathSegment(id) + QStringLiteral("/payments"))
                 .item(allocationId.toText());
  }
  co_return co_await billingChange(billings().del<std::optional<Billing>>(std::move(target)).reader(readChangedBilling),
                                   std::move(context));
}

QCoro::Task<QList<BillingCustomerOption>> BillingsApi::searchCustomers(QPointer<QObject> context, QString keyword) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  // Only the first 25 matches are asked for, so a customer further down is reached by a narrower
  // keyword, not by paging.
  body["page"] = 1;
  body["limit"] = 25;
  co_return co_await billings()
      .post<QList<BillingCustomerOption>>(billings().at(QStringLiteral("/customers/search")), kErrorToastOnly)
      .body(std::move(body))
      .reader(readCustomerOptions)
      .answer(std::move(context));
}

}  // namespace tavoro
