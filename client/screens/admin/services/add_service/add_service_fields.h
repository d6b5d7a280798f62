#pragma once
// The four add-service fields over an `AddServiceFormController`: Name, Variant with its note,
// Price, Description. The dialog stacks them with their labels in the fields ("Name" and "Price"
// with the required mark); the page puts plain captions above them ("Name *", "Price *") and
// Variant and Price side by side unless told to stack them. Typing goes to the controller.
#include <QPointer>
#include <QWidget>

class QLabel;

namespace tavoro {

class AddServiceFormController;
class FormFieldRow;
class FormInput;

class AddServiceFields : public QWidget {
  Q_OBJECT
 public:
  enum class Arrangement { page, dialog };

  AddServiceFields(AddServiceFormController* controller, Arrangement arrangement, QWidget* parent = nullptr);

  // Every field's check, messages under the fields; true when all pass.
  bool validate();
  // The page's Variant and Price: two equal columns, or one under the other.
  void setSideBySide(bool sideBySide);
  // Name takes the keyboard focus once the event loop runs again.
  void focusName();

  FormInput* nameField() const { return _name; }
  FormInput* variantField() const { return _variant; }
  FormInput* priceField() const { return _price; }
  FormInput* descriptionField() const { return _description; }
  QLabel* variantNote() const { return _variantNote; }
  // The page's Variant | Price pair; null in the dialog.
  FormFieldRow* variantPriceRow() const { return _pair; }

 private:
  QPointer<AddServiceFormController> _controller;
  FormInput* _name = nullptr;
  FormInput* _variant = nullptr;
  FormInput* _price = nullptr;
  FormInput* _description = nullptr;
  QLabel* _variantNote = nullptr;
  FormFieldRow* _pair = nullptr;
};

}  // namespace tavoro
