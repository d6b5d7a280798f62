/*
 * Supplies the choices, amount readings and question texts of the expense details as plain
 * functions that hold no state between calls. Each amount error asks the matching value reader, so
 * a text passes the check exactly when it yields a number. The two readers differ on purpose-made
 * input: "1,250" reads as 1250 in the sidebar, which drops stray characters, and as none on the
 * page, which takes the text as typed.
 */
#include "screens/admin/expenses/expense_details_rules.h"

#include "screens/admin/expenses/expense_form_rules.h"
#include "shared/helpers/expense_rules.h"

#include <QRegularExpression>

namespace tavoro {

const QStringList& expensePaymentMethodOptions() {
  static const QStringList options{QStringLiteral("Cash"),          QStringLiteral("GCash"),
                                   QStringLiteral("Maya"),          QStringLiteral("Credit Card"),
                                   QStringLiteral("Debit Card"),    QStringLiteral("Bank Transfer"),
                                   QStringLiteral("Other")};
  return options;
}

const QStringList& expenseRecurrenceIntervalOptions() {
  static const QStringList options{QStringLiteral("weekly"), QStringLiteral("monthly"), QStringLiteral("yearly")};
  return options;
}

QStringList expenseStatusWords() {
  return {ExpenseStatus(ExpenseStatus::pending).label(), ExpenseStatus(ExpenseStatus::paid).label(),
          ExpenseStatus(ExpenseStatus::cancelled).label()};
}

QString expenseSidebarAmountText(const QString& text) {
  QString kept;
  bool negative = false;
  for (const QChar c : text) {
    if (c.isDigit() || c == QLatin1Char('.')) {
      // "PHP 1,250.50" becomes "1250.50". Every point is kept, so "1.2.3" stays as it is and fails
      // later as a number.
      kept += c;
    } else if (c == QLatin1Char('-') && kept.isEmpty()) {
      // Counts only before the first kept character: "$-50" gives "-50", while "10-5" gives "105".
      negative = true;
    }
  }
  if (negative && !kept.isEmpty()) kept.prepend(QLatin1Char('-'));
  return kept;
}

std::optional<double> expenseSidebarAmountValue(const QString& text) {
  bool ok = false;
  const double value = expenseSidebarAmountText(text).toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<QString> expenseSidebarAmountError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Amount is required");
  if (!expenseSidebarAmountValue(text)) return QStringLiteral("Enter a valid number");
  return std::nullopt;
}

std::optional<double> expensePageAmountValue(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  const QString trimmed = text.trimmed();
  if (!decimal.match(trimmed).hasMatch()) return std::nullopt;
  return trimmed.toDouble();
}

std::optional<QString> expensePageAmountError(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("Amount is required");
  if (!expensePageAmountValue(text)) return QStringLiteral("Enter a valid amount");
  return std::nullopt;
}

std::optional<QString> expenseDetailsCategoryChoice(const std::optional<QString>& category) {
  if (!category || category->trimmed().isEmpty()) return std::nullopt;
  if (auto preset = matchingPresetExpenseCategory(category)) return preset;
  // Free text outside the preset list lands here.
  return kOtherExpenseCategory;
}

QString expenseStopRecurringMessage(const std::optional<QString>& interval) {
  const QString word = interval && !interval->trimmed().isEmpty() ? interval->trimmed() : QStringLiteral("period");
  return QStringLiteral("This expense will no longer auto-create every %1. Existing expenses stay unchanged.")
      .arg(word);
}

QString expenseDeleteMessage(const std::optional<QString>& title) {
  // Blankness is judged on the trimmed title, but the title is shown as stored.
  const QString name = title && !title->trimmed().isEmpty() ? *title : QStringLiteral("this expense");
  return QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.").arg(name);
}

}  // namespace tavoro
