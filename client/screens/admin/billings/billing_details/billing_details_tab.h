#pragma once
// The invoice page's "Details" tab: three section cards under pull-to-refresh. "Invoice" (its
// status pill; number, customer, invoice and due date as the invoice's own calendar days, the
// order and the notes when there are some), "Items (N)" (the lines painted by one list view:
// description over quantity × price, the subtotal at the right) and "Totals" (the payment-status
// pill; subtotal, discount and tax above 0, total, paid, and the balance, red above 0). The cards
// are made again whenever the controller's invoice changes.
#include <QPointer>
#include <QScrollArea>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/billings/billing_models.h"

class QVBoxLayout;

namespace tavoro {

class BillingDetailsController;

class BillingDetailsTab : public QScrollArea {
  Q_OBJECT
 public:
  // `refresh`: the pull-down's reload.
  BillingDetailsTab(BillingDetailsController* controller, std::function<QCoro::Task<void>()> refresh,
                    QWidget* parent = nullptr);

  // The cards for the controller's invoice (nothing without one).
  void rebuild();

  // One totals row: a muted label and a normal value, or, emphasised, a bold label in the main text
  // colour and a larger bold value; `valueColor` replaces the value's colour.
  static QWidget* _totalRow(const QString& label, const QString& value, bool emphasised = false,
                            std::optional<QColor> valueColor = std::nullopt);

 private:
  QWidget* _invoiceCard(const Billing& invoice);
  QWidget* _itemsCard(const Billing& invoice);
  QWidget* _totalsCard(const Billing& invoice);

  QPointer<BillingDetailsController> _controller;
  QWidget* _content = nullptr;
};

}  // namespace tavoro
