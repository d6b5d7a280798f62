// The root view re-navigates only on the changes that matter to the page shown; the inert push
// service and the notification action runner; the bundled fonts registered off the UI thread;
// the TLS set-up's start.
#include "app/my_app.h"
#include "app/services/app_navigation.h"
#include "app/services/push_service.h"
#include "app/services/startup_warmup.h"
#include "app/storage/credential_store.h"
#include "auth_test_env.h"
#include "shared/services/notification_actions.h"
#include "shared/storage/local_storage.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/fonts/app_fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace tavoro;
using namespace tavoro::test;

namespace {

Json storeJson(int id, const char* name) {
  return Json{{"id", id}, {"name", name}};
}

// Records what was pushed, as the router would receive it.
class StartupRecordingNavigation : public AppNavigation {
 public:
  QString currentPath() const override { return QStringLiteral("/pos"); }
  void go(const QString& location, const QVariant&) override { gone << location; }
  void push(const QString& location, const QVariant&) override { pushed << location; }
  bool canPop() const override { return false; }
  void pop(const QVariant&) override {}
  QStringList gone, pushed;
};

}  // namespace

class TstStartup : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the server must exist before its address can become the API base, and the
  // base is set before the auth environment is built on top of it.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
  }
  // Runs after a failed test as well, so a navigation object that lived on a test's stack is never
  // left installed for the next test. The rest is torn down in the reverse order of `init`.
  void cleanup() {
    AppNavigation::install(nullptr);
    _env.reset();
    _server.reset();
  }

  void rootViewReNavigatesOnlyOnSignInStoreOrRestoreEnd() {
    // A restorable session has two halves, the token in the credential store and the user details
    // in local storage. Both are written before `restoreSession` runs.
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok")).finished);
    LocalStorage::instance().setUserDetails(userWith("admin", storeJson(7, "Main")).toJson());
    AuthState& auth = _env->auth();
    int navigations = 0;
    // The app is built before the restore, with a callback that only counts. The end of restoring
    // and the sign-in that comes with it must therefore add up to one navigation, not two.
    MyApp app(auth, new QWidget(), [&](AuthState&) { ++navigations; });

    QVERIFY(awaitTask(auth.restoreSession()).finished);  // restoring ended (and signed in)
    QCOMPARE(navigations, 1);

    // Both setters change the auth state but neither touches the sign-in or the selected store, so
    // the count has to stay at 1.
    auth.setAccessibleStoreCount(4);
    auth.setAutoCompleteZeroStockOrder(true);
    QCOMPARE(navigations, 1);

    // Going from store 7 to store 8 counts. Setting store 8 again under a new name does not, so it
    // is the id that decides, not the whole store object.
    auth.setSelectedStore(Store::fromJson(storeJson(8, "Second")));
    QCOMPARE(navigations, 2);
    auth.setSelectedStore(Store::fromJson(storeJson(8, "Second renamed")));
    QCOMPARE(navigations, 2);

    QVERIFY(awaitTask(auth.signOut()).finished);
    QCOMPARE(navigations, 3);
  }

  void notificationTapOpensDetailsOnlyWhenSignedIn() {
    StartupRecordingNavigation navigation;
    AppNavigation::install(&navigation);
    // The navigation is already installed here, so the false answer comes from the missing session
    // and not from the lack of a router.
    QVERIFY(!notificationTapHandler(41));
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok")).finished);
    LocalStorage::instance().setUserDetails(userWith("admin").toJson());
    QVERIFY(awaitTask(_env->auth().restoreSession()).finished);
    QVERIFY(notificationTapHandler(41));
    // Comparing the whole list also proves that the first, refused tap pushed nothing.
    QCOMPARE(navigation.pushed, QStringList{QStringLiteral("/pos/notifications/details?id=41")});
  }

  void pushServiceIsInert() {
    QVERIFY(awaitTask(PushService::initialize()).finished);
    QVERIFY(awaitTask(PushService::registerDevice()).finished);
    QVERIFY(!PushService::deviceToken());
    QVERIFY(awaitTask(PushService::unregister()).finished);
    QVERIFY(_server->requests().isEmpty());
  }

  // `path` serves twice: as the route the fake server answers and as the path the recorded request
  // must carry.
  void actionRunnerPostsWithTheStoredSession_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("result");
    QTest::newRow("accepted") << "approve" << 200 << QByteArray("/admin/zelka/notifications/5/actions/approve") << true;
    QTest::newRow("no content is still 2xx") << "approve" << 204 << QByteArray("/admin/zelka/notifications/5/actions/approve") << true;
    QTest::newRow("refused") << "approve" << 403 << QByteArray("/admin/zelka/notifications/5/actions/approve") << false;
    // The slash becomes %2F and the space %20. Left as it is, the slash in "a/b c" would split the
    // id into two segments and miss the route.
    QTest::newRow("action id is one path segment") << "a/b c" << 200 << QByteArray("/admin/zelka/notifications/5/actions/a%2Fb%20c") << true;
  }
  void actionRunnerPostsWithTheStoredSession() {
    QFETCH(QString, action);
    QFETCH(int, status);
    QFETCH(QByteArray, path);
    QFETCH(bool, result);
    // Only the token is stored and no session is restored, so the runner must read the credential
    // store itself.
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok-5")).finished);
    _server->on("POST", path).reply(status, Json::object());
    const auto outcome = awaitTask(PushActionRunner::run(action, 5));
    QVERIFY(outcome.finished);
    QCOMPARE(*outcome.value, result);
    QCOMPARE(_server->requests().size(), 1);
    const RecordedRequest request = _server->requests().front();
    QCOMPARE(request.path, path);
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-5"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QVERIFY(request.body.isEmpty());
  }

  void actionRunnerWithoutSessionOrServerFails() {
    // Without a token the runner answers false before any request is sent.
    auto outcome = awaitTask(PushActionRunner::run(QStringLiteral("approve"), 5));
    QVERIFY(outcome.finished && !*outcome.value);
    QVERIFY(_server->requests().isEmpty());
    QVERIFY(awaitTask(CredentialStore::instance().write(CredentialStore::sessionKey(), "tok")).finished);
    // The address is copied first because it can't be asked for once the server object is gone.
    // `cleanup` later resets an already empty pointer, which does nothing.
    const QString deadBase = _server->apiUrl();
    _server.reset();  // nobody listens any more
    QVERIFY(useApiBase(deadBase));
    outcome = awaitTask(PushActionRunner::run(QStringLiteral("approve"), 5));
    QVERIFY(outcome.finished && !*outcome.value);
  }

  // Registered on a pool thread, the bundled fonts are what the UI thread then draws with: the
  // application's font is the bundled UI font and the icon font has its glyphs.
  void fontsRegisteredInTheBackgroundServeTheUiThread() {
    QFuture<void> fonts = AppFonts::registerInBackground(QString());
    fonts.waitForFinished();
    QVERIFY(AppFonts::load());
    QCOMPARE(QGuiApplication::font().family(), AppFonts::uiFamily());
    const QFont icons(AppFonts::iconFamily());
    // `QFontInfo` reports the font actually matched, not the one asked for, so a substitute for a
    // missing icon font would show up under another name.
    QCOMPARE(QFontInfo(icons).family(), QStringLiteral("Material Icons"));
    QVERIFY(QFontMetrics(icons).inFontUcs4(0xe88a));  // "home"
  }

  // The TLS set-up announced at start-up waits for the first paint; a window that is never
  // painted (started minimised) does not hold it, and with it the socket, for good.
  void tlsSetUpStartsWithoutAPaint() {
    holdTlsSetUp();
    QWidget hidden;
    warmUpTlsAfterFirstPaint(&hidden);
    // After 300 ms without a paint the set-up must still be waiting, which shows that it was
    // really held. It then has up to 5 seconds to start and finish by itself.
    QTest::qWait(300);
    QVERIFY(!tlsSetUp().isFinished());
    QTRY_VERIFY_WITH_TIMEOUT(tlsSetUp().isFinished(), 5000);
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
};

TAVORO_TEST_MAIN(TstStartup)
#include "tst_startup.moc"
