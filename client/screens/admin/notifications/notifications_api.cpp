/*
 * Builds the inbox's requests and decodes their replies. The methods take a shared ApiResource for
 * "/notifications", add a reader and, where needed, a body, and hand the context over in the final
 * run or answer call. The list search ends in run, the others in answer, which can name a fallback
 * such as 0 or false. The list and the unread count post to the same search path and differ in
 * their bodies, toasts and readers.
 */
#include "screens/admin/notifications/notifications_api.h"

#include "app/interceptor/api/api_resource.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// The signed-in user's own notifications, outside any store ("/notifications"). Only the inbox's
// page turns a reply that does not decode into its own text; the other reads pass it on.
const ApiResource& notificationsInbox() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // while requests use it.
  static const ApiResource resource(ApiScope::root(), QStringLiteral("/notifications"),
                                    {QStringLiteral("NotificationsApi"), NotificationsApi::kUnreadablePage});
  return resource;
}

const ApiResource& notifications() {
  static const ApiResource resource(ApiScope::root(), QStringLiteral("/notifications"),
                                    {QStringLiteral("NotificationsApi"), QString()});
  return resource;
}

ApiTarget notificationAt(qint64 id, const QString& suffix = QString()) {
  // Id 42 with "/read" addresses "/notifications/42/read"; without a suffix the path ends at the
  // id.
  return notifications().item(QString::number(id), suffix);
}

// The reply's content is not looked at: reaching the reader is the success, and the callers'
// fallback is false.
bool taken(const ApiResponse&) { return true; }

}  // namespace

Json NotificationsApi::_searchBody(qint64 page, const std::optional<QString>& storeId, std::optional<bool> isRead,
                                   const std::optional<QString>& category) {
  // Starts as an object, so with no filter "{}" is sent and not null.
  Json filters = Json::object();
  if (storeId && !storeId->isEmpty()) filters["store_id"] = storeId->toStdString();
  // Tests whether a value was given, not the value itself: false is sent and asks for unread
  // notices, none sends no filter.
  if (isRead) filters["is_read"] = *isRead;
  if (category) filters["category"] = category->toStdString();
  return Json{{"page", page},
              {"limit", 20},
              {"sort_by", "created_at"},
              {"order_by", "DESC"},
              {"filters", std::move(filters)}};
}

Json NotificationsApi::_countBody(const std::optional<QString>& storeId) {
  Json filters = Json::object();
  if (storeId && !storeId->isEmpty()) filters["store_id"] = storeId->toStdString();
  filters["is_read"] = false;
  // Only the reply's total is read, so one row is enough.
  return Json{{"page", 1}, {"limit", 1}, {"filters", std::move(filters)}};
}

QCoro::Task<std::optional<NotificationsApi::Page>> NotificationsApi::search(Context context, qint64 page,
                                                                           std::optional<QString> storeId,
                                                                           std::optional<bool> isRead,
                                                                           std::optional<QString> category) {
  // A page that does not decode is a failure the user is told of, never an empty inbox.
  return notificationsInbox()
      .post<Page>(notificationsInbox().at(QStringLiteral("/search")), kErrorToastOnly)
      .body(_searchBody(page, storeId, isRead, category))
      .reader([](const ApiResponse& response) {
        // Thrown before decoding, so a reply of the wrong shape becomes an error and not a page
        // without rows.
        if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The notifications page is not an object"));
        return Page::fromJson(response.data, &AppNotification::fromJson);
      })
      .run(std::move(context));
}

QCoro::Task<qint64> NotificationsApi::unreadCount(Context context, std::optional<QString> storeId) {
  return notifications()
      .post<qint64>(notifications().at(QStringLiteral("/search")), kNoToasts)
      .body(_countBody(storeId))
      .reader([](const ApiResponse& response) { return intTextOrZero(response.data, "total"); })
      .answer(std::move(context), 0);
}

QCoro::Task<std::optional<AppNotification>> NotificationsApi::getById(Context context, qint64 id) {
  return notifications()
      .get<std::optional<AppNotification>>(notificationAt(id))
      .reader([](const ApiResponse& response) -> std::optional<AppNotification> {
        // A reply without the object counts as no notice rather than an error; the details page
        // then keeps its inbox row.
        const Json* notification = fieldValue(response.data, "notification");
        if (!notification || !notification->is_object()) return std::nullopt;
        return AppNotification::fromJson(*notification);
      })
      .answer(std::move(context));
}

QCoro::Task<bool> NotificationsApi::markAsRead(Context context, qint64 id) {
  return notifications()
      .patch<bool>(notificationAt(id, QStringLiteral("/read")), kErrorToastOnly)
      .reader(taken)
      .answer(std::move(context), false);
}

QCoro::Task<qint64> NotificationsApi::markAllAsRead(Context context) {
  // The result is a count, not a success flag, so 0 can also mean that nothing was left to mark.
  return notifications()
      .post<qint64>(notifications().at(QStringLiteral("/mark-all-read")), kErrorToastOnly)
      .reader([](const ApiResponse& response) { return intTextOrZero(response.data, "marked_count"); })
      .answer(std::move(context), 0);
}

QCoro::Task<bool> NotificationsApi::del(Context context, qint64 id) {
  // The same address as getById with another verb; the reply is reduced to true.
  return notifications().del<bool>(notificationAt(id), kErrorToastOnly).reader(taken).answer(std::move(context), false);
}

}  // namespace tavoro
