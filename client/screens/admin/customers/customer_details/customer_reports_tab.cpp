#include "screens/admin/customers/customer_details/customer_reports_tab.h"

#include "screens/admin/customers/customer_details/customer_details_tab_body.h"

#include <QVBoxLayout>

namespace tavoro {

CustomerReportsTab::CustomerReportsTab(CustomerDetailsController*, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customer_reports_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new CustomerDetailsTabBody(QStringLiteral("Reports")));
}

}  // namespace tavoro
