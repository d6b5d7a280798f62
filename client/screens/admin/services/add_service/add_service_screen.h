#pragma once
// `AddServiceScreen`: the add-service form as the page "/pos/services/add". The fields sit in one
// card; away from the mobile view "Submit" is in the app bar and Variant and Price share a row,
// on the mobile view a full-width "Save" fills the bottom bar and the fields stack. Both are busy
// and disabled while saving. A create that answers a service pops the page with
// `QVariant::fromValue(service)`; a failure, or a reply without one, keeps the page.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AddServiceFields;
class AddServiceFormController;
class PrimaryButton;

class AddServiceScreen : public QWidget {
  Q_OBJECT
 public:
  explicit AddServiceScreen(QWidget* parent = nullptr);

  AddServiceFormController* controller() const { return _controller; }
  AddServiceFields* fields() const { return _fields; }
  PrimaryButton* appBarSubmit() const { return _appBarSubmit; }
  PrimaryButton* bottomSave() const { return _bottomSave; }
  QWidget* bottomBar() const { return _bottomBar; }

  QCoro::Task<void> _save();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _followLayout();
  void _showBusy();

  AddServiceFormController* _controller = nullptr;
  AddServiceFields* _fields = nullptr;
  PrimaryButton* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSave = nullptr;
  QWidget* _bottomBar = nullptr;
  std::optional<bool> _mobile;
  bool _focused = false;
};

}  // namespace tavoro
