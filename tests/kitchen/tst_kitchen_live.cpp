// The queue's live updates over the real seams: the REST client against the fake server and the
// socket against an independent python-socketio peer reached through the server's origin. An
// object payload costs one search of each list; a text payload none; a closed queue none; without
// a socket service the queue still loads. The route page across the desktop width keeps its one
// controller and its one listener.
#include "kitchen_test_env.h"

#include "app/helpers/detached_task.h"
#include "socketio_peer.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/responsive_host.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Until a connection after the first `before` ones is up.
bool kitchenSocketUp(testing::SocketIoPeer& peer, int before) {
  QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    const Json connections = peer.connections();
    if (int(connections.size()) > before && connections.back().value("connected", false)) return true;
    QTest::qWait(50);
  }
  return false;
}

}  // namespace

class TstKitchenLive : public QObject {
  Q_OBJECT

  std::unique_ptr<testing::SocketIoPeer> _peer;

 private slots:
  void initTestCase() {
    _peer = std::make_unique<testing::SocketIoPeer>(testing::SocketIoPeer::Settings{});
    QVERIFY2(_peer->port() != 0, qPrintable(_peer->errorText()));
  }
  void cleanupTestCase() { _peer.reset(); }

  // The text payload goes first: the object after it then brings exactly one search per list, so
  // the text brought none. After the controller is removed, an event reaches nothing.
  void eventsReloadBothListsOnce() {
    const int before = _peer->connectionCount();
    KitchenServerEnv env(QStringLiteral("production staff"), _peer->port());
    env.serve(Json::array({kitchenOrder(1, 1)}), Json::array());
    QObject context;
    auto lease = Locator::instance().lease(std::make_unique<KitchenController>());
    QVERIFY(lease->hasLiveListener());
    QVERIFY(awaitTask(lease->init(&context)).finished);
    QVERIFY(kitchenSocketUp(*_peer, before));
    env.server.clearRequests();

    _peer->emitPayload(QStringLiteral("kitchen_order"), Json("text"));
    _peer->emitPayload(QStringLiteral("kitchen_order"), Json{{"id", 1}});
    QTRY_COMPARE(env.searches(), 2);
    QTest::qWait(400);
    QCOMPARE(env.bodies(kKitchenPendingPath), QList<QByteArray>{kitchenBodyText()});
    QCOMPARE(env.bodies(kKitchenCompletedPath), QList<QByteArray>{kitchenBodyText()});
    QTRY_VERIFY(!lease->isLoading());

    lease.release();
    _peer->emitPayload(QStringLiteral("kitchen_order"), Json{{"id", 2}});
    QTest::qWait(500);
    QCOMPARE(env.searches(), 2);
  }

  // No socket service registered (never signed in): no listener, and both lists still load.
  void withoutASocketServiceTheQueueStillLoads() {
    KitchenServerEnv env{QString()};
    QVERIFY(!Locator::instance().isRegistered<SocketService>());
    env.serve(Json::array({kitchenOrder(1, 1)}), Json::array({kitchenOrder(2, 0, 1)}));
    QObject context;
    auto lease = Locator::instance().lease(std::make_unique<KitchenController>());
    QVERIFY(awaitTask(lease->init(&context)).finished);
    QVERIFY(!lease->hasLiveListener());
    QCOMPARE(kitchenIds(lease->pendingOrders()), QStringList{"1"});
    QCOMPARE(kitchenIds(lease->completedOrders()), QStringList{"2"});
  }

  // One load at the start; narrower than the desktop width and back, the page keeps the one
  // controller it registered, and an event still costs one search per list.
  void crossingTheDesktopWidthKeepsOneControllerAndListener() {
    const int before = _peer->connectionCount();
    KitchenScreenEnv env(QStringLiteral("production staff"), _peer->port());
    env.serve(Json::array({kitchenOrder(1, 1)}), Json::array());
    KitchenScreen* screen = env.open(kKitchenDesktopSize);
    QVERIFY(screen);
    QVERIFY(screen->host()->isDesktop());
    KitchenController* controller = screen->controller();
    QTest::qWait(300);
    QCOMPARE(env.searches(), 2);

    env.window->resize(800, 844);
    QTRY_VERIFY(screen->host()->phoneView() && screen->host()->phoneView()->isVisible());
    env.window->resize(kKitchenDesktopSize);
    QTRY_VERIFY(screen->host()->desktopView()->isVisible());
    QCOMPARE(screen->controller(), controller);
    QCOMPARE(Locator::instance().find<KitchenController>(), controller);
    QVERIFY(controller->hasLiveListener());
    QCOMPARE(env.searches(), 2);

    QVERIFY(kitchenSocketUp(*_peer, before));
    _peer->emitPayload(QStringLiteral("kitchen_order"), Json{{"id", 7}});
    QTRY_COMPARE(env.searches(), 4);
    QTest::qWait(400);
    QCOMPARE(env.searches(), 4);
  }
};

TAVORO_TEST_MAIN(TstKitchenLive)
#include "tst_kitchen_live.moc"
