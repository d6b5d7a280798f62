#pragma once
// The expense page of "/pos/expenses/:expenseId" (optional query "title"), opened from the phone
// list: the expense read after the first frame and changed one field per PATCH. It closes with
// its changed flag (back button, system back) or with true after a delete; the list reloads on
// true. With desktop chrome it has the refresh action and the breadcrumb "Expenses" › title.
// Implemented beside the view it shares with the quick view, in expense_details_view.cpp.
#include <QPointer>

#include <optional>

#include "screens/admin/expenses/expense_details/expense_details_view.h"

class QStackedWidget;

namespace tavoro {

class AppBarTitle;
class AppBreadcrumb;
class AppRefreshAction;

class ExpenseDetailsScreen : public ExpenseDetailsView {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Expense not found");

  ExpenseDetailsScreen(Id expenseId, std::optional<QString> title, QWidget* parent = nullptr);

  // Reads the expense (after the first frame and from the refresh action).
  QCoro::Task<void> _load();
  // Closes the page with the changed flag.
  void _popWithResult();

  // The expense's title, else the route's, else "Expense Details".
  QString _title() const;
  QString _breadcrumbLabel() const { return _title(); }
  // The category picker's choice (see `categoryChoice`).
  std::optional<QString> _categoryPickerValue() const { return categoryChoice(); }

  AppBarTitle* titleBlock() const { return _titleBlock; }
  // The red delete button (null while loading, deleting or without an expense).
  QWidget* deleteButton() const { return _deleteButton; }
  AppRefreshAction* refreshAction() const { return _refresh; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }

 protected:
  void refresh() override;
  void closeDeleted() override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildActions();
  void rebuildBreadcrumb();
  void followChrome();

  std::optional<QString> _routeTitle;
  AppBarTitle* _titleBlock = nullptr;
  QWidget* _actionsSlot = nullptr;
  QWidget* _deleteButton = nullptr;
  AppRefreshAction* _refresh = nullptr;
  QWidget* _breadcrumbSlot = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  QString _breadcrumbShown;
  QStackedWidget* _stack = nullptr;
  QWidget* _state = nullptr;  // skeleton or "not found"
  QWidget* _content = nullptr;
};

}  // namespace tavoro
