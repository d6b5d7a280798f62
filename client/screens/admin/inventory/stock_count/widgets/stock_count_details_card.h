#pragma once
// "Stock Count Details": the count's name (a blank one is refused with "Name is required") and
// notes. Both saves go to the controller, which schedules the draft save.
#include <QPointer>
#include <QWidget>

namespace tavoro {

class StockCountController;
class EditInPlaceDialogField;

class StockCountDetailsCard : public QWidget {
  Q_OBJECT
 public:
  explicit StockCountDetailsCard(StockCountController* controller, QWidget* parent = nullptr);

  EditInPlaceDialogField* nameField() const { return _name; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  void refresh();

 private:
  QPointer<StockCountController> _ctrl;
  EditInPlaceDialogField* _name = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
};

}  // namespace tavoro
