/*
 * Sends the membership plan requests through one shared resource and turns each reply into typed
 * models. Each call names its path, attaches a body or file where it has one, and awaits the
 * answer for the caller's context. The single-plan calls read their reply the same way, except
 * creation, which takes a stricter reader because its request must not be repeated blindly. No
 * state is kept between calls apart from the resource itself.
 */
#include "screens/admin/plans/plans_api.h"

#include "app/interceptor/api/api_resource.h"

namespace tavoro {

namespace {

// "/admin/membership-plans"; an answer that does not decode fails the call with its own toast.
const ApiResource& plans() {
  // Built once, on the first call, even if callers race; later calls get the same object by
  // reference.
  static const ApiResource resource(ApiScope::platform(), QStringLiteral("/membership-plans"),
                                    {QStringLiteral("PlansApi"), PlansApi::kUnreadableReply});
  return resource;
}

std::optional<MembershipPlan> readPlan(const ApiResponse& response) {
  return readUnder<MembershipPlan>(response, "plan");
}

}  // namespace

// A limited plan named " Gold " at 49.5 with a blank description, no product, no duration and no
// count sends name "Gold", price 49.5, its billing interval, both flags and sessions 0, and leaves
// the other keys out.
Json PlansApi::createBody(const NewPlanFields& fields) {
  Json body = Json::object();
  // An empty id counts as no product: the key is left out instead of being sent as "".
  if (fields.productId && !fields.productId->isEmpty()) body["product_id"] = fields.productId->toStdString();
  body["name"] = fields.name.trimmed().toStdString();
  body["price"] = fields.price;  // as typed
  // Trimmed before the test, so a description of spaces alone is dropped too.
  const QString description = fields.description.trimmed();
  if (!description.isEmpty()) body["description"] = description.toStdString();
  body["billing_interval"] = fields.billingInterval.toStdString();
  if (fields.durationDays) body["duration_days"] = *fields.durationDays;
  body["is_membership"] = fields.isMembership;
  body["is_unlimited_sessions"] = fields.isUnlimitedSessions;
  // The flag wins over the count: with unlimited set, a leftover count of 10 still goes out as
  // null. The key is present either way.
  if (fields.isUnlimitedSessions)
    body["sessions"] = nullptr;
  else
    body["sessions"] = fields.sessions.value_or(0);
  return body;
}

// Parameters are taken by value because the coroutine can suspend; a reference to a caller's
// temporary could dangle by the time it resumes.
QCoro::Task<PaginationResponse<MembershipPlan>> PlansApi::searchPlans(QPointer<QObject> context, Json body) {
  co_return co_await plans().page<MembershipPlan>(plans().at(QStringLiteral("/search")), std::move(body),
                                                  std::move(context));
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::getPlanById(QPointer<QObject> context, QString planId) {
  co_return co_await plans()
      .get<std::optional<MembershipPlan>>(plans().item(planId))
      .reader(readPlan)
      .answer(std::move(context));
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::updatePlan(QPointer<QObject> context, QString planId,
                                                                Json fields) {
  co_return co_await plans()
      .put<std::optional<MembershipPlan>>(plans().item(planId), kErrorToastOnly)
      .body(std::move(fields))
      .reader(readPlan)
      .answer(std::move(context));
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::updatePlanStatus(QPointer<QObject> context, QString planId,
                                                                      QString status) {
  Json body = Json::object();
  body["status"] = status.toStdString();
  co_return co_await plans()
      .patch<std::optional<MembershipPlan>>(plans().item(planId, QStringLiteral("/status")), kErrorToastOnly)
      .body(std::move(body))
      .reader(readPlan)
      .answer(std::move(context));
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::createPlan(QPointer<QObject> context, NewPlanFields fields) {
  co_return co_await plans()
      .post<std::optional<MembershipPlan>>(plans().at())
      .body(createBody(fields))
      .createsOrPays(kCreatedUnreadable)
      .reader([](const ApiResponse& response) -> std::optional<MembershipPlan> {
        // Unlike readPlan, this fails on a reply without a plan, so a caller can't mistake a plan
        // that was created for one that wasn't and submit it again.
        return readCreated<MembershipPlan>(response, "plan");
      })
      .answer(std::move(context));
}

QCoro::Task<std::optional<MembershipPlan>> PlansApi::uploadPlanImage(QPointer<QObject> context, QString planId,
                                                                     QByteArray bytes, QString fileName) {
  co_return co_await plans()
      .upload<std::optional<MembershipPlan>>(plans().item(planId, QStringLiteral("/images")), kErrorToastOnly)
      .file(bytes, fileName, QStringLiteral("image"))
      .reader(readPlan)
      .answer(std::move(context));
}

QCoro::Task<QList<ServiceProductOption>> PlansApi::listServiceProducts(QPointer<QObject> context) {
  co_return co_await plans()
      .get<QList<ServiceProductOption>>(plans().at(QStringLiteral("/service-products")))
      .reader([](const ApiResponse& response) {
        QList<ServiceProductOption> options;
        const Json* services = response.data.is_object() ? fieldValue(response.data, "services") : nullptr;
        // One test covers data that is no object, a missing "services" and a value that is no
        // array; each gives an empty list, not an error.
        if (!services || !services->is_array()) return options;
        for (const Json& entry : *services) {
          // Entries of another type are skipped: an object, a null and an object give two options.
          if (entry.is_object()) options << ServiceProductOption::fromJson(entry);
        }
        return options;
      })
      .answer(std::move(context));
}

}  // namespace tavoro
