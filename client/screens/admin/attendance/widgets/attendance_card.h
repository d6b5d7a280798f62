#pragma once
// The phone list's card of one check-in, painted by the shared catalogue card (no widget per
// card): the member's name on one line, "code · plan" under it (left out when both are blank),
// the check-in time ("hh:mm a", company time) in the primary colour, and the status tile — the
// primary tint with a check mark while the member has an active subscription, else an orange
// tint with a warning mark. The whole card is one tap target, which opens the check-in.
#include <QColor>

#include "shared/models/booking_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

// The card tile's look for the record's active-subscription flag.
struct AttendancePlanStatusInfo {
  static inline const QColor kInactiveColor = QColor(0xFF, 0x98, 0x00);

  bool hasActive = false;
  AppIcon icon = AppIcon::warning;
  // None: the primary colour in force.
  std::optional<QColor> color;

  static AttendancePlanStatusInfo fromHasActive(bool hasActive);
};

class AttendanceCard {
 public:
  // The subtitle: code and plan joined by " · ", empty parts left out.
  static QString subtitle(const MemberAttendance& attendance);
  // What the card paints for `attendance`.
  static CatalogListItemCardData data(const MemberAttendance& attendance);
};

}  // namespace tavoro
