#pragma once
// The expense form's rules, apart from its widgets: the category choice and its custom name, the
// automatic label, the recurrence rules, the amount check, filling the form from a stored expense
// and the save body. `ExpenseFormState` is what the dialog and the page hold; they show it and
// feed it the user's changes.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/booking_models.h"
#include "shared/models/json.h"

namespace tavoro {

// The trimmed category (or "Expense" when blank), " - ", then the date as "MMM d, yyyy":
// "Rent - Jan 5, 2025".
QString expenseAutoLabel(const std::optional<QString>& category, const QDate& date);
// "yyyy-MM-dd" of the date's own fields.
QString formatExpenseApiDate(const QDate& date);
// "weekly" "Every week", "monthly" "Every month", "yearly" "Every year", else
// `capitalizeExpenseLabel` of the word.
QString formatExpenseRecurrenceTypeLabel(const QString& word);
// The first character upper-cased, the rest lower-cased; empty stays empty.
QString capitalizeExpenseLabel(const QString& text);
// "monthly", "yearly"; a current type that is neither (and not empty) is put first.
QStringList expenseRecurrencePickerOptions(const std::optional<QString>& current);
// The Amount field's message: "Amount is required" when blank, "Enter a valid number" when the
// trimmed text is not a decimal number; none otherwise (zero included).
std::optional<QString> expenseAmountError(const QString& text);
// The preset as the list writes it that equals the trimmed value ignoring case; none for blank,
// "Other" and free texts.
std::optional<QString> matchingPresetExpenseCategory(const std::optional<QString>& value);

struct ExpenseFormState {
  // Editing a stored expense (the page with an id); creating otherwise.
  bool editing = false;
  QString label;
  QString amountText;
  QString notes;
  // One of the thirteen form categories, or none.
  std::optional<QString> category;
  // The free text behind "Other", held only while "Other" is chosen.
  std::optional<QString> customCategory;
  QDate expenseDate;
  QString paymentMethod = QStringLiteral("Cash");
  ExpenseStatus status = ExpenseStatus::paid;
  bool recurring = false;
  std::optional<QString> recurrenceType;
  std::optional<QDate> endDate;
  // The label the form filled in by itself last; empty: none.
  QString lastAutoLabel;
  // Whether the stored expense had notes or a category (an edit that clears them says so).
  bool storedHadNotes = false;
  bool storedHadCategory = false;

  // A fresh form dated `today`.
  static ExpenseFormState fresh(const QDate& today, bool editing = false);

  // "Other" with a custom name shows the trimmed name; otherwise the choice; none when nothing.
  std::optional<QString> categoryDisplayValue() const;
  // What is sent: the trimmed custom name for "Other" (none when blank), else the choice.
  std::optional<QString> categoryPayloadValue() const;

  // A category picked (none: cleared). True when "Other" was picked: the caller asks for the
  // custom name and hands the answer to `applyCustomCategory`; nothing has changed yet.
  bool chooseCategory(const std::optional<QString>& choice);
  // The custom name's answer: none or blank changes nothing (false); else "Other" with the
  // trimmed name, and the label follows (true).
  bool applyCustomCategory(const std::optional<QString>& name);
  void setExpenseDate(const QDate& date);
  // Ticking sets "monthly" when no type is set; unticking forgets the type and the end date.
  void setRecurring(bool on);

  // The label fills itself from the category and date unless the user wrote one.
  void refreshAutoLabel();

  // Creating with a date before `today`: the Recurring box is hidden.
  bool isBackDated(const QDate& today) const;
  // While creating, the date is locked as long as the expense recurs.
  bool isDateLocked() const { return !editing && recurring; }
  QStringList recurrenceOptions() const { return expenseRecurrencePickerOptions(recurrenceType); }

  // The save's toast after the field checks passed: "Please select a recurring type", "End date
  // must be on or after the expense date"; none when the form can be sent.
  std::optional<QString> saveError() const;
  // The body in the server's key order; empty values left out, except that an edit clearing a
  // stored category or stored notes sends null / "" for them.
  Json body() const;

  // Fills the form from a stored expense (`today` for a missing date).
  void populate(const Expense& expense, const QDate& today);
};

}  // namespace tavoro
