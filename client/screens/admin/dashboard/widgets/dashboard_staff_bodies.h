// The cashier's day (two cards and today's payment methods) and the inventory clerk's stock cards.
// Each body reads the controller and redraws on its `figuresChanged`.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tavoro {

class DashboardController;

class DashboardCashierBody : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardCashierBody(DashboardController* controller, QWidget* parent = nullptr);

 private:
  QPointer<DashboardController> _controller;
};

class DashboardInventoryClerkBody : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardInventoryClerkBody(DashboardController* controller, QWidget* parent = nullptr);

 private:
  QPointer<DashboardController> _controller;
};

}  // namespace tavoro
