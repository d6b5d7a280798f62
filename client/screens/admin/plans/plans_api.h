#pragma once
// The membership plan REST calls under "/admin/membership-plans" (company level: no store id).
// Ids go into paths percent-encoded.
//
// Toasts: every call toasts its error; only the creation also shows the server's message on
// success. A failure throws ApiException with the server's message. A 401 ends the session and
// gives no plan (the single-plan calls) or no services; the search fails, as no page came back.
// A successful reply without a "plan" object gives no plan, except for the creation, which
// fails then (RecordMissing). A reply that does not decode fails with kUnreadableReply, toasted
// as the call's error.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/plans/plans_models.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

// What a new plan is made of; `PlansApi::createBody` turns it into the request body.
struct NewPlanFields {
  QString billingInterval;
  QString description;
  std::optional<qint64> durationDays;
  bool isMembership = false;
  bool isUnlimitedSessions = true;
  double price = 0;
  QString name;
  std::optional<QString> productId;
  std::optional<qint64> sessions;
};

class PlansApi {
 public:
  static inline const QString kBase = QStringLiteral("/admin/membership-plans");
  static inline const QString kUnreadableReply =
      QStringLiteral("The plan answer could not be read. Please try again.");
  // A create the server took whose answer held no plan.
  static inline const QString kCreatedUnreadable =
      QStringLiteral("The plan was created, but the server's answer could not be read.");

  // POST "/search" with the list body; a page of plans.
  static QCoro::Task<PaginationResponse<MembershipPlan>> searchPlans(QPointer<QObject> context, Json body);
  // GET "/<id>".
  static QCoro::Task<std::optional<MembershipPlan>> getPlanById(QPointer<QObject> context, QString planId);
  // PUT "/<id>" with the caller's partial map as the whole body.
  static QCoro::Task<std::optional<MembershipPlan>> updatePlan(QPointer<QObject> context, QString planId,
                                                               Json fields);
  // PATCH "/<id>/status" with {"status": label}.
  static QCoro::Task<std::optional<MembershipPlan>> updatePlanStatus(QPointer<QObject> context, QString planId,
                                                                     QString status);
  // POST with `createBody(fields)`, sent at most once: an accepted answer without a plan (with an
  // id) fails with RecordMissing (`kCreatedUnreadable`), one that never came back with
  // OutcomeUnknown; both toasted. None only on a 401.
  static QCoro::Task<std::optional<MembershipPlan>> createPlan(QPointer<QObject> context, NewPlanFields fields);
  // Multipart POST "/<id>/images": one file part "image", no text fields.
  static QCoro::Task<std::optional<MembershipPlan>> uploadPlanImage(QPointer<QObject> context, QString planId,
                                                                    QByteArray bytes, QString fileName);
  // GET "/service-products": data "services", objects only, in reply order ([] without a list).
  static QCoro::Task<QList<ServiceProductOption>> listServiceProducts(QPointer<QObject> context);

  // The creation body in key order: "product_id" (only when given and not empty), "name"
  // trimmed, "price" (as typed), "description" (trimmed, only when not empty),
  // "billing_interval", "duration_days" (only when given), "is_membership",
  // "is_unlimited_sessions", "sessions" (null when unlimited, else the count or 0).
  static Json createBody(const NewPlanFields& fields);
};

}  // namespace tavoro
