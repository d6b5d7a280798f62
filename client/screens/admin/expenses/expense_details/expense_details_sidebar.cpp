/*
 * Opens the expense quick view as a right-hand panel and runs its content. The entry points turn
 * an id or an expense into a loader and hand both to the body, whose read, saves and delete change
 * the shared state and then call refresh(). Refresh rebuilds the header and picks one of cards,
 * skeleton or error for the stack. Saving and deleting come from the base view, which calls back
 * through expenseSaved() and closeDeleted() so that the panel can set its answer.
 */
#include "screens/admin/expenses/expense_details/expense_details_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/expenses/expenses_controller.h"
#include "shared/helpers/expense_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<std::optional<bool>> ExpenseDetailsSidebar::show(QWidget* context, Id id, std::optional<Expense> expense) {
  // With neither an id nor an expense no loader is made, and the body shows "Expense not found"
  // without a read.
  if (id.isNone() && expense) id = expense->id;
  ExpenseDetailsSidebarBody::Loader loader;
  if (!id.isNone()) {
    // The id is captured by value, so the loader can be called again for a retry long after this
    // call has returned.
    loader = [id](QPointer<QObject> ctx) { return ExpensesController::getExpense(ctx, id); };
  }
  auto* body = new ExpenseDetailsSidebarBody(std::move(expense), std::move(loader), id);
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  return AppRightSidebar::show<bool>(context, body, options);
}

QCoro::Task<std::optional<bool>> ExpenseDetailsSidebar::showForExpense(QWidget* context, Expense expense) {
  // The id is copied first because the expense is moved from in the same call, where the order of
  // evaluating the arguments is not fixed.
  const Id id = expense.id;
  return show(context, id, std::move(expense));
}

// The header slot and the stack must exist before the first refresh(), which fills both. Without a
// loader, _loading has to be false, or a missing expense would show the skeleton forever.
ExpenseDetailsSidebarBody::ExpenseDetailsSidebarBody(std::optional<Expense> expense, Loader loader, Id id,
                                                     QWidget* parent)
    : ExpenseDetailsView(ExpenseDetailsLayout::sidebar, std::move(expense), std::move(id), parent),
      _loader(std::move(loader)) {
  setObjectName(QStringLiteral("expense_details_sidebar"));
  auto* headerHost = new QWidget();
  _headerSlot = new QVBoxLayout(headerHost);
  _headerSlot->setContentsMargins(0, 0, 0, 0);
  auto* bodyHost = new QWidget();
  _stack = new QStackedLayout(bodyHost);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QuickViewSidebarScaffold(headerHost, bodyHost));
  if (!_loader) {
    _loading = false;
    refresh();
  } else {
    refresh();
    runDetached(_load(), QStringLiteral("loading the expense details"));
  }
}

// A given copy survives both a failed read and an empty answer: _expense is replaced only by a
// fetched value, and an error is visible only when there is no expense to show.
QCoro::Task<void> ExpenseDetailsSidebarBody::_load() {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  if (!_loader) co_return;
  _loading = true;
  _error.reset();
  refresh();
  // The local copy lives in the coroutine frame, so the callable outlasts the panel if that is
  // closed during the read.
  auto loader = _loader;
  try {
    QPointer<QObject> context{this};
    std::optional<Expense> fetched = co_await loader(context);
    if (!self) co_return;
    if (fetched) _expense = std::move(fetched);
    _loading = false;
    if (!_expense) _error = kNotFound;
  } catch (...) {
    logCaught(QStringLiteral("ExpenseDetailsSidebarBody::_load"));
    if (!self) co_return;
    _loading = false;
    if (!_error) _error = kLoadFailed;
  }
  refresh();
}

// Called by _patchField after a successful save. The result is set at once because closing by the
// barrier does not pass through _close().
void ExpenseDetailsSidebarBody::expenseSaved() { AppRightSidebar::setResult(this, true); }

// The any holds a bool, the type show() asks for.
void ExpenseDetailsSidebarBody::closeDeleted() { closeRouteOf(this, std::any(true)); }

void ExpenseDetailsSidebarBody::_close() { closeRouteOf(this, std::any(_changed)); }

// The header is replaced as a whole on each refresh. The amount wins as subtitle, so an expense
// with an amount and the category "Travel" shows the amount, and one without an amount shows
// "Travel".
void ExpenseDetailsSidebarBody::rebuildHeader() {
  if (_header) {
    _headerSlot->removeWidget(_header);
    _header->deleteLater();
  }
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::payments;
  const QString title = _expense ? displayExpenseValue(_expense->title, QString()) : QString();
  config.title = title.isEmpty() ? QStringLiteral("Expense Details") : title;
  if (_expense && _expense->amount) config.subtitle = FormatHelper::currency(*_expense->amount);
  else if (_expense && _expense->category && !_expense->category->trimmed().isEmpty()) config.subtitle = *_expense->category;
  auto* status = new QWidget();
  auto* statusRow = new QHBoxLayout(status);
  statusRow->setContentsMargins(0, 0, 0, 0);
  statusRow->setSpacing(6);
  if (_expense && _expense->status) statusRow->addWidget(new DatatableStatusPill(_expense->status->label()));
  // The old chip goes away with the old header, so the pointer is cleared before a new one may be
  // made.
  _chip = nullptr;
  if (_expense && _expense->isRecurring.value_or(false)) {
    _chip = new QLabel(QStringLiteral("Recurring"));
    _chip->setObjectName(QStringLiteral("expense_recurring_chip"));
    _chip->setStyleSheet(QStringLiteral("QLabel { color: #2196F3; background: rgba(33,150,243,31); "
                                        "border-radius: 5px; padding: 2px 6px; font-size: 11px; font-weight: bold; }"));
    statusRow->addWidget(_chip);
  }
  config.status = status;
  if (_expense) {
    // The spinner takes the button's place while a delete runs, so a second one can't be started
    // from here.
    if (_deleting) {
      auto* spinner = new QuickViewSpinner();
      spinner->setFixedSize(20, 20);
      config.actions << spinner;
    } else {
      auto* remove = new CompactIconButton(AppIcon::deleteBin, 20, 32);
      remove->setObjectName(QStringLiteral("expense_delete_button"));
      remove->setToolTip(QStringLiteral("Delete"));
      remove->setIconColor(QColor(0xFFE53935));
      QPointer<ExpenseDetailsSidebarBody> self{this};
      QObject::connect(remove, &CompactIconButton::clicked, this, [self] {
        if (self) runDetached(self->_delete(), QStringLiteral("deleting an expense"));
      });
      config.actions << remove;
    }
  }
  QPointer<ExpenseDetailsSidebarBody> self{this};
  config.onClose = [self] {
    if (self) self->_close();
  };
  _header = new QuickViewSidebarHeader(std::move(config));
  _headerSlot->addWidget(_header);
}

// An expense wins over loading and error, so reading again never hides cards that are already
// shown.
void ExpenseDetailsSidebarBody::refresh() {
  rebuildHeader();
  QWidget* next = nullptr;
  if (_expense) {
    next = _cards = expenseCards();
  } else if (_loading) {
    next = new QuickViewSidebarSkeleton({4, 3, 3});
  } else if (_error) {
    // Stays empty without a loader, since _load() would return at once.
    std::function<void()> retry;
    if (_loader) {
      QPointer<ExpenseDetailsSidebarBody> self{this};
      retry = [self] {
        if (self) runDetached(self->_load(), QStringLiteral("loading the expense details"));
      };
    }
    next = new QuickViewSidebarError(*_error, retry);
  } else {
    next = new QuickViewSidebarError(kNotFound);
  }
  // The old state is deleted later because it may be the error panel whose retry click led here.
  // The cards are never stored in _state, so they survive: after a skeleton, the first answer
  // removes the skeleton and adds the cards, and later refreshes only refill them.
  if (_state && _state != next) {
    _stack->removeWidget(_state);
    _state->deleteLater();
    _state = nullptr;
  }
  if (next != _cards) _state = next;
  if (_stack->indexOf(next) < 0) _stack->addWidget(next);
  _stack->setCurrentWidget(next);
}

}  // namespace tavoro
