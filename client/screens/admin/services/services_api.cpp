/*
 * Builds the REST calls for services, variants, categories and images on one shared resource,
 * which supplies the paths and the error texts. A call names its target and body, and a reader
 * turns the answer into the returned type. Ending in `answer` lets a refused call give an empty
 * result, while `require` and the page helper make it throw. Answers that carry a single service
 * are all read by one helper, so they accept the same shapes.
 */
#include "screens/admin/services/services_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/services/session_api.h"

namespace tavoro {

namespace {

// "/admin/<store>/services". A reply that does not decode passes its decoding error on.
const ApiResource& services() {
  static const ApiResource resource(
      ApiScope::selectedStore(), QStringLiteral("/services"),
      {QStringLiteral("ServicesApi"), QString(), ServicesApi::kNoStoreSelected, QStringLiteral("Service not found")});
  return resource;
}

// The answer's "product", else its "service", when it is an object.
std::optional<Product> serviceFromData(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const Json* value = fieldValue(data, "product");
  // The second name is tried only when no "product" is found. A "product" that is not an object
  // gives none, even beside a usable "service".
  if (!value) value = fieldValue(data, "service");
  if (!value || !value->is_object()) return std::nullopt;
  return Product::fromJson(*value);
}

std::optional<Product> readService(const ApiResponse& response) { return serviceFromData(response.data); }

// A page search; a 401 gave no page, which the caller must not take for an empty one.
template <typename T>
QCoro::Task<PaginationResponse<T>> pageCall(QPointer<QObject> context, ApiTarget target, Json body) {
  // Arguments are taken by value here and in the calls below: the coroutine must own them while it
  // waits, as a reference could dangle before the answer arrives.
  co_return co_await services().page<T>(std::move(target), std::move(body), std::move(context), ApiRefusal::thrown);
}

}  // namespace

QString ServicesApi::_storeId() { return StoreBootstrapApi::_storeId().value_or(QString()); }

std::optional<QString> ServicesApi::_base() { return services().at().path; }

// Only this one page is asked for, so a store with more categories than the limit needs the
// keyword to reach the rest.
Json ServicesApi::categoriesLookupBody(const QString& keyword) {
  Json body = Json::object();
  body["keyword"] = keyword.toStdString();
  body["page"] = 1;
  body["limit"] = 100;
  body["sort_by"] = "name";
  body["order_by"] = "ASC";
  body["filters"] = Json::object();
  return body;
}

QCoro::Task<PaginationResponse<Product>> ServicesApi::searchServices(QPointer<QObject> context, Json body) {
  co_return co_await pageCall<Product>(std::move(context), services().at(QStringLiteral("/all/search")),
                                       std::move(body));
}

QCoro::Task<QList<ServiceCategoryOption>> ServicesApi::searchCategoriesLookup(QPointer<QObject> context,
                                                                              QString keyword) {
  co_return co_await services()
      .post<QList<ServiceCategoryOption>>(services().at(QStringLiteral("/categories/search")), kErrorToastOnly)
      .body(categoriesLookupBody(keyword))
      .reader([](const ApiResponse& response) {
        auto page = PaginationResponse<ServiceCategoryOption>::fromJson(
            response.data, [](const Json& item) { return ServiceCategoryOption::fromJson(item); });
        // An answer without a list of items counts as no categories rather than as a failure.
        return page.data.value_or(QList<ServiceCategoryOption>{});
      })
      .answer(std::move(context));
}

// None can mean an answer without a service object as well as a refused call; the result alone
// does not tell them apart.
QCoro::Task<std::optional<Product>> ServicesApi::getServiceById(QPointer<QObject> context, Id serviceId) {
  co_return co_await services()
      .get<std::optional<Product>>(services().item(serviceId.toText()))
      .reader(readService)
      .answer(std::move(context));
}

// The changes are neither checked nor trimmed here, so the caller decides exactly which keys reach
// the server.
QCoro::Task<std::optional<Product>> ServicesApi::patchService(QPointer<QObject> context, Id serviceId, Json changes) {
  co_return co_await services()
      .patch<std::optional<Product>>(services().item(serviceId.toText()), kErrorToastOnly)
      .body(std::move(changes))
      .reader(readService)
      .answer(std::move(context));
}

QCoro::Task<void> ServicesApi::patchServiceVariant(QPointer<QObject> context, Id serviceId, Id variantId,
                                                   double price) {
  const QString variant = variantId.toText();
  // A blank id would leave the path ending in "/variants/", so no request goes out and the task
  // finishes normally. The trimming serves this check only; the path gets the id as it is.
  if (variant.trimmed().isEmpty()) co_return;
  Json body = Json::object();
  body["price"] = price;  // a price goes as typed
  // The suffix holds slashes of its own, so the variant id is encoded before it is joined; a slash
  // inside the id would otherwise add a path level. The reader ignores the answer's body, as the
  // caller only needs to know that nothing was thrown.
  co_await services()
      .patch<bool>(services().item(serviceId.toText(), QStringLiteral("/variants/") + pathSegment(variant)),
                   kErrorToastOnly)
      .body(std::move(body))
      .reader([](const ApiResponse&) { return true; })
      .answer(std::move(context));
}

QCoro::Task<std::optional<Product>> ServicesApi::updateServiceStatus(QPointer<QObject> context, Id serviceId,
                                                                     QString status) {
  Json body = Json::object();
  body["status"] = status.toStdString();
  co_return co_await services()
      .patch<std::optional<Product>>(services().item(serviceId.toText(), QStringLiteral("/status")), kErrorToastOnly)
      .body(std::move(body))
      .reader(readService)
      .answer(std::move(context));
}

QCoro::Task<std::optional<Product>> ServicesApi::createService(QPointer<QObject> context, QString name, double price,
                                                               QString description, QString variantName) {
  // Blank optional texts leave their key out instead of sending an empty string. The name " Cut "
  // at 20 with a blank description and variant gives just "name": "Cut" and "price": 20. A blank
  // name is still sent, as "".
  Json body = Json::object();
  body["name"] = name.trimmed().toStdString();
  body["price"] = price;
  if (!description.trimmed().isEmpty()) body["description"] = description.trimmed().toStdString();
  if (!variantName.trimmed().isEmpty()) body["variant_name"] = variantName.trimmed().toStdString();
  co_return co_await services()
      .post<std::optional<Product>>(services().at())
      .body(std::move(body))
      .createsOrPays(kCreatedUnreadable)
      .reader([](const ApiResponse& response) -> std::optional<Product> {
        std::optional<Product> created = serviceFromData(response.data);
        // The server has taken the create by now, so returning none would look like a refused call
        // and invite a repeat that makes a second service. A service without an id counts as
        // missing too, since the later calls address it by id.
        if (!created || created->id.isNone()) throw RecordMissing(QString());
        return created;
      })
      .answer(std::move(context));
}

QCoro::Task<ProductImage> ServicesApi::uploadServiceImage(QPointer<QObject> context, Id serviceId, QByteArray bytes,
                                                          QString fileName) {
  Json fields = Json::object();
  // Multipart fields travel as text, hence the string instead of a JSON boolean.
  fields["is_thumbnail"] = "true";
  co_return co_await services()
      .upload<ProductImage>(services().item(serviceId.toText(), QStringLiteral("/images")), kErrorToastOnly)
      .file(bytes, fileName, QStringLiteral("image"))
      .body(std::move(fields))
      .reader([](const ApiResponse& response) {
        const Json* image = objectIfMapValue(response.data, "image");
        // The return type has no empty value, so a missing image has to throw. For the same reason
        // the call ends in `require`: a refused upload throws instead of handing back a blank
        // image.
        if (!image) throw JsonTypeError(QStringLiteral("The upload's answer holds no image"));
        return ProductImage::fromJson(*image);
      })
      .require(std::move(context), ApiRefusal::thrown);
}

QCoro::Task<PaginationResponse<ProductImage>> ServicesApi::searchImages(QPointer<QObject> context, Id serviceId,
                                                                        Json body) {
  // Shares the page helper with the service search, so an ended session is not mistaken for a
  // service without images.
  co_return co_await pageCall<ProductImage>(
      std::move(context), services().item(serviceId.toText(), QStringLiteral("/images/search")), std::move(body));
}

}  // namespace tavoro
