#pragma once
// What became of a change an order page sent to the server, and the one way the pages learn it:
// the answered record taken, or (not a failure) an answer the server accepted without its record
// or a request sent without an answer back. The page then reads its record (and its payments)
// again before it offers the change again.
#include <QObject>
#include <QPointer>

#include <exception>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "app/interceptor/api/api_response.h"

namespace tavoro {

enum class OrderChange { applied, recordMissing, outcomeUnknown };

// Awaits `request` and hands its record to `take` while `alive` lives (`applied`). `RecordMissing`
// answers `recordMissing`, `OutcomeUnknown` answers `outcomeUnknown`; any other failure passes on.
template <typename Record, typename Take>
QCoro::Task<OrderChange> awaitOrderChange(QPointer<QObject> alive, QCoro::Task<Record> request, Take take) {
  OrderChange outcome = OrderChange::applied;
  std::exception_ptr failure;
  try {
    Record changed = co_await std::move(request);
    if (alive) take(std::move(changed));
  } catch (const RecordMissing&) {
    // Done by the server, whose answer held no record (the REST client said so): read it again.
    outcome = OrderChange::recordMissing;
  } catch (const OutcomeUnknown&) {
    // Sent without an answer back: what the server holds is read before anything is offered again.
    outcome = OrderChange::outcomeUnknown;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  co_return outcome;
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
