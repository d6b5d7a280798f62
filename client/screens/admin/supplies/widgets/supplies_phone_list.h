#pragma once
// The supplies phone list as a model over `SuppliesController`, for `CardListView` (painted
// cards, no widget per row). A row's automation id is "supply_row_" + the variant id; its zones
// are "title_info" (the details sheet) and, where the variant has unit conversions,
// "conversions" (the stock text).
#include <QPointer>
#include <QWidget>

#include "shared/lists/paginated_list_model.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro::supplies {

class SuppliesController;

// The painted card of a supply variant: the display name (two lines) with the details icon, the
// first detail line (brand, else a meaningful variant name, else SKU), the category, the stock
// in the base unit at the bottom right, the LOW / OUT ribbon and the picture.
struct SuppliesVariantCard {
  static CatalogListItemCardData dataFor(const Variant& variant);
  // The sample the six loading cards are drawn from.
  static Variant skeletonVariant();
};

class SuppliesPhoneListModel : public PaginatedListModelBase {
  Q_OBJECT
 public:
  // `view` gives the rows' width for the click zones.
  SuppliesPhoneListModel(SuppliesController* controller, QObject* context, QWidget* view, QObject* parent = nullptr);

  static QString rowId(const Variant& variant) { return QStringLiteral("supply_row_") + variant.id.toText(); }

  const Variant* variantAt(int row) const;
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  QHash<int, QByteArray> listRoleNames() const override;

 private:
  QPointer<SuppliesController> _ctrl;
  QPointer<QWidget> _view;
  CatalogListItemCardPainter _painter;
};

}  // namespace tavoro::supplies
