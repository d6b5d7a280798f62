// The chat page on the app's router and the assistant panel beside a shell scope, against the
// fake server. The page: "ask" sent once after it shows (blank asks nothing), a stored chat read
// without a greeting, a controller of its own per page removed with it, the history action and
// the breadcrumb with desktop chrome, attachments opening their notice. The panel: the shell's
// shared controller (made when missing, reused when there), "Scoped to <store>", the history
// mode (read afresh, "New chat" during a pending reply, a chosen chat opened and the mode left,
// a failed read staying), the mode kept while hidden, Close through the scope.
#include "screens/admin/zelka/zelka_chat_screen.h"
#include "screens/admin/zelka/zelka_side_panel.h"

#include "app/helpers/detached_task.h"
#include "app/platform/timezone_client.h"
#include "app/services/socket_service.h"
#include "auth_test_env.h"
#include "locator.h"
#include "screens/admin/zelka/widgets/zelka_conversation_view.h"
#include "screens/admin/zelka/widgets/zelka_history_list.h"
#include "screens/admin/zelka/zelka_chat_controller.h"
#include "shared/states/shell_scopes.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QListView>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

class ZviewZone : public TimezoneClient {
 public:
  QCoro::Task<std::optional<QString>> localTimezone() override { co_return std::nullopt; }
};

Json zviewMessage(const char* id, const char* role, const char* content) {
  return Json{{"id", id}, {"role", role}, {"content", content}};
}

// A create answered with its chat and the reply, so no wait is needed.
Json zviewCreated(const char* id, const char* reply) {
  return Json{{"data", Json{{"chat", Json{{"id", id},
                                          {"messages", Json::array({zviewMessage("m1", "user", "q"),
                                                                    zviewMessage("m2", "model", reply)})}}}}}};
}

Json zviewChat(const char* id, Json messages) {
  return Json{{"data", Json{{"chat", Json{{"id", id}, {"messages", std::move(messages)}}}}}};
}

Json zviewChats() {
  return Json{{"data", Json{{"chats", Json::array({Json{{"id", "c1"}, {"title", "Sales this week"},
                                                        {"updated_at", "2026-12-20T10:00:00Z"}},
                                                   Json{{"id", "c2"}, {"title", "Stock"},
                                                        {"updated_at", "2026-12-19T10:00:00Z"}}})}}}};
}

QStringList zviewBubbles(const ZelkaChatController& chat) {
  QStringList out;
  for (const ZelkaUiMessage& message : chat.messages())
    out << (message.isUser ? QStringLiteral("user: ") : QStringLiteral("zelka: ")) + message.text;
  return out;
}

const QString kZviewGreeting = QStringLiteral("zelka: ") + ZelkaChatController::kGreeting;

// A signed-in administrator of store 5 ("Main Branch"), no socket, no time zone.
struct ZviewEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  ZviewZone zone;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  int closes = 0;

  ZviewEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth, 5);
    Locator::instance().remove<SocketService>({}, true);
    Locator::instance().remove<ZelkaChatController>(ZelkaChatController::shellPanelTag(), true);
    TimezoneClient::setCurrent(&zone);
    Toaster::clearHistory();
  }
  ~ZviewEnv() {
    router.reset();
    window.reset();
    Locator::instance().remove<ZelkaChatController>(ZelkaChatController::shellPanelTag(), true);
    TimezoneClient::setCurrent(nullptr);
    Toaster::clearHistory();
  }

  bool open(QSize size, const QString& location) { return openRouterWindow(window, router, auth->auth(), size, location); }

  template <typename T>
  T* find(const char* name = nullptr) {
    T* found = nullptr;
    const bool seen = QTest::qWaitFor(
        [&] { return (found = window->findChild<T*>(name ? QLatin1String(name) : QString())) != nullptr; }, 3000);
    return seen ? found : nullptr;
  }

  // The panel at the right of a desktop window whose shell scope offers "Close" (counted).
  ZelkaSidePanel* openPanel() {
    router.reset();
    window = std::make_unique<QWidget>();
    window->resize(1366, 768);
    PosShellScope* scope = PosShellScope::provide(window.get());
    PosShellScope::Fields fields;
    fields.zelkaPanelOpen = true;
    fields.closeZelkaPanel = [this] { ++closes; };
    scope->setFields(fields);
    auto* row = new QHBoxLayout(window.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto* panel = new ZelkaSidePanel();
    row->addWidget(panel);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return panel;
  }

  int posts(const QByteArray& path) const { return server.hits("POST", path); }
};

bool zviewShown(QWidget* root, const char* name) {
  auto* widget = root->findChild<QWidget*>(QLatin1String(name));
  return widget && widget->isVisibleTo(root);
}

void zviewClick(QWidget* root, const char* name) {
  auto* button = root->findChild<QAbstractButton*>(QLatin1String(name));
  QVERIFY2(button, name);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the middle of a history row (away from its bin) once the rows are there.
bool zviewChooseChat(ZelkaHistoryList* list, int row) {
  QListView* view = list->listView();
  if (!QTest::qWaitFor([&] {
        return list->shown() == ZelkaHistoryList::Shown::rows && view->isVisible() && view->model()->rowCount() > row;
      }, 3000))
    return false;
  const QRect rect = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.width() / 2, rect.center().y()));
  return true;
}

}  // namespace

class TstZelkaViews : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // "ask" is sent trimmed, once, after the greeting; a blank "ask" sends nothing. Hiding and
  // showing the page again asks nothing more.
  void pageAsksOnce_data() {
    QTest::addColumn<QString>("ask");
    QTest::addColumn<QStringList>("bubbles");
    QTest::newRow("question") << "%20How%20are%20sales%3F%20"
                              << QStringList{kZviewGreeting, "user: How are sales?", "zelka: Up 4 %."};
    QTest::newRow("blank") << "%20%20" << QStringList{kZviewGreeting};
  }
  void pageAsksOnce() {
    QFETCH(QString, ask);
    QFETCH(QStringList, bubbles);
    ZviewEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zviewCreated("c1", "Up 4 %."));
    QVERIFY(env.open(QSize(1366, 768), QStringLiteral("/pos/zelka/chat?ask=") + ask));
    auto* page = env.find<ZelkaChatScreen>();
    QVERIFY(page);
    QTRY_COMPARE(zviewBubbles(page->controller()), bubbles);
    page->hide();
    page->show();
    QTest::qWait(100);
    QCOMPARE(env.posts("/admin/zelka/chats"), bubbles.size() > 1 ? 1 : 0);
    if (bubbles.size() > 1) {
      QCOMPARE(env.server.requests().first().json()["message"], Json("How are sales?"));
    }
  }

  // A stored chat shows no greeting while it is read, then its messages; the progress bar runs
  // meanwhile.
  void pageOpensAStoredChat() {
    ZviewEnv env;
    env.server.on("GET", "/admin/zelka/chats/c9")
        .reply(200, zviewChat("c9", Json::array({zviewMessage("m1", "user", "Stock?"),
                                                 zviewMessage("m2", "model", "Three items are low.")})))
        .delay(std::chrono::milliseconds(400));
    QVERIFY(env.open(QSize(1366, 768), QStringLiteral("/pos/zelka/chat?chatId=c9&title=Old")));
    auto* page = env.find<ZelkaChatScreen>();
    QVERIFY(page);
    QCOMPARE(page->controller().options().chatTitle, std::optional<QString>(QStringLiteral("Old")));
    QTRY_VERIFY(page->controller().isLoadingHistory());
    QVERIFY(page->controller().messages().isEmpty());
    QTRY_COMPARE(zviewBubbles(page->controller()), (QStringList{"user: Stock?", "zelka: Three items are low."}));
    QCOMPARE(env.server.hits("GET", "/admin/zelka/chats/c9"), 1);
  }

  // Each page registers a controller under its own tag and removes it when it goes; the history
  // action pushes the history; the breadcrumb shows with desktop chrome only and its "Chat
  // History" pops back.
  void pageOwnsItsConversation() {
    ZviewEnv env;
    env.server.on("GET", "/admin/zelka/chats").reply(200, zviewChats());
    QVERIFY(env.open(QSize(1366, 768), QStringLiteral("/pos/zelka/history")));
    QVERIFY(env.find<QWidget>("zelka_history_screen"));
    runDetached(pushPos(env.window.get(), QStringLiteral("/pos/zelka/chat")), QStringLiteral("test"));
    auto* first = env.find<ZelkaChatScreen>();
    QVERIFY(first);
    const QString firstTag = first->controllerTag();
    QVERIFY(firstTag.startsWith(QStringLiteral("zelka-chat-")));
    QCOMPARE(Locator::instance().find<ZelkaChatController>(firstTag), &first->controller());
    QCOMPARE(zviewBubbles(first->controller()), QStringList{kZviewGreeting});
    QVERIFY(zviewShown(first, "zelka_chat_breadcrumb"));

    zviewClick(first, "zelka_chat_history");
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/zelka/history"));
    runDetached(pushPos(env.window.get(), QStringLiteral("/pos/zelka/chat")), QStringLiteral("test"));
    QTRY_VERIFY(env.window->findChildren<ZelkaChatScreen*>().size() == 2);
    ZelkaChatScreen* second = nullptr;
    for (ZelkaChatScreen* page : env.window->findChildren<ZelkaChatScreen*>())
      if (page != first) second = page;
    QVERIFY(second);
    QVERIFY(second->controllerTag() != firstTag);
    const QString secondTag = second->controllerTag();

    // "Chat History" in the breadcrumb pops this page.
    auto* crumbs = second->findChild<AppBreadcrumb*>(QStringLiteral("zelka_chat_breadcrumb"));
    QVERIFY(crumbs);
    QCOMPARE(crumbs->segments().size(), 2);
    QCOMPARE(crumbs->segments().first()->text(), QStringLiteral("Chat History"));
    QTest::mouseClick(crumbs->segments().first(), Qt::LeftButton);
    QTRY_COMPARE(env.window->findChildren<ZelkaChatScreen*>().size(), 1);
    QTRY_VERIFY(!Locator::instance().isRegistered<ZelkaChatController>(secondTag));
    QVERIFY(Locator::instance().isRegistered<ZelkaChatController>(firstTag));

    QVERIFY(env.open(QSize(390, 844), QStringLiteral("/pos/zelka/chat")));
    auto* phone = env.find<ZelkaChatScreen>();
    QVERIFY(phone);
    QVERIFY(!zviewShown(phone, "zelka_chat_breadcrumb"));
  }

  // A notification attachment opens its notice's page; any other opens nothing.
  void attachmentsOpenTheirNotice() {
    ZviewEnv env;
    QVERIFY(env.open(QSize(1366, 768), QStringLiteral("/pos/zelka/chat")));
    auto* page = env.find<ZelkaChatScreen>();
    QVERIFY(page);
    ZelkaChatScreen::openAttachment(page, ZelkaAttachment{QStringLiteral("notification"), QStringLiteral("4x"), "Low", {}});
    ZelkaChatScreen::openAttachment(page, ZelkaAttachment{QStringLiteral("report"), QStringLiteral("42"), "Sales", {}});
    QTest::qWait(50);
    QCOMPARE(env.router->currentLocation(), QStringLiteral("/pos/zelka/chat"));
    ZelkaChatScreen::openAttachment(page, ZelkaAttachment{QStringLiteral("notification"), QStringLiteral("42"), "Low", {}});
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/notifications/details?id=42"));
  }

  // The panel uses the shell's controller when one is registered and registers one otherwise; the
  // subtitle names the selected store, or the assistant's line without a store name.
  void panelSharesTheShellConversation() {
    ZviewEnv env;
    ZelkaSidePanel* panel = env.openPanel();
    QVERIFY(panel);
    ZelkaChatController* shared = Locator::instance().find<ZelkaChatController>(ZelkaChatController::shellPanelTag());
    QVERIFY(shared);
    QCOMPARE(panel->controller(), shared);
    QCOMPARE(panel->findChild<ElidedLabel*>(QStringLiteral("zelka_panel_subtitle"))->text(),
             QStringLiteral("Scoped to Main Branch"));
    shared->setInputText(QStringLiteral("kept"));

    env.auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "  "}}));
    auto* second = new ZelkaSidePanel();
    second->setParent(env.window.get());
    QCOMPARE(second->controller(), shared);
    QCOMPARE(second->findChild<ElidedLabel*>(QStringLiteral("zelka_panel_subtitle"))->text(),
             QStringLiteral("TAVORO Intelligent Assistant"));
    QTRY_COMPARE(panel->findChild<ElidedLabel*>(QStringLiteral("zelka_panel_subtitle"))->text(),
                 QStringLiteral("TAVORO Intelligent Assistant"));

    zviewClick(panel, "zelka_panel_close");
    QCOMPARE(env.closes, 1);
  }

  // The history mode reads the chats afresh each time it opens and keeps while the panel is
  // hidden; "New chat" during a pending reply returns to an idle greeting; a chosen chat opens and
  // the conversation shows; a failed read stays in the history.
  void panelHistoryMode() {
    ZviewEnv env;
    env.server.on("GET", "/admin/zelka/chats").reply(200, zviewChats());
    env.server.on("POST", "/admin/zelka/chats").reply(200, zviewCreated("c7", "late")).delay(std::chrono::milliseconds(600));
    env.server.on("GET", "/admin/zelka/chats/c1")
        .reply(200, zviewChat("c1", Json::array({zviewMessage("m1", "user", "Sales?"), zviewMessage("m2", "model", "Good.")})));
    env.server.on("GET", "/admin/zelka/chats/c2").reply(500, Json{{"message", "Chat unavailable"}});
    ZelkaSidePanel* panel = env.openPanel();
    QVERIFY(panel);
    ZelkaChatController& chat = *panel->controller();

    runDetached(chat.sendText(QStringLiteral("How are we doing?")), QStringLiteral("test"));
    QTRY_VERIFY(chat.isSending());
    zviewClick(panel, "zelka_panel_history");
    QVERIFY(panel->showHistory());
    QVERIFY(zviewShown(panel, "zelka_panel_back"));
    QVERIFY(zviewShown(panel, "zelka_panel_new_chat"));
    QVERIFY(!zviewShown(panel, "zelka_panel_history"));
    QTRY_COMPARE(env.server.hits("GET", "/admin/zelka/chats"), 1);
    for (const RecordedRequest& request : env.server.requests())
      if (request.method == "GET") QCOMPARE(request.query, QByteArray("store_id=5"));

    panel->hide();
    panel->show();
    QVERIFY(panel->showHistory());

    zviewClick(panel, "zelka_panel_new_chat");
    QVERIFY(!panel->showHistory());
    QCOMPARE(zviewBubbles(chat), QStringList{kZviewGreeting});
    QVERIFY(!chat.isSending());
    QTest::qWait(800);  // the late reply lands in no conversation
    QCOMPARE(zviewBubbles(chat), QStringList{kZviewGreeting});

    zviewClick(panel, "zelka_panel_history");
    QTRY_COMPARE(env.server.hits("GET", "/admin/zelka/chats"), 2);
    QVERIFY(zviewChooseChat(panel->historyList(), 1));
    QTRY_COMPARE(env.server.hits("GET", "/admin/zelka/chats/c2"), 1);
    QTest::qWait(100);
    QVERIFY(panel->showHistory());

    QVERIFY(zviewChooseChat(panel->historyList(), 0));
    QTRY_VERIFY(!panel->showHistory());
    QCOMPARE(zviewBubbles(chat), (QStringList{"user: Sales?", "zelka: Good."}));
    QCOMPARE(chat.currentChatId(), std::optional<QString>(QStringLiteral("c1")));
    QVERIFY(zviewShown(panel, "zelka_panel_history"));

    zviewClick(panel, "zelka_panel_history");
    zviewClick(panel, "zelka_panel_back");
    QVERIFY(!panel->showHistory());
    QCOMPARE(panel->historyList(), nullptr);
  }
};

TAVORO_TEST_MAIN(TstZelkaViews)
#include "tst_zelka_views.moc"
