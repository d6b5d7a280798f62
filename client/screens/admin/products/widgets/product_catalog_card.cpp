/*
 * Turns a product into the data its list card is painted from, and gives each card an id built
 * from the product's id. `ProductCatalogListModel` hands `productCatalogCardData` to its base
 * class, which does the list work.
 */
#include "screens/admin/products/widgets/product_catalog_card.h"

#include "shared/helpers/product_display_rules.h"

namespace tavoro {

CatalogListItemCardData productCatalogCardData(const Product& product) {
  CatalogListItemCardData data;
  data.title = product.name.value_or(QString());
  data.titleMaxLines = 2;
  data.subtitle = productCardSubtitle(product);
  data.amount = product.getPriceRange();
  data.imageUrl = product.completeThumbnailUrl();
  // Name plus id, so two products with the same name still get different seeds.
  data.imageSeed = product.name.value_or(QString()) + product.id.toText();
  data.leadingIcon = AppIcon::inventoryBox;
  data.titleChip = CatalogListItemCardChip{productStatusPillLabel(product), productStatusPillTone(product), false};
  return data;
}

CatalogListItemCardData productCatalogSkeletonCardData() {
  CatalogListItemCardData data;
  data.title = QStringLiteral("Placeholder product name");
  data.titleMaxLines = 2;
  data.subtitle = QStringLiteral("CODE-0000 \u00b7 Brand \u00b7 Category");
  data.amount = QStringLiteral("\u20b10,000.00");
  data.imageUrl = QString();
  // The chip has no label, and its last flag is true where a real card passes false.
  data.titleChip = CatalogListItemCardChip{QString(), StatusTone::neutral, true};
  return data;
}

ProductCatalogListModel::ProductCatalogListModel(PaginatedListController<Product>* controller, QObject* context,
                                                 QWidget* view, QObject* parent)
    : CardListModel<Product>(controller, context, &productCatalogCardData, view, parent) {}

QString ProductCatalogListModel::cardId(const Product& product) {
  return QStringLiteral("product_card_") + product.id.toText();
}

// The row is ignored, so a card keeps its id when its position in the list changes.
QString ProductCatalogListModel::automationId(const Product& product, int) const { return cardId(product); }

}  // namespace tavoro
