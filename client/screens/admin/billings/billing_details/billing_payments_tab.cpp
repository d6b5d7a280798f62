#include "screens/admin/billings/billing_details/billing_payments_tab.h"

namespace tavoro {

BillingPaymentsTab::BillingPaymentsTab(BillingDetailsController*, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("billing_payments_tab"));
}

}  // namespace tavoro
