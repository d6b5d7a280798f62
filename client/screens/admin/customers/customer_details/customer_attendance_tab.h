#pragma once
// The "Attendance" tab of a customer's details page: the customer's member check-ins page by page,
// newest first until the user sorts otherwise (the frame of `CustomerDetailsListTab`).
//
// Desktop: the table ("Checked in" newest first on a first click, "Member code" A to Z, "Plan",
// "Branch", "Recorded by", "—" where there is nothing), "Search attendance...", the empty text the
// list's error or "No attendance records yet.". Phone: the check-in cards; four placeholder cards
// while the first page loads; the error with "Retry" only while no record is loaded (a failed
// later page keeps the cards); "No attendance records yet" near the top. A check-in opens in the
// memberships' side panel with desktop chrome, else as their page.
#include <QPointer>

#include "screens/admin/customers/customer_details/customer_details_list_tab.h"
#include "shared/models/booking_models.h"

namespace tavoro {

class CustomerAttendanceListDelegate;

class CustomerAttendanceTab : public CustomerDetailsListTab<MemberAttendance> {
  Q_OBJECT
 public:
  CustomerAttendanceTab(CustomerDetailsController* controller, const QColor& primary, const QColor& text,
                        const QColor& secondary, QWidget* parent = nullptr);

  // The shown state again in the new colours.
  void setColors(const QColor& primary, const QColor& text, const QColor& secondary);

  static QList<AppDataTableColumn<MemberAttendance>> columns();

 private:
  static Setup _makeSetup(CustomerAttendanceTab* tab);
  CustomerDetailsPhoneParts _makePhone(QWidget* parent);
  void _open(const MemberAttendance& attendance);

  QPointer<CustomerAttendanceListDelegate> _delegate;
};

}  // namespace tavoro
