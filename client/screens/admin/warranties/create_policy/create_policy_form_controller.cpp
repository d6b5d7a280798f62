/*
 * Holds the values of a new policy, checks them and sends the create request for both the page and
 * the dialog. Views push edits in through the setters and call save after validating; save builds
 * the body, raises the saving flag, awaits the request and, when the outcome calls for it, the
 * reload of the policies list. The _saving and _recorded flags together keep a second request from
 * starting.
 */
#include "screens/admin/warranties/create_policy/create_policy_form_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/warranties_controller.h"

namespace tavoro {

namespace {

// The choices are the wire words themselves, in the order warrantyMembers gives, so a picked word
// can go into the body without translation.
template <typename E>
QStringList createPolicyWords() {
  QStringList words;
  for (E member : warrantyMembers<E>()) words << warrantyWireWord(member);
  return words;
}

}  // namespace

// The three choices start filled, while name and duration start empty and have to be typed.
CreatePolicyFormController::CreatePolicyFormController(QObject* parent)
    : QObject(parent),
      _durationUnit(warrantyWireWord(WarrantyDurationUnit::month)),
      _coverageType(warrantyWireWord(WarrantyCoverageType::manufacturer)),
      _status(warrantyWireWord(WarrantyPolicyStatus::active)) {}

void CreatePolicyFormController::setDefault(bool on) {
  // Announcing only real changes stops the loop between this setter and a switch that listens to
  // defaultChanged.
  if (_isDefault == on) return;
  _isDefault = on;
  emit defaultChanged(on);
}

QStringList CreatePolicyFormController::durationUnitWords() { return createPolicyWords<WarrantyDurationUnit>(); }
QStringList CreatePolicyFormController::coverageTypeWords() { return createPolicyWords<WarrantyCoverageType>(); }
QStringList CreatePolicyFormController::statusWords() { return createPolicyWords<WarrantyPolicyStatus>(); }

std::optional<QString> CreatePolicyFormController::validateName(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
  return std::nullopt;
}

std::optional<QString> CreatePolicyFormController::validateDuration(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Duration is required");
  if (!parseDuration(text)) return QStringLiteral("Enter a valid number");
  return std::nullopt;
}

std::optional<qint64> CreatePolicyFormController::parseDuration(const QString& text) {
  bool ok = false;
  // toLongLong reports failure for text that is no whole number and for values beyond qint64. So "
  // 12 " gives 12, "1.5" fails to parse, and "0" parses but is refused by the lower bound.
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok || value < 1) return std::nullopt;
  return value;
}

QString CreatePolicyFormController::defaultTitle(bool isDefault) {
  return isDefault ? QStringLiteral("Default policy (auto-selected after sale)")
                   : QStringLiteral("Not the default policy");
}

std::optional<Json> CreatePolicyFormController::body() const {
  // The duration is parsed again from the raw text. The name is not tested here, so body relies on
  // validateName having passed.
  const std::optional<qint64> duration = parseDuration(_durationValue);
  if (!duration || !_durationUnit || !_coverageType || !_status) return std::nullopt;
  Json body = Json::object();
  body["name"] = _name.trimmed().toStdString();
  body["duration_value"] = *duration;
  body["duration_unit"] = _durationUnit->toStdString();
  body["coverage_type"] = _coverageType->toStdString();
  body["status"] = _status->toStdString();
  body["is_default"] = _isDefault;
  const QString notes = _notes.trimmed();
  if (!notes.isEmpty()) body["notes"] = notes.toStdString();
  return body;
}

QCoro::Task<std::optional<WarrantyPolicy>> CreatePolicyFormController::save(QPointer<QObject> context) {
  QPointer<CreatePolicyFormController> self{this};
  if (_saving || _recorded) co_return std::nullopt;
  // Built before the saving flag is raised, so values that make no body return without any busy
  // state to undo. Typing during the request does not alter what was sent.
  std::optional<Json> request = body();
  if (!request) co_return std::nullopt;
  _saving = true;
  emit savingChanged(true);
  const Json payload = *request;
  const auto outcome =
      co_await createOutcome(WarrantiesApi::createPolicy(context, payload),
                             QStringLiteral("Creating a warranty policy"));
  // The views own this controller and may be gone after the wait; no member may be touched until
  // self is tested.
  if (!self) co_return std::nullopt;
  // Taken without its record: never sent again. Taken or maybe taken: the list is read again
  // (after an unknown outcome every value stays for a resend).
  if (outcome.accepted()) _recorded = true;
  if (outcome.readAgain()) {
    co_await WarrantiesController::reloadOpenList(WarrantiesTab::policies);
    // Reloading the list is a second wait, so the same test is needed again.
    if (!self) co_return std::nullopt;
  }
  // The flag drops before the result is returned, so views leave their busy state before their own
  // _save continues.
  _saving = false;
  emit savingChanged(false);
  co_return outcome.answer;
}

}  // namespace tavoro
