#pragma once
// The phone list's card of one booking, painted by the list's delegate: a calendar tile, the
// display name with the status chip, the start, the service and contact line, the amount and the
// payment status.
#include "shared/models/booking_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

class BookingCard {
 public:
  static CatalogListItemCardData data(const Booking& booking);
  // The start in company time ("Mar 1, 2025 9:00 AM"), "—" without one.
  static QString startLine(const Booking& booking);
  // The service name, member code and e-mail (else the phone), the blank ones left out, joined by " · ".
  static QString detailLine(const Booking& booking);
};

}  // namespace tavoro
