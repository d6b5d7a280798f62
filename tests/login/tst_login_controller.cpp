// The sign-in card's controller against the fake server: the request, the field rules, the
// alert texts, the store choice, the roll-back of a failed sign-in, and quick login.
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <qcoro/qcorotimer.h>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/storage/preferences.h"
#include "await_task.h"
#include "log_capture.h"
#include "login_test_env.h"
#include "screens/login/forgot_password_controller.h"
#include "screens/login/login_controller.h"
#include "shared/storage/local_storage.h"
#include "shared/storage/quick_login_storage.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Plays a dialog that stays open for a while. The 100 ms must stay longer than the 20 ms after
// which controllerDestroyedMidSignIn removes the controller, so that the answer arrives when the
// controller has gone.
QCoro::Task<std::optional<bool>> answerLater(std::optional<bool> answer) {
  co_await QCoro::sleepFor(std::chrono::milliseconds(100));
  co_return answer;
}

// Counts the question and answers it at once. The answer is taken by value, so the coroutine keeps
// its own copy; the counter is written through a pointer and has to outlive the call.
QCoro::Task<std::optional<bool>> answerWith(std::optional<bool> answer, int* asked) {
  ++*asked;
  co_return answer;
}

// The returned function is not a coroutine itself. It passes its captures on to answerWith, which
// copies them into its own frame, so the running task does not depend on the function object
// staying alive. The counter behind the pointer must live as long as the controller may ask.
LoginController::SaveQuestion question(std::optional<bool> answer, int* asked) {
  return [answer, asked] { return answerWith(answer, asked); };
}

// Awaiting this gives two nested optionals: the outer one says whether the task delivered a value,
// the inner one whether a token is stored. The tests therefore write value->has_value() to ask
// about the token.
QCoro::Task<std::optional<QString>> storedToken() {
  co_return co_await LocalStorage::instance().getAccessToken();
}

}  // namespace

// A test registers the reply for /auth/login, fills the two fields and awaits onLogin or
// loginWithAccount. It then compares three places that must agree: the controller's own state, the
// shared sign-in state in the environment, and what was written to preferences and the credential
// store. The environment's screen is the object whose lifetime decides whether an answer is still
// wanted.
class TstLoginController : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<LoginTestEnv>();
    QVERIFY(_env->pointed);
    // A successful sign-in sets a custom colour in static state. It is cleared here so that the
    // check for no colour after a failed sign-in does not see one from an earlier test.
    ColorsConfig::clearCustomPrimary();
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _controller = std::make_unique<LoginController>();
  }
  void cleanup() {
    // Connections made with this test object as receiver would last beyond one test, since the
    // object serves them all. A check that fails returns early and skips the test's own
    // disconnect, so they are dropped here, before the controller and the environment go.
    disconnect(&_env->auth.auth(), nullptr, this, nullptr);
    _controller.reset();
    _env.reset();
  }

  void signInSendsTheBodyAndAppliesTheAnswer() {
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier")));
    _controller->setEmailText(QStringLiteral("  ana@example.com \t"));
    // The blanks around the password are sent as typed, while those around the e-mail, the tab
    // included, are removed.
    _controller->setPasswordText(QStringLiteral("  pass word  "));
    // Created after the fields are filled, so it counts only the clearing that follows the
    // sign-in. One signal has to cover both fields.
    QSignalSpy cleared(_controller.get(), &LoginController::fieldsChanged);
    // A count of one means that listeners hear of the sign-in once, as a whole, and not for each
    // piece of it that is applied.
    QSignalSpy notified(&_env->auth.auth(), &AuthState::changed);
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);

    const RecordedRequest request = _env->server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/auth/login"));
    // Compared as raw bytes, so the order of the keys matters as well as their values.
    QCOMPARE(request.body,
             QByteArray("{\"email\":\"ana@example.com\",\"password\":\"  pass word  \","
                        "\"platform\":\"desktop\"}"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));

    QVERIFY(!_controller->errorMessage());
    QVERIFY(!_controller->isLoading());
    QVERIFY(_controller->emailText().isEmpty());
    QVERIFY(_controller->passwordText().isEmpty());
    QCOMPARE(cleared.count(), 1);
    AuthState& auth = _env->auth.auth();
    QVERIFY(auth.isAuthenticated());
    QCOMPARE(notified.count(), 1);
    QCOMPARE(awaitTask(storedToken()).value->value_or(QString()), QStringLiteral("tok-1"));
    QCOMPARE(ColorsConfig::customPrimary()->name().toUpper(), QStringLiteral("#AA3300"));
    QVERIFY(Toaster::history().isEmpty());
  }

  // The sign-in form asks only that the fields are not empty. It leaves the form of the address to
  // the server, unlike the reset form, which rejects an address without a dot or an @.
  void fieldRules_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("emailError");
    QTest::addColumn<QString>("passwordError");
    QTest::newRow("both empty") << "" << "" << "Email is required" << "Password is required";
    QTest::newRow("blank e-mail") << "   " << "secret" << "Email is required" << "";
    // Only the e-mail is trimmed before the check for emptiness: three spaces are no e-mail, but
    // they are a password.
    QTest::newRow("spaces are a password") << "a@b.c" << "   " << "" << "";
    QTest::newRow("any e-mail text passes") << "not-an-address" << "x" << "" << "";
  }
  void fieldRules() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, emailError);
    QFETCH(QString, passwordError);
    // The valid rows reach the server and are refused there. A successful sign-in would clear the
    // fields, and the separate e-mail check at the end would then report \"Email is required\" for
    // them.
    _env->server->on("POST", "/auth/login").reply(401, messageReply("Invalid credentials"));
    _controller->setEmailText(email);
    _controller->setPasswordText(password);
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);
    QCOMPARE(_controller->emailError().value_or(QString()), emailError);
    QCOMPARE(_controller->passwordError().value_or(QString()), passwordError);
    const bool valid = emailError.isEmpty() && passwordError.isEmpty();
    // Valid rows send one request and the others none, so a field error has to stop the sign-in
    // before the server is asked.
    QCOMPARE(_env->server->requests().size(), valid ? 1 : 0);

    // A field checked on its own when the focus leaves it gives the same message.
    _controller->validateEmailField();
    QCOMPARE(_controller->emailError().value_or(QString()), emailError);
  }

  // Status 0 is no HTTP status here; it tells the test to close the connection without a reply. An
  // empty alert column means that some text must be shown, whatever its wording.
  void failuresShowInTheAlertWithoutToasts_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("alert");
    QTest::newRow("401 keeps the server's words") << 401 << QByteArray("{\"message\":\"Invalid credentials\"}")
                                                 << "Invalid credentials";
    QTest::newRow("leading Exception is dropped")
        << 422 << QByteArray("{\"message\":\"Exception:  Account locked \"}") << "Account locked";
    // The status is 200, but the data holds a token and nothing else, which is not enough to read
    // a sign-in from. It has to end as a failure, and the token must not stay stored.
    QTest::newRow("unreadable answer") << 200 << QByteArray("{\"data\":{\"token\":\"t\"}}") << "";
    QTest::newRow("connection lost") << 0 << QByteArray() << "Something went wrong. Please try again.";
  }
  void failuresShowInTheAlertWithoutToasts() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, alert);
    // Keeps a reference to the route, so that its behaviour can be chosen afterwards from the
    // status.
    auto& route = _env->server->on("POST", "/auth/login");
    if (status == 0)
      route.closeBeforeReply();
    else
      route.replyRaw(status, body, "application/json");
    _controller->setEmailText(QStringLiteral("ana@example.com"));
    _controller->setPasswordText(QStringLiteral("wrong"));
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);

    // Comes first because both branches below dereference the message.
    QVERIFY(_controller->errorMessage());
    if (alert.isEmpty())
      QVERIFY(!_controller->errorMessage()->isEmpty());  // the reading error's own text
    else
      QCOMPARE(*_controller->errorMessage(), alert);
    QVERIFY(!_controller->isLoading());
    // The fields stay for a retry; no toast, no session expiry, nothing stored.
    QCOMPARE(_controller->emailText(), QStringLiteral("ana@example.com"));
    QCOMPARE(_controller->passwordText(), QStringLiteral("wrong"));
    QVERIFY(Toaster::history().isEmpty());
    QVERIFY(!_env->auth.auth().isAuthenticated());
    QVERIFY(!awaitTask(storedToken()).value->has_value());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
  }

  void timeOutReadsTheTransportText() {
    Timings shortened;
    shortened.requestTimeout = std::chrono::milliseconds(300);
    // Has to be in place before the sign-in sends its request. The route does not answer, so the
    // shortened limit of 300 ms is what ends the wait.
    TimingsOverride override(shortened);
    _env->server->on("POST", "/auth/login").hang();
    _controller->setEmailText(QStringLiteral("ana@example.com"));
    _controller->setPasswordText(QStringLiteral("pw"));
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);
    // The transport's text about the time-out is shown as it is, not the general \"Something went
    // wrong\" used for a lost connection.
    QCOMPARE(_controller->errorMessage().value_or(QString()),
             QStringLiteral("The request timed out. Check your connection and try again."));
  }

  // For the roles other than super admin a single option is taken at once. With several, a cashier
  // gets the own store, while a manager or production head gets none and has to choose, even when
  // the own store is among them. The super admin row keeps store 7 although the only option is 5.
  void storeChoice_data() {
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<int>("ownStore");  // 0: none
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<QString>("selected");  // empty: none
    QTest::addColumn<bool>("fetchesModules");
    QTest::newRow("cashier, one option") << QByteArray("cashier") << 0 << QList<int>{5} << "5" << false;
    // The own store is 9, yet the single option 5 wins: being the only choice counts for more than
    // being the user's own store.
    QTest::newRow("admin, one option") << QByteArray("admin") << 9 << QList<int>{5} << "5" << false;
    QTest::newRow("manager, two options") << QByteArray("manager") << 5 << QList<int>{5, 6} << "" << false;
    QTest::newRow("production head, two options")
        << QByteArray("production head") << 5 << QList<int>{5, 6} << "" << false;
    QTest::newRow("cashier, own store among three")
        << QByteArray("cashier") << 8 << QList<int>{5, 8, 9} << "8" << false;
    // Store 7 is selected although the options are 5 and 6. No option describes its modules, so
    // they have to be fetched with a request of their own.
    QTest::newRow("cashier, own store not offered")
        << QByteArray("cashier") << 7 << QList<int>{5, 6} << "7" << true;
    // No store choice for a super admin: only the own store that the sign-in state adopts.
    QTest::newRow("super admin, one option") << QByteArray("super admin") << 7 << QList<int>{5} << "7" << false;
  }
  void storeChoice() {
    QFETCH(QByteArray, role);
    QFETCH(int, ownStore);
    QFETCH(QList<int>, options);
    QFETCH(QString, selected);
    QFETCH(bool, fetchesModules);
    Json stores = Json::array();
    for (int id : options) stores.push_back(storeOptionJson(id, "Branch", Json::array({"pos", "orders"})));
    std::optional<Json> own;
    // Zero stands for a user without an own store, so no store object is added to the user in the
    // reply.
    if (ownStore) {
      own = Json::object();
      (*own)["id"] = ownStore;
      (*own)["name"] = "Own";
    }
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson(role.constData(), own), stores));
    Json modules = Json::object();
    modules["modules"] = Json::array({"pos"});
    Json envelope = Json::object();
    envelope["data"] = modules;
    // The path names store 7 because the one row that fetches modules selects that store. The list
    // holds only \"pos\", so it cannot be mistaken for the \"pos\" and \"orders\" that the options
    // carry.
    _env->server->on("GET", "/admin/stores/7/modules").reply(200, envelope);
    // A store left from an earlier session is forgotten when the user must choose.
    Store stale;
    stale.id = Id::ofInteger(99);
    // Stored before the sign-in under an id that no row offers. If it were kept, the rows that
    // expect no selection would find 99 in the preferences.
    LocalStorage::instance().setSelectedStore(stale);

    _controller->setEmailText(QStringLiteral("ana@example.com"));
    _controller->setPasswordText(QStringLiteral("pw"));
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);
    QVERIFY2(!_controller->errorMessage(), qPrintable(_controller->errorMessage().value_or(QString())));

    AuthState& auth = _env->auth.auth();
    QCOMPARE(auth.selectedStore() ? auth.selectedStore()->id.toText() : QString(), selected);
    const auto stored = LocalStorage::instance().getSelectedStore();
    // The stored store has to match the one in memory, also when there is none, or a restart would
    // bring back a different selection.
    QCOMPARE(stored ? stored->id.toText() : QString(), selected);
    bool fetched = false;
    for (const auto& request : _env->server->requests())
      if (request.path.endsWith("/modules")) fetched = true;
    QCOMPARE(fetched, fetchesModules);
    // Looked at only where the selected store came from the options, since its modules are then
    // taken from that option without a request.
    if (selected == QLatin1String("5") || selected == QLatin1String("8"))
      QCOMPARE(auth.packageModules(), QStringList({"pos", "orders"}));
  }

  void failedSignInLeavesNothingStored() {
    // The failure strikes after the token has been written, so a plain stop would leave it behind.
    // The empty token read below therefore proves that the sign-in was rolled back.
    useMemoryCredentials().failWrites(isSessionKey);  // stores the token, then fails
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier")));
    _controller->setEmailText(QStringLiteral("ana@example.com"));
    _controller->setPasswordText(QStringLiteral("pw"));
    QSignalSpy notified(&_env->auth.auth(), &AuthState::changed);
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);

    QCOMPARE(_controller->errorMessage().value_or(QString()), QStringLiteral("credential store failed"));
    QVERIFY(!_env->auth.auth().isAuthenticated());
    QVERIFY(!_env->auth.auth().user());
    // No change is announced, so listeners do not see a sign-in that is then taken back.
    QCOMPARE(notified.count(), 0);
    QVERIFY(!awaitTask(storedToken()).value->has_value());
    QVERIFY(!Preferences::contains(LocalStorage::kUser));
    QVERIFY(!Preferences::contains(LocalStorage::kPackageModules));
    // The reply carries a colour that a successful sign-in would apply, so its absence belongs to
    // the roll-back too.
    QVERIFY(!ColorsConfig::customPrimary());
  }

  void screenGoneDuringTheRequestDropsTheAnswer() {
    _env->server->on("POST", "/auth/login")
        .reply(200, loginReply(userJson("cashier")))
        .delay(std::chrono::milliseconds(200));
    // A screen of its own, because the test destroys it during the request while the controller
    // lives on.
    auto screen = std::make_unique<QObject>();
    _controller->setEmailText(QStringLiteral("ana@example.com"));
    _controller->setPasswordText(QStringLiteral("pw"));
    // Declared before the running task, so that it is still there when the task writes its result
    // into it. The task object has to stay in scope as well.
    TaskOutcome<void> outcome;
    auto running = captureTask(_controller->onLogin(screen.get()), &outcome);
    // Already true when onLogin hands back its task, so the card shows the loading state before
    // the event loop runs again.
    QVERIFY(_controller->isLoading());
    screen.reset();
    QTRY_VERIFY(outcome.finished);
    // The answer is dropped, but the loading state still has to end, or a controller that lives on
    // would stay blocked.
    QVERIFY(!_controller->isLoading());
    QVERIFY(!_env->auth.auth().isAuthenticated());
    QVERIFY(!awaitTask(storedToken()).value->has_value());
  }

  // The card can go away at any point of a sign-in (the page left, the root view moving on):
  // nothing crashes, nothing is logged as a problem, and what the sign-in did so far stands.
  void controllerDestroyedMidSignIn_data() {
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("signedIn");
    // The second column says whether the sign-in stands afterwards. The save offer is asked before
    // the sign-in is applied, so a card that goes away while it is open leaves the user signed
    // out.
    QTest::newRow("during the request") << "request" << false;
    QTest::newRow("while the save offer is open") << "offer" << false;
    QTest::newRow("as the sign-in is applied") << "applied" << true;
    QTest::newRow("as a one-tap sign-in is applied") << "one-tap" << true;
  }
  void controllerDestroyedMidSignIn() {
    QFETCH(QString, when);
    QFETCH(bool, signedIn);
    // The socket of a signed-in user knocks at the fake REST server, which has no socket to offer.
    LogCapture log({QStringLiteral("tavoro.socket")});
    Json reply = userJson("cashier");
    // The saved account is called Ana, while the reply says Anita. If the destroyed controller
    // still saved the account, the new name would show it.
    reply["first_name"] = "Anita";
    auto& route = _env->server->on("POST", "/auth/login").reply(200, loginReply(reply));
    if (when == QLatin1String("request")) route.delay(std::chrono::milliseconds(200));
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw"), User::fromJson(userJson("cashier")))).finished);
    // Loads the account saved above into the controller, because the one-tap row takes the first
    // entry of its list.
    QVERIFY(awaitTask(_controller->refreshAccounts(true)).finished);
    AuthState& auth = _env->auth.auth();
    if (when == QLatin1String("applied") || when == QLatin1String("one-tap")) {
      // Destroys the controller from inside the signal, while the sign-in that caused it is still
      // being applied. The rest of that sign-in must not touch the controller's members.
      connect(&auth, &AuthState::sessionChanged, this, [this] { _controller.reset(); });
    }
    if (when == QLatin1String("offer")) {
      // A dialog that stays open for a moment, while the page goes away.
      _controller->setSaveQuestion([this] {
        // The timer belongs to the test object and not to the controller, so it still fires while
        // the controller is being replaced by nothing. It does so after 20 ms, before the answer
        // due after 100 ms.
        QTimer::singleShot(20, this, [this] { _controller.reset(); });
        return answerLater(true);
      });
    }

    if (when == QLatin1String("one-tap")) {
      runDetached(_controller->loginWithAccount(&_env->screen, _controller->accounts().first()),
                  QStringLiteral("quick sign-in"));
    } else {
      // An e-mail that is not saved yet, so the save offer is asked.
      _controller->setEmailText(QStringLiteral("new@example.com"));
      _controller->setPasswordText(QStringLiteral("pw-new"));
      runDetached(_controller->onLogin(&_env->screen), QStringLiteral("sign-in"));
    }
    if (when == QLatin1String("request")) {
      // Waits until the server holds the request, so that the controller goes away during it and
      // not before it was sent. The reply follows 200 ms after that.
      QVERIFY(_env->server->waitForRequests(1));
      _controller.reset();
    }
    // The other rows destroy the controller from a callback. This waits for it to happen and fails
    // if the callback was not reached.
    QTRY_VERIFY(!_controller);
    QTest::qWait(300);  // whatever was still running has ended
    // The slot is no longer needed once the controller is gone, and the checks that follow should
    // run without it.
    disconnect(&auth, &AuthState::sessionChanged, this, nullptr);

    QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(u'\n')));
    QCOMPARE(auth.isAuthenticated(), signedIn);
    QCOMPARE(awaitTask(storedToken()).value->has_value(), signedIn);
    // Nothing is saved for quick login by a card that has gone.
    const auto accounts = *awaitTask(savedAccounts()).value;
    // A save made after the controller had gone would show as a second account here, or as \"Anita
    // Reyes\" in the next check.
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(accounts.first().displayName, QStringLiteral("Ana Reyes"));
  }

  void saveOffer() {
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier")));
    // Runs through the whole test without being set back: two questions for \"No\", one for the
    // closed dialog and one for \"Yes\" give 4. It has to stay at 4 when the saved account signs
    // in again.
    int asked = 0;
    // "No" saves nothing, and the next sign-in asks again.
    _controller->setSaveQuestion(question(false, &asked));
    signIn(QStringLiteral("ana@example.com"), QStringLiteral("pw-1"));
    signIn(QStringLiteral("ana@example.com"), QStringLiteral("pw-1"));
    QCOMPARE(asked, 2);
    QVERIFY(awaitTask(savedAccounts()).value->isEmpty());

    // Closing the dialog saves nothing either.
    _controller->setSaveQuestion(question(std::nullopt, &asked));
    signIn(QStringLiteral("ana@example.com"), QStringLiteral("pw-1"));
    QVERIFY(awaitTask(savedAccounts()).value->isEmpty());

    // "Yes" saves the account with the password in the credential store only.
    _controller->setSaveQuestion(question(true, &asked));
    signIn(QStringLiteral("ana@example.com"), QStringLiteral("pw-1"));
    QCOMPARE(asked, 4);
    auto accounts = *awaitTask(savedAccounts()).value;
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(accounts.first().displayName, QStringLiteral("Ana Reyes"));
    QCOMPARE(accounts.first().password, QStringLiteral("pw-1"));
    // The account list in the preferences must not contain the password. It was read back two
    // lines above, so it has to come from the credential store.
    QVERIFY(!Preferences::text(QuickLoginStorage::kAccounts)->contains(QStringLiteral("pw-1")));

    // The saved e-mail in other letter case: no question, the password is replaced.
    signIn(QStringLiteral("ANA@Example.com"), QStringLiteral("pw-2"));
    QCOMPARE(asked, 4);
    accounts = *awaitTask(savedAccounts()).value;
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(accounts.first().password, QStringLiteral("pw-2"));
  }

  void failedQuickLoginSaveNeverBlocksTheSignIn() {
    MemoryCredentials& credentials = useMemoryCredentials();
    // Kept as a function because it is used twice, with a working store in between. It refuses the
    // quick-login keys only, so the session token can still be written.
    const auto refuseQuickLogin = [&credentials] {
      credentials.failWrites(isQuickLoginKey, MemoryCredentials::Failure::refuse, "keyring locked");
    };
    refuseQuickLogin();
    _env->server->on("POST", "/auth/login").reply(200, loginReply(userJson("cashier")));
    int asked = 0;
    _controller->setSaveQuestion(question(true, &asked));
    signIn(QStringLiteral("ana@example.com"), QStringLiteral("pw"));
    QCOMPARE(asked, 1);
    QVERIFY(!_controller->errorMessage());
    QVERIFY(_env->auth.auth().isAuthenticated());
    QCOMPARE(awaitTask(storedToken()).value->value_or(QString()), QStringLiteral("tok-1"));
    // Exactly one toast, with a fixed text. The store's own error, \"keyring locked\", is not
    // shown to the user.
    QCOMPARE(Toaster::history().size(), 1);
    QCOMPARE(Toaster::history().first().message,
             QStringLiteral("This account could not be saved for quick login."));

    // One-tap sign-in whose re-save fails: signed in, reported as applied, no alert.
    credentials.stopFailing();
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw"), User::fromJson(userJson("cashier")))).finished);
    QVERIFY(awaitTask(_env->auth.auth().signOut()).finished);
    QVERIFY(awaitTask(_controller->refreshAccounts(true)).finished);
    QCOMPARE(_controller->accounts().size(), 1);
    refuseQuickLogin();
    const auto applied = awaitTask(_controller->loginWithAccount(&_env->screen, _controller->accounts().first()));
    // True says that the sign-in was applied. A failed save of the account does not turn it into
    // false.
    QVERIFY(applied.value.value_or(false));
    QVERIFY(!_controller->errorMessage());
    // The mark of the account being signed in has to be cleared on this path as well, or further
    // taps would be refused.
    QVERIFY(!_controller->quickLoginUserId());
    QVERIFY(_env->auth.auth().isAuthenticated());
    QCOMPARE(_controller->accounts().size(), 1);  // still offered
  }

  // Saves two accounts, has one rejected and then accepted, and checks the order of the list along
  // the way. The account saved last comes first, so Cara starts above Ben.
  void oneTapSignIn() {
    QVERIFY(awaitTask(saveAccount(QStringLiteral("old-pw"), userNamed(1, "Ben@Shop.ph", "Ben"))).finished);
    QVERIFY(awaitTask(saveAccount(QStringLiteral("cara-pw"), userNamed(2, "cara@shop.ph", "Cara"))).finished);
    QVERIFY(awaitTask(_controller->refreshAccounts(true)).finished);
    QVERIFY(_controller->showAccountPicker());
    QCOMPARE(_controller->accounts().size(), 2);
    QCOMPARE(_controller->accounts().first().displayName, QStringLiteral("Cara Reyes"));

    // A rejected one-tap sign-in: the alert shows the server's words and the account stays.
    _env->server->on("POST", "/auth/login").reply(401, messageReply("Password changed"));
    // A copy, not a reference into the controller's list, which is reordered while the test goes
    // on using this account.
    const QuickLoginAccount ben = _controller->accounts().last();
    auto rejected = awaitTask(_controller->loginWithAccount(&_env->screen, ben));
    // The fallback is true on purpose: a task that gave no value would fail this check, so it
    // proves both that the task finished and that it returned false.
    QVERIFY(!rejected.value.value_or(true));
    QCOMPARE(_controller->errorMessage().value_or(QString()), QStringLiteral("Password changed"));
    QCOMPARE(_controller->accounts().size(), 2);
    QVERIFY(!_controller->quickLoginUserId());
    // The address is sent in the letter case in which it was saved.
    QCOMPARE(_env->server->lastRequest().body,
             QByteArray("{\"email\":\"Ben@Shop.ph\",\"password\":\"old-pw\",\"platform\":\"desktop\"}"));

    // Accepted: a second tap while it runs does nothing; the account moves to the top.
    Json ben2 = userJson("cashier");
    // The same id and e-mail as the saved account make this an update. The new first name shows
    // afterwards that the entry was written again.
    ben2["id"] = 1;
    ben2["email"] = "Ben@Shop.ph";
    ben2["first_name"] = "Benjamin";
    _env->server->on("POST", "/auth/login").reply(200, loginReply(ben2)).delay(std::chrono::milliseconds(150));
    _env->server->clearRequests();
    TaskOutcome<bool> first;
    // Held while the second tap is tried, so that the first sign-in is still waiting for its
    // delayed reply.
    auto running = captureTask(_controller->loginWithAccount(&_env->screen, ben), &first);
    QCOMPARE(_controller->quickLoginUserId().value_or(QString()), QStringLiteral("1"));
    QVERIFY(!_controller->errorMessage());  // cleared at the start
    // This is Cara's account, since Ben has not moved up yet. A running one-tap sign-in therefore
    // blocks the other accounts too, not just a second tap on the same one.
    auto second = awaitTask(_controller->loginWithAccount(&_env->screen, _controller->accounts().first()));
    QVERIFY(!second.value.value_or(true));
    QTRY_VERIFY(first.finished);
    QVERIFY(first.value.value_or(false));
    // Counted from the clearing above, so the rejected attempt is left out and the one request
    // belongs to the first tap.
    QCOMPARE(_env->server->requests().size(), 1);
    QCOMPARE(_controller->accounts().first().displayName, QStringLiteral("Benjamin Reyes"));
    QVERIFY(!_controller->showAccountPicker() || _controller->accounts().size() == 2);
  }

  void removingTheLastAccountShowsTheForm() {
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw"), userNamed(1, "ben@shop.ph", "Ben"))).finished);
    QVERIFY(awaitTask(_controller->refreshAccounts(true)).finished);
    QVERIFY(_controller->showAccountPicker());
    QVERIFY(awaitTask(_controller->removeAccount(_controller->accounts().first())).finished);
    QVERIFY(_controller->accounts().isEmpty());
    QVERIFY(!_controller->showAccountPicker());
    // The key itself is gone from the preferences, not left behind with an empty list.
    QVERIFY(!Preferences::contains(QuickLoginStorage::kAccounts));
    // The password lies in the credential store under a key built from the e-mail, apart from the
    // list, so its removal has to be checked separately.
    const auto secret = awaitTask(CredentialStore::instance().read(CredentialStore::quickLoginKey("ben@shop.ph")));
    QVERIFY(!secret.value->has_value());
  }

  void resetFlowHandsTheEmailOverAndClearsTheAlert() {
    // The refused sign-in is there to raise an alert, so that opening the reset flow has something
    // to clear.
    _env->server->on("POST", "/auth/login").reply(401, messageReply("Invalid credentials"));
    _controller->setEmailText(QStringLiteral("  ana@example.com "));
    _controller->setPasswordText(QStringLiteral("x"));
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);
    QVERIFY(_controller->errorMessage());

    ForgotPasswordController reset;
    // Filled beforehand to show that the address from the sign-in form replaces it, trimmed, when
    // the flow opens.
    reset.setEmailText(QStringLiteral("kept@example.com"));
    _controller->openForgotPassword(reset);
    QVERIFY(_controller->showForgotPassword());
    QVERIFY(!_controller->errorMessage());
    QCOMPARE(reset.emailText(), QStringLiteral("ana@example.com"));

    reset.setEmailText(QStringLiteral(" other@example.com "));
    // On closing, the address goes the other way, from the reset form back to the sign-in form,
    // and is trimmed again.
    _controller->closeForgotPassword(reset);
    QVERIFY(!_controller->showForgotPassword());
    QCOMPARE(_controller->emailText(), QStringLiteral("other@example.com"));

    // An empty sign-in e-mail leaves the reset field's earlier text.
    _controller->setEmailText(QString());
    reset.setEmailText(QStringLiteral("kept@example.com"));
    _controller->openForgotPassword(reset);
    QCOMPARE(reset.emailText(), QStringLiteral("kept@example.com"));
  }

 private:
  // Signs out first if needed, so one test can sign in several times in a row. Saved quick-login
  // accounts survive that sign-out, which saveOffer depends on. A failed check returns from this
  // helper only, and the calling test goes on to its next line.
  void signIn(const QString& email, const QString& password) {
    if (_env->auth.auth().isAuthenticated()) QVERIFY(awaitTask(_env->auth.auth().signOut()).finished);
    _controller->setEmailText(email);
    _controller->setPasswordText(password);
    QVERIFY(awaitTask(_controller->onLogin(&_env->screen)).finished);
    QVERIFY2(!_controller->errorMessage(), qPrintable(_controller->errorMessage().value_or(QString())));
  }

  std::unique_ptr<LoginTestEnv> _env;
  // Declared last and so destroyed first, before the environment it works with.
  // controllerDestroyedMidSignIn empties it on purpose, after which the test must not use it.
  std::unique_ptr<LoginController> _controller;
};

// The moc include has to follow the class, because the class is declared with Q_OBJECT in this
// .cpp file and not in a header.
TAVORO_TEST_MAIN(TstLoginController)
#include "tst_login_controller.moc"
