// The demo stores' past year, made at start from seed/sale_history.json: the sales of every day
// (a weekly and a seasonal shape over each product's daily pace), the weekly deliveries that kept
// the shelves stocked, and the monthly running costs. The same seed gives the same history
// relative to the server's today, so a run on another day shows the same year moved along.
//
// The sales come out in the seed orders' short form (lines, payments, discount, status) with
// their instant; the orders routes shape them as they shape the hand-written seed orders. The
// deliveries are goods receipts with their "stock_in" movements, sized so that the stock of each
// day, counted back from the stock the seed holds now, never falls below nothing.
#pragma once

#include <QDateTime>

#include <vector>

#include "record_store.h"

namespace demo {

struct HistorySale {
  Json seed;  // a seed order without "days_ago" and "time"
  QDateTime at;
};

// The sales of each store's configured days up to `now` (none later), oldest first. Empty when
// the seed has no history.
std::vector<HistorySale> historySales(RecordStore& store, const QDateTime& now);

// The deliveries of the configured suppliers over the same days, as goods receipts and their
// movements, after the sales are in "orders"; then every movement's quantity before and after, and
// the seeded stock counts' figures, counted back from the stock held now through the movements and
// the sales that recorded none.
void writeHistoryRestocks(RecordStore& store, const QDateTime& now);

// The configured running costs of each month of the history that have fallen due by today; of the
// current month only those the seed's own expenses of this month leave out.
void writeHistoryExpenses(RecordStore& store, const QDateTime& now);

}  // namespace demo
