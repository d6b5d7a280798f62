#pragma once
// The payment form shared by the pages that take payments against a balance (an order, a customer's
// order, an invoice): the balance due, "Amount", "Payment Method", "Reference Number" and "Notes",
// over a `RecordPaymentHost` that answers the balance and the store's methods and records the
// payment. It opens on the single "Cash" method and asks the host for the store's methods after its
// first frame (the picker waits meanwhile); when that fails "Cash" stays the only choice.
//
// The amount is checked by the form's validator and handed to the host as entered; the host takes
// it to cents as it sends it. One payment at a time: a second submit while one runs does nothing.
// It closes with true once the host recorded the payment; a refusal keeps the form open with what
// was entered (and the balance the host now answers: a payment whose outcome was not known had its
// order read again). A host that is a QObject and goes away closes the form with nothing.
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/order_page/record_payment.h"
#include "shared/models/store_settings_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;

namespace tavoro {

class FormInput;
template <typename T>
class FormSearchPickerField;

class RecordPaymentDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit RecordPaymentDialog(RecordPaymentHost* host, QWidget* parent = nullptr);

  // True after a recorded payment; none when closed without one.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, RecordPaymentHost* host);

  FormInput* amountField() const { return _amount; }
  // Holds the chosen method's code.
  FormSearchPickerField<QString>* methodField() const { return _method; }
  FormInput* referenceField() const { return _reference; }
  FormInput* notesField() const { return _notes; }
  QLabel* balanceLabel() const { return _balance; }

  const QList<StorePaymentMethod>& methods() const { return _methods; }
  std::optional<StorePaymentMethod> selectedMethod() const;
  bool isLoadingMethods() const { return _loadingMethods; }
  bool methodsFailed() const { return _methodsFailed; }
  bool isSubmitting() const { return _submitting; }

  // The store's methods from the host: only the enabled ones ("Cash" when none is left), the first
  // default chosen, else the first.
  QCoro::Task<void> _loadMethods();
  // Validates, then records the payment through the host.
  QCoro::Task<void> _submit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool _hostAlive() const;
  void _chooseMethod(const std::optional<QString>& code);
  void _showMethods();

  RecordPaymentHost* _host = nullptr;
  // Set when the host is a QObject, to notice that it is gone.
  QPointer<QObject> _hostObject;
  bool _hostIsObject = false;
  double _balanceDue = 0;
  QList<StorePaymentMethod> _methods;
  std::optional<QString> _selectedCode;
  bool _loadingMethods = true;
  bool _methodsFailed = false;
  bool _submitting = false;
  bool _loadStarted = false;

  QWidget* _form = nullptr;
  QLabel* _balance = nullptr;
  FormInput* _amount = nullptr;
  FormSearchPickerField<QString>* _method = nullptr;
  FormInput* _reference = nullptr;
  FormInput* _notes = nullptr;
};

}  // namespace tavoro
