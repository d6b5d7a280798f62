#pragma once
// The phone card list of the inventory page as a model over the controller's current tab, for
// `CardListView` (painted cards, no widget per row).
//
// `InventoryPhoneListSource` presents the current tab of an `InventoryController` as a paged list:
// its rows, its page and last page, and the controller's loading flags. While the first page of a
// tab loads it reports no rows, so the list shows its skeleton whatever the tab held before; a
// next page is reported as appended rows, anything else as a new list. `InventoryPhoneListModel`
// paints each row with the card of its tab; rows are "inventory_row_<i>".
#include <QPointer>
#include <QWidget>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/inventory_models.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"

namespace tavoro {

class InventoryController;

// The painted card of an "All Items" row: the title as on the variant card, SKU, brand and
// category, the price text, the stock, the low / out-of-stock ribbon, the details icon, and the
// price action as the trailing button when `hasPriceAction`.
CatalogListItemCardData inventoryVariantCardData(const Variant& variant, bool showWholesalePrice, bool hasPriceAction);
// The painted card of a "Fast Moving" row: rank and title, SKU, brand and category, the total out.
CatalogListItemCardData inventoryFastMovingCardData(const FastMovingItem& item);
// The sample variant the loading placeholders are drawn from.
Variant inventorySkeletonVariant();

class InventoryPhoneListSource : public PaginatedListControllerBase {
  Q_OBJECT
 public:
  explicit InventoryPhoneListSource(InventoryController* controller, QObject* parent = nullptr);

  InventoryController* controller() const;
  // The tab whose rows are presented (the controller's current one at the last change).
  int tab() const { return _tab; }
  qsizetype itemCount() const override { return _count; }
  void startLoadMore(QPointer<QObject> context) override;

 private:
  qsizetype _rowsOfCurrentTab() const;
  void _sync(bool rowsChanged);

  QPointer<InventoryController> _ctrl;
  int _tab = 0;
  qsizetype _count = 0;
};

class InventoryPhoneListModel : public PaginatedListModelBase {
  Q_OBJECT
 public:
  // `view` gives the rows' width for the click zones.
  InventoryPhoneListModel(InventoryPhoneListSource* source, QObject* context, QWidget* view, QObject* parent = nullptr);

  static QString rowId(int row) { return QStringLiteral("inventory_row_%1").arg(row); }

  // The card of a row of the presented tab.
  CatalogListItemCardData cardAt(int row) const;
  // Whether the "All Items" cards carry the price action; their looks change with it.
  void setPriceAction(bool on);
  bool hasPriceAction() const { return _priceAction; }
  // Repaints every row (a counter setting that the cards show changed).
  void refreshLooks() { rowsLookChanged(); }

  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QHash<int, QByteArray> listRoleNames() const override;

 private:
  QPointer<InventoryPhoneListSource> _source;
  QPointer<QWidget> _view;
  bool _priceAction = false;
  CatalogListItemCardPainter _painter;
};

}  // namespace tavoro
