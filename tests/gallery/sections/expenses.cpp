// The expenses pieces: two expense cards (recurring with a status, and one without title or
// amount), the expense form editing a recurring "Other" expense, and the custom-category sheet
// with its message.
#include "../gallery.h"

#include "screens/admin/expenses/create_expense/create_expense_form.h"
#include "screens/admin/expenses/widgets/expense_card.h"
#include "shared/models/json.h"
#include "widgets/shared/forms/form_input.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

ExpenseFormState galleryExpenseFormState() {
  // An edit on a fixed date, so the picture does not change with the day (and the Recurring box
  // shows for a past date).
  ExpenseFormState state = ExpenseFormState::fresh(QDate(2025, 1, 5), true);
  state.chooseCategory(QStringLiteral("Other"));
  state.applyCustomCategory(QStringLiteral("Office Party"));
  state.amountText = QStringLiteral("12.50");
  state.notes = QStringLiteral("Snacks and decorations");
  state.setRecurring(true);
  return state;
}

}  // namespace

TAVORO_GALLERY_SECTION(expenses, "Expenses") {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setSpacing(16);
  const Expense rent = Expense::fromJson(Json{{"id", 1}, {"title", "Office rent"}, {"category", "Rent"}, {"amount", 1500},
                                             {"expense_date", "2025-01-03"}, {"payment_method", "Cash"},
                                             {"status", "Paid"}, {"is_recurring", true}});
  const Expense bare = Expense::fromJson(Json{{"id", 2}, {"category", "Utilities"}, {"expense_date", "2025-01-02"}});
  column->addWidget(sampleGroup(QStringLiteral("Expense cards"), {new CatalogListItemCard(expenseCardData(rent)),
                                                                  new CatalogListItemCard(expenseCardData(bare))}));
  auto* fields = new ExpenseFormFields(galleryExpenseFormState(), 4);
  fields->setSideBySide(!ctx.phone);
  column->addWidget(sampleGroup(QStringLiteral("Expense form, recurring Other"), {fields}));
  auto* sheet = new ExpenseOtherCategorySheet(std::nullopt);
  sheet->field()->validate();
  column->addWidget(sampleGroup(QStringLiteral("Other category, saved blank"), {sheet}));
  column->addStretch(1);
  return page;
}
