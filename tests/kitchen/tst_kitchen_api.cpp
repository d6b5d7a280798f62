// The kitchen REST calls against the fake server: verb, path (ids percent-encoded), body text and
// toasts of each; the order read bare or under "order"; failures, a 401, unreadable replies and no
// store.
#include "screens/admin/kitchen/kitchen_api.h"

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

// The 7 must match the store id that init and failuresAndSignOut select, because each expected
// path is this prefix plus a call's own path.
const QByteArray kKitchenPrefix = "/admin/7/kitchen/";

// One shape for the end of a call, whether it returns an order or a page, so that a single table
// can hold both kinds and the tests compare plain text.
struct KitchenCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;  // the order's id, or the page's first row's
};

QString kitchenResultText(const Order& order) { return order.id.toText(); }
// A page without rows gives "empty page" rather than an empty string, so it can't pass for the
// expected "41" and shows up by name in the failure text.
QString kitchenResultText(const PaginationResponse<Order>& page) {
  return page.data && !page.data->isEmpty() ? page.data->first().id.toText() : QStringLiteral("empty page");
}

template <typename T>
KitchenCallEnd kitchenCallEnd(TaskOutcome<T> outcome) {
  // Both texts start empty and at most one is filled below: the error wins over a value, and a
  // call that ended with neither leaves both empty.
  KitchenCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.result = kitchenResultText(*outcome.value);
  return end;
}

// The argument must name the lambda's parameter `c`. The call is made when the lambda runs, not
// when the table is built, and nothing is captured, so the expression can't use local variables.
#define KITCHEN_API_RUN(...) [](QObject* c) { return kitchenCallEnd(awaitTask(__VA_ARGS__)); }

struct KitchenCallCase {
  const char* name;
  QByteArray method;
  QByteArray path;  // below "/admin/7/kitchen/", as sent
  // Null means the request must carry no body at all, which differs from "{}", the empty object
  // the two completes send.
  const char* bodyText;
  bool successToast;
  // Goes under "data" in the 200 reply.
  Json okData;
  QString unauthorized;  // what a 401 fails with
  std::function<KitchenCallEnd(QObject*)> run;
};

const Json kKitchenOrder{{"id", 41}, {"reference", "ORD-41"}, {"items", Json::array({Json{{"id", 5}, {"quantity", 1}}})}};
// Serves twice: parsed as the argument of both searches and as the body expected on the wire.
const char* const kKitchenSearchText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"ASC","filters":{"today_only":true}})";

// The order of the entries matters: unreadableRepliesFailWithAToast_data picks calls by index, 0
// and 1 for the searches, 2 for the read, 3 and 4 for the completes. Insert a new call at the end
// or renumber those rows.
std::vector<KitchenCallCase> kitchenCallCases() {
  const Json page{{"data", Json::array({kKitchenOrder})}, {"total", 1}, {"page", 1}, {"last_page", 1},
                  {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}};
  const Json wrapped{{"order", kKitchenOrder}};
  const QString expired = api_messages::kSessionExpired;
  return {
      {"searchPendingOrders", "POST", "orders/search/pending", kKitchenSearchText, false, page, expired,
       KITCHEN_API_RUN(KitchenApi::searchPendingOrders(c, Json::parse(kKitchenSearchText)))},
      {"searchCompletedOrders", "POST", "orders/search/completed", kKitchenSearchText, false, page, expired,
       KITCHEN_API_RUN(KitchenApi::searchCompletedOrders(c, Json::parse(kKitchenSearchText)))},
      {"getOrderById (id with a slash)", "GET", "orders/12%2F3", nullptr, false, wrapped, KitchenApi::kOrderNotFetched,
       KITCHEN_API_RUN(KitchenApi::getOrderById(c, QStringLiteral("12/3")))},
      {"completeOrderItem (bare order)", "POST", "orders/41/items/5/complete", "{}", true, kKitchenOrder,
       KitchenApi::kOrderNotFetched, KITCHEN_API_RUN(KitchenApi::completeOrderItem(c, QStringLiteral("41"), QStringLiteral("5")))},
      {"completeOrder (null \"order\": the data)", "POST", "orders/41/complete", "{}", true,
       [] {
         // The order's fields stay at the top level beside a null "order", so reading "41" from it
         // proves that null counts as absent and the data itself is read.
         Json data = kKitchenOrder;
         data["order"] = nullptr;
         return data;
       }(),
       KitchenApi::kOrderNotFetched, KITCHEN_API_RUN(KitchenApi::completeOrder(c, QStringLiteral("41")))},
  };
}

}  // namespace

class TstKitchenApi : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row, so requests, replies and toasts
  // never carry over between them.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    // The sink captures this object, so cleanup replaces it with an empty one before the members
    // are torn down.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One request each; the reply read; the server's message toasted by the two completes only.
  void eachCallSendsItsRequestAndReadsTheReply() {
    for (const KitchenCallCase& call : kitchenCallCases()) {
      const QByteArray path = kKitchenPrefix + call.path;
      _server->on(call.method, path).reply(200, Json{{"message", "Done"}, {"data", call.okData}});
      // Leaves only this call's request, so that the size check below counts one per loop pass.
      _server->clearRequests();
      _toasts.clear();
      const KitchenCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      // The id comes from the reply, not the argument: getOrderById asks for "12/3" and must still
      // end with 41.
      QVERIFY2(end.result == QStringLiteral("41"), qPrintable(QString(call.name) + ": " + end.result));
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      // The path is compared in its encoded form. The id "12/3" has to arrive as "orders/12%2F3";
      // a raw slash would split it into two segments.
      QVERIFY2(sent.method == call.method && sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      // Both sides go through parse and dump, so spacing in the literal doesn't matter, but a
      // missing, extra or different value does.
      const QByteArray expected = call.bodyText ? QByteArray::fromStdString(Json::parse(call.bodyText).dump()) : QByteArray();
      const QByteArray text = sent.body.isEmpty() ? QByteArray() : QByteArray::fromStdString(sent.json().dump());
      QVERIFY2(text == expected, (QByteArray(call.name) + ": " + sent.body).constData());
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Done"} : QStringList()),
               qPrintable(QString(call.name) + ": " + _toasts.join('|')));
    }
  }

  // A failure toasts the server's message once and fails with it; a 401 fails every call (never
  // an empty page or order).
  void failuresAndSignOut() {
    for (const KitchenCallCase& call : kitchenCallCases()) {
      _server->on(call.method, kKitchenPrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const KitchenCallEnd failed = call.run(_context.get());
      QVERIFY2(failed.finished && failed.threw && failed.error == QStringLiteral("Boom"), call.name);
      QVERIFY2(_toasts == QStringList{"Boom"}, call.name);

      // The call needs a selected store to reach the server; without one it would end with
      // kNoStoreSelected instead of the 401.
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
      _server->on(call.method, kKitchenPrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const KitchenCallEnd signedOut = call.run(_context.get());
      QVERIFY2(signedOut.finished && signedOut.threw, call.name);
      // The searches fail with the session text, while the other three calls turn a 401 into
      // kOrderNotFetched.
      QVERIFY2(signedOut.error == call.unauthorized, qPrintable(QString(call.name) + ": " + signedOut.error));
    }
  }

  // A reply that cannot be read fails with one error toast: a read's own text, an accepted
  // complete's "recorded" text.
  void unreadableRepliesFailWithAToast_data() {
    QTest::addColumn<QByteArray>("data");
    // Index into kitchenCallCases().
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("text");
    // A read asks again; a complete the server accepted says it was done.
    const QString readAgain = KitchenApi::kUnreadableReply;
    const QString done = api_messages::kRecordedUnreadable;
    QTest::newRow("page not an object") << QByteArray("[1,2]") << 0 << readAgain;
    QTest::newRow("page rows not a list") << QByteArray(R"({"data":"rows"})") << 1 << readAgain;
    QTest::newRow("order is text") << QByteArray(R"({"order":"41"})") << 2 << readAgain;
    QTest::newRow("complete's order a list") << QByteArray("[]") << 3 << done;
    // The wrapper and the id are fine here; only "items" is text instead of a list, so the failure
    // comes from decoding the order's content.
    QTest::newRow("complete's line of a wrong type") << QByteArray(R"({"order":{"id":41,"items":"none"}})") << 4 << done;
  }
  void unreadableRepliesFailWithAToast() {
    QFETCH(QByteArray, data);
    QFETCH(int, call);
    QFETCH(QString, text);
    const KitchenCallCase shape = kitchenCallCases().at(size_t(call));
    // Each row is valid JSON sent with status 200, so what fails is the shape of the data, not the
    // transport or the parsing.
    _server->on(shape.method, kKitchenPrefix + shape.path).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    const KitchenCallEnd end = shape.run(_context.get());
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, text);
    // Comparing the whole list also rules out a second toast, such as a success message beside the
    // error.
    QCOMPARE(_toasts, QStringList{text});
  }

  // Without a store nothing goes out.
  void noStoreSendsNothing() {
    _env->auth().clearSelectedStore();
    for (const KitchenCallCase& call : kitchenCallCases()) {
      _toasts.clear();
      const KitchenCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && end.threw && end.error == KitchenApi::kNoStoreSelected, call.name);
      QVERIFY2(_toasts == QStringList{KitchenApi::kNoStoreSelected}, call.name);
    }
    // Counted once after the loop: the server is new for this test, so zero covers all the calls.
    QCOMPARE(_server->requests().size(), 0);
  }

  // A blank order or line id is never sent as a path ("orders//complete").
  void blankIdsSendNothing() {
    // Both an empty id and a lone space count as blank. completeOrderItem is tried with each of
    // its two ids blank while the other is valid, so one check can't hide the other.
    const std::vector<std::function<KitchenCallEnd(QObject*)>> calls{
        KITCHEN_API_RUN(KitchenApi::getOrderById(c, QStringLiteral(" "))),
        KITCHEN_API_RUN(KitchenApi::completeOrder(c, QString())),
        KITCHEN_API_RUN(KitchenApi::completeOrderItem(c, QString(), QStringLiteral("5"))),
        KITCHEN_API_RUN(KitchenApi::completeOrderItem(c, QStringLiteral("41"), QStringLiteral(" ")))};
    for (const auto& run : calls) {
      _toasts.clear();
      const KitchenCallEnd end = run(_context.get());
      QVERIFY(end.finished && end.threw);
      QCOMPARE(end.error, KitchenApi::kOrderNotFetched);
      QCOMPARE(_toasts, QStringList{KitchenApi::kOrderNotFetched});
    }
    QCOMPARE(_server->requests().size(), 0);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  // Filled by the sink from init, in the order the messages arrive; the loops clear it before a
  // call whose toasts they compare.
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstKitchenApi)
#include "tst_kitchen_api.moc"
