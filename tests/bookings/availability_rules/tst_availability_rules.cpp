// The availability windows' pure rules: minutes of a time text, the list order, the slot length
// and capacity rule, the texts and both request bodies (key order, cleared keys).
#include "screens/admin/bookings/availability/availability_rules.h"

#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// Goes through fromJson, so each test window is built from the JSON keys. A null label leaves the
// key out altogether, which gives a window without a label rather than one with an empty label.
BookingAvailability avrWindow(qint64 day, const char* start, const char* end, const char* label = nullptr) {
  Json json{{"id", 9}, {"day_of_week", day}, {"start_time", start}, {"end_time", end}};
  if (label) json["label"] = label;
  return BookingAvailability::fromJson(json);
}

// Comparing the dumped text instead of the Json values makes key order and left-out keys part of
// the check.
QByteArray avrText(const Json& json) { return QByteArray::fromStdString(json.dump()); }

}  // namespace

// Qt Test runs each private slot as a test and pairs a "_data" slot with its test by name, so the
// two must be renamed together. Q_OBJECT in a .cpp file also needs the .moc include at the end.
class TstAvailabilityRules : public QObject {
  Q_OBJECT

 private slots:
  void minutesOfATimeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");  // -1: none
    QTest::newRow("plain") << "09:30" << 570;
    QTest::newRow("seconds ignored") << "08:00:00" << 480;
    QTest::newRow("blanks around") << " 17:05 " << 1025;
    // Hours and minutes are combined without limits: 25 * 60 + 99 = 1599.
    QTest::newRow("no range check") << "25:99" << 1599;
    QTest::newRow("end of day") << "24:00" << 1440;
    QTest::newRow("one part") << "0930" << -1;
    QTest::newRow("not a number") << "ab:00" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void minutesOfATimeText() {
    QFETCH(QString, text);
    QFETCH(int, minutes);
    // An empty result becomes -1, which no row with a readable time expects.
    QCOMPARE(availabilityMinutesOf(text).value_or(-1), minutes);
  }

  // By day, then by the start text (a stored "9:00" sorts after "10:00"); equal keys keep their
  // loaded order.
  void sortOrder() {
    // Day 0 puts "e" first. Within day 1, "d" precedes "c" because the character '1' sorts before
    // '9'. "b" and "f" tie on day 2 and "09:00", so they stay as loaded.
    const QList<BookingAvailability> sorted = sortedAvailabilities(
        {avrWindow(2, "09:00", "10:00", "b"), avrWindow(1, "9:00", "10:00", "c"), avrWindow(1, "10:00", "11:00", "d"),
         avrWindow(0, "12:00", "13:00", "e"), avrWindow(2, "09:00", "12:00", "f")});
    QStringList labels;
    for (const BookingAvailability& w : sorted) labels << w.label.value_or("");
    QCOMPARE(labels, (QStringList{"e", "d", "c", "b", "f"}));
  }

  void numberRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Blank text passes because the number is optional.
    QTest::newRow("blank") << "  " << true;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("plus sign") << "+5" << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("word") << "abc" << false;
  }
  void numberRule() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(!validateAvailabilityNumber(text).has_value(), accepted);
    // The dereference needs a message to be present. The QCOMPARE above leaves the function on a
    // mismatch, so a rejected text has one here.
    if (!accepted) QCOMPARE(*validateAvailabilityNumber(text), QStringLiteral("Enter a number above zero"));
  }

  void texts() {
    const BookingAvailability plain = avrWindow(1, "08:00", "17:00");
    QCOMPARE(availabilitySubtitle(plain), QStringLiteral("8:00 AM \u2013 5:00 PM"));
    QCOMPARE(availabilityDeleteMessage(plain), QStringLiteral("Remove Monday 8:00 AM \u2013 5:00 PM?"));
    // With a label the subtitle leads with the day name, not the label. Times that carry seconds
    // are shown as stored, not turned into the 12-hour form.
    const BookingAvailability labelled = avrWindow(6, "08:00:00", "17:00:00", " Evening ");
    QCOMPARE(availabilitySubtitle(labelled), QStringLiteral("Saturday \u00b7 08:00:00 \u2013 17:00:00"));
    // Day numbers run from 0 to 6, so 7 and -1 are the nearest values outside and give a
    // placeholder.
    QCOMPARE(availabilityDayName(7), QStringLiteral("?"));
    QCOMPARE(availabilityDayName(-1), QStringLiteral("?"));
  }

  // The create body puts "is_active" before the optional keys; the update body sends the whole
  // window with "is_active" last, the stored times unchanged, cleared keys left out.
  void bodies() {
    NewAvailabilityWindow created;
    // A label of blanks is trimmed to "", but its key is still sent.
    created.label = QStringLiteral("  ");
    created.dayOfWeek = 1;
    created.startTime = QStringLiteral("09:00");
    created.endTime = QStringLiteral("17:00");
    QCOMPARE(avrText(availabilityCreateBody(created)),
             QByteArray(R"({"label":"","day_of_week":1,"start_time":"09:00","end_time":"17:00","is_active":true})"));
    // The same window is reused, so only the two optional numbers and the active flag change
    // between the two bodies.
    created.slotDurationMinutes = 60;
    created.capacity = 5;
    created.isActive = false;
    QCOMPARE(avrText(availabilityCreateBody(created)),
             QByteArray(R"({"label":"","day_of_week":1,"start_time":"09:00","end_time":"17:00","is_active":false,)"
                        R"("slot_duration_minutes":60,"capacity":5})"));

    // The helper passes no "is_active" key, so the true expected below comes from the parsed
    // default.
    BookingAvailability window = avrWindow(2, "08:00:00", "17:00", " Morning ");
    window.slotDurationMinutes = 30;
    window.capacity = 4;
    QCOMPARE(avrText(availabilityUpdateBody(window)),
             QByteArray(R"({"label":"Morning","day_of_week":2,"start_time":"08:00:00","end_time":"17:00",)"
                        R"("slot_duration_minutes":30,"capacity":4,"is_active":true})"));
    // A cleared label is still sent as "", while the two cleared numbers drop out of the body.
    window.label.reset();
    window.slotDurationMinutes.reset();
    window.capacity.reset();
    QCOMPARE(avrText(availabilityUpdateBody(window)),
             QByteArray(R"({"label":"","day_of_week":2,"start_time":"08:00:00","end_time":"17:00","is_active":true})"));
  }
};

TAVORO_TEST_MAIN(TstAvailabilityRules)
#include "tst_availability_rules.moc"
