// The suppliers' REST calls against the fake server, as one table: each call's verb, path (ids
// percent-encoded), body as recorded and toasts, and its result on a 200 with and without the
// supplier, a 401 and a 500. Then the write bodies, nothing sent without a store or for a blank
// id, and pages of the wrong shape failing as unreadable.
#include "screens/admin/suppliers/suppliers_api.h"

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

// How a call ended; `result` is "<id>|<name>" for a supplier, "n rows" for a page, "true"/"false"
// for a flag and "" for none.
struct SupApiCallEnd {
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

QString supApiResultText(const std::optional<SupplierDetail>& supplier) {
  return supplier ? supplier->id.toText() + u'|' + supplier->name.value_or(QStringLiteral("none")) : QString();
}
QString supApiResultText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }
template <typename T>
QString supApiResultText(const PaginationResponse<T>& page) {
  return QStringLiteral("%1 rows").arg(page.data ? page.data->size() : 0);
}

template <typename T>
SupApiCallEnd supApiCallEnd(TaskOutcome<T> outcome) {
  SupApiCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.result = supApiResultText(*outcome.value);
  return end;
}

#define SUP_API_RUN(...) [](QObject* c) { return supApiCallEnd(awaitTask(__VA_ARGS__)); }

Json supApiPage(Json rows) {
  Json page{{"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 20}, {"has_next_page", false},
            {"has_previous_page", false}};
  if (!rows.is_null()) page["data"] = std::move(rows);
  return page;
}

struct SupApiCase {
  const char* name;
  QByteArray method;
  QByteArray path;       // the whole path below the API base
  const char* bodyText;  // as the server recorded it; nullptr: no body
  bool write;            // writes keep the success toast
  Json okData;           // a 200 with the supplier (or the page)
  QString okResult;
  Json bareData;         // a 200 without it
  QString bareResult;
  QString unauthorizedResult;  // the searches fail instead
  std::function<SupApiCallEnd(QObject*)> run;
};

const char* const kSupApiSearchText =
    R"({"keyword":"acme","page":2,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"is_deleted":false}})";
const char* const kSupApiReceiptsText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"received_at","order_by":"DESC","supplier_id":4})";

std::vector<SupApiCase> supApiCases() {
  const Json supplier{{"id", "s/1"}, {"name", "Acme"}};
  const Json wrapped{{"supplier", supplier}};
  const Json rows = Json::array({Json{{"id", 1}}, Json{{"id", 2}}});
  return {
      {"search", "POST", "/admin/7/suppliers/search", kSupApiSearchText, false, supApiPage(rows), "2 rows",
       supApiPage(Json()), "0 rows", "", SUP_API_RUN(SuppliersApi::search(c, Json::parse(kSupApiSearchText)))},
      {"getById", "GET", "/admin/7/suppliers/s%2F1", nullptr, false, supplier, "s/1|Acme", Json(), "", "",
       SUP_API_RUN(SuppliersApi::getById(c, QStringLiteral("s/1")))},
      // The server took it without echoing it: the entered values come back, without an id.
      {"create", "POST", "/admin/7/suppliers", R"({"name":"Acme","phone":"0917"})", true, wrapped, "s/1|Acme",
       Json::object(), "|Acme", "",
       SUP_API_RUN(SuppliersApi::create(c, QStringLiteral(" Acme "), QStringLiteral("  "), QStringLiteral(" 0917"),
                                        QString()))},
      {"update", "PUT", "/admin/7/suppliers/a%20b", R"({"name":"Acme","email":null,"phone":null,"address":"Main St"})",
       true, wrapped, "s/1|Acme", Json(), "", "",
       SUP_API_RUN(SuppliersApi::update(c, QStringLiteral("a b"), QStringLiteral("Acme "), std::nullopt,
                                        QStringLiteral("  "), QStringLiteral(" Main St ")))},
      {"remove", "DELETE", "/admin/7/suppliers/12", nullptr, true, Json::object(), "true", Json(), "true", "false",
       SUP_API_RUN(SuppliersApi::remove(c, QStringLiteral("12")))},
      {"searchGoodsReceipts", "POST", "/admin/7/inventory/goods-receipts/search", kSupApiReceiptsText, false,
       supApiPage(rows), "2 rows", supApiPage(Json()), "0 rows", "",
       SUP_API_RUN(SuppliersApi::searchGoodsReceipts(c, Json::parse(kSupApiReceiptsText)))},
  };
}

QByteArray supApiSentText(const RecordedRequest& request) {
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

}  // namespace

class TstSuppliersApi : public QObject {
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

  // Each call against each kind of reply: one request with its verb, path and body; the success
  // toast only for writes; a 401 ends with none or false (the searches fail); a 500 toasts the
  // server's message and fails with it.
  void eachCallAgainstEachReply_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withRecord");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("200 without the supplier") << 200 << false;
    QTest::newRow("401") << 401 << false;
    QTest::newRow("500") << 500 << false;
  }
  void eachCallAgainstEachReply() {
    QFETCH(int, status);
    QFETCH(bool, withRecord);
    for (const SupApiCase& call : supApiCases()) {
      const QString name = QString::fromUtf8(call.name);
      Json reply{{"message", status == 200 ? "Saved" : "Boom"}};
      if (status == 200) reply["data"] = withRecord ? call.okData : call.bareData;
      selectStore(Json{{"id", 7}});  // a 401 may sign the session out
      _server->on(call.method, call.path).reply(status, reply);
      _server->clearRequests();
      _toasts.clear();

      const SupApiCallEnd end = call.run(_context.get());

      QVERIFY2(end.finished, qPrintable(name));
      QVERIFY2(_server->requests().size() == 1, qPrintable(name));
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, qPrintable(name));
      QVERIFY2(sent.path == call.path, qPrintable(name + ": " + sent.path));
      const QByteArray body = call.bodyText ? QByteArray(call.bodyText) : QByteArray();
      QVERIFY2(supApiSentText(sent) == body, qPrintable(name + ": " + supApiSentText(sent)));

      const bool isSearch = call.path.endsWith("/search");
      if (status == 200) {
        QVERIFY2(!end.threw, qPrintable(name + ": " + end.error));
        QVERIFY2(end.result == (withRecord ? call.okResult : call.bareResult), qPrintable(name + ": " + end.result));
        QVERIFY2(_toasts == (call.write ? QStringList{"Saved"} : QStringList()),
                 qPrintable(name + ": " + _toasts.join(", ")));
      } else if (status == 401) {
        QVERIFY2(end.threw == isSearch, qPrintable(name + ": " + end.error));
        if (isSearch) QVERIFY2(end.error == api_messages::kSessionExpired, qPrintable(name));
        else QVERIFY2(end.result == call.unauthorizedResult, qPrintable(name + ": " + end.result));
        QVERIFY2(_toasts.isEmpty() || _toasts == QStringList{api_messages::kSessionExpired},
                 qPrintable(name + ": " + _toasts.join(", ")));
      } else {
        QVERIFY2(end.threw && end.error == QStringLiteral("Boom"), qPrintable(name + ": " + end.error));
        QVERIFY2(_toasts == QStringList{"Boom"}, qPrintable(name + ": " + _toasts.join(", ")));
      }
    }
  }

  // Create leaves blank optional keys out; update sends all four, blanks (or none) as null.
  void writeBodies_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QStringList>("fields");  // name, email, phone, address; "~" for none
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("create, all filled") << false << QStringList{" A ", " a@b.c ", "1", " Main "}
                                        << QByteArray(R"({"name":"A","email":"a@b.c","phone":"1","address":"Main"})");
    QTest::newRow("create, name only") << false << QStringList{"A", "", " ", "\t"} << QByteArray(R"({"name":"A"})");
    QTest::newRow("create, blank name still sent") << false << QStringList{"  ", "", "", "x"}
                                                   << QByteArray(R"({"name":"","address":"x"})");
    QTest::newRow("update, phone cleared") << true << QStringList{"A", "a@b.c", " ", "Main"}
                                           << QByteArray(R"({"name":"A","email":"a@b.c","phone":null,"address":"Main"})");
    QTest::newRow("update, nones") << true << QStringList{"", "~", "~", "~"}
                                   << QByteArray(R"({"name":"","email":null,"phone":null,"address":null})");
  }
  void writeBodies() {
    QFETCH(bool, update);
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, body);
    auto optional = [&](int i) { return fields[i] == "~" ? std::optional<QString>() : fields[i]; };
    _server->on(update ? "PUT" : "POST", update ? "/admin/7/suppliers/9" : "/admin/7/suppliers")
        .reply(200, Json{{"data", Json{{"id", 9}}}});
    const SupApiCallEnd end =
        update ? supApiCallEnd(awaitTask(SuppliersApi::update(_context.get(), QStringLiteral("9"), fields[0],
                                                              optional(1), optional(2), optional(3))))
               : supApiCallEnd(awaitTask(
                     SuppliersApi::create(_context.get(), fields[0], fields[1], fields[2], fields[3])));
    QVERIFY(end.finished && !end.threw);
    QCOMPARE(supApiSentText(_server->lastRequest()), body);
  }

  // The entered values come back from an accepted create without an echo, trimmed, blanks none.
  void acceptedCreateWithoutEchoAnswersTheEnteredValues() {
    _server->on("POST", "/admin/7/suppliers").reply(201, Json{{"message", "Created"}, {"data", nullptr}});
    auto outcome = awaitTask(SuppliersApi::create(_context.get(), QStringLiteral(" Acme "), QStringLiteral(" a@b.c "),
                                                  QStringLiteral(" "), QStringLiteral("Main")));
    QVERIFY(outcome.finished && !outcome.error && outcome.value && *outcome.value);
    const SupplierDetail& entered = **outcome.value;
    QVERIFY(entered.id.isNone());
    QCOMPARE(entered.name, std::optional<QString>(QStringLiteral("Acme")));
    QCOMPARE(entered.email, std::optional<QString>(QStringLiteral("a@b.c")));
    QVERIFY(!entered.phone);
    QCOMPARE(entered.address, std::optional<QString>(QStringLiteral("Main")));
  }

  // Without a store (none or blank) nothing goes out: getById gives none silently, the rest fail
  // with "No store selected" as their error toast. A blank supplier id is refused the same way.
  void withoutStoreOrIdNothingIsSent() {
    for (const Json& store : {Json{{"id", " "}}, Json{{"id", nullptr}}}) {
      selectStore(store);
      for (const SupApiCase& call : supApiCases()) {
        const QString name = QString::fromUtf8(call.name);
        _toasts.clear();
        const SupApiCallEnd end = call.run(_context.get());
        QVERIFY2(end.finished, qPrintable(name));
        if (name == QStringLiteral("getById")) {
          QVERIFY2(!end.threw && end.result.isEmpty() && _toasts.isEmpty(), qPrintable(end.error));
        } else {
          QVERIFY2(end.threw && end.error == SuppliersApi::kNoStoreSelected, qPrintable(name + ": " + end.error));
          QVERIFY2(_toasts == QStringList{SuppliersApi::kNoStoreSelected}, qPrintable(name));
        }
      }
    }
    selectStore(Json{{"id", 7}});
    _toasts.clear();
    const QString blank = QStringLiteral(" ");
    const SupApiCallEnd got = supApiCallEnd(awaitTask(SuppliersApi::getById(_context.get(), blank)));
    QVERIFY(got.finished && !got.threw && got.result.isEmpty());
    const std::vector<SupApiCallEnd> refused{
        supApiCallEnd(awaitTask(SuppliersApi::update(_context.get(), blank, "A", {}, {}, {}))),
        supApiCallEnd(awaitTask(SuppliersApi::remove(_context.get(), QString()))),
    };
    for (const SupApiCallEnd& end : refused)
      QVERIFY(end.finished && end.threw && end.error == SuppliersApi::kNoSupplierSelected);
    QCOMPARE(_toasts, QStringList(2, SuppliersApi::kNoSupplierSelected));
    QVERIFY(_server->requests().isEmpty());
  }

  // A page of the wrong shape fails with the unreadable text, toasted, never as an empty page.
  void unreadablePagesFail_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("suppliers a list") << QByteArray("/admin/7/suppliers/search") << QByteArray(R"([{"id":1}])");
    QTest::newRow("suppliers without total") << QByteArray("/admin/7/suppliers/search") << QByteArray(R"({"data":[]})");
    QTest::newRow("receipt rows not objects") << QByteArray("/admin/7/inventory/goods-receipts/search")
                                              << QByteArray::fromStdString(supApiPage(Json::array({1})).dump());
  }
  void unreadablePagesFail() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, data);
    _server->on("POST", path).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    QObject* c = _context.get();
    const SupApiCallEnd end = path.contains("goods-receipts")
                                  ? supApiCallEnd(awaitTask(SuppliersApi::searchGoodsReceipts(c, Json::object())))
                                  : supApiCallEnd(awaitTask(SuppliersApi::search(c, Json::object())));
    QVERIFY(end.finished && end.threw);
    QCOMPARE(end.error, SuppliersApi::kUnreadableReply);
    QCOMPARE(_toasts, QStringList{SuppliersApi::kUnreadableReply});
  }

 private:
  void selectStore(const Json& store) { _env->auth().setSelectedStore(Store::fromJson(store), false); }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstSuppliersApi)
#include "tst_suppliers_api.moc"
