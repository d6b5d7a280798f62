// The rules of a customer's Subscriptions and Attendance tabs as tables, each record read from
// JSON through its model's `fromJson` (so the models' "only the boolean true" flags are part of
// what is tested): the status label, the plan title, auto-renew, the member QR pill, and a
// check-in's secondary line, block colour and table texts.
#include "screens/admin/customers/customer_details/customer_membership_rules.h"

#include "shared/models/json.h"
#include "test_registry.h"

#include <QTest>

using namespace tavoro;

namespace {

// No company zone is set up for these tests, since none of the texts they compare holds a date or
// a time.
MemberSubscription membershipRulesSubscription(const QString& json) {
  return MemberSubscription::fromJson(Json::parse(json.toStdString()));
}

MemberAttendance membershipRulesAttendance(const QString& json) {
  return MemberAttendance::fromJson(Json::parse(json.toStdString()));
}

}  // namespace

// `StatusTone` is used as a test data column below, which needs it known as a metatype. The macro
// has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(StatusTone)

class TstCustomerMembershipRules : public QObject {
  Q_OBJECT

 private slots:
  void subscriptionTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("autoRenew");
    QTest::newRow("upper case, named plan, renews")
        << R"({"id": 1, "status": "EXPIRED", "auto_renew": true, "plan": {"id": "p", "name": "  Gold  "}})"
        << "Expired" << "Gold" << "Yes";
    // The status is trimmed and its case evened out before the first letter is raised: " aCTIVE "
    // becomes "Active".
    QTest::newRow("mixed case") << R"({"id": 2, "status": " aCTIVE ", "auto_renew": false, "plan": {"name": "Gym"}})"
                                << "Active" << "Gym" << "No";
    // The underscore is kept and starts no new word, so "PAST_DUE" becomes "Past_due". The plan is
    // an object, so its null name gives "Unnamed plan" and not "Unknown plan".
    QTest::newRow("words keep only the first capital")
        << R"({"id": 3, "status": "PAST_DUE", "plan": {"name": null}})" << "Past_due" << "Unnamed plan" << "No";
    QTest::newRow("auto_renew as the text true") << R"({"id": 4, "status": "active", "auto_renew": "true"})"
                                                 << "Active" << "Unknown plan" << "No";
    // The number 1 does not count as true for this flag. The missing status gives "Unknown", the
    // same as the blank one in the next row.
    QTest::newRow("auto_renew as 1") << R"({"id": 5, "auto_renew": 1, "plan": {"name": "   "}})" << "Unknown"
                                     << "Unnamed plan" << "No";
    // A plan given as text is treated as no plan at all: the word "gold" is not taken for its
    // name.
    QTest::newRow("blank status, plan not an object") << R"({"id": 6, "status": "   ", "plan": "gold"})"
                                                      << "Unknown" << "Unknown plan" << "No";
    // The shortest status there can be: the first letter is raised with nothing after it to lower.
    QTest::newRow("single letter") << R"({"id": 7, "status": "x"})" << "X" << "Unknown plan" << "No";
  }
  void subscriptionTexts() {
    QFETCH(QString, json);
    QFETCH(QString, status);
    QFETCH(QString, plan);
    QFETCH(QString, autoRenew);
    const MemberSubscription subscription = membershipRulesSubscription(json);
    QCOMPARE(memberSubscriptionStatusLabel(subscription), status);
    QCOMPARE(memberSubscriptionPlanTitle(subscription), plan);
    QCOMPARE(memberSubscriptionAutoRenewText(subscription), autoRenew);
  }

  // The pill follows the trimmed e-mail first and the sent flag only with one; "null" is no
  // loaded customer.
  void memberQrState_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("label");
    QTest::addColumn<StatusTone>("tone");
    QTest::addColumn<QString>("email");
    QTest::newRow("sent") << R"({"id": 1, "email": " ana@x.ph ", "member_qr_email_sent": true})" << "Sent via Email"
                          << StatusTone::success << "ana@x.ph";
    // This flag is read more loosely than `auto_renew`: the text "1" counts as sent, so the two
    // must not be moved to one common reading rule.
    QTest::newRow("sent as the text 1") << R"({"id": 1, "email": "ana@x.ph", "member_qr_email_sent": "1"})"
                                        << "Sent via Email" << StatusTone::success << "ana@x.ph";
    QTest::newRow("not sent") << R"({"id": 1, "email": "ana@x.ph", "member_qr_email_sent": false})" << "Not sent yet"
                              << StatusTone::warning << "ana@x.ph";
    QTest::newRow("flag missing") << R"({"id": 1, "email": "ana@x.ph"})" << "Not sent yet" << StatusTone::warning
                                  << "ana@x.ph";
    // The flag alone is not enough: without an address the pill is neutral, not the success that
    // the flag would give.
    QTest::newRow("no e-mail though sent") << R"({"id": 1, "member_qr_email_sent": true})" << "No email on file"
                                           << StatusTone::neutral << "";
    // Trimming comes before the check for an address, so three spaces end up as an empty e-mail
    // and not as a blank one to send to.
    QTest::newRow("e-mail of spaces though sent") << R"({"id": 1, "email": "   ", "member_qr_email_sent": true})"
                                                  << "No email on file" << StatusTone::neutral << "";
    QTest::newRow("no customer") << "null" << "No email on file" << StatusTone::neutral << "";
  }
  void memberQrState() {
    QFETCH(QString, json);
    QFETCH(QString, label);
    QFETCH(StatusTone, tone);
    QFETCH(QString, email);
    std::optional<Customer> customer;
    // The word "null" is caught before parsing, so `Customer::fromJson` is not called for it. The
    // optional then stays empty and becomes a null pointer in the call below, which must be
    // accepted.
    if (json != u"null") customer = Customer::fromJson(Json::parse(json.toStdString()));
    const CustomerMemberQrState state = customerMemberQrState(customer ? &*customer : nullptr);
    QCOMPARE(state.label, label);
    QCOMPARE(state.tone, tone);
    QCOMPARE(state.email, email);
    QCOMPARE(kCustomerMemberQrHint, QStringLiteral("Add an email on the Information tab so the member QR can be sent."));
  }

  // A check-in's card line and block colour, and its table texts.
  void attendanceTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<bool>("active");  // the block takes the primary colour
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("recorder");
    // The code and the plan name are trimmed before they are joined, so " M-001 " and " Gold "
    // give "M-001 · Gold" with single spaces around the dot.
    QTest::newRow("everything")
        << R"({"id": 1, "member_code": " M-001 ", "has_active_subscription": true,
               "subscription": {"id": 3, "plan": {"name": " Gold "}}, "store": {"id": 2, "name": " Main "},
               "recorded_by": {"id": 4, "first_name": "Ana", "last_name": "Cruz"}})"
        << "M-001 · Gold" << true << "M-001" << "Gold" << "Main" << "Ana Cruz";
    // The card line and the table treat a missing plan differently: the line leaves it out
    // together with its separator, while the table column shows a dash.
    QTest::newRow("no subscription, store or recorder")
        << R"({"id": 2, "member_code": "M-002", "has_active_subscription": false})" << "M-002" << false << "M-002"
        << "—" << "—" << "—";
    // A subscription without a plan object gives the dash, not "Unnamed plan". The code of spaces
    // is a dash in the table and nothing in the card line, which is then empty.
    QTest::newRow("neither code nor plan") << R"({"id": 3, "member_code": "  ", "subscription": {"id": 3}})" << ""
                                           << false << "—" << "—" << "—" << "—";
    // With no code the line is the plan alone, without a leading separator. The plan object is
    // there, so its empty name becomes "Unnamed plan" in the line and in the table.
    QTest::newRow("plan only, unnamed; active as the text true")
        << R"({"id": 4, "has_active_subscription": "true", "subscription": {"plan": {"name": ""}}})" << "Unnamed plan"
        << false << "—" << "Unnamed plan" << "—" << "—";
    // The number 1 is no more active than the text "true" is, and a subscription given as text
    // brings no plan.
    QTest::newRow("active as 1; subscription not an object")
        << R"({"id": 5, "member_code": "M-5", "has_active_subscription": 1, "subscription": "gold"})" << "M-5" << false
        << "M-5" << "—" << "—" << "—";
    // A store with a blank name shows the dash; it has no "unnamed" text as a plan has. A lone
    // first name is trimmed and leaves no space where the last name would follow.
    QTest::newRow("recorder: first name only, blank store name")
        << R"({"id": 6, "store": {"name": "  "}, "recorded_by": {"first_name": " Ana "}})" << "" << false << "—" << "—"
        << "—" << "Ana";
    // The mirror case: a null first name must not leave a space in front of "Cruz".
    QTest::newRow("recorder: last name only") << R"({"id": 7, "recorded_by": {"last_name": "Cruz", "first_name": null}})"
                                              << "" << false << "—" << "—" << "—" << "Cruz";
    // A recorder known only by id shows the dash; the id does not stand in for the name.
    QTest::newRow("recorder without names") << R"({"id": 8, "recorded_by": {"id": 4}})" << "" << false << "—" << "—"
                                            << "—" << "—";
  }
  void attendanceTexts() {
    QFETCH(QString, json);
    QFETCH(QString, secondary);
    QFETCH(bool, active);
    QFETCH(QString, code);
    QFETCH(QString, plan);
    QFETCH(QString, branch);
    QFETCH(QString, recorder);
    const MemberAttendance attendance = membershipRulesAttendance(json);
    QCOMPARE(memberAttendanceSecondaryLine(attendance), secondary);
    // Differs from both fixed colours, the orange and the default teal, so neither can pass for
    // the given primary.
    const QColor primary(0x12, 0x34, 0x56);
    // The primary matters only for an active check-in; an inactive one is orange whatever is
    // passed.
    QCOMPARE(memberAttendanceBlockColor(attendance, primary), active ? primary : QColor(0xFF, 0x98, 0x00));
    QCOMPARE(memberAttendanceCodeText(attendance), code);
    QCOMPARE(memberAttendancePlanText(attendance), plan);
    QCOMPARE(memberAttendanceBranchText(attendance), branch);
    QCOMPARE(memberAttendanceRecorderText(attendance), recorder);
  }

  // Without a valid primary colour an active check-in's block is the default teal.
  void blockColorWithoutPrimary() {
    // Two ways to an invalid colour follow, a default-made `QColor` and one made from a name Qt
    // does not know; both must lead to the same teal.
    const MemberAttendance active = membershipRulesAttendance(R"({"id": 1, "has_active_subscription": true})");
    QCOMPARE(memberAttendanceBlockColor(active, QColor()), QColor(0x1B, 0x44, 0x44));
    QCOMPARE(memberAttendanceBlockColor(active, QColor(QStringLiteral("not a colour"))), QColor(0x1B, 0x44, 0x44));
    // The missing flag counts as inactive, and that is settled before the primary's validity
    // matters: the block is orange here, not teal.
    const MemberAttendance inactive = membershipRulesAttendance(R"({"id": 1})");
    QCOMPARE(memberAttendanceBlockColor(inactive, QColor()), QColor(0xFF, 0x98, 0x00));
  }
};

// The test class with its `Q_OBJECT` lives in this .cpp, so moc's output has to be included after
// it, as below; without it the class's meta-object would be missing at link time.
TAVORO_TEST_MAIN(TstCustomerMembershipRules)
#include "tst_customer_membership_rules.moc"
