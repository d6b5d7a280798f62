/*
 * Runs each server call for one plan as a coroutine and publishes the outcome through
 * `stateChanged`. The calls share a pattern: refuse to start without a context or while their own
 * flag is set, raise the flag, await the API, then store the plan and lower the flag; the picture
 * upload differs in that it picks a file first. Where an update's reply holds no plan, `load`
 * reads it again. The controller may be deleted during an await, so members are touched afterwards
 * only once `self` has been checked.
 */
#include "screens/admin/plans/plan_details/plan_details_controller.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/helpers/image_helper.h"
#include "screens/admin/plans/plans_api.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

PlanDetailsController::PlanDetailsController(QString planId, QObject* parent)
    : QObject(parent), _planId(std::move(planId)) {}

PlanDetailsController::~PlanDetailsController() = default;

// The frame's address in hex keeps two frames on the same plan apart: prefix "plan-details-", id
// "42" and a frame at 0x7f10 give "plan-details-42-7f10". The address can be reused once the frame
// is gone, so the tag is unique only during its life.
QString PlanDetailsController::tagFor(const QString& prefix, const QString& planId, const QObject* frame) {
  return prefix + planId + QLatin1Char('-') + QString::number(reinterpret_cast<quintptr>(frame), 16);
}

void PlanDetailsController::init(QPointer<QObject> context) {
  // Stored even when a load is running. That load keeps the context it copied at its start; later
  // requests use the new one.
  _context = context;
  if (_loading) return;
  runDetached(load(), QStringLiteral("loading a plan"));
}

QCoro::Task<void> PlanDetailsController::load() {
  QPointer<PlanDetailsController> self{this};
  if (!_context || _loading) co_return;
  _loading = true;
  _error.reset();
  // Raised at the start and again at the end, since the content changes both times: first to
  // loading with the old error cleared, then to the result.
  ++_revision;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const QString id = _planId;
  try {
    std::optional<MembershipPlan> read = co_await PlansApi::getPlanById(context, id);
    if (!self) co_return;
    // An empty reply also clears the plan shown before, unlike a failed read, which leaves `_plan`
    // alone.
    _plan = std::move(read);
    if (!_plan) _error = kNotFound;
  } catch (...) {
    // The request has toasted the server's message; the earlier plan stays behind the error.
    logCaught(QStringLiteral("PlanDetailsController::load"));
    if (!self) co_return;
    _error = kLoadFailed;
  }
  _loading = false;
  ++_revision;
  emit stateChanged();
}

QCoro::Task<void> PlanDetailsController::patchField(Json fields) {
  QPointer<PlanDetailsController> self{this};
  if (!_context || _saving) co_return;
  _saving = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const QString id = _planId;
  try {
    std::optional<MembershipPlan> updated = co_await PlansApi::updatePlan(context, id, fields);
    if (!self) co_return;
    if (updated) {
      _plan = std::move(updated);
      // Raised only here, because `load` in the other branch raises it itself.
      ++_revision;
    } else {
      // Reads the plan in full; `load` may not start while a load runs, which is as good.
      co_await load();
      if (!self) co_return;
    }
  } catch (...) {
    // The flag is lowered before the exception goes on, otherwise the `_saving` guard would refuse
    // every later save. The rethrow happens even when the controller has gone, so the caller still
    // learns of the failure.
    if (self) {
      _saving = false;
      emit stateChanged();
    }
    throw;
  }
  _saving = false;
  emit stateChanged();
}

QCoro::Task<void> PlanDetailsController::patchBillingInterval(QString interval) {
  Json fields = Json::object();
  fields["billing_interval"] = interval.toStdString();
  // Interval and length go out in one body so they can't disagree. An interval without a day count
  // sends an explicit null instead of leaving the key out.
  const std::optional<qint64> days = billingIntervalDurationDays(interval);
  if (days) fields["duration_days"] = *days;
  else fields["duration_days"] = nullptr;
  co_await patchField(fields);
}

QCoro::Task<void> PlanDetailsController::patchLinkedService(ServiceProductOption option) {
  Json fields = Json::object();
  fields["product_id"] = option.id.toStdString();
  co_await patchField(fields);
}

QCoro::Task<QList<ServiceProductOption>> PlanDetailsController::searchServiceProducts(QString query) {
  if (!_context) co_return {};
  QPointer<QObject> context = _context;
  const QList<ServiceProductOption> all = co_await PlansApi::listServiceProducts(context);
  // "  Yoga " becomes "yoga" and finds "Morning Yoga"; a query of blanks alone returns the full
  // list.
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) co_return all;
  QList<ServiceProductOption> found;
  for (const ServiceProductOption& option : all)
    if (option.displayLabel().toLower().contains(needle)) found << option;
  co_return found;
}

QCoro::Task<void> PlanDetailsController::updatePlanStatus(MembershipPlanStatus status) {
  QPointer<PlanDetailsController> self{this};
  if (!_context || _statusUpdating) co_return;
  _statusUpdating = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const QString id = _planId;
  const QString label = status.label();
  try {
    std::optional<MembershipPlan> updated = co_await PlansApi::updatePlanStatus(context, id, label);
    if (!self) co_return;
    if (updated) {
      _plan = std::move(updated);
      ++_revision;
    } else {
      co_await load();
      if (!self) co_return;
    }
    Toaster::normal(QStringLiteral("Plan set as ") + label);
  } catch (...) {
    // Logged and toasted before `self` is checked, so the user hears of the failure even if the
    // page was closed meanwhile.
    logCaught(QStringLiteral("PlanDetailsController::updatePlanStatus"));
    Toaster::error(QStringLiteral("Failed to update plan status"));
    if (!self) co_return;
  }
  _statusUpdating = false;
  emit stateChanged();
}

QCoro::Task<void> PlanDetailsController::pickAndUploadPlanImage(QPointer<QObject> context) {
  QPointer<PlanDetailsController> self{this};
  std::optional<PickedImage> picked = co_await ImageHelper::pickImageFile();
  // The busy flag is raised only after this check, so cancelling the file dialog never shows an
  // upload.
  if (!self || !picked || !context) co_return;
  _imageUploading = true;
  emit stateChanged();
  // Prefers the frame bound by `init` and falls back on the caller's, which was checked just
  // above.
  QPointer<QObject> requestContext = _context ? _context : context;
  const QString id = _planId;
  const QByteArray bytes = picked->bytes;
  const QString fileName = picked->fileName;
  try {
    std::optional<MembershipPlan> updated = co_await PlansApi::uploadPlanImage(requestContext, id, bytes, fileName);
    if (!self) co_return;
    if (updated) {
      _plan = std::move(updated);
      ++_revision;
    } else {
      // `load` catches its own read failures, so a failed re-read doesn't reach the upload's error
      // toast below.
      co_await load();
      if (!self) co_return;
    }
    Toaster::normal(QStringLiteral("Plan image updated"));
  } catch (...) {
    logCaught(QStringLiteral("PlanDetailsController::pickAndUploadPlanImage"));
    Toaster::error(QStringLiteral("Failed to upload image"));
    if (!self) co_return;
  }
  _imageUploading = false;
  emit stateChanged();
}

}  // namespace tavoro
