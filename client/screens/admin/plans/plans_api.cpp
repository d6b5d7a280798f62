#include "screens/admin/plans/plans_api.h"

#include "app/interceptor/api/api_interceptor.h"
#include "app/interceptor/api/api_messages.h"
#include "app/interceptor/api/api_request.h"
#include "app/interceptor/api/readable_request.h"
#include "shared/models/json_rules.h"

namespace tavoro {

namespace {

// Runs the request; an answer that does not decode fails the call with its own toast.
template <typename T>
QCoro::Task<std::optional<T>> runPlansRequest(ApiRequest<T> request, QPointer<QObject> context) {
  return executeReadable(std::move(request), std::move(context), QStringLiteral("PlansApi"),
                         PlansApi::kUnreadableReply);
}

constexpr ToastOptions kPlansErrorOnly{true, false};
constexpr ToastOptions kPlansBothToasts{true, true};

QString planPath(const QString& planId, const QString& tail = QString()) {
  return PlansApi::kBase + QStringLiteral("/") + pathSegment(planId) + tail;
}

// Data "plan" as a plan when it is an object; none otherwise and on a 401.
QCoro::Task<std::optional<MembershipPlan>> planCall(QPointer<QObject> context,
                                                    ApiRequest<std::optional<MembershipPlan>> request,
                                                    ToastOptions toasts) {
  request.toastOptions = toasts;
  request.onSuccess = [](const ApiResponse& response) {
    return objectIfMap<MembershipPlan>(response.data, "plan");
  };
  const std::optional<std::optional<MembershipPlan>> result = co_await runPlansRequest(std::move(request), std::move(context));
  co_return result ? *result : std::nullopt;
}

}  // namespace

Json PlansApi::createBody(const NewPlanFields& fields) {
  Json body = Json::object();
  if (fields.productId && !fields.productId->isEmpty()) body["product_id"] = fields.productId->toStdString();
  body["name"] = fields.name.trimmed().toStdString();
  body["price"] = fields.price;  // as typed
  const QString description = fields.description.trimmed();
  if (!description.isEmpty()) body["description"] = description.toStdString();
  body["billing_interval"] = fields.billingInterval.toStdString();
  if (fields.durationDays) body["duration_days"] = *fields.durationDays;
  body["is_membership"] = fields.isMembership;
  body["is_unlimited_sessions"] = fields.isUnlimitedSessions;
  if (fields.isUnlimitedSessions) body["sessions"] = nullptr;
  else body["sessions"] = fields.sessions.value_or(0);
  return body;
}

QCoro::Task<PaginationResponse<MembershipPlan>> PlansApi::searchPlans(QPointer<QObject> context, Json body) {
  ApiRequest<PaginationResponse<MembershipPlan>> request;
  request.post(kBase + QStringLiteral("/search"));
  request.payload = std::move(body);
  request.toastOptions = kPlansErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    return PaginationResponse<MembershipPlan>::fromJson(
        response.data, [](const Json& item) { return MembershipPlan::fromJson(item); });
  };
  auto page = co_await runPlansRequest(std::move(request), std::move(context));
  // A 401 produced no page: the list must not show one.
  if (!page) throw ApiException(api_messages::kSessionExpired);
  co_return std::move(*page);
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::getPlanById(QPointer<QObject> context, QString planId) {
  ApiRequest<std::optional<MembershipPlan>> request;
  request.get(planPath(planId));
  co_return co_await planCall(std::move(context), std::move(request), kPlansErrorOnly);
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::updatePlan(QPointer<QObject> context, QString planId,
                                                                Json fields) {
  ApiRequest<std::optional<MembershipPlan>> request;
  request.put(planPath(planId));
  request.payload = std::move(fields);
  co_return co_await planCall(std::move(context), std::move(request), kPlansErrorOnly);
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::updatePlanStatus(QPointer<QObject> context, QString planId,
                                                                      QString status) {
  ApiRequest<std::optional<MembershipPlan>> request;
  request.patch(planPath(planId, QStringLiteral("/status")));
  request.payload = Json{{"status", status.toStdString()}};
  co_return co_await planCall(std::move(context), std::move(request), kPlansErrorOnly);
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::createPlan(QPointer<QObject> context, NewPlanFields fields) {
  ApiRequest<std::optional<MembershipPlan>> request;
  request.post(kBase);
  request.payload = createBody(fields);
  request.toastOptions = kPlansBothToasts;
  request.createsOrPays = true;
  request.recordUnreadable = kCreatedUnreadable;
  request.onSuccess = [](const ApiResponse& response) -> std::optional<MembershipPlan> {
    const Json* plan = objectIfMapValue(response.data, "plan");
    if (!plan || isAbsent(*plan, "id")) throw RecordMissing(QString());
    return MembershipPlan::fromJson(*plan);
  };
  const std::optional<std::optional<MembershipPlan>> result = co_await runPlansRequest(std::move(request), std::move(context));
  co_return result ? *result : std::nullopt;
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::uploadPlanImage(QPointer<QObject> context, QString planId,
                                                                     QByteArray bytes, QString fileName) {
  ApiRequest<std::optional<MembershipPlan>> request;
  request.uploadWithBytes(planPath(planId, QStringLiteral("/images")));
  request.fileBytes(bytes, fileName, QStringLiteral("image"));
  co_return co_await planCall(std::move(context), std::move(request), kPlansErrorOnly);
}

QCoro::Task<QList<ServiceProductOption>> PlansApi::listServiceProducts(QPointer<QObject> context) {
  ApiRequest<QList<ServiceProductOption>> request;
  request.get(kBase + QStringLiteral("/service-products"));
  request.toastOptions = kPlansErrorOnly;
  request.onSuccess = [](const ApiResponse& response) {
    QList<ServiceProductOption> options;
    const Json* services = response.data.is_object() ? fieldValue(response.data, "services") : nullptr;
    if (!services || !services->is_array()) return options;
    for (const Json& entry : *services) {
      if (entry.is_object()) options << ServiceProductOption::fromJson(entry);
    }
    return options;
  };
  auto options = co_await runPlansRequest(std::move(request), std::move(context));
  co_return options.value_or(QList<ServiceProductOption>{});
}

}  // namespace tavoro
