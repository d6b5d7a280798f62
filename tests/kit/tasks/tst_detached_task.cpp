// Fire-and-forget tasks through their one owner: a failure reaches the log with what the task was
// doing, and an API error's message reaches the toasts when the caller asks for it.
#include <QtTest>

#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_response.h"
#include "log_capture.h"
#include "test_registry.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

// Each value picks one way for work() to end; none is the one path that reaches the end of the
// body.
enum class Failure { none, api, blankApi, standard, other };

// QCoro::Task starts running when it is called, so with suspends false the throw happens before
// runDetached() gets the task, and the error is already stored in it. With suspends true it comes
// about 5 ms later, out of the event loop. The flag behind finished belongs to the caller and must
// outlive the task.
QCoro::Task<void> work(Failure failure, bool suspends, bool* finished) {
  if (suspends) co_await QCoro::sleepFor(5ms);
  switch (failure) {
    case Failure::api: throw ApiException(QStringLiteral("Store is closed"));
    case Failure::blankApi: throw ApiException(QStringLiteral("  "));
    case Failure::standard: throw std::runtime_error("disk full");
    // An int does not derive from std::exception, so a handler for that type alone would miss it.
    case Failure::other: throw 42;
    case Failure::none: break;
  }
  *finished = true;
}

QCoro::Task<int> countStock() {
  co_await QCoro::sleepFor(5ms);
  throw ApiException(QStringLiteral("No stock list for this store"));
  co_return 1;
}

}  // namespace

// QTest columns and QFETCH carry values in a QVariant, which needs these types registered. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(tavoro::ShowFailure)

class TstDetachedTask : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Toaster::receiveUserMessages(); }
  // Runs before every data row too, so the toast counts below start from zero for each case.
  void init() { Toaster::clearHistory(); }

  void failureReachesTheLogAndTheToasts_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<ShowFailure>("show");
    QTest::addColumn<bool>("suspends");
    QTest::addColumn<QString>("logged");  // the start of the one warning; empty: none
    QTest::addColumn<QString>("toast");   // the one error toast; empty: none
    const QString closed = QStringLiteral("saving the store failed: Store is closed");
    QTest::newRow("api error, shown") << Failure::api << ShowFailure::apiMessage << true << closed
                                      << "Store is closed";
    QTest::newRow("api error thrown before any wait")
        << Failure::api << ShowFailure::apiMessage << false << closed << "Store is closed";
    QTest::newRow("api error, logged only") << Failure::api << ShowFailure::logOnly << true << closed << "";
    QTest::newRow("other errors are not for the user")
        << Failure::standard << ShowFailure::apiMessage << true << "saving the store failed: disk full" << "";
    // The message is two spaces. The expected text stops at the colon because the log is compared
    // by its start, and no toast may appear for a blank message.
    QTest::newRow("blank api message") << Failure::blankApi << ShowFailure::apiMessage << true
                                       << "saving the store failed:" << "";
    QTest::newRow("something that is no exception")
        << Failure::other << ShowFailure::apiMessage << true
        << "saving the store failed: Something went wrong. Please try again." << "";
    QTest::newRow("no failure") << Failure::none << ShowFailure::apiMessage << true << "" << "";
  }
  void failureReachesTheLogAndTheToasts() {
    QFETCH(Failure, failure);
    QFETCH(ShowFailure, show);
    QFETCH(bool, suspends);
    QFETCH(QString, logged);
    QFETCH(QString, toast);
    // Has to exist before the task starts: in the row without a wait the failure is already there
    // when runDetached() is called.
    LogCapture log;
    bool finished = false;
    runDetached(work(failure, suspends, &finished), QStringLiteral("saving the store"), show);
    // The task runs on by itself; nothing it throws reaches the event loop.
    if (logged.isEmpty()) {
      // Without a failure there is no log line to wait for, so the flag set at the end of work()
      // shows that the task is through.
      QTRY_VERIFY(finished);
      QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(u'\n')));
    } else {
      QTRY_COMPARE(log.problems().size(), 1);
      QVERIFY2(log.problems().first().startsWith(QStringLiteral("tavoro.task: ") + logged),
               qPrintable(log.problems().first()));
    }
    // Read once, without waiting, so the toast must be there by the time the wait above has seen
    // the log line.
    const QList<Toaster::Toast> toasts = Toaster::history();
    if (toast.isEmpty()) {
      QVERIFY(toasts.isEmpty());
    } else {
      QCOMPARE(toasts.size(), 1);
      QVERIFY(toasts.first().kind == Toaster::Kind::error);
      QCOMPARE(toasts.first().message, toast);
    }
  }

  // A task with a result: the result is dropped, a failure handled the same way.
  void taskWithAResult() {
    LogCapture log;
    runDetached(countStock(), QStringLiteral("counting stock"), ShowFailure::apiMessage);
    QTRY_COMPARE(log.problems().size(), 1);
    // Compared in full here, so anything added after the API message would fail, unlike in the
    // rows above.
    QCOMPARE(log.problems().first(),
             QStringLiteral("tavoro.task: counting stock failed: No stock list for this store"));
    QCOMPARE(Toaster::history().size(), 1);
    QCOMPARE(Toaster::history().first().message, QStringLiteral("No stock list for this store"));
  }
};

TAVORO_TEST_MAIN(TstDetachedTask)
#include "tst_detached_task.moc"
