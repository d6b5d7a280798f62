#pragma once
// What became of a change an order page sent to the server, and the one way the pages learn it:
// the answered record taken, or (not a failure) an answer the server accepted without its record
// or a request sent without an answer back. The page then reads its record (and its payments)
// again before it offers the change again.
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"

namespace tavoro {

enum class OrderChange { applied, recordMissing, outcomeUnknown };

// Awaits `request` by the creates' rule (`createOutcome`) and hands its record to `take` while
// `alive` lives (`applied`). An accepted answer without its record is `recordMissing`, one that
// never came back `outcomeUnknown`; any other failure passes on.
template <typename Record, typename Take>
QCoro::Task<OrderChange> awaitOrderChange(QPointer<QObject> alive, QCoro::Task<Record> request, Take take) {
  CreateOutcome<Record> outcome = co_await createOutcome(std::move(request));
  if (outcome.accepted()) co_return OrderChange::recordMissing;
  if (outcome.unknown()) co_return OrderChange::outcomeUnknown;
  if (alive) take(std::move(outcome.answer));
  co_return OrderChange::applied;
}

// For an API that answers a change with an optional record: none becomes `RecordMissing`, so the
// page reads the record again as for any change accepted without its record.
template <typename Record>
QCoro::Task<Record> requireRecord(QCoro::Task<std::optional<Record>> request) {
  std::optional<Record> record = co_await std::move(request);
  if (!record) throw RecordMissing(QString());
  co_return std::move(*record);
}

}  // namespace tavoro
