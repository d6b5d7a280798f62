// A store's services under /admin/:store/services: the list search (keyword over name and code;
// "filters" "status" and "exclude_status" in any case, "category_id"; sort; page), the service
// categories, one service, the change of its editable fields, its variant's price, its status,
// creation, and its pictures (the upload, kept so that its url serves it, and their list).
//
// A service is a product of the store with one priced variant ("variant_id" names it) and goes
// out under "product" with its category nested. Pictures live in the service's "images"; their
// bytes are the "service_image_files" records (base64), served at "files/service-images/<id>"
// below the API base, which the client completes with its base address. The bookings' service
// search reads the same records (booking_routes.cpp).
#include <QString>

#include <algorithm>
#include <optional>
#include <string>

#include "back_office.h"
#include "demo_routes.h"
#include "record_routes.h"

namespace demo {

namespace {

// The routes registered at the end append their paths to this prefix, except the one that serves a
// picture's bytes. Its ":store" segment is the value that ofStore() reads back with
// call.param("store").
const QString kServicesBase = QStringLiteral("/admin/:store/services");
// These strings name the record kinds. A handler has to pass the same kind to touch() as the one
// it looked the record up in.
const char* const kServices = "services";
const char* const kCategories = "service_categories";
const char* const kImageFiles = "service_image_files";

// The statuses a service may have, as the client's labels.
const std::vector<std::string> kServiceStatuses{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"};
// The largest picture the demo keeps.
constexpr qsizetype kMaxImageBytes = 5 * 1024 * 1024;

// Trimming here means that a value of blanks only counts as empty in the checks below, and that "
// Draft " compares equal to "Draft".
QString serviceText(const Json& value) { return QString::fromStdString(textOf(value)).trimmed(); }

// Both sides are compared as text, because the path parameter is a string while the record holds a
// JSON value.
bool ofStore(const Json& record, const Call& call) {
  return textOf(record.value("store_id", Json())) == call.param("store");
}

// The lookup by id runs over the services of every store, so the owner is checked afterwards. A
// service of another store gives nullptr, exactly like an unknown id, and the handlers answer both
// with the same 404. The pointer leads to the stored record itself, so a write through it changes
// the store's data.
Json* serviceOf(RecordStore& store, const Call& call) {
  Json* service = store.findById(kServices, Json(call.param("id")));
  return service && ofStore(*service, call) ? service : nullptr;
}

// An empty id means "no category" and ends before the lookup. A category that belongs to another
// store is treated as absent, both when a service is shown and when changeField() assigns one.
const Json* categoryOf(RecordStore& store, const Call& call, const Json& id) {
  if (textOf(id).empty()) return nullptr;
  const Json* category = store.findById(kCategories, id);
  return category && ofStore(*category, call) ? category : nullptr;
}

Reply serviceNotFound() { return fail(404, "Service not found."); }

// A service as the client reads it: its category nested as {id, name}, or null.
Json presentService(RecordStore& store, const Call& call, const Json& service) {
  // The nested category is added to a copy, so the stored service keeps only its category_id and a
  // renamed category shows at the next read.
  Json out = service;
  const Json* category = categoryOf(store, call, service.value("category_id", Json()));
  out["category"] = category ? Json{{"id", (*category)["id"]}, {"name", category->value("name", Json())}} : Json();
  return out;
}

Reply serviceReply(RecordStore& store, const Call& call, const Json& service, const std::string& message = "Success",
                   int status = 200) {
  return ok(Json{{"product", presentService(store, call, service)}}, message, status);
}

// The price range of the service's variants, as the list shows it.
void updatePriceRange(Json& service) {
  // The optionals tell "no variant yet" from a price of 0. Variants at 20 and 35 give 20 and 35; a
  // service without variants gets null for both. A variant without a price counts as 0 and so
  // pulls the minimum down to 0.
  std::optional<double> low, high;
  for (const Json& variant : service.value("variants", Json::array())) {
    const double price = numberOr(variant.value("price", Json()), 0);
    if (!low || price < *low) low = price;
    if (!high || price > *high) high = price;
  }
  service["min_price"] = low ? Json(money(*low)) : Json();
  service["max_price"] = high ? Json(money(*high)) : Json();
}

// A price the client sent: a number of at least 0; the refusal otherwise.
std::optional<std::string> refusePrice(const Json& price) {
  // The type is tested first because get<double>() throws on a text. So "12.5" in quotes is
  // refused, while 0 is accepted.
  if (!price.is_number()) return "The price must be a number.";
  if (price.get<double>() < 0) return "The price must be at least 0.";
  return std::nullopt;
}

// The match is exact, case included: "active" is refused as a new status, although the list search
// accepts it as a filter.
bool isStatusLabel(const std::string& label) {
  return std::find(kServiceStatuses.begin(), kServiceStatuses.end(), label) != kServiceStatuses.end();
}

// The three service filters are applied here, the rest of the request is left to searchPage().
// Only the services that pass are copied and given their nested category.
Reply searchServices(RecordStore& store, const Call& call) {
  // A body that is no object counts as an empty one, so it lists the store's services with the
  // default sorting. Filters may be absent, but if the key is there it must hold an object; an
  // explicit null is refused too.
  Json request = call.body.is_object() ? call.body : Json::object();
  const Json filters = request.value("filters", Json::object());
  if (!filters.is_object()) return fail(422, "The filters must be an object.");
  const QString status = serviceText(filters.value("status", Json()));
  const QString excluded = serviceText(filters.value("exclude_status", Json()));
  const std::string category = textOf(filters.value("category_id", Json()));
  // The filters already handled here are taken out of the request, so that searchPage() does not
  // receive them a second time as filters of its own.
  Json rest = filters;
  rest.erase("status");
  rest.erase("exclude_status");
  rest.erase("category_id");
  request["filters"] = rest;
  // Newest first unless the body sorts.
  if (serviceText(request.value("sort_by", Json())).isEmpty()) {
    request["sort_by"] = "id";
    request["order_by"] = "DESC";
  }
  std::vector<Json> presented;
  for (const Json& service : store.records(kServices)) {
    if (!ofStore(service, call)) continue;
    const QString own = serviceText(service.value("status", Json()));
    // Both status filters can apply at once, and an empty one is skipped. With "active" a service
    // stored as "Active" stays; if "exclude_status" is then "ACTIVE", the next line drops it
    // again.
    if (!status.isEmpty() && own.compare(status, Qt::CaseInsensitive) != 0) continue;
    if (!excluded.isEmpty() && own.compare(excluded, Qt::CaseInsensitive) == 0) continue;
    if (!category.empty() && textOf(service.value("category_id", Json())) != category) continue;
    presented.push_back(presentService(store, call, service));
  }
  // The pointers are collected in a second pass because push_back() may move the elements of
  // "presented" while it grows, which would leave earlier pointers dangling. "presented" must also
  // stay alive until searchPage() has returned.
  std::vector<const Json*> candidates;
  for (const Json& service : presented) candidates.push_back(&service);
  return ok(searchPage(candidates, request, {"name", "code"}));
}

Reply searchCategories(RecordStore& store, const Call& call) {
  Json request = call.body.is_object() ? call.body : Json::object();
  if (!request.value("filters", Json::object()).is_object()) return fail(422, "The filters must be an object.");
  if (serviceText(request.value("sort_by", Json())).isEmpty()) {
    request["sort_by"] = "name";
    request["order_by"] = "ASC";
  }
  // The categories go out as they are stored, so the candidates can point straight at the store's
  // records without a copy.
  std::vector<const Json*> candidates;
  for (const Json& category : store.records(kCategories)) {
    if (ofStore(category, call)) candidates.push_back(&category);
  }
  return ok(searchPage(candidates, request, {"name"}));
}

// The change of one editable field; the refusal when the value cannot be stored.
std::optional<std::string> changeField(RecordStore& store, const Call& call, Json& service, const std::string& field,
                                       const Json& value) {
  // The chain of names is the list of what may be edited. It writes into the service it is given,
  // possibly before a later key is refused, so the caller must pass a copy, as updateService()
  // does.
  if (field == "name") {
    if (!value.is_string() || serviceText(value).isEmpty()) return "The name field is required.";
    service["name"] = serviceText(value).toStdString();
  } else if (field == "code" || field == "description") {
    if (!value.is_null() && !value.is_string()) return "The " + field + " must be a text.";
    // Null, an empty text and blanks all end as null, so sending "" clears the field.
    const QString text = serviceText(value);
    service[field] = text.isEmpty() ? Json() : Json(text.toStdString());
  } else if (field == "tags") {
    if (!value.is_null() && !value.is_array()) return "The tags must be a list.";
    Json tags = Json::array();
    // The conditional yields a temporary list, which the range-for keeps alive for the whole loop.
    // Null gives no rounds and so clears the tags. Blank tags are dropped and the others trimmed:
    // ["hair", "  "] is stored as ["hair"]. Duplicates are kept.
    for (const Json& tag : value.is_array() ? value : Json::array()) {
      if (!tag.is_string()) return "Each tag must be a text.";
      if (!serviceText(tag).isEmpty()) tags.push_back(serviceText(tag).toStdString());
    }
    service["tags"] = tags;
  } else if (field == "category_id") {
    // Null or an empty text takes the service out of its category, without a lookup.
    if (value.is_null() || textOf(value).empty()) {
      service["category_id"] = nullptr;
    } else {
      const Json* category = categoryOf(store, call, value);
      if (!category) return "The selected category is invalid.";
      // The id is taken from the category's record and not from the request, so it is stored in
      // the type the record uses, whichever form the client sent.
      service["category_id"] = (*category)["id"];
    }
  } else if (field == "show_in_counter") {
    // Only a JSON boolean passes; the text "true" or the number 1 is refused.
    if (!value.is_boolean()) return "The show in counter field must be true or false.";
    service["show_in_counter"] = value;
  } else {
    // Keys that have a route of their own, such as "status", end here as well, and so do unknown
    // ones.
    return "The " + field + " field cannot be changed.";
  }
  return std::nullopt;
}

Reply updateService(RecordStore& store, const Call& call) {
  Json* service = serviceOf(store, call);
  if (!service) return serviceNotFound();
  if (!call.body.is_object() || call.body.empty()) return fail(422, "Nothing to change.");
  // Every key is checked before any is stored.
  Json changed = *service;
  // The changes collect in the copy. For {"name": "Cut", "status": "Active"} the name is accepted
  // and the status refused, so the 422 leaves the stored service with its old name.
  for (const auto& [field, value] : call.body.items()) {
    if (auto refusal = changeField(store, call, changed, field, value)) return fail(422, *refusal);
  }
  // The time is set on the copy too, so the record receives the new fields and their stamp in one
  // assignment.
  changed["updated_at"] = RecordStore::now();
  *service = std::move(changed);
  // The record was changed through a pointer, which the RecordStore cannot notice by itself;
  // touch() tells it which kind has changed. The other handlers that write in place end the same
  // way.
  store.touch(kServices);
  return serviceReply(store, call, *service, "Service updated");
}

Reply setVariantPrice(RecordStore& store, const Call& call) {
  Json* service = serviceOf(store, call);
  if (!service) return serviceNotFound();
  Json* variant = nullptr;
  // The variant is searched within this service only, so the id of another service's variant gives
  // a 404. The pointer stays valid below because nothing is added to the list after the search.
  for (Json& candidate : (*service)["variants"]) {
    if (textOf(candidate.value("id", Json())) == call.param("variant")) variant = &candidate;
  }
  if (!variant) return fail(404, "Variant not found.");
  const Json price = call.body.value("price", Json());
  if (auto refusal = refusePrice(price)) return fail(422, *refusal);
  (*variant)["price"] = money(price.get<double>());
  (*variant)["updated_at"] = RecordStore::now();
  // The range is derived from the variants, so it has to be computed after the new price is
  // written. With variants at 20 and 35, changing 35 to 15 turns the range from 20–35 into 15–20.
  updatePriceRange(*service);
  (*service)["updated_at"] = RecordStore::now();
  store.touch(kServices);
  return ok(Json{{"variant", *variant}}, "Price updated");
}

Reply setServiceStatus(RecordStore& store, const Call& call) {
  Json* service = serviceOf(store, call);
  if (!service) return serviceNotFound();
  const Json status = call.body.value("status", Json());
  // A missing status or one that is no text becomes an empty label, which is not in the list and
  // gets the same refusal as a misspelt one.
  const std::string label = status.is_string() ? status.get<std::string>() : std::string();
  if (!isStatusLabel(label))
    return fail(422, "The status must be Draft, Active, Archived, Discontinued or Coming Soon.");
  (*service)["status"] = label;
  (*service)["updated_at"] = RecordStore::now();
  store.touch(kServices);
  return serviceReply(store, call, *service, "Service status updated");
}

// The next id of a service variant: one past the highest of every service's and every product's.
std::int64_t nextServiceVariantId(RecordStore& store) {
  // Both the service's "variant_id" and the ids in its variants are counted. nextVariantId() looks
  // at the products alone, hence the larger of the two at the end: with 41 as the highest service
  // variant and 50 as the products' next id the result is 50, with 60 it is 61. Without any
  // variant it is 1.
  std::int64_t highest = 0;
  for (const Json& service : store.records(kServices)) {
    highest = std::max(highest, integerOf(service.value("variant_id", Json()), 0));
    for (const Json& variant : service.value("variants", Json::array()))
      highest = std::max(highest, integerOf(variant.value("id", Json()), 0));
  }
  return std::max(highest + 1, nextVariantId(store));
}

Reply createService(RecordStore& store, const Call& call) {
  if (!call.body.is_object()) return fail(422, "The given data was invalid.");
  const Json name = call.body.value("name", Json());
  if (!name.is_string() || serviceText(name).isEmpty()) return fail(422, "The name field is required.");
  // An absent price is told apart from a wrong one: without the key the field is "required",
  // whereas a null price reaches refusePrice() and "must be a number".
  if (!call.body.contains("price")) return fail(422, "The price field is required.");
  const Json price = call.body["price"];
  if (auto refusal = refusePrice(price)) return fail(422, *refusal);
  // Both fields may be absent or null. The type check comes before the conversion to text, so that
  // a number is refused and not stored as its digits.
  for (const char* optional : {"description", "variant_name"}) {
    const Json value = call.body.value(optional, Json());
    if (!value.is_null() && !value.is_string()) return fail(422, std::string("The ") + optional + " must be a text.");
  }
  const QString description = serviceText(call.body.value("description", Json()));
  QString variantName = serviceText(call.body.value("variant_name", Json()));
  if (variantName.isEmpty()) variantName = QStringLiteral("Standard");

  // The company is taken over from the store's record. If the store is not found the service is
  // still created, with a null company_id.
  const Json* home = store.findById("stores", storeIdJson(call.param("store")));
  const std::string stamp = RecordStore::now();
  // The id is drawn once and used twice below, so that "variant_id" and the id of the single
  // variant agree.
  const std::int64_t variantId = nextServiceVariantId(store);
  // Apart from the name, price, description and variant name, the values do not come from the
  // body. A status or category sent along is ignored; it has to be set afterwards through its own
  // change.
  Json service{{"company_id", home ? home->value("company_id", Json()) : Json()},
               {"store_id", storeIdJson(call.param("store"))},
               {"code", nullptr},
               {"name", serviceText(name).toStdString()},
               {"description", description.isEmpty() ? Json() : Json(description.toStdString())},
               {"status", "Draft"},
               {"variant_id", variantId},
               {"show_in_counter", true},
               {"is_membership", false},
               {"category_id", nullptr},
               {"tags", Json::array()},
               {"images", Json::array()},
               {"variants", Json::array({Json{{"id", variantId},
                                              {"name", variantName.toStdString()},
                                              {"price", money(price.get<double>())},
                                              {"status", "Active"},
                                              {"created_at", stamp},
                                              {"updated_at", stamp}}})}};
  updatePriceRange(service);
  // The service gets its id only through insert(), so the variant's product_id can be filled in
  // only after it. That second write happens in place and is the reason for the touch() that
  // follows.
  Json& created = store.insert(kServices, std::move(service));
  created["variants"][0]["product_id"] = created["id"];
  store.touch(kServices);
  return serviceReply(store, call, created, "Service created", 201);
}

// The picture's content type from its first bytes; empty for anything that is no picture.
std::string pictureType(const QByteArray& bytes) {
  // The decision rests on the leading bytes alone; the file's name and the type the client
  // declares play no part.
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "image/png";
  if (bytes.startsWith("\xff\xd8\xff")) return "image/jpeg";
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "image/gif";
  // "RIFF" also opens other formats such as WAV, so the name at offset 8, after the four bytes of
  // the length, must match too. That takes at least 12 bytes.
  if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return "image/webp";
  return {};
}

Reply uploadImage(RecordStore& store, const Call& call) {
  Json* service = serviceOf(store, call);
  if (!service) return serviceNotFound();
  const auto file = call.files.find("image");
  if (file == call.files.end() || file->second.bytes.isEmpty()) return fail(422, "The image field is required.");
  // The type is checked before the size, so a large file that is no picture is refused for its
  // type. A picture of exactly 5 * 1024 * 1024 bytes still passes.
  const std::string type = pictureType(file->second.bytes);
  if (type.empty()) return fail(422, "The image must be a PNG, JPEG, GIF or WebP picture.");
  if (file->second.bytes.size() > kMaxImageBytes) return fail(422, "The image may not be greater than 5 MB.");
  // The new picture is the thumbnail unless the form says otherwise.
  const QString flag = serviceText(call.body.value("is_thumbnail", Json("true"))).toLower();
  const bool thumbnail = flag != QLatin1String("false") && flag != QLatin1String("0");

  // The bytes are stored first because their record's id is needed for the picture's id and url.
  // With id 12 the url becomes "files/service-images/12", which imageFile() answers by looking up
  // the same id.
  const Json& stored = store.insert(
      kImageFiles, Json{{"content_type", type}, {"data", file->second.bytes.toBase64().toStdString()}});
  const std::string id = textOf(stored["id"]);
  const std::string stamp = RecordStore::now();
  Json image{{"id", stored["id"]},
             {"product_id", (*service)["id"]},
             {"name", file->second.fileName.empty() ? "image-" + id : file->second.fileName},
             {"url", "files/service-images/" + id},
             {"type", type},
             {"size", std::to_string(file->second.bytes.size())},
             {"is_thumbnail", thumbnail},
             {"created_at", stamp},
             {"updated_at", stamp}};
  // The index adds a null entry if the service has no "images" yet; the next line turns that into
  // a list.
  Json& images = (*service)["images"];
  if (!images.is_array()) images = Json::array();
  if (thumbnail) {
    // The old flags are cleared before the new picture is appended, otherwise its own flag would
    // be lost. Uploading a thumbnail to a service with two pictures leaves false, false, true. An
    // upload that is no thumbnail leaves the present one as it is.
    for (Json& other : images) other["is_thumbnail"] = false;
  }
  images.push_back(image);
  (*service)["updated_at"] = stamp;
  store.touch(kServices);
  return ok(Json{{"image", image}}, "Image uploaded", 201);
}

Reply searchImages(RecordStore& store, const Call& call) {
  const Json* service = serviceOf(store, call);
  if (!service) return serviceNotFound();
  Json request = call.body.is_object() ? call.body : Json::object();
  if (!request.value("filters", Json::object()).is_object()) return fail(422, "The filters must be an object.");
  if (serviceText(request.value("sort_by", Json())).isEmpty()) {
    request["sort_by"] = "id";
    request["order_by"] = "ASC";
  }
  // value() returns a copy, and the candidates point into it, so it needs a name and must live
  // until searchPage() is done. A service without pictures gives an empty page.
  const Json images = service->value("images", Json::array());
  std::vector<const Json*> candidates;
  for (const Json& image : images) candidates.push_back(&image);
  return ok(searchPage(candidates, request, {"name"}));
}

// A stored picture's bytes; open, as image addresses are fetched without the session.
Reply imageFile(RecordStore& store, const Call& call) {
  // The path has no ":store" segment, so the id from the picture's url is all there is to look up.
  const Json* file = store.findById(kImageFiles, Json(call.param("id")));
  if (!file) return fail(404, "Image not found.");
  Reply reply;
  reply.contentType = QByteArray::fromStdString(textOf(file->value("content_type", Json("image/png"))));
  // This undoes the base64 of uploadImage(): JSON text cannot hold raw bytes, so they are encoded
  // in the record and decoded for each reply.
  reply.raw = QByteArray::fromBase64(QByteArray::fromStdString(textOf(file->value("data", Json()))));
  return reply;
}

}  // namespace

void registerServiceRoutes(DemoServer& server) {
  // The handlers capture this reference, so the store has to live for as long as the server may
  // call them.
  RecordStore& store = server.store();
  server.route("POST", kServicesBase + "/all/search", [&store](Call& call) { return searchServices(store, call); });
  server.route("POST", kServicesBase + "/categories/search",
               [&store](Call& call) { return searchCategories(store, call); });
  server.route("POST", kServicesBase, [&store](Call& call) { return createService(store, call); });
  server.route("GET", kServicesBase + "/:id", [&store](Call& call) {
    const Json* service = serviceOf(store, call);
    return service ? serviceReply(store, call, *service) : serviceNotFound();
  });
  // The three PATCH paths differ in their number of segments or in a fixed word, so a request for
  // the status or a variant's price does not land in updateService().
  server.route("PATCH", kServicesBase + "/:id", [&store](Call& call) { return updateService(store, call); });
  server.route("PATCH", kServicesBase + "/:id/variants/:variant",
               [&store](Call& call) { return setVariantPrice(store, call); });
  server.route("PATCH", kServicesBase + "/:id/status", [&store](Call& call) { return setServiceStatus(store, call); });
  server.route("POST", kServicesBase + "/:id/images", [&store](Call& call) { return uploadImage(store, call); });
  server.route("POST", kServicesBase + "/:id/images/search", [&store](Call& call) { return searchImages(store, call); });
  server.route("GET", "/files/service-images/:id", [&store](Call& call) { return imageFile(store, call); },
               Access::open);
}

}  // namespace demo
