// The chat history: the page on the app's router and the compact list, against the fake server.
// The one read with the store, rows in the server's order (a title-less chat as "Chat"), the
// placeholders while a read is slow (also after a pull), a failed read keeping what was shown
// (the empty state at first), the delete question and its answers, a row opening the chat page
// and the list read again after back, the page's chrome and refresh action, a list gone while
// its read runs. Screenshots light and dark (build/tests/zelka/screenshots, "zelka-history-*").
#include "screens/admin/zelka/zelka_history_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/zelka/widgets/zelka_chat_tile.h"
#include "screens/admin/zelka/widgets/zelka_history_list.h"
#include "screens/admin/zelka/widgets/zelka_history_list_model.h"
#include "screens/admin/zelka/zelka_history_controller.h"
#include "shared/lists/paginated_list_model.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/router_test_window.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kZhistChats = "/admin/zelka/chats";

Json zhistChat(const char* id, const Json& title, qint64 minutesAgo) {
  Json chat{{"id", id}, {"updated_at", QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo).toString(Qt::ISODate).toStdString()}};
  if (!title.is_discarded()) chat["title"] = title;
  return chat;
}

// Three chats, the newest last: the list keeps the server's order.
Json zhistThree() {
  return Json::array({zhistChat("c1", "Weekly sales", 90), zhistChat("c2", nullptr, 60 * 24 * 3),
                      zhistChat("c3", "Stock & reorders", 5)});
}

// What the stand-in chat page was opened with.
struct ZhistOpened {
  QString location;
  RouteQuery query;
  int count = 0;
};
ZhistOpened& zhistOpened() {
  static ZhistOpened opened;
  return opened;
}

// A signed-in administrator of store 5; the chat list answers `chats` with `status`.
struct ZhistEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  Json chats = zhistThree();
  int status = 200;

  ZhistEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth, 5);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    server.on("GET", kZhistChats).respond([this](const RecordedRequest&) -> std::pair<int, Json> {
      if (status != 200) return {status, Json{{"message", "Zelka is resting"}}};
      return {200, Json{{"data", Json{{"chats", chats}}}}};
    });
    zhistOpened() = {};
  }
  ~ZhistEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  bool open(QSize size) {
    return openRouterWindow(window, router, auth->auth(), size, QStringLiteral("/pos/zelka/history"));
  }

  ZelkaHistoryScreen* page() {
    ZelkaHistoryScreen* found = nullptr;
    const bool seen = QTest::qWaitFor([&] { return (found = window->findChild<ZelkaHistoryScreen*>()) != nullptr; }, 3000);
    return seen ? found : nullptr;
  }

  int reads() const { return server.hits("GET", kZhistChats); }
};

QStringList zhistRows(ZelkaHistoryList* list) {
  QStringList out;
  ZelkaHistoryListModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row)
    out << model->index(row).data(ListRoles::automationId).toString() + QLatin1Char(' ') +
               model->index(row).data(ZelkaHistoryListModel::titleRole).toString();
  return out;
}

// Clicks the row `id` ("zelka_chat_c1") in its centre or on its zone, as the e2e driver does.
bool zhistClick(ZelkaHistoryList* list, const QString& id, const QString& zone = {}) {
  QListView* view = list->listView();
  QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    if (index.data(ListRoles::automationId).toString() != id) continue;
    const QRect item = view->visualRect(index);
    QPoint point = item.center();
    if (!zone.isEmpty()) {
      const QVariantMap zones = index.data(ListRoles::clickZones).toMap();
      if (!zones.contains(zone)) return false;
      point = item.topLeft() + zones.value(zone).toRect().center();
    }
    if (!view->viewport()->rect().contains(point)) return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    return true;
  }
  return false;
}

struct ZhistQuestion {
  QString title;
  QString message;
  QString confirm;
  QString cancel;
};

// Answers the open warning dialog and tells what it asked.
std::optional<ZhistQuestion> zhistAnswer(QWidget* window, bool proceed) {
  WarningDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] { return (dialog = window->findChild<WarningDialog*>()) != nullptr; }, 2000)) return {};
  ZhistQuestion asked;
  if (auto* title = dialog->findChild<LineElidedLabel*>(QStringLiteral("dialog_title"))) asked.title = title->text();
  if (auto* message = dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))) asked.message = message->text();
  asked.confirm = dialog->footer()->primaryButton()->text();
  asked.cancel = dialog->footer()->secondaryButton()->text();
  QTest::mouseClick(proceed ? dialog->footer()->primaryButton() : dialog->footer()->secondaryButton(), Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return window->findChild<WarningDialog*>() == nullptr; })) return {};
  return asked;
}

// Pulls the list down from its top by 120 px and lets go.
void zhistPull(QAbstractScrollArea* area) {
  QWidget* viewport = area->viewport();
  const QPoint from(viewport->width() / 2, 20);
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 6; ++step) QTest::mouseMove(viewport, from + QPoint(0, step * 20), 10);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 120), 10);
}

bool zhistShown(QWidget* root, const char* name) {
  auto* widget = root->findChild<QWidget*>(QLatin1String(name));
  return widget && widget->isVisibleTo(root);
}

QStringList zhistToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

}  // namespace

class TstZelkaHistory : public QObject {
  Q_OBJECT

 private slots:
  // The chat page stands in as a plain page that notes how it was opened: this test is about the
  // list around it.
  void initTestCase() {
    PageRegistry::registerBuilder(QStringLiteral("ZelkaChatScreen"), [](const PageRoute& route, QWidget* parent) {
      zhistOpened().location = route.location;
      zhistOpened().query = route.query;
      ++zhistOpened().count;
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("zelka_chat_stand_in"));
      return page;
    });
  }
  void cleanup() { Toaster::clearHistory(); }

  // One GET with the store; the rows in the server's order, a title-less chat as "Chat"; the
  // desktop chrome (title component, breadcrumb, refresh action) against the phone's plain title;
  // the refresh action reads again, with the placeholders meanwhile.
  void pageReadsAndShowsTheChats() {
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      ZhistEnv env;
      QVERIFY(env.open(size));
      ZelkaHistoryScreen* page = env.page();
      QVERIFY(page);
      ZelkaHistoryList* list = page->list();
      QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
      QCOMPARE(env.server.requests().size(), 1);
      QCOMPARE(env.server.requests().first().target, QByteArray("/api/v1/admin/zelka/chats?store_id=5"));
      QCOMPARE(zhistRows(list),
               (QStringList{"zelka_chat_c1 Weekly sales", "zelka_chat_c2 Chat", "zelka_chat_c3 Stock & reorders"}));
      QCOMPARE(list->model()->index(2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Stock & reorders, 5m ago"));
      QVERIFY(!list->isCompact());
      QCOMPARE(list->listView()->objectName(), QStringLiteral("zelka_history_list"));

      const bool desktop = size.width() > 900;
      QCOMPARE(zhistShown(page, "zelka_history_title"), desktop);
      QCOMPARE(zhistShown(page, "zelka_history_plain_title"), !desktop);
      QCOMPARE(page->breadcrumb()->isVisibleTo(page), desktop);
      QCOMPARE(page->refreshAction()->rendersContent(), desktop);
      if (!desktop) continue;
      QCOMPARE(page->breadcrumb()->items().size(), 1);
      QCOMPARE(page->breadcrumb()->items().first().label, QStringLiteral("Chat History"));

      env.server.on("GET", kZhistChats).delay(std::chrono::milliseconds(300));
      env.chats = Json::array({zhistChat("c3", "Stock & reorders", 1)});
      QTest::mouseClick(page->refreshAction()->button(), Qt::LeftButton);
      QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::placeholders);
      QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
      QCOMPARE(env.reads(), 2);
      QCOMPARE(zhistRows(list), QStringList{"zelka_chat_c3 Stock & reorders"});
    }
  }

  // A slow read shows six placeholder rows under the running shimmer and takes no clicks; a pull
  // on the rows reads again with the placeholders back until the answer, and opens nothing.
  void placeholdersWhileReading() {
    ZhistEnv env;
    env.server.on("GET", kZhistChats).delay(std::chrono::milliseconds(400));
    QVERIFY(env.open(QSize(390, 844)));
    ZelkaHistoryList* list = env.page()->list();
    QCOMPARE(list->shown(), ZelkaHistoryList::Shown::placeholders);
    QCOMPARE(list->model()->rowCount(), 6);
    QVERIFY(list->model()->index(0).data(ZelkaHistoryListModel::placeholderRole).toBool());
    QTRY_VERIFY(list->shimmer()->isRunning());
    QVERIFY(!list->model()->flags(list->model()->index(0)).testFlag(Qt::ItemIsEnabled));
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
    QVERIFY(!list->shimmer()->isRunning());

    zhistPull(list->listView());
    QTRY_COMPARE(env.reads(), 2);
    QCOMPARE(list->shown(), ZelkaHistoryList::Shown::placeholders);
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
    QCOMPARE(zhistOpened().count, 0);
  }

  // A failed first read toasts and shows the failure with "Retry", never "No chat history yet";
  // "Retry" reads again and the rows show; a failed reload keeps them.
  void failedReadKeepsWhatWasShown() {
    ZhistEnv env;
    env.status = 500;
    QVERIFY(env.open(QSize(390, 844)));
    ZelkaHistoryList* list = env.page()->list();
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::error);
    QVERIFY(!list->controller()->isLoading());
    QCOMPARE(zhistToasts(), QStringList{"Zelka is resting"});
    QVERIFY(list->errorState()->isVisible());
    QCOMPARE(list->findChild<QLabel*>(QStringLiteral("zelka_history_error_text"))->text(), QStringLiteral("Zelka is resting"));
    QVERIFY(!list->emptyState()->isVisible());
    QVERIFY(!list->listView()->isVisible());

    env.status = 200;
    QTest::mouseClick(list->findChild<QWidget*>(QStringLiteral("zelka_history_retry")), Qt::LeftButton);
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(env.reads(), 2);
    QVERIFY(!list->errorState()->isVisible());

    env.status = 500;
    env.chats = Json::array();
    const TaskOutcome<void> failed = awaitTask(list->reload());
    QVERIFY(failed.finished && failed.error);
    QCOMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
    QCOMPARE(list->model()->rowCount(), 3);
    QVERIFY(!list->controller()->isLoading());
  }

  // The bin asks "Delete Chat" with the quoted title: Cancel sends nothing; Proceed sends one
  // DELETE, the row goes and nothing is read again; the last one gone shows the empty state; a
  // failed delete keeps the row.
  void deleteAsksFirst() {
    ZhistEnv env;
    env.chats = Json::array({zhistChat("c1", "Weekly sales", 90), zhistChat("c3", "Stock & reorders", 5)});
    env.server.on("DELETE", "/admin/zelka/chats/c1").reply(200, Json{{"message", "Deleted"}});
    env.server.on("DELETE", "/admin/zelka/chats/c3").reply(500, Json{{"message", "Could not delete"}});
    QVERIFY(env.open(QSize(1366, 768)));
    ZelkaHistoryList* list = env.page()->list();
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);

    QVERIFY(zhistClick(list, QStringLiteral("zelka_chat_c1"), ZelkaHistoryListModel::deleteZone));
    const std::optional<ZhistQuestion> cancelled = zhistAnswer(env.window.get(), false);
    QVERIFY(cancelled);
    QCOMPARE(cancelled->title, QStringLiteral("Delete Chat"));
    QCOMPARE(cancelled->message, QStringLiteral("Delete \"Weekly sales\"? This cannot be undone."));
    QCOMPARE(cancelled->confirm, QStringLiteral("Proceed"));
    QCOMPARE(cancelled->cancel, QStringLiteral("Cancel"));
    QTest::qWait(100);
    QCOMPARE(env.server.hits("DELETE", "/admin/zelka/chats/c1"), 0);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(zhistOpened().count, 0);  // the bin opens nothing

    QVERIFY(zhistClick(list, QStringLiteral("zelka_chat_c1"), ZelkaHistoryListModel::deleteZone));
    QVERIFY(zhistAnswer(env.window.get(), true));
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QCOMPARE(env.server.hits("DELETE", "/admin/zelka/chats/c1"), 1);
    QCOMPARE(zhistRows(list), QStringList{"zelka_chat_c3 Stock & reorders"});
    QCOMPARE(env.reads(), 1);
    QVERIFY(env.server.lastRequest().query.isEmpty());  // the delete carries no store

    QVERIFY(zhistClick(list, QStringLiteral("zelka_chat_c3"), ZelkaHistoryListModel::deleteZone));
    QVERIFY(zhistAnswer(env.window.get(), true));
    QTRY_COMPARE(env.server.hits("DELETE", "/admin/zelka/chats/c3"), 1);
    QTRY_VERIFY(zhistToasts().contains(QStringLiteral("Could not delete")));
    QCOMPARE(zhistRows(list), QStringList{"zelka_chat_c3 Stock & reorders"});

    env.server.on("DELETE", "/admin/zelka/chats/c3").reply(200, Json{{"message", "Deleted"}});
    QVERIFY(zhistClick(list, QStringLiteral("zelka_chat_c3"), ZelkaHistoryListModel::deleteZone));
    QVERIFY(zhistAnswer(env.window.get(), true));
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::empty);
    QVERIFY(list->emptyState()->isVisible());
    QCOMPARE(env.reads(), 1);
  }

  // A row opens the chat page with "chatId" and the title when it is not empty (a title-less
  // chat's is "Chat"), query-encoded; back from there the list is read again.
  void rowOpensTheChat_data() {
    QTest::addColumn<QByteArray>("title");  // JSON of the chat's "title"; empty: none sent
    QTest::addColumn<QString>("location");
    QTest::addColumn<RouteQuery>("query");
    QTest::newRow("titled") << QByteArray("\"Sales & stock?\"")
                            << "/pos/zelka/chat?chatId=c%2F1&title=Sales%20%26%20stock%3F"
                            << RouteQuery{{"chatId", "c/1"}, {"title", "Sales & stock?"}};
    QTest::newRow("no title") << QByteArray() << "/pos/zelka/chat?chatId=c%2F1&title=Chat"
                              << RouteQuery{{"chatId", "c/1"}, {"title", "Chat"}};
    QTest::newRow("null title") << QByteArray("null") << "/pos/zelka/chat?chatId=c%2F1&title=Chat"
                                << RouteQuery{{"chatId", "c/1"}, {"title", "Chat"}};
    QTest::newRow("empty title") << QByteArray("\"\"") << "/pos/zelka/chat?chatId=c%2F1" << RouteQuery{{"chatId", "c/1"}};
  }
  void rowOpensTheChat() {
    QFETCH(QByteArray, title);
    QFETCH(QString, location);
    QFETCH(RouteQuery, query);
    ZhistEnv env;
    const Json titleJson = title.isEmpty() ? Json(Json::value_t::discarded) : Json::parse(title.toStdString());
    env.chats = Json::array({zhistChat("c/1", titleJson, 30)});
    QVERIFY(env.open(QSize(390, 844)));
    ZelkaHistoryScreen* page = env.page();
    ZelkaHistoryList* list = page->list();
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);

    QVERIFY(zhistClick(list, QStringLiteral("zelka_chat_c/1")));
    QTRY_COMPARE(zhistOpened().count, 1);
    QCOMPARE(zhistOpened().location, location);
    QCOMPARE(zhistOpened().query, query);
    QCOMPARE(env.router->currentLocation(), location);
    QCOMPARE(env.reads(), 1);

    QVERIFY(env.router->canPop());
    env.router->pop();
    QTRY_COMPARE(env.reads(), 2);
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
  }

  // The side panel's form at 380 px: denser rows, the bin inside the row, a click chooses the
  // chat; Enter chooses the current row and Delete asks to delete it.
  void compactList() {
    ZhistEnv env;
    QWidget holder;
    holder.resize(380, 700);
    auto* column = new QVBoxLayout(&holder);
    column->setContentsMargins(0, 0, 0, 0);
    QStringList chosen;
    auto* list = new ZelkaHistoryList([&chosen](const ZelkaChatItem& chat) { chosen << chat.id; }, true);
    column->addWidget(list);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
    QVERIFY(list->isCompact());
    QListView* view = list->listView();
    const QRect row = view->visualRect(list->model()->index(0));
    QCOMPARE(row.height(), qRound(ZelkaChatTile::height(true)));
    QVERIFY(ZelkaChatTile::height(true) < ZelkaChatTile::height(false));
    QCOMPARE(ZelkaChatTile::layout(row.width(), true).avatar.width(), 34.0);
    QCOMPARE(row.width(), view->viewport()->width());
    const QRect bin = list->model()->index(0).data(ListRoles::clickZones).toMap().value("delete").toRect();
    QVERIFY(QRect(QPoint(0, 0), row.size()).contains(bin));

    QVERIFY(zhistClick(list, QStringLiteral("zelka_chat_c2")));
    QCOMPARE(chosen, QStringList{"c2"});

    view->setFocus();
    view->setCurrentIndex(list->model()->index(2));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(chosen, (QStringList{"c2", "c3"}));
    QTest::keyClick(view, Qt::Key_Delete);
    const std::optional<ZhistQuestion> asked = zhistAnswer(&holder, false);
    QVERIFY(asked);
    QCOMPARE(asked->message, QStringLiteral("Delete \"Stock & reorders\"? This cannot be undone."));
    QCOMPARE(chosen.size(), 2);
  }

  // A list that goes while its read or delete runs: the answer lands on nothing.
  void listGoneWhileCalling() {
    ZhistEnv env;
    env.server.on("GET", kZhistChats).delay(std::chrono::milliseconds(200));
    QPointer<ZelkaHistoryList> list = new ZelkaHistoryList({}, false);
    QPointer<ZelkaHistoryController> controller = list->controller();
    QVERIFY(controller->isLoading());
    delete list;
    QVERIFY(!controller);
    QTRY_VERIFY(env.server.requests().size() == 1);
    QTest::qWait(400);  // the answer arrives and changes nothing

    // A controller whose context went keeps its list.
    ZelkaHistoryController alone;
    auto* context = new QWidget;
    alone.setContext(context);
    env.server.on("GET", kZhistChats).delay(std::chrono::milliseconds(0));
    QVERIFY(awaitTask(alone.reload()).finished);
    QCOMPARE(alone.chats().size(), 3);
    env.server.on("DELETE", "/admin/zelka/chats/c1").reply(200, Json::object()).delay(std::chrono::milliseconds(200));
    auto deleting = alone.deleteChat(alone.chats().first());
    delete context;
    QVERIFY(awaitTask(std::move(deleting)).finished);
    QCOMPARE(alone.chats().size(), 3);
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("zelka-history")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      ZhistEnv env;
      env.chats.push_back(zhistChat("c4", "Which of my suppliers raised their prices the most since the start of the year?",
                                    60 * 24 * 9));
      QVERIFY(env.open(size));
      ZelkaHistoryList* list = env.page()->list();
      QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);
      QTest::qWait(300);  // the page's slide-in
      shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
      env.server.on("GET", kZhistChats).delay(std::chrono::seconds(3));
      runDetached(list->reload(), QStringLiteral("the placeholders' shot"));
      QTest::qWait(200);
      shots.grab(env.window.get(), QStringLiteral("placeholders"), size, dark);
      env.server.on("GET", kZhistChats).delay(std::chrono::milliseconds(0));
      QTRY_COMPARE(list->shown(), ZelkaHistoryList::Shown::rows);

      if (size.width() < 900) {
        QWidget holder;
        holder.resize(380, 560);
        auto* column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        auto* compact = new ZelkaHistoryList({}, true);
        column->addWidget(compact);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_COMPARE(compact->shown(), ZelkaHistoryList::Shown::rows);
        shots.grab(&holder, QStringLiteral("compact"), size, dark);
      }

      ZhistEnv empty;
      empty.chats = Json::array();
      QVERIFY(empty.open(size));
      QTRY_COMPARE(empty.page()->list()->shown(), ZelkaHistoryList::Shown::empty);
      QTest::qWait(300);
      shots.grab(empty.window.get(), QStringLiteral("empty"), size, dark);
    });
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstZelkaHistory)
#include "tst_zelka_history.moc"
