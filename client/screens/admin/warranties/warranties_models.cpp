/*
 * Turns the server's warranty JSON into plain records and gives the words the screens show for
 * them. Five word tables, one per enum, serve both directions: a member's number picks its row for
 * the wire word, and a scan of the rows gives the number back as a member. The record readers
 * share a few small helpers that turn a missing key, an unknown word or a value of the wrong kind
 * into none, so one bad field does not stop the rest. The display methods then work on the
 * finished records and fill the gaps with a dash or other fallback text.
 */
#include "screens/admin/warranties/warranties_models.h"

#include <QLocale>

#include <array>
#include <span>

#include "shared/helpers/text_helper.h"
#include "shared/helpers/warranty_rules.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// A member's name in the code and its wire word.
struct WarrantyWord {
  const char* member;
  const char* wire;
};

// A row's position in these tables is the number of its enum member, because the code casts
// between the two: WarrantyDurationUnit::month is 1 and row 1 holds "Month". A member added or
// moved in the enum needs the same change here. Nothing checks this at compile time, and a member
// without a row would index past the end.
constexpr std::array<WarrantyWord, 3> kDurationUnitWords{{{"day", "Day"}, {"month", "Month"}, {"year", "Year"}}};
constexpr std::array<WarrantyWord, 3> kCoverageWords{
    {{"manufacturer", "Manufacturer"}, {"store", "Store"}, {"extended", "Extended"}}};
constexpr std::array<WarrantyWord, 2> kPolicyStatusWords{{{"active", "Active"}, {"inactive", "Inactive"}}};
constexpr std::array<WarrantyWord, 3> kRegistrationStatusWords{
    {{"active", "Active"}, {"expired", "Expired"}, {"voided", "Voided"}}};
constexpr std::array<WarrantyWord, 6> kClaimStatusWords{{{"open", "Open"},
                                                         {"inReview", "InReview"},
                                                         {"approved", "Approved"},
                                                         {"rejected", "Rejected"},
                                                         {"resolved", "Resolved"},
                                                         {"cancelled", "Cancelled"}}};

// The index of the first member whose wire word, else whose name, equals the cleaned text.
std::optional<int> matchWarrantyWord(std::span<const WarrantyWord> words, const std::optional<QString>& text,
                                     bool dropUnderscores) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  const auto clean = [dropUnderscores](QString word) {
    word = word.trimmed().toLower();
    // With underscores dropped, "IN_REVIEW" becomes "inreview", which is also what the wire word
    // "InReview" cleans to.
    if (dropUnderscores) word.remove(QLatin1Char('_'));
    return word;
  };
  const QString wanted = clean(*text);
  for (int i = 0; i < int(words.size()); ++i) {
    // Both spellings of a row are tried before the next row, so the lowest matching index wins.
    // The member name is only lower-cased, as it holds no white space or underscores to clean.
    if (clean(QString::fromLatin1(words[i].wire)) == wanted ||
        QString::fromLatin1(words[i].member).toLower() == wanted) {
      return i;
    }
  }
  return std::nullopt;
}

// The array is passed just so that its length N can be deduced. Casting 0 to N-1 gives the members
// in order because the enums set no explicit values and so count up from 0.
template <typename E, std::size_t N>
QList<E> membersOf(const std::array<WarrantyWord, N>&) {
  QList<E> members;
  for (std::size_t i = 0; i < N; ++i) members.append(E(i));
  return members;
}

// Underscores are kept here, so the text must match apart from case and outer white space. The
// claim statuses call matchWarrantyWord themselves because they need the looser form.
template <typename E, std::size_t N>
std::optional<E> fromWords(const std::array<WarrantyWord, N>& words, const std::optional<QString>& text) {
  const auto index = matchWarrantyWord(words, text, false);
  if (!index) return std::nullopt;
  return E(*index);
}

// A key without a value yields a shared static null, so callers can bind the reference without a
// test. It has to be static, since a reference to a local would dangle. Otherwise the reference
// points into `json` and is good just as long as that lives.
const Json& valueOf(const Json& json, std::string_view key) {
  static const Json null;
  const Json* value = fieldValue(json, key);
  return value ? *value : null;
}

std::optional<QString> textOf(const Json& json, std::string_view key) {
  return warrantyParseString(valueOf(json, key));
}

// E cannot be deduced from the arguments, so each call names it. This being a template also
// matters for order: its call to warrantyFromString is resolved where the record readers use it,
// which is after the specialisations below.
template <typename E>
std::optional<E> enumOf(const Json& json, std::string_view key) {
  return warrantyFromString<E>(textOf(json, key));
}

// The embedded record under `key` when it is an object.
const Json* embedded(const Json& json, std::string_view key) {
  // A string, number or array under the key counts as absent. The pointer leads into `json`, so it
  // must not be kept after the reader returns.
  const Json* value = fieldValue(json, key);
  return value && value->is_object() ? value : nullptr;
}

// The text comes back trimmed: "  Gold " shows as "Gold", and white space alone shows as the dash.
QString nonBlankOrDash(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return QStringLiteral("—");
  return text->trimmed();
}

}  // namespace

// The member's number is the row index, with no range check, so the argument must be one of the
// declared members. The four overloads below work the same way on their own tables.
QString warrantyWireWord(WarrantyDurationUnit member) {
  return QString::fromLatin1(kDurationUnitWords[std::size_t(member)].wire);
}
QString warrantyWireWord(WarrantyCoverageType member) {
  return QString::fromLatin1(kCoverageWords[std::size_t(member)].wire);
}
QString warrantyWireWord(WarrantyPolicyStatus member) {
  return QString::fromLatin1(kPolicyStatusWords[std::size_t(member)].wire);
}
QString warrantyWireWord(WarrantyRegistrationStatus member) {
  return QString::fromLatin1(kRegistrationStatusWords[std::size_t(member)].wire);
}
QString warrantyWireWord(WarrantyClaimStatus member) {
  return QString::fromLatin1(kClaimStatusWords[std::size_t(member)].wire);
}

// No argument carries the type, so callers must name the enum, as in
// warrantyMembers<WarrantyDurationUnit>().
template <>
QList<WarrantyDurationUnit> warrantyMembers() {
  return membersOf<WarrantyDurationUnit>(kDurationUnitWords);
}
template <>
QList<WarrantyCoverageType> warrantyMembers() {
  return membersOf<WarrantyCoverageType>(kCoverageWords);
}
template <>
QList<WarrantyPolicyStatus> warrantyMembers() {
  return membersOf<WarrantyPolicyStatus>(kPolicyStatusWords);
}
template <>
QList<WarrantyRegistrationStatus> warrantyMembers() {
  return membersOf<WarrantyRegistrationStatus>(kRegistrationStatusWords);
}
template <>
QList<WarrantyClaimStatus> warrantyMembers() {
  return membersOf<WarrantyClaimStatus>(kClaimStatusWords);
}

template <>
std::optional<WarrantyDurationUnit> warrantyFromString(const std::optional<QString>& text) {
  return fromWords<WarrantyDurationUnit>(kDurationUnitWords, text);
}
template <>
std::optional<WarrantyCoverageType> warrantyFromString(const std::optional<QString>& text) {
  return fromWords<WarrantyCoverageType>(kCoverageWords, text);
}
template <>
std::optional<WarrantyPolicyStatus> warrantyFromString(const std::optional<QString>& text) {
  return fromWords<WarrantyPolicyStatus>(kPolicyStatusWords, text);
}
template <>
std::optional<WarrantyRegistrationStatus> warrantyFromString(const std::optional<QString>& text) {
  return fromWords<WarrantyRegistrationStatus>(kRegistrationStatusWords, text);
}
template <>
std::optional<WarrantyClaimStatus> warrantyFromString(const std::optional<QString>& text) {
  // The table is tried first, with underscores dropped: "in_review" cleans to "inreview", matches
  // row 1 and gives inReview.
  if (const auto index = matchWarrantyWord(kClaimStatusWords, text, true)) return WarrantyClaimStatus(*index);
  // The inner space survives the cleaning, so "In Review" matches no row and needs this test of
  // its own. With it, the label shown to the user can be read back as a status.
  if (text && text->trimmed().toLower().remove(QLatin1Char('_')) == QLatin1String("in review")) {
    return WarrantyClaimStatus::inReview;
  }
  return std::nullopt;
}

QString warrantyClaimStatusLabel(WarrantyClaimStatus status) {
  if (status == WarrantyClaimStatus::inReview) return QStringLiteral("In Review");
  return warrantyWireWord(status);
}

// ---- Dates ---------------------------------------------------------------------------------------

QDate WarrantyDate::companyDate() const {
  // The day must win over the instant. "2026-03-03" read on a device at UTC+2 is 22:00 UTC on
  // March 2, so a company zone of UTC would turn it into the day before.
  if (day) return *day;
  return TextHelper::toCompanyTime(instant).date();
}

QString WarrantyDate::label() const {
  // The locale is fixed, so the month names stay English whatever language the device uses.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(companyDate(), QStringLiteral("MMM d, yyyy"));
}

std::optional<WarrantyDate> warrantyParseDate(const Json& value) {
  if (value.is_null()) return std::nullopt;
  const QString text = textForm(value);
  const auto instant = parseIsoDateTime(text, Qt::LocalTime);
  if (!instant) return std::nullopt;
  WarrantyDate date{*instant, std::nullopt};
  // A date without a time is a calendar day, not the instant of its local midnight.
  const QDate day = QDate::fromString(text, Qt::ISODate);
  // Ten characters is the length of a yyyy-MM-dd date. "2026-03-03" therefore sets `day`, while
  // "2026-03-03T10:00:00Z" is longer and stays a plain instant.
  if (text.size() == 10 && day.isValid()) date.day = day;
  return date;
}

QString warrantyDateLabel(const std::optional<WarrantyDate>& value) {
  return value ? value->label() : QStringLiteral("N/A");
}

// ---- Records -------------------------------------------------------------------------------------

WarrantyPolicy WarrantyPolicy::fromJson(const Json& json) {
  WarrantyPolicy policy;
  policy.id = readId(json, "id");
  policy.name = textOf(json, "name");
  policy.durationValue = warrantyParseInt(valueOf(json, "duration_value"));
  policy.durationUnit = enumOf<WarrantyDurationUnit>(json, "duration_unit");
  policy.coverageType = enumOf<WarrantyCoverageType>(json, "coverage_type");
  policy.status = enumOf<WarrantyPolicyStatus>(json, "status");
  policy.notes = textOf(json, "notes");
  const Json& isDefault = valueOf(json, "is_default");
  // The type test comes before the read, so 1, "true" or null give false and are never read as a
  // boolean.
  policy.isDefault = isDefault.is_boolean() && isDefault.get<bool>();
  return policy;
}

QString WarrantyPolicy::displayName() const { return warrantyPolicyDisplayName(name); }

QString WarrantyPolicy::durationLabel() const {
  // This test has to come first. Once both being missing is ruled out, a missing number means the
  // unit is there and the other way round, so the dereferences below are covered.
  if (!durationValue && !durationUnit) return QStringLiteral("—");
  if (!durationValue) return warrantyWireWord(*durationUnit);
  if (!durationUnit) return QString::number(*durationValue);
  const QString unit = warrantyWireWord(*durationUnit);
  // Exactly 1 takes the bare unit and every other number adds an "s": 1 gives "1 Month", 0 gives
  // "0 Months".
  return QString::number(*durationValue) + QLatin1Char(' ') + (*durationValue == 1 ? unit : unit + QLatin1Char('s'));
}

WarrantyRegistrationOrder WarrantyRegistrationOrder::fromJson(const Json& json) {
  return {readId(json, "id"), textOf(json, "reference")};
}

WarrantyRegistrationCustomer WarrantyRegistrationCustomer::fromJson(const Json& json) {
  // The values are matched to the fields by position. Name and phone have the same type, so
  // swapping them, here or in the struct, would still compile.
  return {readId(json, "id"), textOf(json, "name"), textOf(json, "phone")};
}

WarrantyRegistration WarrantyRegistration::fromJson(const Json& json) {
  WarrantyRegistration item;
  item.id = readId(json, "id");
  item.code = textOf(json, "code");
  item.warrantyPolicyId = readId(json, "warranty_policy_id");
  item.customerId = readId(json, "customer_id");
  item.serialNumber = textOf(json, "serial_number");
  item.productName = textOf(json, "product_name");
  // The embedded product is asked only when the item's own field gave none, so "product_name" wins
  // when both are sent.
  if (!item.productName) {
    if (const Json* product = embedded(json, "product")) item.productName = textOf(*product, "name");
  }
  if (const Json* variant = embedded(json, "variant")) item.sku = textOf(*variant, "sku");
  item.coverageType = enumOf<WarrantyCoverageType>(json, "coverage_type");
  item.purchaseDate = warrantyParseDate(valueOf(json, "purchase_date"));
  item.startsAt = warrantyParseDate(valueOf(json, "starts_at"));
  item.expiresAt = warrantyParseDate(valueOf(json, "expires_at"));
  item.status = enumOf<WarrantyRegistrationStatus>(json, "status");
  item.notes = textOf(json, "notes");
  // Without an object under the key the member stays none, not an empty record. The display
  // methods below test for that before they reach into it.
  if (const Json* policy = embedded(json, "policy")) item.policy = WarrantyPolicy::fromJson(*policy);
  if (const Json* customer = embedded(json, "customer")) item.customer = WarrantyRegistrationCustomer::fromJson(*customer);
  if (const Json* order = embedded(json, "order")) item.order = WarrantyRegistrationOrder::fromJson(*order);
  return item;
}

QString WarrantyRegistration::policyDisplayName() const {
  return nonBlankOrDash(policy ? policy->name : std::nullopt);
}

QString WarrantyRegistration::orderDisplayReference() const {
  return nonBlankOrDash(order ? order->reference : std::nullopt);
}

QString WarrantyRegistration::customerDisplayName() const {
  return nonBlankOrDash(customer ? customer->name : std::nullopt);
}

std::optional<QString> WarrantyRegistration::productSubtitle() const {
  // The test is for empty, not blank, and the text is returned as it was sent, without trimming.
  if (serialNumber && !serialNumber->isEmpty()) return serialNumber;
  if (sku && !sku->isEmpty()) return sku;
  return std::nullopt;
}

WarrantyClaim WarrantyClaim::fromJson(const Json& json) {
  WarrantyClaim claim;
  claim.id = readId(json, "id");
  claim.claimNumber = textOf(json, "claim_number");
  claim.registrationCode = textOf(json, "warranty_registration_code");
  // As with an item's product name, the claim's own field wins and the embedded registration is
  // just the fallback.
  if (!claim.registrationCode) {
    if (const Json* registration = embedded(json, "registration")) claim.registrationCode = textOf(*registration, "code");
  }
  claim.status = enumOf<WarrantyClaimStatus>(json, "status");
  claim.issueDescription = textOf(json, "issue_description");
  claim.resolutionNotes = textOf(json, "resolution_notes");
  claim.serialNumber = textOf(json, "serial_number");
  claim.productName = textOf(json, "product_name");
  return claim;
}

QString WarrantyClaim::registrationCodeDisplay() const { return nonBlankOrDash(registrationCode); }

WarrantyClaimHistory WarrantyClaimHistory::fromJson(const Json& json) {
  WarrantyClaimHistory entry;
  entry.id = readId(json, "id");
  entry.eventType = textOf(json, "event_type");
  // Both ends of the change use the claim reader with its looser matching. An absent or unknown
  // word leaves that end none while the other is still kept.
  entry.statusFrom = enumOf<WarrantyClaimStatus>(json, "status_from");
  entry.statusTo = enumOf<WarrantyClaimStatus>(json, "status_to");
  entry.notes = textOf(json, "notes");
  entry.createdAt = warrantyParseDate(valueOf(json, "created_at"));
  entry.createdBy = textOf(json, "created_by");
  return entry;
}

// ---- Status display ------------------------------------------------------------------------------

WarrantyStatusInfo claimStatusInfo(const std::optional<WarrantyClaimStatus>& status) {
  // Uses the claim label and not the wire word, so the pill reads "In Review" where the server's
  // word is "InReview".
  return {status ? warrantyClaimStatusLabel(*status) : QStringLiteral("—")};
}

WarrantyStatusInfo policyStatusInfo(const std::optional<WarrantyPolicyStatus>& status) {
  return {status ? warrantyWireWord(*status) : QStringLiteral("—")};
}

WarrantyStatusInfo registrationStatusInfo(const std::optional<WarrantyRegistrationStatus>& status) {
  return {status ? warrantyWireWord(*status) : QStringLiteral("—")};
}

QList<WarrantyClaimStatus> nextClaimStatuses(const std::optional<WarrantyClaimStatus>& status) {
  using S = WarrantyClaimStatus;
  if (!status) return {};
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // status added later. The return after the switch serves a value that matches no case.
  switch (*status) {
    case S::open:
      return {S::inReview, S::cancelled};
    case S::inReview:
      return {S::approved, S::rejected, S::cancelled};
    case S::approved:
      return {S::resolved};
    case S::rejected:
    case S::resolved:
    case S::cancelled:
      return {};
  }
  return {};
}

}  // namespace tavoro
