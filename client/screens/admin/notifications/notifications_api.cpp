#include "screens/admin/notifications/notifications_api.h"

#include "app/helpers/debug.h"
#include "app/interceptor/api/api_request.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

constexpr ToastOptions kNotificationsToasts{true, false};
constexpr ToastOptions kNotificationsSilent{false, false};

const QString kNotificationsBase = QStringLiteral("/notifications");

QString notificationPath(qint64 id) {
  return kNotificationsBase + u'/' + pathSegment(QString::number(id));
}

template <typename T>
ApiRequest<T> notificationsRequest(ToastOptions toasts, typename ApiRequest<T>::Callback decode) {
  ApiRequest<T> request;
  request.toastOptions = toasts;
  request.onSuccess = std::move(decode);
  return request;
}

}  // namespace

Json NotificationsApi::_searchBody(qint64 page, const std::optional<QString>& storeId, std::optional<bool> isRead,
                                   const std::optional<QString>& category) {
  Json filters = Json::object();
  if (storeId && !storeId->isEmpty()) filters["store_id"] = storeId->toStdString();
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
  return Json{{"page", 1}, {"limit", 1}, {"filters", std::move(filters)}};
}

QCoro::Task<std::optional<NotificationsApi::Page>> NotificationsApi::search(Context context, qint64 page,
                                                                           std::optional<QString> storeId,
                                                                           std::optional<bool> isRead,
                                                                           std::optional<QString> category) {
  auto request = notificationsRequest<Page>(kNotificationsToasts, [](const ApiResponse& response) {
    if (!response.data.is_object()) throw JsonTypeError(QStringLiteral("The notifications page is not an object"));
    return Page::fromJson(response.data, &AppNotification::fromJson);
  });
  request.post(kNotificationsBase + QStringLiteral("/search"));
  request.payload = _searchBody(page, storeId, isRead, category);
  // A page that does not decode is a failure the user is told of, never an empty inbox.
  try {
    co_return co_await request.execute(context);
  } catch (const JsonTypeError& error) {
    Debug::dLog(QStringLiteral("NotificationsApi: unreadable page — ") + error.message());
    if (context) request.showError(kUnreadablePage);
    throw ApiException(kUnreadablePage);
  }
}

QCoro::Task<qint64> NotificationsApi::unreadCount(Context context, std::optional<QString> storeId) {
  auto request = notificationsRequest<qint64>(kNotificationsSilent, [](const ApiResponse& response) {
    return intTextOrZero(response.data, "total");
  });
  request.post(kNotificationsBase + QStringLiteral("/search"));
  request.payload = _countBody(storeId);
  const std::optional<qint64> count = co_await request.execute(context);
  co_return count.value_or(0);
}

QCoro::Task<std::optional<AppNotification>> NotificationsApi::getById(Context context, qint64 id) {
  auto request = notificationsRequest<std::optional<AppNotification>>(
      kNotificationsToasts, [](const ApiResponse& response) -> std::optional<AppNotification> {
        const Json* notification = fieldValue(response.data, "notification");
        if (!notification || !notification->is_object()) return std::nullopt;
        return AppNotification::fromJson(*notification);
      });
  request.get(notificationPath(id));
  const auto result = co_await request.execute(context);
  co_return result ? *result : std::nullopt;
}

QCoro::Task<bool> NotificationsApi::markAsRead(Context context, qint64 id) {
  auto request = notificationsRequest<bool>(kNotificationsToasts, [](const ApiResponse&) { return true; });
  request.patch(notificationPath(id) + QStringLiteral("/read"));
  const std::optional<bool> done = co_await request.execute(context);
  co_return done.value_or(false);
}

QCoro::Task<qint64> NotificationsApi::markAllAsRead(Context context) {
  auto request = notificationsRequest<qint64>(kNotificationsToasts, [](const ApiResponse& response) {
    return intTextOrZero(response.data, "marked_count");
  });
  request.post(kNotificationsBase + QStringLiteral("/mark-all-read"));
  const std::optional<qint64> marked = co_await request.execute(context);
  co_return marked.value_or(0);
}

QCoro::Task<bool> NotificationsApi::del(Context context, qint64 id) {
  auto request = notificationsRequest<bool>(kNotificationsToasts, [](const ApiResponse&) { return true; });
  request.del(notificationPath(id));
  const std::optional<bool> done = co_await request.execute(context);
  co_return done.value_or(false);
}

}  // namespace tavoro
