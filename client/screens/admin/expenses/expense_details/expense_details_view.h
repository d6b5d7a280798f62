#pragma once
// What the expense quick view and the expense page share: the shown expense with its saving,
// deleting and changed flags, the editable cards ("Expense Details", "Recurring", "Notes" and the
// timestamps) and the writes behind them: one PATCH with one key at a time, stopping the
// recurrence and deleting, each with its question. The two differ in a few rules, chosen by
// `ExpenseDetailsLayout`.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/booking_models.h"
#include "shared/models/json.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"

class QLabel;
class QHBoxLayout;

namespace tavoro {

class AppSwitchListTile;
class EditInPlaceDatePickerField;
class SectionCard;

// sidebar: the money-format amount, dates from 2000, "Payment Method", Interval only when stored,
//          the untitled timestamps card with "N/A"; editors off while saving.
// page:    the two-decimal amount, dates from ten years back, "Payment", the status pill on the
//          first card, Interval always, "Metadata" with the times there are; editors off while
//          saving or deleting.
enum class ExpenseDetailsLayout { sidebar, page };

class ExpenseDetailsView : public QWidget {
  Q_OBJECT
 public:
  const std::optional<Expense>& expense() const { return _expense; }
  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  bool isDeleting() const { return _deleting; }
  bool hasChanged() const { return _changed; }

  // Sends one PATCH; refused (`SaveInProgress`) while one runs, while deleting on the page, or
  // without an id.
  QCoro::Task<void> _patchField(Json body);
  // Asks "Stop Recurring?", then sends {"is_recurring": false}.
  QCoro::Task<void> _stopRecurring();
  // Asks "Delete Expense", deletes and closes with true.
  QCoro::Task<void> _delete();

  // The category editor's choice: none for blank, the preset as listed, else "Other".
  std::optional<QString> categoryChoice() const;

  // The rows' editors (null before an expense is shown). The category editor is a searchable
  // drop-down in the sidebar and a picker on the page; the other one stays null.
  EditInPlaceDialogField* labelField() const { return _label; }
  DesktopEditInPlaceDropdownField<QString>* categoryDropdown() const { return _categoryDropdown; }
  EditInPlacePickerField<QString>* categoryPicker() const { return _categoryPicker; }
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
  // The timestamps' rows (the page leaves out a missing one).
  QWidget* createdRow() const { return _createdRow; }
  QWidget* updatedRow() const { return _updatedRow; }

 protected:
  ExpenseDetailsView(ExpenseDetailsLayout layout, std::optional<Expense> expense, Id id, QWidget* parent);

  ExpenseDetailsLayout layout() const { return _layout; }
  // The shown expense's id, else the one the view was opened with.
  Id currentId() const;
  bool editorsEnabled() const;
  // The cards, made on first use and filled from the shown expense (which must be there).
  QWidget* expenseCards();

  // Shows the flags and the expense anew.
  virtual void refresh() = 0;
  // A PATCH answered with the expense (the sidebar reports it to the panel at once).
  virtual void expenseSaved() {}
  // A successful delete.
  virtual void closeDeleted() = 0;

  std::optional<Expense> _expense;
  Id _id;
  bool _loading = true;
  bool _saving = false;
  bool _deleting = false;
  bool _changed = false;

 private:
  void buildCards();
  void applyExpense();
  QCoro::Task<void> chooseCategory(QString choice);
  QCoro::Task<void> askStopRecurring();

  ExpenseDetailsLayout _layout;
  QWidget* _cards = nullptr;
  EditInPlaceDialogField* _label = nullptr;
  DesktopEditInPlaceDropdownField<QString>* _categoryDropdown = nullptr;
  EditInPlacePickerField<QString>* _categoryPicker = nullptr;
  EditInPlaceDialogField* _amount = nullptr;
  EditInPlaceDatePickerField* _date = nullptr;
  EditInPlacePickerField<QString>* _payment = nullptr;
  EditInPlacePickerField<QString>* _status = nullptr;
  QHBoxLayout* _statusPillSlot = nullptr;
  SectionCard* _recurringCard = nullptr;
  AppSwitchListTile* _recurringSwitch = nullptr;
  QWidget* _intervalRow = nullptr;
  EditInPlacePickerField<QString>* _interval = nullptr;
  EditInPlaceDatePickerField* _endsOn = nullptr;
  EditInPlaceDialogField* _notes = nullptr;
  SectionCard* _timesCard = nullptr;
  QWidget* _createdRow = nullptr;
  QWidget* _updatedRow = nullptr;
  QLabel* _created = nullptr;
  QLabel* _updated = nullptr;
};

}  // namespace tavoro
