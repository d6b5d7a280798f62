// The assistant's calls against the fake server: the bodies in key order with and without store
// and time zone, the paths with the store query and the id as one encoded segment, the answers
// of create and send read by their steps, a 401's empty results, the error toast, an unreadable
// answer. The reply wait against the fake server and a python-socketio peer: which of the socket
// and the poll decides, and with what, under short timings, plus one run at the real poll; the
// time-zone client over a scripted plugin messenger.
#include "screens/admin/zelka/zelka_api.h"

#include "app/interceptor/api/api_messages.h"
#include "app/platform/app_messenger.h"
#include "app/platform/timezone_client.h"
#include "app/services/socket_service.h"
#include "auth_test_env.h"
#include "locator.h"
#include "socketio_peer.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "tavoro/engine/messenger.h"
#include "tavoro/engine/method_channel.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QElapsedTimer>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kZapiChats = "/admin/zelka/chats";
const QByteArray kZapiChat = "/admin/zelka/chats/c1";

// The time-zone query as a test sets it: a zone, or none for a failed query.
class ZapiZone : public TimezoneClient {
 public:
  std::optional<QString> zone = QStringLiteral("Asia/Manila");
  QCoro::Task<std::optional<QString>> localTimezone() override {
    const std::optional<QString> answer = zone;
    co_return answer;
  }
};

// The plugin side of the messenger as a test scripts it: every call on a channel gets `answer`
// on a later turn of the event loop (an empty answer: no handler took it).
class ZapiMessenger : public engine::BinaryMessenger {
 public:
  QByteArray answer;
  QStringList calls;  // "channel method"
  void send(const QString& channel, const QByteArray& message, Reply onReply) override {
    const std::optional<engine::MethodCall> call = engine::MethodChannel::decodeCall(message);
    calls << channel + u' ' + (call ? call->method : QStringLiteral("?"));
    QTimer::singleShot(0, [onReply, reply = answer] {
      if (onReply) onReply(reply);
    });
  }
  void setMessageHandler(const QString&, Handler) override {}
};

QStringList zapiToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

Json zapiMessage(const char* id, const char* role, const char* content) {
  return Json{{"id", id}, {"role", role}, {"content", content}, {"created_at", "2026-03-10T09:00:00Z"}};
}

Json zapiChatAnswer(Json messages) {
  return Json{{"data", Json{{"chat", Json{{"id", "c1"}, {"messages", std::move(messages)}}}}}};
}

// Until a connection after the first `before` ones is up.
bool zapiSocketUp(testing::SocketIoPeer& peer, int before) {
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    const Json connections = peer.connections();
    if (int(connections.size()) > before && connections.back().value("connected", false)) return true;
    QTest::qWait(30);
  }
  return false;
}

// The kind and text of what a reply wait threw: "timeout <ms>", "error <text>", "api <text>".
QString zapiFailure(const std::exception_ptr& error) {
  if (!error) return QString();
  try {
    std::rethrow_exception(error);
  } catch (const ZelkaReplyTimeout& timeout) {
    return QStringLiteral("timeout %1 %2").arg(timeout.duration.count()).arg(timeout.message());
  } catch (const ZelkaReplyError& failure) {
    return QStringLiteral("error ") + failure.message();
  } catch (const ApiException& failure) {
    return QStringLiteral("api ") + failure.message();
  } catch (...) {
    return QStringLiteral("other");
  }
}

// Signed in as an administrator of store `storeId` (none: no store selected), the time zone
// answered, the socket tunnelled to the peer when a port is given.
struct ZapiEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  ZapiZone zone;
  std::unique_ptr<QObject> context = std::make_unique<QObject>();

  explicit ZapiEnv(quint16 socketPort = 0, const Json& storeId = 7) {
    useApiBase(server.apiUrl());
    if (socketPort != 0) server.tunnel("/socket.io/", socketPort);
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    if (!storeId.is_null())
      auth->auth().setSelectedStore(Store::fromJson(Json{{"id", storeId}, {"name", "Main Branch"}}), false);
    // Without a peer there is no socket: the poll alone decides.
    if (socketPort == 0) Locator::instance().remove<SocketService>({}, true);
    TimezoneClient::setCurrent(&zone);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  ~ZapiEnv() {
    // A poll that runs on ends at its next pass once its view is gone (the wait tests poll fast).
    context.reset();
    QTest::qWait(std::min(int(timings().assistantChatPoll.count()) * 3, 200));
    TimezoneClient::setCurrent(nullptr);
    Toaster::clearHistory();
  }

  // The REST requests sent, in order (a socket's handshakes left out).
  QList<RecordedRequest> rest() const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& request : server.requests())
      if (!request.target.startsWith("/socket.io")) out << request;
    return out;
  }
  QByteArray lastBody() const { return rest().isEmpty() ? QByteArray() : rest().last().body; }

  // The chat read: only the user's message until the `replyFrom`-th read (0: never), then the
  // reply; `replyFrom` -1 fails every read.
  int reads = 0;
  void serveChat(int replyFrom, const char* reply = "Stored reply") {
    const std::string text = reply;
    server.on("GET", kZapiChat).respond([this, replyFrom, text](const RecordedRequest&) -> std::pair<int, Json> {
      ++reads;
      if (replyFrom < 0) return {500, Json{{"message", "Chat read failed"}}};
      Json messages = Json::array({zapiMessage("m1", "user", "How are sales?")});
      if (replyFrom > 0 && reads >= replyFrom) messages.push_back(zapiMessage("m2", "model", text.c_str()));
      return {200, zapiChatAnswer(messages)};
    });
  }
  // A create answered with a request id and the chat holding the user's message.
  void serveCreateWithRequest(const QString& requestId) {
    server.on("POST", kZapiChats)
        .reply(200, Json{{"data", Json{{"request_id", requestId.toStdString()},
                                       {"chat", Json{{"id", "c1"},
                                                     {"messages", Json::array({zapiMessage("m1", "user", "q")})}}}}}});
  }
};

}  // namespace

class TstZelkaApi : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::SocketIoPeer> _peer;

 private slots:
  void initTestCase() {
    _peer = std::make_unique<testing::SocketIoPeer>(testing::SocketIoPeer::Settings{});
    QVERIFY2(_peer->port() != 0, qPrintable(_peer->errorText()));
  }
  void cleanupTestCase() { _peer.reset(); }

  // The channel client: the plugin's zone id, none for anything else and without a messenger.
  void timezoneChannel_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("zone");
    QTest::newRow("answered") << engine::MethodResult::success(QStringLiteral("Asia/Manila")).encode() << "Asia/Manila";
    QTest::newRow("blank") << engine::MethodResult::success(QStringLiteral(" ")).encode() << "none";
    QTest::newRow("no text") << engine::MethodResult::success(8).encode() << "none";
    QTest::newRow("error") << engine::MethodResult::error(QStringLiteral("unavailable"), QStringLiteral("No zone")).encode()
                           << "none";
    QTest::newRow("not implemented") << engine::MethodResult::notImplemented().encode() << "none";
    QTest::newRow("no handler") << QByteArray() << "none";
  }
  void timezoneChannel() {
    QFETCH(QByteArray, answer);
    ZapiMessenger messenger;
    messenger.answer = answer;
    AppMessenger::set(&messenger);
    ChannelTimezoneClient client;
    auto zone = awaitTask(client.localTimezone());
    AppMessenger::set(nullptr);
    QVERIFY(zone.finished && !zone.error);
    QTEST(zone.value->value_or(QStringLiteral("none")), "zone");
    QCOMPARE(messenger.calls, QStringList{"tavoro/timezone getLocalTimezone"});

    auto noMessenger = awaitTask(client.localTimezone());
    QVERIFY(noMessenger.finished && !noMessenger.error && !noMessenger.value->has_value());
  }

  // Create and send bodies in key order; the store and the zone only when known; the notice and
  // title only on a create. A create answered with its reply needs no wait.
  void bodies_data() {
    QTest::addColumn<bool>("withStore");
    QTest::addColumn<bool>("withZone");
    QTest::addColumn<bool>("withNotice");
    QTest::addColumn<QByteArray>("create");
    QTest::addColumn<QByteArray>("send");
    QTest::newRow("everything")
        << true << true << true
        << QByteArray(R"({"message":" Sales? ","scope":"store","store_id":"7","timezone":"Asia/Manila","notification_id":"42","title":"Low stock"})")
        << QByteArray(R"({"message":" Sales? ","scope":"store","store_id":"7","timezone":"Asia/Manila"})");
    QTest::newRow("no store, no zone")
        << false << false << false << QByteArray(R"({"message":" Sales? ","scope":"store"})")
        << QByteArray(R"({"message":" Sales? ","scope":"store"})");
    QTest::newRow("store, zone query failed")
        << true << false << false << QByteArray(R"({"message":" Sales? ","scope":"store","store_id":"7"})")
        << QByteArray(R"({"message":" Sales? ","scope":"store","store_id":"7"})");
    QTest::newRow("zone without store")
        << false << true << true
        << QByteArray(R"({"message":" Sales? ","scope":"store","timezone":"Asia/Manila","notification_id":"42","title":"Low stock"})")
        << QByteArray(R"({"message":" Sales? ","scope":"store","timezone":"Asia/Manila"})");
  }
  void bodies() {
    QFETCH(bool, withStore);
    QFETCH(bool, withZone);
    QFETCH(bool, withNotice);
    ZapiEnv env(0, withStore ? Json(7) : Json());
    if (!withZone) env.zone.zone.reset();
    env.server.on("POST", kZapiChats)
        .reply(200, Json{{"message", "Created"},
                         {"data", Json{{"request_id", nullptr},
                                       {"chat", Json{{"id", "c9"},
                                                     {"messages", Json::array({zapiMessage("m1", "user", "q"),
                                                                               zapiMessage("m2", "model", "Up 4%")})}}}}}});
    env.server.on("POST", "/admin/zelka/chats/c9/messages")
        .reply(200, Json{{"data", Json{{"aiMessage", Json{{"content", "Down 2%"}}}}}});
    const std::optional<QString> notice = withNotice ? std::optional<QString>("42") : std::nullopt;
    const std::optional<QString> title = withNotice ? std::optional<QString>("Low stock") : std::nullopt;
    auto created = awaitTask(ZelkaApi::createChat(env.context.get(), QStringLiteral(" Sales? "), notice, {}, title));
    QVERIFY(created.finished && !created.error);
    QTEST(env.lastBody(), "create");
    QVERIFY(created.value->has_value());
    QCOMPARE((*created.value)->id, QStringLiteral("c9"));
    QCOMPARE((*created.value)->content, QStringLiteral("Up 4%"));

    auto sent = awaitTask(ZelkaApi::sendMessage(env.context.get(), QStringLiteral("c9"), QStringLiteral(" Sales? "), {}));
    QVERIFY(sent.finished && !sent.error);
    QTEST(env.lastBody(), "send");
    QCOMPARE(*sent.value, std::optional<QString>("Down 2%"));
    // Answered at once: no chat read; no success toast.
    QCOMPARE(env.rest().size(), 2);
    QVERIFY(zapiToasts().isEmpty());
  }

  // Reads carry the store as an encoded query, DELETE carries none; the id is one segment.
  void paths_data() {
    QTest::addColumn<QString>("storeId");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("store 7") << "7" << QByteArray("store_id=7");
    QTest::newRow("store id encoded") << "s 1&x=2" << QByteArray("store_id=s%201%26x%3D2");
    QTest::newRow("no store") << "" << QByteArray();
  }
  void paths() {
    QFETCH(QString, storeId);
    QFETCH(QByteArray, query);
    ZapiEnv env(0, storeId.isEmpty() ? Json() : Json(storeId.toStdString()));
    env.server.on("GET", kZapiChats).reply(200, Json{{"data", Json{{"chats", Json::array()}}}});
    env.server.on("GET", "/admin/zelka/chats/a%2Fb").reply(200, Json{{"data", Json::object()}});
    env.server.on("POST", "/admin/zelka/chats/a%2Fb/messages").reply(200, Json{{"data", Json::object()}});
    env.server.on("DELETE", "/admin/zelka/chats/a%2Fb").reply(200, Json{{"message", "Deleted"}});
    const QString id = QStringLiteral("a/b");
    QVERIFY(awaitTask(ZelkaApi::listChats(env.context.get())).value->isEmpty());
    const auto read = awaitTask(ZelkaApi::getChatMessages(env.context.get(), id));
    QVERIFY(read.value && read.value->has_value() && (*read.value)->isEmpty());
    QCOMPARE(*awaitTask(ZelkaApi::sendMessage(env.context.get(), id, QStringLiteral("q"), {})).value, std::optional<QString>());
    QCOMPARE(*awaitTask(ZelkaApi::deleteChat(env.context.get(), id)).value, true);
    QStringList sent;
    for (const RecordedRequest& request : env.rest())
      sent << QString::fromLatin1(request.method + ' ' + request.path + (request.query.isEmpty() ? "" : "?" + request.query));
    const QString q = query.isEmpty() ? QString() : QStringLiteral("?") + QString::fromLatin1(query);
    QCOMPARE(sent, (QStringList{"GET /admin/zelka/chats" + q, "GET /admin/zelka/chats/a%2Fb" + q,
                                "POST /admin/zelka/chats/a%2Fb/messages", "DELETE /admin/zelka/chats/a%2Fb"}));
    QVERIFY(zapiToasts().isEmpty());
  }

  // A blank chat id sends nothing (a GET of "chats/" would read the list): the read gives none,
  // the send none and the deletion false, silently.
  void blankChatIdsSendNothing() {
    ZapiEnv env;
    QVERIFY(!awaitTask(ZelkaApi::getChatMessages(env.context.get(), QStringLiteral(" "))).value->has_value());
    QCOMPARE(*awaitTask(ZelkaApi::sendMessage(env.context.get(), QString(), QStringLiteral("q"), {})).value,
             std::optional<QString>());
    QCOMPARE(*awaitTask(ZelkaApi::deleteChat(env.context.get(), QString())).value, false);
    QVERIFY(env.rest().isEmpty());
    QVERIFY(zapiToasts().isEmpty());
  }

  // The list and the chat in the server's order, with their defaults and missing parts.
  void reads() {
    ZapiEnv env;
    env.server.on("GET", kZapiChats)
        .reply(200, Json{{"data", Json{{"chats", Json::array({Json{{"id", "b"}, {"title", nullptr}},
                                                              Json{{"id", "a"}, {"title", "Sales"}}})}}}});
    env.server.on("GET", kZapiChat)
        .reply(200, zapiChatAnswer(Json::array({zapiMessage("m1", "user", "q"), zapiMessage("m2", "model", "r")})));
    const QList<ZelkaChatItem> chats = *awaitTask(ZelkaApi::listChats(env.context.get())).value;
    QCOMPARE(chats.size(), 2);
    QCOMPARE(chats[0].title, QStringLiteral("Chat"));
    QCOMPARE(chats[1].id, QStringLiteral("a"));
    const auto messages = *awaitTask(ZelkaApi::getChatMessages(env.context.get(), QStringLiteral("c1"))).value;
    QVERIFY(messages && messages->size() == 2);
    QVERIFY(messages->at(0).isUser && !messages->at(1).isUser);

    env.server.on("GET", kZapiChats).reply(200, Json{{"data", Json::object()}});
    QVERIFY(awaitTask(ZelkaApi::listChats(env.context.get())).value->isEmpty());
    env.server.on("GET", kZapiChat).reply(200, Json{{"data", Json{{"chat", Json{{"id", "c1"}}}}}});
    const auto noMessages = awaitTask(ZelkaApi::getChatMessages(env.context.get(), QStringLiteral("c1")));
    QVERIFY(noMessages.value && noMessages.value->has_value() && (*noMessages.value)->isEmpty());
  }

  // An entry that is no object or lacks a text id fails the whole read, with its own toast.
  void unreadableAnswers_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("message");
    QTest::newRow("chat with a number id") << kZapiChats << R"({"chats":[{"id":"a"},{"id":5}]})" << ZelkaApi::kUnreadableChats;
    QTest::newRow("chat no object") << kZapiChats << R"({"chats":["a"]})" << ZelkaApi::kUnreadableChats;
    QTest::newRow("message without id") << kZapiChat << R"({"chat":{"id":"c1","messages":[{"role":"user"}]}})"
                                        << ZelkaApi::kUnreadableChat;
    QTest::newRow("messages no list") << kZapiChat << R"({"chat":{"id":"c1","messages":{"id":"m"}}})"
                                      << ZelkaApi::kUnreadableChat;
  }
  void unreadableAnswers() {
    QFETCH(QByteArray, path);
    QFETCH(QString, data);
    QFETCH(QString, message);
    ZapiEnv env;
    env.server.on("GET", path).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    std::exception_ptr error = path == kZapiChats
                                   ? awaitTask(ZelkaApi::listChats(env.context.get())).error
                                   : awaitTask(ZelkaApi::getChatMessages(env.context.get(), QStringLiteral("c1"))).error;
    QCOMPARE(thrownMessage(error), message);
    QCOMPARE(zapiToasts(), QStringList{message});
  }

  // The server's message as the one error toast, and as the failure the caller gets.
  void serverFailure() {
    ZapiEnv env;
    env.server.on("GET", kZapiChats).reply(500, Json{{"message", "Zelka is resting"}});
    env.server.on("POST", kZapiChats).reply(422, Json{{"message", "Message is required"}});
    QCOMPARE(thrownMessage(awaitTask(ZelkaApi::listChats(env.context.get())).error), QStringLiteral("Zelka is resting"));
    QCOMPARE(thrownMessage(awaitTask(ZelkaApi::createChat(env.context.get(), QString(), std::nullopt, {})).error),
             QStringLiteral("Message is required"));
    QCOMPARE(zapiToasts(), (QStringList{"Zelka is resting", "Message is required"}));
  }

  // A 401 ends each call with its empty result, no failure.
  void sessionExpired() {
    ZapiEnv env;
    const Json expired{{"message", "Unauthenticated"}};
    env.server.on("GET", kZapiChats).reply(401, expired);
    env.server.on("GET", kZapiChat).reply(401, expired);
    env.server.on("POST", kZapiChats).reply(401, expired);
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(401, expired);
    env.server.on("DELETE", kZapiChat).reply(401, expired);
    QObject* context = env.context.get();
    auto list = awaitTask(ZelkaApi::listChats(context));
    auto read = awaitTask(ZelkaApi::getChatMessages(context, QStringLiteral("c1")));
    auto created = awaitTask(ZelkaApi::createChat(context, QStringLiteral("q"), std::nullopt, {}));
    auto sent = awaitTask(ZelkaApi::sendMessage(context, QStringLiteral("c1"), QStringLiteral("q"), {}));
    auto deleted = awaitTask(ZelkaApi::deleteChat(context, QStringLiteral("c1")));
    QVERIFY(!list.error && !read.error && !created.error && !sent.error && !deleted.error);
    QVERIFY(list.value->isEmpty());
    QVERIFY(!read.value->has_value());
    QVERIFY(!created.value->has_value());
    QVERIFY(!sent.value->has_value());
    QCOMPARE(*deleted.value, false);
    QVERIFY(zapiToasts().contains(api_messages::kSessionExpired));
  }

  // Create answers without a request id; the send's counterpart. None of them waits.
  void answersWithoutRequest_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("result");
    QTest::newRow("user and model") << R"({"chat":{"id":"c9","messages":[{"role":"user","content":"q"},{"role":"model","content":"A"}]}})"
                                    << "c9 A";
    QTest::newRow("newest model message")
        << R"({"chat":{"id":"c9","messages":[{"role":"model","content":"old"},{"role":"user","content":"q"},{"role":"model","content":"new"},{"role":"user","content":"again"}]}})"
        << "c9 new";
    QTest::newRow("no model message") << R"({"request_id":null,"chat":{"id":"c9","messages":[{"role":"user","content":"q"}]}})"
                                      << "none";
    QTest::newRow("no chat id, with request") << R"({"request_id":"r1","chat":{"messages":[]}})" << "none";
    QTest::newRow("no chat") << R"({"request_id":"r1"})" << "none";
  }
  void answersWithoutRequest() {
    QFETCH(QString, data);
    ZapiEnv env;
    env.server.on("POST", kZapiChats).reply(200, Json{{"data", Json::parse(data.toStdString())}});
    auto created = awaitTask(ZelkaApi::createChat(env.context.get(), QStringLiteral("q"), std::nullopt, {}));
    QVERIFY(created.finished && !created.error);
    const std::optional<ZelkaChatResult>& result = *created.value;
    QTEST(result ? result->id + u' ' + result->content : QStringLiteral("none"), "result");
    QCOMPARE(env.rest().size(), 1);
  }
  void sendWithoutRequestOrReply() {
    ZapiEnv env;
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(200, Json{{"data", Json{{"request_id", nullptr}}}});
    auto sent = awaitTask(ZelkaApi::sendMessage(env.context.get(), QStringLiteral("c1"), QStringLiteral("q"), {}));
    QVERIFY(sent.finished && !sent.error);
    QVERIFY(!sent.value->has_value());
    QCOMPARE(env.rest().size(), 1);
  }

  // Which wait decides, and with what. Timings: poll every 40 ms for 1.5 s, socket 0.7 s, so a
  // time-out's duration tells whose it is. Socket events go out after the poll's first read.
  void replyWait_data() {
    QTest::addColumn<int>("replyFrom");    // the poll's read that holds the reply; 0 never, -1 reads fail
    QTest::addColumn<QString>("event");    // after the first read: "", "reply", "error", "bare error", "bad reply"
    QTest::addColumn<bool>("dropView");    // the view gone before the first read
    QTest::addColumn<QString>("outcome");  // the reply, or the failure as zapiFailure gives it
    QTest::newRow("socket reply first") << 0 << "reply" << false << "From socket";
    QTest::newRow("stored reply first") << 3 << "" << false << "Stored reply";
    QTest::newRow("socket error, then stored reply") << 8 << "error" << false << "Stored reply";
    QTest::newRow("socket error, poll times out") << 0 << "error" << false
                                                  << "timeout 1500 Timed out waiting for Zelka reply";
    QTest::newRow("both time out: the poll's") << 0 << "" << false << "timeout 1500 Timed out waiting for Zelka reply";
    QTest::newRow("read fails, socket times out") << -1 << "" << false
                                                  << "timeout 700 Timed out waiting for Zelka reply";
    QTest::newRow("view gone, socket times out") << 0 << "" << true << "timeout 700 Timed out waiting for Zelka reply";
    QTest::newRow("read fails, socket error") << -1 << "error" << false << "error busy";
    QTest::newRow("read fails, socket error without text") << -1 << "bare error" << false << "error Zelka failed to reply";
    QTest::newRow("reply without content, poll times out") << 0 << "bad reply" << false
                                                           << "timeout 1500 Timed out waiting for Zelka reply";
  }
  void replyWait() {
    QFETCH(int, replyFrom);
    QFETCH(QString, event);
    QFETCH(bool, dropView);
    QFETCH(QString, outcome);
    Timings fast = timings();
    fast.assistantChatPoll = Milliseconds{40};
    fast.assistantChatPollLimit = Milliseconds{1500};
    fast.assistantReplyWait = Milliseconds{700};
    TimingsOverride timing(fast);
    const int before = _peer->connectionCount();
    ZapiEnv env(_peer->port());
    QVERIFY(zapiSocketUp(*_peer, before));
    const QString requestId = QStringLiteral("wait-") + QString::fromLatin1(QTest::currentDataTag());
    env.serveCreateWithRequest(requestId);
    env.serveChat(replyFrom);

    TaskOutcome<std::optional<ZelkaChatResult>> result;
    auto runner = captureTask(ZelkaApi::createChat(env.context.get(), QStringLiteral("q"), std::nullopt, {}), &result);
    if (dropView) env.context.reset();
    // The events follow the poll's first read; after a failing one, once the poll has failed.
    QDeadlineTimer firstRead(3000);
    while (!dropView && env.reads == 0 && !firstRead.hasExpired()) QTest::qWait(5);
    if (replyFrom < 0 && !dropView) QTRY_VERIFY_WITH_TIMEOUT(zapiToasts().contains(QStringLiteral("Chat read failed")), 3000);
    const std::string id = requestId.toStdString();
    if (event == QLatin1String("reply"))
      _peer->emitPayload(QStringLiteral("zelka:reply"), Json{{"request_id", id}, {"aiMessage", Json{{"content", "From socket"}}}});
    else if (event == QLatin1String("error"))
      _peer->emitPayload(QStringLiteral("zelka:error"), Json{{"request_id", id}, {"error", "busy"}});
    else if (event == QLatin1String("bare error"))
      _peer->emitPayload(QStringLiteral("zelka:error"), Json{{"request_id", id}});
    else if (event == QLatin1String("bad reply"))
      _peer->emitPayload(QStringLiteral("zelka:reply"), Json{{"request_id", id}, {"aiMessage", Json{{"content", 5}}}});
    QTRY_VERIFY_WITH_TIMEOUT(result.finished, 5000);
    const QString got = result.error ? zapiFailure(result.error) : (*result.value ? (*result.value)->content : "none");
    QCOMPARE(got, outcome);
    if (event == QLatin1String("reply")) {
      // The poll goes on reading after the socket won.
      const int readsAtWin = env.reads;
      QTRY_VERIFY_WITH_TIMEOUT(env.reads > readsAtWin + 1, 2000);
    }
  }

  // The wait's progress: the poll's first text, then the request's non-empty status messages.
  void statusTexts() {
    Timings fast = timings();
    fast.assistantChatPoll = Milliseconds{40};
    fast.assistantChatPollLimit = Milliseconds{3000};
    TimingsOverride timing(fast);
    const int before = _peer->connectionCount();
    ZapiEnv env(_peer->port());
    QVERIFY(zapiSocketUp(*_peer, before));
    env.serveCreateWithRequest(QStringLiteral("status-1"));
    env.serveChat(0);
    QStringList statuses;
    TaskOutcome<std::optional<ZelkaChatResult>> result;
    auto runner = captureTask(
        ZelkaApi::createChat(env.context.get(), QStringLiteral("q"), std::nullopt,
                             [&statuses](const QString& status) { statuses << status; }),
        &result);
    QTRY_VERIFY_WITH_TIMEOUT(env.reads > 0, 3000);
    _peer->emitPayload(QStringLiteral("zelka:status"), Json{{"request_id", "status-1"}, {"message", "Reading your sales"}});
    _peer->emitPayload(QStringLiteral("zelka:status"), Json{{"request_id", "status-1"}, {"message", ""}});
    _peer->emitPayload(QStringLiteral("zelka:status"), Json{{"request_id", "other"}, {"message", "Not yours"}});
    _peer->emitPayload(QStringLiteral("zelka:status"), Json{{"request_id", "status-1"}, {"message", 3}});
    _peer->emitPayload(QStringLiteral("zelka:reply"), Json{{"request_id", "status-1"}, {"aiMessage", Json{{"content", "Done"}}}});
    QTRY_VERIFY_WITH_TIMEOUT(result.finished, 3000);
    QVERIFY(!result.error);
    QCOMPARE((*result.value)->content, QStringLiteral("Done"));
    QCOMPARE(statuses, (QStringList{ZelkaApi::kWaiting, "Reading your sales", "3"}));
  }

  // A send with a request id reads the chat first: ending with the user's message it waits for
  // one message more; ending with the assistant's it takes the present last message. A blank
  // stored reply keeps the poll going.
  void sendCounts_data() {
    QTest::addColumn<bool>("endsWithUser");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("ends with the user's") << true << "Fifth";
    QTest::newRow("ends with the assistant's") << false << "Fourth";
  }
  void sendCounts() {
    QFETCH(bool, endsWithUser);
    Timings fast = timings();
    fast.assistantChatPoll = Milliseconds{30};
    fast.assistantChatPollLimit = Milliseconds{3000};
    TimingsOverride timing(fast);
    ZapiEnv env;
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(200, Json{{"data", Json{{"request_id", "r-send"}}}});
    env.server.on("GET", kZapiChat).respond([&env, endsWithUser](const RecordedRequest&) -> std::pair<int, Json> {
      ++env.reads;
      Json messages = Json::array({zapiMessage("m1", "user", "a"), zapiMessage("m2", "model", "b"),
                                   zapiMessage("m3", endsWithUser ? "model" : "user", "c"),
                                   zapiMessage("m4", endsWithUser ? "user" : "model", endsWithUser ? "q" : "Fourth")});
      // The re-read and two poll reads see four; then a blank fifth, then the reply.
      if (env.reads >= 4) messages.push_back(zapiMessage("m5", "model", env.reads < 6 ? "  " : "Fifth"));
      return {200, zapiChatAnswer(messages)};
    });
    auto sent = awaitTask(ZelkaApi::sendMessage(env.context.get(), QStringLiteral("c1"), QStringLiteral("q"), {}), std::chrono::seconds(5));
    QVERIFY(sent.finished);
    QCOMPARE(zapiFailure(sent.error), QString());
    QTEST(sent.value->value_or("none"), "outcome");
    QCOMPARE(env.reads, endsWithUser ? 6 : 2);
  }

  // At the real pace: the first poll read is 900 ms after the start, the next 900 ms later.
  void realPoll() {
    ZapiEnv env;
    env.serveCreateWithRequest(QStringLiteral("r-real"));
    env.serveChat(2);
    QElapsedTimer elapsed;
    elapsed.start();
    auto created = awaitTask(ZelkaApi::createChat(env.context.get(), QStringLiteral("q"), std::nullopt, {}), std::chrono::seconds(6));
    QVERIFY(created.finished && !created.error);
    QCOMPARE((*created.value)->content, QStringLiteral("Stored reply"));
    QCOMPARE(env.reads, 2);
    QVERIFY2(elapsed.elapsed() >= 1750 && elapsed.elapsed() < 3500, qPrintable(QString::number(elapsed.elapsed())));
  }
};

TAVORO_TEST_MAIN(TstZelkaApi)
#include "tst_zelka_api.moc"
