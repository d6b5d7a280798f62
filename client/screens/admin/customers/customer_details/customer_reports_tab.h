#pragma once
// The Reports tab of a customer's details page.
#include <QWidget>

namespace tavoro {

class CustomerDetailsController;

class CustomerReportsTab : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerReportsTab(CustomerDetailsController* controller, QWidget* parent = nullptr);
};

}  // namespace tavoro
