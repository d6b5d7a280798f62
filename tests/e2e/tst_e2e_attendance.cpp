// Member check-in in the real bundle, signed in as an admin of store 1 with the attendance module
// at 1366 × 768: the sidebar entry searches today's check-ins of the company (+08:00), newest
// first; "Add Attendance" with "M-7" and Enter resolves the code with the store's id; the one plan
// tile checks in with the subscription id as text; "Done" searches page 1 again. Then the camera
// page by its path on a machine without a camera: the error panel, the code typed by hand, the
// plan sheet, the result sheet, and "Done" back on the list. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Each path is written once and used twice: initTestCase registers a fixed reply under it, and the
// test body later picks out the recorded requests by the same string. The test judges the app from
// those recorded bodies and from what its window shows.
constexpr const char* kE2eAttendanceSearch = "/admin/member-attendance/search";
constexpr const char* kE2eAttendanceResolve = "/admin/member-attendance/resolve-check-in";
constexpr const char* kE2eAttendanceCheckIn = "/admin/member-attendance/check-in";

Json e2eAttendanceMember() { return Json{{"id", 5}, {"name", "Ana Cruz"}, {"code", "M-7"}}; }

Json e2eAttendanceRecord() {
  // The time is taken when the reply is built, during setup, and written in UTC. The customer and
  // the recorder share the first name "Ana", so a check on a row needs the full "Ana Cruz" to
  // prove that the member is shown.
  return Json{{"id", 90},
              {"member_code", "M-7"},
              {"has_active_subscription", true},
              {"attended_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
              {"customer", e2eAttendanceMember()},
              {"store", Json{{"id", 1}, {"name", "Main Branch"}}},
              {"subscription", Json{{"id", 7}, {"plan", Json{{"id", "p1"}, {"name", "Gold"}}}}},
              {"recorded_by", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}}};
}

Json e2eAttendancePage(const Json& rows) {
  // `rows` must be an array, because size() then counts records: one record gives a total of 1.
  // The page numbers are fixed at 1 of 1, which fits up to 20 rows.
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

std::string e2eAttendanceFirstPage(const QDate& today) {
  const std::string day = today.toString(Qt::ISODate).toStdString();
  // The quotes around each date belong to the raw string pieces, so `day` is inserted bare:
  // 2027-03-05 becomes "start_date":"2027-03-05" and the same for "end_date". Callers compare
  // dumped text, so key order and value types count as well as the values.
  return R"({"keyword":"","page":1,"limit":20,"sort_by":"attended_at","order_by":"DESC","filters":{"start_date":")" +
         day + R"(","end_date":")" + day + R"("}})";
}

}  // namespace

// The servers and their request log are shared by the whole class, and Qt Test runs initTestCase
// once before the test slot. Counts therefore add up over the run, and a further slot would not
// start from zero.
class TstE2eAttendance : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    // Valid after start() has succeeded. The pointer is borrowed, and `_servers` keeps ownership.
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "products", "member_attendance"})}}));
    // This reply stays the same after a check-in, so the later refresh is proved by the number of
    // searches, not by a new row.
    _backend->route("POST", kE2eAttendanceSearch, 200, e2eAttendancePage(Json::array({e2eAttendanceRecord()})));
    _backend->route("POST", kE2eAttendanceResolve, 200,
                    envelope(Json{{"customer", e2eAttendanceMember()},
                                  {"subscriptions",
                                   Json::array({Json{{"id", 7},
                                                     {"status", "active"},
                                                     {"plan", Json{{"id", "p1"}, {"name", "Gold"}}},
                                                     {"expires_at", "2027-06-30T16:00:00Z"},
                                                     {"sessions_limit", 10},
                                                     {"sessions_used", 3},
                                                     {"sessions_remaining", 7},
                                                     {"is_selectable", true}}})}}));
    // One session more than in the resolve reply: 3 used and 7 left become 4 used and 6 left, out
    // of 10. The second check-in, from the camera page, gets this same answer.
    _backend->route("POST", kE2eAttendanceCheckIn, 200,
                    Json{{"message", "Checked in"},
                         {"data", Json{{"attendance", e2eAttendanceRecord()},
                                       {"customer", e2eAttendanceMember()},
                                       {"subscription", Json{{"id", 7},
                                                             {"plan", Json{{"id", "p1"}, {"name", "Gold"}}},
                                                             {"expires_at", "2027-06-30T16:00:00Z"}}},
                                       {"sessions_used", 4},
                                       {"sessions_limit", 10},
                                       {"sessions_remaining", 6}}}});
  }

  void checkInByCodeThenByScanPage() {
    // Read once and compared with both searches, so the company's day must not change between
    // them. At +08:00 the day turns at 16:00 UTC: 17:00 UTC on 4 March is already 5 March.
    const QDate today = e2eCompanyToday();
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("attendance"));
    // On failure this prints the program's own output, since the item names used in the later
    // messages are read through the driver.
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: one search of the company's today, newest first.
    QVERIFY2(app.wait("sidebar_item:/pos/attendance"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/attendance"));
    QVERIFY2(app.wait("attendance_table"), app.names().dump().c_str());
    // The app runs apart from the test, so the count is polled. Reaching 1 also guarantees that
    // first() below has a request to read.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eAttendanceSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eAttendanceSearch).first()["body"].dump(), e2eAttendanceFirstPage(today));
    // The cells are joined into one string, so the check does not depend on which column holds the
    // name.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Ana Cruz")),
                             10000);
    // A fixed pause to let the page settle for the picture. No check reads the image.
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/attendance-1-list.png"));

    // "Add Attendance", "M-7", Enter: the code resolved with the store's id.
    QVERIFY(app.click("attendance_add_button"));
    QVERIFY2(app.wait("add_attendance_code"), app.names().dump().c_str());
    QVERIFY(app.type("add_attendance_code", QStringLiteral("M-7")));
    // keys() answers with an object, and value() falls back to false, so an answer without "ok"
    // fails the test too.
    QVERIFY(app.keys("Return", "add_attendance_code").value("ok", false));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eAttendanceResolve).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eAttendanceResolve).first()["body"].dump(),
             std::string(R"({"member_code":"M-7","store_id":"1"})"));
    // The number after the colon is the tile's position, not the subscription id: the single
    // subscription has id 7 and sits at 0.
    QVERIFY2(app.wait("add_attendance_plan:0"), app.names().dump().c_str());
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/attendance-2-plans.png"));

    // The tile: the check-in with the subscription id as text; "Done" searches page 1 again.
    QVERIFY(app.click("add_attendance_plan:0"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eAttendanceCheckIn).size(), 1, 5000);
    // The resolve reply gave the id as the number 7, and the check-in must send it as "7". The
    // comparison of dumped text would fail on a bare 7.
    QCOMPARE(_backend->requestsTo("POST", kE2eAttendanceCheckIn).first()["body"].dump(),
             std::string(R"({"member_code":"M-7","store_id":"1","member_subscription_id":"7"})"));
    // The 4 matches the check-in reply, while the resolve reply said 3, so this text cannot be the
    // old count left on screen.
    QVERIFY(app.waitForText(QStringLiteral("Sessions: 4 / 10")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/attendance-3-checked-in.png"));
    // The button is looked up inside its dialog because "form_submit" is a name that other dialogs
    // use as well.
    QVERIFY2(app.clickWithin("add_attendance_dialog", "form_submit"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("add_attendance_code") && !app.hasText(QStringLiteral("Active subscription")),
                             5000);
    // Two in total: the search on opening the page and the one after "Done". last() picks the
    // newer, which must equal the first in full, page and dates included.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eAttendanceSearch).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eAttendanceSearch).last()["body"].dump(), e2eAttendanceFirstPage(today));

    // The camera page by its path: no camera here, so the error panel; the code typed by hand.
    QVERIFY(app.go("/pos/attendance/scan"));
    // The panel has to appear for the test to go on, so a machine where the camera opens fails
    // here.
    QVERIFY2(app.wait("attendance_scan_error_panel"), app.names().dump().c_str());
    QVERIFY(app.type("attendance_scan_code", QStringLiteral("M-7")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/attendance-4-scan-page.png"));
    QVERIFY(app.click("attendance_scan_continue"));
    // The dialog made the first resolve request and this page makes the second. Only the count is
    // checked here; the check-in body below shows that the code and store id came through.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eAttendanceResolve).size(), 2, 5000);
    QVERIFY2(app.wait("scan_plan:0"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/attendance-5-scan-plan.png"));
    QVERIFY(app.click("scan_plan:0"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eAttendanceCheckIn).size(), 2, 5000);
    // last() matters here, as first() would read the dialog's check-in again and pass without
    // looking at this one.
    QCOMPARE(_backend->requestsTo("POST", kE2eAttendanceCheckIn).last()["body"].dump(),
             std::string(R"({"member_code":"M-7","store_id":"1","member_subscription_id":"7"})"));
    QVERIFY(app.waitForText(QStringLiteral("Checked in")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/attendance-6-scan-result.png"));
    QVERIFY(app.click("scan_result_done"));
    QVERIFY2(app.wait("attendance_table"), app.names().dump().c_str());
    // Finding the table is not enough: the code field must also be gone, which shows that the scan
    // page has been left.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("attendance_scan_code"), 5000);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  // Null until initTestCase fills it, and not deleted here.
  FakeBackend* _backend = nullptr;
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class, as below;
// without it the meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstE2eAttendance)
#include "tst_e2e_attendance.moc"
