#pragma once
// The expense quick view over the desktop list: a right panel 560 wide (at least 420) without the
// panel's own header. For now its body is a stand-in that names the expense and says that its
// details come with the details view; it answers nothing (no change), so the list does not
// reload. The details view replaces the body and answers true after a change or a deletion.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"

namespace tavoro {

class ExpenseDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // The panel for `expense`; true when something was changed or the expense deleted.
  static QCoro::Task<std::optional<bool>> showForExpense(QWidget* context, Expense expense);
};

}  // namespace tavoro
