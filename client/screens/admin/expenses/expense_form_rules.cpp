/*
 * Fills the expense form's state from a blank start or a stored expense, keeps its fields
 * consistent while the user edits, and turns them into the JSON body. fresh or populate comes
 * first. Changes to the category or date then go through the state's methods, because these also
 * renew the automatic label. saveError and the amount check belong before body, which reports no
 * errors itself.
 */
#include "screens/admin/expenses/expense_form_rules.h"

#include <cmath>
#include <limits>

#include "shared/date_range/app_date_range.h"
#include "shared/helpers/expense_rules.h"

namespace tavoro {

namespace {

const QString kExpenseMonthly = QStringLiteral("monthly");
const QString kExpenseYearly = QStringLiteral("yearly");

// Treats blank text like a missing value, so callers need to test for none only.
std::optional<QString> trimmedOrNone(const std::optional<QString>& value) {
  if (!value) return std::nullopt;
  const QString trimmed = value->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The trimmed amount as a number; none when it is not a finite decimal number.
std::optional<double> parseExpenseAmount(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Whole amounts go out as integers (1500, not 1500.0).
Json expenseAmountJson(double value) {
  // Below 9.0e15 a double still holds every whole number exactly and the cast fits in qint64.
  // 1500.0 goes out as 1500, and 1500.5 stays a double.
  if (std::floor(value) == value && std::fabs(value) < 9.0e15) return Json(static_cast<qint64>(value));
  return Json(value);
}

}  // namespace

QString expenseAutoLabel(const std::optional<QString>& category, const QDate& date) {
  const QString name = category ? category->trimmed() : QString();
  return (name.isEmpty() ? QStringLiteral("Expense") : name) + QStringLiteral(" - ") +
         formatAppDate(date, QStringLiteral("MMM d, yyyy"));
}

QString formatExpenseApiDate(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString capitalizeExpenseLabel(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1).toLower();
}

QString formatExpenseRecurrenceTypeLabel(const QString& word) {
  if (word == QStringLiteral("weekly")) return QStringLiteral("Every week");
  if (word == kExpenseMonthly) return QStringLiteral("Every month");
  if (word == kExpenseYearly) return QStringLiteral("Every year");
  return capitalizeExpenseLabel(word);
}

QStringList expenseRecurrencePickerOptions(const std::optional<QString>& current) {
  QStringList options{kExpenseMonthly, kExpenseYearly};
  // A current "weekly" gives "weekly", "monthly", "yearly", so the stored type stays selectable.
  // The comparison is case-sensitive; populate lower-cases the type beforehand.
  if (current && !current->isEmpty() && !options.contains(*current)) options.prepend(*current);
  return options;
}

std::optional<QString> expenseAmountError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Amount is required");
  if (!parseExpenseAmount(text)) return QStringLiteral("Enter a valid number");
  return std::nullopt;
}

std::optional<QString> matchingPresetExpenseCategory(const std::optional<QString>& value) {
  // The value is dereferenced below, so this check has to turn none away first.
  if (!isPresetExpenseCategory(value)) return std::nullopt;
  const QString wanted = value->trimmed().toLower();
  for (const QString& preset : expenseCategoryFilterOptions())
    if (preset.toLower() == wanted) return preset;
  return std::nullopt;
}

ExpenseFormState ExpenseFormState::fresh(const QDate& today, bool editing) {
  ExpenseFormState state;
  state.editing = editing;
  state.expenseDate = today;
  return state;
}

std::optional<QString> ExpenseFormState::categoryDisplayValue() const {
  if (!category) return std::nullopt;
  if (*category == kOtherExpenseCategory) {
    // With a blank custom name the display falls through to "Other" itself, while
    // categoryPayloadValue gives none.
    if (const auto name = trimmedOrNone(customCategory)) return name;
  }
  return category;
}

std::optional<QString> ExpenseFormState::categoryPayloadValue() const {
  if (!category) return std::nullopt;
  if (*category == kOtherExpenseCategory) return trimmedOrNone(customCategory);
  return category;
}

bool ExpenseFormState::chooseCategory(const std::optional<QString>& choice) {
  if (!choice) {
    category.reset();
    customCategory.reset();
    refreshAutoLabel();
    return false;
  }
  // Returns before touching any field, so the previous category survives if the user gives no
  // custom name.
  if (*choice == kOtherExpenseCategory) return true;
  // The custom name is also the display value, so it can come back as a choice. Without this test
  // it would become the category itself and customCategory would be lost.
  if (category == kOtherExpenseCategory && customCategory && customCategory->trimmed() == choice->trimmed())
    return false;
  category = choice;
  customCategory.reset();
  refreshAutoLabel();
  return false;
}

bool ExpenseFormState::applyCustomCategory(const std::optional<QString>& name) {
  const std::optional<QString> trimmed = trimmedOrNone(name);
  if (!trimmed) return false;
  category = kOtherExpenseCategory;
  customCategory = trimmed;
  refreshAutoLabel();
  return true;
}

void ExpenseFormState::setExpenseDate(const QDate& date) {
  expenseDate = date;
  refreshAutoLabel();
}

void ExpenseFormState::setRecurring(bool on) {
  recurring = on;
  if (on) {
    // A type that is already set is kept; only a missing or empty one becomes "monthly".
    if (!recurrenceType || recurrenceType->isEmpty()) recurrenceType = kExpenseMonthly;
  } else {
    recurrenceType.reset();
    endDate.reset();
  }
}

void ExpenseFormState::refreshAutoLabel() {
  const QString typed = label.trimmed();
  // The label is replaced only while it is blank or still equals the last automatic one. "Rent -
  // Jan 5, 2025" follows a change to Jan 6, but "Office rent" typed by the user stays. Emptying
  // the field lets the next category or date change fill it again.
  if (!typed.isEmpty() && typed != lastAutoLabel) return;
  const std::optional<QString> sent = categoryPayloadValue();
  if (sent && !sent->isEmpty()) {
    label = expenseAutoLabel(sent, expenseDate);
    lastAutoLabel = label;
    return;
  }
  // Without a category to send the field is left empty; body then builds the "Expense - date"
  // title.
  label.clear();
  lastAutoLabel.clear();
}

// An expense dated today is not back-dated, as the comparison is strict.
bool ExpenseFormState::isBackDated(const QDate& today) const { return !editing && expenseDate < today; }

std::optional<QString> ExpenseFormState::saveError() const {
  if (recurring && (!recurrenceType || recurrenceType->isEmpty())) return QStringLiteral("Please select a recurring type");
  // An end date equal to the expense date passes.
  if (recurring && endDate && *endDate < expenseDate) return QStringLiteral("End date must be on or after the expense date");
  return std::nullopt;
}

Json ExpenseFormState::body() const {
  Json body = Json::object();
  const QString title = label.trimmed();
  body["title"] = (title.isEmpty() ? expenseAutoLabel(categoryPayloadValue(), expenseDate) : title).toStdString();
  // Text that does not parse goes out as 0, so expenseAmountError has to be clear before this
  // runs.
  body["amount"] = expenseAmountJson(parseExpenseAmount(amountText).value_or(0));
  if (const std::optional<QString> sent = categoryPayloadValue(); sent && !sent->isEmpty()) {
    body["category"] = sent->toStdString();
  } else if (editing && storedHadCategory) {
    body["category"] = nullptr;
  }
  body["expense_date"] = formatExpenseApiDate(expenseDate).toStdString();
  // A new expense is sent as "Cash" and paid whatever the two fields hold; only an edit sends
  // them.
  body["payment_method"] = (editing ? paymentMethod : QStringLiteral("Cash")).toStdString();
  body["status"] = (editing ? status.label() : ExpenseStatus(ExpenseStatus::paid).label()).toStdString();
  const QString trimmedNotes = notes.trimmed();
  if (!trimmedNotes.isEmpty()) {
    body["notes"] = trimmedNotes.toStdString();
  } else if (editing && storedHadNotes) {
    body["notes"] = "";
  }
  body["is_recurring"] = recurring;
  // The interval and end date go along only while recurring is on; otherwise is_recurring false is
  // sent without them.
  if (recurring && recurrenceType && !recurrenceType->isEmpty()) body["recurrence_interval"] = recurrenceType->toStdString();
  if (recurring && endDate) body["recurrence_end_at"] = formatExpenseApiDate(*endDate).toStdString();
  return body;
}

void ExpenseFormState::populate(const Expense& expense, const QDate& today) {
  label = expense.title.value_or(QString());
  // Two decimals are always shown: 1500 fills the field as "1500.00", which body sends as 1500
  // again.
  amountText = expense.amount ? QString::number(*expense.amount, 'f', 2) : QString();
  notes = expense.notes.value_or(QString());
  expenseDate = expense.expenseDate && expense.expenseDate->isValid() ? expense.expenseDate->date() : today;
  const QString method = expense.paymentMethod.value_or(QString()).trimmed();
  paymentMethod = method.isEmpty() ? QStringLiteral("Cash") : expense.paymentMethod->trimmed();
  status = expense.status.value_or(ExpenseStatus(ExpenseStatus::paid));
  recurring = expense.isRecurring.value_or(false);
  // Lower-cased because the picker options and their labels are compared case-sensitively:
  // "Monthly" has to match "monthly".
  recurrenceType = trimmedOrNone(expense.recurrenceInterval.has_value()
                                     ? std::optional<QString>(expense.recurrenceInterval->toLower())
                                     : std::nullopt);
  endDate = expense.recurrenceEndAt && expense.recurrenceEndAt->isValid()
                ? std::optional<QDate>(expense.recurrenceEndAt->date())
                : std::nullopt;
  const std::optional<QString> stored = trimmedOrNone(expense.category);
  if (!stored) {
    category.reset();
    customCategory.reset();
  } else if (const std::optional<QString> preset = matchingPresetExpenseCategory(stored)) {
    category = preset;
    customCategory.reset();
  } else {
    // A name outside the preset list is held as "Other" plus that name, so categoryPayloadValue
    // returns the trimmed stored text and an unchanged edit keeps it.
    category = kOtherExpenseCategory;
    customCategory = stored;
  }
  // Remembered now because the fields will change: body needs to know whether an empty value
  // clears something stored. Notes of blanks alone count as none.
  storedHadNotes = !notes.trimmed().isEmpty();
  storedHadCategory = stored.has_value();
  // A stored title is the user's: it is never replaced by category or date changes.
  lastAutoLabel.clear();
}

}  // namespace tavoro
