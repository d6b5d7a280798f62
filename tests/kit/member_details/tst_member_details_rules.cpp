// The texts of the membership detail views and the payment card: titles and their fallbacks, the
// status and subtitle, which body a subscription view shows (also with neither record nor load),
// the payment state order and the rows a blank request shows.
#include <QtTest>

#include "shared/helpers/member_details_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"

using namespace tavoro;

namespace {

// Builds a small subscription with id 7 and status active. A null customer or plan leaves its key
// out altogether, so the parser meets an absent field and not a JSON null.
Json memberSubscriptionJson(Json customer, Json plan, Json extra = Json::object()) {
  Json json{{"id", 7}, {"status", "active"}};
  if (!customer.is_null()) json["customer"] = customer;
  if (!plan.is_null()) json["plan"] = plan;
  // Extra fields go in last, so one that repeats an earlier key, such as status, replaces it.
  for (auto& [key, value] : extra.items()) json[key] = value;
  return json;
}

QStringList rowLabels(const DetailSectionText& section) {
  QStringList labels;
  for (const DetailRowText& row : section.rows) labels << row.label;
  return labels;
}

}  // namespace

class TstMemberDetailsRules : public QObject {
  Q_OBJECT

 private slots:
  // Pins the order of choice: customer name, then member code, then a fixed text. Values are
  // trimmed before they count as blank, so " Ana " gives "Ana", while "  " falls through to " M-1
  // " and gives "M-1".
  void attendanceTitle_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("title");
    QTest::newRow("customer name") << R"({"id":1,"member_code":"M-1","customer":{"id":2,"name":" Ana "}})"
                                   << "Ana";
    QTest::newRow("blank name, member code") << R"({"id":1,"member_code":" M-1 ","customer":{"id":2,"name":"  "}})"
                                             << "M-1";
    QTest::newRow("no customer, member code") << R"({"id":1,"member_code":"M-1"})" << "M-1";
    QTest::newRow("neither") << R"({"id":1,"member_code":" "})" << "Attendance Details";
  }
  void attendanceTitle() {
    QFETCH(QString, json);
    QFETCH(QString, title);
    QCOMPARE(attendanceDetailsTitle(MemberAttendance::fromJson(Json::parse(json.toStdString()))), title);
  }

  // A name of one space drops its row from the second section, whereas a missing check-in time
  // keeps its row and reads N/A.
  void attendanceSectionsLeaveOutABlankName() {
    const auto sections = attendanceDetailSections(MemberAttendance::fromJson(
        Json::parse(R"({"id":1,"member_code":"M-1","customer":{"id":2,"name":" "}})")));
    QCOMPARE(sections.size(), size_t(2));
    QCOMPARE(rowLabels(sections[0]), (QStringList{"Checked in", "Branch", "Recorded by"}));
    QCOMPARE(sections[0].rows[0].value, QStringLiteral("N/A"));
    QCOMPARE(rowLabels(sections[1]), (QStringList{"Member code", "Plan"}));
    QVERIFY(!attendanceDetailsSubtitle(MemberAttendance::fromJson(Json{{"id", 1}})).has_value());
  }

  // The fallback stands in for an absent customer only. With a customer whose name is blank it is
  // skipped, so "Ben" loses to the plan's "Gold"; with no customer "Ben" wins.
  void subscriptionTitle_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("fallback");  // "-" for none
    QTest::addColumn<QString>("title");
    // A fragment, not a whole object: the rows that use it add the subscription's closing brace
    // after it.
    const QString plan = R"("plan":{"id":"p","name":" Gold "})";
    QTest::newRow("customer name") << R"({"id":7,"customer":{"id":1,"name":"Ana"},)" + plan + "}"
                                   << "Old" << "Ana";
    QTest::newRow("no customer: fallback") << R"({"id":7,)" + plan + "}" << "Ben" << "Ben";
    QTest::newRow("no customer, no fallback: plan") << R"({"id":7,)" + plan + "}" << "-" << "Gold";
    QTest::newRow("blank fallback: plan") << R"({"id":7,)" + plan + "}" << "  " << "Gold";
    QTest::newRow("blank name does not take the fallback")
        << R"({"id":7,"customer":{"id":1,"name":" "},)" + plan + "}" << "Ben" << "Gold";
    QTest::newRow("nothing") << R"({"id":7})" << "-" << "Subscription Details";
  }
  void subscriptionTitle() {
    QFETCH(QString, json);
    QFETCH(QString, fallback);
    QFETCH(QString, title);
    const auto record = MemberSubscription::fromJson(Json::parse(json.toStdString()));
    // The column holds plain strings, so "-" marks an absent fallback; "  " stays a present but
    // blank one, which is a case of its own.
    const std::optional<QString> fallbackTitle = fallback == "-" ? std::nullopt : std::optional<QString>(fallback);
    QCOMPARE(subscriptionDetailsTitle(record, fallbackTitle), title);
  }

  void subscriptionTitleWithoutRecordUsesTheFallback() {
    QCOMPARE(subscriptionDetailsTitle(std::nullopt, QStringLiteral("Ana")), QStringLiteral("Ana"));
    QCOMPARE(subscriptionDetailsTitle(std::nullopt), QStringLiteral("Subscription Details"));
  }

  void subscriptionStatusAndSubtitle() {
    auto record = MemberSubscription::fromJson(memberSubscriptionJson(nullptr, Json{{"id", "p"}, {"name", " "}}));
    QCOMPARE(subscriptionDetailsStatus(record), std::optional<QString>("active"));
    // A blank plan name reads "Unnamed plan".
    QCOMPARE(subscriptionDetailsSubtitle(record), std::optional<QString>("Unnamed plan"));
    // Editing the parsed record reaches the blank status and the absent plan without more JSON.
    // Both give an empty optional, unlike the blank plan name above, which still yields a text.
    record.status = QStringLiteral("  ");
    QVERIFY(!subscriptionDetailsStatus(record).has_value());
    record.plan.reset();
    QVERIFY(!subscriptionDetailsSubtitle(record).has_value());
  }

  // Sections come as subscription, customer, plan. The Cancelled row depends on a cancellation
  // date, so the first record has five rows there and the second four.
  void subscriptionSections() {
    const auto withCancel = subscriptionDetailSections(MemberSubscription::fromJson(memberSubscriptionJson(
        nullptr, Json{{"id", "p"}, {"name", "Gold"}, {"price", 1500}, {"billing_interval", "MONTHLY"}},
        Json{{"cancelled_at", "2025-03-01T00:00:00Z"}, {"auto_renew", true}})));
    QCOMPARE(rowLabels(withCancel[0]), (QStringList{"Auto Renew", "Payment Ref", "Started", "Expires", "Cancelled"}));
    QCOMPARE(withCancel[0].rows[0].value, QStringLiteral("Yes"));
    // Row 2 is Started; a missing date reads N/A, where a missing customer field is blank.
    QCOMPARE(withCancel[0].rows[2].value, QStringLiteral("N/A"));
    // No customer: the rows stay, blank.
    QCOMPARE(rowLabels(withCancel[1]), (QStringList{"Name", "Code", "Email", "Phone"}));
    for (const DetailRowText& row : withCancel[1].rows) QVERIFY(row.value.isEmpty());
    QCOMPARE(withCancel[2].rows[2].value, QStringLiteral("₱1500.00"));
    QCOMPARE(withCancel[2].rows[3].value, QStringLiteral("Monthly"));

    const auto plain = subscriptionDetailSections(MemberSubscription::fromJson(memberSubscriptionJson(nullptr, nullptr)));
    QCOMPARE(rowLabels(plain[0]), (QStringList{"Auto Renew", "Payment Ref", "Started", "Expires"}));
    QCOMPARE(plain[0].rows[0].value, QStringLiteral("No"));
    for (const DetailRowText& row : plain[2].rows) QVERIFY(row.value.isEmpty());
  }

  // A record wins over the loading flag, so a refresh does not fall back to the skeleton; loading
  // decides only while there is no record. The enum travels as int to match the column's type.
  void subscriptionBody_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<int>("body");
    QTest::newRow("first load") << true << false << int(SubscriptionDetailsBody::skeleton);
    QTest::newRow("refresh keeps the record") << true << true << int(SubscriptionDetailsBody::content);
    QTest::newRow("record after failure") << false << true << int(SubscriptionDetailsBody::content);
    QTest::newRow("nothing at all") << false << false << int(SubscriptionDetailsBody::error);
  }
  void subscriptionBody() {
    QFETCH(bool, loading);
    QFETCH(bool, hasRecord);
    QFETCH(int, body);
    QCOMPARE(int(subscriptionDetailsBody(loading, hasRecord)), body);
  }

  void subscriptionErrorText() {
    // Neither record nor error (a view opened without either) reads as not found.
    QCOMPARE(subscriptionDetailsErrorText(std::nullopt), QStringLiteral("Subscription not found"));
    QCOMPARE(subscriptionDetailsErrorText(kSubscriptionLoadFailed), kSubscriptionLoadFailed);
  }

  // The paid status goes before the dates: in the first row the rejection at 11:00 is later than
  // the proof at 10:00 and would otherwise give proofRejected. Without that status the later date
  // decides, so a proof sent at 10:00 outdates a rejection at 09:00.
  void paymentState_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("state");
    QTest::newRow("paid beats a rejection")
        << R"({"status":"paid","proof_sent_at":"2025-01-01T10:00:00Z","proof_rejected_at":"2025-01-01T11:00:00Z"})"
        << int(OrvelPaymentState::paid);
    QTest::newRow("sent after the rejection")
        << R"({"proof_sent_at":"2025-01-01T10:00:00Z","proof_rejected_at":"2025-01-01T09:00:00Z"})"
        << int(OrvelPaymentState::proofSent);
    QTest::newRow("rejected after sending")
        << R"({"proof_sent_at":"2025-01-01T10:00:00Z","proof_rejected_at":"2025-01-01T11:00:00Z"})"
        << int(OrvelPaymentState::proofRejected);
    QTest::newRow("nothing sent") << R"({})" << int(OrvelPaymentState::requested);
  }
  void paymentState() {
    QFETCH(QString, json);
    QFETCH(int, state);
    const auto request = OrvelPaymentRequest::fromJson(Json::parse(json.toStdString()));
    QVERIFY(request.has_value());
    QCOMPARE(int(request->state().value()), state);
  }

  void paymentRows() {
    // An empty object is a valid request, as the "nothing sent" case above checks, so the result
    // is dereferenced directly. Its rows stay, with empty values.
    const auto blank = orvelPaymentRows(*OrvelPaymentRequest::fromJson(Json::object()));
    QStringList labels;
    for (const DetailRowText& row : blank) {
      labels << row.label;
      QVERIFY2(row.value.isEmpty(), qPrintable(row.label));
    }
    QCOMPARE(labels, (QStringList{"Amount", "Due", "Proof reference", "Proof amount", "Proof sent", "Proof note"}));

    const auto full = orvelPaymentRows(*OrvelPaymentRequest::fromJson(
        Json{{"amount", 1250.5}, {"proof_amount", 1000}, {"proof_reference", " GC-1 "}}));
    // Only the end is compared, which leaves open what stands before the digits. 1250.5 becomes
    // 1,250.50, grouped and padded to two decimals.
    QVERIFY(full[0].value.endsWith(QStringLiteral("1,250.50")));
    QVERIFY(full[3].value.endsWith(QStringLiteral("1,000.00")));
    QCOMPARE(full[2].value, QStringLiteral("GC-1"));
  }
};

TAVORO_TEST_MAIN(TstMemberDetailsRules)
#include "tst_member_details_rules.moc"
