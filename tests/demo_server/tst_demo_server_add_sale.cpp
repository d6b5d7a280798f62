// A past sale recorded from a receipt against the built demo server, through the client's own
// AddSaleApi, OrdersApi and socket service: the upload answers a request id and the reading follows
// on the server's live channel (its status lines, then a result whose matched lines are seeded
// variants of the store); the review's catalogue, a new customer found by the customer search, and
// the order, which takes the stock and is listed by the orders search. Refusals as the client shows
// them; a socket without a known token is refused.
#include <QtTest>

#include "app/services/socket_io/socket_io_client.h"
#include "app/services/socket_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "demo_client_session.h"
#include "demo_server_process.h"
#include "locator.h"
#include "screens/admin/orders/add_sale/add_sale_api.h"
#include "screens/admin/orders/orders_api.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

bool saleLogHas(const LogCapture& log, const QString& text) {
  for (const LogCapture::Line& line : log.lines())
    if (line.text.contains(text)) return true;
  return false;
}

}  // namespace

class DemoServerAddSaleTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<LogCapture> _log;
  QObject _context;
  QStringList _toasts;

  double stockOf(const Id& variantId) {
    const auto answer = _server.call("GET", QStringLiteral("/admin/1/inventory/products/") + variantId.toText());
    return DemoServerProcess::number(answer.data()["total_quantity"]);
  }

 private slots:
  void initTestCase() {
    _log = std::make_unique<LogCapture>();
    // The sign-in connects the socket to the server's live channel.
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QTRY_VERIFY_WITH_TIMEOUT(saleLogHas(*_log, QStringLiteral("SocketService: connected")), 10000);
  }
  void cleanupTestCase() {
    stopSignedInClient(_env);
    _log.reset();
  }

  // The upload's request id; two status lines, then the reading: two lines matched to the store's
  // seeded variants, one left to match, the customer read from it.
  void theReadingFollowsOnTheSocket() {
    auto upload = awaitTask(AddSaleApi::requestScan(&_context, QStringLiteral("aGVsbG8="), QStringLiteral("image/jpeg"),
                                                    QStringLiteral("skip the delivery line")));
    QVERIFY(upload.finished && !upload.error);
    QVERIFY(!upload.value->rejected);
    QVERIFY(upload.value->requestId && !upload.value->requestId->isEmpty());
    QStringList statuses;
    auto wait = awaitTask(Locator::instance().get<SocketService>().waitForRestockScan(
                              *upload.value->requestId,
                              [&statuses](const Json& payload) {
                                statuses << QString::fromStdString(payload.value("message", std::string()));
                              }),
                          std::chrono::seconds(15));
    QVERIFY(wait.finished && !wait.error);
    QVERIFY2(wait.value->ok(), qPrintable(wait.value->failure ? wait.value->failure->message : QString()));
    QCOMPARE(statuses, (QStringList{QStringLiteral("Reading the receipt…"),
                                    QStringLiteral("Matching 3 lines to your inventory…")}));
    const std::optional<ScannedDocument> document = AddSaleApi::documentFrom(*wait.value->payload);
    QVERIFY(document);
    QCOMPARE(int(document->items.size()), 3);
    for (int i = 0; i < 2; ++i) {
      const ScannedDocumentItem& line = document->items[i];
      const DemoServerProcess::Json seeded = DemoServerProcess::seededVariant("id", line.variantId.toJson());
      QVERIFY2(!seeded.is_null(), qPrintable(line.name));
      QCOMPARE(line.sellingPrice, std::optional<double>(DemoServerProcess::number(seeded["price"])));
      QVERIFY(stockOf(line.variantId) >= line.quantity);
    }
    QVERIFY(document->items[2].variantId.isNone());
    QVERIFY(document->customer);
    QCOMPARE(document->customer->name, QStringLiteral("Maria Santos"));
    QCOMPARE(document->referenceCode, std::optional<QString>(QStringLiteral("RCPT-1042")));

    // An upload without an image is refused as the client shows it.
    _toasts.clear();
    auto empty = awaitTask(AddSaleApi::requestScan(&_context, QString(), QStringLiteral("image/png"), QString()));
    QVERIFY(empty.finished && empty.value->rejected);
    QCOMPARE(_toasts, QStringList{QStringLiteral("The image base64 field is required.")});
  }

  // The catalogue by keyword; a customer created from the read name and found by the search; the
  // order with the review's prices, paid in full, listed by its reference with the customer, and
  // the stock taken.
  void theReviewRecordsTheOrder() {
    auto catalog = awaitTask(AddSaleApi::searchCatalog(&_context, QStringLiteral("Chocolate"), 1));
    QVERIFY2(catalog.finished && !catalog.error, qPrintable(thrownMessage(catalog.error)));
    Id dark;
    for (const Variant& variant : *catalog.value)
      if (variant.name == QStringLiteral("Dark")) dark = variant.id;
    QVERIFY(!dark.isNone());

    auto created = awaitTask(AddSaleApi::createCustomer(&_context, Json{{"name", "Maria Santos"}, {"phone", "+1 555 0190"}}));
    QVERIFY2(created.finished && !created.error, qPrintable(thrownMessage(created.error)));
    QVERIFY(created.value->has_value());
    const Customer maria = **created.value;
    auto found = awaitTask(AddSaleApi::searchCustomers(&_context, QStringLiteral(" maria ")));
    QVERIFY(found.finished && !found.error);
    QCOMPARE(found.value->size(), 1);
    QCOMPARE(found.value->first().id, maria.id);

    const Id cola = Id::fromJson(DemoServerProcess::seededVariant("sku", "SKU-005-2")["id"]);
    const double colaStock = stockOf(cola);
    const QList<AddSaleLine> lines{{cola, 2, 1.5}, {dark, 1, 1.62}};
    _toasts.clear();
    auto order = awaitTask(AddSaleApi::createOrder(&_context, maria.id, lines, QStringLiteral("Cash"),
                                                   QStringLiteral(" RCPT-1042 "), 2 * 1.5 + 1.62));
    QVERIFY2(order.finished && !order.error, qPrintable(thrownMessage(order.error)));
    QVERIFY(order.value->has_value());
    const Order recorded = **order.value;
    QCOMPARE(_toasts, QStringList{QStringLiteral("Order created successfully.")});
    QCOMPARE(recorded.total, std::optional<double>(4.62));
    QCOMPARE(recorded.status, std::optional<QString>(QStringLiteral("Paid")));
    QCOMPARE(recorded.paymentReference, std::optional<QString>(QStringLiteral("RCPT-1042")));
    QCOMPARE(stockOf(cola), colaStock - 2);

    const Json listBody{{"keyword", recorded.reference->toStdString()}, {"page", 1}, {"limit", 20},
                        {"sort_by", "created_at"}, {"order_by", "DESC"}, {"filters", Json::object()}};
    auto listed = awaitTask(OrdersApi::searchAllOrders(&_context, listBody));
    QVERIFY(listed.finished && !listed.error && listed.value->data);
    QCOMPARE(listed.value->data->size(), 1);
    QCOMPARE(listed.value->data->first().id, recorded.id);
    QVERIFY(listed.value->data->first().customer);
    QCOMPARE(listed.value->data->first().customer->name.value_or(QString()), QStringLiteral("Maria Santos"));

    // A part of a piece, and a customer without a name, are refused.
    _toasts.clear();
    auto half = awaitTask(AddSaleApi::createOrder(&_context, Id(), {{cola, 0.5, 1.5}}, QStringLiteral("Cash"), QString(), 0.75));
    QVERIFY(half.finished && half.error);
    QCOMPARE(_toasts, QStringList{QStringLiteral("The quantity must be a whole number.")});
    QCOMPARE(stockOf(cola), colaStock - 2);
    auto nameless = awaitTask(AddSaleApi::createCustomer(&_context, Json{{"name", "  "}}));
    QVERIFY(nameless.finished && nameless.error);
    QCOMPARE(thrownMessage(nameless.error), QStringLiteral("The name field is required."));
  }

  // A socket without a signed-in token is refused with a connect error; the sign-in's one stays.
  void aSocketWithoutAKnownTokenIsRefused() {
    SocketIoClient::Options options;
    options.url = SocketIoClient::endpointUrl(SocketService::socketUrl(QUrl(_server.apiUrl())), {{"user_id", "1"}});
    options.auth = Json{{"token", "not-a-session"}};
    options.reconnection = false;
    SocketIoClient stranger(options);
    QSignalSpy refused(&stranger, &SocketIoClient::connectError);
    QSignalSpy joined(&stranger, &SocketIoClient::connected);
    stranger.open();
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.first().first().toString(), QStringLiteral("Unauthenticated."));
    QCOMPARE(joined.count(), 0);
  }
};

TAVORO_TEST_MAIN(DemoServerAddSaleTest)
#include "tst_demo_server_add_sale.moc"
