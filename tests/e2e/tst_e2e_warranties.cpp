// Warranties in the real bundle, signed in as an admin of store 1 with the "warranties" module, at
// 1366 × 768. "/pos/warranties/policies/create": a name and the duration "12" post the policy
// with the form's defaults. "/pos/warranties/claims/create": the warranty item picker searches the
// active items; a pick and an issue post the claim's two keys. "/pos/warranties/claims/<id>": the
// claim, then its history; "Mark In Review", "Proceed" patch the status with its wire word and
// read both again; "Add Note" posts the note to the history. At 390 × 844 the claim page shows its
// phone face, opened there. The warranty items road: the sidebar entry lists them, "Claims" and
// back, "Register" through the order picker to one bulk post, a row's quick view patching the
// serial, and the manual form reached by address. Screenshots.
#include "e2e_dashboard_replies.h"
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

// Drives the bundled app against a fake backend and judges it by the requests that backend logged
// and by the names and texts the app shows. The helper functions build canned replies, and the
// expected bodies are worked out from their ids, dates and prices, so a value changed in one may
// have to change in the other. The servers start once; each road then sets any routes of its own,
// starts a fresh app, signs in, walks the pages and quits. The backend and its request log live
// through the whole run, so counts carry over from one road to the next.
constexpr const char* kE2eWarrantyPolicies = "/admin/1/warranties/policies";
// Two senders share this path: the warranty list and the picker of the new claim form. Their
// bodies differ in "sort_by", "purchase_date" for the list and "code" for the picker, and the
// tests tell them apart by that.
constexpr const char* kE2eWarrantyItemsSearch = "/admin/1/warranties/registrations/search";
constexpr const char* kE2eWarrantyClaims = "/admin/1/warranties/claims";
// The 7 here and in the two paths below is the id in e2eWarrantyClaim() and in the address
// claimRoad() opens; they have to change together.
constexpr const char* kE2eWarrantyClaim = "/admin/1/warranties/claims/7";
constexpr const char* kE2eWarrantyClaimStatus = "/admin/1/warranties/claims/7/status";
constexpr const char* kE2eWarrantyClaimHistory = "/admin/1/warranties/claims/7/history";
constexpr const char* kE2eWarrantyClaimsSearch = "/admin/1/warranties/claims/search";
constexpr const char* kE2eWarrantyPoliciesSearch = "/admin/1/warranties/policies/search";
constexpr const char* kE2eWarrantyOrdersSearch = "/admin/1/warranties/orders/search";
// The 15 is the id of the first order in the picker's reply, so a click on that row leads to this
// path. Order 14 in the same reply has no route of its own.
constexpr const char* kE2eWarrantyOrder = "/admin/1/warranties/orders/15";
constexpr const char* kE2eWarrantyItems = "/admin/1/warranties/registrations";
constexpr const char* kE2eWarrantyItemsBulk = "/admin/1/warranties/registrations/bulk";
constexpr const char* kE2eWarrantyItem = "/admin/1/warranties/registrations/12";

// Wraps rows as a complete one-page result: two rows give total 2, page 1 of 1, and no next page.
// The fixed page numbers suit only lists that fit within the limit of 20.
Json e2eWarrantyPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

// The status is the wire word, such as "InReview", not the label "In Review" on the screen. It
// also decides which button claimRoad() can expect: "Open" leads to the mark_InReview button,
// "InReview" to mark_Approved.
Json e2eWarrantyClaim(const char* status) {
  return Json{{"id", 7},
              {"claim_number", "CLM-0007"},
              {"warranty_registration_code", "WR-0012"},
              {"status", status},
              {"issue_description", "Screen flickers"},
              {"serial_number", "SN-889"},
              {"product_name", "Tablet 10"}};
}

// With moved false the history holds the creation alone; with true it gains the step from Open to
// InReview as a second entry. claimRoad() serves the first form before the status change and the
// second after it.
Json e2eWarrantyHistory(bool moved) {
  Json entries = Json::array({Json{{"id", 1},
                                   {"event_type", "Created"},
                                   {"status_to", "Open"},
                                   {"created_at", "2026-12-18T02:00:00Z"},
                                   {"created_by", "Ana"}}});
  // Appended last, so this entry has index 1, the row claimRoad() looks at for the arrow text.
  if (moved) {
    entries.push_back(Json{{"id", 2},
                           {"event_type", "StatusChanged"},
                           {"status_from", "Open"},
                           {"status_to", "InReview"},
                           {"created_at", "2026-12-19T03:00:00Z"},
                           {"created_by", "Ana"}});
  }
  return envelope(Json{{"histories", entries}});
}

// The listed warranty item 12, with its serial.
Json e2eWarrantyItem(const char* serial) {
  // Only the serial varies between callers. The dates span the twelve months of policy 41, from
  // 2026-02-01 to 2027-02-01, and the ids 4, 41 and 15 agree with the customer, policy and order
  // in the other replies.
  return Json{{"id", 12},
              {"code", "WR-0012"},
              {"warranty_policy_id", 41},
              {"customer_id", 4},
              {"product_name", "Tablet 10"},
              {"serial_number", serial},
              {"coverage_type", "Manufacturer"},
              {"purchase_date", "2026-02-01"},
              {"starts_at", "2026-02-01"},
              {"expires_at", "2027-02-01"},
              {"status", "Active"},
              {"customer", Json{{"id", 4}, {"name", "Mia Cruz"}, {"phone", "0917 555 0101"}}},
              {"policy", Json{{"id", 41}, {"name", "1-Year Manufacturer"}}},
              {"order", Json{{"id", 15}, {"reference", "ORD-0015"}}}};
}

// Order 15, made late on Jan 31 in UTC, which is Feb 1 in the company's +08:00: a serialised
// tablet, five guards priced only by their total, and a returned charger.
Json e2eWarrantyOrder() {
  // The totals add up over all three lines, the returned one included: 2000 + 300 + 300 = 2600.
  // The id types are mixed, with customer_id a string and product_id a number, while the bulk post
  // is expected to send both as strings. Only the tablet carries serial keys, so the guards show
  // what is sent for a line without them.
  return Json{{"id", 15},
              {"reference", "ORD-0015"},
              {"customer_id", "4"},
              {"status", "Completed"},
              {"sub_total", 2600},
              {"discount", 0},
              {"total", 2600},
              {"created_at", "2026-01-31T20:00:00Z"},
              {"customer", Json{{"id", 4}, {"name", "Mia Cruz"}, {"phone", "0917 555 0101"}}},
              {"cashier", Json{{"id", 17}, {"first_name", "Ana"}, {"last_name", "Reyes"}}},
              {"items", Json::array({Json{{"id", 101},
                                          {"product_id", 7},
                                          {"variant_id", 71},
                                          {"product_name", "Tablet 10"},
                                          {"serial_number_id", 501},
                                          {"serial_number", "SN-889"},
                                          {"price", 2000},
                                          {"quantity", 1},
                                          {"total", 2000}},
                                     Json{{"id", 102},
                                          {"product_id", 8},
                                          {"variant_id", 81},
                                          {"product_name", "Screen Guard"},
                                          {"price", 0},
                                          {"quantity", 5},
                                          {"total", 300}},
                                     Json{{"id", 103},
                                          {"product_id", 9},
                                          {"variant_id", 91},
                                          {"product_name", "Charger"},
                                          {"price", 300},
                                          {"quantity", 1},
                                          {"total", 300},
                                          {"is_returned", true}}})}};
}

}  // namespace

// Qt Test runs initTestCase() first and then the other private slots in the order they are
// declared. A road that began to call a path another road counts from zero would upset that road's
// numbers, so check the requestsTo() counts when adding or reordering slots.
class TstE2eWarranties : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // When this check fails, Qt Test runs none of the roads, so they can use _backend without
    // testing it for null.
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
    routeDashboard(*_backend);
    _backend->route("GET", "/admin/stores/1/modules", 200,
                    envelope(Json{{"package_modules", Json::array({"pos", "orders", "products", "warranties"})}}));
    _backend->route("POST", kE2eWarrantyPolicies, 201,
                    Json{{"message", "Policy created"},
                         {"data", Json{{"policy", Json{{"id", 41},
                                                       {"name", "1-Year Manufacturer"},
                                                       {"duration_value", 12},
                                                       {"duration_unit", "Month"},
                                                       {"coverage_type", "Manufacturer"},
                                                       {"status", "Active"},
                                                       {"is_default", false}}}}}});
    // A short form of item 12, enough for the claim picker, which needs the code to post.
    // warrantyItemsRoad() routes the same path again with the full item before it opens the list.
    _backend->route("POST", kE2eWarrantyItemsSearch, 200,
                    e2eWarrantyPage(Json::array({Json{{"id", 12},
                                                      {"code", "WR-0012"},
                                                      {"product_name", "Tablet 10"},
                                                      {"serial_number", "SN-889"},
                                                      {"status", "Active"},
                                                      {"customer", Json{{"id", 4}, {"name", "Mia Cruz"}}}}})));
    _backend->route("POST", kE2eWarrantyClaims, 201,
                    Json{{"message", "Claim created"}, {"data", Json{{"claim", e2eWarrantyClaim("Open")}}}});
  }

  void policyAndClaimRoad() {
    // Each road gives its app a socket name of its own, here "warranties", so the driver connects
    // to the app of that road.
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("warranties"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // A new policy: a name and "12"; the defaults go with them, and no notes.
    QVERIFY(app.go("/pos/warranties/policies/create"));
    QVERIFY2(app.wait("create_policy_screen"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.type("policy_name_field", QStringLiteral("1-Year Manufacturer")));
    QVERIFY(app.type("policy_duration_field", QStringLiteral("12")));
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-1-new-policy.png"));
    QVERIFY(app.click("create_policy_submit_action"));
    // The click does not wait for the post, so the count is polled for up to five seconds. Only
    // when it has reached 1 is there a first request for the next check to read.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyPolicies).size(), 1, 5000);
    // Bodies are compared as text, so key order, missing keys and value types all count. The
    // duration was typed as the text "12" and must go out as the number 12, without quotes.
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyPolicies).first()["body"].dump(),
             std::string(R"({"name":"1-Year Manufacturer","duration_value":12,"duration_unit":"Month",)"
                         R"("coverage_type":"Manufacturer","status":"Active","is_default":false})"));
    QVERIFY(app.waitForText(QStringLiteral("Policy created")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_policy_screen"), 5000);

    // A new claim: the picker searches the active items; a pick and an issue post both keys.
    QVERIFY(app.go("/pos/warranties/claims/create"));
    QVERIFY2(app.wait("create_claim_screen"), app.names().dump().c_str());
    QTest::qWait(400);
    // The click is limited to the claim's own field, because the box's name belongs to a general
    // picker and does not say which field it serves.
    QVERIFY2(app.clickWithin("claim_registration_field", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    // The picker's search, told from the warranties page's own list load by its order.
    const auto pickerSearch = [this] {
      // The request log may already hold searches from the list behind this page, so taking the
      // first or last one would be unreliable. A body without "sort_by" reads as an empty string
      // here and is passed over instead of raising an error.
      for (const Json& request : _backend->requestsTo("POST", kE2eWarrantyItemsSearch))
        if (request["body"].value("sort_by", std::string()) == "code") return request["body"].dump();
      // An empty string means that the picker has not searched yet, which keeps the poll below
      // going until its request arrives.
      return std::string();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!pickerSearch().empty(), 5000);
    QCOMPARE(pickerSearch(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"ASC",)"
                         R"("filters":{"status":"Active"}})"));
    QTest::qWait(300);
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    // The list has to be gone before the issue is typed, so that the text goes to the form and not
    // to an open picker.
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.type("claim_issue_field", QStringLiteral("Screen flickers")));
    QTest::qWait(200);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-2-new-claim.png"));
    QVERIFY(app.click("create_claim_submit_action"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyClaims).size(), 1, 5000);
    // The picked row is sent by its code, "WR-0012", and not by its numeric id 12.
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyClaims).first()["body"].dump(),
             std::string(R"({"warranty_registration_code":"WR-0012","issue_description":"Screen flickers"})"));
    QVERIFY(app.waitForText(QStringLiteral("Claim created")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_claim_screen"), 5000);
    QCOMPARE(app.quit(), 0);
  }

  void claimRoad() {
    // The replies are set before the app starts, so they are in place when the page first reads
    // them. Status "Open" is what makes the page offer the step to InReview.
    _backend->route("GET", kE2eWarrantyClaim, 200, envelope(Json{{"claim", e2eWarrantyClaim("Open")}}));
    _backend->route("GET", kE2eWarrantyClaimHistory, 200, e2eWarrantyHistory(false));
    _backend->route("PATCH", kE2eWarrantyClaimStatus, 200,
                    Json{{"message", "Claim status updated"}, {"data", Json{{"claim", e2eWarrantyClaim("InReview")}}}});
    // This reply confirms the note but changes nothing in the routed history, which keeps its
    // entries until a test routes it again.
    _backend->route("POST", kE2eWarrantyClaimHistory, 201,
                    Json{{"message", "Note added"},
                         {"data", Json{{"history", Json{{"id", 3}, {"event_type", "Note"}, {"notes", "Sent to the lab"}}}}}});
    RunningApp app(_servers.bundle->program(), E2eServers::socketName("warranty-claim"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The claim, then its history, one after the other.
    QVERIFY(app.go("/pos/warranties/claims/7"));
    QVERIFY2(app.wait("claim_details_screen"), app.names().dump().c_str());
    // The history is read after the claim, so once its request is logged the claim's must be there
    // too, and the next line can compare without polling. Both counts start from zero, which holds
    // as long as no earlier road opens claim 7.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWarrantyClaimHistory).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("GET", kE2eWarrantyClaim).size(), 1u);
    QVERIFY2(app.wait("claim_details_mark_InReview"), app.names().dump().c_str());
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-3-claim.png"));

    // "Mark In Review", "Proceed": the wire word goes out, then the claim and history again.
    QVERIFY(app.click("claim_details_mark_InReview"));
    QVERIFY2(app.wait("warning_dialog_message"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("Change claim status to \"In Review\"?")));
    QTest::qWait(300);
    // Both replies are switched while the dialog is still open, before the click that sends the
    // patch. The page reads the claim and history again right after the patch; switched later,
    // these could still answer with "Open" and the old history, and the Approved button would not
    // appear.
    _backend->route("GET", kE2eWarrantyClaim, 200, envelope(Json{{"claim", e2eWarrantyClaim("InReview")}}));
    _backend->route("GET", kE2eWarrantyClaimHistory, 200, e2eWarrantyHistory(true));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eWarrantyClaimStatus).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eWarrantyClaimStatus).first()["body"].dump(),
             std::string(R"({"status":"InReview"})"));
    // The second reads prove that the page asks the server again instead of relying on the claim
    // inside the patch's reply.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWarrantyClaimHistory).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("GET", kE2eWarrantyClaim).size(), 2u);
    QVERIFY2(app.wait("claim_details_mark_Approved"), app.names().dump().c_str());
    // The request is logged before its rows are drawn, so the text is polled as well. The row's
    // texts are joined with a bar to allow one search across them, and the wire word "InReview"
    // must appear as "In Review".
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("claim_history_list", 1).join(QLatin1Char('|')).contains(
                                 QStringLiteral("Open → In Review")),
                             5000);

    // "Add Note": the dialog's text goes to the history as a note.
    QVERIFY(app.click("claim_details_add_note"));
    QVERIFY2(app.wait("warranty_note_dialog"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY(app.type("warranty_note_field", QStringLiteral("Sent to the lab")));
    // The submit button of the warning dialog earlier has the same name, form_submit, so this
    // click is limited to the note dialog.
    QVERIFY2(app.clickWithin("warranty_note_dialog", "form_submit"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyClaimHistory).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyClaimHistory).first()["body"].dump(),
             std::string(R"({"event_type":"Note","notes":"Sent to the lab"})"));
    // The third read follows the opening and the status change. The canned history still has its
    // two entries and does not contain the new note, so the test waits for the request and not for
    // the note's text.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWarrantyClaimHistory).size(), 3, 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-4-claim-moved.png"));

    // A phone: the page opened again shows its "Add Note" button at the foot.
    QVERIFY2(app.resize(390, 844), app.lastError());
    QVERIFY(app.go("/pos/warranties/claims/7?title=CLM-0007"));
    QVERIFY2(app.wait("claim_details_fab"), app.names().dump().c_str());
    QTest::qWait(600);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-5-claim-phone.png"));
    QCOMPARE(app.quit(), 0);
  }

  void warrantyItemsRoad() {
    // Routing a verb and path again puts the new reply in place of the earlier one; this full item
    // replaces the short one from initTestCase().
    _backend->route("POST", kE2eWarrantyItemsSearch, 200, e2eWarrantyPage(Json::array({e2eWarrantyItem("SN-889")})));
    _backend->route("POST", kE2eWarrantyClaimsSearch, 200, e2eWarrantyPage(Json::array({e2eWarrantyClaim("Open")})));
    _backend->route("POST", kE2eWarrantyOrdersSearch, 200,
                    e2eWarrantyPage(Json::array({Json{{"id", 15},
                                                      {"reference", "ORD-0015"},
                                                      {"status", "Completed"},
                                                      {"total", 2600},
                                                      {"customer", Json{{"id", 4}, {"name", "Mia Cruz"}}}},
                                                 Json{{"id", 14},
                                                      {"reference", "ORD-0014"},
                                                      {"status", "Completed"},
                                                      {"total", 150}}})));
    _backend->route("GET", kE2eWarrantyOrder, 200, envelope(Json{{"order", e2eWarrantyOrder()}}));
    // Two active policies make the choice visible in the bulk post. Policy 41 is the default and
    // gives an expiry of 2027-02-01; picking 42 by mistake would send its id, coverage "Store" and
    // an end six months on, 2026-08-01.
    _backend->route("POST", kE2eWarrantyPoliciesSearch, 200,
                    e2eWarrantyPage(Json::array({Json{{"id", 41},
                                                      {"name", "1-Year Manufacturer"},
                                                      {"duration_value", 12},
                                                      {"duration_unit", "Month"},
                                                      {"coverage_type", "Manufacturer"},
                                                      {"status", "Active"},
                                                      {"is_default", true}},
                                                 Json{{"id", 42},
                                                      {"name", "Store Care"},
                                                      {"duration_value", 6},
                                                      {"duration_unit", "Month"},
                                                      {"coverage_type", "Store"},
                                                      {"status", "Active"},
                                                      {"is_default", false}}})));
    _backend->route("POST", kE2eWarrantyItemsBulk, 201,
                    Json{{"message", "Warranty items registered"}, {"data", Json{{"count", 2}}}});
    // This reply keeps the serial SN-889 even after the patch below has answered with SN-900. The
    // new serial on the screen therefore cannot come from reading the item again.
    _backend->route("GET", kE2eWarrantyItem, 200, envelope(Json{{"registration", e2eWarrantyItem("SN-889")}}));
    _backend->route("PATCH", kE2eWarrantyItem, 200,
                    Json{{"message", "Warranty item updated"},
                         {"data", Json{{"registration", e2eWarrantyItem("SN-900")}}}});
    _backend->route("POST", kE2eWarrantyItems, 201,
                    Json{{"message", "Warranty item created"},
                         {"data", Json{{"registration", e2eWarrantyItem("SN-777")}}}});
    // Earlier functions talked to the same backend: only what this road sends counts.
    const auto sent = [this](const char* verb, const char* path, qsizetype from) {
      return _backend->requestsTo(verb, path).mid(from);
    };
    // Taken before the app starts, so that its very first search is counted. The other paths in
    // this road are counted from zero, because the earlier roads are not expected to call them.
    const qsizetype itemsFrom = _backend->requestsTo("POST", kE2eWarrantyItemsSearch).size();
    // Expected three times: when the list opens, after registering and after an edited item is
    // closed. It has no "filters" key, unlike the searches for active items and policies.
    const std::string firstPage =
        R"({"keyword":"","page":1,"limit":20,"sort_by":"purchase_date","order_by":"DESC"})";

    RunningApp app(_servers.bundle->program(), E2eServers::socketName("warranty-items"));
    QVERIFY2(app.connectDriver(), qPrintable(app.output()));
    QVERIFY2(signInToShell(app), app.names().dump().c_str());
    QVERIFY2(app.resize(1366, 768), app.lastError());

    // The sidebar entry: one search of the items, newest purchase first.
    QVERIFY2(app.wait("sidebar_item:/pos/warranties"), app.names().dump().c_str());
    QTest::qWait(600);
    QVERIFY(app.click("sidebar_item:/pos/warranties"));
    QVERIFY2(app.wait("warranties_desktop_view"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).size(), 1, 10000);
    QCOMPARE(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).first()["body"].dump(), firstPage);
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("WR-0012")), 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-6-items.png"));

    // "Claims" searches the claims, newest first; back on the items nothing more is sent.
    QVERIFY(app.clickWithin("warranties_tab_bar", "tab_1"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyClaimsSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyClaimsSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    // Both tabs use the name datatable_body for their table, so only the content, CLM-0007 or
    // WR-0012, tells which of them is showing.
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("CLM-0007")), 10000);
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-7-claims.png"));
    QVERIFY(app.clickWithin("warranties_tab_bar", "tab_0"));
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("WR-0012")), 5000);
    // A poll for a count of 1 would pass at once and prove nothing here. The pause gives an
    // unwanted second search time to arrive before the counts are compared.
    QTest::qWait(800);
    QCOMPARE(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyClaimsSearch).size(), 1);

    // "Register": the picker lists the newest orders; a row opens the order's page, which reads
    // the order, then the active policies.
    QVERIFY(app.click("warranties_create_button"));
    QVERIFY2(app.wait("select_warranty_order_list"), app.names().dump().c_str());
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyOrdersSearch).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyOrdersSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    QTest::qWait(400);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-8-order-picker.png"));
    // The point lies near the top of the list and has to hit the first row, order 15, whose reply
    // is routed above.
    QVERIFY(app.clickAt("select_warranty_order_list", 120, 30));
    QVERIFY2(app.wait("create_warranty_from_order_screen"), app.names().dump().c_str());
    // The policies are asked for last, so when their search is logged the order's read can be
    // checked without polling.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyPoliciesSearch).size(), 1, 10000);
    QCOMPARE(_backend->requestsTo("GET", kE2eWarrantyOrder).size(), 1);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyPoliciesSearch).first()["body"].dump(),
             std::string(R"({"keyword":"","page":1,"limit":100,"sort_by":"name","order_by":"ASC",)"
                         R"("filters":{"status":"Active"}})"));
    QVERIFY2(app.wait("registration_lines"), app.names().dump().c_str());
    QVERIFY(app.waitForText(QStringLiteral("2 items")));
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-9-register.png"));

    // "Register": the default policy on both sold lines (not the returned one), in one post,
    // starting on the order's company day; the page closes and the items are searched again.
    QVERIFY(app.click("registration_register"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyItemsBulk).size(), 1, 5000);
    // Three lines were sold, but the returned charger is left out, and the five guards make one
    // entry, not five. The order's time, 2026-01-31 20:00 UTC, is 04:00 on Feb 1 at +08:00, so
    // both start dates are 2026-02-01, and twelve months lead to 2027-02-01. The guard's entry
    // leaves out both serial keys instead of sending them empty.
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyItemsBulk).first()["body"].dump(),
             std::string(R"({"registrations":[)"
                         R"({"warranty_policy_id":"41","customer_id":"4","order_id":"15","order_item_id":101,)"
                         R"("product_id":"7","variant_id":71,"serial_number_id":501,"serial_number":"SN-889",)"
                         R"("product_name":"Tablet 10","coverage_type":"Manufacturer","purchase_date":"2026-02-01",)"
                         R"("starts_at":"2026-02-01","expires_at":"2027-02-01","status":"Active"},)"
                         R"({"warranty_policy_id":"41","customer_id":"4","order_id":"15","order_item_id":102,)"
                         R"("product_id":"8","variant_id":81,"product_name":"Screen Guard",)"
                         R"("coverage_type":"Manufacturer","purchase_date":"2026-02-01",)"
                         R"("starts_at":"2026-02-01","expires_at":"2027-02-01","status":"Active"}]})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_warranty_from_order_screen"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).size(), 2, 10000);
    QCOMPARE(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).last()["body"].dump(), firstPage);
    // Counted again after the page has closed and the list has reloaded, so a second post sent in
    // the meantime would show up here.
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyItemsBulk).size(), 1);

    // A row: the quick view reads the item; closed unchanged, the list is not searched again.
    QTRY_VERIFY_WITH_TIMEOUT(
        app.rowTexts("datatable_body", 0).join(QLatin1Char('|')).contains(QStringLiteral("WR-0012")), 5000);
    QTest::qWait(300);
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("registration_details_sidebar"), app.names().dump().c_str());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWarrantyItem).size(), 1, 10000);
    QVERIFY2(app.wait("registration_details_serial"), app.names().dump().c_str());
    QTest::qWait(500);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-10-quick-view.png"));
    QVERIFY(app.click("quick_view_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("registration_details_sidebar"), 5000);
    // As with the tabs, the pause comes first because the check is that nothing more was sent.
    QTest::qWait(800);
    QCOMPARE(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).size(), 2);

    // Again: a new serial patches only that key.
    QVERIFY(app.clickAt("datatable_body", 150, 24));
    QVERIFY2(app.wait("registration_details_serial"), app.names().dump().c_str());
    // Opening the same row again must read the item again, not reuse what the first quick view
    // loaded.
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWarrantyItem).size(), 2, 10000);
    QTest::qWait(400);
    QVERIFY2(app.clickWithin("registration_details_serial", "edit_in_place_value_tap"), app.lastError());
    QVERIFY2(app.wait("edit_in_place_popover_input"), app.names().dump().c_str());
    // Selects the old serial so that the typed one replaces it; without this the field could end
    // up holding both. A driver answer without "ok" counts as a failure.
    QVERIFY(app.keys("Ctrl+A", "edit_in_place_popover_input").value("ok", false));
    QVERIFY(app.type("edit_in_place_popover_input", QStringLiteral("SN-900")));
    QVERIFY(app.click("edit_in_place_popover_save"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eWarrantyItem).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eWarrantyItem).first()["body"].dump(),
             std::string(R"({"serial_number":"SN-900"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("edit_in_place_popover_input"), 5000);
    // Waiting for the new serial before closing makes sure the edit has reached the view.
    QVERIFY(app.waitForText(QStringLiteral("SN-900")));

    // Closed after an edit: the first page of the items again.
    QVERIFY(app.click("quick_view_close"));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("registration_details_sidebar"), 5000);
    // The third search of this road comes from the edit. The close without changes, checked above,
    // added none.
    QTRY_COMPARE_WITH_TIMEOUT(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).size(), 3, 10000);
    QCOMPARE(sent("POST", kE2eWarrantyItemsSearch, itemsFrom).last()["body"].dump(), firstPage);

    // The manual form by address: the three ids as typed and the form's defaults.
    QVERIFY(app.go("/pos/warranties/registrations/create"));
    QVERIFY2(app.wait("create_registration_screen"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY(app.type("registration_policy_id_field", QStringLiteral("41")));
    QVERIFY(app.type("registration_customer_id_field", QStringLiteral("4")));
    QVERIFY(app.type("registration_serial_field", QStringLiteral("SN-777")));
    QTest::qWait(200);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-11-manual.png"));
    QVERIFY(app.click("create_registration_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyItems).size(), 1, 5000);
    // The expected date is the company's day, which near midnight can differ from the day on the
    // machine running the test.
    const std::string today = e2eCompanyToday().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // The ids go out as strings, just as typed, and the product name left blank is sent as an
    // empty string, not dropped. No start or expiry date is sent; the purchase date is filled in
    // with today.
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyItems).first()["body"].dump(),
             R"({"warranty_policy_id":"41","customer_id":"4","serial_number":"SN-777","product_name":"",)"
             R"("coverage_type":"Manufacturer","status":"Active","purchase_date":")" + today + R"("})");
    QVERIFY(app.waitForText(QStringLiteral("Warranty item created")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_registration_screen"), 5000);
    // Every request of the road had its answer: no "Not found" from the backend.
    const QString printed = app.output();
    // Catches requests that no check above names: a call to a path without a route would leave its
    // "Not found" in the app's output.
    QVERIFY2(!printed.contains(QStringLiteral("Not found")), qPrintable(printed));
    QCOMPARE(app.quit(), 0);
  }

 private:
  E2eServers _servers;
  // Borrowed from _servers, which owns the backend. It is null until initTestCase() has started
  // the servers and must not be deleted here.
  FakeBackend* _backend = nullptr;
};

// The class with Q_OBJECT is declared in this .cpp, so moc's output is included right after;
// without that include its meta-object code would be missing when the test is linked.
TAVORO_TEST_MAIN(TstE2eWarranties)
#include "tst_e2e_warranties.moc"
