#pragma once
// The member subscription REST calls under "/admin/member-subscriptions" (company level: no store
// id). Ids go into paths percent-encoded.
//
// Both calls toast their error only. The search fails on every failing reply, a 401 too (no page
// came back). The single read gives no subscription on a 401 or when the reply's data holds no
// "subscription" object, and fails on every other failing reply. A reply that does not decode
// fails with kUnreadableReply, toasted as the call's error.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

class SubscriptionsApi {
 public:
  static inline const QString kBase = QStringLiteral("/admin/member-subscriptions");
  static inline const QString kUnreadableReply =
      QStringLiteral("The subscription answer could not be read. Please try again.");

  // POST "/search" with the list body; a page of subscriptions.
  static QCoro::Task<PaginationResponse<MemberSubscription>> searchSubscriptions(QPointer<QObject> context, Json body);
  // GET "/<id>".
  static QCoro::Task<std::optional<MemberSubscription>> getSubscriptionById(QPointer<QObject> context,
                                                                            QString subscriptionId);
};

}  // namespace tavoro
