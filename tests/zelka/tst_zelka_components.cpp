// The conversation's components over a real chat controller against the fake server: the typing
// dots and the card labels as tables, the model following the controller row by row, attachment
// cards as click zones, text painted as written, the suggestions bar and its hiding once all are
// used, the input bar's keys, growth and busy state, the page's pin on a shorter list, the
// panel's floating footer and bottom room, the typing loop's life. Screenshots light and dark at
// the panel's width and a page's (build/tests/zelka/screenshots, "zelka-conversation-*").
#include "screens/admin/zelka/widgets/zelka_conversation_list.h"
#include "screens/admin/zelka/widgets/zelka_conversation_model.h"
#include "screens/admin/zelka/widgets/zelka_conversation_view.h"
#include "screens/admin/zelka/widgets/zelka_input_bar.h"
#include "screens/admin/zelka/widgets/zelka_message_delegate.h"
#include "screens/admin/zelka/widgets/zelka_suggestions.h"
#include "screens/admin/zelka/widgets/zelka_suggestions_bar.h"

#include "app/helpers/detached_task.h"
#include "app/platform/timezone_client.h"
#include "app/services/socket_service.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "locator.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

class ZcompZone : public TimezoneClient {
 public:
  QCoro::Task<std::optional<QString>> localTimezone() override { co_return std::nullopt; }
};

Json zcompMessage(const std::string& id, const char* role, const std::string& content, Json attachments = Json::array()) {
  return Json{{"id", id}, {"role", role}, {"content", content}, {"attachments", attachments}};
}

Json zcompCreated(const char* reply) {
  return Json{{"data", Json{{"chat", Json{{"id", "c1"},
                                          {"messages", Json::array({zcompMessage("m1", "user", "q"),
                                                                    zcompMessage("m2", "model", reply)})}}}}}};
}

Json zcompSent(const char* reply) { return Json{{"data", Json{{"aiMessage", Json{{"content", reply}}}}}}; }

Json zcompStored(const Json& messages) {
  return Json{{"data", Json{{"chat", Json{{"id", "c7"}, {"messages", messages}}}}}};
}

// A stored conversation: a question with two attachments, a reply with markup and a link.
Json zcompTwoCards() {
  return Json::array(
      {zcompMessage("m1", "user", "Why is stock low?",
                    Json::array({Json{{"type", "notification"}, {"reference_id", "42"}, {"title", "Low stock: Mineral Water 500 ml at Main Branch"},
                                      {"category", "attention"}},
                                 Json{{"type", "product"}, {"reference_id", "9"}, {"title", "Mineral Water"}}})),
       zcompMessage("m2", "model", "**Reorder** 20 cases, see https://tavoro.example/po\nThen check again.")});
}

// Signed in as an administrator of store 7, no socket, replies in the answers; one window the
// components are placed in.
struct ZcompEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<ThemeService> theme;
  ZcompZone zone;
  QWidget window;
  std::optional<Locator::Lease<ZelkaChatController>> lease;

  ZcompEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    theme = std::make_unique<ThemeService>();
    signInStoreAdmin(*auth, 7);
    Locator::instance().remove<SocketService>({}, true);
    TimezoneClient::setCurrent(&zone);
    Toaster::clearHistory();
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
  }
  ~ZcompEnv() {
    TimezoneClient::setCurrent(nullptr);
    Toaster::clearHistory();
  }

  ZelkaChatController& chat(ZelkaChatController::Options options = {}) {
    lease.emplace(Locator::instance().lease(std::make_unique<ZelkaChatController>(std::move(options)),
                                            QStringLiteral("zelka-components-test")));
    (*lease)->attachContext(&window);
    return **lease;
  }
  // A controller holding the stored chat `messages` (read through the fake server).
  ZelkaChatController& stored(const Json& messages) {
    server.on("GET", "/admin/zelka/chats/c7").reply(200, zcompStored(messages));
    ZelkaChatController::Options options;
    options.existingChatId = QStringLiteral("c7");
    ZelkaChatController& c = chat(options);
    if (c.isLoadingHistory()) {
      QSignalSpy done(&c, &ZelkaChatController::isLoadingHistoryChanged);
      (void)done.wait(3000);
    }
    return c;
  }

  template <typename W>
  W* place(W* widget, QSize size) {
    window.layout()->addWidget(widget);
    window.resize(size);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QCoreApplication::processEvents();
    return widget;
  }

  QStringList sentMessages() const {
    QStringList out;
    for (const RecordedRequest& request : server.requests())
      if (request.method == "POST") out << QString::fromStdString(request.json().value("message", std::string()));
    return out;
  }
};

// Counts the times a widget is shown or hidden while it lives.
class ZcompVisibilityCount : public QObject {
 public:
  ZcompVisibilityCount(QWidget* widget, int* count) : _count(count) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) ++*_count;
    return false;
  }

 private:
  int* _count;
};

// What the model shows: "u: text", "z: text", "…" for the typing row.
QStringList zcompRows(const ZelkaConversationModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row);
    if (index.data(ZelkaConversationModel::isTypingRole).toBool()) {
      out << QStringLiteral("…");
    } else {
      out << (index.data(ZelkaConversationModel::isUserRole).toBool() ? QStringLiteral("u: ") : QStringLiteral("z: ")) +
                 index.data(ZelkaConversationModel::textRole).toString();
    }
  }
  return out;
}

const QString kZcompGreeting = QStringLiteral("z: ") + ZelkaChatController::kGreeting;

}  // namespace

class TstZelkaComponents : public QObject {
  Q_OBJECT

 private slots:
  void typingDots_data() {
    QTest::addColumn<qreal>("v");
    QTest::addColumn<qreal>("dot0");
    QTest::addColumn<qreal>("dot1");
    QTest::addColumn<qreal>("dot2");
    QTest::newRow("0") << 0.0 << 0.3 << 2.0 / 3 << 2.0 / 3;
    QTest::newRow("1/6") << 1.0 / 6 << 1.0 / 3 << 1.0 / 3 << 1.0;
    QTest::newRow("1/3") << 1.0 / 3 << 2.0 / 3 << 0.3 << 2.0 / 3;
    QTest::newRow("1/2") << 0.5 << 1.0 << 1.0 / 3 << 1.0 / 3;
    QTest::newRow("0.9") << 0.9 << 0.3 << 2 * (1 - (0.9 - 1.0 / 3)) << 2 * (0.9 - 2.0 / 3);
  }
  void typingDots() {
    QFETCH(qreal, v);
    QFETCH(qreal, dot0);
    QFETCH(qreal, dot1);
    QFETCH(qreal, dot2);
    const qreal expected[] = {dot0, dot1, dot2};
    for (int dot = 0; dot < 3; ++dot) {
      QVERIFY2(qAbs(zelkaTypingDotOpacity(v, dot) - expected[dot]) < 1e-9,
               qPrintable(QStringLiteral("dot %1: %2").arg(dot).arg(zelkaTypingDotOpacity(v, dot))));
    }
  }

  void cardLooks_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("category");  // "-" for none
    QTest::addColumn<QString>("label");
    QTest::addColumn<AppIcon>("icon");
    QTest::newRow("attention") << "notification" << "attention" << "Needs attention" << AppIcon::error;
    QTest::newRow("opportunity") << "notification" << "opportunity" << "Opportunity" << AppIcon::trendingUp;
    QTest::newRow("recommendation") << "notification" << "recommendation" << "Recommendation"
                                    << AppIcon::lightbulbOutline;
    QTest::newRow("insight") << "notification" << "insight" << "Insight" << AppIcon::insights;
    QTest::newRow("other case") << "notification" << "Attention" << "Notification" << AppIcon::insights;
    QTest::newRow("no category") << "notification" << "-" << "Notification" << AppIcon::insights;
    QTest::newRow("not a notice") << "product" << "attention" << "Attached" << AppIcon::attachFile;
  }
  void cardLooks() {
    QFETCH(QString, type);
    QFETCH(QString, category);
    QFETCH(QString, label);
    QFETCH(AppIcon, icon);
    ZelkaAttachment attachment{type, QStringLiteral("42"), QStringLiteral("Low stock"), std::nullopt};
    if (category != "-") attachment.category = category;
    QCOMPARE(zelkaAttachmentLook(attachment), (ZelkaAttachmentLook{label, icon}));
  }

  // Appends insert one row each (the reply before the typing row), the typing row comes with the
  // send and goes with the reply; only a replaced conversation resets.
  void modelFollowsController() {
    ZcompEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zcompCreated("Up 4%")).delay(std::chrono::milliseconds(300));
    ZelkaChatController& chat = env.chat();
    ZelkaConversationModel model(chat);
    QCOMPARE(zcompRows(model), QStringList{kZcompGreeting});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    runDetached(chat.sendText(QStringLiteral("Sales?")), QStringLiteral("a test send"));
    QCOMPARE(zcompRows(model), (QStringList{kZcompGreeting, "u: Sales?", "…"}));
    QCOMPARE(model.index(2).data(ListRoles::automationId).toString(), QStringLiteral("zelka_typing"));
    QTRY_VERIFY(!chat.isSending());
    QCOMPARE(zcompRows(model), (QStringList{kZcompGreeting, "u: Sales?", "z: Up 4%"}));
    QCOMPARE(model.index(2).data(ListRoles::automationId).toString(), QStringLiteral("zelka_message_2"));
    // Rows 1 (user), 2 (typing), 2 (reply, before the typing row); the typing row 3 out.
    QList<int> insertedAt;
    for (const QList<QVariant>& args : inserted) insertedAt << args.at(1).toInt();
    QCOMPARE(insertedAt, (QList<int>{1, 2, 2}));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 3);
    QCOMPARE(resets.size(), 0);

    chat.startNewChat();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(zcompRows(model), QStringList{kZcompGreeting});
  }

  // Two cards stand above the question in order, each its own zone; a click on one calls back
  // with that attachment, a click on the bubble calls nothing.
  void attachmentZones() {
    ZcompEnv env;
    ZelkaChatController& chat = env.stored(zcompTwoCards());
    QList<ZelkaAttachment> opened;
    auto* list = env.place(new ZelkaConversationList(chat, [&opened](const ZelkaAttachment& a) { opened << a; }),
                           QSize(380, 700));
    QSignalSpy clicked(list, &ZelkaConversationList::attachmentClicked);
    const QModelIndex question = list->model()->index(0, 0);
    const QVariantMap zones = question.data(ListRoles::clickZones).toMap();
    QCOMPARE(zones.keys(), (QStringList{"attachment_0", "attachment_1"}));
    const QRect first = zones["attachment_0"].toRect();
    const QRect second = zones["attachment_1"].toRect();
    const ZelkaMessageLayout* layout = list->messageDelegate()->layout(0, list->viewport()->width());
    QVERIFY(layout);
    QVERIFY(first.bottom() < second.top());
    QVERIFY(second.bottom() < layout->bubble.top());
    // On the user's side: the cards end where the bubble ends.
    QCOMPARE(first.right(), layout->bubble.toAlignedRect().right());
    QVERIFY(list->model()->index(1, 0).data(ListRoles::clickZones).toMap().isEmpty());

    const QPoint row = list->visualRect(question).topLeft();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row + second.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row + first.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row + layout->bubble.center().toPoint());
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0].referenceId, QStringLiteral("9"));
    QCOMPARE(opened[1].notificationId(), std::optional<qint64>(42));
    QCOMPARE(clicked.size(), 2);
  }

  // The cards by keys: Tab reaches the first card (Shift+Tab from after the list the last), the
  // arrows and Tab move through them, Enter and Space open the marked one as a click does, Tab
  // past the last leaves the list. A conversation without cards stays out of the Tab order.
  void cardsByKeys() {
    ZcompEnv env;
    auto* before = new QLineEdit;
    env.window.layout()->addWidget(before);
    ZelkaChatController& chat = env.stored(zcompTwoCards());
    QList<ZelkaAttachment> opened;
    auto* list = env.place(new ZelkaConversationList(chat, [&opened](const ZelkaAttachment& a) { opened << a; }),
                           QSize(380, 700));
    auto* after = new QPushButton(QStringLiteral("After"));
    env.window.layout()->addWidget(after);
    QTRY_VERIFY(after->isVisible());
    env.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&env.window));
    using Card = std::pair<int, int>;

    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->focusCard(), (Card{0, 0}));
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->focusCard(), (Card{0, 1}));
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0].notificationId(), std::optional<qint64>(42));
    QCOMPARE(opened[1].referenceId, QStringLiteral("9"));
    QTest::keyClick(list, Qt::Key_Down);  // no card after the last: the mark stays
    QCOMPARE(list->focusCard(), (Card{0, 1}));
    QTest::keyClick(list, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->focusCard(), (Card{0, 1}));
    QTest::keyClick(list, Qt::Key_Backtab);
    QCOMPARE(list->focusCard(), (Card{0, 0}));
    QTest::keyClick(list, Qt::Key_Backtab);
    QTRY_VERIFY(before->hasFocus());
    QCOMPARE(opened.size(), 2);
  }

  void conversationWithoutCardsIsNoTabStop() {
    ZcompEnv env;
    auto* greeting = env.place(new ZelkaConversationList(env.chat()), QSize(380, 400));
    QCOMPARE(greeting->focusPolicy(), Qt::NoFocus);
  }

  // A screen reader reads each bubble with its cards (the notice card included) and finds the
  // cards as buttons under their row, whose press opens the card.
  void cardsInTheTree() {
    ZcompEnv env;
    ZelkaChatController& chat = env.stored(zcompTwoCards());
    QList<ZelkaAttachment> opened;
    auto* list = env.place(new ZelkaConversationList(chat, [&opened](const ZelkaAttachment& a) { opened << a; }),
                           QSize(380, 700));
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(tree->role(), QAccessible::List);
    QAccessibleInterface* question = tree->child(0);
    QCOMPARE(question->role(), QAccessible::ListItem);
    QCOMPARE(question->text(QAccessible::Name),
             QStringLiteral("You, Needs attention: Low stock: Mineral Water 500 ml at Main Branch, "
                            "Attached: Mineral Water, Why is stock low?"));
    QCOMPARE(question->childCount(), 2);
    QCOMPARE(tree->child(1)->childCount(), 0);
    QAccessibleInterface* notice = question->child(0);
    QCOMPARE(notice->role(), QAccessible::Button);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Needs attention: Low stock: Mineral Water 500 ml at Main Branch"));
    const QRect zone = list->model()->index(0, 0).data(ListRoles::clickZones).toMap()["attachment_0"].toRect();
    const QPoint row = list->visualRect(list->model()->index(0, 0)).topLeft();
    QCOMPARE(notice->rect(), QRect(list->viewport()->mapToGlobal(row + zone.topLeft()), zone.size()));
    QCOMPARE(notice->parent(), question);
    question->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].referenceId, QStringLiteral("9"));
  }

  // Markup, a link and a line break are the bubble's text as written: no format, no link, two
  // lines.
  void textAsWritten() {
    const QString raw = QStringLiteral("**Reorder** <b>20</b> cases, see [PO](https://tavoro.example/po)\nThen check.");
    const ZelkaMessageLayout layout = ZelkaMessageDelegate::layoutFor(ZelkaUiMessage{raw, false, {}}, 900);
    QCOMPARE(layout.text, raw);
    QString shaped = layout.lines->text();
    shaped.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QCOMPARE(shaped, raw);
    QVERIFY(layout.lines->formats().isEmpty());
    QCOMPARE(layout.lines->lineCount(), 2);
    QVERIFY(!layout.avatar.isEmpty());
    // At most three quarters of the row, also for a long text; the user's at the right edge.
    const ZelkaMessageLayout longUser =
        ZelkaMessageDelegate::layoutFor(ZelkaUiMessage{raw.repeated(8), true, {}}, 400);
    QVERIFY(longUser.bubble.width() <= 300);
    QCOMPARE(longUser.bubble.right(), 400.0 - ZelkaMessageDelegate::sidePadding);
    QVERIFY(longUser.avatar.isEmpty());
  }

  // A chip sends its full prompt; after all ten were used the bar hides, a new chat brings all
  // ten back.
  void suggestions() {
    ZcompEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zcompCreated("Sure"));
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(200, zcompSent("Sure"));
    ZelkaChatController& chat = env.chat();
    auto* view = env.place(new ZelkaConversationView(chat, ZelkaConversationView::Layout::page, {}), QSize(900, 700));
    ZelkaSuggestionsBar* bar = view->suggestionsBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->chips().size(), 10);
    QCOMPARE(bar->height(), ZelkaSuggestionsBar::barHeight);
    auto* third = bar->findChild<QPushButton*>(QStringLiteral("zelka_suggestion_2"));
    QVERIFY(third);
    QCOMPARE(third->accessibleName(), zelkaSuggestionPrompts()[2].label);
    // The "&" of a label shows as itself, not as a mnemonic's underline.
    QCOMPARE(bar->findChild<QPushButton*>(QStringLiteral("zelka_suggestion_3"))->text(),
             QStringLiteral("Average basket size && spend per transaction today?"));
    QTest::mouseClick(third, Qt::LeftButton);
    QTRY_VERIFY(!chat.isSending() && chat.messages().size() == 3);
    QCOMPARE(env.sentMessages(), QStringList{zelkaSuggestionPrompts()[2].prompt});
    // The used one is gone; the chips are numbered in the new list.
    QCOMPARE(bar->prompts().size(), 9);
    QCOMPARE(bar->findChild<QPushButton*>(QStringLiteral("zelka_suggestion_2"))->accessibleName(), zelkaSuggestionPrompts()[3].label);

    for (const ZelkaSuggestionPrompt& suggestion : zelkaSuggestionPrompts()) {
      QVERIFY(awaitTask(chat.sendSuggestion(suggestion.prompt)).finished);
    }
    QVERIFY(!bar->isVisible());
    chat.startNewChat();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->prompts(), zelkaSuggestionPrompts());
  }

  // Enter sends the trimmed field, Shift+Enter adds a line; the field grows to four lines; while
  // a reply is awaited the button is inert and the field editable, Enter keeps the text.
  void inputBar() {
    ZcompEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zcompCreated("Up 4%")).delay(std::chrono::milliseconds(400));
    ZelkaChatController& chat = env.chat();
    auto* bar = env.place(new ZelkaInputBar(chat), QSize(380, 300));
    QPlainTextEdit* field = bar->field();
    QCOMPARE(field->objectName(), QStringLiteral("zelka_input"));
    QCOMPARE(field->placeholderText(), QStringLiteral("Ask ZELKA something..."));
    QCOMPARE(bar->sendButton()->accessibleName(), QStringLiteral("Send"));
    env.server.on("POST", "/admin/zelka/chats/c1/messages").reply(200, zcompSent("Sure"));
    env.window.activateWindow();
    field->setFocus();
    QTRY_VERIFY(bar->fieldBox()->isOutlined());
    const int oneLine = field->height();

    QTest::keyClicks(field, QStringLiteral("a"));
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(field, QStringLiteral("b"));
    QCOMPARE(field->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(chat.inputText(), QStringLiteral("a\nb"));
    QCOMPARE(bar->shownLines(), 2);
    QVERIFY(field->height() > oneLine);
    for (int i = 0; i < 5; ++i) QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(bar->shownLines(), 4);
    const int fourLines = field->height();
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(field->height(), fourLines);
    QVERIFY(env.server.requests().isEmpty());

    chat.setInputText(QStringLiteral("  How are sales?  "));
    QCOMPARE(field->toPlainText(), QStringLiteral("  How are sales?  "));
    QCOMPARE(bar->shownLines(), 1);
    QCOMPARE(field->height(), oneLine);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(env.sentMessages(), QStringList{"How are sales?"});
    QVERIFY(chat.isSending());
    QCOMPARE(field->toPlainText(), QString());

    QTest::keyClicks(field, QStringLiteral("And stock?"));
    QCOMPARE(field->toPlainText(), QStringLiteral("And stock?"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(field->toPlainText(), QStringLiteral("And stock?"));
    QTRY_VERIFY(!chat.isSending());
    QCOMPARE(env.sentMessages().size(), 1);
    // Idle again: the button sends.
    QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
    QTRY_COMPARE(env.sentMessages().size(), 2);
  }

  // The page keeps a list at its end there when the list gets shorter; scrolled up it stays.
  void pagePinsAtEnd() {
    ZcompEnv env;
    Json messages = Json::array();
    for (int i = 0; i < 30; ++i)
      messages.push_back(zcompMessage("m" + std::to_string(i), i % 2 ? "model" : "user", "Message " + std::to_string(i)));
    ZelkaChatController& chat = env.stored(messages);
    auto* view = env.place(new ZelkaConversationView(chat, ZelkaConversationView::Layout::page, {}), QSize(900, 700));
    QScrollBar* bar = view->list()->verticalScrollBar();
    QCOMPARE(chat.scrollBar(), bar);
    QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());

    env.window.resize(900, 500);
    QTRY_VERIFY(view->list()->height() < 500);
    QTRY_COMPARE(bar->value(), bar->maximum());

    bar->setValue(bar->maximum() - 300);
    const int up = bar->value();
    env.window.resize(900, 420);
    QTest::qWait(100);
    QCOMPARE(bar->value(), up);
  }

  // The panel: the footer at the bottom edge, the bar floating above it, the list's room after
  // its last row the footer's and the bar's, the bar's share gone with the bar.
  void panelRoom() {
    ZcompEnv env;
    env.server.on("POST", "/admin/zelka/chats/c7/messages").reply(200, zcompSent("Sure"));
    Json messages = Json::array();
    for (int i = 0; i < 20; ++i) messages.push_back(zcompMessage("m" + std::to_string(i), "model", "Reply " + std::to_string(i)));
    ZelkaChatController& chat = env.stored(messages);
    auto* view = env.place(new ZelkaConversationView(chat, ZelkaConversationView::Layout::panel, {}), QSize(380, 700));
    QTest::qWait(50);
    const int footerRoom = qMax(ZelkaConversationView::panelFooterRoom, view->footer()->height());
    QCOMPARE(view->footer()->geometry().bottom(), view->height() - 1);
    QCOMPARE(view->suggestionsBar()->geometry().bottom(), view->height() - footerRoom - 1);
    QCOMPARE(view->list()->bottomRoom(), footerRoom + ZelkaSuggestionsBar::barHeight);
    QVERIFY(view->list()->geometry().bottom() >= view->height() - 1);

    ZelkaConversationList* list = view->list();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
    QCOMPARE(list->viewport()->height() - (last.bottom() + 1), list->bottomRoom());

    for (const ZelkaSuggestionPrompt& suggestion : zelkaSuggestionPrompts()) {
      QVERIFY(awaitTask(chat.sendSuggestion(suggestion.prompt)).finished);
    }
    QVERIFY(!view->suggestionsBar()->isVisible());
    QCOMPARE(list->bottomRoom(), footerRoom);
  }

  // Rows that fit the panel while rows and room do not: the scroll bar shows once and the list
  // settles where it was scrolled (it used to hide and show on every layout, forever).
  void panelRoomSettles() {
    ZcompEnv env;
    Json messages = Json::array();
    for (int i = 0; i < 6; ++i) messages.push_back(zcompMessage("m" + std::to_string(i), "model", "Reply " + std::to_string(i)));
    ZelkaChatController& chat = env.stored(messages);
    auto* view = env.place(new ZelkaConversationView(chat, ZelkaConversationView::Layout::panel, {}), QSize(380, 900));
    ZelkaConversationList* list = view->list();
    const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
    // The window's height that leaves the rows half the room below them.
    env.window.resize(380, env.window.height() - (list->viewport()->height() - last.bottom() - 1) + list->bottomRoom() / 2);
    QTest::qWait(100);
    QScrollBar* bar = list->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    int toggles = 0;
    ZcompVisibilityCount counter(bar, &toggles);
    QTest::qWait(300);
    QCOMPARE(toggles, 0);
    QCOMPARE(bar->value(), bar->maximum());
  }

  // The typing loop runs while the typing row is there and the list is shown.
  void typingLoop() {
    ZcompEnv env;
    env.server.on("POST", "/admin/zelka/chats").reply(200, zcompCreated("Up 4%")).delay(std::chrono::milliseconds(500));
    ZelkaChatController& chat = env.chat();
    auto* list = env.place(new ZelkaConversationList(chat), QSize(380, 600));
    QVERIFY(!list->isAnimatingTyping());
    runDetached(chat.sendText(QStringLiteral("Sales?")), QStringLiteral("a test send"));
    QVERIFY(list->isAnimatingTyping());
    const qreal before = list->messageDelegate()->typingValue();
    QTest::qWait(120);
    QVERIFY(list->messageDelegate()->typingValue() != before);
    env.window.hide();
    QVERIFY(!list->isAnimatingTyping());
    env.window.show();
    QVERIFY(list->isAnimatingTyping());
    QTRY_VERIFY(!chat.isSending());
    QVERIFY(!list->isAnimatingTyping());
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("zelka-conversation")};
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(380, 720), QSize(920, 720)}) {
        ZcompEnv env;
        useScreenshotTheme(*env.theme, dark);
        env.server.on("POST", "/admin/zelka/chats/c7/messages").reply(200, zcompSent("Sure")).delay(std::chrono::seconds(5));
        ZelkaChatController& chat = env.stored(zcompTwoCards());
        const auto layout = size.width() < 500 ? ZelkaConversationView::Layout::panel : ZelkaConversationView::Layout::page;
        env.place(new ZelkaConversationView(chat, layout, {}), size);
        chat.setInputText(QStringLiteral("Which items should I reorder first?"));
        runDetached(chat.sendText(QStringLiteral("And what about the snacks aisle?")), QStringLiteral("a test send"));
        QTest::qWait(400);
        shots.grab(&env.window, size.width() < 500 ? QStringLiteral("panel") : QStringLiteral("page"), size, dark);
        if (QTest::currentTestFailed()) return;
        chat.startNewChat();
      }
    }
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstZelkaComponents)
#include "tst_zelka_components.moc"
