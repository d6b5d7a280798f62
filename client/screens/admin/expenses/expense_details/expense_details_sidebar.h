#pragma once
// The expense quick view over the desktop list: a right panel 560 wide (at least 420) without the
// panel's own header. It shows the list's copy at once, reads the expense again, and changes it one
// field per PATCH; it answers true after any change or a deletion (also when the panel is closed
// by its barrier), so the list reloads.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/expenses/expense_details/expense_details_view.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class ExpenseDetailsSidebar {
 public:
  static constexpr double initialWidth = 560;
  static constexpr double minWidth = 420;

  // The panel for `id` (the expense's when none), showing `expense` until the read answers.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, Id id, std::optional<Expense> expense);
  // The panel for `expense`; true when something was changed or the expense deleted.
  static QCoro::Task<std::optional<bool>> showForExpense(QWidget* context, Expense expense);
};

// The panel's content. `loader` reads the expense again (none: the given copy is all there is).
class ExpenseDetailsSidebarBody : public ExpenseDetailsView {
  Q_OBJECT
 public:
  using Loader = std::function<QCoro::Task<std::optional<Expense>>(QPointer<QObject>)>;

  static inline const QString kNotFound = QStringLiteral("Expense not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load expense details");

  ExpenseDetailsSidebarBody(std::optional<Expense> expense, Loader loader, Id id, QWidget* parent = nullptr);

  const std::optional<QString>& error() const { return _error; }

  // Reads the expense again (the "Retry" button).
  QCoro::Task<void> _load();
  // Closes with the changed flag.
  void _close();

  DesktopEditInPlaceDropdownField<QString>* categoryField() const { return categoryDropdown(); }
  QWidget* header() const { return _header; }
  // The "Recurring" tag of the header (null when not recurring).
  QLabel* recurringChip() const { return _chip; }

  // The category editor's choice: none for blank, the preset as listed, else "Other".
  std::optional<QString> _categoryPickerSelected() const { return categoryChoice(); }

 protected:
  void refresh() override;
  void expenseSaved() override;
  void closeDeleted() override;

 private:
  void rebuildHeader();

  Loader _loader;
  std::optional<QString> _error;

  QVBoxLayout* _headerSlot = nullptr;
  QWidget* _header = nullptr;
  QLabel* _chip = nullptr;
  QStackedLayout* _stack = nullptr;
  QWidget* _state = nullptr;  // skeleton, error or "not found"
  QWidget* _cards = nullptr;
};

}  // namespace tavoro
