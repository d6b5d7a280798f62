/*
 * Builds the phone page in the constructor and afterwards updates it through the `_sync` methods,
 * which read the controller's state or the user's rights afresh each time. Signals from the
 * controller, the screen and the auth state start them, and the constructor runs them at its end
 * to show the first state. User input goes the other way: chips, refresh and the filter sheet act
 * on the controller, whose signals then bring the widgets up to date. The floating button belongs
 * to no layout, so `_placeFloating` positions it by hand.
 */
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
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"

namespace tavoro::supplies {

namespace {

const QString kSuppliesSearchHint = QStringLiteral("Search supplies...");

// The chips of the chosen filters, in their order (the sort chip goes before them).
QList<ActiveFilter> suppliesPhoneFilterChips(SuppliesController* ctrl) {
  // `ctrl` must not be null here, but the callbacks run later, when a chip is removed, and so hold
  // a guarded pointer and test it. Each one calls its select method without a choice, which drops
  // that one filter and leaves the others.
  QList<ActiveFilter> chips;
  QPointer<SuppliesController> c(ctrl);
  if (ctrl->selectedStatus) {
    chips << ActiveFilter{QStringLiteral("Status: ") + *ctrl->selectedStatus, [c] {
                            if (c) c->selectStatus();
                          }};
  }
  // The chip shows the option's label, not the stored availability value.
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

// `screen` must not be null: the initialiser already asks it for the controller. The controller
// itself may be null, and then the page is built without its connections.
SuppliesPhoneView::SuppliesPhoneView(SuppliesScreen* screen, QWidget* parent)
    : QWidget(parent), _screen(screen), _ctrl(screen->controller()) {
  setObjectName(QStringLiteral("supplies_phone_view"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  // App bar, chips, list and rail -----------------------------------------------------------------
  QPointer<SuppliesScreen> page(screen);
  QPointer<SuppliesController> ctrl = _ctrl;
  StockPhoneListSearch search = stockPhoneListSearch(
      screen, &SuppliesScreen::isSearchOpen, &SuppliesScreen::setSearchOpen, _ctrl.data(), [page] {
        // The suggestion callback may run after the page has gone, so it carries a guarded pointer
        // to the page and not a plain one.
        QPointer<QObject> context(page.data());
        KeywordSearchOptions options;
        // The store's history in the product catalogue's scope (the storage merges the older scopes).
        options.historyStorage = KeywordSearchHistorySource{SuppliesController::storeId()};
        options.fetchSuggestions = [context](QString query) {
          return SuppliesController::fetchSuppliesProductSuggestions(context, std::move(query));
        };
        return options;
      });
  // Has to exist before the app bar, which takes its title stack and search button from it; the
  // finished bar is then handed back through `layOut`.
  _body = new StockPhoneListBody(
      this,
      {QStringLiteral("supplies"), QStringLiteral("list_search_button"), SuppliesScreen::title(),
       QStringLiteral("Consumable stock and movements"), kSuppliesSearchHint, QStringLiteral("Search supplies"),
       QStringLiteral("opening the supplies search")},
      std::move(search), [ctrl] {
        if (ctrl) ctrl->clearFilters();
      });

  _filterButton = new AppFilterIconButton([this] { _openFilterSheet(); }, primary, false, QStringLiteral("Filter"));
  _filterButton->setObjectName(QStringLiteral("supplies_filter_button"));
  _filterButton->setAccessibleName(QStringLiteral("Filter"));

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
  auto* bar = new AppBar(_body->titleStack(), {_body->searchButton(), _filterButton, refresh, zelka}, primary);
  bar->setObjectName(QStringLiteral("supplies_app_bar"));

  CardListView* list = _body->list();
  // Every supply card has room for a two-line title: one height for all, so a page appended to a
  // long list is laid out without asking each row for its size.
  list->setUniformItemSizes(true);
  const CatalogListItemCardData sample = SuppliesVariantCard::dataFor(SuppliesVariantCard::skeletonVariant());
  list->setSkeletonCards(QList<CatalogListItemCardData>(skeletonCardCount, sample));
  // Mind the order of these arguments: the screen is the context, the list gives the width for the
  // click zones, and this view is the parent that deletes the model.
  _model = new SuppliesPhoneListModel(_ctrl, screen, list, this);
  list->setListModel(_model);
  // A signal handler cannot await the reload, so the task runs detached with a text that says what
  // it was doing. The refresh action in the app bar gets the task itself instead.
  connect(list, &CardListView::refreshRequested, this, [this] {
    if (_ctrl) runDetached(_ctrl->refresh(), QStringLiteral("refreshing the supplies"));
  });
  connect(list, &CardListView::rowTapped, this, &SuppliesPhoneView::_openRow);
  connect(list, &CardListView::zoneTapped, this, &SuppliesPhoneView::_openRowZone);
  _body->layOut(bar, {});

  if (_ctrl) {
    // A change of the lookup lists also redraws the chips, so that the category and brand chips
    // show current names.
    for (auto signal : {&SuppliesController::filtersChanged, &SuppliesController::lookupsChanged})
      connect(_ctrl, signal, this, [this] {
        _syncButtons();
        _syncChips();
      });
    // Connected apart from the loop above because this signal is a member of the base class: its
    // pointer has another type and cannot stand in the same braced list.
    connect(_ctrl, &PaginatedListControllerBase::sortChanged, this, [this] {
      _syncButtons();
      _syncChips();
    });
    connect(_ctrl, &SuppliesController::settingsChanged, this, &SuppliesPhoneView::_syncList);
    // A new keyword or letter can change the empty message and the rail as well as the search bar,
    // so both parts are updated.
    for (auto signal : {&SuppliesController::keywordChanged, &SuppliesController::selectedLetterChanged})
      connect(_ctrl, signal, this, [this] {
        _body->syncSearch();
        _syncList();
      });
  }
  connect(screen, &SuppliesScreen::searchOpenChanged, _body, &StockPhoneListBody::syncSearch);
  // A change of user or role can add or remove the floating button while the page is open.
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &SuppliesPhoneView::_syncFloating);
  // The signals report later changes only, so the state that already holds is read here. The
  // floating button comes last, when the rail's visibility, on which its position depends, is
  // settled.
  _body->syncSearch();
  _syncButtons();
  _syncChips();
  _syncList();
  _syncFloating();
}

PrimaryButton* SuppliesPhoneView::addButton() const { return _fab.data(); }

// ---- Filters ----------------------------------------------------------------------------------

void SuppliesPhoneView::_openFilterSheet() {
  if (_ctrl) SuppliesFilterSheet::show(this, _ctrl);
}

void SuppliesPhoneView::_syncButtons() {
  if (!_ctrl) return;
  // A chosen sort lights the button even when no filter is active, since the sheet behind it holds
  // both.
  _filterButton->setActive(_ctrl->hasActiveFilters() || _ctrl->sortBy().has_value());
}

void SuppliesPhoneView::_syncChips() {
  if (!_ctrl) return;
  QPointer<SuppliesController> ctrl = _ctrl;
  // The sort goes first, and the filter chips are appended after it.
  QList<ActiveFilter> chips = activeSortChips(
      [ctrl] {
        if (ctrl) runDetached(ctrl->clearSort(), QStringLiteral("clearing the supplies sort"));
      },
      SuppliesController::sortOptions(), AppSortValue{_ctrl->sortBy(), _ctrl->sortAscending()});
  chips += suppliesPhoneFilterChips(_ctrl);
  // The same test as in `_syncButtons`, so the bar and the lit button appear together. When it is
  // false, the chips built above are dropped too, and none stays behind in the hidden bar.
  const bool shown = _ctrl->hasActiveFilters() || _ctrl->sortBy().has_value();
  _body->chips()->setFilters(shown ? chips : QList<ActiveFilter>());
  _body->chips()->setVisible(shown);
}

// ---- List -------------------------------------------------------------------------------------

void SuppliesPhoneView::_syncList() {
  if (!_ctrl) return;
  _body->list()->setEmptyMessage(_ctrl->currentEmptyMessage());
  _body->rail()->setVisible(_ctrl->showAlphabetFilters());
  // Showing or hiding the rail moves the right edge that the button keeps to.
  _placeFloating();
}

void SuppliesPhoneView::_openRow(int row) {
  // Null when the row no longer exists, for example after the list became shorter; the tap is then
  // ignored.
  const Variant* variant = _model->variantAt(row);
  if (variant && _screen) _screen->_openVariantById(variant->id);
}

void SuppliesPhoneView::_openRowZone(int row, const QString& zone) {
  const Variant* found = _model->variantAt(row);
  if (!found) return;
  // Copied because `found` points into the controller's list, which may change once a sheet is
  // opened.
  const Variant variant = *found;
  if (zone == QLatin1String("conversions")) {
    StockQtyLabel::openConversions(this, variant);
    return;
  }
  // An unknown zone name counts as a tap on the row itself.
  if (zone != QLatin1String("title_info")) {
    _openRow(row);
    return;
  }
  // Supplies are not sold: no prices; the cost for admins and managers only.
  const AuthState* auth = Locator::instance().find<AuthState>();
  // A missing auth state or role name becomes an empty string, so the role checks below still get
  // a value.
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
    // Deleting null does nothing, so this also holds when there was no button. The guarded pointer
    // turns null by itself, which the padding and placing below rely on.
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
    // Needed because a child created after its parent is already on screen stays hidden until it
    // is shown.
    _fab->show();
  }
  // Lets the last card scroll clear of the button: 48 high and 16 from the bottom, it takes up 64,
  // and 88 leaves 24 to spare.
  _body->list()->setBottomPadding(_fab ? 88 : 8);
  _placeFloating();
}

// Asks whether the rail is visible relative to this view, so the answer is right even while the
// whole page is still hidden. The plain visible flag would then be false and the button would end
// up over the letters.
void SuppliesPhoneView::_placeFloating() {
  if (!_fab) return;
  const QSize hint = _fab->sizeHint();
  // Beside the letter rail, not over its last letters.
  const int right = width() - 16 - (_body->rail()->isVisibleTo(this) ? AlphabetRail::railWidth : 0);
  // In a view 360 wide and 640 high without the rail, a button of 140 by 48 has its right edge at
  // 344 and its top left corner at 204, 576.
  _fab->setGeometry(right - hint.width(), height() - 16 - hint.height(), hint.width(), hint.height());
  // Keeps the button above sibling widgets that would otherwise cover it and take its taps.
  _fab->raise();
}

void SuppliesPhoneView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The position is calculated from the view's size, so each resize has to repeat it.
  _placeFloating();
}

}  // namespace tavoro::supplies
