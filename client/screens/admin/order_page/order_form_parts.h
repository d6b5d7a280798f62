#pragma once
// What the order's payment and discount forms share: the light primary tint behind the
// balance banner and the discount preview, and the human name of a picker field.
#include <QFrame>
#include <QString>

namespace tavoro {

class FormSearchPickerFieldBase;

// A rounded panel on the theme's primary colour at 8 %, following theme changes.
class OrderFormTint : public QFrame {
  Q_OBJECT
 public:
  explicit OrderFormTint(const QString& objectName, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Names the field and the control it shows (the desktop select and its box, or the phone box) for
// a screen reader, also each time the field swaps its control for the window's layout.
void nameOrderPicker(FormSearchPickerFieldBase* field, const QString& name);

}  // namespace tavoro
