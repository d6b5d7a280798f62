#pragma once
// The phone list's card of one expense: the title (or "—"), the date as "MMM d, yyyy" (or "—"),
// the category, payment method and "Recurring" joined with " · " (empty parts left out), the
// amount in the company currency, the status chip and a receipt icon.
#include "shared/models/booking_models.h"
#include "widgets/shared/cards/catalog_list_item_card.h"

namespace tavoro {

// The middle line: category · payment method · "Recurring".
QString expenseCardDetailLine(const Expense& expense);
CatalogListItemCardData expenseCardData(const Expense& expense);

}  // namespace tavoro
