#pragma once
// The expense details' pure rules: the choices of its pickers, the page's and the sidebar's amount
// readings, the category editor's choice and the texts of its two questions.
#include <QString>
#include <QStringList>

#include <optional>

#include "shared/models/booking_models.h"

namespace tavoro {

// "Cash", "GCash", "Maya", "Credit Card", "Debit Card", "Bank Transfer", "Other".
const QStringList& expensePaymentMethodOptions();
// "weekly", "monthly", "yearly" (shown as "Every week" …).
const QStringList& expenseRecurrenceIntervalOptions();
// The three status words in order: pending, paid, cancelled.
QStringList expenseStatusWords();

// The sidebar's amount text cleaned: every character but digits and "." removed (currency signs,
// group separators, blanks), except a minus before the first digit, which is kept so "-50" stays
// -50.
QString expenseSidebarAmountText(const QString& text);
// The cleaned text as a number; none when nothing parsable is left.
std::optional<double> expenseSidebarAmountValue(const QString& text);
// "Amount is required" for a blank input, "Enter a valid number" when nothing parsable is left.
std::optional<QString> expenseSidebarAmountError(const QString& text);

// The page's amount: the trimmed text as a decimal number ("12", "-5.5", ".5"); none otherwise.
std::optional<double> expensePageAmountValue(const QString& text);
// "Amount is required" for a blank input, "Enter a valid amount" when it is not a decimal number.
std::optional<QString> expensePageAmountError(const QString& text);

// The category editor's choice: none for a blank category, the preset as listed (any case),
// else "Other".
std::optional<QString> expenseDetailsCategoryChoice(const std::optional<QString>& category);

// "This expense will no longer auto-create every <interval or "period">. Existing expenses stay
// unchanged."
QString expenseStopRecurringMessage(const std::optional<QString>& interval);
// "Are you sure you want to delete "<title or this expense>"? This action cannot be undone."
QString expenseDeleteMessage(const std::optional<QString>& title);

}  // namespace tavoro
