#pragma once
// The scrolling cards of one claim, shared by its page and its quick view over one
// `ClaimDetailsController`. The page: "Claim" (the status pill; Product, Serial, Warranty Item),
// "Resolution" (Issue, Notes), "Status Actions" and "History". The quick view: "Details" (the
// five rows), "Status Actions", "History" and "Add Note" (the inline "Note" field). The editors,
// the "Mark …" buttons (each confirmed first) and the inline note run the controller; the cards
// follow its state.
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"

class QScrollArea;
class QVBoxLayout;

namespace tavoro {

class ClaimDetailsController;
class ClaimHistoryView;
class EditInPlaceDialogField;
class FormInput;
class OutlineButton;
class PrimaryButton;
class SectionCard;

// "Mark " and the target's label.
QString claimStatusActionText(WarrantyClaimStatus status);
// 'Change claim status to "In Review"?'
QString claimStatusQuestion(WarrantyClaimStatus status);
// 'Are you sure you want to delete "CLM-1"?' ("this claim" without a number).
QString claimDeleteQuestion(const std::optional<WarrantyClaim>& claim);

class ClaimDetailsCards : public QWidget {
  Q_OBJECT
 public:
  // `bottomRoom` is left under the last card (the page's floating button).
  ClaimDetailsCards(ClaimDetailsController* controller, bool quickView, int bottomRoom = 0, QWidget* parent = nullptr);

  void sync();

  QScrollArea* scrollArea() const { return _scroll; }
  EditInPlaceDialogField* issueField() const { return _issue; }
  EditInPlaceDialogField* resolutionField() const { return _resolution; }
  SectionCard* statusCard() const { return _statusCard; }
  QList<OutlineButton*> statusButtons() const { return _statusButtons; }
  ClaimHistoryView* historyView() const { return _history; }
  FormInput* noteField() const { return _note; }          // quick view only
  PrimaryButton* noteButton() const { return _noteButton; }  // quick view only

  // Confirms and runs the move to `status`.
  QCoro::Task<void> confirmMove(WarrantyClaimStatus status);
  // The inline note: sends the field's text trimmed; empties the field when it was added.
  QCoro::Task<void> addInlineNote();

 private:
  QWidget* readRow(const QString& label, WarrantyValueSlot** slot, const char* name);
  QWidget* editRow(const QString& label, EditInPlaceDialogField* field, const char* name);
  void syncReadOnly();
  void syncEditors();
  void syncStatus();

  QPointer<ClaimDetailsController> _ctrl;
  bool _quickView;
  int _labelWidth;
  QScrollArea* _scroll = nullptr;
  WarrantyValueSlot* _pill = nullptr;  // page only
  WarrantyValueSlot* _product = nullptr;
  WarrantyValueSlot* _serial = nullptr;
  WarrantyValueSlot* _item = nullptr;
  EditInPlaceDialogField* _issue = nullptr;
  EditInPlaceDialogField* _resolution = nullptr;
  SectionCard* _statusCard = nullptr;
  QWidget* _statusBody = nullptr;
  QList<OutlineButton*> _statusButtons;
  ClaimHistoryView* _history = nullptr;
  FormInput* _note = nullptr;
  PrimaryButton* _noteButton = nullptr;
  QString _readKey;
  QString _statusKey;
  quint64 _historyShown = 0;
};

}  // namespace tavoro
