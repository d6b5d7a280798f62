#include "screens/admin/expenses/expense_details/expense_details_sidebar.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shared/helpers/expense_rules.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<std::optional<bool>> ExpenseDetailsSidebar::showForExpense(QWidget* context, Expense expense) {
  QuickViewSidebarHeaderConfig header;
  header.icon = AppIcon::receiptLong;
  header.title = displayExpenseValue(expense.title, QStringLiteral("Expense Details"));
  auto* body = new QuickViewSidebarError(QStringLiteral("The details of this expense open here."));
  auto* content = new QuickViewSidebarScaffold(new QuickViewSidebarHeader(header), body);
  content->setObjectName(QStringLiteral("expense_details_sidebar"));
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  return AppRightSidebar::show<bool>(context, content, options);
}

}  // namespace tavoro
