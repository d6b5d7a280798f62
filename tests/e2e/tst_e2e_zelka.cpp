// The assistant Zelka in the real bundle, signed in as an administrator of store 5 with the
// "ai_analyst" module. At 1366 × 768 the assistant button opens the side panel over the
// notifications panel; "hi" and Enter create a chat (the body in key order, with the runner's time
// zone), the socket's "zelka:reply" for its request id becomes the assistant's bubble, a second
// question goes into that chat; a suggestion's reply comes from the poll of its stored chat; the
// history lists the store's chats, opens a stored one with its notice card, deletes one after
// the warning, and "New chat" returns to the greeting; on the page the card opens its notice. At
// 390 × 844 the button opens the chat page, its history button the history page, a row the page
// of that chat. Screenshots of the panel, the page and the history at both sizes, light and dark.
#include "e2e_dashboard_replies.h"
#include "e2e_notifications_replies.h"
#include "e2e_servers.h"
#include "e2e_sign_in.h"
#include "test_registry.h"

#include <QSettings>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

const QString kZelkaGreeting = QStringLiteral("Hi! I'm ZELKA, your AI business assistant. How can I help you today?");
const char* const kZelkaSocketReply = "**Sales** today: 1,240.50 across 38 orders — see https://example.com/report";
const char* const kZelkaSecondReply = "Cola 1.5 L sold best: 42 bottles.";
const char* const kZelkaSuggestion = "What were my total sales yesterday compared to the same day last week?";
const char* const kZelkaPollReply = "Yesterday: 980.00, the same day last week: 1,105.25 (−11 %).";
const char* const kZelkaNotice = "Running out: 3 products at Main";

// An ISO time `minutes` before now, in UTC.
std::string zelkaAgo(qint64 minutes) {
  return QDateTime::currentDateTimeUtc().addSecs(-60 * minutes).toString(Qt::ISODateWithMs).toStdString();
}

Json zelkaMessage(const char* id, const char* role, const char* content, const Json& attachments = Json::array()) {
  return Json{{"id", id}, {"role", role}, {"content", content}, {"attachments", attachments}, {"created_at", zelkaAgo(1)}};
}

Json zelkaChat(const char* id, const Json& messages) { return envelope(Json{{"chat", Json{{"id", id}, {"messages", messages}}}}); }

// The time zone the runner's plugin gives the app (the same system as this process).
std::string zelkaTimezone() {
  const QString id = QString::fromUtf8(QTimeZone::systemTimeZoneId()).trimmed();
  return (id.isEmpty() ? QStringLiteral("UTC") : id).toStdString();
}

// A create or send body as the client sends it for store 5.
std::string zelkaBody(const char* message) {
  return Json{{"message", message}, {"scope", "store"}, {"store_id", "5"}, {"timezone", zelkaTimezone()}}.dump();
}

}  // namespace

class TstE2eZelka : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeDashboard(*_backend);
  }

  void assistantRoad() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("zelka"));
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "admin", kModules, routeZelka);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(_servers.peer->connectedCount() >= 1, 10000);

    // The assistant button opens its panel and closes the notifications panel.
    QVERIFY2(app.wait("app_notification_button"), app.names().dump().c_str());
    QVERIFY(app.click("app_notification_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_notifications_slot"), 380, 5000);
    QVERIFY2(app.click("app_zelka_button"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 380, 5000);
    QCOMPARE(app.width("pos_shell_notifications_slot"), 0);
    QVERIFY2(app.wait("zelka_side_panel"), app.names().dump().c_str());
    QCOMPARE(app.text("zelka_panel_title"), QStringLiteral("ZELKA"));
    QCOMPARE(app.text("zelka_panel_subtitle"), QStringLiteral("Scoped to Rice Depot"));
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 0), kZelkaGreeting, 5000);
    QVERIFY(!app.isVisible("zelka_panel_back"));
    QVERIFY(app.everyControlNamed("the assistant's panel"));

    // "hi" and Enter create the chat; the socket's reply for its request id is the answer.
    QVERIFY(app.type("zelka_input", QStringLiteral("hi")));
    QVERIFY2(app.keys("Return", "zelka_input").value("ok", false), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/zelka/chats").size(), 1, 5000);
    QCOMPARE(QByteArray::fromStdString(_backend->requestsTo("POST", "/admin/zelka/chats").first()["body"].dump()),
             QByteArray::fromStdString(zelkaBody("hi")));
    QCOMPARE(bubble(app, 1), QStringLiteral("hi"));
    QCOMPARE(rows(app, "zelka_conversation_list"), 3);  // the typing row while the reply is awaited
    QCOMPARE(bubble(app, 2), QString());
    QVERIFY(app.text("zelka_input").isEmpty());
    // The poll has begun (so has the socket wait): the stored chat has no reply yet.
    QTRY_VERIFY_WITH_TIMEOUT(!_backend->requestsTo("GET", "/admin/zelka/chats/c1").isEmpty(), 5000);
    QCOMPARE(QByteArray::fromStdString(_backend->requestsTo("GET", "/admin/zelka/chats/c1").first()["query"]),
             QByteArray("store_id=5"));
    _servers.peer->emitPayload(QStringLiteral("zelka:reply"),
                               Json{{"request_id", "req-hi"}, {"aiMessage", Json{{"content", kZelkaSocketReply}}}});
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 2), QString::fromUtf8(kZelkaSocketReply), 10000);
    QCOMPARE(rows(app, "zelka_conversation_list"), 3);  // the reply in the typing row's place
    // The server has stored the reply by now; the poll that lost finds it and stops.
    _backend->route("GET", "/admin/zelka/chats/c1", 200,
                    zelkaChat("c1", Json::array({zelkaMessage("m1", "user", "hi"), zelkaMessage("m2", "model", kZelkaSocketReply)})));

    // A second question goes into that chat, by the send button.
    QVERIFY(app.type("zelka_input", QStringLiteral("Best seller?")));
    QVERIFY(app.click("zelka_send"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/zelka/chats/c1/messages").size(), 1, 5000);
    QCOMPARE(QByteArray::fromStdString(_backend->requestsTo("POST", "/admin/zelka/chats/c1/messages").first()["body"].dump()),
             QByteArray::fromStdString(zelkaBody("Best seller?")));
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 4), QString::fromUtf8(kZelkaSecondReply), 5000);
    QCOMPARE(_backend->requestsTo("POST", "/admin/zelka/chats").size(), 1);
    shot(app, "panel-desktop", "light");

    // History: the store's chats in the server's order; a stored chat opens with its notice card.
    QVERIFY(app.click("zelka_panel_history"));
    QVERIFY2(app.wait("zelka_history_list"), app.names().dump().c_str());
    QCOMPARE(app.text("zelka_panel_history_title"), QStringLiteral("Chat History"));
    QVERIFY(app.isVisible("zelka_panel_back") && app.isVisible("zelka_panel_new_chat"));
    QTRY_COMPARE_WITH_TIMEOUT(historyRow(app, 0), QStringLiteral("Sales today"), 5000);
    QCOMPARE(historyRow(app, 1), QStringLiteral("Weekly sales?"));
    QCOMPARE(historyRow(app, 2), QStringLiteral("Chat"));  // the server's title is null
    QCOMPARE(rows(app, "zelka_history_list"), 3);
    QCOMPARE(QByteArray::fromStdString(_backend->requestsTo("GET", "/admin/zelka/chats").last()["query"]), QByteArray("store_id=5"));
    shot(app, "panel-history-desktop", "light");

    // Deleting asks first, the title quoted; "Proceed" deletes and the row goes without a reload.
    const int lists = int(_backend->requestsTo("GET", "/admin/zelka/chats").size());
    QVERIFY2(app.clickItem("zelka_history_list", "zelka_chat_c2", "delete"), app.lastError());
    QVERIFY2(app.wait("warning_dialog"), app.names().dump().c_str());
    QVERIFY(app.isVisible("dialog_title"));  // "Delete Chat", painted: seen in the shot
    QCOMPARE(app.text("warning_dialog_message"), QStringLiteral("Delete \"Weekly sales?\"? This cannot be undone."));
    QCOMPARE(app.text("form_submit"), QStringLiteral("Proceed"));
    shot(app, "panel-delete-desktop", "light");
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", "/admin/zelka/chats/c2").size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(rows(app, "zelka_history_list"), 2, 5000);
    QCOMPARE(historyRow(app, 1), QStringLiteral("Chat"));
    QCOMPARE(int(_backend->requestsTo("GET", "/admin/zelka/chats").size()), lists);
    QVERIFY(!app.isVisible("warning_dialog"));

    QVERIFY2(app.clickItem("zelka_history_list", "zelka_chat_c3"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", "/admin/zelka/chats/c3").size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 1), QString::fromUtf8(kZelkaSecondReply), 5000);
    QCOMPARE(bubble(app, 0), QStringLiteral("Why are you telling me this?"));
    QVERIFY(!app.isVisible("zelka_panel_back"));
    shot(app, "panel-stored-desktop", "light");

    // "New chat" from the history returns to the greeting alone.
    QVERIFY(app.click("zelka_panel_history"));
    QVERIFY2(app.wait("zelka_panel_new_chat"), app.names().dump().c_str());
    QVERIFY(app.click("zelka_panel_new_chat"));
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 0), kZelkaGreeting, 5000);
    QCOMPARE(rows(app, "zelka_conversation_list"), 1);
    QVERIFY(app.isVisible("zelka_panel_title"));

    // A suggestion sends its full prompt; with no socket event its reply comes from the poll.
    QVERIFY2(app.wait("zelka_suggestion_0"), app.names().dump().c_str());
    QVERIFY(app.click("zelka_suggestion_0"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", "/admin/zelka/chats").size(), 2, 5000);
    QCOMPARE(QByteArray::fromStdString(_backend->requestsTo("POST", "/admin/zelka/chats").last()["body"].dump()),
             QByteArray::fromStdString(zelkaBody(kZelkaSuggestion)));
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 2), QString::fromUtf8(kZelkaPollReply), 10000);

    // The close button closes the panel; the pages at this size.
    QVERIFY(app.click("zelka_panel_close"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 0, 5000);
    pages(app, "desktop", "light");
    // The stored question's notice card opens that notice.
    QVERIFY2(app.clickItem("zelka_conversation_list", "zelka_message_0", "attachment_0"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/notifications/details?id=42"), 5000);
    QVERIFY2(app.wait("notification_details_screen"), app.names().dump().c_str());

    // A phone: the button opens the chat page, its history button the history, a row that chat.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(app.go("/dashboard"));
    QVERIFY2(app.wait("app_zelka_button"), app.names().dump().c_str());
    QVERIFY(app.click("app_zelka_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/zelka/chat"), 5000);
    QVERIFY2(app.wait("zelka_chat_screen"), app.names().dump().c_str());
    QVERIFY(!app.isVisible("zelka_chat_breadcrumb"));
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 0), kZelkaGreeting, 5000);
    QCOMPARE(rows(app, "zelka_conversation_list"), 1);  // a conversation of its own, not the panel's
    shot(app, "page-phone", "light");
    QVERIFY(app.click("zelka_chat_history"));
    QTRY_COMPARE_WITH_TIMEOUT(app.location(), QStringLiteral("/pos/zelka/history"), 5000);
    QVERIFY2(app.wait("zelka_history_screen"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(historyRow(app, 0).contains(QStringLiteral("Sales today")), 5000);
    shot(app, "history-phone", "light");
    QVERIFY2(app.clickItem("zelka_history_list", "zelka_chat_c1"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(app.location().startsWith(QStringLiteral("/pos/zelka/chat?")), 5000);
    const QList<std::pair<QString, QString>> opened{{QStringLiteral("chatId"), QStringLiteral("c1")},
                                                    {QStringLiteral("title"), QStringLiteral("Sales today")}};
    QCOMPARE(QUrlQuery(app.location().section(u'?', 1)).queryItems(QUrl::FullyDecoded), opened);
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 1), QString::fromUtf8(kZelkaSocketReply), 5000);
    QCOMPARE(bubble(app, 0), QStringLiteral("hi"));
    shot(app, "page-stored-phone", "light");
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
  }

  // The panel (conversation and history), the chat page and the history page at both sizes in
  // the dark theme (set in the run's preferences before the start).
  void darkLooks() {
    const QString preferences = E2eServers::preferencesFile();
    QVERIFY2(!preferences.isEmpty(), "the app wrote no preferences");
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), true);
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("zelka-dark"));
    const QByteArray failed = signInAfreshToStoreFive(app, *_backend, "admin", kModules, routeZelka);
    QVERIFY2(failed.isEmpty(), failed.constData());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY2(app.wait("app_zelka_button"), app.names().dump().c_str());
    QVERIFY(app.click("app_zelka_button"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 380, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 0), kZelkaGreeting, 5000);
    QVERIFY(app.click("zelka_panel_history"));
    QVERIFY2(app.wait("zelka_history_list"), app.names().dump().c_str());
    QVERIFY2(app.clickItem("zelka_history_list", "zelka_chat_c3"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 1), QString::fromUtf8(kZelkaSecondReply), 5000);
    shot(app, "panel-stored-desktop", "dark");
    QVERIFY(app.click("zelka_panel_history"));
    QTRY_VERIFY_WITH_TIMEOUT(historyRow(app, 0).contains(QStringLiteral("Sales today")), 5000);
    shot(app, "panel-history-desktop", "dark");
    QVERIFY(app.click("zelka_panel_close"));
    QTRY_COMPARE_WITH_TIMEOUT(app.width("pos_shell_zelka_slot"), 0, 5000);
    pages(app, "desktop", "dark");
    QVERIFY2(app.resize(390, 844), app.lastError());
    pages(app, "phone", "dark");
    QVERIFY(!app.isVisible("toastCard"));
    QCOMPARE(app.quit(), 0);
    QSettings(preferences, QSettings::IniFormat).setValue(QStringLiteral("isDarkMode"), false);
  }

 private:
  // The history page and a stored chat's page (with its notice card), photographed.
  void pages(RunningApp& app, const char* size, const char* theme) {
    const bool desktop = QLatin1String(size) == QLatin1String("desktop");
    QVERIFY(app.go("/pos/zelka/history"));
    QVERIFY2(app.wait("zelka_history_screen"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(historyRow(app, 0).contains(QStringLiteral("Sales today")), 5000);
    QCOMPARE(app.isVisible("app_refresh_action"), desktop);
    shot(app, qPrintable(QStringLiteral("history-") + QLatin1String(size)), theme);
    QVERIFY(app.go("/pos/zelka/chat?chatId=c3&title=Running%20out"));
    QVERIFY2(app.wait("zelka_chat_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(bubble(app, 1), QString::fromUtf8(kZelkaSecondReply), 5000);
    QCOMPARE(app.text("zelka_chat_title"), QStringLiteral("ZELKA"));
    QCOMPARE(app.isVisible("zelka_chat_breadcrumb"), desktop);
    shot(app, qPrintable(QStringLiteral("page-") + QLatin1String(size)), theme);
  }

  static void shot(RunningApp& app, const char* view, const char* theme) {
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/zelka-%1-%2.png").arg(QLatin1String(view), QLatin1String(theme)));
  }

  // The text of a bubble of the shown conversation (null when there is no such row).
  static QString bubble(RunningApp& app, int row) {
    const QStringList texts = app.rowTexts("zelka_conversation_list", row);
    return texts.isEmpty() ? QString() : texts.first();
  }
  static int rows(RunningApp& app, const char* view) {
    int count = 0;
    while (!app.rowTexts(view, count).isEmpty()) ++count;
    return count;
  }
  static QString historyRow(RunningApp& app, int row) {
    return app.rowTexts("zelka_history_list", row).join(u'|');
  }

  // Store 5's chats: "hi" creates c1 (its reply awaited), a suggestion c4 (its reply stored at
  // once), c1 takes a second question with the reply in the answer; the list of three, c3 with a
  // notice card, and the delete.
  static void routeZelka(FakeBackend& backend) {
    routeNotifications(backend, "5");  // notice 42, which a card opens
    backend.route("POST", "/admin/zelka/chats", 200,
                  envelope(Json{{"request_id", "req-hi"}, {"chat", Json{{"id", "c1"}, {"messages", Json::array({zelkaMessage("m1", "user", "hi")})}}}}));
    backend.route("GET", "/admin/zelka/chats/c1", 200, zelkaChat("c1", Json::array({zelkaMessage("m1", "user", "hi")})));
    backend.routeWhen("POST", "/admin/zelka/chats", Json{{"message", kZelkaSuggestion}}, 200,
                      envelope(Json{{"request_id", "req-suggestion"},
                                    {"chat", Json{{"id", "c4"}, {"messages", Json::array({zelkaMessage("m7", "user", kZelkaSuggestion)})}}}}));
    backend.route("GET", "/admin/zelka/chats/c4", 200,
                  zelkaChat("c4", Json::array({zelkaMessage("m7", "user", kZelkaSuggestion), zelkaMessage("m8", "model", kZelkaPollReply)})));
    backend.route("POST", "/admin/zelka/chats/c1/messages", 200,
                  envelope(Json{{"request_id", nullptr}, {"aiMessage", Json{{"content", kZelkaSecondReply}}}}));
    backend.route("GET", "/admin/zelka/chats", 200,
                  envelope(Json{{"chats", Json::array({Json{{"id", "c1"}, {"title", "Sales today"}, {"updated_at", zelkaAgo(180)}},
                                                       Json{{"id", "c2"}, {"title", "Weekly sales?"}, {"updated_at", zelkaAgo(2 * 24 * 60)}},
                                                       Json{{"id", "c3"}, {"title", nullptr}, {"updated_at", zelkaAgo(9 * 24 * 60)}}})}}));
    const Json card = Json::array({Json{{"type", "notification"}, {"reference_id", 42}, {"title", kZelkaNotice}, {"category", "attention"}}});
    backend.route("GET", "/admin/zelka/chats/c3", 200,
                  zelkaChat("c3", Json::array({zelkaMessage("m5", "user", "Why are you telling me this?", card),
                                               zelkaMessage("m6", "model", kZelkaSecondReply)})));
    backend.route("DELETE", "/admin/zelka/chats/c2", 200, Json{{"message", "Chat deleted."}, {"data", Json::object()}});
  }

  inline static const Json kModules = Json::array({"pos", "orders", "products", "inventory", "ai_analyst"});
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eZelka)
#include "tst_e2e_zelka.moc"
