// The socket service against python-socketio: handshake, events and listener sets, pings,
// malformed input, reconnection, connect errors and the waits by request id.
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/config/timings.h"
#include "app/services/socket_service.h"
#include "shared/models/json.h"
#include "socketio_peer.h"
#include "app/services/startup_warmup.h"
#include "test_registry.h"

using namespace std::chrono_literals;

namespace tavoro {
namespace {

// Every log line of the process, to check the service's own lines and the diagnostics.
QStringList& logLines() {
  static QStringList lines;
  return lines;
}
// The handler that was in place before recordMessage. Messages are passed on to it, or they would
// be recorded here but no longer reach the normal test output.
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  logLines().append(message);
  if (previousHandler) previousHandler(type, context, message);
}

// Comparing dumps as text keeps the types apart, since the number 17 and the text "17" print
// differently, and a mismatch shows both values.
QString dumped(const Json& value) { return QString::fromStdString(value.dump()); }

// Counts whole lines that are equal, not lines that contain the text. init() clears the list, so
// counts start from 0 in each test.
int logCount(const QString& line) {
  int count = 0;
  for (const QString& l : logLines()) count += l == line ? 1 : 0;
  return count;
}

bool logContains(const QString& fragment) {
  for (const QString& l : logLines()) {
    if (l.contains(fragment)) return true;
  }
  return false;
}

// The tests follow the connection through these exact log lines. If the service words them
// differently, connectedService() runs into its time-out.
const QString kConnected = QStringLiteral("SocketService: connected");
const QString kDisconnected = QStringLiteral("SocketService: disconnected");

using AddListener = void (SocketService::*)(SocketListenerId, SocketPayloadListener);
using RemoveListener = void (SocketService::*)(SocketListenerId);
using Wait = QCoro::Task<SocketWaitResult> (SocketService::*)(QString, SocketPayloadListener);

// Holds member function pointers, so that one loop can add and remove listeners for events that
// have separate methods. The name is the event name on the wire.
struct PayloadEventCase {
  const char* name;
  AddListener on;
  RemoveListener off;
};

// eventsReachOnlyTheirListeners takes its number of events from this table, so a new row is tested
// without further changes. "unread_count" is not here because its listener takes an int instead of
// a payload.
const PayloadEventCase kPayloadEvents[] = {
    {"kitchen_order", &SocketService::onKitchenOrder, &SocketService::offKitchenOrder},
    {"zelka:status", &SocketService::onZelkaStatus, &SocketService::offZelkaStatus},
    {"zelka:reply", &SocketService::onZelkaReply, &SocketService::offZelkaReply},
    {"zelka:error", &SocketService::onZelkaError, &SocketService::offZelkaError},
    {"restock_scan:status", &SocketService::onRestockScanStatus,
     &SocketService::offRestockScanStatus},
    {"restock_scan:result", &SocketService::onRestockScanResult,
     &SocketService::offRestockScanResult},
    {"restock_scan:error", &SocketService::onRestockScanError, &SocketService::offRestockScanError},
    {"cart:updated", &SocketService::onCartUpdated, &SocketService::offCartUpdated},
    {"cart:list_changed", &SocketService::onCartListChanged, &SocketService::offCartListChanged},
    {"notification", &SocketService::onNotification, &SocketService::offNotification},
};

// The two waits side by side.
struct WaitCase {
  Wait wait;
  // The event names on the wire that the peer emits to settle the wait or to report progress.
  const char* result;
  const char* error;
  const char* status;
  AddListener onResult;
  AddListener onError;
  AddListener onStatus;
  // Expected as the failure message when the error event carries no "error" text of its own.
  const char* defaultError;
  const char* timeoutMessage;
};

// The "kind" column of the data rows is an index into this table: 0 is the assistant's wait and 1
// the scan's. Reordering the rows would run the tests under the wrong labels.
const WaitCase kWaits[] = {
    {&SocketService::waitForZelkaReply, "zelka:reply", "zelka:error", "zelka:status",
     &SocketService::onZelkaReply, &SocketService::onZelkaError, &SocketService::onZelkaStatus,
     "Zelka failed to reply", "Timed out waiting for Zelka reply"},
    {&SocketService::waitForRestockScan, "restock_scan:result", "restock_scan:error",
     "restock_scan:status", &SocketService::onRestockScanResult,
     &SocketService::onRestockScanError, &SocketService::onRestockScanStatus,
     "The document could not be read", "Timed out waiting for the scan"},
};

void addWaitRows() {
  QTest::addColumn<int>("kind");
  QTest::newRow("assistant") << 0;
  QTest::newRow("scan") << 1;
}

// Reconnection starts after 50 ms and backs off to at most 200 ms, so tests can watch it within a
// second. The waits default to 60 s, far above the 5 s limits used here, so a wait times out only
// in tests that pass a shorter value.
Timings shortened(Milliseconds waits = 60'000ms) {
  Timings t;
  t.socketReconnectDelay = 50ms;
  t.socketReconnectDelayMax = 200ms;
  t.socketConnectTimeout = 2'000ms;
  t.assistantReplyWait = waits;
  t.documentScanWait = waits;
  return t;
}

}  // namespace

// One peer serves the whole run, so its connection count keeps growing from test to test. Tests
// therefore take the count first and compare against it, while log counts can be compared with
// fixed numbers because init() clears the lines.
class SocketServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  // Qt Test runs the slots in the order they are declared, so this one has to stay on top.
  void connectWaitsForTheTlsSetUp();
  void socketUrl_data();
  void socketUrl();
  void timingsHoldTheRealWaits();
  void handshakeCarriesQueryAndToken_data();
  void handshakeCarriesQueryAndToken();
  void connectWithoutUserKeepsTheConnection();
  void eventsReachOnlyTheirListeners();
  void listenerMayRemoveItselfDuringDispatch();
  void badPayloadsAndFramesAreDropped();
  void pingsAreAnswered();
  void reconnectsAfterADroppedConnection_data();
  void reconnectsAfterADroppedConnection();
  void noReconnectionAfterOurClose();
  void connectErrorIsReported();
  void waitResolvesForItsRequestId_data() { addWaitRows(); }
  void waitResolvesForItsRequestId();
  void errorEventFailsTheWait_data();
  void errorEventFailsTheWait();
  void waitTimesOut_data() { addWaitRows(); }
  void waitTimesOut();
  void earlyPayloadsAnswerLaterWaits_data() { addWaitRows(); }
  void earlyPayloadsAnswerLaterWaits();
  void waitsWithoutAConnection();

 private:
  // Connects a fresh service and waits for the namespace connect.
  std::unique_ptr<SocketService> connectedService(const QString& companyId = QStringLiteral("5"));
  // Emits a kitchen order and waits until `service` delivered it: everything the peer sent
  // before has been handled by then.
  void sync(SocketService& service);

  // Created once in initTestCase() and shared by all tests, including its record of past
  // connections.
  std::unique_ptr<testing::SocketIoPeer> _peer;
  // Held from init() to cleanup(), so it spans one test or one data row.
  std::unique_ptr<TimingsOverride> _timings;
};

void SocketServiceTest::initTestCase() {
  previousHandler = qInstallMessageHandler(recordMessage);
  // Short pings: a client that does not answer is dropped by the server within 0.5 s.
  _peer = std::make_unique<testing::SocketIoPeer>(
      testing::SocketIoPeer::Settings{.pingInterval = 0.25, .pingTimeout = 0.25});
  // Port 0 means the peer did not start. A failure here keeps Qt Test from running any of the test
  // functions, which could not connect anyway.
  QVERIFY2(_peer->port() != 0, qPrintable(_peer->errorText()));
}

void SocketServiceTest::init() {
  logLines().clear();
  _timings = std::make_unique<TimingsOverride>(shortened());
}

// Released here and not by the next init(), because an assignment builds the new override before
// it destroys the old one, and the two would overlap.
void SocketServiceTest::cleanup() { _timings.reset(); }

std::unique_ptr<SocketService> SocketServiceTest::connectedService(const QString& companyId) {
  auto service = std::make_unique<SocketService>();
  // Counted before connecting, so the wait below looks for one more line and also works when the
  // test has connected before.
  const int before = logCount(kConnected);
  service->connectFor(_peer->apiBase(), QStringLiteral("17"), companyId, QStringLiteral("tok-abc"));
  if (!QTest::qWaitFor([&] { return logCount(kConnected) == before + 1; }, 5000)) {
    // QVERIFY cannot be used in a function that returns a value, so a failed connect is only
    // logged, and the caller's own checks have to catch it.
    qWarning("the service did not connect");
  }
  return service;
}

void SocketServiceTest::sync(SocketService& service) {
  const SocketListenerId id = SocketService::newListenerId();
  bool heard = false;
  // Looks for the "sync" mark, so a test's own kitchen orders do not end the wait early. The
  // test's kitchen order listeners hear this payload as well and have to count it.
  service.onKitchenOrder(id, [&](const Json& p) { heard = heard || p.value("sync", false); });
  _peer->emitPayload(QStringLiteral("kitchen_order"), Json{{"sync", true}});
  QVERIFY(QTest::qWaitFor([&] { return heard; }, 5000));
  // The listener refers to a local variable of this call, so it must not stay registered after the
  // return.
  service.offKitchenOrder(id);
}

// Start-up announces the TLS set-up at once and starts it on a worker once its first frame is
// painted (this runs first, so TLS is not set up yet): a connect made meanwhile waits for the
// paint and then for the set-up, and one dropped meanwhile never opens.
void SocketServiceTest::connectWaitsForTheTlsSetUp() {
  holdTlsSetUp();
  QWidget window;
  window.resize(320, 200);
  // The set-up is tied to the first paint of this window, which is not shown yet, so nothing can
  // start it until show() below.
  warmUpTlsAfterFirstPaint(&window);
  const int before = _peer->connectionCount();
  {
    SocketService dropped;
    dropped.connectFor(_peer->apiBase(), QStringLiteral("17"), QStringLiteral("5"),
                       QStringLiteral("tok"));
    // Closing before TLS is ready has to cancel the pending connect, not just put it off.
    dropped.disconnectSocket();
    SocketService waiting;
    waiting.connectFor(_peer->apiBase(), QStringLiteral("17"), QStringLiteral("5"),
                       QStringLiteral("tok"));
    // Gives the event loop time to open a connection too early, which the next two checks would
    // notice.
    QTest::qWait(300);
    QVERIFY(!tlsSetUp().isFinished());
    QCOMPARE(_peer->connectionCount(), before);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(logCount(kConnected) == 1, 10000);
    QVERIFY(tlsSetUp().isFinished());
    // The dropped service gets extra time to connect by mistake. Two services asked for a
    // connection and the peer may see one.
    QTest::qWait(200);
    QCOMPARE(_peer->connectionCount(), before + 1);
  }
}

void SocketServiceTest::socketUrl_data() {
  QTest::addColumn<QString>("apiBase");
  QTest::addColumn<QString>("expected");
  QTest::newRow("secure, path dropped") << "https://api.tavoro.test/api/v1"
                                        << "https://api.tavoro.test";
  // The query "?x=1" goes together with the path; just scheme, host and port remain.
  QTest::newRow("explicit port kept") << "https://api.tavoro.test:8000/api/v1?x=1"
                                      << "https://api.tavoro.test:8000";
  QTest::newRow("443 on https dropped") << "https://api.tavoro.test:443/api/v1"
                                        << "https://api.tavoro.test";
  QTest::newRow("80 on http dropped") << "http://127.0.0.1:80/api/v1" << "http://127.0.0.1";
  // A port is dropped only when it is the default of its own scheme, and the default for http is
  // 80.
  QTest::newRow("443 on http kept") << "http://127.0.0.1:443/api/v1" << "http://127.0.0.1:443";
}

void SocketServiceTest::socketUrl() {
  QFETCH(QString, apiBase);
  QFETCH(QString, expected);
  QCOMPARE(SocketService::socketUrl(QUrl(apiBase)), expected);
}

void SocketServiceTest::timingsHoldTheRealWaits() {
  // A table built fresh holds the real values. The short ones from init() live in an override and
  // do not show up here: 90 s for the assistant, five minutes for a scan.
  const Timings table;
  QCOMPARE(table.assistantReplyWait, 90'000ms);
  QCOMPARE(table.documentScanWait, 300'000ms);
}

void SocketServiceTest::handshakeCarriesQueryAndToken_data() {
  QTest::addColumn<QString>("companyId");
  // Holds characters that would damage an unescaped query: & would start another parameter and +
  // could be read as a space.
  QTest::newRow("with company") << QStringLiteral("co 7&x=1+2/ü");
  QTest::newRow("without company") << QString();
}

void SocketServiceTest::handshakeCarriesQueryAndToken() {
  QFETCH(QString, companyId);
  auto service = connectedService(companyId);
  QCOMPARE(logCount(kConnected), 1);

  // The peer keeps the connections of earlier tests too, so ours is the last one.
  const Json last = _peer->connections().back();
  Json query{{"EIO", "4"}, {"transport", "websocket"}, {"user_id", "17"}};
  // Without a company the key has to be absent, not present with an empty value.
  if (!companyId.isEmpty()) query["company_id"] = companyId.toStdString();
  QCOMPARE(dumped(last["query"]), dumped(query));
  // The token travels twice, as a bearer header of the handshake and in the auth data of the
  // Socket.IO connect.
  QCOMPARE(dumped(last["authorization"]), dumped(Json("Bearer tok-abc")));
  QCOMPARE(dumped(last["auth"]), dumped((Json{{"token", "tok-abc"}})));
}

void SocketServiceTest::connectWithoutUserKeepsTheConnection() {
  auto service = connectedService();
  const int before = _peer->connectionCount();
  // A connect without a user id is ignored: it neither opens a connection nor closes the current
  // one. The sync() at the end shows that the old connection still delivers events.
  service->connectFor(_peer->apiBase(), QString(), QStringLiteral("5"), QStringLiteral("tok"));
  QTest::qWait(200);
  QCOMPARE(_peer->connectionCount(), before);
  QCOMPARE(logCount(kDisconnected), 0);
  sync(*service);
}

void SocketServiceTest::eventsReachOnlyTheirListeners() {
  auto service = connectedService();
  constexpr int kEvents = std::size(kPayloadEvents);
  // Indexed like kPayloadEvents, with one list of received payloads per event.
  std::vector<std::vector<Json>> kept(kEvents), removed(kEvents);
  std::vector<int> counts, removedCounts;

  for (int i = 0; i < kEvents; ++i) {
    const SocketListenerId gone = SocketService::newListenerId();
    const SocketListenerId stays = SocketService::newListenerId();
    ((*service).*kPayloadEvents[i].on)(gone, [&removed, i](const Json& p) { removed[i].push_back(p); });
    // Added twice under one id: one entry.
    ((*service).*kPayloadEvents[i].on)(stays, [&kept, i](const Json& p) { kept[i].push_back(p); });
    ((*service).*kPayloadEvents[i].on)(stays, [&kept, i](const Json& p) { kept[i].push_back(p); });
    ((*service).*kPayloadEvents[i].off)(gone);
  }
  const SocketListenerId countGone = SocketService::newListenerId();
  const SocketListenerId countStays = SocketService::newListenerId();
  service->onUnreadCount(countGone, [&](int c) { removedCounts.push_back(c); });
  service->onUnreadCount(countStays, [&](int c) { counts.push_back(c); });
  service->offUnreadCount(countGone);
  service->offUnreadCount(SocketService::newListenerId());  // absent: nothing happens

  for (int i = 0; i < kEvents; ++i) {
    _peer->emitPayload(QString::fromLatin1(kPayloadEvents[i].name),
                       Json{{"event", kPayloadEvents[i].name}, {"request_id", "r-1"}});
  }
  // Sent last on purpose. One connection delivers in order, so once this count arrives, the events
  // before it have been handled and the checks below need no waits.
  _peer->emitPayload(QStringLiteral("unread_count"), Json{{"unread_count", 4}});
  QTRY_COMPARE_WITH_TIMEOUT(counts.size(), size_t(1), 5000);

  for (int i = 0; i < kEvents; ++i) {
    // Exactly one payload shows two things: adding the listener twice did not double it, and no
    // other event reached it.
    QVERIFY2(kept[i].size() == 1, kPayloadEvents[i].name);
    QCOMPARE(dumped(kept[i][0]["event"]), dumped(Json(kPayloadEvents[i].name)));
    QVERIFY2(removed[i].empty(), kPayloadEvents[i].name);
  }
  QCOMPARE(counts, std::vector<int>{4});
  QVERIFY(removedCounts.empty());
}

void SocketServiceTest::listenerMayRemoveItselfDuringDispatch() {
  auto service = connectedService();
  SocketService* raw = service.get();
  const SocketListenerId first = SocketService::newListenerId();
  const SocketListenerId second = SocketService::newListenerId();
  int firstCalls = 0, secondCalls = 0;
  // Changes the listener set while the service is going through it. The other listener must still
  // get the same payload.
  service->onCartUpdated(first, [&, raw, first](const Json&) {
    ++firstCalls;
    raw->offCartUpdated(first);
  });
  service->onCartUpdated(second, [&](const Json&) { ++secondCalls; });

  _peer->emitPayload(QStringLiteral("cart:updated"), Json{{"cart_id", 1}});
  _peer->emitPayload(QStringLiteral("cart:updated"), Json{{"cart_id", 1}});
  // Both listeners hear the first payload and only the second listener hears the next one, which
  // gives two calls against one.
  QTRY_COMPARE_WITH_TIMEOUT(secondCalls, 2, 5000);
  QCOMPARE(firstCalls, 1);
}

void SocketServiceTest::badPayloadsAndFramesAreDropped() {
  auto service = connectedService();
  const int connections = _peer->connectionCount();
  std::vector<Json> orders;
  std::vector<int> counts;
  service->onKitchenOrder(SocketService::newListenerId(),
                          [&](const Json& p) { orders.push_back(p); });
  service->onUnreadCount(SocketService::newListenerId(), [&](int c) { counts.push_back(c); });

  // "unread_count" must read as an integer: number or text, not a decimal, not absent.
  for (const Json& payload : {Json{{"unread_count", 3}}, Json{{"unread_count", "3"}},
                              Json{{"unread_count", 3.0}}, Json::object(),
                              Json{{"unread_count", "three"}}, Json{{"unread_count", nullptr}}}) {
    _peer->emitPayload(QStringLiteral("unread_count"), payload);
  }
  // Payloads that are no JSON object.
  _peer->emitEvent(QStringLiteral("kitchen_order"));
  _peer->emitPayload(QStringLiteral("kitchen_order"), Json::array({1, 2}));
  _peer->emitPayload(QStringLiteral("kitchen_order"), Json(5));
  _peer->emitPayload(QStringLiteral("kitchen_order"), Json("order"));
  _peer->emitPayload(QStringLiteral("kitchen_order"), Json());
  // The number would be a fine count by itself, but it has to sit inside an object.
  _peer->emitPayload(QStringLiteral("unread_count"), Json(7));
  // Malformed Socket.IO packets ("4" + text on the wire).
  for (const char* text : {"", "2", "2[", "2{}", "2[]", "2[42,{}]", "2[\"kitchen_order\",{",
                           "x[\"kitchen_order\",{}]", "9", "0{\"sid\":\"again\"}", "3[]",
                           "4{\"message\":\"late\"}", "51-[\"kitchen_order\",{\"_placeholder\":true,\"num\":0}]",
                           "2/admin,[\"kitchen_order\",{}]", "212[\"kitchen_order\",{\"acked\":true}]"}) {
    // With the "4" in front, "2[" arrives as "42[", an event whose JSON is cut off. "212[" is
    // event type 2 with acknowledgement id 12, so it is valid. "2/admin," names another namespace,
    // and "51-" announces a binary event with one attachment.
    _peer->sendRaw(QString::fromLatin1(text));
  }
  sync(*service);

  // The packet with an acknowledgement id is a well-formed event; every other one was dropped.
  QCOMPARE(orders.size(), size_t(2));
  // The second entry in orders is the one that sync() emitted.
  QCOMPARE(dumped(orders[0]), dumped((Json{{"acked", true}})));
  // Of the six payloads, the number 3 and the text "3" pass. 3.0 is a decimal, and the others have
  // no value, a word or null.
  QCOMPARE(counts, (std::vector<int>{3, 3}));
  QCOMPARE(_peer->connectionCount(), connections);
  QCOMPARE(logCount(kDisconnected), 0);
}

void SocketServiceTest::pingsAreAnswered() {
  auto service = connectedService();
  const int connections = _peer->connectionCount();
  // Eight ping intervals; the server drops a silent client after one interval plus time-out.
  QTest::qWait(2000);
  // A client that was dropped and came back would look connected at the end, but it would have
  // raised this count.
  QCOMPARE(_peer->connectionCount(), connections);
  QVERIFY(_peer->connections().back()["connected"].get<bool>());
  QCOMPARE(logCount(kDisconnected), 0);
  sync(*service);
}

void SocketServiceTest::reconnectsAfterADroppedConnection_data() {
  QTest::addColumn<bool>("silence");
  QTest::newRow("connection aborted") << false;
  QTest::newRow("server falls silent: ping time-out") << true;
}

void SocketServiceTest::reconnectsAfterADroppedConnection() {
  QFETCH(bool, silence);
  auto service = connectedService();
  const int connections = _peer->connectionCount();
  std::vector<Json> carts;
  service->onCartListChanged(SocketService::newListenerId(),
                             [&](const Json& p) { carts.push_back(p); });

  if (silence) {
    // No close reaches the client in this case, so the service must notice by itself that the
    // pings have stopped.
    _peer->freezeConnections();
  } else {
    _peer->dropConnections();
  }
  QTRY_COMPARE_WITH_TIMEOUT(logCount(kDisconnected), 1, 5000);
  // The first line comes from connectedService() and the second from the reconnection, which the
  // service starts without another connectFor().
  QTRY_COMPARE_WITH_TIMEOUT(logCount(kConnected), 2, 5000);
  QCOMPARE(_peer->connectionCount(), connections + 1);
  // Checks both directions: the ping message must appear when the server falls silent and must not
  // appear after a plain drop.
  QCOMPARE(logContains(QStringLiteral("no ping from the server in time")), silence);

  // The new handshake has to repeat the user and the token that the service remembered.
  const Json again = _peer->connections().back();
  QCOMPARE(dumped(again["query"]["user_id"]), dumped(Json("17")));
  QCOMPARE(dumped(again["authorization"]), dumped(Json("Bearer tok-abc")));
  QCOMPARE(dumped(again["auth"]), dumped((Json{{"token", "tok-abc"}})));

  // The same listeners hear the new connection.
  _peer->emitPayload(QStringLiteral("cart:list_changed"), Json{{"store_id", 3}});
  QTRY_COMPARE_WITH_TIMEOUT(carts.size(), size_t(1), 5000);
}

void SocketServiceTest::noReconnectionAfterOurClose() {
  auto service = connectedService();
  const int connections = _peer->connectionCount();
  service->disconnectSocket();
  // Checked without waiting, so the service has to log the close before disconnectSocket()
  // returns.
  QCOMPARE(logCount(kDisconnected), 1);
  // The server saw the client leave, not a broken connection.
  QTRY_VERIFY_WITH_TIMEOUT(!_peer->connections().back()["connected"].get<bool>(), 5000);

  service->ensureConnected();  // nobody signed in any more
  QTest::qWait(500);           // several back-off delays
  QCOMPARE(_peer->connectionCount(), connections);
  QCOMPARE(logCount(kConnected), 1);
}

void SocketServiceTest::connectErrorIsReported() {
  const int connections = _peer->connectionCount();
  // Has to be set before connectFor(), because it applies to the next connect the peer sees.
  _peer->refuseNextConnect(QStringLiteral("User not allowed"));
  SocketService service;
  service.connectFor(_peer->apiBase(), QStringLiteral("17"), QStringLiteral("5"),
                     QStringLiteral("tok-abc"));
  QTRY_COMPARE_WITH_TIMEOUT(logCount(QStringLiteral("SocketService: connect error: User not allowed")),
                            1, 5000);
  // Twice the longest back-off delay from shortened(), so an automatic retry would have raised the
  // connection count by now.
  QTest::qWait(400);  // a refusal is not retried on its own
  QCOMPARE(_peer->connectionCount(), connections + 1);
  QCOMPARE(logCount(kConnected), 0);

  // The next need for the socket connects anew.
  service.ensureConnected();
  // The service still knows the sign-in after a refusal, so ensureConnected() is enough. The peer
  // refused just one connect and counts both attempts.
  QTRY_COMPARE_WITH_TIMEOUT(logCount(kConnected), 1, 5000);
  QCOMPARE(_peer->connectionCount(), connections + 2);
}

void SocketServiceTest::waitResolvesForItsRequestId() {
  QFETCH(int, kind);
  const WaitCase& k = kWaits[kind];
  auto service = connectedService();
  std::vector<QString> statuses;
  // A QCoro task runs at once up to its first suspension, so the wait is already listening when
  // the peer starts to send.
  auto task = ((*service).*k.wait)(QStringLiteral("42"), [&](const Json& p) {
    statuses.push_back(QString::fromStdString(p["message"].get<std::string>()));
  });
  const QString status = QString::fromLatin1(k.status);
  const QString result = QString::fromLatin1(k.result);
  _peer->emitPayload(status, Json{{"request_id", "41"}, {"message", "other request"}});
  // The id 42 as a number has to match the text "42", since the server may send either form.
  _peer->emitPayload(status, Json{{"request_id", 42}, {"message", "reading"}});
  _peer->emitPayload(status, Json{{"request_id", "42"}, {"message", "almost"}});
  _peer->emitPayload(result, Json{{"request_id", "41"}, {"n", "other request"}});
  // A result without a request id must not settle the wait. If it did, "n" would hold this text
  // instead of "ours".
  _peer->emitPayload(result, Json{{"n", "no request id"}});
  _peer->emitPayload(result, Json{{"request_id", 42}, {"n", "ours"}});

  const SocketWaitResult outcome = QCoro::waitFor(task);
  QVERIFY(outcome.ok());
  QCOMPARE(dumped((*outcome.payload)["n"]), dumped(Json("ours")));
  QCOMPARE(statuses, (std::vector<QString>{"reading", "almost"}));

  // The settled wait stops listening.
  bool lateSeen = false;
  ((*service).*k.onStatus)(SocketService::newListenerId(),
                           [&](const Json& p) { lateSeen = p.value("message", "") == "late"; });
  // The extra listener proves that this status was delivered, so an unchanged number of statuses
  // really means the wait no longer hears it.
  _peer->emitPayload(status, Json{{"request_id", "42"}, {"message", "late"}});
  QTRY_VERIFY_WITH_TIMEOUT(lateSeen, 5000);
  QCOMPARE(statuses.size(), size_t(2));
}

void SocketServiceTest::errorEventFailsTheWait_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("withText");
  QTest::newRow("assistant, server text") << 0 << true;
  QTest::newRow("assistant, no text") << 0 << false;
  QTest::newRow("scan, server text") << 1 << true;
  QTest::newRow("scan, no text") << 1 << false;
}

void SocketServiceTest::errorEventFailsTheWait() {
  QFETCH(int, kind);
  QFETCH(bool, withText);
  const WaitCase& k = kWaits[kind];
  auto service = connectedService();
  auto task = ((*service).*k.wait)(QStringLiteral("9"), [](const Json&) {});
  const QString error = QString::fromLatin1(k.error);
  // An error for another request comes first. If it ended the wait, the message would be "not
  // ours".
  _peer->emitPayload(error, Json{{"request_id", "8"}, {"error", "not ours"}});
  Json payload{{"request_id", "9"}};
  if (withText) payload["error"] = "Image too blurry";
  _peer->emitPayload(error, payload);

  const SocketWaitResult outcome = QCoro::waitFor(task);
  QVERIFY(!outcome.ok());
  QCOMPARE(outcome.failure->kind, SocketWaitFailureKind::Error);
  QCOMPARE(outcome.failure->message,
           withText ? QStringLiteral("Image too blurry") : QString::fromLatin1(k.defaultError));
}

void SocketServiceTest::waitTimesOut() {
  QFETCH(int, kind);
  const WaitCase& k = kWaits[kind];
  // Lies on top of the override from init() and is destroyed first, at the end of this function.
  // It has to exist before the wait starts.
  TimingsOverride quick(shortened(300ms));
  auto service = connectedService();
  int statuses = 0;
  QElapsedTimer clock;
  clock.start();
  auto task = ((*service).*k.wait)(QStringLiteral("5"), [&](const Json&) { ++statuses; });
  // A status for our own request is passed on but does not settle the wait, and the result for
  // request 6 does not either.
  _peer->emitPayload(QString::fromLatin1(k.status), Json{{"request_id", "5"}});
  _peer->emitPayload(QString::fromLatin1(k.result), Json{{"request_id", "6"}});

  const SocketWaitResult outcome = QCoro::waitFor(task);
  QVERIFY(clock.elapsed() >= 250);  // coarse timers may fire a little early
  QVERIFY(!outcome.ok());
  QCOMPARE(outcome.failure->kind, SocketWaitFailureKind::Timeout);
  QCOMPARE(outcome.failure->message, QString::fromLatin1(k.timeoutMessage));
  // The failure reports the configured wait, exactly 300 ms, not the time that was measured.
  QCOMPARE(outcome.failure->duration, 300ms);
  QCOMPARE(statuses, 1);

  // A late result after the time-out reaches nobody's wait and harms nothing.
  _peer->emitPayload(QString::fromLatin1(k.result), Json{{"request_id", "5"}});
  sync(*service);
}

void SocketServiceTest::earlyPayloadsAnswerLaterWaits() {
  QFETCH(int, kind);
  const WaitCase& k = kWaits[kind];
  auto service = connectedService();
  const QString result = QString::fromLatin1(k.result);
  const QString error = QString::fromLatin1(k.error);

  // Arrives before anyone waits, so the service has to keep it under its id. The number 7 is found
  // later by the text "7".
  _peer->emitPayload(result, Json{{"request_id", 7}, {"n", "early"}});
  _peer->emitPayload(result, Json{{"request_id", "8"}, {"n", "replaced"}});
  // The later payload replaces the earlier one for the same id, so the wait for 8 has to fail even
  // though a result came first.
  _peer->emitPayload(error, Json{{"request_id", "8"}});
  _peer->emitPayload(error, Json{{"request_id", ""}, {"error", "unrecorded"}});
  // Makes sure the payloads have been handled before the waits begin. Otherwise they could arrive
  // during a wait and the stored entries would not be tested.
  sync(*service);

  auto early = ((*service).*k.wait)(QStringLiteral("7"), [](const Json&) {});
  QVERIFY(!early.isReady());  // answered on a later turn, never from inside the call
  const SocketWaitResult first = QCoro::waitFor(early);
  QVERIFY(first.ok());
  QCOMPARE(dumped((*first.payload)["n"]), dumped(Json("early")));

  const SocketWaitResult second =
      QCoro::waitFor(((*service).*k.wait)(QStringLiteral("8"), [](const Json&) {}));
  QVERIFY(!second.ok());
  QCOMPARE(second.failure->kind, SocketWaitFailureKind::Error);
  // The stored error had no text, so the default message applies just as it does for an error
  // received during the wait.
  QCOMPARE(second.failure->message, QString::fromLatin1(k.defaultError));

  // A wait takes its entry: the same id waits anew.
  TimingsOverride quick(shortened(200ms));
  // Entry 7 was used up by the first wait, so this one finds nothing and has to run into the 200
  // ms limit.
  const SocketWaitResult again =
      QCoro::waitFor(((*service).*k.wait)(QStringLiteral("7"), [](const Json&) {}));
  QCOMPARE(again.failure->kind, SocketWaitFailureKind::Timeout);
}

void SocketServiceTest::waitsWithoutAConnection() {
  TimingsOverride quick(shortened(200ms));
  SocketService service;  // nobody signed in

  const SocketWaitResult scan =
      QCoro::waitFor(service.waitForRestockScan(QStringLiteral("1"), [](const Json&) {}));
  QVERIFY(!scan.ok());
  // The scan wait reports the missing connection as a failure kind of its own, which sets it apart
  // from a server that is merely slow.
  QCOMPARE(scan.failure->kind, SocketWaitFailureKind::State);
  QCOMPARE(scan.failure->message, QStringLiteral("Not connected to the server. Please sign in again."));

  // The assistant's wait still runs until its time-out.
  const SocketWaitResult reply =
      QCoro::waitFor(service.waitForZelkaReply(QStringLiteral("1"), [](const Json&) {}));
  QCOMPARE(reply.failure->kind, SocketWaitFailureKind::Timeout);
}

}  // namespace tavoro

// The first test shows a QWidget, which needs a QApplication, so the variant without a GUI would
// not do here.
TAVORO_TEST_MAIN(tavoro::SocketServiceTest)
#include "tst_socket_service.moc"
