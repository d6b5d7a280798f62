#pragma once
// The phone card of a product (`ProductCatalogCard`): painted by the shared card delegate from
// `productCatalogCardData`, one card per loaded product in `ProductCatalogListModel`, whose rows
// are named "product_card_" + the product's id (automation role and accessible name).
//
//   thumbnail (the absolute thumbnail address, the name's initials or the inventory-box icon)
//   name (up to two lines)                  [status pill, compact, in the status's tone]
//   code · brand · category (when any), one line
//   price range, bold
#include "screens/admin/shared/card_list_model.h"
#include "shared/models/product_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

CatalogListItemCardData productCatalogCardData(const Product& product);

// The placeholder card the list shows three of while its first page loads.
CatalogListItemCardData productCatalogSkeletonCardData();

class ProductCatalogListModel : public CardListModel<Product> {
 public:
  ProductCatalogListModel(PaginatedListController<Product>* controller, QObject* context, QWidget* view,
                          QObject* parent = nullptr);

  static QString cardId(const Product& product);

 protected:
  QString automationId(const Product& product, int row) const override;
};

}  // namespace tavoro
