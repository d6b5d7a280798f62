#include "screens/admin/warranties/claim_details/claim_details_controller.h"

#include "app/helpers/error_text.h"
#include "screens/admin/warranties/warranties_api.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

namespace tavoro {

ClaimDetailsController::ClaimDetailsController(View view, Id claimId, std::optional<WarrantyClaim> inHand,
                                               QObject* parent)
    : QObject(parent), _view(view), _claimId(std::move(claimId)), _claim(std::move(inHand)) {
  if (_claimId.isNone() && _claim) _claimId = _claim->id;
}

ClaimDetailsController::~ClaimDetailsController() = default;

QString ClaimDetailsController::tagFor(const QString& prefix, const QString& claimId, const QObject* frame) {
  return prefix + claimId + QLatin1Char('-') + QString::number(reinterpret_cast<quintptr>(frame), 16);
}

Json ClaimDetailsController::issueBody(const QString& text) {
  Json body = Json::object();
  body["issue_description"] = text.trimmed().toStdString();
  return body;
}

Json ClaimDetailsController::resolutionBody(View view, const QString& text) {
  Json body = Json::object();
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() && view == View::quickView) body["resolution_notes"] = nullptr;
  else body["resolution_notes"] = trimmed.toStdString();
  return body;
}

std::optional<QString> ClaimDetailsController::issueError(View view, const QString& text) {
  if (view == View::quickView && text.trimmed().isEmpty()) return kIssueRequired;
  return std::nullopt;
}

QCoro::Task<void> ClaimDetailsController::load() {
  QPointer<ClaimDetailsController> self{this};
  if (_claimId.isNone()) {
    _loading = false;
    emit stateChanged();
    co_return;
  }
  _loading = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _claimId;
  try {
    std::optional<WarrantyClaim> claim = co_await WarrantiesApi::getClaimById(context, id);
    if (!self || !context) co_return;
    QList<WarrantyClaimHistory> history = co_await WarrantiesApi::getClaimHistory(context, id);
    if (!self || !context) co_return;
    if (claim || _view == View::page) _claim = std::move(claim);
    _history = std::move(history);
    ++_historyRevision;
  } catch (...) {
    // The request has toasted; what was shown stays.
    logCaught(QStringLiteral("ClaimDetailsController::load"));
    if (!self) co_return;
  }
  _loading = false;
  emit stateChanged();
}

Id ClaimDetailsController::_fieldSaveId() const {
  if (_claim && !_claim->id.isNone()) return _claim->id;
  return _claimId;
}

QCoro::Task<void> ClaimDetailsController::saveIssue(QString text) { co_await _saveField(issueBody(text)); }

QCoro::Task<void> ClaimDetailsController::saveResolution(QString text) {
  co_await _saveField(resolutionBody(_view, text));
}

QCoro::Task<void> ClaimDetailsController::_saveField(Json body) {
  QPointer<ClaimDetailsController> self{this};
  // Refused, not dropped: the editor stays open with the typed text.
  if (_saving) throw SaveInProgress();
  const Id id = _fieldSaveId();
  if (id.isNone()) throw std::runtime_error("This claim has no id");
  _saving = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  std::optional<WarrantyClaim> updated;
  try {
    updated = co_await WarrantiesApi::updateClaim(context, id, std::move(body));
  } catch (...) {
    if (self) {
      _saving = false;
      emit stateChanged();
    }
    throw;
  }
  if (!self) co_return;
  _saving = false;
  if (updated) {
    _claim = std::move(updated);
    _changed = true;
  }
  emit stateChanged();
}

QCoro::Task<bool> ClaimDetailsController::moveTo(WarrantyClaimStatus status) {
  QPointer<ClaimDetailsController> self{this};
  if (_updatingStatus || _claimId.isNone()) co_return false;
  _updatingStatus = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _claimId;
  const QString word = warrantyWireWord(status);
  std::optional<WarrantyClaim> updated;
  try {
    updated = co_await WarrantiesApi::updateClaimStatus(context, id, word);
  } catch (...) {
    logCaught(QStringLiteral("ClaimDetailsController::moveTo"));
  }
  if (!self) co_return false;
  _updatingStatus = false;
  if (updated) _changed = true;
  emit stateChanged();
  if (!updated) co_return false;
  if (context) co_await load();
  co_return true;
}

QCoro::Task<bool> ClaimDetailsController::addNote(QString text) {
  QPointer<ClaimDetailsController> self{this};
  const QString notes = text.trimmed();
  if (notes.isEmpty() || _addingNote || _claimId.isNone()) co_return false;
  _addingNote = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _claimId;
  Json body = Json::object();
  body["event_type"] = "Note";
  body["notes"] = notes.toStdString();
  std::optional<WarrantyClaimHistory> entry;
  try {
    entry = co_await WarrantiesApi::addClaimHistory(context, id, std::move(body));
  } catch (...) {
    logCaught(QStringLiteral("ClaimDetailsController::addNote"));
  }
  if (!self) co_return false;
  _addingNote = false;
  if (entry) _changed = true;
  emit stateChanged();
  if (!entry) co_return false;
  emit noteAdded();
  if (self && context) co_await load();
  co_return true;
}

QCoro::Task<bool> ClaimDetailsController::deleteClaim() {
  QPointer<ClaimDetailsController> self{this};
  if (_deleting || _claimId.isNone()) co_return false;
  _deleting = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _claimId;
  bool deleted = false;
  try {
    deleted = co_await WarrantiesApi::deleteClaim(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ClaimDetailsController::deleteClaim"));
  }
  if (!self) co_return false;
  _deleting = false;
  emit stateChanged();
  co_return deleted;
}

}  // namespace tavoro
