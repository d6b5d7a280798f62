// The warranty records as read from JSON: the three readers, each enumeration's parsing, every
// record's fallbacks, the display texts, the status infos and the claim state machine; and a
// date without a time shown as that calendar day on a machine far ahead of the company (+14:00
// against -10:00; tst_warranties_models_zone runs the other way round).
#include "screens/admin/warranties/warranties_models.h"

#include "auth_test_env.h"
#include "shared/helpers/warranty_rules.h"
#include "shared/models/json.h"
#include "test_registry.h"
#include "warranties_zone_fixture.h"

#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Takes a literal, for cases written inside a test. The table-driven tests hold their JSON as
// QByteArray and parse it through toStdString() themselves.
Json wmodJson(const char* text) { return Json::parse(text); }

QString wmodText(const std::optional<QString>& text) { return text ? *text : QStringLiteral("<none>"); }

// Goes back from the member to its wire word, so a passing row checks both the parsing and
// warrantyWireWord. E is deduced from the optional, which means a bare std::nullopt can't be
// passed here.
template <typename E>
QString wmodMember(const std::optional<E>& member) {
  return member ? warrantyWireWord(*member) : QStringLiteral("<none>");
}

// Keeps the order of the input, so a comparison with a word list also checks the sequence and not
// just the content.
QStringList wmodClaimWords(const QList<WarrantyClaimStatus>& statuses) {
  QStringList words;
  for (WarrantyClaimStatus status : statuses) words << warrantyWireWord(status);
  return words;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row. The names and
// types given to QFETCH must match the columns added there.
class TstWarrantiesModels : public QObject {
  Q_OBJECT

 private slots:
  // Text: trimmed text form of any value, none for null and blanks.
  void parseString_data() {
    // The column holds raw JSON, quotes included: null is the JSON null, while R"("  ")" is a JSON
    // string of two blanks.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QByteArray("null") << "<none>";
    QTest::newRow("blanks") << QByteArray(R"("  ")") << "<none>";
    QTest::newRow("padded") << QByteArray(R"("  ABC ")") << "ABC";
    // Numbers and booleans are converted to text and not refused, so a code or serial number sent
    // as a bare 5 still reads as "5".
    QTest::newRow("number") << QByteArray("5") << "5";
    QTest::newRow("flag") << QByteArray("true") << "true";
  }
  void parseString() {
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    QCOMPARE(wmodText(warrantyParseString(Json::parse(value.toStdString()))), text);
  }

  // Integers: whole numbers only, as a number or a text; fractions (even 12.0) are none.
  void parseInt_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("number");
    QTest::newRow("integer") << QByteArray("12") << "12";
    QTest::newRow("text") << QByteArray(R"("12")") << "12";
    QTest::newRow("padded text") << QByteArray(R"(" 12 ")") << "12";
    QTest::newRow("negative") << QByteArray("-3") << "-3";
    // A text is held to the same rule as a number: the decimal point alone makes it none, though
    // the value is whole.
    QTest::newRow("text 12.0") << QByteArray(R"("12.0")") << "<none>";
    QTest::newRow("text 12.5") << QByteArray(R"("12.5")") << "<none>";
    QTest::newRow("number 12.0") << QByteArray("12.0") << "<none>";
    QTest::newRow("word") << QByteArray(R"("twelve")") << "<none>";
    QTest::newRow("null") << QByteArray("null") << "<none>";
    // This is 2^64 - 1, which doesn't fit a signed 64-bit integer. It must come out as none; a
    // plain cast would wrap it to -1.
    QTest::newRow("too large") << QByteArray("18446744073709551615") << "<none>";
  }
  void parseInt() {
    QFETCH(QByteArray, value);
    QFETCH(QString, number);
    const auto got = warrantyParseInt(Json::parse(value.toStdString()));
    QCOMPARE(got ? QString::number(*got) : QStringLiteral("<none>"), number);
  }

  // Dates: an ISO date or date-time, untrimmed; a bare date is a calendar day.
  void parseDate_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("isDay");
    // An invalid QDateTime in this column means there is no UTC instant to compare, and
    // parseDate() then checks against local time instead.
    QTest::addColumn<QDateTime>("utc");  // checked for instants with a zone
    QTest::newRow("date") << QByteArray(R"("2025-03-01")") << true << true << QDateTime();
    QTest::newRow("utc instant") << QByteArray(R"("2025-03-01T10:00:00Z")") << true << false
                                 << QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);
    // 10:00 at +02:00 is 08:00 UTC, so the row fails if the offset is dropped or applied with the
    // wrong sign.
    QTest::newRow("offset instant") << QByteArray(R"("2025-03-01T10:00:00+02:00")") << true << false
                                    << QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
    // Has a time but no zone: it is read as 10:00 on the machine's own clock and carries no
    // calendar day.
    QTest::newRow("zoneless time") << QByteArray(R"("2025-03-01T10:00:00")") << true << false << QDateTime();
    QTest::newRow("day first") << QByteArray(R"("01/03/2025")") << false << false << QDateTime();
    // Unlike the text and integer readers, the date reader does not trim, so one leading blank is
    // enough to refuse the value.
    QTest::newRow("leading space") << QByteArray(R"(" 2025-03-01")") << false << false << QDateTime();
    // Has the right shape but names a day that doesn't exist. It is refused and not rolled over to
    // 2 March.
    QTest::newRow("no such day") << QByteArray(R"("2025-02-30")") << false << false << QDateTime();
    QTest::newRow("null") << QByteArray("null") << false << false << QDateTime();
    QTest::newRow("empty") << QByteArray(R"("")") << false << false << QDateTime();
  }
  void parseDate() {
    QFETCH(QByteArray, value);
    QFETCH(bool, read);
    QFETCH(bool, isDay);
    QFETCH(QDateTime, utc);
    const auto date = warrantyParseDate(Json::parse(value.toStdString()));
    QCOMPARE(bool(date), read);
    // Rows that can't be read end here, after the check that an absent date is labelled "N/A". The
    // return is needed because the lines below dereference the optional.
    if (!date) {
      QCOMPARE(warrantyDateLabel(date), QStringLiteral("N/A"));
      return;
    }
    QVERIFY(date->instant.isValid());
    QCOMPARE(bool(date->day), isDay);
    // A bare date carries two things: the calendar day itself and an instant at local midnight of
    // that day. Code that needs the day has to use the former, since the instant moves to another
    // date in other zones.
    if (isDay) {
      QCOMPARE(*date->day, QDate(2025, 3, 1));
      QCOMPARE(date->instant, QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime));
    }
    if (utc.isValid()) QCOMPARE(date->instant.toUTC(), utc);
    // Reached only by the row with a time and no zone.
    if (!isDay && !utc.isValid()) QCOMPARE(date->instant, QDateTime(QDate(2025, 3, 1), QTime(10, 0), Qt::LocalTime));
  }

  // The four plain enumerations: wire word or member name after trimming and lower-casing; no
  // other cleaning.
  void plainEnumerations_data() {
    // Names the enumeration to parse into, because a template argument can't be stored in a table
    // row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wire");
    QTest::newRow("ACTIVE") << "policy" << "ACTIVE" << "Active";
    // The underscore stays in the word, so "in_active" matches nothing. The claim statuses below
    // treat it differently.
    QTest::newRow("in_active") << "policy" << "in_active" << "<none>";
    QTest::newRow("Inactive") << "policy" << " Inactive" << "Inactive";
    QTest::newRow(" month ") << "unit" << " month " << "Month";
    QTest::newRow("months") << "unit" << "months" << "<none>";
    QTest::newRow("blank unit") << "unit" << "  " << "<none>";
    QTest::newRow("store") << "coverage" << "store" << "Store";
    QTest::newRow("STORE") << "coverage" << "STORE" << "Store";
    QTest::newRow("shop") << "coverage" << "shop" << "<none>";
    QTest::newRow("voided") << "registration" << "VOIDED" << "Voided";
    QTest::newRow("in-active item") << "registration" << "in active" << "<none>";
  }
  void plainEnumerations() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, wire);
    // Stays a null string if a row's kind matches none of the branches. No row expects an empty
    // wire word, so a mistyped kind fails at the comparison.
    QString got;
    if (kind == QLatin1String("policy")) got = wmodMember(warrantyFromString<WarrantyPolicyStatus>(text));
    if (kind == QLatin1String("unit")) got = wmodMember(warrantyFromString<WarrantyDurationUnit>(text));
    if (kind == QLatin1String("coverage")) got = wmodMember(warrantyFromString<WarrantyCoverageType>(text));
    if (kind == QLatin1String("registration")) got = wmodMember(warrantyFromString<WarrantyRegistrationStatus>(text));
    QCOMPARE(got, wire);
    // Doesn't depend on the row: an absent text parses to no member.
    QCOMPARE(wmodMember(warrantyFromString<WarrantyPolicyStatus>(std::nullopt)), QStringLiteral("<none>"));
  }

  // Claim statuses also drop "_" and take "in review"; a hyphen is no match.
  void claimStatuses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("label");
    QTest::newRow("InReview") << "InReview" << "InReview" << "In Review";
    QTest::newRow("IN_REVIEW") << "IN_REVIEW" << "InReview" << "In Review";
    QTest::newRow("in review") << "in review" << "InReview" << "In Review";
    QTest::newRow("In Review padded") << " In Review " << "InReview" << "In Review";
    QTest::newRow("in_review") << "in_review" << "InReview" << "In Review";
    // The hyphen survives the cleaning, so "in-review" equals neither "inreview" nor "in review".
    QTest::newRow("In-Review") << "In-Review" << "<none>" << "—";
    QTest::newRow("Closed") << "Closed" << "<none>" << "—";
    QTest::newRow("cancelled") << "CANCELLED" << "Cancelled" << "Cancelled";
    // Underscores are dropped wherever they stand: "_open_" becomes "open" and matches.
    QTest::newRow("underscored open") << "_open_" << "Open" << "Open";
    QTest::newRow("blank") << " " << "<none>" << "—";
  }
  void claimStatuses() {
    QFETCH(QString, text);
    QFETCH(QString, wire);
    QFETCH(QString, label);
    const auto status = warrantyFromString<WarrantyClaimStatus>(text);
    QCOMPARE(wmodMember(status), wire);
    // The status is passed on as an optional, so a text that matched no member ends up as "—".
    QCOMPARE(claimStatusInfo(status).label, label);
  }

  // The order is part of the contract for claim statuses and duration units, as both lists are
  // compared element by element. For coverage types only the count is checked.
  void membersInOrder() {
    QCOMPARE(wmodClaimWords(warrantyMembers<WarrantyClaimStatus>()),
             (QStringList{"Open", "InReview", "Approved", "Rejected", "Resolved", "Cancelled"}));
    QCOMPARE(warrantyMembers<WarrantyDurationUnit>(),
             (QList<WarrantyDurationUnit>{WarrantyDurationUnit::day, WarrantyDurationUnit::month,
                                          WarrantyDurationUnit::year}));
    QCOMPARE(warrantyMembers<WarrantyCoverageType>().size(), 3);
  }

  // The status infos: each member's label, "—" for none.
  void statusInfos() {
    QCOMPARE(policyStatusInfo(WarrantyPolicyStatus::inactive).label, QStringLiteral("Inactive"));
    QCOMPARE(policyStatusInfo(std::nullopt).label, QStringLiteral("—"));
    QCOMPARE(registrationStatusInfo(WarrantyRegistrationStatus::expired).label, QStringLiteral("Expired"));
    QCOMPARE(registrationStatusInfo(std::nullopt).label, QStringLiteral("—"));
    // Walks the members through the label function. "In Review" is the one label here that differs
    // from its wire word, "InReview".
    QStringList claimLabels;
    for (WarrantyClaimStatus status : warrantyMembers<WarrantyClaimStatus>()) claimLabels << claimStatusInfo(status).label;
    QCOMPARE(claimLabels, (QStringList{"Open", "In Review", "Approved", "Rejected", "Resolved", "Cancelled"}));
  }

  // The whole state machine: a claim can be cancelled while Open or InReview but not once
  // Approved, from where Resolved is the only step. Rejected, Resolved and Cancelled lead nowhere.
  // The order of the next statuses is checked as well.
  void nextStatuses_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("next");
    QTest::newRow("open") << "Open" << QStringList{"InReview", "Cancelled"};
    QTest::newRow("in review") << "InReview" << QStringList{"Approved", "Rejected", "Cancelled"};
    QTest::newRow("approved") << "Approved" << QStringList{"Resolved"};
    QTest::newRow("rejected") << "Rejected" << QStringList{};
    QTest::newRow("resolved") << "Resolved" << QStringList{};
    QTest::newRow("cancelled") << "Cancelled" << QStringList{};
    // "Closed" is no member, so the function receives an empty optional and must offer no step.
    QTest::newRow("unknown") << "Closed" << QStringList{};
  }
  void nextStatuses() {
    QFETCH(QString, from);
    QFETCH(QStringList, next);
    QCOMPARE(wmodClaimWords(nextClaimStatuses(warrantyFromString<WarrantyClaimStatus>(from))), next);
  }

  // The label is put together from whichever parts could be read: number and unit, one of them
  // alone, or "—" when both are missing. Only the value 1 keeps the unit singular.
  void durationLabel_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("label");
    QTest::newRow("1 month") << QByteArray(R"({"duration_value":1,"duration_unit":"month"})") << "1 Month";
    QTest::newRow("3 months") << QByteArray(R"({"duration_value":3,"duration_unit":"Month"})") << "3 Months";
    QTest::newRow("text value") << QByteArray(R"({"duration_value":"12","duration_unit":"YEAR"})") << "12 Years";
    // Zero is a value and not a missing one: it is shown, and takes the plural.
    QTest::newRow("0 days") << QByteArray(R"({"duration_value":0,"duration_unit":"Day"})") << "0 Days";
    QTest::newRow("no unit") << QByteArray(R"({"duration_value":3})") << "3";
    // "week" is no duration unit, so only the number remains.
    QTest::newRow("unknown unit") << QByteArray(R"({"duration_value":3,"duration_unit":"week"})") << "3";
    QTest::newRow("no value") << QByteArray(R"({"duration_unit":"Month"})") << "Month";
    // 1.5 is no whole number and is read as absent, not rounded. That leaves the unit alone, in
    // the singular.
    QTest::newRow("fraction value") << QByteArray(R"({"duration_value":1.5,"duration_unit":"Year"})") << "Year";
    QTest::newRow("neither") << QByteArray("{}") << "—";
  }
  void durationLabel() {
    QFETCH(QByteArray, json);
    QFETCH(QString, label);
    QCOMPARE(WarrantyPolicy::fromJson(Json::parse(json.toStdString())).durationLabel(), label);
  }

  // A policy: texts trimmed, ids as sent, the default only for the boolean true.
  void policyRecord() {
    const WarrantyPolicy policy = WarrantyPolicy::fromJson(wmodJson(
        R"({"id":"p-7","name":"  Gold ","coverage_type":"extended","status":"ACTIVE","notes":" ","is_default":true})"));
    QCOMPARE(policy.id, Id::ofText("p-7"));
    QCOMPARE(wmodText(policy.name), QStringLiteral("Gold"));
    QCOMPARE(policy.displayName(), QStringLiteral("Gold"));
    QCOMPARE(wmodMember(policy.coverageType), QStringLiteral("Extended"));
    QCOMPARE(wmodMember(policy.status), QStringLiteral("Active"));
    QVERIFY(!policy.notes);
    QVERIFY(policy.isDefault);
    QCOMPARE(WarrantyPolicy::fromJson(wmodJson(R"({"id":7,"name":"  "})")).id, Id::ofInteger(7));
    // An id keeps the kind it was sent as, so the integer 7 and the text "7" are different ids.
    // Comparing ids from two sources needs both to use the same kind.
    QVERIFY(!(WarrantyPolicy::fromJson(wmodJson(R"({"id":7})")).id == Id::ofText("7")));
    // A blank name is trimmed to nothing, and the display name falls back to "Policy".
    QCOMPARE(WarrantyPolicy::fromJson(wmodJson(R"({"name":"  "})")).displayName(), QStringLiteral("Policy"));
    // The text "true" and the number 1 do not count as true, and neither does a missing key. The
    // JSON is passed to QVERIFY2 so that a failure shows which case broke.
    for (const char* notDefault : {R"({"is_default":"true"})", R"({"is_default":1})", R"({"is_default":false})", "{}"}) {
      QVERIFY2(!WarrantyPolicy::fromJson(wmodJson(notDefault)).isDefault, notDefault);
    }
  }

  // A warranty item: the product name from the embedded product, the sku only from "variant",
  // embedded values only when objects, the display getters' fallbacks.
  void registrationRecord() {
    // Mixes the cases in one record: integer and text ids, padded and empty texts, a bare date, a
    // date-time and an unreadable date. The top-level "TOP" is a decoy that must not win over the
    // variant's sku.
    const WarrantyRegistration item = WarrantyRegistration::fromJson(wmodJson(R"({
      "id":12,"code":" WR-1 ","warranty_policy_id":"4","customer_id":9,"serial_number":"",
      "product":{"name":"Drill"},"sku":"TOP","variant":{"sku":" DR-01 "},"coverage_type":"Store",
      "purchase_date":"2026-03-03","starts_at":"2026-03-03T08:00:00Z","expires_at":"bad","status":"expired",
      "policy":{"id":4,"name":"  Gold "},"customer":{"id":9,"name":"Ana","phone":"555","code":"C1"},
      "order":{"id":"o1","reference":"  "}})"));
    QCOMPARE(item.id, Id::ofInteger(12));
    QCOMPARE(item.warrantyPolicyId, Id::ofText("4"));
    QCOMPARE(item.customerId, Id::ofInteger(9));
    QCOMPARE(wmodText(item.code), QStringLiteral("WR-1"));
    QCOMPARE(wmodText(item.productName), QStringLiteral("Drill"));
    QCOMPARE(wmodText(item.sku), QStringLiteral("DR-01"));
    // The serial number was sent as an empty string, which counts as absent, so the subtitle moves
    // on to the sku.
    QCOMPARE(wmodText(item.productSubtitle()), QStringLiteral("DR-01"));
    QCOMPARE(wmodMember(item.coverageType), QStringLiteral("Store"));
    QCOMPARE(wmodMember(item.status), QStringLiteral("Expired"));
    // The optional is tested before it is dereferenced. Only the bare date carries a day;
    // starts_at has a time and so is a plain instant.
    QVERIFY(item.purchaseDate && item.purchaseDate->day == QDate(2026, 3, 3));
    QVERIFY(item.startsAt && !item.startsAt->day);
    // An unreadable date leaves just this field empty, and the rest of the record is still read.
    QVERIFY(!item.expiresAt);
    QCOMPARE(item.policyDisplayName(), QStringLiteral("Gold"));
    QCOMPARE(item.customerDisplayName(), QStringLiteral("Ana"));
    QCOMPARE(wmodText(item.customer->phone), QStringLiteral("555"));
    // The order is present but its reference is blank. The display falls back to "—" while the
    // order's id stays available.
    QCOMPARE(item.orderDisplayReference(), QStringLiteral("—"));
    QCOMPARE(item.order->id, Id::ofText("o1"));

    // "product_name" first; the serial number before the sku.
    const WarrantyRegistration named = WarrantyRegistration::fromJson(
        wmodJson(R"({"product_name":"Saw","product":{"name":"Drill"},"serial_number":"SN1","variant":{"sku":"X"}})"));
    QCOMPARE(wmodText(named.productName), QStringLiteral("Saw"));
    QCOMPARE(wmodText(named.productSubtitle()), QStringLiteral("SN1"));

    // Embedded values that are no objects count as absent; a top-level "sku" is not read.
    const WarrantyRegistration bare = WarrantyRegistration::fromJson(wmodJson(
        R"({"product":"Drill","variant":"X","sku":"TOP","policy":4,"customer":"Ana","order":[1],"product_name":"  "})"));
    // Both sources fail here: product_name is blank, and product is a text and not an object.
    QVERIFY(!bare.productName);
    QVERIFY(!bare.sku);
    QVERIFY(!bare.productSubtitle());
    QVERIFY(!bare.policy && !bare.customer && !bare.order);
    QCOMPARE(bare.policyDisplayName(), QStringLiteral("—"));
    QCOMPARE(bare.customerDisplayName(), QStringLiteral("—"));
    QCOMPARE(bare.orderDisplayReference(), QStringLiteral("—"));
    // An embedded policy with a blank name shows "—" on the item, whereas
    // WarrantyPolicy::displayName() gives "Policy" for the same blank name.
    QCOMPARE(WarrantyRegistration::fromJson(wmodJson(R"({"policy":{"name":" "}})")).policyDisplayName(),
             QStringLiteral("—"));
  }

  // A claim: the code from the embedded registration when its own is blank.
  void claimRecord() {
    const WarrantyClaim claim = WarrantyClaim::fromJson(wmodJson(R"({
      "id":"c/1","claim_number":"CLM-0001","warranty_registration_code":"  ","registration":{"code":" WR-9 "},
      "status":"in_review","issue_description":" Broken ","resolution_notes":null,"serial_number":7,
      "product_name":"Drill","warranty_registration_id":3})"));
    QCOMPARE(claim.id, Id::ofText("c/1"));
    QCOMPARE(wmodText(claim.claimNumber), QStringLiteral("CLM-0001"));
    // The claim's own code is only blanks, so the embedded one is used, trimmed in turn from "
    // WR-9 ".
    QCOMPARE(wmodText(claim.registrationCode), QStringLiteral("WR-9"));
    QCOMPARE(claim.registrationCodeDisplay(), QStringLiteral("WR-9"));
    QCOMPARE(wmodMember(claim.status), QStringLiteral("InReview"));
    QCOMPARE(wmodText(claim.issueDescription), QStringLiteral("Broken"));
    QVERIFY(!claim.resolutionNotes);
    QCOMPARE(wmodText(claim.serialNumber), QStringLiteral("7"));
    // With both codes filled in, the claim's own one wins.
    QCOMPARE(WarrantyClaim::fromJson(wmodJson(R"({"warranty_registration_code":"A","registration":{"code":"B"}})"))
                 .registrationCodeDisplay(),
             QStringLiteral("A"));
    // The registration is a text and not an object, so it isn't taken as the code even though it
    // looks like one.
    QCOMPARE(WarrantyClaim::fromJson(wmodJson(R"({"registration":"WR-9"})")).registrationCodeDisplay(),
             QStringLiteral("—"));
    QCOMPARE(WarrantyClaim::fromJson(wmodJson("{}")).registrationCodeDisplay(), QStringLiteral("—"));
  }

  void historyRecord() {
    const WarrantyClaimHistory entry = WarrantyClaimHistory::fromJson(wmodJson(
        R"({"id":5,"event_type":"StatusChanged","status_from":"OPEN","status_to":"In-Review","notes":" ok ",
            "created_at":"2026-03-03T10:00:00Z","created_by":" Ana "})"));
    QCOMPARE(entry.id, Id::ofInteger(5));
    QCOMPARE(wmodText(entry.eventType), QStringLiteral("StatusChanged"));
    QCOMPARE(wmodMember(entry.statusFrom), QStringLiteral("Open"));
    // The hyphen makes this status unreadable. It becomes none without affecting status_from or
    // the other fields.
    QCOMPARE(wmodMember(entry.statusTo), QStringLiteral("<none>"));
    QCOMPARE(wmodText(entry.notes), QStringLiteral("ok"));
    QCOMPARE(wmodText(entry.createdBy), QStringLiteral("Ana"));
    QVERIFY(entry.createdAt && entry.createdAt->instant.toUTC() == QDateTime(QDate(2026, 3, 3), QTime(10, 0), Qt::UTC));
  }

  // The machine is at +14:00, the company at -10:00: a bare date stays that day, an instant shows
  // on the company's day.
  void dateOnlyIsThatDay() {
    // Must be created before any date is read or shown, and as a named local it lives until the
    // test ends.
    WarrantiesZoneFixture zone(QStringLiteral("Pacific/Honolulu"));
    // Confirms that the machine's local time really is 14 hours ahead of UTC. Without that the
    // checks below could pass without proving anything.
    QCOMPARE(QDateTime(QDate(2026, 3, 3), QTime(0, 0), Qt::LocalTime).offsetFromUtc(), 14 * 3600);
    const WarrantyRegistration item = WarrantyRegistration::fromJson(
        wmodJson(R"({"purchase_date":"2026-03-03","starts_at":"2026-03-03T05:00:00Z"})"));
    // Local midnight of 3 March at +14:00 is 10:00 UTC on 2 March, which is 00:00 on 2 March at
    // -10:00. Converting the instant would therefore show the day before; the result is right only
    // because the stored calendar day is used.
    QCOMPARE(item.purchaseDate->companyDate(), QDate(2026, 3, 3));
    QCOMPARE(item.purchaseDate->label(), QStringLiteral("Mar 3, 2026"));
    // 05:00 UTC on 3 March is 19:00 on 2 March at -10:00, though the machine's own clock reads
    // 19:00 on 3 March. An instant follows the company's zone and not the machine's.
    QCOMPARE(warrantyDateLabel(item.startsAt), QStringLiteral("Mar 2, 2026"));
  }
};

// The .moc include belongs after the class: with Q_OBJECT used in a .cpp file, the generated
// meta-object code has to see the full class definition.
TAVORO_TEST_MAIN(TstWarrantiesModels)
#include "tst_warranties_models.moc"
