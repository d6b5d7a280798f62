/*
 * Shows the warranties page with its three tabs, as a table on desktop or as cards on the phone,
 * and runs the flows that open, create, search and reload records. The page leases the controller
 * and owns the tab state, and both views draw from the controller's three lists. A tab change is
 * stored in the controller first, then announced through tabSettled so that the view redraws, then
 * followed by the load. The flows are detached coroutines that can outlast the page, so the open
 * and create flows hold it in a QPointer and test that after waiting.
 */
#include "screens/admin/warranties/warranties_screen.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "screens/admin/shared/phone_list_search.h"
#include "screens/admin/warranties/claim_details/claim_details_sidebar.h"
#include "screens/admin/warranties/create_claim/create_claim_dialog.h"
#include "screens/admin/warranties/create_policy/create_policy_dialog.h"
#include "screens/admin/warranties/policy_details/policy_details_sidebar.h"
#include "screens/admin/warranties/registration_details/registration_details_sidebar.h"
#include "screens/admin/warranties/warranties_rules.h"
#include "screens/admin/warranties/widgets/select_warranty_order_dialog.h"
#include "screens/admin/warranties/widgets/warranty_cards.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_list_props.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/responsive_host.h"

#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A namespace-level object, so it is constructed as the program starts and hands over the page's
// name with its factory. The factory ignores the route because the page takes no arguments.
const PageRegistration kWarrantiesPage(QStringLiteral("WarrantiesScreen"),
                                       [](const PageRoute&, QWidget* parent) -> QWidget* {
                                         return new WarrantiesScreen(parent);
                                       });

const QString kWarrantiesDash = QStringLiteral("\u2014");

// The type is tested as well as the value, because QVariant::toBool would also turn a non-zero
// number or other text into true. A page closed without an answer gives an invalid variant and so
// false.
bool warrantiesAnsweredTrue(const QVariant& result) {
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

// Missing text and white space alone both give the fallback; anything else is returned trimmed.
QString warrantiesTrimmed(const std::optional<QString>& text, const QString& fallback) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

// Turns empty text into none, so a cell's second line is left out and not passed as an empty
// string. Unlike warrantiesTrimmed, it keeps the text as it is.
std::optional<QString> warrantiesLine(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

// The 1 px line over the desktop tab strip, in the theme's border colour.
class WarrantiesDivider : public QWidget {
 public:
  explicit WarrantiesDivider(QWidget* parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

 protected:
  // The colour is asked for at each paint, so a repaint after a theme change uses the new one.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ColorsConfig::dynamicBorder()); }
};

// Made by both views. The label comes from the tab at this moment, so the views set it again when
// the tab changes. The click needs no such care: _openCreate reads the tab when it runs, so one
// button serves all three tabs.
PrimaryButton* warrantiesCreateButton(WarrantiesScreen* screen, QWidget* parent) {
  QPointer<WarrantiesScreen> page(screen);
  const WarrantiesTab tab = screen->controller() ? screen->controller()->tab() : WarrantiesTab::registrations;
  auto* button = new PrimaryButton(WarrantiesScreen::createLabel(tab), [page] {
    if (page) page->startFlow(page->_openCreate(), "creating a warranty record");
  }, parent);
  button->setLeadingIcon(AppIcon::add);
  return button;
}

// The outer lambda is a plain function, so `page` is read at once and no coroutine depends on the
// closure staying alive. The inner coroutine captures nothing for the same reason, as its closure
// is gone when the statement ends. A refresh after the page has gone gets a task that finishes at
// once.
AppRefreshAction::Refresh warrantiesReload(QPointer<WarrantiesScreen> page) {
  return [page]() -> QCoro::Task<void> {
    // Not a coroutine: hands back the page's reload.
    if (!page) return []() -> QCoro::Task<void> { co_return; }();
    return page->reload();
  };
}

// The last column: the row's "View Details".
template <typename T>
void warrantiesAddActionsColumn(QList<AppDataTableColumn<T>>& columns) {
  // The helper returns the column it has just added, so the alignment is set on the entry in the
  // list.
  addDatatableColumn<T>(columns, QString(), 56, std::nullopt, [](const T&) {
    return DatatableCell::tableRowActions();
  }).alignRight = true;
}

// The customer, order and policy columns take their text from embedded records and carry no key in
// the fourth place. The other data columns carry the JSON name of their field.
QList<AppDataTableColumn<WarrantyRegistration>> warrantiesRegistrationColumns() {
  using Row = WarrantyRegistration;
  QList<AppDataTableColumn<Row>> columns;
  addDatatableColumn<Row>(columns, QStringLiteral("Code"), 140, QStringLiteral("code"), [](const Row& r) {
    return DatatableCell::twoLine(warrantiesTrimmed(r.code, kWarrantiesDash), std::nullopt, 1, 1, false, 600);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Product"), 180, QStringLiteral("product_name"), [](const Row& r) {
    // The second line is the serial number, else the sku, else nothing.
    return DatatableCell::twoLine(warrantiesTrimmed(r.productName, QStringLiteral("Unknown product")),
                                  r.productSubtitle(), 1, 1, false, 600);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Customer"), 160, std::nullopt, [](const Row& r) {
    return DatatableCell::twoLine(r.customerDisplayName(), warrantiesLine(r.customer ? r.customer->phone : std::nullopt));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Order"), 130, std::nullopt,
                          [](const Row& r) { return DatatableCell::twoLine(r.orderDisplayReference()); });
  addDatatableColumn<Row>(columns, QStringLiteral("Policy"), 150, std::nullopt,
                          [](const Row& r) { return DatatableCell::twoLine(r.policyDisplayName()); });
  addDatatableColumn<Row>(columns, QStringLiteral("Purchase"), 120, QStringLiteral("purchase_date"), [](const Row& r) {
    return DatatableCell::twoLine(warrantyDateLabel(r.purchaseDate));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Expires"), 120, QStringLiteral("expires_at"), [](const Row& r) {
    return DatatableCell::twoLine(warrantyDateLabel(r.expiresAt));
  }).descFirst = true;
  addDatatableColumn<Row>(columns, QStringLiteral("Status"), 110, QStringLiteral("status"), [](const Row& r) {
    return DatatableCell::statusPill(registrationStatusInfo(r.status).label);
  });
  warrantiesAddActionsColumn(columns);
  return columns;
}

QList<AppDataTableColumn<WarrantyClaim>> warrantiesClaimColumns() {
  using Row = WarrantyClaim;
  QList<AppDataTableColumn<Row>> columns;
  addDatatableColumn<Row>(columns, QStringLiteral("Claim"), 180, QStringLiteral("claim_number"), [](const Row& c) {
    return DatatableCell::twoLine(warrantiesTrimmed(c.claimNumber, QStringLiteral("Claim")), warrantiesLine(c.productName),
                                  1, 1, false, 600);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Serial"), 140, QStringLiteral("serial_number"), [](const Row& c) {
    return DatatableCell::twoLine(warrantiesTrimmed(c.serialNumber, kWarrantiesDash));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Issue"), 260, std::nullopt, [](const Row& c) {
    return DatatableCell::twoLine(warrantiesTrimmed(c.issueDescription, kWarrantiesDash), std::nullopt, 2);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Status"), 130, QStringLiteral("status"), [](const Row& c) {
    return DatatableCell::statusPill(claimStatusInfo(c.status).label);
  });
  warrantiesAddActionsColumn(columns);
  return columns;
}

QList<AppDataTableColumn<WarrantyPolicy>> warrantiesPolicyColumns() {
  using Row = WarrantyPolicy;
  QList<AppDataTableColumn<Row>> columns;
  addDatatableColumn<Row>(columns, QStringLiteral("Name"), 220, QStringLiteral("name"), [](const Row& p) {
    // The coverage word is dereferenced only when there is one; a policy with none or an unknown
    // word gets no second line.
    const std::optional<QString> coverage =
        p.coverageType ? std::optional<QString>(warrantyWireWord(*p.coverageType)) : std::nullopt;
    return DatatableCell::twoLine(warrantiesTrimmed(p.name, QStringLiteral("Untitled")), coverage, 1, 1, false, 600);
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Duration"), 140, std::nullopt,
                          [](const Row& p) { return DatatableCell::twoLine(p.durationLabel()); });
  addDatatableColumn<Row>(columns, QStringLiteral("Default"), 100, std::nullopt, [](const Row& p) {
    return DatatableCell::twoLine(p.isDefault ? QStringLiteral("Yes") : QStringLiteral("No"));
  });
  addDatatableColumn<Row>(columns, QStringLiteral("Status"), 120, QStringLiteral("status"), [](const Row& p) {
    return DatatableCell::statusPill(policyStatusInfo(p.status).label);
  });
  warrantiesAddActionsColumn(columns);
  return columns;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

WarrantiesScreen::WarrantiesScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<WarrantiesController>())) {
  // The controller is already leased by the initialiser list, which matters because the views take
  // it from the page when the host builds them.
  setObjectName(QStringLiteral("WarrantiesScreen"));
  // Three tabs, starting at the first. Their order is shared by tabLabels(), WarrantiesTab and the
  // phone's stacked lists, so a tab added or moved must change in all of them.
  _tabs = new TabController(3, 0, this);
  connect(_tabs, &TabController::indexChanged, this, &WarrantiesScreen::_onTabIndexChanged);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host gets factories, not finished views. The `this` passed to each view is its screen
  // argument, not its Qt parent.
  _host = new ResponsiveHost([this] { return new WarrantiesPhoneView(this); },
                             [this] { return new WarrantiesTableView(this); }, this);
  column->addWidget(_host);
  QPointer<WarrantiesScreen> page(this);
  // The zero timer puts the first load off until the event loop runs again, when the page is fully
  // constructed. With the page as its context, the timer does nothing if the page is destroyed
  // before that.
  QTimer::singleShot(0, this, [page] {
    if (page) page->startFlow(page->reload(), "loading the warranty items");
  });
}

WarrantiesScreen::~WarrantiesScreen() = default;

QString WarrantiesScreen::title() {
  const QString fallback = QStringLiteral("Warranties");
  // The auth state may supply its own name for the module; without one the plain word is used.
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("warranties"), fallback) : fallback;
}

QStringList WarrantiesScreen::tabLabels() {
  return {QStringLiteral("Warranty Items"), QStringLiteral("Claims"), QStringLiteral("Policies")};
}

QString WarrantiesScreen::searchHint(WarrantiesTab tab) {
  // Registrations break out to the return after the switch, so the function also has an answer for
  // a value outside the enum. emptyText and createLabel are built the same way.
  switch (tab) {
    case WarrantiesTab::claims: return QStringLiteral("Search claims...");
    case WarrantiesTab::policies: return QStringLiteral("Search policies...");
    case WarrantiesTab::registrations: break;
  }
  return QStringLiteral("Search by code, product, or serial...");
}

QString WarrantiesScreen::emptyText(WarrantiesTab tab) {
  switch (tab) {
    case WarrantiesTab::claims: return QStringLiteral("No claims found.");
    case WarrantiesTab::policies: return QStringLiteral("No policies found.");
    case WarrantiesTab::registrations: break;
  }
  return QStringLiteral("No warranty items found.");
}

QString WarrantiesScreen::createLabel(WarrantiesTab tab) {
  switch (tab) {
    case WarrantiesTab::claims: return QStringLiteral("New Claim");
    case WarrantiesTab::policies: return QStringLiteral("New Policy");
    case WarrantiesTab::registrations: break;
  }
  return QStringLiteral("Register");
}

bool WarrantiesScreen::canCreate(WarrantiesTab tab) {
  // Registrations and claims are open to any role here. The role is looked up at each call and not
  // stored, so callers get the answer for the user signed in at that moment.
  return tab != WarrantiesTab::policies || warranty_rules::signedInCanManagePolicies();
}

void WarrantiesScreen::startFlow(QCoro::Task<void> task, const char* what) {
  // The task is taken by value and moved on, so the caller neither keeps it nor waits for it.
  // `what` travels along as the description of the flow.
  runDetached(std::move(task), QString::fromLatin1(what));
}

void WarrantiesScreen::_onTabIndexChanged(int index) {
  if (!controller()) return;
  const WarrantiesTab tab = warrantiesTabFromIndex(index);
  // The order matters. Listeners of tabSettled read the tab from the controller, so it must be
  // stored before the signal goes out. The load starts last, when the view has already switched to
  // the new tab.
  controller()->setTab(tab);
  emit tabSettled();
  startFlow(controller()->ensureLoaded(QPointer<QObject>(this), tab), "loading a warranties tab");
}

// Loads the list of the tab that is current when this runs. The first load, the refresh action, a
// retry and a finished creation all come through here.
QCoro::Task<void> WarrantiesScreen::reload() {
  if (!controller()) co_return;
  co_await controller()->loadCurrent(QPointer<QObject>(this));
}

// The text is taken by value because a coroutine's reference parameter could dangle after the
// first wait. Trimming makes a search for spaces the same as one for empty text.
QCoro::Task<void> WarrantiesScreen::search(QString text) {
  if (!controller()) co_return;
  co_await controller()->searchCurrent(QPointer<QObject>(this), text.trimmed());
}

QCoro::Task<bool> WarrantiesScreen::_pushDetails(QString segment, Id id) {
  // A record without a usable id opens nothing and reports no change, so no path with an empty
  // last part is pushed.
  if (id.isNone() || id.toText().isEmpty()) co_return false;
  const QString location = posSubPath(basePath + QLatin1Char('/') + segment, id.toText());
  const QVariant result = co_await pushPos(this, location);
  co_return warrantiesAnsweredTrue(result);
}

// Takes the tab as an argument because the user may have moved to another one while the details
// were open. The list that holds the changed record is reloaded, whichever is on show.
QCoro::Task<void> WarrantiesScreen::_reloadIfChanged(WarrantiesTab tab, bool changed) {
  if (!changed || !controller()) co_return;
  const QPointer<QObject> context(this);
  co_await controller()->reload(context, tab);
}

// Desktop opens a sidebar with the item in hand, while the phone pushes a details page that gets
// just the id. Both answer whether something changed. The item is taken by value so that it
// outlives the row it came from.
QCoro::Task<void> WarrantiesScreen::_openRegistration(WarrantyRegistration item) {
  // Set before the first wait, because the page can be destroyed while the details are open. After
  // the wait `this` may be used only if the pointer still holds, so the test comes before the
  // reload.
  QPointer<WarrantiesScreen> self{this};
  bool changed = false;
  if (kit::hasDesktopChrome(this)) {
    changed = co_await RegistrationDetailsSidebar::showForRegistration(this, std::move(item));
  } else {
    const QString segment = QStringLiteral("registrations");
    const Id id = item.id;
    changed = co_await _pushDetails(segment, id);
  }
  if (!self) co_return;
  co_await _reloadIfChanged(WarrantiesTab::registrations, changed);
}

// Follows the same course as _openRegistration, but a change reloads the claims list.
QCoro::Task<void> WarrantiesScreen::_openClaim(WarrantyClaim claim) {
  QPointer<WarrantiesScreen> self{this};
  bool changed = false;
  if (kit::hasDesktopChrome(this)) {
    changed = co_await ClaimDetailsSidebar::showForClaim(this, std::move(claim));
  } else {
    const QString segment = QStringLiteral("claims");
    const Id id = claim.id;
    changed = co_await _pushDetails(segment, id);
  }
  if (!self) co_return;
  co_await _reloadIfChanged(WarrantiesTab::claims, changed);
}

// Follows the same course as _openRegistration, but a change reloads the policies list.
QCoro::Task<void> WarrantiesScreen::_openPolicy(WarrantyPolicy policy) {
  QPointer<WarrantiesScreen> self{this};
  bool changed = false;
  if (kit::hasDesktopChrome(this)) {
    changed = co_await PolicyDetailsSidebar::showForPolicy(this, std::move(policy));
  } else {
    const QString segment = QStringLiteral("policies");
    const Id id = policy.id;
    changed = co_await _pushDetails(segment, id);
  }
  if (!self) co_return;
  co_await _reloadIfChanged(WarrantiesTab::policies, changed);
}

QCoro::Task<void> WarrantiesScreen::_openCreate() {
  QPointer<WarrantiesScreen> self{this};
  if (!controller()) co_return;
  // Read once before any wait, so the tab that was current at the click decides the whole flow,
  // even if another is chosen while a dialog is open.
  const WarrantiesTab tab = controller()->tab();
  // Asked again here because the button was shown on an earlier answer and the role may have
  // changed since.
  if (!canCreate(tab)) co_return;
  const bool desktop = kit::hasDesktopChrome(this);
  bool created = false;
  if (tab == WarrantiesTab::registrations) {
    // A warranty item starts from an order on both layouts. Closing the dialog without a choice
    // gives none and ends the flow with nothing pushed.
    const std::optional<WarrantyOrderOption> order = co_await SelectWarrantyOrderDialog::show(this);
    if (!self || !order) co_return;
    const QString orderId = order->orderId.toText();
    // Encoding keeps the id in one piece inside the query: "A&1" becomes "A%261", where a bare "&"
    // would start a new parameter.
    const QString location = basePath + QStringLiteral("/registrations/new?orderId=") +
                             QString::fromUtf8(QUrl::toPercentEncoding(orderId));
    const QVariant result = co_await pushPos(this, location);
    created = warrantiesAnsweredTrue(result);
  } else if (tab == WarrantiesTab::claims) {
    if (desktop) {
      const std::optional<WarrantyClaim> claim = co_await CreateClaimDialog::show(this);
      created = claim.has_value();
    } else {
      const QVariant result = co_await pushPos(this, basePath + QStringLiteral("/claims/create"));
      // Any valid answer that is not null counts as created, whereas the registration form above
      // must answer with a true boolean. The phone's policy page below is read the same way as
      // this one.
      created = result.isValid() && !result.isNull();
    }
  } else {
    if (desktop) {
      const std::optional<WarrantyPolicy> policy = co_await CreatePolicyDialog::show(this);
      created = policy.has_value();
    } else {
      const QVariant result = co_await pushPos(this, basePath + QStringLiteral("/policies/create"));
      created = result.isValid() && !result.isNull();
    }
  }
  // The pointer is tested before the page is touched again. A cancelled creation ends here, so the
  // list is reloaded only when there is something new to show.
  if (!self || !created) co_return;
  co_await reload();
}

// ---------------------------------------------------------------------------------------------
// Desktop

WarrantiesTableView::WarrantiesTableView(WarrantiesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("warranties_desktop_view"));
  kit::followPageBackground(this);
  auto* tabBar = new AppTabBar(screen->tabs(), WarrantiesScreen::tabLabels());
  tabBar->setObjectName(QStringLiteral("warranties_tab_bar"));
  _table = buildDatatablePage(this, {QStringLiteral("warranties"), WarrantiesScreen::title(), WarrantiesScreen::subtitle,
                                     warrantiesReload(screen), {new WarrantiesDivider(this), tabBar},
                                     QStringLiteral("Warranties")})
               .table;

  // Has to run after the table exists and before the first rebuild: it clears the table's search
  // box, and _fill wires the search object it makes.
  _resetSearch();
  if (_ctrl) {
    // The lists hold different record types, so they are cast to their common base to share one
    // loop. Three lists with four signals make twelve connections, all to the same slot. A signal
    // from a list that is not on show also leads to a rebuild, which still draws the current tab.
    for (PaginatedListControllerBase* list :
         {static_cast<PaginatedListControllerBase*>(_ctrl->registrations()),
          static_cast<PaginatedListControllerBase*>(_ctrl->claims()),
          static_cast<PaginatedListControllerBase*>(_ctrl->policies())})
      for (auto signal : {&PaginatedListControllerBase::itemsChanged, &PaginatedListControllerBase::loadingChanged,
                          &PaginatedListControllerBase::sortChanged, &PaginatedListControllerBase::errorChanged})
        connect(list, signal, this, &WarrantiesTableView::_scheduleRebuild);
  }
  // The search is reset before the rebuild, so the new props are wired to the new search and see
  // an empty box.
  connect(screen, &WarrantiesScreen::tabSettled, this, [this] {
    _resetSearch();
    rebuild();
  });
  // The first drawing is done by hand, as none of the signals above has to arrive before the view
  // is shown.
  rebuild();
}

// A new search with no wait pending over an empty box: the old one's wait goes with it.
void WarrantiesTableView::_resetSearch() {
  // The old search is deleted before the box is cleared, so it cannot react to the clearing.
  delete _search;
  _table->searchInput()->clear();
  QPointer<WarrantiesScreen> page(_screen);
  _search = new DatatablePageSearch(
      _table, timings().listSearchDebounce,
      [page](const QString& text) {
        if (page) page->startFlow(page->search(text), "searching the warranties");
      },
      [this] { _scheduleRebuild(); }, this);
}

void WarrantiesTableView::_scheduleRebuild() {
  // Joins a burst of signals into one rebuild. When loadingChanged and itemsChanged arrive
  // together, the first queues the call and the second returns here. The queued call has this view
  // as its context, so it is dropped if the view is destroyed first.
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

template <typename T>
void WarrantiesTableView::_fill(AppDataTableProps<T>& props, PaginatedListController<T>* list) {
  // The list's general state goes in first, and the lines below add to it or replace parts of it
  // for this page. Keep this call at the top, or it could overwrite them.
  fillDatatableListProps(props, *list);
  const WarrantiesTab tab = _ctrl->tab();
  props.searchHint = WarrantiesScreen::searchHint(tab);
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  _search->wire(props);
  // A report the toolbar timed before the box was emptied by a tab change is stale.
  auto changed = props.onSearchChanged;
  QPointer<AppDataTable> table(_table);
  // `changed` is a copy of the handler that wire() installed, taken before this assignment, so the
  // wrapper calls that one and not itself.
  props.onSearchChanged = [changed, table](const QString& text) {
    // If "abc" is typed and the tab then changes, the box is empty when the late report of "abc"
    // arrives. The two differ, so the new tab is not searched for the old text.
    if (table && table->searchInput()->text() == text) changed(text);
  };
  wireDatatablePaging(props, list, QPointer<QObject>(_screen.data()), QStringLiteral("warranties"));
  _table->searchInput()->setAccessibleName(props.searchHint);
  // The toolbar deletes an action it is no longer given, so the button is made again when wanted.
  if (WarrantiesScreen::canCreate(tab)) {
    if (!_createButton) {
      _createButton = warrantiesCreateButton(_screen, this);
      _createButton->setObjectName(QStringLiteral("warranties_create_button"));
      _createButton->setButtonWidth(180);
      _createButton->setButtonHeight(40);
      _createButton->setBorderRadius(14);
    }
    // The button is kept from one rebuild to the next, so its label is set each time to fit the
    // tab.
    _createButton->setLabel(WarrantiesScreen::createLabel(tab));
    props.toolbarActions = {QPointer<QWidget>(_createButton.data())};
  } else if (_createButton) {
    // Dropped here at once, so that a quick return to another tab makes a new one.
    _createButton->hide();
    // Deletion waits for the event loop because the toolbar still has the button from the last
    // build. The props for this tab carry no action, so the coming build leaves it out.
    _createButton->deleteLater();
    _createButton = nullptr;
  }
  props.emptyText = WarrantiesScreen::emptyText(tab);
  QPointer<WarrantiesScreen> page(_screen);
  props.onRetry = [page] {
    if (page) page->startFlow(page->reload(), "loading the warranties");
  };
  // The handler keeps the list it was made for, so a sort goes to the list whose columns were
  // clicked. Both pointers are weak, because the table can hold this handler after either object
  // has gone.
  QPointer<PaginatedListController<T>> held(list);
  props.onSort = [held, page](const QString& key, bool ascending) {
    if (held && page) page->startFlow(held->applySort(QPointer<QObject>(page.data()), key, ascending), "sorting the warranties");
  };
}

void WarrantiesTableView::rebuild() {
  // Cleared before anything else, even the early return, so that a signal arriving during or after
  // this call can queue the next rebuild.
  _rebuildQueued = false;
  if (!_ctrl || !_screen) return;
  QPointer<WarrantiesScreen> page(_screen);
  // Makes the one-entry context menu that the three tabs share; each passes in its own way of
  // opening the row.
  auto viewAction = [](std::function<void()> open) {
    DatatableRowAction view;
    view.label = QStringLiteral("View Details");
    view.onTap = std::move(open);
    return QList<DatatableRowAction>{view};
  };
  // The props are typed by their row, so each tab has its own case with the same steps: columns,
  // then _fill, then the row handlers, then build. The props must be complete by the time they are
  // built.
  switch (_ctrl->tab()) {
    case WarrantiesTab::registrations: {
      AppDataTableProps<WarrantyRegistration> props;
      props.columns = warrantiesRegistrationColumns();
      _fill(props, _ctrl->registrations());
      auto open = [page](const WarrantyRegistration& item) {
        if (page) page->startFlow(page->_openRegistration(item), "opening a warranty item");
      };
      props.onRowTap = open;
      props.rowContextMenuItems = [open, viewAction](const WarrantyRegistration& item) {
        // The item is copied into the menu entry because the entry may be tapped later, when a
        // reload could already have replaced the row behind the reference.
        return viewAction([open, item] { open(item); });
      };
      _table->build(props);
      break;
    }
    case WarrantiesTab::claims: {
      AppDataTableProps<WarrantyClaim> props;
      props.columns = warrantiesClaimColumns();
      _fill(props, _ctrl->claims());
      // The claim is passed on by value to the coroutine, so the opened details do not depend on
      // the row staying in the list.
      auto open = [page](const WarrantyClaim& claim) {
        if (page) page->startFlow(page->_openClaim(claim), "opening a warranty claim");
      };
      props.onRowTap = open;
      props.rowContextMenuItems = [open, viewAction](const WarrantyClaim& claim) {
        return viewAction([open, claim] { open(claim); });
      };
      _table->build(props);
      break;
    }
    case WarrantiesTab::policies: {
      AppDataTableProps<WarrantyPolicy> props;
      props.columns = warrantiesPolicyColumns();
      _fill(props, _ctrl->policies());
      auto open = [page](const WarrantyPolicy& policy) {
        if (page) page->startFlow(page->_openPolicy(policy), "opening a warranty policy");
      };
      props.onRowTap = open;
      props.rowContextMenuItems = [open, viewAction](const WarrantyPolicy& policy) {
        return viewAction([open, policy] { open(policy); });
      };
      // The table gets a fresh set of props on each rebuild, so no handler of the tab shown before
      // is carried over in them.
      _table->build(props);
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Phone

WarrantiesPhoneView::WarrantiesPhoneView(WarrantiesScreen* screen, QWidget* parent) : QWidget(parent), _screen(screen) {
  setObjectName(QStringLiteral("warranties_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<WarrantiesScreen> page(screen);
  WarrantiesController* ctrl = screen->controller();

  // One title and one search button serve all three tabs. _showTab makes a new search for the tab
  // and attaches it to these two.
  _searchTitle = new ListSearchTitle(new AppBarTitle(WarrantiesScreen::title(), WarrantiesScreen::subtitle),
                                     QStringLiteral("warranties_search_field"), QStringLiteral("warranties_search_clear"));
  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("warranties_search_button"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_searchTitle, {_searchButton, zelka}, primary);
  bar->setObjectName(QStringLiteral("warranties_app_bar"));

  auto* tabBar = new AppTabBar(screen->tabs(), WarrantiesScreen::tabLabels());
  tabBar->setObjectName(QStringLiteral("warranties_tab_bar"));

  _lists = new QStackedWidget(this);
  if (ctrl) {
    // The three lists are all created up front and stay alive, so a tab change just turns the
    // stack to another one.
    auto* items = PaginatedCardList::create<WarrantyRegistration>(
        ctrl->registrations(), &WarrantyRegistrationCard::data, WarrantiesScreen::emptyText(WarrantiesTab::registrations),
        _lists);
    items->setObjectName(QStringLiteral("warranties_registrations_list"));
    items->setTitle(QStringLiteral("Warranty registrations"));
    // The cast is unchecked, so its record type must stay the same as the one given to create()
    // above. The same holds for the claims and policies below.
    auto* itemModel = static_cast<CardListModel<WarrantyRegistration>*>(items->model());
    connect(items, &PaginatedCardList::rowTapped, this, [itemModel, page](int row) {
      const WarrantyRegistration* item = itemModel->itemAt(row);
      // The row is looked up at the tap and may give no item. It is copied into the coroutine's
      // parameter as the flow starts, so the pointer into the model is not used after that.
      if (item && page) page->startFlow(page->_openRegistration(*item), "opening a warranty item");
    });
    auto* claims = PaginatedCardList::create<WarrantyClaim>(
        ctrl->claims(), &WarrantyClaimCard::data, WarrantiesScreen::emptyText(WarrantiesTab::claims), _lists);
    claims->setObjectName(QStringLiteral("warranties_claims_list"));
    claims->setTitle(QStringLiteral("Warranty claims"));
    auto* claimModel = static_cast<CardListModel<WarrantyClaim>*>(claims->model());
    connect(claims, &PaginatedCardList::rowTapped, this, [claimModel, page](int row) {
      const WarrantyClaim* claim = claimModel->itemAt(row);
      if (claim && page) page->startFlow(page->_openClaim(*claim), "opening a warranty claim");
    });
    auto* policies = PaginatedCardList::create<WarrantyPolicy>(
        ctrl->policies(), &WarrantyPolicyCard::data, WarrantiesScreen::emptyText(WarrantiesTab::policies), _lists);
    policies->setObjectName(QStringLiteral("warranties_policies_list"));
    policies->setTitle(QStringLiteral("Warranty policies"));
    auto* policyModel = static_cast<CardListModel<WarrantyPolicy>*>(policies->model());
    connect(policies, &PaginatedCardList::rowTapped, this, [policyModel, page](int row) {
      const WarrantyPolicy* policy = policyModel->itemAt(row);
      if (policy && page) page->startFlow(page->_openPolicy(*policy), "opening a warranty policy");
    });
    // The order of these three calls sets the stack index, and the view picks a list by int(tab).
    // It must follow the order of WarrantiesTab.
    _lists->addWidget(items);
    _lists->addWidget(claims);
    _lists->addWidget(policies);
  }

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(tabBar);
  // The stretch of 1 gives the lists all the height that the two bars leave.
  column->addWidget(_lists, 1);

  // The button is a child of the view but is not in the layout, so it floats over the lists and
  // has to be placed by hand.
  _fab = warrantiesCreateButton(screen, this);
  _fab->setObjectName(QStringLiteral("warranties_create_fab"));
  _fab->setBorderRadius(16);
  _fab->setButtonHeight(48);
  _fab->setElevation(3);

  connect(screen, &WarrantiesScreen::tabSettled, this, &WarrantiesPhoneView::_showTab);
  // Called once by hand because no tab change has been announced yet. It must come last, as it
  // uses the lists, the search title and the button.
  _showTab();
}

PaginatedCardList* WarrantiesPhoneView::list(WarrantiesTab tab) const {
  // Gives null when the stack has no widget at that index, as when the page had no controller and
  // no lists were made.
  return qobject_cast<PaginatedCardList*>(_lists->widget(int(tab)));
}

// The tab's cards, create label and search; a new search starts closed with an empty text.
void WarrantiesPhoneView::_showTab() {
  if (!_screen || !_screen->controller()) return;
  const WarrantiesTab tab = _screen->controller()->tab();
  _lists->setCurrentIndex(int(tab));
  // The old search goes before the new one is made, as both would work on the same title and
  // button.
  delete _phoneSearch;
  QPointer<WarrantiesScreen> page(_screen);
  _phoneSearch = new PhoneListSearch(
      this, WarrantiesScreen::searchHint(tab),
      [page](QString keyword) -> QCoro::Task<void> {
        // Not a coroutine: hands back the page's search.
        if (!page) return []() -> QCoro::Task<void> { co_return; }();
        // search() trims the text and uses the tab that is current when it runs, so the keyword is
        // all that is passed.
        return page->search(std::move(keyword));
      },
      QStringLiteral("searching the warranties"));
  _phoneSearch->attach(_searchTitle, _searchButton);
  _searchTitle->field()->setAccessibleName(WarrantiesScreen::searchHint(tab));
  // The button is labelled before it is placed, because the new text can change the size that the
  // placing reads.
  _fab->setLabel(WarrantiesScreen::createLabel(tab));
  _fab->setVisible(WarrantiesScreen::canCreate(tab));
  _placeFloatingButton();
}

void WarrantiesPhoneView::_placeFloatingButton() {
  const QSize hint = _fab->sizeHint();
  // Keeps 16 px free at the right and bottom. In a view of 400 by 700 with a button of 140 by 48,
  // the corner is at x = 400 - 16 - 140 = 244 and y = 700 - 16 - 48 = 636.
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  // Brings the button to the front of its siblings, so the lists do not cover it.
  _fab->raise();
}

void WarrantiesPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout moves the button, so each change of size has to place it again or it would stay at
  // the old corner.
  _placeFloatingButton();
}

}  // namespace tavoro
