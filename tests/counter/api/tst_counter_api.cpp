// The counter's REST calls against the fake server: verb, path and body of each, the toasts they
// allow, the no-store and 401 paths, and how their replies are read.
#include "screens/counter/counter_api.h"

#include "app/config/timings.h"
#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "counter_test_types.h"

#include <QTest>

#include <functional>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// How a call ended, whatever its result type.
struct CounterCallEnd {
  // Tests check this first: a call that did not end would otherwise look like one that ended
  // without throwing, as threw stays false.
  bool finished = false;
  bool threw = false;
  QString error;
};

// Drops the typed result and keeps how the call ended, so that calls returning lists, pages, carts
// or a bool all fit the one std::function signature in the table below.
template <typename T>
CounterCallEnd counterCallEnd(TaskOutcome<T> outcome) {
  // std::exception_ptr converts to bool only explicitly, hence the cast inside the braces. The
  // message stays empty unless something was thrown.
  CounterCallEnd end{outcome.finished, bool(outcome.error), {}};
  if (outcome.error) {
    end.error = thrownMessage(outcome.error);
  }
  return end;
}

// One row per operation, walked by four tests below. The path is written as it travels,
// percent-encoded, while the lambda passes the raw id: "c 1" in the call, c%201 in the path.
struct CounterCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;      // below "/admin/7/counter/"
  Json sentBody;        // discarded: not checked (no body)
  // True where a failed call must also show its message to the user. It says nothing about the
  // thrown error, which is checked for silent calls too.
  bool toastsErrors;
  // Makes the call on the given context object and waits for its end, so the loops can run the
  // rows one after another.
  std::function<CounterCallEnd(QObject*)> run;
};

// Serves both as the argument the lambdas pass and as the body most search rows expect back
// unchanged; altering it alters both sides together.
const Json kCounterCallerBody{{"keyword", "tee"}, {"page", 1}};

std::vector<CounterCallCase> counterCallCases() {
  // A discarded value is distinct from null and from {}, so "do not check" cannot be confused with
  // an expected empty body such as the one holdCart sends.
  const Json none(Json::value_t::discarded);
  const Json body = kCounterCallerBody;
  return {
      {"getCategories", "GET", "categories", none, true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::getCategories(c))); }},
      {"getBrands", "GET", "brands", none, true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::getBrands(c))); }},
      {"searchProducts", "POST", "products/search", body, true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::searchProducts(c, kCounterCallerBody))); }},
      {"scanProduct", "POST", "products/scan", Json{{"code", "4800 1"}}, false,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::scanProduct(c, "4800 1"))); }},
      {"searchMembershipPlans", "POST", "membership-plans/search", body, true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::searchMembershipPlans(c, kCounterCallerBody))); }},
      {"searchVariantSerialNumbers", "POST", "products/15/serial-numbers",
       Json{{"keyword", "tee"}, {"page", 1}, {"filters", Json{{"variant_id", 15}}}}, false,
       [](QObject* c) {
         // The caller's body has no filters here, yet the row expects filters.variant_id 15: the
         // call adds it from the id that also goes into the path.
         return counterCallEnd(awaitTask(CounterApi::searchVariantSerialNumbers(c, Id::ofInteger(15), kCounterCallerBody)));
       }},
      {"listCarts", "GET", "carts", none, false,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::listCarts(c))); }},
      {"getCart", "GET", "carts/c%201", none, false,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::getCart(c, "c 1"))); }},
      {"upsertActiveCart", "PUT", "carts/active", Json{{"use_wholesale", false}, {"items", Json::array()}}, false,
       [](QObject* c) {
         return counterCallEnd(awaitTask(CounterApi::upsertActiveCart(
             c, Json{{"use_wholesale", false}, {"items", Json::array()}})));
       }},
      {"clearActiveCart", "DELETE", "carts/active", none, false,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::clearActiveCart(c))); }},
      {"holdCart", "POST", "carts/c%201/hold", Json::object(), true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::holdCart(c, "c 1"))); }},
      {"resumeCart", "POST", "carts/c%201/resume", Json::object(), true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::resumeCart(c, "c 1"))); }},
      {"deleteCart", "DELETE", "carts/c%201", none, true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::deleteCart(c, "c 1"))); }},
      {"searchCustomers", "POST", "customers/search", body, true,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::searchCustomers(c, kCounterCallerBody))); }},
      {"createCustomer", "POST", "customers", Json{{"name", "Ana"}}, false,
       [](QObject* c) { return counterCallEnd(awaitTask(CounterApi::createCustomer(c, Json{{"name", "Ana"}}))); }},
      {"createOrder", "POST", "orders", Json{{"items", Json::array({Json{{"variant_id", 31}}})}}, true,
       [](QObject* c) {
         // The inner Json{{...}} makes the array element an object. Plain braces inside
         // Json::array would give the two-element array ["variant_id", 31] instead.
         return counterCallEnd(awaitTask(CounterApi::createOrder(c, Json{{"items", Json::array({Json{{"variant_id", 31}}})}})));
       }},
  };
}

// An empty page with its paging fields filled in. Its limit of 20 differs from the 10 expected of
// pages that are built without a request, so the two can be told apart.
Json counterPageData() {
  return Json{{"data", Json::array()}, {"total", 0},        {"page", 1},
              {"last_page", 1},        {"limit", 20},       {"has_next_page", false},
              {"has_previous_page", false}};
}

Json counterApiCartJson(const char* id) {
  return Json{{"id", id}, {"status", "Active"}, {"items", Json::array()}};
}

// A reply every operation reads as a success.
Json counterOkReply(const QByteArray& path) {
  // Chosen by the end of the path. "customers/search" ends in "search" and gets a page, while
  // plain "customers" falls through to the record below. The page has its own "data" list, hence
  // the doubled key in the reply.
  if (path.endsWith("search") || path.endsWith("serial-numbers")) return Json{{"data", counterPageData()}};
  if (path.endsWith("/hold")) return Json{{"data", Json{{"held", counterApiCartJson("c 1")}, {"active", counterApiCartJson("c2")}}}};
  if (path.endsWith("customers")) return Json{{"data", Json{{"customer", Json{{"id", 3}, {"name", "Ana"}}}}}};
  if (path.endsWith("orders")) return Json{{"data", Json{{"order", Json{{"id", 90}}}}}};
  // One object holds the keys of the remaining calls, and each picks out its own. It has no
  // product, so scanProduct ends without a match, which still counts as a success.
  return Json{{"data", Json{{"categories", Json::array()}, {"brands", Json::array()}, {"carts", Json::array()},
                            {"cart", counterApiCartJson("c 1")}}}};
}

// The 7 is the id of the store that init() selects, so the two must change together.
const QByteArray kCounterPrefix = "/admin/7/counter/";

}  // namespace

// QTest runs init() and cleanup() around each test slot, so replies registered on the server and
// recorded requests do not carry over. The fixture object itself is reused, which is why _toasts
// has to be cleared by hand.
class TstCounterApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server comes first because its address becomes the API base that the calls use.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // The kind is ignored, so success messages land in _toasts beside errors. An empty list
    // therefore proves that nothing at all was shown.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // The sink captures this, so it is replaced before anything is torn down; messages raised
    // during teardown then no longer reach _toasts. The objects go in the reverse order of their
    // creation.
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  void eachCallSendsItsVerbPathAndBody() {
    for (const CounterCallCase& call : counterCallCases()) {
      const QByteArray path = kCounterPrefix + call.path;
      _server->on(call.method, path).reply(200, counterOkReply(call.path));
      // Emptied for each row, so that the count of 1 below proves this call sent exactly one
      // request, not that an earlier row did.
      _server->clearRequests();
      const CounterCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, call.name);
      QCOMPARE(_server->requests().size(), 1);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      // Compares the encoded form: getCart with "c 1" must arrive as /admin/7/counter/carts/c%201.
      QVERIFY2(sent.path == path, call.name);
      if (!call.sentBody.is_discarded()) QVERIFY2(sent.json() == call.sentBody, call.name);
    }
    QVERIFY(_toasts.isEmpty());  // no success toast for any of them
  }

  void failuresToastOnlyWhereAllowed() {
    for (const CounterCallCase& call : counterCallCases()) {
      _server->on(call.method, kCounterPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      // The list is compared as a whole below, so a toast left from the previous row would fail
      // this one.
      _toasts.clear();
      const CounterCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // Every call fails; the scan, silent, with the REST client's text for a failed server.
      const bool isScan = call.path == "products/scan";
      QVERIFY2(end.threw, call.name);
      QVERIFY2(end.error == (isScan ? api_messages::kNotResponding : QStringLiteral("Boom")), call.name);
      // A silent call still throws its message. listCarts, for example, ends with the error "Boom"
      // and an empty toast list, while holdCart ends with the same error and one "Boom" toast.
      QVERIFY2(_toasts == (call.toastsErrors ? QStringList{"Boom"} : QStringList()), call.name);
    }
  }

  void withoutStoreNothingIsSent() {
    // Undoes the store that init() selected. No replies are registered either, since no call may
    // reach the server.
    _env->auth().clearSelectedStore();
    for (const CounterCallCase& call : counterCallCases()) {
      const CounterCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // The two calls that create a record have no empty result to give, so they must throw. The
      // whole path is compared, which keeps "customers/search" among the calls that end quietly.
      const bool fails = call.path == "customers" || call.path == "orders";
      QVERIFY2(end.threw == fails, call.name);
      if (fails) QCOMPARE(end.error, CounterApi::kNoStoreSelected);
    }
    QVERIFY(_server->requests().isEmpty());
    // The first value is the outcome's own optional and value() unwraps it, throwing if the call
    // gave no result. The page inside must be complete and empty, with a limit of 10.
    const auto page = awaitTask(CounterApi::searchProducts(_context.get(), kCounterCallerBody)).value.value();
    QVERIFY(page.data && page.data->isEmpty());
    QCOMPARE(page.total, 0);
    QCOMPARE(page.page, 1);
    QCOMPARE(page.lastPage, 1);
    QCOMPARE(page.limit, 10);
    QVERIFY(!page.hasNextPage && !page.hasPreviousPage);
    // Compared with a filled optional: false means the call ended and cleared nothing, whereas an
    // empty optional would mean it gave no result.
    QCOMPARE(awaitTask(CounterApi::clearActiveCart(_context.get())).value, std::optional<bool>(false));
    // Two layers are read here: value() takes the result out of the outcome, and the negation then
    // checks that this result holds no cart.
    QVERIFY(!awaitTask(CounterApi::getCart(_context.get(), "c1")).value.value());
  }

  void expiredSessionEndsCallsWithoutData() {
    for (const CounterCallCase& call : counterCallCases()) {
      // Registered for the whole table, though the calls below are written out to check their
      // typed results. They reuse the id "c 1" where the path has to match a registered one.
      _server->on(call.method, kCounterPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
    }
    const QPointer<QObject> c = _context.get();
    const auto categories = awaitTask(CounterApi::getCategories(c));
    QVERIFY(!categories.error && categories.value->isEmpty());
    const auto carts = awaitTask(CounterApi::listCarts(c));
    QVERIFY(!carts.error && carts.value->isEmpty());
    QVERIFY(!awaitTask(CounterApi::getCart(c, "c 1")).value.value());
    QVERIFY(!awaitTask(CounterApi::holdCart(c, "c 1")).value.value());
    QCOMPARE(awaitTask(CounterApi::deleteCart(c, "c 1")).value, std::optional<bool>(false));
    QCOMPARE(awaitTask(CounterApi::clearActiveCart(c)).value, std::optional<bool>(false));
    // For a scan, 401 reads as no match, unlike a failed server, which makes it throw.
    QVERIFY(!awaitTask(CounterApi::scanProduct(c, "x")).value.value());
    // Calls that must give a record fail instead.
    QVERIFY(awaitTask(CounterApi::searchProducts(c, kCounterCallerBody)).error);
    QVERIFY(awaitTask(CounterApi::createOrder(c, Json::object())).error);
    // The flag belongs to the class, not to this test's objects. Waiting for it to drop keeps a
    // session expiry still in progress from reaching into the next test.
    QTRY_VERIFY(!ApiInterceptor::isSessionExpiring());
  }

  void idsGoIntoPathsEncoded() {
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", "a/b"}}), false);
    // An unencoded slash in either id would add a path segment: store "a/b" must become a%2Fb and
    // cart "x y/1" must become x%20y%2F1. The cart "x" in the result shows that this reply was the
    // one used.
    _server->on("POST", "/admin/a%2Fb/counter/carts/x%20y%2F1/resume").reply(200, Json{{"data", Json{{"cart", counterApiCartJson("x")}}}});
    const auto cart = awaitTask(CounterApi::resumeCart(_context.get(), "x y/1"));
    QCOMPARE(cart.value.value()->id, QStringLiteral("x"));
  }

  void scanFindsTheNamedVariant() {
    const QByteArray path = kCounterPrefix + "products/scan";
    // The wanted variant 31 comes second, so a scan that just took the first one would return 30
    // and fail.
    const Json product{{"id", 4}, {"name", "Shirt"},
                       {"product_variants", Json::array({Json{{"id", 30}}, Json{{"id", 31}, {"name", "Red"}}})}};
    // Replies are picked by the code in the body. A names variant 31 as text, which must match the
    // numeric id; B names 99, which the product lacks; C has no product; D is a 404; E has a
    // product whose name is a number.
    _server->on("POST", path, Json{{"code", "A"}}).reply(200, Json{{"data", Json{{"product", product}, {"variant_id", "31"}}}});
    _server->on("POST", path, Json{{"code", "B"}}).reply(200, Json{{"data", Json{{"product", product}, {"variant_id", 99}}}});
    _server->on("POST", path, Json{{"code", "C"}}).reply(200, Json{{"data", Json{{"variant_id", 31}}}});
    _server->on("POST", path, Json{{"code", "D"}}).reply(404, Json{{"message", "Not found"}});
    _server->on("POST", path, Json{{"code", "E"}}).reply(200, Json{{"data", Json{{"product", Json{{"name", 5}}}, {"variant_id", 31}}}});
    const auto found = awaitTask(CounterApi::scanProduct(_context.get(), "A")).value.value();
    QVERIFY(found);
    QCOMPARE(found->variant.id.toText(), QStringLiteral("31"));
    QCOMPARE(found->product.name, std::optional<QString>(QStringLiteral("Shirt")));
    for (const char* code : {"B", "C", "D"}) {
      const auto none = awaitTask(CounterApi::scanProduct(_context.get(), code));
      // The order of the checks matters: the value is dereferenced only once the call is known to
      // have finished without an error. The inner optional must then be empty.
      QVERIFY2(none.finished && !none.error && !*none.value, code);
    }
    // A product that does not decode says nothing about the code: the scan fails, silently here
    // (the counter shows it).
    const CounterCallEnd unreadable = counterCallEnd(awaitTask(CounterApi::scanProduct(_context.get(), "E")));
    QVERIFY(unreadable.threw);
    QCOMPARE(unreadable.error, QStringLiteral("The counter's answer could not be read. Please try again."));
    QVERIFY(_toasts.isEmpty());
  }

  // A server that did not answer or failed is no unknown code: the scan throws the REST client's
  // text for it, silently; a refusal other than 404 still reads as not found.
  void scanOnAFailedServerThrows() {
    // Starts from the current timings and changes only the request timeout, so the "slow" case
    // ends after 300 ms. The override is a local object that lasts until the end of the test,
    // covering all six calls.
    Timings shortened = timings();
    shortened.requestTimeout = std::chrono::milliseconds(300);
    TimingsOverride override(shortened);
    const QByteArray path = kCounterPrefix + "products/scan";
    _server->on("POST", path, Json{{"code", "503"}}).reply(503, Json{{"message", "Maintenance"}});
    // An HTML body, as a proxy might send, must give the same text as a JSON one.
    _server->on("POST", path, Json{{"code", "502"}}).replyRaw(502, "<html>Bad gateway</html>", "text/html");
    _server->on("POST", path, Json{{"code", "500"}}).reply(500, Json{{"message", "Boom"}});
    // A dropped connection and a silent server are different failures: the first must read as not
    // responding, the second as timed out.
    _server->on("POST", path, Json{{"code", "reset"}}).closeBeforeReply();
    _server->on("POST", path, Json{{"code", "slow"}}).hang();
    _server->on("POST", path, Json{{"code", "422"}}).reply(422, Json{{"message", "Bad code"}});
    // An empty message marks the case that must not throw: for 422 the scan ends with no match.
    const std::vector<std::pair<QString, QString>> cases{
        {"503", api_messages::kNotResponding}, {"502", api_messages::kNotResponding},
        {"500", api_messages::kNotResponding}, {"reset", api_messages::kNotResponding},
        {"slow", api_messages::kTimedOut},     {"422", QString()}};
    for (const auto& [code, message] : cases) {
      const auto outcome = awaitTask(CounterApi::scanProduct(_context.get(), code));
      QVERIFY2(outcome.finished, qPrintable(code));
      if (message.isEmpty()) {
        QVERIFY2(!outcome.error && !*outcome.value, qPrintable(code));
        continue;
      }
      QVERIFY2(outcome.error, qPrintable(code));
      bool unavailable = false;
      try {
        // Rethrowing is the way to learn the type inside an exception_ptr. The catch-all keeps any
        // other type from escaping, so the test fails with the code that caused it.
        std::rethrow_exception(outcome.error);
      } catch (const CounterScanUnavailable&) {
        unavailable = true;
      } catch (...) {
      }
      QVERIFY2(unavailable, qPrintable(code));
      QCOMPARE(thrownMessage(outcome.error), message);
    }
    QVERIFY(_toasts.isEmpty());
  }

  void serialSearchNeedsAUsableVariantId() {
    // Zero, a negative number, text that is no number and an empty id must each give an empty page
    // without an error.
    for (const Id& unusable : {Id::ofInteger(0), Id::ofInteger(-2), Id::ofText("abc"), Id()}) {
      const auto page = awaitTask(CounterApi::searchVariantSerialNumbers(_context.get(), unusable, Json::object()));
      QVERIFY(page.value && page.value->data && page.value->data->isEmpty());
      QCOMPARE(page.value->limit, 10);
    }
    // Checked before the usable id is tried, because that call does send a request.
    QVERIFY(_server->requests().isEmpty());

    const QByteArray path = kCounterPrefix + "products/15/serial-numbers";
    _server->on("POST", path).reply(200, Json{{"data", counterPageData()}});
    // The caller's own variant_id of 3 is there to be overruled by the id argument.
    const Json body{{"keyword", "SN"}, {"filters", Json{{"status", "available"}, {"variant_id", 3}}}, {"limit", 20}};
    // The text "15.0" must be read as the whole number 15, both in the path and in the filter.
    QVERIFY(awaitTask(CounterApi::searchVariantSerialNumbers(_context.get(), Id::ofText("15.0"), body)).value);
    QCOMPARE(_server->lastRequest().path, path);
    // The caller's filters stay beside the variant; the other keys keep their place.
    COUNTER_COMPARE_JSON(_server->lastRequest().json(),
             (Json{{"keyword", "SN"}, {"filters", Json{{"status", "available"}, {"variant_id", 15}}}, {"limit", 20}}));
  }

  void holdNeedsTheHeldCart() {
    const QByteArray path = kCounterPrefix + "carts/c1/hold";
    _server->on("POST", path).reply(200, Json{{"data", Json{{"held", counterApiCartJson("c1")}}}});
    const auto heldOnly = awaitTask(CounterApi::holdCart(_context.get(), "c1")).value.value();
    QVERIFY(heldOnly);
    QCOMPARE(heldOnly->held.id, QStringLiteral("c1"));
    // The active cart is optional in the reply; its absence leaves the field empty and does not
    // spoil the result.
    QVERIFY(!heldOnly->active);

    _server->on("POST", path).reply(200, Json{{"data", Json{{"held", counterApiCartJson("c1")}, {"active", counterApiCartJson("c2")}}}});
    const auto both = awaitTask(CounterApi::holdCart(_context.get(), "c1")).value.value();
    QVERIFY(both && both->active);
    QCOMPARE(both->active->id, QStringLiteral("c2"));

    // Without the held cart the result is empty even though an active one came back.
    _server->on("POST", path).reply(200, Json{{"data", Json{{"active", counterApiCartJson("c2")}}}});
    QVERIFY(!awaitTask(CounterApi::holdCart(_context.get(), "c1")).value.value());
  }

  void repliesAreReadOrFailLoudly() {
    const QByteArray carts = kCounterPrefix + "carts";
    // A missing "carts" key reads as an empty list, whereas the key with a value that is no list,
    // tried at the end, is an error.
    _server->on("GET", carts).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(CounterApi::listCarts(_context.get())).value->isEmpty());
    // The cart list is lenient: the entry 5 is skipped and the count "2" is read from text,
    // leaving one cart with itemCount 2.
    _server->on("GET", carts).reply(200, Json{{"data", Json{{"carts", Json::array({Json{{"id", 1}, {"item_count", "2"}}, 5})}}}});
    const auto listed = awaitTask(CounterApi::listCarts(_context.get())).value.value();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().itemCount, 2);

    const QByteArray categories = kCounterPrefix + "categories";
    _server->on("GET", categories).reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", "12"}, {"name", "Tools"}}})}}}});
    const auto chips = awaitTask(CounterApi::getCategories(_context.get())).value.value();
    QCOMPARE(chips.size(), 1);
    // The id came as the text "12" and must turn back into the number 12.
    COUNTER_COMPARE_JSON(chips.first().id.toJson(), Json(12));
    QVERIFY(_toasts.isEmpty());

    // A chip list with a non-object entry or a page of the wrong shape is an error, toasted.
    _server->on("GET", categories).reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 1}}, "x"})}}}});
    QVERIFY(awaitTask(CounterApi::getCategories(_context.get())).error);
    // The count runs on through the rest of the test: 1 here, 2 after the bad page, and still 2
    // after the silent call.
    QCOMPARE(_toasts.size(), 1);
    _server->on("POST", kCounterPrefix + "products/search").reply(200, Json{{"data", Json{{"data", "nope"}}}});
    QVERIFY(awaitTask(CounterApi::searchProducts(_context.get(), Json::object())).error);
    QCOMPARE(_toasts.size(), 2);
    // A silent call fails without a toast.
    _server->on("GET", carts).reply(200, Json{{"data", Json{{"carts", "nope"}}}});
    QVERIFY(awaitTask(CounterApi::listCarts(_context.get())).error);
    QCOMPARE(_toasts.size(), 2);
  }

  void createdRecordsAreReadWithOrWithoutTheirKey() {
    // The customer lies directly under "data" here, while the order below is wrapped in its own
    // key; eachCallSendsItsVerbPathAndBody covers the wrapped customer.
    _server->on("POST", kCounterPrefix + "customers").reply(200, Json{{"data", Json{{"id", 3}, {"name", "Ana"}}}});
    const auto bare = awaitTask(CounterApi::createCustomer(_context.get(), Json::object())).value.value();
    QCOMPARE(bare.name, std::optional<QString>(QStringLiteral("Ana")));
    _server->on("POST", kCounterPrefix + "orders").reply(200, Json{{"data", Json{{"order", Json{{"id", 90}, {"reference", "R-1"}}}}}});
    const auto order = awaitTask(CounterApi::createOrder(_context.get(), Json::object())).value.value();
    QCOMPARE(order.reference, std::optional<QString>(QStringLiteral("R-1")));
  }

  // A blank cart id sends nothing (never "carts/", the cart list, or "carts//hold"): each call
  // gives its empty result silently.
  void blankCartIdsSendNothing() {
    const QPointer<QObject> c = _context.get();
    _toasts.clear();
    QVERIFY(!awaitTask(CounterApi::getCart(c, QString())).value.value());
    // A single space counts as blank, just like an empty string.
    QVERIFY(!awaitTask(CounterApi::holdCart(c, QStringLiteral(" "))).value.value());
    QVERIFY(!awaitTask(CounterApi::resumeCart(c, QString())).value.value());
    QCOMPARE(awaitTask(CounterApi::deleteCart(c, QString())).value, std::optional<bool>(false));
    QVERIFY(_toasts.isEmpty());
    QVERIFY(_server->requests().isEmpty());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  // Texts in the order they were shown, filled by the sink that init() connects.
  QStringList _toasts;
};

// The include that follows brings in moc's output, needed because a Q_OBJECT class is defined in
// this .cpp; without it the test would not link.
TAVORO_TEST_MAIN(TstCounterApi)
#include "tst_counter_api.moc"
