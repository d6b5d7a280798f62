#pragma once
// The invoice page's "Payments" tab: the payments applied to the invoice and the Add Payment
// control. (Placeholder until the tab's content lands.)
#include <QWidget>

namespace tavoro {

class BillingDetailsController;

class BillingPaymentsTab : public QWidget {
  Q_OBJECT
 public:
  BillingPaymentsTab(BillingDetailsController* controller, QWidget* parent);
};

}  // namespace tavoro
