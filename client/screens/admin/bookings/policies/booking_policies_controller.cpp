/*
 * Holds the policy form as plain switches and texts, apart from the policy last applied, and moves
 * data between the two. `_apply` fills the form from a policy and takes the snapshot that
 * `_refreshDirty` later compares with; `_collect` goes the other way and checks the texts against
 * a rule table. `load` and `save` are coroutines that end in `_apply` when the server answers with
 * a policy. The switch and text arrays are indexed by enum value, so their order must follow the
 * enums.
 */
#include "screens/admin/bookings/policies/booking_policies_controller.h"

#include <QRegularExpression>
#include <QStringList>

#include <exception>

#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/bookings/bookings_api.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// One number field's check: its label in the messages, its range, whether blank means no limit,
// and the switch it is shown under (none: always active).
struct BookingPolicyNumberRule {
  BookingPolicyField field;
  const char* label;
  // Both ends belong to the range: with 1 to 730, the values 1 and 730 pass while 0 and 731 fail.
  qint64 min;
  qint64 max;
  // Also decides where `_collect` writes: true goes through `bookingPolicyOptionalSlot`, false
  // through `bookingPolicyWholeSlot`, so the flag has to match the type of the policy's member.
  bool optional;
  std::optional<BookingPolicySwitch> activeWhile;
};

// `_collect` stops at the first failure, so the order here decides which message the user sees
// when several numbers are wrong.
const BookingPolicyNumberRule kBookingPolicyNumberRules[] = {
    {BookingPolicyField::autoCancelBeforeMinutes, "Minutes before the start", 0, 10080, false,
     BookingPolicySwitch::autoCancelUnapproved},
    {BookingPolicyField::minNoticeMinutes, "Minimum notice", 0, 43200, false, std::nullopt},
    {BookingPolicyField::maxAdvanceDays, "Days ahead", 1, 730, true, std::nullopt},
    {BookingPolicyField::maxActivePerCustomer, "Bookings per customer", 1, 100, true, std::nullopt},
    {BookingPolicyField::customerCancelCutoffHours, "Cancellation cut-off", 0, 720, false,
     BookingPolicySwitch::allowCustomerCancel},
    {BookingPolicyField::noShowGraceMinutes, "Grace period", 0, 1440, false, BookingPolicySwitch::markNoShow},
    {BookingPolicyField::unpaidCancelAfterHours, "Hours after approval", 1, 720, false,
     BookingPolicySwitch::autoCancelUnpaid},
};

// The trimmed text as a whole number within the range ("+5" counts as 5); none otherwise.
std::optional<qint64> bookingPolicyWholeNumber(const QString& text, qint64 min, qint64 max) {
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  const QString trimmed = text.trimmed();
  if (!whole.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  // Digits alone do not prove that the number fits: "99999999999999999999" passes the pattern but
  // overflows 64 bits, which clears `ok`. Leading zeros are accepted, so "007" gives 7.
  const qint64 value = (trimmed.startsWith(QLatin1Char('+')) ? trimmed.mid(1) : trimmed).toLongLong(&ok);
  if (!ok || value < min || value > max) return std::nullopt;
  return value;
}

// No limit becomes a blank field, the reverse of `_collect`, which reads a blank optional field as
// no limit.
QString bookingPolicyNumberText(const std::optional<qint64>& value) {
  return value ? QString::number(*value) : QString();
}

// Where a number field's value lives in the policy.
qint64* bookingPolicyWholeSlot(BookingPolicy& policy, BookingPolicyField field) {
  // A rule with `optional` false needs a case here, because `_collect` writes through the returned
  // pointer.
  switch (field) {
    case BookingPolicyField::autoCancelBeforeMinutes: return &policy.autoCancelBeforeMinutes;
    case BookingPolicyField::minNoticeMinutes: return &policy.minNoticeMinutes;
    case BookingPolicyField::customerCancelCutoffHours: return &policy.customerCancelCutoffHours;
    case BookingPolicyField::noShowGraceMinutes: return &policy.noShowGraceMinutes;
    case BookingPolicyField::unpaidCancelAfterHours: return &policy.unpaidCancelAfterHours;
    default: return nullptr;
  }
}

std::optional<qint64>* bookingPolicyOptionalSlot(BookingPolicy& policy, BookingPolicyField field) {
  if (field == BookingPolicyField::maxAdvanceDays) return &policy.maxAdvanceDays;
  if (field == BookingPolicyField::maxActivePerCustomer) return &policy.maxActivePerCustomer;
  return nullptr;
}

}  // namespace

BookingPoliciesController::BookingPoliciesController(QObject* parent) : QObject(parent) {
  // The defaults' switches until a policy is applied; the texts stay empty.
  const BookingPolicy defaults;
  // Filled by position: the values must stand in the order of `BookingPolicySwitch`, here and in
  // `_apply`.
  _switches = {defaults.autoApproveOnline, defaults.autoCancelUnapproved, defaults.allowCustomerCancel,
               defaults.markNoShow,        defaults.autoCancelUnpaid,     defaults.requireEmail,
               defaults.requirePhone,      defaults.requireNotes};
}

bool BookingPoliciesController::canEdit() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  // With no auth state or no role name the answer is no.
  const std::optional<QString> role = auth ? auth->roleName() : std::nullopt;
  return role && (RoleHelper::isAdmin(*role) || RoleHelper::isManager(*role));
}

void BookingPoliciesController::setSwitch(BookingPolicySwitch which, bool value) {
  // An unchanged value stops here, so a listener of `formChanged` that writes the same value back
  // cannot start a loop. `setText` does the same.
  if (_switches[int(which)] == value) return;
  _switches[int(which)] = value;
  emit formChanged();
  _refreshDirty();
}

void BookingPoliciesController::setText(BookingPolicyField which, const QString& text) {
  if (_texts[int(which)] == text) return;
  _texts[int(which)] = text;
  emit formChanged();
  _refreshDirty();
}

void BookingPoliciesController::_apply(const BookingPolicy& policy) {
  _applied = policy;
  _switches = {policy.autoApproveOnline, policy.autoCancelUnapproved, policy.allowCustomerCancel,
               policy.markNoShow,        policy.autoCancelUnpaid,     policy.requireEmail,
               policy.requirePhone,      policy.requireNotes};
  _texts = {QString::number(policy.autoCancelBeforeMinutes),
            QString::number(policy.minNoticeMinutes),
            bookingPolicyNumberText(policy.maxAdvanceDays),
            bookingPolicyNumberText(policy.maxActivePerCustomer),
            QString::number(policy.customerCancelCutoffHours),
            QString::number(policy.noShowGraceMinutes),
            QString::number(policy.unpaidCancelAfterHours),
            policy.policyText.value_or(QString())};
  // Taken after both arrays are filled and before the signals, so listeners already find a clean
  // form that matches its snapshot.
  _appliedSnapshot = _snapshot();
  _dirty = false;
  emit formChanged();
  emit stateChanged();
}

QString BookingPoliciesController::_snapshot() const {
  QStringList parts;
  for (const bool value : _switches) parts << (value ? QStringLiteral("true") : QStringLiteral("false"));
  for (const QString& text : _texts) parts << text.trimmed();
  // The separator keeps neighbouring texts apart: "1" and "20" would otherwise join to the same
  // string as "12" and "0", and that edit would go unnoticed.
  return parts.join(QChar(u'\0'));
}

void BookingPoliciesController::_refreshDirty() {
  const bool dirty = _snapshot() != _appliedSnapshot;
  // `stateChanged` is sent only when the flag flips, so typing on in a form that is already dirty
  // does not make the page refresh its state for each letter.
  if (dirty == _dirty) return;
  _dirty = dirty;
  emit stateChanged();
}

BookingPolicyCollected BookingPoliciesController::_collect() const {
  BookingPolicyCollected out;
  // Starts as the last applied policy: every field below replaces its own value.
  BookingPolicy& policy = out.policy;
  policy = _applied;

  // Trimmed before it is measured, so blanks at the ends do not count towards the limit, and a
  // text of blanks ends up as no policy text.
  const QString policyText = text(BookingPolicyField::policyText).trimmed();
  // Characters as the user sees them: a pair of surrogates is one.
  if (policyText.toUcs4().size() > policyTextLimit) {
    out.failure = policyTextTooLong;
    return out;
  }

  for (const BookingPolicyNumberRule& rule : kBookingPolicyNumberRules) {
    const std::optional<qint64> value = bookingPolicyWholeNumber(text(rule.field), rule.min, rule.max);
    const QString range = QString::number(rule.min) + QStringLiteral(" to ") + QString::number(rule.max) +
                          QLatin1Char('.');
    if (rule.optional) {
      std::optional<qint64>* slot = bookingPolicyOptionalSlot(policy, rule.field);
      // Blank is tested before the parsed value because both a blank and a wrong text parse to
      // none, yet only the wrong one is an error.
      if (text(rule.field).trimmed().isEmpty()) {
        slot->reset();
      } else if (value) {
        *slot = value;
      } else {
        slot->reset();
        out.failure = QString::fromLatin1(rule.label) + QStringLiteral(" must be blank or a whole number from ") + range;
        return out;
      }
      continue;
    }
    qint64* slot = bookingPolicyWholeSlot(policy, rule.field);
    if (value) {
      *slot = *value;
      continue;
    }
    // Not a valid number: the last applied value (already in the copy) stands in, and only a
    // field in use complains.
    const bool active = !rule.activeWhile || switchValue(*rule.activeWhile);
    // Example: "abc" as the grace period stops the save while `markNoShow` is on. With that switch
    // off, the applied value, say 15, is sent instead and the loop goes on.
    if (active) {
      out.failure = QString::fromLatin1(rule.label) + QStringLiteral(" must be a whole number from ") + range;
      return out;
    }
  }

  policy.autoApproveOnline = switchValue(BookingPolicySwitch::autoApproveOnline);
  policy.autoCancelUnapproved = switchValue(BookingPolicySwitch::autoCancelUnapproved);
  policy.allowCustomerCancel = switchValue(BookingPolicySwitch::allowCustomerCancel);
  policy.markNoShow = switchValue(BookingPolicySwitch::markNoShow);
  policy.autoCancelUnpaid = switchValue(BookingPolicySwitch::autoCancelUnpaid);
  policy.requireEmail = switchValue(BookingPolicySwitch::requireEmail);
  policy.requirePhone = switchValue(BookingPolicySwitch::requirePhone);
  policy.requireNotes = switchValue(BookingPolicySwitch::requireNotes);
  policy.policyText = policyText.isEmpty() ? std::nullopt : std::optional<QString>(policyText);
  return out;
}

QCoro::Task<void> BookingPoliciesController::load(QPointer<QObject> context) {
  QPointer<BookingPoliciesController> self{this};
  // Example: a second load started during the first raises the counter from 1 to 2; when the first
  // resumes it still holds 1 and leaves without touching the flags or the form.
  const quint64 generation = ++_loadGeneration;
  _loading = true;
  _loadFailed = false;
  emit stateChanged();
  std::optional<BookingPolicy> policy;
  try {
    policy = co_await BookingsApi::getPolicy(context);
  } catch (...) {
    // The REST client has shown the failure; the page offers "Try again".
    logCaught(QStringLiteral("BookingPoliciesController::load"));
    policy.reset();
  }
  // A load overtaken by a newer one leaves the state to that one.
  if (!self || generation != _loadGeneration) co_return;
  // `_apply` runs while `_loading` is still true, so the form is filled before the last
  // `stateChanged` lets the page show it.
  if (policy) _apply(*policy);
  else _loadFailed = true;
  _loading = false;
  emit stateChanged();
}

QCoro::Task<void> BookingPoliciesController::save(QPointer<QObject> context) {
  QPointer<BookingPoliciesController> self{this};
  if (_saving) co_return;
  // Checked before `_saving` is set, so a refused form leaves no flag to undo and the user can
  // correct it at once.
  const BookingPolicyCollected collected = _collect();
  if (collected.failure) {
    Toaster::error(*collected.failure);
    co_return;
  }
  _saving = true;
  emit stateChanged();
  const BookingPolicy policy = collected.policy;
  std::optional<BookingPolicy> saved;
  try {
    saved = co_await BookingsApi::updatePolicy(context, policy);
  } catch (...) {
    // A failed call was toasted by the REST client; the form keeps the user's values, dirty.
    reportActionFailure(QStringLiteral("saving the booking policies"), std::current_exception());
    saved.reset();
  }
  // The controller can be gone by the time the call answers; its members are touched only after
  // this test.
  if (!self) co_return;
  _saving = false;
  // The form takes the policy the server answered with, not the one sent, so a value changed there
  // shows up here. `_saving` is already false, so the `stateChanged` inside `_apply` reports a
  // finished save.
  if (saved) _apply(*saved);
  emit stateChanged();
}

}  // namespace tavoro
