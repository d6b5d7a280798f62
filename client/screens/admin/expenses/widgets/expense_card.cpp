/*
 * Turns an expense record into the texts, chip and icon of one list card, with
 * expenseCardDetailLine supplying the second subtitle; nothing is fetched or stored.
 */
#include "screens/admin/expenses/widgets/expense_card.h"

#include "shared/helpers/expense_rules.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

QString expenseCardDetailLine(const Expense& expense) {
  QStringList parts;
  for (const std::optional<QString>& part : {expense.category, expense.paymentMethod}) {
    // An unset part and a blank one both become empty text and are dropped: on a non-recurring
    // expense, category " Fuel " without a payment method gives "Fuel", with no stray separator.
    const QString text = part ? part->trimmed() : QString();
    if (!text.isEmpty()) parts << text;
  }
  if (expense.isRecurring.value_or(false)) parts << QStringLiteral("Recurring");
  return parts.join(QStringLiteral(" \u00b7 "));
}

CatalogListItemCardData expenseCardData(const Expense& expense) {
  CatalogListItemCardData card;
  card.title = displayExpenseValue(expense.title);
  card.subtitle = expense.expenseDate ? FormatHelper::dateMedium(expense.expenseDate) : QStringLiteral("\u2014");
  card.secondSubtitle = expenseCardDetailLine(expense);
  card.amount = expense.amount ? FormatHelper::currency(*expense.amount) : QStringLiteral("\u2014");
  if (expense.status) card.titleChip = CatalogListItemCardChip{expense.status->label(), expense.status->tone()};
  card.leadingIcon = AppIcon::receipt;
  return card;
}

}  // namespace tavoro
