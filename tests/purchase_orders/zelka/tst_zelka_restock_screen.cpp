// The assistant page against the fake server, with short ticks: a suggestion settled in the first
// reply (no poll), one that completes after polls, the settled failures and a start that fails,
// the cap after polling started (at its real value, on a clock the test moves), slow polls that
// overlap acting once, leaving stopping the polls, "Try again" sending a new request, and one run
// at the real 2 s tick.
#include "zelka_test_env.h"

#include "app/helpers/app_clock.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/buttons/primary_button.h"

#include <QElapsedTimer>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Waits a little and tells whether no further poll went out.
bool zelkaPollsStay(const ZelkaEnv& env, int ms = 200) {
  const int before = env.polls();
  QTest::qWait(ms);
  return env.polls() == before;
}

}  // namespace

class TstZelkaRestockScreen : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { _timings.reset(); }

  // The first reply has settled with an order: toast, the order's page pushed, this page gone
  // with no result (the list does not reload), and never a poll. The body is the options'.
  void settledAtOnceOpensTheOrder() {
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(20)));
    ZelkaEnv env;
    env.server.on("POST", kZelkaSuggestPath).reply(201, zelkaReply(zelkaSuggestion("Completed", Json(42), 3)));
    ZelkaRestockOptions options = ZelkaRestockOptions::fromTexts(QStringLiteral("1500"), QStringLiteral("14"),
                                                                 QString(), QStringLiteral("promo next week"));
    QVERIFY(env.open(std::move(options)));
    QVERIFY(env.closed());
    QVERIFY(!env.outcome.value || !*env.outcome.value);
    QCOMPARE(env.navigation.pushes, QStringList{QStringLiteral("/pos/purchase-orders/42")});
    QCOMPARE(env.toasts(), QStringList{QStringLiteral("Purchase Order drafted with 3 items. Set a supplier to approve it.")});
    QCOMPARE(env.postBodies(),
             QList<QByteArray>{R"({"max_budget":1500,"coverage_days":14,"instructions":"promo next week"})"});
    QVERIFY(zelkaPollsStay(env));
    QCOMPARE(env.polls(), 0);
  }

  void completesAfterPolls() {
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(30)));
    ZelkaEnv env;
    env.pollsAnswer(
        {zelkaSuggestion("Running"), zelkaSuggestion("Running"), zelkaSuggestion("Completed", Json("43"), 1)});
    ZelkaRestockScreen* screen = env.open();
    QVERIFY(screen);
    QTRY_COMPARE(env.postBodies(), QList<QByteArray>{"{}"});
    QTRY_COMPARE(screen->statusLabel()->text(), ZelkaRestockController::kWorking);
    QVERIFY(screen->workingView()->isVisible());
    QVERIFY(env.closed());
    QVERIFY(env.polls() >= 3);
    QCOMPARE(env.navigation.pushes, QStringList{QStringLiteral("/pos/purchase-orders/43")});
    QCOMPARE(env.toasts(), QStringList{QStringLiteral("Purchase Order drafted with 1 item. Set a supplier to approve it.")});
    QVERIFY(zelkaPollsStay(env));
  }

  // Each settled failure shows its message with "Try again", and the polling stops. A status
  // in another case is not settled and keeps the page polling.
  void settledFailures_data() {
    QTest::addColumn<Json>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("failed with a reason")
        << Json{{"id", "s1"}, {"status", "Failed"}, {"error", "  The sales history is empty.  "}}
        << "The sales history is empty.";
    QTest::newRow("failed, no reason") << Json{{"id", "s1"}, {"status", "Failed"}, {"error", " "}}
                                       << ZelkaRestockController::kNotFinished;
    QTest::newRow("expired") << zelkaSuggestion("Expired") << ZelkaRestockController::kExpired;
    QTest::newRow("nothing to reorder") << zelkaSuggestion("Completed", std::nullopt, 0)
                                        << ZelkaRestockController::kNothingToReorder;
    QTest::newRow("order id not an integer") << zelkaSuggestion("Completed", Json("PO-9"), 2)
                                             << ZelkaRestockController::kNothingToReorder;
  }
  void settledFailures() {
    QFETCH(Json, answer);
    QFETCH(QString, message);
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(20)));
    ZelkaEnv env;
    env.pollsAnswer({zelkaSuggestion("completed"), answer});
    ZelkaRestockScreen* screen = env.open();
    QVERIFY(screen);
    QTRY_VERIFY(screen->failedView()->isVisible());
    QCOMPARE(screen->errorLabel()->text(), message);
    QVERIFY(screen->retryButton()->isVisible());
    QVERIFY(env.polls() >= 2);
    QVERIFY(zelkaPollsStay(env));
    QVERIFY(env.navigation.pushes.isEmpty());
    QVERIFY(!env.outcome.finished);
  }

  // A request that fails (toasted by the REST client) or brings no suggestion cannot start.
  void startFails_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<Json>("body");
    QTest::addColumn<QStringList>("toasts");
    QTest::newRow("server error") << 500 << Json{{"message", "Assistant unavailable"}}
                                  << QStringList{QStringLiteral("Assistant unavailable")};
    QTest::newRow("no suggestion") << 200 << Json{{"data", Json::object()}} << QStringList{};
    QTest::newRow("working without an id") << 200 << zelkaReply(Json{{"status", "Pending"}}) << QStringList{};
  }
  void startFails() {
    QFETCH(int, status);
    QFETCH(Json, body);
    QFETCH(QStringList, toasts);
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(20)));
    ZelkaEnv env;
    env.server.on("POST", kZelkaSuggestPath).reply(status, body);
    ZelkaRestockScreen* screen = env.open();
    QVERIFY(screen);
    QTRY_VERIFY(screen->failedView()->isVisible());
    QCOMPARE(screen->errorLabel()->text(), ZelkaRestockController::kCouldNotStart);
    QCOMPARE(env.toasts(), toasts);
    QVERIFY(!screen->controller()->isPolling());
    QCOMPARE(env.polls(), 0);
  }

  // The cap runs from the start of polling at its real value: a tick at exactly 180 s still
  // asks, the first one after gives up without asking and the polling ends.
  void capAfterPollingStarted() {
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(25)));
    const QDateTime origin(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    auto offset = std::make_shared<qint64>(0);
    ClockOverride clock([origin, offset] { return origin.addMSecs(*offset); });
    ZelkaEnv env;
    env.pollsAnswer({zelkaSuggestion("Running")});
    ZelkaRestockScreen* screen = env.open();
    QVERIFY(screen);
    QTRY_VERIFY(screen->controller()->isPolling());
    QVERIFY(screen->controller()->pollingStart() == origin);
    *offset = 180'000;
    const int atCap = env.polls();
    QTRY_VERIFY(env.polls() >= atCap + 2);
    QVERIFY(screen->workingView()->isVisible());
    *offset = 180'001;
    QTRY_VERIFY(screen->failedView()->isVisible());
    QCOMPARE(screen->errorLabel()->text(), ZelkaRestockController::kTooLong);
    QVERIFY(!screen->controller()->isPolling());
    QVERIFY(zelkaPollsStay(env));
  }

  // Polls slower than the tick overlap; the first settled answer acts, the later ones do not.
  void overlappingPollsActOnce() {
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(30)));
    ZelkaEnv env;
    env.pollsAnswer({zelkaSuggestion("Completed", Json(44), 2)})
        .delay(Milliseconds(250));
    int answered = 0;
    connect(&env.server, &FakeRestServer::answered, this, [&answered](const QByteArray& method, const QByteArray& path) {
      if (method == "GET" && path == kZelkaPollPath) ++answered;
    });
    QVERIFY(env.open());
    QVERIFY(env.closed());
    QVERIFY(env.polls() >= 3);
    QTRY_COMPARE(answered, env.polls());  // the later answers arrived too
    QCOMPARE(env.navigation.pushes, QStringList{QStringLiteral("/pos/purchase-orders/44")});
    QCOMPARE(env.toasts().size(), 1);
  }

  // Back closes the page with no result: the polls stop, and an answer in flight that would
  // have opened the order is ignored.
  void leavingStopsThePolls() {
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(30)));
    ZelkaEnv env;
    env.pollsAnswer({zelkaSuggestion("Completed", Json(45), 1)})
        .delay(Milliseconds(150));
    ZelkaRestockScreen* screen = env.open();
    QVERIFY(screen);
    QTRY_VERIFY(env.polls() >= 1);
    QTest::mouseClick(screen->backButton(), Qt::LeftButton);
    QVERIFY(env.closed());
    QVERIFY(!env.outcome.value || !*env.outcome.value);
    // A poll already on its way when back was pressed may still reach the server (slowly on a
    // loaded machine); after that none may follow.
    QTest::qWait(200);
    QVERIFY(zelkaPollsStay(env, 400));
    QVERIFY(env.navigation.pushes.isEmpty());
    QVERIFY(env.toasts().isEmpty());
  }

  // After a failure "Try again" is working again at once and sends a new request.
  void tryAgainSendsANewRequest() {
    _timings = std::make_unique<TimingsOverride>(zelkaTimings(Milliseconds(20)));
    ZelkaEnv env;
    env.server.on("POST", kZelkaSuggestPath).reply(200, zelkaReply(zelkaSuggestion("Expired")));
    ZelkaRestockScreen* screen = env.open();
    QVERIFY(screen);
    QTRY_VERIFY(screen->failedView()->isVisible());
    QCOMPARE(screen->errorLabel()->text(), ZelkaRestockController::kExpired);

    env.server.on("POST", kZelkaSuggestPath)
        .reply(201, zelkaReply(zelkaSuggestion("Completed", Json(46), 0)))
        .delay(Milliseconds(150));
    QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
    QVERIFY(screen->workingView()->isVisible());
    QCOMPARE(screen->statusLabel()->text(), ZelkaRestockController::kReading);
    QVERIFY(env.closed());
    QCOMPARE(env.posts(), 2);
    QCOMPARE(env.navigation.pushes, QStringList{QStringLiteral("/pos/purchase-orders/46")});
    QCOMPARE(env.toasts(), QStringList{QStringLiteral("Purchase Order drafted. Set a supplier to approve it.")});
  }

  // The real tick: the first look goes out 2 s after the suggestion was asked for.
  void realTick() {
    ZelkaEnv env;
    env.pollsAnswer({zelkaSuggestion("Completed", Json(47), 2)});
    QElapsedTimer elapsed;
    QVERIFY(env.open());
    QTRY_COMPARE(env.posts(), 1);
    elapsed.start();
    QTest::qWait(1'700);
    QCOMPARE(env.polls(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(env.polls(), 1, 3'000);
    QVERIFY(elapsed.elapsed() >= 1'800);
    QVERIFY(env.closed());
    QCOMPARE(env.polls(), 1);
    QCOMPARE(env.navigation.pushes, QStringList{QStringLiteral("/pos/purchase-orders/47")});
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstZelkaRestockScreen)
#include "tst_zelka_restock_screen.moc"
