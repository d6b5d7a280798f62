#pragma once
// The service side of a store: bookings with availability windows and slots, membership plans and
// subscriptions, attendance and member check-in, expenses, and the people, payment requests and
// order references the Orvel marketplace shares with a hub. All read-only.
#include <QDateTime>
#include <QString>

#include <optional>
#include <span>
#include <vector>

#include "shared/models/all_status.h"
#include "shared/models/customer_models.h"
#include "shared/models/json_fwd.h"
#include "shared/models/json_id.h"

namespace tavoro {

// ---- Status enumerations ----------------------------------------------------------------------

class BookingStatus final : public AllStatus {
public:
  enum Value { pending, approved, cancelled, completed, noShow };

  BookingStatus(Value value = pending) : _value(value) {}
  Value value() const { return _value; }
  // The API word ("no-show").
  QString apiValue() const;
  QString label() const override;
  StatusTone tone() const override;
  // None for none; the API word ignoring case, else pending.
  static std::optional<BookingStatus> fromString(const std::optional<QString>& text);
  static std::span<const BookingStatus::Value> values();
  bool operator==(const BookingStatus& other) const { return _value == other._value; }

private:
  Value _value;
};

class MembershipPlanStatus final : public AllStatus {
public:
  enum Value { active, inactive, archived };

  MembershipPlanStatus(Value value = inactive) : _value(value) {}
  Value value() const { return _value; }
  QString label() const override;
  StatusTone tone() const override;
  // The label ignoring case, else inactive.
  static MembershipPlanStatus fromLabel(const std::optional<QString>& text);
  bool operator==(const MembershipPlanStatus& other) const { return _value == other._value; }

private:
  Value _value;
};

class ExpenseStatus final : public AllStatus {
public:
  enum Value { pending, paid, cancelled };

  ExpenseStatus(Value value = pending) : _value(value) {}
  Value value() const { return _value; }
  QString label() const override;
  StatusTone tone() const override;
  // None for none; the label ignoring case, else pending.
  static std::optional<ExpenseStatus> fromString(const std::optional<QString>& text);
  bool operator==(const ExpenseStatus& other) const { return _value == other._value; }

private:
  Value _value;
};

// The state of a marketplace payment request as the payment card shows it.
class OrvelPaymentState final : public AllStatus {
public:
  enum Value { requested, proofSent, proofRejected, paid, expired, cancelled };

  OrvelPaymentState(Value value = requested) : _value(value) {}
  Value value() const { return _value; }
  QString label() const override;
  StatusTone tone() const override;
  bool operator==(const OrvelPaymentState& other) const { return _value == other._value; }

private:
  Value _value;
};

// ---- Bookings ---------------------------------------------------------------------------------

struct BookingServiceInfo {
  Id id;
  std::optional<QString> name;
  std::optional<QString> description;  // read only

  static BookingServiceInfo fromJson(const Json& json);
};

struct Booking {
  Id id;
  std::optional<QString> reference;
  std::optional<QString> customerName;
  std::optional<QString> customerEmail;
  std::optional<QString> customerPhone;
  std::optional<QString> memberCode;
  std::optional<QDateTime> startsAt;
  std::optional<QDateTime> endsAt;
  std::optional<BookingStatus> status;
  std::optional<QString> paymentStatus;
  std::optional<QString> paymentMethod;
  std::optional<double> amount;
  std::optional<QString> notes;
  Id customerId;
  Id storeId;
  Id createdById;
  Id serviceId;
  std::optional<Customer> customer;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;
  std::optional<BookingServiceInfo> service;

  static Booking fromJson(const Json& json);
  // The customer's name, else the guest's name (untrimmed), else "Guest".
  QString displayName() const;
  bool isPaid() const;
  bool isUnpaid() const { return !isPaid(); }
};

// A weekly availability window.
struct BookingAvailability {
  Id id;
  std::optional<QString> label;
  qint64 dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
  QString startTime;
  QString endTime;
  std::optional<qint64> slotDurationMinutes;
  std::optional<qint64> capacity;
  bool isActive = true;

  static BookingAvailability fromJson(const Json& json);
  std::optional<QString> labelOrNull() const;
  // The label, else the weekday name, else "?".
  QString titleLabel() const;
  // "9:00 AM" for "09:00"; other texts as stored.
  QString startTimeLabel() const;
  QString endTimeLabel() const;
  QString timeRangeLabel() const;
};

// One bookable slot of a day.
struct BookingSlot {
  QDateTime startsAt;  // the epoch instant when absent or unreadable
  QDateTime endsAt;
  qint64 capacity = 0;
  std::optional<qint64> booked;  // read only
  qint64 remaining = 0;
  bool isAvailable = false;

  static BookingSlot fromJson(const Json& json);
  // Start and end in company time, "09:00 AM – 10:00 AM".
  QString timeRange() const;
};

// The store's public booking page.
struct BookingPublicLink {
  QString url;

  // From the public-link answer's data; none when the data is no object.
  static std::optional<BookingPublicLink> fromAnswer(const Json& data);
};

// ---- Membership plans and subscriptions -------------------------------------------------------

struct MembershipPlanProduct {
  std::optional<QString> id;
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<QString> variantName;

  static MembershipPlanProduct fromJson(const Json& json);
  // "Yoga Pass — Monthly", or the name alone.
  QString displayLabel() const;
};

struct MembershipPlanItem {
  Id id;
  std::optional<QString> name;
  std::optional<QString> itemType;  // read only
  std::optional<qint64> quantity;
  std::optional<QString> benefitPeriod;
  bool isUnlimited = false;
  std::optional<MembershipPlanProduct> product;

  static MembershipPlanItem fromJson(const Json& json);
};

struct MembershipPlan {
  QString id;
  std::optional<QString> productId;  // read only
  std::optional<QString> name;
  std::optional<QString> code;
  std::optional<QString> description;
  std::optional<double> price;
  std::optional<QString> currency;
  std::optional<QString> billingInterval;
  std::optional<qint64> durationDays;
  std::optional<QString> status;  // see MembershipPlanStatus::fromLabel
  std::optional<qint64> sessions;
  std::optional<bool> isUnlimitedSessions;
  std::optional<bool> isMembership;
  std::optional<qint64> itemCount;
  std::optional<qint64> activeSubscribers;
  // Picture address as sent; completeThumbnailUrl makes it absolute.
  std::optional<QString> image;
  std::optional<std::vector<MembershipPlanItem>> items;
  std::optional<MembershipPlanProduct> product;

  static MembershipPlan fromJson(const Json& json);
  QString displayName() const;
  // "image" made absolute by the product image address rule.
  QString completeThumbnailUrl() const;
  QString billingLabel() const;
  // "₱1500.00" for PHP (also without currency), else the code and the amount ("USD12.50").
  QString priceLabel() const;
};

struct MemberSubscription {
  Id id;
  std::optional<QString> status;
  std::optional<QString> paymentReference;
  bool autoRenew = false;
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> expiresAt;
  std::optional<QDateTime> cancelledAt;
  std::optional<Customer> customer;
  std::optional<MembershipPlan> plan;

  static MemberSubscription fromJson(const Json& json);
};

// ---- Attendance and check-in ------------------------------------------------------------------

struct AttendanceStore {
  Id id;
  std::optional<QString> name;

  static AttendanceStore fromJson(const Json& json);
};

struct AttendanceSubscription {
  Id id;
  std::optional<QString> status;  // read only
  std::optional<MembershipPlan> plan;

  static AttendanceSubscription fromJson(const Json& json);
};

struct AttendanceUser {
  Id id;
  std::optional<QString> firstName;
  std::optional<QString> lastName;

  static AttendanceUser fromJson(const Json& json);
  QString fullName() const;
};

struct MemberAttendance {
  Id id;
  std::optional<QString> memberCode;
  bool hasActiveSubscription = false;
  std::optional<QDateTime> attendedAt;
  std::optional<Customer> customer;
  std::optional<AttendanceStore> store;
  std::optional<AttendanceSubscription> subscription;
  std::optional<AttendanceUser> recordedBy;

  static MemberAttendance fromJson(const Json& json);
};

// The data of a successful check-in; "attendance" and "customer" are required objects.
struct MemberCheckInResult {
  bool hasActiveSubscription = false;  // read only
  MemberAttendance attendance;
  Customer customer;
  std::optional<MemberSubscription> subscription;
  std::optional<qint64> sessionsUsed;
  std::optional<qint64> sessionsLimit;
  std::optional<qint64> sessionsRemaining;

  static MemberCheckInResult fromJson(const Json& json);
};

// A subscription offered for check-in with its session counts.
struct MemberCheckInOption {
  MemberSubscription subscription;
  std::optional<qint64> sessionsLimit;  // none means unlimited
  qint64 sessionsUsed = 0;
  std::optional<qint64> sessionsRemaining;
  bool isSelectable = true;

  static MemberCheckInOption fromJson(const Json& json);
  // "3 / 10 sessions used · 7 left" or "Unlimited sessions".
  QString sessionLabel() const;
};

// The data of a member-code lookup: only the selectable options are kept.
struct MemberCheckInResolveResult {
  std::vector<MemberCheckInOption> subscriptions;
  Customer customer;
  std::optional<QString> memberCode;  // read only

  static MemberCheckInResolveResult fromJson(const Json& json);
};

enum class MemberCheckInOutcome { success, notFound, blocked, error };

// The attendance API's answers to a check-in and to a member-code lookup.
struct MemberCheckInResponse {
  MemberCheckInOutcome outcome = MemberCheckInOutcome::error;
  std::optional<QString> message;
  std::optional<MemberCheckInResult> result;  // success only
  std::optional<Customer> customer;           // blocked only
};

struct MemberCheckInResolveResponse {
  MemberCheckInOutcome outcome = MemberCheckInOutcome::error;
  std::optional<QString> message;
  std::optional<MemberCheckInResolveResult> result;  // success only
  std::optional<Customer> customer;                  // blocked only
};

// ---- Expenses ---------------------------------------------------------------------------------

struct Expense {
  Id id;
  std::optional<QString> title;
  std::optional<QString> category;
  std::optional<double> amount;
  std::optional<QDateTime> expenseDate;
  std::optional<QString> paymentMethod;
  std::optional<ExpenseStatus> status;
  std::optional<QString> notes;
  std::optional<bool> isRecurring;
  std::optional<QString> recurrenceInterval;
  std::optional<QDateTime> recurrenceEndAt;
  Id storeId;
  Id createdById;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> updatedAt;

  static Expense fromJson(const Json& json);
};

// ---- Marketplace people and activity ----------------------------------------------------------

struct OrvelUser {
  QString id;
  std::optional<QString> name;
  std::optional<QString> username;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> avatarUrl;  // read only

  static OrvelUser fromJson(const Json& json);
  QString displayName() const;
  // "@ana · ana@x.ph · 0917"; none when nothing to show.
  std::optional<QString> detail() const;
  // Equal by id.
  bool operator==(const OrvelUser& other) const { return id == other.id; }
};

struct OrvelPerson {
  std::optional<QString> name;
  std::optional<QString> username;
  std::optional<QString> email;
  std::optional<QString> phone;
  std::optional<QString> avatarUrl;

  // Any value; a non-object gives an empty person.
  static OrvelPerson fromJson(const Json& json);
  QString displayName() const;
  std::optional<QString> handle() const;
};

struct OrvelPaymentRequest {
  QString status;
  std::optional<double> amount;
  std::optional<QDateTime> dueAt;
  bool proofSent = false;  // read only
  std::optional<QString> proofReference;
  std::optional<double> proofAmount;
  std::optional<QDateTime> proofSentAt;
  std::optional<QDateTime> proofRejectedAt;
  std::optional<QString> proofNote;
  std::optional<QString> proofImageUrl;

  // Any value; none unless it is an object.
  static std::optional<OrvelPaymentRequest> fromJson(const Json& json);
  bool isProofWaiting() const;
  bool isProofRejected() const;
  OrvelPaymentState state() const;
};

struct OrvelOrderRef {
  QString id;
  std::optional<QString> reference;
  std::optional<QString> status;

  // Any value; none unless it is an object.
  static std::optional<OrvelOrderRef> fromJson(const Json& json);
};

}  // namespace tavoro
