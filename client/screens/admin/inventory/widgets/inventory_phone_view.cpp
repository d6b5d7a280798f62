/*
 * Builds the phone layout of the inventory page and keeps it in step with the controller. Signals
 * from the controller, the screen and the signed-in session run the `_sync...` methods, which read
 * the current state again and set the widgets, so the view keeps no copy of filters or rows. In
 * the other direction, taps on tabs, chips, buttons and cards go to the controller or the screen,
 * whose changes come back as signals. The cards reach the list through a source and a model that
 * the constructor makes before it connects its own handlers.
 */
#include "screens/admin/inventory/widgets/inventory_phone_view.h"

#include "screens/admin/inventory/widgets/inventory_filter_sheet.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/navigator/session_chrome.h"
#include "app/router/app_router.h"
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/records/transfer_record_details.h"
#include "screens/admin/inventory/widgets/inventory_fast_moving_card.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "screens/admin/inventory/widgets/inventory_phone_list.h"
#include "screens/admin/inventory/widgets/inventory_variant_card.h"
#include "screens/admin/products/products_screen.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/date_range/app_date_range.h"
#include "shared/filters/active_filters.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/role_helper.h"
#include "shared/models/product_models.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kInventoryMovementsPath = InventoryScreen::basePath + QStringLiteral("/movements");
const QString kInventoryStockCountsPath = InventoryScreen::basePath + QStringLiteral("/stock-counts");
const QString kInventoryGoodsReceiptsPath = InventoryScreen::basePath + QStringLiteral("/goods-receipts");

// The session may have its own label for the module; the plain "Inventory" is used when it has
// none or when there is no session object.
QString inventoryPageTitle() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->moduleLabel(QStringLiteral("inventory"), QStringLiteral("Inventory")) : QStringLiteral("Inventory");
}

// Pushes a record page of the list; the list does not wait for it.
QCoro::Task<void> inventoryPhonePush(QPointer<QWidget> context, QString path) {
  // The pointer and the path are taken by value so that they live in the coroutine and not in the
  // caller, which has returned by the time the page closes. The check covers a context that was
  // destroyed before the task ran.
  if (!context) co_return;
  co_await pushPos(context.data(), path);
}

// An id that is none or blank opens nothing, since there would be no record to name in the path.
void inventoryPhoneOpenRecord(QWidget* context, const QString& base, const Id& id) {
  const QString text = id.toText().trimmed();
  if (id.isNone() || text.isEmpty()) return;
  runDetached(inventoryPhonePush(QPointer<QWidget>(context), posSubPath(base, text)),
              QStringLiteral("opening an inventory record"));
}

// Gives an empty name while the categories are not loaded or do not hold the id. The chip is then
// "Category: " without a name until `lookupsChanged` runs `_syncChips` again.
QString inventoryCategoryName(const InventoryController& ctrl) {
  const QString id = ctrl.selectedCategoryId.toText();
  for (const InventoryCategoryOption& option : ctrl.categories())
    if (option.id.toText() == id) return option.name.value_or(QString());
  return QString();
}

// Finds the brand the same way as the category above, with the same empty result when the id is
// unknown.
QString inventoryBrandName(const InventoryController& ctrl) {
  const QString id = ctrl.selectedBrandId.toText();
  for (const InventoryBrandOption& option : ctrl.brands())
    if (option.id.toText() == id) return option.name.value_or(QString());
  return QString();
}

// The Movements chips: the date range (with both ends) and the set filter values.
QList<ActiveFilter> inventoryMovementChips(InventoryScreen* screen, const InventoryController& ctrl) {
  QList<ActiveFilter> chips;
  // The chips bar keeps these callbacks and may run them later, so they hold a guarded pointer and
  // do nothing once the page is gone.
  QPointer<InventoryScreen> page(screen);
  // A range with only one end set gets no chip.
  if (ctrl.movementDateRange.start() && ctrl.movementDateRange.end()) {
    chips << ActiveFilter{QStringLiteral("Date: ") + formatAppDateRangeLabel(ctrl.movementDateRange), [page] {
                            if (page) page->_clearMovementDateFilter();
                          }};
  }
  // The first of each pair is the key in the screen's filter values, the second the label on the
  // chip. A type of "sale" reads "Type: sale".
  const std::pair<const char*, const char*> fields[] = {{"type", "Type"}, {"performed_by", "Performed By"}};
  for (const auto& [key, label] : fields) {
    const QString name = QString::fromLatin1(key);
    const std::optional<QString> value = screen->movementFilterValues().value(name);
    if (!value || value->trimmed().isEmpty()) continue;
    chips << ActiveFilter{QString::fromLatin1(label) + QStringLiteral(": ") + *value, [page, name] {
                            if (!page) return;
                            // Reads the values again at the moment of the tap and clears only this
                            // key, so other filters changed since the chip was made are kept.
                            AppFilterValues values = page->movementFilterValues();
                            values.set(name, std::nullopt);
                            page->_onMovementFilterValuesChanged(values);
                          }};
  }
  return chips;
}

// The "All Items" filter chips that are set, in their order.
QList<ActiveFilter> inventoryStockChips(InventoryController* ctrl) {
  QList<ActiveFilter> chips;
  // The callbacks outlast this call, so they hold the controller through a guarded pointer and
  // test it on the tap.
  QPointer<InventoryController> c(ctrl);
  if (ctrl->selectedStatus) {
    chips << ActiveFilter{QStringLiteral("Status: ") + *ctrl->selectedStatus, [c] {
                            if (c) c->selectStatus();
                          }};
  }
  if (ctrl->selectedAvailability) {
    // Shows the controller's label for the availability, whereas the status chip above shows the
    // stored value itself.
    chips << ActiveFilter{QStringLiteral("Availability: ") + ctrl->selectedAvailabilityLabel().value_or(QString()), [c] {
                            if (c) c->selectAvailability();
                          }};
  }
  if (!ctrl->selectedCategoryId.isNone()) {
    chips << ActiveFilter{QStringLiteral("Category: ") + inventoryCategoryName(*ctrl), [c] {
                            if (c) c->selectCategory();
                          }};
  }
  if (!ctrl->selectedBrandId.isNone()) {
    chips << ActiveFilter{QStringLiteral("Brand: ") + inventoryBrandName(*ctrl), [c] {
                            if (c) c->selectBrand();
                          }};
  }
  return chips;
}

}  // namespace

// Needs a non-null screen, whose controller is read before the body runs. Widgets come first, then
// the source and model, then the connections, so no handler meets a widget that is not there yet.
// The syncs at the end run once by hand, because a controller that is already loaded may send no
// signal.
InventoryPhoneView::InventoryPhoneView(InventoryScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("inventory_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  // App bar, chips, list and rail -----------------------------------------------------------------
  QPointer<InventoryScreen> page(screen);
  // The search and clear callbacks below are handed to other objects, so they capture guarded
  // pointers instead of `this` or the bare screen.
  QPointer<InventoryController> ctrl = _ctrl;
  StockPhoneListSearch search = stockPhoneListSearch(
      screen, &InventoryScreen::isSearchMode, &InventoryScreen::setSearchMode, _ctrl.data(), [page] {
        QPointer<QObject> context(page.data());
        KeywordSearchOptions options;
        // The history storage reads the older scopes of this store too.
        options.historyStorage = KeywordSearchHistorySource{InventoryController::storeId()};
        options.fetchSuggestionItems = [context](QString query) {
          return InventoryController::fetchInventoryProductSuggestions(context, std::move(query));
        };
        return options;
      });
  _body = new StockPhoneListBody(
      this,
      {QStringLiteral("inventory"), QStringLiteral("inventory_search_button"), inventoryPageTitle(),
       QStringLiteral("Stock levels and movements"), QStringLiteral("Search inventory..."),
       QStringLiteral("Search inventory items"), QStringLiteral("opening the inventory search")},
      std::move(search), [page, ctrl] {
        if (!ctrl || !page) return;
        // The Movements filters are cleared through the page, which also holds their values; the
        // filters of the other tabs belong to the controller.
        if (ctrl->tabIndex() == InventoryController::movementsTab) page->_clearMovementFilters();
        else ctrl->clearFilters();
      });

  _dateButton = new AppDateRangeIconButton(
      _ctrl ? _ctrl->movementDateRange : AppDateRange(),
      [this] { runDetached(_pickMovementsDateRange(), QStringLiteral("picking the movements period")); }, primary);
  _dateButton->setObjectName(QStringLiteral("inventory_date_range_button"));
  _dateButton->setAccessibleName(QStringLiteral("Date range"));
  _dateButton->setToolTip(QStringLiteral("Date range"));

  _filterButton = new AppFilterIconButton([this] { _openFilterSheet(); }, primary, false, QStringLiteral("Filter"));
  _filterButton->setObjectName(QStringLiteral("inventory_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("Filter"));

  // The action gets a task to wait for in either case: the controller's reload, or one that ends
  // at once when the controller is gone.
  auto* refresh = new AppRefreshAction(
      [this]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the controller's reload.
        if (!_ctrl) return []() -> QCoro::Task<void> { co_return; }();
        return _ctrl->_resetAndLoad();
      },
      primary);
  refresh->setObjectName(QStringLiteral("inventory_refresh_action"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  // The title stack and the search button belong to the body, so the body has to exist before the
  // bar is put together.
  auto* bar =
      new AppBar(_body->titleStack(), {_body->searchButton(), _dateButton, _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("inventory_app_bar"));

  // Tab strip -------------------------------------------------------------------------------------
  _tabStrip = new QWidget();
  _tabStrip->setObjectName(QStringLiteral("inventory_tab_strip"));
  _tabStrip->setFixedHeight(tabStripHeight);
  auto* stripColumn = new QVBoxLayout(_tabStrip);
  stripColumn->setContentsMargins(0, 0, 0, 0);
  stripColumn->setSpacing(0);
  CategoryTabBarOptions tabOptions;
  tabOptions.indicatorColor = primary;
  tabOptions.selectedColor = primary;
  tabOptions.unselectedColor = ColorsConfig::dynamicTextSecondary();
  tabOptions.dividerColor = ColorsConfig::dynamicBorder();
  // Starts without tabs, because the labels depend on the role; `_syncTabs` fills them in.
  _tabs = new CategoryTabBar({}, 0, tabOptions, [this](int position) {
    // `_syncTabs` sets the position by code and raises this flag meanwhile, so that its own update
    // is not taken for a tap that selects a tab.
    if (_syncingTabs || !_ctrl) return;
    const InventoryRoleRules rules = InventoryRoleRules::current();
    // The bar counts only the tabs this role sees, while the controller counts by its own tab
    // numbers, so the position has to be translated. The rules are read on each tap and so follow
    // a change of role.
    _ctrl->selectTab(RoleHelper::inventoryControllerTabIndex(rules.role, position, rules.multiStore));
  });
  _tabs->setObjectName(QStringLiteral("inventory_tab_bar"));
  stripColumn->addWidget(_tabs, 1);
  auto* border = new QWidget();
  border->setObjectName(QStringLiteral("inventory_tab_strip_border"));
  border->setFixedHeight(1);
  // A plain child widget does not fill its background by itself; without this the palette colour
  // set below would not show and the line would be missing.
  border->setAutoFillBackground(true);
  QPalette borderPalette = border->palette();
  borderPalette.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  border->setPalette(borderPalette);
  stripColumn->addWidget(border);

  CardListView* list = _body->list();
  QList<CatalogListItemCardData> skeletons;
  // Made without wholesale price or price action, so the placeholders do not depend on role or
  // settings. One sample is repeated for all of them.
  const CatalogListItemCardData sample = inventoryVariantCardData(inventorySkeletonVariant(), false, false);
  for (int i = 0; i < skeletonCardCount; ++i) skeletons << sample;
  list->setSkeletonCards(skeletons);
  // Made before the view connects its own handlers. Qt runs directly connected slots in the order
  // of connection, so on a tab change the source already presents the new tab when the view's
  // handler runs.
  _source = new InventoryPhoneListSource(_ctrl, this);
  // The list is passed as the view because its width sets the click zones; a different widget
  // would shift them away from the painted buttons.
  _model = new InventoryPhoneListModel(_source, screen, list, this);
  list->setListModel(_model);
  connect(list, &CardListView::refreshRequested, this, [this] {
    if (_ctrl) _ctrl->refresh();
  });
  // A tap on a painted button arrives as a zone and a tap on the card itself as a row, and the two
  // can lead to different actions on the same card.
  connect(list, &CardListView::rowTapped, this, &InventoryPhoneView::_openRow);
  connect(list, &CardListView::zoneTapped, this, &InventoryPhoneView::_openRowZone);
  _body->layOut(bar, {_tabStrip});

  if (_ctrl) {
    // All five depend on the tab: the selected position, which buttons show, the kind of chips,
    // the empty message with the rail, and the floating action of "All Items".
    connect(_ctrl, &InventoryController::tabIndexChanged, this, [this] {
      _syncTabs();
      _syncButtons();
      _syncChips();
      _syncList();
      _syncFloating();
    });
    connect(_ctrl, &InventoryController::countsChanged, this, &InventoryPhoneView::_syncTabs);
    connect(_ctrl, &InventoryController::filtersChanged, this, [this] {
      _syncButtons();
      _syncChips();
    });
    // The sort has a chip of its own and also marks the filter button as active, so a change of
    // sort refreshes the same parts as a change of filter.
    connect(_ctrl, &InventoryController::sortChanged, this, [this] {
      _syncButtons();
      _syncChips();
    });
    connect(_ctrl, &InventoryController::lookupsChanged, this, &InventoryPhoneView::_syncChips);
    connect(_ctrl, &InventoryController::settingsChanged, this, [this] {
      _syncChips();
      _syncList();
      // A setting can change the price on the cards while the rows stay the same. No row signal
      // need follow, so the repaint is asked for here.
      _model->refreshLooks();
      _syncFloating();
    });
    // Keyword and letter affect the search title and the list's empty message in the same way. The
    // two signals must keep the same signature, because the braced list needs one common pointer
    // type.
    for (auto signal : {&InventoryController::keywordChanged, &InventoryController::selectedLetterChanged})
      connect(_ctrl, signal, this, [this] {
        _body->syncSearch();
        _syncList();
      });
  }
  // Search mode and the Movements filter values live in the screen and not in the controller, so
  // they need connections of their own.
  connect(screen, &InventoryScreen::searchModeChanged, _body, &StockPhoneListBody::syncSearch);
  connect(screen, &InventoryScreen::filterValuesChanged, this, &InventoryPhoneView::_syncChips);
  if (auto* auth = Locator::instance().find<AuthState>()) {
    // A change of session can bring another role, which decides the visible tabs, the price action
    // and the floating action.
    connect(auth, &AuthState::changed, this, [this] {
      _syncTabs();
      _syncList();
      _syncFloating();
    });
  }
  _syncTabs();
  _body->syncSearch();
  _syncButtons();
  _syncChips();
  _syncList();
  _syncFloating();
}

// ---- App bar buttons --------------------------------------------------------------------------

QCoro::Task<void> InventoryPhoneView::_pickMovementsDateRange() {
  QPointer<InventoryPhoneView> self{this};
  if (!_ctrl) co_return;
  // The coroutine pauses here while the sheet is open, and the view may be destroyed in the
  // meantime.
  const std::optional<AppDateRange> range = co_await AppDateRangePicker::showSheet(this, _ctrl->movementDateRange);
  // `self` is tested first because `_ctrl` is a member and must not be read once the view is gone.
  // No range means there is nothing to apply, and the old period stays.
  if (!self || !range || !_ctrl) co_return;
  _ctrl->applyMovementsDateRange(*range);
}

void InventoryPhoneView::_openFilterSheet() {
  if (_ctrl) InventoryFilterSheet::show(this, _ctrl);
}

// Values are set even on a hidden button, so it is right as soon as its tab shows it.
void InventoryPhoneView::_syncButtons() {
  if (!_ctrl) return;
  const int tab = _ctrl->tabIndex();
  _dateButton->setVisible(tab == InventoryController::movementsTab);
  _dateButton->setValue(_ctrl->movementDateRange);
  _filterButton->setVisible(tab == InventoryController::allItems);
  // A sort without any filter is enough to mark the button as active.
  _filterButton->setActive(_ctrl->hasActiveFilters() || _ctrl->sortBy().has_value());
}

// ---- Tabs -------------------------------------------------------------------------------------

void InventoryPhoneView::_syncTabs() {
  if (!_ctrl) return;
  const InventoryRoleRules rules = InventoryRoleRules::current();
  // A role without the stock cost right gets no tab strip, and the method ends before it sets
  // labels nobody would see.
  _tabStrip->setVisible(rules.canViewStockCost);
  if (!rules.canViewStockCost) return;
  // Raised only around `setParameters`, whose position change could otherwise reach the tab
  // callback as a tap. It has to be lowered again afterwards, or real taps would be ignored.
  _syncingTabs = true;
  // Translates the controller's tab number to the position among the visible tabs, the reverse of
  // what the tab callback does.
  _tabs->setParameters(_ctrl->moduleTabLabelsForRole(rules.role),
                       RoleHelper::inventoryVisibleTabIndex(rules.role, _ctrl->tabIndex(), rules.multiStore));
  _syncingTabs = false;
}

// ---- Chips ------------------------------------------------------------------------------------

void InventoryPhoneView::_syncChips() {
  if (!_ctrl || !_screen) return;
  const int tab = _ctrl->tabIndex();
  QList<ActiveFilter> chips;
  bool shown = false;
  // On Movements the bar shows only if there is at least one chip for the period or a filter
  // value.
  if (tab == InventoryController::movementsTab) {
    chips = inventoryMovementChips(_screen, *_ctrl);
    shown = !chips.isEmpty();
  } else if (tab == InventoryController::allItems) {
    QPointer<InventoryController> ctrl = _ctrl;
    const AppSortValue sort{_ctrl->sortBy(), _ctrl->sortAscending()};
    // The sort chip is put in the list first, so it comes before the filter chips. Its callback
    // runs `clearSort` detached and does not wait for the reordered rows.
    chips = activeSortChips(
        [ctrl] {
          if (ctrl) runDetached(ctrl->clearSort(), QStringLiteral("clearing the inventory sort"));
        },
        _ctrl->stocksSortOptions(), sort);
    // Tests the filters as well as the list, which so far holds only the sort. With a status set
    // and no sort the list is still empty, yet the bar must show.
    shown = !chips.isEmpty() || _ctrl->selectedStatus || _ctrl->selectedAvailability ||
            !_ctrl->selectedCategoryId.isNone() || !_ctrl->selectedBrandId.isNone();
  }
  if (shown) chips += inventoryStockChips(_ctrl);
  // A hidden bar is also emptied, so it keeps no chips or callbacks from the tab shown before.
  _body->chips()->setFilters(shown ? chips : QList<ActiveFilter>());
  _body->chips()->setVisible(shown);
}

// ---- List -------------------------------------------------------------------------------------

void InventoryPhoneView::_syncList() {
  if (!_ctrl) return;
  // The message is asked for anew each time, because it can change with the tab, the keyword and
  // the letter; this is why those signals lead here.
  _body->list()->setEmptyMessage(_ctrl->currentEmptyMessage());
  // The price action on the cards follows the right to manage. The model ignores a value it
  // already has, so calling this often costs no repaint.
  _model->setPriceAction(InventoryRoleRules::current().canManage);
  // The letter rail needs both the "All Items" tab and the setting for it; on other tabs it stays
  // hidden whatever the setting.
  _body->rail()->setVisible(_ctrl->tabIndex() == InventoryController::allItems && _ctrl->showAlphabetFilters());
}

// Goes by the source's tab, the one the painted cards came from, so that the row number is looked
// up in the matching list. Each case checks the row against the controller's list as it is now,
// since it may have become shorter after painting; such a tap does nothing.
void InventoryPhoneView::_openRow(int row) {
  if (!_ctrl || !_screen || row < 0) return;
  InventoryScreen* screen = _screen;
  switch (_source->tab()) {
    case InventoryController::allItems:
      if (row < _ctrl->variants().size()) screen->_openVariantById(_ctrl->variants().at(row).id);
      return;
    case InventoryController::fastMoving:
      // Opens the same variant page as "All Items", so it passes the variant's id and not the rank
      // or row.
      if (row < _ctrl->fastMovingItems().size()) screen->_openVariantById(_ctrl->fastMovingItems().at(row).variantId);
      return;
    case InventoryController::variance:
      if (row < _ctrl->varianceItems().size())
        screen->startFlow(screen->_openVariance(_ctrl->varianceItems().at(row), true), "resolving a variance");
      return;
    case InventoryController::movementsTab:
      if (row < _ctrl->movements().size()) inventoryPhoneOpenRecord(screen, kInventoryMovementsPath, _ctrl->movements().at(row).id);
      return;
    case InventoryController::transfersTab:
      if (row < _ctrl->transfers().size()) {
        // A transfer opens through its own details screen, which takes the reference along with
        // the id, while movements, counts and receipts open by a path made from the id alone.
        const TransferListItem& transfer = _ctrl->transfers().at(row);
        screen->startFlow(TransferRecordDetailsScreen::show(screen, transfer.reference, transfer.id), "opening a transfer");
      }
      return;
    case InventoryController::stockCountTab:
      if (row < _ctrl->stockCounts().size())
        inventoryPhoneOpenRecord(screen, kInventoryStockCountsPath, _ctrl->stockCounts().at(row).id);
      return;
    case InventoryController::goodsReceiptsTab:
      if (row < _ctrl->goodsReceipts().size())
        inventoryPhoneOpenRecord(screen, kInventoryGoodsReceiptsPath, _ctrl->goodsReceipts().at(row).id);
      return;
    default: return;
  }
}

// Handles the zone names the model hands out: "title_info", "trailing", "price" and "conversions".
// On the tabs with cases of their own, a zone that has no action there is ignored and does not
// open the row.
void InventoryPhoneView::_openRowZone(int row, const QString& zone) {
  if (!_ctrl || !_screen || row < 0) return;
  const bool info = zone == QLatin1String("title_info");
  switch (_source->tab()) {
    case InventoryController::allItems: {
      if (row >= _ctrl->variants().size()) return;
      // A copy and not a reference, so a reload that replaces the controller's rows while this
      // method runs cannot pull the variant away.
      const Variant variant = _ctrl->variants().at(row);
      if (zone == QLatin1String("conversions")) {
        StockQtyLabel::openConversions(this, variant);
        return;
      }
      if (zone == QLatin1String("trailing") || zone == QLatin1String("price")) {
        // The right is checked again on the tap, because the card may have been painted before the
        // role changed. Without it the tap ends here and does not fall back to opening the row.
        if (InventoryRoleRules::current().canManage)
          _screen->startFlow(_screen->_editVariantPrice(variant, _ctrl->showWholesalePrice()), "editing a price");
        return;
      }
      if (!info) return;
      const QString role = InventoryRoleRules::current().role;
      VariantFactOptions show;
      show.showWholesalePrice = _ctrl->showWholesalePrice();
      // The cost price is for admins and managers only; the wholesale price just follows the
      // controller's setting.
      show.showCostPrice = RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
      VariantDetailsSheet::open(this, InventoryVariantCard::titleFor(variant), variant, show);
      return;
    }
    case InventoryController::fastMoving: {
      if (!info || row >= _ctrl->fastMovingItems().size()) return;
      const FastMovingItem& item = _ctrl->fastMovingItems().at(row);
      // A product name that is missing or only spaces becomes "Product" as the sheet's title. An
      // empty picture address is likewise passed on as no picture at all.
      const QString name = item.productName.value_or(QString()).trimmed();
      const QString picture = image_address::productAddress(item.thumbnailUrl);
      CatalogItemDetailsSheet::open(this, InventoryFastMovingCard::detailFields(item), QVariant(item.variantId.toText()),
                                    name.isEmpty() ? QStringLiteral("Product") : name,
                                    picture.isEmpty() ? std::nullopt : std::optional<QString>(picture));
      return;
    }
    case InventoryController::variance: {
      if (!info || row >= _ctrl->varianceItems().size()) return;
      const VarianceItem& item = _ctrl->varianceItems().at(row);
      // The fields come from the shared card helpers, and the title from `varianceDisplayName`, so
      // the item is named by a rule and not by the text painted on the card.
      CatalogItemDetailsSheet::open(this, InventoryListCards::varianceDetailFields(item),
                                    QVariant(item.variant.id.toText()), varianceDisplayName(item));
      return;
    }
    case InventoryController::movementsTab: {
      if (!info || row >= _ctrl->movements().size()) return;
      const InventoryMovementListItem& item = _ctrl->movements().at(row);
      CatalogItemDetailsSheet::open(this, InventoryListCards::movementDetailFields(item),
                                    QVariant(item.variant.id.toText()), InventoryListCards::movementTitle(item));
      return;
    }
    default:
      // The other cards have no painted buttons: a tap there opens the row.
      _openRow(row);
      return;
  }
}

// ---- Floating action --------------------------------------------------------------------------

void InventoryPhoneView::_syncFloating() {
  // The button is made anew each time, because tab, role and settings can change which one is
  // wanted, or whether there is one. `deleteLater` lets a click that is still being handled finish
  // before the old button goes; clearing the pointer keeps `_placeFloating` away from it.
  if (_fab) {
    _fab->deleteLater();
    _fab = nullptr;
  }
  if (_screen && _ctrl && _ctrl->tabIndex() == InventoryController::allItems) _fab = _screen->_buildFloatingAction(this);
  // Keeps the last card clear of the button when scrolled to the end: of the 88 pixels, 16 are the
  // button's bottom margin and 72 are left for its height. Without a button 8 are enough.
  _body->list()->setBottomPadding(_fab ? 88 : 8);
  if (_fab) {
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    _fab->show();
    _placeFloating();
  }
}

void InventoryPhoneView::_placeFloating() {
  if (!_fab) return;
  const QSize hint = _fab->sizeHint();
  // Puts the button at its preferred size 16 pixels from the right and bottom edges. In a view of
  // 360 by 640 a 56 by 56 button lands at x 288 and y 568.
  _fab->setGeometry(width() - 16 - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  // The button shares its parent with the body, so it has to be lifted above it to be seen and
  // tapped.
  _fab->raise();
}

// No layout manages the floating button, so it would stay at its old place after a resize or a
// rotation if it were not placed again here.
void InventoryPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _placeFloating();
}

}  // namespace tavoro
