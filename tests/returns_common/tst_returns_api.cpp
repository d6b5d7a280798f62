// Both return clients against the fake server, as one table: each of the twelve calls' verb,
// path (ids percent-encoded), body as recorded and toasts, and its result on a 200 with and
// without its record, a 401 and a 500. Then nothing sent without a store or an id.
#include "screens/admin/customer_returns/customer_returns_api.h"
#include "screens/admin/returns_common/returns_api_core.h"
#include "screens/admin/supplier_returns/supplier_returns_api.h"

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

// How a call ended; `result` is the record's id for a record, "n rows" for a page, "" for none.
struct RetApiCallEnd {
  // Check this before the other fields: a call that never ended leaves threw false and result
  // empty, which otherwise looks the same as a call that answered none.
  bool finished = false;
  bool threw = false;
  QString error;
  QString result;
};

template <typename T>
QString retApiResultText(const std::optional<T>& record) {
  // The "id " prefix keeps a record with an empty id ("id ") apart from no record ("").
  return record ? QStringLiteral("id ") + record->id.toText() : QString();
}
template <typename T>
QString retApiResultText(const PaginationResponse<T>& page) {
  // A missing list and an empty list both read "0 rows", so this text can't tell them apart.
  return QStringLiteral("%1 rows").arg(page.data ? page.data->size() : 0);
}

// Flattens an outcome to plain text so that calls with different result types fit one table. The
// type of the value picks the retApiResultText overload. For a record call the value is itself an
// optional, so a call can succeed and still hold none, which gives an empty result.
template <typename T>
RetApiCallEnd retApiCallEnd(TaskOutcome<T> outcome) {
  RetApiCallEnd end{outcome.finished, bool(outcome.error), {}, {}};
  if (outcome.error) end.error = thrownMessage(outcome.error);
  else if (outcome.value) end.result = retApiResultText(*outcome.value);
  return end;
}

// Wraps a call in a lambda, so building the table sends nothing and each run starts a new request.
// The expression in a row must name the context `c`, since that is the lambda's parameter.
#define RET_API_RUN(...) [](QObject* c) { return retApiCallEnd(awaitTask(__VA_ARGS__)); }

// Builds a page envelope around `rows`. A null `rows` leaves the "data" key out while total stays
// 2, so the "0 rows" expected for such a reply can't come from the total.
Json retApiPage(Json rows) {
  Json page{{"total", 2}, {"page", 1}, {"last_page", 1}, {"limit", 20}, {"has_next_page", false},
            {"has_previous_page", false}};
  if (!rows.is_null()) page["data"] = std::move(rows);
  return page;
}

// Decides what a failure looks like. On a 401 a page throws, while a read and a write answer none.
// Without a store a page and a write throw, and a read answers none without a toast.
enum class RetApiKind { page, read, write };

struct RetApiCase {
  // More than a label: eachCallAgainstEachReply looks for the ending "createReturn" to know which
  // rows expect the toast about an unreadable created record, so renaming a row can change what is
  // checked.
  const char* name;
  QByteArray method;
  QByteArray path;
  const char* bodyText;  // as the server recorded it; nullptr: no body
  RetApiKind kind;
  // Expects the server's message as a toast on a 200, with or without the record.
  bool successToast;
  Json okData;  // a 200 with the record (or the page)
  QString okResult;
  Json bareData;  // a 200 without it
  QString bareResult;
  // Takes the context object for the request and may be run repeatedly; the tests run it once per
  // reply kind or store.
  std::function<RetApiCallEnd(QObject*)> run;
};

// These texts are both the input, parsed by retApiBody, and the expected body, so a match shows
// that the client passed the body on unchanged. The comparison is textual: keep them compact,
// without spaces between tokens, and keep the keys in the order they are sent.
const char* const kRetApiListText =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"return_date","order_by":"DESC","filters":{"status":"Draft"}})";
const char* const kRetApiPickerText =
    R"({"keyword":"A","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})";
const char* const kRetApiSerialText = R"({"page":1,"limit":50,"keyword":"SN"})";
const char* const kRetApiCreateText = R"({"order_id":5,"reason":"Broken","items":[{"quantity":1}]})";

Json retApiBody(const char* text) { return Json::parse(text); }

std::vector<RetApiCase> retApiCases() {
  // Two rows holding nothing but an id are enough for the pages to be read and counted as "2
  // rows".
  const Json rows = Json::array({Json{{"id", 1}}, Json{{"id", 2}}});
  const Json page = retApiPage(rows);
  // A null list makes retApiPage drop "data", giving a valid envelope without rows, which the page
  // calls must accept rather than fail on.
  const Json noRows = retApiPage(Json());
  auto holding = [](const char* key, Json record) { return Json{{key, std::move(record)}}; };
  // The record key present but not an object: none, like a reply without it.
  auto textUnder = [](const char* key) { return Json{{key, "not a record"}}; };
  // The slash is there to test the encoding: unencoded it would split the path into another
  // segment, so getById must send "customer-returns/r%2F7" while the record read back still shows
  // "r/7".
  const Json id7{{"id", "r/7"}};
  // Each row follows the field order of RetApiCase: name, verb, path, body, kind, success toast,
  // then the data and result with the record, the data and result without it, and the call. The
  // paths start with /admin/3 because the tests select store 3.
  return {
      {"customer search", "POST", "/admin/3/customer-returns/search", kRetApiListText, RetApiKind::page, false, page,
       "2 rows", noRows, "0 rows", RET_API_RUN(CustomerReturnsApi::search(c, retApiBody(kRetApiListText)))},
      {"customer getById", "GET", "/admin/3/customer-returns/r%2F7", nullptr, RetApiKind::read, false,
       holding("customer_return", id7), "id r/7", textUnder("customer_return"), "",
       RET_API_RUN(CustomerReturnsApi::getById(c, Id::ofText(QStringLiteral("r/7"))))},
      {"customer createReturn", "POST", "/admin/3/customer-returns", kRetApiCreateText, RetApiKind::write, false,
       holding("customer_return", id7), "id r/7", Json::object(), "",
       RET_API_RUN(CustomerReturnsApi::createReturn(c, retApiBody(kRetApiCreateText)))},
      {"customer searchOrders", "POST", "/admin/3/customer-returns/orders/search", kRetApiPickerText,
       RetApiKind::page, false, page, "2 rows", noRows, "0 rows",
       RET_API_RUN(CustomerReturnsApi::searchOrders(c, retApiBody(kRetApiPickerText)))},
      {"customer getOrderById", "GET", "/admin/3/customer-returns/orders/5", nullptr, RetApiKind::read, false,
       holding("order", Json{{"id", 5}, {"reference", "SO-5"}}), "id 5", Json{{"id", 5}}, "",
       RET_API_RUN(CustomerReturnsApi::getOrderById(c, Id::ofInteger(5)))},
      {"supplier search", "POST", "/admin/3/supplier-returns/search", kRetApiListText, RetApiKind::page, false, page,
       "2 rows", noRows, "0 rows", RET_API_RUN(SupplierReturnsApi::search(c, retApiBody(kRetApiListText)))},
      {"supplier getById", "GET", "/admin/3/supplier-returns/42", nullptr, RetApiKind::read, false,
       holding("supplier_return", Json{{"id", 42}}), "id 42", textUnder("supplier_return"), "",
       RET_API_RUN(SupplierReturnsApi::getById(c, Id::ofInteger(42)))},
      {"supplier createReturn", "POST", "/admin/3/supplier-returns", R"({"goods_receipt_id":"g","items":[]})",
       RetApiKind::write, false, holding("supplier_return", id7), "id r/7", Json::array(), "",
       RET_API_RUN(SupplierReturnsApi::createReturn(c, Json{{"goods_receipt_id", "g"}, {"items", Json::array()}}))},
      // The status change keeps the success toast even when the reply holds no record.
      {"supplier updateStatus", "PATCH", "/admin/3/supplier-returns/42/status", R"({"status":"Approved"})",
       RetApiKind::write, true, holding("supplier_return", Json{{"id", 42}, {"status", "Approved"}}), "id 42",
       Json{{"other", Json{{"id", 42}}}}, "",
       RET_API_RUN(SupplierReturnsApi::updateStatus(c, Id::ofInteger(42), QStringLiteral("Approved")))},
      {"supplier searchGoodsReceipts", "POST", "/admin/3/supplier-returns/goods-receipts/search", kRetApiPickerText,
       RetApiKind::page, false, page, "2 rows", noRows, "0 rows",
       RET_API_RUN(SupplierReturnsApi::searchGoodsReceipts(c, retApiBody(kRetApiPickerText)))},
      {"supplier getGoodsReceiptById", "GET", "/admin/3/supplier-returns/goods-receipts/g%201", nullptr,
       RetApiKind::read, false, holding("goods_receipt", Json{{"id", "g 1"}}), "id g 1", textUnder("goods_receipt"),
       "", RET_API_RUN(SupplierReturnsApi::getGoodsReceiptById(c, Id::ofText(QStringLiteral("g 1"))))},
      {"supplier searchGoodsReceiptItemSerialNumbers", "POST",
       "/admin/3/supplier-returns/goods-receipt-items/77/serial-numbers", kRetApiSerialText, RetApiKind::page, false,
       page, "2 rows", noRows, "0 rows",
       RET_API_RUN(SupplierReturnsApi::searchGoodsReceiptItemSerialNumbers(c, Id::ofInteger(77),
                                                                           retApiBody(kRetApiSerialText)))},
  };
}

// Gives the body as compact JSON, so spacing in the sent bytes doesn't matter. An empty body is
// returned before any parsing and equals what a row with a null bodyText expects.
QByteArray retApiSentText(const RecordedRequest& request) {
  if (request.body.isEmpty()) return QByteArray();
  return QByteArray::fromStdString(request.json().dump());
}

}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so every one starts
// with its own server, session and context and an empty toast list.
class TstReturnsApi : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The server comes first because useApiBase needs its address, and the session must exist
    // before selectStore, which goes through _env.
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    selectStore(Json{{"id", 3}});
    _toasts.clear();
    // The kind of message is dropped, so the tests tell a success from an error toast by its text
    // alone.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { _toasts << text; });
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    // Disconnected before the teardown, so that nothing raised while the objects go away is
    // recorded. The objects then go in the reverse of the order they were made in.
    UserMessages::connectSink({});
    _context.reset();
    _env.reset();
    _server.reset();
  }

  // Each call against each kind of reply: one request with its verb, path and body; the success
  // toast only for the status change; on a 401 the single-record calls answer none and the pages
  // fail; a 500 toasts the server's message and fails with it.
  void eachCallAgainstEachReply_data() {
    // withRecord matters for a 200 alone, since the other replies carry no data.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withRecord");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("200 without the key") << 200 << false;
    QTest::newRow("401") << 401 << false;
    QTest::newRow("500") << 500 << false;
  }
  void eachCallAgainstEachReply() {
    QFETCH(int, status);
    QFETCH(bool, withRecord);
    const std::vector<RetApiCase> cases = retApiCases();
    // A row lost from the table would otherwise go unnoticed, as the loop would just check fewer
    // calls.
    QCOMPARE(cases.size(), std::size_t(12));
    for (const RetApiCase& call : cases) {
      const QString name = QString::fromUtf8(call.name);
      // The message differs by status, so a toast or error of "Done" or "Boom" shows that it came
      // from this reply.
      Json reply{{"message", status == 200 ? "Done" : "Boom"}};
      if (status == 200) reply["data"] = withRecord ? call.okData : call.bareData;
      selectStore(Json{{"id", 3}});  // a 401 may sign the session out
      _server->on(call.method, call.path).reply(status, reply);
      // Cleared for each call so that the count of one below covers this call and not the earlier
      // rows.
      _server->clearRequests();
      _toasts.clear();

      const RetApiCallEnd end = call.run(_context.get());

      // The checks carry the row's name because all twelve calls share one test function, and the
      // first failure ends it.
      QVERIFY2(end.finished, qPrintable(name));
      QVERIFY2(_server->requests().size() == 1, qPrintable(name));
      const RecordedRequest sent = _server->lastRequest();
      QVERIFY2(sent.method == call.method, qPrintable(name));
      QVERIFY2(sent.path == call.path, qPrintable(name + ": " + sent.path));
      const QByteArray body = call.bodyText ? QByteArray(call.bodyText) : QByteArray();
      QVERIFY2(retApiSentText(sent) == body, qPrintable(name + ": " + retApiSentText(sent)));

      const bool isPage = call.kind == RetApiKind::page;
      if (status == 200) {
        QVERIFY2(!end.threw, qPrintable(name + ": " + end.error));
        QVERIFY2(end.result == (withRecord ? call.okResult : call.bareResult), qPrintable(name + ": " + end.result));
        // A create taken without its return says so (its record could not be read); nothing else.
        const bool createdUnread = !withRecord && name.endsWith(QLatin1String("createReturn"));
        // Compares the whole list, so an extra toast fails too. For example, "supplier
        // createReturn" answered with an empty array expects just kCreatedUnreadable, while
        // updateStatus expects "Done" for both kinds of 200.
        QVERIFY2(_toasts == (createdUnread      ? QStringList{ReturnsApiCore::kCreatedUnreadable}
                             : call.successToast ? QStringList{"Done"}
                                                 : QStringList()),
                 qPrintable(name + ": " + _toasts.join(", ")));
      } else if (status == 401) {
        // Writes count with the reads here: they end without an error and with an empty result.
        QVERIFY2(end.threw == isPage, qPrintable(name + ": " + end.error));
        if (isPage) QVERIFY2(end.error == api_messages::kSessionExpired, qPrintable(name));
        else QVERIFY2(end.result.isEmpty(), qPrintable(name + ": " + end.result));
        // The session message may be missing or appear once; a second copy or any other text
        // fails.
        QVERIFY2(_toasts.isEmpty() || _toasts == QStringList{api_messages::kSessionExpired},
                 qPrintable(name + ": " + _toasts.join(", ")));
      } else {
        QVERIFY2(end.threw && end.error == QStringLiteral("Boom"), qPrintable(name + ": " + end.error));
        QVERIFY2(_toasts == QStringList{"Boom"}, qPrintable(name + ": " + _toasts.join(", ")));
      }
    }
  }

  // A page whose data is not a page envelope fails as unreadable, with that as its error toast.
  void unreadablePagesFail() {
    // Two shapes that are not a page: a plain string, and an object whose list holds a number
    // instead of a record. The reply's status is 200, so the failure comes from the shape alone.
    for (const Json& data : {Json("rows"), Json{{"data", Json::array({1})}, {"total", 1}}}) {
      _server->on("POST", "/admin/3/supplier-returns/search").reply(200, Json{{"data", data}});
      _toasts.clear();
      const RetApiCallEnd end = retApiCallEnd(awaitTask(SupplierReturnsApi::search(_context.get(), Json::object())));
      QVERIFY(end.finished && end.threw);
      QCOMPARE(end.error, ReturnsApiCore::kUnreadableReply);
      QCOMPARE(_toasts, QStringList{ReturnsApiCore::kUnreadableReply});
    }
  }

  // Without a store (none or blank) nothing goes out: the single reads answer none silently,
  // every other call fails with "No store selected" as its error toast.
  void withoutStoreNothingIsSent() {
    // A blank id and a null id must both count as no store, or the path would be built with an
    // empty store segment.
    for (const Json& store : {Json{{"id", " "}}, Json{{"id", nullptr}}}) {
      selectStore(store);
      for (const RetApiCase& call : retApiCases()) {
        const QString name = QString::fromUtf8(call.name);
        _toasts.clear();
        const RetApiCallEnd end = call.run(_context.get());
        QVERIFY2(end.finished, qPrintable(name));
        // Writes fail here, unlike on a 401, so this branch separates the reads from both other
        // kinds.
        if (call.kind == RetApiKind::read) {
          QVERIFY2(!end.threw && end.result.isEmpty() && _toasts.isEmpty(), qPrintable(name + ": " + end.error));
        } else {
          QVERIFY2(end.threw && end.error == ReturnsApiCore::kNoStoreSelected, qPrintable(name + ": " + end.error));
          QVERIFY2(_toasts == QStringList{ReturnsApiCore::kNoStoreSelected}, qPrintable(name));
        }
      }
    }
    // Checked once after both stores: init made a new server, so its list covers every call of
    // this test.
    QVERIFY(_server->requests().isEmpty());
  }

  // Without an id the path would name the collection or no line: the reads answer none, the
  // status change and the serial search fail, and nothing goes out.
  void withoutIdNothingIsSent() {
    QObject* c = _context.get();
    // An id never set and one of just a space must be treated alike.
    for (const Id& id : {Id(), Id::ofText(QStringLiteral(" "))}) {
      _toasts.clear();
      const std::vector<RetApiCallEnd> none{
          retApiCallEnd(awaitTask(CustomerReturnsApi::getById(c, id))),
          retApiCallEnd(awaitTask(CustomerReturnsApi::getOrderById(c, id))),
          retApiCallEnd(awaitTask(SupplierReturnsApi::getById(c, id))),
          retApiCallEnd(awaitTask(SupplierReturnsApi::getGoodsReceiptById(c, id))),
      };
      for (const RetApiCallEnd& end : none) QVERIFY(end.finished && !end.threw && end.result.isEmpty());
      const RetApiCallEnd status =
          retApiCallEnd(awaitTask(SupplierReturnsApi::updateStatus(c, id, QStringLiteral("Pending"))));
      QVERIFY(status.finished && status.threw);
      QCOMPARE(status.error, ReturnsApiCore::kNoReturnSelected);
      const RetApiCallEnd serials = retApiCallEnd(awaitTask(
          SupplierReturnsApi::searchGoodsReceiptItemSerialNumbers(c, id, retApiBody(kRetApiSerialText))));
      QVERIFY(serials.finished && serials.threw);
      QCOMPARE(serials.error, SupplierReturnsApi::kNoReceiptLineSelected);
      // The exact list also proves that the four reads raised no toast. Its order follows the
      // calls above, the status change before the serial search.
      QCOMPARE(_toasts, (QStringList{ReturnsApiCore::kNoReturnSelected, SupplierReturnsApi::kNoReceiptLineSelected}));
    }
    QVERIFY(_server->requests().isEmpty());
  }

 private:
  // Needs _env, so it can be called only after init has made it. Tests call it again to replace
  // the store in the middle of a run.
  void selectStore(const Json& store) { _env->auth().setSelectedStore(Store::fromJson(store), false); }

  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
  QStringList _toasts;
};

TAVORO_TEST_MAIN(TstReturnsApi)
#include "tst_returns_api.moc"
