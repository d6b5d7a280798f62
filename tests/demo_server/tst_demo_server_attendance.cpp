// The attendance calls made by the client's own AttendanceController, AttendanceApi and check-in
// controller against the built demo server, on a machine in Manila while the demo company keeps
// UTC: the default range (the company's today) finds the seeded check-ins of today; keyword, sort
// and all dates; a code resolved into its member and usable plans, an unknown code and a member
// without an active plan; and a check-in that counts a session and shows first in the list.
#include <QtTest>

#include "demo_client_session.h"
#include "demo_server_process.h"
#include "screens/admin/attendance/attendance_api.h"
#include "screens/admin/attendance/attendance_controller.h"
#include "screens/admin/attendance/member_check_in_controller.h"
#include "shared/helpers/text_helper.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

QStringList demoAttendanceNames(const AttendanceController& controller) {
  QStringList names;
  for (const MemberAttendance& row : controller.items()) names << (row.customer ? row.customer->name.value_or(QString()) : QString());
  return names;
}

}  // namespace

class DemoServerAttendanceTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;
  std::unique_ptr<AuthTestEnv> _env;
  QObject _context;
  QStringList _toasts;

 private slots:
  void initTestCase() {
    const QString failure = startSignedInClient(_server, _env, _toasts);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  void cleanupTestCase() { stopSignedInClient(_env); }

  // Today's check-ins first (the company's day, though this machine may be on another), newest
  // first; the keyword over the member's name; Member A to Z over all dates.
  void listFindsTodayKeywordAndSort() {
    AttendanceController controller;
    QVERIFY(awaitTask(controller.load(&_context, std::nullopt, true)).finished);
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
    QCOMPARE(controller.total(), qint64(3));
    const QDate today = TextHelper::companyNow().date();
    QDateTime previous;
    for (const MemberAttendance& row : controller.items()) {
      QVERIFY(row.attendedAt);
      QCOMPARE(TextHelper::toCompanyTime(*row.attendedAt).date(), today);
      QVERIFY(row.attendedAt <= QDateTime::currentDateTimeUtc());
      if (previous.isValid()) QVERIFY(*row.attendedAt <= previous);
      previous = *row.attendedAt;
      QVERIFY(row.store && row.recordedBy && row.subscription && row.subscription->plan);
    }

    QVERIFY(awaitTask(controller.search(&_context, QStringLiteral("jordan"))).finished);
    QCOMPARE(demoAttendanceNames(controller), QStringList{QStringLiteral("Jordan Rivera")});

    QVERIFY(awaitTask(controller.search(&_context, QString())).finished);
    QVERIFY(awaitTask(controller.applyDateRange(&_context, AppDateRange())).finished);
    QCOMPARE(controller.total(), qint64(29));
    QVERIFY(awaitTask(controller.applySort(&_context, QStringLiteral("member_code"), true)).finished);
    QCOMPARE(controller.items().first().memberCode, std::optional<QString>(QStringLiteral("C00000001")));
    QVERIFY(awaitTask(controller.applySort(&_context, QStringLiteral("member_code"), false)).finished);
    QCOMPARE(controller.items().first().memberCode, std::optional<QString>(QStringLiteral("C00000012")));
  }

  // An unknown code and a member whose only plan expired are outcomes with the server's words; a
  // known code (typed in any case, with spaces) offers its usable plan with its sessions; the
  // check-in counts one more and the list of today shows it first.
  void resolveAndCheckIn() {
    auto unknown = awaitTask(AttendanceApi::resolveCheckIn(&_context, QStringLiteral("ZZ99")));
    QVERIFY(unknown.finished && !unknown.error);
    QCOMPARE(unknown.value->outcome, MemberCheckInOutcome::notFound);
    QCOMPARE(unknown.value->message, std::optional<QString>(QStringLiteral("No member has the code ZZ99.")));

    auto expired = awaitTask(AttendanceApi::resolveCheckIn(&_context, QStringLiteral("C00000004")));
    QVERIFY(expired.finished && !expired.error);
    QCOMPARE(expired.value->outcome, MemberCheckInOutcome::blocked);
    QVERIFY(expired.value->customer);
    QCOMPARE(expired.value->customer->name, std::optional<QString>(QStringLiteral("Lee Chen")));

    MemberCheckInController checkIn;
    QVERIFY(awaitTask(checkIn.resolve(QStringLiteral("  c00000002 "))).finished);
    QCOMPARE(checkIn.phase(), MemberCheckInPhase::planSelection);
    QVERIFY(checkIn.resolveResult());
    const auto& options = checkIn.resolveResult()->subscriptions;
    QCOMPARE(options.size(), std::size_t(1));
    QCOMPARE(options.front().subscription.id.toText(), QStringLiteral("3"));
    QCOMPARE(options.front().sessionsLimit, std::optional<qint64>(10));
    QCOMPARE(options.front().sessionsUsed, qint64(4));
    QCOMPARE(options.front().sessionLabel(), QStringLiteral("4 / 10 sessions used \u00b7 6 left"));

    QVERIFY(awaitTask(checkIn.checkIn(options.front())).finished);
    QCOMPARE(checkIn.phase(), MemberCheckInPhase::success);
    QVERIFY(checkIn.checkInResult());
    QCOMPARE(checkIn.checkInResult()->sessionsUsed, std::optional<qint64>(5));
    QCOMPARE(checkIn.checkInResult()->sessionsRemaining, std::optional<qint64>(5));
    const Id recorded = checkIn.checkInResult()->attendance.id;

    AttendanceController list;
    QVERIFY(awaitTask(list.load(&_context, std::nullopt, true)).finished);
    QCOMPARE(list.total(), qint64(4));
    const MemberAttendance& first = list.items().first();
    QCOMPARE(first.id.toText(), recorded.toText());
    QCOMPARE(first.memberCode, std::optional<QString>(QStringLiteral("C00000002")));
    QVERIFY(first.customer && first.store && first.recordedBy && first.hasActiveSubscription);
    QCOMPARE(first.store->name, std::optional<QString>(QStringLiteral("Demo Store")));
    QVERIFY2(_toasts.isEmpty(), qPrintable(_toasts.join(u'|')));
  }
};

TAVORO_TEST_MAIN(DemoServerAttendanceTest)
#include "tst_demo_server_attendance.moc"
