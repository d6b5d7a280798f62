#pragma once
// The warranties module's records as the server sends them: policies (a reusable kind of cover),
// warranty items (one sold unit under a policy), claims raised against an item and each claim's
// history. Read-only snapshots: the readers never fail, every field falls back to none (or false)
// and ids stay as sent. Request bodies are built by the screens that send them.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// ---- Enumerations ------------------------------------------------------------------------------
// Each member travels as its Title Case wire word (`warrantyWireWord`); `warrantyFromString` reads
// the wire word or the member's name, ignoring case and surrounding white space.

enum class WarrantyDurationUnit { day, month, year };
enum class WarrantyCoverageType { manufacturer, store, extended };
enum class WarrantyPolicyStatus { active, inactive };
enum class WarrantyRegistrationStatus { active, expired, voided };
enum class WarrantyClaimStatus { open, inReview, approved, rejected, resolved, cancelled };

QString warrantyWireWord(WarrantyDurationUnit member);
QString warrantyWireWord(WarrantyCoverageType member);
QString warrantyWireWord(WarrantyPolicyStatus member);
QString warrantyWireWord(WarrantyRegistrationStatus member);
// "InReview" for inReview.
QString warrantyWireWord(WarrantyClaimStatus member);

// The members in declaration order (the order of every choice list).
template <typename E>
QList<E> warrantyMembers();

// None for none or blank text. The text is trimmed and lower-cased, then matched against each
// member in order, by its wire word and then by its member name: "ACTIVE" and " month " match,
// "in_active" does not. Claim statuses also drop every "_" first and take "in review" for
// inReview: "IN_REVIEW", "in review" and "InReview" match, "In-Review" does not.
template <typename E>
std::optional<E> warrantyFromString(const std::optional<QString>& text);

// "In Review" for inReview, the wire word otherwise.
QString warrantyClaimStatusLabel(WarrantyClaimStatus status);

// ---- Dates -------------------------------------------------------------------------------------

// A date the server sent: an instant, or a calendar day when the text held only a date (as the
// registration forms send it, "2026-03-03"). A day stays that day whatever the device's and the
// company's zones; `instant` is then its local midnight.
struct WarrantyDate {
  QDateTime instant;
  std::optional<QDate> day;

  // The calendar date shown: the day itself, else the instant's company date.
  QDate companyDate() const;
  // "Mar 3, 2026" of `companyDate`.
  QString label() const;
  bool operator==(const WarrantyDate& other) const = default;
};

// Null gives none; any other value's text form, untrimmed, read as an ISO 8601 date or date-time
// (zoneless times are local): " 2025-03-01" and "01/03/2025" give none.
std::optional<WarrantyDate> warrantyParseDate(const Json& value);
// "Mar 3, 2026"; "N/A" for none.
QString warrantyDateLabel(const std::optional<WarrantyDate>& value);

// ---- Records -----------------------------------------------------------------------------------

struct WarrantyPolicy {
  Id id;
  std::optional<QString> name;
  std::optional<qint64> durationValue;
  std::optional<WarrantyDurationUnit> durationUnit;
  std::optional<WarrantyCoverageType> coverageType;
  std::optional<WarrantyPolicyStatus> status;
  std::optional<QString> notes;
  bool isDefault = false;  // only for the JSON boolean true

  static WarrantyPolicy fromJson(const Json& json);

  // The name trimmed; "Policy" when missing or blank.
  QString displayName() const;
  // "1 Month", "12 Months", "0 Days"; the unit alone or the number alone when only one exists;
  // "—" when neither does.
  QString durationLabel() const;
};

struct WarrantyRegistrationOrder {
  Id id;
  std::optional<QString> reference;

  static WarrantyRegistrationOrder fromJson(const Json& json);
};

// The customer of a warranty item, also what the module's customer search answers.
struct WarrantyRegistrationCustomer {
  Id id;
  std::optional<QString> name;
  std::optional<QString> phone;

  static WarrantyRegistrationCustomer fromJson(const Json& json);
};

// A warranty item: one sold unit under one policy. Embedded "variant", "product", "policy",
// "customer" and "order" values count only when they are objects.
struct WarrantyRegistration {
  Id id;
  std::optional<QString> code;
  Id warrantyPolicyId;
  Id customerId;
  std::optional<QString> serialNumber;
  std::optional<QString> productName;  // "product_name", else the embedded product's "name"
  std::optional<QString> sku;          // the embedded variant's "sku" only
  std::optional<WarrantyCoverageType> coverageType;
  std::optional<WarrantyDate> purchaseDate;
  std::optional<WarrantyDate> startsAt;
  std::optional<WarrantyDate> expiresAt;
  std::optional<WarrantyRegistrationStatus> status;
  std::optional<QString> notes;
  std::optional<WarrantyPolicy> policy;
  std::optional<WarrantyRegistrationCustomer> customer;
  std::optional<WarrantyRegistrationOrder> order;

  static WarrantyRegistration fromJson(const Json& json);

  // The embedded policy's name trimmed, else "—".
  QString policyDisplayName() const;
  // The embedded order's reference when not blank, else "—".
  QString orderDisplayReference() const;
  // The embedded customer's name when not blank, else "—".
  QString customerDisplayName() const;
  // The serial number when not empty, else the sku when not empty, else none.
  std::optional<QString> productSubtitle() const;
};

struct WarrantyClaim {
  Id id;
  std::optional<QString> claimNumber;
  // "warranty_registration_code", else the embedded registration's "code".
  std::optional<QString> registrationCode;
  std::optional<WarrantyClaimStatus> status;
  std::optional<QString> issueDescription;
  std::optional<QString> resolutionNotes;
  std::optional<QString> serialNumber;
  std::optional<QString> productName;

  static WarrantyClaim fromJson(const Json& json);

  // The registration code trimmed, else "—".
  QString registrationCodeDisplay() const;
};

// One event of a claim's history ("Note" for the notes the client adds).
struct WarrantyClaimHistory {
  Id id;
  std::optional<QString> eventType;
  std::optional<WarrantyClaimStatus> statusFrom;
  std::optional<WarrantyClaimStatus> statusTo;
  std::optional<QString> notes;
  std::optional<WarrantyDate> createdAt;
  std::optional<QString> createdBy;

  static WarrantyClaimHistory fromJson(const Json& json);
};

// ---- Status display and the claim state machine ------------------------------------------------

// The display form of a status; the lists tone their pills from the label.
struct WarrantyStatusInfo {
  QString label;
};

// The status's label; "—" for none.
WarrantyStatusInfo claimStatusInfo(const std::optional<WarrantyClaimStatus>& status);
WarrantyStatusInfo policyStatusInfo(const std::optional<WarrantyPolicyStatus>& status);
WarrantyStatusInfo registrationStatusInfo(const std::optional<WarrantyRegistrationStatus>& status);

// Where a claim may move from `status`: open → in review, cancelled; in review → approved,
// rejected, cancelled; approved → resolved; the final statuses and none → nothing.
QList<WarrantyClaimStatus> nextClaimStatuses(const std::optional<WarrantyClaimStatus>& status);

}  // namespace tavoro
