// The inventory REST calls against the fake server: verb, path and body text of each, the toasts
// they allow, the no-store, 401 and malformed-reply paths, and how their replies are read; the
// stock-unit choices and the stock-operation catalogue page built on them.
#include "screens/admin/inventory/inventory_api.h"
#include "screens/admin/inventory/inventory_ops_search.h"
#include "screens/admin/inventory/inventory_units.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "inventory_test_json.h"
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

// How a call ended, whatever its result type; `nothing` is its empty result (none, false, an
// empty list or page).
struct InventoryCallEnd {
  // Stays false if the awaited task did not end in time, so the tests check it before they look at
  // anything else.
  bool finished = false;
  bool threw = false;
  QString error;
  // Set only when a value arrived: a call that threw, or gave no value, leaves it false. A check
  // for `nothing` therefore also proves that the call really answered.
  bool nothing = false;
};

// These overloads let one template summarise calls with different result types. An optional counts
// as empty only when it holds no value, so a serial-number count of 0 would still count as a
// result.
template <typename T>
bool inventoryIsNothing(const std::optional<T>& value) { return !value; }
inline bool inventoryIsNothing(bool value) { return !value; }
template <typename T>
bool inventoryIsNothing(const QList<T>& value) { return value.isEmpty(); }
// A page without a data list and a page with an empty list count the same here. Tests that care
// about the difference look at `data` themselves.
template <typename T>
bool inventoryIsNothing(const PaginationResponse<T>& page) { return !page.data || page.data->isEmpty(); }
// The image upload gives a plain record with no empty form: it either succeeds or throws. The
// overload is still needed so that inventoryCallEnd compiles for its result type.
inline bool inventoryIsNothing(const ProductImage&) { return false; }

// Reduces a typed outcome to plain flags and text, so that calls with different result types can
// sit in one table and run through the same loops.
template <typename T>
InventoryCallEnd inventoryCallEnd(TaskOutcome<T> outcome) {
  InventoryCallEnd end{outcome.finished, bool(outcome.error), {}, false};
  // The error is looked at first, and the value is only read when it is there. A task that did not
  // finish has neither, and leaves `error` blank and `nothing` false.
  if (outcome.error) {
    end.error = thrownMessage(outcome.error);
  } else if (outcome.value) {
    end.nothing = inventoryIsNothing(*outcome.value);
  }
  return end;
}

// Which toasts a call may show: its failure text only, none at all, or both the failure text and
// the success message from the reply.
enum class InventoryToasts { errorOnly, silent, both };

// One row of the call table. The same row drives the success, 500, no-store and 401 tests, so a
// new call added to the table is covered by all four.
struct InventoryCallCase {
  const char* name;
  QByteArray method;
  // Written as it goes over the wire, percent-encoding included: the id "GR 1" must appear as
  // "GR%201" and "a/b" as "a%2Fb", so that an id cannot add a path segment.
  QByteArray path;  // below "/admin/7/inventory/"
  // Compared as dumped text, so the order of the keys matters. A discarded value skips the
  // comparison, which the multipart upload also needs because its body is not JSON.
  Json sentBody;    // discarded: no JSON body
  InventoryToasts toasts;
  // Goes under the "data" key of the fake reply. For a page, which has a "data" list of its own,
  // the reply therefore nests data inside data.
  Json okData;      // a reply's data that decodes to a result
  // False for calls that can answer with an empty result instead. searchVariantUnits is the one
  // paged variant call with false here: without a store it gives an empty page.
  bool mustGiveRecord;  // pages and the image: no store or a 401 fails the call
  // Starts the call with the given context object and waits for it to end, so a test loop handles
  // one call at a time.
  std::function<InventoryCallEnd(QObject*)> run;
};

// Handed to the search calls and also expected as their sent body, which shows that they pass the
// caller's keys on without adding, dropping or reordering them.
const Json kInventoryCallerBody{{"keyword", "tee"}, {"page", 2}, {"limit", 20}, {"filters", Json{{"status", "Active"}}}};

// A page of one item with matching counters: total 1, page 1 of 1, and no neighbouring pages.
Json inventoryPageOf(const Json& item) {
  return Json{{"data", Json::array({item})}, {"total", 1}, {"page", 1}, {"last_page", 1},
              {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
}

// Builds the table anew for each test. The lambdas capture the ids by value because the locals
// here are gone by the time a test runs them. Each row holds name, verb, path, expected body,
// toasts, reply data, mustGiveRecord and the call itself, in that order.
std::vector<InventoryCallCase> inventoryCallCases() {
  using A = InventoryApi;
  // The marker for "no JSON body to compare". Json::object() would not do, since some calls really
  // send an empty object and are checked for it.
  const Json none(Json::value_t::discarded);
  const Json body = kInventoryCallerBody;
  // One record with nothing but an id serves every paged search, so each of their record types
  // must decode with its other keys absent.
  const Json page = inventoryPageOf(Json{{"id", 1}});
  const auto E = InventoryToasts::errorOnly;
  const auto S = InventoryToasts::silent;
  const auto B = InventoryToasts::both;
  // Given as "15.0" on purpose: calls that normalise the variant id must ask for "products/15",
  // while the others must keep "products/15.0". The expected paths in the table show which is
  // which.
  const Id v15 = Id::ofText("15.0");
  const Id u3 = Id::ofInteger(3);
  // clang-format off
  return {
    {"searchProducts", "POST", "products/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchProducts(c, kInventoryCallerBody))); }},
    {"searchFastMoving", "POST", "fast-moving/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchFastMoving(c, kInventoryCallerBody))); }},
    {"searchVariance", "POST", "stock-count/variance/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchVariance(c, kInventoryCallerBody))); }},
    {"searchMovements", "POST", "movements/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchMovements(c, kInventoryCallerBody))); }},
    {"searchTransfers", "POST", "transfers/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchTransfers(c, kInventoryCallerBody))); }},
    {"searchStockCounts", "POST", "stock-count/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchStockCounts(c, kInventoryCallerBody))); }},
    {"searchGoodsReceipts", "POST", "goods-receipts/search", body, E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchGoodsReceipts(c, kInventoryCallerBody))); }},
    {"searchVariantMovements", "POST", "products/15/movements", body, E, page, true,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::searchVariantMovements(c, v15, kInventoryCallerBody))); }},
    {"searchVariantSerialNumbers", "POST", "products/15/serial-numbers", body, E, page, true,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::searchVariantSerialNumbers(c, v15, kInventoryCallerBody))); }},
    {"searchVariantStocks", "POST", "products/15/stocks", body, E, page, true,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::searchVariantStocks(c, v15, kInventoryCallerBody))); }},

    {"getProductVariantById", "GET", "products/15", none, S, Json{{"id", 15}, {"sku", "S-1"}}, false,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::getProductVariantById(c, v15))); }},
    {"getGoodsReceiptById", "GET", "goods-receipts/GR%201", none, E, Json{{"id", 4}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getGoodsReceiptById(c, Id::ofText("GR 1")))); }},
    {"getMovementById", "GET", "movements/8", none, E, Json{{"movement", Json{{"id", 8}}}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getMovementById(c, Id::ofInteger(8)))); }},
    {"getStockCountById", "GET", "stock-count/9.5", none, E, Json{{"id", 9}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getStockCountById(c, Id::ofText("9.5")))); }},
    {"getTransferById", "GET", "transfers/a%2Fb", none, E, Json{{"transfer", Json{{"id", 2}}}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getTransferById(c, Id::ofText("a/b")))); }},
    {"getMovementReferenceDocument", "GET", "movements/8/reference", none, S,
     Json{{"reference_document", Json{{"title", "Receipt"}}}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getMovementReferenceDocument(c, Id::ofInteger(8)))); }},

    {"getCategories", "POST", "categories/search", Json::object(), E,
     Json{{"categories", Json::array({Json{{"id", 1}}})}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getCategories(c))); }},
    {"getBrands", "POST", "brands/search", Json::object(), E, Json{{"brands", Json::array({Json{{"id", 1}}})}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::getBrands(c))); }},
    {"searchUnits", "POST", "units/search",
     Json{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "name"}, {"order_by", "ASC"}, {"filters", Json::object()}},
     E, page, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchUnits(c))); }},

    {"patchVariant", "PATCH", "products/15", Json{{"price", 12.5}, {"bar_code", nullptr}}, E,
     Json{{"variant", Json{{"id", 15}}}}, false,
     [v15](QObject* c) {
       // The null bar code has to reach the server as an explicit null. Dropping the key would
       // change the body text and fail the row.
       return inventoryCallEnd(awaitTask(A::patchVariant(c, v15, Json{{"price", 12.5}, {"bar_code", nullptr}})));
     }},
    {"uploadVariantImage", "POST", "products/15.0/images", none, B, Json{{"image", Json{{"id", 70}}}}, true,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::uploadVariantImage(c, v15, "PNG", "a.png"))); }},
    {"searchVariantUnits", "POST", "products/15.0/units/search", body, E, page, false,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::searchVariantUnits(c, v15, kInventoryCallerBody))); }},
    {"createVariantUnit", "POST", "products/15.0/units", Json{{"unit_conversion_id", "6"}}, B,
     Json{{"unit", Json{{"id", 40}}}}, false,
     [v15](QObject* c) { return inventoryCallEnd(awaitTask(A::createVariantUnit(c, v15, Id::ofText("6")))); }},
    {"updateVariantUnitPrice", "PATCH", "products/15.0/units/3/price",
     Json{{"price", 0}, {"wholesale_price", nullptr}, {"installment_price", 9.5}}, E, Json{{"unit", Json{{"id", 3}}}}, false,
     [v15, u3](QObject* c) {
       // A price of 0 and a null wholesale price are both real values here and must be sent as
       // they are, not treated as missing.
       return inventoryCallEnd(awaitTask(A::updateVariantUnitPrice(
           c, v15, u3, Json{{"price", 0}, {"wholesale_price", nullptr}, {"installment_price", 9.5}})));
     }},
    {"deleteVariantUnit", "DELETE", "products/15.0/units/3", none, E, Json::object(), false,
     [v15, u3](QObject* c) { return inventoryCallEnd(awaitTask(A::deleteVariantUnit(c, v15, u3))); }},
    {"setDefaultVariantUnit", "PATCH", "products/15.0/units/3/default", none, E, Json{{"unit", Json{{"id", 3}}}}, false,
     [v15, u3](QObject* c) { return inventoryCallEnd(awaitTask(A::setDefaultVariantUnit(c, v15, u3))); }},

    {"createUnit", "POST", "units", Json{{"name", "Box"}, {"abbreviation", "bx"}}, B, Json{{"unit", Json{{"id", 5}}}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::createUnit(c, " bx ", " Box "))); }},
    {"searchUnitConversions", "POST", "unit-conversions/search",
     Json{{"keyword", " bo"}, {"page", 1}, {"limit", 20}, {"sort_by", "created_at"}, {"order_by", "DESC"}, {"filters", Json::object()}},
     E, page, true,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchUnitConversions(c, " bo"))); }},
    {"addVariantSerialNumbers", "POST", "products/15/serial-numbers/add",
     Json{{"serial_numbers", Json::array({"SN1", "SN2"})}, {"stock_id", 44}}, E, Json{{"created", 2}}, false,
     [v15](QObject* c) {
       // The two serial numbers and stock 44 must end up in one body, with the list before
       // "stock_id". The reply's "created" of 2 is what decodes to the result.
       return inventoryCallEnd(awaitTask(A::addVariantSerialNumbers(c, v15, {"SN1", "SN2"}, Id::ofInteger(44))));
     }},
    {"resolveVariance", "POST", "stock-count/variance/12/resolve",
     Json{{"expected_quantity", 10}, {"counted_quantity", 7}, {"reason", "Damaged"}, {"notes", "Shelf 2"}}, B,
     Json::object(), false,
     [](QObject* c) {
       // Mind the argument order: counted (7) comes before expected (10) and notes before reason,
       // while the body lists expected, counted, reason, notes. Swapped numbers would still
       // compile, so the different values are what catches a mix-up. The padded texts must arrive
       // trimmed.
       return inventoryCallEnd(awaitTask(A::resolveVariance(c, Id::ofInteger(12), 7, 10, " Shelf 2 ", " Damaged ")));
     }},
    {"searchMovementPerformers", "POST", "users/search",
     Json{{"page", 1}, {"limit", 200}, {"filters", Json{{"is_deleted", false}}}}, E,
     Json{{"data", Json::array({Json{{"id", 1}}})}}, false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::searchMovementPerformers(c))); }},
    {"createGoodsReceiptExpense", "POST", "goods-receipts/4/expense", Json::object(), B, Json::object(), false,
     [](QObject* c) { return inventoryCallEnd(awaitTask(A::createGoodsReceiptExpense(c, Id::ofInteger(4)))); }},
  };
  // clang-format on
}

// The 7 is the id of the store that init() selects, so the two must change together. The trailing
// slash is why the paths in the table start without one.
const QByteArray kInventoryPrefix = "/admin/7/inventory/";
// The text for a reply that arrives but does not decode. It has to match the wording of the API
// character for character, as it is compared with both errors and toasts.
const QString kInventoryUnreadable = QStringLiteral("The inventory answer could not be read. Please try again.");

// A variant that decodes, plus or replaced by the keys in `extra`. A key already present is
// overwritten, so a test can spoil a single field and leave the rest valid.
Json inventoryVariantJson(const Json& extra = Json::object()) {
  Json variant{{"id", 15}, {"sku", "S-1"}, {"name", "Red"}};
  for (const auto& [key, value] : extra.items()) variant[key] = value;
  return variant;
}

}  // namespace

// Qt Test runs the private slots one by one, with init() before and cleanup() after each of them
// and each data row. No server route, recorded request or toast is therefore carried from one test
// to the next.
class TstInventoryApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    // The server must exist first, since its address is known only then. If this check fails,
    // init() returns early and leaves the members below it unset.
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    // Every inventory path contains the store id, so without a selected store the calls have
    // nowhere to go. withoutStoreNothingIsSent undoes this line to test just that.
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // The sink records the text of each message and ignores its kind, so the tests tell success
    // from failure toasts by wording. It captures `this`, which is why cleanup() must disconnect
    // it.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // Disconnected first, so a message shown during the teardown below cannot reach this object.
    // The rest goes in the reverse order of init(): the context that calls are tied to, then the
    // session, then the server.
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Every call: its verb, path and body text, a decoded result, and a success toast only where
  // both toasts are on.
  void eachCallSendsItsVerbPathAndBody() {
    for (const InventoryCallCase& call : inventoryCallCases()) {
      const QByteArray path = kInventoryPrefix + call.path;
      // The "Done" message gives the success toast a known text; whether it shows is what the
      // toast column decides.
      _server->on(call.method, path).reply(200, Json{{"message", "Done"}, {"data", call.okData}});
      // Clears the record of earlier calls but not the routes, so the count of 1 below means
      // exactly one request for this call, with no repeat and no extra lookup.
      _server->clearRequests();
      _toasts.clear();
      const InventoryCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + " " + end.error));
      // A decoded result must hold something. This catches a call that gets a good reply but reads
      // it as an empty list, an empty page or false.
      QVERIFY2(!end.nothing, call.name);
      QCOMPARE(_server->requests().size(), 1);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      QVERIFY2(sent.path == path, (QByteArray(call.name) + " " + sent.path).constData());
      if (!call.sentBody.is_discarded()) {
        // A text comparison rather than a Json one, so that key order, nulls and number formatting
        // count too. On a mismatch the message shows what was really sent.
        QVERIFY2(sent.body == QByteArray::fromStdString(call.sentBody.dump()),
                 (QByteArray(call.name) + " " + sent.body).constData());
      }
      const QStringList expected = call.toasts == InventoryToasts::both ? QStringList{"Done"} : QStringList();
      QVERIFY2(_toasts == expected, qPrintable(QString(call.name) + ": " + _toasts.join("|")));
    }
  }

  void failuresToastOnlyWhereAllowed() {
    for (const InventoryCallCase& call : inventoryCallCases()) {
      // The same routes now answer 500 with a known message, which must come back as the error
      // text and, where allowed, as the toast.
      _server->on(call.method, kInventoryPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const InventoryCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // The expense flag answers false after its toast; the rest fail, the silent variant read too.
      const QByteArray name(call.name);
      const bool swallows = name == "createGoodsReceiptExpense";
      // `threw` must be the opposite of `swallows`. The one swallowing call ends normally with
      // false, so its caller learns of the failure from the result and the user from the toast.
      QVERIFY2(end.threw == !swallows, call.name);
      if (swallows) QVERIFY2(end.nothing, call.name);
      else QVERIFY2(end.error == QStringLiteral("Boom"), call.name);
      // The toasts differ from the success test here: errorOnly and both each show one "Boom", and
      // only the silent calls show none.
      const QStringList expected = call.toasts == InventoryToasts::silent ? QStringList() : QStringList{"Boom"};
      QVERIFY2(_toasts == expected, qPrintable(QString(call.name) + ": " + _toasts.join("|")));
    }
  }

  void withoutStoreNothingIsSent() {
    // Removes the store that init() selected, leaving the rest of the session as it was.
    _env->auth().clearSelectedStore();
    for (const InventoryCallCase& call : inventoryCallCases()) {
      const InventoryCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // Calls that must give a record fail with the no-store text; the others end normally with
      // their empty result, so a screen without a store simply shows nothing.
      QVERIFY2(end.threw == call.mustGiveRecord, call.name);
      if (call.mustGiveRecord) QCOMPARE(end.error, InventoryApi::kNoStoreSelected);
      else QVERIFY2(end.nothing, call.name);
    }
    // Checked once after the whole loop, so it covers every call in the table.
    QVERIFY(_server->requests().isEmpty());
    const auto units = awaitTask(InventoryApi::searchVariantUnits(_context.get(), Id::ofInteger(1), Json::object()));
    const auto& page = units.value.value();
    // The list itself must be present and empty, not missing, so that a caller can read `data`
    // without a check of its own. This is stricter than `nothing`, which accepts both.
    QVERIFY(page.data && page.data->isEmpty());
    QCOMPARE(page.total, 0);
    // The empty page still counts from 1: page 1 of 1 with a limit of 10, although the caller's
    // body named no limit.
    QCOMPARE(page.page, 1);
    QCOMPARE(page.lastPage, 1);
    QCOMPARE(page.limit, 10);
    QVERIFY(!page.hasNextPage && !page.hasPreviousPage);
  }

  void expiredSessionEndsCallsWithoutData() {
    for (const InventoryCallCase& call : inventoryCallCases()) {
      // All routes are set to 401 in a loop of their own, so every call is ready to be refused
      // before the first one sets off the end of the session.
      _server->on(call.method, kInventoryPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
    }
    for (const InventoryCallCase& call : inventoryCallCases()) {
      const InventoryCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // The same split as without a store: a call that must give a record throws, and the rest
      // come back empty without an error.
      QVERIFY2(end.threw == call.mustGiveRecord, call.name);
      if (!call.mustGiveRecord) QVERIFY2(end.nothing, call.name);
    }
    // The expiring flag is asked of the class, not of an object the test owns, so resetting the
    // environment may not clear it. Waiting for it here keeps the next test from starting in the
    // middle of an expiry.
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
  }

  // A reply whose shape does not decode fails the call with one toast, except for the silent
  // variant read, which simply finds nothing.
  void malformedRepliesFailLoudly() {
    // The outer "data" is a proper object, but text stands where the list of rows belongs.
    _server->on("POST", kInventoryPrefix + "movements/search").reply(200, Json{{"data", Json{{"data", "nope"}}}});
    auto movements = inventoryCallEnd(awaitTask(InventoryApi::searchMovements(_context.get(), Json::object())));
    QVERIFY(movements.threw);
    QCOMPARE(movements.error, kInventoryUnreadable);
    // Here the page itself is text, one level higher than in the case before.
    _server->on("POST", kInventoryPrefix + "products/search").reply(200, Json{{"data", "x"}});
    QCOMPARE(inventoryCallEnd(awaitTask(InventoryApi::searchProducts(_context.get(), Json::object()))).error,
             kInventoryUnreadable);
    // The reply has a url but neither an "image" object nor an id, so there is no record to give
    // back, even though the status is 200.
    _server->on("POST", kInventoryPrefix + "products/15/images").reply(200, Json{{"data", Json{{"url", "a.png"}}}});
    QCOMPARE(inventoryCallEnd(awaitTask(InventoryApi::uploadVariantImage(_context.get(), Id::ofInteger(15), "P", "a.png"))).error,
             kInventoryUnreadable);
    // One field of the wrong type, a boolean for a quantity, must fail the whole variant and not
    // just drop that field.
    const Json badVariant = inventoryVariantJson(Json{{"total_quantity", true}});
    _server->on("PATCH", kInventoryPrefix + "products/15").reply(200, Json{{"data", Json{{"variant", badVariant}}}});
    QCOMPARE(inventoryCallEnd(awaitTask(InventoryApi::patchVariant(_context.get(), Id::ofInteger(15), Json::object()))).error,
             kInventoryUnreadable);
    // Four failed calls, four toasts: the list has gathered them since init(), so a second toast
    // from any call would show here.
    QCOMPARE(_toasts, QStringList(4, kInventoryUnreadable));

    _toasts.clear();
    _server->on("GET", kInventoryPrefix + "products/15").reply(200, Json{{"data", badVariant}});
    // The silent variant read fails too, without a toast: its caller shows the failure.
    const auto read = inventoryCallEnd(awaitTask(InventoryApi::getProductVariantById(_context.get(), Id::ofInteger(15))));
    QVERIFY(read.threw);
    QCOMPARE(read.error, kInventoryUnreadable);
    QVERIFY(_toasts.isEmpty());
  }

  // A create whose success holds no record with an id fails with its own message, toasted: the
  // unit dialog must not close on an option without an id, nor stay open without a word.
  void createsWithoutTheirRecordFail_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QByteArray>("reply");
    // These names must match rows of the call table, since the test looks the call up by name and
    // takes its verb, path and arguments from there.
    for (const char* call : {"createVariantUnit", "createUnit"}) {
      QTest::addRow("%s message only", call) << QString::fromLatin1(call) << QByteArray(R"({"message":"ok"})");
      QTest::addRow("%s null record", call) << QString::fromLatin1(call) << QByteArray(R"({"data":{"unit":null}})");
      QTest::addRow("%s record without id", call)
          << QString::fromLatin1(call) << QByteArray(R"({"data":{"unit":{"name":"Box"}}})");
    }
  }
  void createsWithoutTheirRecordFail() {
    QFETCH(QString, call);
    QFETCH(QByteArray, reply);
    const auto cases = inventoryCallCases();
    const auto found = std::find_if(cases.begin(), cases.end(), [&](const InventoryCallCase& c) { return call == c.name; });
    // Stops the test when a name has no row, before `found` is dereferenced at the end of the
    // list.
    QVERIFY(found != cases.end());
    // Status 200 throughout: the failure has to come from what the reply lacks, not from an HTTP
    // error.
    _server->on(found->method, kInventoryPrefix + found->path).reply(200, Json::parse(reply.toStdString()));
    const InventoryCallEnd end = found->run(_context.get());
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, InventoryApi::kNoRecordReturned);
    QVERIFY(!_toasts.isEmpty());
    // Only the last toast is compared. Both creates may also show the reply's own success message,
    // so the "ok" of the first rows may stand before it.
    QCOMPARE(_toasts.last(), InventoryApi::kNoRecordReturned);
  }

  // Only the variant read, the patch, the variant searches and the serial add normalise the id;
  // the rest put it in the path as it is.
  void variantIdsAreNormalisedWhereTheyMustBe() {
    _server->on("GET", kInventoryPrefix + "products/12").reply(200, Json{{"data", inventoryVariantJson()}});
    // Three spellings of variant 12. The fraction is cut off, not rounded: 12.7 asks for
    // "products/12", not 13.
    for (const Id& id : {Id::ofText("12.0"), Id::fromJson(Json(12.7)), Id::ofInteger(12)}) {
      // The outer value() is the outcome of the task, the inner one the optional result. An
      // outcome without a value would throw here instead of passing as "nothing found".
      QVERIFY(awaitTask(InventoryApi::getProductVariantById(_context.get(), id)).value.value());
    }
    QCOMPARE(_server->hits("GET", kInventoryPrefix + "products/12"), 3);
    _server->clearRequests();
    // None of these give a usable variant id: zero, a negative number as text, letters, and no id.
    // The reads and writes must then end empty without an error.
    for (const Id& id : {Id::ofText("0"), Id::ofText("-3"), Id::ofText("abc"), Id()}) {
      QVERIFY(!awaitTask(InventoryApi::getProductVariantById(_context.get(), id)).value.value());
      QVERIFY(!awaitTask(InventoryApi::patchVariant(_context.get(), id, Json::object())).value.value());
      QVERIFY(!awaitTask(InventoryApi::addVariantSerialNumbers(_context.get(), id, {"A"})).value.value());
      // No "products/null/…" request: the page is empty and nothing goes out.
      const auto moves = awaitTask(InventoryApi::searchVariantMovements(_context.get(), id, Json::object()));
      QVERIFY(moves.value && moves.value->data && moves.value->data->isEmpty());
      QVERIFY(awaitTask(InventoryApi::searchVariantStocks(_context.get(), id, Json::object())).value);
      QVERIFY(awaitTask(InventoryApi::searchVariantSerialNumbers(_context.get(), id, Json::object())).value);
    }
    QVERIFY(_server->requests().isEmpty());

    // An integer id of -5, unlike the text "-3" above, does go out and stands in the path as it
    // is.
    _server->on("PATCH", kInventoryPrefix + "products/-5").reply(200, Json{{"data", inventoryVariantJson()}});
    QVERIFY(awaitTask(InventoryApi::patchVariant(_context.get(), Id::ofInteger(-5), Json::object())).value.value());
    QCOMPARE(_server->hits("PATCH", kInventoryPrefix + "products/-5"), 1);
  }

  void recordsAreUnwrapped() {
    const QByteArray variantPath = kInventoryPrefix + "products/15";
    // Without any of the variant's keys, a "product" object is the variant; a result without one
    // is read itself.
    _server->on("GET", variantPath).reply(200, Json{{"data", Json{{"product", Json{{"id", 15}, {"sku", "IN"}}}}}});
    QCOMPARE(awaitTask(InventoryApi::getProductVariantById(_context.get(), Id::ofInteger(15))).value.value()->sku,
             std::optional<QString>("IN"));
    _server->on("GET", variantPath).reply(200, Json{{"data", Json{{"id", 15}, {"name", "Top"}}}});
    const auto top = awaitTask(InventoryApi::getProductVariantById(_context.get(), Id::ofInteger(15))).value.value();
    QCOMPARE(top->name, std::optional<QString>("Top"));
    // The patch takes "variant" first, then the same unwrapping.
    _server->on("PATCH", variantPath).reply(200, Json{{"data", Json{{"variant", Json{{"id", 15}, {"sku", "V"}}}, {"sku", "D"}}}});
    // The data holds both a "variant" with sku "V" and a sku "D" of its own, so the result shows
    // which of the two was read.
    QCOMPARE(awaitTask(InventoryApi::patchVariant(_context.get(), Id::ofInteger(15), Json::object())).value.value()->sku,
             std::optional<QString>("V"));

    const QByteArray movementPath = kInventoryPrefix + "movements/8";
    // A movement may come wrapped in "movement" or as the data itself, and both must give the same
    // record.
    for (const Json& data : {Json{{"movement", Json{{"id", 8}}}}, Json{{"id", 8}}}) {
      _server->on("GET", movementPath).reply(200, Json{{"data", data}});
      const auto movement = awaitTask(InventoryApi::getMovementById(_context.get(), Id::ofInteger(8))).value.value();
      QVERIFY(movement);
      QCOMPARE(movement->id.toText(), QStringLiteral("8"));
    }
    _server->on("GET", movementPath + "/reference").reply(200, Json{{"data", Json{{"title", "x"}}}});
    // The reference document has no such fallback: without the "reference_document" key the result
    // is none, although the data does hold a title.
    QVERIFY(!awaitTask(InventoryApi::getMovementReferenceDocument(_context.get(), Id::ofInteger(8))).value.value());
  }

  void listsKeepTheirObjectEntries() {
    const QByteArray categories = kInventoryPrefix + "categories/search";
    _server->on("POST", categories).reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", "12"}, {"name", " Drinks "}}, 5, "x", Json{{"id", 3}}})}}}});
    const auto listed = awaitTask(InventoryApi::getCategories(_context.get())).value.value();
    // Four entries went in, and the number 5 and the text "x" are skipped without failing the
    // list. The two objects stay, including the one without a name.
    QCOMPARE(listed.size(), 2);
    // The id arrived as the text "12" and must be held as the number 12; the label beside it loses
    // its outer spaces.
    INVENTORY_COMPARE_JSON(listed.first().id.toJson(), Json(12));
    QCOMPARE(listed.first().displayLabel(), QStringLiteral("Drinks"));
    _server->on("POST", categories).reply(200, Json{{"data", Json::object()}});
    // A reply without the "categories" key is an empty list, not an unreadable answer.
    QVERIFY(awaitTask(InventoryApi::getCategories(_context.get())).value->isEmpty());

    // Performers without an id are dropped; one without names stays.
    _server->on("POST", kInventoryPrefix + "users/search")
        .reply(200, Json{{"data", Json{{"data", Json::array({Json{{"id", 1}, {"first_name", "Ana"}}, Json{{"first_name", "Nobody"}}, Json{{"id", 2}}, "x"})}}}});
    const auto users = awaitTask(InventoryApi::searchMovementPerformers(_context.get())).value.value();
    // Ana and the user with id 2 remain, in the order of the reply. "Nobody" has a name but no id,
    // and "x" is no object.
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.at(1).fullName(), QStringLiteral("—"));
    _server->on("POST", kInventoryPrefix + "users/search").reply(200, Json{{"data", Json{{"data", Json::object()}}}});
    // An object in place of the list gives no performers and no error, whereas the paged searches
    // reject a list of the wrong type.
    QVERIFY(awaitTask(InventoryApi::searchMovementPerformers(_context.get())).value->isEmpty());
  }

  void writesSendOnlyTheKeysThatHaveValues() {
    _server->on("POST", kInventoryPrefix + "units").reply(200, Json{{"data", Json{{"id", 5}, {"name", "Box"}}}});
    // The abbreviation comes before the name in the arguments. As it is blank, its key must be
    // left out of the body altogether, not sent as an empty text.
    const auto unit = awaitTask(InventoryApi::createUnit(_context.get(), "  ", " Box ")).value.value();
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Box"})"));
    QCOMPARE(unit->displayLabel(), QStringLiteral("Box"));  // the data itself without "unit"

    const QByteArray resolve = kInventoryPrefix + "stock-count/variance/12/resolve";
    _server->on("POST", resolve).reply(200, Json{{"data", Json::object()}});
    QVERIFY(*awaitTask(InventoryApi::resolveVariance(_context.get(), Id::ofInteger(12), 7, 10, "  ", "Lost")).value);
    // Blank notes drop only their own key; the reason stays. In the next call both are omitted and
    // the body holds just the two quantities.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"expected_quantity":10,"counted_quantity":7,"reason":"Lost"})"));
    QVERIFY(*awaitTask(InventoryApi::resolveVariance(_context.get(), Id::ofInteger(12), 7, 10)).value);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"expected_quantity":10,"counted_quantity":7})"));

    const QByteArray add = kInventoryPrefix + "products/15/serial-numbers/add";
    _server->on("POST", add).reply(200, Json{{"data", Json{{"created", "3"}}}});
    // The count in the reply wins over the number of serials sent: two go out, the server says "3"
    // as text, and the result is 3.
    QCOMPARE(awaitTask(InventoryApi::addVariantSerialNumbers(_context.get(), Id::ofInteger(15), {"A", "B"})).value.value(),
             std::optional<qint64>(3));
    // No stock id was given, so the body has no "stock_id" key.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"serial_numbers":["A","B"]})"));
    _server->on("POST", add).reply(200, Json{{"data", Json::object()}});
    // When the reply has no "created", the number of serials sent stands in for it: four here.
    QCOMPARE(awaitTask(InventoryApi::addVariantSerialNumbers(_context.get(), Id::ofInteger(15), {"A", "B", "C", "D"})).value.value(),
             std::optional<qint64>(4));

    _server->on("POST", kInventoryPrefix + "products/15/images").reply(200, Json{{"data", Json{{"image", Json{{"id", 70}}}}}});
    QVERIFY(!awaitTask(InventoryApi::uploadVariantImage(_context.get(), Id::ofInteger(15), "PNGDATA", "a.png")).error);
    // The upload is a form of two parts, the thumbnail flag before the file. The file bytes and
    // the file name must arrive exactly as the caller gave them.
    const auto parts = _server->lastRequest().multipartParts();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0).name, QStringLiteral("is_thumbnail"));
    QCOMPARE(parts.at(0).body, QByteArray("true"));
    QCOMPARE(parts.at(1).name, QStringLiteral("image"));
    QCOMPARE(parts.at(1).fileName, QStringLiteral("a.png"));
    QCOMPARE(parts.at(1).body, QByteArray("PNGDATA"));
  }

  // A blank id is refused before anything goes out (no "goods-receipts/" or "products//units"
  // request): the quiet calls give their empty result, the image upload fails.
  void blankIdsSendNothing() {
    using A = InventoryApi;
    // A valid id to pair with a blank one, so that calls with two ids are tried with each of them
    // blank in turn and a check on just one is noticed.
    const Id u3 = Id::ofInteger(3);
    for (const Id& blank : {Id(), Id::ofText(""), Id::ofText("  ")}) {
      // Built anew for each blank id because the lambdas capture `blank` by reference; they run
      // before the loop moves on.
      const std::vector<std::pair<const char*, std::function<InventoryCallEnd(QObject*)>>> calls{
          {"getGoodsReceiptById", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::getGoodsReceiptById(c, blank))); }},
          {"getMovementById", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::getMovementById(c, blank))); }},
          {"getStockCountById", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::getStockCountById(c, blank))); }},
          {"getTransferById", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::getTransferById(c, blank))); }},
          {"getMovementReferenceDocument",
           [&](QObject* c) { return inventoryCallEnd(awaitTask(A::getMovementReferenceDocument(c, blank))); }},
          {"searchVariantUnits",
           [&](QObject* c) { return inventoryCallEnd(awaitTask(A::searchVariantUnits(c, blank, Json::object()))); }},
          {"createVariantUnit", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::createVariantUnit(c, blank, u3))); }},
          {"updateVariantUnitPrice (variant)",
           [&](QObject* c) { return inventoryCallEnd(awaitTask(A::updateVariantUnitPrice(c, blank, u3, Json::object()))); }},
          {"updateVariantUnitPrice (unit)",
           [&](QObject* c) { return inventoryCallEnd(awaitTask(A::updateVariantUnitPrice(c, u3, blank, Json::object()))); }},
          {"deleteVariantUnit (variant)", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::deleteVariantUnit(c, blank, u3))); }},
          {"deleteVariantUnit (unit)", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::deleteVariantUnit(c, u3, blank))); }},
          {"setDefaultVariantUnit", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::setDefaultVariantUnit(c, u3, blank))); }},
          {"resolveVariance", [&](QObject* c) { return inventoryCallEnd(awaitTask(A::resolveVariance(c, blank, 1, 2))); }},
          {"createGoodsReceiptExpense",
           [&](QObject* c) { return inventoryCallEnd(awaitTask(A::createGoodsReceiptExpense(c, blank))); }},
      };
      for (const auto& [name, run] : calls) {
        const InventoryCallEnd end = run(_context.get());
        // A normal end with an empty result: none, false or an empty page, depending on the call.
        // The name tells which one broke.
        QVERIFY2(end.finished && !end.threw && end.nothing, name);
      }
      // Kept out of the list above because its result has no empty form, so throwing is its one
      // way to say that nothing was uploaded.
      const auto upload = inventoryCallEnd(awaitTask(A::uploadVariantImage(_context.get(), blank, "PNG", "a.png")));
      QVERIFY(upload.threw);
    }
    QVERIFY(_server->requests().isEmpty());
    // The refused upload must not show a toast either; its caller gets the error and nothing
    // appears by itself.
    QVERIFY(_toasts.isEmpty());
  }

  void opsCatalogueAsksForActiveVariantsByName() {
    const QByteArray path = kInventoryPrefix + "products/search";
    _server->on("POST", path).reply(200, Json{{"data", inventoryPageOf(inventoryVariantJson())}});
    // After the keyword come the limit (20) and then the page (2), while the body has them the
    // other way round. The missing category and the blank first letters must add no filter, so
    // only the status is left.
    const auto plain = awaitTask(fetchInventoryOpsVariantPage(_context.get(), "  tee ", 20, 2, Id(), "  "));
    QCOMPARE(plain.value.value().data->size(), 1);
    QCOMPARE(_server->lastRequest().body,
             QByteArray(R"({"keyword":"tee","page":2,"limit":20,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})"));
    // Both optional filters are given now. The category id stays the text "4" as it came, and " b
    // " is trimmed. The Active status must remain beside them.
    QVERIFY(awaitTask(fetchInventoryOpsVariantPage(_context.get(), "", 12, 1, Id::ofText("4"), " b ")).value);
    QCOMPARE(_server->lastRequest().body,
             QByteArray(R"({"keyword":"","page":1,"limit":12,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active","category_id":"4","name_starts_with":"b"}})"));
    _server->on("POST", path).reply(500, Json{{"message", "Down"}});
    // The page fetch does not turn a failure into an empty page, so the catalogue can tell "no
    // variants" from "could not load".
    QVERIFY(awaitTask(fetchInventoryOpsVariantPage(_context.get(), "", 20, 1)).error);
  }

  void stockUnitOptionsComeFromBothUnitLists() {
    // The company's own units, with Piece marked as the default and Box as a second one.
    const Json units = Json{{"data", Json::array({Json{{"id", 1}, {"name", "Piece"}, {"is_default", true}},
                                                  Json{{"id", 2}, {"name", "Box"}}})},
                            {"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 100},
                            {"has_next_page", false}, {"has_previous_page", false}};
    // The variant's unit row, which links Box (unit 2) to Piece (unit 1) with a quantity of 12,
    // sent as text. Both units also stand in the company list, which is what the count of options
    // below relies on.
    const Json conversion{{"id", 9}, {"unit_conversion_id", 6},
                          {"unit_conversion", Json{{"id", 6}, {"unit_id", 2}, {"conversion_unit_id", 1}, {"conversion_quantity", "12"},
                                                   {"unit", Json{{"id", 2}, {"name", "Box"}}},
                                                   {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}}}}};
    _server->on("POST", kInventoryPrefix + "units/search").reply(200, Json{{"data", units}});
    const QByteArray variantUnits = kInventoryPrefix + "products/15/units/search";
    _server->on("POST", variantUnits).reply(200, Json{{"data", inventoryPageOf(conversion)}});

    const Variant variant = Variant::fromJson(Json{{"id", 15}});
    const StockUnitOptions loaded = *awaitTask(loadStockUnitOptions(_context.get(), variant)).value;
    // One request for each list, the company units first and the variant's units second, so the
    // last request is the variant's.
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(_server->lastRequest().path, variantUnits);
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"page":1,"limit":100,"filters":{}})"));
    QVERIFY(loaded.baseUnit);
    // Piece becomes the base unit: it is the company default and also the unit the conversion
    // leads to.
    QCOMPARE(loaded.baseUnit->idKey(), QStringLiteral("1"));
    // Box and Piece appear in both lists but must be offered once each, with the base unit first.
    QCOMPARE(loaded.options.size(), std::size_t(2));
    QCOMPARE(loaded.options.at(0).idKey(), QStringLiteral("1"));
    QCOMPARE(loaded.options.at(1).idKey(), QStringLiteral("2"));
    QCOMPARE(loaded.variantUnits.size(), std::size_t(1));

    // A failed request gives no options but its text, after its own toast; a loaded one has none.
    QVERIFY(!loaded.error);
    _toasts.clear();
    _server->on("POST", variantUnits).reply(500, Json{{"message", "Down"}});
    const auto failed = awaitTask(loadStockUnitOptions(_context.get(), variant));
    // The task itself ends well and carries the failure in its value, so a screen reads `error`
    // there instead of catching anything.
    QVERIFY(!failed.error);
    // The company units had loaded by then, yet they are not offered: half of the data must not
    // pass for a full set of choices.
    QVERIFY(failed.value->options.empty() && !failed.value->baseUnit && failed.value->variantUnits.empty());
    QCOMPARE(failed.value->error, std::optional<QString>("Down"));
    QCOMPARE(_toasts, QStringList{"Down"});
    // An unreadable company unit list fails the same way, with the unreadable-answer text.
    _toasts.clear();
    _server->on("POST", kInventoryPrefix + "units/search").reply(200, Json{{"data", "units"}});
    const auto unreadable = awaitTask(loadStockUnitOptions(_context.get(), variant));
    QCOMPARE(unreadable.value->error, std::optional<QString>(kInventoryUnreadable));
    QVERIFY(unreadable.value->options.empty());
    // The variant's route still answers 500 with "Down" from above. One toast with the other text
    // shows that this failure adds nothing once the first list cannot be read.
    QCOMPARE(_toasts, QStringList{kInventoryUnreadable});

    // A screen closed while the first request runs gets the empty value and no second request.
    _server->clearRequests();
    // The delay keeps the first request open long enough for the screen to be destroyed while it
    // runs.
    _server->on("POST", kInventoryPrefix + "units/search").reply(200, Json{{"data", units}}).delay(std::chrono::milliseconds(200));
    // A context of its own, since the test destroys it midway and must not take the shared one
    // with it.
    auto screen = std::make_unique<QObject>();
    TaskOutcome<StockUnitOptions> closed;
    // `closed` is declared before the running task, so it outlives it and is still there when the
    // result is written.
    auto running = captureTask(loadStockUnitOptions(screen.get(), variant), &closed);
    // Waits until the server has the request. Without this the screen could be gone before
    // anything was sent, which is a different case.
    QVERIFY(_server->waitForRequests(1));
    screen.reset();
    QTRY_VERIFY(closed.finished);
    // No error and no text sets a closed screen apart from a failed load, which would carry its
    // message here.
    QVERIFY(!closed.error && closed.value->options.empty() && !closed.value->error);
    QCOMPARE(_server->requests().size(), 1);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  // Stands in for the screen that starts the calls, and is shared by all calls of one test.
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

// Supplies the program's entry point for this test class. The moc file included after it is needed
// because the Q_OBJECT class is defined in a .cpp file and not in a header.
TAVORO_TEST_MAIN(TstInventoryApi)
#include "tst_inventory_api.moc"
