#pragma once
// The page at "/pos/attendance": the members' check-ins of the company's today, newest first,
// until another range is picked. It owns the `AttendanceController` (registered by type while the
// page lives) and shows the phone card list (`AttendancePhoneView`) or, with desktop chrome, the
// table (`AttendanceTableView`) over the same controller. Each presentation loads page 1 after its
// first frame.
//
// A row or card opens the check-in's read-only details: the right sidebar with desktop chrome,
// else the phone page. "Add Attendance" (desktop only; the phone page has no check-in control)
// opens the check-in dialog and reloads page 1 when it answers true while the page still exists.
// Range, sort and search live only as long as the page: a later visit starts from today again.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "screens/admin/attendance/attendance_controller.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/shared/phone_list_search.h"
#include "shared/filters/filter_definitions.h"

namespace tavoro {

class AppDataTable;
class AppDateRangeIconButton;
class AppDateRangePicker;
class AppSortButton;
class ActiveFiltersBar;
class CompactIconButton;
class ListSearchTitle;
class PaginatedCardList;
class PrimaryButton;
class ResponsiveHost;

class AttendanceScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString subtitle = QStringLiteral("Member check-ins");
  static inline const QString searchHint = QStringLiteral("Search attendance...");
  static inline const QString tableEmptyText = QStringLiteral("No attendance records found.");
  static inline const QString phoneEmptyText = QStringLiteral("No attendance records found");
  static inline const QString phoneEmptyRangeText = QStringLiteral("No attendance records for this range");
  static constexpr int phoneLoadMoreDistance = 200;
  static constexpr int phoneSkeletonCount = 6;

  explicit AttendanceScreen(QWidget* parent = nullptr);
  ~AttendanceScreen() override;

  AttendanceController* controller() const { return _lease.get(); }
  ResponsiveHost* host() const { return _host; }

  // The company's label of "member_attendance", else "Attendance".
  static QString title();
  // Member (A to Z / Z to A) and Checked in (Oldest first / Newest first).
  static QList<AppSortOption> sortOptions();

  // A picked range, kept as picked.
  void _applyDateRange(const AppDateRange& range);
  // The "Date" chip's removal: all dates.
  void _clearDateFilter() { _applyDateRange(AppDateRange()); }
  // The desktop filter bar's "Clear": today, resolved now.
  void _resetToToday();
  // The phone bar's "Clear": no sort and all dates.
  void _clearSortAndRange();
  // The phone sort choice: a key sorts by it, none clears the sort.
  void _applySortChoice(const AppSortValue& sort);

  // The phone search: open while a keyword from the search page is in force.
  PhoneListSearch* phoneSearch() const { return _phoneSearch; }

  QCoro::Task<void> _openDetails(MemberAttendance attendance);
  // The check-in dialog; page 1 again when it answers true.
  QCoro::Task<void> _openCheckIn();
  // Page 1 again; range, keyword and sort kept.
  QCoro::Task<void> reload();

  // Runs a flow of this page on its own (failures are logged, never thrown into a slot).
  void startFlow(QCoro::Task<void> task, const char* what);

 private:
  Locator::Lease<AttendanceController> _lease;
  ResponsiveHost* _host = nullptr;
  PhoneListSearch* _phoneSearch = nullptr;
};

// With desktop chrome: the app bar (title, subtitle, refresh, assistant), the table with its
// search, "Date" picker and "Add Attendance", and the breadcrumb "Attendance".
class AttendanceTableView : public QWidget {
  Q_OBJECT
 public:
  explicit AttendanceTableView(AttendanceScreen* screen, QWidget* parent = nullptr);

  AppDataTable* table() const { return _table; }
  AppDateRangePicker* datePicker() const { return _datePicker; }
  PrimaryButton* addButton() const { return _addButton; }
  void rebuild();

 private:
  void _scheduleRebuild();

  QPointer<AttendanceScreen> _screen;
  QPointer<AttendanceController> _ctrl;
  AppDataTable* _table = nullptr;
  AppDateRangePicker* _datePicker = nullptr;
  PrimaryButton* _addButton = nullptr;
  DatatablePageSearch* _search = nullptr;
  bool _rebuildQueued = false;
};

// Without desktop chrome: the app bar (title or the search bar; search, "Date range", "Sort",
// assistant), the chips (sort, date, "Clear") and the painted cards.
class AttendancePhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit AttendancePhoneView(AttendanceScreen* screen, QWidget* parent = nullptr);

  PaginatedCardList* list() const { return _list; }
  CompactIconButton* searchButton() const { return _searchButton; }
  ListSearchTitle* searchTitle() const { return _searchTitle; }
  AppDateRangeIconButton* dateButton() const { return _dateButton; }
  AppSortButton* sortButton() const { return _sortButton; }
  ActiveFiltersBar* chips() const { return _chips; }

  // The date-range sheet over the current range; a chosen range is applied.
  QCoro::Task<void> _pickDateRange();

 private:
  void _sync();

  QPointer<AttendanceScreen> _screen;
  QPointer<AttendanceController> _ctrl;
  ListSearchTitle* _searchTitle = nullptr;
  CompactIconButton* _searchButton = nullptr;
  AppDateRangeIconButton* _dateButton = nullptr;
  AppSortButton* _sortButton = nullptr;
  ActiveFiltersBar* _chips = nullptr;
  PaginatedCardList* _list = nullptr;
};

}  // namespace tavoro
