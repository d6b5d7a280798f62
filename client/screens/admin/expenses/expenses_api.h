#pragma once
// The expenses REST calls under "/admin/<store>/expenses". The store is the one selected when the
// call starts; without it no request goes out: the search fails with "No store selected", the
// others give none or false. Ids go into paths percent-encoded.
//
// Toasts: every call toasts its error; create, update and delete also show the server's message
// on success. A 401 gives none or false, except for the search, which fails (no page came back).
// Other failures throw ApiException with the server's message.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

class ExpensesApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  // A create answered with success but no expense with an id: the server took it, so the call
  // fails with RecordMissing and this message, and the form does not offer it again.
  static inline const QString kCreatedUnreadable =
      QStringLiteral("The expense was recorded, but the server's answer could not be read.");

  // "/admin/<store>/expenses"; none without a selected store.
  static std::optional<QString> _base();

  // GET "/<id>"; data "expense" when it is an object, else none.
  static QCoro::Task<std::optional<Expense>> getExpenseById(QPointer<QObject> context, Id id);
  // POST "/search" with the list body; a page of expenses.
  static QCoro::Task<PaginationResponse<Expense>> searchExpenses(QPointer<QObject> context, Json body);
  // POST with the form's body, sent at most once; data "expense" with an id. An accepted answer
  // without it fails with RecordMissing (`kCreatedUnreadable`), one that never came back with
  // OutcomeUnknown.
  static QCoro::Task<std::optional<Expense>> createExpense(QPointer<QObject> context, Json body);
  // PATCH "/<id>" with the changed fields; data "expense", else none.
  static QCoro::Task<std::optional<Expense>> updateExpense(QPointer<QObject> context, Id id, Json body);
  // DELETE "/<id>"; true when deleted.
  static QCoro::Task<bool> deleteExpense(QPointer<QObject> context, Id id);
};

}  // namespace tavoro
