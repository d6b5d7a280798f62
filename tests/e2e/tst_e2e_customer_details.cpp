// A customer's details page in the real bundle, signed in as an admin with the membership-plans
// module at 1366 × 768: a row of the list opens "/pos/customers/7?name=Ana", which shows "Ana" at
// once and reads the customer; an e-mail edited in place sends one PATCH with that key; "Resend
// QR" posts the resend and reads the customer again; "Reports" reads the company year's report and
// a month chosen in its filter that month's. At 390 × 844 the period pills open their sheets, and
// back leads to the list. With the subscription and attendance modules the "Subscriptions" tab
// searches the customer's subscriptions once (again only on refresh) and a row opens its side
// panel; "Attendance" searches the check-ins newest first and a header sort asks for page 1; on a
// phone a check-in card opens its page and a pull reloads. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// These paths both register the replies and pick requests out of the backend's log, so a path
// changed here moves the two together.
constexpr const char* kE2eCdSearch = "/admin/customers/search";
constexpr const char* kE2eCdCustomer = "/admin/customers/7";
constexpr const char* kE2eCdResend = "/admin/customers/7/resend-qr";
constexpr const char* kE2eCdReport = "/admin/customers/7/report";
constexpr const char* kE2eCdSubscriptions = "/admin/customers/7/subscriptions/search";
constexpr const char* kE2eCdAttendance = "/admin/customers/7/attendance/search";

// One full page of results: `total` follows the number of rows and `last_page` stays 1. Two
// check-ins, for instance, give total 2 with no next page to ask for.
Json e2eCdPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// Shared by the subscription row and the check-in's subscription below, so both show the same plan
// name, "Gold Monthly".
const Json kE2eCdPlan{{"id", 3}, {"name", "Gold Monthly"}, {"code", "GOLD-M"}, {"price", 1500}, {"billing_cycle", "monthly"}};

// Only the e-mail varies, so the read and the PATCH reply describe the same customer otherwise.
// The name is "Ana Cruz" where the list row and the route say "Ana"; that difference tells the
// test when the customer itself has arrived.
Json e2eCdCustomer(const char* email) {
  return Json{{"id", 7},
              {"code", "C00000007"},
              {"name", "Ana Cruz"},
              {"email", email},
              {"phone", "0917 555 0101"},
              {"address", "12 Mango Ave, Cebu City"},
              {"total_orders", 12},
              {"total_spent", 15250.5},
              {"is_member", true},
              {"company", Json{{"id", 1}, {"name", "Tavoro Demo"}}},
              {"created_at", "2026-01-05T02:30:00Z"},
              {"updated_at", "2026-03-10T09:15:00Z"}};
}

}  // namespace

// Both tests share one backend, with its routes and its growing request log, and Qt Test runs them
// in the order declared. The first counts its requests from zero; the second counts only the
// subscription and attendance searches, so an earlier search on those paths would upset its
// numbers. The helpers among the slots are not run as tests, because they return a value.
class TstE2eCustomerDetails : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests. A failed start returns before `_backend` is set, and Qt Test then
  // skips the tests, so none of them meets the null pointer.
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    // Neither the subscription nor the attendance module is listed, which puts "Reports" at tab_2
    // in the first test. The second test registers this same route again with other modules.
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "customers", "membership_plans"})}}));
    // The short name in this row is what ends up as `?name=Ana` in the location.
    const Json rows = Json::array({Json{{"id", 7}, {"code", "C00000007"}, {"name", "Ana"}, {"total_orders", 12}}});
    _backend->route("POST", kE2eCdSearch, 200,
                    envelope(Json{{"data", rows}, {"total", 1}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                                  {"has_next_page", false}, {"has_previous_page", false}}));
    // Held back, so the route's name shows first.
    _backend->route("GET", kE2eCdCustomer, 200, envelope(Json{{"customer", e2eCdCustomer("ana@example.com")}}), 800);
    _backend->route("PATCH", kE2eCdCustomer, 200,
                    Json{{"message", "Customer updated"}, {"data", Json{{"customer", e2eCdCustomer("ana.cruz@example.com")}}}});
    _backend->route("POST", kE2eCdResend, 200, Json{{"message", "QR code sent"}, {"data", Json::object()}}, 300);
    // The figures agree with one another: 1200 + 3000.5 = 4200.5 spent, and 5 of 6 orders
    // completed is 83.3 percent. The same report answers whatever year or month is asked for, so
    // the test tells the reads apart by their query and not by what the page shows.
    const Json report{{"summary", Json{{"total_spent", 4200.5}, {"total_orders", 6}}},
                      {"order_statistics", Json{{"completed_orders", 5}, {"cancelled_orders", 1}, {"completion_rate", 83.3}}},
                      {"monthly_spending", Json::array({Json{{"month", 1}, {"amount", 1200}}, Json{{"month", 3}, {"amount", 3000.5}}})},
                      {"top_products", Json::array({Json{{"name", "Oat Milk"}, {"quantity", 4}, {"total", 640}}})}};
    _backend->route("GET", kE2eCdReport, 200, envelope(Json{{"report", report}}));
  }

  // The bodies of the searches sent to `path` so far.
  QList<Json> searchBodies(const char* path) {
    // Kept in the order of the log: callers use size() as the count so far and last() as the
    // newest search.
    QList<Json> bodies;
    for (const Json& request : _backend->requestsTo("POST", path)) bodies << request["body"];
    return bodies;
  }

  // The queries of the report reads so far.
  QStringList reportQueries() {
    QStringList queries;
    // A read logged without a query becomes an empty string, so it still counts and shows up in a
    // comparison instead of throwing.
    for (const Json& request : _backend->requestsTo("GET", kE2eCdReport))
      queries << QString::fromStdString(request.value("query", std::string()));
    return queries;
  }

  // One continuous session: each step starts from the page and the request counts that the step
  // before left. A failed check returns from the test at once, so later steps do not run on a
  // wrong state.
  void openEditAndResend() {
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("customer-details"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    // Sized before anything is clicked, because the layout decides which widgets exist (a table
    // here, cards and pills on a phone) and clickAt depends on where they lie.
    QVERIFY2(app.resize(1366, 768), app.lastError());

    QVERIFY2(app.wait("sidebar_item:/pos/customers"), app.names().dump().c_str());
    QVERIFY(app.click("sidebar_item:/pos/customers"));
    QVERIFY2(app.wait("datatable_body"), app.names().dump().c_str());
    // The wait above is for the table's body, not for a row in it. The next click goes to a point,
    // so the pause gives the row time to arrive and settle.
    QTest::qWait(400);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("customer_details_screen"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/customers/7?name=Ana"));
    // The route's name at once, before the customer has arrived.
    QCOMPARE(app.textWithin("customer_details_title", "app_bar_title_text"), QStringLiteral("Ana"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCdCustomer).size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(app.textWithin("customer_details_title", "app_bar_title_text"), QStringLiteral("Ana Cruz"),
                              10000);
    QVERIFY2(app.wait("customer_info_email"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-1-information.png"));
    QVERIFY(app.everyControlNamed("the customer's page"));

    // The e-mail in place: one PATCH with that key alone.
    QVERIFY2(app.clickWithin("customer_info_email", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("ana.cruz@example.com")));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-2-edit-email.png"));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eCdCustomer).size(), 1, 10000);
    // The body is compared as text, so one extra key, even an unchanged one, fails the check.
    QCOMPARE(_backend->requestsTo("PATCH", kE2eCdCustomer).first()["body"].dump(),
             std::string(R"({"email":"ana.cruz@example.com"})"));
    // The popover's input holds the same new address. Waiting for it to go first means the text
    // found next is the page's own.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    QVERIFY(app.waitForText(QStringLiteral("ana.cruz@example.com")));

    // "Resend QR": the resend, then the customer read again.
    QVERIFY2(app.wait("customer_details_resend_qr"), app.names().dump().c_str());
    QVERIFY(app.click("customer_details_resend_qr"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eCdResend).size(), 1, 10000);
    // The first read came from opening the page, so the one after the resend makes two.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eCdCustomer).size(), 2, 10000);
    QVERIFY2(app.wait("customer_details_resend_qr"), app.names().dump().c_str());

    // "Reports" (the third tab without the subscription modules): the company year, then March.
    const QString year = QStringLiteral("year=") + QString::number(e2eCompanyToday().year());
    QVERIFY(app.clickWithin("customer_details_tabs", "tab_2"));
    // Comparing the whole list proves two things at once: there was a single read, and its query
    // had the year with no month.
    QTRY_COMPARE_WITH_TIMEOUT(reportQueries(), QStringList{year}, 10000);
    QVERIFY2(app.wait("customer_reports_month_dropdown"), app.names().dump().c_str());
    QVERIFY2(app.clickWithin("customer_reports_month_dropdown", "action_dropdown_label"), app.lastError());
    QVERIFY2(app.wait("action_menu_item_3"), app.names().dump().c_str());
    QVERIFY(app.click("action_menu_item_3"));
    // Waits for the count before looking at last(), which until then is still the query for the
    // whole year.
    QTRY_COMPARE_WITH_TIMEOUT(reportQueries().size(), 2, 10000);
    // The menu item's number is the month itself, 3 for March, and the sheet's row 4 below gives
    // month=4 in the same way. The order of the two parameters is part of the comparison.
    QCOMPARE(reportQueries().last(), year + QStringLiteral("&month=3"));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-3-reports.png"));

    // On a phone the period is a pill that opens a sheet: April from it.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("customer_reports_month_pill"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.click("customer_reports_month_pill"));
    QVERIFY2(app.wait("search_picker_sheet"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-4-month-sheet.png"));
    QVERIFY2(app.clickItem("picker_list", "picker_row_4"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(reportQueries().size(), 3, 10000);
    QCOMPARE(reportQueries().last(), year + QStringLiteral("&month=4"));
    // The sheet has to be gone before the next click, so that it reaches the page's back button.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_picker_sheet"), 5000);

    // Back to the list.
    QVERIFY(app.click("customer_details_back"));
    // At this width the customers are in `catalog_list`, not in the table the test started from.
    QVERIFY2(app.wait("catalog_list"), app.names().dump().c_str());
    QCOMPARE(app.location(), QStringLiteral("/pos/customers"));
    QCOMPARE(app.quit(), 0);
  }

  // The routes come before the app starts, since the module list decides which tabs the page has.
  // Here tab_2 is "Subscriptions" and tab_3 "Attendance", where the first test found "Reports" at
  // tab_2.
  void membershipAndAttendance() {
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "customers", "subscriptions",
                                                                   "member_attendance"})}}));
    _backend->route("POST", kE2eCdSubscriptions, 200,
                    e2eCdPage(Json::array({Json{{"id", 31},
                                                {"status", "active"},
                                                {"auto_renew", true},
                                                {"started_at", "2026-12-01T01:00:00Z"},
                                                {"expires_at", "2026-12-31T01:00:00Z"},
                                                {"plan", kE2eCdPlan}}})));
    // Check-in 51 has every part filled in, while 52 has no store, subscription or recorder, so
    // the table also has to draw a row without them. The backend returns the two in this order
    // whatever sort is asked for, which is why the sorting is checked in the request and not in
    // the rows.
    _backend->route("POST", kE2eCdAttendance, 200,
                    e2eCdPage(Json::array({Json{{"id", 51},
                                                {"member_code", "M-0007"},
                                                {"has_active_subscription", true},
                                                {"attended_at", "2026-12-18T01:30:00Z"},
                                                {"store", Json{{"id", 1}, {"name", "Main Branch"}}},
                                                {"subscription", Json{{"id", 31}, {"plan", kE2eCdPlan}}},
                                                {"recorded_by", Json{{"first_name", "Lia"}, {"last_name", "Santos"}}}},
                                           Json{{"id", 52}, {"member_code", "M-0007"}, {"attended_at", "2026-12-17T02:00:00Z"}}})));

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("customer-membership"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());
    QVERIFY(app.go("/pos/customers/7?name=Ana"));
    QVERIFY2(app.wait("customer_details_screen"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(app.textWithin("customer_details_title", "app_bar_title_text"), QStringLiteral("Ana Cruz"),
                              10000);

    // "Subscriptions" (the third tab): its first page once; coming back asks nothing more.
    QVERIFY(app.clickWithin("customer_details_tabs", "tab_2"));
    QVERIFY2(app.wait("customer_subscriptions_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(searchBodies(kE2eCdSubscriptions).size(), 1, 10000);
    QCOMPARE(searchBodies(kE2eCdSubscriptions).first().dump(),
             std::string(R"({"page":1,"limit":20,"keyword":"","sort_by":"created_at","order_by":"DESC"})"));
    // The cells are joined so that a part of one cell's text is enough. The "|" between them keeps
    // a match from running across two cells.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Gold Monthly")),
                             10000);
    QVERIFY(app.clickWithin("customer_details_tabs", "tab_0"));
    QVERIFY(app.clickWithin("customer_details_tabs", "tab_2"));
    // Gives an unwanted second search time to reach the log; compared straight after the click,
    // the count would be 1 either way.
    QTest::qWait(500);
    QCOMPARE(searchBodies(kE2eCdSubscriptions).size(), 1);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-5-subscriptions.png"));
    QVERIFY(app.everyControlNamed("the customer's subscriptions"));
    // The refresh action reads it again.
    QVERIFY(app.clickWithin("customer_details_refresh", "app_refresh_action"));
    QTRY_COMPARE_WITH_TIMEOUT(searchBodies(kE2eCdSubscriptions).size(), 2, 10000);
    QCOMPARE(searchBodies(kE2eCdSubscriptions).last()["page"], 1);

    // A row opens the subscription's side panel.
    QTest::qWait(300);
    // A point inside the first row, measured within the table's body; a taller header does not
    // move it, but another row height might.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("subscription_details"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-6-subscription-panel.png"));
    QVERIFY(app.keys("Escape").value("ok", false));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("subscription_details"), 5000);

    // "Attendance": newest check-ins first; the "Member code" header asks for page 1 sorted by it.
    QVERIFY(app.clickWithin("customer_details_tabs", "tab_3"));
    QVERIFY2(app.wait("customer_attendance_table"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(searchBodies(kE2eCdAttendance).size(), 1, 10000);
    QCOMPARE(searchBodies(kE2eCdAttendance).first().dump(),
             std::string(R"({"page":1,"limit":20,"keyword":"","sort_by":"attended_at","order_by":"DESC"})"));
    // The list, the subscriptions and the check-ins all use the key `datatable_body`. A text found
    // only in the check-ins shows that the attendance rows are the ones being read.
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("Lia Santos")),
                             10000);
    // Without the join, contains() on the list needs a cell that is exactly "Main Branch".
    QVERIFY2(app.rowTexts("datatable_body", 0).contains(QStringLiteral("Main Branch")),
             qPrintable(app.rowTexts("datatable_body", 0).join(QLatin1Char('|'))));
    QTest::qWait(300);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-7-attendance.png"));
    // The point has to fall on the "Member code" header at this window width, so a change to the
    // columns or their widths may need another x.
    QVERIFY(app.clickAt("datatable_header_row", 300, 20));
    QTRY_COMPARE_WITH_TIMEOUT(searchBodies(kE2eCdAttendance).size(), 2, 10000);
    const Json sorted = searchBodies(kE2eCdAttendance).last();
    // A first click on a new column sorts ascending, although the table opened in descending
    // order.
    QVERIFY2(sorted["page"] == 1 && sorted["sort_by"] == "member_code" && sorted["order_by"] == "ASC",
             sorted.dump().c_str());

    // On a phone: a card opens the check-in's page; a pull reads page 1 again.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY2(app.wait("customer_attendance_list"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/customer-details-8-attendance-phone.png"));
    QVERIFY2(app.clickItem("customer_attendance_list", "customer_attendance_card_51"), app.lastError());
    QVERIFY2(app.wait("attendance_details"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Lia Santos")));
    QVERIFY(app.click("quick_view_details_back"));
    QVERIFY2(app.wait("customer_attendance_list"), app.names().dump().c_str());
    QTest::qWait(300);
    // Taken right before the pull, so the check below holds whatever number of searches the resize
    // and the card's page caused.
    const int before = searchBodies(kE2eCdAttendance).size();
    // A downward pull of 320 from the top of the list, where the two cards leave it.
    QVERIFY2(app.drag("customer_attendance_list", 0, 320), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(searchBodies(kE2eCdAttendance).size(), before + 1, 10000);
    QCOMPARE(searchBodies(kE2eCdAttendance).last()["page"], 1);
    QCOMPARE(app.quit(), 0);
  }

 private:
  // Belongs to the test object, so the bundle and the backend outlast the app that each test
  // starts; `_backend` only borrows from it.
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

// The class has Q_OBJECT in a .cpp file, so its moc output has to be included below or the
// meta-object would be undefined at link time.
TAVORO_TEST_MAIN(TstE2eCustomerDetails)
#include "tst_e2e_customer_details.moc"
