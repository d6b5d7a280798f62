#pragma once
// The expense form and its two presentations: `CreateExpenseDialog` (desktop chrome; a 640 wide
// modal at most 720 high that creates and answers the created `Expense`) and `CreateExpenseScreen`
// (the page "/pos/expenses/create", or ":expenseId/edit" that loads and edits; it closes with
// true after a save). An edit whose read failed stays in its loading view; one whose read gave no
// expense shows the first values but saves nothing, so they never overwrite the stored expense. Both show `ExpenseFormFields` over one `ExpenseFormState` and save the same
// way: the fields are checked, then the recurrence toasts, then one request; a second save while
// one runs is ignored, and a failed or empty answer leaves the form open with what was entered.
//
// `ExpenseOtherCategorySheet` asks for the custom name behind "Other": a dialog at most 420 wide
// when the window has room for dialogs, else a bottom sheet; it answers the trimmed text.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/expenses/expense_form_rules.h"
#include "shared/models/json_id.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QCheckBox;
class QLabel;

namespace tavoro {

class FormDatePickerField;
class FormFieldRow;
class FormInput;
class PrimaryButton;
template <typename T>
class FormSearchPickerField;

// The fields, top to bottom: Category beside Label, Amount beside Expense Date, Notes, the
// Recurring box, Recurring Type beside Ends On, and the muted note.
class ExpenseFormFields : public QWidget {
  Q_OBJECT
 public:
  // `notesLines`: the most lines the notes grow to.
  ExpenseFormFields(ExpenseFormState state, int notesLines, QWidget* parent = nullptr);

  const ExpenseFormState& state() const { return _state; }
  // Replaces the whole state (a loaded expense) and shows it.
  void setState(ExpenseFormState state);
  // Field checks (messages under the fields); then the save's toast, when any, is shown.
  bool validate();
  void setNotesLines(int lines);
  void setSideBySide(std::optional<bool> sideBySide);

  FormSearchPickerField<QString>* categoryField() const { return _category; }
  FormInput* labelField() const { return _label; }
  FormInput* amountField() const { return _amount; }
  FormDatePickerField* dateField() const { return _date; }
  FormInput* notesField() const { return _notes; }
  QCheckBox* recurringBox() const { return _recurring; }
  QWidget* recurringRow() const { return _recurringRow; }
  FormSearchPickerField<QString>* recurrenceTypeField() const { return _recurrenceType; }
  FormDatePickerField* endDateField() const { return _endDate; }
  QLabel* noteLabel() const { return _note; }

  // "Other" goes through the custom-name sheet first.
  QCoro::Task<void> _onCategoryChanged(std::optional<QString> choice);

 signals:
  void stateChanged();

 private:
  void _show();

  ExpenseFormState _state;
  FormSearchPickerField<QString>* _category = nullptr;
  FormInput* _label = nullptr;
  FormInput* _amount = nullptr;
  FormDatePickerField* _date = nullptr;
  FormInput* _notes = nullptr;
  QWidget* _recurringRow = nullptr;
  QCheckBox* _recurring = nullptr;
  QWidget* _recurrenceRow = nullptr;
  FormSearchPickerField<QString>* _recurrenceType = nullptr;
  FormDatePickerField* _endDate = nullptr;
  QLabel* _note = nullptr;
  QList<FormFieldRow*> _pairs;
  bool _showing = false;
};

class CreateExpenseDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 640;
  static constexpr int dialogMaxHeight = 720;

  explicit CreateExpenseDialog(QWidget* parent = nullptr);

  // The created expense, or none when cancelled, or when the server took the expense but its
  // answer held none (the open list has been read again then).
  static QCoro::Task<std::optional<Expense>> show(QWidget* context);

  ExpenseFormFields* fields() const { return _fields; }
  bool isSaving() const { return _saving; }
  QCoro::Task<void> _save();

 protected:
  bool event(QEvent* event) override;

 private:
  ExpenseFormFields* _fields = nullptr;
  bool _saving = false;
  std::optional<bool> _shownAsDialog;
};

class CreateExpenseScreen : public QWidget {
  Q_OBJECT
 public:
  explicit CreateExpenseScreen(std::optional<QString> expenseId = std::nullopt, QWidget* parent = nullptr);

  const std::optional<QString>& expenseId() const { return _expenseId; }
  bool isEditing() const { return _expenseId.has_value(); }
  bool isLoading() const { return _loading; }
  bool isSaving() const { return _saving; }
  ExpenseFormFields* fields() const { return _fields; }
  // "Submit" in the app bar with desktop chrome, else the bottom button.
  QWidget* submitAction() const;

  QCoro::Task<void> _loadExpense();
  QCoro::Task<void> _save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _showBusy();

  std::optional<QString> _expenseId;
  ExpenseFormFields* _fields = nullptr;
  QWidget* _spinner = nullptr;
  QWidget* _formCard = nullptr;  // the scrolling form, hidden while loading
  QWidget* _appBarSubmit = nullptr;
  PrimaryButton* _bottomSubmit = nullptr;
  QWidget* _bottomBar = nullptr;
  bool _loading = false;
  bool _saving = false;
  bool _loaded = false;  // the edited expense was read
};

class ExpenseOtherCategorySheet : public QWidget {
  Q_OBJECT
 public:
  explicit ExpenseOtherCategorySheet(const std::optional<QString>& initial, QWidget* parent = nullptr);

  // The trimmed custom name, or none when cancelled or dismissed.
  static QCoro::Task<std::optional<QString>> show(QWidget* context, std::optional<QString> initial);

  FormInput* field() const { return _field; }
  // Validates ("Category is required") and closes with the trimmed text.
  void _submit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  FormInput* _field = nullptr;
  bool _focused = false;
};

}  // namespace tavoro
