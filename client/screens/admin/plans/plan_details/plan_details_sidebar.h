#pragma once
// Stand-in until the plan details land: the quick view of one plan opens nothing yet.
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class PlanDetailsSidebar {
 public:
  static QCoro::Task<void> showForPlan(QWidget* context, MembershipPlan plan) {
    Q_UNUSED(context);
    Q_UNUSED(plan);
    co_return;
  }
};

}  // namespace tavoro
