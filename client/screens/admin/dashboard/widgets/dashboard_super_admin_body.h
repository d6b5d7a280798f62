// The platform operator's subscription business: earnings, subscriptions and the chart pair.
// Each body reads the controller and redraws on its `figuresChanged`.
#pragma once

#include <QPointer>
#include <QWidget>

namespace tavoro {

class DashboardController;

class DashboardSuperAdminBody : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardSuperAdminBody(DashboardController* controller, QWidget* parent = nullptr);

 private:
  QPointer<DashboardController> _controller;
};

}  // namespace tavoro
