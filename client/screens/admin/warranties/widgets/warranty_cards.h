#pragma once
// The phone lists' cards of warranty items, claims and policies, painted by the list's delegate:
// a one-line title, the record's status pill and a leading icon, over the lines of each record.
#include "screens/admin/warranties/warranties_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

// Product ("Unknown product"); the code ("—"); the customer in bold (absent when "—"); on the
// right "Expires " and the expiry day ("N/A" without one). Shield icon.
class WarrantyRegistrationCard {
 public:
  static CatalogListItemCardData data(const WarrantyRegistration& item);
};

// Claim number ("Claim"); the product; serial and registration code joined by " · " (each only
// when present); the issue in bold (absent when blank). Warning icon.
class WarrantyClaimCard {
 public:
  static CatalogListItemCardData data(const WarrantyClaim& claim);
};

// Name ("Untitled"); the coverage type's wire word; the duration and "Default policy" joined by
// " · ". Verified icon.
class WarrantyPolicyCard {
 public:
  static CatalogListItemCardData data(const WarrantyPolicy& policy);
};

}  // namespace tavoro
