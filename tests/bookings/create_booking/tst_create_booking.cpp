// The booking form: the create bodies and the save's checks on the controller, then the dialog and
// the page against the fake server, signed in as an admin of store 7 (company time +08:00): the
// services asked once and a price filling a blank amount, a day's slots (only the available ones)
// and a late answer for an older day, the member lookup, the guest and member creates read from
// the recorded body, a refused create keeping the form, one create per click, the page popping
// true, a create taken without its booking never offered again, and pictures of both.
#include "create_booking_test_env.h"

#include "screens/admin/bookings/bookings_api.h"
#include "app/services/theme_service.h"
#include "shared/helpers/text_helper.h"
#include "support/await_task.h"
#include "support/screenshots.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_field_row.h"
#include "test_registry.h"

#include <QLabel>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using Mode = CreateBookingFormController::CustomerMode;

// Does no null check of its own, so callers check the dialog first.
QAbstractButton* bkcSubmit(CreateBookingModal* dialog) { return dialog->dialogFooter()->primaryButton(); }

// Counts from today in company time, not the machine's date. Near midnight the two can differ by a
// day, and the picked day would no longer match the one the form works with.
QDate bkcDay(int days) { return TextHelper::companyNow().date().addDays(days); }

// Fills the controller as the row says: the service's JSON, a slot starting at `start`, the mode
// and the typed texts.
void bkcFill(CreateBookingFormController& c, const QByteArray& service, const QByteArray& start, Mode mode,
             const QStringList& texts) {
  // The service goes in before the amount: choosing a priced service fills a blank amount, so the
  // row's own text has to be set after it.
  c.chooseService(Product::fromJson(Json::parse(service.toStdString())));
  // Only the start varies by row. The end is fixed, which is why every expected body ends with
  // 02:00:00.000Z.
  c.chooseSlot(BookingSlot::fromJson(Json{{"starts_at", start.toStdString()},
                                          {"ends_at", "2025-03-10T02:00:00Z"},
                                          {"capacity", 5},
                                          {"remaining", 2},
                                          {"is_available", true}}));
  // QStringList::value() gives an empty string past the end of the list, so a row with fewer than
  // six texts reads as blanks instead of asserting.
  c.setMemberCode(texts.value(0));
  c.setGuestName(texts.value(1));
  c.setGuestEmail(texts.value(2));
  c.setGuestPhone(texts.value(3));
  c.setNotes(texts.value(4));
  c.setAmount(texts.value(5));
  // Both customers' texts are filled whatever the mode, so the body shows whether the other mode's
  // values leak into it.
  c.setMode(mode);
}

// Picks the first offered slot of `day` in the dialog's fields.
bool bkcPickDayAndSlot(CreateBookingFields* f, QDate day) {
  if (!bkcPickDay(f->dateField(), day)) return false;
  // The slots arrive asynchronously after the day is picked, and picking while the list still
  // loads would find no option. Gives up with false when qWaitFor times out.
  if (!QTest::qWaitFor([&] { return !f->slotField()->isVisible() || !f->slotField()->desktopSelect()->isLoading(); }))
    return false;
  // The label is in company time: a slot from 01:00Z to 02:00Z reads 09:00 AM to 10:00 AM at
  // +08:00. Callers need a server answer that holds this slot for the day.
  return bkcPick(f->slotField(), QStringLiteral("09:00 AM – 10:00 AM"));
}

}  // namespace

// Qt runs each private slot as a test, and a slot ending in _data supplies the rows for the one it
// is named after. The tests that talk to a server build their own BkcEnv, so recorded requests and
// replies don't carry over between them.
class TstCreateBooking : public QObject {
  Q_OBJECT

 private slots:
  // Qt calls this after every test function and every data row. The history is reached through a
  // static call, so without this a toast from one row could satisfy or break a check in the next.
  void cleanup() { Toaster::clearHistory(); }

  // The body in the server's key order: UTC times with milliseconds, the service id as
  // received, blanks left out, the amount to cents, only the current mode's customer keys.
  void bodies_data() {
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<QByteArray>("start");
    // The mode travels as an int and is cast back to Mode in bodies().
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");  // code, name, e-mail, phone, notes, amount
    QTest::addColumn<QByteArray>("body");
    const QByteArray massage = R"({"id":3,"name":"Massage"})";
    // Covers the conversions together: 09:00 at +08:00 becomes 01:00Z, each text loses its outer
    // spaces, and " 150 " becomes the number 150.0. The code M-1 is filled in but stays out,
    // because the mode is guest.
    QTest::newRow("guest with everything")
        << massage << QByteArray("2025-03-10T09:00:00+08:00") << int(Mode::guest)
        << QStringList{"M-1", " Ana Cruz ", " ana@example.com ", " 0917 ", " Window seat ", " 150 "}
        << QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                      R"("service_id":3,"notes":"Window seat","amount":150.0,"customer_name":"Ana Cruz",)"
                      R"("customer_email":"ana@example.com","customer_phone":"0917"})");
    // Text of spaces alone counts as blank, just like an empty one. A blank value drops its key
    // altogether; it is not sent as null or "".
    QTest::newRow("guest, blanks left out")
        << massage << QByteArray("2025-03-10T01:00:00Z") << int(Mode::guest)
        << QStringList{"", "Ana", "  ", "", "   ", "  "}
        << QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                      R"("service_id":3,"customer_name":"Ana"})");
    // A text id stays a JSON string, where the number 3 in the other rows stays a number. The
    // member code is trimmed to M-1.
    QTest::newRow("member, text service id, guest texts not sent")
        << QByteArray(R"({"id":"sv-9","name":"Facial"})") << QByteArray("2025-03-10T01:00:00Z") << int(Mode::member)
        << QStringList{" M-1 ", "Ana", "ana@example.com", "0917", "", ""}
        << QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                      R"("service_id":"sv-9","member_code":"M-1"})");
    // 12.346 is 1234.6 cents, which rounds to 1235 and is sent as 12.35.
    QTest::newRow("amount to cents")
        << massage << QByteArray("2025-03-10T01:00:00Z") << int(Mode::member)
        << QStringList{"M-1", "", "", "", "", "12.346"}
        << QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                      R"("service_id":3,"amount":12.35,"member_code":"M-1"})");
    // 99.999 is 9999.9 cents, which rounds to 10000. The carry passes the decimal point and the
    // value is still written as 100.0, not 100.
    QTest::newRow("amount rounding up to a whole")
        << massage << QByteArray("2025-03-10T01:00:00Z") << int(Mode::member)
        << QStringList{"M-1", "", "", "", "", "99.999"}
        << QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                      R"("service_id":3,"amount":100.0,"member_code":"M-1"})");
  }
  void bodies() {
    QFETCH(QByteArray, service);
    QFETCH(QByteArray, start);
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, body);
    CreateBookingFormController c;
    bkcFill(c, service, start, Mode(mode), texts);
    // Compares the dumped bytes, not parsed JSON, so key order and number format count too: 150 in
    // place of 150.0 would fail.
    QCOMPARE(QByteArray::fromStdString(c.bookingBody().dump()), body);
  }

  // The save's checks in order; each stops the save with its message and sends nothing.
  void saveChecksInOrder_data() {
    // The stage says how far the form is filled before the save. An empty text in one of the other
    // columns means that message must be absent.
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("memberMessage");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("amountError");
    QTest::newRow("no service") << "none" << "Please select a service" << "" << "" << "";
    QTest::newRow("no date") << "service" << "Please select a date and time slot" << "" << "" << "";
    // The day's slots are loaded but none is picked. The message is the same as for a missing
    // date, so this row differs from the one above only in how far the form got.
    QTest::newRow("no slot") << "date" << "Please select a date and time slot" << "" << "" << "";
    QTest::newRow("member not looked up") << "member" << "" << "Please look up a valid member first" << "" << "";
    QTest::newRow("guest without a name") << "guest" << "" << "" << "Name is required" << "";
    // The text starts with a valid number. It has to be refused as a whole, not read as 12.
    QTest::newRow("amount not a number") << "amount" << "" << "" << "" << "Enter a valid amount";
    QTest::newRow("amount not finite") << "infinite" << "" << "" << "" << "Enter a valid amount";
  }
  void saveChecksInOrder() {
    QFETCH(QString, stage);
    QFETCH(QString, toast);
    QFETCH(QString, memberMessage);
    QFETCH(QString, nameError);
    QFETCH(QString, amountError);
    BkcEnv env;
    // The server would accept a create here, so a save that slipped past its check shows up as a
    // recorded request and a true result.
    env.server.on("POST", kBkcBase).reply(201, bkcCreatedReply());
    CreateBookingFormController c;
    QObject context;
    // This service has no price, so choosing it leaves the amount blank.
    if (stage != "none") c.chooseService(Product::fromJson(Json{{"id", 3}, {"name", "Massage"}}));
    // Waits for the load to finish, because the next line takes the first available slot and
    // first() must not be called on an empty list.
    if (stage != "none" && stage != "service") QVERIFY(awaitTask(c.chooseDate(&context, bkcDay(2))).finished);
    if (stage != "none" && stage != "service" && stage != "date") c.chooseSlot(c._availableSlots().first());
    // A code is present at every stage but never looked up. The "member" row therefore stops at
    // the missing lookup, not at a blank code.
    c.setMemberCode(QStringLiteral("M-1"));
    // The amount rows go through guest mode with a name because that satisfies the customer checks
    // without a lookup, leaving the amount as the only thing wrong.
    if (stage == "guest" || stage == "amount" || stage == "infinite") c.setMode(Mode::guest);
    if (stage == "amount" || stage == "infinite") c.setGuestName(QStringLiteral("Ana"));
    c.setAmount(stage == "amount" ? QStringLiteral("12abc") : stage == "infinite" ? QStringLiteral("inf") : QString());
    // Drops whatever the setup above reported, so the list compared below holds only what the save
    // said.
    env.messages.clear();
    const auto saved = awaitTask(c.save(&context));
    // The save has to finish, return a value and return false. The order matters, since the value
    // is dereferenced last.
    QVERIFY(saved.finished && saved.value && !*saved.value);
    // Compares the whole list, so a second message next to the expected one fails, as does a toast
    // where the message belongs beside a field.
    QCOMPARE(env.messages, toast.isEmpty() ? QStringList() : QStringList{toast});
    // A missing message becomes an empty string, matching the blank columns. Each row thereby also
    // proves that the other two places show nothing.
    QCOMPARE(c.memberMessage().value_or(QString()), memberMessage);
    QCOMPARE(c.nameError().value_or(QString()), nameError);
    QCOMPARE(c.amountError().value_or(QString()), amountError);
    QVERIFY(env.creates().isEmpty());
    // A stopped save must also drop the saving state, or the form would count as busy and refuse
    // the next attempt.
    QVERIFY(!c.isSaving());
  }

  // The services are asked once when the dialog opens, offered with their prices; a priced
  // service fills a blank amount, later picks and a clear keep it.
  void servicesOnceAndTheAmountFill() {
    BkcEnv env;
    // Two levels of optional: the outer one stays empty while the dialog is open, the inner one
    // holds the created booking once it has answered.
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    // Compared without a retry, so the request must already be out when bkcOpenDialog returns.
    QCOMPARE(env.sent("POST", kBkcServicesPath).size(), 1);
    QCOMPARE(env.sent("POST", kBkcServicesPath).first().json(),
             Json::parse(R"({"keyword":"","page":1,"limit":100,"filters":{"status":"Active"}})"));
    // Consultation has no price, so its entry carries no amount. The last part of this test relies
    // on that.
    QCOMPARE(bkcOffered(f->serviceField()),
             (QStringList{QStringLiteral("Massage, ₱ 150.00"), QStringLiteral("Facial, ₱ 200.50"),
                          QStringLiteral("Consultation")}));
    // The fill only applies to a blank amount, so this has to hold before the first pick.
    QVERIFY(f->amountField()->text().isEmpty());
    QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Massage")));
    QTRY_COMPARE(f->amountField()->text(), QStringLiteral("150.00"));
    QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Facial")));
    // A retrying compare would pass at once, because 150.00 is already there. The pause gives a
    // wrong change to 200.50 time to appear.
    QTest::qWait(20);
    QCOMPARE(f->amountField()->text(), QStringLiteral("150.00"));
    dialog->controller()->chooseService(std::nullopt);
    QCOMPARE(f->amountField()->text(), QStringLiteral("150.00"));
    // A single space still counts as blank, so a price could fill it. Consultation has none to
    // offer, and the field must keep the space instead of being reset.
    bkcRetype(f->amountField(), QStringLiteral(" "));
    QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Consultation")));
    QTest::qWait(20);
    QCOMPARE(f->amountField()->text(), QStringLiteral(" "));
    // Three picks and a clear later, the count is still one: the choices work from the list
    // already loaded.
    QCOMPARE(env.sent("POST", kBkcServicesPath).size(), 1);
  }

  // A day asks for its own slots; only available ones are offered with what remains; a new day
  // clears the picked slot.
  void aDayLoadsItsSlots() {
    BkcEnv env;
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    QCOMPARE(f->slotField()->desktopSelect()->hint(), QStringLiteral("Select a date first"));
    const QDate day = bkcDay(3);
    QVERIFY(bkcPickDay(f->dateField(), day));
    QTRY_COMPARE(env.sent("GET", kBkcSlotsPath).size(), 1);
    // The day is sent as a plain company date, with no time or zone.
    QCOMPARE(env.sent("GET", kBkcSlotsPath).first().query, "date=" + day.toString("yyyy-MM-dd").toUtf8());
    QTRY_VERIFY(!dialog->controller()->isLoadingSlots());
    QCOMPARE(f->slotField()->desktopSelect()->hint(), QStringLiteral("Select available slot"));
    // Only two slots are listed, each in company time: 03:30Z to 04:30Z would read 11:30 AM to
    // 12:30 PM.
    QCOMPARE(bkcOffered(f->slotField()), (QStringList{QStringLiteral("09:00 AM – 10:00 AM, 2 of 5 remaining"),
                                                      QStringLiteral("11:30 AM – 12:30 PM, 3 of 3 remaining")}));
    QVERIFY(bkcPick(f->slotField(), QStringLiteral("11:30 AM – 12:30 PM")));
    // Proves a slot was really chosen; without this the check that a new day clears it could pass
    // on a slot that was never set.
    QVERIFY(dialog->controller()->chosenSlot());
    // The next day gets one slot, full (0 of 1) and marked unavailable, so nothing may be offered.
    env.server.on("GET", kBkcSlotsPath)
        .reply(200, Json{{"data", Json::array({bkcSlot("2025-03-11T01:00:00Z", "2025-03-11T02:00:00Z", 1, 0, false)})}});
    QVERIFY(bkcPickDay(f->dateField(), day.addDays(1)));
    // Checked before waiting for the new answer: the old slot must go with the day change itself,
    // otherwise a save in between could book a time from the previous day.
    QVERIFY(!dialog->controller()->chosenSlot());
    QTRY_VERIFY(!dialog->controller()->isLoadingSlots());
    // The field must be empty as well as the controller, so the form doesn't show a slot it no
    // longer holds.
    QVERIFY(!f->slotField()->value());
    QCOMPARE(bkcOffered(f->slotField()), QStringList());
  }

  // An answer for a day that is no longer picked is dropped: the later day's slots stay.
  void aLateAnswerForAnOlderDayIsDropped() {
    BkcEnv env;
    const QDate first = bkcDay(2);
    const QDate second = bkcDay(5);
    // The answer depends on the requested date, so the offered text tells which one is on screen:
    // the older day's slot would read 01:00 PM with 4 of 4 remaining, the newer one 09:00 AM with
    // 2 of 5.
    env.server.on("GET", kBkcSlotsPath)
        .respond([first](const RecordedRequest& request) -> std::pair<int, Json> {
          const bool old = request.query.contains(first.toString("yyyy-MM-dd").toUtf8());
          return {200, Json{{"data", Json::array({old ? bkcSlot("2025-03-10T05:00:00Z", "2025-03-10T06:00:00Z", 4, 4, true)
                                                      : bkcSlot("2025-03-10T01:00:00Z", "2025-03-10T02:00:00Z", 5, 2, true)})}}};
        })
        .delay(std::chrono::milliseconds(500));
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    QVERIFY(bkcPickDay(f->dateField(), first));
    // The first request must have reached the server before the delay is lifted below, or it could
    // be answered at once and nothing would arrive late.
    QTRY_COMPARE(env.sent("GET", kBkcSlotsPath).size(), 1);
    env.server.on("GET", kBkcSlotsPath).delay(std::chrono::milliseconds(0));
    QVERIFY(bkcPickDay(f->dateField(), second));
    QTRY_COMPARE(env.sent("GET", kBkcSlotsPath).size(), 2);
    QTRY_VERIFY(!dialog->controller()->isLoadingSlots());
    // Longer than the 500 ms delay, so the older day's answer has had time to come in before the
    // checks. Without this pause they could pass simply because it was still on its way.
    QTest::qWait(700);
    QCOMPARE(dialog->controller()->date(), std::optional<QDate>(second));
    QCOMPARE(bkcOffered(f->slotField()), QStringList{QStringLiteral("09:00 AM – 10:00 AM, 2 of 5 remaining")});
  }

  // The lookup: found shows the member's card; not found and a failure show the message under
  // the code without a toast; an empty code sends nothing. Enter runs it as "Look up" does.
  void memberLookup_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("status");  // 0: no request expected
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("card");
    QTest::addColumn<bool>("enter");
    QTest::newRow("found") << " M-1 " << 200 << "" << QStringList{"Ana Cruz", "ana@example.com", "0917"} << false;
    QTest::newRow("found by Enter") << "M-1" << 200 << "" << QStringList{"Ana Cruz", "ana@example.com", "0917"} << true;
    QTest::newRow("not found") << "M-404" << 404 << "Member not found for this code" << QStringList() << false;
    // A server failure reads the same as an unknown code, and the server's own "Member missing"
    // text is not shown.
    QTest::newRow("server down") << "M-1" << 500 << "Member not found for this code" << QStringList() << false;
    QTest::newRow("empty code") << "   " << 0 << "Enter a member code" << QStringList() << false;
  }
  void memberLookup() {
    QFETCH(QString, code);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QStringList, card);
    QFETCH(bool, enter);
    BkcEnv env;
    const Json found{{"data", Json{{"customer", Json{{"id", 5}, {"name", "Ana Cruz"}, {"email", "ana@example.com"}, {"phone", "0917"}}}}}};
    // The route also answers in the row that expects no request, so an unwanted lookup would be
    // recorded and caught further down.
    env.server.on("POST", kBkcMemberPath).reply(status == 0 ? 200 : status, status == 200 ? found : Json{{"message", "Member missing"}});
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    bkcType(f->memberCodeField(), code);
    // The key goes to the inner line edit, the widget that takes the typing, not to the field
    // around it.
    if (enter) QTest::keyClick(f->memberCodeField()->lineEdit(), Qt::Key_Return);
    else QTest::mouseClick(f->lookUpButton(), Qt::LeftButton);
    if (status != 0) QTRY_COMPARE(env.sent("POST", kBkcMemberPath).size(), 1);
    QTRY_VERIFY(!dialog->controller()->isLookingUp());
    // Gives the widgets time to follow the controller, and a stray request or toast time to show
    // up before the checks for their absence.
    QTest::qWait(30);
    if (status == 0) QVERIFY(env.sent("POST", kBkcMemberPath).isEmpty());
    else QCOMPARE(env.sent("POST", kBkcMemberPath).first().json(), (Json{{"member_code", code.trimmed().toStdString()}}));
    // In each row exactly one of message and card is expected, so this check and the card's below
    // also rule out both being shown together.
    QCOMPARE(f->memberMessage()->isVisible(), !message.isEmpty());
    QCOMPARE(f->memberMessage()->text(), message);
    QCOMPARE(f->memberCard()->isVisible(), !card.isEmpty());
    if (!card.isEmpty()) {
      QCOMPARE(f->memberCard()->nameLabel()->text(), card.at(0));
      QCOMPARE(f->memberCard()->emailLabel()->text(), card.at(1));
      QCOMPARE(f->memberCard()->phoneLabel()->text(), card.at(2));
    }
    QCOMPARE(env.toasts(), QStringList());
    QVERIFY(env.creates().isEmpty());
  }

  // A code edited after its lookup asks for a new one: the shown member and the sent code never
  // differ. A lookup of the new code books that code; the body is read from the server.
  void anEditedCodeAsksForANewLookup() {
    BkcEnv env;
    env.server.on("POST", kBkcMemberPath).reply(200, Json{{"data", Json{{"customer", Json{{"id", 5}, {"name", "Ana"}}}}}});
    env.server.on("POST", kBkcBase).reply(201, bkcCreatedReply());
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Massage")));
    QVERIFY(bkcPickDayAndSlot(f, bkcDay(1)));
    bkcType(f->memberCodeField(), QStringLiteral("M-1"));
    QTest::mouseClick(f->lookUpButton(), Qt::LeftButton);
    QTRY_VERIFY(f->memberCard()->isVisible());
    // bkcType adds to the text already there, so the code becomes M-12, as the sent body shows.
    // bkcRetype replaces the text instead.
    bkcType(f->memberCodeField(), QStringLiteral("2"));
    // The edit alone does not hide the card. What protects the booking is the save, which refuses
    // a code that differs from the one looked up.
    QVERIFY(f->memberCard()->isVisible());
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(f->memberMessage()->text(), QStringLiteral("Please look up a valid member first"));
    // Leaves time for a wrongly sent create to reach the server before its absence is checked.
    QTest::qWait(50);
    QVERIFY(env.creates().isEmpty());
    QTest::mouseClick(f->lookUpButton(), Qt::LeftButton);
    QTRY_COMPARE(env.sent("POST", kBkcMemberPath).size(), 2);
    QTRY_VERIFY(f->memberCard()->isVisible() && !f->memberMessage()->isVisible());
    // Picking Massage had filled in 150.00; the typed 120.5 replaces it and is the amount expected
    // in the body.
    bkcRetype(f->amountField(), QStringLiteral("120.5"));
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(env.creates().size(), 1);
    // Compared as raw bytes, so this covers what went over the wire, not only what the controller
    // builds.
    QCOMPARE(env.creates().first().body,
             QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                        R"("service_id":3,"amount":120.5,"member_code":"M-12"})"));
    QVERIFY(answer->value().has_value());
    QCOMPARE(answer->value()->id.toText(), QStringLiteral("41"));
  }

  // A guest booking through the dialog: the mode switch keeps the member code, the body is the
  // guest's, the dialog answers the created booking and the server's message is toasted.
  void aGuestBookingThroughTheDialog() {
    BkcEnv env;
    env.server.on("POST", kBkcBase).reply(201, bkcCreatedReply());
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    QVERIFY(dialog->dialogHeader());
    QCOMPARE(qobject_cast<PrimaryButton*>(bkcSubmit(dialog))->label(), QStringLiteral("Create Booking"));
    // Retried because the pairs settle into their layout only after the dialog has been shown and
    // sized.
    for (FormFieldRow* pair : f->pairs()) QTRY_VERIFY(pair->isSideBySide());
    bkcType(f->memberCodeField(), QStringLiteral("M-7"));
    QTest::mouseClick(f->guestChip(), Qt::LeftButton);
    QTRY_VERIFY(f->guestSection()->isVisible() && !f->memberSection()->isVisible());
    // Nothing but the mode and a member code is set, so the first check, the service, must answer
    // before the missing name does.
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Please select a service")));
    QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Facial")));
    QVERIFY(bkcPickDayAndSlot(f, bkcDay(0)));
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(f->guestNameField()->errorText(), QStringLiteral("Name is required"));
    QVERIFY(env.creates().isEmpty());
    // The outer spaces stay in the field, as the check after the mode switches shows, and are cut
    // only when the body is built: it holds "Ben Reyes".
    bkcType(f->guestNameField(), QStringLiteral(" Ben Reyes "));
    bkcType(f->guestPhoneField(), QStringLiteral("0917 555"));
    bkcType(f->notesField(), QStringLiteral("First visit"));
    // Goes to member and back, so both sides are seen to keep their texts while hidden.
    QTest::mouseClick(f->memberChip(), Qt::LeftButton);
    QTRY_COMPARE(f->memberCodeField()->text(), QStringLiteral("M-7"));
    QTest::mouseClick(f->guestChip(), Qt::LeftButton);
    QTRY_COMPARE(f->guestNameField()->text(), QStringLiteral(" Ben Reyes "));
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    QTRY_VERIFY(answer->has_value());
    QCOMPARE(env.creates().size(), 1);
    // The amount is Facial's price, filled in by the pick and never typed. The blank e-mail has no
    // key, and neither does the code M-7, which belongs to the other mode.
    QCOMPARE(env.creates().first().body,
             QByteArray(R"({"starts_at":"2025-03-10T01:00:00.000Z","ends_at":"2025-03-10T02:00:00.000Z",)"
                        R"("service_id":"sv-9","notes":"First visit","amount":200.5,"customer_name":"Ben Reyes",)"
                        R"("customer_phone":"0917 555"})"));
    QVERIFY(answer->value().has_value());
    QCOMPARE(answer->value()->reference.value_or(QString()), QStringLiteral("BK-41"));
    QVERIFY(env.toasts().contains(QStringLiteral("Booking created")));
  }

  // A refused create keeps every value and can be sent again; clicks while one runs send nothing
  // more.
  void aRefusedCreateKeepsTheForm() {
    BkcEnv env;
    // The 300 ms delay keeps the first create running long enough for the second click and the
    // second save to fall inside it.
    env.server.on("POST", kBkcBase).reply(422, Json{{"message", "The slot is full"}}).delay(std::chrono::milliseconds(300));
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    CreateBookingFields* f = dialog->fields();
    QTest::mouseClick(f->guestChip(), Qt::LeftButton);
    QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Massage")));
    QVERIFY(bkcPickDayAndSlot(f, bkcDay(4)));
    bkcType(f->guestNameField(), QStringLiteral("Ben"));
    bkcType(f->notesField(), QStringLiteral("Late"));
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    // The dialog must be busy before the second click, otherwise that click would test nothing.
    QTRY_VERIFY(dialog->isBusy());
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    // Calls the save directly as well, because a disabled button could swallow the click. The save
    // itself must refuse to run twice.
    runDetached(dialog->_save(), QStringLiteral("test second save"));
    QTRY_VERIFY(!dialog->controller()->isSaving());
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("The slot is full")));
    QCOMPARE(env.creates().size(), 1);
    // Time for a dialog that wrongly closes on a refusal to do so before the next lines check that
    // it is still open and unanswered.
    QTest::qWait(50);
    QVERIFY(!answer->has_value());
    QVERIFY(dialog->isVisible() && !dialog->isBusy());
    QCOMPARE(f->guestNameField()->text(), QStringLiteral("Ben"));
    QCOMPARE(f->notesField()->text(), QStringLiteral("Late"));
    QCOMPARE(f->amountField()->text(), QStringLiteral("150.00"));
    QVERIFY(f->slotField()->value());
    QTest::mouseClick(bkcSubmit(dialog), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 2);
    // The retry sends the same bytes, so the refusal changed none of the values behind the form,
    // including those not checked above.
    QCOMPARE(env.creates().at(1).body, env.creates().at(0).body);
  }

  // The phone page: "Create Booking" in the bottom bar, no app-bar "Submit", no breadcrumb,
  // stacked pairs; a create pops true. The desktop page: "Submit" and the breadcrumb.
  void thePagePopsTrue() {
    {
      // Each layout has its own block, so the phone page and its environment are gone before the
      // desktop ones are built.
      BkcEnv env(kBkcPhone);
      BkcPops navigation;
      env.server.on("POST", kBkcBase).reply(201, bkcCreatedReply());
      CreateBookingScreen* page = bkcOpenPage(env);
      // The service list must be loaded before its first entry is taken below.
      QTRY_VERIFY(!page->controller()->isLoadingServices());
      QVERIFY(page->bottomBar()->isVisible());
      QCOMPARE(page->bottomSubmit()->objectName(), QStringLiteral("form_submit"));
      QCOMPARE(page->bottomSubmit()->label(), QStringLiteral("Create Booking"));
      QVERIFY(!page->appBarSubmit()->isVisible());
      QVERIFY(!page->breadcrumb()->isVisible());
      for (FormFieldRow* pair : page->fields()->pairs()) QVERIFY(!pair->isSideBySide());
      CreateBookingFormController* c = page->controller();
      c->chooseService(c->services().first());
      QVERIFY(awaitTask(c->chooseDate(page, bkcDay(2))).finished);
      c->chooseSlot(c->_availableSlots().first());
      c->setMode(Mode::guest);
      // Typed into the field, not set on the controller, so the name in the recorded body proves
      // the two are connected.
      page->fields()->guestNameField()->setText(QStringLiteral("Ana"));
      QTest::mouseClick(page->bottomSubmit(), Qt::LeftButton);
      QTRY_COMPARE(navigation.pops.size(), 1);
      QCOMPARE(navigation.pops.first(), QVariant(true));
      QCOMPARE(env.creates().first().json()["customer_name"], Json("Ana"));
    }
    {
      BkcEnv env(kBkcDesktop);
      CreateBookingScreen* page = bkcOpenPage(env);
      QTRY_VERIFY(!page->controller()->isLoadingServices());
      QVERIFY(page->appBarSubmit()->isVisible());
      QVERIFY(!page->bottomBar()->isVisible());
      QVERIFY(page->breadcrumb()->isVisible());
      QTRY_VERIFY(page->fields()->pairs().first()->isSideBySide());
      // The environment is new, so this single request belongs to the desktop page alone.
      QCOMPARE(env.sent("POST", kBkcServicesPath).size(), 1);
    }
  }

  // A create the server took without a booking in its answer: the page pops without a value
  // (nothing for the list to add), both submits stay disabled and a second press, or a second
  // save, sends nothing more.
  void aCreateTakenWithoutItsBookingIsNotOfferedAgain() {
    BkcEnv env(kBkcPhone);
    BkcPops navigation;
    // The status says the booking was created, but the body has no data to read it from.
    env.server.on("POST", kBkcBase).reply(201, Json{{"message", "ok"}});
    CreateBookingScreen* page = bkcOpenPage(env);
    QTRY_VERIFY(!page->controller()->isLoadingServices());
    CreateBookingFormController* c = page->controller();
    c->chooseService(c->services().first());
    QVERIFY(awaitTask(c->chooseDate(page, bkcDay(2))).finished);
    c->chooseSlot(c->_availableSlots().first());
    c->setMode(Mode::guest);
    page->fields()->guestNameField()->setText(QStringLiteral("Ana"));
    QTest::mouseClick(page->bottomSubmit(), Qt::LeftButton);
    QTRY_COMPARE(navigation.pops.size(), 1);
    // An invalid QVariant means popped without a value, which a caller can tell apart from the
    // true of a normal create.
    QVERIFY(!navigation.pops.first().isValid());
    QVERIFY(c->isRecorded());
    QVERIFY(!page->bottomSubmit()->isEnabled());
    // The app-bar button is hidden on the phone layout but checked too, since both buttons lead to
    // the same save.
    QVERIFY(!page->appBarSubmit()->isEnabled());
    QTest::mouseClick(page->bottomSubmit(), Qt::LeftButton);
    // Goes around the disabled button: the recorded state must stop the save itself, which
    // finishes with false instead of sending a duplicate booking.
    const auto again = awaitTask(c->save(page));
    QVERIFY(again.finished && again.value && !*again.value);
    QTest::qWait(50);
    QCOMPARE(env.creates().size(), 1);
    QCOMPARE(navigation.pops.size(), 1);
    QVERIFY(env.toasts().contains(BookingsApi::kCreatedUnreadable));
  }

  // The dialog at 1366 × 768 and the page at 390 × 844, light and dark.
  void pictures() {
    // mkpath also succeeds when the folder exists, so repeated runs pass.
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    const Screenshots shots{QStringLiteral("create-booking")};
    for (const bool dark : {false, true}) {
      // Declared outside both blocks, so the theme outlives the windows drawn with it, and each
      // pass starts with a fresh one.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        BkcEnv env(kBkcPhone);
        CreateBookingScreen* page = bkcOpenPage(env);
        QTRY_VERIFY(!page->controller()->isLoadingServices());
        page->controller()->setMode(Mode::guest);
        // Picking the priced service also fills the amount, so the picture shows a partly
        // completed form.
        page->controller()->chooseService(page->controller()->services().first());
        QTest::qWait(200);  // the chips' fade
        shots.grab(env.window->window.get(), QStringLiteral("page"), kBkcPhone, dark);
      }
      {
        BkcEnv env;
        env.server.on("POST", kBkcMemberPath)
            .reply(200, Json{{"data", Json{{"customer", Json{{"id", 5}, {"name", "Ana Cruz"}, {"email", "ana@example.com"}}}}}});
        const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
        CreateBookingModal* dialog = bkcOpenDialog(env, answer);
        QVERIFY(dialog);
        CreateBookingFields* f = dialog->fields();
        bkcType(f->memberCodeField(), QStringLiteral("M-1"));
        QTest::mouseClick(f->lookUpButton(), Qt::LeftButton);
        // The card appears only after the lookup has answered; grabbing earlier would give a
        // picture without it.
        QTRY_VERIFY(f->memberCard()->isVisible());
        QVERIFY(bkcPick(f->serviceField(), QStringLiteral("Massage")));
        QVERIFY(bkcPickDayAndSlot(f, bkcDay(1)));
        shots.grab(env.window->window.get(), QStringLiteral("dialog"), kBkcDesktop, dark);
      }
    }
  }
};

// The Q_OBJECT class sits in a .cpp file, so the .moc include has to stay below it, or the
// meta-object code is missing when linking.
TAVORO_TEST_MAIN(TstCreateBooking)
#include "tst_create_booking.moc"
