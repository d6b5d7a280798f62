// The orders REST calls against the fake server: verb, path (ids percent-encoded), body text (key
// order, decimals, optional keys left out) and toasts of each; how orders, payments, customers
// and invoices are read; the 401, failure, malformed-reply and no-store paths.
#include "screens/admin/orders/orders_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include <QTest>

#include <functional>
#include <vector>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// How a call ended; `result` is the read value as text (an order's id, ids joined by ",", an
// invoice id), empty for none or an empty list.
struct OrdersCallEnd {
  // Tests check this first: a call that has not ended has neither an error nor a result to judge.
  bool finished = false;
  // Kept apart from the error text, so that a failure with an empty message still counts as one.
  bool threw = false;
  QString error;
  QString result;
};

QString ordersResultText(const Order& order) { return order.id.toText(); }
QString ordersResultText(const std::optional<Order>& order) { return order ? order->id.toText() : QString(); }
QString ordersResultText(const std::optional<QString>& text) { return text.value_or(QString()); }
// Takes the first row's id only. A page without rows gives a text of its own, so it cannot pass
// for the empty result that the tests expect from a call that ended quietly.
QString ordersResultText(const PaginationResponse<Order>& page) {
  return page.data && !page.data->isEmpty() ? page.data->first().id.toText() : QStringLiteral("empty page");
}
// Serves lists of payments and of customers alike; the row type only needs an id with toText().
template <typename T>
QString ordersResultText(const QList<T>& rows) {
  QStringList ids;
  for (const T& row : rows) ids << row.id.toText();
  return ids.join(QLatin1Char(','));
}

// Brings outcomes of different value types down to one type, so calls returning an order, a page,
// a list or an invoice id fit in one table.
template <typename T>
OrdersCallEnd ordersCallEnd(TaskOutcome<T> outcome) {
  // Filled by position, so the order of the fields in OrdersCallEnd matters here.
  OrdersCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) {
    // The error is looked at before the value. With neither of them, result stays empty.
    end.error = thrownMessage(outcome.error);
  } else if (outcome.value) {
    end.result = ordersResultText(*outcome.value);
  }
  return end;
}

// Wraps a call in a lambda, so the task is created only when the test runs it, after the server's
// reply is set. The argument must use the name c for the context object. The lambda captures
// nothing, so ids and texts are written out in the call itself.
#define ORDERS_API_RUN(...) [](QObject* c) { return ordersCallEnd(awaitTask(__VA_ARGS__)); }

// What a call gives when no answer could be had: it throws this message, or (null) ends with an
// empty result.
struct OrdersNoAnswer {
  // Not owned: the text must outlive the table that points to it.
  const char* thrown;
};

// One row drives several tests: the normal reply, a 500, a 401 and no store. A call added to the
// table is therefore covered by all four, and its row has to be right for each.
struct OrdersCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;       // below "/admin/7/orders", as sent
  // "{}" is not the same as nullptr: the first expects a body that is an empty object, the second
  // expects no body.
  const char* bodyText;  // nullptr: no body
  bool successToast;
  // Goes under "data" in the reply; the test adds the message around it.
  Json okData;
  QString okResult;
  OrdersNoAnswer unauthorized;
  OrdersNoAnswer noStore;
  // Can be called again and again, as each run starts a new task.
  std::function<OrdersCallEnd(QObject*)> run;
};

// Its id 41 is what the "41" results in the table refer to.
const Json kOrdersApiRecord{{"id", 41}, {"reference", "ORD-41"}, {"status", "Paid"}, {"total", 150}};
// Both the argument of searchAllOrders and the body expected from it, so the search must send what
// it is given without adding, dropping or changing a key.
const char* const kOrdersApiSearchText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":{"today_only":true}})";
const QString kSessionExpiredText = api_messages::kSessionExpired;

// Works on a copy, so the shared record stays as it is for the other rows. The discount row uses
// it to add "order": null beside the order's own keys, where the reader must fall back to the bare
// record.
Json ordersApiWith(Json data, const char* key, Json value) {
  data[key] = std::move(value);
  return data;
}

std::vector<OrdersCallCase> ordersCallCases() {
  // Static, because the rows keep only c_str() pointers and are used after this function has
  // returned.
  static const std::string expired = kSessionExpiredText.toStdString();
  static const std::string noStore = OrdersApi::kNoStoreSelected.toStdString();
  static const std::string notFetched = OrdersApi::kOrderNotFetched.toStdString();
  const OrdersNoAnswer throwsExpired{expired.c_str()};
  const OrdersNoAnswer throwsNoStore{noStore.c_str()};
  // No text to throw: the call is expected to end without an error and with an empty result.
  const OrdersNoAnswer empty{nullptr};
  const Json page{{"data", Json::array({kOrdersApiRecord})}, {"total", 1}, {"page", 1}, {"last_page", 1},
                  {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
  // The second shape of an order reply. Some rows send the record bare and others send it under
  // "order", so both ways of reading are covered.
  const Json wrapped{{"order", kOrdersApiRecord}};
  // A slash in an id goes out as %2F; left as it is, "12/void" would make two path segments and
  // address another route. Amounts are sent as decimals rounded to cents: 150 becomes 150.0 and
  // 150.456 becomes 150.46. List entries that are not objects are skipped, such as "cash" between
  // payments 1 and 2 or the 7 between customers 5 and 6. The customer id 9 leaves as the text "9".
  return {
      {"searchAllOrders", "POST", "/search", kOrdersApiSearchText, false, page, "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::searchAllOrders(c, Json::parse(kOrdersApiSearchText)))},
      {"getOrderById (id with a slash)", "GET", "/12%2Fvoid", nullptr, false, wrapped, "41",
       {notFetched.c_str()}, throwsNoStore, ORDERS_API_RUN(OrdersApi::getOrderById(c, QStringLiteral("12/void")))},
      {"getPayments (under \"payments\")", "GET", "/41/payments", nullptr, false,
       Json{{"payments", Json::array({Json{{"id", 1}, {"amount", 50}}, "cash", Json{{"id", 2}, {"amount", 10.5}}})}},
       "1,2", empty, empty, ORDERS_API_RUN(OrdersApi::getPayments(c, QStringLiteral("41")))},
      {"addPayment (every key)", "POST", "/41/payments",
       R"({"amount":150.0,"payment_method":"GCash","reference_number":"R1","notes":"half"})", true, kOrdersApiRecord,
       "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::addPayment(c, QStringLiteral("41"), 150, QStringLiteral("GCash"),
                                            QStringLiteral("R1"), QStringLiteral("half")))},
      {"addPayment (no reference, no notes; to cents)", "POST", "/41/payments",
       R"({"amount":150.46,"payment_method":"Cash"})", true, wrapped, "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::addPayment(c, QStringLiteral("41"), 150.456, QStringLiteral("Cash")))},
      {"deletePayment (payment id with a slash)", "DELETE", "/41/payments/p%2F1", nullptr, true, wrapped, "41",
       throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::deletePayment(c, QStringLiteral("41"), QStringLiteral("p/1")))},
      {"applyDiscount (no source, null \"order\")", "POST", "/41/discount",
       R"({"discount_type":"percentage","value":10.0})", true, ordersApiWith(kOrdersApiRecord, "order", nullptr),
       "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::applyDiscount(c, QStringLiteral("41"), QStringLiteral("percentage"), 10))},
      {"applyDiscount (with source)", "POST", "/41/discount",
       R"({"discount_type":"fixed","value":25.5,"discount_source":"loyalty"})", true, wrapped, "41", throwsExpired,
       throwsNoStore,
       ORDERS_API_RUN(OrdersApi::applyDiscount(c, QStringLiteral("41"), QStringLiteral("fixed"), 25.5,
                                               QStringLiteral("loyalty")))},
      {"voidOrder", "POST", "/41/void", "{}", true, kOrdersApiRecord, "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::voidOrder(c, QStringLiteral("41")))},
      {"refundOrder", "POST", "/41/refund", "{}", true, wrapped, "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::refundOrder(c, QStringLiteral("41")))},
      {"markAsPaid", "POST", "/41/mark-as-paid", "{}", true, kOrdersApiRecord, "41", throwsExpired, throwsNoStore,
       ORDERS_API_RUN(OrdersApi::markAsPaid(c, QStringLiteral("41")))},
      {"changeCustomer (the id as text)", "PATCH", "/41/customer", R"({"customer_id":"9"})", true, wrapped, "41", empty,
       empty,
       ORDERS_API_RUN(OrdersApi::changeCustomer(c, QStringLiteral("41"), Id::ofInteger(9)))},
      {"searchCustomers (query trimmed)", "POST", "/customers/search", R"({"keyword":"Ana","page":1,"limit":20})",
       false, Json{{"data", Json::array({Json{{"id", 5}, {"name", "Ana"}}, 7, Json{{"id", 6}}})}}, "5,6", empty,
       empty, ORDERS_API_RUN(OrdersApi::searchCustomers(c, QStringLiteral("  Ana  ")))},
      {"createBillingFromOrder", "POST", "/41/billing", R"({"issue":true})", true, Json{{"billing", Json{{"id", 77}}}},
       "77", empty, empty, ORDERS_API_RUN(OrdersApi::createBillingFromOrder(c, QStringLiteral("41")))},
  };
}

// The 7 is the id of the store that init() selects; the two must change together.
const QByteArray kOrdersApiPrefix = "/admin/7/orders";

QByteArray ordersSentText(const RecordedRequest& request) {
  // An empty body is not JSON and cannot be parsed, so it is returned as empty bytes, which equal
  // the expected text of a nullptr.
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

QByteArray ordersExpectedText(const char* text) {
  // Parsing and dumping both sides removes differences in spacing only. Text is compared because
  // 150 and 150.0 are equal as JSON values but differ once dumped.
  return text ? QByteArray::fromStdString(Json::parse(text).dump()) : QByteArray();
}

}  // namespace

// Each test sets a reply on the fake server, runs a call through awaitTask, and then looks at
// three things: how the call ended, what the server received and what was toasted. init() and
// cleanup() run around each test function and each data row, so replies, requests and toasts do
// not carry over from one to the next. Within a loop over the table they do, which is why the
// loops clear what they are about to compare.
class TstOrdersApi : public QObject {
  Q_OBJECT

 private slots:
  // The order counts: the server must exist before its address becomes the API base, and the
  // environment before a store can be selected in it.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // The sink holds this and appends to _toasts, so toasts can be compared as a list, in order
    // and with repeats.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  // Takes the sink off first, so that nothing said during the teardown lands in _toasts. The
  // context given to the calls goes next, while the environment and the server are still there.
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each with its verb, path and body text; the reply read; the server's message
  // toasted by the actions only.
  void eachCallSendsItsRequestAndReadsTheReply() {
    for (const OrdersCallCase& call : ordersCallCases()) {
      const QByteArray path = kOrdersApiPrefix + call.path;
      // "Done" is sent to reads as well, so an empty toast list proves that they keep quiet about
      // the message.
      _server->on(call.method, path).reply(200, Json{{"message", "Done"}, {"data", call.okData}});
      // Leaves only this call's requests to count; the check for exactly one also catches a call
      // sent twice.
      _server->clearRequests();
      _toasts.clear();
      const OrdersCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      // Compares the path with its percent-encoding still in place; a decoded path would hide a
      // slash that was not encoded.
      QVERIFY2(sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      QVERIFY2(ordersSentText(sent) == ordersExpectedText(call.bodyText),
               (QByteArray(call.name) + ": " + sent.body).constData());
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Done"} : QStringList()),
               qPrintable(QString(call.name) + ": " + _toasts.join('|')));
    }
  }

  // Payments come bare or under "payments"; a missing list is empty. An invoice accepted without
  // its billing or its id was made: it fails as such, toasted once with the text that says so.
  void paymentShapesAndInvoiceWithoutId() {
    const QByteArray payments = kOrdersApiPrefix + "/41/payments";
    // The null between the two payments is skipped, as "cash" is in the table.
    _server->on("GET", payments).reply(200, Json{{"data", Json::array({Json{{"id", 3}}, nullptr, Json{{"id", 4}}})}});
    auto bare = awaitTask(OrdersApi::getPayments(_context.get(), QStringLiteral("41")));
    QVERIFY(bare.finished && !bare.error);
    QCOMPARE(ordersResultText(*bare.value), QStringLiteral("3,4"));
    // An object without "payments" is an empty list and no failure. A "payments" that is there
    // with the wrong type does fail, as the malformed replies show.
    _server->on("GET", payments).reply(200, Json{{"data", Json{{"order_id", 41}}}});
    auto missing = awaitTask(OrdersApi::getPayments(_context.get(), QStringLiteral("41")));
    QVERIFY(missing.finished && !missing.error && missing.value->isEmpty());

    // Three ways to lack the id: no billing, a billing without an id, and a null billing.
    for (const Json& data : {Json::object(), Json{{"billing", Json::object()}}, Json{{"billing", nullptr}}}) {
      _toasts.clear();
      _server->on("POST", kOrdersApiPrefix + "/41/billing").reply(200, Json{{"message", "ok"}, {"data", data}});
      auto invoice = awaitTask(OrdersApi::createBillingFromOrder(_context.get(), QStringLiteral("41")));
      QVERIFY(invoice.finished && invoice.error);
      QCOMPARE(thrownMessage(invoice.error), OrdersApi::kInvoiceUnreadable);
      // Exactly one toast, so the server's "ok" must not appear beside the error.
      QCOMPARE(_toasts, QStringList{OrdersApi::kInvoiceUnreadable});
    }
    // An invoice id may also be text; the table covers a number, 77, which is read as "77".
    _server->on("POST", kOrdersApiPrefix + "/41/billing").reply(200, Json{{"data", Json{{"billing", Json{{"id", "B-9"}}}}}});
    auto textId = awaitTask(OrdersApi::createBillingFromOrder(_context.get(), QStringLiteral("41")));
    // Two layers: the outcome's value holds the call's own optional id, so one star leaves an
    // optional to compare.
    QCOMPARE(*textId.value, std::optional<QString>(QStringLiteral("B-9")));
  }

  // A successful reply that cannot be read fails the call with one error toast: never an empty
  // list, an empty order or a page of nothing.
  void malformedRepliesFailWithAToast_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("data");
    // An index into the runs array of the test below: 0 search, 1 order, 2 payments, 3 customers.
    // Moving an entry there means renumbering the rows here.
    QTest::addColumn<int>("call");
    QTest::newRow("page data not a list") << QByteArray("POST") << QByteArray("/search")
                                          << QByteArray(R"({"data":"rows"})") << 0;
    QTest::newRow("page not an object") << QByteArray("POST") << QByteArray("/search") << QByteArray(R"([1,2])") << 0;
    QTest::newRow("order is text") << QByteArray("GET") << QByteArray("/41") << QByteArray(R"({"order":"41"})") << 1;
    QTest::newRow("order without its id") << QByteArray("GET") << QByteArray("/41")
                                          << QByteArray(R"({"order":{"status":"Paid","total":150}})") << 1;
    QTest::newRow("payments not a list") << QByteArray("GET") << QByteArray("/41/payments")
                                         << QByteArray(R"({"payments":"none"})") << 2;
    // A bare number is neither a list nor an object that could hold one.
    QTest::newRow("payments a number") << QByteArray("GET") << QByteArray("/41/payments") << QByteArray("5") << 2;
    QTest::newRow("customers not a list") << QByteArray("POST") << QByteArray("/customers/search")
                                          << QByteArray(R"({"data":{"id":5}})") << 3;
  }
  void malformedRepliesFailWithAToast() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, data);
    QFETCH(int, call);
    // The row gives only what stands under "data"; the status is 200, so the failure comes from
    // reading the reply and not from the server.
    _server->on(method, kOrdersApiPrefix + path).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    const std::function<OrdersCallEnd(QObject*)> runs[] = {
        ORDERS_API_RUN(OrdersApi::searchAllOrders(c, Json::object())),
        ORDERS_API_RUN(OrdersApi::getOrderById(c, QStringLiteral("41"))),
        ORDERS_API_RUN(OrdersApi::getPayments(c, QStringLiteral("41"))),
        ORDERS_API_RUN(OrdersApi::searchCustomers(c, QStringLiteral("Ana"))),
    };
    const OrdersCallEnd end = runs[call](_context.get());
    QVERIFY(end.finished);
    QVERIFY(end.threw);
    QCOMPARE(end.error, OrdersApi::kUnreadableReply);
    // Reads toast nothing when they succeed, but an unreadable reply is said aloud, and once.
    QCOMPARE(_toasts, QStringList{OrdersApi::kUnreadableReply});
  }

  // An action the server accepted whose answer holds no order it can read ({"message": "ok"}
  // alone, a list, an order without its id or with a field of the wrong type) fails as done but
  // unread: the one toast says so (not the server's "ok"), never a blank order.
  void actionAnswersWithoutTheirOrder_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    // The whole reply, unlike the "data" column of the malformed reads, because here "data" itself
    // may be missing.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("call");
    const QByteArray okAlone = R"({"message":"ok"})";
    QTest::newRow("void, message alone") << QByteArray("POST") << QByteArray("/41/void") << okAlone << 0;
    QTest::newRow("refund, order a list") << QByteArray("POST") << QByteArray("/41/refund")
                                          << QByteArray(R"({"message":"ok","data":[]})") << 1;
    // The order has its id but "items" is text: an id alone does not make an order readable.
    QTest::newRow("mark as paid, field of a wrong type")
        << QByteArray("POST") << QByteArray("/41/mark-as-paid")
        << QByteArray(R"({"message":"ok","data":{"order":{"id":41,"items":"none"}}})") << 2;
    QTest::newRow("payment, message alone") << QByteArray("POST") << QByteArray("/41/payments") << okAlone << 3;
    QTest::newRow("payment delete, order without id")
        << QByteArray("DELETE") << QByteArray("/41/payments/9")
        << QByteArray(R"({"message":"ok","data":{"order":{"status":"Unpaid"}}})") << 4;
    QTest::newRow("discount, message alone") << QByteArray("POST") << QByteArray("/41/discount") << okAlone << 5;
    QTest::newRow("customer, order not an object") << QByteArray("PATCH") << QByteArray("/41/customer")
                                                   << QByteArray(R"({"message":"ok","data":{"order":7}})") << 6;
  }
  void actionAnswersWithoutTheirOrder() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, reply);
    QFETCH(int, call);
    // 201 is a success too, so the call gets as far as reading the order.
    _server->on(method, kOrdersApiPrefix + path).reply(201, Json::parse(reply.toStdString()));
    // Same order as the "call" column: void, refund, mark as paid, payment, payment delete,
    // discount, customer.
    const std::function<OrdersCallEnd(QObject*)> runs[] = {
        ORDERS_API_RUN(OrdersApi::voidOrder(c, QStringLiteral("41"))),
        ORDERS_API_RUN(OrdersApi::refundOrder(c, QStringLiteral("41"))),
        ORDERS_API_RUN(OrdersApi::markAsPaid(c, QStringLiteral("41"))),
        ORDERS_API_RUN(OrdersApi::addPayment(c, QStringLiteral("41"), 20, QStringLiteral("Cash"))),
        ORDERS_API_RUN(OrdersApi::deletePayment(c, QStringLiteral("41"), QStringLiteral("9"))),
        ORDERS_API_RUN(OrdersApi::applyDiscount(c, QStringLiteral("41"), QStringLiteral("Fixed"), 5)),
        ORDERS_API_RUN(OrdersApi::changeCustomer(c, QStringLiteral("41"), Id::ofInteger(9))),
    };
    const OrdersCallEnd end = runs[call](_context.get());
    QVERIFY(end.finished);
    QVERIFY(end.threw);
    // Another text than the one for unreadable reads: there nothing was changed, while here the
    // server has already done the action.
    QCOMPARE(end.error, api_messages::kRecordedUnreadable);
    QCOMPARE(_toasts, QStringList{api_messages::kRecordedUnreadable});
    // The action must not be sent again because its answer was unreadable; a repeated payment, for
    // one, would be recorded twice.
    QCOMPARE(_server->hits(method, kOrdersApiPrefix + path), 1);
  }

  // A failure toasts the server's message once and fails the call with it.
  void failuresToastAndThrowTheServerMessage() {
    // Runs the whole table, so payments, customers, the customer change and the invoice throw on a
    // 500 as well, although a 401 or a missing store ends them quietly.
    for (const OrdersCallCase& call : ordersCallCases()) {
      _server->on(call.method, kOrdersApiPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const OrdersCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw, call.name);
      QVERIFY2(end.error == QStringLiteral("Boom"), call.name);
      QVERIFY2(_toasts == QStringList{"Boom"}, call.name);
    }
  }

  // A 401: the search and the actions fail (the order read with its own message); payments and
  // customers are empty, the customer change and the invoice none.
  void unauthorizedEndsAsEachCallSays() {
    for (const OrdersCallCase& call : ordersCallCases()) {
      // Each call signs the user out; select the store again for the next.
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
      // The server's own text, "Unauthenticated", is expected in none of the errors below.
      _server->on(call.method, kOrdersApiPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const OrdersCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      // The null pointer is the switch: with a text the call must throw, without one it must not.
      QVERIFY2(end.threw == bool(call.unauthorized.thrown), call.name);
      if (call.unauthorized.thrown) {
        // For getOrderById this is the text about the order not being fetched; the other throwing
        // calls give the expired session.
        QVERIFY2(end.error == QString::fromUtf8(call.unauthorized.thrown), qPrintable(QString(call.name) + ": " + end.error));
      } else {
        QVERIFY2(end.result.isEmpty(), call.name);
      }
    }
  }

  // Without a store (or with a blank one) nothing goes out: the reads of lists and the customer
  // change and invoice give their empty result; the others fail with "No store selected", said.
  void withoutStoreNothingIsSent() {
    // Two ways to have no store: none selected, and one selected whose id is only blanks. A null
    // Json marks the first.
    for (const Json& store : {Json(), Json{{"id", "  "}}}) {
      if (store.is_null()) {
        _env->auth().clearSelectedStore();
      } else {
        _env->auth().setSelectedStore(Store::fromJson(store), false);
      }
      // The base path is where the store is missed; with no path there is no address to send to.
      QVERIFY(!OrdersApi::_ordersPath());
      for (const OrdersCallCase& call : ordersCallCases()) {
        _toasts.clear();
        const OrdersCallEnd end = call.run(_context.get());
        QVERIFY2(end.finished, call.name);
        QVERIFY2(end.threw == bool(call.noStore.thrown), call.name);
        if (call.noStore.thrown) {
          QVERIFY2(end.error == OrdersApi::kNoStoreSelected, call.name);
          QVERIFY2(_toasts == QStringList{OrdersApi::kNoStoreSelected}, call.name);
        } else {
          // Calls that end empty must not toast either, so a missing store goes unmentioned by
          // them.
          QVERIFY2(end.result.isEmpty() && _toasts.isEmpty(), call.name);
        }
      }
    }
    // The requests are not cleared in the loops, so this one check covers both rounds and each
    // call in them.
    QVERIFY(_server->requests().isEmpty());
  }

  // A blank order or payment id sends nothing (never "/orders/" or "/payments/"): the calls that
  // give an empty result without a store give it here too, the others fail with "No order
  // selected", said.
  void blankIdsSendNothing() {
    // A table of its own, as the shared one has real ids. It mixes null ids with ids of one blank,
    // and deletePayment is tried with each of its two ids blank in turn.
    const struct {
      const char* name;
      bool throws;
      std::function<OrdersCallEnd(QObject*)> run;
    } cases[] = {
        {"getOrderById", true, ORDERS_API_RUN(OrdersApi::getOrderById(c, QStringLiteral(" ")))},
        {"getPayments", false, ORDERS_API_RUN(OrdersApi::getPayments(c, QString()))},
        {"addPayment", true, ORDERS_API_RUN(OrdersApi::addPayment(c, QString(), 5, QStringLiteral("Cash")))},
        {"deletePayment (blank order)", true,
         ORDERS_API_RUN(OrdersApi::deletePayment(c, QString(), QStringLiteral("9")))},
        {"deletePayment (blank payment)", true,
         ORDERS_API_RUN(OrdersApi::deletePayment(c, QStringLiteral("41"), QStringLiteral(" ")))},
        {"applyDiscount", true, ORDERS_API_RUN(OrdersApi::applyDiscount(c, QString(), QStringLiteral("Fixed"), 5))},
        {"voidOrder", true, ORDERS_API_RUN(OrdersApi::voidOrder(c, QString()))},
        {"markAsPaid", true, ORDERS_API_RUN(OrdersApi::markAsPaid(c, QString()))},
        {"changeCustomer", false, ORDERS_API_RUN(OrdersApi::changeCustomer(c, QString(), Id::ofInteger(9)))},
        {"createBillingFromOrder", false, ORDERS_API_RUN(OrdersApi::createBillingFromOrder(c, QString()))},
    };
    for (const auto& call : cases) {
      _toasts.clear();
      const OrdersCallEnd end = call.run(_context.get());
      // The store from init() is still selected here, so it is the blank id that stops the call.
      QVERIFY2(end.finished && end.threw == call.throws, call.name);
      if (call.throws) {
        QVERIFY2(end.error == OrdersApi::kNoOrderSelected, qPrintable(QString(call.name) + ": " + end.error));
        QVERIFY2(_toasts == QStringList{OrdersApi::kNoOrderSelected}, call.name);
      } else {
        QVERIFY2(end.result.isEmpty() && _toasts.isEmpty(), call.name);
      }
    }
    QVERIFY(_server->requests().isEmpty());
  }

 private:
  // Declared first and so destroyed last, should cleanup() not have emptied these members before.
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  // The object the calls are started with; a new one for each test, so no call is tied to the
  // context of an earlier one.
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstOrdersApi)
#include "tst_orders_api.moc"
