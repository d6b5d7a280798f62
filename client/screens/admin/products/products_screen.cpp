/*
 * Runs the products list page: one widget starts the loading and carries out the flows that leave
 * the list, while a phone view draws the controller's state and turns taps into calls on either.
 * Redrawing goes through signals: a tap changes the controller or a flag on the page, their
 * signals reach the `_sync` methods, and these rebuild the bar, tabs, chips and floating buttons
 * from the current values. Search mode and the open menu are kept on the page, so a new phone view
 * picks them up from the sync calls that end its constructor. The flows are coroutines, so they
 * hold a QPointer to their own widget and test it after a wait before using members.
 */
#include "screens/admin/products/products_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "screens/admin/products/product_entry_sheet.h"
#include "screens/admin/products/product_page_result.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "screens/admin/products/scan_document/product_scan_screen.h"
#include "screens/admin/products/widgets/product_catalog_card.h"
#include "screens/admin/products/widgets/products_data_table.h"
#include "screens/admin/products/widgets/products_filter_sheet.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/services/session_api.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/responsive_host.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Constructed during static initialization with a factory for the page. The factory ignores its
// route argument, so nothing from the route reaches the page here.
const PageRegistration kProductsPage(QStringLiteral("ProductsScreen"), [](const PageRoute&, QWidget* parent) -> QWidget* {
  return new ProductsScreen(parent);
});

const QString kProductsBase = QStringLiteral("/pos/products");

// Without an auth state the role is passed on as nullopt, and the shared rule decides for that
// case too.
bool productsUserCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

// Zero without an auth state. The caller tests for more than one, so 0 and 1 both lead to the
// plain "Add Product" button.
int productsAccessibleStoreCount() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->accessibleStoreCount() : 0;
}

// Read once, when the phone view builds its app bar; no sync method updates the title later.
QString productsPageTitle() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("products"), QStringLiteral("Products")) : QStringLiteral("Products");
}

// The position of the selected category among the lookups, none when none is selected or none
// matches.
std::optional<int> productsSelectedCategoryPosition(const ProductsController& ctrl) {
  if (ctrl.selectedCategoryId().isNone()) return std::nullopt;
  const auto& categories = ctrl.categories();
  // The position is zero-based among the categories and does not count the leading tab that stands
  // for no category.
  for (int i = 0; i < categories.size(); ++i)
    if (categories.at(i).id == ctrl.selectedCategoryId()) return i;
  return std::nullopt;
}

// A category without a name keeps its place as an empty entry. Dropping it would shift the names
// after it, and the tab handler would then select the wrong category.
QList<std::optional<QString>> productsCategoryNames(const ProductsController& ctrl) {
  QList<std::optional<QString>> names;
  for (const auto& category : ctrl.categories()) names << category.name;
  return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The page

ProductsScreen::ProductsScreen(QWidget* parent)
    : QWidget(parent), _lease(Locator::instance().lease(std::make_unique<ProductsController>())) {
  setObjectName(QStringLiteral("products_screen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The phone view reads `controller()` in its constructor, so the lease has to be taken in the
  // initializer list, before a factory can run.
  _host = new ResponsiveHost([this] { return new ProductsPhoneView(this); },
                             [this] { return new ProductsDataTable(this); }, this);
  column->addWidget(_host);
  // The first load starts after the first frame, while the page is still there.
  QPointer<ProductsScreen> self(this);
  // With the page as the timer's context, the call is dropped if the page is destroyed before the
  // event loop gets to it.
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->controller()) return;
    runDetached(self->controller()->init(QPointer<QObject>(self.data())), QStringLiteral("loading the products list"));
  });
}

// Members are destroyed before the QWidget base deletes the child widgets, so the lease is
// released while the phone view may still exist. The view therefore keeps QPointers and tests
// them.
ProductsScreen::~ProductsScreen() = default;

bool ProductsScreen::_isDraft(const Product& product) { return productIsDraft(product); }

void ProductsScreen::setSearchMode(bool on) {
  if (_searchMode == on) return;
  // The flag is stored before the signal because `_syncSearch` reads it back through
  // `isSearchMode()`.
  _searchMode = on;
  emit searchModeChanged(on);
}

void ProductsScreen::setActionMenuOpen(bool open) {
  // The add and copy flows close the menu without asking whether it is open; this test makes that
  // a no-op when it is not.
  if (_actionMenuOpen == open) return;
  _actionMenuOpen = open;
  emit actionMenuChanged(open);
}

// QCoro tasks start eagerly, so a flow has already run up to its first suspension when it arrives
// here.
void ProductsScreen::startFlow(QCoro::Task<void> task, const char* what) {
  runDetached(std::move(task), QString::fromLatin1(what));
}

// The product is taken by value because the caller passes an element of the controller's list,
// which may change while this coroutine waits. The copy lives in the coroutine frame.
QCoro::Task<void> ProductsScreen::_openProduct(Product product) {
  QPointer<ProductsScreen> self{this};
  if (_isDraft(product)) {
    co_await _continueDraftProduct(std::move(product));
    co_return;
  }
  const QString location = posSubPath(kProductsBase, product.id.toText(), {{QStringLiteral("name"), product.name}});
  const QVariant result = co_await pushPos(this, location);
  if (!self || !controller()) co_return;
  // A result without a product leaves the list as it is, with no reload.
  if (const std::optional<Product> changed = productFromPageResult(result)) controller()->upsertProduct(*changed);
}

QCoro::Task<void> ProductsScreen::_continueDraftProduct(Product product) {
  QPointer<ProductsScreen> self{this};
  const QString location = posSubPath(kProductsBase, QStringLiteral("add"),
                                      {{QStringLiteral("id"), product.id.toText()}, {QStringLiteral("name"), product.name}});
  const QVariant result = co_await pushPos(this, location);
  if (!self || !controller()) co_return;
  // A returned product is enough to update the list, so this path skips the reload.
  if (const std::optional<Product> changed = productFromPageResult(result)) {
    controller()->upsertProduct(*changed);
    co_return;
  }
  // Reloads with the filters now in force. The pending product is applied afterwards, since one
  // put in before the reload could be overwritten by the server's answer.
  co_await controller()->load(QPointer<QObject>(this), controller()->apiFilters(), true);
  if (!self || !controller()) co_return;
  controller()->applyPendingListProduct();
}

QCoro::Task<void> ProductsScreen::_openAddProduct() {
  QPointer<ProductsScreen> self{this};
  // This still runs inside the press of the menu's own button, before the first wait, which is why
  // `_syncFloating` must not delete the menu at once.
  setActionMenuOpen(false);
  const std::optional<ProductEntryMode> mode = co_await ProductEntrySheet::show(this);
  // An empty mode means no entry way was chosen, and the flow ends without touching the list.
  if (!self || !mode) co_return;
  if (*mode == ProductEntryMode::scanDocument) {
    co_await _openScanDocument();
    co_return;
  }
  const QVariant result = co_await pushPos(this, kProductsBase + QStringLiteral("/add"));
  if (!self || !controller()) co_return;
  // Reloads whatever the wizard returned, even nothing, unlike the draft flow. The returned
  // product is upserted after that, so it ends up in the fresh list.
  co_await controller()->load(QPointer<QObject>(this), controller()->apiFilters(), true);
  if (!self || !controller()) co_return;
  if (const std::optional<Product> created = productFromPageResult(result)) {
    controller()->upsertProduct(*created);
  } else {
    controller()->applyPendingListProduct();
  }
}

QCoro::Task<void> ProductsScreen::_openScanDocument() {
  QPointer<ProductsScreen> self{this};
  bool created = false;
  // The layout is judged once, at the start; resizing the window during the flow does not change
  // the path taken.
  if (AppLayout::useDesktopChrome(AppLayout::viewSize(this))) {
    const std::optional<ScannedDocument> document = co_await ProductScanScreen::showDialog(this);
    // The page is tested here already, before `this` is handed on as the parent of the review
    // page.
    if (!self || !document) co_return;
    created = co_await ProductScanReviewScreen::pushPage(this, *document);
  } else {
    created = co_await ProductScanScreen::pushPage(this);
  }
  // Both paths report just a bool, so there is no product to upsert and a reload is the way to
  // show the new ones.
  if (!self || !controller() || !created) co_return;
  co_await controller()->load(QPointer<QObject>(this), controller()->apiFilters(), true);
}

QCoro::Task<void> ProductsScreen::_openCopyProducts() {
  QPointer<ProductsScreen> self{this};
  setActionMenuOpen(false);
  const QVariant result = co_await pushPos(this, kProductsBase + QStringLiteral("/copy"));
  // Any result other than true, such as leaving the copy page early, skips the refresh.
  if (!self || !controller() || !pageResultIsTrue(result)) co_return;
  co_await controller()->refreshAll(QPointer<QObject>(this));
}

// ---------------------------------------------------------------------------------------------
// The phone presentation

ProductsPhoneView::ProductsPhoneView(ProductsScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("products_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  // The order of insertion matters: the title becomes index 0 and the search field index 1, and
  // `_syncSearch` switches by these numbers.
  _titleStack = new QStackedWidget();
  auto* title = new AppBarTitle(productsPageTitle(), QStringLiteral("Catalog and product details"));
  title->setObjectName(QStringLiteral("products_title"));
  _titleStack->addWidget(title);
  _searchField = new QLineEdit();
  _searchField->setObjectName(QStringLiteral("products_search_field"));
  // Typing happens on the separate search page. This field shows the current text, and a tap on it
  // is caught by the event filter.
  _searchField->setReadOnly(true);
  _searchField->setFixedHeight(40);
  _searchField->setPlaceholderText(QStringLiteral("Search products..."));
  _searchField->setAccessibleName(QStringLiteral("Search products"));
  _searchField->setCursor(Qt::PointingHandCursor);
  _searchField->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()), QLineEdit::LeadingPosition);
  _clearAction = _searchField->addAction(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()),
                                         QLineEdit::TrailingPosition);
  _clearAction->setObjectName(QStringLiteral("products_search_clear"));
  _clearAction->setToolTip(QStringLiteral("Clear"));
  connect(_clearAction, &QAction::triggered, this, [this] { _leaveSearch(); });
  // The clear icon is a child button of the line edit, so its taps trigger `_clearAction` and do
  // not pass through this filter.
  _searchField->installEventFilter(this);
  _titleStack->addWidget(_searchField);

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("products_search_button"));
  _searchButton->setAccessibleName(QStringLiteral("Search products"));
  _searchButton->setToolTip(QStringLiteral("Search"));
  connect(_searchButton, &QToolButton::clicked, this, [this] { _toggleSearch(); });

  _filterButton = new AppFilterIconButton(
      [this] {
        if (_ctrl) ProductsFilterSheet::open(this, _ctrl);
      },
      primary, false, QStringLiteral("Filter"));
  _filterButton->setObjectName(QStringLiteral("products_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("Filter"));

  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's refresh.
        if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
        return _ctrl->refreshAll(QPointer<QObject>(_screen.data()));
      },
      primary);
  refresh->setObjectName(QStringLiteral("products_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_titleStack, {_searchButton, _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("products_app_bar"));

  CategoryTabBarOptions tabOptions;
  tabOptions.indicatorColor = primary;
  tabOptions.selectedColor = primary;
  tabOptions.unselectedColor = ColorsConfig::dynamicTextSecondary();
  tabOptions.dividerColor = ColorsConfig::dynamicBorder();
  _tabs = new CategoryTabBar({}, 0, tabOptions, [this](int index) {
    if (!_ctrl) return;
    const auto& categories = _ctrl->categories();
    // Tab 0 stands for no category and sends an empty id, so the tabs are one ahead of the
    // categories: tab 3 selects `categories.at(2)`. An index beyond the current categories is
    // ignored.
    if (index <= 0) _ctrl->selectCategory(Id());
    else if (index - 1 < categories.size()) _ctrl->selectCategory(categories.at(index - 1).id);
  });
  _tabs->setObjectName(QStringLiteral("products_category_tabs"));

  _chips = new ActiveFiltersBar({}, [this] {
    if (_ctrl) _ctrl->clearSheetFilters();
  });
  _chips->setObjectName(QStringLiteral("products_active_filters"));

  _list = new CardListView();
  _list->setObjectName(QStringLiteral("products_card_list"));
  _list->setAccessibleName(QStringLiteral("Products"));
  _list->setLoadMoreDistance(200);
  _list->setEmptyMessage(QStringLiteral("No products found"));
  QList<CatalogListItemCardData> skeletons;
  for (int i = 0; i < 3; ++i) skeletons << productCatalogSkeletonCardData();
  _list->setSkeletonCards(skeletons);
  _model = new ProductCatalogListModel(_ctrl, screen, _list, this);
  _list->setListModel(_model);
  connect(_list, &CardListView::refreshRequested, this, [this] {
    if (_ctrl) runDetached(_ctrl->refreshAll(QPointer<QObject>(_screen.data())), QStringLiteral("refreshing the products list"));
  });
  connect(_list, &CardListView::rowTapped, this, [this](int row) {
    // The row comes from the view, and `at()` requires a valid index, so it is checked against the
    // items as they are now.
    if (!_ctrl || !_screen || row < 0 || row >= _ctrl->items().size()) return;
    _screen->startFlow(_screen->_openProduct(_ctrl->items().at(row)), "opening a product");
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_tabs);
  column->addWidget(_chips);
  column->addWidget(_list, 1);

  if (_ctrl) {
    // The tabs take their names from the lookups and the brand chip shows a name too, so both are
    // redrawn.
    connect(_ctrl, &ProductsController::lookupsChanged, this, [this] {
      _syncTabs();
      _syncFilters();
    });
    connect(_ctrl, &ProductsController::filtersChanged, this, [this] {
      _syncTabs();
      _syncFilters();
    });
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, &ProductsPhoneView::_syncFilters);
    connect(_ctrl, &ProductsController::searchChanged, this, &ProductsPhoneView::_syncSearch);
  }
  connect(screen, &ProductsScreen::searchModeChanged, this, &ProductsPhoneView::_syncSearch);
  connect(screen, &ProductsScreen::actionMenuChanged, this, &ProductsPhoneView::_syncFloating);
  // A change of role or of the number of stores can add, remove or relabel the floating button.
  if (auto* auth = Locator::instance().find<AuthState>()) connect(auth, &AuthState::changed, this, &ProductsPhoneView::_syncFloating);
  // Signals sent before the connections above were made are lost, so the current state is drawn
  // once by hand.
  _syncSearch();
  _syncTabs();
  _syncFilters();
  _syncFloating();
}

void ProductsPhoneView::_toggleSearch() {
  if (_screen && _screen->isSearchMode()) {
    _leaveSearch();
    return;
  }
  runDetached(_openSearch(), QStringLiteral("opening the products search"));
}

void ProductsPhoneView::_leaveSearch() {
  if (!_screen || !_ctrl) return;
  // The mode goes off before the request starts, so the title returns without waiting for the
  // list.
  _screen->setSearchMode(false);
  runDetached(_ctrl->clearSearch(QPointer<QObject>(_screen.data())), QStringLiteral("clearing the products search"));
}

QCoro::Task<void> ProductsPhoneView::_openSearch() {
  QPointer<ProductsPhoneView> self{this};
  // A second tap while the search page is open would open another one. The flag is set before the
  // first wait, so that tap already finds it.
  if (_searchPageShown || !_ctrl) co_return;
  _searchPageShown = true;
  // The suggestion callback belongs to the search page's options and may run when this page has
  // gone, so it captures weak pointers instead of `this`.
  QPointer<ProductsController> ctrl = _ctrl;
  QPointer<QObject> context(_screen.data());
  KeywordSearchOptions options;
  options.historyStorage = KeywordSearchHistorySource{ProductsController::storeId()};
  options.fetchSuggestions = [ctrl, context](QString query) -> QCoro::Task<QStringList> {
    // Not a coroutine: hands back the controller's request.
    if (!ctrl) return []() -> QCoro::Task<QStringList> { co_return QStringList(); }();
    return ctrl->fetchSuggestions(context, std::move(query));
  };
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(
      this, QStringLiteral("Search products"), QStringLiteral("Search products..."), ctrl->searchKeyword(), std::move(options));
  if (!self) co_return;
  // Cleared before the keyword is examined. If it were cleared later, dismissing the page without
  // a keyword would block the search from opening again.
  _searchPageShown = false;
  if (!keyword || !_screen || !_ctrl) co_return;
  // No keyword leaves the mode as it was, but an empty string counts as an answer and is
  // submitted. The mode is set first, so the field shows while the request is still running.
  _screen->setSearchMode(true);
  co_await _ctrl->submitSearch(QPointer<QObject>(_screen.data()), *keyword);
}

void ProductsPhoneView::_syncSearch() {
  const bool searching = _screen && _screen->isSearchMode();
  _titleStack->setCurrentIndex(searching ? 1 : 0);
  _searchButton->setIconKind(searching ? AppIcon::close : AppIcon::search);
  _searchButton->setToolTip(searching ? QStringLiteral("Close search") : QStringLiteral("Search"));
  const QString text = _ctrl ? _ctrl->searchText() : QString();
  _searchField->setText(text);
  // The field shows `searchText()`, but the clear icon depends on `searchKeyword()`; a keyword of
  // nothing but spaces hides it.
  _clearAction->setVisible(_ctrl && !_ctrl->searchKeyword().trimmed().isEmpty());
}

void ProductsPhoneView::_syncTabs() {
  if (!_ctrl) return;
  const QList<std::optional<QString>> names = productsCategoryNames(*_ctrl);
  _tabs->setVisible(!names.isEmpty());
  // With no categories the bar is hidden and keeps its earlier labels, which are replaced before
  // use once names arrive.
  if (names.isEmpty()) return;
  _tabs->setParameters(productCategoryTabLabels(names),
                       productCategoryTabIndex(productsSelectedCategoryPosition(*_ctrl), int(names.size())));
}

void ProductsPhoneView::_syncFilters() {
  if (!_ctrl) return;
  const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
  // A sort lights the filter button as well, even with no sheet filter set.
  _filterButton->setActive(_ctrl->hasActiveSheetFilters() || sort.isActive());
  QList<ActiveFilter> chips;
  QPointer<ProductsController> ctrl = _ctrl;
  QPointer<QObject> context(_screen.data());
  // Chips appear in a fixed order: sort, status, brand. Removing the sort starts a task and needs
  // the context; the other two are plain calls on the controller.
  chips += activeSortChips(
      [ctrl, context] {
        if (ctrl) runDetached(ctrl->clearSort(context), QStringLiteral("clearing the products sort"));
      },
      productSortOptions(), sort);
  if (_ctrl->selectedStatus()) {
    chips << ActiveFilter{QStringLiteral("Status: ") + *_ctrl->selectedStatus(), [ctrl] {
                            if (ctrl) ctrl->selectStatus(std::nullopt);
                          }};
  }
  // The chip needs the brand's name, not its id, so it appears once the controller can supply one.
  if (const std::optional<QString> brand = _ctrl->selectedBrandName()) {
    chips << ActiveFilter{QStringLiteral("Brand: ") + *brand, [ctrl] {
                            if (ctrl) ctrl->selectBrand(Id());
                          }};
  }
  _chips->setFilters(chips);
  _chips->setVisible(!chips.isEmpty());
}

void ProductsPhoneView::_syncFloating() {
  const bool manage = productsUserCanManage();
  // The button is set to 48 high and sits 16 above the bottom edge, so it covers the lowest 64. A
  // padding of 88 lets the last card scroll 24 clear of it.
  _list->setBottomPadding(manage ? 88 : 8);
  if (!manage) {
    // The pointers are reset because `_placeFloating` and the accessors treat null as "no button".
    delete _fab;
    _fab = nullptr;
    delete _menu;
    _menu = nullptr;
    return;
  }
  const bool several = productsAccessibleStoreCount() > 1;
  // The flag alone is not enough: if the user drops to one store while the menu is open, `open`
  // turns false and the menu is removed below.
  const bool open = several && _screen && _screen->isActionMenuOpen();
  // Created once and then reused; later calls just change its label, icon and press handler.
  if (!_fab) {
    _fab = new PrimaryButton(QString(), {}, this);
    _fab->setObjectName(QStringLiteral("products_fab"));
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
  }
  if (several) {
    _fab->setLabel(QStringLiteral("Actions"));
    _fab->setLeadingIcon(open ? AppIcon::close : AppIcon::autoAwesome);
    _fab->setOnPressed([this] {
      // The press flips the page's flag and nothing else; `actionMenuChanged` then leads back to
      // this method, which builds or removes the menu.
      if (_screen) _screen->setActionMenuOpen(!_screen->isActionMenuOpen());
    });
  } else {
    _fab->setLabel(QStringLiteral("Add Product"));
    _fab->setLeadingIcon(AppIcon::add);
    _fab->setOnPressed([this] {
      if (_screen) _screen->startFlow(_screen->_openAddProduct(), "adding a product");
    });
  }
  if (open && !_menu) {
    _menu = new QWidget(this);
    _menu->setObjectName(QStringLiteral("products_action_menu"));
    auto* menuColumn = new QVBoxLayout(_menu);
    menuColumn->setContentsMargins(0, 0, 0, 0);
    menuColumn->setSpacing(8);
    auto* add = new PrimaryButton(QStringLiteral("Add Product"), [this] {
      if (_screen) _screen->startFlow(_screen->_openAddProduct(), "adding a product");
    }, _menu);
    add->setObjectName(QStringLiteral("products_action_add"));
    add->setLeadingIcon(AppIcon::add);
    auto* copy = new PrimaryButton(QStringLiteral("Copy Products"), [this] {
      if (_screen) _screen->startFlow(_screen->_openCopyProducts(), "copying products");
    }, _menu);
    copy->setObjectName(QStringLiteral("products_action_copy"));
    copy->setLeadingIcon(AppIcon::copy);
    menuColumn->addWidget(add, 0, Qt::AlignRight);
    menuColumn->addWidget(copy, 0, Qt::AlignRight);
    // A child created after its parent is already visible stays hidden until it is shown
    // explicitly.
    _menu->show();
  } else if (!open && _menu) {
    // Deletion is deferred because this can run inside a press handler of one of the menu's own
    // buttons. The pointer is cleared at once, so reopening builds a new menu.
    _menu->deleteLater();
    _menu = nullptr;
  }
  _fab->show();
  // Placed last, since a new label changes the button's size hint and so its left edge.
  _placeFloating();
}

void ProductsPhoneView::_placeFloating() {
  if (!_fab) return;
  const QSize hint = _fab->sizeHint();
  // Anchored 16 from the right and bottom edges. In a 400 by 800 view a 120 by 48 button gets left
  // 400 - 16 - 120 = 264 and top 800 - 16 - 48 = 736.
  const QRect fab(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  _fab->setGeometry(fab);
  // The button overlaps the card list, its sibling, so it has to be raised to stay visible.
  _fab->raise();
  if (_menu) {
    const QSize menuHint = _menu->sizeHint();
    // Shares the button's right margin and ends 12 above it. With the button's top at 736, a menu
    // 160 by 104 gets left 224 and top 736 - 12 - 104 = 620.
    _menu->setGeometry(width() - 16 - menuHint.width(), fab.top() - 12 - menuHint.height(), menuHint.width(),
                       menuHint.height());
    _menu->raise();
  }
}

void ProductsPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The button and menu are outside the column layout, so nothing else moves them when the view
  // changes size.
  _placeFloating();
}

bool ProductsPhoneView::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the read-only field opens the search page again.
  if (watched == _searchField && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    runDetached(_openSearch(), QStringLiteral("opening the products search"));
    // The release is consumed here; other mouse buttons and events go on to the field as usual.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
