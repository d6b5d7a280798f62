/*
 * Draws a claim as a column of cards, in one layout for the page and another for the quick view,
 * and starts its edits, status moves and inline notes. The constructor builds the widgets once and
 * empty; sync then fills them from the controller and is called again by the owning view on each
 * state change. Read-only values, status buttons and history are each guarded by a key or a
 * revision, so an unrelated change does not rebuild them. User actions go to the controller, and
 * what they change comes back through the next sync.
 */
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/claim_details/widgets/claim_history_list.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/edit_in_place_save.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

QString claimStatusActionText(WarrantyClaimStatus status) {
  return QStringLiteral("Mark ") + warrantyClaimStatusLabel(status);
}

QString claimStatusQuestion(WarrantyClaimStatus status) {
  return QStringLiteral("Change claim status to \"") + warrantyClaimStatusLabel(status) + QStringLiteral("\"?");
}

// A number is trimmed first, so one of blanks counts as missing. The quotes stay in both cases:
// "C-12"? with a number, "this claim"? without.
QString claimDeleteQuestion(const std::optional<WarrantyClaim>& claim) {
  const QString number = claim ? claim->claimNumber.value_or(QString()).trimmed() : QString();
  return QStringLiteral("Are you sure you want to delete \"") +
         (number.isEmpty() ? QStringLiteral("this claim") : number) + QStringLiteral("\"?");
}

namespace {

QWidget* claimCardsPadded(QWidget* inner, int vertical = 12) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, vertical, 16, vertical);
  column->addWidget(inner);
  return box;
}

}  // namespace

// The label width is set in the initializer list because readRow and editRow use it while the
// cards are being built below.
ClaimDetailsCards::ClaimDetailsCards(ClaimDetailsController* controller, bool quickView, int bottomRoom,
                                     QWidget* parent)
    : QWidget(parent), _ctrl(controller), _quickView(quickView), _labelWidth(quickView ? 120 : 130) {
  setObjectName(QStringLiteral("claim_details_cards"));
  QPointer<ClaimDetailsCards> self{this};
  QVBoxLayout* column = warrantyCardsColumn(this, QStringLiteral("claim_details_scroll"), QStringLiteral("claim_details_content"),
                                             bottomRoom, &_scroll);

  // Both fields start with empty parameters; the sync at the end of the constructor gives them
  // their values and callbacks.
  _issue = new EditInPlaceDialogField({});
  _issue->setObjectName(QStringLiteral("claim_details_issue"));
  _resolution = new EditInPlaceDialogField({});
  _resolution->setObjectName(QStringLiteral("claim_details_resolution"));
  // The page splits the rows over two cards and carries the status pill in the first. The quick
  // view puts all five rows in one card and leaves _pill null, since its pill sits in the panel's
  // header.
  if (!_quickView) {
    _pill = new WarrantyValueSlot();
    _pill->setObjectName(QStringLiteral("claim_details_status_pill"));
    column->addWidget(warrantyCard(QStringLiteral("Claim"),
                                     new QuickViewDetailRows({readRow(QStringLiteral("Product"), &_product, "claim_details_product"),
                                                              readRow(QStringLiteral("Serial"), &_serial, "claim_details_serial"),
                                                              readRow(QStringLiteral("Warranty Item"), &_item, "claim_details_item")}),
                                     "claim_details_claim_card", _pill));
    column->addWidget(warrantyCard(QStringLiteral("Resolution"),
                                     new QuickViewDetailRows({editRow(QStringLiteral("Issue"), _issue, "claim_details_issue_row"),
                                                              editRow(QStringLiteral("Notes"), _resolution, "claim_details_resolution_row")}),
                                     "claim_details_resolution_card"));
  } else {
    column->addWidget(warrantyCard(QStringLiteral("Details"),
                                     new QuickViewDetailRows({readRow(QStringLiteral("Product"), &_product, "claim_details_product"),
                                                              readRow(QStringLiteral("Serial"), &_serial, "claim_details_serial"),
                                                              readRow(QStringLiteral("Warranty Item"), &_item, "claim_details_item"),
                                                              editRow(QStringLiteral("Issue"), _issue, "claim_details_issue_row"),
                                                              editRow(QStringLiteral("Resolution"), _resolution, "claim_details_resolution_row")}),
                                     "claim_details_details_card"));
  }
  _statusBody = new QWidget();
  _statusBody->setObjectName(QStringLiteral("claim_details_status_buttons"));
  auto* buttons = new QVBoxLayout(_statusBody);
  buttons->setContentsMargins(16, 12, 16, 12);
  buttons->setSpacing(8);
  // The card is kept in a member because syncStatus hides it as a whole when the claim has no next
  // status.
  _statusCard = warrantyCard(QStringLiteral("Status Actions"), _statusBody, "claim_details_status_card");
  column->addWidget(_statusCard);
  _history = new ClaimHistoryView();
  column->addWidget(warrantyCard(QStringLiteral("History"), claimCardsPadded(_history), "claim_details_history_card"));

  // The page adds notes through a dialog, so the note field and its button exist in the quick view
  // alone and are tested for null elsewhere.
  if (_quickView) {
    auto* noteBox = new QWidget();
    auto* row = new QHBoxLayout(noteBox);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    _note = new FormInput(QStringLiteral("Note"));
    _note->setObjectName(QStringLiteral("claim_details_note_field"));
    _note->setHint(QStringLiteral("Add a note to history"));
    _note->setMultiline(true);
    _note->setMaxLines(4);
    // Emptied once the note is in, before the reload that shows it.
    connect(_ctrl, &ClaimDetailsController::noteAdded, _note, [self] {
      if (self && self->_note) self->_note->setText(QString());
    });
    row->addWidget(_note, 1);
    _noteButton = new PrimaryButton(QStringLiteral("Add Note"), [self] {
      if (self) runDetached(self->addInlineNote(), QStringLiteral("adding a claim note"));
    });
    _noteButton->setObjectName(QStringLiteral("claim_details_note_button"));
    _noteButton->setButtonWidth(140);
    // Aligned to the bottom, so the button stays at the lower edge while the field grows to as
    // many as four lines.
    row->addWidget(_noteButton, 0, Qt::AlignBottom);
    column->addWidget(warrantyCard(QStringLiteral("Add Note"), noteBox, "claim_details_note_card"));
  }
  // The stretch takes up spare height, so a short column keeps its cards together at the top.
  column->addStretch(1);
  // Runs last because it writes to widgets made above; it shows the row in hand before anything
  // has loaded.
  sync();
}

// Stores the new slot through `slot` as well as placing it in the row, so that syncReadOnly can
// later swap the value inside without rebuilding the row.
QWidget* ClaimDetailsCards::readRow(const QString& label, WarrantyValueSlot** slot, const char* name) {
  *slot = new WarrantyValueSlot();
  return warrantyDetailRow(label, *slot, name, _labelWidth);
}

QWidget* ClaimDetailsCards::editRow(const QString& label, EditInPlaceDialogField* field, const char* name) {
  return warrantyDetailRow(label, field, name, _labelWidth);
}

void ClaimDetailsCards::sync() {
  // The three helpers below use _ctrl without a test of their own, so they must be reached through
  // here or with a live controller.
  if (!_ctrl) return;
  syncReadOnly();
  syncEditors();
  syncStatus();
  // Compares revisions instead of entries: going from 3 to 4 refills the list even if the entries
  // are equal, while a field save that stores no history leaves the list untouched.
  if (_historyShown != _ctrl->historyRevision()) {
    _historyShown = _ctrl->historyRevision();
    _history->setEntries(_ctrl->history());
  }
  if (_noteButton) {
    _noteButton->setLoading(_ctrl->isAddingNote());
    _noteButton->setEnabled(!_ctrl->isAddingNote());
  }
}

void ClaimDetailsCards::syncReadOnly() {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const std::optional<QString> product = claim ? claim->productName : std::nullopt;
  const std::optional<QString> serial = claim ? claim->serialNumber : std::nullopt;
  const QString item = claim ? claim->registrationCodeDisplay() : QString();
  const QString status = claimStatusInfo(claim ? claim->status : std::nullopt).label;
  // A missing text is keyed as \x01, so a product that goes from missing to empty still counts as
  // a change. The separator keeps neighbours apart: "AB", "C" and "A", "BC" would otherwise give
  // the same key.
  const QString key = QStringList{product.value_or(QStringLiteral("\x01")), serial.value_or(QStringLiteral("\x01")), item, status}
                          .join(QChar(0x1f));
  if (key == _readKey) return;
  _readKey = key;
  _product->setChild(new QuickViewValue(product));
  _serial->setChild(new QuickViewValue(serial));
  _item->setChild(new QuickViewValue(item));
  if (_pill) {
    auto* pill = StatusPill::forLabel(status);
    pill->setObjectName(QStringLiteral("claim_details_pill"));
    _pill->setChild(pill);
  }
}

// Unlike the other parts this one has no key: the parameters are set on each sync, so the editors
// follow the claim's texts and the saving flag at once.
void ClaimDetailsCards::syncEditors() {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  QPointer<ClaimDetailsController> ctrl = _ctrl;
  QPointer<ClaimDetailsCards> self{this};
  // One flag serves both fields, because the controller runs one field save at a time: saving the
  // issue also disables the resolution.
  const bool enabled = !_ctrl->isSaving();
  const ClaimDetailsController::View view = _ctrl->view();
  const EditInPlaceTextStyle valueStyle = warrantyEditStyle(quickViewValueStyle(this));
  const EditInPlaceTextStyle emptyStyle = warrantyEditStyle(quickViewEmptyValueStyle(this));

  EditInPlaceDialogFieldParams issue;
  issue.value = claim ? claim->issueDescription.value_or(QString()) : QString();
  issue.title = QStringLiteral("Edit Issue");
  issue.emptyDisplayText = QStringLiteral("Describe the issue");
  issue.minLines = _quickView ? 2 : 3;
  issue.maxLines = _quickView ? 5 : 6;
  // The view is captured by value, so the check needs neither the cards nor the controller to be
  // alive.
  issue.validator = [view](const QString& text) { return ClaimDetailsController::issueError(view, text); };
  // A plain function that returns the controller's task, not a coroutine itself. The save changes
  // state, which runs sync and may replace this callback while the request is pending; a coroutine
  // here would then read captures that are gone.
  issue.onSave = [ctrl, self](QString text) -> QCoro::Task<void> {
    // Tested again at the call, since an editor opened earlier can be confirmed while the other
    // field is saving. A controller that is gone gets the same refusal.
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->saveIssue(std::move(text));
  };
  issue.enabled = enabled;
  issue.valueStyle = valueStyle;
  issue.emptyValueStyle = emptyStyle;
  _issue->setParams(std::move(issue));

  // No validator here: the resolution may be cleared in both views.
  EditInPlaceDialogFieldParams resolution;
  resolution.value = claim ? claim->resolutionNotes.value_or(QString()) : QString();
  resolution.title = _quickView ? QStringLiteral("Edit Resolution") : QStringLiteral("Edit Resolution Notes");
  resolution.emptyDisplayText = _quickView ? QStringLiteral("Add resolution notes") : QStringLiteral("No resolution notes");
  resolution.minLines = _quickView ? 2 : 3;
  resolution.maxLines = _quickView ? 5 : 6;
  resolution.onSave = [ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->saveResolution(std::move(text));
  };
  resolution.enabled = enabled;
  resolution.valueStyle = valueStyle;
  resolution.emptyValueStyle = emptyStyle;
  _resolution->setParams(std::move(resolution));
}

void ClaimDetailsCards::syncStatus() {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QList<WarrantyClaimStatus> next = nextClaimStatuses(claim ? claim->status : std::nullopt);
  QStringList words;
  for (WarrantyClaimStatus status : next) words << warrantyWireWord(status);
  // The updating flag is part of the key, so the buttons are built again, disabled, when a move
  // starts and enabled when it ends. With no next status and no move the key is "|0".
  const QString key = words.join(QLatin1Char(',')) + QLatin1Char('|') + QString::number(_ctrl->isUpdatingStatus());
  if (key == _statusKey) return;
  _statusKey = key;
  for (OutlineButton* button : _statusButtons) {
    // Hidden at once so the layout gives up its space, but deleted from the event loop, as a sync
    // may run while the button's own click handler is still on the stack.
    button->hide();
    button->deleteLater();
  }
  _statusButtons.clear();
  _statusCard->setVisible(!next.isEmpty());
  QPointer<ClaimDetailsCards> self{this};
  for (WarrantyClaimStatus status : next) {
    // The status is captured by value: each button must keep its own move after the loop has gone
    // on.
    auto* button = new OutlineButton(claimStatusActionText(status), [self, status] {
      if (self) runDetached(self->confirmMove(status), QStringLiteral("moving a claim"));
    });
    button->setObjectName(QStringLiteral("claim_details_mark_") + warrantyWireWord(status));
    button->setButtonHeight(36);
    button->setButtonWidth(AppButtonMetrics::fillWidth);
    button->setEnabled(!_ctrl->isUpdatingStatus());
    _statusBody->layout()->addWidget(button);
    _statusButtons << button;
  }
}

QCoro::Task<void> ClaimDetailsCards::confirmMove(WarrantyClaimStatus status) {
  QPointer<ClaimDetailsCards> self{this};
  // Tested before the dialog, so no question is asked while another move is running.
  if (!_ctrl || _ctrl->isUpdatingStatus()) co_return;
  const QString title = QStringLiteral("Update Status");
  const QString question = claimStatusQuestion(status);
  const std::optional<bool> confirmed = co_await showWarningDialog(this, title, question);
  // The cards and the controller may both have gone while the dialog was open. A dialog closed
  // without an answer is an empty optional and counts as a no.
  if (!self || !_ctrl || confirmed != true) co_return;
  QPointer<ClaimDetailsController> ctrl = _ctrl;
  // No member is touched after this wait, so the cards need not outlive the move.
  co_await ctrl->moveTo(status);
}

QCoro::Task<void> ClaimDetailsCards::addInlineNote() {
  if (!_ctrl || !_note) co_return;
  const QString text = _note->text().trimmed();
  if (text.isEmpty()) co_return;
  QPointer<ClaimDetailsController> ctrl = _ctrl;
  // The field is not emptied here: the noteAdded connection does that, so a note that was not
  // added leaves its text in place for another try.
  co_await ctrl->addNote(text);
}

}  // namespace tavoro
