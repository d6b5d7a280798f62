/*
 * Turns supplier calls into REST requests on one shared resource and their replies into typed
 * records. Texts are trimmed here, so callers may pass them as typed. The two writes that answer a
 * supplier go through one helper, which decides what comes back when the reply holds no record.
 * Nothing is remembered between calls except the resource itself.
 */
#include "screens/admin/suppliers/suppliers_api.h"

#include <utility>

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

const ApiResource& suppliers() {
  // The texts are positional and all strings: unreadable reply, no store, no supplier. The
  // compiler would not notice two of them swapped.
  static const ApiResource resource(ApiScope::selectedStore(), QStringLiteral("/suppliers"),
                                    {QStringLiteral("SuppliersApi"), SuppliersApi::kUnreadableReply,
                                     SuppliersApi::kNoStoreSelected, SuppliersApi::kNoSupplierSelected});
  return resource;
}

// A null body goes out as `{}`, so a search without criteria still posts an object; anything else
// passes unchanged.
Json objectBody(Json body) { return body.is_null() ? Json::object() : std::move(body); }

std::optional<SupplierDetail> readSupplier(const ApiResponse& response) {
  return readRecord<SupplierDetail>(response, "supplier");
}

// A write answered by the supplier: what the reply holds, else `accepted` when the server took
// it; none after a 401.
QCoro::Task<std::optional<SupplierDetail>> supplierWrite(ApiCall<std::optional<SupplierDetail>> call,
                                                         QPointer<QObject> context,
                                                         std::optional<SupplierDetail> accepted) {
  // The reader keeps its own copy of `accepted`, so it does not depend on this coroutine's
  // parameter.
  call.reader([accepted](const ApiResponse& response) -> std::optional<SupplierDetail> {
    if (auto supplier = readSupplier(response)) return supplier;
    return accepted;
  });
  auto result = co_await call.run(std::move(context));
  // Two layers of optional fold into one: the outer is none after a 401, the inner is none when
  // neither the reply nor `accepted` holds a supplier.
  co_return result ? std::move(*result) : std::nullopt;
}

// None, "" and "  " all give JSON null; " 12 " gives "12".
Json trimmedOrNull(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return nullptr;
  return text->trimmed().toStdString();
}

}  // namespace

std::optional<QString> SuppliersApi::_supplierPath(const QString& suffix) { return suppliers().at(suffix).path; }

// Arguments come by value because the coroutine frame then owns them; a reference could dangle
// while the reply is awaited.
QCoro::Task<PaginationResponse<SupplierListItem>> SuppliersApi::search(QPointer<QObject> context, Json body) {
  co_return co_await suppliers().page<SupplierListItem>(suppliers().at(QStringLiteral("/search")),
                                                        objectBody(std::move(body)), std::move(context));
}

QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::getById(QPointer<QObject> context, QString id) {
  co_return co_await suppliers()
      .get<std::optional<SupplierDetail>>(suppliers().item(id))
      .reader(readSupplier)
      .answer(std::move(context));
}

QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::create(QPointer<QObject> context, QString name, QString email,
                                                                QString phone, QString address) {
  // The request body and `entered`, the fallback record, are filled side by side and must agree.
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  SupplierDetail entered;
  entered.name = name.trimmed();
  const std::pair<const char*, QString> optionals[] = {{"email", email}, {"phone", phone}, {"address", address}};
  for (const auto& [key, text] : optionals) {
    // A blank optional drops its key, where `update` sends null: phone " 555 " with a blank e-mail
    // gives only "name" and "phone".
    if (text.trimmed().isEmpty()) continue;
    body[key] = text.trimmed().toStdString();
  }
  if (!email.trimmed().isEmpty()) entered.email = email.trimmed();
  if (!phone.trimmed().isEmpty()) entered.phone = phone.trimmed();
  if (!address.trimmed().isEmpty()) entered.address = address.trimmed();
  // The server took the supplier even when its reply does not echo it: the caller gets what was
  // entered (without an id), so the form closes and a second save cannot add it twice.
  co_return co_await supplierWrite(
      suppliers().post<std::optional<SupplierDetail>>(suppliers().at()).body(std::move(body)), std::move(context),
      std::move(entered));
}

QCoro::Task<std::optional<SupplierDetail>> SuppliersApi::update(QPointer<QObject> context, QString id, QString name,
                                                                std::optional<QString> email,
                                                                std::optional<QString> phone,
                                                                std::optional<QString> address) {
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  body["email"] = trimmedOrNull(email);
  body["phone"] = trimmedOrNull(phone);
  body["address"] = trimmedOrNull(address);
  co_return co_await supplierWrite(
      suppliers().put<std::optional<SupplierDetail>>(suppliers().item(id)).body(std::move(body)), std::move(context),
      std::nullopt);
}

QCoro::Task<bool> SuppliersApi::remove(QPointer<QObject> context, QString id) {
  // The reply's content is ignored, so success needs no readable body.
  auto result = co_await suppliers()
                    .del<bool>(suppliers().item(id))
                    .reader([](const ApiResponse&) { return true; })
                    .run(std::move(context));
  co_return result.value_or(false);
}

QCoro::Task<PaginationResponse<SupplierGoodsReceipt>> SuppliersApi::searchGoodsReceipts(QPointer<QObject> context,
                                                                                        Json body) {
  // `scoped` and not `at`, which would put "/suppliers" in front of the receipts path.
  co_return co_await suppliers().page<SupplierGoodsReceipt>(
      suppliers().scoped(QStringLiteral("/inventory/goods-receipts/search")), objectBody(std::move(body)),
      std::move(context));
}

}  // namespace tavoro
