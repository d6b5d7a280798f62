#include "screens/admin/supplies/widgets/supplies_phone_view.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/shared/card_list_view.h"
#include "screens/admin/supplies/supplies_controller.h"
#include "screens/admin/supplies/supplies_screen.h"
#include "screens/admin/supplies/supplies_util.h"
#include "screens/admin/supplies/widgets/supplies_filter_sheet.h"
#include "screens/admin/supplies/widgets/supplies_phone_list.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro::supplies {

namespace {

const QString kSuppliesSearchHint = QStringLiteral("Search supplies...");

// The chips of the chosen filters, in their order (the sort chip goes before them).
QList<ActiveFilter> suppliesPhoneFilterChips(SuppliesController* ctrl) {
  QList<ActiveFilter> chips;
  QPointer<SuppliesController> c(ctrl);
  if (ctrl->selectedStatus) {
    chips << ActiveFilter{QStringLiteral("Status: ") + *ctrl->selectedStatus, [c] {
                            if (c) c->selectStatus();
                          }};
  }
  if (const std::optional<QString> availability = ctrl->selectedAvailabilityLabel()) {
    chips << ActiveFilter{QStringLiteral("Availability: ") + *availability, [c] {
                            if (c) c->selectAvailability();
                          }};
  }
  if (!ctrl->selectedCategoryId.isNone()) {
    chips << ActiveFilter{QStringLiteral("Category: ") + ctrl->selectedCategoryName(), [c] {
                            if (c) c->selectCategory();
                          }};
  }
  if (!ctrl->selectedBrandId.isNone()) {
    chips << ActiveFilter{QStringLiteral("Brand: ") + ctrl->selectedBrandName(), [c] {
                            if (c) c->selectBrand();
                          }};
  }
  return chips;
}

}  // namespace

SuppliesPhoneView::SuppliesPhoneView(SuppliesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("supplies_phone_view"));
  followProductsPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  // App bar ---------------------------------------------------------------------------------------
  auto* title = new AppBarTitle(SuppliesScreen::title(), QStringLiteral("Consumable stock and movements"));
  title->setObjectName(QStringLiteral("supplies_title"));
  _titleStack = new ListSearchTitle(title, QStringLiteral("supplies_search_field"),
                                    QStringLiteral("supplies_search_clear"));
  _searchField = _titleStack->field();
  connect(_titleStack, &ListSearchTitle::clearTriggered, this, [this] { _leaveSearch(); });
  // A tap on the read-only bar opens the search page again.
  connect(_titleStack, &ListSearchTitle::fieldTapped, this,
          [this] { runDetached(_openSearch(), QStringLiteral("opening the supplies search")); });

  _searchButton = new CompactIconButton(AppIcon::search);
  _searchButton->setObjectName(QStringLiteral("list_search_button"));
  _searchButton->setAccessibleName(QStringLiteral("list_search_button"));
  connect(_searchButton, &QToolButton::clicked, this, [this] { _toggleSearch(); });

  _filterButton = new AppFilterIconButton([this] { _openFilterSheet(); }, primary, false, QStringLiteral("Filter"));
  _filterButton->setObjectName(QStringLiteral("supplies_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("supplies_filter_button"));

  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's reload.
        if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
        return _ctrl->refresh();
      },
      primary);
  refresh->setObjectName(QStringLiteral("supplies_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* bar = new AppBar(_titleStack, {_searchButton, _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("supplies_app_bar"));

  // Chips -----------------------------------------------------------------------------------------
  _chips = new ActiveFiltersBar({}, [this] {
    if (_ctrl) _ctrl->clearFilters();
  });
  _chips->setObjectName(QStringLiteral("supplies_active_filters"));
  _chips->setAutoFillBackground(true);
  QPalette chipsPalette = _chips->palette();
  chipsPalette.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  _chips->setPalette(chipsPalette);

  // List and rail ---------------------------------------------------------------------------------
  _list = new CardListView();
  _list->setObjectName(QStringLiteral("supplies_card_list"));
  _list->setLoadMoreDistance(200);
  // Every supply card has room for a two-line title: one height for all, so a page appended to a
  // long list is laid out without asking each row for its size.
  _list->setUniformItemSizes(true);
  _list->setEmptyIcon(AppIcon::inventory2);
  const CatalogListItemCardData sample = SuppliesVariantCard::dataFor(SuppliesVariantCard::skeletonVariant());
  _list->setSkeletonCards(QList<CatalogListItemCardData>(skeletonCardCount, sample));
  _model = new SuppliesPhoneListModel(_ctrl, screen, _list, this);
  _list->setListModel(_model);
  connect(_list, &CardListView::refreshRequested, this, [this] {
    if (_ctrl) runDetached(_ctrl->refresh(), QStringLiteral("refreshing the supplies"));
  });
  connect(_list, &CardListView::rowTapped, this, &SuppliesPhoneView::_openRow);
  connect(_list, &CardListView::zoneTapped, this, &SuppliesPhoneView::_openRowZone);

  _rail = new AlphabetRail();
  _rail->setObjectName(QStringLiteral("supplies_alphabet_rail"));
  _rail->setOnSelect([this](const QString& letter) {
    if (!_ctrl || !_screen) return;
    // The bar opens so that the "Letter: " hint shows.
    _screen->setSearchOpen(true);
    _ctrl->selectLetter(letter);
  });

  auto* listRow = new QHBoxLayout();
  listRow->setContentsMargins(0, 0, 0, 0);
  listRow->setSpacing(0);
  listRow->addWidget(_list, 1);
  listRow->addWidget(_rail);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_chips);
  column->addLayout(listRow, 1);

  if (_ctrl) {
    for (auto signal : {&SuppliesController::filtersChanged, &SuppliesController::lookupsChanged})
      connect(_ctrl, signal, this, [this] {
        _syncButtons();
        _syncChips();
      });
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, [this] {
      _syncButtons();
      _syncChips();
    });
    connect(_ctrl, &SuppliesController::settingsChanged, this, &SuppliesPhoneView::_syncList);
    for (auto signal : {&SuppliesController::keywordChanged, &SuppliesController::selectedLetterChanged})
      connect(_ctrl, signal, this, [this] {
        _syncSearch();
        _syncList();
      });
  }
  connect(screen, &SuppliesScreen::searchOpenChanged, this, &SuppliesPhoneView::_syncSearch);
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &SuppliesPhoneView::_syncFloating);
  _syncSearch();
  _syncButtons();
  _syncChips();
  _syncList();
  _syncFloating();
}

PrimaryButton* SuppliesPhoneView::addButton() const { return _fab.data(); }

// ---- Search -----------------------------------------------------------------------------------

void SuppliesPhoneView::_toggleSearch() {
  if (_screen && _screen->isSearchOpen()) {
    _leaveSearch();
    return;
  }
  runDetached(_openSearch(), QStringLiteral("opening the supplies search"));
}

void SuppliesPhoneView::_leaveSearch() {
  if (!_screen || !_ctrl) return;
  _screen->setSearchOpen(false);
  _ctrl->clearSearch();
}

QCoro::Task<void> SuppliesPhoneView::_openSearch() {
  QPointer<SuppliesPhoneView> self{this};
  if (_searchPageShown || !_ctrl) co_return;
  _searchPageShown = true;
  QPointer<QObject> context(_screen.data());
  KeywordSearchOptions options;
  // The store's history in the product catalogue's scope (the storage merges the older scopes).
  options.historyStorage = KeywordSearchHistorySource{SuppliesController::storeId()};
  options.fetchSuggestions = [context](QString query) {
    return SuppliesController::fetchSuppliesProductSuggestions(context, std::move(query));
  };
  const std::optional<QString> keyword = co_await KeywordSearchScreen::open(
      this, QStringLiteral("Search supplies"), kSuppliesSearchHint, _ctrl->keyword(), std::move(options));
  if (!self) co_return;
  _searchPageShown = false;
  if (!keyword || !_screen || !_ctrl) co_return;
  _screen->setSearchOpen(true);
  _ctrl->submitSearch(*keyword);
}

void SuppliesPhoneView::_syncSearch() {
  const bool open = _screen && _screen->isSearchOpen();
  _searchButton->setIconKind(open ? AppIcon::close : AppIcon::search);
  _searchButton->setToolTip(open ? QStringLiteral("Close search") : QStringLiteral("Search"));
  const std::optional<QString> letter = _ctrl ? _ctrl->selectedLetter() : std::nullopt;
  _titleStack->showSearch(open, _ctrl ? _ctrl->keyword() : QString(), letter, kSuppliesSearchHint);
  _rail->setCurrentLetter(letter);
}

// ---- Filters ----------------------------------------------------------------------------------

void SuppliesPhoneView::_openFilterSheet() {
  if (_ctrl) SuppliesFilterSheet::show(this, _ctrl);
}

void SuppliesPhoneView::_syncButtons() {
  if (!_ctrl) return;
  _filterButton->setActive(_ctrl->hasActiveFilters() || _ctrl->sortBy().has_value());
}

void SuppliesPhoneView::_syncChips() {
  if (!_ctrl) return;
  QPointer<SuppliesController> ctrl = _ctrl;
  QList<ActiveFilter> chips = activeSortChips(
      [ctrl] {
        if (ctrl) runDetached(ctrl->clearSort(), QStringLiteral("clearing the supplies sort"));
      },
      SuppliesController::sortOptions(), AppSortValue{_ctrl->sortBy(), _ctrl->sortAscending()});
  chips += suppliesPhoneFilterChips(_ctrl);
  const bool shown = _ctrl->hasActiveFilters() || _ctrl->sortBy().has_value();
  _chips->setFilters(shown ? chips : QList<ActiveFilter>());
  _chips->setVisible(shown);
}

// ---- List -------------------------------------------------------------------------------------

void SuppliesPhoneView::_syncList() {
  if (!_ctrl) return;
  _list->setEmptyMessage(_ctrl->currentEmptyMessage());
  _rail->setVisible(_ctrl->showAlphabetFilters());
  _placeFloating();
}

void SuppliesPhoneView::_openRow(int row) {
  const Variant* variant = _model->variantAt(row);
  if (variant && _screen) _screen->_openVariantById(variant->id);
}

void SuppliesPhoneView::_openRowZone(int row, const QString& zone) {
  const Variant* found = _model->variantAt(row);
  if (!found) return;
  const Variant variant = *found;
  if (zone == QLatin1String("conversions")) {
    StockQtyLabel::openConversions(this, variant);
    return;
  }
  if (zone != QLatin1String("title_info")) {
    _openRow(row);
    return;
  }
  // Supplies are not sold: no prices; the cost for admins and managers only.
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  VariantFactOptions show;
  show.showPrice = false;
  show.showWholesalePrice = false;
  show.showCostPrice = RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
  VariantDetailsSheet::open(this, supplyDisplayName(variant), variant, show);
}

// ---- Floating action --------------------------------------------------------------------------

void SuppliesPhoneView::_syncFloating() {
  const bool canManage = SuppliesScreen::canManage();
  if (!canManage) {
    delete _fab.data();
  } else if (!_fab) {
    QPointer<SuppliesScreen> page(_screen);
    _fab = new PrimaryButton(QStringLiteral("Add Supply"), [page] {
      if (page) page->startFlow(page->_openAddSupply(), "adding a supply");
    }, this);
    _fab->setObjectName(QStringLiteral("add_supply_button"));
    _fab->setSemanticsIdentifier(QStringLiteral("add_supply_button"));
    _fab->setLeadingIcon(AppIcon::add);
    _fab->setBorderRadius(16);
    _fab->setButtonHeight(48);
    _fab->setElevation(3);
    _fab->show();
  }
  _list->setBottomPadding(_fab ? 88 : 8);
  _placeFloating();
}

void SuppliesPhoneView::_placeFloating() {
  if (!_fab) return;
  const QSize hint = _fab->sizeHint();
  // Beside the letter rail, not over its last letters.
  const int right = width() - 16 - (_rail->isVisibleTo(this) ? AlphabetRail::railWidth : 0);
  _fab->setGeometry(right - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  _fab->raise();
}

void SuppliesPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFloating();
}

}  // namespace tavoro::supplies
