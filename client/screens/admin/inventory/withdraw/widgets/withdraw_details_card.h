#pragma once
// "Withdraw Details": the reason, one of seven fixed choices filtered as typed (required), and the
// withdrawal's notes. Changes go straight to the controller; no request is made for the reasons.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tavoro {

class WithdrawController;
class EditInPlaceDialogField;
template <typename T>
class EditInPlaceSearchPickerField;

class WithdrawDetailsCard : public QWidget {
  Q_OBJECT
 public:
  explicit WithdrawDetailsCard(WithdrawController* controller, QWidget* parent = nullptr);

  EditInPlaceSearchPickerField<QString>* reasonField() const { return _reason; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  void refresh();

 private:
  QPointer<WithdrawController> _ctrl;
  EditInPlaceSearchPickerField<QString>* _reason = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
};

}  // namespace tavoro
