/*
 * Presents the current tab of an inventory controller as a paged list of painted phone cards. The
 * source listens to the controller's signals, copies the tab index, row count, page numbers and
 * loading state into its paged-list base, and announces either appended rows or a new list. The
 * model then asks the controller for the row itself whenever a card, its text or its click zones
 * are wanted, so the rows are not kept here, only their count. Controller, source and view are
 * held by guarded pointers, and the methods give empty results once the controller or source is
 * gone.
 */
#include "screens/admin/inventory/widgets/inventory_phone_list.h"

#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/widgets/inventory_fast_moving_card.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "screens/admin/inventory/widgets/inventory_variant_card.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/models/product_models.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/catalog/stock_qty_label.h"

namespace tavoro {

namespace {

// Makes blank text count as absent, so callers test one condition for both: "  A1 " gives "A1",
// while "   " gives nothing.
std::optional<QString> inventoryPhoneNonBlank(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// "Brand · Category", either alone, or none.
std::optional<QString> inventoryPhoneBrandCategory(const std::optional<QString>& brand,
                                                   const std::optional<QString>& category) {
  // Joining a list puts the dot only between two parts that are present, so a blank brand with the
  // category "Drinks" gives "Drinks" without a stray separator.
  QStringList parts;
  if (const auto b = inventoryPhoneNonBlank(brand)) parts << *b;
  if (const auto c = inventoryPhoneNonBlank(category)) parts << *c;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" \u00b7 "));
}

// Gives a ribbon only for availabilities that `availabilityNeedsRibbon` accepts; text, tone and
// colour then come from one `availabilityInfo` lookup, so they belong together.
std::optional<CatalogListItemCardRibbon> inventoryPhoneRibbon(const std::optional<QString>& availability) {
  if (!availabilityNeedsRibbon(availability)) return std::nullopt;
  const AvailabilityInfo info = availabilityInfo(availability);
  return CatalogListItemCardRibbon{info.shortTag, info.tone, info.color, StatusRibbonSide::left};
}

// Without an `AuthState` the answer is no, so the goods-receipt cards are built without their
// money total. A missing role name is passed on as an empty string.
bool inventoryPhoneCanSeeCost() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth && RoleHelper::canViewStockCost(auth->roleName().value_or(QString()));
}

}  // namespace

// Serves the real rows and the loading placeholders alike, so it has to cope with a variant that
// has little more than an id, a name and a product.
CatalogListItemCardData inventoryVariantCardData(const Variant& variant, bool showWholesalePrice, bool hasPriceAction) {
  CatalogListItemCardData d;
  d.title = InventoryVariantCard::titleFor(variant);
  d.titleMaxLines = 2;
  d.subtitle = inventoryPhoneNonBlank(variant.sku);
  // Product, brand and category can each be missing; every missing level ends as an absent text,
  // and without a product the second subtitle stays unset.
  if (variant.product) {
    d.secondSubtitle = inventoryPhoneBrandCategory(variant.product->brand ? variant.product->brand->name : std::nullopt,
                                                   variant.product->category ? variant.product->category->name
                                                                             : std::nullopt);
  }
  d.amount = inventoryVariantPriceText(variant, showWholesalePrice).fullText();
  d.meta = stockQtyText(variant);
  // A blank availability counts as missing and the status takes its place: with availability " "
  // and status "low", the ribbon is decided from "low".
  const std::optional<QString> availability =
      inventoryPhoneNonBlank(variant.availability) ? variant.availability : variant.status;
  d.ribbon = inventoryPhoneRibbon(availability);
  d.imageUrl = variant.completeThumbnailUrl();
  d.imageSeed = variant.id.toText();
  d.hasTitleTap = true;
  if (hasPriceAction) d.trailingIcon = AppIcon::priceChange;
  return d;
}

CatalogListItemCardData inventoryFastMovingCardData(const FastMovingItem& item) {
  CatalogListItemCardData d;
  // The rank is filled in before the title is joined, so a "%1" inside a product name is not
  // mistaken for a placeholder. Rank 3 puts "#3 " in front of the title.
  d.title = QStringLiteral("#%1 ").arg(item.rank) + InventoryFastMovingCard::titleFor(item);
  d.titleMaxLines = 2;
  d.subtitle = inventoryPhoneNonBlank(item.sku);
  d.secondSubtitle = inventoryPhoneBrandCategory(item.brandName, item.category);
  d.amount = QStringLiteral("Total Out: ") + item.totalOutWithUnit();
  d.ribbon = inventoryPhoneRibbon(item.availability);
  d.imageUrl = image_address::productAddress(item.thumbnailUrl);
  // Seeded by the variant and not by the rank, so the seed stays the same when the item moves up
  // or down the list.
  d.imageSeed = item.variantId.toText();
  d.hasTitleTap = true;
  return d;
}

Variant inventorySkeletonVariant() {
  Variant sample;
  sample.id = Id::ofText(QStringLiteral("skeleton"));
  sample.name = QStringLiteral("Sample");
  VariantProduct product;
  product.name = QStringLiteral("Sample Product");
  sample.product = product;
  return sample;
}

// ---- The source -------------------------------------------------------------------------------

InventoryController* InventoryPhoneListSource::controller() const { return _ctrl; }

// A null controller leaves the source valid but empty: it has no rows and `startLoadMore` does
// nothing. Otherwise the closing `_sync` picks up whatever the controller had loaded before the
// source was connected.
InventoryPhoneListSource::InventoryPhoneListSource(InventoryController* controller, QObject* parent)
    : PaginatedListControllerBase(parent), _ctrl(controller) {
  if (!controller) return;
  _tab = controller->tabIndex();
  // Changes to a tab in the background are skipped. Nothing is lost by that, because switching to
  // the tab runs `_sync(true)` and reads its rows then.
  connect(controller, &InventoryController::tabRowsChanged, this, [this](int tab) {
    if (_ctrl && tab == _ctrl->tabIndex()) _sync(true);
  });
  connect(controller, &InventoryController::tabIndexChanged, this, [this] { _sync(true); });
  // Passes false because the rows themselves are the same; the list is still reset if the reported
  // count moves, for instance from 20 to 0 when a first page starts loading.
  connect(controller, &InventoryController::loadingChanged, this, [this] { _sync(false); });
  connect(controller, &InventoryController::loadErrorChanged, this, [this] { _sync(false); });
  _sync(true);
}

// Starts the load and returns at once. The new rows arrive later through the controller's signals
// and `_sync`, not through this call.
void InventoryPhoneListSource::startLoadMore(QPointer<QObject>) {
  if (!_ctrl) return;
  runDetached(_ctrl->loadMore(), QStringLiteral("loading the next inventory page"));
}

// Counts the rows the controller holds, even while it loads; `_sync` is what hides them. The cases
// must match those of `cardAt`, or a tab would report rows that have only empty cards.
qsizetype InventoryPhoneListSource::_rowsOfCurrentTab() const {
  if (!_ctrl) return 0;
  switch (_ctrl->tabIndex()) {
    case InventoryController::allItems: return _ctrl->variants().size();
    case InventoryController::fastMoving: return _ctrl->fastMovingItems().size();
    case InventoryController::variance: return _ctrl->varianceItems().size();
    case InventoryController::movementsTab: return _ctrl->movements().size();
    case InventoryController::transfersTab: return _ctrl->transfers().size();
    case InventoryController::stockCountTab: return _ctrl->stockCounts().size();
    case InventoryController::goodsReceiptsTab: return _ctrl->goodsReceipts().size();
    default: return 0;
  }
}

// Compares the controller with what was stored at the last sync. With 20 rows stored and a next
// page loading, a rows change to 40 on the same tab is announced as 20 rows added from index 20;
// the same change without the loading-more flag is a new list.
void InventoryPhoneListSource::_sync(bool rowsChanged) {
  if (!_ctrl) return;
  const int tab = _ctrl->tabIndex();
  const auto t = std::size_t(tab);
  // The first page of a tab replaces its rows: until it arrives, the list shows the skeleton.
  const qsizetype count = _ctrl->isLoading() ? 0 : _rowsOfCurrentTab();
  // Both comparisons need the old values, so they are taken before `_tab` and `_count` are
  // overwritten.
  const bool sameTab = tab == _tab;
  const qsizetype before = _count;
  _tab = tab;
  _page = _ctrl->tabPages()[t];
  _lastPage = _ctrl->tabLastPages()[t];
  _total = _ctrl->tabTotals()[t];
  _limit = _ctrl->limit();
  // A next page only adds rows at the end; anything else is a new list.
  const bool appended = sameTab && rowsChanged && _isLoadingMore && count > before;
  // Stored before the announcement, because `itemCount()` has to give the new number to whoever
  // reacts to it.
  _count = count;
  if (appended) {
    _announceAppended(before, count - before);
  } else if (rowsChanged || !sameTab || count != before) {
    _announceReset();
  }
  // Error and loading flags go last: the append test above relies on the loading-more flag as it
  // stood before this change.
  _setError(_ctrl->currentLoadError());
  _setLoading(_ctrl->isLoading(), _ctrl->isLoadingMore());
}

// ---- The model --------------------------------------------------------------------------------

InventoryPhoneListModel::InventoryPhoneListModel(InventoryPhoneListSource* source, QObject* context, QWidget* view,
                                                 QObject* parent)
    : PaginatedListModelBase(source, context, parent), _source(source), _view(view) {}

// The view calls this on each list sync, also for a new keyword or letter, so an unchanged value
// must return early to spare a repaint of all rows.
void InventoryPhoneListModel::setPriceAction(bool on) {
  if (_priceAction == on) return;
  _priceAction = on;
  rowsLookChanged();
}

// Builds the card afresh on each call. A row outside the model, or one the controller's list does
// not reach, gives an empty card.
CatalogListItemCardData InventoryPhoneListModel::cardAt(int row) const {
  InventoryController* ctrl = _source ? _source->controller() : nullptr;
  if (!ctrl || row < 0 || row >= rowCount()) return {};
  auto at = [row](const auto& list) { return row < list.size() ? &list.at(row) : nullptr; };
  switch (_source->tab()) {
    case InventoryController::allItems:
      // The price setting is read when the card is built, so a change of it needs only a repaint
      // through `refreshLooks()` and no reload.
      if (const auto* v = at(ctrl->variants())) return inventoryVariantCardData(*v, ctrl->showWholesalePrice(), _priceAction);
      break;
    case InventoryController::fastMoving:
      if (const auto* f = at(ctrl->fastMovingItems())) return inventoryFastMovingCardData(*f);
      break;
    case InventoryController::variance:
      if (const auto* v = at(ctrl->varianceItems())) return InventoryListCards::varianceData(*v);
      break;
    case InventoryController::movementsTab:
      if (const auto* m = at(ctrl->movements())) return InventoryListCards::movementData(*m);
      break;
    case InventoryController::transfersTab:
      if (const auto* t = at(ctrl->transfers())) return InventoryListCards::transferData(*t);
      break;
    case InventoryController::stockCountTab:
      if (const auto* s = at(ctrl->stockCounts()))
        return InventoryListCards::stockCountData(*s, PackageModuleHelper::hasSuppliesModule());
      break;
    case InventoryController::goodsReceiptsTab:
      if (const auto* g = at(ctrl->goodsReceipts()))
        return InventoryListCards::goodsReceiptData(*g, inventoryPhoneCanSeeCost());
      break;
    default: break;
  }
  return {};
}

QVariant InventoryPhoneListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = index.row();
  if (role == ListRoles::automationId) return rowId(row);
  if (role == Qt::AccessibleTextRole) return catalogCardAccessibleText(cardAt(row));
  if (role == CatalogListItemDelegate::cardRole) return QVariant::fromValue(cardAt(row));
  if (role == Qt::DisplayRole) return cardAt(row).title;
  // Runs the painter's own layout again for this row, so the zones lie where the buttons are
  // painted. The rectangle starts at 0,0, which makes them relative to the row's top left corner.
  if (role == ListRoles::clickZones) {
    if (!_source || !_source->controller()) return {};
    const CatalogListItemCardData card = cardAt(row);
    // Falls back to a width of 360 once the view is gone.
    const int width = _view ? _view->width() : 360;
    const QRectF rect(0, 0, width, CatalogListItemCardLayout::rowHeightFor(card.titleMaxLines));
    const CatalogListItemCardLayout layout = _painter.layout(card, rect);
    // The keys are a contract with `InventoryPhoneView::_openRowZone`, which compares them as
    // plain strings; renaming one means changing both.
    QVariantMap zones;
    // `toAlignedRect` rounds outwards, so a button from 10.4 to 30.6 gets a zone from 10 to 31 and
    // no painted edge is left out.
    if (layout.info) zones.insert(QStringLiteral("title_info"), layout.info->toAlignedRect());
    if (layout.trailing) zones.insert(QStringLiteral("trailing"), layout.trailing->toAlignedRect());
    // As on the widget card: the price text runs the price action, and the stock opens the unit
    // conversions where the variant has any.
    if (_source->tab() == InventoryController::allItems) {
      if (_priceAction && layout.footerMain) zones.insert(QStringLiteral("price"), layout.footerMain->toAlignedRect());
      const auto& variants = _source->controller()->variants();
      if (layout.meta && row < variants.size() && StockQtyLabel::canOpenConversions(variants.at(row)))
        zones.insert(QStringLiteral("conversions"), layout.meta->toAlignedRect());
    }
    // A row without zones gives an invalid variant and not an empty map.
    return zones.isEmpty() ? QVariant() : QVariant(zones);
  }
  return {};
}

QHash<int, QByteArray> InventoryPhoneListModel::listRoleNames() const {
  return {{CatalogListItemDelegate::cardRole, QByteArrayLiteral("card")}};
}

}  // namespace tavoro
