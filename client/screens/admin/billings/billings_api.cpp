#include "screens/admin/billings/billings_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/models/json_rules.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

constexpr ToastOptions kBillingsErrorOnly{true, false};
constexpr ToastOptions kBillingsBothToasts{true, true};

// "/" + the id percent-encoded; none for a blank id (nothing is sent for it).
std::optional<QString> billingSegment(const QString& id) {
  if (id.trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/") + pathSegment(id);
}

// Runs the request: a reply that does not decode fails the call with its own toast instead of
// passing for an empty answer.
template <typename T>
QCoro::Task<std::optional<T>> runBillingsRequest(ApiRequest<T> request, QPointer<QObject> context) {
  co_return co_await executeReadable(std::move(request), std::move(context), QStringLiteral("BillingsApi"),
                                     BillingsApi::kUnreadableReply);
}

// The invoice under "billing" when that is an object.
std::optional<Billing> billingMember(const Json& data) {
  const Json* map = BillingsApi::_mapOf(data);
  if (!map) return std::nullopt;
  if (const Json* billing = objectIfMapValue(*map, "billing")) return Billing::fromJson(*billing);
  return std::nullopt;
}

// A change answered by the changed invoice; none when the reply lacks it or after a 401. A create
// or payment (`required`) goes out at most once: answered without its invoice it fails with
// RecordMissing (kNoRecordReturned, toasted), sent without an answer back with OutcomeUnknown.
QCoro::Task<std::optional<Billing>> billingChange(QPointer<QObject> context,
                                                  ApiRequest<std::optional<Billing>> request, bool required) {
  request.toastOptions = kBillingsBothToasts;
  request.createsOrPays = required;
  request.recordUnreadable = BillingsApi::kNoRecordReturned;
  request.onSuccess = [required](const ApiResponse& response) {
    std::optional<Billing> billing = billingMember(response.data);
    if (!billing && required) throw RecordMissing(BillingsApi::kNoRecordReturned);
    return billing;
  };
  auto result = co_await runBillingsRequest(std::move(request), context);
  co_return result ? std::move(*result) : std::nullopt;
}

// The object entries of a list; absent gives none, any other type fails the reply.
std::optional<std::vector<const Json*>> billingListEntries(const Json& map, std::string_view key) {
  const Json* list = fieldValue(map, key);
  if (!list) return std::nullopt;
  if (!list->is_array())
    throw JsonTypeError(QStringLiteral("The invoice reply's \"%1\" is not a list")
                            .arg(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))));
  std::vector<const Json*> entries;
  for (const Json& entry : *list)
    if (entry.is_object()) entries.push_back(&entry);
  return entries;
}

}  // namespace

std::optional<QString> BillingsApi::_path(const QString& suffix) {
  const std::optional<QString> storeId = StoreBootstrapApi::_storeId();
  if (!storeId || storeId->trimmed().isEmpty()) return std::nullopt;
  return QStringLiteral("/admin/") + pathSegment(*storeId) + QStringLiteral("/billings") + suffix;
}

const Json* BillingsApi::_mapOf(const Json& data) { return data.is_object() ? &data : nullptr; }

QCoro::Task<PaginationResponse<Billing>> BillingsApi::search(QPointer<QObject> context, Json body) {
  const auto path = _path(QStringLiteral("/search"));
  if (!path) throw ApiException(kNoStoreSelected);
  ApiRequest<PaginationResponse<Billing>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kBillingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    const Json* map = _mapOf(response.data);
    if (!map) throw JsonTypeError(QStringLiteral("The invoices page is not an object"));
    return PaginationResponse<Billing>::fromJson(*map, [](const Json& item) { return Billing::fromJson(item); });
  };
  auto page = co_await runBillingsRequest(std::move(request), context);
  // A 401 produced no page: the list keeps what it shows.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<std::optional<Billing>> BillingsApi::getById(QPointer<QObject> context, QString id) {
  const auto segment = billingSegment(id);
  const auto path = segment ? _path(*segment) : std::nullopt;
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<Billing>> request;
  request.get(*path);
  request.toastOptions = kBillingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<Billing> {
    const Json* map = _mapOf(response.data);
    if (!map) return std::nullopt;
    if (!isAbsent(*map, "billing")) return billingMember(*map);
    // The bare invoice; data without an id (a reply with no invoice at all) is none, not a blank
    // invoice.
    if (!_asTrimmed(fieldValue(*map, "id"))) return std::nullopt;
    return Billing::fromJson(*map);
  };
  auto result = co_await runBillingsRequest(std::move(request), context);
  co_return result ? std::move(*result) : std::nullopt;
}

QCoro::Task<std::optional<Billing>> BillingsApi::create(QPointer<QObject> context, QString customerId,
                                                        std::optional<QString> invoiceDate,
                                                        std::optional<QString> dueDate, std::optional<QString> notes,
                                                        bool issue, std::vector<BillingItem> items) {
  const auto path = _path();
  if (!path) co_return std::nullopt;
  Json body = Json::object();
  body["customer_id"] = customerId.toStdString();
  if (invoiceDate) body["invoice_date"] = invoiceDate->toStdString();
  if (dueDate) body["due_date"] = dueDate->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  body["issue"] = issue;
  Json lines = Json::array();
  for (const BillingItem& item : items) lines.push_back(item.toPayload());
  body["items"] = std::move(lines);
  ApiRequest<std::optional<Billing>> request;
  request.post(*path);
  request.payload = std::move(body);
  co_return co_await billingChange(std::move(context), std::move(request), true);
}

QCoro::Task<std::optional<Billing>> BillingsApi::_lifecycle(QPointer<QObject> context, QString id, QString action) {
  const auto segment = billingSegment(id);
  const auto path = segment ? _path(*segment + QLatin1Char('/') + action) : std::nullopt;
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<Billing>> request;
  request.post(*path);  // no payload: the REST client posts "{}"
  co_return co_await billingChange(std::move(context), std::move(request), false);
}

QCoro::Task<std::optional<Billing>> BillingsApi::issue(QPointer<QObject> context, QString id) {
  co_return co_await _lifecycle(std::move(context), std::move(id), QStringLiteral("issue"));
}

QCoro::Task<std::optional<Billing>> BillingsApi::cancel(QPointer<QObject> context, QString id) {
  co_return co_await _lifecycle(std::move(context), std::move(id), QStringLiteral("cancel"));
}

QCoro::Task<QList<BillingAllocation>> BillingsApi::getPayments(QPointer<QObject> context, QString id) {
  const auto segment = billingSegment(id);
  const auto path = segment ? _path(*segment + QStringLiteral("/payments")) : std::nullopt;
  if (!path) co_return QList<BillingAllocation>{};
  ApiRequest<QList<BillingAllocation>> request;
  request.get(*path);
  request.toastOptions = kBillingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    const Json* map = _mapOf(response.data);
    if (!map) throw JsonTypeError(QStringLiteral("The invoice payments reply is not an object"));
    QList<BillingAllocation> allocations;
    if (auto entries = billingListEntries(*map, "allocations"))
      for (const Json* entry : *entries) allocations.append(BillingAllocation::fromJson(*entry));
    return allocations;
  };
  auto result = co_await runBillingsRequest(std::move(request), context);
  co_return result.value_or(QList<BillingAllocation>{});
}

QCoro::Task<std::optional<Billing>> BillingsApi::addPayment(QPointer<QObject> context, QString id, double amount,
                                                            QString paymentMethod,
                                                            std::optional<QString> referenceNumber,
                                                            std::optional<QString> notes) {
  const auto segment = billingSegment(id);
  const auto path = segment ? _path(*segment + QStringLiteral("/payments")) : std::nullopt;
  if (!path) co_return std::nullopt;
  Json body = Json::object();
  body["amount"] = static_cast<double>(checkout_rules::roundToCents(amount));
  body["payment_method"] = paymentMethod.toStdString();
  if (referenceNumber) body["reference_number"] = referenceNumber->toStdString();
  if (notes) body["notes"] = notes->toStdString();
  ApiRequest<std::optional<Billing>> request;
  request.post(*path);
  request.payload = std::move(body);
  co_return co_await billingChange(std::move(context), std::move(request), true);
}

QCoro::Task<std::optional<Billing>> BillingsApi::removePayment(QPointer<QObject> context, QString id,
                                                               Id allocationId) {
  const auto segment = billingSegment(id);
  const auto allocation = billingSegment(allocationId.toText());
  const auto path =
      segment && allocation ? _path(*segment + QStringLiteral("/payments") + *allocation) : std::nullopt;
  if (!path) co_return std::nullopt;
  ApiRequest<std::optional<Billing>> request;
  request.del(*path);
  co_return co_await billingChange(std::move(context), std::move(request), false);
}

QCoro::Task<QList<BillingCustomerOption>> BillingsApi::searchCustomers(QPointer<QObject> context, QString keyword) {
  const auto path = _path(QStringLiteral("/customers/search"));
  if (!path) co_return QList<BillingCustomerOption>{};
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 25;
  ApiRequest<QList<BillingCustomerOption>> request;
  request.post(*path);
  request.payload = std::move(body);
  request.toastOptions = kBillingsErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<BillingCustomerOption> options;
    const Json* map = _mapOf(response.data);
    if (!map) throw JsonTypeError(QStringLiteral("The invoice customers reply is not an object"));
    auto entries = billingListEntries(*map, "data");
    if (!entries) entries = billingListEntries(*map, "rows");
    if (entries)
      for (const Json* entry : *entries) options.append(BillingCustomerOption::fromJson(*entry));
    return options;
  };
  auto result = co_await runBillingsRequest(std::move(request), context);
  co_return result.value_or(QList<BillingCustomerOption>{});
}

}  // namespace tavoro
