#pragma once
// Placeholder for the check-in dialog opened by "Add Attendance": it checks nobody in and answers
// false, so the list reloads nothing. The dialog itself replaces this file.
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace tavoro {

class AddAttendanceDialog {
 public:
  // True when a member was checked in.
  static QCoro::Task<bool> show(QWidget* context);
};

inline QCoro::Task<bool> AddAttendanceDialog::show(QWidget*) { co_return false; }

}  // namespace tavoro
