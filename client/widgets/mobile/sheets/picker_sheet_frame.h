// The frame of the picker sheets (time wheels, date calendar): a 36 × 4 grab handle, a title row
// with a close button, the picker area of a fixed height, and optionally a full-width confirm
// button. It sits in a `FittedBottomSheet`; the close button closes the sheet with none.
#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace tavoro {

class LineElidedLabel;
class PrimaryButton;

class PickerSheetFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr QRgb handleColor = 0xFFBDBDBD;

  // `picker` is taken over and shown `pickerHeight` high inside `pickerMargins`.
  PickerSheetFrame(const QString& title, QWidget* picker, int pickerHeight, QMargins pickerMargins,
                   QWidget* parent = nullptr);

  // Adds the confirm button under the picker area, full width inside `padding`, with a white
  // label of normal weight (identifier "picker_sheet_confirm").
  PrimaryButton* addConfirmButton(const QString& text, QMargins padding, std::function<void()> onPressed);

  LineElidedLabel* titleLabel() const { return _title; }
  QToolButton* closeButton() const { return _close; }
  PrimaryButton* confirmButton() const { return _confirm; }

 private:
  QVBoxLayout* _column = nullptr;
  LineElidedLabel* _title = nullptr;
  QToolButton* _close = nullptr;
  PrimaryButton* _confirm = nullptr;
};

}  // namespace tavoro
