#pragma once
// `CustomerCard`: a customer's phone list card as painted card data. The tile is the linked
// marketplace profile's avatar (the person icon while it loads, when it fails and without one);
// the name (only a missing one reads "Unnamed customer": a blank name stays blank), the code, the
// e-mail or else the phone, the order count followed by " orders", and a "Member" ribbon on the
// right for a member.
#include "shared/models/customer_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

CatalogListItemCardData customerCardData(const Customer& customer);

// The customer the loading placeholders draw (the list's cards, the details page's cards): a
// placeholder member with three orders.
Customer customerSkeletonCustomer();
// The loading placeholder's card.
CatalogListItemCardData customerSkeletonCardData();

// The avatar of the customer's marketplace profile, none without one or when blank.
std::optional<QString> customerAvatarUrl(const Customer& customer);

}  // namespace tavoro
