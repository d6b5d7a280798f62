// The purchase orders' REST calls against the fake server, as one table: each call's verb, path
// (ids percent-encoded), body as recorded and toasts, and its result on a 200 with and without
// its record, a 401 and a 500. Then: a create and a receipt that got no answer, nothing sent
// without a store or for a blank order id, and replies of the wrong shape failing as unreadable.
#include "screens/admin/purchase_orders/purchase_orders_api.h"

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

// How a call ended; `result` is the record's id, "n rows" for a list or page, "true"/"false" for
// a flag and "" for none.
struct PoApiCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

QString poApiResultText(const std::optional<PurchaseOrder>& order) { return order ? order->id.toText() : QString(); }
QString poApiResultText(const std::optional<ReplenishmentSuggestion>& suggestion) {
  return suggestion ? suggestion->id : QString();
}
QString poApiResultText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
QString poApiResultText(const QList<PurchaseOrderOption>& rows) { return QStringLiteral("%1 rows").arg(rows.size()); }
QString poApiResultText(const PaginationResponse<PurchaseOrder>& page) {
  return QStringLiteral("%1 rows").arg(page.data ? page.data->size() : 0);
}

template <typename T>
PoApiCallEnd poApiCallEnd(TaskOutcome<T> outcome) {
  PoApiCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.result = poApiResultText(*outcome.value);
  return end;
}

#define PO_API_RUN(...) [](QObject* c) { return poApiCallEnd(awaitTask(__VA_ARGS__)); }

Json poApiPage(Json rows) {
  Json page{{"total", 1}, {"page", 1}, {"last_page", 1}, {"limit", 20}, {"has_next_page", false},
            {"has_previous_page", false}};
  if (!rows.is_null()) page["data"] = std::move(rows);
  return page;
}

struct PoApiCase {
  const char* name;
  QByteArray method;
  QByteArray path;       // below "/admin/7/purchase-orders"
  const char* bodyText;  // as the server recorded it; nullptr: no body
  bool errorToast;       // false: the call is silent
  Json okData;           // a 200 with the record
  QString okResult;
  Json bareData;         // a 200 without it
  QString bareResult;
  QString unauthorizedResult;  // the search fails instead
  std::function<PoApiCallEnd(QObject*)> run;
  QString bareError = {};  // a 200 without the record fails with this, toasted (a create)
};

const char* const kPoApiSearchText =
    R"({"keyword":"soy","page":2,"limit":20,"sort_by":"created_at","order_by":"DESC",)"
    R"("filters":{"status":"Partially Received","start_date":"2026-03-01","end_date":"2026-03-31"}})";
const char* const kPoApiOrderBody =
    R"({"supplier_id":4,"expected_delivery_at":null,"notes":"","items":[{"variant_id":"v1","ordered_quantity":2,)"
    R"("cost_price":"4.2"}]})";
const char* const kPoApiReceiveItems = R"([{"purchase_order_item_id":3,"quantity":2,"cost_price":"4.20"}])";

std::vector<PoApiCase> poApiCases() {
  const Json order{{"purchase_order", Json{{"id", "po/1"}, {"status", "Approved"}}}};
  const Json orderRows = Json::array({Json{{"id", 1}}, Json{{"id", 2}}});
  const Json optionRows = Json::array({Json{{"id", 3}, {"name", "Soy"}}});
  const Json suggestion{{"suggestion", Json{{"id", "s1"}, {"status", "Running"}}}};
  const Json none = Json::object();
  return {
      {"search", "POST", "/search", kPoApiSearchText, true, poApiPage(orderRows), "2 rows", poApiPage(Json()),
       "0 rows", "", PO_API_RUN(PurchaseOrdersApi::search(c, Json::parse(kPoApiSearchText)))},
      {"getById", "GET", "/po%2F1", nullptr, true, order, "po/1", none, "", "",
       PO_API_RUN(PurchaseOrdersApi::getById(c, QStringLiteral("po/1")))},
      {"create", "POST", "", kPoApiOrderBody, true, order, "po/1", none, "", "",
       PO_API_RUN(PurchaseOrdersApi::create(c, Json::parse(kPoApiOrderBody))), PurchaseOrdersApi::kCreatedUnreadable},
      {"update", "PUT", "/12", kPoApiOrderBody, true, order, "po/1", none, "", "",
       PO_API_RUN(PurchaseOrdersApi::update(c, QStringLiteral("12"), Json::parse(kPoApiOrderBody)))},
      {"remove", "DELETE", "/a%20b", nullptr, true, none, "true", Json::array(), "true", "false",
       PO_API_RUN(PurchaseOrdersApi::remove(c, QStringLiteral("a b")))},
      {"approve", "PATCH", "/po%2F1/approve", nullptr, true, order, "po/1", none, "", "",
       PO_API_RUN(PurchaseOrdersApi::approve(c, QStringLiteral("po/1")))},
      {"markOrdered", "PATCH", "/12/order", nullptr, true, order, "po/1", Json{{"purchase_order", "12"}}, "", "",
       PO_API_RUN(PurchaseOrdersApi::markOrdered(c, QStringLiteral("12")))},
      {"receive", "PATCH", "/12/receive", R"({"items":[{"purchase_order_item_id":3,"quantity":2,"cost_price":"4.20"}]})",
       true, order, "true", none, "true", "false",
       PO_API_RUN(PurchaseOrdersApi::receive(c, QStringLiteral("12"), Json::parse(kPoApiReceiveItems)))},
      {"searchVariants", "POST", "/variants/search", R"({"keyword":"soy & co","page":1,"limit":50})", true,
       poApiPage(optionRows), "1 rows", poApiPage(Json()), "0 rows", "0 rows",
       PO_API_RUN(PurchaseOrdersApi::searchVariants(c, QStringLiteral("soy & co")))},
      {"searchSuppliers", "POST", "/suppliers/search", R"({"keyword":"","page":1,"limit":50})", true,
       poApiPage(optionRows), "1 rows", poApiPage(Json()), "0 rows", "0 rows",
       PO_API_RUN(PurchaseOrdersApi::searchSuppliers(c, QString()))},
      {"suggest", "POST", "/suggestions", "{}", true, suggestion, "s1", none, "", "",
       PO_API_RUN(PurchaseOrdersApi::suggest(c, Json::object()))},
      {"suggestion", "GET", "/suggestions/s%2F1", nullptr, false, suggestion, "s1",
       Json{{"suggestion", nullptr}}, "", "", PO_API_RUN(PurchaseOrdersApi::suggestion(c, QStringLiteral("s/1")))},
  };
}

const QByteArray kPoApiPrefix = "/admin/7/purchase-orders";

QByteArray poApiSentText(const RecordedRequest& request) {
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

}  // namespace

class TstPurchaseOrdersApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    selectStore(Json{{"id", 7}});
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

  // Each call against each kind of reply: one request with its verb, path and body; no success
  // toast ever; a 401 ends with the empty result (the search fails); a 500 toasts the server's
  // message (not `suggestion`) and fails with it.
  void eachCallAgainstEachReply_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withRecord");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("200 without the record") << 200 << false;
    QTest::newRow("401") << 401 << false;
    QTest::newRow("500") << 500 << false;
  }
  void eachCallAgainstEachReply() {
    QFETCH(int, status);
    QFETCH(bool, withRecord);
    for (const PoApiCase& call : poApiCases()) {
      const QByteArray path = kPoApiPrefix + call.path;
      const QString name = QString::fromUtf8(call.name);
      Json reply{{"message", status == 200 ? "Saved" : "Boom"}};
      if (status == 200) reply["data"] = withRecord ? call.okData : call.bareData;
      selectStore(Json{{"id", 7}});  // a 401 may sign the session out
      _server->on(call.method, path).reply(status, reply);
      _server->clearRequests();
      _toasts.clear();

      const PoApiCallEnd end = call.run(_context.get());

      QVERIFY2(end.finished, qPrintable(name));
      QVERIFY2(_server->requests().size() == 1, qPrintable(name));
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, qPrintable(name));
      QVERIFY2(sent.path == path, qPrintable(name + ": " + sent.path));
      const QByteArray body = call.bodyText ? QByteArray(call.bodyText) : QByteArray();
      QVERIFY2(poApiSentText(sent) == body, qPrintable(name + ": " + poApiSentText(sent)));

      if (status == 200 && !withRecord && !call.bareError.isEmpty()) {
        // It was made: never an empty answer that invites sending it again.
        QVERIFY2(end.threw && end.error == call.bareError, qPrintable(name + ": " + end.error));
        QVERIFY2(_toasts == QStringList{call.bareError}, qPrintable(name + ": " + _toasts.join(", ")));
      } else if (status == 200) {
        QVERIFY2(!end.threw, qPrintable(name + ": " + end.error));
        QVERIFY2(end.result == (withRecord ? call.okResult : call.bareResult), qPrintable(name + ": " + end.result));
        QVERIFY2(_toasts.isEmpty(), qPrintable(name + ": " + _toasts.join(", ")));
      } else if (status == 401) {
        const bool isSearch = call.path == "/search";
        QVERIFY2(end.threw == isSearch, qPrintable(name + ": " + end.error));
        if (isSearch) QVERIFY2(end.error == api_messages::kSessionExpired, qPrintable(name));
        else QVERIFY2(end.result == call.unauthorizedResult, qPrintable(name + ": " + end.result));
        // The session text at most (once per expiry), never the server's own.
        QVERIFY2(_toasts.isEmpty() || _toasts == QStringList{api_messages::kSessionExpired},
                 qPrintable(name + ": " + _toasts.join(", ")));
        if (!call.errorToast) QVERIFY2(_toasts.isEmpty(), qPrintable(name));
      } else {
        QVERIFY2(end.threw && end.error == QStringLiteral("Boom"), qPrintable(name + ": " + end.error));
        QVERIFY2(_toasts == (call.errorToast ? QStringList{"Boom"} : QStringList()), qPrintable(name));
      }
    }
  }

  // A create and a receipt are sent once: a connection closed after sending is not replayed and
  // fails as OutcomeUnknown with "may have been recorded"; an update (a whole replacement) is not
  // such a call.
  void submitsWithoutAnAnswer() {
    _server->on("POST", kPoApiPrefix).closeBeforeReply();
    _server->on("PATCH", kPoApiPrefix + "/12/receive").closeBeforeReply();
    for (const auto& [name, run] : std::vector<std::pair<QString, std::function<PoApiCallEnd(QObject*)>>>{
             {"create", PO_API_RUN(PurchaseOrdersApi::create(c, Json::parse(kPoApiOrderBody)))},
             {"receive", PO_API_RUN(PurchaseOrdersApi::receive(c, QStringLiteral("12"), Json::parse(kPoApiReceiveItems)))}}) {
      _toasts.clear();
      _server->clearRequests();
      const PoApiCallEnd end = run(_context.get());
      QVERIFY2(end.finished && end.threw && end.error == api_messages::kMayHaveBeenRecorded, qPrintable(name + ": " + end.error));
      QVERIFY2(_toasts == QStringList{api_messages::kMayHaveBeenRecorded}, qPrintable(name));
      QVERIFY2(_server->requests().size() == 1, qPrintable(name));
    }
  }

  // Without a store (none, or a blank id) nothing goes out: the option searches give the empty
  // list, getById none, the rest fail with "No store selected" as their error toast.
  void withoutStoreNothingIsSent() {
    for (const Json& store : {Json{{"id", " "}}, Json{{"id", nullptr}}}) {
      selectStore(store);
      for (const PoApiCase& call : poApiCases()) {
        const QString name = QString::fromUtf8(call.name);
        _toasts.clear();
        const PoApiCallEnd end = call.run(_context.get());
        QVERIFY2(end.finished, qPrintable(name));
        const bool answersEmpty = name == QStringLiteral("searchVariants") ||
                                  name == QStringLiteral("searchSuppliers") || name == QStringLiteral("getById");
        if (answersEmpty) {
          QVERIFY2(!end.threw && end.result == call.unauthorizedResult, qPrintable(name + ": " + end.error));
          QVERIFY2(_toasts.isEmpty(), qPrintable(name));
        } else {
          QVERIFY2(end.threw && end.error == PurchaseOrdersApi::kNoStoreSelected, qPrintable(name + ": " + end.error));
          QVERIFY2(_toasts == (call.errorToast ? QStringList{PurchaseOrdersApi::kNoStoreSelected} : QStringList()),
                   qPrintable(name));
        }
      }
    }
    QVERIFY(_server->requests().isEmpty());
  }

  // A blank order id would address the collection: nothing is sent; getById gives none, the
  // others fail with their toast.
  void blankOrderIdIsRefused() {
    const QString blank = QStringLiteral("  ");
    auto got = poApiCallEnd(awaitTask(PurchaseOrdersApi::getById(_context.get(), blank)));
    QVERIFY(got.finished && !got.threw && got.result.isEmpty());
    QVERIFY(_toasts.isEmpty());
    const std::vector<PoApiCallEnd> refused{
        poApiCallEnd(awaitTask(PurchaseOrdersApi::remove(_context.get(), blank))),
        poApiCallEnd(awaitTask(PurchaseOrdersApi::approve(_context.get(), QString()))),
        poApiCallEnd(awaitTask(PurchaseOrdersApi::update(_context.get(), blank, Json::object()))),
        poApiCallEnd(awaitTask(PurchaseOrdersApi::receive(_context.get(), blank, Json::array()))),
    };
    for (const PoApiCallEnd& end : refused)
      QVERIFY(end.finished && end.threw && end.error == PurchaseOrdersApi::kNoPurchaseOrderSelected);
    QCOMPARE(_toasts, QStringList(4, PurchaseOrdersApi::kNoPurchaseOrderSelected));
    QVERIFY(_server->requests().isEmpty());
  }

  // A reply of the wrong shape fails with the unreadable text (toasted unless the call is silent),
  // never as an empty page, list or suggestion.
  void unreadableRepliesFail_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("toasted");
    QTest::newRow("page a list") << QByteArray("POST") << QByteArray("/search") << QByteArray(R"([{"id":1}])")
                                 << true;
    QTest::newRow("page without total") << QByteArray("POST") << QByteArray("/search")
                                        << QByteArray(R"({"data":[]})") << true;
    QTest::newRow("option page a text") << QByteArray("POST") << QByteArray("/variants/search")
                                        << QByteArray(R"("rows")") << true;
    QTest::newRow("option rows not objects") << QByteArray("POST") << QByteArray("/suppliers/search")
                                             << QByteArray::fromStdString(poApiPage(Json::array({1})).dump()) << true;
    QTest::newRow("plan lines a text") << QByteArray("POST") << QByteArray("/suggestions")
                                       << QByteArray(R"({"suggestion":{"id":"s1","plan":{"lines":"x"}}})") << true;
    QTest::newRow("silent poll, lines not objects")
        << QByteArray("GET") << QByteArray("/suggestions/s1")
        << QByteArray(R"({"suggestion":{"id":"s1","plan":{"lines":[{},2]}}})") << false;
  }
  void unreadableRepliesFail() {
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, data);
    QFETCH(bool, toasted);
    _server->on(method, kPoApiPrefix + path).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    PoApiCallEnd end;
    QObject* c = _context.get();
    if (path == "/search") end = poApiCallEnd(awaitTask(PurchaseOrdersApi::search(c, Json::object())));
    else if (path == "/variants/search") end = poApiCallEnd(awaitTask(PurchaseOrdersApi::searchVariants(c, QStringLiteral("a"))));
    else if (path == "/suppliers/search") end = poApiCallEnd(awaitTask(PurchaseOrdersApi::searchSuppliers(c, QStringLiteral("a"))));
    else if (path == "/suggestions") end = poApiCallEnd(awaitTask(PurchaseOrdersApi::suggest(c, Json::object())));
    else end = poApiCallEnd(awaitTask(PurchaseOrdersApi::suggestion(c, QStringLiteral("s1"))));
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, PurchaseOrdersApi::kUnreadableReply);
    QCOMPARE(_toasts, toasted ? QStringList{PurchaseOrdersApi::kUnreadableReply} : QStringList());
  }

 private:
  void selectStore(const Json& store) { _env->auth().setSelectedStore(Store::fromJson(store), false); }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstPurchaseOrdersApi)
#include "tst_purchase_orders_api.moc"
