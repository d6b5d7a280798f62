/*
 * Holds one policy in memory and turns the editors' texts into requests to the server. A load
 * fills the policy, a save replaces it with the server's answer, and the view learns of both
 * through stateChanged. The body builders shape the JSON that patchField() sends, and they differ
 * by view. Since the controller can be destroyed while a request or a question is open, a QPointer
 * to it is checked after each co_await before members are touched.
 */
#include "screens/admin/warranties/policy_details/policy_details_controller.h"

#include <QRegularExpression>

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/warranties_rules.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

PolicyDetailsController::PolicyDetailsController(PolicyDetailsView view, Id id, std::optional<WarrantyPolicy> inHand,
                                                 QObject* parent)
    : WarrantyDetailsController(parent), _view(view), _id(std::move(id)), _policy(std::move(inHand)) {}

PolicyDetailsController::~PolicyDetailsController() = default;

std::optional<QString> PolicyDetailsController::validateName(const QString& text) {
  if (text.trimmed().isEmpty()) return kNameRequired;
  return std::nullopt;
}

// The digit pattern runs first because toLongLong() alone would also take a sign. " 12 " gives 12,
// while "-3", "1.5" and "" fail the pattern, "0" fails the lower bound, and a run of digits too
// long for qint64 clears `ok`.
std::optional<qint64> PolicyDetailsController::parseDuration(const QString& text) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  const QString trimmed = text.trimmed();
  if (!digits.match(trimmed).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 value = trimmed.toLongLong(&ok);
  if (!ok || value < 1) return std::nullopt;
  return value;
}

// Built on the same parser as durationBody(), so a text accepted here also converts there.
std::optional<QString> PolicyDetailsController::validateDuration(const QString& text) const {
  if (parseDuration(text)) return std::nullopt;
  return _view == PolicyDetailsView::page ? kPageDurationInvalid : kQuickDurationInvalid;
}

Json PolicyDetailsController::nameBody(const QString& text) {
  Json body = Json::object();
  body["name"] = text.trimmed().toStdString();
  return body;
}

// For " 007 " the page sends the string "007" and the quick view the number 7.
Json PolicyDetailsController::durationBody(const QString& text) const {
  Json body = Json::object();
  if (_view == PolicyDetailsView::page) {
    body["duration_value"] = text.trimmed().toStdString();
  } else {
    // The editor's validator has accepted the text; a text that slips past it is refused here
    // rather than sent as something else.
    const std::optional<qint64> value = parseDuration(text);
    if (!value) throw ApiException(kQuickDurationInvalid);
    body["duration_value"] = *value;
  }
  return body;
}

Json PolicyDetailsController::notesBody(const QString& text) const {
  Json body = Json::object();
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() && _view == PolicyDetailsView::quickView) body["notes"] = nullptr;
  else body["notes"] = trimmed.toStdString();
  return body;
}

QString PolicyDetailsController::deleteQuestion(const std::optional<QString>& name) {
  const QString shown = name && !name->isEmpty() ? *name : QStringLiteral("this policy");
  return QStringLiteral("Are you sure you want to delete \"") + shown + QStringLiteral("\"?");
}

bool PolicyDetailsController::canManage() { return warranty_rules::signedInCanManagePolicies(); }

// The page needs no policy check here because it fills its editors only once a policy is present.
bool PolicyDetailsController::canEdit() const {
  if (!canManage() || _saving) return false;
  return _view == PolicyDetailsView::page || _policy.has_value();
}

// The shown policy is replaced after each save, so the next save follows the id the server
// returned.
Id PolicyDetailsController::saveId() const {
  if (_policy && !_policy->id.isNone()) return _policy->id;
  return _id;
}

Id PolicyDetailsController::deleteId() const {
  if (!_id.isNone()) return _id;
  return _policy ? _policy->id : Id();
}

QCoro::Task<void> PolicyDetailsController::load() {
  QPointer<PolicyDetailsController> self{this};
  if (_id.isNone()) {
    _loading = false;
    emit stateChanged();
    co_return;
  }
  // Numbers this read so that overlapping loads settle on the newest. If reads 1 and 2 are
  // running, the answer to 1 finds `_read` at 2 and returns without touching the policy or
  // `_loading`; read 2 ends the loading state.
  const quint64 read = ++_read;
  _loading = true;
  emit stateChanged();
  const Id id = _id;
  QPointer<QObject> context{this};
  try {
    std::optional<WarrantyPolicy> found = co_await WarrantiesApi::getPolicyById(context, id);
    if (!self || read != _read) co_return;
    if (found || _view == PolicyDetailsView::page) _policy = std::move(found);
  } catch (...) {
    // The request has toasted; the policy shown stays.
    logCaught(QStringLiteral("PolicyDetailsController::load"));
    if (!self || read != _read) co_return;
  }
  _loading = false;
  emit stateChanged();
}

// Failures leave by exception because the awaiting editor tells a kept edit from a refused one
// that way; returning normally means the save went through.
QCoro::Task<void> PolicyDetailsController::patchField(Json body) {
  QPointer<PolicyDetailsController> self{this};
  if (_saving) throw SaveInProgress();
  if (!canManage()) {
    // No request is sent on this path, so the message has to be toasted here.
    Toaster::error(kNotAllowed);
    throw ApiException(kNotAllowed);
  }
  const Id id = saveId();
  if (id.isNone()) throw ApiException(kNoPolicy);
  _saving = true;
  emit stateChanged();
  QPointer<QObject> context{this};
  std::optional<WarrantyPolicy> updated;
  std::exception_ptr failure;
  try {
    updated = co_await WarrantiesApi::updatePolicy(context, id, std::move(body));
  } catch (...) {
    // Kept rather than thrown at once, so that `_saving` is cleared and the editors are enabled
    // again before the editor sees the failure.
    failure = std::current_exception();
  }
  if (self) {
    _saving = false;
    emit stateChanged();
  }
  // The request has toasted; the editor keeps the typed text.
  if (failure) std::rethrow_exception(failure);
  // The save itself succeeded, so a controller that is gone ends the task without an error.
  if (!self) co_return;
  if (!updated) {
    // No policy came back (no store, an ended session): nothing changed, the editor stays open.
    throw ApiException(kNotSaved);
  }
  _policy = std::move(updated);
  _changed = true;
  emit stateChanged();
}

QCoro::Task<bool> PolicyDetailsController::deletePolicy(QPointer<QWidget> context) {
  QPointer<PolicyDetailsController> self{this};
  if (!canManage() || _deleting) co_return false;
  // Fixed before the question opens, so the policy deleted is the one that was asked about even if
  // the shown one changes meanwhile.
  const Id id = deleteId();
  if (id.isNone() || !context) co_return false;
  const std::optional<QString> name = _policy ? _policy->name : std::nullopt;
  const QString question = deleteQuestion(name);
  std::optional<bool> confirmed = co_await showWarningDialog(context.data(), QStringLiteral("Delete Policy"), question);
  if (!self || !context || !confirmed.value_or(false)) co_return false;
  // The role may have changed while the question was open.
  if (!canManage() || _deleting) co_return false;
  _deleting = true;
  emit stateChanged();
  QPointer<QObject> requestContext{this};
  bool deleted = false;
  try {
    deleted = co_await WarrantiesApi::deletePolicy(requestContext, id);
  } catch (...) {
    // Refused by the server: its message has been toasted; the view stays.
    logCaught(QStringLiteral("PolicyDetailsController::deletePolicy"));
  }
  // The server's answer still reaches the caller when the controller is gone; only the state
  // update is skipped.
  if (!self) co_return deleted;
  _deleting = false;
  emit stateChanged();
  co_return deleted;
}

}  // namespace tavoro
