/*
 * Takes one check-in through two server steps: a code is resolved to a member's plans, then the
 * chosen plan is recorded under that same code. `resolve` must come first, as `checkIn` uses the
 * code it stored. Both share one busy flag that turns away a second call, and each ends by setting
 * a phase, which emits `changed` for the view to read the rest. After each wait they test that the
 * controller still exists before they touch its fields.
 */
#include "screens/admin/attendance/member_check_in_controller.h"

#include <QPointer>

#include <exception>
#include <utility>

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "locator.h"
#include "screens/admin/attendance/attendance_api.h"
#include "screens/admin/attendance/attendance_controller.h"

namespace tavoro {

namespace {

// The attendance list open under the view reads its first page again, so a check-in the server
// may have recorded shows there before the same one can be sent again.
QCoro::Task<void> checkInReadListAgain() {
  // Without an open attendance list the locator finds none and nothing is read. The list itself is
  // the load's context, not the check-in controller.
  QPointer<AttendanceController> list = Locator::instance().find<AttendanceController>();
  if (list) co_await list->load(QPointer<QObject>(list.data()), std::nullopt, true);
}

MemberCheckInPhase phaseOf(MemberCheckInOutcome outcome) {
  // `error` leaves the switch and shares the last return with any value outside the enum, so the
  // function always gives a phase.
  switch (outcome) {
    case MemberCheckInOutcome::success: return MemberCheckInPhase::success;
    case MemberCheckInOutcome::notFound: return MemberCheckInPhase::notFound;
    case MemberCheckInOutcome::blocked: return MemberCheckInPhase::blocked;
    case MemberCheckInOutcome::error: break;
  }
  return MemberCheckInPhase::error;
}

}  // namespace

MemberCheckInController::MemberCheckInController(QObject* parent) : QObject(parent) {}

void MemberCheckInController::_setPhase(MemberCheckInPhase phase) {
  // Listeners may read the controller as soon as `changed` is emitted, so callers set the message,
  // results and busy flag before this call.
  _phase = phase;
  emit changed();
}

void MemberCheckInController::_keepRefusedMember(const std::optional<Customer>& customer) {
  // Both fields are overwritten even without a customer, so the name of an earlier member cannot
  // stay beside a new message.
  _memberName = customer ? customer->name : std::nullopt;
  _memberCode = customer ? customer->code : std::nullopt;
}

QCoro::Task<void> MemberCheckInController::resolve(QString code, BeforeResolve beforeRequest) {
  const QString trimmed = code.trimmed();
  if (trimmed.isEmpty() || _busy) co_return;
  QPointer<MemberCheckInController> self(this);
  // Set before the first wait, so a second scan of the same code during `beforeRequest` is
  // dropped. The signal below shows busy while the phase is still the old one.
  _busy = true;
  _resolvedCode = trimmed;
  emit changed();
  if (beforeRequest) {
    co_await beforeRequest();
    if (!self) co_return;
  }
  _setPhase(MemberCheckInPhase::processing);

  std::optional<MemberCheckInResolveResponse> response;
  bool thrown = false;
  try {
    response = co_await AttendanceApi::resolveCheckIn(QPointer<QObject>(this), trimmed);
  } catch (...) {
    thrown = true;
  }
  // Up to here only locals were written, because the controller may have been destroyed during the
  // request.
  if (!self) co_return;
  _busy = false;
  if (thrown || !response) {
    _message = kResolveThrown;
    _setPhase(MemberCheckInPhase::error);
    co_return;
  }
  switch (response->outcome) {
    case MemberCheckInOutcome::success: {
      const MemberCheckInResolveResult& result = *response->result;
      // A member who was found but has no plans ends as `blocked`, not `planSelection`: there is
      // nothing to choose, so the name and code are kept to show whose code it was.
      if (!result.subscriptions.empty()) {
        _resolveResult = result;
        _message.reset();
        _setPhase(MemberCheckInPhase::planSelection);
      } else {
        _message = kNoPlans;
        _keepRefusedMember(result.customer);
        _setPhase(MemberCheckInPhase::blocked);
      }
      co_return;
    }
    case MemberCheckInOutcome::blocked:
      _keepRefusedMember(response->customer);
      break;
    case MemberCheckInOutcome::notFound:
    case MemberCheckInOutcome::error:
      break;
  }
  _message = response->message;
  _setPhase(phaseOf(response->outcome));
}

QCoro::Task<void> MemberCheckInController::checkIn(MemberCheckInOption option) {
  // The code comes from the last `resolve`, not from what the view's input holds now.
  const QString code = _resolvedCode ? _resolvedCode->trimmed() : QString();
  if (code.isEmpty() || option.subscription.id.isNone() || _busy) co_return;
  QPointer<MemberCheckInController> self(this);
  _busy = true;
  _setPhase(MemberCheckInPhase::processing);

  std::optional<MemberCheckInResponse> response;
  bool thrown = false;
  std::optional<QString> recorded;
  std::optional<QString> unknown;
  try {
    const Id subscriptionId = option.subscription.id;
    // The outcome is sorted into locals: an answer to read, a message for a recorded check-in, or
    // one for an unknown result. Fields are changed only after the `self` test.
    const auto outcome = co_await createOutcome(AttendanceApi::checkIn(QPointer<QObject>(this), code, subscriptionId));
    if (!outcome.readAgain()) response = outcome.answer;
    if (outcome.accepted()) recorded = outcome.message;
    if (outcome.unknown()) unknown = outcome.message;
  } catch (...) {
    thrown = true;
  }
  if (!self) co_return;
  if (recorded) {
    // Checked in: the member is the one the code resolved to; no record is made up.
    _busy = false;
    _checkInResult.reset();
    if (_resolveResult) _keepRefusedMember(_resolveResult->customer);
    _message = recorded;
    _setPhase(MemberCheckInPhase::success);
    co_return;
  }
  // The order matters: the list is read again first, and only then is busy lifted, so the user can
  // look for the check-in before sending it again.
  if (unknown) {
    // Still busy while the list is read again: nothing can be sent meanwhile.
    co_await checkInReadListAgain();
    if (!self) co_return;
    _busy = false;
    _message = unknown;
    _setPhase(MemberCheckInPhase::outcomeUnknown);
    co_return;
  }
  _busy = false;
  if (thrown || !response) {
    _message = kCheckInThrown;
    _setPhase(MemberCheckInPhase::error);
    co_return;
  }
  // Only a success stores a result and only a refusal stores a member; `notFound` and `error`
  // bring just their message and phase.
  if (response->outcome == MemberCheckInOutcome::success) _checkInResult = response->result;
  if (response->outcome == MemberCheckInOutcome::blocked) _keepRefusedMember(response->customer);
  _message = response->message;
  _setPhase(phaseOf(response->outcome));
}

void MemberCheckInController::reset() {
  _message.reset();
  _resolveResult.reset();
  _checkInResult.reset();
  _resolvedCode.reset();
  _memberName.reset();
  _memberCode.reset();
  _busy = false;
  // Comes last, so the one signal it emits finds everything already cleared.
  _setPhase(MemberCheckInPhase::idle);
}

}  // namespace tavoro
