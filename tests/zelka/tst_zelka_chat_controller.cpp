// The chat controller against the fake server, registered through the Locator as the views do:
// the notice card and the create body, later sends into the chat, the send guards and the used
// suggestions, stored chats read on attach, the time-out and unreachable apologies, late replies
// after the conversation switched or the controller went, and the scroll bar rules.
#include "screens/admin/zelka/zelka_chat_controller.h"

#include "app/platform/timezone_client.h"
#include "app/services/socket_service.h"
#include "auth_test_env.h"
#include "locator.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using ZctlOptions = ZelkaChatController::Options;

// No time zone: the bodies stay short.
class ZctlZone : public TimezoneClient {
 public:
  QCoro::Task<std::optional<QString>> localTimezone() override { co_return std::nullopt; }
};

Json zctlMessage(const char* id, const char* role, const char* content) {
  return Json{{"id", id}, {"role", role}, {"content", content}};
}

// A create answered with the chat and its reply.
Json zctlCreated(const char* id, const char* reply) {
  return Json{{"data", Json{{"chat", Json{{"id", id},
                                          {"messages", Json::array({zctlMessage("m1", "user", "q"),
                                                                    zctlMessage("m2", "model", reply)})}}}}}};
}

Json zctlSent(const char* reply) { return Json{{"data", Json{{"aiMessage", Json{{"content", reply}}}}}}; }

QStringList zctlToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

// "user: text [notification 42 Low stock inventory]" / "zelka: text", one per bubble.
QStringList zctlBubbles(const ZelkaChatController& chat) {
  QStringList out;
  for (const ZelkaUiMessage& message : chat.messages()) {
    QString line = (message.isUser ? QStringLiteral("user: ") : QStringLiteral("zelka: ")) + message.text;
    for (const ZelkaAttachment& a : message.attachments)
      line += QStringLiteral(" [%1 %2 %3 %4]").arg(a.type, a.referenceId, a.title, a.category.value_or("-"));
    out << line;
  }
  return out;
}

// Signed in as an administrator of store 7, no socket (replies come in the answers), a view
// context for the calls.
struct ZctlEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  ZctlZone zone;
  QWidget view;

  ZctlEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth, 7);
    Locator::instance().remove<SocketService>({}, true);
    TimezoneClient::setCurrent(&zone);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
  }
  ~ZctlEnv() {
    TimezoneClient::setCurrent(nullptr);
    Toaster::clearHistory();
  }

  Locator::Lease<ZelkaChatController> chat(ZctlOptions options = {}, bool attach = true) {
    auto lease = Locator::instance().lease(std::make_unique<ZelkaChatController>(std::move(options)),
                                           QStringLiteral("zelka-test"));
    if (attach) lease->attachContext(&view);
    return lease;
  }

  QList<RecordedRequest> posts() const {
    QList<RecordedRequest> out;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST") out << request;
    return out;
  }
};

const QString kZctlGreeting = QStringLiteral("zelka: ") + ZelkaChatController::kGreeting;

}  // namespace

class TstZelkaChatController : public QObject {
  Q_OBJECT

 private slots:
  // Every user bubble before the chat exists carries the notice card (none for a blank notice
  // title), also after a failed first send; the create body links the notice and proposes the
  // title; once the chat exists the sends go into it without a card.
  void noticeAndCreate_data() {
    QTest::addColumn<QString>("noticeTitle");
    QTest::addColumn<QString>("card");
    QTest::newRow("notice") << " Low stock " << " [notification 42 Low stock inventory]";
    QTest::newRow("blank notice title") << "  " << "";
  }
  void noticeAndCreate() {
    QFETCH(QString, noticeTitle);
    QFETCH(QString, card);
    ZctlEnv env;
    int creates = 0;
    env.server.on("POST", "/admin/zelka/chats").respond([&creates](const RecordedRequest&) -> std::pair<int, Json> {
      if (++creates == 1) return {500, Json{{"message", "Server busy"}}};
      return {200, zctlCreated("c1", "Because of sales")};
    });
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(200, zctlSent("Reorder 20"));
    ZctlOptions notice;
    notice.chatTitle = QStringLiteral("About Low stock");
    notice.notificationId = QStringLiteral("42");
    notice.notificationTitle = noticeTitle;
    notice.notificationCategory = QStringLiteral("inventory");
    auto chat = env.chat(notice);

    QVERIFY(awaitTask(chat->sendText(QStringLiteral("Why?"))).finished);
    QVERIFY(!chat->currentChatId());
    QVERIFY(zctlToasts().contains(QStringLiteral("Server busy")));
    QVERIFY(awaitTask(chat->sendText(QStringLiteral("Why now?"))).finished);
    QCOMPARE(chat->currentChatId(), std::optional<QString>("c1"));
    QVERIFY(awaitTask(chat->sendText(QStringLiteral("What next?"))).finished);

    QCOMPARE(zctlBubbles(*chat), (QStringList{kZctlGreeting, "user: Why?" + card,
                                              "zelka: " + ZelkaChatController::kUnreachable,
                                              "user: Why now?" + card, "zelka: Because of sales",
                                              "user: What next?", "zelka: Reorder 20"}));
    const QList<RecordedRequest> posts = env.posts();
    QCOMPARE(posts.size(), 3);
    QCOMPARE(posts[1].path, QByteArray("/admin/zelka/chats"));
    QCOMPARE(posts[1].body, QByteArray(R"({"message":"Why now?","scope":"store","store_id":"7","notification_id":"42","title":"About Low stock"})"));
    QCOMPARE(posts[2].path, QByteArray("/admin/zelka/chats/c1/messages"));
    QCOMPARE(posts[2].body, QByteArray(R"({"message":"What next?","scope":"store","store_id":"7"})"));
    QVERIFY(!chat->isSending());
    QVERIFY(!chat->statusText());
  }

  // Nothing to send does nothing; while a reply is awaited the field keeps its text and no
  // bubble or suggestion is added; the field is sent trimmed and cleared; a suggestion stays
  // used until a new chat.
  void sendGuardsAndSuggestions() {
    ZctlEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zctlCreated("c1", "Hello")).delay(std::chrono::milliseconds(300));
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(200, zctlSent("Top: rice"));
    auto chat = env.chat();

    QVERIFY(awaitTask(chat->sendText(QString())).finished);
    chat->setInputText(QStringLiteral("  \n "));
    QVERIFY(awaitTask(chat->sendMessage()).finished);
    QCOMPARE(chat->inputText(), QStringLiteral("  \n "));
    QCOMPARE(zctlBubbles(*chat), QStringList{kZctlGreeting});

    chat->setInputText(QStringLiteral("  Hi there \n"));
    TaskOutcome<void> first;
    auto runner = captureTask(chat->sendMessage(), &first);
    QCOMPARE(chat->inputText(), QString());
    QVERIFY(chat->isSending());
    QCOMPARE(chat->statusText(), std::optional<QString>(ZelkaChatController::kThinking));
    chat->setInputText(QStringLiteral("Second"));
    QVERIFY(awaitTask(chat->sendMessage()).finished);
    QVERIFY(awaitTask(chat->sendSuggestion(QStringLiteral("Top products?"))).finished);
    QCOMPARE(chat->inputText(), QStringLiteral("Second"));
    QVERIFY(chat->usedSuggestions().isEmpty());
    QCOMPARE(zctlBubbles(*chat), (QStringList{kZctlGreeting, "user: Hi there"}));
    QTRY_VERIFY(first.finished);
    QCOMPARE(zctlBubbles(*chat), (QStringList{kZctlGreeting, "user: Hi there", "zelka: Hello"}));

    QVERIFY(awaitTask(chat->sendSuggestion(QStringLiteral("Top products?"))).finished);
    QCOMPARE(chat->usedSuggestions(), QSet<QString>{"Top products?"});
    QCOMPARE(chat->messages().size(), 5);
    chat->startNewChat();
    QVERIFY(chat->usedSuggestions().isEmpty());
    QCOMPARE(zctlBubbles(*chat), QStringList{kZctlGreeting});
    QCOMPARE(chat->inputText(), QString());
    QVERIFY(!chat->currentChatId());
    QCOMPARE(env.posts().size(), 2);
  }

  // A stored chat is read once the view attaches, and only once: its bubbles, the greeting for
  // an empty chat, nothing for a failed read (its toast); the flag is cleared in every case.
  void storedChat_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("messages");
    QTest::addColumn<QStringList>("bubbles");
    QTest::newRow("messages") << 200
                              << QByteArray(R"([{"id":"m1","role":"user","content":"Sales?"},{"id":"m2","role":"model","content":"Up 4%"}])")
                              << QStringList{"user: Sales?", "zelka: Up 4%"};
    QTest::newRow("empty") << 200 << QByteArray("[]") << QStringList{kZctlGreeting};
    QTest::newRow("read fails") << 500 << QByteArray() << QStringList{};
  }
  void storedChat() {
    QFETCH(int, status);
    QFETCH(QByteArray, messages);
    QFETCH(QStringList, bubbles);
    ZctlEnv env;
    if (status == 200)
      env.server.on("GET", "/admin/zelka/chats/c7").reply(200, Json{{"data", Json{{"chat", Json{{"id", "c7"}, {"messages", Json::parse(messages.toStdString())}}}}}});
    else
      env.server.on("GET", "/admin/zelka/chats/c7").reply(status, Json{{"message", "Chat read failed"}});
    ZctlOptions stored;
    stored.existingChatId = QStringLiteral("c7");
    auto chat = env.chat(stored, false);
    QVERIFY(chat->messages().isEmpty());
    QVERIFY(!chat->currentChatId());
    chat->attachContext(&env.view);
    QVERIFY(chat->isLoadingHistory());
    QCOMPARE(chat->currentChatId(), std::optional<QString>("c7"));
    QTRY_VERIFY(!chat->isLoadingHistory());
    chat->attachContext(&env.view);
    QTest::qWait(50);
    QCOMPARE(zctlBubbles(*chat), bubbles);
    QCOMPARE(env.server.hits("GET", "/admin/zelka/chats/c7"), 1);
    QCOMPARE(zctlToasts().contains(QStringLiteral("Chat read failed")), status != 200);
  }

  // The apologies: a reply that does not come within the poll's limit, a refused send, a create
  // answered without a chat, a send without a view. The status follows the wait and is cleared.
  void replyFailures_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("bubble");
    QTest::addColumn<QStringList>("statuses");
    const QString thinking = ZelkaChatController::kThinking;
    QTest::newRow("time-out") << "request" << ZelkaChatController::kTooLong
                              << QStringList{thinking, "Waiting for Zelka…", "none"};
    QTest::newRow("refused") << "500" << ZelkaChatController::kUnreachable << QStringList{thinking, "none"};
    QTest::newRow("no chat") << "no chat" << ZelkaChatController::kUnreachable << QStringList{thinking, "none"};
    QTest::newRow("no view") << "no view" << ZelkaChatController::kUnreachable << QStringList{thinking, "none"};
  }
  void replyFailures() {
    QFETCH(QString, answer);
    QFETCH(QString, bubble);
    QFETCH(QStringList, statuses);
    Timings fast = timings();
    fast.assistantChatPoll = Milliseconds{30};
    fast.assistantChatPollLimit = Milliseconds{300};
    TimingsOverride timing(fast);
    ZctlEnv env;
    auto& route = env.server.on("POST", "/admin/zelka/chats");
    if (answer == "request")
      route.reply(200, Json{{"data", Json{{"request_id", "r1"},
                                          {"chat", Json{{"id", "c1"}, {"messages", Json::array({zctlMessage("m1", "user", "q")})}}}}}});
    else if (answer == "500")
      route.reply(500, Json{{"message", "Assistant unavailable"}});
    else
      route.reply(200, Json{{"data", Json{{"chat", Json::object()}}}});
    env.server.on("GET", "/admin/zelka/chats/c1")
        .reply(200, Json{{"data", Json{{"chat", Json{{"id", "c1"}, {"messages", Json::array({zctlMessage("m1", "user", "q")})}}}}}});
    auto chat = env.chat({}, answer != "no view");
    QStringList seen;
    connect(chat.get(), &ZelkaChatController::statusTextChanged, this,
            [&seen, &chat] { seen << chat->statusText().value_or(QStringLiteral("none")); });

    const auto sent = awaitTask(chat->sendText(QStringLiteral("q")));
    QVERIFY(sent.finished && !sent.error);
    QCOMPARE(zctlBubbles(*chat), (QStringList{kZctlGreeting, "user: q", "zelka: " + bubble}));
    QCOMPARE(seen, statuses);
    QVERIFY(!chat->isSending());
    QCOMPARE(env.posts().size(), answer == "no view" ? 0 : 1);
  }

  // A reply of a conversation the user left adds no bubble and leaves `isSending` to the
  // conversation shown now; removal during a pending reply changes nothing and raises nothing.
  void lateReply_data() {
    QTest::addColumn<QString>("switchTo");
    QTest::newRow("new chat, second send pending") << "new chat";
    QTest::newRow("stored chat opened") << "stored chat";
    QTest::newRow("controller removed") << "removed";
  }
  void lateReply() {
    QFETCH(QString, switchTo);
    ZctlEnv env;
    // The first create answers while the second is still on its way.
    env.server.on("POST", "/admin/zelka/chats", Json{{"message", "first"}})
        .reply(200, zctlCreated("c-late", "Late reply"))
        .delay(std::chrono::milliseconds(300));
    env.server.on("POST", "/admin/zelka/chats", Json{{"message", "second"}})
        .reply(200, zctlCreated("c2", "Fresh reply"))
        .delay(std::chrono::milliseconds(900));
    env.server.on("GET", "/admin/zelka/chats/c5")
        .reply(200, Json{{"data", Json{{"chat", Json{{"id", "c5"}, {"messages", Json::array({zctlMessage("m1", "user", "Stored")})}}}}}});
    auto chat = env.chat();
    QPointer<ZelkaChatController> alive(chat.get());
    QSignalSpy appended(chat.get(), &ZelkaChatController::messageAppended);

    TaskOutcome<void> late;
    auto lateRunner = captureTask(chat->sendText(QStringLiteral("first")), &late);
    TaskOutcome<void> second;
    std::optional<QCoro::Task<>> secondRunner;
    if (switchTo == "new chat") {
      chat->startNewChat();
      QVERIFY(!chat->isSending());
      secondRunner.emplace(captureTask(chat->sendText(QStringLiteral("second")), &second));
    } else if (switchTo == "stored chat") {
      QVERIFY(awaitTask(chat->openExistingChat(QStringLiteral("c5"))).finished);
    } else {
      chat.release();
    }
    const int appendedBefore = int(appended.size());
    QTRY_VERIFY(late.finished);
    QVERIFY(!late.error);
    QCOMPARE(int(appended.size()), appendedBefore);

    if (switchTo == "new chat") {
      QVERIFY(!second.finished);
      QVERIFY(chat->isSending());
      QVERIFY(!chat->currentChatId());
      QCOMPARE(zctlBubbles(*chat), (QStringList{kZctlGreeting, "user: second"}));
      QTRY_VERIFY_WITH_TIMEOUT(second.finished, 3000);
      QCOMPARE(zctlBubbles(*chat), (QStringList{kZctlGreeting, "user: second", "zelka: Fresh reply"}));
      QCOMPARE(chat->currentChatId(), std::optional<QString>("c2"));
    } else if (switchTo == "stored chat") {
      QCOMPARE(zctlBubbles(*chat), QStringList{"user: Stored"});
      QCOMPARE(chat->currentChatId(), std::optional<QString>("c5"));
      QVERIFY(!chat->isSending());
      QVERIFY(!chat->statusText());
    } else {
      QTRY_VERIFY(!alive);
    }
  }

  // A reply moves the list to its end only when it was within 80 px of it; the pin jumps there
  // when the list is at its end and leaves a list scrolled up alone.
  void scrolling_data() {
    QTest::addColumn<int>("fromEnd");
    QTest::addColumn<bool>("follows");
    QTest::newRow("at the end") << 0 << true;
    QTest::newRow("80 px up") << 80 << true;
    QTest::newRow("81 px up") << 81 << false;
  }
  void scrolling() {
    QFETCH(int, fromEnd);
    QFETCH(bool, follows);
    ZctlEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zctlCreated("c1", "Reply"));
    auto chat = env.chat();
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setValue(1000 - fromEnd);
    chat->attachScrollBar(&bar);
    // Each new bubble makes the list longer, as the view's layout does.
    connect(chat.get(), &ZelkaChatController::messageAppended, &bar, [&bar] { bar.setMaximum(bar.maximum() + 100); });

    QVERIFY(awaitTask(chat->sendText(QStringLiteral("q"))).finished);
    QTest::qWait(ZelkaChatController::kScrollMs + 150);
    QCOMPARE(bar.value(), follows ? 1200 : 1000 - fromEnd);

    // The view got shorter: the pin is asked first, the list's maximum grows with the next layout.
    bar.setValue(bar.maximum() - fromEnd);
    chat->pinToBottomIfAtEnd();
    bar.setMaximum(bar.maximum() + 40);
    QTest::qWait(20);
    QCOMPARE(bar.value(), follows ? 1240 : 1200 - fromEnd);
  }
};

TAVORO_TEST_MAIN(TstZelkaChatController)
#include "tst_zelka_chat_controller.moc"
