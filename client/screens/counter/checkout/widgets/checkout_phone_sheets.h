// The phone checkout's two bottom sheets, both draggable sheets over the checkout controller.
//
// Discount: opens at the full height (down to 0.28), chips "Fixed" and "Percentage" (a tap sets
// the kind only), the value field "discount_value_field" (focused on opening; the typed value
// takes effect while typing) and "Apply" ("discount_apply_button"), which caps the value and
// closes the sheet. Closing it any other way keeps the value uncapped.
//
// Payment: opens at the full height when the method needs a reference, else at half (0.3..1).
// One entry per method, a check mark at the chosen one. A tap chooses the method and clears the
// reference; "Cash" and "Other" close the sheet, any other method keeps it open and grows it to
// the full height after a short pause. While a reference is needed: "Reference Number
// (optional)" ("payment_reference_field") and "Confirm" ("payment_confirm_button"), which stores
// the trimmed text and closes; closing otherwise drops what was typed.
#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavoro {

class CheckoutController;
class FormInput;
class PrimaryButton;
class SheetController;

class CheckoutDiscountSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr double initialSize = 1.0;
  static constexpr double minimumSize = 0.28;

  explicit CheckoutDiscountSheet(CheckoutController* cc, QWidget* parent = nullptr);

  // Opens the sheet over `context`'s window; completes when it closes.
  static QCoro::Task<void> show(QWidget* context, CheckoutController* cc);

  QToolButton* fixedChip() const { return _fixed; }
  QToolButton* percentageChip() const { return _percentage; }
  FormInput* valueField() const { return _value; }
  PrimaryButton* applyButton() const { return _apply; }

 private:
  void _refresh();

  QPointer<CheckoutController> _cc;
  QToolButton* _fixed = nullptr;
  QToolButton* _percentage = nullptr;
  FormInput* _value = nullptr;
  QLabel* _suffix = nullptr;
  PrimaryButton* _apply = nullptr;
};

class CheckoutPaymentSheet : public QWidget {
  Q_OBJECT
 public:
  static constexpr double minimumSize = 0.3;

  // `sheet` moves the enclosing sheet (the growth after a method that takes a reference).
  CheckoutPaymentSheet(CheckoutController* cc, SheetController* sheet, QWidget* parent = nullptr);

  static QCoro::Task<void> show(QWidget* context, CheckoutController* cc);

  // The method entries in list order ("payment_method_<code>").
  QList<QToolButton*> methodEntries() const { return _entries; }
  QLabel* referenceRequiredLabel() const { return _referenceRequired; }
  FormInput* referenceField() const { return _reference; }
  PrimaryButton* confirmButton() const { return _confirm; }

 private:
  void _rebuildEntries();
  void _refresh();
  void _choose(const QString& code);

  QPointer<CheckoutController> _cc;
  QPointer<SheetController> _sheet;
  QLabel* _referenceRequired = nullptr;
  QVBoxLayout* _entriesColumn = nullptr;
  QList<QToolButton*> _entries;
  QWidget* _referenceSection = nullptr;
  FormInput* _reference = nullptr;
  PrimaryButton* _confirm = nullptr;
};

}  // namespace tavoro
