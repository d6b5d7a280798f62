// The one inbox controller over the real seams: the REST client against the fake server and the
// socket against an independent python-socketio peer reached through the server's origin. The
// filter tabs' bodies, the same tab sending nothing, late answers dropped (a first tab's search,
// an overtaken next page), the socket events, store changes before and after the first page,
// read marks, removals and mark-all with the bodies the server recorded, the full notice, the
// bell's creator hook, and the sign-out: the previous user's inbox dropped, late answers void and
// nothing sent while nobody is signed in.
#include "screens/admin/notifications/notifications_controller.h"

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "auth_test_env.h"
#include "locator.h"
#include "socketio_peer.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kInboxSearch = "/notifications/search";

Json inboxNotice(int id, const char* createdAt, bool read = false, const char* category = "attention") {
  return Json{{"id", id},          {"title", "Notice " + std::to_string(id)}, {"message", "m"},
              {"category", category}, {"is_read", read},                       {"created_at", createdAt}};
}

Json inboxPage(const Json& rows, int page = 1, int lastPage = 1) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", page}, {"last_page", lastPage},
                            {"limit", 20}, {"has_next_page", page < lastPage}, {"has_previous_page", page > 1}}}};
}

Json inboxCount(int total) { return Json{{"data", Json{{"total", total}, {"data", Json::array()}}}}; }

QList<qint64> inboxIds(const QList<AppNotification>& rows) {
  QList<qint64> ids;
  for (const AppNotification& row : rows) ids << row.id;
  return ids;
}

QStringList inboxToasts() {
  QStringList texts;
  for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
  return texts;
}

// Until a connection after the first `before` ones is up.
bool inboxSocketUp(testing::SocketIoPeer& peer, int before) {
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    const Json connections = peer.connections();
    if (int(connections.size()) > before && connections.back().value("connected", false)) return true;
    QTest::qWait(50);
  }
  return false;
}

// A signed-in administrator with store 5 selected (the sign-in registers the socket service),
// the controller's host a live widget, and the server's searches told apart by their bodies.
struct InboxEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QWidget host;

  explicit InboxEnv(quint16 socketPort = 0) {
    useApiBase(server.apiUrl());
    if (socketPort != 0) server.tunnel("/socket.io/", socketPort);
    auth = std::make_unique<AuthTestEnv>();
    signIn(QStringLiteral("admin"), 5);
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    serveCount(0);
  }
  ~InboxEnv() { Toaster::clearHistory(); }

  void signIn(const QString& role, int storeId) {
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", storeId}, {"name", "Main Branch"}}), false);
  }

  NotificationsController& inbox() {
    NotificationsController& controller = NotificationsController::instance();
    controller.setHostContext(&host);
    return controller;
  }

  // A page for the searches whose body holds `subset` (and the page's number).
  FakeRestServer::Route& servePage(int page, const Json& rows, int lastPage = 1, Json subset = Json::object()) {
    subset["limit"] = 20;
    subset["page"] = page;
    return server.on("POST", kInboxSearch, subset).reply(200, inboxPage(rows, page, lastPage));
  }
  FakeRestServer::Route& serveCount(int total) {
    return server.on("POST", kInboxSearch, Json{{"limit", 1}}).reply(200, inboxCount(total));
  }

  // What went to the server, in order: "page" for a page search (with its body), "count" for a
  // count, else the method and path.
  QStringList sent() const {
    QStringList out;
    for (const RecordedRequest& request : server.requests()) {
      if (request.path != kInboxSearch) {
        out << QString::fromLatin1(request.method + ' ' + request.path);
      } else if (request.json().value("limit", 0) == 1) {
        out << QStringLiteral("count ") + QString::fromStdString(request.json()["filters"].dump());
      } else {
        out << QStringLiteral("page ") + QString::fromStdString(request.json().dump());
      }
    }
    return out;
  }
};

QString inboxPageBody(int page, const char* filters) {
  return QStringLiteral(R"(page {"page":%1,"limit":20,"sort_by":"created_at","order_by":"DESC","filters":%2})")
      .arg(page)
      .arg(QLatin1String(filters));
}

QString inboxCountBody(const char* filters) { return QStringLiteral("count ") + QLatin1String(filters); }

}  // namespace

class TstNotificationsController : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::SocketIoPeer> _peer;

 private slots:
  void initTestCase() {
    _peer = std::make_unique<testing::SocketIoPeer>(testing::SocketIoPeer::Settings{});
    QVERIFY2(_peer->port() != 0, qPrintable(_peer->errorText()));
  }
  void cleanupTestCase() { _peer.reset(); }

  // Each tab's body (the store always in it), the rows newest first, then the count; the same
  // tab again sends nothing.
  void filterTabsSendTheirBodies() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(2, "2025-03-01T08:00:00Z"), inboxNotice(3, "2025-03-05T08:00:00Z"),
                                  inboxNotice(1, "2025-02-01T08:00:00Z")}));
    env.serveCount(3);
    NotificationsController& inbox = env.inbox();
    QSignalSpy loading(&inbox, &NotificationsController::loadingChanged);
    auto first = awaitTask(inbox.load());
    QVERIFY(first.finished && !first.error);
    QCOMPARE(inboxIds(inbox.notifications()), (QList<qint64>{3, 2, 1}));
    QVERIFY(inbox.loaded());
    QCOMPARE(inbox.unreadCount(), 3);
    QCOMPARE(loading.size(), 2);
    QVERIFY(!inbox.loading());

    QVERIFY(awaitTask(inbox.setFilter(NotificationsFilter::unread)).finished);
    QVERIFY(awaitTask(inbox.setFilter(NotificationsFilter::attention)).finished);
    QVERIFY(awaitTask(inbox.setFilter(NotificationsFilter::attention)).finished);
    QVERIFY(awaitTask(inbox.setFilter(NotificationsFilter::all)).finished);
    const char* counted = R"({"store_id":"5","is_read":false})";
    QCOMPARE(env.sent(), (QStringList{inboxPageBody(1, R"({"store_id":"5"})"), inboxCountBody(counted),
                                      inboxPageBody(1, R"({"store_id":"5","is_read":false})"), inboxCountBody(counted),
                                      inboxPageBody(1, R"({"store_id":"5","category":"attention"})"),
                                      inboxCountBody(counted), inboxPageBody(1, R"({"store_id":"5"})"),
                                      inboxCountBody(counted)}));
    QVERIFY(inboxToasts().isEmpty());
  }

  // The first tab's answer, arriving after the second tab's search went out, is dropped; loading
  // lasts until the second answer, and only that load counts.
  void quickSwitchesDropTheFirstAnswer() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(1, "2025-03-01T08:00:00Z")}), 1, Json{{"filters", {{"is_read", false}}}})
        .delay(std::chrono::milliseconds(300));
    env.servePage(1, Json::array({inboxNotice(2, "2025-03-02T08:00:00Z")}), 1,
                  Json{{"filters", {{"category", "attention"}}}})
        .delay(std::chrono::milliseconds(900));
    NotificationsController& inbox = env.inbox();
    auto unread = inbox.setFilter(NotificationsFilter::unread);
    auto attention = inbox.setFilter(NotificationsFilter::attention);
    QVERIFY(inbox.loading());
    QTRY_COMPARE_WITH_TIMEOUT(env.server.requests().size(), 2, 5000);
    QTest::qWait(550);
    QVERIFY(inbox.loading());
    QVERIFY(inbox.notifications().isEmpty());
    QVERIFY(awaitTask(std::move(attention)).finished);
    QVERIFY(awaitTask(std::move(unread)).finished);
    QVERIFY(!inbox.loading());
    QCOMPARE(inboxIds(inbox.notifications()), QList<qint64>{2});
    QCOMPARE(inbox.filter(), NotificationsFilter::attention);
    QCOMPARE(env.sent().filter(QStringLiteral("count")).size(), 1);
  }

  // A next page overtaken by a reload (a socket "notification") is dropped, and the next scroll
  // asks for page 2 again; with the last page applied nothing more is asked.
  void overtakenPageIsDroppedAndAskedAgain() {
    const int before = _peer->connectionCount();
    InboxEnv env(_peer->port());
    env.servePage(1, Json::array({inboxNotice(10, "2025-03-05T08:00:00Z")}), 3);
    env.servePage(2, Json::array({inboxNotice(9, "2025-03-04T08:00:00Z")}), 3).delay(std::chrono::milliseconds(700));
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.load()).finished);
    QVERIFY(inbox.hasMore());
    QVERIFY(inboxSocketUp(*_peer, before));
    env.server.clearRequests();

    auto more = inbox.loadMore();
    QVERIFY(inbox.loadingMore());
    QTRY_COMPARE(env.server.requests().size(), 1);
    _peer->emitPayload(QStringLiteral("notification"), Json{{"id", 11}});
    QTRY_COMPARE(env.server.requests().size(), 3);  // page 1 again, then the count
    QVERIFY(awaitTask(std::move(more)).finished);
    QVERIFY(!inbox.loadingMore());
    QCOMPARE(inboxIds(inbox.notifications()), QList<qint64>{10});

    env.servePage(2, Json::array({inboxNotice(9, "2025-03-04T08:00:00Z")}), 3);
    env.servePage(3, Json::array({inboxNotice(8, "2025-03-03T08:00:00Z")}), 3);
    QSignalSpy appended(&inbox, &NotificationsController::notificationsAppended);
    QVERIFY(awaitTask(inbox.loadMore()).finished);
    QVERIFY(awaitTask(inbox.loadMore()).finished);
    QCOMPARE(inboxIds(inbox.notifications()), (QList<qint64>{10, 9, 8}));
    QCOMPARE(appended.size(), 2);
    QCOMPARE(appended.at(0).at(0).toInt(), 1);
    QCOMPARE(appended.at(1).at(0).toInt(), 2);
    QVERIFY(!inbox.hasMore());
    env.server.clearRequests();
    QVERIFY(awaitTask(inbox.loadMore()).finished);
    QCOMPARE(env.server.requests().size(), 0);
  }

  // "unread_count" costs one REST count whose total is shown, never the event's number;
  // "notification" reloads the first page, then counts.
  void socketEvents() {
    const int before = _peer->connectionCount();
    InboxEnv env(_peer->port());
    env.serveCount(3);
    env.servePage(1, Json::array({inboxNotice(4, "2025-03-05T08:00:00Z")}));
    NotificationsController& inbox = env.inbox();
    QVERIFY(inboxSocketUp(*_peer, before));
    env.server.clearRequests();

    _peer->emitPayload(QStringLiteral("unread_count"), Json{{"unread_count", 99}});
    QTRY_COMPARE(inbox.unreadCount(), 3);
    QTest::qWait(300);
    QCOMPARE(env.sent(), QStringList{inboxCountBody(R"({"store_id":"5","is_read":false})")});

    env.server.clearRequests();
    _peer->emitPayload(QStringLiteral("notification"), Json{{"id", 4}});
    QTRY_VERIFY(inbox.loaded());
    QTRY_COMPARE(env.server.requests().size(), 2);
    QCOMPARE(env.sent(), (QStringList{inboxPageBody(1, R"({"store_id":"5"})"),
                                      inboxCountBody(R"({"store_id":"5","is_read":false})")}));
    QCOMPARE(inboxIds(inbox.notifications()), QList<qint64>{4});
  }

  // Before the first page a store change re-reads only the count; after it, the new store's
  // first page and count.
  void storeChanges() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(4, "2025-03-05T08:00:00Z")}));
    NotificationsController& inbox = env.inbox();
    env.auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 6}, {"name", "North"}}));
    QTRY_COMPARE(env.server.requests().size(), 1);
    QTest::qWait(200);
    QCOMPARE(env.sent(), QStringList{inboxCountBody(R"({"store_id":"6","is_read":false})")});
    // The same store again is no change.
    env.auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 6}, {"name", "North"}}));
    QTest::qWait(200);
    QCOMPARE(env.server.requests().size(), 1);

    QVERIFY(awaitTask(inbox.load()).finished);
    env.server.clearRequests();
    env.auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 7}, {"name", "South"}}));
    QTRY_COMPARE(env.server.requests().size(), 2);
    QCOMPARE(env.sent(), (QStringList{inboxPageBody(1, R"({"store_id":"7"})"),
                                      inboxCountBody(R"({"store_id":"7","is_read":false})")}));
  }

  // Read marks and removals change the row and the count at once, then tell the server (the
  // bodies it recorded); the count never goes below 0; a failed delete keeps the local change;
  // a failed count after a delete that went through is no failure of the delete.
  void marksAndRemovals() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(42, "2025-03-05T08:00:00Z"), inboxNotice(41, "2025-03-04T08:00:00Z"),
                                  inboxNotice(40, "2025-03-03T08:00:00Z", true)}));
    env.serveCount(1);
    env.server.on("PATCH", "/notifications/42/read").reply(200, Json{{"message", "Marked"}});
    env.server.on("PATCH", "/notifications/41/read").reply(200, Json{{"message", "Marked"}});
    env.server.on("DELETE", "/notifications/40").reply(200, Json{{"message", "Deleted"}});
    env.server.on("DELETE", "/notifications/41").reply(500, Json{{"message", "Could not delete"}});
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.load()).finished);
    QCOMPARE(inbox.unreadCount(), 1);
    env.server.clearRequests();

    QSignalSpy changed(&inbox, &NotificationsController::notificationChanged);
    auto mark = inbox.markAsRead(inbox.notifications()[0]);
    QVERIFY(inbox.notifications()[0].isRead);  // before the answer
    QCOMPARE(inbox.unreadCount(), 0);
    QCOMPARE(changed.size(), 1);
    QVERIFY(awaitTask(std::move(mark)).finished);
    // The count stays at 0; a read notice sends nothing.
    QVERIFY(awaitTask(inbox.markAsRead(inbox.notifications()[1])).finished);
    QCOMPARE(inbox.unreadCount(), 0);
    QVERIFY(awaitTask(inbox.markAsRead(inbox.notifications()[0])).finished);
    QCOMPARE(env.sent(), (QStringList{"PATCH /notifications/42/read", "PATCH /notifications/41/read"}));
    for (const RecordedRequest& request : env.server.requests()) QVERIFY(request.body.isEmpty());

    // A read notice removed leaves the count; the delete is followed by a count.
    env.serveCount(5);
    env.server.clearRequests();
    const AppNotification readOne = inbox.notifications()[2];
    QVERIFY(awaitTask(inbox.remove(readOne)).finished);
    QCOMPARE(inboxIds(inbox.notifications()), (QList<qint64>{42, 41}));
    QCOMPARE(env.sent(), (QStringList{"DELETE /notifications/40", inboxCountBody(R"({"store_id":"5","is_read":false})")}));
    QCOMPARE(inbox.unreadCount(), 5);

    // An unread notice removed lowers the count at once; a failed delete keeps the row gone and
    // reloads nothing.
    env.server.clearRequests();
    AppNotification unreadOne = inbox.notifications()[1];
    unreadOne.isRead = false;
    auto removal = awaitTask(inbox.remove(unreadOne));
    QCOMPARE(thrownMessage(removal.error), QStringLiteral("Could not delete"));
    QCOMPARE(inboxIds(inbox.notifications()), QList<qint64>{42});
    QCOMPARE(inbox.unreadCount(), 4);
    QCOMPARE(env.sent(), QStringList{"DELETE /notifications/41"});
    QCOMPARE(inboxToasts(), QStringList{QStringLiteral("Could not delete")});

    // A delete the server took stays a success when the count after it cannot be read: the
    // lowered count stays.
    env.server.on("DELETE", "/notifications/42").reply(200, Json{{"message", "Deleted"}});
    env.serveCount(0).reply(500, Json{{"message", "Count down"}});
    env.server.clearRequests();
    AppNotification lastOne = inbox.notifications()[0];
    lastOne.isRead = false;
    auto gone = awaitTask(inbox.remove(lastOne));
    QVERIFY(gone.finished);
    QVERIFY(!gone.error);
    QVERIFY(inbox.notifications().isEmpty());
    QCOMPARE(inbox.unreadCount(), 3);
    QCOMPARE(env.sent(), (QStringList{"DELETE /notifications/42", inboxCountBody(R"({"store_id":"5","is_read":false})")}));
  }

  // A failed first page, next page or count ends the task with the server's message and clears
  // its flag; the rows and the count stay as they were.
  void failuresKeepRowsAndCount() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(5, "2025-03-05T08:00:00Z")}), 2);
    env.serveCount(4);
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.load()).finished);

    env.servePage(1, Json::array(), 1).reply(500, Json{{"message", "Inbox down"}});
    env.servePage(2, Json::array(), 2).reply(500, Json{{"message", "Page down"}});
    env.serveCount(0).reply(500, Json{{"message", "Count down"}});
    auto first = awaitTask(inbox.load());
    QCOMPARE(thrownMessage(first.error), QStringLiteral("Inbox down"));
    QVERIFY(!inbox.loading());
    auto more = awaitTask(inbox.loadMore());
    QCOMPARE(thrownMessage(more.error), QStringLiteral("Page down"));
    QVERIFY(!inbox.loadingMore());
    auto count = awaitTask(inbox.refreshUnreadCount());
    QCOMPARE(thrownMessage(count.error), QStringLiteral("Count down"));
    QCOMPARE(inboxIds(inbox.notifications()), QList<qint64>{5});
    QCOMPARE(inbox.unreadCount(), 4);
    QVERIFY(inbox.loaded() && inbox.hasMore());
    QCOMPARE(inboxToasts(), (QStringList{"Inbox down", "Page down"}));
  }

  // Mark-all sends "{}" and then reloads (page and count); a failed one reloads nothing.
  void markAllThenReload() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(1, "2025-03-05T08:00:00Z", true)}));
    env.server.on("POST", "/notifications/mark-all-read").reply(200, Json{{"data", Json{{"marked_count", 4}}}});
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.markAllAsRead()).finished);
    QCOMPARE(env.sent(), (QStringList{"POST /notifications/mark-all-read", inboxPageBody(1, R"({"store_id":"5"})"),
                                      inboxCountBody(R"({"store_id":"5","is_read":false})")}));
    QCOMPARE(env.server.requests().first().body, QByteArray("{}"));
    QVERIFY(inbox.loaded());

    env.server.clearRequests();
    env.server.on("POST", "/notifications/mark-all-read").reply(500, Json{{"message", "Busy"}});
    auto failed = awaitTask(inbox.markAllAsRead());
    QCOMPARE(thrownMessage(failed.error), QStringLiteral("Busy"));
    QCOMPARE(env.sent(), QStringList{"POST /notifications/mark-all-read"});
  }

  // The full notice replaces its row and comes back; none leaves the row; a read mark made here
  // is kept over an answer that still says unread.
  void loadDetailReplacesTheRow() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(42, "2025-03-05T08:00:00Z")}));
    Json full = inboxNotice(42, "2025-03-05T08:00:00Z", true);
    full["data"] = Json{{"display", Json::array()}, {"store_name", "Main"}};
    env.server.on("GET", "/notifications/42").reply(200, Json{{"data", Json{{"notification", full}}}});
    env.server.on("GET", "/notifications/43").reply(200, Json{{"data", Json::object()}});
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.load()).finished);
    QSignalSpy changed(&inbox, &NotificationsController::notificationChanged);
    auto detail = awaitTask(inbox.loadDetail(42));
    QVERIFY(detail.finished && !detail.error);
    QVERIFY(detail.value && detail.value->has_value());
    QCOMPARE((*detail.value)->storeName(), std::optional<QString>(QStringLiteral("Main")));
    QCOMPARE(inbox.notifications()[0].storeName(), std::optional<QString>(QStringLiteral("Main")));
    QVERIFY(inbox.notifications()[0].isRead);
    QCOMPARE(changed.size(), 1);
    auto missing = awaitTask(inbox.loadDetail(43));
    QVERIFY(missing.finished && !missing.error && !missing.value->has_value());
    QCOMPARE(changed.size(), 1);

    // Read here but still unread in the server's answer (the mark not yet through): the row stays
    // read; the answer itself comes back as the server gave it.
    env.server.on("GET", "/notifications/42")
        .reply(200, Json{{"data", Json{{"notification", inboxNotice(42, "2025-03-05T08:00:00Z")}}}});
    auto early = awaitTask(inbox.loadDetail(42));
    QVERIFY(early.finished && !early.error && early.value->has_value());
    QVERIFY(!(*early.value)->isRead);
    QVERIFY(inbox.notifications()[0].isRead);
    QCOMPARE(inbox.notifications()[0].storeName(), std::nullopt);
  }

  // Start-up's creator makes the bell's first look build the one permanent controller, which
  // the bell's count request uses with the bell as host.
  void theBellsFirstLookBuildsTheController() {
    InboxEnv env;
    env.serveCount(2);
    NotificationsBadgeSource::setCreator(
        []() -> NotificationsBadgeSource* { return &NotificationsController::instance(); });
    QVERIFY(!Locator::instance().isRegistered<NotificationsController>(NotificationsController::kTag));
    NotificationsBadgeSource* source = NotificationsBadgeSource::instance();
    NotificationsBadgeSource::setCreator({});
    auto* controller = Locator::instance().find<NotificationsController>(NotificationsController::kTag);
    QVERIFY(controller);
    QCOMPARE(source, static_cast<NotificationsBadgeSource*>(controller));
    QCOMPARE(NotificationsBadgeSource::instance(), source);
    QVERIFY(!Locator::instance().remove<NotificationsController>(NotificationsController::kTag));

    QWidget bell;
    source->refreshUnreadCount(&bell);
    QTRY_COMPARE(source->unreadCount(), 2);
    QCOMPARE(controller->hostContext(), &bell);
  }

  // A read mark that meets an expired session (false) would reload, but the session is ending:
  // nothing more goes out, the one expiry message is the only toast, and the inbox is dropped.
  void expiredReadMarkSendsNothingMore() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(42, "2025-03-05T08:00:00Z")}));
    env.serveCount(1);
    env.server.on("PATCH", "/notifications/42/read").reply(401, Json{{"message", "Unauthenticated."}});
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.load()).finished);
    env.server.clearRequests();
    auto mark = awaitTask(inbox.markAsRead(inbox.notifications()[0]));
    QVERIFY(mark.finished && !mark.error);
    QTRY_VERIFY(!env.auth->auth().isAuthenticated());
    QTest::qWait(200);
    QCOMPARE(env.sent(), QStringList{"PATCH /notifications/42/read"});
    QCOMPARE(inboxToasts(), QStringList{api_messages::kSessionExpired});
    QVERIFY(inbox.notifications().isEmpty());
    QCOMPARE(inbox.unreadCount(), 0);
  }

  // Sign-out drops the previous user's inbox at once, voids the answers still on their way and
  // sends nothing while nobody is signed in (no stray session toast); the next user starts with
  // an empty inbox that only counts until its first page.
  void signOutDropsTheInbox() {
    InboxEnv env;
    env.servePage(1, Json::array({inboxNotice(1, "2025-03-05T08:00:00Z"), inboxNotice(2, "2025-03-04T08:00:00Z")}));
    env.serveCount(2);
    NotificationsController& inbox = env.inbox();
    QVERIFY(awaitTask(inbox.setFilter(NotificationsFilter::unread)).finished);
    QCOMPARE(inbox.notifications().size(), 2);
    QCOMPARE(inbox.unreadCount(), 2);

    // A reload and a count still under way when the user signs out.
    env.servePage(1, Json::array({inboxNotice(3, "2025-03-06T08:00:00Z")}), 1, Json{{"filters", {{"is_read", false}}}})
        .delay(std::chrono::milliseconds(500));
    env.serveCount(7).delay(std::chrono::milliseconds(500));
    auto late = inbox.load();
    auto lateCount = inbox.refreshUnreadCount();
    QSignalSpy loaded(&inbox, &NotificationsController::loadedChanged);
    QVERIFY(awaitTask(env.auth->auth().signOut()).finished);
    QVERIFY(inbox.notifications().isEmpty());
    QCOMPARE(inbox.unreadCount(), 0);
    QVERIFY(!inbox.loaded());
    QVERIFY(!inbox.loading());
    QCOMPARE(inbox.filter(), NotificationsFilter::all);
    QCOMPARE(loaded.size(), 1);
    QVERIFY(awaitTask(std::move(late)).finished);
    QVERIFY(awaitTask(std::move(lateCount)).finished);
    QVERIFY(inbox.notifications().isEmpty());
    QCOMPARE(inbox.unreadCount(), 0);
    QVERIFY(!inbox.loaded());

    env.server.clearRequests();
    QVERIFY(awaitTask(inbox.load()).finished);
    QVERIFY(awaitTask(inbox.refreshUnreadCount()).finished);
    QVERIFY(awaitTask(inbox.loadDetail(1)).finished);
    QVERIFY(awaitTask(inbox.markAllAsRead()).finished);
    inbox.unawaitedRefresh();
    QTest::qWait(200);
    QCOMPARE(env.server.requests().size(), 0);
    QVERIFY(inboxToasts().isEmpty());

    // The next user: the sign-in's store selection counts for that store; no old rows.
    env.serveCount(1);
    env.auth->auth().login(QStringLiteral("token2"), false, {}, {}, userWith(QStringLiteral("manager")));
    env.auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 8}, {"name", "East"}}));
    QTRY_COMPARE(inbox.unreadCount(), 1);
    QCOMPARE(env.sent(), QStringList{inboxCountBody(R"({"store_id":"8","is_read":false})")});
    QVERIFY(inbox.notifications().isEmpty());
    QVERIFY(!inbox.loaded());
  }
};

TAVORO_TEST_MAIN(TstNotificationsController)
#include "tst_notifications_controller.moc"
