// Bookings, availability and slots, membership plans and subscriptions, attendance and check-in,
// expenses, and the marketplace's people and payment requests.
#include <QtTest>

#include "app/config/app_config.h"
#include "records_test_util.h"
#include "shared/models/booking_models.h"
#include "test_registry.h"

using namespace tavoro;
using namespace records_test;

// Pins how the booking, membership, check-in, expense and marketplace decoders turn JSON into
// records, and which defaults and labels follow from missing, blank or oddly typed values. Most
// slots parse a literal, pass it to a static decoder and compare the fields or display methods of
// the result. Slots ending in _data fill a table, and Qt then runs the slot of the same name once
// per row. Slots share no state, so their order does not matter. The sweep over hostile values
// checks that decoding, and the labels built from it, fail with nothing but the type error.
class TestRecordsBookings : public QObject {
  Q_OBJECT

private slots:
  // Fixes two different fallbacks: a missing word gives no status at all, while an unknown word
  // gives a default one. Callers must therefore test the optional before they read its value.
  void statusWords() {
    using B = BookingStatus;
    // Letter case is ignored but the separator is not: "NO-SHOW" matches, while "no_show" and "No
    // Show" are unknown words and land on pending.
    QCOMPARE(B::fromString(QStringLiteral("No-show"))->value(), B::noShow);
    QCOMPARE(B::fromString(QStringLiteral("NO-SHOW"))->value(), B::noShow);
    QCOMPARE(B::fromString(QStringLiteral("no_show"))->value(), B::pending);
    QCOMPARE(B::fromString(QStringLiteral("No Show"))->value(), B::pending);
    QVERIFY(!B::fromString(std::nullopt));
    QCOMPARE(B(B::noShow).label(), QStringLiteral("No-show"));
    QCOMPARE(B(B::noShow).apiValue(), QStringLiteral("no-show"));
    QCOMPARE(B(B::approved).tone(), StatusTone::info);

    // The plan status comes from fromLabel, whose unknown words fall to inactive, so "expired"
    // never counts as active. Booking and expense statuses fall to pending instead.
    QCOMPARE(MembershipPlanStatus::fromLabel(QStringLiteral("ACTIVE")).value(), MembershipPlanStatus::active);
    QCOMPARE(MembershipPlanStatus::fromLabel(QStringLiteral("expired")).value(), MembershipPlanStatus::inactive);
    QCOMPARE(MembershipPlanStatus(MembershipPlanStatus::inactive).tone(), StatusTone::warning);
    QCOMPARE(ExpenseStatus::fromString(QStringLiteral("paid"))->value(), ExpenseStatus::paid);
    QCOMPARE(ExpenseStatus::fromString(QStringLiteral("void"))->value(), ExpenseStatus::pending);
    QCOMPARE(ExpenseStatus(ExpenseStatus::cancelled).tone(), StatusTone::danger);
  }

  void bookingFieldsAndNames() {
    // The customer object's name is blank, so the display name moves on to customer_name. The text
    // "500" reads as an amount, "code" fills the reference, and a service that is plain text is
    // dropped without failing the booking.
    const Booking b = Booking::fromJson(parse(R"({"code":"BK-12","status":"No-show","payment_status":"PAID",
      "customer":{"name":"   "},"customer_name":"Ana","amount":"500","starts_at":"2024-05-01 08:00:00","service":"x"})"));
    QCOMPARE(*b.reference, QStringLiteral("BK-12"));
    QCOMPARE(b.status->value(), BookingStatus::noShow);
    QVERIFY(b.isPaid() && !b.isUnpaid());
    QCOMPARE(b.displayName(), QStringLiteral("Ana"));
    QCOMPARE(*b.amount, 500.0);
    // The text carries no zone and is taken as UTC: 08:00 in the JSON is 08:00 UTC. Comparing
    // after toUTC keeps the result independent of the machine's zone.
    QCOMPARE(b.startsAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
    QVERIFY(!b.service);
    // With both keys present "reference" wins over "code". A partly paid booking counts as unpaid,
    // and a missing status stays empty rather than becoming pending.
    const Booking both = Booking::fromJson(parse(R"({"reference":"R-1","code":"BK-12","payment_status":"partially paid"})"));
    QCOMPARE(*both.reference, QStringLiteral("R-1"));
    QVERIFY(both.isUnpaid());
    QVERIFY(!both.status);
    QCOMPARE(both.displayName(), QStringLiteral("Guest"));
    // Trimming decides only whether a name is blank; the name itself is returned with its spaces.
    QCOMPARE(Booking::fromJson(parse(R"({"customer":{"name":" Ben "}})")).displayName(), QStringLiteral(" Ben "));
    // A number as the customer's name fails the whole booking, unlike the text service above,
    // which is merely left out.
    QVERIFY(failsWithTypeError([] { Booking::fromJson(parse(R"({"customer":{"name":5}})")); }));
  }

  // Column names and types must match the QFETCH calls in the slot below, and each row must supply
  // its values in this order.
  void availabilityWindows_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("range");
    // A missing day reads as day 0, Sunday. Missing times become empty texts, which leaves just
    // the separator with its spaces.
    QTest::newRow("defaults") << R"({})" << true << "Sunday" << " – ";
    QTest::newRow("inactive") << R"({"is_active":false,"day_of_week":"3"})" << false << "Wednesday" << " – ";
    // Only a JSON false switches the window off; the text "false" leaves it active. Day 7 lies
    // outside 0 to 6, so the title is a question mark.
    QTest::newRow("text false stays active") << R"({"is_active":"false","day_of_week":7})" << true << "?" << " – ";
    // The label is trimmed and replaces the day name, which would be Monday here. 17:30 becomes
    // 5:30 PM, with no leading zero on the hour.
    QTest::newRow("label wins") << R"({"label":" Morning ","day_of_week":1,"start_time":"09:00","end_time":"17:30"})"
                                << true << "Morning" << "9:00 AM – 5:30 PM";
    // The two edges of the 12-hour clock: hour 0 prints as 12 AM and hour 12 stays 12 PM.
    QTest::newRow("midnight and noon") << R"({"start_time":"00:15","end_time":"12:00"})" << true << "Sunday" << "12:15 AM – 12:00 PM";
    QTest::newRow("seconds kept as text") << R"({"start_time":"09:00:00","end_time":"17:30:00"})" << true << "Sunday"
                                          << "09:00:00 – 17:30:00";
  }
  void availabilityWindows() {
    QFETCH(QString, json);
    QFETCH(bool, active);
    QFETCH(QString, title);
    QFETCH(QString, range);
    const auto a = BookingAvailability::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(a.isActive, active);
    QCOMPARE(a.titleLabel(), title);
    QCOMPARE(a.timeRangeLabel(), range);
  }

  void slotsAndPublicLink() {
    // Bad input falls to defaults here instead of failing: the unreadable ends_at and the missing
    // starts_at both become the epoch. Capacity 10.0 is a fraction type and gives 0, while the
    // text "4" reads as 4, and the text "true" does not make the slot available.
    const auto s = BookingSlot::fromJson(parse(R"({"capacity":10.0,"remaining":"4","ends_at":"nope","is_available":"true"})"));
    QCOMPARE(s.startsAt.toSecsSinceEpoch(), qint64(0));
    QCOMPARE(s.endsAt.toSecsSinceEpoch(), qint64(0));
    QCOMPARE(s.capacity, qint64(0));
    QCOMPARE(s.remaining, qint64(4));
    QVERIFY(!s.isAvailable);
    // Company time (+08:00 by default), whatever the machine's zone.
    const auto timed = BookingSlot::fromJson(parse(R"({"starts_at":"2024-05-01T01:00:00Z","ends_at":"2024-05-01T02:30:00Z"})"));
    // 01:00 UTC plus eight hours is 09:00, and 02:30 becomes 10:30. Slot times keep the leading
    // zero that availability windows drop.
    QCOMPARE(timed.timeRange(), QStringLiteral("09:00 AM – 10:30 AM"));
    // An answer that is a list yields no link rather than a type error, so callers check the
    // optional first.
    QVERIFY(!BookingPublicLink::fromAnswer(parse("[]")));
    QVERIFY(BookingPublicLink::fromAnswer(parse(R"({"booking_path":"/book/abc","api_key":"k"})"))->url.endsWith("/book/abc"));
  }

  void membershipPlans() {
    // A price that does not read fails the plan: it is never shown as ₱0.00.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, MembershipPlan::fromJson(parse(R"({"price":"1,500"})")));
    // The peso sign stands for the exact code "PHP" and for a missing currency. Another text is
    // printed as it came, which is why lower-case "php" further down appears as a prefix.
    QCOMPARE(MembershipPlan::fromJson(parse(R"({"price":1500,"currency":"PHP"})")).priceLabel(), QStringLiteral("₱1500.00"));
    QCOMPARE(MembershipPlan::fromJson(parse(R"({"price":1500})")).priceLabel(), QStringLiteral("₱1500.00"));
    // The picture goes through the product address rule.
    QCOMPARE(MembershipPlan::fromJson(parse("{\"image\":\"https:\/\/cdn.example\/a.png\"}")).completeThumbnailUrl(),
             QStringLiteral("https:") + QStringLiteral("//cdn.example/a.png"));
    // A path that starts with a slash gets the server origin in front, while the full address
    // above keeps its own host.
    QCOMPARE(MembershipPlan::fromJson(parse("{\"image\":\"/uploads/a.png\"}")).completeThumbnailUrl(),
             AppConfig::serverOrigin() + QStringLiteral("/uploads/a.png"));
    QCOMPARE(MembershipPlan::fromJson(parse(R"({"price":1500,"currency":"php"})")).priceLabel(), QStringLiteral("php1500.00"));
    QCOMPARE(MembershipPlan::fromJson(parse(R"({"price":"12.5","currency":"USD"})")).priceLabel(), QStringLiteral("USD12.50"));
    // Known intervals match in any letter case, an unknown one is shown unchanged, and a missing
    // one gives the generic label.
    QCOMPARE(MembershipPlan::fromJson(parse(R"({"billing_interval":"ONE_TIME"})")).billingLabel(), QStringLiteral("One-time"));
    QCOMPARE(MembershipPlan::fromJson(parse(R"({"billing_interval":"quarterly"})")).billingLabel(), QStringLiteral("quarterly"));
    QCOMPARE(MembershipPlan::fromJson(parse("{}")).billingLabel(), QStringLiteral("Membership plan"));
    // Whole-number text is accepted, but 30.0 is not an integer in JSON terms and leaves the
    // duration empty.
    QCOMPARE(*MembershipPlan::fromJson(parse(R"({"duration_days":"30"})")).durationDays, qint64(30));
    QVERIFY(!MembershipPlan::fromJson(parse(R"({"duration_days":30.0})")).durationDays);

    // The number 3 among the items is skipped, so two items remain and index 1 is the third JSON
    // element. The numeric id becomes text, and "1" reads as true for is_membership.
    const auto plan = MembershipPlan::fromJson(parse(R"({"id":12,"name":"  ","is_membership":"1",
      "items":[{"name":"Yoga","quantity":"4","product":{"name":" Yoga Pass ","variant_name":"Monthly"}},3,{"is_unlimited":true}]})"));
    QCOMPARE(plan.id, QStringLiteral("12"));
    QCOMPARE(plan.displayName(), QStringLiteral("Unnamed plan"));
    QCOMPARE(plan.isMembership, std::optional<bool>(true));
    QVERIFY(!plan.isUnlimitedSessions);
    QCOMPARE(plan.items->size(), size_t(2));
    QCOMPARE(plan.items->at(0).product->displayLabel(), QStringLiteral("Yoga Pass — Monthly"));
    QVERIFY(plan.items->at(1).isUnlimited);
    // A missing list stays empty as an optional, which differs from a list with no entries. An
    // object in place of the list fails the plan, though a bad element inside a list is only
    // skipped.
    QVERIFY(!MembershipPlan::fromJson(parse("{}")).items);
    QVERIFY(failsWithTypeError([] { MembershipPlan::fromJson(parse(R"({"items":{"name":"x"}})")); }));
  }

  void checkIn() {
    // The subscription is read from the same flat object as the session counts, so the top-level
    // id 5 becomes its id.
    const auto option = MemberCheckInOption::fromJson(parse(R"({"id":5,"status":"active","sessions_limit":10,"sessions_used":3,"sessions_remaining":5})"));
    QCOMPARE(option.subscription.id.toText(), QStringLiteral("5"));
    // The count sent by the server wins over arithmetic: 10 - 3 would be 7, yet 5 is shown.
    // Without sessions_remaining the label computes the 7 itself, as the next check shows.
    QCOMPARE(option.sessionLabel(), QStringLiteral("3 / 10 sessions used · 5 left"));
    QCOMPARE(MemberCheckInOption::fromJson(parse(R"({"sessions_limit":10,"sessions_used":3})")).sessionLabel(),
             QStringLiteral("3 / 10 sessions used · 7 left"));
    QCOMPARE(MemberCheckInOption::fromJson(parse("{}")).sessionLabel(), QStringLiteral("Unlimited sessions"));
    QCOMPARE(MemberCheckInOption::fromJson(parse(R"({"sessions_limit":2})")).sessionsUsed, qint64(0));

    // Of four entries two survive: id 2 carries a JSON false and "x" is no object. The text "no"
    // is not a JSON false, so id 3 stays and moves to index 1.
    const auto resolved = MemberCheckInResolveResult::fromJson(parse(R"({"customer":{"name":"Ana"},
      "subscriptions":[{"id":1},{"id":2,"is_selectable":false},"x",{"id":3,"is_selectable":"no"}]})"));
    QCOMPARE(resolved.subscriptions.size(), size_t(2));
    QCOMPARE(resolved.subscriptions[1].subscription.id.toText(), QStringLiteral("3"));
    // A missing subscription list means no choices, but a list of the wrong type or a missing
    // customer fails the result.
    QVERIFY(MemberCheckInResolveResult::fromJson(parse(R"({"customer":{}})")).subscriptions.empty());
    QVERIFY(failsWithTypeError([] { MemberCheckInResolveResult::fromJson(parse(R"({"customer":{},"subscriptions":{}})")); }));
    QVERIFY(failsWithTypeError([] { MemberCheckInResolveResult::fromJson(parse(R"({"subscriptions":[]})")); }));

    const auto result = MemberCheckInResult::fromJson(parse(R"({"attendance":{"id":9,"attended_at":"2024-05-01T00:00:00Z",
      "recorded_by":{"last_name":"Cruz"},"subscription":{"plan":{"name":"Gold"}}},"customer":{"name":"Ana"},"sessions_used":"2"})"));
    QCOMPARE(result.attendance.recordedBy->fullName(), QStringLiteral("Cruz"));
    QCOMPARE(*result.attendance.subscription->plan->name, QStringLiteral("Gold"));
    QCOMPARE(*result.sessionsUsed, qint64(2));
    // Customer and attendance are both required and must be objects: leaving one out, sending text
    // or sending null ends in the type error.
    QVERIFY(failsWithTypeError([] { MemberCheckInResult::fromJson(parse(R"({"customer":{}})")); }));
    QVERIFY(failsWithTypeError([] { MemberCheckInResult::fromJson(parse(R"({"customer":{},"attendance":"x"})")); }));
    QVERIFY(failsWithTypeError([] { MemberCheckInResult::fromJson(parse(R"({"customer":null,"attendance":{}})")); }));
  }

  void expenses() {
    // This flag reads loosely, taking "Yes" as true and 0 as false. A word it does not know gives
    // no value, so unknown stays distinct from false.
    QCOMPARE(Expense::fromJson(parse(R"({"is_recurring":"Yes"})")).isRecurring, std::optional<bool>(true));
    QCOMPARE(Expense::fromJson(parse(R"({"is_recurring":0})")).isRecurring, std::optional<bool>(false));
    QVERIFY(!Expense::fromJson(parse(R"({"is_recurring":"sometimes"})")).isRecurring);
    // A null amount means none was given, whereas text that is no number fails the expense, so a
    // bad figure is not mistaken for a missing one.
    const auto e = Expense::fromJson(parse(R"({"status":"PAID","amount":null,"expense_date":"2024-05-01"})"));
    QCOMPARE(e.status->value(), ExpenseStatus::paid);
    QVERIFY(!e.amount);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, Expense::fromJson(parse(R"({"amount":"x"})")));
    QVERIFY(e.expenseDate);
    QVERIFY(!Expense::fromJson(parse("{}")).status);
  }

  void marketplacePeople() {
    QCOMPARE(OrvelUser::fromJson(parse(R"({"email":"a@x.ph"})")).displayName(), QStringLiteral("a@x.ph"));
    QCOMPARE(OrvelUser::fromJson(parse(R"({"name":" "})")).displayName(), QStringLiteral("Orvel user"));
    // Without a name the detail holds the email alone and omits the username. With a name, as in
    // the next check, the handle and phone are joined by a dot.
    QCOMPARE(*OrvelUser::fromJson(parse(R"({"username":"ana","email":"a@x.ph"})")).detail(), QStringLiteral("a@x.ph"));
    QCOMPARE(*OrvelUser::fromJson(parse(R"({"name":"Ana","username":"ana","phone":"0917"})")).detail(),
             QStringLiteral("@ana · 0917"));
    QVERIFY(!OrvelUser::fromJson(parse(R"({"name":"Ana"})")).detail());
    // Equality follows the id, with 7 and "7" treated alike; the differing names do not matter.
    QCOMPARE(OrvelUser::fromJson(parse(R"({"id":7,"name":"A"})")), OrvelUser::fromJson(parse(R"({"id":"7","name":"B"})")));
    // A person sent as plain text still decodes and shows the generic name, while an order
    // reference that is no object gives none.
    QCOMPARE(OrvelPerson::fromJson(parse(R"("ana")")).displayName(), QStringLiteral("Participant"));
    QCOMPARE(OrvelPerson::fromJson(parse(R"({"username":"ana"})")).displayName(), QStringLiteral("@ana"));
    QCOMPARE(*OrvelPerson::fromJson(parse(R"({"username":"ana"})")).handle(), QStringLiteral("@ana"));
    QVERIFY(!OrvelOrderRef::fromJson(parse("5")));
    QCOMPARE(OrvelOrderRef::fromJson(parse(R"({"reference":"OR-1"})"))->id, QString());
  }

  // The state column holds an int, so the enum values are cast here and the slot casts its result
  // the same way before comparing.
  void paymentRequestStates_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("state");
    // Lower-case "paid" settles the state before the proof times are looked at. The rows with
    // "Paid" do not match that word and are decided by the proofs.
    QTest::newRow("paid whatever the proofs") << R"({"status":"paid","proof_sent_at":"2024-05-01T10:00:00Z"})" << int(OrvelPaymentState::paid);
    // The later time wins: a proof sent at 10:00 after a rejection at 09:00 is waiting again,
    // while a rejection at 11:00 in the next row overrides it.
    QTest::newRow("proof after rejection") << R"({"status":"Paid","proof_sent_at":"2024-05-01T10:00:00Z","proof_rejected_at":"2024-05-01T09:00:00Z"})"
                                          << int(OrvelPaymentState::proofSent);
    QTest::newRow("rejected later") << R"({"status":"Paid","proof_sent_at":"2024-05-01T10:00:00Z","proof_rejected_at":"2024-05-01T11:00:00Z"})"
                                    << int(OrvelPaymentState::proofRejected);
    QTest::newRow("no proof") << R"({"status":"Paid"})" << int(OrvelPaymentState::requested);
    QTest::newRow("expired") << R"({"status":"expired"})" << int(OrvelPaymentState::expired);
  }
  void paymentRequestStates() {
    QFETCH(QString, json);
    QFETCH(int, state);
    // The result is dereferenced without a check, so each row's JSON must be an object.
    QCOMPARE(int(OrvelPaymentRequest::fromJson(Json::parse(json.toStdString()))->state().value()), state);
  }

  void hostileValuesNeverEscapeTheTypeError() {
    // The sweep replaces only values whose keys are in the sample. A field added to the decoder is
    // covered here once its key is added too.
    const Json booking = parse(R"({"id":1,"code":"B","status":"pending","customer":{"name":"A"},"service":{"name":"S"},
      "payment_status":"paid","starts_at":"2024-05-01"})");
    // The display name is built inside the callback so that an exception from a label is caught as
    // well. An empty result means no mutation escaped.
    QCOMPARE(firstEscapingMutation(booking, [](const Json& j) { Booking::fromJson(j).displayName(); }), QString());
    const Json window = parse(R"({"label":"L","day_of_week":1,"start_time":"09:00","is_active":true,"starts_at":"2024-05-01"})");
    QCOMPARE(firstEscapingMutation(window, [](const Json& j) {
      BookingAvailability::fromJson(j).timeRangeLabel();
      BookingSlot::fromJson(j).timeRange();
    }), QString());
    // One sample feeds two decoders: the result reads "attendance", the resolver reads
    // "subscriptions", and both need "customer".
    const Json checkIn = parse(R"({"attendance":{"id":1,"customer":{"id":1},"store":{"id":1},"recorded_by":{"first_name":"A"},
      "subscription":{"plan":{"items":[{"product":{"name":"P"}}],"product":{"name":"P"}}}},
      "customer":{"id":1},"subscription":{"plan":{"price":1}},"sessions_used":1,"subscriptions":[{"sessions_limit":2}]})");
    QCOMPARE(firstEscapingMutation(checkIn, [](const Json& j) {
      MemberCheckInResult::fromJson(j);
      for (const auto& o : MemberCheckInResolveResult::fromJson(j).subscriptions) o.sessionLabel();
    }), QString());
    const Json orvel = parse(R"({"id":"1","name":"A","username":"a","status":"paid","proof_sent_at":"2024-05-01","is_recurring":"yes"})");
    QCOMPARE(firstEscapingMutation(orvel, [](const Json& j) {
      OrvelUser::fromJson(j).detail();
      OrvelPerson::fromJson(j).displayName();
      if (auto r = OrvelPaymentRequest::fromJson(j)) r->state();
      OrvelOrderRef::fromJson(j);
      Expense::fromJson(j);
    }), QString());
  }

  void paymentRequestShape() {
    QVERIFY(!OrvelPaymentRequest::fromJson(parse("[]")));
    // With no status key the status is "requested", yet the state is rejected because a rejection
    // time exists with no sent proof after it. The status field alone therefore does not tell the
    // state.
    const auto r = OrvelPaymentRequest::fromJson(parse(R"({"amount":"250","proof_rejected_at":"2024-05-01T11:00:00Z"})"));
    QCOMPARE(r->status, QStringLiteral("requested"));
    QCOMPARE(*r->amount, 250.0);
    QVERIFY(r->isProofRejected() && !r->isProofWaiting());
    QCOMPARE(r->state().label(), QStringLiteral("Proof rejected"));
  }
};

// The moc include must stay below the class: Q_OBJECT is used in a .cpp file, and the generated
// code that lets Qt call the slots by name needs the full class definition.
TAVORO_TEST_GUILESS_MAIN(TestRecordsBookings)
#include "tst_records_bookings.moc"
