/*
 * Builds the desktop layout of the kitchen queue: an app bar, two tabs, a searchable table of
 * orders and a breadcrumb, all driven by the controller taken from the page. User actions go to
 * the controller as detached tasks. Its change signals come back through _scheduleRebuild, which
 * folds them into one queued rebuild that hands the table a fresh set of props. Search text, tab,
 * sort and paging live in the controller, so a hidden layout can catch up in showEvent. Typed text
 * passes two waits, the table's and then _searchTimer's, while submit and clear stop the timer and
 * search at once.
 */
#include "screens/admin/kitchen/kitchen_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Stands in for a blank reference, time or item list; itemLabels also drops a label equal to it,
// so an item named only by a dash is not listed.
const QString kKitchenDash = QStringLiteral("\u2014");

QString kitchenSubtitle(KitchenTab tab) {
  return tab == KitchenTab::pending ? QStringLiteral("Pending kitchen orders") : QStringLiteral("Completed kitchen orders");
}

// The six columns; `completed` (the Completed tab) decides the count and the status word.
QList<AppDataTableColumn<Order>> kitchenTableColumns(bool completed) {
  QList<AppDataTableColumn<Order>> columns;
  // Returns the new column by reference so that further fields can be set on it. Finish with that
  // reference before the next add, since a growing QList may move its elements.
  auto add = [&columns](QString label, int width, std::optional<QString> sortKey,
                        std::function<DatatableCell(const Order&)> cell) -> AppDataTableColumn<Order>& {
    return addDatatableColumn(columns, std::move(label), width, std::move(sortKey), std::move(cell));
  };
  add(QStringLiteral("Reference"), 180, QStringLiteral("reference"), [](const Order& o) {
    // A missing reference and one made of spaces end up alike, so both show the dash.
    const QString reference = o.reference.value_or(QString()).trimmed();
    return DatatableCell::twoLine(reference.isEmpty() ? kKitchenDash : reference, kitchenCustomerDisplay(o), 1, 1, false,
                                  600);
  });
  add(QStringLiteral("Items"), 280, std::nullopt, [completed](const Order& o) {
    const QStringList labels = KitchenScreenDesktop::itemLabels(o, completed);
    return labels.isEmpty() ? DatatableCell::text(kKitchenDash) : DatatableCell::truncatedList(labels, 400);
  });
  // A count of lines, not of units.
  AppDataTableColumn<Order>& qty = add(QStringLiteral("Qty"), 80, std::nullopt, [completed](const Order& o) {
    return DatatableCell::text(QString::number(kitchenVisibleItemCount(o, completed)), 400, true);
  });
  qty.numeric = true;
  add(QStringLiteral("Time"), 140, std::nullopt, [](const Order& o) {
    const QString time = FormatHelper::time(o.createdAt);
    return DatatableCell::text(time.isEmpty() ? kKitchenDash : time);
  });
  // Worked out once for the whole table: the cell ignores its order, so all rows of a tab carry
  // the same word.
  const QString status = KitchenOrderStatusInfo::fromCompleted(completed).label;
  add(QStringLiteral("Status"), 130, QStringLiteral("status"), [status](const Order&) {
    return DatatableCell::statusPill(status);
  });
  // The one action ("View") comes from the row's menu as the button opens it, so no row keeps one.
  add(QString(), 56, std::nullopt, [](const Order&) { return DatatableCell::tableRowActions(); }).alignRight = true;
  return columns;
}

}  // namespace

// Returned items are left out on both tabs, finished ones only on the Pending tab. Given Soup
// (finished), Tea (returned) and Rice in variant Large (pending), Pending lists "Rice (Large)" and
// Completed lists "Soup" and "Rice (Large)". An order without an item list gives an empty result,
// which the Items cell turns into a dash.
QStringList KitchenScreenDesktop::itemLabels(const Order& order, bool completed) {
  QStringList labels;
  if (!order.items) return labels;
  for (const OrderItem& item : *order.items) {
    if (item.isReturned || (!completed && item.isCompleted)) continue;
    const QString name = item.displayName();
    const std::optional<QString> variant = item.displayVariant();
    // A blank name with a variant still makes a label, such as "(Large)"; only a blank name
    // without one is dropped below.
    const QString label = (variant ? name + QStringLiteral(" (") + *variant + QStringLiteral(")") : name).trimmed();
    if (label.isEmpty() || label == kKitchenDash) continue;
    labels << label;
  }
  return labels;
}

KitchenScreenDesktop::KitchenScreenDesktop(KitchenScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  // The widgets are built once here; later changes only go through _syncTab and rebuild. `screen`
  // must not be null, as its controller is read in the initializer list. A null controller is
  // allowed: the layout then stands, but rebuild gives the table no props.
  setObjectName(QStringLiteral("kitchen_desktop_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();
  const KitchenTab tab = _ctrl ? _ctrl->activeTab() : KitchenTab::pending;

  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's refresh.
        if (!_ctrl) return PullToRefresh::finished();
        // As a coroutine this lambda would read its capture through the closure object, which may
        // be gone by the time it resumes.
        return _ctrl->refresh();
      },
      primary);
  refresh->setObjectName(QStringLiteral("kitchen_desktop_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  _title = new AppBarTitle(KitchenScreen::title(), kitchenSubtitle(tab));
  auto* bar = new AppBar(_title, {refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("kitchen_desktop_app_bar"));

  // Index 0 is Pending and 1 is Completed, in the order of the labels below. The indexChanged
  // handler and _syncTab rely on the same mapping, so all of them must change together.
  _tabController = new TabController(2, tab == KitchenTab::completed ? 1 : 0, this);
  _tabBar = new AppTabBar(_tabController, {KitchenScreen::tabLabel(KitchenTab::pending),
                                           KitchenScreen::tabLabel(KitchenTab::completed)});
  _tabBar->setObjectName(QStringLiteral("kitchen_desktop_tabs"));
  connect(_tabController, &TabController::indexChanged, this, [this](int index) {
    if (_ctrl)
      runDetached(_ctrl->setTab(index == 1 ? KitchenTab::completed : KitchenTab::pending),
                  QStringLiteral("switching the kitchen tab"));
  });

  _table = new AppDataTable(this);
  _table->setObjectName(QStringLiteral("kitchen_table"));
  _table->setTitle(QStringLiteral("Kitchen orders"));
  // The box shows its hint only while empty; a screen reader needs a name of its own.
  _table->searchInput()->setAccessibleName(QStringLiteral("Search kitchen orders by reference or customer"));
  // The text as typed lives in the controller, so that it outlives this layout.
  connect(_table->searchInput(), &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited fires for the user's typing but not for setText, so the texts this class puts in
    // the box are not written back.
    if (_ctrl) _ctrl->setSearchText(text);
  });

  auto* crumbs = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Kitchen"), {}}});
  crumbs->setObjectName(QStringLiteral("kitchen_breadcrumb"));
  SessionChrome::follow(crumbs, auth);

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 16, 16, 16);
  bodyColumn->addWidget(_table);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(makeDividerLine(this, QStringLiteral("kitchen_desktop_tabs_divider")));
  column->addWidget(_tabBar);
  column->addWidget(body, 1);
  column->addWidget(crumbs);

  // The page's own wait after the table's.
  _searchTimer = new QTimer(this);
  // One shot, started anew by each _onSearchChanged, so a run of changes ends in a single search.
  _searchTimer->setSingleShot(true);
  // Qt's default coarse timer may be off by 5 percent of the interval.
  _searchTimer->setTimerType(Qt::PreciseTimer);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    // A layout hidden during the wait runs no search; the typed text is still held by the
    // controller.
    if (_ctrl && isVisible())
      runDetached(_ctrl->search(_table->searchInput()->text().trimmed()), QStringLiteral("searching the kitchen queue"));
  });

  if (_ctrl) {
    // The braced list needs signals of one pointer-to-member type; one with other parameters has
    // to be connected on its own, as searchTextReplaced is.
    for (auto signal : {&KitchenController::ordersChanged, &KitchenController::loadingChanged,
                        &KitchenController::sortChanged})
      connect(_ctrl, signal, this, &KitchenScreenDesktop::_scheduleRebuild);
    // The tab bar and subtitle follow at once, the rows with the queued rebuild.
    connect(_ctrl, &KitchenController::activeTabChanged, this, [this] {
      _syncTab();
      _scheduleRebuild();
    });
    // `search` writes its keyword back into the box, the cursor at its end.
    connect(_ctrl, &KitchenController::searchTextReplaced, this, [this](const QString& text) {
      QLineEdit* box = _table->searchInput();
      // An equal text is left alone, or the cursor would jump to the end while the user edits in
      // the middle.
      if (box->text() == text) return;
      box->setText(text);
      box->setCursorPosition(int(text.size()));
    });
  }
  // Called directly, not queued, so the table has its columns and rows when the constructor
  // returns.
  rebuild();
}

void KitchenScreenDesktop::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A search or tab chosen on the phone layout shows here too (a text set here reports nothing).
  if (_ctrl && _table->searchInput()->text() != _ctrl->searchText()) _table->searchInput()->setText(_ctrl->searchText());
  // The box is filled before the rebuild runs, because rebuild reads hasSearchText from it.
  _syncTab();
  _scheduleRebuild();
}

// Needed because the tab can also change outside this widget's tab bar.
void KitchenScreenDesktop::_syncTab() {
  if (!_ctrl) return;
  _tabController->setIndex(_ctrl->completedTabActive() ? 1 : 0);
  if (ElidedLabel* subtitle = _title->subtitleLabel()) subtitle->setText(kitchenSubtitle(_ctrl->activeTab()));
}

// The first call sets the flag and queues a rebuild; later ones return until rebuild clears it. If
// orders, loading and sort change in one turn of the event loop, the table is built once, from the
// final state.
void KitchenScreenDesktop::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  // With `this` as the context, Qt drops the queued call if the widget is destroyed first.
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void KitchenScreenDesktop::rebuild() {
  // Cleared before the state is read, so a change signalled during the build queues another pass
  // and is not lost.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  KitchenController* ctrl = _ctrl;
  // The row callbacks stay with the table, so they hold the page by a pointer that turns null when
  // the page goes.
  QPointer<KitchenScreen> page(_screen);
  const bool completed = ctrl->completedTabActive();
  AppDataTableProps<Order> props;
  props.columns = kitchenTableColumns(completed);
  // The rows are the active list's while it stays in its lineage (it only grew at its end), so a
  // next page builds cells for its own rows only.
  props.rows = ctrl->orders();
  props.listIdentity = ctrl->ordersIdentity();
  // The same order reads differently on each tab (items listed, count, status), so cells made for
  // one do not fit the other.
  props.cellContext = completed ? QStringLiteral("completed") : QStringLiteral("pending");
  // Looks the row up when asked and holds no copy of the list. It answers only while the
  // controller, tab and list identity are those of this build: with 20 orders row 19 gives an
  // order, while -1 and 20 give nullopt, as does any row once the tab has switched.
  props.rowAt = [held = QPointer<KitchenController>(ctrl), identity = props.listIdentity,
                 completed](int row) -> std::optional<Order> {
    if (!held || held->completedTabActive() != completed || held->ordersIdentity() != identity || row < 0 ||
        row >= held->orders().size())
      return std::nullopt;
    return held->orders().at(row);
  };
  props.isLoading = ctrl->isLoading();
  props.isLoadingMore = ctrl->isLoadingMore();
  props.hasMore = ctrl->hasMore();
  props.pagination = ctrl->pagination();
  props.paginationPayload = ctrl->paginationPayload();
  props.sortBy = ctrl->sortBy();
  props.sortAscending = ctrl->sortAscending();
  props.searchHint = KitchenScreen::searchHint;
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.searchDebounce = timings().datatableSearchDebounce;
  // The text passed in is ignored because the timer reads the box when it fires. Capturing `this`
  // works since the table sits inside this widget and is destroyed with it.
  props.onSearchChanged = [this](const QString&) { _onSearchChanged(); };
  props.onSearchSubmitted = [this](const QString& text) { _onSearchSubmit(text); };
  props.onSearchCleared = [this] { _clearSearch(); };
  props.onLimitChanged = [this](qint64 limit) {
    if (_ctrl) runDetached(_ctrl->changeLimit(limit), QStringLiteral("changing the kitchen page size"));
  };
  props.onLoadMore = [this] {
    if (_ctrl) runDetached(_ctrl->loadMore(), QStringLiteral("loading more kitchen orders"));
  };
  props.emptyText = KitchenScreen::emptyText(ctrl->activeTab());
  // A failed load shows its failure with "Retry" until one succeeds, never the empty text.
  props.errorMessage = ctrl->errorMessage();
  props.onRetry = [this] {
    if (_ctrl) runDetached(_ctrl->refresh(), QStringLiteral("loading the kitchen queue again"));
  };
  // Shared by the row tap and the menu's "View", so both open the order in the same form.
  auto open = [page](const Order& order) {
    if (page) page->openOrder(order, KitchenOrderView::sidebar);
  };
  props.onRowTap = open;
  props.rowContextMenuItems = [open](const Order& order) {
    DatatableRowAction view;
    view.label = QStringLiteral("View");
    // The order is captured by value, as the list may have changed by the time the menu entry is
    // chosen.
    view.onTap = [open, order] { open(order); };
    return QList<DatatableRowAction>{view};
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_ctrl) runDetached(_ctrl->applySort(key, ascending), QStringLiteral("sorting the kitchen queue"));
  };
  _table->build(props);
}

void KitchenScreenDesktop::_onSearchChanged() {
  _scheduleRebuild();  // the clear mark follows the text
  _searchTimer->start(timings().ordersDesktopSearchDebounce);
}

void KitchenScreenDesktop::_onSearchSubmit(const QString& text) {
  // Otherwise the timer would search the same text a second time.
  _searchTimer->stop();
  if (_ctrl) runDetached(_ctrl->search(text.trimmed()), QStringLiteral("searching the kitchen queue"));
}

void KitchenScreenDesktop::_clearSearch() {
  _searchTimer->stop();
  _table->searchInput()->clear();
  if (_ctrl) {
    // Clearing the box does not raise textEdited, so the controller's copy is emptied by hand; if
    // it stayed, showEvent would put the old text back.
    _ctrl->setSearchText(QString());
    runDetached(_ctrl->search(QString()), QStringLiteral("searching the kitchen queue"));
  }
  // hasSearchText has to be read again from the emptied box, even if the search itself changes no
  // order.
  _scheduleRebuild();
}

}  // namespace tavoro
