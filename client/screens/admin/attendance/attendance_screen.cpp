/*
 * Shows the list of check-ins in one of two interchangeable views, a table or phone cards, over
 * one controller that the page leases and both views read. User actions go from a view to the page
 * or straight to the controller as coroutine tasks run on their own. The controller's signals then
 * make the view copy the new range and sort back into its widgets, so the controller stays the one
 * source for both. A flow may finish after its page or view is gone, so callbacks and resumed
 * coroutines test a QPointer before they touch either.
 */
#include "screens/admin/attendance/attendance_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/attendance/add_attendance/add_attendance_dialog.h"
#include "screens/admin/attendance/attendance_rules.h"
#include "screens/admin/attendance/widgets/attendance_card.h"
#include "screens/admin/memberships/widgets/member_details_views.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/format_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const PageRegistration kAttendancePage(QStringLiteral("AttendanceScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new AttendanceScreen(parent);
});

// The refresh action's task: page 1 again while the page lives.
AppRefreshAction::Refresh attendanceReload(QPointer<AttendanceScreen> page) {
  // A plain lambda on purpose: a coroutine lambda reads its captures from the closure, which may
  // be gone when it resumes. Here `page` is read once, before any suspension. With the page gone,
  // the caller still gets a task, one that ends at once.
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    return page->reload();
  };
}

// Page 1 after the first frame of `view`, while the page is still there.
void attendanceLoadAfterFirstFrame(QWidget* view, QPointer<AttendanceScreen> page) {
  // The zero timer fires only once control is back in the event loop, so the constructor that
  // calls this has finished by then. With `view` as its context, the timer is dropped if the view
  // is destroyed first.
  QTimer::singleShot(0, view, [page] {
    if (page) page->startFlow(page->reload(), "loading the attendance");
  });
}

// The keys "member_code" and "attended_at" are the ones `sortOptions` offers on the phone, so a
// renamed key has to change in both places. The other three columns pass no key.
QList<AppDataTableColumn<MemberAttendance>> attendanceTableColumns() {
  using Row = MemberAttendance;
  QList<AppDataTableColumn<Row>> columns;
  addDatatableColumn<Row>(columns, QStringLiteral("Member"), 220, QStringLiteral("member_code"), [](const Row& a) {
    // A blank code becomes no second text at all rather than "—": a code of two spaces is trimmed
    // to "", which turns into `nullopt` here.
    const QString code = attendanceRowCode(a);
    return DatatableCell::name(attendanceRowMemberName(a), code.isEmpty() ? std::nullopt : std::optional<QString>(code));
  });
  // The helper returns a reference to the column it added, so `descFirst` is set in place. Use
  // that reference before the next column is added, because a growing QList may move its items.
  addDatatableColumn<Row>(columns, QStringLiteral("Checked in"), 180, QStringLiteral("attended_at"), [](const Row& a) {
    return DatatableCell::text(attendanceCellText(FormatHelper::dateTime(a.attendedAt)));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Plan"), 180, std::nullopt,
                          [](const Row& a) { return DatatableCell::text(attendanceCellText(attendanceRowPlan(a))); });
  addDatatableColumn<Row>(columns, QStringLiteral("Branch"), 150, std::nullopt,
                          [](const Row& a) { return DatatableCell::text(attendanceCellText(attendanceRowBranch(a))); });
  addDatatableColumn<Row>(columns, QStringLiteral("Recorded by"), 150, std::nullopt,
                          [](const Row& a) { return DatatableCell::text(attendanceCellText(attendanceRowRecorder(a))); });
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

AttendanceScreen::AttendanceScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<AttendanceController>())) {
  setObjectName(QStringLiteral("attendance_screen"));
  // Created before the host, since the phone view's constructor attaches its title and button to
  // `phoneSearch()` and needs it to exist. Kept on the page, the search does not depend on one
  // phone view staying alive.
  _phoneSearch = new PhoneListSearch(
      this, searchHint,
      [this](QString keyword) -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's search.
        if (!controller()) return []() -> QCoro::Task<void> { co_return; }();
        return controller()->search(QPointer<QObject>(this), std::move(keyword));
      },
      QStringLiteral("searching the attendance"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host gets two factories rather than two widgets. Each view receives the page as its
  // `screen` and no parent, and takes the controller from it, so the lease has to be in place
  // first.
  _host = new ResponsiveHost([this] { return new AttendancePhoneView(this); },
                             [this] { return new AttendanceTableView(this); }, this);
  column->addWidget(_host);
}

// Members are destroyed before the QWidget base deletes its children, so the lease ends while the
// views still exist. That is why the views hold the controller in a QPointer and test it.
AttendanceScreen::~AttendanceScreen() = default;

QString AttendanceScreen::title() {
  const QString fallback = QStringLiteral("Attendance");
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("member_attendance"), fallback) : fallback;
}

QList<AppSortOption> AttendanceScreen::sortOptions() {
  // In each option the first direction text is for ascending and the second for descending:
  // "attended_at" ascending reads "Oldest first", descending "Newest first".
  return {
      AppSortOption{QStringLiteral("member_code"), QStringLiteral("Member"), QStringLiteral("A to Z"), QStringLiteral("Z to A")},
      AppSortOption{QStringLiteral("attended_at"), QStringLiteral("Checked in"), QStringLiteral("Oldest first"),
                    QStringLiteral("Newest first")},
  };
}

void AttendanceScreen::startFlow(QCoro::Task<void> task, const char* what) {
  // QCoro tasks start at once, so the task has already run to its first suspension when it arrives
  // here. Calling this only lets the rest go on without an awaiting caller.
  runDetached(std::move(task), QString::fromLatin1(what));
}

// The table's picker, the phone's sheet, the removed date chip and the desktop "Clear" all end
// here. An empty range is a valid argument and stands for all dates.
void AttendanceScreen::_applyDateRange(const AppDateRange& range) {
  if (controller()) startFlow(controller()->applyDateRange(this, range), "picking the attendance range");
}

// `today()` is asked at every press and not kept from the start: a page opened on the 3rd and
// cleared on the 4th shows the 4th.
void AttendanceScreen::_resetToToday() { _applyDateRange(AttendanceController::today()); }

void AttendanceScreen::_clearSortAndRange() {
  // One controller call covers both parts. Two flows started from here would run side by side, as
  // `startFlow` does not wait for the first.
  if (controller()) startFlow(controller()->clearSortAndDateRange(this), "clearing the attendance filters");
}

void AttendanceScreen::_applySortChoice(const AppSortValue& sort) {
  if (!controller()) return;
  // The key is an optional and is dereferenced only on the active branch. For example,
  // "attended_at" with `ascending` false asks for the newest first, while a choice without a key
  // clears the sort.
  if (sort.isActive())
    startFlow(controller()->applySort(this, *sort.key, sort.ascending), "sorting the attendance");
  else
    startFlow(controller()->clearSort(this), "clearing the attendance sort");
}

QCoro::Task<void> AttendanceScreen::reload() {
  if (!controller()) co_return;
  // Awaited rather than started apart, so the refresh action and `_openCheckIn` end only when the
  // load has ended.
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
}

// The record is taken by value, so it lives in the coroutine's frame. Callers pass an item of the
// list, which a reload may replace while the details are open.
QCoro::Task<void> AttendanceScreen::_openDetails(MemberAttendance attendance) {
  if (kit::hasDesktopChrome(this)) co_await AttendanceDetailsSidebar::show(this, std::move(attendance));
  else co_await AttendanceDetailsScreen::show(this, std::move(attendance));
}

QCoro::Task<void> AttendanceScreen::_openCheckIn() {
  // The page may be destroyed while the dialog is open. `self` is tested before anything else,
  // because `reload` would otherwise run on a dead object.
  QPointer<AttendanceScreen> self{this};
  const bool checkedIn = co_await AddAttendanceDialog::show(this);
  if (!self || !checkedIn) co_return;
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

AttendanceTableView::AttendanceTableView(AttendanceScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("attendance_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("attendance"), AttendanceScreen::title(), AttendanceScreen::subtitle,
                                     attendanceReload(screen), {}, QStringLiteral("Attendance")})
               .table;
  _table->searchInput()->setAccessibleName(AttendanceScreen::searchHint);

  // The picker and the add button are made once and handed to the table again at each rebuild. A
  // picked range goes through the page to the controller, and `rebuild` then sets the picker from
  // the controller.
  _datePicker = new AppDateRangePicker(QStringLiteral("Date"), _ctrl ? _ctrl->dateRange() : AppDateRange(),
                                       AppDateRangePicker::listPresets(), AppDateRangePicker::allModes(), this);
  _datePicker->setObjectName(QStringLiteral("attendance_date_picker"));
  _datePicker->setOnChanged([this](const AppDateRange& range) {
    if (_screen) _screen->_applyDateRange(range);
  });

  QPointer<AttendanceScreen> page(screen);
  _addButton = new PrimaryButton(QStringLiteral("Add Attendance"), [page] {
    if (page) page->startFlow(page->_openCheckIn(), "checking a member in");
  }, this);
  _addButton->setLeadingIcon(AppIcon::personAdd);
  _addButton->setObjectName(QStringLiteral("attendance_add_button"));
  _addButton->setButtonHeight(40);
  _addButton->setBorderRadius(14);

  // The page's own wait after the table's.
  QPointer<AttendanceController> ctrl(_ctrl);
  // The search runs after a wait, and the page or the controller may go in between, so the
  // callback holds both as QPointers and does nothing unless both are left.
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page](const QString& text) {
        if (ctrl && page)
          runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the attendance"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &AttendanceTableView::_scheduleRebuild);
    connect(_ctrl, &AttendanceController::dateRangeChanged, this, &AttendanceTableView::_scheduleRebuild);
  }
  // The table, picker, button and search must all exist by now, as `rebuild` uses them without a
  // null check. This first call fills the table before any signal has come.
  rebuild();
  attendanceLoadAfterFirstFrame(this, screen);
}

void AttendanceTableView::_scheduleRebuild() {
  // Joins a burst of signals into one rebuild: if three arrive before the event loop runs, the
  // first queues the call and the other two return here. The rebuild then reads the controller's
  // latest state.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void AttendanceTableView::rebuild() {
  // Cleared before the early return and before the build, so a signal that arrives during the
  // build can queue another pass.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<AttendanceScreen> page(_screen);
  // The props start empty each time, so every callback and text has to be set again here. What is
  // left out is lost at the next rebuild.
  AppDataTableProps<MemberAttendance> props;
  props.columns = attendanceTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = AttendanceScreen::searchHint;
  // Taken from the input and not from the controller's keyword, so typed text already counts while
  // the search is still waiting to start.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("attendance records"));
  // "Clear" goes back to today, whereas removing the date chip below leaves all dates.
  props.onClearFilters = [page] {
    if (page) page->_resetToToday();
  };
  // Brings the picker in line when the range was changed elsewhere, such as by the chip or by
  // "Clear".
  _datePicker->setValue(_ctrl->dateRange());
  props.dateRangePicker = _datePicker;
  props.extraActiveFilters = appDateRangeFilterChips(_ctrl->dateRange(), [page] {
    if (page) page->_clearDateFilter();
  });
  props.toolbarActions = {_addButton};
  props.emptyText = AttendanceScreen::tableEmptyText;
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the attendance");
  };
  props.onRowTap = [page](const MemberAttendance& attendance) {
    if (page) page->startFlow(page->_openDetails(attendance), "opening a check-in");
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl)
      runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending),
                  QStringLiteral("sorting the attendance"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

AttendancePhoneView::AttendancePhoneView(AttendanceScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("attendance_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<AttendanceScreen> page(screen);

  // App bar: the title or the search bar; search, date range, sort, refresh, assistant.
  _searchTitle = new ListSearchTitle(new AppBarTitle(AttendanceScreen::title(), AttendanceScreen::subtitle),
                                     QStringLiteral("attendance_search_field"), QStringLiteral("attendance_search_clear"));
  _searchTitle->field()->setAccessibleName(AttendanceScreen::searchHint);
  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("attendance_search_button"));
  screen->phoneSearch()->attach(_searchTitle, _searchButton);
  _dateButton = new AppDateRangeIconButton(_ctrl ? _ctrl->dateRange() : AppDateRange(), [this] {
    runDetached(_pickDateRange(), QStringLiteral("picking the attendance range"));
  }, primary);
  _dateButton->setObjectName(QStringLiteral("attendance_date_button"));
  _dateButton->setToolTip(QStringLiteral("Date range"));
  _dateButton->setAccessibleName(QStringLiteral("Date range"));
  // The button starts without a sort; the `_sync` call at the end of the constructor gives it the
  // controller's real one.
  _sortButton = new AppSortButton(AttendanceScreen::sortOptions(), {}, [page](const AppSortValue& sort) {
    if (page) page->_applySortChoice(sort);
  }, primary);
  _sortButton->setObjectName(QStringLiteral("attendance_sort_button"));
  auto* refresh = new AppRefreshAction(attendanceReload(page), primary);
  refresh->setObjectName(QStringLiteral("attendance_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_searchTitle, {_searchButton, _dateButton, _sortButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("attendance_app_bar"));

  _chips = new ActiveFiltersBar({}, [page] {
    if (page) page->_clearSortAndRange();
  });
  _chips->setObjectName(QStringLiteral("attendance_active_filters"));

  // The cards.
  _list = PaginatedCardList::create<MemberAttendance>(_ctrl, &AttendanceCard::data, AttendanceScreen::phoneEmptyText, this);
  _list->setTitle(AttendanceScreen::title());
  _list->setObjectName(QStringLiteral("attendance_list"));
  _list->view()->setLoadMoreDistance(AttendanceScreen::phoneLoadMoreDistance);
  _list->view()->setBottomPadding(8);
  QList<CatalogListItemCardData> skeletons;
  for (int i = 0; i < AttendanceScreen::phoneSkeletonCount; ++i) skeletons << catalogListItemSkeletonCardData();
  _list->view()->setSkeletonCards(std::move(skeletons));
  // The cast is unchecked and holds only because the list was created for `MemberAttendance`
  // above. Change the type in both places together.
  auto* model = static_cast<CardListModel<MemberAttendance>*>(_list->model());
  connect(_list, &PaginatedCardList::rowTapped, this, [model, page](int row) {
    // The row may have no item, so the pointer is tested. `_openDetails` copies the record, and
    // the pointer is not used after this call.
    const MemberAttendance* attendance = model->itemAt(row);
    if (attendance && page) page->startFlow(page->_openDetails(*attendance), "opening a check-in");
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The bar and the chips were created without a parent. Adding them to this view's layout makes
  // the view their parent, so they are deleted with it.
  column->addWidget(bar);
  column->addWidget(_chips);
  column->addWidget(_list, 1);

  // The card list was given the controller itself, so only the signals behind the date button,
  // sort button, chips and empty text are connected here.
  if (_ctrl) {
    connect(_ctrl, &AttendanceController::dateRangeChanged, this, &AttendancePhoneView::_sync);
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, &AttendancePhoneView::_sync);
  }
  _sync();
  attendanceLoadAfterFirstFrame(this, page);
}

QCoro::Task<void> AttendancePhoneView::_pickDateRange() {
  QPointer<AttendancePhoneView> self{this};
  if (!_ctrl) co_return;
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, _ctrl->dateRange());
  // `self` comes first because `_screen` is a member of a view that may be gone once the sheet
  // closes. No range means nothing was chosen, and the current one stays.
  if (!self || !range || !_screen) co_return;
  _screen->_applyDateRange(*range);
}

void AttendancePhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  const AppDateRange& range = _ctrl->dateRange();
  _dateButton->setValue(range);
  // An empty list is explained by the range only when the range is complete; otherwise the general
  // text is shown.
  _list->view()->setEmptyMessage(range.isComplete() ? AttendanceScreen::phoneEmptyRangeText
                                                    : AttendanceScreen::phoneEmptyText);

  const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
  _sortButton->setValue(sort);
  QPointer<AttendanceScreen> page(_screen);
  QPointer<AttendanceController> ctrl(_ctrl);
  // The sort chip comes before the date chips, and each removes only its own part. The removal
  // goes to the controller, whose signal brings control back here to build the chips anew.
  QList<ActiveFilter> chips = activeSortChips(
      [page, ctrl] {
        if (page && ctrl) page->startFlow(ctrl->clearSort(page.data()), "clearing the attendance sort");
      },
      AttendanceScreen::sortOptions(), sort);
  chips += appDateRangeFilterChips(range, [page] {
    if (page) page->_clearDateFilter();
  });
  _chips->setFilters(chips);
}

}  // namespace tavoro
