/*
 * Decodes bookings, membership plans, check-ins, expenses and marketplace payment records from
 * server JSON, and derives the texts and states shown for them. Optional nested objects go through
 * objectIfMapOf, lists through objectElements, and objects a record cannot do without through
 * requiredObject. Status words are matched against static tables, with a fallback value for
 * unknown words. The label and state methods compute their answer from the stored fields on each
 * call, so they follow any later change to a record.
 */
#include "shared/models/booking_models.h"

#include "shared/models/product_models.h"

#include <QRegularExpression>

#include <array>

#include "app/config/app_config.h"
#include "shared/helpers/format_helper.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/model_text.h"

namespace tavoro {

namespace {

const QString enDashSpaced = QStringLiteral(" \u2013 ");

// A value that is not an object gives none instead of failing the outer record. A failure inside
// T::fromJson is not caught here, so it does reach the outer record.
template <typename T>
std::optional<T> objectIfMapOf(const Json& json, std::string_view key) {
  if (const Json* value = objectIfMapValue(json, key)) return T::fromJson(*value);
  return std::nullopt;
}

// A list that must be a list when present; its object elements decoded in order, others skipped.
template <typename T>
std::vector<T> objectElements(const Json& json, std::string_view key) {
  requireListOrAbsent(json, key);
  return listOfObjects<T>(json, key);
}

// The object under the key; absent or any other type fails the record.
const Json& requiredObject(const Json& json, std::string_view key, const char* model) {
  // The check comes before the dereference below, which has no test of its own. The result is a
  // reference, so it must be used while `json` is alive.
  requireKey(json, key, model);
  return *strictObjectValue(json, key);
}

// The time picker's label of a clock text: "09:00" gives "9:00 AM"; empty when not "H:mm".
QString sheetTimeLabel(const QString& text) {
  // Static so that the pattern is compiled once. It takes one or two hour digits and exactly two
  // minute digits: "9:5" and "09:00:00" do not match.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return QString();
  const int hour = match.captured(1).toInt();
  const int minute = match.captured(2).toInt();
  // The pattern checks digits, not ranges, so texts such as "24:00" and "12:75" get this far and
  // are turned away here.
  if (hour > 23 || minute > 59) return QString();
  // Hours 0 and 12 both leave remainder 0 and must show as 12: "00:05" gives "12:05 AM", "12:30"
  // gives "12:30 PM" and "13:05" gives "1:05 PM".
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(twelve)
      .arg(minute, 2, 10, QLatin1Char('0'))
      .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Keeps a text the picker format does not cover, so "09:00:00" is shown as it came rather than as
// an empty label.
QString timeLabelOr(const QString& text) {
  const QString label = sheetTimeLabel(text);
  return label.isEmpty() ? text : label;
}

QDateTime epochLocal() { return QDateTime::fromSecsSinceEpoch(0, Qt::UTC).toLocalTime(); }

}  // namespace

// ---- Status enumerations ----------------------------------------------------------------------

namespace {

// The word column holds the API value, which differs from the name in code for "no-show". A new
// status needs a row here, a case in label() and tone(), and an entry in values(); without the
// row, apiValue() is empty and the server's word reads as pending.
const std::array<StatusWord<BookingStatus::Value>, 5>& bookingWords() {
  static const std::array<StatusWord<BookingStatus::Value>, 5> table{{
      {BookingStatus::pending, QStringLiteral("pending"), QStringLiteral("pending")},
      {BookingStatus::approved, QStringLiteral("approved"), QStringLiteral("approved")},
      {BookingStatus::cancelled, QStringLiteral("cancelled"), QStringLiteral("cancelled")},
      {BookingStatus::completed, QStringLiteral("completed"), QStringLiteral("completed")},
      {BookingStatus::noShow, QStringLiteral("no-show"), QStringLiteral("noShow")},
  }};
  return table;
}

// Here, as in expenseWords, the word column is the shown label. Reading ignores letter case, so
// the server may send "active" or "Active".
const std::array<StatusWord<MembershipPlanStatus::Value>, 3>& planWords() {
  static const std::array<StatusWord<MembershipPlanStatus::Value>, 3> table{{
      {MembershipPlanStatus::active, QStringLiteral("Active"), QStringLiteral("active")},
      {MembershipPlanStatus::inactive, QStringLiteral("Inactive"), QStringLiteral("inactive")},
      {MembershipPlanStatus::archived, QStringLiteral("Archived"), QStringLiteral("archived")},
  }};
  return table;
}

const std::array<StatusWord<ExpenseStatus::Value>, 3>& expenseWords() {
  static const std::array<StatusWord<ExpenseStatus::Value>, 3> table{{
      {ExpenseStatus::pending, QStringLiteral("Pending"), QStringLiteral("pending")},
      {ExpenseStatus::paid, QStringLiteral("Paid"), QStringLiteral("paid")},
      {ExpenseStatus::cancelled, QStringLiteral("Cancelled"), QStringLiteral("cancelled")},
  }};
  return table;
}

// Gives an empty text for a value without a row, so each table has to cover its whole enumeration.
template <typename Table, typename V>
QString wordOf(const Table& table, V value) {
  for (const auto& entry : table)
    if (entry.value == value) return entry.word;
  return QString();
}

}  // namespace

QString BookingStatus::apiValue() const { return wordOf(bookingWords(), _value); }

QString BookingStatus::label() const {
  // There is no default case, which lets a compiler warn when a new value is not handled. The
  // return after the switch is reached only by a number outside the enumeration.
  switch (_value) {
    case pending: return QStringLiteral("Pending");
    case approved: return QStringLiteral("Approved");
    case cancelled: return QStringLiteral("Cancelled");
    case completed: return QStringLiteral("Completed");
    case noShow: return QStringLiteral("No-show");
  }
  return QString();
}

StatusTone BookingStatus::tone() const {
  switch (_value) {
    case pending: return StatusTone::warning;
    case approved: return StatusTone::info;
    case cancelled: return StatusTone::danger;
    case completed: return StatusTone::success;
    case noShow: return StatusTone::neutral;
  }
  return StatusTone::neutral;
}

std::optional<BookingStatus> BookingStatus::fromString(const std::optional<QString>& text) {
  // Absent must be caught here because wordIgnoringCase would turn it into the fallback. So no
  // text gives none, while a word the table lacks, such as "on hold", gives pending.
  if (!text) return std::nullopt;
  return BookingStatus(wordIgnoringCase<Value>(text, bookingWords(), pending));
}

std::span<const BookingStatus::Value> BookingStatus::values() {
  // Static, since the span handed out refers to this array and must not outlive it.
  static const std::array<Value, 5> all{pending, approved, cancelled, completed, noShow};
  return all;
}

QString MembershipPlanStatus::label() const { return wordOf(planWords(), _value); }

StatusTone MembershipPlanStatus::tone() const {
  switch (_value) {
    case active: return StatusTone::success;
    case inactive: return StatusTone::warning;
    case archived: return StatusTone::neutral;
  }
  return StatusTone::neutral;
}

// Returns a plain value, unlike the fromString methods: an absent text and an unknown word both
// give inactive.
MembershipPlanStatus MembershipPlanStatus::fromLabel(const std::optional<QString>& text) {
  return MembershipPlanStatus(wordIgnoringCase<Value>(text, planWords(), inactive));
}

QString ExpenseStatus::label() const { return wordOf(expenseWords(), _value); }

StatusTone ExpenseStatus::tone() const {
  switch (_value) {
    case pending: return StatusTone::warning;
    case paid: return StatusTone::success;
    case cancelled: return StatusTone::danger;
  }
  return StatusTone::neutral;
}

std::optional<ExpenseStatus> ExpenseStatus::fromString(const std::optional<QString>& text) {
  // Same rule as for bookings: absent stays none and an unknown word becomes pending, so a caller
  // can tell a missing status from an unrecognised one.
  if (!text) return std::nullopt;
  return ExpenseStatus(wordIgnoringCase<Value>(text, expenseWords(), pending));
}

QString OrvelPaymentState::label() const {
  switch (_value) {
    case requested: return QStringLiteral("Requested");
    case proofSent: return QStringLiteral("Proof sent");
    case proofRejected: return QStringLiteral("Proof rejected");
    case paid: return QStringLiteral("Paid");
    case expired: return QStringLiteral("Expired");
    case cancelled: return QStringLiteral("Cancelled");
  }
  return QString();
}

StatusTone OrvelPaymentState::tone() const {
  switch (_value) {
    case requested: return StatusTone::warning;
    case proofSent: return StatusTone::info;
    case proofRejected: return StatusTone::danger;
    case paid: return StatusTone::success;
    // Both closed states without payment share the neutral tone returned after the switch.
    case expired:
    case cancelled: break;
  }
  return StatusTone::neutral;
}

// ---- Bookings ---------------------------------------------------------------------------------

BookingServiceInfo BookingServiceInfo::fromJson(const Json& json) {
  RecordScope scope(json, "BookingServiceInfo");
  BookingServiceInfo s;
  s.id = readId(json, "id");
  s.name = anyText(json, "name");
  s.description = anyText(json, "description");
  return s;
}

Booking Booking::fromJson(const Json& json) {
  RecordScope scope(json, "Booking");
  Booking b;
  b.id = readId(json, "id");
  // Reads one key or the other, not both: "code" stands in when the answer has no "reference".
  b.reference = anyText(json, isAbsent(json, "reference") ? "code" : "reference");
  b.customerName = anyText(json, "customer_name");
  b.customerEmail = anyText(json, "customer_email");
  b.customerPhone = anyText(json, "customer_phone");
  b.memberCode = anyText(json, "member_code");
  b.startsAt = apiTimestamp(json, "starts_at");
  b.endsAt = apiTimestamp(json, "ends_at");
  b.status = BookingStatus::fromString(anyText(json, "status"));
  b.paymentStatus = anyText(json, "payment_status");
  b.paymentMethod = anyText(json, "payment_method");
  b.amount = numberOrNone(json, "amount");
  b.notes = anyText(json, "notes");
  b.customerId = readId(json, "customer_id");
  b.storeId = readId(json, "store_id");
  b.createdById = readId(json, "created_by_id");
  b.serviceId = readId(json, "service_id");
  b.customer = objectIfMapOf<Customer>(json, "customer");
  b.createdAt = apiTimestamp(json, "created_at");
  b.updatedAt = apiTimestamp(json, "updated_at");
  b.service = objectIfMapOf<BookingServiceInfo>(json, "service");
  return b;
}

QString Booking::displayName() const {
  // The linked customer's name wins over the name stored on the booking itself. A blank one is
  // passed over, so a customer named "  " with customerName "Walk-in" gives "Walk-in". The blank
  // test also covers absence, which makes the dereference valid.
  if (customer && !isBlank(customer->name)) return *customer->name;
  if (!isBlank(customerName)) return *customerName;
  return QStringLiteral("Guest");
}

// Letter case is ignored but the whole text must match: "PAID" counts, "partially paid" does not,
// and an absent status is unpaid.
bool Booking::isPaid() const { return paymentStatus && paymentStatus->toLower() == u"paid"; }

BookingAvailability BookingAvailability::fromJson(const Json& json) {
  RecordScope scope(json, "BookingAvailability");
  BookingAvailability a;
  a.id = readId(json, "id");
  a.label = anyText(json, "label");
  a.dayOfWeek = intTextOrZero(json, "day_of_week");
  a.startTime = textOr(json, "start_time", QString());
  a.endTime = textOr(json, "end_time", QString());
  a.slotDurationMinutes = intOrNone(json, "slot_duration_minutes");
  a.capacity = intOrNone(json, "capacity");
  a.isActive = notFalseFlag(json, "is_active");
  return a;
}

std::optional<QString> BookingAvailability::labelOrNull() const {
  if (isBlank(label)) return std::nullopt;
  return label->trimmed();
}

QString BookingAvailability::titleLabel() const {
  // The position in this list is the server's day number, so Sunday has to stay first, at 0.
  static const QStringList days{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  if (auto own = labelOrNull()) return *own;
  // The range test is needed because at() requires a valid index; day 7 or -1 falls through to
  // "?".
  if (dayOfWeek >= 0 && dayOfWeek < days.size()) return days.at(dayOfWeek);
  return QStringLiteral("?");
}

QString BookingAvailability::startTimeLabel() const { return timeLabelOr(startTime); }
QString BookingAvailability::endTimeLabel() const { return timeLabelOr(endTime); }
// The two ends are converted separately. "09:00" and "17:30" give "9:00 AM – 5:30 PM", and an end
// that is no clock text appears unchanged beside the other.
QString BookingAvailability::timeRangeLabel() const { return startTimeLabel() + enDashSpaced + endTimeLabel(); }

BookingSlot BookingSlot::fromJson(const Json& json) {
  RecordScope scope(json, "BookingSlot");
  BookingSlot s;
  s.startsAt = apiTimestamp(json, "starts_at").value_or(epochLocal());
  s.endsAt = apiTimestamp(json, "ends_at").value_or(epochLocal());
  s.capacity = intTextOrZero(json, "capacity");
  s.booked = intOrNone(json, "booked");
  s.remaining = intTextOrZero(json, "remaining");
  s.isAvailable = trueOnlyFlag(json, "is_available");
  return s;
}

QString BookingSlot::timeRange() const {
  return FormatHelper::time(startsAt) + enDashSpaced + FormatHelper::time(endsAt);
}

std::optional<BookingPublicLink> BookingPublicLink::fromAnswer(const Json& data) {
  // An answer that is not an object gives none. An object without "booking_path" still gives a
  // link, built from an empty path.
  if (!data.is_object()) return std::nullopt;
  const Json* path = fieldValue(data, "booking_path");
  return BookingPublicLink{ApiConfig::bookingPublicUrl(path ? textForm(*path) : QString())};
}

// ---- Membership plans and subscriptions -------------------------------------------------------

MembershipPlanProduct MembershipPlanProduct::fromJson(const Json& json) {
  RecordScope scope(json, "MembershipPlanProduct");
  MembershipPlanProduct p;
  p.id = anyText(json, "id");
  p.name = anyText(json, "name");
  p.code = anyText(json, "code");
  p.variantName = anyText(json, "variant_name");
  return p;
}

QString MembershipPlanProduct::displayLabel() const {
  const QString own = name.value_or(QString()).trimmed();
  const QString variant = variantName.value_or(QString()).trimmed();
  // The dash appears only with a variant: "Day pass" and "Student" give "Day pass — Student",
  // while "Day pass" alone stays as it is.
  return variant.isEmpty() ? own : own + QStringLiteral(" \u2014 ") + variant;
}

MembershipPlanItem MembershipPlanItem::fromJson(const Json& json) {
  RecordScope scope(json, "MembershipPlanItem");
  MembershipPlanItem i;
  i.id = readId(json, "id");
  i.name = anyText(json, "name");
  i.itemType = anyText(json, "item_type");
  i.quantity = intOrNone(json, "quantity");
  i.benefitPeriod = anyText(json, "benefit_period");
  i.isUnlimited = trueOnlyFlag(json, "is_unlimited");
  i.product = objectIfMapOf<MembershipPlanProduct>(json, "product");
  return i;
}

MembershipPlan MembershipPlan::fromJson(const Json& json) {
  RecordScope scope(json, "MembershipPlan");
  MembershipPlan p;
  p.id = textOr(json, "id", QString());
  p.productId = anyText(json, "product_id");
  p.name = anyText(json, "name");
  p.code = anyText(json, "code");
  p.description = anyText(json, "description");
  p.price = numberOrNone(json, "price");
  p.currency = anyText(json, "currency");
  p.billingInterval = anyText(json, "billing_interval");
  p.durationDays = intOrNone(json, "duration_days");
  p.status = anyText(json, "status");
  p.sessions = intOrNone(json, "sessions");
  p.isUnlimitedSessions = textTrueOrNone(json, "is_unlimited_sessions");
  p.isMembership = textTrueOrNone(json, "is_membership");
  p.itemCount = intOrNone(json, "item_count");
  p.activeSubscribers = intOrNone(json, "active_subscribers");
  p.image = anyText(json, "image");
  // An absent list leaves `items` at its initial value, whereas a present one replaces it, even
  // when empty; a present value that is no list fails the record.
  if (!isAbsent(json, "items")) p.items = objectElements<MembershipPlanItem>(json, "items");
  p.product = objectIfMapOf<MembershipPlanProduct>(json, "product");
  return p;
}

QString MembershipPlan::completeThumbnailUrl() const { return image_address::productAddress(image); }

QString MembershipPlan::displayName() const {
  return isBlank(name) ? QStringLiteral("Unnamed plan") : name->trimmed();
}

// Known intervals match in any letter case, so "MONTHLY" gives "Monthly". An unknown one such as
// "Quarterly" is shown exactly as sent, and a missing one gives the general title.
QString MembershipPlan::billingLabel() const {
  if (!billingInterval) return QStringLiteral("Membership plan");
  const QString lower = billingInterval->toLower();
  if (lower == u"monthly") return QStringLiteral("Monthly");
  if (lower == u"yearly") return QStringLiteral("Yearly");
  if (lower == u"weekly") return QStringLiteral("Weekly");
  if (lower == u"daily") return QStringLiteral("Daily");
  if (lower == u"one_time") return QStringLiteral("One-time");
  return *billingInterval;
}

QString MembershipPlan::priceLabel() const {
  // Without a price the currency is not looked at.
  if (!price) return QStringLiteral("\u20B10.00");
  const QString code = currency.value_or(QStringLiteral("PHP"));
  // QString::number ignores the user's locale, so the text has a decimal point and no thousands
  // separators. A price of 1499.5 without a currency gives "₱1499.50"; 20 in "USD" gives
  // "USD20.00".
  const QString amount = QString::number(*price, 'f', 2);
  return code == u"PHP" ? QStringLiteral("\u20B1") + amount : code + amount;
}

MemberSubscription MemberSubscription::fromJson(const Json& json) {
  RecordScope scope(json, "MemberSubscription");
  MemberSubscription s;
  s.id = readId(json, "id");
  s.status = anyText(json, "status");
  s.paymentReference = anyText(json, "payment_reference");
  s.autoRenew = trueOnlyFlag(json, "auto_renew");
  s.startedAt = lenientDate(json, "started_at");
  s.expiresAt = lenientDate(json, "expires_at");
  s.cancelledAt = lenientDate(json, "cancelled_at");
  s.customer = objectIfMapOf<Customer>(json, "customer");
  s.plan = objectIfMapOf<MembershipPlan>(json, "plan");
  return s;
}

// ---- Attendance and check-in ------------------------------------------------------------------

AttendanceStore AttendanceStore::fromJson(const Json& json) {
  RecordScope scope(json, "AttendanceStore");
  // Aggregate initialisation fills members by position, so these values must follow the struct's
  // declaration order. The same holds for the other records in this document built with braces in
  // one statement.
  return AttendanceStore{readId(json, "id"), anyText(json, "name")};
}

AttendanceSubscription AttendanceSubscription::fromJson(const Json& json) {
  RecordScope scope(json, "AttendanceSubscription");
  return AttendanceSubscription{readId(json, "id"), anyText(json, "status"),
                                objectIfMapOf<MembershipPlan>(json, "plan")};
}

AttendanceUser AttendanceUser::fromJson(const Json& json) {
  RecordScope scope(json, "AttendanceUser");
  return AttendanceUser{readId(json, "id"), anyText(json, "first_name"), anyText(json, "last_name")};
}

QString AttendanceUser::fullName() const {
  // Trimming removes the joining space when one name is missing; with both missing the result is
  // empty.
  return (firstName.value_or(QString()) + u' ' + lastName.value_or(QString())).trimmed();
}

MemberAttendance MemberAttendance::fromJson(const Json& json) {
  RecordScope scope(json, "MemberAttendance");
  MemberAttendance a;
  a.id = readId(json, "id");
  a.memberCode = anyText(json, "member_code");
  a.hasActiveSubscription = trueOnlyFlag(json, "has_active_subscription");
  a.attendedAt = apiTimestamp(json, "attended_at");
  a.customer = objectIfMapOf<Customer>(json, "customer");
  a.store = objectIfMapOf<AttendanceStore>(json, "store");
  a.subscription = objectIfMapOf<AttendanceSubscription>(json, "subscription");
  a.recordedBy = objectIfMapOf<AttendanceUser>(json, "recorded_by");
  return a;
}

MemberCheckInResult MemberCheckInResult::fromJson(const Json& json) {
  RecordScope scope(json, "MemberCheckInResult");
  MemberCheckInResult r;
  r.hasActiveSubscription = trueOnlyFlag(json, "has_active_subscription");
  // A check-in answer without its attendance or its customer is refused as a whole, while a
  // missing subscription, read below, is accepted as none.
  r.attendance = MemberAttendance::fromJson(requiredObject(json, "attendance", "MemberCheckInResult"));
  r.customer = Customer::fromJson(requiredObject(json, "customer", "MemberCheckInResult"));
  r.subscription = objectIfMapOf<MemberSubscription>(json, "subscription");
  r.sessionsUsed = intOrNone(json, "sessions_used");
  r.sessionsLimit = intOrNone(json, "sessions_limit");
  r.sessionsRemaining = intOrNone(json, "sessions_remaining");
  return r;
}

MemberCheckInOption MemberCheckInOption::fromJson(const Json& json) {
  RecordScope scope(json, "MemberCheckInOption");
  MemberCheckInOption o;
  // The subscription is not nested under a key: its fields and the session counts sit in the same
  // object, so `json` itself is decoded a second time.
  o.subscription = MemberSubscription::fromJson(json);
  o.sessionsLimit = intOrNone(json, "sessions_limit");
  // Stored as a plain number because sessionLabel() subtracts it; a missing count means none used.
  o.sessionsUsed = intOrNone(json, "sessions_used").value_or(0);
  o.sessionsRemaining = intOrNone(json, "sessions_remaining");
  o.isSelectable = notFalseFlag(json, "is_selectable");
  return o;
}

QString MemberCheckInOption::sessionLabel() const {
  // No limit means unlimited, whatever the other two counts say.
  if (!sessionsLimit) return QStringLiteral("Unlimited sessions");
  // The server's own remaining count wins over the difference. With a limit of 12, 5 used and no
  // remaining count, 7 is left and the label reads "5 / 12 sessions used · 7 left".
  const qint64 left = sessionsRemaining ? *sessionsRemaining : *sessionsLimit - sessionsUsed;
  return QStringLiteral("%1 / %2 sessions used \u00B7 %3 left").arg(sessionsUsed).arg(*sessionsLimit).arg(left);
}

MemberCheckInResolveResult MemberCheckInResolveResult::fromJson(const Json& json) {
  RecordScope scope(json, "MemberCheckInResolveResult");
  MemberCheckInResolveResult r;
  // Options that cannot be selected are dropped here, so callers need not test for them, and the
  // list may end up empty. Moving out of the elements is fine because the decoded vector is a
  // temporary that lives just for this loop.
  for (auto& option : objectElements<MemberCheckInOption>(json, "subscriptions"))
    if (option.isSelectable) r.subscriptions.push_back(std::move(option));
  r.customer = Customer::fromJson(requiredObject(json, "customer", "MemberCheckInResolveResult"));
  r.memberCode = anyText(json, "member_code");
  return r;
}

// ---- Expenses ---------------------------------------------------------------------------------

Expense Expense::fromJson(const Json& json) {
  RecordScope scope(json, "Expense");
  Expense e;
  e.id = readId(json, "id");
  e.title = anyText(json, "title");
  e.category = anyText(json, "category");
  e.amount = numberOrNone(json, "amount");
  e.expenseDate = apiTimestamp(json, "expense_date");
  e.paymentMethod = anyText(json, "payment_method");
  e.status = ExpenseStatus::fromString(anyText(json, "status"));
  e.notes = anyText(json, "notes");
  e.isRecurring = looseFlagOrNone(json, "is_recurring");
  e.recurrenceInterval = anyText(json, "recurrence_interval");
  e.recurrenceEndAt = apiTimestamp(json, "recurrence_end_at");
  e.storeId = readId(json, "store_id");
  e.createdById = readId(json, "created_by_id");
  e.createdAt = apiTimestamp(json, "created_at");
  e.updatedAt = apiTimestamp(json, "updated_at");
  return e;
}

// ---- Marketplace people and activity ----------------------------------------------------------

OrvelUser OrvelUser::fromJson(const Json& json) {
  RecordScope scope(json, "OrvelUser");
  OrvelUser u;
  // The id is a plain text, so a missing id and an empty one both read as empty.
  u.id = nonEmptyText(json, "id").value_or(QString());
  u.name = nonEmptyText(json, "name");
  u.username = nonEmptyText(json, "username");
  u.email = nonEmptyText(json, "email");
  u.phone = nonEmptyText(json, "phone");
  u.avatarUrl = trimmedText(json, "avatar_url");
  return u;
}

// The first detail present wins, in the order name, username, email. The fields come from
// nonEmptyText when decoded, so testing for presence is enough here.
QString OrvelUser::displayName() const {
  if (name) return *name;
  if (username) return u'@' + *username;
  if (email) return *email;
  return QStringLiteral("Orvel user");
}

std::optional<QString> OrvelUser::detail() const {
  QStringList parts;
  // The username is listed only when a name exists, because otherwise displayName() already shows
  // it. A user with a name, the username "kiko" and no other details gives "@kiko".
  if (name && username) parts.append(u'@' + *username);
  if (email) parts.append(*email);
  if (phone) parts.append(*phone);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" \u00B7 "));
}

OrvelPerson OrvelPerson::fromJson(const Json& json) {
  // Anything but an object gives an empty person, whose displayName() is "Participant", so the
  // record holding it can still be read.
  if (!json.is_object()) return OrvelPerson{};
  RecordScope scope(json, "OrvelPerson");
  OrvelPerson p;
  p.name = nonEmptyText(json, "name");
  p.username = nonEmptyText(json, "username");
  p.email = nonEmptyText(json, "email");
  p.phone = nonEmptyText(json, "phone");
  p.avatarUrl = nonEmptyText(json, "avatar_url");
  return p;
}

// Unlike OrvelUser, an email does not serve as the title here; a person known by email alone is
// shown as "Participant".
QString OrvelPerson::displayName() const {
  if (name) return *name;
  if (username) return u'@' + *username;
  return QStringLiteral("Participant");
}

std::optional<QString> OrvelPerson::handle() const {
  if (!username) return std::nullopt;
  return u'@' + *username;
}

std::optional<OrvelPaymentRequest> OrvelPaymentRequest::fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  RecordScope scope(json, "OrvelPaymentRequest");
  OrvelPaymentRequest r;
  // A request without a status word starts as "requested", which lets state() decide from the
  // proof times.
  r.status = nonEmptyText(json, "status").value_or(QStringLiteral("requested"));
  r.amount = numberOrNone(json, "amount");
  r.dueAt = apiTimestamp(json, "due_at");
  r.proofSent = trueOnlyFlag(json, "proof_sent");
  r.proofReference = nonEmptyText(json, "proof_reference");
  r.proofAmount = numberOrNone(json, "proof_amount");
  r.proofSentAt = apiTimestamp(json, "proof_sent_at");
  r.proofRejectedAt = apiTimestamp(json, "proof_rejected_at");
  r.proofNote = nonEmptyText(json, "proof_note");
  r.proofImageUrl = nonEmptyText(json, "proof_image_url");
  return r;
}

bool OrvelPaymentRequest::isProofWaiting() const {
  // The later of the two times decides, so a new proof after a rejection waits again: sent 10:00
  // and rejected 11:00 is not waiting, sent again 12:00 is. Equal times count as rejected. The
  // proofSent flag plays no part.
  return proofSentAt && (!proofRejectedAt || *proofSentAt > *proofRejectedAt);
}

// Defined through isProofWaiting() so that the two can't both hold. A rejection time without a
// sent time also counts as rejected.
bool OrvelPaymentRequest::isProofRejected() const { return proofRejectedAt && !isProofWaiting(); }

OrvelPaymentState OrvelPaymentRequest::state() const {
  // The closing words are tested before the proof times, so a paid request stays paid even if its
  // last proof was rejected. They must match exactly, in lower case; any other word leaves the
  // decision to the proof times, and without those the state is requested.
  if (status == u"paid") return OrvelPaymentState::paid;
  if (status == u"expired") return OrvelPaymentState::expired;
  if (status == u"cancelled") return OrvelPaymentState::cancelled;
  if (isProofWaiting()) return OrvelPaymentState::proofSent;
  if (isProofRejected()) return OrvelPaymentState::proofRejected;
  return OrvelPaymentState::requested;
}

std::optional<OrvelOrderRef> OrvelOrderRef::fromJson(const Json& json) {
  // Anything but an object means there is no order, whereas an object without an id still gives a
  // reference, with an empty id.
  if (!json.is_object()) return std::nullopt;
  RecordScope scope(json, "OrvelOrderRef");
  return OrvelOrderRef{nonEmptyText(json, "id").value_or(QString()), nonEmptyText(json, "reference"),
                       nonEmptyText(json, "status")};
}

}  // namespace tavoro
