#pragma once
// The part of a return list's phone card both twins paint alike (no widget per card): the code
// for display on one line with the status pill at its end, the party's name (left out when "—"),
// then "<prefix><reference>" (left out when the reference is "—"), the medium return date and the
// item count joined by " · ", the total as the amount, and the return icon in the tile.
#include <QDateTime>
#include <QString>

#include <optional>

#include "app/config/status_palette.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

struct ReturnListCardParts {
  QString code;       // the code for display
  QString partyName;  // the customer's or supplier's display name
  QString sourcePrefix;  // "Order " / "Receipt "
  QString sourceReference;
  QString dateText;
  qint64 itemCount = 0;
  double total = 0;
  QString statusLabel;
  StatusTone statusTone = StatusTone::neutral;
};

CatalogListItemCardData returnListCardData(const ReturnListCardParts& parts);

}  // namespace tavoro
