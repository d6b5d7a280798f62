// Warranties in the real bundle, signed in as an admin of store 1 with the "warranties" module, at
// 1366 × 768. "/pos/warranties/policies/create": a name and the duration "12" post the policy
// with the form's defaults. "/pos/warranties/claims/create": the warranty item picker searches the
// active items; a pick and an issue post the claim's two keys. "/pos/warranties/claims/<id>": the
// claim, then its history; "Mark In Review", "Proceed" patch the status with its wire word and
// read both again; "Add Note" posts the note to the history. At 390 × 844 the claim page shows its
// phone face, opened there. Screenshots.
#include "e2e_sign_in.h"
#include "e2e_servers.h"
#include "test_registry.h"

#include <QtTest>

using namespace tavoro;
using namespace tavoro::e2e;

namespace {

constexpr const char* kE2eWarrantyPolicies = "/admin/1/warranties/policies";
constexpr const char* kE2eWarrantyItemsSearch = "/admin/1/warranties/registrations/search";
constexpr const char* kE2eWarrantyClaims = "/admin/1/warranties/claims";
constexpr const char* kE2eWarrantyClaim = "/admin/1/warranties/claims/7";
constexpr const char* kE2eWarrantyClaimStatus = "/admin/1/warranties/claims/7/status";
constexpr const char* kE2eWarrantyClaimHistory = "/admin/1/warranties/claims/7/history";

Json e2eWarrantyPage(const Json& rows) {
  return envelope(Json{{"data", rows}, {"total", rows.size()}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                       {"has_next_page", false}, {"has_previous_page", false}});
}

Json e2eWarrantyClaim(const char* status) {
  return Json{{"id", 7},
              {"claim_number", "CLM-0007"},
              {"warranty_registration_code", "WR-0012"},
              {"status", status},
              {"issue_description", "Screen flickers"},
              {"serial_number", "SN-889"},
              {"product_name", "Tablet 10"}};
}

Json e2eWarrantyHistory(bool moved) {
  Json entries = Json::array({Json{{"id", 1},
                                   {"event_type", "Created"},
                                   {"status_to", "Open"},
                                   {"created_at", "2026-12-18T02:00:00Z"},
                                   {"created_by", "Ana"}}});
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

}  // namespace

class TstE2eWarranties : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY2(_servers.start(), qPrintable(_servers.error));
    _backend = _servers.backend.get();
    routeOneStoreSignIn(*_backend);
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
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyPolicies).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyPolicies).first()["body"].dump(),
             std::string(R"({"name":"1-Year Manufacturer","duration_value":12,"duration_unit":"Month",)"
                         R"("coverage_type":"Manufacturer","status":"Active","is_default":false})"));
    QVERIFY(app.waitForText(QStringLiteral("Policy created")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_policy_screen"), 5000);

    // A new claim: the picker searches the active items; a pick and an issue post both keys.
    QVERIFY(app.go("/pos/warranties/claims/create"));
    QVERIFY2(app.wait("create_claim_screen"), app.names().dump().c_str());
    QTest::qWait(400);
    QVERIFY2(app.clickWithin("claim_registration_field", "search_select_box"), app.lastError());
    QVERIFY2(app.wait("search_select_list"), app.names().dump().c_str());
    // The picker's search, told from the warranties page's own list load by its order.
    const auto pickerSearch = [this] {
      for (const Json& request : _backend->requestsTo("POST", kE2eWarrantyItemsSearch))
        if (request["body"].value("sort_by", std::string()) == "code") return request["body"].dump();
      return std::string();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!pickerSearch().empty(), 5000);
    QCOMPARE(pickerSearch(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"code","order_by":"ASC",)"
                         R"("filters":{"status":"Active"}})"));
    QTest::qWait(300);
    QVERIFY2(app.clickItem("search_select_list", "search_select_row_0"), app.lastError());
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("search_select_list"), 5000);
    QVERIFY(app.type("claim_issue_field", QStringLiteral("Screen flickers")));
    QTest::qWait(200);
    app.grab(E2eServers::shots() + QStringLiteral("/warranties-2-new-claim.png"));
    QVERIFY(app.click("create_claim_submit_action"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyClaims).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyClaims).first()["body"].dump(),
             std::string(R"({"warranty_registration_code":"WR-0012","issue_description":"Screen flickers"})"));
    QVERIFY(app.waitForText(QStringLiteral("Claim created")));
    QTRY_VERIFY_WITH_TIMEOUT(!app.isVisible("create_claim_screen"), 5000);
    QCOMPARE(app.quit(), 0);
  }

  void claimRoad() {
    _backend->route("GET", kE2eWarrantyClaim, 200, envelope(Json{{"claim", e2eWarrantyClaim("Open")}}));
    _backend->route("GET", kE2eWarrantyClaimHistory, 200, e2eWarrantyHistory(false));
    _backend->route("PATCH", kE2eWarrantyClaimStatus, 200,
                    Json{{"message", "Claim status updated"}, {"data", Json{{"claim", e2eWarrantyClaim("InReview")}}}});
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
    _backend->route("GET", kE2eWarrantyClaim, 200, envelope(Json{{"claim", e2eWarrantyClaim("InReview")}}));
    _backend->route("GET", kE2eWarrantyClaimHistory, 200, e2eWarrantyHistory(true));
    QVERIFY(app.click("form_submit"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("PATCH", kE2eWarrantyClaimStatus).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("PATCH", kE2eWarrantyClaimStatus).first()["body"].dump(),
             std::string(R"({"status":"InReview"})"));
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("GET", kE2eWarrantyClaimHistory).size(), 2, 10000);
    QCOMPARE(_backend->requestsTo("GET", kE2eWarrantyClaim).size(), 2u);
    QVERIFY2(app.wait("claim_details_mark_Approved"), app.names().dump().c_str());
    QTRY_VERIFY_WITH_TIMEOUT(app.rowTexts("claim_history_list", 1).join(QLatin1Char('|')).contains(
                                 QStringLiteral("Open → In Review")),
                             5000);

    // "Add Note": the dialog's text goes to the history as a note.
    QVERIFY(app.click("claim_details_add_note"));
    QVERIFY2(app.wait("warranty_note_dialog"), app.names().dump().c_str());
    QTest::qWait(300);
    QVERIFY(app.type("warranty_note_field", QStringLiteral("Sent to the lab")));
    QVERIFY2(app.clickWithin("warranty_note_dialog", "form_submit"), app.lastError());
    QTRY_COMPARE_WITH_TIMEOUT(_backend->requestsTo("POST", kE2eWarrantyClaimHistory).size(), 1, 5000);
    QCOMPARE(_backend->requestsTo("POST", kE2eWarrantyClaimHistory).first()["body"].dump(),
             std::string(R"({"event_type":"Note","notes":"Sent to the lab"})"));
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

 private:
  E2eServers _servers;
  FakeBackend* _backend = nullptr;
};

TAVORO_TEST_MAIN(TstE2eWarranties)
#include "tst_e2e_warranties.moc"
