#pragma once
// The state of one claim's page or quick view and its only way to the server: the claim, then its
// history, read one after the other; one field save at a time; the status moves, the notes and the
// delete, each with its own flag; and the changed flag that the view hands back to its opener.
// Each view owns one, registered under its own tag (see `tagFor`).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/warranties/warranty_details_controller.h"
#include "shared/models/json.h"
#include "shared/models/json_id.h"

namespace tavoro {

class ClaimDetailsController : public WarrantyDetailsController {
  Q_OBJECT
 public:
  // The page and the quick view differ in their field rules and in what a reply without a claim
  // does to the claim shown.
  enum class View { page, quickView };

  static inline const QString kPagePrefix = QStringLiteral("claim-details-");
  static inline const QString kSidebarPrefix = QStringLiteral("claim-details-sidebar-");
  static inline const QString kIssueRequired = QStringLiteral("Issue is required");

  // `claimId`: the route's id (page) or the opener's id (quick view, the row's id when none);
  // `inHand`: the row the quick view shows until it has loaded.
  ClaimDetailsController(View view, Id claimId, std::optional<WarrantyClaim> inHand = std::nullopt,
                         QObject* parent = nullptr);
  ~ClaimDetailsController() override;


  // The one-key bodies of the two editable fields: the text trimmed; a blank resolution is ""
  // on the page and null in the quick view.
  static Json issueBody(const QString& text);
  static Json resolutionBody(View view, const QString& text);
  // The issue editor's check: "Issue is required" for a blank issue in the quick view only.
  static std::optional<QString> issueError(View view, const QString& text);

  View view() const { return _view; }
  const Id& claimId() const { return _claimId; }
  const std::optional<WarrantyClaim>& claim() const { return _claim; }
  const QList<WarrantyClaimHistory>& history() const { return _history; }
  // Raised each time a history is stored, so a view refills its list only then.
  quint64 historyRevision() const { return _historyRevision; }
  bool isUpdatingStatus() const { return _updatingStatus; }
  bool isAddingNote() const { return _addingNote; }

  // The claim, then (still open) the history. The page stores a missing claim as none; the quick
  // view keeps the claim it showed. A failure keeps everything shown. The quick view without an
  // id requests nothing.
  QCoro::Task<void> load();
  // PATCHes the one-key body; a returned claim replaces the shown one and sets the changed flag.
  // A save while one runs is refused (`SaveInProgress`); a failed request reaches the caller, so
  // the editor stays open.
  QCoro::Task<void> saveIssue(QString text);
  QCoro::Task<void> saveResolution(QString text);
  // Sends the status's wire word; with a claim back, sets the changed flag and loads again, and
  // answers true. Nothing while a move runs.
  QCoro::Task<bool> moveTo(WarrantyClaimStatus status);
  // Adds {"event_type":"Note","notes": the text trimmed}; a blank text sends nothing. True when an
  // entry came back or the server took the note without one (then the changed flag is set and
  // everything loads again). One that may have been added (no answer came back) loads everything
  // again while still adding, and answers false.
  QCoro::Task<bool> addNote(QString text);
  // True when the server confirmed the delete. Nothing while one runs.
  QCoro::Task<bool> deleteClaim();

 signals:
  // A note was added; the reload that shows it follows.
  void noteAdded();

 private:
  QCoro::Task<void> _saveField(Json body);
  Id _fieldSaveId() const;

  View _view;
  Id _claimId;
  std::optional<WarrantyClaim> _claim;
  QList<WarrantyClaimHistory> _history;
  bool _updatingStatus = false;
  bool _addingNote = false;
  quint64 _historyRevision = 0;
};

}  // namespace tavoro
