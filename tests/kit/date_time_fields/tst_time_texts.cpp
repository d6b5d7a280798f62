/*
 * Checks the conversions between time texts and times: reading "HH:mm" input, writing it back with
 * two digits per part, and turning it into a 12-hour label. The parse and label tests are tables
 * whose rows each run as a separate case, with an empty expectation standing for unreadable input.
 * The functions are called directly, without a window or any shared state, so the cases can run in
 * any order.
 */
#include "shared/helpers/time_texts.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;

class TimeTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // "HH:mm", or empty for none
    QTest::newRow("plain") << "08:30" << "08:30";
    QTest::newRow("blanks around") << "  08:30 \t" << "08:30";
    QTest::newRow("one-digit parts") << "8:5" << "08:05";
    QTest::newRow("midnight") << "0:00" << "00:00";
    QTest::newRow("last minute") << "23:59" << "23:59";
    QTest::newRow("hour 24") << "24:00" << "";
    QTest::newRow("minute 60") << "12:60" << "";
    QTest::newRow("no colon") << "8" << "";
    QTest::newRow("seconds") << "08:30:00" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("empty minute") << "8:" << "";
    QTest::newRow("empty hour") << ":30" << "";
    QTest::newRow("sign") << "-1:30" << "";
    QTest::newRow("letters") << "8a:30" << "";
    QTest::newRow("12-hour label is no time text") << "8:30 AM" << "";
    // The hour is 2^32 + 8. Cut down to 32 bits it would read as 8 and pass for 08:00, so the
    // range must be checked before any narrowing.
    QTest::newRow("huge hour does not wrap") << "4294967304:00" << "";
  }

  void parse() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<QTime> time = TimeTexts::parse(text);
    if (expected.isEmpty()) {
      // The message is built only from a time that exists, since a passing row has none to
      // dereference.
      QVERIFY2(!time, qPrintable(time ? time->toString() : QString()));
    } else {
      QVERIFY(time);
      QCOMPARE(time->toString(QStringLiteral("HH:mm")), expected);
    }
  }

  // The two writers pad both parts and drop seconds; the sheet's reads the value's own fields.
  void formatAndSheetTime() {
    QCOMPARE(TimeTexts::format(QTime(8, 5)), QStringLiteral("08:05"));
    QCOMPARE(TimeTexts::format(QTime(23, 59, 59)), QStringLiteral("23:59"));
    QCOMPARE(formatSheetTime(QDateTime(QDate(2000, 1, 1), QTime(0, 7))), QStringLiteral("00:07"));
    // The value lies 8 hours ahead of UTC. Converted to UTC it would be written as "09:30"; its
    // own clock reading, 17:30, is what must come out.
    QCOMPARE(formatSheetTime(QDateTime(QDate(2000, 1, 1), QTime(17, 30), QTimeZone(3600 * 8))),
             QStringLiteral("17:30"));
  }

  void sheetTimeLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // On the 12-hour clock hour 0 is written as 12 AM and hour 12 as 12 PM; 13 is the first hour
    // from which 12 is taken off.
    QTest::newRow("midnight") << "00:00" << "12:00 AM";
    QTest::newRow("five past midnight") << "00:05" << "12:05 AM";
    QTest::newRow("seven") << "07:00" << "7:00 AM";
    QTest::newRow("last morning minute") << "11:59" << "11:59 AM";
    QTest::newRow("noon") << "12:00" << "12:00 PM";
    QTest::newRow("half past noon") << "12:30" << "12:30 PM";
    QTest::newRow("afternoon") << "13:07" << "1:07 PM";
    QTest::newRow("last minute") << "23:59" << "11:59 PM";
    QTest::newRow("one-digit input") << "9:5" << "9:05 AM";
    // A label cannot be made from an unreadable text, so the result is empty rather than the text
    // itself.
    QTest::newRow("unreadable") << "9.15" << "";
    QTest::newRow("empty") << "" << "";
  }

  void sheetTimeLabel() {
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(formatSheetTimeLabel(text), label);
  }
};

TAVORO_TEST_MAIN(TimeTextsTest)
#include "tst_time_texts.moc"
