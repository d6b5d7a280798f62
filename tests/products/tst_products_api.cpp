// The products REST calls against the fake server: verb, path, body text (key order) and toasts
// of each, the no-store and 401 paths, and how replies are read.
#include "screens/admin/products/products_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <algorithm>
#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// How a call ended, whatever its result type; `empty` says whether the result was the call's
// empty value (none, false, an empty list, the empty page).
struct ProductsCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  // Stays false when the call threw or left no value, so it says something only together with
  // `finished` and `threw`.
  bool empty = false;
};

// These overloads are chosen by result type. The more specialised templates win over the catch-all
// that takes any type, and the plain bool overload wins over a template that fits equally well. A
// new result type with an empty value of its own needs an overload here, or it counts as never
// empty.
template <typename T>
bool productsResultEmpty(const std::optional<T>& value) { return !value.has_value(); }
inline bool productsResultEmpty(bool value) { return !value; }
template <typename T>
bool productsResultEmpty(const QList<T>& value) { return value.isEmpty(); }
template <typename T>
bool productsResultEmpty(const PaginationResponse<T>& page) {
  // Only this exact page counts as empty: a list that is present but has no rows, and the paging
  // values shown. A page without a list does not count, nor does the one from productsApiPage(),
  // with its one row and limit of 20.
  return page.data && page.data->isEmpty() && page.total == 0 && page.page == 1 && page.lastPage == 1 &&
         page.limit == 10 && !page.hasNextPage && !page.hasPreviousPage;
}
// A linked store with no hobbies is still an answer, so both parts must be blank.
inline bool productsResultEmpty(const OrvelHobbyListResult& result) { return result.hobbies.isEmpty() && !result.linked; }
// Required results are never empty.
template <typename T>
bool productsResultEmpty(const T&) { return false; }

// Brings outcomes of different result types down to one struct, so that calls returning pages,
// options, lists and bools can share a table and the same loops.
template <typename T>
ProductsCallEnd productsCallEnd(TaskOutcome<T> outcome) {
  // Filled by position, so the order of the fields in ProductsCallEnd matters: the two bools could
  // be swapped without a compile error.
  ProductsCallEnd end{outcome.finished, bool(outcome.error), {}, false};
  if (outcome.error) {
    // The error is looked at first, and `empty` is worked out only for a value. A call that ended
    // with neither therefore shows as neither threw nor empty.
    end.error = thrownMessage(outcome.error);
  } else if (outcome.value) {
    end.empty = productsResultEmpty(*outcome.value);
  }
  return end;
}

// Wraps a call in a lambda so that it starts only when a test runs it, not when the table is
// built. The argument must use the name `c` for the context object. The macro is variadic because
// commas inside braces, as in {"S", "M"}, would otherwise split the call into several macro
// arguments. Nothing is captured, so local variables cannot be used in it.
#define PRODUCTS_API_RUN(...) [](QObject* c) { return productsCallEnd(awaitTask(__VA_ARGS__)); }

// Rows are filled by position. `successToast` and `required` stand side by side and are both
// bools, so swapping them compiles and shows up only as failing tests.
struct ProductsCallCase {
  // Printed when a check fails, and also the key by which createsWithoutTheirRecordFail() finds
  // its row, so renaming a row can break that test.
  const char* name;
  QByteArray method;
  QByteArray path;       // below "/admin/7/products"
  const char* bodyText;  // the JSON sent, keys in order; nullptr: no body
  bool successToast;
  bool required;  // fails rather than giving an empty result
  Json okData;    // a reply's "data" that the call reads as a non-empty result
  // Runs the call with the given context object and waits for its outcome.
  std::function<ProductsCallEnd(QObject*)> run;
};

// Only the rows vary; the paging values are fixed. The total stays 1 even for an empty list or six
// items, so a test that passes its own items must not rely on it.
Json productsApiPage(Json items = Json::array({Json{{"id", 1}}})) {
  return Json{{"data", std::move(items)}, {"total", 1}, {"page", 1}, {"last_page", 1},
              {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
}

// The list body handed to the search calls. The text below spells out the same body as it must be
// sent, so the two have to be changed together.
const Json kProductsApiListBody{{"keyword", "tee"}, {"page", 2}, {"limit", 20}, {"sort_by", "name"}, {"order_by", "ASC"},
                             {"filters", Json{{"exclude_status", "Archived"}}}};
const char* const kProductsApiListBodyText =
    R"({"keyword":"tee","page":2,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"exclude_status":"Archived"}})";
// The lookup tests pass only a keyword, here "ri"; page 1, the limit of 100 and the sort by name
// are what the calls add themselves.
const char* const kProductsApiLookupText =
    R"({"keyword":"ri","page":1,"limit":100,"sort_by":"name","order_by":"ASC","filters":{}})";
// A lookup called without a keyword still sends the key, with an empty text.
const char* const kProductsApiLookupEmptyText =
    R"({"keyword":"","page":1,"limit":100,"sort_by":"name","order_by":"ASC","filters":{}})";

// The product id is a number and the variant id below a text, so the paths cover both kinds.
// Either goes in bare, as in "/9/variants/31".
Id productsApiPid() { return Id::ofInteger(9); }
Id productsApiVid() { return Id::ofText("31"); }

// The success, failure, no-store and 401 tests walk this whole table, so a new row is covered by
// all four. Some rows share a verb and path, such as the three for "/copy", which is why the tests
// set the reply again before each row that needs one.
std::vector<ProductsCallCase> productsCallCases() {
  // Carries an id because creates fail on a record without one.
  const Json record{{"id", 5}, {"name", "Rice"}};
  const Json one = Json::array({record});
  // The bodies also pin what is cleaned or left out. "  Rice " is sent as "Rice", and a blank
  // description loses its key while missing category and brand ids go out as null. Copying all
  // drops "product_ids" even when ids are given, but copying none sends an empty list. An
  // ingredient without a unit has no "unit_id", and its quantity 2 goes out as 2.0. The category
  // link turns the text id "12" into the number 12.
  return {
      // Products
      {"searchProducts", "POST", "/search", kProductsApiListBodyText, false, true, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchProducts(c, kProductsApiListBody))},
      {"getProductById", "GET", "/9", nullptr, false, false, Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::getProductById(c, productsApiPid()))},
      {"createProduct", "POST", "",
       R"({"name":"Rice","category_id":4,"brand_id":"b2","classification":"For Sale","description":"Long grain"})",
       true, false, Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::createProduct(c, Id::ofText("b2"), Id::ofInteger(4), QStringLiteral(" Long grain "),
                                               QStringLiteral("  Rice ")))},
      {"createProduct blank description", "POST", "",
       R"({"name":"Rice","category_id":null,"brand_id":null,"classification":"For Sale"})", true, false,
       Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::createProduct(c, Id(), Id(), QStringLiteral("   "), QStringLiteral("Rice")))},
      {"patchProduct", "PATCH", "/9", R"({"name":"Brown rice"})", false, false, Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::patchProduct(c, productsApiPid(), Json{{"name", "Brown rice"}}))},
      {"updateProductStatus", "PATCH", "/9/status", R"({"status":"Archived"})", false, false,
       Json{{"product", record}}, PRODUCTS_API_RUN(ProductsApi::updateProductStatus(c, productsApiPid(), QStringLiteral("Archived")))},
      {"duplicateProduct", "POST", "/9/duplicate", "{}", false, false, Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::duplicateProduct(c, productsApiPid()))},
      {"copyProducts chosen", "POST", "/copy",
       R"({"is_all":false,"destination_storage_ids":[3,"s4"],"product_ids":[9],"exclude_pricing":true})", true, false,
       Json{{"copied", 1}},
       PRODUCTS_API_RUN(ProductsApi::copyProducts(c, {Id::ofInteger(3), Id::ofText("s4")}, true, false, {productsApiPid()}))},
      {"copyProducts none chosen", "POST", "/copy",
       R"({"is_all":false,"destination_storage_ids":[3],"product_ids":[],"exclude_pricing":false})", true, false,
       Json{{"copied", 1}}, PRODUCTS_API_RUN(ProductsApi::copyProducts(c, {Id::ofInteger(3)}, false, false))},
      {"copyProducts all", "POST", "/copy",
       R"({"is_all":true,"destination_storage_ids":[3],"exclude_pricing":false})", true, false, Json{{"copied", 1}},
       PRODUCTS_API_RUN(ProductsApi::copyProducts(c, {Id::ofInteger(3)}, false, true, {productsApiPid()}))},
      // Variants and product variant types
      {"searchVariants", "POST", "/9/variants/search", kProductsApiListBodyText, false, true, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchVariants(c, productsApiPid(), kProductsApiListBody))},
      {"getProductVariant", "GET", "/9/variants/31", nullptr, false, false, Json{{"variant", record}},
       PRODUCTS_API_RUN(ProductsApi::getProductVariant(c, productsApiPid(), productsApiVid()))},
      {"patchVariant", "PATCH", "/9/variants/31", R"({"sku":"R-1"})", false, false, Json{{"variant", record}},
       PRODUCTS_API_RUN(ProductsApi::patchVariant(c, productsApiPid(), productsApiVid(), Json{{"sku", "R-1"}}))},
      {"updateVariantStatus", "PATCH", "/9/variants/31/status", R"({"status":"Active"})", false, false,
       Json{{"variant", record}},
       PRODUCTS_API_RUN(ProductsApi::updateVariantStatus(c, productsApiPid(), productsApiVid(), QStringLiteral("Active")))},
      {"createProductVariants", "POST", "/9/variants", R"({"variants":[{"name":"5 kg","price":10}]})", true, false,
       Json{{"variants", one}},
       PRODUCTS_API_RUN(ProductsApi::createProductVariants(c, productsApiPid(), {Json{{"name", "5 kg"}, {"price", 10}}}))},
      {"createProductVariants flags", "POST", "/9/variants",
       R"({"variants":[{"name":"5 kg"}],"auto_generate_sku":false,"activate_product":true})", true, false,
       Json{{"variants", one}},
       PRODUCTS_API_RUN(ProductsApi::createProductVariants(c, productsApiPid(), {Json{{"name", "5 kg"}}}, false, true))},
      {"searchVariantTypes", "POST", "/9/variant-types/search", kProductsApiListBodyText, false, true, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchVariantTypes(c, productsApiPid(), kProductsApiListBody))},
      {"createProductVariantType", "POST", "/9/variant-types", R"({"variant_type_id":2,"options":["S","M"]})", true,
       false, Json{{"variant_type", record}},
       PRODUCTS_API_RUN(ProductsApi::createProductVariantType(c, productsApiPid(), {"S", "M"}, Id::ofInteger(2)))},
      {"updateProductVariantType", "PUT", "/9/variant-types/6", R"({"options":["L"]})", true, false,
       Json{{"variant_type", record}},
       PRODUCTS_API_RUN(ProductsApi::updateProductVariantType(c, productsApiPid(), Id::ofInteger(6), {"L"}))},
      {"deleteProductVariantType", "DELETE", "/9/variant-types/6", nullptr, true, false, Json::object(),
       PRODUCTS_API_RUN(ProductsApi::deleteProductVariantType(c, productsApiPid(), Id::ofInteger(6)))},
      // Specification and images
      {"getSpecification", "GET", "/9/specification", nullptr, false, false, Json{{"metadata", one}},
       PRODUCTS_API_RUN(ProductsApi::getSpecification(c, productsApiPid()))},
      {"createProductSpec", "POST", "/9/specification", R"({"name":"Origin","value":"Isabela"})", true, false,
       Json{{"metadata", record}},
       PRODUCTS_API_RUN(ProductsApi::createProductSpec(c, productsApiPid(), QStringLiteral(" Origin "), QStringLiteral("Isabela ")))},
      {"updateProductSpec", "PUT", "/9/specification/8", R"({"name":"Origin","value":"Nueva Ecija"})", false, false,
       Json{{"metadata", record}},
       PRODUCTS_API_RUN(ProductsApi::updateProductSpec(c, productsApiPid(), Id::ofInteger(8), QStringLiteral("Origin"),
                                                   QStringLiteral(" Nueva Ecija")))},
      {"deleteProductSpec", "DELETE", "/9/specification/8", nullptr, false, false, Json::object(),
       PRODUCTS_API_RUN(ProductsApi::deleteProductSpec(c, productsApiPid(), Id::ofInteger(8)))},
      {"searchImages", "POST", "/9/images/search", kProductsApiListBodyText, false, true, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchImages(c, productsApiPid(), kProductsApiListBody))},
      {"uploadProductImage", "POST", "/9/images", nullptr, false, true, Json{{"image", record}},
       PRODUCTS_API_RUN(ProductsApi::uploadProductImage(c, productsApiPid(), QByteArray("PNG"), QStringLiteral("a.png")))},
      {"deleteProductImage", "DELETE", "/9/images/12", nullptr, true, false, Json::object(),
       PRODUCTS_API_RUN(ProductsApi::deleteProductImage(c, productsApiPid(), Id::ofInteger(12)))},
      // Variant units and ingredients
      {"searchVariantUnits", "POST", "/9/variants/31/units/search", kProductsApiListBodyText, false, false,
       productsApiPage(), PRODUCTS_API_RUN(ProductsApi::searchVariantUnits(c, productsApiPid(), productsApiVid(), kProductsApiListBody))},
      {"createVariantUnit", "POST", "/9/variants/31/units", R"({"unit_conversion_id":14})", true, false,
       Json{{"unit", record}}, PRODUCTS_API_RUN(ProductsApi::createVariantUnit(c, productsApiPid(), productsApiVid(), Id::ofInteger(14)))},
      {"deleteVariantUnit", "DELETE", "/9/variants/31/units/15", nullptr, false, false, Json::object(),
       PRODUCTS_API_RUN(ProductsApi::deleteVariantUnit(c, productsApiPid(), productsApiVid(), Id::ofInteger(15)))},
      {"searchUnitConversions", "POST", "/unit-conversions/search",
       R"({"keyword":"box","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{}})", false, true,
       productsApiPage(), PRODUCTS_API_RUN(ProductsApi::searchUnitConversions(c, QStringLiteral("box")))},
      {"searchVariantIngredients", "POST", "/9/variants/31/ingredients/search", kProductsApiListBodyText, false, false,
       productsApiPage(), PRODUCTS_API_RUN(ProductsApi::searchVariantIngredients(c, productsApiPid(), productsApiVid(), kProductsApiListBody))},
      {"createVariantIngredient", "POST", "/9/variants/31/ingredients",
       R"({"ingredient_variant_id":40,"quantity":2.5,"unit_id":3})", true, false, Json{{"ingredient", record}},
       PRODUCTS_API_RUN(ProductsApi::createVariantIngredient(c, productsApiPid(), productsApiVid(), Id::ofInteger(40), Id::ofInteger(3), 2.5))},
      {"createVariantIngredient without unit", "POST", "/9/variants/31/ingredients",
       R"({"ingredient_variant_id":40,"quantity":2.0})", true, false, Json{{"ingredient", record}},
       PRODUCTS_API_RUN(ProductsApi::createVariantIngredient(c, productsApiPid(), productsApiVid(), Id::ofInteger(40), Id(), 2))},
      {"deleteVariantIngredient", "DELETE", "/9/variants/31/ingredients/41", nullptr, false, false, Json::object(),
       PRODUCTS_API_RUN(ProductsApi::deleteVariantIngredient(c, productsApiPid(), productsApiVid(), Id::ofInteger(41)))},
      {"searchSupplyVariantsForIngredients", "POST", "/ingredients/search",
       R"({"keyword":"flour","page":1,"limit":30,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})",
       false, false, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchSupplyVariantsForIngredients(c, QStringLiteral(" flour ")))},
      {"searchIngredientUnits", "POST", "/ingredients/40/units/search", kProductsApiListBodyText, false, false,
       productsApiPage(), PRODUCTS_API_RUN(ProductsApi::searchIngredientUnits(c, Id::ofInteger(40), kProductsApiListBody))},
      // Marketplace listing
      {"listOrvelHobbies", "GET", "/orvel-hobbies", nullptr, false, false,
       Json{{"linked", true}, {"hobbies", Json::array({Json{{"key", "k"}, {"name", "Knitting"}}})}},
       PRODUCTS_API_RUN(ProductsApi::listOrvelHobbies(c))},
      {"patchProductOrvelListing hobby only", "PATCH", "/9/orvel-listing", R"({"orvel_hobby_key":"k"})", false, false,
       Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::patchProductOrvelListing(c, productsApiPid(), OrvelListingPatch{.hobbyKey = QStringLiteral("k")}))},
      {"patchProductOrvelListing all", "PATCH", "/9/orvel-listing",
       R"({"list_in_orvel":true,"orvel_hobby_key":"k","orvel_condition":"New"})", false, false,
       Json{{"product", record}},
       PRODUCTS_API_RUN(ProductsApi::patchProductOrvelListing(c, productsApiPid(), OrvelListingPatch{true, QStringLiteral("k"),
                                                                                       QStringLiteral("New")}))},
      // Lookups
      {"getCategories", "GET", "/categories", nullptr, false, false, Json{{"categories", one}},
       PRODUCTS_API_RUN(ProductsApi::getCategories(c))},
      {"getBrands", "POST", "/brands/by-store", "{}", false, false, Json{{"brands", one}},
       PRODUCTS_API_RUN(ProductsApi::getBrands(c))},
      {"searchCategoriesLookup", "POST", "/categories/search", kProductsApiLookupText, false, false, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchCategoriesLookup(c, QStringLiteral("ri")))},
      {"searchBrandsLookup", "POST", "/brands/search", kProductsApiLookupText, false, false, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchBrandsLookup(c, QStringLiteral("ri")))},
      {"searchUnitsLookup", "POST", "/units/search", kProductsApiLookupEmptyText, false, false, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchUnitsLookup(c))},
      {"searchVariantTypesLookup", "POST", "/variant-types/search", kProductsApiLookupEmptyText, false, false,
       productsApiPage(), PRODUCTS_API_RUN(ProductsApi::searchVariantTypesLookup(c))},
      {"searchStockLocationsLookup", "POST", "/stock-locations/search", kProductsApiLookupText, false, false,
       productsApiPage(), PRODUCTS_API_RUN(ProductsApi::searchStockLocationsLookup(c, QStringLiteral("ri")))},
      {"searchStorages", "POST", "/storages/search", kProductsApiLookupEmptyText, false, false, productsApiPage(),
       PRODUCTS_API_RUN(ProductsApi::searchStorages(c))},
      {"searchStorageCategories", "POST", "/storage-categories/search",
       R"({"keyword":"ri","page":1,"limit":5,"sort_by":"created_at","order_by":"DESC","filters":{}})", false, false,
       productsApiPage(Json::array({Json{{"id", 1}, {"category_id", 4}}})),
       PRODUCTS_API_RUN(ProductsApi::searchStorageCategories(c, QStringLiteral("ri"), 5))},
      {"linkCategoryToStoreStorage", "POST", "/storage-categories", R"({"category_id":12})", false, false,
       Json::object(), PRODUCTS_API_RUN(ProductsApi::linkCategoryToStoreStorage(c, Id::ofText("12")))},
      // Quick adds
      {"createCategory", "POST", "/setup/categories", R"({"name":"Grains","description":""})", true, true,
       Json{{"category", record}},
       PRODUCTS_API_RUN(ProductsApi::createCategory(c, Json{{"name", "Grains"}, {"description", ""}}))},
      {"createBrand", "POST", "/setup/brands", R"({"name":"Farm","tagline":"Fresh"})", true, true,
       Json{{"brand", record}}, PRODUCTS_API_RUN(ProductsApi::createBrand(c, Json{{"name", "Farm"}, {"tagline", "Fresh"}}))},
      {"createUnit", "POST", "/setup/units", R"({"name":"sack"})", true, true, Json{{"unit", record}},
       PRODUCTS_API_RUN(ProductsApi::createUnit(c, Json{{"name", "sack"}}))},
      {"createVariantType", "POST", "/setup/variant-types", R"({"name":"Size","default_value":"M","description":""})",
       true, true, Json{{"variant_type", record}},
       PRODUCTS_API_RUN(ProductsApi::createVariantType(
           c, Json{{"name", "Size"}, {"default_value", "M"}, {"description", ""}}))},
      {"createStockLocation", "POST", "/stock-locations", R"({"name":"Shelf A","notes":""})", true, true,
       Json{{"stock_location", record}},
       PRODUCTS_API_RUN(ProductsApi::createStockLocation(c, Json{{"name", "Shelf A"}, {"notes", ""}}))},
  };
}

// The 7 is the id of the store that init() selects; the two must stay the same. Tests that select
// a store with another id write out their own path.
const QByteArray kProductsApiPrefix = "/admin/7/products";

// The sent body as compact JSON in the order it went out.
QByteArray productsSentText(const RecordedRequest& request) {
  // Returns before parsing, since an empty body is not JSON. The empty result equals what
  // productsExpectedText() gives for a row with no body.
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

QByteArray productsExpectedText(const char* text) {
  // The expected text is parsed and written again, so both sides have the same compact spacing and
  // the table may be laid out freely.
  return text ? QByteArray::fromStdString(Json::parse(text).dump()) : QByteArray();
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test function, and for each data row. Tests
// set replies on the fake server, run a call to its end, then look at the outcome, the recorded
// requests and the collected toasts.
class TstProductsApi : public QObject {
  Q_OBJECT

 private slots:
  // The server comes first because the API base needs its address, and the base is set before the
  // environment is built. If the check in here fails, Qt Test does not go on to the test function.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // Id 7 goes with kProductsApiPrefix. The storage id is needed too: without it the storage
    // category calls send nothing and their rows in the table would fail.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"storage_id", 3}}), false);
    _toasts.clear();
    // Keeps the text of a message and drops its kind, so these tests can tell which messages were
    // shown and in what order, but not whether one was shown as an error.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    // The object passed to the calls as their context; it outlives each awaited call.
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // The sink holds a pointer to this test object, so it is replaced before anything is taken
    // down. The rest then goes in the reverse order of init(), with the server last.
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Every call: one request with its verb, path and body text; the result read from the reply;
  // the server's message toasted only by the calls that show success.
  void eachCallSendsItsRequestAndReadsTheReply() {
    for (const ProductsCallCase& call : productsCallCases()) {
      const QByteArray path = kProductsApiPrefix + call.path;
      // The reply carries "Saved" for quiet calls as well, so the toast check below proves that
      // they ignore the message, not that there was none.
      _server->on(call.method, path).reply(200, Json{{"message", "Saved"}, {"data", call.okData}});
      // Requests and toasts are cleared for each row; the checks for exactly one request and for
      // the exact toast list depend on it.
      _server->clearRequests();
      _toasts.clear();
      const ProductsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, call.name);
      // Shows that the reply was really read: a call that ignored the data and gave its empty
      // value would end without an error and fail only here.
      QVERIFY2(!end.empty, call.name);
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      if (call.path != "/9/images") {  // the multipart upload has a test of its own
        const QByteArray got = productsSentText(sent);
        QVERIFY2(got == productsExpectedText(call.bodyText), (QByteArray(call.name) + ": " + got).constData());
      }
      // Compares the whole list, so a message shown twice fails just as a missing one does.
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Saved"} : QStringList()), call.name);
    }
  }

  // A failure toasts the server's message (the hobby list excepted) and fails the call with it.
  void failuresToastAndThrowTheServerMessage() {
    for (const ProductsCallCase& call : productsCallCases()) {
      // Overrides the verb and path of the row with a failure. Quiet calls must throw here as
      // well: `required` makes no difference once the server answers with a 500.
      _server->on(call.method, kProductsApiPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const ProductsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw, call.name);
      QVERIFY2(end.error == QStringLiteral("Boom"), call.name);
      // The hobby list still throws the server's message; only its toast is left out.
      const bool silent = call.path == "/orvel-hobbies";
      QVERIFY2(_toasts == (silent ? QStringList() : QStringList{"Boom"}), call.name);
    }
  }

  // Without a store nothing goes out: the empty result, or "No store selected" for the calls whose
  // result is required.
  void withoutStoreNothingIsSent() {
    // Only this test is affected, as init() selects the store again for the next one.
    _env->auth().clearSelectedStore();
    for (const ProductsCallCase& call : productsCallCases()) {
      const ProductsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // Checks both directions: a required call must throw, and a call with an empty result must
      // not.
      QVERIFY2(end.threw == call.required, call.name);
      if (call.required) QVERIFY2(end.error == ProductsApi::kNoStoreSelected, call.name);
      else QVERIFY2(end.empty, call.name);
    }
    // Looked at once after the loop, so a call that did send something fails the test without
    // being named.
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(_toasts.isEmpty());
  }

  // A create whose success holds no record with an id fails with its own message, toasted; it
  // never passes for a create with an empty record.
  void createsWithoutTheirRecordFail_data() {
    // Must be the exact name of a row in productsCallCases(), which supplies the verb, path and
    // arguments.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");
    // Each pair is the name of a call and the key under "data" where its record is expected. Six
    // calls with four replies give 24 rows.
    const std::pair<const char*, const char*> creates[] = {
        {"createProduct", "product"},      {"duplicateProduct", "product"},   {"createProductVariantType", "variant_type"},
        {"createProductSpec", "metadata"}, {"createVariantUnit", "unit"},     {"createVariantIngredient", "ingredient"}};
    for (const auto& [call, key] : creates) {
      const std::string k(key);
      QTest::addRow("%s message only", call) << QString::fromLatin1(call) << QByteArray(R"({"message":"ok"})");
      // The key is there but holds null, which must count as no record.
      QTest::addRow("%s null record", call)
          << QString::fromLatin1(call) << QByteArray::fromStdString(Json{{"data", Json{{k, nullptr}}}}.dump());
      QTest::addRow("%s record without id", call)
          << QString::fromLatin1(call) << QByteArray::fromStdString(Json{{"data", Json{{k, Json{{"name", "Rice"}}}}}}.dump());
      // The record stands directly in "data", without its key. These creates refuse that even
      // though it has an id, unlike the quick adds, which accept it.
      QTest::addRow("%s bare record", call)
          << QString::fromLatin1(call) << QByteArray::fromStdString(Json{{"data", Json{{"id", 5}}}}.dump());
    }
  }
  void createsWithoutTheirRecordFail() {
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    const auto cases = productsCallCases();
    // Matches the full name, so "createProduct" does not pick up the row for the blank
    // description.
    const auto found = std::find_if(cases.begin(), cases.end(), [&](const ProductsCallCase& c) { return call == c.name; });
    // Catches a name that is missing from the table before the iterator is used.
    QVERIFY(found != cases.end());
    // The status is 200, so the failure checked below can come only from reading the reply.
    _server->on(found->method, kProductsApiPrefix + found->path).reply(200, Json::parse(reply.toStdString()));
    const ProductsCallEnd end = found->run(_context.get());
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, ProductsApi::kNoRecordReturned);
    // last() must not be called on an empty list. Only the last toast is compared, so an earlier
    // message does not fail the test.
    QVERIFY(!_toasts.isEmpty());
    QCOMPARE(_toasts.last(), ProductsApi::kNoRecordReturned);
  }

  // A 401 gives the empty result; required results fail instead.
  void expiredSessionGivesTheEmptyResult() {
    for (const ProductsCallCase& call : productsCallCases()) {
      // A 401 differs from the 500 above: calls that are not required end without an error here,
      // while a 500 makes them throw.
      _server->on(call.method, kProductsApiPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      _server->clearRequests();
      const ProductsCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // One request per call, so the call is not sent again after the 401.
      QVERIFY2(_server->requests().size() == 1, call.name);
      QVERIFY2(end.threw == call.required, call.name);
      if (!call.required) QVERIFY2(end.empty, call.name);
    }
    // The flag is read through a static function and is not tied to this test's objects. Waiting
    // for it to clear keeps the expiry from running on into cleanup() and the next test.
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
  }

  void idsGoIntoPathsEncoded() {
    // The store id is part of the path as well, so it needs the same encoding as the ids passed to
    // the call.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "a/b"}}), false);
    // The slash becomes %2F, the space %20 and the question mark %3F. Left as they are, "a/b"
    // would add a path segment and "v?2" would start a query.
    const QByteArray path = "/admin/a%2Fb/products/x%20y%2F1/variants/v%3F2";
    _server->on("GET", path).reply(200, Json{{"data", Json{{"variant", Json{{"id", 2}}}}}});
    const auto variant = awaitTask(ProductsApi::getProductVariant(_context.get(), Id::ofText("x y/1"), Id::ofText("v?2")));
    // Two layers: the outer value says that the task ended without an error, the inner one that a
    // variant was read.
    QVERIFY(variant.value && variant.value->has_value());
    QCOMPARE(_server->hits("GET", path), 1);
  }

  // A blank id is refused before anything goes out (no "/products//variants/…" request): the
  // quiet calls give their empty result, the required ones fail.
  void blankIdsSendNothing() {
    using A = ProductsApi;
    // Blank means no id, an empty text or only spaces. Where a call takes several ids, one is left
    // blank while the others are good: deleteVariantUnit has its product and variant but no unit.
    const std::vector<std::pair<const char*, std::function<ProductsCallEnd(QObject*)>>> quiet{
        {"getProductById", PRODUCTS_API_RUN(A::getProductById(c, Id()))},
        {"patchProduct", PRODUCTS_API_RUN(A::patchProduct(c, Id::ofText(" "), Json::object()))},
        {"updateProductStatus", PRODUCTS_API_RUN(A::updateProductStatus(c, Id(), "Active"))},
        {"duplicateProduct", PRODUCTS_API_RUN(A::duplicateProduct(c, Id()))},
        {"getProductVariant", PRODUCTS_API_RUN(A::getProductVariant(c, Id::ofInteger(5), Id()))},
        {"patchVariant", PRODUCTS_API_RUN(A::patchVariant(c, Id(), Id::ofInteger(6), Json::object()))},
        {"createProductVariants", PRODUCTS_API_RUN(A::createProductVariants(c, Id(), {Json::object()}))},
        {"updateProductVariantType", PRODUCTS_API_RUN(A::updateProductVariantType(c, Id::ofInteger(5), Id(), {"S"}))},
        {"deleteProductVariantType", PRODUCTS_API_RUN(A::deleteProductVariantType(c, Id::ofInteger(5), Id()))},
        {"getSpecification", PRODUCTS_API_RUN(A::getSpecification(c, Id()))},
        {"deleteProductSpec", PRODUCTS_API_RUN(A::deleteProductSpec(c, Id::ofInteger(5), Id()))},
        {"deleteProductImage", PRODUCTS_API_RUN(A::deleteProductImage(c, Id::ofInteger(5), Id::ofText("")))},
        {"searchVariantUnits", PRODUCTS_API_RUN(A::searchVariantUnits(c, Id::ofInteger(5), Id(), Json::object()))},
        {"deleteVariantUnit", PRODUCTS_API_RUN(A::deleteVariantUnit(c, Id::ofInteger(5), Id::ofInteger(6), Id()))},
        {"deleteVariantIngredient", PRODUCTS_API_RUN(A::deleteVariantIngredient(c, Id::ofInteger(5), Id::ofInteger(6), Id()))},
        {"searchIngredientUnits", PRODUCTS_API_RUN(A::searchIngredientUnits(c, Id(), Json::object()))},
    };
    for (const auto& [name, run] : quiet) {
      const ProductsCallEnd end = run(_context.get());
      // A blank id must not be an error here: the call ends normally with its empty result.
      QVERIFY2(end.finished && !end.threw && end.empty, name);
    }
    // These calls have no empty result to give, so they throw. Only the throw is checked, not its
    // text.
    const std::vector<std::pair<const char*, std::function<ProductsCallEnd(QObject*)>>> required{
        {"searchVariants", PRODUCTS_API_RUN(A::searchVariants(c, Id(), Json::object()))},
        {"searchImages", PRODUCTS_API_RUN(A::searchImages(c, Id::ofText(" "), Json::object()))},
        {"uploadProductImage", PRODUCTS_API_RUN(A::uploadProductImage(c, Id(), "PNG", "a.png"))},
    };
    for (const auto& [name, run] : required) QVERIFY2(run(_context.get()).threw, name);
    QVERIFY(_server->requests().isEmpty());
    // Refusing a blank id is silent even for the calls that throw, unlike a failure reported by
    // the server.
    QVERIFY(_toasts.isEmpty());
  }

  void noStorageIdGatesTheStorageCalls() {
    // The same store id but no storage id, so the other calls could still be sent; only those that
    // work on the store's storage are held back.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    QVERIFY(awaitTask(ProductsApi::searchStorageCategories(_context.get())).value->isEmpty());
    // Comparing with a filled optional shows that the call ended with false. A call that threw
    // would leave no value and fail the comparison.
    QCOMPARE(awaitTask(ProductsApi::linkCategoryToStoreStorage(_context.get(), Id::ofInteger(4))).value,
             std::optional<bool>(false));
    QVERIFY(_server->requests().isEmpty());
  }

  void linkSendsOnlyAWholeCategoryId() {
    const QByteArray path = kProductsApiPrefix + "/storage-categories";
    _server->on("POST", path).reply(200, Json{{"data", Json::object()}});
    QCOMPARE(awaitTask(ProductsApi::linkCategoryToStoreStorage(_context.get(), Id::ofInteger(15))).value,
             std::optional<bool>(true));
    QCOMPARE(productsSentText(_server->lastRequest()), QByteArray(R"({"category_id":15})"));
    // None of these is a whole number: a word, a decimal and no id at all. Each gives false
    // without an error. A text like "12" is accepted, as its row in the table shows.
    for (const Id& unusable : {Id::ofText("abc"), Id::ofText("1.5"), Id()}) {
      QCOMPARE(awaitTask(ProductsApi::linkCategoryToStoreStorage(_context.get(), unusable)).value,
               std::optional<bool>(false));
    }
    // Still the one request from the good id above, so the three refused ids sent nothing.
    QCOMPARE(_server->hits("POST", path), 1);
  }

  // The copy count from "copied" or from "result" "copied", as a whole number.
  void copiedCountIsReadFromEitherPlace_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<qint64>("expected");  // -1: none
    QTest::newRow("number") << R"({"copied":4})" << qint64(4);
    QTest::newRow("text") << R"({"copied":"12"})" << qint64(12);
    QTest::newRow("inside result") << R"({"result":{"copied":3}})" << qint64(3);
    // Null counts as missing, so the count is taken from "result", where the text "2" is read as
    // 2.
    QTest::newRow("null falls back to result") << R"({"copied":null,"result":{"copied":"2"}})" << qint64(2);
    QTest::newRow("top level wins") << R"({"copied":1,"result":{"copied":3}})" << qint64(1);
    QTest::newRow("neither") << R"({"result":{}})" << qint64(-1);
    // Text that is no number gives none; it is neither read as 0 nor an error.
    QTest::newRow("not a number") << R"({"copied":"many"})" << qint64(-1);
    // A decimal is refused, not rounded to 2 or 3.
    QTest::newRow("decimal") << R"({"copied":2.5})" << qint64(-1);
    QTest::newRow("data not an object") << R"([1])" << qint64(-1);
  }
  void copiedCountIsReadFromEitherPlace() {
    QFETCH(QString, data);
    QFETCH(qint64, expected);
    const auto count = ProductsApi::copiedCount(Json::parse(data.toStdString()));
    // A count cannot be negative, so the table can use -1 for none; it is turned back into an
    // empty optional here.
    QCOMPARE(count, expected < 0 ? std::nullopt : std::optional<qint64>(expected));
  }

  // The quick-add option is data[key] or data itself; anything but an object fails the call.
  void quickAddsUnwrapTheirOption() {
    const QByteArray path = kProductsApiPrefix + "/setup/categories";
    // Three accepted shapes: the option under its key, the option as the data itself, and a null
    // key beside the option's own fields, which also falls back to the data. Each must give the
    // number 7, whether the id came as "7" or 7.
    for (const Json& data : {Json{{"category", Json{{"id", "7"}, {"name", "Grains"}}}},
                             Json{{"id", "7"}, {"name", "Grains"}}, Json{{"category", nullptr}, {"id", 7}, {"name", "Grains"}}}) {
      _server->on("POST", path).reply(200, Json{{"data", data}});
      const auto option = awaitTask(ProductsApi::createCategory(_context.get(), Json::object()));
      QVERIFY2(option.value, data.dump().c_str());
      QVERIFY(option.value->id == Id::ofInteger(7));
      QCOMPARE(option.value->name, std::optional<QString>(QStringLiteral("Grains")));
    }
    // In the first case the key holds a text. As it is not null there is no fallback to the data,
    // and the call fails. The other two have data that is no object at all.
    for (const Json& data : {Json{{"category", "Grains"}}, Json("Grains"), Json::array()}) {
      _server->on("POST", path).reply(200, Json{{"data", data}});
      QVERIFY2(awaitTask(ProductsApi::createCategory(_context.get(), Json::object())).error, data.dump().c_str());
    }
    // No option with an id came back: the picker must get nothing to select.
    for (const Json& answer : {Json{{"message", "ok"}}, Json{{"data", Json{{"category", nullptr}}}},
                               Json{{"data", Json{{"category", Json{{"name", "Grains"}}}}}},
                               Json{{"data", Json{{"name", "Grains"}}}}}) {
      _server->on("POST", path).reply(200, answer);
      // Cleared for each answer, so that a toast left by the one before cannot satisfy the check
      // below.
      _toasts.clear();
      const auto option = awaitTask(ProductsApi::createCategory(_context.get(), Json::object()));
      QVERIFY2(option.error, answer.dump().c_str());
      // The four answers have no data, a null record, a record without an id, and a bare record
      // without an id. All end with the same message.
      QCOMPARE(thrownMessage(option.error), ProductsApi::kNoRecordReturned);
      QVERIFY2(_toasts.contains(ProductsApi::kNoRecordReturned), answer.dump().c_str());
    }
  }

  // Replies of the wrong shape fail loudly; a single object that is not a map reads as none.
  void repliesOfTheWrongShape() {
    _server->on("GET", kProductsApiPrefix + "/9").reply(200, Json{{"data", Json{{"product", "gone"}}}});
    const auto product = awaitTask(ProductsApi::getProductById(_context.get(), productsApiPid()));
    // The product is a text, not an object. The call ends without an error, and the inner optional
    // is empty.
    QVERIFY(!product.error && !*product.value);

    // A missing "categories" key reads as an empty list. The same key holding a text is an error,
    // as checked further down.
    _server->on("GET", kProductsApiPrefix + "/categories").reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(ProductsApi::getCategories(_context.get())).value->isEmpty());
    _server->on("GET", kProductsApiPrefix + "/categories")
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", "3"}}, "x", 4})}}}});
    // Items that are not objects are skipped: of the three sent only the first remains, and its id
    // "3" is read as the number 3. The second value() throws if the call failed, so that cannot
    // pass unseen.
    const auto categories = awaitTask(ProductsApi::getCategories(_context.get())).value.value();
    QCOMPARE(categories.size(), 1);
    QVERIFY(categories.first().id == Id::ofInteger(3));

    // Starts the count for the three failing calls that follow; the check for three toasts covers
    // just those.
    _toasts.clear();
    _server->on("GET", kProductsApiPrefix + "/categories").reply(200, Json{{"data", Json{{"categories", "x"}}}});
    QVERIFY(awaitTask(ProductsApi::getCategories(_context.get())).error);
    _server->on("POST", kProductsApiPrefix + "/search").reply(200, Json{{"data", "x"}});
    QVERIFY(awaitTask(ProductsApi::searchProducts(_context.get(), Json::object())).error);
    // One bad record fails the whole page. The quantity "lots" cannot be read as a number, and the
    // record is not skipped the way a non-object in the category list is.
    _server->on("POST", kProductsApiPrefix + "/unit-conversions/search")
        .reply(200, Json{{"data", productsApiPage(Json::array({Json{{"id", 1}, {"conversion_quantity", "lots"}}}))}});
    QVERIFY(awaitTask(ProductsApi::searchUnitConversions(_context.get(), QString())).error);
    QCOMPARE(_toasts.size(), 3);

    // The hobby list reads only a map, and only a boolean true as linked.
    _server->on("GET", kProductsApiPrefix + "/orvel-hobbies")
        .reply(200, Json{{"data", Json{{"linked", "true"}, {"hobbies", Json::array({Json{{"key", "a"}}, "b"})}}}});
    // The text "true" does not count as linked, and the item "b" is skipped because it is not an
    // object.
    const auto hobbies = awaitTask(ProductsApi::listOrvelHobbies(_context.get())).value.value();
    QCOMPARE(hobbies.hobbies.size(), 1);
    QVERIFY(!hobbies.linked);
    // A list in place of the object gives the empty result without an error.
    _server->on("GET", kProductsApiPrefix + "/orvel-hobbies").reply(200, Json{{"data", Json::array()}});
    const auto none = awaitTask(ProductsApi::listOrvelHobbies(_context.get())).value.value();
    QVERIFY(none.hobbies.isEmpty() && !none.linked);
  }

  void createProductVariantsWithNoVariantsSendsNothing() {
    // The product id is good and both flags are set, so the empty list alone holds the request
    // back.
    const auto created = awaitTask(ProductsApi::createProductVariants(_context.get(), productsApiPid(), {}, true, true));
    QVERIFY(created.value && created.value->isEmpty());
    QVERIFY(_server->requests().isEmpty());
  }

  // The upload: "is_thumbnail" always, "variant_id" only for a variant, then the "image" part
  // typed from its name; a 413 without a JSON answer gives the client's own text.
  void uploadSendsItsFieldsAndTheImage() {
    const QByteArray path = kProductsApiPrefix + "/9/images";
    _server->on("POST", path).reply(200, Json{{"data", Json{{"image", Json{{"id", 70}}}}}});
    // No variant id is given, so there are two parts, with the image last.
    QVERIFY(awaitTask(ProductsApi::uploadProductImage(_context.get(), productsApiPid(), "JPEGDATA", "photo.jpg")).value);
    auto parts = _server->lastRequest().multipartParts();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].name, QStringLiteral("is_thumbnail"));
    QCOMPARE(parts[0].body, QByteArray("true"));
    QCOMPARE(parts[1].name, QStringLiteral("image"));
    QCOMPARE(parts[1].fileName, QStringLiteral("photo.jpg"));
    // The type follows from ".jpg" in the file name; the bytes sent here are not a real image.
    QCOMPARE(parts[1].contentType, QByteArray("image/jpeg"));
    QCOMPARE(parts[1].body, QByteArray("JPEGDATA"));

    // With a variant id a third part goes between the other two, so the image moves from index 1
    // to 2.
    QVERIFY(awaitTask(ProductsApi::uploadProductImage(_context.get(), productsApiPid(), "PNG", "v.png", Id::ofInteger(31))).value);
    parts = _server->lastRequest().multipartParts();
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0].name, QStringLiteral("is_thumbnail"));
    QCOMPARE(parts[0].body, QByteArray("true"));
    QCOMPARE(parts[1].name, QStringLiteral("variant_id"));
    // The id is sent as bare text, without JSON quotes.
    QCOMPARE(parts[1].body, QByteArray("31"));
    QCOMPARE(parts[2].contentType, QByteArray("image/png"));

    // A success without the "image" record must fail, as the upload has no empty result to give.
    _server->on("POST", path).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(ProductsApi::uploadProductImage(_context.get(), productsApiPid(), "PNG", "v.png")).error);

    _toasts.clear();
    // A proxy's 413 page, not JSON.
    _server->on("POST", path).replyRaw(413, "<html>413 Request Entity Too Large</html>", "text/html");
    // Goes through productsCallEnd() to get the text of the error. The HTML page holds no message
    // to show, so the client's own text appears in the error and in the one toast.
    const auto tooLarge = productsCallEnd(awaitTask(ProductsApi::uploadProductImage(_context.get(), productsApiPid(), "PNG", "v.png")));
    QVERIFY(tooLarge.threw);
    QCOMPARE(tooLarge.error, api_messages::kTooLarge);
    QCOMPARE(_toasts, QStringList{api_messages::kTooLarge});
  }

  // Storage categories become options sorted by name, lower-cased, a missing name first.
  void storageCategoriesSortByName() {
    // The items cover the ways a category can be given. The third has only a "category_id" and so
    // no name. The fourth has no category at all and is dropped, so six items give five options.
    // The fifth has no "category_id" and takes the id 8 from its category object.
    const Json items = Json::array({
        Json{{"id", 1}, {"category_id", 4}, {"category", Json{{"id", 4}, {"name", "rice"}}}},
        Json{{"id", 2}, {"category_id", 5}, {"category", Json{{"id", "5"}, {"name", "Beans"}}}},
        Json{{"id", 3}, {"category_id", "6"}},
        Json{{"id", 4}},
        Json{{"id", 5}, {"category", Json{{"id", 8}, {"name", "Apples"}}}},
        Json{{"id", 6}, {"category", Json{{"id", 9}, {"name", "cabbage"}}}},
    });
    _server->on("POST", kProductsApiPrefix + "/storage-categories/search").reply(200, Json{{"data", productsApiPage(items)}});
    const auto options = awaitTask(ProductsApi::searchStorageCategories(_context.get())).value.value();
    QStringList names;
    QStringList ids;
    for (const ProductCategoryOption& option : options) {
      names << option.name.value_or(QStringLiteral("(none)"));
      // Written as JSON, so that text and number ids can be told apart.
      ids << QString::fromStdString(option.id.toJson().dump());
    }
    QCOMPARE(names, (QStringList{"(none)", "Apples", "Beans", "cabbage", "rice"}));
    // In the order of the names above. The "6" keeps its quotes because it comes from
    // "category_id" as sent, while the "5" in the Beans object has become the number 5.
    QCOMPARE(ids, (QStringList{R"("6")", "8", "5", "9", "4"}));
  }

  // The store's own categories first; the company's only when the store has none at all.
  void categoriesForStore_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("storeHasAny");
    QTest::addColumn<bool>("keywordMatchesOwn");
    QTest::addColumn<bool>("storageId");
    QTest::addColumn<QString>("expected");  // the option names
    QTest::addColumn<QStringList>("sent");  // the keyword and limit of each request
    // Each text under `sent` is source, keyword and limit, joined by single spaces. An empty
    // keyword therefore shows as two spaces in a row.
    QTest::newRow("own match") << "ri" << true << true << true << "Rice" << QStringList{"storage ri 100"};
    // Nothing matches "zz", so a second search with no keyword and limit 1 asks whether the store
    // has any category. It has, so the result stays empty and the company's categories are not
    // asked for.
    QTest::newRow("own, none match") << "zz" << true << false << true << ""
                                     << QStringList{"storage zz 100", "storage  1"};
    // The second search finds nothing either, so the company's categories are searched with the
    // first keyword and limit.
    QTest::newRow("no own at all") << "ri" << false << false << true << "Rice (company)"
                                   << QStringList{"storage ri 100", "storage  1", "company ri 100"};
    // The first search had a blank keyword and so has already shown that the store has nothing;
    // the second is left out. The keyword goes out as the space it was, which is why three spaces
    // stand before the limit.
    QTest::newRow("no own, blank keyword") << " " << false << false << true << "Rice (company)"
                                           << QStringList{"storage   100", "company   100"};
    // Without a storage id there is nothing to ask the store for, and the first request already
    // goes to the company.
    QTest::newRow("no storage id") << "ri" << false << false << false << "Rice (company)"
                                   << QStringList{"company ri 100"};
  }
  void categoriesForStore() {
    QFETCH(QString, keyword);
    QFETCH(bool, storeHasAny);
    QFETCH(bool, keywordMatchesOwn);
    QFETCH(bool, storageId);
    QFETCH(QString, expected);
    QFETCH(QStringList, sent);
    if (!storageId) _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    const QByteArray storagePath = kProductsApiPrefix + "/storage-categories/search";
    const Json own = Json::array({Json{{"id", 1}, {"category", Json{{"id", 4}, {"name", "Rice"}}}}});
    // The reply for any storage search that the narrower ones below do not match. Its total is 1
    // although it has no rows, so these cases pass only if the rows decide.
    _server->on("POST", storagePath).reply(200, Json{{"data", productsApiPage(Json::array())}});
    // Answers only a body with limit 1, which is the question whether the store has any category.
    if (storeHasAny) _server->on("POST", storagePath, Json{{"limit", 1}}).reply(200, Json{{"data", productsApiPage(own)}});
    if (keywordMatchesOwn) {
      // Answers only the search that carries this keyword, so the question without a keyword is
      // not affected.
      _server->on("POST", storagePath, Json{{"keyword", keyword.toStdString()}}).reply(200, Json{{"data", productsApiPage(own)}});
    }
    _server->on("POST", kProductsApiPrefix + "/categories/search")
        .reply(200, Json{{"data", productsApiPage(Json::array({Json{{"id", 4}, {"name", "Rice (company)"}}}))}});
    const auto options = awaitTask(ProductsApi::searchCategoriesForStore(_context.get(), keyword)).value.value();
    QStringList names;
    for (const ProductCategoryOption& option : options) names << option.name.value_or(QString());
    // The joined names are empty when there is no option, which the "none match" row expects.
    QCOMPARE(names.join(","), expected);
    QStringList requests;
    for (const RecordedRequest& request : _server->requests()) {
      const Json body = request.json();
      // Tests for the longer ending because both paths end in "categories/search".
      requests << QStringLiteral("%1 %2 %3")
                      .arg(request.path.endsWith("storage-categories/search") ? "storage" : "company")
                      .arg(QString::fromStdString(body["keyword"].get<std::string>()))
                      .arg(body["limit"].get<int>());
    }
    // Compares number, order and contents at once, so an extra or missing step fails too.
    QCOMPARE(requests, sent);
  }

  // A caller that goes away between the steps gets nothing more sent.
  void categoriesForStoreStopsWhenTheCallerIsGone() {
    const QByteArray storagePath = kProductsApiPrefix + "/storage-categories/search";
    // The delay keeps the first reply pending long enough for the caller to be deleted before it
    // arrives.
    _server->on("POST", storagePath).reply(200, Json{{"data", productsApiPage(Json::array())}}).delay(std::chrono::milliseconds(50));
    // A separate object, not _context, because the test deletes it in the middle of the call.
    auto* caller = new QObject();
    TaskOutcome<QList<ProductCategoryOption>> outcome;
    // Starts the call without waiting for its end, unlike awaitTask(), so the test can act while
    // the call is running.
    auto runner = captureTask(ProductsApi::searchCategoriesForStore(caller, QStringLiteral("ri")), &outcome);
    // Deleting the caller before the first request is out would test something else; the point is
    // the gap between two steps.
    QVERIFY(_server->waitForRequests(1));
    delete caller;
    QTRY_VERIFY(outcome.finished);
    // A caller that has gone is not an error: the call still ends, with an empty list.
    QVERIFY(!outcome.error && outcome.value->isEmpty());
    // Leaves time for a wrongly sent request to arrive before counting. With a live caller this
    // empty reply would lead to a second search, as in the "no own at all" row.
    QTest::qWait(50);
    QCOMPARE(_server->requests().size(), 1);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  // The messages shown since the last clear, in order; filled by the sink set in init().
  QStringList _toasts;
};

// The class uses Q_OBJECT in a .cpp file, so the generated .moc has to be included here, after the
// class.
TAVORO_TEST_MAIN(TstProductsApi)
#include "tst_products_api.moc"
