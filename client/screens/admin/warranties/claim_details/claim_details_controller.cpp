/*
 * Loads a warranty claim with its history and sends the changes made to it: field texts, status,
 * notes and deletion. `load()`, `moveTo()` and `addNote()` hold a `QPointer` to the controller and
 * test it after waiting, before they touch members again. A changed status or an added note is
 * followed by `load()`, while field saves and deletion go through the shared `saveRecord` and
 * `deleteRecord`. Flags such as `_loading` and `_addingNote` change together with a
 * `stateChanged()`.
 */
#include "screens/admin/warranties/claim_details/claim_details_controller.h"

#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "screens/admin/warranties/warranties_api.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"

namespace tavoro {

ClaimDetailsController::ClaimDetailsController(View view, Id claimId, std::optional<WarrantyClaim> inHand,
                                               QObject* parent)
    : WarrantyDetailsController(parent), _view(view), _claimId(std::move(claimId)), _claim(std::move(inHand)) {
  // A claim in hand supplies the id only when none was given; a given id wins even if the claim
  // carries another.
  if (_claimId.isNone() && _claim) _claimId = _claim->id;
}

ClaimDetailsController::~ClaimDetailsController() = default;

// A blank text is sent as an empty string, never as null, unlike the resolution in the quick view.
Json ClaimDetailsController::issueBody(const QString& text) {
  Json body = Json::object();
  body["issue_description"] = text.trimmed().toStdString();
  return body;
}

// The views clear the notes differently: "  " becomes null in the quick view and an empty string
// on the page.
Json ClaimDetailsController::resolutionBody(View view, const QString& text) {
  Json body = Json::object();
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() && view == View::quickView) body["resolution_notes"] = nullptr;
  else body["resolution_notes"] = trimmed.toStdString();
  return body;
}

// Only the quick view insists on an issue text; elsewhere a blank one passes. No value means the
// text may be saved.
std::optional<QString> ClaimDetailsController::issueError(View view, const QString& text) {
  if (view == View::quickView && text.trimmed().isEmpty()) return kIssueRequired;
  return std::nullopt;
}

QCoro::Task<void> ClaimDetailsController::load() {
  QPointer<ClaimDetailsController> self{this};
  // Without an id nothing can be requested; loading ends and a claim in hand stays shown.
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
    // Both answers are in before either is stored, so a failed history request leaves the old
    // claim and history together. When no claim comes back, the page drops its claim while the
    // quick view keeps the one it has.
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

// The id of the claim now held goes first; `_claimId` serves while there is no claim or it has no
// id.
Id ClaimDetailsController::_fieldSaveId() const {
  if (_claim && !_claim->id.isNone()) return _claim->id;
  return _claimId;
}

QCoro::Task<void> ClaimDetailsController::saveIssue(QString text) { co_await _saveField(issueBody(text)); }

QCoro::Task<void> ClaimDetailsController::saveResolution(QString text) {
  co_await _saveField(resolutionBody(_view, text));
}

QCoro::Task<void> ClaimDetailsController::_saveField(Json body) {
  // Named locals: the compiler mishandles temporaries in a co_await's arguments.
  const Id id = _fieldSaveId();
  const QString noId = QStringLiteral("This claim has no id");
  std::function<QCoro::Task<std::optional<WarrantyClaim>>(QPointer<QObject>, Id)> request =
      [body](QPointer<QObject> context, Id target) { return WarrantiesApi::updateClaim(context, target, body); };
  // No `load()` follows here, unlike after a status change or a note; the shared save gets
  // `&_claim` to work on.
  co_await saveRecord<WarrantyClaim>(id, noId, &_claim, std::move(request));
}

QCoro::Task<bool> ClaimDetailsController::moveTo(WarrantyClaimStatus status) {
  QPointer<ClaimDetailsController> self{this};
  // One status change at a time: a second call during the request returns false without sending
  // anything.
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
  // Set before the reload, so the change stays recorded even if reading the claim again fails. A
  // caught error and an answer without a claim both leave `updated` empty and end in false.
  if (updated) _changed = true;
  emit stateChanged();
  if (!updated) co_return false;
  if (context) co_await load();
  co_return true;
}

QCoro::Task<bool> ClaimDetailsController::addNote(QString text) {
  QPointer<ClaimDetailsController> self{this};
  const QString notes = text.trimmed();
  // A blank note, a note already on its way or a missing id ends here, before any flag or signal
  // changes.
  if (notes.isEmpty() || _addingNote || _claimId.isNone()) co_return false;
  _addingNote = true;
  emit stateChanged();
  QPointer<QObject> context = _context;
  const Id id = _claimId;
  Json body = Json::object();
  body["event_type"] = "Note";
  body["notes"] = notes.toStdString();
  bool added = false;
  bool unknown = false;
  try {
    const auto outcome = co_await createOutcome(WarrantiesApi::addClaimHistory(context, id, std::move(body)));
    // Added without its entry in the answer (said so by the request layer) is added. Maybe added
    // (said so): the claim is read again before the note can be sent again, and the note stays
    // typed.
    added = outcome.accepted() || outcome.answer.has_value();
    unknown = outcome.unknown();
  } catch (...) {
    logCaught(QStringLiteral("ClaimDetailsController::addNote"));
  }
  if (!self) co_return false;
  if (unknown && context) {
    // `_addingNote` is still true during this reload, so the check at the top turns away a second
    // send.
    co_await load();
    if (!self) co_return false;
  }
  _addingNote = false;
  if (added) _changed = true;
  emit stateChanged();
  if (!added) co_return false;
  emit noteAdded();
  // `self` is tested again because a slot connected to `noteAdded()` may have deleted the
  // controller. The result stays true even if this reload fails, since `load()` catches its own
  // errors.
  if (self && context) co_await load();
  co_return true;
}

QCoro::Task<bool> ClaimDetailsController::deleteClaim() {
  const Id id = _claimId;
  const QString what = QStringLiteral("ClaimDetailsController::deleteClaim");
  // The request captures nothing: `deleteRecord` hands it the context and the id when it calls it.
  std::function<QCoro::Task<bool>(QPointer<QObject>, Id)> request = [](QPointer<QObject> context, Id target) {
    return WarrantiesApi::deleteClaim(context, target);
  };
  co_return co_await deleteRecord(id, what, std::move(request));
}

}  // namespace tavoro
