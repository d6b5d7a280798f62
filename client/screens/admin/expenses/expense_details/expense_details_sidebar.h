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

#include "shared/models/booking_models.h"
#include "shared/models/json.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class AppSwitchListTile;
class EditInPlaceDatePickerField;
class QuickViewDetailRow;
class SectionCard;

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
class ExpenseDetailsSidebarBody : public QWidget {
  Q_OBJECT
 public:
  using Loader = std::function<QCoro::Task<std::optional<Expense>>(QPointer<QObject>)>;

  static inline const QString kNotFound = QStringLiteral("Expense not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load expense details");

  ExpenseDetailsSidebarBody(std::optional<Expense> expense, Loader loader, Id id, QWidget* parent = nullptr);

  const std::optional<Expense>& expense() const { return _expense; }
  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  bool isDeleting() const { return _deleting; }
  bool hasChanged() const { return _changed; }
  const std::optional<QString>& error() const { return _error; }

  // Reads the expense again (the "Retry" button).
  QCoro::Task<void> _load();
  // Sends one PATCH; refused (`SaveInProgress`) while one runs or without an id.
  QCoro::Task<void> _patchField(Json body);
  // Asks "Stop Recurring?", then sends {"is_recurring": false}.
  QCoro::Task<void> _stopRecurring();
  // Asks "Delete Expense", deletes and closes with true.
  QCoro::Task<void> _delete();
  // Closes with the changed flag.
  void _close();

  // The rows' editors (null before an expense is shown).
  EditInPlaceDialogField* labelField() const { return _label; }
  DesktopEditInPlaceDropdownField<QString>* categoryField() const { return _category; }
  EditInPlaceDialogField* amountField() const { return _amount; }
  EditInPlaceDatePickerField* dateField() const { return _date; }
  EditInPlacePickerField<QString>* paymentField() const { return _payment; }
  EditInPlacePickerField<QString>* statusField() const { return _status; }
  AppSwitchListTile* recurringSwitch() const { return _recurringSwitch; }
  SectionCard* recurringCard() const { return _recurringCard; }
  QWidget* intervalRow() const { return _intervalRow; }
  EditInPlacePickerField<QString>* intervalField() const { return _interval; }
  EditInPlaceDatePickerField* endsOnField() const { return _endsOn; }
  EditInPlaceDialogField* notesField() const { return _notes; }
  QWidget* header() const { return _header; }
  // The "Recurring" tag of the header (null when not recurring).
  QLabel* recurringChip() const { return _chip; }

  // The category editor's choice: none for blank, the preset as listed, else "Other".
  std::optional<QString> _categoryPickerSelected() const;

 private:
  void refresh();
  void rebuildHeader();
  void buildCards();
  void applyExpense();
  Id currentId() const;
  QCoro::Task<void> chooseCategory(QString choice);
  QCoro::Task<void> askStopRecurring();

  std::optional<Expense> _expense;
  Loader _loader;
  Id _id;
  bool _loading = true;
  bool _saving = false;
  bool _deleting = false;
  bool _changed = false;
  std::optional<QString> _error;

  QVBoxLayout* _headerSlot = nullptr;
  QWidget* _header = nullptr;
  QLabel* _chip = nullptr;
  QStackedLayout* _stack = nullptr;
  QWidget* _state = nullptr;  // skeleton, error or "not found"
  QWidget* _cards = nullptr;
  EditInPlaceDialogField* _label = nullptr;
  DesktopEditInPlaceDropdownField<QString>* _category = nullptr;
  EditInPlaceDialogField* _amount = nullptr;
  EditInPlaceDatePickerField* _date = nullptr;
  EditInPlacePickerField<QString>* _payment = nullptr;
  EditInPlacePickerField<QString>* _status = nullptr;
  SectionCard* _recurringCard = nullptr;
  AppSwitchListTile* _recurringSwitch = nullptr;
  QWidget* _intervalRow = nullptr;
  EditInPlacePickerField<QString>* _interval = nullptr;
  EditInPlaceDatePickerField* _endsOn = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  QLabel* _created = nullptr;
  QLabel* _updated = nullptr;
};

}  // namespace tavoro
