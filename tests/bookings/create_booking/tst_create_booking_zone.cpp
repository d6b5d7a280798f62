// The booking form with the machine's zone ahead of the company's (+14:00 against +08:00): the
// picked day is asked for as that calendar day, and the pickable days run from 24 hours before
// the company's now to 365 days after it.
#include "create_booking_test_env.h"

#include "app/helpers/app_clock.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

class TstCreateBookingZone : public QObject {
  Q_OBJECT

 private slots:
  void thePickedDayIsNotShifted() {
    // 20:00 on 10 March in the company; already 11 March on the machine.
    ClockOverride clock(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC));
    QCOMPARE(QDateTime(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC).toLocalTime().date(), QDate(2025, 3, 11));
    BkcEnv env;
    const BkcAnswer answer = std::make_shared<std::optional<std::optional<Booking>>>();
    CreateBookingModal* dialog = bkcOpenDialog(env, answer);
    QVERIFY(dialog);
    FormDatePickerField* date = dialog->fields()->dateField();
    QCOMPARE(date->effectiveFirstDate(), QDate(2025, 3, 9));
    QCOMPARE(date->effectiveLastDate(), QDate(2026, 3, 10));
    QVERIFY(bkcPickDay(date, QDate(2025, 3, 10)));
    QTRY_COMPARE(env.sent("GET", kBkcSlotsPath).size(), 1);
    QCOMPARE(env.sent("GET", kBkcSlotsPath).first().query, QByteArray("date=2025-03-10"));
  }
};

TAVORO_TEST_MAIN(TstCreateBookingZone)
#include "tst_create_booking_zone.moc"
