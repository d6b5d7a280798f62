#pragma once
// The member attendance REST calls under "/admin/member-attendance" (company level: no store id in
// the paths; the selected store travels in the check-in bodies).
//
// The search shows the error toast and fails on every failing reply, a 401 too (no page came
// back). The two check-in steps show no toast at all and never fail on an error status: a member
// that is not found, one that may not check in and every other failure are outcomes with a
// message the check-in views show unchanged. They fail only when a successful reply cannot be
// read, and the check-in also when it went out and no answer came back (it may have been
// recorded). A 401 still ends the session (the request layer does that) before the step answers.
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

class AttendanceApi {
 public:
  static inline const QString kBase = QStringLiteral("/admin/member-attendance");
  static inline const QString kNotFoundDefault = QStringLiteral("Member not found for this code.");
  static inline const QString kBlockedDefault =
      QStringLiteral("This member has no active subscription. Check-in is not allowed.");
  static inline const QString kResolveFailedDefault = QStringLiteral("Failed to resolve member check-in");
  static inline const QString kCheckInFailedDefault = QStringLiteral("Member check-in failed");
  // A check-in the server took whose answer could not be read.
  static inline const QString kCheckInUnreadable =
      QStringLiteral("The check-in was recorded, but the server's answer could not be read.");

  // POST "/search" with the list body; a page of check-ins.
  static QCoro::Task<PaginationResponse<MemberAttendance>> searchAttendance(QPointer<QObject> context, Json body);
  // POST "/resolve-check-in" with the member-code payload: the member and the subscriptions that
  // may be used today.
  static QCoro::Task<MemberCheckInResolveResponse> resolveCheckIn(QPointer<QObject> context, QString memberCode);
  // POST "/check-in" with the member-code payload and "member_subscription_id" as text, sent at
  // most once: an accepted answer that cannot be read fails with RecordMissing
  // (`kCheckInUnreadable`), one that never came back with OutcomeUnknown.
  static QCoro::Task<MemberCheckInResponse> checkIn(QPointer<QObject> context, QString memberCode, Id subscriptionId);

  // {"member_code": the code trimmed, "store_id": `_storeId()` only when not empty}.
  static Json _memberCodePayload(const QString& code);
  // The selected store's id as text: "" without a store or without an id; a numeric id as its
  // digits. Never absent.
  static QString _storeId();
};

// The name trimmed, else "Unknown member".
QString attendanceMemberName(const std::optional<QString>& name);

}  // namespace tavoro
