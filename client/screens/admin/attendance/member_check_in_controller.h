#pragma once
// The two check-in steps of one check-in view (the "Add Attendance" dialog, the scan page) and
// what they leave to show: the phase, the last outcome's message, the results, the refused
// member. One step runs at a time (busy); a view owns its controller, so a view closed during a
// step drops the step's answer with it. Only this class calls the check-in requests.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

// `idle` is the dialog's input and the scan page's scanning. `outcomeUnknown`: the check-in went
// out and no answer came back, so it may have been recorded.
enum class MemberCheckInPhase { idle, processing, planSelection, success, notFound, blocked, error, outcomeUnknown };

class MemberCheckInController : public QObject {
  Q_OBJECT

 public:
  static inline const QString kNoPlans = QStringLiteral("No plans are available for check-in right now.");
  static inline const QString kResolveThrown = QStringLiteral("Failed to load member plans");
  static inline const QString kCheckInThrown = QStringLiteral("Member check-in failed");

  // Awaited after busy is set and before the resolve request (the scan page stops its camera).
  using BeforeResolve = std::function<QCoro::Task<void>()>;

  explicit MemberCheckInController(QObject* parent = nullptr);

  MemberCheckInPhase phase() const { return _phase; }
  bool isBusy() const { return _busy; }
  const std::optional<QString>& message() const { return _message; }
  const std::optional<MemberCheckInResolveResult>& resolveResult() const { return _resolveResult; }
  // The recorded check-in; none after a `success` whose answer could not be read.
  const std::optional<MemberCheckInResult>& checkInResult() const { return _checkInResult; }
  const std::optional<QString>& resolvedCode() const { return _resolvedCode; }
  // The refused member (`blocked`), or the member checked in without a readable answer
  // (`success` without `checkInResult`).
  const std::optional<QString>& memberName() const { return _memberName; }
  const std::optional<QString>& memberCode() const { return _memberCode; }

  // The code trimmed; nothing when it is empty or a step runs. Otherwise busy, the code kept as
  // the resolved code, `beforeRequest` awaited, `processing`, the request, then the outcome's
  // phase. A thrown step gives `error` with "Failed to load member plans".
  QCoro::Task<void> resolve(QString code, BeforeResolve beforeRequest = {});
  // The resolved code with the option's subscription; nothing without a code, without a
  // subscription id or while a step runs. A check-in the server took whose answer could not be
  // read is a `success` without `checkInResult`, its message saying so. One that may have been
  // recorded (no answer came back) stays busy until the attendance list open under the view has
  // been read again, then gives `outcomeUnknown` with its message. Any other thrown step gives
  // `error` with "Member check-in failed".
  QCoro::Task<void> checkIn(MemberCheckInOption option);
  // Back to `idle` with everything cleared (the view keeps its typed code).
  void reset();

 signals:
  void changed();

 private:
  void _setPhase(MemberCheckInPhase phase);
  void _keepRefusedMember(const std::optional<Customer>& customer);

  MemberCheckInPhase _phase = MemberCheckInPhase::idle;
  bool _busy = false;
  std::optional<QString> _message;
  std::optional<MemberCheckInResolveResult> _resolveResult;
  std::optional<MemberCheckInResult> _checkInResult;
  std::optional<QString> _resolvedCode;
  std::optional<QString> _memberName;
  std::optional<QString> _memberCode;
};

}  // namespace tavoro
