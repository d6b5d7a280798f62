// The assistant's chats against the built demo server, through the client's own ZelkaApi and
// socket service: the seeded chats of the selected store newest first, a chat's messages with
// notice cards that open real notices, a new chat and a message into a stored one answered
// through the reply wait (the server's status on the socket, the reply stored in the chat), the
// delete, and the refusals as the client shows them.
#include <QtTest>

#include <QRegularExpression>

#include "app/services/socket_service.h"
#include "auth_test_env.h"
#include "demo_client_session.h"
#include "demo_server_process.h"
#include "locator.h"
#include "screens/admin/zelka/zelka_api.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

QStringList chatTitles(const QList<ZelkaChatItem>& chats) {
  QStringList out;
  for (const ZelkaChatItem& chat : chats) out << chat.title;
  return out;
}

bool logHas(const LogCapture& log, const QString& text) {
  for (const LogCapture::Line& line : log.lines())
    if (line.text.contains(text)) return true;
  return false;
}

}  // namespace

class DemoServerZelkaTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<LogCapture> _log;
  QObject _context;
  QStringList _toasts;
  QStringList _statuses;

  ZelkaApi::StatusCallback statusSink() {
    return [this](const QString& status) { _statuses << status; };
  }

  void selectStore(int id) { _env->auth().setSelectedStore(Store::fromJson(Json{{"id", id}}), false); }

 private slots:
  void initTestCase() {
    _log = std::make_unique<LogCapture>();
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The sign-in connects the socket to the server's live channel.
    QTRY_VERIFY_WITH_TIMEOUT(logHas(*_log, QStringLiteral("SocketService: connected")), 10000);
  }
  void cleanupTestCase() {
    stopSignedInClient(_env);
    _log.reset();
  }
  void init() {
    _toasts.clear();
    _statuses.clear();
    selectStore(1);
  }

  // The assistant is on for the demo admin's stores; the list keeps to the selected store's
  // chats, newest change first.
  void listKeepsToTheStoreNewestFirst() {
    for (int store : {1, 2}) {
      const auto modules = _server.call("GET", QStringLiteral("/admin/stores/%1/modules").arg(store));
      const auto& keys = modules.data()["package_modules"];
      QVERIFY2(std::find(keys.begin(), keys.end(), DemoServerProcess::Json("ai_analyst")) != keys.end(), keys.dump().c_str());
    }

    AWAIT_OK(chats, ZelkaApi::listChats(&_context));
    QCOMPARE(chatTitles(chats), (QStringList{"Out of stock: 2 products at Demo Store", "How were sales last week?",
                                             "Bundle ideas for the weekend", "Northwind price rise"}));
    for (int i = 1; i < chats.size(); ++i) QVERIFY(chats[i - 1].updatedAt > chats[i].updatedAt);
    QVERIFY(chats.first().updatedAt < QDateTime::currentDateTime());

    selectStore(2);
    AWAIT_OK(riverside, ZelkaApi::listChats(&_context));
    QCOMPARE(chatTitles(riverside), QStringList{"Riverside's best Sunday"});

    // Without the query every store the user may open; a store they may not open is refused.
    QCOMPARE(int(_server.call("GET", QStringLiteral("/admin/zelka/chats")).data()["chats"].size()), 5);
    QCOMPARE(_server.call("GET", QStringLiteral("/admin/zelka/chats?store_id=9")).status, 403);
    QVERIFY(_toasts.isEmpty());
  }

  // A stored chat's turns in order; the assistant's answers carry notice cards, each naming a
  // notice of the store by its id and title.
  void chatCarriesNoticeCards() {
    AWAIT_OK(messages, ZelkaApi::getChatMessages(&_context, QStringLiteral("1")));
    QVERIFY(messages.has_value());
    QCOMPARE(messages->size(), 4);
    QList<bool> fromUser;
    for (const ZelkaChatMessage& message : *messages) fromUser << message.isUser;
    QCOMPARE(fromUser, (QList<bool>{true, false, true, false}));
    QCOMPARE(messages->first().attachments.size(), 1);
    const QList<ZelkaAttachment>& cards = messages->last().attachments;
    QCOMPARE(cards.size(), 2);

    QList<ZelkaAttachment> all = messages->first().attachments + cards;
    for (const ZelkaAttachment& card : all) {
      QVERIFY(card.isNotification());
      QVERIFY2(card.notificationId(), qPrintable(card.referenceId));
      const auto notice = _server.call("GET", QStringLiteral("/notifications/%1").arg(*card.notificationId()));
      QCOMPARE(notice.status, 200);
      QCOMPARE(QString::fromStdString(notice.data()["notification"]["title"].get<std::string>()), card.title);
      QCOMPARE(QString::fromStdString(notice.data()["notification"]["store_id"].dump()), QStringLiteral("1"));
    }
    QCOMPARE(cards.first().notificationId(), std::optional<qint64>(4));

    // Every seeded chat's cards carry their notice's title as it stands (an insight's title is
    // worked out from the sales at start).
    for (const char* chat : {"2", "3", "4"}) {
      AWAIT_OK(turns, ZelkaApi::getChatMessages(&_context, QString::fromLatin1(chat)));
      for (const ZelkaChatMessage& message : *turns) {
        for (const ZelkaAttachment& card : message.attachments) {
          const auto notice = _server.call("GET", QStringLiteral("/notifications/%1").arg(*card.notificationId()));
          QCOMPARE(QString::fromStdString(notice.data()["notification"]["title"].get<std::string>()), card.title);
        }
      }
    }
  }

  // A new chat waits for its reply: the server's status comes over the socket, and the reply is
  // the assistant's message stored in the chat. The stock answer counts what the dashboard counts
  // and what the notices say.
  void newChatGetsItsReply() {
    AWAIT_OK(created, ZelkaApi::createChat(&_context, QStringLiteral("What is low in stock right now?"), std::nullopt,
                                           statusSink()));
    QVERIFY(created.has_value());
    QVERIFY(!created->id.isEmpty());
    QVERIFY2(_statuses.contains(ZelkaApi::kWaiting), qPrintable(_statuses.join(" | ")));
    QVERIFY2(_statuses.contains(QStringLiteral("Checking your stock levels…")), qPrintable(_statuses.join(" | ")));

    const auto stats = _server.call("GET", QStringLiteral("/admin/dashboard/admin/stats?store_id=1"));
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral("^Demo Store has (no|\\d+) products? out of stock and (\\d+) running low"))
            .match(created->content);
    QVERIFY2(counts.hasMatch(), qPrintable(created->content));
    const int out = counts.captured(1) == QLatin1String("no") ? 0 : counts.captured(1).toInt();
    QCOMPARE(out, stats.data()["out_of_stock"]["count"].get<int>());
    QCOMPARE(counts.captured(2).toInt(), stats.data()["low_stock_items"]["count"].get<int>());
    // It tells the story of the seeded notices: the newest stock notice's counts of the store, and
    // the products it says have run out.
    const auto notice = _server.call("GET", QStringLiteral("/notifications/1")).data()["notification"]["data"];
    QCOMPARE(out, notice["store_counts"]["out_of_stock"].get<int>());
    QCOMPARE(counts.captured(2).toInt(),
             notice["store_counts"]["critical"].get<int>() + notice["store_counts"]["at_risk"].get<int>());
    QStringList soldOut;
    for (const auto& item : notice["items"]) soldOut << QString::fromStdString(item["name"].get<std::string>());
    QVERIFY2(created->content.contains(QStringLiteral("Out of stock: %1 and %2.").arg(soldOut.value(0), soldOut.value(1))),
             qPrintable(created->content));

    AWAIT_OK(stored, ZelkaApi::getChatMessages(&_context, created->id));
    QCOMPARE(stored->size(), 2);
    QVERIFY(stored->first().isUser);
    QVERIFY(!stored->last().isUser);
    QCOMPARE(stored->last().content, created->content);

    // The title is the question's first words; the new chat leads the list.
    AWAIT_OK(chats, ZelkaApi::listChats(&_context));
    QCOMPARE(chats.first().id, created->id);
    QCOMPARE(chats.first().title, QStringLiteral("What is low in stock right…"));
    QVERIFY(_toasts.isEmpty());
  }

  // A chat started from a notice: the proposed title, the notice as the question's card, and an
  // answer from the notice when the question names nothing the demo works out.
  void chatFromANotice() {
    AWAIT_OK(created, ZelkaApi::createChat(&_context, QStringLiteral("What should I do?"), QStringLiteral("5"),
                                           statusSink(), QStringLiteral("Trail Mix")));
    QVERIFY(created.has_value());
    QVERIFY2(created->content.startsWith(QStringLiteral("About \"Low stock: Trail Mix (200 g)\":")), qPrintable(created->content));
    AWAIT_OK(stored, ZelkaApi::getChatMessages(&_context, created->id));
    QCOMPARE(stored->first().attachments.size(), 1);
    QCOMPARE(stored->first().attachments.first().notificationId(), std::optional<qint64>(5));
    AWAIT_OK(chats, ZelkaApi::listChats(&_context));
    QCOMPARE(chats.first().title, QStringLiteral("Trail Mix"));
  }

  // A message into a stored chat: the reply follows the store's payments, the chat grows by the
  // question and the answer, and it moves to the top of the list.
  void messageIntoAStoredChat() {
    AWAIT_OK(reply, ZelkaApi::sendMessage(&_context, QStringLiteral("2"), QStringLiteral("And by payment method?"),
                                          statusSink()));
    QVERIFY(reply.has_value());
    QVERIFY2(reply->startsWith(QStringLiteral("Over the last 30 days Demo Store was paid by ")), qPrintable(*reply));
    QVERIFY(_statuses.contains(QStringLiteral("Reading your payments…")));
    AWAIT_OK(stored, ZelkaApi::getChatMessages(&_context, QStringLiteral("2")));
    QCOMPARE(stored->size(), 4);
    QCOMPARE(stored->at(2).content, QStringLiteral("And by payment method?"));
    QCOMPARE(stored->last().content, *reply);
    AWAIT_OK(chats, ZelkaApi::listChats(&_context));
    QCOMPARE(chats.first().id, QStringLiteral("2"));

    // A question the demo has no answer for says what it answers.
    AWAIT_OK(other, ZelkaApi::sendMessage(&_context, QStringLiteral("2"), QStringLiteral("Tell me a joke"), statusSink()));
    QVERIFY2(other && other->startsWith(QStringLiteral("This demo store answers a few questions")), qPrintable(other.value_or(QString())));
  }

  // The socket's reply for a request is the answer the chat stores.
  void replyEventIsTheStoredAnswer() {
    const auto posted = _server.call("POST", QStringLiteral("/admin/zelka/chats"),
                                     DemoServerProcess::Json{{"message", "Top products this month?"}, {"store_id", "1"}});
    QCOMPARE(posted.status, 201);
    const QString requestId = QString::fromStdString(posted.data()["request_id"].get<std::string>());
    auto wait = awaitTask(Locator::instance().get<SocketService>().waitForZelkaReply(requestId, {}));
    QVERIFY(wait.finished && !wait.error);
    QVERIFY2(wait.value->ok(), qPrintable(wait.value->failure ? wait.value->failure->message : QString()));
    const auto& content = (*wait.value->payload)["aiMessage"]["content"];
    QVERIFY(content.is_string());
    QVERIFY2(content.get<std::string>().starts_with("The best sellers of Demo Store over the last 30 days: "), content.dump().c_str());
    const auto chat = _server.call(
        "GET", QStringLiteral("/admin/zelka/chats/") + QString::fromStdString(posted.data()["chat"]["id"].get<std::string>()));
    QCOMPARE(chat.data()["chat"]["messages"].back()["content"].get<std::string>(), content.get<std::string>());
  }

  // Deleted: gone from the list, and reading it again is refused as the client shows it; a chat
  // deleted before its reply gets the server's error on the socket.
  void deleteThenNotFound() {
    AWAIT_OK(deleted, ZelkaApi::deleteChat(&_context, QStringLiteral("3")));
    QVERIFY(deleted);
    AWAIT_OK(chats, ZelkaApi::listChats(&_context));
    QVERIFY(!chatTitles(chats).contains(QStringLiteral("Bundle ideas for the weekend")));

    auto read = awaitTask(ZelkaApi::getChatMessages(&_context, QStringLiteral("3")));
    QVERIFY(read.finished);
    QCOMPARE(thrownMessage(read.error), QStringLiteral("Chat not found."));
    QCOMPARE(_toasts, QStringList{QStringLiteral("Chat not found.")});

    const auto posted = _server.call("POST", QStringLiteral("/admin/zelka/chats"),
                                     DemoServerProcess::Json{{"message", "How are sales?"}, {"scope", "store"}, {"store_id", "1"}});
    QCOMPARE(posted.status, 201);
    const QString requestId = QString::fromStdString(posted.data()["request_id"].get<std::string>());
    QCOMPARE(_server.call("DELETE", QStringLiteral("/admin/zelka/chats/") +
                                        QString::fromStdString(posted.data()["chat"]["id"].get<std::string>()))
                 .status,
             200);
    auto wait = awaitTask(Locator::instance().get<SocketService>().waitForZelkaReply(requestId, {}));
    QVERIFY(wait.finished && !wait.error);
    QVERIFY(!wait.value->ok());
    QCOMPARE(wait.value->failure->message, QStringLiteral("The chat was deleted."));
  }

  // What the server refuses, with its message.
  void refusals_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank question") << "POST" << "/admin/zelka/chats" << R"({"message":"  ","store_id":"1"})" << 422
                                    << "The message field is required.";
    QTest::newRow("another store's notice") << "POST" << "/admin/zelka/chats"
                                            << R"({"message":"Why?","store_id":"1","notification_id":"24"})" << 422
                                            << "The selected notification is invalid.";
    QTest::newRow("store not open") << "POST" << "/admin/zelka/chats" << R"({"message":"Hi","store_id":"9"})" << 403
                                    << "You do not have access to this store.";
    QTest::newRow("send to unknown chat") << "POST" << "/admin/zelka/chats/404/messages" << R"({"message":"Hi"})" << 404
                                          << "Chat not found.";
    QTest::newRow("delete unknown chat") << "DELETE" << "/admin/zelka/chats/404" << "null" << 404 << "Chat not found.";
  }
  void refusals() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    const auto answer = _server.call(method.toLatin1(), path, DemoServerProcess::Json::parse(body.toStdString()));
    QCOMPARE(answer.status, status);
    QCOMPARE(QString::fromStdString(answer.body["message"].get<std::string>()), message);
  }
};

TAVORO_TEST_MAIN(DemoServerZelkaTest)
#include "tst_demo_server_zelka.moc"
