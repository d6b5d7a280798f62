#pragma once
// The Payments tab of an invoice's page: the payments applied to the invoice, their removal and
// the add-payment form. It keeps nothing of the invoice: it shows the page's
// `BillingDetailsController` and renders again (once per event-loop turn) whenever the invoice,
// the payments or a busy flag change.
//
// With desktop chrome: one unpaged table of every payment ("Date", "Method" with the reference
// under it, "Notes", "Amount", a "Remove" row action) with "Add Payment" in its toolbar. Without:
// "Add Payment" (44 px) over the painted payment cards, or "No payments applied to this invoice
// yet.". A failed read of the payments shows its message and "Retry" on both faces, until a read
// succeeds. "Add Payment" shows only while the invoice takes a payment and is disabled while one
// is recorded. A removal asks "Remove payment?" first; only "Proceed" removes it.
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"

class QLabel;
class QVBoxLayout;

namespace tavoro {

class AppDataTable;
class BillingDetailsController;
class PaymentCardListView;
class PrimaryButton;
class ResponsiveHost;

class BillingPaymentsTab : public QWidget {
  Q_OBJECT
 public:
  explicit BillingPaymentsTab(BillingDetailsController* controller, QWidget* parent = nullptr);

  ResponsiveHost* host() const { return _host; }
  // Null until their presentation is first shown.
  AppDataTable* paymentsTable() const;
  PrimaryButton* toolbarAddPaymentButton() const;
  PaymentCardListView* cardList() const;
  PrimaryButton* addPaymentButton() const;
  QLabel* emptyText() const;
  // The phone face's failed-read block ("billing_payments_error", with "details_retry"); null
  // while none is shown.
  QWidget* errorState() const { return _errorState; }

  // Opens the add-payment form; its result is not read (the controller has taken the changed
  // invoice and reloaded the payments).
  QCoro::Task<void> _addPayment();
  // "Remove payment?" with the amount; only "Proceed" removes the payment.
  QCoro::Task<void> _removePayment(BillingAllocation payment);

 private:
  QWidget* _buildPayments();
  QWidget* _paymentsTable();
  void _scheduleRender();
  void _render();
  void _renderTable();
  void _renderCards();
  void _startAddPayment();
  void _startRemove(const BillingAllocation& payment);
  void _retryPayments();

  QPointer<BillingDetailsController> _controller;
  ResponsiveHost* _host = nullptr;
  bool _renderQueued = false;
  bool _paymentsDirty = true;
  // One form at a time: a second press while the form shows does nothing.
  bool _formOpen = false;

  QPointer<AppDataTable> _table;
  QPointer<PrimaryButton> _toolbarAddPayment;
  QPointer<PaymentCardListView> _cards;
  QList<BillingAllocation> _cardPayments;  // the cards' payments, row by row
  QPointer<PrimaryButton> _addPaymentButton;
  QPointer<QLabel> _emptyText;
  QPointer<QVBoxLayout> _contentColumn;
  QPointer<QWidget> _errorState;
  QString _errorText;
};

}  // namespace tavoro
