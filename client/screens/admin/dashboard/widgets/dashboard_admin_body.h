// The store administrator's board (eight cards, the two charts, payment methods, top products and
// the waiting orders) and the manager's shorter one.
// Each body reads the controller and redraws on its `figuresChanged`.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tavoro {

class DashboardController;

class DashboardAdminBody : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardAdminBody(DashboardController* controller, QWidget* parent = nullptr);

 private:
  QPointer<DashboardController> _controller;
};

class DashboardManagerBody : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardManagerBody(DashboardController* controller, QWidget* parent = nullptr);

 private:
  QPointer<DashboardController> _controller;
};

}  // namespace tavoro
