#include "shared/helpers/member_details_rules.h"

#include "shared/helpers/format_helper.h"

namespace tavoro {

namespace {

QString memberTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

std::optional<QString> memberNonBlank(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString memberDetailsDate(const std::optional<QDateTime>& value) {
  return value ? FormatHelper::dateMedium(value) : QStringLiteral("N/A");
}

}  // namespace

std::vector<DetailSectionText> attendanceDetailSections(const MemberAttendance& attendance) {
  DetailSectionText checkIn{QStringLiteral("Check-in"), {}};
  checkIn.rows.push_back({QStringLiteral("Checked in"), attendance.attendedAt
                                                            ? FormatHelper::dateTime(attendance.attendedAt)
                                                            : QStringLiteral("N/A")});
  checkIn.rows.push_back({QStringLiteral("Branch"), attendance.store ? memberTrimmed(attendance.store->name) : QString()});
  checkIn.rows.push_back(
      {QStringLiteral("Recorded by"), attendance.recordedBy ? attendance.recordedBy->fullName().trimmed() : QString()});

  DetailSectionText member{QStringLiteral("Member"), {}};
  const QString name = attendance.customer ? memberTrimmed(attendance.customer->name) : QString();
  if (!name.isEmpty()) member.rows.push_back({QStringLiteral("Name"), name});
  member.rows.push_back({QStringLiteral("Member code"), memberTrimmed(attendance.memberCode)});
  const bool hasPlan = attendance.subscription && attendance.subscription->plan;
  member.rows.push_back(
      {QStringLiteral("Plan"), hasPlan ? attendance.subscription->plan->displayName().trimmed() : QString()});
  return {checkIn, member};
}

QString attendanceDetailsTitle(const MemberAttendance& attendance) {
  if (attendance.customer)
    if (auto name = memberNonBlank(memberTrimmed(attendance.customer->name))) return *name;
  if (auto code = memberNonBlank(memberTrimmed(attendance.memberCode))) return *code;
  return QStringLiteral("Attendance Details");
}

std::optional<QString> attendanceDetailsSubtitle(const MemberAttendance& attendance) {
  if (!attendance.attendedAt) return std::nullopt;
  return FormatHelper::dateTime(attendance.attendedAt);
}

std::vector<DetailSectionText> subscriptionDetailSections(const MemberSubscription& subscription) {
  DetailSectionText details{QStringLiteral("Subscription"), {}};
  details.rows.push_back({QStringLiteral("Auto Renew"), subscription.autoRenew ? QStringLiteral("Yes")
                                                                                : QStringLiteral("No")});
  details.rows.push_back({QStringLiteral("Payment Ref"), memberTrimmed(subscription.paymentReference)});
  details.rows.push_back({QStringLiteral("Started"), memberDetailsDate(subscription.startedAt)});
  details.rows.push_back({QStringLiteral("Expires"), memberDetailsDate(subscription.expiresAt)});
  if (subscription.cancelledAt)
    details.rows.push_back({QStringLiteral("Cancelled"), FormatHelper::dateMedium(subscription.cancelledAt)});

  const std::optional<Customer>& customer = subscription.customer;
  DetailSectionText person{QStringLiteral("Customer"), {}};
  person.rows.push_back({QStringLiteral("Name"), customer ? memberTrimmed(customer->name) : QString()});
  person.rows.push_back({QStringLiteral("Code"), customer ? memberTrimmed(customer->code) : QString()});
  person.rows.push_back({QStringLiteral("Email"), customer ? memberTrimmed(customer->email) : QString()});
  person.rows.push_back({QStringLiteral("Phone"), customer ? memberTrimmed(customer->phone) : QString()});

  const std::optional<MembershipPlan>& plan = subscription.plan;
  DetailSectionText planSection{QStringLiteral("Plan"), {}};
  planSection.rows.push_back({QStringLiteral("Name"), plan ? plan->displayName() : QString()});
  planSection.rows.push_back({QStringLiteral("Code"), plan ? memberTrimmed(plan->code) : QString()});
  planSection.rows.push_back({QStringLiteral("Price"), plan ? plan->priceLabel() : QString()});
  planSection.rows.push_back({QStringLiteral("Billing"), plan ? plan->billingLabel() : QString()});
  return {details, person, planSection};
}

QString subscriptionDetailsTitle(const std::optional<MemberSubscription>& subscription,
                                 const std::optional<QString>& fallbackTitle) {
  const bool hasName = subscription && subscription->customer && subscription->customer->name;
  const std::optional<QString> name = hasName ? subscription->customer->name : fallbackTitle;
  if (name)
    if (auto title = memberNonBlank(*name)) return *title;
  if (auto plan = subscriptionDetailsSubtitle(subscription)) return *plan;
  return QStringLiteral("Subscription Details");
}

std::optional<QString> subscriptionDetailsSubtitle(const std::optional<MemberSubscription>& subscription) {
  if (!subscription || !subscription->plan) return std::nullopt;
  return memberNonBlank(subscription->plan->displayName());
}

std::optional<QString> subscriptionDetailsStatus(const std::optional<MemberSubscription>& subscription) {
  if (!subscription || !subscription->status) return std::nullopt;
  return memberNonBlank(*subscription->status);
}

SubscriptionDetailsBody subscriptionDetailsBody(bool loading, bool hasRecord) {
  if (loading && !hasRecord) return SubscriptionDetailsBody::skeleton;
  if (hasRecord) return SubscriptionDetailsBody::content;
  return SubscriptionDetailsBody::error;
}

QString subscriptionDetailsErrorText(const std::optional<QString>& error) {
  if (error && !error->trimmed().isEmpty()) return *error;
  return kSubscriptionNotFound;
}

std::vector<DetailRowText> orvelPaymentRows(const OrvelPaymentRequest& request) {
  const auto money = [](const std::optional<double>& amount) {
    return amount ? FormatHelper::currency(*amount) : QString();
  };
  const auto time = [](const std::optional<QDateTime>& at) { return at ? FormatHelper::dateTime(at) : QString(); };
  return {
      {QStringLiteral("Amount"), money(request.amount)},
      {QStringLiteral("Due"), time(request.dueAt)},
      {QStringLiteral("Proof reference"), memberTrimmed(request.proofReference)},
      {QStringLiteral("Proof amount"), money(request.proofAmount)},
      {QStringLiteral("Proof sent"), time(request.proofSentAt)},
      {QStringLiteral("Proof note"), memberTrimmed(request.proofNote)},
  };
}

}  // namespace tavoro
