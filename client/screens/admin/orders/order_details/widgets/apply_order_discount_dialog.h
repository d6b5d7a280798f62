#pragma once
// The order page's discount form: sets, changes or removes the order's discount through the page's
// controller. A preview on the order's figures follows every edit (the sub-total, the discount
// taken off, tax and shipping when there are any, and the new total, never below 0). It opens on
// the order's discount (a rate as a percentage, else an amount as a fixed amount) and reason.
//
// The value is sent as entered for a percentage and rounded to cents for a fixed amount (the form
// checks the amount it sends); the reason goes only with a value above 0, so 0 removes the
// discount. One request at a time; closes with true once the server accepted it, and stays open
// with what was entered when it did not.
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/orders/order_details/order_payment_rules.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;

namespace tavoro {

class FormInput;
class OrderDetailsController;
template <typename T>
class FormSearchPickerField;

class ApplyOrderDiscountDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  using DiscountKind = order_payment::DiscountKind;

  explicit ApplyOrderDiscountDialog(OrderDetailsController* controller, QWidget* parent = nullptr);

  // True after the server took the discount; none when closed without it.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, OrderDetailsController* controller);

  DiscountKind kind() const { return _kind; }
  // The chosen reason's value, "Manual" when none is chosen.
  QString reason() const { return _reason.value_or(order_payment::kManualReason); }
  bool isSubmitting() const { return _submitting; }

  FormSearchPickerField<DiscountKind>* kindField() const { return _kindField; }
  FormInput* valueField() const { return _value; }
  FormSearchPickerField<QString>* reasonField() const { return _reasonField; }
  // The preview's amounts (the tax and shipping rows hide when there are none) and the removal
  // note (null when the order has no discount).
  QLabel* previewLabel(const QString& row) const;
  QWidget* previewRow(const QString& row) const;
  QLabel* removeNote() const { return _removeNote; }

  // The money the value takes off the order's sub-total now.
  double _computed() const;
  QCoro::Task<void> _submit();

 private:
  struct Figures {
    double subTotal = 0;
    double tax = 0;
    double shippingFee = 0;
  };
  Figures _figures() const;
  void _setKind(DiscountKind kind);
  void _showKind();
  void _refreshPreview();

  QPointer<OrderDetailsController> _controller;
  DiscountKind _kind = DiscountKind::percentage;
  std::optional<QString> _reason;
  bool _submitting = false;

  QWidget* _form = nullptr;
  QWidget* _preview = nullptr;
  FormSearchPickerField<DiscountKind>* _kindField = nullptr;
  FormInput* _value = nullptr;
  FormSearchPickerField<QString>* _reasonField = nullptr;
  QLabel* _removeNote = nullptr;
};

}  // namespace tavoro
