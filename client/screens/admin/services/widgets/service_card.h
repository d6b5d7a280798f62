#pragma once
// The phone list's card of one service, painted by the list's delegate: the picture (initials of
// the name and the inventory placeholder without one), the name, the "Member" pill (stores with
// membership features, membership services only) and the status pill, the grey line of
// code · category · "Hidden from counter", and the price range in the primary colour.
#include "shared/models/product_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class ServiceCard {
 public:
  static CatalogListItemCardData data(const Product& service, bool membershipFeatures);
  // The trimmed code (when not blank), the category's name (when it has one) and
  // "Hidden from counter" (when hidden there), joined with " · "; empty when none applies.
  static QString subtitle(const Product& service);
};

}  // namespace tavoro
