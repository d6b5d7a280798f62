// The card of one restock lot's serial numbers: the lot label, its date, store and supplier, the
// number of serials, and one row per serial (number, notes, status pill).
#pragma once

#include "shared/helpers/serial_restock_group.h"
#include "widgets/shared/cards/section_card.h"

namespace tavoro {

class SerialRestockGroupView : public SectionCard {
  Q_OBJECT
 public:
  explicit SerialRestockGroupView(const SerialRestockGroup& group, QWidget* parent = nullptr);
};

}  // namespace tavoro
