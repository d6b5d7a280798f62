// A store's availability windows and booking policy as the built demo server answers the client's
// own BookingsApi: the seeded windows in order; a window created, replaced whole and deleted, and
// the bodies a real server refuses; a day's slots following the windows (their length, places,
// an inactive window, a start two windows share) and a booking counted against a window's places;
// the seeded policy, a change stored and read back, and each key's allowed range.
#include <QtTest>

#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/bookings/bookings_api.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// "1 09:00-17:00 Weekday hours 60 - on": day, times, label, slot length, capacity, active.
QString scheduleDemoRow(const BookingAvailability& window) {
  // An unset value prints as "-", which keeps it apart from a 0.
  const auto number = [](const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("-"); };
  return QString::number(window.dayOfWeek) + u' ' + window.startTime + u'-' + window.endTime + u' ' +
         window.labelOrNull().value_or(QStringLiteral("-")) + u' ' + number(window.slotDurationMinutes) + u' ' +
         number(window.capacity) + (window.isActive ? QStringLiteral(" on") : QStringLiteral(" off"));
}

QStringList scheduleDemoRows(const QList<BookingAvailability>& windows) {
  QStringList rows;
  for (const BookingAvailability& window : windows) rows << scheduleDemoRow(window);
  return rows;
}

// "07:00-07:45 2/2": company (UTC) times, places left of the slot's places.
QStringList scheduleDemoSlots(const QList<BookingSlot>& offered) {
  // Times are turned to UTC first, so the rows read the same whatever zone the test machine runs
  // in.
  QStringList rows;
  for (const BookingSlot& slot : offered)
    rows << slot.startsAt.toUTC().toString(u"HH:mm") + u'-' + slot.endsAt.toUTC().toString(u"HH:mm") + u' ' +
                QString::number(slot.remaining) + u'/' + QString::number(slot.capacity);
  return rows;
}

// The next company day (the demo company keeps UTC) after today of a weekday, Qt's 1 Monday .. 7
// Sunday.
QDate scheduleDemoNext(int weekday) {
  // The search starts tomorrow, so no slot of the day found has begun. Asked for Wednesday on a
  // Wednesday, it returns the one seven days on. Sunday must be passed as 7 here, though the
  // windows store it as day 0.
  QDate day = QDateTime::currentDateTimeUtc().date().addDays(1);
  while (day.dayOfWeek() != weekday) day = day.addDays(1);
  return day;
}

// Sorted by day, then start time. The last Friday row is off, so the list call is expected to
// return inactive windows too. Tests compare the whole list, which shows both that their change
// took effect and that no other window moved.
const QStringList kScheduleDemoSeeded{
    QStringLiteral("1 09:00-17:00 Weekday hours 60 - on"),
    QStringLiteral("2 09:00-17:00 - - - on"),
    QStringLiteral("3 09:00-12:00 Morning - - on"),
    QStringLiteral("3 13:00-17:00 Afternoon - - on"),
    QStringLiteral("4 09:00-17:00 - - - on"),
    QStringLiteral("5 09:00-17:00 - - - on"),
    QStringLiteral("5 17:00-20:00 Late opening - 5 off"),
    QStringLiteral("6 10:00-14:00 Saturday short hours 30 3 on"),
};

// Used for raw calls in policyRanges, which needs the HTTP status and the answer's body.
const QString kScheduleDemoPolicies = QStringLiteral("/admin/1/bookings/policies");

}  // namespace

// The test functions share one server and one signed-in client, so what one stores the next one
// sees, and QtTest runs them in the order they are declared. slotsFollowTheWindows leaves two
// Sunday windows behind, so tests that compare with the seeded list have to stand before it. In
// the same way policyReadAndChange expects the seeded policy and has to run before policyRanges,
// whose accepted rows are stored.
class DemoServerBookingScheduleTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  // Declared after the server, so it is destroyed before it.
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  // Collects the toasts shown since the last clear. The tests compare the whole list, so they
  // clear it between steps that each expect their own message.
  QStringList _toasts;

  // Gives an empty string when the call raised no error, so comparing with an expected refusal
  // also fails if the server accepted the request.
  template <typename T>
  static QString thrownBy(TaskOutcome<T> outcome) {
    return outcome.error ? thrownMessage(outcome.error) : QString();
  }

  // A failed call becomes the single row "failed", which matches no formatted window, so the
  // comparison fails with readable text instead of an empty value being read.
  QStringList windowRows() {
    auto outcome = awaitTask(BookingsApi::getAvailabilities(&_context));
    return outcome.value ? scheduleDemoRows(*outcome.value) : QStringList{QStringLiteral("failed")};
  }

  // An empty list is a real answer here, that of a closed day, so a failure has to return
  // something else.
  QStringList slotRows(const QDate& day) {
    auto outcome = awaitTask(BookingsApi::getAvailableSlots(&_context, day));
    return outcome.value ? scheduleDemoSlots(*outcome.value) : QStringList{QStringLiteral("failed")};
  }

  // A window made through the client; none when the server refused it.
  std::optional<BookingAvailability> createWindow(const char* body) {
    auto outcome = awaitTask(BookingsApi::createAvailability(&_context, Json::parse(body)));
    // Two levels of optional are folded into one: the outer is empty when the call failed, the
    // inner when the answer held no window.
    return outcome.value ? *outcome.value : std::nullopt;
  }

 private slots:
  void initTestCase() {
    // An empty string means the start succeeded. On a failure QtTest runs none of the test
    // functions, so they can rely on the session being there.
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }
  // QtTest calls this before each test function and, for the ones driven by data, before each row.
  void init() { _toasts.clear(); }

  // Demo Store's windows only, by day and start; Riverside Branch keeps its own.
  void seededWindows() {
    QCOMPARE(windowRows(), kScheduleDemoSeeded);
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
    // A raw call reads the second store. Its five windows are the baseline for the count at the
    // end of createReplaceAndDelete.
    const auto riverside = _server.call("GET", QStringLiteral("/admin/2/bookings/availabilities"));
    QCOMPARE(riverside.status, 200);
    QCOMPARE(riverside.data()["availabilities"].size(), size_t(5));
  }

  void createReplaceAndDelete() {
    // The create form's body: blank label, "is_active" before the optional keys.
    const std::optional<BookingAvailability> created = createWindow(
        R"({"label":"","day_of_week":0,"start_time":"07:00","end_time":"09:00","is_active":true,)"
        R"("slot_duration_minutes":45,"capacity":2})");
    QVERIFY(created && !created->id.isNone());
    QCOMPARE(scheduleDemoRow(*created), QStringLiteral("0 07:00-09:00 - 45 2 on"));
    QCOMPARE(_toasts, QStringList{QStringLiteral("Availability created")});
    // The new row comes first because Sunday is day 0 and the list is ordered by day.
    QCOMPARE(windowRows(), QStringList{scheduleDemoRow(*created)} + kScheduleDemoSeeded);

    // The whole window replaced: the keys left out are cleared.
    _toasts.clear();
    // Slot length and capacity are left out on purpose: the "45 2" of the created window must turn
    // into "- -" rather than survive. The spaces around the label must be trimmed by the time it
    // comes back.
    const Json replacement{{"label", "  Early birds "}, {"day_of_week", 0}, {"start_time", "07:30"},
                           {"end_time", "09:00"}, {"is_active", false}};
    AWAIT_OK(replaced, BookingsApi::updateAvailability(&_context, created->id, replacement));
    QVERIFY(replaced);
    QCOMPARE(scheduleDemoRow(*replaced), QStringLiteral("0 07:30-09:00 Early birds - - off"));
    QCOMPARE(_toasts, QStringList{QStringLiteral("Availability updated")});
    QCOMPARE(windowRows().first(), scheduleDemoRow(*replaced));

    _toasts.clear();
    AWAIT_OK(deleted, BookingsApi::deleteAvailability(&_context, created->id));
    QVERIFY(deleted);
    QCOMPARE(_toasts, QStringList{QStringLiteral("Availability deleted")});
    QCOMPARE(windowRows(), kScheduleDemoSeeded);
    // Deleting the same window twice is an error, not a silent success, and the replace that
    // follows must not bring the window back.
    QCOMPARE(thrownBy(awaitTask(BookingsApi::deleteAvailability(&_context, created->id))),
             QStringLiteral("Availability not found."));
    QCOMPARE(thrownBy(awaitTask(BookingsApi::updateAvailability(&_context, created->id, replacement))),
             QStringLiteral("Availability not found."));
    // Riverside Branch's window 9 is not Demo Store's to change.
    QCOMPARE(thrownBy(awaitTask(BookingsApi::deleteAvailability(&_context, Id::ofInteger(9)))),
             QStringLiteral("Availability not found."));
    // The refusal alone would not show that the other store's window is still there, so its
    // windows are counted again.
    QCOMPARE(_server.call("GET", QStringLiteral("/admin/2/bookings/availabilities")).data()["availabilities"].size(),
             size_t(5));
  }

  // Each body is refused alike by create and by replace, and nothing changes.
  void refusedWindows_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    // Each argument is a piece of raw JSON, so strings bring their own quotes and a row can send a
    // value of the wrong type, such as 900 for a time. An empty piece leaves its key out.
    const auto row = [](const char* name, const char* day, const char* start, const char* end, const char* extra,
                        const char* message) {
      // The object stays open here. Every later piece starts with a comma and the brace is added
      // last, so "no day" becomes {"label":"X","start_time":"09:00","end_time":"17:00"}.
      QByteArray body = QByteArrayLiteral(R"({"label":"X")");
      if (*day) body += QByteArrayLiteral(R"(,"day_of_week":)") + day;
      if (*start) body += QByteArrayLiteral(R"(,"start_time":)") + start;
      if (*end) body += QByteArrayLiteral(R"(,"end_time":)") + end;
      body += QByteArray(extra) + '}';
      QTest::newRow(name) << body << QString::fromUtf8(message);
    };
    const char* const outside = "The day of week must be between 0 and 6.";
    const char* const startForm = "The start time must be a time in the form HH:mm.";
    const char* const endForm = "The end time must be a time in the form HH:mm.";
    const char* const order = "The end time must be after the start time.";
    const char* const slot = "The slot duration minutes must be a whole number above 0.";
    const char* const places = "The capacity must be a whole number above 0.";
    row("day 7", "7", R"("09:00")", R"("17:00")", "", outside);
    row("day -1", "-1", R"("09:00")", R"("17:00")", "", outside);
    // A value of the wrong type gets its own message, not the one about the range.
    row("day as a name", R"("Monday")", R"("09:00")", R"("17:00")", "", "The day of week must be an integer.");
    row("no day", "", R"("09:00")", R"("17:00")", "", "The day of week field is required.");
    row("no start", "1", "", R"("17:00")", "", "The start time field is required.");
    row("one-digit hour", "1", R"("9:00")", R"("17:00")", "", startForm);
    row("start as a number", "1", "900", R"("17:00")", "", startForm);
    row("end 24:00", "1", R"("09:00")", R"("24:00")", "", endForm);
    row("end with seconds", "1", R"("09:00")", R"("17:00:00")", "", endForm);
    // Equal times are refused as well, so a window cannot have zero length.
    row("end at the start", "1", R"("09:00")", R"("09:00")", "", order);
    row("end before the start", "1", R"("17:00")", R"("09:00")", "", order);
    row("slot 0", "1", R"("09:00")", R"("17:00")", R"(,"slot_duration_minutes":0)", slot);
    row("slot -5", "1", R"("09:00")", R"("17:00")", R"(,"slot_duration_minutes":-5)", slot);
    row("slot 7.5", "1", R"("09:00")", R"("17:00")", R"(,"slot_duration_minutes":7.5)", slot);
    row("capacity 0", "1", R"("09:00")", R"("17:00")", R"(,"capacity":0)", places);
    row("capacity as a word", "1", R"("09:00")", R"("17:00")", R"(,"capacity":"abc")", places);
    row("active as a word", "1", R"("09:00")", R"("17:00")", R"(,"is_active":"yes")",
        "The is active field must be true or false.");
  }
  void refusedWindows() {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const Json sent = Json::parse(body.toStdString());
    QCOMPARE(thrownBy(awaitTask(BookingsApi::createAvailability(&_context, sent))), message);
    // The replace is aimed at a window that exists, since an unknown id is answered with
    // "Availability not found." even for a good body.
    QCOMPARE(thrownBy(awaitTask(BookingsApi::updateAvailability(&_context, Id::ofInteger(2), sent))), message);
    // Checked after every row, so a body that was refused but partly stored shows up at the row
    // that caused it.
    QCOMPARE(windowRows(), kScheduleDemoSeeded);
  }

  void slotsFollowTheWindows() {
    // The seeded weekdays: Saturday's window cuts half hours of three places; Wednesday's two
    // windows leave noon out.
    // (Seeded bookings may hold places on those days: only the times and places are compared.)
    QStringList saturday, wednesday;
    // "10:00-10:30 2/3" becomes "10:00-10:30 3": the first 12 characters are the times and the
    // space after them, and the part behind the slash is the capacity. The places left are
    // dropped.
    for (const QString& slot : slotRows(scheduleDemoNext(6))) saturday << slot.left(12) + slot.section(u'/', 1);
    for (const QString& slot : slotRows(scheduleDemoNext(3))) wednesday << slot.left(12) + slot.section(u'/', 1);
    // Four hours cut into half hours give eight slots.
    QCOMPARE(saturday.join(u','), QStringLiteral("10:00-10:30 3,10:30-11:00 3,11:00-11:30 3,11:30-12:00 3,"
                                                 "12:00-12:30 3,12:30-13:00 3,13:00-13:30 3,13:30-14:00 3"));
    // Neither Wednesday window sets a length or a capacity, so the defaults of 60 minutes and
    // three places apply: three slots before noon and four from 13:00.
    QCOMPARE(wednesday.join(u','), QStringLiteral("09:00-10:00 3,10:00-11:00 3,11:00-12:00 3,13:00-14:00 3,"
                                                  "14:00-15:00 3,15:00-16:00 3,16:00-17:00 3"));

    // Sunday is closed until it has windows: 45-minute slots of two places that end by 09:00, and
    // an hour of the default three places.
    const QDate sunday = scheduleDemoNext(7);
    QCOMPARE(slotRows(sunday), QStringList());
    // Two 45-minute slots fit, from 07:00 and 07:45. A third would run from 08:30 to 09:15, past
    // the window's end, and is not offered.
    const std::optional<BookingAvailability> early = createWindow(
        R"({"label":"","day_of_week":0,"start_time":"07:00","end_time":"09:00","is_active":true,)"
        R"("slot_duration_minutes":45,"capacity":2})");
    QVERIFY(early);
    QVERIFY(createWindow(R"({"label":"","day_of_week":0,"start_time":"18:00","end_time":"19:00","is_active":true})"));
    const QStringList opened{"07:00-07:45 2/2", "07:45-08:30 2/2", "18:00-19:00 3/3"};
    QCOMPARE(slotRows(sunday), opened);

    // A window that starts where another does offers that start once.
    const std::optional<BookingAvailability> overlapping = createWindow(
        R"({"label":"","day_of_week":0,"start_time":"07:00","end_time":"08:00","is_active":true,"capacity":9})");
    QVERIFY(overlapping);
    // On its own the new window would offer 07:00-08:00 with nine places. The 07:00 start keeps
    // the length and places of the window made first.
    QCOMPARE(slotRows(sunday), opened);
    // Removed before the bookings below, so that the places at 07:00 come from the two-place
    // window alone.
    AWAIT_OK(removed, BookingsApi::deleteAvailability(&_context, overlapping->id));
    QVERIFY(removed);

    // Bookings take the window's places: the third at 07:00 is refused.
    const QDateTime seven(sunday, QTime(7, 0), QTimeZone::utc());
    // The times have to be those of an offered slot: 45 * 60 seconds after 07:00 is 07:45. Both
    // are sent in UTC, as the company keeps it.
    const Json booking{{"service_id", 202},
                       {"starts_at", seven.toString(Qt::ISODateWithMs).toStdString()},
                       {"ends_at", seven.addSecs(45 * 60).toString(Qt::ISODateWithMs).toStdString()},
                       {"customer_name", "Early Guest"}};
    // The same body is sent each time, so the third request differs from the first two only in
    // finding no place left.
    for (int i = 0; i < 2; ++i) {
      AWAIT_OK(taken, BookingsApi::createBooking(&_context, booking));
      QVERIFY(taken);
    }
    QCOMPARE(thrownBy(awaitTask(BookingsApi::createBooking(&_context, booking))),
             QStringLiteral("This slot is fully booked."));
    // A full slot stays in the list with 0 places and isAvailable false, so a caller must look at
    // the flag and not just at the slot being listed. The 07:45 slot is unaffected.
    AWAIT_OK(full, BookingsApi::getAvailableSlots(&_context, sunday));
    QCOMPARE(scheduleDemoSlots(full).first(), QStringLiteral("07:00-07:45 0/2"));
    QVERIFY(!full.first().isAvailable);
    QVERIFY(full.at(1).isAvailable);

    // An inactive window offers nothing.
    const Json off{{"label", ""}, {"day_of_week", 0}, {"start_time", "07:00"}, {"end_time", "09:00"},
                   {"slot_duration_minutes", 45}, {"capacity", 2}, {"is_active", false}};
    AWAIT_OK(paused, BookingsApi::updateAvailability(&_context, early->id, off));
    QVERIFY(paused);
    // The window can be paused although two bookings stand in it, and only the evening slot
    // remains.
    QCOMPARE(slotRows(sunday), QStringList{"18:00-19:00 3/3"});
  }

  void policyReadAndChange() {
    // Fields not set here keep the defaults of BookingPolicy, and the comparison covers them too.
    BookingPolicy seeded;
    seeded.autoCancelBeforeMinutes = 30;
    seeded.minNoticeMinutes = 60;
    seeded.maxAdvanceDays = 60;
    seeded.maxActivePerCustomer = 3;
    seeded.allowCustomerCancel = true;
    seeded.requirePhone = true;
    seeded.policyText = QStringLiteral(
        "Please arrive 10 minutes before your booking. Cancellations less than 24 hours ahead may be charged.");
    AWAIT_OK(read, BookingsApi::getPolicy(&_context));
    QVERIFY(read);
    // Compared as JSON text, so a failure prints both policies in full.
    QCOMPARE(QString::fromStdString(read->toJson().dump()), QString::fromStdString(seeded.toJson().dump()));
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));

    BookingPolicy changed = *read;
    changed.markNoShow = true;
    changed.noShowGraceMinutes = 30;
    // An unset value means no limit on how far ahead a booking may be made; policyRanges sends the
    // same as null.
    changed.maxAdvanceDays.reset();
    // The highest value allowed; policyRanges has 101 refused.
    changed.maxActivePerCustomer = 100;
    changed.policyText = QStringLiteral("  Be on time.  ");
    AWAIT_OK(answer, BookingsApi::updatePolicy(&_context, changed));
    QVERIFY(answer);
    QCOMPARE(_toasts, QStringList{QStringLiteral("Booking policy updated")});
    // What the server should hold: the policy as sent, but with the text trimmed.
    BookingPolicy stored = changed;
    stored.policyText = QStringLiteral("Be on time.");
    QCOMPARE(QString::fromStdString(answer->toJson().dump()), QString::fromStdString(stored.toJson().dump()));
    AWAIT_OK(again, BookingsApi::getPolicy(&_context));
    // Read again with a separate call, because the answer to the update could merely echo what was
    // sent.
    QVERIFY(again && *again == stored);

    // Riverside Branch keeps its own policy.
    const auto riverside = _server.call("GET", QStringLiteral("/admin/2/bookings/policies"));
    // A store without changes answers with the defaults of BookingPolicy, so the server's defaults
    // and the client's have to be changed together.
    QCOMPARE(riverside.data()["booking_policy"], BookingPolicy().toJson());
  }

  // The client's whole policy with one key set: stored when allowed, else 422 naming the key and
  // nothing stored.
  void policyRanges_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");
    // A row without a message is one the server must accept; policyRanges chooses its checks by
    // that. The value is raw JSON, so null, fractions and quoted words can be sent.
    const auto row = [](const char* name, const char* key, const QByteArray& value, const char* message = "") {
      QTest::newRow(name) << QString::fromLatin1(key) << value << QString::fromUtf8(message);
    };
    // Limits are tested in pairs where both sides matter: 10080 is stored, 10081 is refused.
    row("before minutes at 10080", "auto_cancel_before_minutes", "10080");
    row("before minutes 10081", "auto_cancel_before_minutes", "10081",
        "The auto cancel before minutes must be between 0 and 10080.");
    row("notice at 43200", "min_notice_minutes", "43200");
    row("notice -1", "min_notice_minutes", "-1", "The min notice minutes must be between 0 and 43200.");
    row("notice as a word", "min_notice_minutes", R"("ten")", "The min notice minutes must be a whole number.");
    row("notice 2.5", "min_notice_minutes", "2.5", "The min notice minutes must be a whole number.");
    row("advance days at 730", "max_advance_days", "730");
    row("advance days unlimited", "max_advance_days", "null");
    row("advance days 0", "max_advance_days", "0", "The max advance days must be between 1 and 730.");
    row("active per customer 101", "max_active_per_customer", "101",
        "The max active per customer must be between 1 and 100.");
    row("cutoff at 0", "customer_cancel_cutoff_hours", "0");
    row("cutoff 721", "customer_cancel_cutoff_hours", "721", "The customer cancel cutoff hours must be between 0 and 720.");
    row("grace 1441", "no_show_grace_minutes", "1441", "The no show grace minutes must be between 0 and 1440.");
    // Unlike max_advance_days, this key has no "unlimited" state, so null counts as missing.
    row("grace null", "no_show_grace_minutes", "null", "The no show grace minutes field is required.");
    row("unpaid hours at 1", "unpaid_cancel_after_hours", "1");
    row("unpaid hours 0", "unpaid_cancel_after_hours", "0", "The unpaid cancel after hours must be between 1 and 720.");
    row("flag as a word", "mark_no_show", R"("yes")", "The mark no show field must be true or false.");
    row("text of 5000", "policy_text", '"' + QByteArray(5000, 'a') + '"');
    // Each of these letters takes two bytes in UTF-8, so the text is 10000 bytes long and still
    // accepted: the limit counts characters, not bytes.
    row("text of 5000 accented letters", "policy_text", '"' + QString(5000, QChar(0xE9)).toUtf8() + '"');
    row("text of 5001", "policy_text", '"' + QByteArray(5001, 'a') + '"',
        "The policy text may not be greater than 5000 characters.");
  }
  void policyRanges() {
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    // Read afresh for each row, because the accepted rows before it have changed the stored
    // policy.
    const auto before = _server.call("GET", kScheduleDemoPolicies).data()["booking_policy"];
    AWAIT_OK(current, BookingsApi::getPolicy(&_context));
    // Starting from the policy in force leaves the one replaced key as the only possible reason
    // for a refusal.
    Json body = current->toJson();
    body[key.toStdString()] = Json::parse(value.toStdString());
    const auto answer = _server.call("PATCH", kScheduleDemoPolicies, body);
    const auto after = _server.call("GET", kScheduleDemoPolicies).data()["booking_policy"];
    if (!message.isEmpty()) {
      QCOMPARE(answer.status, 422);
      QCOMPARE(QString::fromStdString(answer.body.value("message", "")), message);
      // The whole policy is compared, so a refused request may not have stored its other keys
      // either.
      QCOMPARE(after, before);
      return;
    }
    QCOMPARE(answer.status, 200);
    QCOMPARE(after[key.toStdString()], body[key.toStdString()]);
    // The answer must carry the policy as stored, the same as a later read gives.
    QCOMPARE(answer.data()["booking_policy"], after);
  }
};

TAVORO_TEST_MAIN(DemoServerBookingScheduleTest)
#include "tst_demo_server_booking_schedule.moc"
