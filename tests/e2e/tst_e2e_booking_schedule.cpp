// The store's bookable hours and booking rules in the real bundle, signed in as an admin of store 1
// with the "reservations" module, at 1366 × 768. "Availability" reads the windows and shows them
// sorted; the calendar toggle shows the week; "Add Slot" with Monday, 09:00 and 17:00 posts the
// window and reads the list again; a row opens the quick view, where a capacity of 5 patches the
// whole window; "Delete" and "Proceed" delete one. "Policies" reads the policy; "Mark no-shows"
// and "Save changes" patch all sixteen rules. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// The 1 in these paths is the store id. The 9 in the second must match the id of the Wednesday
// window served in initTestCase, or the DELETE would find no route.
constexpr const char* kE2eWindows = "/admin/1/bookings/availabilities";
constexpr const char* kE2eWindow9 = "/admin/1/bookings/availabilities/9";
constexpr const char* kE2ePolicies = "/admin/1/bookings/policies";

// Without a label the key is left out instead of being sent as null. Window 7 is built that way,
// and the app is expected to send it back as "label":"". Days count from Monday as 1, so 3 is
// Wednesday.
Json e2eWindow(int id, int day, const char* start, const char* end, const char* label = nullptr) {
  Json w{{"id", id}, {"day_of_week", day}, {"start_time", start}, {"end_time", end}, {"is_active", true}};
  if (label) w["label"] = label;
  return w;
}

// The menu entry `index` of a row's right-click menu (34 px entries below an 8 px margin).
int e2eScheduleMenuY(int index) { return 8 + index * 34 + 17; }

}  // namespace

// The replies are fixed, so the list holds the same two windows after the add, the edit and the
// delete. That keeps the rows where the pixel clicks expect them. What the app did is read from
// the requests, whose counts add up through the single test.
class TstE2eBookingSchedule : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "reservations"})}}));
    // Served out of order: Wednesday first, then Monday.
    _backend->route("GET", kE2eWindows, 200,
                    envelope(Json{{"availabilities", Json::array({e2eWindow(9, 3, "13:00", "17:00", "Afternoon"),
                                                                  e2eWindow(7, 1, "09:00", "12:00")})}}));
    _backend->route("POST", kE2eWindows, 201,
                    Json{{"message", "Availability created"},
                         {"data", Json{{"availability", e2eWindow(11, 1, "09:00", "17:00")}}}});
    // The answer carries no capacity although the app sends 5, so the edit is checked in the
    // request body and not in the reply.
    _backend->route("PATCH", "/admin/1/bookings/availabilities/7", 200,
                    Json{{"message", "Availability updated"},
                         {"data", Json{{"availability", e2eWindow(7, 1, "09:00", "12:00")}}}});
    _backend->route("DELETE", kE2eWindow9, 200, Json{{"message", "Availability deleted"}, {"data", Json::object()}});
    // One rule out of sixteen is served. The other values in the later PATCH, such as 24 cancel
    // hours or 15 grace minutes, are what the app fills in for missing keys.
    _backend->route("GET", kE2ePolicies, 200, envelope(Json{{"booking_policy", Json{{"min_notice_minutes", 60}}}}));
    Json saved{{"mark_no_show", true}, {"min_notice_minutes", 60}};
    _backend->route("PATCH", kE2ePolicies, 200,
                    Json{{"message", "Booking policy updated"}, {"data", Json{{"booking_policy", saved}}}});
  }

  void windowsThenRules() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("booking-schedule"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    // The size is fixed before the clicks below that use pixel offsets inside the table and its
    // menu.
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // "Availability": the windows, sorted by day.
    QVERIFY2(app.wait("sidebar_group:Reservations"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_group:Reservations"));
    QVERIFY2(app.wait("sidebar_item:/pos/bookings/availability"), app.names().dump().c_str());
    // Gives the opened group time to settle before its entry is clicked. The group is not opened
    // again for "Policies" further down.
    QTest::qWait(600);
    QVERIFY(app.click("sidebar_item:/pos/bookings/availability"));
    QVERIFY2(app.wait("availability_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWindows).size(), 1, 10000);
    // The server sends Wednesday first, so Monday in row 0 proves the sorting. Once this poll
    // passes the rows are loaded, and row 1 can be checked without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Monday")),
                             10000);
    QVERIFY(app.rowTexts("datatable_body", 1).join(QLatin1Char('|')).contains(QStringLiteral("Wednesday")));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/schedule-1-table.png"));

    // The calendar toggle shows the week without reading the windows again.
    QVERIFY(app.click("availability_calendar_toggle"));
    QVERIFY2(app.wait("availability_calendar"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/schedule-2-calendar.png"));
    // A plain comparison, because the count is already 1 and polling would pass at once. The pause
    // before the picture is what gives an unwanted second read time to show up.
    QCOMPARE(_backend->requestsTo("GET", kE2eWindows).size(), 1);
    QVERIFY(app.click("availability_list_toggle"));
    QVERIFY2(app.wait("availability_add_button"), app.names().dump().c_str());

    // "Add Slot": Monday, 09:00 (one hour up from 08:00), 17:00; "Save" posts and reads again.
    QVERIFY(app.click("availability_add_button"));
    QVERIFY2(app.wait("availability_form_dialog"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY2(app.clickWithin("availability_form_day", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    QTest::qWait(300);
    // Row 1 is Monday, which the body below must carry as the number 1.
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_1"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY2(app.clickWithin("availability_form_start", "time_field_icon"), app.lastError());
    QVERIFY2(app.wait("time_picker_dialog_editor"), app.names().dump().c_str());
    QTest::qWait(200);
    QVERIFY(app.keys("Up", "time_picker_dialog_editor").value("ok", false));
    QVERIFY(app.keys("Return", "time_picker_dialog_editor").value("ok", false));
    // Both time fields open an editor of the same name. The first must be gone before the second
    // is opened, or the next wait could be met by the old one.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("time_picker_dialog_editor"), 5000);
    QVERIFY2(app.clickWithin("availability_form_end", "time_field_icon"), app.lastError());
    QVERIFY2(app.wait("time_picker_dialog_editor"), app.names().dump().c_str());
    QTest::qWait(200);
    // Return alone accepts the time already offered, 17:00.
    QVERIFY(app.keys("Return", "time_picker_dialog_editor").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("time_picker_dialog_editor"), 5000);
    QTest::qWait(200);
    app.grab(E2eServers::shots() + QStringLiteral("/schedule-3-add.png"));
    QVERIFY2(app.clickWithin("availability_form_dialog", "form_submit"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWindows).size(), 1, 5000);
    // No capacity was entered, so the key is absent, while the empty label is still sent as "".
    QCOMPARE(_backend->requestsTo("POST", kE2eWindows).first()["body"].dump(),
             std::string(R"({"label":"","day_of_week":1,"start_time":"09:00","end_time":"17:00","is_active":true})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("availability_form_dialog"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWindows).size(), 2, 5000);

    // A row: the quick view; a capacity of 5 sends the whole window.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("availability_details_capacity"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY2(app.clickWithin("availability_details_capacity", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("5")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", "/admin/1/bookings/availabilities/7").size(), 1, 5000);
    // The 5 typed as text must arrive as a number, together with the fields that were not touched.
    // The hours stay 09:00 to 12:00, as served for this window.
    QCOMPARE(_backend->requestsTo("PATCH", "/admin/1/bookings/availabilities/7").first()["body"].dump(),
             std::string(R"({"label":"","day_of_week":1,"start_time":"09:00","end_time":"12:00","capacity":5,)"
                         R"("is_active":true})"));
    // The popover has to close first, so that the Escape below goes to the quick view and not to
    // the popover.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/schedule-4-quick-view.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("availability_details_capacity"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWindows).size(), 3, 5000);

    // The Wednesday row's "Delete", "Proceed": one DELETE, then the list again.
    QTest::qWait(400);
    // At 80 the click is 56 pixels below the earlier one and lands in the second row, Wednesday,
    // window 9. The last argument makes it a right click, which opens the row menu.
    QVERIFY(app.clickAt("datatable_body", 150, 80, true));
    QVERIFY2(app.wait("datatable_row_menu"), app.names().dump().c_str());
    QTest::qWait(200);
    QVERIFY(app.clickAt("datatable_row_menu", 90, e2eScheduleMenuY(1)));
    QVERIFY2(app.wait("warning_dialog_message"), app.names().dump().c_str());
    // The message is read before confirming, so a click on the wrong row stops the test ahead of
    // any DELETE. It shows 13:00 and 17:00 on the 12-hour clock, joined by an en dash.
    QCOMPARE(app.text("warning_dialog_message"), QStringLiteral("Remove Wednesday 1:00 PM \u2013 5:00 PM?"));
    QTest::qWait(300);
    // The confirm button shares its name with the submit button of the "Add Slot" form, which was
    // seen to close earlier.
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("DELETE", kE2eWindow9).size(), 1, 5000);
    // The fourth read still returns the Wednesday window, so the request is checked and not the
    // disappearance of the row.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWindows).size(), 4, 5000);

    // "Policies": the policy read; "Mark no-shows" on and "Save changes" send all sixteen rules.
    QVERIFY(app.click("sidebar_item:/pos/bookings/policies"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2ePolicies).size(), 1, 10000);
    QVERIFY2(app.wait("policies_switch_mark_no_show"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.click("policies_switch_mark_no_show"));
    // The button becomes enabled once a rule has changed. Waiting for that keeps the click from
    // landing on a disabled button.
    QTRY_VERIFY_WITH_TIMEOUT(app.isEnabled("policies_save_button"), 5000);
    app.grab(E2eServers::shots() + QStringLiteral("/schedule-5-policies.png"));
    QVERIFY(app.click("policies_save_button"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2ePolicies).size(), 1, 5000);
    // Three sources meet in this body: 60 comes from the served policy, the true for
    // "mark_no_show" from the click, and the rest from the app. Rules without a value are sent as
    // null and not left out.
    QCOMPARE(_backend->requestsTo("PATCH", kE2ePolicies).first()["body"].dump(),
             std::string(R"({"auto_approve_online":false,"auto_cancel_unapproved":true,"auto_cancel_before_minutes":0,)"
                         R"("min_notice_minutes":60,"max_advance_days":null,"max_active_per_customer":null,)"
                         R"("allow_customer_cancel":false,"customer_cancel_cutoff_hours":24,"mark_no_show":true,)"
                         R"("no_show_grace_minutes":15,"auto_cancel_unpaid":false,"unpaid_cancel_after_hours":24,)"
                         R"("policy_text":null,"require_email":false,"require_phone":false,"require_notes":false})"));
    // The button going back to disabled shows that the app has taken the save as done, with no
    // change left to send.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isEnabled("policies_save_button"), 5000);
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  // Borrowed from `_servers`, and set before the test slot runs.
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eBookingSchedule)
#include "tst_e2e_booking_schedule.moc"
