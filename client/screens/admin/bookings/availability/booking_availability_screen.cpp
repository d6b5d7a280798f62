/*
 * Shows the weekly windows as a list or a calendar, in a phone or a desktop layout over one shared
 * controller. The screen holds the controller's lease, the chosen view and the flows (load, add,
 * open, delete); the layouts read the controller and start those flows. A flow that changed
 * something ends in `_load`, and the controller's signals then carry the new windows to the
 * layout, whose `_sync` picks the page to show. Callbacks hold the screen through a `QPointer`,
 * since they can fire after it is gone.
 */
#include "screens/admin/bookings/availability/booking_availability_screen.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "screens/admin/bookings/availability/availability_calendar_view.h"
#include "screens/admin/bookings/availability/availability_details_screen.h"
#include "screens/admin/bookings/availability/availability_details_sidebar.h"
#include "screens/admin/bookings/availability/availability_form_dialog.h"
#include "screens/admin/bookings/availability/availability_rules.h"
#include "screens/admin/bookings/availability/booking_availability_cards.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/buttons/view_toggle_button.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

namespace tavoro {

namespace {

// A namespace-scope object, so the page is registered during static initialisation, before any
// route is opened. The route argument is ignored because the page takes no parameters.
const PageRegistration kAvailabilityPage(QStringLiteral("BookingAvailabilityScreen"),
                                         [](const PageRoute&, QWidget* parent) -> QWidget* {
                                           return new BookingAvailabilityScreen(parent);
                                         });

const QString kAvPageDash = QStringLiteral("\u2014");

// A flow of the page handed to the refresh action and the pulls: the load while the page lives.
PullToRefresh::Refresh avPageReload(BookingAvailabilityScreen* screen) {
  return PullToRefresh::calling(screen, [](BookingAvailabilityScreen* page) { return page->_load(); });
}

// Makes a new pair for each layout, with the selection read from the screen, so a layout built
// after a switch starts with the right one lit. A click only calls `setView`; the highlight moves
// when `viewChanged` reaches the layout's `_sync`.
BookingAvailabilityToggles avPageToggles(BookingAvailabilityScreen* screen) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  QPointer<BookingAvailabilityScreen> page(screen);
  BookingAvailabilityToggles toggles;
  toggles.list = new ViewToggleButton(AppIcon::listView, screen->view() == BookingAvailabilityScreen::View::list,
                                      primary, muted, [page] {
                                        if (page) page->setView(BookingAvailabilityScreen::View::list);
                                      });
  toggles.list->setObjectName(QStringLiteral("availability_list_toggle"));
  toggles.list->setAccessibleName(QStringLiteral("List view"));
  toggles.list->setToolTip(QStringLiteral("List view"));
  toggles.calendar = new ViewToggleButton(AppIcon::calendarMonth,
                                          screen->view() == BookingAvailabilityScreen::View::calendar, primary, muted,
                                          [page] {
                                            if (page) page->setView(BookingAvailabilityScreen::View::calendar);
                                          });
  toggles.calendar->setObjectName(QStringLiteral("availability_calendar_toggle"));
  toggles.calendar->setAccessibleName(QStringLiteral("Calendar view"));
  toggles.calendar->setToolTip(QStringLiteral("Calendar view"));
  return toggles;
}

void avPageSyncToggles(const BookingAvailabilityToggles& toggles, BookingAvailabilityScreen::View view) {
  toggles.list->setSelected(view == BookingAvailabilityScreen::View::list);
  toggles.calendar->setSelected(view == BookingAvailabilityScreen::View::calendar);
}

// The two toggles side by side, as one app-bar action.
QWidget* avPageToggleBox(const BookingAvailabilityToggles& toggles) {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 4, 0);
  row->setSpacing(4);
  row->addWidget(toggles.list);
  row->addWidget(toggles.calendar);
  return box;
}

// `name` is a prefix that keeps the two layouts' object names apart: "availability" gives
// "availability_refresh_action", and the phone passes "availability_phone".
AppBar* avPageAppBar(BookingAvailabilityScreen* screen, const BookingAvailabilityToggles& toggles, QString name) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* refresh = new AppRefreshAction(avPageReload(screen), primary);
  refresh->setObjectName(name + QStringLiteral("_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(new AppBarTitle(BookingAvailabilityScreen::title, BookingAvailabilityScreen::subtitle),
                         {avPageToggleBox(toggles), refresh, zelka}, primary);
  bar->setObjectName(name + QStringLiteral("_app_bar"));
  return bar;
}

// Shared by the desktop toolbar and the phone's floating button, which both run the same add flow;
// each caller sets its own name and size afterwards.
PrimaryButton* avPageAddButton(BookingAvailabilityScreen* screen, QWidget* parent) {
  QPointer<BookingAvailabilityScreen> page(screen);
  auto* button = new PrimaryButton(QStringLiteral("Add Slot"), [page] {
    if (page) page->startFlow(page->_openAddSheet(), "adding an availability window");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// "Edit" and "Delete": the row's actions button and its right-click menu.
QList<DatatableRowAction> avPageRowActions(QPointer<BookingAvailabilityScreen> page, const BookingAvailability& w) {
  // Each action captures its own copy of the window, because a reload may replace the controller's
  // lists between building the menu and the click.
  return {
      DatatableRowAction{QStringLiteral("Edit"),
                         [page, w] {
                           if (page) page->startFlow(page->_openQuickView(w), "opening an availability window");
                         }},
      DatatableRowAction{QStringLiteral("Delete"),
                         [page, w] {
                           if (page) page->startFlow(page->_delete(w), "deleting an availability window");
                         }},
  };
}

QWidget* avPageSpinner(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("availability_loading"));
  auto* column = new QVBoxLayout(page);
  auto* ring = new ProgressRing(36, page);
  ring->setColor(ColorsConfig::dynamicPrimary());
  // Equal stretches above and below keep the ring in the vertical middle at any height.
  column->addStretch(1);
  column->addWidget(ring, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

QList<AppDataTableColumn<BookingAvailability>> avPageColumns(QPointer<BookingAvailabilityScreen> page) {
  QList<AppDataTableColumn<BookingAvailability>> columns;
  // Returns the new column so a caller can adjust it, as the last call does with `alignRight`. Use
  // the reference at once: another `add` may move the list's storage.
  auto add = [&columns](QString label, double width,
                        std::function<DatatableCell(const BookingAvailability&)> cell) -> AppDataTableColumn<BookingAvailability>& {
    return addDatatableColumn(columns, std::move(label), width, std::nullopt, std::move(cell));
  };
  add(QStringLiteral("Day"), 160, [](const BookingAvailability& w) {
    // The day name is the first line and the label, when there is one, the second.
    return DatatableCell::twoLine(availabilityDayName(w.dayOfWeek), w.labelOrNull(), 1, 1, false, 600);
  });
  add(QStringLiteral("Hours"), 180, [](const BookingAvailability& w) { return DatatableCell::text(w.timeRangeLabel()); });
  add(QStringLiteral("Slot length"), 140, [](const BookingAvailability& w) {
    // 60 shows as "60 min"; a window without a slot length shows the dash, as the capacity column
    // does.
    return DatatableCell::text(w.slotDurationMinutes ? QString::number(*w.slotDurationMinutes) + QStringLiteral(" min")
                                                     : kAvPageDash);
  });
  add(QStringLiteral("Capacity"), 120, [](const BookingAvailability& w) {
    return DatatableCell::text(w.capacity ? QString::number(*w.capacity) : kAvPageDash);
  });
  add(QStringLiteral("Status"), 120, [](const BookingAvailability& w) {
    return DatatableCell::statusPill(w.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"));
  });
  // The column has no heading, just the row's actions. They capture the guarded page pointer, so a
  // menu left open past the page's end does nothing.
  add(QString(), 56, [page](const BookingAvailability& w) {
    return DatatableCell::rowActions(avPageRowActions(page, w));
  }).alignRight = true;
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

BookingAvailabilityScreen::BookingAvailabilityScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<BookingAvailabilityController>())) {
  setObjectName(QStringLiteral("BookingAvailabilityScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Both layouts read `controller()` in their constructors, so the lease has to be taken first,
  // which the initialiser list does.
  _host = new ResponsiveHost([this] { return new BookingAvailabilityPhoneView(this); },
                             [this] { return new BookingAvailabilityDesktopView(this); }, this);
  column->addWidget(_host);
}

BookingAvailabilityScreen::~BookingAvailabilityScreen() = default;

// The view lives on the screen and not in a layout, so the choice survives a change between phone
// and desktop. It is stored before the signal because the listeners read `view()` again.
void BookingAvailabilityScreen::setView(View view) {
  if (_view == view) return;
  _view = view;
  emit viewChanged();
}

// Button, menu and tap callbacks cannot await, so their flows are detached here. `what` is read as
// Latin-1 and names the task.
void BookingAvailabilityScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

void BookingAvailabilityScreen::_startFirstLoad() {
  // Both layouts call this after they are built; the flag makes it one load even when the layout
  // is swapped later. It is set before the load runs, so a failed first load is repeated by a
  // refresh, not by a new layout.
  if (_firstLoadStarted) return;
  _firstLoadStarted = true;
  startFlow(_load(), "loading the availability windows");
}

QCoro::Task<void> BookingAvailabilityScreen::_load() {
  // Without a controller the task simply completes, so a caller awaiting it needs no check of its
  // own.
  if (!controller()) co_return;
  co_await controller()->load(QPointer<QObject>(this));
}

QCoro::Task<void> BookingAvailabilityScreen::_openAddSheet() {
  QPointer<BookingAvailabilityScreen> self{this};
  const bool created = co_await AvailabilityFormDialog::show(this);
  // Closing the form without a create leaves the server's windows as they were, so the reload is
  // skipped.
  if (!self || !created) co_return;
  co_await _load();
}

// The window is taken by value: the coroutine waits while the user reads or edits, and a reload in
// that time would leave a reference into the controller's list dangling.
QCoro::Task<void> BookingAvailabilityScreen::_openQuickView(BookingAvailability window) {
  QPointer<BookingAvailabilityScreen> self{this};
  bool changed = false;
  // The chrome is looked at when the window is opened, and both branches answer the same question:
  // whether something was changed and the list has to be loaded again.
  if (kit::hasDesktopChrome(this)) {
    changed = co_await AvailabilityDetailsSidebar::showForAvailability(this, std::move(window));
  } else {
    changed = co_await AvailabilityDetailsScreen::push(this, std::move(window));
  }
  if (!self || !changed) co_return;
  co_await _load();
}

QCoro::Task<void> BookingAvailabilityScreen::_delete(BookingAvailability window) {
  QPointer<BookingAvailabilityScreen> self{this};
  const QString title = deleteTitle;
  const std::optional<QString> message = availabilityDeleteMessage(window);
  const std::optional<bool> confirmed = co_await showWarningDialog(this, title, message);
  // Only an explicit true goes on; false and a dialog closed without an answer both stop here. The
  // controller is looked up again because the dialog may have been open for a long time.
  if (!self || confirmed != std::optional<bool>(true) || !controller()) co_return;
  // A failed delete was toasted by the REST client and ends the flow here: nothing reloads.
  const QPointer<QObject> context(this);
  // A throw leaves the coroutine at this point. Any answer that does arrive leads to the reload
  // below, so the page shows what the server now holds.
  co_await controller()->deleteWindow(context, window);
  if (!self) co_return;
  co_await _load();
}

// ---------------------------------------------------------------------------------------------
// Desktop

BookingAvailabilityDesktopView::BookingAvailabilityDesktopView(BookingAvailabilityScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("availability_desktop_view"));
  kit::followPageBackground(this);
  // Kept as a member because `_sync` has to move the highlight later.
  _toggles = avPageToggles(screen);
  AppBar* bar = avPageAppBar(screen, _toggles, QStringLiteral("availability"));

  _body = new QStackedWidget(this);
  _tablePage = new QWidget(_body);
  auto* tableColumn = new QVBoxLayout(_tablePage);
  tableColumn->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(_tablePage);
  _table->setObjectName(QStringLiteral("availability_table"));
  _table->setTitle(QStringLiteral("Availability"));
  tableColumn->addWidget(_table);
  new PullToRefresh(_table->body(), avPageReload(screen), QStringLiteral("reloading the availability windows"));
  // Created once and handed to the table's toolbar on every rebuild, so it has to exist before the
  // first `_rebuildTable` at the end of this constructor.
  _addButton = avPageAddButton(screen, this);
  _addButton->setObjectName(QStringLiteral("availability_add_button"));
  _addButton->setButtonWidth(150);
  _addButton->setButtonHeight(40);

  _calendar = new AvailabilityCalendarView(_body);
  new PullToRefresh(_calendar, avPageReload(screen), QStringLiteral("reloading the availability windows"));
  QPointer<BookingAvailabilityScreen> page(screen);
  connect(_calendar, &AvailabilityCalendarView::windowActivated, this, [page](const BookingAvailability& window) {
    if (page) page->startFlow(page->_openQuickView(window), "opening an availability window");
  });
  _spinnerPage = avPageSpinner(_body);
  // `_sync` selects pages by pointer, so the order in which they are added decides nothing after
  // its first call.
  _body->addWidget(_tablePage);
  _body->addWidget(_calendar);
  _body->addWidget(_spinnerPage);

  auto* crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Reservations"), {}},
                                    BreadcrumbItem{BookingAvailabilityScreen::title, {}}});
  crumbs->setObjectName(QStringLiteral("availability_breadcrumb"));
  SessionChrome::follow(crumbs, Locator::instance().find<AuthState>());

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_body, 1);
  column->addWidget(crumbs);

  if (_ctrl) {
    // Table and calendar are both refreshed, whichever is showing, so switching the view only has
    // to change the page. The calendar gets the server's order, the table the sorted one.
    connect(_ctrl, &BookingAvailabilityController::windowsChanged, this, [this] {
      _calendar->setWindows(_ctrl->windows());
      _rebuildTable();
      _sync();
    });
    // A layout built after a load finds the windows already there and would get no signal for
    // them.
    _calendar->setWindows(_ctrl->windows());
    connect(_ctrl, &BookingAvailabilityController::loadingChanged, this, &BookingAvailabilityDesktopView::_sync);
  }
  connect(screen, &BookingAvailabilityScreen::viewChanged, this, &BookingAvailabilityDesktopView::_sync);
  // Needed even with no windows yet: this first build puts the add button and the empty text in
  // place.
  _rebuildTable();
  _sync();
  // Waits for the event loop, so the load starts only after this layout is fully built. With
  // `this` as the context, the call is dropped if the layout is destroyed first.
  QTimer::singleShot(0, this, [page] {
    if (page) page->_startFirstLoad();
  });
}

void BookingAvailabilityDesktopView::_sync() {
  if (!_screen || !_ctrl) return;
  const BookingAvailabilityScreen::View view = _screen->view();
  // Done before the loading check, so a click during a load is visible at once. The spinner stays
  // up, and the chosen view appears when the load ends.
  avPageSyncToggles(_toggles, view);
  // Loading wins over the view here: unlike the phone's card list, the table page is replaced by
  // the spinner.
  if (_ctrl->isLoading()) _body->setCurrentWidget(_spinnerPage);
  else if (view == BookingAvailabilityScreen::View::calendar) _body->setCurrentWidget(_calendar);
  else _body->setCurrentWidget(_tablePage);
}

void BookingAvailabilityDesktopView::_rebuildTable() {
  if (!_ctrl) return;
  const QList<BookingAvailability>& rows = _ctrl->sortedWindows();
  AppDataTableProps<BookingAvailability> props;
  props.columns = avPageColumns(_screen);
  props.rows = rows;
  // One page of every window: no pages, no footer, no search, filters or sorting.
  props.pagination.data = rows;
  props.pagination.total = rows.size();
  props.pagination.page = 1;
  props.pagination.lastPage = 1;
  // The limit is the number of rows but at least 1, so an empty list does not make a page size of
  // 0: 12 windows give 12, none give 1. The payload's limit has to match.
  props.pagination.limit = std::max<qint64>(1, rows.size());
  props.paginationPayload.limit = std::max<qint64>(1, rows.size());
  props.showSearch = false;
  props.showFooter = false;
  props.toolbarActions = {_addButton};
  props.emptyText = BookingAvailabilityScreen::emptyText;
  QPointer<BookingAvailabilityScreen> page(_screen);
  // The right-click menu uses the same builder as the actions column, so the two cannot drift
  // apart.
  props.rowContextMenuItems = [page](const BookingAvailability& window) { return avPageRowActions(page, window); };
  props.onRowTap = [page](const BookingAvailability& window) {
    if (page) page->startFlow(page->_openQuickView(window), "opening an availability window");
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

BookingAvailabilityPhoneView::BookingAvailabilityPhoneView(BookingAvailabilityScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("availability_phone_view"));
  kit::followPageBackground(this);
  _toggles = avPageToggles(screen);
  AppBar* bar = avPageAppBar(screen, _toggles, QStringLiteral("availability_phone"));
  QPointer<BookingAvailabilityScreen> page(screen);

  _body = new QStackedWidget(this);
  // Comes before the model, which reads its rows through it. The source accepts a null controller
  // and then reports no rows.
  _source = new BookingAvailabilityCardSource(_ctrl, this);
  _cards = new CardListView(_body);
  _cards->setObjectName(QStringLiteral("availability_cards"));
  _model = new BookingAvailabilityCardModel(_source, screen, _cards);
  _cards->setEmptyMessage(BookingAvailabilityScreen::emptyText);
  _cards->setSkeletonCards(availabilitySkeletonCards());
  // Room for the floating button: 48 high and 16 above the edge makes 64, so the last card can be
  // scrolled clear of it.
  _cards->setBottomPadding(96);
  _cards->setListModel(_model);
  connect(_cards, &CardListView::refreshRequested, this, [page] {
    if (page) page->startFlow(page->_load(), "reloading the availability windows");
  });
  connect(_cards, &CardListView::rowTapped, this, [this, page](int row) {
    // The row is an index into the sorted order. It gives null when the rows are gone, for example
    // because a load has just started; otherwise the flow takes its own copy of the window before
    // the pointer can go stale.
    const BookingAvailability* window = _model->windowAt(row);
    if (window && page) page->startFlow(page->_openQuickView(*window), "opening an availability window");
  });

  _calendar = new AvailabilityCalendarView(_body);
  new PullToRefresh(_calendar, avPageReload(screen), QStringLiteral("reloading the availability windows"));
  connect(_calendar, &AvailabilityCalendarView::windowActivated, this, [page](const BookingAvailability& window) {
    if (page) page->startFlow(page->_openQuickView(window), "opening an availability window");
  });
  _spinnerPage = avPageSpinner(_body);
  _body->addWidget(_cards);
  _body->addWidget(_calendar);
  _body->addWidget(_spinnerPage);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_body, 1);

  // A direct child of the view and not part of the layout, so that it can float over the pages;
  // its place is worked out in `_placeFloatingButton`.
  _fab = avPageAddButton(screen, this);
  _fab->setObjectName(QStringLiteral("availability-add-fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);
  _placeFloatingButton();

  if (_ctrl) {
    // Only the calendar is fed here, as the cards hear of new windows through their source.
    connect(_ctrl, &BookingAvailabilityController::windowsChanged, this, [this] {
      _calendar->setWindows(_ctrl->windows());
      _sync();
    });
    _calendar->setWindows(_ctrl->windows());
    connect(_ctrl, &BookingAvailabilityController::loadingChanged, this, &BookingAvailabilityPhoneView::_sync);
  }
  connect(screen, &BookingAvailabilityScreen::viewChanged, this, &BookingAvailabilityPhoneView::_sync);
  _sync();
  // The same deferred start as on the desktop; whichever layout gets there first starts the load.
  QTimer::singleShot(0, this, [page] {
    if (page) page->_startFirstLoad();
  });
}

void BookingAvailabilityPhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  const BookingAvailabilityScreen::View view = _screen->view();
  avPageSyncToggles(_toggles, view);
  // The cards show their own placeholders while loading; the calendar waits behind a spinner.
  if (view == BookingAvailabilityScreen::View::list) _body->setCurrentWidget(_cards);
  else if (_ctrl->isLoading()) _body->setCurrentWidget(_spinnerPage);
  else _body->setCurrentWidget(_calendar);
  // The button and the stack are siblings, so it is raised again after a page change to stay on
  // top.
  _fab->raise();
}

void BookingAvailabilityPhoneView::_placeFloatingButton() {
  const QSize hint = _fab->sizeHint();
  // Puts the button 16 from the right and bottom edges. In a 400 by 800 view, a 130 by 48 button
  // lands at x = 400 - 16 - 130 = 254 and y = 800 - 16 - 48 = 736.
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  _fab->raise();
}

void BookingAvailabilityPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout moves the button, so each resize has to. This also corrects the position from the
  // constructor, which was computed before the view had its real size.
  _placeFloatingButton();
}

}  // namespace tavoro
