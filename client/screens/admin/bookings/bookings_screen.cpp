/*
 * Shows the bookings list in two layouts over one BookingsController, which BookingsScreen leases.
 * ResponsiveHost chooses between BookingsTableView and BookingsPhoneView; the filter values, the
 * phone search and the first-load flag belong to the page, so a new view finds them as they were.
 * User actions start detached tasks on the controller, and its signals bring the view up to date:
 * the table by a queued full rebuild, the phone's bars through _sync. Opening or creating a
 * booking waits for the outcome and reloads only after a change. Many callbacks hold QPointers,
 * because the page or controller can go while a task waits.
 */
#include "screens/admin/bookings/bookings_screen.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/bookings/booking_details/booking_details_sidebar.h"
#include "screens/admin/bookings/create_booking/create_booking_dialog.h"
#include "screens/admin/bookings/widgets/booking_card.h"
#include "screens/admin/bookings/widgets/public_link_dialog.h"
#include "screens/admin/shared/datatable_page.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "screens/admin/shared/phone_list_search.h"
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
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Exists for its constructor, which hands the page registry the name and the builder; nothing here
// reads the object.
const PageRegistration kBookingsPage(QStringLiteral("BookingsScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new BookingsScreen(parent);
});

// Names the status in the filter field, in the stored values and when they are read back; the
// three must agree, or a chosen status is not found.
const QString kBookingsStatusKey = QStringLiteral("status");
const QString kBookingsDash = QStringLiteral("\u2014");
// Used by sizeHint() and paintEvent() alike, so the space asked for matches the space painted.
constexpr int kBookingsBadgeGap = 6;

QString bookingsTrimmedOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? kBookingsDash : trimmed;
}

// The refresh action's task: page 1 again while the page lives.
AppRefreshAction::Refresh bookingsReload(QPointer<BookingsScreen> page) {
  // A lambda coroutine would reach `page` through the closure, which may be destroyed before the
  // task resumes. Returning the page's own task avoids that; the empty coroutine for a lost page
  // captures nothing, so it has the same freedom.
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    return page->reload();
  };
}

// `parent` may be null: the phone view passes none and hands the button to its AppBar.
CompactIconButton* bookingsLinkButton(BookingsScreen* screen, QWidget* parent) {
  auto* button = new CompactIconButton(AppIcon::link, 24, 40, parent);
  button->setObjectName(QStringLiteral("bookings_public_link_button"));
  button->setToolTip(QStringLiteral("Public booking link"));
  button->setAccessibleName(QStringLiteral("Public booking link"));
  button->setIconColor(ColorsConfig::dynamicPrimary());
  QPointer<BookingsScreen> page(screen);
  // The button is the context object, so the connection ends with it. The page is checked on its
  // own, as the button does not own it.
  QObject::connect(button, &CompactIconButton::clicked, button, [page] {
    if (page) page->startFlow(page->_showPublicLink(), "showing the public booking link");
  });
  return button;
}

// Serves both layouts; each view sets its own object name and size afterwards.
PrimaryButton* bookingsCreateButton(BookingsScreen* screen, QWidget* parent) {
  QPointer<BookingsScreen> page(screen);
  auto* button = new PrimaryButton(QStringLiteral("New Booking"), [page] {
    if (page) page->startFlow(page->_openCreate(), "creating a booking");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// Customer: the display name and the trimmed member code, else the e-mail.
DatatableCell bookingsCustomerCell(const Booking& booking) {
  // Trimmed before the test, so a member code of spaces does not hide the e-mail. With neither,
  // the cell shows the name alone.
  const QString code = booking.memberCode.value_or(QString()).trimmed();
  std::optional<QString> second;
  if (!code.isEmpty()) second = code;
  else if (booking.customerEmail && !booking.customerEmail->isEmpty()) second = booking.customerEmail;
  return DatatableCell::name(booking.displayName(), second);
}

// Schedule: the start's date ("N/A" without one), then its time range when both ends are known.
DatatableCell bookingsScheduleCell(const Booking& booking) {
  std::optional<QString> times;
  if (booking.startsAt && booking.endsAt)
    times = FormatHelper::time(booking.startsAt) + QStringLiteral(" \u2013 ") + FormatHelper::time(booking.endsAt);
  return DatatableCell::twoLine(FormatHelper::dateMedium(booking.startsAt), times);
}

DatatableCell bookingsAmountCell(const Booking& booking) {
  // Tests whether an amount is present, not its value: a booking of 0 shows as a formatted 0, and
  // only a missing amount shows the dash.
  const QString amount = booking.amount ? FormatHelper::currency(*booking.amount) : kBookingsDash;
  const QString payment = booking.paymentStatus.value_or(QString()).trimmed();
  return DatatableCell::twoLine(amount, payment.isEmpty() ? std::nullopt
                                                          : std::optional<QString>(StatusPalette::formatLabel(payment)));
}

DatatableCell bookingsStatusCell(const Booking& booking) {
  // Without a status the cell stays blank; a pill would need a label and a tone that are not
  // there.
  if (!booking.status) return DatatableCell::text(QString());
  return DatatableCell::statusPill(booking.status->label(), booking.status->tone());
}

// The sort keys here are the same five that sortOptions() offers on the phone, and they go to the
// server as "sort_by". Keep both lists in step; "Service" has no key and cannot be sorted.
QList<AppDataTableColumn<Booking>> bookingsTableColumns() {
  QList<AppDataTableColumn<Booking>> columns;
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const Booking&)> cell) -> AppDataTableColumn<Booking>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  add(QStringLiteral("Customer"), 220, QStringLiteral("customer_name"), &bookingsCustomerCell);
  add(QStringLiteral("Service"), 180, std::nullopt, [](const Booking& b) {
    return DatatableCell::twoLine(bookingsTrimmedOrDash(b.service ? b.service->name : std::nullopt));
  });
  // `add` returns a reference into `columns`, so the flag is set at once: the next append may move
  // the list's storage and leave the reference dangling.
  add(QStringLiteral("Schedule"), 200, QStringLiteral("starts_at"), &bookingsScheduleCell).descFirst = true;
  add(QStringLiteral("Reference"), 140, QStringLiteral("reference"),
      [](const Booking& b) { return DatatableCell::twoLine(bookingsTrimmedOrDash(b.reference)); });
  add(QStringLiteral("Amount"), 120, QStringLiteral("amount"), &bookingsAmountCell);
  add(QStringLiteral("Status"), 130, QStringLiteral("status"), &bookingsStatusCell);
  return columns;
}

bool bookingsAnsweredTrue(const QVariant& result) {
  // The type is checked because QVariant::toBool() also turns other values into true, such as the
  // text "yes" or the number 1. A page closed without a result gives an invalid QVariant and
  // counts as no change.
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

BookingsScreen::BookingsScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<BookingsController>())) {
  setObjectName(QStringLiteral("BookingsScreen"));
  // The key is there from the start with no value, which stands for "All".
  _filterValues = AppFilterValues{{kBookingsStatusKey, std::nullopt}};
  // Made before the host, because BookingsPhoneView attaches its title and search button to it
  // while it is being constructed.
  _phoneSearch = new PhoneListSearch(
      this, searchHint,
      [this](QString keyword) -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's search.
        if (!controller()) return []() -> QCoro::Task<void> { co_return; }();
        return controller()->search(QPointer<QObject>(this), std::move(keyword));
      },
      QStringLiteral("searching the bookings"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Comes last: a view's constructor reads controller() and phoneSearch(), so both must exist
  // before the host can build one.
  _host = new ResponsiveHost([this] { return new BookingsPhoneView(this); }, [this] { return new BookingsTableView(this); },
                             this);
  column->addWidget(_host);
}

BookingsScreen::~BookingsScreen() = default;

QList<AppFilterField> BookingsScreen::_filterFields() {
  QStringList options;
  // The options are the status labels themselves. The chosen text is therefore also what
  // _statusValueFromFilter() compares and what the search sends, with no mapping between them.
  for (BookingStatus::Value value : BookingStatus::values()) options << BookingStatus(value).label();
  AppFilterField field{kBookingsStatusKey, QStringLiteral("Status"), AppFilterFieldType::select, options};
  field.allLabel = QStringLiteral("All");
  field.anyDateLabel = QStringLiteral("Any date");
  return {field};
}

QList<AppSortOption> BookingsScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  // Each option gives its ascending text first and its descending text second, as in "Low to
  // high", "High to low". Swapping a pair would label the directions the wrong way round.
  return {
      AppSortOption{QStringLiteral("customer_name"), QStringLiteral("Customer"), az, za},
      AppSortOption{QStringLiteral("starts_at"), QStringLiteral("Schedule"), QStringLiteral("Oldest first"),
                    QStringLiteral("Newest first")},
      AppSortOption{QStringLiteral("reference"), QStringLiteral("Reference"), az, za},
      AppSortOption{QStringLiteral("amount"), QStringLiteral("Amount"), QStringLiteral("Low to high"),
                    QStringLiteral("High to low")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

std::optional<QString> BookingsScreen::pendingBadgeText(qint64 count) {
  // A count of 0 gives no badge, 1 gives "1", 99 gives "99", and 100 or more gives "99+", which
  // keeps the badge at three characters at most.
  if (count < 1) return std::nullopt;
  return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

std::optional<QString> BookingsScreen::_statusValueFromFilter() const {
  const FilterValue value = _filterValues.value(kBookingsStatusKey);
  if (!value || value->isEmpty()) return std::nullopt;
  // Only an exact status label passes. Any other text gives none, so the list is then shown
  // unfiltered instead of being searched for a status that does not exist.
  for (BookingStatus::Value status : BookingStatus::values())
    if (BookingStatus(status).label() == *value) return *value;
  return std::nullopt;
}

// A QCoro::Task runs as soon as its coroutine is called, so by the time it arrives here the flow
// has already gone as far as its first wait. This call only keeps it going without an awaiter,
// with `what` as its description.
void BookingsScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

void BookingsScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  _filterValues = values;
  // Puts the key back when the new set comes without it, so the stored values have the same shape
  // as after construction.
  if (!_filterValues.contains(kBookingsStatusKey)) _filterValues.set(kBookingsStatusKey, std::nullopt);
  emit filterValuesChanged();
  if (controller())
    startFlow(controller()->applyStatusFilter(QPointer<QObject>(this), _statusValueFromFilter()),
              "filtering the bookings");
}

void BookingsScreen::_clearFilters() {
  // Passing none to applyStatusFilter keeps the desktop filter in charge, so clearing shows all
  // statuses and does not bring back the phone tab's.
  _filterValues.set(kBookingsStatusKey, std::nullopt);
  emit filterValuesChanged();
  if (controller())
    startFlow(controller()->applyStatusFilter(QPointer<QObject>(this), std::nullopt), "clearing the bookings filter");
}

void BookingsScreen::applySortChoice(const QString& key, bool ascending) {
  if (!controller()) return;
  // An empty key means "no sort": the phone's sort button sends it when its value has no key.
  if (key.isEmpty()) startFlow(controller()->clearSort(QPointer<QObject>(this)), "clearing the bookings sort");
  else startFlow(controller()->applySort(QPointer<QObject>(this), key, ascending), "sorting the bookings");
}

void BookingsScreen::_startFirstLoad(bool desktop) {
  // Each newly built view asks for a first load, but the page lives on when the layout changes, so
  // only the first request counts. Without a controller the flag stays unset.
  if (_firstLoadStarted || !controller()) return;
  _firstLoadStarted = true;
  // Desktop goes through applyStatusFilter so that the filter rules the status from the first
  // request on; a plain reload would use the current tab's. The phone wants the tab and reloads
  // directly.
  if (desktop)
    startFlow(controller()->applyStatusFilter(QPointer<QObject>(this), _statusValueFromFilter()), "loading the bookings");
  else
    startFlow(reload(), "loading the bookings");
}

QCoro::Task<void> BookingsScreen::reload() {
  if (!controller()) co_return;
  co_await controller()->reload(QPointer<QObject>(this));
}

// Takes the booking by value: the rows may be replaced by a reload while the details are open, and
// the coroutine needs its own copy.
QCoro::Task<void> BookingsScreen::_openDetails(Booking booking) {
  QPointer<BookingsScreen> self{this};
  bool changed = false;
  if (kit::hasDesktopChrome(this)) {
    changed = co_await BookingDetailsSidebar::showForBooking(this, std::move(booking));
  } else {
    const QString location = posSubPath(basePath, booking.id.toText());
    // On the phone the details are a page of their own, and the change is reported through the
    // value that page was closed with.
    const QVariant result = co_await pushPos(this, location);
    changed = bookingsAnsweredTrue(result);
  }
  // The page may have been closed during the wait. `self` has to be tested before controller(),
  // which would read a destroyed object.
  if (!self || !controller()) co_return;
  co_await controller()->reloadAfterChange(QPointer<QObject>(this), changed);
}

QCoro::Task<void> BookingsScreen::_openCreate() {
  QPointer<BookingsScreen> self{this};
  bool created = false;
  if (kit::hasDesktopChrome(this)) {
    const std::optional<Booking> booking = co_await CreateBookingDialog::show(this);
    // The dialog gives back the new booking itself, so having one means a change; the phone's form
    // page answers with a bool instead.
    created = booking.has_value();
  } else {
    const QVariant result = co_await pushPos(this, basePath + QStringLiteral("/create"));
    created = bookingsAnsweredTrue(result);
  }
  if (!self || !controller()) co_return;
  co_await controller()->reloadAfterChange(QPointer<QObject>(this), created);
}

QCoro::Task<void> BookingsScreen::_showPublicLink() {
  QPointer<BookingsScreen> self{this};
  const std::optional<BookingPublicLink> link = co_await BookingsController::fetchPublicLink(QPointer<QObject>(this));
  // Checked before the dialog opens, since `this` becomes its parent. A reply without a link ends
  // the flow quietly.
  if (!self || !link) co_return;
  const QString url = link->url;
  const bool copied = co_await PublicLinkDialog::show(this, url);
  if (!self) co_return;
  _afterPublicLink(copied);
}

void BookingsScreen::_afterPublicLink(bool copied) {
  if (copied) Toaster::normal(linkCopiedText);
}

// ---------------------------------------------------------------------------------------------
// Desktop

BookingsTableView::BookingsTableView(BookingsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("bookings_desktop_view"));
  kit::followPageBackground(this);
  // Made before the page options, which place it among the header's actions.
  _linkButton = bookingsLinkButton(screen, this);
  DatatablePageOptions options{QStringLiteral("bookings"), BookingsScreen::title, BookingsScreen::subtitle,
                               bookingsReload(screen), {}, QString(),
                               {BreadcrumbItem{QStringLiteral("Reservations"), {}},
                                BreadcrumbItem{BookingsScreen::title, {}}},
                               {_linkButton}};
  _table = buildDatatablePage(this, std::move(options)).table;
  _table->searchInput()->setAccessibleName(BookingsScreen::searchHint);

  _createButton = bookingsCreateButton(screen, this);
  _createButton->setObjectName(QStringLiteral("bookings_create_button"));
  _createButton->setButtonWidth(170);
  _createButton->setButtonHeight(40);

  // The page's own wait after the table's.
  QPointer<BookingsController> ctrl(_ctrl);
  // Must exist before the first rebuild(), which calls _search->wire(). The search callback fires
  // after a delay, so it tests both the controller and the page when it runs.
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page = QPointer<BookingsScreen>(screen)](const QString& text) {
        if (ctrl && page)
          runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the bookings"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    // A single load can raise several of these signals; _scheduleRebuild() folds them into one
    // rebuild.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &BookingsTableView::_scheduleRebuild);
  }
  connect(screen, &BookingsScreen::filterValuesChanged, this, &BookingsTableView::_scheduleRebuild);
  // Builds the table once right away, so it has its columns and toolbar before any data arrives.
  rebuild();

  QPointer<BookingsScreen> page(screen);
  // Waits for the event loop, so the load starts after construction has finished. If this view is
  // destroyed before then, the timer is dropped and the flag is untouched, leaving the load to the
  // next view.
  QTimer::singleShot(0, this, [page] {
    if (page) page->_startFirstLoad(true);
  });
}

void BookingsTableView::_scheduleRebuild() {
  // One queued rebuild covers every change made until it runs: items, loading and sort changing in
  // the same turn cost one rebuild, not three.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void BookingsTableView::rebuild() {
  // Cleared before the work and before the early return, so a change that arrives during the build
  // can queue another and the flag cannot stay stuck.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<BookingsScreen> page(_screen);
  // The properties are filled from nothing each time, from the controller, the page and the search
  // field; a value not set here is not carried over from the last build.
  AppDataTableProps<Booking> props;
  props.columns = bookingsTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.searchHint = BookingsScreen::searchHint;
  // Read from the field and not from the controller, whose keyword follows the typing only after
  // the search delay.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("bookings"));
  props.filterFields = BookingsScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  // The same button goes in at every rebuild; it is made once, in the constructor.
  props.toolbarActions = {_createButton};
  props.emptyText = BookingsScreen::emptyText;
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the bookings");
  };
  props.onRowTap = [page](const Booking& booking) {
    if (page) page->startFlow(page->_openDetails(booking), "opening a booking");
  };
  props.onSort = [page](const QString& key, bool ascending) {
    if (page) page->applySortChoice(key, ascending);
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

BookingsPhoneView::BookingsPhoneView(BookingsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("bookings_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<BookingsScreen> page(screen);
  QPointer<BookingsController> ctrl(_ctrl);

  // App bar: the title or the search field; link, search, sort, refresh, assistant.
  _searchTitle = new ListSearchTitle(new AppBarTitle(BookingsScreen::title, BookingsScreen::subtitle),
                                     QStringLiteral("bookings_search_field"), QStringLiteral("bookings_search_clear"));
  _searchTitle->field()->setAccessibleName(BookingsScreen::searchHint);
  // The bar's widgets are made first and handed over together, when the AppBar is built below.
  _linkButton = bookingsLinkButton(screen, nullptr);
  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("bookings_search_button"));
  _searchButton->setIconColor(primary);
  screen->phoneSearch()->attach(_searchTitle, _searchButton);
  _sortButton = new AppSortButton(
      BookingsScreen::sortOptions(), AppSortValue{}, [page](const AppSortValue& sort) {
        if (page) page->applySortChoice(sort.key.value_or(QString()), sort.ascending);
      },
      primary, QStringLiteral("Sort"));
  _sortButton->setObjectName(QStringLiteral("bookings_sort_button"));
  auto* refresh = new AppRefreshAction(bookingsReload(page), primary);
  refresh->setObjectName(QStringLiteral("bookings_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_searchTitle, {_linkButton, _searchButton, _sortButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("bookings_app_bar"));

  // The six tabs, "Pending" with its badge.
  _tabController = new TabController(int(BookingsViewTab::values().size()), _ctrl ? _ctrl->currentTab().index() : 0, this);
  AppTabBarOptions tabOptions;
  tabOptions.height = 46;
  const QString pendingLabel = BookingsViewTab(BookingsViewTab::pending).label();
  QPointer<TabController> tabs(_tabController);
  // Returning null leaves the label to the tab bar. The pending tab is found by its text, so the
  // comparison needs the same label that BookingsViewTab::labels() gives.
  tabOptions.labelBuilder = [ctrl, tabs, pendingLabel](const QString& label) -> QWidget* {
    if (label != pendingLabel) return nullptr;
    return new BookingsPendingTabLabel(label, ctrl.data(), tabs.data(), BookingsViewTab(BookingsViewTab::pending).index());
  };
  _tabBar = new AppTabBar(_tabController, BookingsViewTab::labels(), tabOptions);
  _tabBar->setObjectName(QStringLiteral("bookings_tab_bar"));
  // The tab index is only the control's state; switchTab() stores the tab in the controller and
  // reloads, and does nothing if that tab is already current.
  connect(_tabController, &TabController::indexChanged, this, [page, ctrl](int index) {
    if (page && ctrl) page->startFlow(ctrl->switchTab(QPointer<QObject>(page.data()), BookingsViewTab::at(index)),
                                      "switching the bookings tab");
  });

  _sortBar = new ActiveFiltersBar({}, [page, ctrl] {
    if (page && ctrl) page->startFlow(ctrl->clearSort(QPointer<QObject>(page.data())), "clearing the bookings sort");
  });
  _sortBar->setObjectName(QStringLiteral("bookings_sort_bar"));

  _list = PaginatedCardList::create<Booking>(_ctrl, &BookingCard::data, BookingsScreen::emptyText, this);
  _list->setObjectName(QStringLiteral("bookings_list"));
  _list->setTitle(BookingsScreen::title);
  // The cast is unchecked and holds only because the list was created for Booking above; change
  // both types together.
  auto* model = static_cast<CardListModel<Booking>*>(_list->model());
  connect(_list, &PaginatedCardList::rowTapped, this, [model, page](int row) {
    // The row is looked up at the time of the tap, and a row that has no booking gives null and is
    // ignored.
    const Booking* booking = model->itemAt(row);
    if (booking && page) page->startFlow(page->_openDetails(*booking), "opening a booking");
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabBar);
  column->addWidget(_sortBar);
  column->addWidget(_list, 1);

  // Kept out of the column so that it floats over the list; its position is therefore set by hand
  // in _placeFloatingButton().
  _fab = bookingsCreateButton(screen, this);
  _fab->setObjectName(QStringLiteral("bookings_create_fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);
  _placeFloatingButton();

  if (_ctrl) {
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, &BookingsPhoneView::_sync);
    connect(_ctrl, &BookingsController::statusSourceChanged, this, &BookingsPhoneView::_sync);
  }
  connect(screen->phoneSearch(), &PhoneListSearch::changed, this, &BookingsPhoneView::_sync);
  // Shows the state the controller already has, such as a sort chosen before the layout changed;
  // the signals report later changes only.
  _sync();

  QTimer::singleShot(0, this, [page] {
    if (page) page->_startFirstLoad(false);
  });
}

void BookingsPhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
  _sortButton->setValue(sort);
  QPointer<BookingsScreen> page(_screen);
  QPointer<BookingsController> ctrl(_ctrl);
  // Chips are made anew from the current sort, using the sort button's options, so both show the
  // same names.
  _sortBar->setFilters(activeSortChips(
      [page, ctrl] {
        if (page && ctrl) page->startFlow(ctrl->clearSort(QPointer<QObject>(page.data())), "clearing the bookings sort");
      },
      BookingsScreen::sortOptions(), sort));
  // Hidden while the search is open, which leaves its room in the bar to the field.
  _linkButton->setVisible(!_screen->phoneSearch()->isOpen());
  // A tab set elsewhere (the controller outlives a layout change) shows as selected.
  if (_tabController->index() != _ctrl->currentTab().index()) {
    const QSignalBlocker quiet(_tabController);
    _tabController->setIndex(_ctrl->currentTab().index());
  }
}

void BookingsPhoneView::_placeFloatingButton() {
  const QSize hint = _fab->sizeHint();
  // Keeps 16 pixels from the right and bottom edges: in a view of 400 by 800, a button of 150 by
  // 48 sits at x 234, y 736.
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  // Siblings can overlap it, so it is brought to the front each time.
  _fab->raise();
}

void BookingsPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFloatingButton();
}

// ---------------------------------------------------------------------------------------------
// The pending tab's label

BookingsPendingTabLabel::BookingsPendingTabLabel(QString label, BookingsController* controller, TabController* tabs,
                                                 int index, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _ctrl(controller), _tabs(tabs), _index(index) {
  setObjectName(QStringLiteral("bookings_pending_tab_label"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A new count can change the width, as from "9" to "10", so the layout is asked again besides
  // repainting. A tab or theme change needs the repaint for its weight and colours.
  const auto changed = [this] {
    updateGeometry();
    update();
  };
  if (_ctrl) connect(_ctrl, &BookingsController::pendingCountChanged, this, changed);
  if (_tabs) connect(_tabs, &TabController::indexChanged, this, changed);
  kit::onThemeChange(this, changed);
}

QString BookingsPendingTabLabel::badgeText() const {
  // Without a controller the count is taken as 0, which gives no badge; callers read the empty
  // text as "none".
  return BookingsScreen::pendingBadgeText(_ctrl ? _ctrl->pendingCount() : 0).value_or(QString());
}

QFont BookingsPendingTabLabel::_labelFont() const {
  QFont font = QApplication::font();
  font.setPixelSize(13);
  const bool selected = _tabs && _tabs->index() == _index;
  font.setWeight(selected ? QFont::DemiBold : QFont::Medium);
  return font;
}

QFont BookingsPendingTabLabel::_badgeFont() const {
  QFont font = QApplication::font();
  font.setPixelSize(11);
  font.setWeight(QFont::Bold);
  return font;
}

int BookingsPendingTabLabel::_badgeWidth() const {
  const QString badge = badgeText();
  if (badge.isEmpty()) return 0;
  // Adds 6 pixels on each side of the text but never goes below 18, the pill's height, so a narrow
  // digit gets a circle: an advance of 5 gives 18, one of 20 gives 32.
  return std::max(18, QFontMetrics(_badgeFont()).horizontalAdvance(badge) + 12);
}

QSize BookingsPendingTabLabel::sizeHint() const {
  QFont measure = _labelFont();
  // Measured in the heavier, selected weight whatever the state, so the tab keeps its width when
  // it is selected. A label of 52 with a badge of 20 asks for 52 + 6 + 20 = 78.
  measure.setWeight(QFont::DemiBold);
  const int text = QFontMetrics(measure).horizontalAdvance(_label);
  const int badge = _badgeWidth();
  return {text + (badge ? kBookingsBadgeGap + badge : 0), 20};
}

// Only the badge is guaranteed room; when space is short the label is cut first and the count
// stays readable.
QSize BookingsPendingTabLabel::minimumSizeHint() const { return {_badgeWidth(), 20}; }

void BookingsPendingTabLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool selected = _tabs && _tabs->index() == _index;
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The factors are opacities scaled to 0 to 255: 0.54 gives 138 on dark, 0.45 gives 115 on light.
  const QColor unselected = kit::isDark() ? QColor(255, 255, 255, qRound(0.54 * 255)) : QColor(0, 0, 0, qRound(0.45 * 255));
  const QString badge = badgeText();
  const int badgeWidth = _badgeWidth();
  // The text gets what the badge and gap leave, at least 0. At a width of 60 with a badge of 20
  // that is 34, and a longer label ends in an ellipsis.
  const int textRoom = std::max(0, width() - (badgeWidth ? kBookingsBadgeGap + badgeWidth : 0));
  const QFont font = _labelFont();
  painter.setFont(font);
  painter.setPen(selected ? primary : unselected);
  const QString shown = QFontMetrics(font).elidedText(_label, Qt::ElideRight, textRoom);
  // Measures the text as shown, after shortening, so the pill follows the label directly instead
  // of standing at the right edge.
  const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
  painter.drawText(QRect(0, 0, textRoom, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  if (badge.isEmpty()) return;
  const QRectF pill(textWidth + kBookingsBadgeGap, (height() - 18) / 2.0, badgeWidth, 18);
  QPainterPath path;
  // A radius of 14 is more than half the height of 18; Qt limits it to half, which gives fully
  // round ends.
  path.addRoundedRect(pill, 14, 14);
  painter.fillPath(path, primary);
  painter.setFont(_badgeFont());
  painter.setPen(Qt::white);
  painter.drawText(pill, Qt::AlignCenter, badge);
}

}  // namespace tavoro
