// The network sender against the fake printer on 127.0.0.1: one connection per send, closed by
// the app; refusals, a printer that stops reading, and what is refused before connecting.
#include <QElapsedTimer>
#include <QTest>

#include "app/config/timings.h"
#include "await_task.h"
#include "fake_escpos_printer.h"
#include "shared/printing/printing_state_error.h"
#include "shared/printing/receipt_escpos_printer.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Turns an outcome into text that QCOMPARE can show. An exception_ptr can only be inspected by
// rethrowing it. The texts in angle brackets stand for no error and for an error of another type.
// Only the error is looked at, so whether the task finished has to be checked apart.
QString escPosSendFailure(const TaskOutcome<void>& outcome) {
  if (!outcome.error) return QStringLiteral("<no failure>");
  try {
    std::rethrow_exception(outcome.error);
  } catch (const PrintingStateError& e) {
    return e.message();
  } catch (...) {
  }
  return QStringLiteral("<another failure>");
}

// Starts from the current timings and shortens the printer's three. Connecting keeps 2 s while the
// flush gets 400 ms, so a timeout after about 400 ms points to the flush.
Timings escPosShortTimings() {
  Timings t = timings();
  t.printerConnectTimeout = std::chrono::milliseconds(2'000);
  t.printerFlushTimeout = std::chrono::milliseconds(400);
  t.printerCloseWait = std::chrono::milliseconds(400);
  return t;
}

// More than the loopback buffers of both ends hold, so a printer that stops reading blocks it.
QByteArray escPosHugeStream() { return QByteArray(64 * 1024 * 1024, 'x'); }

}  // namespace

// Sends over real loopback sockets. Each test that needs a printer starts its own fake one, whose
// records of connections, bytes and times show what arrived, while the outcome of the awaited task
// shows what the app was told.
class TestEscPosSender : public QObject {
  Q_OBJECT

private slots:
  void eachSendIsOneConnectionClosedByTheApp() {
    FakeEscPosPrinter printer;
    QVERIFY(printer.port() != 0);
    for (int copy = 1; copy <= 3; ++copy) {
      const QByteArray bytes = "copy " + QByteArray::number(copy) + "\x1D\x56\x00";
      // The spaces around the address have to be trimmed by send, or the connection would fail.
      const auto outcome = awaitTask(ReceiptEscPosPrinter::send(bytes, "  127.0.0.1 ", printer.port()));
      QVERIFY(outcome.finished);
      QCOMPARE(escPosSendFailure(outcome), QStringLiteral("<no failure>"));
      // The next copy starts only after this one's connection was closed from the app's side.
      QTRY_COMPARE(printer.closedConnections(), copy);
      // Equal to the number of copies so far, so no send opened a second connection or reused an
      // earlier one.
      QCOMPARE(int(printer.connections().size()), copy);
      QCOMPARE(printer.connections().back().bytes, bytes);
    }
    const auto& c = printer.connections();
    // Times as the printer saw them: a copy may open in the same millisecond in which the one
    // before it closed, but not earlier.
    QVERIFY(c[1].openedAtMs >= c[0].closedAtMs);
    QVERIFY(c[2].openedAtMs >= c[1].closedAtMs);
  }

  void refusedConnectionNamesThePrinter() {
    const quint16 port = FakeEscPosPrinter::refusingPort();
    const auto outcome = awaitTask(ReceiptEscPosPrinter::send("x", "127.0.0.1", port));
    QVERIFY(outcome.finished);
    const QString text = escPosSendFailure(outcome);
    // The reason in parentheses is left open; only the fixed start, with address and port, and the
    // closing bracket are compared.
    QVERIFY2(text.startsWith("Could not reach printer at 127.0.0.1:" + QString::number(port) + " ("),
             qPrintable(text));
    QVERIFY(text.endsWith(')') && text.size() > 40);
  }

  void printerGoneAfterTheFirstCopy() {
    FakeEscPosPrinter printer(FakeEscPosPrinter::Mode::closeAfterOne);
    QVERIFY(awaitTask(ReceiptEscPosPrinter::send("one", "127.0.0.1", printer.port())).finished);
    // Waits until the printer has seen the first connection close, so the second send meets a
    // printer that has already gone.
    QTRY_COMPARE(printer.closedConnections(), 1);
    const auto second = awaitTask(ReceiptEscPosPrinter::send("two", "127.0.0.1", printer.port()));
    QVERIFY(escPosSendFailure(second).startsWith(
        "Could not reach printer at 127.0.0.1:" + QString::number(printer.port()) + " ("));
    // Still one: the second send never got through to the printer.
    QCOMPARE(int(printer.connections().size()), 1);
  }

  void refusedBeforeConnecting_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<qint64>("port");  // -1: the printer's own port
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString badPort = QStringLiteral("Printer port must be between 1 and 65535");
    QTest::newRow("blank host") << " \t " << qint64(-1) << QByteArray("x")
                                << QStringLiteral("Printer IP is required for Network ESC/POS printing");
    QTest::newRow("port 0") << "127.0.0.1" << qint64(0) << QByteArray("x") << badPort;
    QTest::newRow("port 70000") << "127.0.0.1" << qint64(70'000) << QByteArray("x") << badPort;
    // 65,536 + 9,100 = 74,636, which cut to 16 bits would be 9100, a valid port. The range has to
    // be checked on the qint64, before any narrowing.
    QTest::newRow("port wraps to a real one") << "127.0.0.1" << qint64(65'536 + 9100)
                                              << QByteArray("x") << badPort;
    QTest::newRow("no bytes") << "127.0.0.1" << qint64(-1) << QByteArray()
                              << QStringLiteral("Nothing to print");
  }
  void refusedBeforeConnecting() {
    QFETCH(QString, host);
    QFETCH(qint64, port);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    FakeEscPosPrinter printer;
    // Rows with -1 aim at a printer that is listening, so a connection made by mistake would be
    // accepted and recorded.
    const qint64 target = port == -1 ? printer.port() : port;
    const auto outcome = awaitTask(ReceiptEscPosPrinter::send(bytes, host, target));
    QCOMPARE(escPosSendFailure(outcome), message);
    // Lets the event loop run, so that a stray connection could still arrive; checked at once, the
    // list would be empty either way.
    QTest::qWait(50);
    QVERIFY(printer.connections().empty());
  }

  void printerThatStopsReadingTimesOut() {
    // Has to be in place before send is called and stay in scope until the task ends.
    TimingsOverride shorter(escPosShortTimings());
    FakeEscPosPrinter printer(FakeEscPosPrinter::Mode::stopReading);
    QElapsedTimer clock;
    clock.start();
    const auto outcome = awaitTask(
        ReceiptEscPosPrinter::send(escPosHugeStream(), "127.0.0.1", printer.port()));
    QVERIFY(outcome.finished);
    // The same text serves a connection that was accepted but could not be flushed; the one
    // recorded connection below shows that connecting had worked.
    QCOMPARE(escPosSendFailure(outcome),
             "Timed out connecting to printer at 127.0.0.1:" + QString::number(printer.port()));
    // At least the flush timeout, so the failure came from waiting and not from an early socket
    // error.
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(int(printer.connections().size()), 1);
  }

  // The same at the real five seconds of the flush.
  void flushTimeoutAtItsRealLength() {
    FakeEscPosPrinter printer(FakeEscPosPrinter::Mode::stopReading);
    QElapsedTimer clock;
    clock.start();
    // Without a TimingsOverride the app's own timings apply, and the 30 s given to awaitTask must
    // outlast them.
    const auto outcome = awaitTask(
        ReceiptEscPosPrinter::send(escPosHugeStream(), "127.0.0.1", printer.port()),
        std::chrono::seconds(30));
    QVERIFY(outcome.finished);
    QVERIFY(escPosSendFailure(outcome).startsWith("Timed out connecting to printer at 127.0.0.1:"));
    // The upper limit leaves 10 s of slack for a slow machine, yet still catches a flush that
    // waits far too long.
    QVERIFY2(clock.elapsed() >= 5'000 && clock.elapsed() < 15'000,
             qPrintable(QString::number(clock.elapsed())));
  }
};

TAVORO_TEST_MAIN(TestEscPosSender)
#include "tst_escpos_sender.moc"
