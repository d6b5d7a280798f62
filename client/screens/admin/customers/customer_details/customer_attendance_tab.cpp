/*
 * Sets up the shared customer list tab for check-ins: a setup record names the controller's calls
 * for loading, searching, sorting and paging, and supplies the table columns, the phone list and
 * the action on a tap. The base drives these pieces, and the controller holds the records. Colours
 * are given at construction and can be replaced later, which must reach both the phone delegate
 * and the table.
 */
#include "screens/admin/customers/customer_details/customer_attendance_tab.h"

#include "screens/admin/customers/customer_details/customer_membership_rules.h"
#include "screens/admin/customers/customer_details/widgets/customer_attendance_list_item.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

namespace {

CustomerAttendanceCardColors customerAttendanceCardColors(const QColor& primary, const QColor& text,
                                                          const QColor& secondary) {
  // The order differs from the parameters: text, secondary, primary, then the border. All are
  // `QColor`, so a mix-up would compile.
  return {text, secondary, primary, QColor()};  // the theme's border
}

}  // namespace

CustomerAttendanceTab::CustomerAttendanceTab(CustomerDetailsController* controller, const QColor& primary,
                                             const QColor& text, const QColor& secondary, QWidget* parent)
    : CustomerDetailsListTab(controller, _makeSetup(this), primary, text, secondary, parent) {
  setObjectName(QStringLiteral("customer_attendance_tab"));
  // Called from the body because `_delegate` is constructed by now; the setup's lambdas may write
  // to it from here on.
  install();
}

// Runs while the base is still being initialised, so `tab` is not a finished object yet. It may
// only be captured here; nothing may be called or read through it until the constructor body.
CustomerAttendanceTab::Setup CustomerAttendanceTab::_makeSetup(CustomerAttendanceTab* tab) {
  Setup setup;
  setup.tab = CustomerDetailsTab::attendance;
  setup.name = QStringLiteral("customer_attendance");
  setup.list = &CustomerDetailsController::attendanceList;
  setup.loadMore = &CustomerDetailsController::loadMoreAttendance;
  setup.search = &CustomerDetailsController::searchAttendance;
  setup.changeLimit = &CustomerDetailsController::changeAttendanceLimit;
  setup.applySort = &CustomerDetailsController::applyAttendanceSort;
  setup.searchHint = QStringLiteral("Search attendance...");
  setup.tableEmptyText = QStringLiteral("No attendance records yet.");
  setup.phoneEmptyText = QStringLiteral("No attendance records yet");
  setup.errorReplacesRows = false;
  setup.columns = &CustomerAttendanceTab::columns;
  setup.phone = [tab](QWidget* parent) { return tab->_makePhone(parent); };
  setup.open = [tab](const MemberAttendance& attendance) { tab->_open(attendance); };
  return setup;
}

QList<AppDataTableColumn<MemberAttendance>> CustomerAttendanceTab::columns() {
  using Row = MemberAttendance;
  QList<AppDataTableColumn<Row>> columns;
  // The helper returns a reference to the column it added, so `descFirst` is set in the same
  // statement. Do not keep that reference: the next column can make the list move its elements.
  addDatatableColumn<Row>(columns, QStringLiteral("Checked in"), 230, QStringLiteral("attended_at"), [](const Row& a) {
    return DatatableCell::iconCell(AppIcon::checkSeal, FormatHelper::dateTime(a.attendedAt), std::nullopt, 400);
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Member code"), 140, QStringLiteral("member_code"), [](const Row& a) {
    return DatatableCell::text(memberAttendanceCodeText(a));
  });
  // No sort key, as for the branch and the recorder; only the check-in time and the member code
  // carry one.
  addDatatableColumn<Row>(columns, QStringLiteral("Plan"), 180, std::nullopt, [](const Row& a) {
    return DatatableCell::text(memberAttendancePlanText(a));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Branch"), 150, std::nullopt, [](const Row& a) {
    return DatatableCell::text(memberAttendanceBranchText(a));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Recorded by"), 150, std::nullopt, [](const Row& a) {
    return DatatableCell::text(memberAttendanceRecorderText(a));
  });
  return columns;
}

CustomerDetailsPhoneParts CustomerAttendanceTab::_makePhone(QWidget* parent) {
  auto* delegate = new CustomerAttendanceListDelegate(customerAttendanceCardColors(_primary, _text, _secondary), parent);
  // Kept weakly because the phone list's parent owns the delegate: when that widget goes, the
  // pointer becomes null by itself.
  _delegate = delegate;
  // The 4 is the number of placeholder cards. The last lambda reads the tab's colours when it is
  // called, so it does not hold on to those of the moment the list was built.
  return _cardParts<CustomerAttendanceListItem, CustomerAttendanceListDelegate, CustomerAttendanceCardColors>(
      new CustomerAttendanceListModel(_listOf(), parent), delegate, 4,
      [this] { return customerAttendanceCardColors(_primary, _text, _secondary); });
}

void CustomerAttendanceTab::setColors(const QColor& primary, const QColor& text, const QColor& secondary) {
  _setColors(primary, text, secondary);
  // Null while no phone list has been built, or after it was destroyed; a list built later gets
  // its colours in `_makePhone`.
  if (_delegate) _delegate->setColors(customerAttendanceCardColors(primary, text, secondary));
  _rebuildTable();
}

void CustomerAttendanceTab::_open(const MemberAttendance& attendance) {
  // Decided at each tap, so the same tab can use the panel once and the page another time. Both
  // run detached, and the tab does not wait for them to close.
  if (kit::hasDesktopChrome(this))
    runDetached(AttendanceDetailsSidebar::show(this, attendance), QStringLiteral("opening a customer's check-in"));
  else
    runDetached(AttendanceDetailsScreen::show(this, attendance), QStringLiteral("opening a customer's check-in"));
}

}  // namespace tavoro
