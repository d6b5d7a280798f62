#pragma once
// The state of the booking policies page and its only way to the server: the policy as last
// applied, the form's eight switches and eight texts, and the loading, load-failed, saving and
// dirty flags. One instance lives while the page is open, registered by type.
//
// The form is dirty exactly when its snapshot (the switches as "true"/"false", then the texts
// trimmed, joined by NUL) differs from the one taken at the last apply, so a change undone, or
// blanks around a number, leave it clean. A save checks the form first (`_collect`) and sends
// nothing when a check fails; a number the user cannot see (its switch is off) never blocks a
// save: the last applied value goes in its place. A save that brings no policy back keeps the
// user's values, dirty, so it can be repeated.
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/bookings/booking_policy.h"

namespace tavoro {

// The switches in the form's order.
enum class BookingPolicySwitch {
  autoApproveOnline,
  autoCancelUnapproved,
  allowCustomerCancel,
  markNoShow,
  autoCancelUnpaid,
  requireEmail,
  requirePhone,
  requireNotes,
};

// The text fields in the form's order (also the order of their checks after the policy text).
enum class BookingPolicyField {
  autoCancelBeforeMinutes,
  minNoticeMinutes,
  maxAdvanceDays,
  maxActivePerCustomer,
  customerCancelCutoffHours,
  noShowGraceMinutes,
  unpaidCancelAfterHours,
  policyText,
};

inline constexpr int kBookingPolicySwitchCount = 8;
inline constexpr int kBookingPolicyFieldCount = 8;

// The form read into a policy: the policy to send, or the first failed check's message.
struct BookingPolicyCollected {
  BookingPolicy policy;
  std::optional<QString> failure;
};

class BookingPoliciesController : public QObject {
  Q_OBJECT
 public:
  static constexpr int policyTextLimit = 5000;
  static inline const QString policyTextTooLong =
      QStringLiteral("The policy text must be 5,000 characters or fewer.");

  explicit BookingPoliciesController(QObject* parent = nullptr);

  const BookingPolicy& appliedPolicy() const { return _applied; }
  bool isLoading() const { return _loading; }
  bool loadFailed() const { return _loadFailed; }
  bool isSaving() const { return _saving; }
  bool isDirty() const { return _dirty; }

  bool switchValue(BookingPolicySwitch which) const { return _switches[int(which)]; }
  const QString& text(BookingPolicyField which) const { return _texts[int(which)]; }
  // The user's edits; each recomputes the dirty flag.
  void setSwitch(BookingPolicySwitch which, bool value);
  void setText(BookingPolicyField which, const QString& text);

  // Whether the signed-in role may change the policy: "admin" or "manager" in any case.
  static bool canEdit();

  // Reads the store's policy and applies it; no policy or a failure leaves the load failed.
  QCoro::Task<void> load(QPointer<QObject> context);
  // Checks the form and writes the policy; ignored while a save runs.
  QCoro::Task<void> save(QPointer<QObject> context);

  // The policy shown from now on: the form takes its values and is clean.
  void _apply(const BookingPolicy& policy);
  QString _snapshot() const;
  void _refreshDirty();
  BookingPolicyCollected _collect() const;

 signals:
  // The flags changed (loading, load failed, saving, dirty).
  void stateChanged();
  // A switch or a text changed, from an edit or an apply.
  void formChanged();

 private:
  BookingPolicy _applied;
  QString _appliedSnapshot;
  bool _loading = true;
  bool _loadFailed = false;
  bool _saving = false;
  bool _dirty = false;
  std::array<bool, kBookingPolicySwitchCount> _switches{};
  std::array<QString, kBookingPolicyFieldCount> _texts;
  quint64 _loadGeneration = 0;
};

}  // namespace tavoro
