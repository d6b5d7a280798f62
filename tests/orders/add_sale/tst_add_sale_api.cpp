// The requests of a sale recorded from a receipt against the fake server: verb, path and body text
// of each (key order, the amount paid to cents and prices as held, optional keys left out), the toasts, how the answers are
// read (a number request id as text, wrapped or bare records, a customers "data" that is no list),
// failures, the 401 and the missing store.
#include "screens/admin/orders/add_sale/add_sale_api.h"

#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/orders/orders_api.h"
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

// How a call ended; `result` is what it gave as text: ids joined by ",", a request id, "rejected",
// "no id", or empty for none and an empty list.
struct AddSaleCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

QString addSaleResultText(const ScanRequestResult& r) {
  if (r.rejected) return QStringLiteral("rejected");
  return r.requestId.value_or(QStringLiteral("no id"));
}
template <typename T>
QString addSaleResultText(const std::optional<T>& record) {
  return record ? record->id.toText() : QString();
}
template <typename T>
QString addSaleResultText(const QList<T>& rows) {
  QStringList ids;
  for (const T& row : rows) ids << row.id.toText();
  return ids.join(QLatin1Char(','));
}

template <typename T>
AddSaleCallEnd addSaleCallEnd(TaskOutcome<T> outcome) {
  AddSaleCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) {
    end.error = thrownMessage(outcome.error);
  } else if (outcome.value) {
    end.result = addSaleResultText(*outcome.value);
  }
  return end;
}

#define ADD_SALE_RUN(...) [](QObject* c) { return addSaleCallEnd(awaitTask(__VA_ARGS__)); }

// What a call gives when no answer could be had: `thrown` (null: it does not throw) and `result`.
struct AddSaleNoAnswer {
  const char* thrown;
  const char* result;
};

struct AddSaleCallCase {
  const char* name;
  QByteArray path;  // below "/admin/7/orders", as sent
  const char* bodyText;
  bool successToast;
  Json okData;
  QString okResult;
  AddSaleNoAnswer unauthorized;
  AddSaleNoAnswer noStore;
  bool noStoreToast;
  std::function<AddSaleCallEnd(QObject*)> run;
};

const QByteArray kAddSalePrefix = "/admin/7/orders";

QList<AddSaleLine> addSaleLines() {
  // 19.999 and 0.1 + 0.2 as a review may sum them: each unit price goes out as held, never taken
  // to cents; only the amount paid is.
  return {AddSaleLine{Id::ofInteger(8), 2, 19.999}, AddSaleLine{Id::ofText(QStringLiteral("v-2")), 1.5, 0.1 + 0.2}};
}

std::vector<AddSaleCallCase> addSaleCallCases() {
  static const std::string expired = api_messages::kSessionExpired.toStdString();
  static const std::string noStore = AddSaleApi::kNoStoreSelected.toStdString();
  const AddSaleNoAnswer none{nullptr, ""};
  const Json page{{"data", Json::array({Json{{"id", 8}, {"name", "1.5 L"}}, Json{{"id", 9}, {"name", "330 ml"}}})},
                  {"total", 2}, {"page", 2}, {"last_page", 2}, {"limit", 20}, {"has_next_page", false},
                  {"has_previous_page", true}};
  const Json order{{"id", 41}, {"reference", "ORD-41"}, {"total", 40.3}};
  return {
      {"requestScan (a number request id, notes trimmed)", "/sale-documents/scan",
       R"({"image_base64":"QUJD","mime_type":"image/png","prompt":"skip the delivery line"})", false,
       Json{{"request_id", 77}}, "77", {nullptr, "rejected"}, {nullptr, "rejected"}, true,
       ADD_SALE_RUN(AddSaleApi::requestScan(c, QStringLiteral("QUJD"), QStringLiteral("image/png"),
                                            QStringLiteral("  skip the delivery line ")))},
      {"requestScan (blank notes: no prompt; no request id)", "/sale-documents/scan",
       R"({"image_base64":"QUJD","mime_type":"image/jpeg"})", false, Json{{"status", "queued"}}, "no id",
       {nullptr, "rejected"}, {nullptr, "rejected"}, true,
       ADD_SALE_RUN(AddSaleApi::requestScan(c, QStringLiteral("QUJD"), QStringLiteral("image/jpeg"),
                                            QStringLiteral("   ")))},
      {"searchCatalog (keyword unchanged)", "/products/search",
       R"({"keyword":" Cola ","page":2,"limit":20,"sort_by":"name","order_by":"ASC"})", false, page, "8,9",
       {expired.c_str(), ""}, {noStore.c_str(), ""}, true,
       ADD_SALE_RUN(AddSaleApi::searchCatalog(c, QStringLiteral(" Cola "), 2))},
      {"searchCustomers (keyword trimmed, entries that are no object skipped)", "/customers/search",
       R"({"keyword":"Ana","page":1,"limit":20})", false,
       Json{{"data", Json::array({Json{{"id", 5}, {"name", "Ana"}}, 7, "x", Json{{"id", 6}}})}}, "5,6", none, none,
       false, ADD_SALE_RUN(AddSaleApi::searchCustomers(c, QStringLiteral("  Ana ")))},
      {"createCustomer (the caller's body; wrapped)", "/customers", R"({"name":"Ana Cruz","phone":"0917"})", true,
       Json{{"customer", Json{{"id", 12}, {"name", "Ana Cruz"}}}}, "12", none, none, true,
       ADD_SALE_RUN(AddSaleApi::createCustomer(c, Json{{"name", "Ana Cruz"}, {"phone", "0917"}}))},
      {"createOrder (every key; prices as held, the amount paid in cents; bare)", "",
       R"({"items":[{"variant_id":8,"quantity":2.0,"price":19.999},{"variant_id":"v-2","quantity":1.5,"price":0.30000000000000004}],)"
       R"("payment_method":"GCash","amount_paid":40.3,"customer_id":9,"payment_reference":"R-1"})",
       true, order, "41", none, none, true,
       ADD_SALE_RUN(AddSaleApi::createOrder(c, Id::ofInteger(9), addSaleLines(), QStringLiteral("GCash"),
                                            QStringLiteral("  R-1 "), 40.2999999))},
      {"createOrder (no customer, blank reference; wrapped)", "",
       R"({"items":[{"variant_id":8,"quantity":2.0,"price":19.999},{"variant_id":"v-2","quantity":1.5,"price":0.30000000000000004}],)"
       R"("payment_method":"Cash","amount_paid":0.3})",
       true, Json{{"order", order}}, "41", none, none, true,
       ADD_SALE_RUN(AddSaleApi::createOrder(c, Id(), addSaleLines(), QStringLiteral("Cash"), QStringLiteral("  "),
                                            0.1 + 0.2))},
  };
}

QByteArray addSaleExpectedText(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

}  // namespace

class TstAddSaleApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
    _toasts.clear();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // One POST each under the store's orders with its exact body text; the answer read; the
  // server's message toasted after the two creations only.
  void eachCallSendsItsBodyAndReadsTheAnswer() {
    for (const AddSaleCallCase& call : addSaleCallCases()) {
      const QByteArray path = kAddSalePrefix + call.path;
      _server->on("POST", path).reply(200, Json{{"message", "Done"}, {"data", call.okData}});
      _server->clearRequests();
      _toasts.clear();
      const AddSaleCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished && !end.threw, qPrintable(QString(call.name) + ": " + end.error));
      QVERIFY2(end.result == call.okResult, qPrintable(QString(call.name) + ": " + end.result));
      QVERIFY2(_server->requests().size() == 1, call.name);
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == "POST" && sent.path == path, (QByteArray(call.name) + ": " + sent.path).constData());
      QVERIFY2(QByteArray::fromStdString(sent.json().dump()) == addSaleExpectedText(call.bodyText),
               (QByteArray(call.name) + ": " + sent.body).constData());
      QVERIFY2(_toasts == (call.successToast ? QStringList{"Done"} : QStringList()),
               qPrintable(QString(call.name) + ": " + _toasts.join('|')));
    }
  }

  // A failure toasts the server's message once: the upload answers rejected, the others throw it.
  void failuresToastTheServerMessage() {
    for (const AddSaleCallCase& call : addSaleCallCases()) {
      _server->on("POST", kAddSalePrefix + call.path).reply(500, Json{{"message", "Boom"}});
      _toasts.clear();
      const AddSaleCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      const bool upload = call.path == "/sale-documents/scan";
      QVERIFY2(end.threw == !upload, call.name);
      QVERIFY2(upload ? end.result == QStringLiteral("rejected") : end.error == QStringLiteral("Boom"), call.name);
      QVERIFY2(_toasts == QStringList{"Boom"}, qPrintable(QString(call.name) + ": " + _toasts.join('|')));
    }
  }

  // A 401: the upload is rejected, the catalogue search fails, the customer search is empty and
  // the creations give none.
  void unauthorizedEndsAsEachCallSays() {
    for (const AddSaleCallCase& call : addSaleCallCases()) {
      // Each call signs the user out; select the store again for the next.
      _env->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}}), false);
      _server->on("POST", kAddSalePrefix + call.path).reply(401, Json{{"message", "Unauthenticated"}});
      const AddSaleCallEnd end = call.run(_context.get());
      QVERIFY2(end.finished, call.name);
      QVERIFY2(end.threw == bool(call.unauthorized.thrown), call.name);
      if (call.unauthorized.thrown) {
        QVERIFY2(end.error == QString::fromUtf8(call.unauthorized.thrown), qPrintable(QString(call.name) + ": " + end.error));
      } else {
        QVERIFY2(end.result == QString::fromUtf8(call.unauthorized.result), qPrintable(QString(call.name) + ": " + end.result));
      }
    }
  }

  // Without a store (or with a blank one) nothing goes out: "No store selected" is said (but by
  // the customer search, which is empty) and each call ends with its empty answer.
  void withoutStoreNothingIsSent() {
    for (const Json& store : {Json(), Json{{"id", "  "}}}) {
      if (store.is_null()) {
        _env->auth().clearSelectedStore();
      } else {
        _env->auth().setSelectedStore(Store::fromJson(store), false);
      }
      QVERIFY(!AddSaleApi::_path());
      for (const AddSaleCallCase& call : addSaleCallCases()) {
        _toasts.clear();
        const AddSaleCallEnd end = call.run(_context.get());
        QVERIFY2(end.finished, call.name);
        QVERIFY2(end.threw == bool(call.noStore.thrown), call.name);
        if (call.noStore.thrown) {
          QVERIFY2(end.error == QString::fromUtf8(call.noStore.thrown), call.name);
        } else {
          QVERIFY2(end.result == QString::fromUtf8(call.noStore.result), qPrintable(QString(call.name) + ": " + end.result));
        }
        QVERIFY2(_toasts == (call.noStoreToast ? QStringList{AddSaleApi::kNoStoreSelected} : QStringList()),
                 qPrintable(QString(call.name) + ": " + _toasts.join('|')));
      }
    }
    QVERIFY(_server->requests().isEmpty());
  }

  // Answers of other shapes: a sale accepted without an order it can read (none, no object, no
  // id) was booked: it fails as such, with the one toast that says so (not "Done"). A customer
  // that is no object gives none; a customers "data" that is no list, and a catalogue page that is
  // no object, cannot be read: one toast, and the call fails rather than passing for an empty list.
  void answersOfOtherShapes() {
    for (const Json& data : {Json(), Json("created"), Json::array(), Json{{"order", 41}}, Json{{"order", Json{{"total", 5}}}}}) {
      _toasts.clear();
      _server->on("POST", kAddSalePrefix).reply(201, Json{{"message", "Done"}, {"data", data}});
      const AddSaleCallEnd end = ADD_SALE_RUN(AddSaleApi::createOrder(c, Id(), addSaleLines(), QStringLiteral("Cash"),
                                                                      QString(), 40.3))(_context.get());
      QVERIFY2(end.finished && end.threw && end.error == AddSaleApi::kSaleUnreadable, data.dump().c_str());
      QVERIFY2(_toasts == QStringList{AddSaleApi::kSaleUnreadable}, qPrintable(_toasts.join('|')));
    }
    _server->on("POST", kAddSalePrefix + "/customers").reply(201, Json{{"data", Json{{"customer", "Ana"}}}});
    const AddSaleCallEnd customer =
        ADD_SALE_RUN(AddSaleApi::createCustomer(c, Json{{"name", "Ana"}}))(_context.get());
    QVERIFY(customer.finished && !customer.threw && customer.result.isEmpty());

    _toasts.clear();
    _server->on("POST", kAddSalePrefix + "/customers/search").reply(200, Json{{"data", Json{{"data", Json{{"id", 5}}}}}});
    const AddSaleCallEnd customers = ADD_SALE_RUN(AddSaleApi::searchCustomers(c, QStringLiteral("Ana")))(_context.get());
    QVERIFY(customers.finished && customers.threw);
    QCOMPARE(_toasts, QStringList{OrdersApi::kUnreadableReply});
    _server->on("POST", kAddSalePrefix + "/customers/search").reply(200, Json{{"data", Json::object()}});
    const AddSaleCallEnd noList = ADD_SALE_RUN(AddSaleApi::searchCustomers(c, QStringLiteral("Ana")))(_context.get());
    QVERIFY(noList.finished && !noList.threw && noList.result.isEmpty());

    _toasts.clear();
    _server->on("POST", kAddSalePrefix + "/products/search").reply(200, Json{{"data", Json::array()}});
    const AddSaleCallEnd catalog = ADD_SALE_RUN(AddSaleApi::searchCatalog(c, QString(), 1))(_context.get());
    QVERIFY(catalog.finished && catalog.threw);
    QCOMPARE(catalog.error, AddSaleApi::kUnreadableReply);
    QCOMPARE(_toasts, QStringList{AddSaleApi::kUnreadableReply});
  }

  // The socket's result: its "result" object decoded; a missing or other "result" gives none.
  void documentOfTheSocketResult() {
    const Json items = Json::array({Json{{"name", "Cola 1.5 L"}, {"quantity", 2}, {"variant_id", 8}}});
    const std::optional<ScannedDocument> read =
        AddSaleApi::documentFrom(Json{{"request_id", "r1"}, {"result", Json{{"items", items}}}});
    QVERIFY(read);
    QCOMPARE(int(read->items.size()), 1);
    QCOMPARE(read->items[0].variantId, Id::ofInteger(8));
    QVERIFY(!AddSaleApi::documentFrom(Json{{"request_id", "r1"}}));
    QVERIFY(!AddSaleApi::documentFrom(Json{{"request_id", "r1"}, {"result", "done"}}));
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstAddSaleApi)
#include "tst_add_sale_api.moc"
