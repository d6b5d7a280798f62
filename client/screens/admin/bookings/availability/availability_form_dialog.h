#pragma once
// The "Add Availability" form: a 520 px dialog on full layouts, a full-screen page otherwise.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AvailabilityFormDialog {
 public:
  // True when a window was created; false when the form was closed without one.
  static QCoro::Task<bool> show(QWidget* context);
};

}  // namespace tavoro
