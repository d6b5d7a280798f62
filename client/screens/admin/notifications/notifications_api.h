#pragma once
// The inbox's REST calls. The paths hang under the API base, not under a store: the store goes
// into the search's "filters" as "store_id". Ids enter paths as one percent-encoded segment.
//
//   POST   "/notifications/search"         the page: {"page", "limit": 20, "sort_by": "created_at",
//                                          "order_by": "DESC", "filters": {"store_id"?, "is_read"?,
//                                          "category"?}}; the count: {"page": 1, "limit": 1,
//                                          "filters": {"store_id"?, "is_read": false}}
//   GET    "/notifications/<id>"           data "notification"
//   PATCH  "/notifications/<id>/read"      no body
//   POST   "/notifications/mark-all-read"  "{}"
//   DELETE "/notifications/<id>"
//
// No call toasts a success; every call but the count toasts its error (the count has no toast of
// its own; a session's end is announced once by the REST client whatever the call). A 401 ends the call with its empty result (none, 0 or false) after the REST client's one
// session-expired toast; any other failure throws ApiException with the server's message. A page
// of the wrong shape fails the search with its own error toast and an ApiException.
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pagination/pagination.h"
#include "screens/admin/notifications/notifications_models.h"

namespace tavoro {

class NotificationsApi {
 public:
  using Context = QPointer<QObject>;
  using Page = PaginationResponse<AppNotification>;

  static inline const QString kUnreadablePage = QStringLiteral("The notifications could not be read.");

  // "store_id" only when given and not empty; "is_read" and "category" only when given.
  static Json _searchBody(qint64 page, const std::optional<QString>& storeId, std::optional<bool> isRead,
                          const std::optional<QString>& category);
  static Json _countBody(const std::optional<QString>& storeId);

  static QCoro::Task<std::optional<Page>> search(Context context, qint64 page, std::optional<QString> storeId,
                                                 std::optional<bool> isRead, std::optional<QString> category);
  // The answer's "total"; 0 when it is missing or no integer, and after a 401.
  static QCoro::Task<qint64> unreadCount(Context context, std::optional<QString> storeId);
  // None when the answer holds no "notification" object, and after a 401.
  static QCoro::Task<std::optional<AppNotification>> getById(Context context, qint64 id);
  // True once the server took it; false after a 401.
  static QCoro::Task<bool> markAsRead(Context context, qint64 id);
  // The answer's "marked_count" (0 when missing); 0 after a 401.
  static QCoro::Task<qint64> markAllAsRead(Context context);
  static QCoro::Task<bool> del(Context context, qint64 id);
};

}  // namespace tavoro
