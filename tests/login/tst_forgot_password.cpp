// The password reset against the fake server: the field rules, the four steps, the way back,
// the fixed failure texts and the resend countdown.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "await_task.h"
#include "log_capture.h"
#include "login_test_env.h"
#include "screens/login/forgot_password_api.h"
#include "screens/login/forgot_password_controller.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Takes the value as Json so the reply carries it as given. The steps below pass whole numbers,
// and resendCountdown writes its own raw bodies for the text and missing cases.
Json retryAfter(const Json& value) {
  Json data = Json::object();
  data["retry_after"] = value;
  return dataReply(data);
}

// The token given here has to come back as reset_token in the body of /auth/reset-password, which
// is how walksTheFourSteps proves that the controller carried it from one step to the next.
Json tokenReply(const char* token) {
  Json data = Json::object();
  data["reset_token"] = token;
  return dataReply(data);
}

}  // namespace

// The static validators and the retry_after reader are checked from tables, without a request. The
// steps run as tasks on the controller: a test registers the route's reply first, sets the field
// texts, awaits the step, then reads the controller's state and the server's recorded requests.
// Registering a path a second time replaces its earlier reply, and several tests rely on that to
// change the answer midway.
class TstForgotPassword : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _env = std::make_unique<LoginTestEnv>();
    QVERIFY(_env->pointed);
    // The toast history is static and outlives a test, so it is emptied here. Otherwise the checks
    // that no toast was shown would see those of an earlier test.
    Toaster::receiveUserMessages();
    Toaster::clearHistory();
    _reset = std::make_unique<ForgotPasswordController>();
  }
  void cleanup() {
    // The controller goes before the environment whose server and screen it uses. A test that has
    // already destroyed the controller leaves a null pointer, on which reset() does nothing.
    _reset.reset();
    _env.reset();
  }

  // An empty message column stands for "no error", because the test turns an unset result into an
  // empty string before comparing.
  void fieldRules_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("email empty") << "email" << "  " << "Email is required";
    QTest::newRow("email without dot") << "email" << "ana@example" << "Enter a valid email";
    QTest::newRow("email without at") << "email" << "ana.example.com" << "Enter a valid email";
    // Once trimmed, the text needs only an @ and a dot, in whichever order: \".ana@\" has its dot
    // before the @ and nothing after it, yet passes.
    QTest::newRow("email with both anywhere") << "email" << " .ana@ " << "";
    QTest::newRow("code empty") << "code" << " " << "Enter the code we emailed you";
    QTest::newRow("code of five") << "code" << "12345" << "The code is 6 digits";
    QTest::newRow("code of seven") << "code" << "1234567" << "The code is 6 digits";
    QTest::newRow("six digits with blanks") << "code" << " 123456 " << "";
    // The code rule counts characters after trimming and does not look at what they are, so six
    // letters pass although the message speaks of digits.
    QTest::newRow("six letters") << "code" << "abcdef" << "";
    QTest::newRow("password empty") << "password" << "" << "Password is required";
    QTest::newRow("seven letters and digits") << "password" << "abc1234" << "Use at least 8 characters";
    QTest::newRow("eight letters") << "password" << "abcdefgh" << "Include at least one number";
    QTest::newRow("eight digits") << "password" << "12345678" << "Include at least one letter";
    // Four accented letters and four digits make eight characters, so the length rule is met and
    // the letter rule decides. Only unaccented letters would satisfy it.
    QTest::newRow("non-ASCII letters do not count") << "password" << "éééé1234" << "Include at least one letter";
    // One letter, one digit and six spaces make eight. The password is not trimmed, or this row
    // would fail on a length of two.
    QTest::newRow("spaces count toward length") << "password" << "a1      " << "";
    QTest::newRow("one letter and one digit in eight") << "password" << "a1!!!!!!" << "";
  }
  void fieldRules() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The names compared below must match the field column exactly. A name that matches none of
    // them leaves the result unset, which reads the same as a field without an error.
    std::optional<QString> result;
    if (field == QLatin1String("email")) result = ForgotPasswordController::validateEmail(text);
    if (field == QLatin1String("code")) result = ForgotPasswordController::validateCode(text);
    if (field == QLatin1String("password")) result = ForgotPasswordController::validateNewPassword(text);
    QCOMPARE(result.value_or(QString()), message);
  }

  // One trailing space is enough to make the two differ, so neither side is trimmed before the
  // comparison.
  void confirmationMustMatchExactly() {
    QCOMPARE(ForgotPasswordController::validateConfirmPassword("abcd1234 ", "abcd1234").value_or(QString()),
             QStringLiteral("Passwords do not match"));
    QVERIFY(!ForgotPasswordController::validateConfirmPassword("abcd1234", "abcd1234"));
  }

  // Minus one marks "no value" because zero is a real answer from the server and has to stay
  // distinct from a missing one.
  void retryAfterReading_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("seconds");  // -1: none
    QTest::newRow("integer") << QByteArray("{\"retry_after\":90}") << 90;
    // The fraction is cut off, not rounded: 90.7 gives 90, where rounding would give 91.
    QTest::newRow("decimal keeps its integer part") << QByteArray("{\"retry_after\":90.7}") << 90;
    QTest::newRow("text") << QByteArray("{\"retry_after\":\"90\"}") << 90;
    QTest::newRow("zero") << QByteArray("{\"retry_after\":0}") << 0;
    QTest::newRow("unparsable text") << QByteArray("{\"retry_after\":\"soon\"}") << -1;
    QTest::newRow("absent") << QByteArray("{}") << -1;
    QTest::newRow("data is no object") << QByteArray("[90]") << -1;
  }
  void retryAfterReading() {
    QFETCH(QByteArray, data);
    QFETCH(int, seconds);
    // The reader gets the inner data value and not the whole reply. A value of another shape, such
    // as the array [90], gives no result instead of an error.
    const auto read = ForgotPasswordApi::readRetryAfter(Json::parse(data.toStdString()));
    QCOMPARE(read.value_or(-1), seconds);
  }

  // Four steps need three requests, one for each move: email to code, code to password, password
  // to done. The last check counts them, so a repeated or extra request fails the test.
  void walksTheFourSteps() {
    _env->server->on("POST", "/auth/forgot-password").reply(200, retryAfter(90));
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, tokenReply("rt-1"));
    _env->server->on("POST", "/auth/reset-password").reply(200, dataReply(Json::object()));

    _reset->setEmailText(QStringLiteral(" ana@example.com "));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    QCOMPARE(_reset->step(), ForgotPasswordStep::code);
    QCOMPARE(_reset->resendSeconds(), 90);
    // The blanks typed around the address are gone from the body. The code below is trimmed in the
    // same way before it is sent.
    QCOMPARE(_env->server->lastRequest().body, QByteArray("{\"email\":\"ana@example.com\"}"));

    _reset->setCodeText(QStringLiteral(" 123456 "));
    QVERIFY(awaitTask(_reset->verifyCode(&_env->screen)).finished);
    QCOMPARE(_reset->step(), ForgotPasswordStep::password);
    QCOMPARE(_reset->resetToken().value_or(QString()), QStringLiteral("rt-1"));
    QCOMPARE(_env->server->lastRequest().body,
             QByteArray("{\"email\":\"ana@example.com\",\"code\":\"123456\"}"));

    // The leading space is part of the password. It has to reach the server unchanged, unlike the
    // blanks around the e-mail and the code.
    _reset->setNewPasswordText(QStringLiteral(" abcd1234"));
    _reset->setConfirmPasswordText(QStringLiteral(" abcd1234"));
    QVERIFY(awaitTask(_reset->submitNewPassword(&_env->screen)).finished);
    QCOMPARE(_reset->step(), ForgotPasswordStep::done);
    // The token is dropped once the reset has succeeded, so the finished flow cannot send it
    // again.
    QVERIFY(!_reset->resetToken());
    QCOMPARE(_env->server->lastRequest().body,
             QByteArray("{\"reset_token\":\"rt-1\",\"password\":\" abcd1234\"}"));
    QVERIFY(!_reset->errorMessage());
    QVERIFY(Toaster::history().isEmpty());
    QCOMPARE(_env->server->requests().size(), 3);
  }

  // The sign-in page can close while a step's request runs: nothing crashes and nothing is
  // logged as a problem when the answer comes.
  void controllerDestroyedDuringARequest_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("sending the code") << QByteArray("/auth/forgot-password");
    QTest::newRow("verifying the code") << QByteArray("/auth/verify-reset-code");
    QTest::newRow("setting the password") << QByteArray("/auth/reset-password");
  }
  // The path column picks the step to interrupt. The step starts, the server confirms that its
  // request has arrived, the controller is destroyed, and the delayed reply then comes in with no
  // controller left to take it.
  void controllerDestroyedDuringARequest() {
    QFETCH(QByteArray, path);
    LogCapture log;
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, tokenReply("rt-1"));
    _reset->setEmailText(QStringLiteral("ana@example.com"));
    _reset->setCodeText(QStringLiteral("123456"));
    _reset->setNewPasswordText(QStringLiteral("abcd1234"));
    _reset->setConfirmPasswordText(QStringLiteral("abcd1234"));
    // Without a token submitNewPassword sends no request, so this row has to verify the code
    // first. The other two steps can be started straight from the field texts.
    if (path == "/auth/reset-password") QVERIFY(awaitTask(_reset->verifyCode(&_env->screen)).finished);
    // Forgets the verification request made above, so that waitForRequests(1) waits for the
    // request of the step under test.
    _env->server->clearRequests();
    // For the verify row this replaces the undelayed rt-1 reply registered above. The 200 ms leave
    // time to destroy the controller before the answer, and the 400 ms wait further down outlasts
    // them.
    _env->server->on("POST", path).reply(200, tokenReply("rt-2")).delay(std::chrono::milliseconds(200));

    QCoro::Task<void> step = path == "/auth/forgot-password" ? _reset->sendCode(&_env->screen)
                             : path == "/auth/verify-reset-code" ? _reset->verifyCode(&_env->screen)
                                                                 : _reset->submitNewPassword(&_env->screen);
    // Started detached because the test needs control back while the request is still open.
    // Awaiting the step would return only after its answer.
    runDetached(std::move(step), QStringLiteral("password reset"));
    QVERIFY(_env->server->waitForRequests(1));
    QCOMPARE(_env->server->lastRequest().path, path);
    _reset.reset();
    QTest::qWait(400);  // the answer has come and gone
    QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(u'\n')));
  }

  void invalidFormsSendNothing() {
    _reset->setEmailText(QStringLiteral("ana@example"));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    QCOMPARE(_reset->emailError().value_or(QString()), QStringLiteral("Enter a valid email"));
    QCOMPARE(_reset->step(), ForgotPasswordStep::email);
    // The address has an @ but no dot, so the field rule stops the step before it reaches the
    // server. The task still finishes normally, and the refusal shows only in emailError.
    QVERIFY(_env->server->requests().isEmpty());
  }

  // Goes through the three requests in order and fails each in its own way. The controller must
  // stay on the step it was on, with the error in errorMessage and no toast.
  void failuresStayOnTheStep() {
    _env->server->on("POST", "/auth/forgot-password").reply(429, messageReply("Exception: Too many requests"));
    _reset->setEmailText(QStringLiteral("ana@example.com"));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    // The leading \"Exception: \" of the server's message is removed before it is shown.
    QCOMPARE(_reset->errorMessage().value_or(QString()), QStringLiteral("Too many requests"));
    QCOMPARE(_reset->step(), ForgotPasswordStep::email);
    QVERIFY(!_reset->isLoading());

    // A verified code without a token.
    _env->server->on("POST", "/auth/forgot-password").reply(200, dataReply(Json::object()));
    // The same step succeeds on a second try and clears the old error. The reply has no
    // retry_after, which does not count as a failure.
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    QVERIFY(!_reset->errorMessage());
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, dataReply(Json::object()));
    _reset->setCodeText(QStringLiteral("123456"));
    QVERIFY(awaitTask(_reset->verifyCode(&_env->screen)).finished);
    // The reply is a 200 with no message to show, so the missing token is reported with a fixed
    // text.
    QCOMPARE(_reset->errorMessage().value_or(QString()), QStringLiteral("That code is invalid or has expired."));
    QCOMPARE(_reset->step(), ForgotPasswordStep::code);

    // A reset that does not succeed.
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, tokenReply("rt-2"));
    // Uses the code typed before the failure, which shows that a failed verification leaves the
    // field filled for a retry.
    QVERIFY(awaitTask(_reset->verifyCode(&_env->screen)).finished);
    _env->server->on("POST", "/auth/reset-password").reply(400, messageReply("Token expired"));
    _reset->setNewPasswordText(QStringLiteral("abcd1234"));
    _reset->setConfirmPasswordText(QStringLiteral("abcd1234"));
    QVERIFY(awaitTask(_reset->submitNewPassword(&_env->screen)).finished);
    QCOMPARE(_reset->errorMessage().value_or(QString()), QStringLiteral("Token expired"));
    QCOMPARE(_reset->step(), ForgotPasswordStep::password);
    QVERIFY(Toaster::history().isEmpty());
  }

  void backAndExpiredReset() {
    _env->server->on("POST", "/auth/forgot-password").reply(200, retryAfter(90));
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, tokenReply("rt-1"));
    _reset->setEmailText(QStringLiteral("ana@example.com"));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    _reset->setCodeText(QStringLiteral("123456"));
    QVERIFY(awaitTask(_reset->verifyCode(&_env->screen)).finished);
    QCOMPARE(_reset->step(), ForgotPasswordStep::password);

    // From the password step back to the e-mail with the code and token gone; the countdown runs on.
    QVERIFY(_reset->back());
    QCOMPARE(_reset->step(), ForgotPasswordStep::email);
    QVERIFY(_reset->codeText().isEmpty());
    QVERIFY(!_reset->resetToken());
    QVERIFY(_reset->isCountingDown());
    QVERIFY(!_reset->back());  // the flow closes from the e-mail step

    // "Send Code" asks again even while the countdown runs, and starts it over.
    _env->server->on("POST", "/auth/forgot-password").reply(200, retryAfter(45));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    // The new wait replaces what was left of the 90 seconds: the count is 45, not the longer of
    // the two and not their sum.
    QCOMPARE(_reset->resendSeconds(), 45);
    QCOMPARE(_reset->step(), ForgotPasswordStep::code);
    QVERIFY(_reset->back());
    QCOMPARE(_reset->step(), ForgotPasswordStep::email);

    // Straight to the password form without a token: back to the start, no request.
    _env->server->clearRequests();
    // A new controller has never verified a code, so it holds no token. Both passwords are valid,
    // so the missing token alone stops the step.
    ForgotPasswordController fresh;
    fresh.setNewPasswordText(QStringLiteral("abcd1234"));
    fresh.setConfirmPasswordText(QStringLiteral("abcd1234"));
    QVERIFY(awaitTask(fresh.submitNewPassword(&_env->screen)).finished);
    QCOMPARE(fresh.errorMessage().value_or(QString()), QStringLiteral("This reset has expired. Start again."));
    QCOMPARE(fresh.step(), ForgotPasswordStep::email);
    QVERIFY(_env->server->requests().isEmpty());

    // Reset keeps only the e-mail.
    _reset->reset();
    QCOMPARE(_reset->emailText(), QStringLiteral("ana@example.com"));
    QCOMPARE(_reset->resendSeconds(), 0);
    QVERIFY(!_reset->isCountingDown());
  }

  void resendCountdown_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("seconds");
    // A missing retry_after falls back to 60 seconds, while the zero in the last row is taken as
    // given and starts no countdown.
    QTest::newRow("no retry_after") << QByteArray("{\"data\":{}}") << 60;
    QTest::newRow("text 3") << QByteArray("{\"data\":{\"retry_after\":\"3\"}}") << 3;
    QTest::newRow("zero") << QByteArray("{\"data\":{\"retry_after\":0}}") << 0;
  }
  void resendCountdown() {
    QFETCH(QByteArray, reply);
    QFETCH(int, seconds);
    Timings shortened;
    shortened.resendCountdownTick = std::chrono::milliseconds(10);
    // Must be in place before sendCode starts the countdown. With a tick of 10 ms the longest row,
    // 60 seconds, runs down in about 600 ms, well inside the 5000 ms limit below.
    TimingsOverride override(shortened);
    _env->server->on("POST", "/auth/forgot-password").replyRaw(200, reply, "application/json");
    _reset->setEmailText(QStringLiteral("ana@example.com"));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    QCOMPARE(_reset->resendSeconds(), seconds);
    QCOMPARE(_reset->isCountingDown(), seconds > 0);

    // Refused while counting.
    if (seconds > 0) {
      QVERIFY(awaitTask(_reset->resendCode(&_env->screen)).finished);
      // A refused resend finishes like a successful one, so the unchanged request count is what
      // tells them apart.
      QCOMPARE(_env->server->requests().size(), 1);
    }
    QList<int> seen;
    // The signal can come without a change of seconds, so repeated values are skipped. The
    // connection is made after the countdown has started, so the first value recorded for a start
    // of 3 is 2.
    connect(_reset.get(), &ForgotPasswordController::changed, this,
            [&seen, this] { if (seen.isEmpty() || seen.last() != _reset->resendSeconds()) seen << _reset->resendSeconds(); });
    QTRY_COMPARE_WITH_TIMEOUT(_reset->resendSeconds(), 0, 5000);
    QVERIFY(!_reset->isCountingDown());
    // A start of zero has nothing to count, so the list may be empty there and first() must not be
    // called.
    if (seconds > 0) QCOMPARE(seen.first(), seconds - 1);  // one second per tick, down to 0

    QVERIFY(awaitTask(_reset->resendCode(&_env->screen)).finished);
    QCOMPARE(_env->server->requests().size(), 2);
    QCOMPARE(_reset->step(), ForgotPasswordStep::code);
  }

  // Runs on the timings in force without an override, to show that a tick lasts about one second.
  // The clock starts after the reply has arrived, when part of the first tick may have passed,
  // hence the limits of 900 and 1900 ms instead of full seconds. It is not restarted in between,
  // so the second limit covers both ticks.
  void countdownAtTheRealPace() {
    _env->server->on("POST", "/auth/forgot-password").reply(200, retryAfter(2));
    _reset->setEmailText(QStringLiteral("ana@example.com"));
    QVERIFY(awaitTask(_reset->sendCode(&_env->screen)).finished);
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(_reset->resendSeconds(), 1, 1500);
    QVERIFY(clock.elapsed() >= 900);
    QTRY_COMPARE_WITH_TIMEOUT(_reset->resendSeconds(), 0, 1500);
    QVERIFY(clock.elapsed() >= 1900);
  }

 private:
  // Declared before the controller, so that default destruction also removes the controller first,
  // as cleanup() does.
  std::unique_ptr<LoginTestEnv> _env;
  std::unique_ptr<ForgotPasswordController> _reset;
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included here,
// after the class.
TAVORO_TEST_MAIN(TstForgotPassword)
#include "tst_forgot_password.moc"
