#pragma once
// `AddServiceScreen`: the add-service form as the page "/pos/services/add". The fields sit in one
// card; away from the mobile view "Submit" is in the app bar and Variant and Price share a row,
// on the mobile view a full-width "Save" fills the bottom bar and the fields stack. Both are busy
// and disabled while saving. A create that answers a service pops the page with
// `QVariant::fromValue(service)`; one the server took without a service in its answer pops
// nothing (the open list has been read again); a failure keeps the page.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AddServiceFields;
class AddServiceFormController;
class FormPageFrame;
class PrimaryButton;

class AddServiceScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AddServiceScreen(QWidget* parent = nullptr);

  AddServiceFormController* controller() const { return _controller; }
  AddServiceFields* fields() const { return _fields; }
  PrimaryButton* appBarSubmit() const;
  PrimaryButton* bottomSave() const;
  QWidget* bottomBar() const;

  QCoro::Task<void> _save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AddServiceFormController* _controller = nullptr;
  AddServiceFields* _fields = nullptr;
  FormPageFrame* _frame = nullptr;
  bool _focused = false;
};

}  // namespace tavoro
