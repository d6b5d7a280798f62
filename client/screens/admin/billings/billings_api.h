#pragma once
// The store's invoices over REST, under "/admin/<store>/billings": the list search, one invoice,
// create, issue and cancel, the payments applied to an invoice (read, add, remove) and the
// invoice customer search. Ids (invoice and allocation ids) go into paths percent-encoded; bodies
// keep their key order; optional keys are left out, never sent as null. No state.
//
// Toasts: every call toasts its error; the writes also show the server's message on success
// (the REST client never toasts a page or a GET); the customer search shows only its error.
//
// Failures: the search always fails (ApiException) when no page came back: the server's
// message, the session text after a 401, "No store selected" without a store. The others throw
// ApiException with the server's message, but after a 401 give none (lists: empty), and without a
// store or with a blank id send nothing and give none. A reply that cannot be read (a page of the
// wrong shape, "allocations", "data" or "rows" that is not a list, a payments reply that is no
// object) fails with kUnreadableReply, toasted: never an empty list. A create or a payment goes
// out at most once: answered with success but without its invoice it fails with RecordMissing
// (kNoRecordReturned, toasted), so the caller does not offer to send it again as if nothing had
// happened; sent without an answer back it fails with OutcomeUnknown ("may have been recorded").
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/billings/billing_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

class BillingsApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  static inline const QString kUnreadableReply =
      QStringLiteral("The invoice answer could not be read. Please try again.");
  static inline const QString kNoRecordReturned =
      QStringLiteral("The invoice was saved, but the server's answer could not be read.");

  // "/admin/<store>/billings" + suffix; none without a selected store.
  static std::optional<QString> _path(const QString& suffix = QString());
  // The reply data when it is an object, else nullptr.
  static const Json* _mapOf(const Json& data);

  // POST "/search" with the caller's list body unchanged; the page of invoices.
  static QCoro::Task<PaginationResponse<Billing>> search(QPointer<QObject> context, Json body);
  // GET "/<id>"; the invoice under "billing", or the data itself when "billing" is absent or null
  // and the data has an id.
  static QCoro::Task<std::optional<Billing>> getById(QPointer<QObject> context, QString id);
  // POST the collection path {"customer_id", "invoice_date"?, "due_date"?, "notes"?, "issue",
  // "items"}: dates as the caller wrote them ("yyyy-MM-dd"), the lines' toPayload in order.
  static QCoro::Task<std::optional<Billing>> create(QPointer<QObject> context, QString customerId,
                                                    std::optional<QString> invoiceDate,
                                                    std::optional<QString> dueDate, std::optional<QString> notes,
                                                    bool issue, std::vector<BillingItem> items);
  // POST "/<id>/issue" and "/<id>/cancel" with "{}"; the changed invoice.
  static QCoro::Task<std::optional<Billing>> issue(QPointer<QObject> context, QString id);
  static QCoro::Task<std::optional<Billing>> cancel(QPointer<QObject> context, QString id);
  // GET "/<id>/payments"; the object entries of "allocations" in order (none: an empty list).
  static QCoro::Task<QList<BillingAllocation>> getPayments(QPointer<QObject> context, QString id);
  // POST "/<id>/payments" {"amount" (a decimal, rounded to cents), "payment_method",
  // "reference_number"?, "notes"?}; the invoice after the payment.
  static QCoro::Task<std::optional<Billing>> addPayment(QPointer<QObject> context, QString id, double amount,
                                                        QString paymentMethod,
                                                        std::optional<QString> referenceNumber = std::nullopt,
                                                        std::optional<QString> notes = std::nullopt);
  // DELETE "/<id>/payments/<allocation id>", no body; the invoice after the removal.
  static QCoro::Task<std::optional<Billing>> removePayment(QPointer<QObject> context, QString id,
                                                           Id allocationId);
  // POST "/customers/search" {"keyword", "page": 1, "limit": 25}; the object entries of "data",
  // or of "rows" when "data" is absent (neither: an empty list).
  static QCoro::Task<QList<BillingCustomerOption>> searchCustomers(QPointer<QObject> context, QString keyword);

 private:
  // POST "/<id>/<action>" with "{}"; the changed invoice.
  static QCoro::Task<std::optional<Billing>> _lifecycle(QPointer<QObject> context, QString id, QString action);
};

}  // namespace tavoro
