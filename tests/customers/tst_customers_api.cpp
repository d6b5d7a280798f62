// The customer register's REST calls against the fake server: verb, path (ids percent-encoded),
// query, body text and toasts of each; records read only from their wrapping key, orders bare or
// wrapped, payments bare or under "payments"; failures, each 401 outcome and unreadable replies;
// a create built through the API and read back from the recorded body.
#include "screens/admin/customers/customers_api.h"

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

// How a call ended; `result` is what it read as text: a record's id, ids joined by ",", a
// report's total spent, "true"/"false"; empty for none or an empty list.
struct CustomersCallEnd {
  // Tests check this before the rest, because a call that did not end also leaves the error and
  // the result empty.
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

// The plain overloads have to stand above the templates. The templates call customersResultText on
// their contents, and these overloads sit in an unnamed namespace that argument-dependent lookup
// would not search for the library's types, so one declared further down would not be found.
QString customersResultText(bool sent) { return sent ? QStringLiteral("true") : QStringLiteral("false"); }
QString customersResultText(const Order& order) { return order.id.toText(); }
QString customersResultText(const Customer& customer) { return customer.id.toText(); }
// The default number format keeps six significant digits, which is enough for the 1500.5 used in
// the table.
QString customersResultText(const CustomerReportStats& report) { return QString::number(report.totalSpent); }
// No record becomes an empty text, which is also what a row's default `{}` expects.
template <typename T>
QString customersResultText(const std::optional<T>& value) {
  return value ? customersResultText(*value) : QString();
}
// Works for any row type with an id: the rows 5 and 6 become "5,6", so one comparison checks
// count, order and identity.
template <typename T>
QString customersResultText(const QList<T>& rows) {
  QStringList ids;
  for (const T& row : rows) ids << row.id.toText();
  return ids.join(QLatin1Char(','));
}
// A page without its list gives "no rows" and not an empty text, so it cannot pass for a page
// whose list is empty.
template <typename T>
QString customersResultText(const PaginationResponse<T>& page) {
  return page.data ? customersResultText(*page.data) : QStringLiteral("no rows");
}

// Flattens an outcome of any type into text, so that one table can hold calls with different
// return types. An error takes precedence over a value, and with neither of them both texts stay
// empty.
template <typename T>
CustomersCallEnd customersCallEnd(TaskOutcome<T> outcome) {
  CustomersCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) {
    end.error = thrownMessage(outcome.error);
  } else if (outcome.value) {
    end.result = customersResultText(*outcome.value);
  }
  return end;
}

// Variadic because the wrapped call contains commas of its own. The call is written in terms of
// `c`, the lambda's parameter, and is not made until run() is invoked, so a row can be built
// without sending anything and be run against whatever reply the test has set up.
#define CUSTOMERS_API_RUN(...) [](QObject* c) { return customersCallEnd(awaitTask(__VA_ARGS__)); }

// Rows are filled by position, so a new field has to be added at the same place in each row. One
// row serves the success, failure and 401 tests, and the reply tests further down pick rows by
// number.
struct CustomersCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;       // as sent, percent-encoded
  QByteArray query;      // as sent
  // "{}" is not the same as nullptr: it expects a body that is an empty object.
  const char* bodyText;  // nullptr: no body
  bool errorToast;
  bool successToast;
  Json okData;
  QString okResult;
  bool unauthorizedThrows;     // else it ends with `unauthorizedResult`
  QString unauthorizedResult;
  std::function<CustomersCallEnd(QObject*)> run;
};

const Json kCustomersOrder{{"id", 41}, {"reference", "ORD-41"}, {"status", "Unpaid"}, {"total", 150}};
// Kept as text so it can serve both as the expected body and, parsed, as the argument of the call;
// a search therefore has to send its parameters unchanged.
const char* const kCustomersSearchText = R"({"keyword":"ana","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})";

// The counters are fixed, so "total" stays 2 even when one row is passed. The tests read just the
// ids of the rows.
Json customersPageOf(Json rows) {
  return Json{{"data", std::move(rows)}, {"total", 2}, {"page", 1}, {"last_page", 1},
              {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
}

// The position of a row is part of its meaning: the data-driven tests below refer to rows by
// index, from 0 for searchCustomers to 17 for refundCustomerOrder. A row inserted in the middle
// shifts those numbers, so new ones belong at the end.
std::vector<CustomersCallCase> customersCallCases() {
  const Json customer{{"customer", Json{{"id", 5}, {"name", "Ana"}}}};
  const Json wrappedOrder{{"order", kCustomersOrder}};
  const Json search = Json::parse(kCustomersSearchText);
  // The total sits two levels down, under "report" and then "summary", and is read as 1500.5.
  const Json report{{"report", Json{{"summary", Json{{"total_spent", 1500.5}}}}}};
  // An order that also carries an "order" key set to null. The reader has to treat the null as no
  // wrapper and take the data itself, giving 41.
  Json nullOrder = kCustomersOrder;
  nullOrder["order"] = nullptr;
  // Many inputs differ from what is sent on purpose. The id "c/1" must travel as "c%2F1", or its
  // slash would add a path segment. The amount 150.456 is sent as 150.46. Notes passed as an empty
  // QString are sent as "", while notes not passed leave no key. In the payments row the text
  // "cash" between two objects is skipped, so "1,2" is read. Order changes get their order bare in
  // some rows and wrapped in others.
  return {
      {"searchCustomers", "POST", "/admin/customers/search", "", kCustomersSearchText, true, false,
       customersPageOf(Json::array({Json{{"id", 5}}, Json{{"id", 6}}})), "5,6", true, {},
       CUSTOMERS_API_RUN(CustomersApi::searchCustomers(c, Json::parse(kCustomersSearchText)))},
      {"createCustomer", "POST", "/admin/customers", "",
       R"({"name":"Ana Cruz","email":"ana@example.com","phone":"0917","address":"Cebu City","note":"VIP"})", true,
       true, customer, "5", false, {},
       CUSTOMERS_API_RUN(CustomersApi::createCustomer(c, QStringLiteral(" Ana Cruz "), QStringLiteral("ana@example.com"),
                                                      QStringLiteral("0917 "), QStringLiteral("Cebu City"),
                                                      QStringLiteral("\tVIP")))},
      {"getCustomerById (id with a slash)", "GET", "/admin/customers/c%2F1", "", nullptr, true, false, customer, "5",
       false, {}, CUSTOMERS_API_RUN(CustomersApi::getCustomerById(c, QStringLiteral("c/1")))},
      {"patchCustomer", "PATCH", "/admin/customers/5", "", R"({"phone":"0918"})", true, true, customer, "5", false, {},
       CUSTOMERS_API_RUN(CustomersApi::patchCustomer(c, QStringLiteral("5"), Json{{"phone", "0918"}}))},
      {"searchCustomerOrders (id with a slash)", "POST", "/admin/customers/c%2F1/orders/search", "",
       kCustomersSearchText, true, false, customersPageOf(Json::array({kCustomersOrder})), "41", true, {},
       CUSTOMERS_API_RUN(CustomersApi::searchCustomerOrders(c, QStringLiteral("c/1"), Json::parse(kCustomersSearchText)))},
      {"searchCustomerSubscriptions", "POST", "/admin/customers/5/subscriptions/search", "", kCustomersSearchText,
       false, false, customersPageOf(Json::array({Json{{"id", 8}}})), "8", true, {},
       CUSTOMERS_API_RUN(CustomersApi::searchCustomerSubscriptions(c, QStringLiteral("5"), Json::parse(kCustomersSearchText)))},
      {"searchCustomerAttendance", "POST", "/admin/customers/5/attendance/search", "", kCustomersSearchText, false,
       false, customersPageOf(Json::array({Json{{"id", 9}}})), "9", true, {},
       CUSTOMERS_API_RUN(CustomersApi::searchCustomerAttendance(c, QStringLiteral("5"), Json::parse(kCustomersSearchText)))},
      {"getCustomerReport (the year only)", "GET", "/admin/customers/5/report", "year=2026", nullptr, true, false,
       report, "1500.5", false, {}, CUSTOMERS_API_RUN(CustomersApi::getCustomerReport(c, QStringLiteral("5"), 2026))},
      {"getCustomerReport (with a month)", "GET", "/admin/customers/5/report", "year=2026&month=3", nullptr, true,
       false, report, "1500.5", false, {},
       CUSTOMERS_API_RUN(CustomersApi::getCustomerReport(c, QStringLiteral("5"), 2026, 3))},
      {"resendMemberQr", "POST", "/admin/customers/5/resend-qr", "", "{}", true, true, Json::object(), "true", false,
       "false", CUSTOMERS_API_RUN(CustomersApi::resendMemberQr(c, QStringLiteral("5")))},
      {"getCustomerOrder (ids with slashes)", "GET", "/admin/customers/c%2F1/orders/o%2F2", "", nullptr, true, false,
       wrappedOrder, "41", false, {},
       CUSTOMERS_API_RUN(CustomersApi::getCustomerOrder(c, QStringLiteral("c/1"), QStringLiteral("o/2")))},
      {"getCustomerOrderPayments (under \"payments\")", "GET", "/admin/customers/5/orders/41/payments", "", nullptr,
       true, false,
       Json{{"payments", Json::array({Json{{"id", 1}, {"amount", 50}}, "cash", Json{{"id", 2}, {"amount", 10.5}}})}},
       "1,2", false, {},
       CUSTOMERS_API_RUN(CustomersApi::getCustomerOrderPayments(c, QStringLiteral("5"), QStringLiteral("41")))},
      {"addCustomerOrderPayment (every key; empty notes sent; to cents)", "POST",
       "/admin/customers/5/orders/41/payments", "",
       R"({"amount":150.46,"payment_method":"GCash","reference_number":"R1","notes":""})", true, true, kCustomersOrder,
       "41", true, {},
       CUSTOMERS_API_RUN(CustomersApi::addCustomerOrderPayment(c, QStringLiteral("5"), QStringLiteral("41"), 150.456,
                                                               QStringLiteral("GCash"), QStringLiteral("R1"),
                                                               QString()))},
      {"addCustomerOrderPayment (no reference, no notes)", "POST", "/admin/customers/5/orders/41/payments", "",
       R"({"amount":150.0,"payment_method":"Cash"})", true, true, wrappedOrder, "41", true, {},
       CUSTOMERS_API_RUN(CustomersApi::addCustomerOrderPayment(c, QStringLiteral("5"), QStringLiteral("41"), 150,
                                                               QStringLiteral("Cash")))},
      {"deleteCustomerOrderPayment (payment id with a slash)", "DELETE", "/admin/customers/5/orders/41/payments/p%2F1",
       "", nullptr, true, true, wrappedOrder, "41", true, {},
       CUSTOMERS_API_RUN(CustomersApi::deleteCustomerOrderPayment(c, QStringLiteral("5"), QStringLiteral("41"),
                                                                  QStringLiteral("p/1")))},
      {"markCustomerOrderAsPaid (null \"order\": the data)", "POST", "/admin/customers/5/orders/41/mark-as-paid", "",
       "{}", true, true, nullOrder, "41", true, {},
       CUSTOMERS_API_RUN(CustomersApi::markCustomerOrderAsPaid(c, QStringLiteral("5"), QStringLiteral("41")))},
      {"voidCustomerOrder", "POST", "/admin/customers/5/orders/41/void", "", "{}", true, true, wrappedOrder, "41", true,
       {}, CUSTOMERS_API_RUN(CustomersApi::voidCustomerOrder(c, QStringLiteral("5"), QStringLiteral("41")))},
      {"refundCustomerOrder", "POST", "/admin/customers/5/orders/41/refund", "", "{}", true, true, kCustomersOrder,
       "41", true, {},
       CUSTOMERS_API_RUN(CustomersApi::refundCustomerOrder(c, QStringLiteral("5"), QStringLiteral("41")))},
  };
}

// Parsing and dumping again removes differences in spacing, so the comparison is about content. An
// empty body is returned as it is, since there is nothing to parse.
QByteArray customersSentText(const RecordedRequest& request) {
  return request.body.isEmpty() ? QByteArray() : QByteArray::fromStdString(request.json().dump());
}

// Goes through the same parse and dump as the sent body, so both sides are written alike. A null
// pointer becomes the empty text that a request without a body gives.
QByteArray customersExpectedText(const char* text) {
  return text ? QByteArray::fromStdString(Json::parse(text).dump()) : QByteArray();
}

}  // namespace

// init() and cleanup() run around each test function and each data row, so no replies, requests or
// toasts carry over. Within one test, the loops over the table reset what they count themselves.
class TstCustomersApi : public QObject {
  Q_OBJECT

 private slots:
  // The server has to exist before its address can be used, and the address is set before the auth
  // environment is built. Nobody is signed in here. A failed check on the address stops the test
  // before it runs.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  // Also runs after a failed test. The sink is disconnected first, so nothing is appended while
  // the rest is taken down, and the server goes last.
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each with its verb, path, query and body text (no store needed); the reply read;
  // the server's message toasted only by the calls that change something.
  void eachCallSendsItsRequestAndReadsTheReply() {
    for (const CustomersCallCase& call : customersCallCases()) {
      _server->on(call.method, call.path).reply(200, Json{{"message", "Done"}, {"data", call.okData}});
      // Without this the check for exactly one request would also count those of the earlier rows.
      _server->clearRequests();
      _toasts.clear();
      const CustomersCallEnd end = call.run(_context.get());
      // All rows share one test function, so each check carries the row's name; the first failure
      // ends the loop.
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, call.name);
      // Compared in its encoded form, as a decoded path would hide an id whose slash was not
      // escaped.
      QVERIFY2(sent.path == call.path, (QByteArray(call.name) + ": " + sent.path).constData());
      QVERIFY2(sent.query == call.query, (QByteArray(call.name) + ": " + sent.query).constData());
      QVERIFY2(customersSentText(sent) == customersExpectedText(call.bodyText),
               (QByteArray(call.name) + ": " + sent.body).constData());
      // The reply carries "Done" for every row, so an empty list here shows that the reading calls
      // ignore the message.
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Done"} : QStringList()),
               qPrintable(QString(call.name) + ": " + _toasts.join('|')));
    }
  }

  // A failure fails the call with the server's message, toasted once (not by the subscription
  // and attendance searches).
  void failuresThrowTheServerMessage() {
    for (const CustomersCallCase& call : customersCallCases()) {
      // Answers with a message but no data. The text must come out in the thrown error for each
      // row, while the toast depends on the row's flag.
      _server->on(call.method, call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const CustomersCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw && end.error == QStringLiteral("Boom"), call.name);
      QVERIFY2(_toasts == (call.errorToast ? QStringList{"Boom"} : QStringList()),
               qPrintable(QString(call.name) + ": " + _toasts.join('|')));
    }
  }

  // A 401: the searches and the order changes fail with the session text (never an empty page or
  // a made-up order); the reads, create and patch give none, the payments an empty list and the
  // QR e-mail false.
  void unauthorizedEndsAsEachCallSays() {
    for (const CustomersCallCase& call : customersCallCases()) {
      _server->on(call.method, call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const CustomersCallEnd end = call.run(_context.get());
      // Checked in both directions: a call that should throw but ends quietly fails here, and so
      // does the reverse.
      QVERIFY2(end.finished && end.threw == call.unauthorizedThrows, call.name);
      if (call.unauthorizedThrows) {
        QVERIFY2(end.error == api_messages::kSessionExpired, qPrintable(QString(call.name) + ": " + end.error));
      } else {
        // The empty list of payments and a missing record both read as an empty text; the QR
        // e-mail is the one row that expects "false".
        QVERIFY2(end.result == call.unauthorizedResult, qPrintable(QString(call.name) + ": " + end.result));
      }
    }
  }

  // A successful reply that cannot be read fails the call: the call's error toast says so (none
  // for the silent searches), never an empty page, list or report.
  void unreadableRepliesFail_data() {
    QTest::addColumn<int>("call");  // row of the call table
    // Held as JSON text and parsed in the test, which lets a row give any shape, including a bare
    // text or number.
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("customers page not an object") << 0 << QByteArray("[1,2]");
    QTest::newRow("orders page rows not a list") << 4 << QByteArray(R"({"data":"rows"})");
    QTest::newRow("subscriptions page row not an object") << 5 << QByteArray(R"({"data":[1]})");
    QTest::newRow("attendance page not an object") << 6 << QByteArray(R"("none")");
    // The two report rows use both forms of the call, row 7 with the year alone and row 8 with a
    // month.
    QTest::newRow("report summary not a map") << 7 << QByteArray(R"({"report":{"summary":[1500]}})");
    QTest::newRow("report months not a list") << 8 << QByteArray(R"({"report":{"monthly_spending":{"month":1}}})");
    QTest::newRow("order line of a wrong type") << 10 << QByteArray(R"({"order":{"id":41,"items":"none"}})");
    QTest::newRow("payments not a list") << 11 << QByteArray(R"({"payments":"none"})");
    // A number is neither a list nor an object, so it is an error. An object that merely lacks
    // "payments" counts as having none, as paymentsBareOrMissing checks.
    QTest::newRow("payments a number") << 11 << QByteArray("5");
  }
  void unreadableRepliesFail() {
    QFETCH(int, call);
    QFETCH(QByteArray, data);
    // Copied by value because at() returns a reference into a temporary vector that is gone at the
    // end of this statement.
    const CustomersCallCase shape = customersCallCases().at(size_t(call));
    _server->on(shape.method, shape.path).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    const CustomersCallEnd end = shape.run(_context.get());
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, CustomersApi::kUnreadableReply);
    // The silent searches still throw; it is just the toast that is missing for them.
    QCOMPARE(_toasts, shape.errorToast ? QStringList{CustomersApi::kUnreadableReply} : QStringList());
  }

  // A change of an order the server accepted whose answer holds no order it can read (a message
  // alone, an order that is text, a list, an order without its id) fails as done but unread: the
  // one toast says so, not the server's "ok", and never a blank order.
  void changesAnsweredWithoutTheirOrder_data() {
    QTest::addColumn<int>("call");  // row of the call table
    // The whole reply and not just its data, because some rows have no "data" key at all.
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("payment, message alone") << 13 << QByteArray(R"({"message":"ok"})");
    QTest::newRow("removal, order without id")
        << 14 << QByteArray(R"({"message":"ok","data":{"order":{"status":"Unpaid"}}})");
    QTest::newRow("mark as paid, order is text") << 15 << QByteArray(R"({"message":"ok","data":{"order":"41"}})");
    QTest::newRow("void, message alone") << 16 << QByteArray(R"({"message":"ok"})");
    QTest::newRow("refund, a list") << 17 << QByteArray(R"({"message":"ok","data":[]})");
  }
  void changesAnsweredWithoutTheirOrder() {
    QFETCH(int, call);
    QFETCH(QByteArray, reply);
    const CustomersCallCase shape = customersCallCases().at(size_t(call));
    // Status 201 makes it a success, so the failure can come from the content alone.
    _server->on(shape.method, shape.path).reply(201, Json::parse(reply.toStdString()));
    const CustomersCallEnd end = shape.run(_context.get());
    QVERIFY(end.finished && end.threw);
    // This text differs from the one for an unreadable read, because the change has already taken
    // place on the server and the user should not take it for one that failed.
    QCOMPARE(end.error, api_messages::kRecordedUnreadable);
    QCOMPARE(_toasts, QStringList{api_messages::kRecordedUnreadable});
    // One hit shows that the unreadable answer does not make the call send the change a second
    // time, which for a payment would record it twice.
    QCOMPARE(_server->hits(shape.method, shape.path), 1);
  }

  // A record is read only from its wrapping key: a bare record, or a wrapper that is no object,
  // gives none although the call succeeded.
  void recordsOnlyFromTheirWrappingKey() {
    const Json bareCustomer{{"id", 5}, {"name", "Ana"}};
    // Two ways to miss the record: no "customer" key at all, and the key holding the text "5" in
    // place of an object.
    for (const Json& data : {bareCustomer, Json{{"customer", "5"}}}) {
      _server->on("GET", "/admin/customers/5").reply(200, Json{{"data", data}});
      _server->on("PATCH", "/admin/customers/5").reply(200, Json{{"message", "Updated"}, {"data", data}});
      _toasts.clear();
      auto read = awaitTask(CustomersApi::getCustomerById(_context.get(), QStringLiteral("5")));
      auto patched = awaitTask(CustomersApi::patchCustomer(_context.get(), QStringLiteral("5"), Json{{"note", "x"}}));
      // The call has a value, and that value is an empty optional: a success without a record, as
      // opposed to an error.
      QVERIFY(read.finished && !read.error && !*read.value);
      QVERIFY(patched.finished && !patched.error && !*patched.value);
      // One toast for the two calls: the read stays silent, and the patch shows the server's
      // message even though its record could not be read.
      QCOMPARE(_toasts, QStringList{"Updated"});
    }
    // The summary stands directly in the data without the "report" key around it, so it is not
    // taken for a report.
    _server->on("GET", "/admin/customers/5/report").reply(200, Json{{"data", Json{{"summary", Json::object()}}}});
    auto report = awaitTask(CustomersApi::getCustomerReport(_context.get(), QStringLiteral("5"), 2026));
    QVERIFY(report.finished && !report.error && !*report.value);
    // Reading an order needs the wrapper. The order changes are more lenient and accept the same
    // bare order, as the refund row of the table shows.
    _server->on("GET", "/admin/customers/5/orders/41").reply(200, Json{{"data", kCustomersOrder}});
    auto order = awaitTask(CustomersApi::getCustomerOrder(_context.get(), QStringLiteral("5"), QStringLiteral("41")));
    QVERIFY(order.finished && !order.error && !*order.value);
  }

  // Payments come as a bare list too (entries that are no object skipped); none is an empty list.
  void paymentsBareOrMissing() {
    const QByteArray path = "/admin/customers/5/orders/41/payments";
    // The null between the two payments is skipped and does not spoil the list, so "3,4" remains.
    _server->on("GET", path).reply(200, Json{{"data", Json::array({Json{{"id", 3}}, nullptr, Json{{"id", 4}}})}});
    auto bare = awaitTask(CustomersApi::getCustomerOrderPayments(_context.get(), QStringLiteral("5"), QStringLiteral("41")));
    QVERIFY(bare.finished && !bare.error);
    QCOMPARE(customersResultText(*bare.value), QStringLiteral("3,4"));
    // An object without "payments" means there are none. The result is an empty list and not an
    // error.
    _server->on("GET", path).reply(200, Json{{"data", Json{{"order_id", 41}}}});
    auto missing = awaitTask(CustomersApi::getCustomerOrderPayments(_context.get(), QStringLiteral("5"), QStringLiteral("41")));
    QVERIFY(missing.finished && !missing.error && missing.value->isEmpty());
  }

  // A customer created through the API: blank optional texts are left out, an all-blank e-mail is
  // still sent (empty), and the created customer comes back from the reply.
  void createSendsTrimmedBodyAndReturnsTheCustomer() {
    _server->on("POST", "/admin/customers")
        .reply(201, Json{{"message", "Customer created"},
                         {"data", Json{{"customer", Json{{"id", "cu-9"}, {"name", "Ben"}, {"email", ""}}}}}});
    // "  Ben " is sent as "Ben" and the e-mail of three blanks as "". The phone of one blank, the
    // null address and the note holding a line break all count as blank, so their keys are
    // dropped.
    auto created = awaitTask(CustomersApi::createCustomer(_context.get(), QStringLiteral("  Ben "), QStringLiteral("   "),
                                                          QStringLiteral(" "), QString(), QStringLiteral("\n")));
    QVERIFY(created.finished && !created.error && *created.value);
    QCOMPARE((*created.value)->id.toText(), QStringLiteral("cu-9"));
    QCOMPARE((*created.value)->name, std::optional<QString>(QStringLiteral("Ben")));
    QCOMPARE(_server->hits("POST", "/admin/customers"), 1);
    // Raw bytes, so a key sent with an empty or null value would be noticed as well.
    QCOMPARE(_server->lastRequest().body, QByteArray(R"({"name":"Ben","email":""})"));
    QCOMPARE(_toasts, QStringList{"Customer created"});
  }

  // A blank customer, order or payment id sends nothing (never "/customers/" or "/orders/"):
  // the reads give none, the payments an empty list and the QR e-mail false, silently; the
  // searches and the order changes fail with the id's text, said.
  void blankIdsSendNothing() {
    const QString noCustomer = CustomersApi::kNoCustomerSelected;
    const QString noOrder = CustomersApi::kNoOrderSelected;
    // One text covers three expectations: whether the call throws, what the error says and which
    // toast is shown. A call that gives its empty result must show no toast.
    const struct {
      const char* name;
      QString thrown;  // empty: the call gives its empty result
      std::function<CustomersCallEnd(QObject*)> run;
    } cases[] = {
        {"getCustomerById", {}, CUSTOMERS_API_RUN(CustomersApi::getCustomerById(c, QStringLiteral(" ")))},
        {"patchCustomer", {}, CUSTOMERS_API_RUN(CustomersApi::patchCustomer(c, QString(), Json{{"note", "x"}}))},
        {"searchCustomerOrders", noCustomer,
         CUSTOMERS_API_RUN(CustomersApi::searchCustomerOrders(c, QString(), Json::object()))},
        {"getCustomerReport", {}, CUSTOMERS_API_RUN(CustomersApi::getCustomerReport(c, QString(), 2026))},
        {"resendMemberQr", {}, CUSTOMERS_API_RUN(CustomersApi::resendMemberQr(c, QString()))},
        {"getCustomerOrder (blank order)", {},
         CUSTOMERS_API_RUN(CustomersApi::getCustomerOrder(c, QStringLiteral("5"), QString()))},
        {"getCustomerOrderPayments (blank customer)", {},
         CUSTOMERS_API_RUN(CustomersApi::getCustomerOrderPayments(c, QString(), QStringLiteral("41")))},
        {"addCustomerOrderPayment (blank order)", noOrder,
         CUSTOMERS_API_RUN(CustomersApi::addCustomerOrderPayment(c, QStringLiteral("5"), QString(), 5,
                                                                 QStringLiteral("Cash")))},
        {"deleteCustomerOrderPayment (blank payment)", noOrder,
         CUSTOMERS_API_RUN(CustomersApi::deleteCustomerOrderPayment(c, QStringLiteral("5"), QStringLiteral("41"),
                                                                    QString()))},
        {"voidCustomerOrder (blank customer)", noCustomer,
         CUSTOMERS_API_RUN(CustomersApi::voidCustomerOrder(c, QString(), QStringLiteral("41")))},
    };
    for (const auto& call : cases) {
      _toasts.clear();
      const CustomersCallEnd end = call.run(_context.get());
      // A call must throw exactly when its row names a text. No reply is set up in this test, so
      // that text has to come from the client itself.
      QVERIFY2(end.finished && end.threw == !call.thrown.isEmpty(), call.name);
      QVERIFY2(end.error == call.thrown, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(_toasts == (call.thrown.isEmpty() ? QStringList() : QStringList{call.thrown}), call.name);
      // "false" is allowed for the QR e-mail, whose result is a bool; the other quiet calls give
      // an empty text.
      if (call.thrown.isEmpty()) QVERIFY2(end.result.isEmpty() || end.result == "false", call.name);
    }
    // Checked once after the loop, as init() started with a new server and the loop does not clear
    // its requests, so this covers all the calls above.
    QVERIFY(_server->requests().isEmpty());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  // Passed to the calls as their first argument; a plain QObject is enough, no widget is needed.
  std::unique_ptr<QObject> _context;
  // Filled by the sink set up in init(). Tests that make several calls clear it before each one or
  // each pair whose toasts they compare.
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstCustomersApi)
#include "tst_customers_api.moc"
