/*
 * Turns flags, optional values and a tab index into the lists, texts and verdicts that a
 * customer's details page shows. customerDetailsTabsForStore() looks up the store's modules and
 * hands them to customerDetailsTabs(). An index means a position in that list, so the selected tab
 * and the breadcrumb agree only when both get the same list. Missing values come back as
 * placeholder text, and the name and e-mail checks return nullopt for accepted input.
 */
#include "screens/admin/customers/customer_details/customer_details_rules.h"

#include "shared/helpers/format_helper.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/text_helper.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

namespace tavoro {

namespace {

// The first `count` user-perceived characters of `text`.
QString customerDetailsLeadingGraphemes(const QString& text, int count) {
  // Cutting at grapheme boundaries keeps a letter and its combining accent, or a surrogate pair,
  // together. The finder returns -1 past the end, so "A" with a count of 2 stops with `end` at 1
  // and yields "A".
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype end = 0;
  for (int i = 0; i < count; ++i) {
    const qsizetype next = finder.toNextBoundary();
    if (next < 0) break;
    end = next;
  }
  return text.left(end);
}

}  // namespace

QList<CustomerDetailsTab> customerDetailsTabs(bool hasSubscriptions, bool hasMemberAttendance) {
  QList<CustomerDetailsTab> tabs{CustomerDetailsTab::information, CustomerDetailsTab::orders};
  // The optional tabs sit before Reports, so its index is not fixed: 2 with neither module, 3 with
  // one, 4 with both. Look a tab up in the list rather than by a constant index.
  if (hasSubscriptions) tabs << CustomerDetailsTab::membership;
  if (hasMemberAttendance) tabs << CustomerDetailsTab::attendance;
  tabs << CustomerDetailsTab::reports;
  return tabs;
}

QList<CustomerDetailsTab> customerDetailsTabsForStore() {
  return customerDetailsTabs(PackageModuleHelper::hasStoreModule(QStringLiteral("subscriptions")),
                             PackageModuleHelper::hasStoreModule(QStringLiteral("member_attendance")));
}

QString customerDetailsTabLabel(CustomerDetailsTab tab) {
  // There is no default case, so compilers that check enum switches can point out a new tab
  // without a label.
  switch (tab) {
    case CustomerDetailsTab::information: return QStringLiteral("Information");
    case CustomerDetailsTab::orders: return QStringLiteral("Orders");
    case CustomerDetailsTab::membership: return QStringLiteral("Subscriptions");
    case CustomerDetailsTab::attendance: return QStringLiteral("Attendance");
    case CustomerDetailsTab::reports: return QStringLiteral("Reports");
  }
  return {};
}

CustomerDetailsTab customerDetailsTabAt(const QList<CustomerDetailsTab>& tabs, int index) {
  // first() must not be called on an empty list, hence the separate fallback to Information.
  if (index < 0 || index >= tabs.size()) return tabs.isEmpty() ? CustomerDetailsTab::information : tabs.first();
  return tabs.at(index);
}

QString customerDetailsTitle(const std::optional<Customer>& customer, const std::optional<QString>& routeName) {
  std::optional<QString> name;
  // A loaded name that is set but blank still wins over the route's, and the title is then
  // "Customer Details".
  if (customer && customer->name) name = customer->name;
  else name = routeName;
  const QString title = name.value_or(QString()).trimmed();
  return title.isEmpty() ? QStringLiteral("Customer Details") : title;
}

bool customerDetailsTitleIsSkeleton(bool loading, bool hasCustomer, const std::optional<QString>& routeName) {
  // Only the presence of the route name counts, not its text.
  return loading && !hasCustomer && !routeName;
}

std::optional<CustomerMemberPillLook> customerMemberPill(bool membershipModule, bool hasCustomer, bool isMember) {
  // Without a customer the membership is not known yet, so there is no pill rather than
  // "Non-member".
  if (!membershipModule || !hasCustomer) return std::nullopt;
  if (isMember) return CustomerMemberPillLook{QStringLiteral("Member"), StatusTone::success};
  return CustomerMemberPillLook{QStringLiteral("Non-member"), StatusTone::neutral};
}

bool customerShowsResendQr(bool hasMembershipPlans, bool isMember) { return hasMembershipPlans && isMember; }

QStringList customerDetailsBreadcrumb(const QList<CustomerDetailsTab>& tabs, int index, const QString& customerLabel) {
  QStringList labels{QStringLiteral("Customers"), customerLabel};
  // With Information, Orders and Reports, index 2 adds "Reports", while 0, -1 and 3 leave two
  // labels.
  if (index > 0 && tabs.size() >= 2 && index < tabs.size()) labels << customerDetailsTabLabel(tabs.at(index));
  return labels;
}

QString customerInitials(const QString& name) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  // "ana" gives "AN"; "Ana Maria Cruz" gives "AM", the third word being ignored.
  if (parts.size() == 1) return customerDetailsLeadingGraphemes(parts.first(), 2).toUpper();
  return (customerDetailsLeadingGraphemes(parts.at(0), 1) + customerDetailsLeadingGraphemes(parts.at(1), 1)).toUpper();
}

QString customerTotalSpentText(const std::optional<double>& totalSpent) {
  // The amount as it is, to the cent: taking it to a whole amount first would show ₱1,234.50 as
  // "₱1,235.00" (the customer list shows the same field unrounded).
  const double value = totalSpent && std::isfinite(*totalSpent) ? *totalSpent : 0.0;
  // Negative zero equals 0.0 too, so it is replaced by plain zero and cannot bring a minus sign
  // into the text.
  return TextHelper::moneyFormat(value == 0.0 ? 0.0 : value);
}

QString customerTotalOrdersText(const std::optional<qint64>& totalOrders) { return QString::number(totalOrders.value_or(0)); }

QString customerDisplayValue(const std::optional<QString>& value) {
  const QString text = value.value_or(QString()).trimmed();
  return text.isEmpty() ? QStringLiteral("-") : text;
}

std::optional<QString> customerNameError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

std::optional<QString> customerEmailError(const QString& text) {
  static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || address.match(trimmed).hasMatch()) return std::nullopt;
  return QStringLiteral("Enter a valid email address");
}

QString customerOrvelUsername(const CustomerOrvelProfile& profile) {
  // A blank user name is none too: "@" alone names nobody.
  if (profile.username.value_or(QString()).trimmed().isEmpty()) return QStringLiteral("-");
  return profile.handle().value_or(QStringLiteral("-"));
}

QString customerOrvelLocation(const CustomerOrvelProfile& profile) { return profile.location().value_or(QStringLiteral("-")); }

QString customerOrvelSince(const CustomerOrvelProfile& profile) {
  // An absent date and a present but invalid one both give the dash.
  if (!profile.joinedAt || !profile.joinedAt->isValid()) return QStringLiteral("—");
  return FormatHelper::dateMedium(profile.joinedAt);
}

QString customerProfileCaption(bool hasProfile, bool hasAvatar) {
  if (!hasProfile) return QStringLiteral("No profile photo");
  return hasAvatar ? QStringLiteral("Photo from Orvel") : QStringLiteral("No photo on Orvel");
}

}  // namespace tavoro
