#pragma once
// The pure rules of a customer's details page: which tabs it shows and their labels, the title,
// the membership pill and the resend action, the breadcrumb, and the information tab's texts
// (initials, money, blanks, the marketplace profile's rows, the e-mail and name checks).
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/config/status_palette.h"
#include "screens/admin/customers/customer_details_controller.h"
#include "shared/models/customer_models.h"

namespace tavoro {

// Information, Orders, then Subscriptions and Attendance by their modules, then Reports.
QList<CustomerDetailsTab> customerDetailsTabs(bool hasSubscriptions, bool hasMemberAttendance);
// The same from the store's modules ("subscriptions", "member_attendance") as they are now.
QList<CustomerDetailsTab> customerDetailsTabsForStore();
QString customerDetailsTabLabel(CustomerDetailsTab tab);
// The tab at `index` of the shown list; the first when the index is outside it.
CustomerDetailsTab customerDetailsTabAt(const QList<CustomerDetailsTab>& tabs, int index);

// The loaded customer's name, else the route's, trimmed; "Customer Details" when blank.
QString customerDetailsTitle(const std::optional<Customer>& customer, const std::optional<QString>& routeName);
// The title is the "Loading customer name" skeleton: loading, nothing loaded and no route name.
bool customerDetailsTitleIsSkeleton(bool loading, bool hasCustomer, const std::optional<QString>& routeName);

struct CustomerMemberPillLook {
  QString label;
  StatusTone tone = StatusTone::neutral;
  bool operator==(const CustomerMemberPillLook&) const = default;
};
// "Member" (success) or "Non-member" (neutral) with a membership module ("membership_plans" or
// "subscriptions") and a loaded customer; none otherwise.
std::optional<CustomerMemberPillLook> customerMemberPill(bool membershipModule, bool hasCustomer, bool isMember);
// "Resend QR" needs "membership_plans" and a member.
bool customerShowsResendQr(bool hasMembershipPlans, bool isMember);

// The breadcrumb's labels: "Customers", the customer and, past the first tab, the tab's label.
QStringList customerDetailsBreadcrumb(const QList<CustomerDetailsTab>& tabs, int index, const QString& customerLabel);

// Up to two user-perceived characters, upper-cased: the first two of a one-word name, else the
// first of each of the first two words; empty for a blank name.
QString customerInitials(const QString& name);
// The exact amount in the money format (to the cent); 0 when none.
QString customerTotalSpentText(const std::optional<double>& totalSpent);
QString customerTotalOrdersText(const std::optional<qint64>& totalOrders);
// "-" for a missing or blank value, else the trimmed text.
QString customerDisplayValue(const std::optional<QString>& value);

std::optional<QString> customerNameError(const QString& text);
// Empty is allowed; otherwise the trimmed text must look like an address.
std::optional<QString> customerEmailError(const QString& text);

// The marketplace profile's rows.
QString customerOrvelUsername(const CustomerOrvelProfile& profile);
QString customerOrvelLocation(const CustomerOrvelProfile& profile);
QString customerOrvelSince(const CustomerOrvelProfile& profile);

// The profile card's caption.
QString customerProfileCaption(bool hasProfile, bool hasAvatar);
// The profile card stands beside the cards from this width of the tab on.
constexpr int kCustomerInformationWideWidth = 820;
inline bool customerInformationIsWide(int width) { return width >= kCustomerInformationWideWidth; }

}  // namespace tavoro
