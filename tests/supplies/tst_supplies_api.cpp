// The supplies REST calls against the fake server: verb, path and body text of each, the toasts
// they allow, their ends on 200, 500, 401 and without a store; the variant number and the single
// variant's unwrapping; the option records' ids and labels.
#include "screens/admin/supplies/supplies_api.h"

#include "app/interceptor/api/api_interceptor.h"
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
using namespace tavoro::supplies;
using namespace tavoro::test;

namespace {

// The end of a call with its result type erased, so calls that return pages, lists, optionals,
// bools or records fit one table. The field nothing is meaningful only when the call finished
// without throwing. After a throw or a timeout it stays false.
struct SuppliesCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  bool nothing = false;
};

// These overloads decide what counts as an empty result. The most specialised template wins, so a
// QList or a page doesn't fall through to the catch-all below. They stand above suppliesCallEnd
// because a call with a bool or another built-in type finds only the overloads declared before
// that template.
template <typename T>
bool suppliesIsNothing(const std::optional<T>& value) { return !value; }
// A call that returns bool reports emptiness as false. As a non-template it is preferred to the
// equally good catch-all, which would otherwise count false as a result.
inline bool suppliesIsNothing(bool value) { return !value; }
template <typename T>
bool suppliesIsNothing(const QList<T>& value) { return value.isEmpty(); }
// A page without a data list and a page with an empty one are the same here. Tests that need the
// list itself to be present check page.data as well.
template <typename T>
bool suppliesIsNothing(const PaginationResponse<T>& page) { return !page.data || page.data->isEmpty(); }
// Any other type is a record, and having one at all means the call gave something.
template <typename T>
bool suppliesIsNothing(const T&) { return false; }

// Turns the outcome of awaitTask into the common form. An unfinished outcome has neither error nor
// value, so it ends as finished false, threw false and nothing false. That looks like success
// unless finished is checked, which is why the tests check it before they read the rest.
template <typename T>
SuppliesCallEnd suppliesCallEnd(TaskOutcome<T> outcome) {
  SuppliesCallEnd end{outcome.finished, bool(outcome.error), {}, false};
  // Error and value are looked at in this order, so a thrown call keeps its message and is not
  // also counted as empty.
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.nothing = suppliesIsNothing(*outcome.value);
  return end;
}

// Which messages a call may show: errorOnly toasts a failure but not the server's success message,
// silent toasts neither, and both toasts each of them.
enum class SuppliesToasts { errorOnly, silent, both };

// How a call ends without a store or after a 401: its empty result, or a failure.
enum class SuppliesEmptyEnd { nothing, fails };

// One row of the call table. The rows are written as positional braces, so the field order is part
// of the table. withoutStore and afterExpiry share a type, and swapping them would still compile.
struct SuppliesCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;  // below "/admin/7/supplies/"
  Json sentBody;    // discarded: not compared
  SuppliesToasts toasts;
  // Goes under "data" in the 200 reply. It has to hold enough for a result that is not empty,
  // since the success test also demands that nothing is false.
  Json okData;
  SuppliesEmptyEnd withoutStore;
  SuppliesEmptyEnd afterExpiry;
  // Starts the call with the given context object and waits for its end. The arguments are fixed
  // inside each row, so path and sentBody have to agree with them.
  std::function<SuppliesCallEnd(QObject*)> run;
};

// The calls that take a ready body are expected to send this one unchanged. Bodies are compared as
// dumped text, so a key added, dropped or moved on the way fails the test.
const Json kSuppliesCallerBody{{"keyword", "oil"}, {"page", 2}, {"limit", 20}};

// A page with a single item, the last of one, so that a call which reads pages has something to
// return.
Json suppliesPageOf(const Json& item) {
  return Json{{"data", Json::array({item})}, {"total", 1}, {"page", 1}, {"last_page", 1},
              {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
}

// The body the lookups build from a bare keyword. The keys stand in the order they are sent in.
// The keyword goes out as given: lookupBrands with " ac " is expected to send the blanks too.
Json suppliesLookupBody(const char* keyword) {
  return Json{{"keyword", keyword}, {"page", 1}, {"limit", 100}, {"sort_by", "name"}, {"order_by", "ASC"},
              {"filters", Json::object()}};
}

// The table that most tests walk, built anew at each call. Some rows pin down how arguments are
// changed: createSupply trims " Oil " to "Oil", linkCategoryToStoreStorage sends the text id "12"
// as the number 12, and getProductVariantById and searchVariantStocks turn "27.0" into
// products/27, while patchVariant puts "27.0" into the path as it stands. The getBrands reply
// carries a bare string beside its record, and the call must still succeed.
std::vector<SuppliesCallCase> suppliesCallCases() {
  using A = SuppliesApi;
  // A discarded value cannot be mistaken for a body such as null or {}. It marks the rows whose
  // body is not compared: the GET, the DELETE, the image upload and the PATCH that sets a default
  // unit.
  const Json none(Json::value_t::discarded);
  const Json page = suppliesPageOf(Json{{"id", 1}});
  // The short names keep a row readable. After the sent body come the toasts, the reply data, the
  // end without a store and the end after a 401.
  const auto E = SuppliesToasts::errorOnly;
  const auto S = SuppliesToasts::silent;
  const auto B = SuppliesToasts::both;
  // The last two columns can differ within a row. getBrands, getCategories and
  // linkCategoryToStoreStorage fail without a store but give an empty result after a 401.
  const auto N = SuppliesEmptyEnd::nothing;
  const auto F = SuppliesEmptyEnd::fails;
  // clang-format off
  return {
    {"searchProducts", "POST", "products/search", kSuppliesCallerBody, E, page, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::searchProducts(c, kSuppliesCallerBody))); }},
    {"createSupply", "POST", "products", Json{{"name", "Oil"}, {"description", "Olive"}, {"category_id", 3}, {"brand_id", "B-7"}, {"unit_id", 2}},
     B, Json::object(), N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::createSupply(c, " Oil ", " Olive ", Id::ofInteger(3), Id::ofText("B-7"), Id::ofInteger(2)))); }},
    {"getProductVariantById", "GET", "products/27", none, S, Json{{"id", 27}, {"sku", "S"}}, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::getProductVariantById(c, "27.0"))); }},
    {"patchVariant", "PATCH", "products/27.0", Json{{"name", "Oil"}}, E, Json{{"variant", Json{{"id", 27}}}}, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::patchVariant(c, "27.0", Json{{"name", "Oil"}}))); }},
    {"uploadVariantImage", "POST", "products/27/images", none, B, Json{{"image", Json{{"id", 9}}}}, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::uploadVariantImage(c, "27", "PNG", "a.png"))); }},
    {"searchVariantStocks", "POST", "products/27/stocks", kSuppliesCallerBody, E, page, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::searchVariantStocks(c, "27.0", kSuppliesCallerBody))); }},
    {"searchVariantMovements", "POST", "products/27/movements", kSuppliesCallerBody, E, page, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::searchVariantMovements(c, "27", kSuppliesCallerBody))); }},
    {"searchVariantUnits", "POST", "products/27/units/search", kSuppliesCallerBody, E, page, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::searchVariantUnits(c, "27", kSuppliesCallerBody))); }},
    {"createVariantUnit", "POST", "products/27/units", Json{{"unit_conversion_id", 6}}, B, Json{{"unit", Json{{"id", 40}}}}, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::createVariantUnit(c, "27", Id::ofInteger(6)))); }},
    {"deleteVariantUnit", "DELETE", "products/27/units/3", none, E, Json::object(), N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::deleteVariantUnit(c, "27", Id::ofInteger(3)))); }},
    {"setDefaultVariantUnit", "PATCH", "products/27/units/3/default", none, E, Json{{"unit", Json{{"id", 3}}}}, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::setDefaultVariantUnit(c, "27", Id::ofInteger(3)))); }},
    {"getBrands", "POST", "brands/search", Json::object(), E, Json{{"brands", Json::array({Json{{"id", 1}}, "skip"})}}, F, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::getBrands(c))); }},
    {"getCategories", "POST", "categories/search", Json::object(), E, Json{{"categories", Json::array({Json{{"id", 1}}})}}, F, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::getCategories(c))); }},
    {"lookupBrands", "POST", "brands/lookup", suppliesLookupBody(" ac "), E, page, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::lookupBrands(c, " ac "))); }},
    {"lookupCategories", "POST", "categories/lookup", suppliesLookupBody("Ingredients"), E, page, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::lookupCategories(c))); }},
    {"searchUnits", "POST", "units/search", suppliesLookupBody(""), E, page, N, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::searchUnits(c, QString()))); }},
    {"searchUnitConversions", "POST", "unit-conversions/search",
     Json{{"keyword", "bo"}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"}, {"order_by", "DESC"}, {"filters", Json::object()}},
     E, page, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::searchUnitConversions(c, "bo"))); }},
    {"createBrand", "POST", "setup/brands", Json{{"name", "Acme"}}, B, Json{{"brand", Json{{"id", 4}}}}, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::createBrand(c, Json{{"name", "Acme"}}))); }},
    {"createCategory", "POST", "setup/categories", Json{{"name", "Ingredients"}}, B, Json{{"id", 5}, {"name", "Ingredients"}}, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::createCategory(c, Json{{"name", "Ingredients"}}))); }},
    {"createUnit", "POST", "setup/units", Json{{"name", "Box"}}, B, Json{{"unit", Json{{"id", 2}}}}, F, F,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::createUnit(c, Json{{"name", "Box"}}))); }},
    {"linkCategoryToStoreStorage", "POST", "storage-categories", Json{{"category_id", 12}}, E, Json::object(), F, N,
     [](QObject* c) { return suppliesCallEnd(awaitTask(A::linkCategoryToStoreStorage(c, Id::ofText("12")))); }},
  };
  // clang-format on
}

// The 7 is the id of the store selected in init. Changing one without the other leaves the stubs
// on paths that no call asks for.
const QByteArray kSuppliesPrefix = "/admin/7/supplies/";

}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so server, sign-in
// state and context are new every time. The toast list belongs to the object and lives on, hence
// the clearing in init.
class TstSuppliesApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    // The server has to be running before this, because its address becomes the base of the calls
    // under test.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // The sink drops the kind of message, so the tests compare texts and cannot tell an error
    // toast from a success toast. It captures this and is therefore taken out again in cleanup.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  // Takes things down in the reverse order of init. The sink goes first so nothing more is written
  // to _toasts, then the context of the calls, then the environment, and the server last.
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Runs the whole table against one server, so requests and toasts are cleared before each call.
  // Otherwise the count of one request and the toast comparison would include the rows before it.
  void eachCallSendsItsVerbPathAndBody() {
    for (const SuppliesCallCase& call : suppliesCallCases()) {
      const QByteArray path = kSuppliesPrefix + call.path;
      // Each reply carries the message "Done", also for calls that must not show it. An empty
      // toast list then proves that the message was held back, not that there was none.
      _server->on(call.method, path).reply(200, Json{{"message", "Done"}, {"data", call.okData}});
      _server->clearRequests();
      _toasts.clear();
      const SuppliesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + " " + end.error));
      // Guards against a call that succeeds but fails to read its reply, for example by looking
      // for the record under the wrong key.
      QVERIFY2(!end.nothing, call.name);
      // Exactly one request also rules out a repeat or a follow-up call, which lastRequest alone
      // would hide.
      QCOMPARE(_server->requests().size(), 1);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + " " + sent.path).constData());
      if (!call.sentBody.is_discarded())
        QVERIFY2(sent.body == QByteArray::fromStdString(call.sentBody.dump()), (QByteArray(call.name) + " " + sent.body).constData());
      // Only the rows marked both show the server's own success text. errorOnly and silent end
      // alike here and differ in the failure test.
      const QStringList expected = call.toasts == SuppliesToasts::both ? QStringList{"Done"} : QStringList();
      QVERIFY2(_toasts == expected, qPrintable(QString(call.name) + ": " + _toasts.join("|")));
    }
  }

  // Every failure raises, the silent variant read too (a server failure is no missing variant);
  // only the silent read shows no toast.
  void failuresRaiseAndToastWhereAllowed() {
    for (const SuppliesCallCase& call : suppliesCallCases()) {
      _server->on(call.method, kSuppliesPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const SuppliesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      const bool silent = call.toasts == SuppliesToasts::silent;
      // The error text has to be the message from the 500 reply, not a general one for the status.
      QVERIFY2(end.threw && end.error == QStringLiteral("Boom"), call.name);
      // errorOnly and both expect the same single toast. Comparing the full list also catches a
      // failure that is reported twice.
      const QStringList expected = silent ? QStringList() : QStringList{"Boom"};
      QVERIFY2(_toasts == expected, qPrintable(QString(call.name) + ": " + _toasts.join("|")));
    }
  }

  // A create whose success holds no record with an id fails with its own message, toasted, so
  // no picker selects an option without an id and no unit joins the list without one.
  void createsWithoutTheirRecordFail_data() {
    // Makes twelve rows: four creates, each with a reply without data, one with a null record and
    // one whose record has a name but no id. For createBrand the last two are
    // {"data":{"brand":null}} and {"data":{"brand":{"name":"Box"}}}.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");
    // The second text is the key under "data" where the call looks for its record. The first must
    // match a name in the call table, because the test looks the row up by it.
    const std::pair<const char*, const char*> creates[] = {
        {"createVariantUnit", "unit"}, {"createBrand", "brand"}, {"createCategory", "category"}, {"createUnit", "unit"}};
    for (const auto& [call, key] : creates) {
      const std::string k(key);
      QTest::addRow("%s message only", call) << QString::fromLatin1(call) << QByteArray(R"({"message":"ok"})");
      QTest::addRow("%s null record", call)
          << QString::fromLatin1(call) << QByteArray::fromStdString(Json{{"data", Json{{k, nullptr}}}}.dump());
      QTest::addRow("%s record without id", call)
          << QString::fromLatin1(call) << QByteArray::fromStdString(Json{{"data", Json{{k, Json{{"name", "Box"}}}}}}.dump());
    }
  }
  void createsWithoutTheirRecordFail() {
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    // Kept in a variable because found points into it. Searching a temporary table would leave the
    // iterator dangling.
    const auto cases = suppliesCallCases();
    const auto found = std::find_if(cases.begin(), cases.end(), [&](const SuppliesCallCase& c) { return call == c.name; });
    // Stops on a name that is not in the table, before found is dereferenced below.
    QVERIFY(found != cases.end());
    _server->on(found->method, kSuppliesPrefix + found->path).reply(200, Json::parse(reply.toStdString()));
    const SuppliesCallEnd end = found->run(_context.get());
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, SuppliesApi::kNoRecordReturned);
    // Needed before last(), which must not be called on an empty list. Only the last toast is
    // compared, so one that shows the reply's own message first would not fail the test.
    QVERIFY(!_toasts.isEmpty());
    QCOMPARE(_toasts.last(), SuppliesApi::kNoRecordReturned);
  }

  // All routes answer 401 before the first call runs. Comparing threw with the expected end checks
  // both directions: a call that should fail must throw, and a call that should end quietly must
  // give an empty result.
  void anExpiredSessionEndsEachCallItsWay() {
    for (const SuppliesCallCase& call : suppliesCallCases())
      _server->on(call.method, kSuppliesPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
    for (const SuppliesCallCase& call : suppliesCallCases()) {
      const SuppliesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == (call.afterExpiry == SuppliesEmptyEnd::fails), call.name);
      if (!end.threw) QVERIFY2(end.nothing, call.name);
    }
    // The flag is static and outlives this test's objects. Waiting for it to drop keeps the next
    // test from starting in the middle of an expiry.
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
  }

  // No request goes out with an empty store id: the empty result, or "No store selected".
  void withoutAStoreNothingIsSent() {
    // init has selected store 7, so it has to be cleared here. No stubs are set, as no request is
    // expected.
    _env->auth().clearSelectedStore();
    for (const SuppliesCallCase& call : suppliesCallCases()) {
      const SuppliesCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == (call.withoutStore == SuppliesEmptyEnd::fails), call.name);
      if (end.threw) QCOMPARE(end.error, SuppliesApi::kNoStoreSelected);
      else QVERIFY2(end.nothing, call.name);
    }
    // Checked once after the loop, so it covers the calls that throw as well as those that end
    // quietly.
    QVERIFY(_server->requests().isEmpty());
    // The empty page is made on the device and must be complete enough for a list to show. The
    // body names no limit, and the page then reports 10, with one last page and no neighbours.
    const auto units = awaitTask(SuppliesApi::searchVariantUnits(_context.get(), "1", Json::object()));
    // A reference into units, which therefore has to stay a named variable until the checks are
    // done.
    const PaginationResponse<VariantUnit>& page = units.value.value();
    QVERIFY(page.data && page.data->isEmpty());
    QCOMPARE(page.limit, 10);
    QCOMPARE(page.lastPage, 1);
    QVERIFY(!page.hasNextPage && !page.hasPreviousPage);
  }

  // A blank id is refused before anything goes out (no "products/" PATCH, no "products//units"):
  // the quiet calls give their empty result, the image upload fails.
  void blankIdsSendNothing() {
    using A = SuppliesApi;
    // A valid unit id, so that in the calls using it the blank variant id is the sole reason for
    // the refusal.
    const Id u3 = Id::ofInteger(3);
    // A null string and one of blanks must be refused alike. A check for emptiness alone would let
    // the second through.
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
      // The lambdas capture blank and u3 by reference, so the list is built inside the loop and
      // not kept beyond it. The two unit rows turn the case round: variant "27" is valid, while
      // the unit id is empty or blank.
      const std::vector<std::pair<const char*, std::function<SuppliesCallEnd(QObject*)>>> calls{
          {"patchVariantSaved",
           [&](QObject* c) { return suppliesCallEnd(awaitTask(A::patchVariantSaved(c, blank, Json::object()))); }},
          {"patchVariant", [&](QObject* c) { return suppliesCallEnd(awaitTask(A::patchVariant(c, blank, Json::object()))); }},
          {"searchVariantUnits",
           [&](QObject* c) { return suppliesCallEnd(awaitTask(A::searchVariantUnits(c, blank, Json::object()))); }},
          {"createVariantUnit", [&](QObject* c) { return suppliesCallEnd(awaitTask(A::createVariantUnit(c, blank, u3))); }},
          {"deleteVariantUnit (variant)", [&](QObject* c) { return suppliesCallEnd(awaitTask(A::deleteVariantUnit(c, blank, u3))); }},
          {"deleteVariantUnit (unit)", [&](QObject* c) { return suppliesCallEnd(awaitTask(A::deleteVariantUnit(c, "27", Id()))); }},
          {"setDefaultVariantUnit (variant)",
           [&](QObject* c) { return suppliesCallEnd(awaitTask(A::setDefaultVariantUnit(c, blank, u3))); }},
          {"setDefaultVariantUnit (unit)",
           [&](QObject* c) { return suppliesCallEnd(awaitTask(A::setDefaultVariantUnit(c, "27", Id::ofText(" ")))); }},
      };
      for (const auto& [name, run] : calls) {
        const SuppliesCallEnd end = run(_context.get());
        QVERIFY2(end.finished && !end.threw && end.nothing, name);
      }
      // Stands apart from the list because it must throw where the others end quietly.
      QVERIFY(suppliesCallEnd(awaitTask(A::uploadVariantImage(_context.get(), blank, "PNG", "a.png"))).threw);
    }
    QVERIFY(_server->requests().isEmpty());
    // Covers the upload too: its failure reaches the caller but shows no toast.
    QVERIFY(_toasts.isEmpty());
  }

  void variantNumbersAndTheSingleVariantsShape() {
    // A whole number written with a decimal part is still an id: "15.0" gives 15. Zero, negative
    // numbers, words and the empty text give none.
    QCOMPARE(SuppliesApi::_asVariantId("15"), std::optional<qint64>(15));
    QCOMPARE(SuppliesApi::_asVariantId("15.0"), std::optional<qint64>(15));
    for (const char* bad : {"0", "-3", "abc", ""}) QVERIFY2(!SuppliesApi::_asVariantId(bad), bad);
    // The outer optional is the outcome of the task and must be filled. The inner one is the
    // variant and must be empty, so a bad id ends as "no variant" and not as an error.
    for (const char* bad : {"0", "-1", "abc"})
      QVERIFY(!awaitTask(SuppliesApi::getProductVariantById(_context.get(), bad)).value.value());
    // No number: no "products/abc/stocks" request, an empty page.
    const auto stocks = awaitTask(SuppliesApi::searchVariantStocks(_context.get(), "abc", Json::object()));
    QVERIFY(stocks.value && stocks.value->data && stocks.value->data->isEmpty());
    QVERIFY(_server->requests().isEmpty());

    const Json inner{{"id", 27}, {"name", "Inner"}};
    // A map that holds just "product" is unwrapped, and the inner record with id 27 comes back.
    QCOMPARE(SuppliesApi::_variantMapOf(Json{{"product", inner}})->dump(), inner.dump());
    const Json top{{"status", "Active"}, {"product", inner}};
    // With "status" beside "product" the outer map is kept whole. Unwrapping it would lose the
    // status.
    QCOMPARE(SuppliesApi::_variantMapOf(top)->dump(), top.dump());
    const Json plain{{"id", 3}};
    QCOMPARE(SuppliesApi::_variantMapOf(plain)->dump(), plain.dump());
    // An array is no variant map, so there is no result instead of an empty one.
    QVERIFY(!SuppliesApi::_variantMapOf(Json::array()));
  }

  void createSupplySendsOnlyWhatWasChosen() {
    _server->on("POST", kSuppliesPrefix + "products").reply(200, Json{{"data", Json::object()}});
    // Both texts are blank and no ids are given. The name is sent even when trimming leaves it
    // empty, while the description and the three ids are left out, which gives {"name":""}.
    QVERIFY(awaitTask(SuppliesApi::createSupply(_context.get(), "  ", "   ")).value.value());
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":""})"));
  }

  void optionRecords() {
    // Brand ids made of digits become numbers, so "12" is sent as 12, while "B-7" stays text. Unit
    // ids further down keep their form: "3" remains the text "3".
    QCOMPARE(InventoryBrandOption::fromJson(Json{{"id", "12"}, {"name", "Acme"}}).id.toJson().dump(), Json(12).dump());
    QCOMPARE(InventoryBrandOption::fromJson(Json{{"id", "B-7"}}).id.toJson().dump(), Json("B-7").dump());
    QCOMPARE(InventoryBrandOption::fromJson(Json{{"id", 1}}).displayLabel(), QStringLiteral("Unnamed brand"));
    // A name of blanks counts as missing, so the fallback label is used.
    QCOMPARE(InventoryCategoryOption::fromJson(Json{{"id", 1}, {"name", "  "}}).displayLabel(),
             QStringLiteral("Unnamed category"));
    QCOMPARE(UnitOption::fromJson(Json{{"id", "3"}}).id.toJson().dump(), Json("3").dump());
    QCOMPARE(availabilityOptions().size(), 5);
    // The order of the options matters as well as their number: the third one is OUT_OF_STOCK.
    QCOMPARE(availabilityOptions().at(2).value, QStringLiteral("OUT_OF_STOCK"));

    // Each part is read leniently. The quantity "12" is text and becomes 12.00, " Box " is
    // trimmed, and the blank name of the second unit gives way to its abbreviation "pc". The id
    // 8.0 yields the key "8".
    UnitConversionOption option = UnitConversionOption::fromJsonLenient(
        Json{{"id", 8.0}, {"conversion_quantity", "12"}, {"unit", Json{{"name", " Box "}}},
             {"conversion_unit", Json{{"name", " "}, {"abbreviation", "pc"}}}});
    QCOMPARE(supplyUnitConversionLabel(option), QStringLiteral("Box → pc (12.00)"));
    QCOMPARE(option.idKey(), QStringLiteral("8"));
    option = UnitConversionOption::fromJsonLenient(Json{{"id", 2}});
    // With neither units nor quantity the label still has its full shape, with dashes for the
    // names and 0.00 for the quantity.
    QCOMPARE(supplyUnitConversionLabel(option), QStringLiteral("- → - (0.00)"));
    // The supplies lookup keeps a conversion whose quantity is no number (the products one fails it).
    option = UnitConversionOption::fromJsonLenient(Json{{"id", 3}, {"conversion_quantity", "lots"}});
    // The quantity stays unset instead of becoming 0, so a caller can tell "not a number" from a
    // real zero. The record and its id survive.
    QVERIFY(!option.conversionQuantity);
    QCOMPARE(option.idKey(), QStringLiteral("3"));
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  // Passed as the context of the calls the tests start. It is replaced for each test, so no call
  // shares its context with an earlier one.
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc source has to be
// included after it.
TAVORO_TEST_MAIN(TstSuppliesApi)
#include "tst_supplies_api.moc"
