#pragma once
// The warranties REST calls under "/admin/<store>/warranties": policies, warranty items
// ("registrations"), claims with their status and history, and the lookups the warranty forms
// need (sales orders, one order, customers). The store is the one selected when the call starts;
// without it no request goes out: single records give none, deletes and the bulk call false,
// the history and the customers an empty list, and the searches fail with "No store selected".
// Ids go into paths percent-encoded.
//
// Toasts: reads and the bulk call toast errors only; the other writes also show the server's
// message on success. A failure throws ApiException with the message the request produced. The
// creates (and the bulk call) go out at most once: one that got no answer fails with
// OutcomeUnknown, a create accepted without its record (an object with an id) with RecordMissing
// and its `k…Unreadable` text. A 401
// ends the session and gives the empty result above, except for the searches, which fail (no page
// came back). A refused delete throws; it never answers false.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/warranties/warranties_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"
#include "shared/models/order_models.h"

namespace tavoro {

class WarrantiesApi {
 public:
  static inline const QString kNoStoreSelected = QStringLiteral("No store selected");
  // The texts of a create the server took whose answer held no record.
  static inline const QString kPolicyUnreadable =
      QStringLiteral("The policy was created, but the server's answer could not be read.");
  static inline const QString kRegistrationUnreadable =
      QStringLiteral("The warranty item was created, but the server's answer could not be read.");
  static inline const QString kClaimUnreadable =
      QStringLiteral("The claim was created, but the server's answer could not be read.");
  static inline const QString kNoteUnreadable =
      QStringLiteral("The note was added, but the server's answer could not be read.");

  // "/admin/<store>/warranties"; none without a selected store.
  static std::optional<QString> _base();

  // ---- Policies
  // POST "/policies/search" with the list body unchanged.
  static QCoro::Task<PaginationResponse<WarrantyPolicy>> searchPolicies(QPointer<QObject> context, Json body);
  // GET "/policies/<id>": the answer's "policy".
  static QCoro::Task<std::optional<WarrantyPolicy>> getPolicyById(QPointer<QObject> context, Id id);
  // POST "/policies".
  static QCoro::Task<std::optional<WarrantyPolicy>> createPolicy(QPointer<QObject> context, Json body);
  // PATCH "/policies/<id>".
  static QCoro::Task<std::optional<WarrantyPolicy>> updatePolicy(QPointer<QObject> context, Id id, Json body);
  // DELETE "/policies/<id>".
  static QCoro::Task<bool> deletePolicy(QPointer<QObject> context, Id id);

  // ---- Warranty items
  static QCoro::Task<PaginationResponse<WarrantyRegistration>> searchRegistrations(QPointer<QObject> context,
                                                                                   Json body);
  // GET "/registrations/<id>": the answer's "registration".
  static QCoro::Task<std::optional<WarrantyRegistration>> getRegistrationById(QPointer<QObject> context, Id id);
  static QCoro::Task<std::optional<WarrantyRegistration>> createRegistration(QPointer<QObject> context, Json body);
  // POST "/registrations/bulk" {"registrations": bodies} in one request; an empty list sends
  // nothing and answers true.
  static QCoro::Task<bool> createRegistrations(QPointer<QObject> context, std::vector<Json> bodies);
  static QCoro::Task<std::optional<WarrantyRegistration>> updateRegistration(QPointer<QObject> context, Id id,
                                                                             Json body);
  static QCoro::Task<bool> deleteRegistration(QPointer<QObject> context, Id id);

  // ---- Claims
  static QCoro::Task<PaginationResponse<WarrantyClaim>> searchClaims(QPointer<QObject> context, Json body);
  // GET "/claims/<id>": the answer's "claim".
  static QCoro::Task<std::optional<WarrantyClaim>> getClaimById(QPointer<QObject> context, Id id);
  static QCoro::Task<std::optional<WarrantyClaim>> createClaim(QPointer<QObject> context, Json body);
  static QCoro::Task<std::optional<WarrantyClaim>> updateClaim(QPointer<QObject> context, Id id, Json body);
  // PATCH "/claims/<id>/status" {"status": the wire word}.
  static QCoro::Task<std::optional<WarrantyClaim>> updateClaimStatus(QPointer<QObject> context, Id id,
                                                                     QString status);
  static QCoro::Task<bool> deleteClaim(QPointer<QObject> context, Id id);
  // GET "/claims/<id>/history": the object entries of the answer's "histories" list, in order.
  static QCoro::Task<QList<WarrantyClaimHistory>> getClaimHistory(QPointer<QObject> context, Id id);
  // POST "/claims/<id>/history": the answer's "history", else the answer itself when it is an
  // object with an "id"; an accepted answer with neither fails with RecordMissing
  // (`kNoteUnreadable`).
  static QCoro::Task<std::optional<WarrantyClaimHistory>> addClaimHistory(QPointer<QObject> context, Id id,
                                                                          Json body);

  // ---- Lookups of the warranty forms
  static QCoro::Task<PaginationResponse<Order>> searchOrders(QPointer<QObject> context, Json body);
  // GET "/orders/<id>": the answer's "order".
  static QCoro::Task<std::optional<Order>> getOrderById(QPointer<QObject> context, QString orderId);
  // POST "/customers/search" with the fixed body around the keyword as given; the object entries
  // of the answer's "data" (a "data" that is neither a list nor absent fails the call).
  static QCoro::Task<QList<WarrantyRegistrationCustomer>> searchCustomers(QPointer<QObject> context,
                                                                          QString keyword);

  // The fixed body of the customer search.
  static Json customersSearchBody(const QString& keyword);
};

}  // namespace tavoro
