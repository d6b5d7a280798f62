/*
 * Shows the store's invoices as painted cards on a phone and as a data table on the desktop, both
 * fed by one leased BillingsController. The page widget keeps the filter values and search text
 * for display; the views hand most user actions to its methods, which update the controller and
 * start its loads as detached tasks. Signals from the controller and the page then refresh the
 * views, the table through one queued rebuild and the phone view directly. Callbacks hold the page
 * and controller as QPointers, because tasks and queued calls can outlast them.
 */
#include "screens/admin/billings/billings_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/billings/widgets/billing_card.h"
#include "screens/admin/shared/datatable_page.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/paged_painted_list_view.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Constructing this constant is what registers the page, under the name given here; the widget is
// owned by the parent passed to the factory.
const PageRegistration kBillingsPage(QStringLiteral("BillingsScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new BillingsScreen(parent);
});

// These keys tie the filter fields to the entries of _filterValues, so both must use the same
// constants.
const QString kBillingsStatusKey = QStringLiteral("status");
const QString kBillingsPaymentKey = QStringLiteral("payment_status");
const QString kBillingsSubtitle = QStringLiteral("Invoices and receivables");

// A blank choice is no choice.
FilterValue billingsFilterChoice(const AppFilterValues& values, const QString& key) {
  // Trimming serves the test only: "  " becomes none, while " Paid " is returned with its spaces.
  const FilterValue value = values.value(key);
  return value && !value->trimmed().isEmpty() ? value : std::nullopt;
}

bool billingsPageResultIsTrue(const QVariant& result) {
  // The type is checked first because QVariant converts freely: a text such as "done" would also
  // give true from toBool(). Only a real bool that is true counts.
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

PrimaryButton* billingsCreateButton(BillingsScreen* screen, QWidget* parent) {
  QPointer<BillingsScreen> page(screen);
  auto* button = new PrimaryButton(QStringLiteral("Create Invoice"), [page] {
    if (page) page->startFlow(page->_openCreate(), "creating an invoice");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// The refresh action's task: page 1 again while the page lives.
AppRefreshAction::Refresh billingsReload(QPointer<BillingsScreen> page) {
  // A coroutine lambda would read `page` from its closure after suspending, when the closure may
  // be gone. Returning a finished or running task from a plain lambda avoids that, and the inner
  // coroutine captures nothing.
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    return page->reload();
  };
}

// Page 1 after the first frame of `view`, while the page is still there.
void billingsLoadAfterFirstFrame(QWidget* view, QPointer<BillingsScreen> page) {
  // With `view` as the timer's context the call is dropped if the view is destroyed first. Both
  // view constructors come through here, so building a view starts a load of its own.
  QTimer::singleShot(0, view, [page] {
    if (page) page->startFlow(page->reload(), "loading the invoices");
  });
}

DatatableCell billingsMoneyCell(double amount, int fontWeight = 400) {
  return DatatableCell::twoLine(FormatHelper::currency(amount), std::nullopt, 1, 1, true, fontWeight);
}

QList<AppDataTableColumn<Billing>> billingsTableColumns() {
  QList<AppDataTableColumn<Billing>> columns;
  // The returned reference is for immediate use: the next add may move the list's storage, which
  // is why settings such as descFirst are chained onto the call itself.
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const Billing&)> cell) -> AppDataTableColumn<Billing>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  add(QStringLiteral("Invoice"), 190, QStringLiteral("invoice_number"), [](const Billing& b) {
    return DatatableCell::twoLine(b.displayNumber(), b.orderReference, 1, 1, false, 600);
  });
  add(QStringLiteral("Customer"), 210, std::nullopt,
      [](const Billing& b) { return DatatableCell::twoLine(b.displayCustomer()); });
  add(QStringLiteral("Date"), 160, QStringLiteral("invoice_date"), [](const Billing& b) {
    // The second line appears only with a due date; otherwise it is none, not a bare "Due ".
    const std::optional<QString> due =
        b.dueDate ? std::optional<QString>(QStringLiteral("Due ") + billingDisplayDate(b.dueDate)) : std::nullopt;
    return DatatableCell::twoLine(billingDisplayDate(b.invoiceDate), due);
  }).descFirst = true;
  add(QStringLiteral("Total"), 120, QStringLiteral("total"), [](const Billing& b) { return billingsMoneyCell(b.total); })
      .numeric = true;
  add(QStringLiteral("Paid"), 120, std::nullopt, [](const Billing& b) { return billingsMoneyCell(b.paid); })
      .alignRight = true;
  add(QStringLiteral("Balance"), 130, std::nullopt, [](const Billing& b) { return billingsMoneyCell(b.balance, 600); })
      .alignRight = true;
  add(QStringLiteral("Payment"), 140, std::nullopt, [](const Billing& b) {
    return DatatableCell::statusPill(b.paymentStatus, billingPaymentTone(b.paymentStatus));
  });
  add(QStringLiteral("Status"), 120, QStringLiteral("status"),
      [](const Billing& b) { return DatatableCell::statusPill(b.status, billingStatusTone(b.status)); });
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

BillingsScreen::BillingsScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<BillingsController>())) {
  setObjectName(QStringLiteral("billings_screen"));
  // Both keys are present from the start with no choice, which stands for every status.
  _filterValues = AppFilterValues{{kBillingsStatusKey, std::nullopt}, {kBillingsPaymentKey, std::nullopt}};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The lease and the filter values have to be in place before the host is made, because the view
  // constructors read controller() and filterValues().
  _host = new ResponsiveHost([this] { return new BillingsPhoneView(this); },
                             [this] { return new BillingsTableView(this); }, this);
  column->addWidget(_host);
}

BillingsScreen::~BillingsScreen() = default;

QList<AppFilterField> BillingsScreen::_filterFields() {
  auto select = [](const QString& key, const QString& label, const QStringList& options) {
    AppFilterField field;
    field.key = key;
    field.label = label;
    field.type = AppFilterFieldType::select;
    field.options = options;
    field.allLabel = QStringLiteral("All");
    return field;
  };
  // The option texts are also the filter values. A chosen one travels through
  // _onFilterValuesChanged into the request unchanged, so rewording an option changes what is
  // sent.
  return {select(kBillingsStatusKey, QStringLiteral("Invoice Status"),
                 {kBillingStatusDraft, kBillingStatusIssued, kBillingStatusCancelled}),
          select(kBillingsPaymentKey, QStringLiteral("Payment Status"),
                 {kBillingPaymentUnpaid, kBillingPaymentPartiallyPaid, kBillingPaymentPaid, kBillingPaymentOverdue})};
}

QList<AppSortOption> BillingsScreen::sortOptions() {
  const QString az = QStringLiteral("A to Z");
  const QString za = QStringLiteral("Z to A");
  // The keys are the same four that the desktop columns sort by; keep both lists in step so that a
  // sort set in one layout has its label in the other.
  return {
      AppSortOption{QStringLiteral("invoice_number"), QStringLiteral("Invoice"), az, za},
      AppSortOption{QStringLiteral("invoice_date"), QStringLiteral("Date"), QStringLiteral("Oldest first"), QStringLiteral("Newest first")},
      AppSortOption{QStringLiteral("total"), QStringLiteral("Total"), QStringLiteral("Low to high"), QStringLiteral("High to low")},
      AppSortOption{QStringLiteral("status"), QStringLiteral("Status"), az, za},
  };
}

QString BillingsScreen::title() {
  const QString fallback = QStringLiteral("Billing");
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Without a registered AuthState the fallback is used, so the title is not empty then.
  return auth ? auth->moduleLabel(QStringLiteral("billings"), fallback) : fallback;
}

void BillingsScreen::startFlow(QCoro::Task<void> task, const char* what) {
  // The text is copied into a QString at once, so `what` need not outlive the call; it is read as
  // Latin-1.
  runDetached(std::move(task), QString::fromLatin1(what));
}

void BillingsScreen::_onFilterValuesChanged(const AppFilterValues& values) {
  const FilterValue status = billingsFilterChoice(values, kBillingsStatusKey);
  const FilterValue payment = billingsFilterChoice(values, kBillingsPaymentKey);
  // The cleaned choices are stored one by one instead of taking `values` whole, so blank texts and
  // foreign keys never reach the page's state.
  _filterValues.set(kBillingsStatusKey, status);
  _filterValues.set(kBillingsPaymentKey, payment);
  emit filterValuesChanged();
  if (!controller()) return;
  // The status is only staged: the payment status's reload sends both.
  controller()->setStatusFilter(status);
  // This runs even when only the status changed. Choosing "Issued" with no payment status stages
  // "Issued" and then applies none, and a single request goes out with {"status": "Issued"} as its
  // filters.
  startFlow(controller()->applyPaymentStatus(this, payment), "filtering the invoices");
}

void BillingsScreen::_clearFilters() {
  // Filter state exists twice, here for display and in the controller for requests. Every change
  // has to write both, or the chips would show something other than what the list is filtered by.
  _filterValues.set(kBillingsStatusKey, std::nullopt);
  _filterValues.set(kBillingsPaymentKey, std::nullopt);
  emit filterValuesChanged();
  if (controller()) startFlow(controller()->clearFilters(this), "clearing the invoice filters");
}

void BillingsScreen::_toggleSearch() {
  if (!_searchOpen) {
    startFlow(_openSearch(), "searching the invoices");
    return;
  }
  _searchOpen = false;
  // Noted before the text is cleared. Closing a search that had no keyword leaves the list as it
  // is, with no needless request.
  const bool hadText = !_searchText.isEmpty();
  _searchText.clear();
  // Sent after both fields are reset, because the phone view's _sync reads them straight away.
  emit searchStateChanged();
  if (hadText && controller()) startFlow(controller()->search(this, QString()), "clearing the invoice search");
}

QCoro::Task<void> BillingsScreen::_openSearch() {
  // Taken before the first wait: the page can be destroyed while the search page is open, and
  // after that no member may be touched without this check.
  QPointer<BillingsScreen> self{this};
  // A second tap while the search page is showing does nothing, so two of them cannot stack up.
  if (_searchPageShown) co_return;
  _searchPageShown = true;
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(this, searchHint, searchHint, _searchText);
  if (!self) co_return;
  // Lowered before the exit below, since otherwise leaving without a keyword would block every
  // later search.
  _searchPageShown = false;
  // No keyword keeps the earlier search untouched. An empty keyword is still an answer: the search
  // field opens blank and the list is searched with "".
  if (!keyword) co_return;
  _searchText = *keyword;
  _searchOpen = true;
  emit searchStateChanged();
  if (controller()) co_await controller()->search(this, _searchText);
}

QCoro::Task<void> BillingsScreen::reload() {
  if (!controller()) co_return;
  // The same arguments as the controller's own filter reloads: no extra filters, and page 1 again.
  co_await controller()->load(QPointer<QObject>(this), std::nullopt, true);
}

// Takes its own copy, because the row it came from can be replaced by a reload while the details
// page is open.
QCoro::Task<void> BillingsScreen::_openDetails(Billing billing) {
  // An invoice without an id has no path of its own, so tapping it does nothing.
  if (!billing.id || billing.id->isEmpty()) co_return;
  // The invoice already loaded goes along as the route's extra value, next to the id in the path.
  co_await pushPos(this, posSubPath(basePath, *billing.id), QVariant::fromValue(billing));
}

QCoro::Task<void> BillingsScreen::_openCreate() {
  QPointer<BillingsScreen> self{this};
  const QVariant result = co_await pushPos(this, basePath + QStringLiteral("/create"));
  // The page is checked first because it may have gone while the create page was open. Only a
  // result of true reloads; leaving without saving keeps the list and its scroll position.
  if (!self || !billingsPageResultIsTrue(result)) co_return;
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

BillingsTableView::BillingsTableView(BillingsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("billings_desktop_view"));
  kit::followPageBackground(this);
  _table = buildDatatablePage(this, {QStringLiteral("billings"), BillingsScreen::title(), kBillingsSubtitle,
                                     billingsReload(screen), {}, QStringLiteral("Billing")})
               .table;

  // Created once and handed to the toolbar again on every rebuild.
  _createButton = billingsCreateButton(screen, this);
  _createButton->setObjectName(QStringLiteral("billings_create_button"));
  _createButton->setButtonWidth(170);
  _createButton->setButtonHeight(40);
  _createButton->setBorderRadius(14);

  // The page's own wait after the table's.
  QPointer<BillingsController> ctrl(_ctrl);
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [ctrl, page = QPointer<BillingsScreen>(screen)](const QString& text) {
        if (ctrl) runDetached(ctrl->search(QPointer<QObject>(page.data()), text), QStringLiteral("searching the invoices"));
      },
      [this] { _scheduleRebuild(); }, this);

  if (_ctrl) {
    // A single load can fire several of these signals; _scheduleRebuild folds them into one
    // rebuild.
    for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
      connect(_ctrl, signal, this, &BillingsTableView::_scheduleRebuild);
  }
  connect(screen, &BillingsScreen::filterValuesChanged, this, &BillingsTableView::_scheduleRebuild);
  // The first build is made directly so the table has its columns before any signal arrives. It
  // uses _table, _createButton and _search, so it has to follow all three.
  rebuild();
  billingsLoadAfterFirstFrame(this, screen);
}

void BillingsTableView::_scheduleRebuild() {
  // While a rebuild is waiting, further changes need nothing: it reads the state when it runs, not
  // when it was queued.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  // Queued on this view, so the call is discarded if the view is destroyed before it runs.
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void BillingsTableView::rebuild() {
  // Lowered before the early return, or one skipped rebuild would block all later ones. Changes
  // that arrive during the build can also queue another.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<BillingsScreen> page(_screen);
  // Filled from scratch each time, so nothing from an earlier state is carried over.
  AppDataTableProps<Billing> props;
  props.columns = billingsTableColumns();
  fillDatatableListProps(props, *_ctrl);
  props.cellContext = TextHelper::currencySymbol();  // the amounts' money
  props.searchHint = BillingsScreen::searchHint;
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  wireDatatablePaging(props, _ctrl.data(), QPointer<QObject>(_screen.data()), QStringLiteral("invoices"));
  props.filterFields = BillingsScreen::_filterFields();
  props.filterValues = _screen->filterValues();
  props.onFilterValuesChanged = [page](const AppFilterValues& values) {
    if (page) page->_onFilterValuesChanged(values);
  };
  props.onClearFilters = [page] {
    if (page) page->_clearFilters();
  };
  props.toolbarActions = {_createButton};
  props.emptyText = QStringLiteral("No invoices found.");
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the invoices");
  };
  props.onRowTap = [page](const Billing& billing) {
    if (page) page->startFlow(page->_openDetails(billing), "opening an invoice");
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(QPointer<QObject>(_screen.data()), key, ascending), QStringLiteral("sorting the invoices"));
  };
  _table->build(props);
}

// ---------------------------------------------------------------------------------------------
// Phone

BillingsPhoneView::BillingsPhoneView(BillingsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("billings_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<BillingsScreen> page(screen);
  QPointer<BillingsController> ctrl(_ctrl);

  // App bar: the title or the search field; search, filter, refresh, assistant.
  _searchTitle = new ListSearchTitle(new AppBarTitle(BillingsScreen::title(), kBillingsSubtitle),
                                     QStringLiteral("billings_search_field"), QStringLiteral("billings_search_clear"));
  _searchTitle->field()->setAccessibleName(BillingsScreen::searchHint);
  // Tapping the field opens the search page to edit the keyword. Toggling here would close the
  // search instead, since the field shows while it is open.
  connect(_searchTitle, &ListSearchTitle::fieldTapped, this, [page] {
    if (page) page->startFlow(page->_openSearch(), "searching the invoices");
  });
  connect(_searchTitle, &ListSearchTitle::clearTriggered, this, [page] {
    // The check matters because _toggleSearch on a closed search would open the search page.
    if (page && page->isSearchOpen()) page->_toggleSearch();
  });
  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("billings_search_button"));
  connect(_searchButton, &QToolButton::clicked, this, [page] {
    if (page) page->_toggleSearch();
  });
  _filterButton = new AppFilterButton(
      BillingsScreen::_filterFields(), screen->filterValues(),
      [page](const AppFilterValues& values) {
        if (page) page->_onFilterValuesChanged(values);
      },
      primary, QStringLiteral("Filter Invoices"), BillingsScreen::sortOptions(), {},
      [page, ctrl](const AppSortValue& sort) {
        if (!page || !ctrl) return;
        // The key may be read only because the sort is active. An inactive one goes to clearSort,
        // after which requests fall back to the invoice date, newest first.
        if (sort.isActive()) page->startFlow(ctrl->applySort(page.data(), *sort.key, sort.ascending), "sorting the invoices");
        else page->startFlow(ctrl->clearSort(page.data()), "clearing the invoice sort");
      });
  _filterButton->setObjectName(QStringLiteral("billings_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("Filter Invoices"));
  auto* refresh = new AppRefreshAction(billingsReload(page), primary);
  refresh->setObjectName(QStringLiteral("billings_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_searchTitle, {_searchButton, _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("billings_app_bar"));

  _chips = new ActiveFiltersBar({}, [page] {
    if (page) page->_clearFilters();
  });
  _chips->setObjectName(QStringLiteral("billings_active_filters"));

  // The cards.
  auto* model = new BillingListModel(_ctrl, screen, this);
  _list = new PagedPaintedListView(this);
  _list->setObjectName(QStringLiteral("billings_list"));
  _list->setAccessibleName(BillingsScreen::title());
  // Cards can differ in height; with uniform sizes Qt would lay all of them out by the first one.
  _list->setUniformItemSizes(false);
  PagedPaintedListView::Hooks hooks;
  // Needs an empty model as well, so a refresh over loaded cards keeps them on show.
  hooks.showsSkeleton = [ctrl, model] { return ctrl && ctrl->isLoading() && model->rowCount() == 0; };
  hooks.isLoadingMore = [ctrl] { return ctrl && ctrl->isLoadingMore(); };
  // Page 2 of 3 allows another load, page 3 of 3 does not. The two loading checks keep a scroll
  // from asking for the same page twice.
  hooks.canLoadMore = [ctrl] { return ctrl && ctrl->page() < ctrl->lastPage() && !ctrl->isLoading() && !ctrl->isLoadingMore(); };
  hooks.loadMore = [ctrl, page] {
    if (ctrl) ctrl->startLoadMore(page.data());
  };
  hooks.paintSkeleton = [](QPainter& painter, int width, qreal phase, const QRectF& sweep) {
    BillingCard::paintSkeleton(painter, width, 0, phase, sweep);
  };
  hooks.empty = [] { return PagedPaintedListView::EmptyState{AppIcon::none, QStringLiteral("No invoices found")}; };
  hooks.activate = [model, page](const QModelIndex& index) {
    // The row may no longer exist when the tap is handled, so a null item is ignored.
    const Billing* billing = model->itemAt(index.row());
    if (billing && page) page->startFlow(page->_openDetails(*billing), "opening an invoice");
  };
  _list->setUp(model, new BillingCardDelegate(_list), std::move(hooks),
               PullToRefresh::calling(screen, [](BillingsScreen* s) { return s->reload(); }),
               QStringLiteral("refreshing the invoices"),
               PagedPaintedListView::Ring{BillingCard::radius, QMargins(BillingCard::marginX, BillingCard::marginY,
                                                                       BillingCard::marginX, BillingCard::marginY)});
  // Lets the last card scroll clear of the floating button, which covers 16 + 48 = 64 at the
  // bottom when its size hint has the height set below.
  _list->setBottomPadding(88);
  // The hooks are asked for the loading state and hold none themselves, so the list has to be told
  // when that state flips.
  if (_ctrl) connect(_ctrl, &PaginatedListControllerBase::loadingChanged, _list, &PagedPaintedListView::stateChanged);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_chips);
  column->addWidget(_list, 1);
  // Kept so that _syncFailure can put the error widget where the list sits.
  _listColumn = column;

  // Not added to the layout: it floats over the list, and _placeFloatingButton positions it by
  // hand.
  _fab = billingsCreateButton(screen, this);
  _fab->setObjectName(QStringLiteral("billings_create_fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);
  _placeFloatingButton();

  if (_ctrl) {
    connect(_ctrl, &BillingsController::filtersChanged, this, &BillingsPhoneView::_sync);
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, &BillingsPhoneView::_sync);
  }
  connect(screen, &BillingsScreen::filterValuesChanged, this, &BillingsPhoneView::_sync);
  connect(screen, &BillingsScreen::searchStateChanged, this, &BillingsPhoneView::_sync);
  if (_ctrl) {
    // Item changes belong here too, because whether an error replaces the cards depends on the
    // item count.
    for (auto signal : {&PaginatedListControllerBase::errorChanged, &PaginatedListControllerBase::loadingChanged,
                        &PaginatedListControllerBase::itemsChanged})
      connect(_ctrl, signal, this, &BillingsPhoneView::_syncFailure);
  }
  // Signals report later changes only. A view built when a filter, sort or search is already set
  // takes that state over through these two calls.
  _sync();
  _syncFailure();
  billingsLoadAfterFirstFrame(this, page);
}

// A failed load with nothing to show is its message and "Retry" in place of the cards, never "No
// invoices found"; the cards come back with the first page that loads.
void BillingsPhoneView::_syncFailure() {
  if (!_ctrl) return;
  const std::optional<QString>& failure = _ctrl->errorMessage();
  // An error replaces the list only when there is nothing to show. If loading more fails with 40
  // invoices present, the count is not 0 and the cards stay.
  const bool show = failure && _ctrl->itemCount() == 0 && !_ctrl->isLoading();
  // The same message keeps its widget; a new one is built only for the first failure or a changed
  // text.
  if (show && (!_failure || _failureText != *failure)) {
    if (_failure) _failure->deleteLater();
    QPointer<BillingsScreen> page(_screen);
    _failure = detailsErrorState(*failure, ColorsConfig::dynamicTextSecondary(), [page] {
      if (page) page->startFlow(page->reload(), "loading the invoices");
    });
    _failure->setObjectName(QStringLiteral("billings_list_error"));
    _failureText = *failure;
    // Inserted at the list's own index with the same stretch, so it fills that space once the list
    // is hidden below.
    _listColumn->insertWidget(_listColumn->indexOf(_list), _failure, 1, Qt::AlignTop);
  } else if (!show && _failure) {
    // Deleted later, not at once: pressing "Retry" starts a load whose signals can lead here while
    // that button's handler is still running.
    _failure->deleteLater();
    // Cleared right away, since the widget lives on until the event loop deletes it and must not
    // be taken for a current one.
    _failure = nullptr;
    _failureText.clear();
  }
  _list->setVisible(!show);
}

QAbstractItemModel* BillingsPhoneView::model() const { return _list->model(); }

void BillingsPhoneView::_sync() {
  if (!_screen || !_ctrl) return;
  const bool open = _screen->isSearchOpen();
  _searchTitle->showSearch(open, _screen->searchText(), std::nullopt, BillingsScreen::searchHint);
  // Icon and label follow what a press does next, as _toggleSearch closes an open search and opens
  // a closed one.
  _searchButton->setIconKind(open ? AppIcon::close : AppIcon::search);
  const QString label = open ? QStringLiteral("Close search") : QStringLiteral("Search");
  _searchButton->setToolTip(label);
  _searchButton->setAccessibleName(label);

  const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
  _filterButton->setValues(_screen->filterValues());
  _filterButton->setSort(sort);
  QPointer<BillingsScreen> page(_screen);
  QPointer<BillingsController> ctrl(_ctrl);
  // The bar is given a fresh list each time, the sort chip first and the filter chips after it.
  // Removing a filter chip goes through _onFilterValuesChanged, the same path as the filter
  // button, so it reloads too.
  QList<ActiveFilter> chips = activeSortChips(
      [page, ctrl] {
        if (page && ctrl) page->startFlow(ctrl->clearSort(page.data()), "clearing the invoice sort");
      },
      BillingsScreen::sortOptions(), sort);
  chips += activeFilterChips(
      BillingsScreen::_filterFields(),
      [page](const AppFilterValues& values) {
        if (page) page->_onFilterValuesChanged(values);
      },
      _screen->filterValues());
  _chips->setFilters(chips);
}

void BillingsPhoneView::_placeFloatingButton() {
  const QSize hint = _fab->sizeHint();
  // Keeps the button 16 from the right and bottom edges: in a view of 400 by 800 a hint of 160 by
  // 48 puts it at 224, 736.
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  // The list is a sibling widget, so the button has to be raised to stay above it.
  _fab->raise();
}

void BillingsPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the button, so it would stay at its old place if it were not moved on each
  // resize.
  _placeFloatingButton();
}

}  // namespace tavoro
