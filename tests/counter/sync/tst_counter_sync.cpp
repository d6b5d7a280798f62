// The server cart sync of the counter controller over the real seams: the REST client against the
// fake server, and socket events from an independent python-socketio peer.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "app/config/timings.h"
#include "await_task.h"
#include "counter_sync_test_env.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kCounterSyncActivePath = "/admin/4/counter/carts/active";

Timings counterSyncShortTimings() {
  Timings shortened = timings();
  shortened.cartSyncDebounce = 60ms;
  return shortened;
}

// The server answers each PUT with the cart it was sent, under the id "c1".
void counterSyncEchoPuts(FakeRestServer& server, std::chrono::milliseconds delay = 0ms) {
  server.on("PUT", kCounterSyncActivePath)
      .respond([](const RecordedRequest& request) {
        Json cart = request.json();
        cart["id"] = "c1";
        cart["status"] = "Active";
        return std::pair<int, Json>(200, counterCartReply(cart));
      })
      .delay(delay);
}

Json counterSyncUpdated(const Json& storeId, const Json& cart) {
  return Json{{"store_id", storeId}, {"cart", cart}};
}

}  // namespace

class TestCounterSync : public QObject {
  Q_OBJECT

  std::unique_ptr<tavoro::testing::SocketIoPeer> _peer;

 private slots:
  void initTestCase() {
    _peer = std::make_unique<tavoro::testing::SocketIoPeer>(tavoro::testing::SocketIoPeer::Settings{});
    QVERIFY2(_peer->port() != 0, qPrintable(_peer->errorText()));
  }
  void cleanupTestCase() { _peer.reset(); }

  // At the real 400 ms: three quick adds fold into one PUT holding all three lines, and the
  // reply's id becomes the active cart.
  void quickAddsSendOnePut() {
    CounterSyncEnv env(*_peer);
    counterSyncEchoPuts(env.server);
    QElapsedTimer clock;
    clock.start();
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTest::qWait(100);
    env.counter->addToCart(counterSyncVariant(32), counterSyncProduct());
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTRY_COMPARE_WITH_TIMEOUT(env.cartPuts().size(), 1, 3000);
    QVERIFY2(clock.elapsed() >= 100 + 400, "the PUT went out before the debounce ended");
    QCOMPARE(counterSyncBodyLines(env.cartPuts().first()), (QStringList{"31x2", "32x1"}));
    QTRY_COMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c1")));
    QTest::qWait(600);
    QCOMPARE(env.cartPuts().size(), 1);
  }

  // One PUT at a time: a change while a slow PUT runs gives exactly one more, a debounce after
  // the reply, carrying the newest cart.
  void changeDuringSendGivesOneMore() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    counterSyncEchoPuts(env.server, 400ms);
    QSignalSpy ended(env.counter.get(), &CounterController::activeCartSyncEnded);
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTRY_COMPARE(env.cartPuts().size(), 1);
    QVERIFY(env.counter->isSyncInFlight());
    env.counter->addToCart(counterSyncVariant(32), counterSyncProduct());
    QTest::qWait(100);  // past the debounce: the change must wait for the reply
    env.counter->incrementQuantity(QStringLiteral("v:32"));
    QTest::qWait(100);
    QCOMPARE(env.cartPuts().size(), 1);
    QTRY_COMPARE(ended.size(), 1);
    QElapsedTimer sinceReply;
    sinceReply.start();
    QTRY_COMPARE(env.cartPuts().size(), 2);
    QVERIFY2(sinceReply.elapsed() >= 50, "the resend did not wait for a fresh debounce");
    QCOMPARE(counterSyncBodyLines(env.cartPuts().at(1)), (QStringList{"31x1", "32x2"}));
    QTRY_COMPARE(ended.size(), 2);
    QTest::qWait(300);
    QCOMPARE(env.cartPuts().size(), 2);
  }

  // Echoes of this device's own sends only confirm the id: the serials stay, and an echo of an
  // older send arriving after a newer tap never brings the older lines back.
  void echoesChangeNothing() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    QVERIFY(env.waitForSocket());
    counterSyncEchoPuts(env.server);
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTRY_COMPARE(env.cartPuts().size(), 1);
    QTRY_VERIFY(!env.counter->isSyncInFlight());
    env.counter->setCartItemSerials(QStringLiteral("v:31"), {CartSerialSelection(7, QStringLiteral("SN-7"))});
    QTRY_COMPARE(env.cartPuts().size(), 2);  // same fingerprint, still a send
    QTRY_VERIFY(!env.counter->isSyncInFlight());

    // The echo of the first send, under a new id: id adopted, serial kept.
    const Json firstEcho = counterCartJson(QStringLiteral("c9"), {{.variantId = 31, .quantity = 1, .idsOnly = true}},
                                           false, QStringLiteral("Active"), 17);
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated(4, firstEcho));
    QTRY_COMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c9")));
    QCOMPARE(env.counter->cartItems().first().serials.size(), 1);

    // A newer tap is sent; the old echo arrives late, once while the tap waits and once after.
    env.counter->incrementQuantity(QStringLiteral("v:31"));
    const Json staleEcho = counterCartJson(QStringLiteral("c1"), {{.variantId = 31, .quantity = 1}}, false,
                                           QStringLiteral("Active"), 17);
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated(4, staleEcho));
    QTRY_COMPARE(env.cartPuts().size(), 3);
    QTRY_VERIFY(!env.counter->isSyncInFlight());
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated("4", staleEcho));
    QTest::qWait(300);
    QCOMPARE(counterSyncLines(*env.counter), QStringList{"v:31x2"});
    QCOMPARE(env.counter->cartItems().first().serials.size(), 1);
    QCOMPARE(env.requestLines().filter(QStringLiteral("GET")), QStringList{});
    QCOMPARE(env.cartPuts().size(), 3);
  }

  // Another store's cart and another user's cart of this store are not applied; a remote
  // quantity change of the own cart replaces the lines and drops their serials, without a send.
  void remoteChangesApplyOnlyForThisStoreAndUser() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    QVERIFY(env.waitForSocket());
    counterSyncEchoPuts(env.server);
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTRY_COMPARE(env.cartPuts().size(), 1);
    QTRY_VERIFY(!env.counter->isSyncInFlight());
    env.counter->setCartItemSerials(QStringLiteral("v:31"), {CartSerialSelection(7, QStringLiteral("SN-7"))});
    QTRY_COMPARE(env.cartPuts().size(), 2);
    QTRY_VERIFY(!env.counter->isSyncInFlight());

    const auto remote = [](qint64 quantity, std::optional<qint64> user) {
      return counterCartJson(QStringLiteral("c1"), {{.variantId = 31, .quantity = quantity}}, false,
                             QStringLiteral("Active"), user);
    };
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated(5, remote(5, 17)));
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated(4, remote(6, 99)));
    env.peer.emitPayload(QStringLiteral("cart:updated"),
                         counterSyncUpdated(4, counterCartJson(QStringLiteral("c1"), {{.variantId = 31, .quantity = 7}},
                                                               false, QStringLiteral("Pending"), 17)));
    env.peer.emitPayload(QStringLiteral("cart:updated"), Json{{"cart", remote(8, 17)}});
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated("4", remote(3, 17)));
    QTRY_COMPARE(counterSyncLines(*env.counter), QStringList{"v:31x3"});
    QVERIFY(env.counter->cartItems().first().serials.isEmpty());
    QCOMPARE(env.counter->cartCount(), 3);
    QTest::qWait(200);
    QCOMPARE(env.cartPuts().size(), 2);  // applying a server cart sends nothing back
  }

  // A remote cart whose lines carry ids only is fetched first, then applied.
  void remoteCartWithoutObjectsIsFetched() {
    CounterSyncEnv env(*_peer);
    QVERIFY(env.waitForSocket());
    const Json full = counterCartJson(QStringLiteral("c5"), {{.variantId = 40, .quantity = 2}, {.planId = QStringLiteral("4")}},
                                      true, QStringLiteral("Active"), 17);
    env.server.on("GET", "/admin/4/counter/carts/c5").reply(200, counterCartReply(full));
    const Json bare = counterCartJson(QStringLiteral("c5"), {{.variantId = 40, .quantity = 2, .idsOnly = true},
                                                             {.planId = QStringLiteral("4"), .idsOnly = true}},
                                      true, QStringLiteral("Active"), 17);
    env.peer.emitPayload(QStringLiteral("cart:updated"), counterSyncUpdated(4, bare));
    QTRY_COMPARE(counterSyncLines(*env.counter), (QStringList{"v:40x2", "p:4x1"}));
    QVERIFY(env.counter->useWholesale());
    QCOMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c5")));
    QCOMPARE(env.server.hits("GET", "/admin/4/counter/carts/c5"), 1);
  }

  // The list event replaces the list and the held count; without a list it reloads.
  void listChangedEvent() {
    CounterSyncEnv env(*_peer);
    QVERIFY(env.waitForSocket());
    QSignalSpy changed(env.counter.get(), &CounterController::savedCartsChanged);
    const Json carts = Json::array({counterCartSummaryJson(QStringLiteral("a"), QStringLiteral("Active"), 1, 17),
                                    counterCartSummaryJson(QStringLiteral("h1"), QStringLiteral("Pending"), 2),
                                    "junk",
                                    counterCartSummaryJson(QStringLiteral("h2"), QStringLiteral("Pending"), 0)});
    env.peer.emitPayload(QStringLiteral("cart:list_changed"), Json{{"store_id", 5}, {"carts", carts}});
    env.peer.emitPayload(QStringLiteral("cart:list_changed"), Json{{"store_id", 4}, {"carts", carts}});
    QTRY_COMPARE(env.counter->savedCarts().size(), 3);
    QCOMPARE(env.counter->heldCartCount(), 2);
    QCOMPARE(env.counter->activeCartId(), std::nullopt);

    env.server.on("GET", "/admin/4/counter/carts").reply(200, counterCartListReply(Json::array()));
    env.peer.emitPayload(QStringLiteral("cart:list_changed"), Json{{"store_id", "4"}});
    QTRY_COMPARE(env.server.hits("GET", "/admin/4/counter/carts"), 1);
    QTRY_COMPARE(env.counter->heldCartCount(), 0);
  }

  // Hold right after a quick edit, while an older PUT is still running: the running send is
  // awaited, the newest lines are sent, and only then is the cart held.
  void holdAfterQuickEditHoldsNewestLines() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    counterSyncEchoPuts(env.server, 300ms);
    const Json held = counterCartJson(QStringLiteral("c1"), {}, false, QStringLiteral("Pending"));
    const Json fresh = counterCartJson(QStringLiteral("c2"), {}, false, QStringLiteral("Active"));
    env.server.on("POST", "/admin/4/counter/carts/c1/hold").reply(200, counterHoldReply(held, fresh));
    env.server.on("GET", "/admin/4/counter/carts")
        .reply(200, counterCartListReply(Json::array({counterCartSummaryJson(QStringLiteral("c1"), QStringLiteral("Pending"), 2),
                                                      counterCartSummaryJson(QStringLiteral("c2"), QStringLiteral("Active"), 0, 17)})));

    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTRY_COMPARE(env.cartPuts().size(), 1);
    env.counter->addToCart(counterSyncVariant(32), counterSyncProduct());
    const auto outcome = awaitTask(env.counter->holdActiveCart());
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.error);
    QCOMPARE(*outcome.value, true);

    QCOMPARE(env.requestLines(), (QStringList{"PUT /admin/4/counter/carts/active", "PUT /admin/4/counter/carts/active",
                                              "POST /admin/4/counter/carts/c1/hold", "GET /admin/4/counter/carts"}));
    QCOMPARE(counterSyncBodyLines(env.cartPuts().at(1)), (QStringList{"31x1", "32x1"}));
    QVERIFY(env.counter->cartItems().isEmpty());
    QCOMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c2")));
    QCOMPARE(env.counter->heldCartCount(), 1);
    QTest::qWait(200);
    QCOMPARE(env.cartPuts().size(), 2);  // emptying the cart for the hold sends nothing
  }

  // A failed send before the hold keeps the cart: holding the server's older lines would lose
  // the edit.
  void holdFailsWhenTheNewestLinesCannotBeSent() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    env.counter->setActiveCartId(QStringLiteral("c1"));
    env.server.on("PUT", kCounterSyncActivePath).reply(500, Json{{"message", "Down"}});
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    const auto outcome = awaitTask(env.counter->holdActiveCart());
    QCOMPARE(outcome.value, std::optional<bool>(false));
    QCOMPARE(env.server.hits("POST", "/admin/4/counter/carts/c1/hold"), 0);
    QCOMPARE(counterSyncLines(*env.counter), QStringList{"v:31x1"});
  }

  // A send that failed earlier is made again before the hold, so the held cart has the lines.
  void holdResendsAfterAFailedSend() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    int puts = 0;
    env.server.on("PUT", kCounterSyncActivePath).respond([&puts](const RecordedRequest& request) {
      if (++puts == 1) return std::pair<int, Json>(500, Json{{"message", "Down"}});
      Json cart = request.json();
      cart["id"] = "c1";
      cart["status"] = "Active";
      return std::pair<int, Json>(200, counterCartReply(cart));
    });
    env.server.on("POST", "/admin/4/counter/carts/c1/hold")
        .reply(200, counterHoldReply(counterCartJson("c1", {}, false, "Pending"), Json()));
    env.server.on("GET", "/admin/4/counter/carts").reply(200, counterCartListReply(Json::array()));
    env.counter->setActiveCartId(QStringLiteral("c1"));
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QTRY_COMPARE(env.cartPuts().size(), 1);
    QTRY_VERIFY(!env.counter->isSyncInFlight());
    QCOMPARE(awaitTask(env.counter->holdActiveCart()).value, std::optional<bool>(true));
    QCOMPARE(env.cartPuts().size(), 2);
    QCOMPARE(counterSyncBodyLines(env.cartPuts().at(1)), QStringList{"31x1"});
    QCOMPARE(env.counter->activeCartId(), std::nullopt);  // the reply started no new active cart
  }

  // After a sale the active cart goes; a refused DELETE falls back to a PUT of the empty cart.
  void clearActiveCartRemote_data() {
    QTest::addColumn<int>("deleteStatus");
    QTest::addColumn<int>("emptyPuts");
    QTest::newRow("accepted") << 200 << 0;
    QTest::newRow("refused") << 500 << 1;
  }
  void clearActiveCartRemote() {
    QFETCH(int, deleteStatus);
    QFETCH(int, emptyPuts);
    CounterSyncEnv env(*_peer);
    counterSyncEchoPuts(env.server);
    env.server.on("DELETE", kCounterSyncActivePath).reply(deleteStatus, Json{{"message", "Cannot delete"}});
    env.server.on("GET", "/admin/4/counter/carts").reply(200, counterCartListReply(Json::array()));
    env.counter->setActiveCartId(QStringLiteral("c1"));
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());  // a debounce still running
    const auto outcome = awaitTask(env.counter->clearActiveCartRemote());
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.error);
    QCOMPARE(env.server.hits("DELETE", kCounterSyncActivePath), 1);
    const QList<Json> puts = env.cartPuts();
    QCOMPARE(puts.size(), emptyPuts);
    if (emptyPuts) QCOMPARE(QString::fromStdString(puts.first().dump()), QStringLiteral(R"({"use_wholesale":false,"items":[]})"));
    QCOMPARE(env.counter->activeCartId(), std::nullopt);
    QTest::qWait(600);
    QCOMPARE(env.cartPuts().size(), emptyPuts);  // the cancelled debounce never sends the sold cart
  }

  // Both refused: the DELETE's failure is the caller's, and the id stays.
  void clearActiveCartRemoteBothRefused() {
    CounterSyncEnv env(*_peer);
    env.server.on("DELETE", kCounterSyncActivePath).reply(500, Json{{"message", "Cannot delete"}});
    env.server.on("PUT", kCounterSyncActivePath).reply(500, Json{{"message", "Down"}});
    env.counter->setActiveCartId(QStringLiteral("c1"));
    const auto outcome = awaitTask(env.counter->clearActiveCartRemote());
    QVERIFY(outcome.error);
    QCOMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c1")));
  }

  // Start-up restore into an empty cart: only the own active cart, fetched only when it has items.
  void restore_data() {
    QTest::addColumn<Json>("summaries");
    QTest::addColumn<QString>("activeId");  // empty: none
    QTest::addColumn<int>("fetches");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("own cart with items")
        << Json::array({counterCartSummaryJson("h", "Pending", 1), counterCartSummaryJson("c3", "Active", 2, 17)})
        << "c3" << 1 << QStringList{"v:31x2"};
    QTest::newRow("own cart without items: not fetched")
        << Json::array({counterCartSummaryJson("c3", "Active", 0, 17)}) << "c3" << 0 << QStringList{};
    QTest::newRow("cart without an owner counts as own")
        << Json::array({counterCartSummaryJson("c3", "Active", 2)}) << "c3" << 1 << QStringList{"v:31x2"};
    QTest::newRow("another user's active cart")
        << Json::array({counterCartSummaryJson("c3", "Active", 2, 99)}) << "" << 0 << QStringList{};
    QTest::newRow("no active cart") << Json::array({counterCartSummaryJson("h", "Pending", 2, 17)}) << "" << 0
                                    << QStringList{};
  }
  void restore() {
    QFETCH(Json, summaries);
    QFETCH(QString, activeId);
    QFETCH(int, fetches);
    QFETCH(QStringList, lines);
    CounterSyncEnv env(*_peer);
    env.server.on("GET", "/admin/4/counter/carts").reply(200, counterCartListReply(summaries));
    env.server.on("GET", "/admin/4/counter/carts/c3")
        .reply(200, counterCartReply(counterCartJson("c3", {{.variantId = 31, .quantity = 2}}, false, "Active", 17)));
    const auto outcome = awaitTask(env.counter->_restoreActiveCart());
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.error);
    QCOMPARE(env.counter->activeCartId(), activeId.isEmpty() ? std::nullopt : std::optional<QString>(activeId));
    QCOMPARE(env.server.hits("GET", "/admin/4/counter/carts/c3"), fetches);
    QCOMPARE(counterSyncLines(*env.counter), lines);
    QTest::qWait(100);
    QCOMPARE(env.cartPuts().size(), 0);  // a restored cart is not sent back
  }

  // The server's older copy never replaces a local line the server has not taken yet: a PUT
  // still under way, an edit made while the cart's GET runs, or an edit whose PUT failed (sent
  // again by the restore, also when the server's copy is empty). The line stays, and what the
  // server is finally sent (and answers) is that line.
  void restoreKeepsUnsentLines_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("listedItems");  // the item count the cart list gives the server's copy
    QTest::newRow("PUT under way") << "in flight" << 1;
    QTest::newRow("edit during the cart's GET") << "during get" << 1;
    QTest::newRow("PUT failed") << "failed" << 1;
    QTest::newRow("PUT failed, server cart empty") << "failed" << 0;
  }
  void restoreKeepsUnsentLines() {
    QFETCH(QString, when);
    QFETCH(int, listedItems);
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer);
    env.server.on("GET", "/admin/4/counter/carts")
        .reply(200, counterCartListReply(Json::array({counterCartSummaryJson("c3", "Active", listedItems, 17)})));
    env.server.on("GET", "/admin/4/counter/carts/c3")
        .reply(200, counterCartReply(counterCartJson("c3", {{.variantId = 9, .quantity = 1}}, false, "Active", 17)))
        .delay(when == "during get" ? 300ms : 0ms);
    int puts = 0;
    env.server.on("PUT", kCounterSyncActivePath)
        .respond([&puts, when](const RecordedRequest& request) {
          if (++puts == 1 && when == "failed") return std::pair<int, Json>(503, Json{{"message", "Down"}});
          Json cart = request.json();
          cart["id"] = "c3";
          cart["status"] = "Active";
          return std::pair<int, Json>(200, counterCartReply(cart));
        })
        .delay(when == "in flight" ? 500ms : 0ms);

    TaskOutcome<void> restored;
    if (when == "during get") {
      auto runner = captureTask(env.counter->_restoreActiveCart(), &restored);
      QTRY_COMPARE(env.server.hits("GET", "/admin/4/counter/carts/c3"), 1);
      env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
      QTRY_VERIFY(restored.finished);
    } else {
      env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
      QTRY_COMPARE(env.cartPuts().size(), 1);
      if (when == "failed") QTRY_VERIFY(!env.counter->isSyncInFlight());
      else QVERIFY(env.counter->isSyncInFlight());
      restored = awaitTask(env.counter->_restoreActiveCart());
    }
    QVERIFY(restored.finished);
    QVERIFY(!restored.error);
    QCOMPARE(counterSyncLines(*env.counter), QStringList{"v:31x1"});

    const int sends = when == "failed" ? 2 : 1;
    QTRY_COMPARE(env.cartPuts().size(), sends);
    QTRY_VERIFY(!env.counter->isSyncInFlight());
    QCOMPARE(counterSyncBodyLines(env.cartPuts().last()), QStringList{"31x1"});
    QCOMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c3")));
    QTest::qWait(200);
    QCOMPARE(counterSyncLines(*env.counter), QStringList{"v:31x1"});
    QCOMPARE(env.cartPuts().size(), sends);
  }

  // With cart saving off nothing talks to the server.
  void savingOffStaysLocal() {
    TimingsOverride shortened(counterSyncShortTimings());
    CounterSyncEnv env(*_peer, false);
    QVERIFY(env.waitForSocket());
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QCOMPARE(awaitTask(env.counter->holdActiveCart()).value, std::optional<bool>(false));
    QVERIFY(awaitTask(env.counter->refreshSavedCarts()).finished);
    env.peer.emitPayload(QStringLiteral("cart:updated"),
                         counterSyncUpdated(4, counterCartJson("c1", {{.variantId = 31, .quantity = 5}}, false, "Active", 17)));
    QTest::qWait(300);
    QCOMPARE(env.requestLines(), QStringList{});
    QCOMPARE(counterSyncLines(*env.counter), QStringList{"v:31x1"});
    QCOMPARE(env.counter->heldCartCount(), 0);
  }

  // Resume replaces the local cart without holding it; delete refreshes the list.
  void resumeAndDelete() {
    CounterSyncEnv env(*_peer);
    env.server.on("POST", "/admin/4/counter/carts/h1/resume")
        .reply(200, counterCartReply(counterCartJson("h1", {{.variantId = 50, .quantity = 4}}, false, "Active", 17)));
    env.server.on("DELETE", "/admin/4/counter/carts/h2").reply(200, Json{{"data", Json::object()}});
    env.server.on("GET", "/admin/4/counter/carts").reply(200, counterCartListReply(Json::array()));
    env.server.on("PUT", kCounterSyncActivePath).hang();
    env.counter->addToCart(counterSyncVariant(31), counterSyncProduct());
    QCOMPARE(awaitTask(env.counter->resumeSavedCart(QStringLiteral("h1"))).value, std::optional<bool>(true));
    QCOMPARE(counterSyncLines(*env.counter), QStringList{"v:50x4"});
    QCOMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("h1")));
    QCOMPARE(env.server.hits("POST", "/admin/4/counter/carts/c1/hold"), 0);
    QCOMPARE(awaitTask(env.counter->deleteSavedCart(QStringLiteral("h2"))).value, std::optional<bool>(true));
    QCOMPARE(env.server.hits("GET", "/admin/4/counter/carts"), 2);
    QCOMPARE(awaitTask(env.counter->resumeSavedCart(QStringLiteral("missing"))).value, std::optional<bool>(false));
  }
};

TAVORO_TEST_MAIN(TestCounterSync)
#include "tst_counter_sync.moc"
