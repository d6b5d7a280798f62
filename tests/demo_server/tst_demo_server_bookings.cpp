// A store's bookings as the built demo server answers the client's own BookingsApi: the seeded
// list by status (as the label, any case), keyword, sort and pages; one guest booking taken at an
// offered slot through every status step with the refused ones; a member's booking cancelled and
// deleted; a day's slots from the seeded windows of its weekday with what the seeded bookings
// leave; the member lookup; the bookable services and the public link.
#include <QtTest>

#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/bookings/bookings_api.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The list body as the bookings list sends it.
Json bookingDemoBody(const Json& filters = Json::object(), const QString& keyword = {}, int page = 1, int limit = 20,
                     const char* sortBy = "starts_at", const char* orderBy = "DESC") {
  // The keyword is sent even when it is empty, as are page, limit and the two sort fields, so a
  // call that changes just the filter still sends a full list request.
  return Json{{"keyword", keyword.toStdString()}, {"page", page},        {"limit", limit},
              {"sort_by", sortBy},                {"order_by", orderBy}, {"filters", filters}};
}

// The company's day `offset` days from today (the demo company keeps UTC).
QDate bookingDemoDay(int offset) { return QDateTime::currentDateTimeUtc().date().addDays(offset); }

// Matches on the UTC hour alone and returns the first hit, so on a Saturday hour 10 gives the
// 10:00 slot and not 10:30 as long as the list runs by start time. The pointer leads into
// `offered`, so that list must outlive it; null means the day has no slot at that hour.
const BookingSlot* bookingDemoSlotAt(const QList<BookingSlot>& offered, int hour) {
  for (const BookingSlot& slot : offered) {
    if (slot.startsAt.toUTC().time().hour() == hour) return &slot;
  }
  return nullptr;
}

// The slot starts the seeded windows of Demo Store offer on a weekday (Qt's 1 Monday .. 7 Sunday)
// and their length in minutes: 09:00-17:00 hourly, Wednesday with a break at noon, Saturday
// 10:00-14:00 in half hours, Sunday closed (its one window, Friday's late opening, is inactive).
QList<QTime> bookingDemoSeededStarts(int weekday, int& minutes) {
  // Set before the early returns, so the caller's length is defined even for a closed Sunday,
  // where it is 60 and goes unused.
  minutes = weekday == 6 ? 30 : 60;
  QList<QTime> starts;
  if (weekday == 7) return starts;
  if (weekday == 6) {
    // `half` counts half hours from midnight: 20 gives 10:00, 21 gives 10:30, and the last one,
    // 27, gives 13:30, which ends at closing time, 14:00.
    for (int half = 20; half < 28; ++half) starts << QTime(half / 2, half % 2 * 30);
    return starts;
  }
  // The last start is 16:00, ending at 17:00. That makes eight starts on a plain weekday and seven
  // on Wednesday, where 12:00 is left out.
  for (int hour = 9; hour < 17; ++hour)
    if (weekday != 3 || hour != 12) starts << QTime(hour, 0);
  return starts;
}

}  // namespace

// The tests share one running server, and Qt Test runs them in the order they are declared. The
// searches count the seeded bookings exactly, so they must stay ahead of the tests that create
// some: the guest booking ends as completed, cannot be deleted and would turn the total of 27 into
// 28. New bookings go on days from the fourth on, because the slot and refusal tests rely on how
// full tomorrow is.
class DemoServerBookingsTest : public QObject {
  Q_OBJECT

 private:
  // Declared before the client environment, so it is destroyed after it: the server object still
  // exists while the client side is torn down.
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  QStringList _toasts;

  // The error a call ended with; empty when it did not throw.
  template <typename T>
  static QString thrownBy(TaskOutcome<T> outcome) {
    // The empty string also makes an unexpected success visible: a test that compares this with a
    // refusal message fails when the call went through.
    return outcome.error ? thrownMessage(outcome.error) : QString();
  }

  // The first slot at `hour` with all its places free on a day from `offset` on (a week of days:
  // which of them are open depends on today's weekday).
  std::optional<BookingSlot> openSlotFrom(int offset, int hour) {
    // Seven days in a row hold each weekday once, so a closed Sunday, or a Saturday that ends
    // before `hour`, is simply passed over.
    for (int day = offset; day < offset + 7; ++day) {
      auto outcome = awaitTask(BookingsApi::getAvailableSlots(&_context, bookingDemoDay(day)));
      // A failed request ends the search at once instead of counting as a closed day; the caller's
      // check on the empty optional then fails the test.
      if (!outcome.value) return std::nullopt;
      // The pointer leads into this round's `outcome`, so the slot is returned by value before the
      // outcome goes away.
      const BookingSlot* slot = bookingDemoSlotAt(*outcome.value, hour);
      if (slot && slot->isAvailable && slot->remaining == slot->capacity) return *slot;
    }
    return std::nullopt;
  }

 private slots:
  void initTestCase() {
    // The start-up reports its failure as text, and empty means signed in. When this check fails
    // Qt Test runs none of the test functions, so they need not check the session themselves.
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }
  // Qt Test calls this before each test function and each data row, so the toasts a test looks at
  // are its own.
  void init() { _toasts.clear(); }

  // The five status counts add up to the unfiltered one: 8 + 7 + 3 + 6 + 3 = 27. A `value` of -1
  // marks the row without a filter, where bookings of mixed status are expected.
  void searchByStatusKeywordSortAndPage_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("value");
    QTest::newRow("all") << QString() << qint64(27) << -1;
    QTest::newRow("Pending") << QStringLiteral("Pending") << qint64(8) << int(BookingStatus::pending);
    QTest::newRow("approved, lower case") << QStringLiteral("approved") << qint64(7) << int(BookingStatus::approved);
    QTest::newRow("Cancelled") << QStringLiteral("Cancelled") << qint64(3) << int(BookingStatus::cancelled);
    QTest::newRow("COMPLETED") << QStringLiteral("COMPLETED") << qint64(6) << int(BookingStatus::completed);
    QTest::newRow("No-show") << QStringLiteral("No-show") << qint64(3) << int(BookingStatus::noShow);
  }
  void searchByStatusKeywordSortAndPage() {
    QFETCH(QString, status);
    QFETCH(qint64, total);
    QFETCH(int, value);
    // Without a status the key is left out altogether, which is a different request from one that
    // filters by an empty status.
    const Json filters = status.isEmpty() ? Json::object() : Json{{"status", status.toStdString()}};
    AWAIT_OK(page, BookingsApi::searchBookings(&_context, bookingDemoBody(filters)));
    QCOMPARE(page.total, total);
    QVERIFY(page.data);
    // `total` counts the matches and the data holds one page of them: 27 matches give 20 rows,
    // while the 8 pending ones fit as they are.
    QCOMPARE(qint64(page.data->size()), std::min<qint64>(total, 20));
    // Stays invalid until the first booking has been read, which has nothing before it to be
    // compared with.
    QDateTime previous;
    for (const Booking& booking : *page.data) {
      if (value >= 0) QCOMPARE(int(booking.status->value()), value);
      // Newest schedule first; each with its service.
      QVERIFY(booking.startsAt && booking.endsAt && *booking.endsAt > *booking.startsAt);
      // Equal starts are allowed, since a slot has several places and its bookings share one start
      // time.
      if (previous.isValid()) QVERIFY(*booking.startsAt <= previous);
      previous = *booking.startsAt;
      QVERIFY(booking.service && booking.service->name);
    }
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
  }

  void keywordSortAndPages() {
    // Keyword over the service's name, the reference and the customer's name.
    AWAIT_OK(haircuts, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), QStringLiteral("haircut"))));
    // Without this an empty answer would pass, as the loop below would have nothing to check. The
    // keyword is in lower case while the service is "Haircut", so the match must ignore case.
    QVERIFY(haircuts.total > 0);
    for (const Booking& booking : *haircuts.data) QCOMPARE(booking.service->name, QStringLiteral("Haircut"));
    AWAIT_OK(one, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), QStringLiteral("BK-0003"))));
    QCOMPARE(one.total, qint64(1));
    QCOMPARE(one.data->first().customer->name, QStringLiteral("Sam Okafor"));
    AWAIT_OK(byName, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), QStringLiteral("mia santos"))));
    QCOMPARE(byName.total, qint64(3));

    // Amount ascending, customer Z to A.
    AWAIT_OK(cheap, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), {}, 1, 27, "amount", "ASC")));
    // A limit of 27 brings the whole seeded list onto one page, so comparing neighbours proves the
    // order of the full list and not of its first 20 rows.
    for (qsizetype i = 1; i < cheap.data->size(); ++i)
      QVERIFY(*cheap.data->at(i - 1).amount <= *cheap.data->at(i).amount);
    AWAIT_OK(names, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), {}, 1, 27, "customer_name", "DESC")));
    for (qsizetype i = 1; i < names.data->size(); ++i)
      QVERIFY(names.data->at(i - 1).customerName->compare(*names.data->at(i).customerName, Qt::CaseInsensitive) >= 0);

    // Pages of five: the sixth holds the last two.
    AWAIT_OK(second, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), {}, 2, 5)));
    // 27 bookings in fives make five full pages and a sixth with 27 - 25 = 2, hence a last page of
    // 6 and no next page after it.
    QCOMPARE(second.page, qint64(2));
    QCOMPARE(second.lastPage, qint64(6));
    QCOMPARE(second.data->size(), 5);
    AWAIT_OK(last, BookingsApi::searchBookings(&_context, bookingDemoBody(Json::object(), {}, 6, 5)));
    QCOMPARE(last.data->size(), 2);
    QCOMPARE(last.hasNextPage, false);
  }

  // Tomorrow's slots are its weekday's windows'. At 10:00 it holds three bookings and a cancelled
  // one (which frees its place); 11:00 one.
  void slotsOfADay() {
    AWAIT_OK(offered, BookingsApi::getAvailableSlots(&_context, bookingDemoDay(1)));
    int minutes = 0;
    // `minutes` is filled by this call and is needed in the loop below, so the call has to come
    // first.
    const QList<QTime> expected = bookingDemoSeededStarts(bookingDemoDay(1).dayOfWeek(), minutes);
    QList<QTime> starts;
    for (const BookingSlot& slot : offered) {
      QCOMPARE(slot.startsAt.toUTC().date(), bookingDemoDay(1));
      // The length is in minutes and addSecs takes seconds: 60 minutes become 3600, a Saturday's
      // 30 become 1800.
      QCOMPARE(slot.endsAt, slot.startsAt.addSecs(60 * minutes));
      QCOMPARE(slot.capacity, qint64(3));
      starts << slot.startsAt.toUTC().time();
    }
    // Compares number, order and times at once. Full slots have to be in the answer too, as 10:00
    // is looked up below although it has no place left.
    QCOMPARE(starts, expected);
    if (expected.isEmpty()) return;  // a Sunday: nothing to book
    // Both 10:00 and 11:00 lie inside the windows of every open weekday, so these lookups find a
    // slot whichever day tomorrow is.
    const BookingSlot* full = bookingDemoSlotAt(offered, 10);
    QVERIFY(full);
    QCOMPARE(full->capacity, qint64(3));
    // Four bookings sit at this time, but the cancelled one does not count: 3 booked of 3 leaves
    // 0. At 11:00 one booking leaves 3 - 1 = 2.
    QCOMPARE(full->booked, std::optional<qint64>(3));
    QCOMPARE(full->remaining, qint64(0));
    QVERIFY(!full->isAvailable);
    const BookingSlot* eleven = bookingDemoSlotAt(offered, 11);
    QCOMPARE(eleven->remaining, qint64(2));
    QVERIFY(eleven->isAvailable);

    // A slot that has begun is not offered.
    AWAIT_OK(today, BookingsApi::getAvailableSlots(&_context, bookingDemoDay(0)));
    // Slots that have begun may still be in the answer; what is required is that they are marked
    // as not available. On a closed day the list is empty and the loop checks nothing.
    for (const BookingSlot& slot : today)
      if (slot.startsAt <= QDateTime::currentDateTimeUtc()) QVERIFY(!slot.isAvailable);
  }

  void guestBookingThroughItsSteps() {
    // 13:00 is a start on every open weekday, Saturday included, so the search is stopped just by
    // closed days and by slots that already hold a booking.
    const std::optional<BookingSlot> slot = openSlotFrom(4, 13);
    QVERIFY(slot);
    // The times go out in UTC with milliseconds, in the form 13:00:00.000Z after the date. No
    // email is sent, and the answer is expected to leave it unset rather than empty. The half in
    // 750.5 shows that the amount keeps its decimals.
    const Json body{{"service_id", 202},
                    {"starts_at", slot->startsAt.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                    {"ends_at", slot->endsAt.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                    {"notes", "Window seat"},
                    {"amount", 750.5},
                    {"customer_name", "Tess Walker"},
                    {"customer_phone", "+63 917 555 0300"}};
    AWAIT_OK(created, BookingsApi::createBooking(&_context, body));
    QVERIFY(created);
    QCOMPARE(created->status->value(), BookingStatus::pending);
    QCOMPARE(created->paymentStatus, QStringLiteral("unpaid"));
    QCOMPARE(created->amount, std::optional<double>(750.5));
    QCOMPARE(created->customerName, QStringLiteral("Tess Walker"));
    QVERIFY(!created->customerEmail);
    QCOMPARE(created->service->name, QStringLiteral("Massage"));
    QVERIFY(created->reference && created->reference->startsWith(u"BK-"));
    // The list was cleared before this test, so this also shows that the slot requests made before
    // the booking raised no toast.
    QCOMPARE(_toasts, QStringList{QStringLiteral("Booking created")});
    AWAIT_OK(after, BookingsApi::getAvailableSlots(&_context, slot->startsAt.toUTC().date()));
    // The slot was chosen with all its places free, so the new pending booking must take exactly
    // one: with a capacity of 3, 2 remain.
    QCOMPARE(bookingDemoSlotAt(after, 13)->remaining, slot->capacity - 1);

    const Id id = created->id;
    AWAIT_OK(approved, BookingsApi::approveBooking(&_context, id));
    QCOMPARE(approved->status->value(), BookingStatus::approved);
    // The booking has left pending by now, so the same call that just worked is refused.
    QCOMPARE(thrownBy(awaitTask(BookingsApi::approveBooking(&_context, id))),
             QStringLiteral("Only pending bookings can be approved."));
    // No amount is passed, so the booking keeps its own 750.5. The second payment carries another
    // amount and method, and is refused because the booking is paid.
    AWAIT_OK(paid, BookingsApi::markPaid(&_context, id, std::nullopt, QStringLiteral("GCash")));
    QVERIFY(paid->isPaid());
    QCOMPARE(paid->paymentMethod, QStringLiteral("GCash"));
    QCOMPARE(paid->amount, std::optional<double>(750.5));
    QCOMPARE(thrownBy(awaitTask(BookingsApi::markPaid(&_context, id, 1.0, QStringLiteral("Cash")))),
             QStringLiteral("This booking is already paid."));
    AWAIT_OK(completed, BookingsApi::completeBooking(&_context, id));
    QCOMPARE(completed->status->value(), BookingStatus::completed);
    // Completed is an end state: it can be neither cancelled nor, as deleting asks for a cancelled
    // booking, removed.
    QCOMPARE(thrownBy(awaitTask(BookingsApi::cancelBooking(&_context, id))),
             QStringLiteral("Only pending or approved bookings can be cancelled."));
    QCOMPARE(thrownBy(awaitTask(BookingsApi::deleteBooking(&_context, id))),
             QStringLiteral("Only cancelled bookings can be deleted."));
    // Read afresh from the server to show that the refused calls above left the status untouched.
    AWAIT_OK(read, BookingsApi::getBookingById(&_context, id));
    QCOMPARE(read->status->value(), BookingStatus::completed);
  }

  void memberBookingCancelledAndDeleted() {
    // A Saturday closes at 14:00 and has no 15:00 slot, so the search moves past it. The hour also
    // differs from the guest booking's 13:00, which keeps the two tests apart.
    const std::optional<BookingSlot> slot = openSlotFrom(4, 15);
    QVERIFY(slot);
    // The member code is sent in lower case and comes back as stored, in upper case. No customer
    // name goes with it: the name is taken from the member.
    const Json body{{"service_id", 201},
                    {"starts_at", slot->startsAt.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                    {"ends_at", slot->endsAt.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                    {"member_code", "c00000005"}};
    AWAIT_OK(created, BookingsApi::createBooking(&_context, body));
    QVERIFY(created && created->customer);
    QCOMPARE(created->customer->name, QStringLiteral("Ana Villanueva"));
    QCOMPARE(created->memberCode, QStringLiteral("C00000005"));
    QCOMPARE(created->displayName(), QStringLiteral("Ana Villanueva"));
    // Without an amount the service's price.
    QCOMPARE(created->amount, std::optional<double>(150.0));
    // Cancelling has to come first, since deleting is refused for a booking in another state. The
    // deleted booking can then no longer be read.
    AWAIT_OK(cancelled, BookingsApi::cancelBooking(&_context, created->id));
    QCOMPARE(cancelled->status->value(), BookingStatus::cancelled);
    AWAIT_OK(deleted, BookingsApi::deleteBooking(&_context, created->id));
    QVERIFY(deleted);
    QCOMPARE(thrownBy(awaitTask(BookingsApi::getBookingById(&_context, created->id))),
             QStringLiteral("Booking not found."));
  }

  void refusedCreates_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    const QString tomorrow = bookingDemoDay(1).toString(u"yyyy-MM-dd");
    // Builds a UTC time on tomorrow's date, so "10:00:00.000" becomes that date followed by
    // T10:00:00.000Z.
    const auto at = [&](const char* time) { return (tomorrow + QStringLiteral("T") + QLatin1String(time) + QStringLiteral("Z")).toUtf8(); };
    // Relies on the three seeded bookings that fill tomorrow's 10:00.
    QTest::newRow("full slot") << QByteArray(R"({"service_id":201,"starts_at":")" + at("10:00:00.000") +
                                             R"(","ends_at":")" + at("11:00:00.000") + R"(","customer_name":"A"})")
                               << QStringLiteral("This slot is fully booked.");
    // The rows from here on use noon, which the Wednesday and Sunday windows do not offer. The
    // message about the wrong field is expected on those days as well.
    QTest::newRow("unknown member") << QByteArray(R"({"service_id":201,"starts_at":")" + at("12:00:00.000") +
                                                  R"(","ends_at":")" + at("13:00:00.000") + R"(","member_code":"X-1"})")
                                    << QStringLiteral("The selected member code is invalid.");
    QTest::newRow("no guest name") << QByteArray(R"({"service_id":201,"starts_at":")" + at("12:00:00.000") +
                                                 R"(","ends_at":")" + at("13:00:00.000") + R"("})")
                                   << QStringLiteral("The customer name field is required.");
    QTest::newRow("unknown service") << QByteArray(R"({"service_id":999,"starts_at":")" + at("12:00:00.000") +
                                                   R"(","ends_at":")" + at("13:00:00.000") + R"(","customer_name":"A"})")
                                     << QStringLiteral("The selected service is invalid.");
    // A missing start gets the same message as one that cannot be read as a date.
    QTest::newRow("no start") << QByteArray(R"({"service_id":201,"ends_at":")" + at("13:00:00.000") +
                                            R"(","customer_name":"A"})")
                              << QStringLiteral("The starts at is not a valid date.");
  }
  void refusedCreates() {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QCOMPARE(thrownBy(awaitTask(BookingsApi::createBooking(&_context, Json::parse(body.toStdString())))), message);
  }

  void memberLookup() {
    // The spaces around the code must not matter to the lookup.
    AWAIT_OK(found, BookingsApi::resolveMember(&_context, QStringLiteral("  C00000012 ")));
    QVERIFY(found);
    QCOMPARE(found->name, QStringLiteral("Hiro Watanabe"));
    QCOMPARE(thrownBy(awaitTask(BookingsApi::resolveMember(&_context, QStringLiteral("NOPE-1")))),
             QStringLiteral("Member not found"));
    // The lookup is silent.
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
  }

  void servicesAndPublicLink() {
    AWAIT_OK(services, BookingsApi::searchServicesForBooking(&_context));
    QCOMPARE(services.size(), 5);
    QCOMPARE(services.first().name, QStringLiteral("Haircut"));
    QCOMPARE(services.first().minPrice, std::optional<double>(150.0));
    AWAIT_OK(link, BookingsApi::getPublicLink(&_context));
    QVERIFY(link);
    // Just the end of the address is compared, so the test does not depend on the host and port in
    // front of it.
    QVERIFY2(link->url.endsWith(u"/book/demo-store"), qPrintable(link->url));
  }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output is
// included here, after the class it refers to.
TAVORO_TEST_MAIN(DemoServerBookingsTest)
#include "tst_demo_server_bookings.moc"
