// The shared expense details view and the expense page built on it (the quick view is in
// expense_details_sidebar.cpp).
#include "screens/admin/expenses/expense_details/expense_details_view.h"
#include "screens/admin/expenses/expense_details/expense_details_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/expenses/create_expense/create_expense_form.h"
#include "screens/admin/expenses/expenses_controller.h"
#include "screens/admin/expenses/expense_details_rules.h"
#include "screens/admin/expenses/expense_form_rules.h"
#include "shared/helpers/expense_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

const QString kExpenseDetailsDateFormat = QStringLiteral("MMM d, yyyy");

// The day is taken after the conversion to company time, as it can differ from the stored one:
// 23:30 UTC is already the next day for a company two hours ahead. Missing and invalid times both
// give no date.
std::optional<QDate> expenseDetailsCompanyDate(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return std::nullopt;
  return TextHelper::toCompanyTime(*value).date();
}

// 12.5 becomes "12.50", with a point as decimal sign whatever the locale; no amount gives an empty
// text.
QString expenseDetailsTwoDecimals(const std::optional<double>& amount) {
  return amount ? QString::number(*amount, 'f', 2) : QString();
}

// {key: text}; built outside coroutine bodies, whose compiler chokes on brace-built JSON.
Json expenseDetailsBody(const char* key, const QString& text) {
  Json body = Json::object();
  body[key] = text.toStdString();
  return body;
}

// A finished task for save handlers that must return one but have nothing to send.
QCoro::Task<void> expenseDetailsNothing() { co_return; }

}  // namespace

// Only stores its arguments. The cards are built on the first expenseCards() call, and the first
// refresh() is left to the subclass constructors, because a virtual call from here would not reach
// their overrides.
ExpenseDetailsView::ExpenseDetailsView(ExpenseDetailsLayout layout, std::optional<Expense> expense, Id id,
                                       QWidget* parent)
    : QWidget(parent), _expense(std::move(expense)), _id(std::move(id)), _layout(layout) {}

// The id of the loaded expense wins over the one the view was opened with. The result can still be
// none, so _patchField and _delete test it before a request.
Id ExpenseDetailsView::currentId() const {
  if (_expense && !_expense->id.isNone()) return _expense->id;
  return _id;
}

// A running save locks the editors in both layouts, a running delete only those of the page. The
// same test guards _patchField, so it decides what may be saved and not just what looks enabled.
bool ExpenseDetailsView::editorsEnabled() const {
  return !_saving && (_layout == ExpenseDetailsLayout::sidebar || !_deleting);
}

std::optional<QString> ExpenseDetailsView::categoryChoice() const {
  return expenseDetailsCategoryChoice(_expense ? _expense->category : std::nullopt);
}

// Every field change ends here. One save runs at a time: _saving locks the editors from before the
// request until it ends, and each change of the flag is followed by refresh(), which passes the
// lock on to the fields.
QCoro::Task<void> ExpenseDetailsView::_patchField(Json body) {
  QPointer<ExpenseDetailsView> self{this};
  const Id id = currentId();
  // The throw is kept in the returned task and reaches the caller at its co_await, so a refused
  // save looks like a failed one and not like success.
  if (id.isNone() || !editorsEnabled()) throw SaveInProgress();
  _saving = true;
  refresh();
  std::optional<Expense> updated;
  try {
    QPointer<QObject> context{this};
    updated = co_await ExpensesController::updateExpense(context, id, std::move(body));
  } catch (...) {
    // The members are touched only if the view still lives, but the error goes on to the caller in
    // either case.
    if (self) {
      _saving = false;
      refresh();
    }
    throw;
  }
  if (!self) co_return;
  _saving = false;
  // An empty answer counts as no change: the shown expense and _changed stay as they are, and
  // expenseSaved() is not called.
  if (updated) {
    _expense = std::move(updated);
    _changed = true;
    expenseSaved();
  }
  refresh();
}

// A preset name is saved directly, while "Other" first asks for a name and saves that text instead
// of the word "Other". The choice is taken by value because it must outlive the awaits.
QCoro::Task<void> ExpenseDetailsView::chooseCategory(QString choice) {
  QPointer<ExpenseDetailsView> self{this};
  if (!editorsEnabled()) throw SaveInProgress();
  if (choice != kOtherExpenseCategory) {
    Json body = expenseDetailsBody("category", choice);
    co_await _patchField(std::move(body));
    co_return;
  }
  const std::optional<QString> stored = _expense ? _expense->category : std::nullopt;
  std::optional<QString> initial;
  // The sheet starts with the old name only if that was a custom one: a stored " Dog food " gives
  // "Dog food", a stored preset gives an empty start.
  if (stored && !stored->trimmed().isEmpty() && !isPresetExpenseCategory(stored)) initial = stored->trimmed();
  std::optional<QString> name = co_await ExpenseOtherCategorySheet::show(this, initial);
  // A cancelled sheet or a blank name ends normally without a request. The editors are not locked
  // while the sheet is open, so _patchField tests them again before it sends the name.
  if (!self || !name || name->trimmed().isEmpty()) co_return;
  Json body = expenseDetailsBody("category", name->trimmed());
  co_await _patchField(std::move(body));
}

// Asks first, then sends is_recurring as false. Unlike the field handlers it returns quietly when
// there is nothing to stop or the editors are locked, as it is started detached and no field waits
// for its outcome.
QCoro::Task<void> ExpenseDetailsView::_stopRecurring() {
  QPointer<ExpenseDetailsView> self{this};
  if (!_expense || !_expense->isRecurring.value_or(false) || !editorsEnabled()) co_return;
  const QString question = expenseStopRecurringMessage(_expense->recurrenceInterval);
  std::optional<bool> confirmed = co_await showWarningDialog(this, QStringLiteral("Stop Recurring?"), question);
  if (!self) co_return;
  if (confirmed.value_or(false)) {
    try {
      Json body = Json::object();
      body["is_recurring"] = false;
      co_await _patchField(std::move(body));
    } catch (...) {
      logCaught(QStringLiteral("ExpenseDetailsView::_stopRecurring"));
      // The REST client has shown the error; the switch stands on again below.
    }
    if (!self) co_return;
  }
  // Runs after a refusal, a failure and a success alike. The user has already moved the switch to
  // off, and applyExpense() either turns it on again or hides the whole card because the expense
  // no longer recurs.
  refresh();
}

QCoro::Task<void> ExpenseDetailsView::askStopRecurring() { co_await _stopRecurring(); }

// The id is fixed before the question, so the expense asked about is the one deleted, even if a
// reload ends while the dialog is open. On the page a running save blocks the delete; in the
// sidebar it does not.
QCoro::Task<void> ExpenseDetailsView::_delete() {
  QPointer<ExpenseDetailsView> self{this};
  const Id id = currentId();
  if (id.isNone() || _deleting || (_layout == ExpenseDetailsLayout::page && _saving)) co_return;
  // Arguments are built before the awaits: temporaries inside them are not safe with this compiler.
  const std::optional<QString> title = _expense ? _expense->title : std::nullopt;
  const QString question = expenseDeleteMessage(title);
  std::optional<bool> confirmed = co_await showWarningDialog(this, QStringLiteral("Delete Expense"), question);
  if (!self || !confirmed.value_or(false)) co_return;
  // Set only after the confirmation, so a cancelled dialog leaves the view as it was.
  _deleting = true;
  refresh();
  bool deleted = false;
  try {
    QPointer<QObject> context{this};
    deleted = co_await ExpensesController::deleteExpense(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ExpenseDetailsView::_delete"));
    // The REST client has shown the error; the view stays.
  }
  if (!self) co_return;
  // The flag is cleared on both outcomes, which brings the delete button back after a failure.
  // closeDeleted() comes last because it may close the view, and nothing here may touch the
  // members after that.
  _deleting = false;
  refresh();
  if (deleted) closeDeleted();
}

// Needs an expense, since applyExpense() reads it without a test; both refresh() overrides call
// this only when they have one. The same widget comes back each time, so the callers can keep it
// in their stack and just have it refilled.
QWidget* ExpenseDetailsView::expenseCards() {
  if (!_cards) buildCards();
  applyExpense();
  return _cards;
}

// Runs once and creates the fields empty. Values, and the handlers that depend on them, are set by
// applyExpense(); the handlers of the two date fields and the switch are the same for every
// expense and are set here.
void ExpenseDetailsView::buildCards() {
  QPointer<ExpenseDetailsView> self{this};
  const bool page = _layout == ExpenseDetailsLayout::page;
  _label = new EditInPlaceDialogField({});
  _label->setObjectName(QStringLiteral("expense_details_label"));
  QWidget* category = nullptr;
  // Just one of the two category widgets is created. The other pointer stays null, and
  // applyExpense() tells the layouts apart by that.
  if (page) category = _categoryPicker = new EditInPlacePickerField<QString>({});
  else category = _categoryDropdown = new DesktopEditInPlaceDropdownField<QString>({});
  category->setObjectName(QStringLiteral("expense_details_category"));
  _amount = new EditInPlaceDialogField({});
  _amount->setObjectName(QStringLiteral("expense_details_amount"));
  _date = new EditInPlaceDatePickerField();
  _date->setObjectName(QStringLiteral("expense_details_date"));
  _payment = new EditInPlacePickerField<QString>({});
  _payment->setObjectName(QStringLiteral("expense_details_payment"));
  _status = new EditInPlacePickerField<QString>({});
  _status->setObjectName(QStringLiteral("expense_details_status"));
  _endsOn = new EditInPlaceDatePickerField();
  _endsOn->setObjectName(QStringLiteral("expense_details_ends_on"));
  for (EditInPlaceDatePickerField* field : {_date, _endsOn}) field->setFormat(kExpenseDetailsDateFormat);
  _date->setPlaceholder(QStringLiteral("Select date"));
  _endsOn->setPlaceholder(QStringLiteral("No end date"));
  // A plain lambda that hands back the task of _patchField, not a coroutine itself. A coroutine
  // lambda would read its captures from the closure after an await, when the closure may be gone.
  // When the view is gone, the handler still has to return a task.
  _date->setOnSave([self](QDate day) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"expense_date", formatExpenseApiDate(day).toStdString()}});
  });
  _endsOn->setOnSave([self](QDate day) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"recurrence_end_at", formatExpenseApiDate(day).toStdString()}});
  });

  SectionCardOptions detailsOptions{.title = QStringLiteral("Expense Details")};
  // Only the page has a status pill in the card; the sidebar shows the status in its header. The
  // slot pointer stays null there, and applyExpense() skips the pill.
  if (page) {
    auto* pillHost = new QWidget();
    pillHost->setObjectName(QStringLiteral("expense_status_pill"));
    _statusPillSlot = new QHBoxLayout(pillHost);
    _statusPillSlot->setContentsMargins(0, 0, 0, 0);
    detailsOptions.trailing = pillHost;
  }
  auto* details = new SectionCard(
      new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Label"), _label),
                               new QuickViewDetailRow(QStringLiteral("Category"), category),
                               new QuickViewDetailRow(QStringLiteral("Amount"), _amount),
                               new QuickViewDetailRow(QStringLiteral("Expense Date"), _date),
                               new QuickViewDetailRow(page ? QStringLiteral("Payment") : QStringLiteral("Payment Method"),
                                                      _payment),
                               new QuickViewDetailRow(QStringLiteral("Status"), _status)}),
      detailsOptions);
  details->setObjectName(QStringLiteral("expense_details_card"));

  // Only turning off does something, so setting the switch back to on from applyExpense() can't
  // open the question again. The callback returns nothing, so the coroutine is run detached.
  _recurringSwitch = new AppSwitchListTile(
      true,
      [self](bool on) {
        if (self && !on) runDetached(self->askStopRecurring(), QStringLiteral("stopping a recurring expense"));
      },
      QStringLiteral("Recurring enabled"), QStringLiteral("Turn off to stop auto-creating this expense."), QMargins(16, 4, 12, 4), {},
      0.78);
  _interval = new EditInPlacePickerField<QString>({});
  _interval->setObjectName(QStringLiteral("expense_details_interval"));
  // The row is kept as a member because applyExpense() shows or hides it as a whole, label
  // included.
  _intervalRow = new QuickViewDetailRow(QStringLiteral("Interval"), _interval);
  _recurringCard = new SectionCard(
      new QuickViewDetailRows({_recurringSwitch, _intervalRow, new QuickViewDetailRow(QStringLiteral("Ends On"), _endsOn)}),
      SectionCardOptions{.title = QStringLiteral("Recurring")});
  _recurringCard->setObjectName(QStringLiteral("expense_recurring_card"));

  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("expense_details_notes"));
  auto* notes = new SectionCard(new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Notes"), _notes)}),
                                SectionCardOptions{.title = QStringLiteral("Notes")});
  _created = new QLabel();
  _updated = new QLabel();
  // The times can't be edited and are plain labels, so they take over the value style of the
  // detail rows by hand.
  for (QLabel* value : {_created, _updated}) {
    const QuickViewTextStyle style = quickViewValueStyle(value);
    value->setFont(style.font());
    value->setStyleSheet(QStringLiteral("color: %1;").arg(style.color.name(QColor::HexArgb)));
  }
  const int timeLabelWidth = page ? 110 : 120;
  _createdRow = new QuickViewDetailRow(QStringLiteral("Created"), _created, timeLabelWidth);
  _updatedRow = new QuickViewDetailRow(QStringLiteral("Updated"), _updated, timeLabelWidth);
  SectionCardOptions timesOptions;
  if (page) timesOptions.title = QStringLiteral("Metadata");
  _timesCard = new SectionCard(new QuickViewDetailRows({_createdRow, _updatedRow}), timesOptions);
  _timesCard->setObjectName(QStringLiteral("expense_times_card"));
  _cards = new QuickViewSidebarCards({details, _recurringCard, notes, _timesCard});
}

// Fills all fields from the expense and runs again on each refresh, so values, locks and handlers
// always match the current state. The handlers capture the guarded view and never this reference,
// because a save or a reload replaces the expense while a field may still be open.
void ExpenseDetailsView::applyExpense() {
  const Expense& e = *_expense;
  const bool enabled = editorsEnabled();
  const bool page = _layout == ExpenseDetailsLayout::page;
  QPointer<ExpenseDetailsView> self{this};

  EditInPlaceDialogFieldParams label;
  label.value = e.title.value_or(QString()).trimmed();
  label.title = QStringLiteral("Edit Label");
  label.emptyDisplayText = QStringLiteral("Enter label");
  label.enabled = enabled;
  label.onSave = [self](QString text) -> QCoro::Task<void> {
    if (!self || !self->_expense) return SaveInProgress::task();
    QString title = text.trimmed();
    // A blank label is not sent as blank. It becomes the automatic label made from the category
    // and the expense date, or today's date when there is none, both read when the user saves and
    // not when the field was filled.
    if (title.isEmpty()) {
      const Expense& shown = *self->_expense;
      const std::optional<QDate> date = expenseDetailsCompanyDate(shown.expenseDate);
      title = expenseAutoLabel(shown.category, date.value_or(expenseToday().date()));
    }
    return self->_patchField(Json{{"title", title.toStdString()}});
  };
  _label->setParams(std::move(label));

  // One handler for both category widgets, so "Other" leads to the name sheet in either layout.
  auto onCategory = [self](QString choice) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->chooseCategory(std::move(choice));
  };
  if (_categoryDropdown) {
    DesktopEditInPlaceDropdownParams<QString> category;
    // The text and the selection can differ: for a stored "Dog food" the field shows "Dog food"
    // while the list marks "Other".
    category.displayText = e.category.value_or(QString()).trimmed();
    category.title = QStringLiteral("Select Category");
    category.placeholder = QStringLiteral("Select category");
    category.options = presetExpenseCategories();
    category.labelOf = [](const QString& s) { return s; };
    category.selected = categoryChoice();
    category.showSearch = true;
    category.enabled = enabled;
    category.onSelected = onCategory;
    _categoryDropdown->setParams(std::move(category));
  } else {
    // A stored custom name stands for "Other", so it is listed as the selected option.
    const std::optional<QString> choice = categoryChoice();
    const QString custom = choice == kOtherExpenseCategory ? e.category.value_or(QString()).trimmed() : QString();
    EditInPlacePickerFieldParams<QString> category;
    category.value = choice;
    category.options = presetExpenseCategories();
    // Only the text of the option changes. Its value stays "Other", so picking the line that reads
    // "Dog food" calls chooseCategory with "Other" and opens the sheet with that name.
    category.labelOf = [custom](const QString& s) {
      return s == kOtherExpenseCategory && !custom.isEmpty() ? custom : s;
    };
    category.title = QStringLiteral("Select Category");
    category.placeholder = QStringLiteral("Select category");
    category.enabled = enabled;
    category.onSave = onCategory;
    _categoryPicker->setParams(std::move(category));
  }

  EditInPlaceDialogFieldParams amount;
  // An amount of 1234.5 reads "1234.50" on the page and as formatted currency in the sidebar.
  // Editing starts from "1234.50" in both, since a currency text would bring its symbol and
  // separators into the input.
  amount.value = page ? expenseDetailsTwoDecimals(e.amount)
                      : (e.amount ? FormatHelper::currency(*e.amount) : QString());
  amount.editValue = expenseDetailsTwoDecimals(e.amount);
  amount.title = QStringLiteral("Edit Amount");
  amount.emptyDisplayText = QStringLiteral("Enter amount");
  amount.inputType = EditInPlaceKeyboard::number;
  amount.enabled = enabled;
  // Each layout has its own amount rules, and the check here must stay paired with the parser of
  // the same layout in onSave below. Otherwise a text could pass the check and then give no value
  // or another one.
  if (page) {
    amount.validator = [](const QString& text) { return expensePageAmountError(text); };
  } else {
    amount.validator = [](const QString& text) { return expenseSidebarAmountError(text); };
  }
  amount.onSave = [self, page](QString text) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    const std::optional<double> value = page ? expensePageAmountValue(text) : expenseSidebarAmountValue(text);
    // Text without a usable value ends the save as done, with no request and no change.
    if (!value) return expenseDetailsNothing();
    return self->_patchField(Json{{"amount", *value}});
  };
  _amount->setParams(std::move(amount));

  const QDate today = expenseToday().date();
  // The page goes back to 1 January ten years before the current year, the sidebar to the start of
  // 2000. The limits are worked out on each refresh, so a view left open moves on with the day.
  const QDate firstDate = page ? QDate(today.year() - 10, 1, 1) : QDate(2000, 1, 1);
  for (EditInPlaceDatePickerField* field : {_date, _endsOn}) {
    field->setFirstDate(firstDate);
    field->setLastDate(today);
    field->setEditable(enabled);
  }
  _date->setValue(expenseDetailsCompanyDate(e.expenseDate));
  _endsOn->setValue(expenseDetailsCompanyDate(e.recurrenceEndAt));

  // Shared by the payment, status and interval pickers. A stored value of nothing but spaces
  // counts as no choice, so it can't appear as a blank selection; other values are passed on
  // untrimmed.
  auto pickerParams = [enabled](std::optional<QString> value, QList<QString> options, QString title, QString placeholder,
                                std::function<QString(const QString&)> labelOf) {
    EditInPlacePickerFieldParams<QString> p;
    p.value = value && !value->trimmed().isEmpty() ? value : std::nullopt;
    p.options = std::move(options);
    p.labelOf = std::move(labelOf);
    p.title = std::move(title);
    p.placeholder = std::move(placeholder);
    p.enabled = enabled;
    return p;
  };
  const auto asItself = [](const QString& s) { return s; };
  auto payment = pickerParams(e.paymentMethod, expensePaymentMethodOptions(), QStringLiteral("Select Payment Method"),
                              page ? QStringLiteral("Select payment method") : QStringLiteral("Select method"), asItself);
  payment.onSave = [self](QString choice) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"payment_method", choice.toStdString()}});
  };
  _payment->setParams(std::move(payment));

  // The label of the status serves as the picker's value, and the chosen word is sent as it is, so
  // labels and option words have to be spelled the same for the current status to be found in the
  // list.
  auto status = pickerParams(e.status ? std::optional<QString>(e.status->label()) : std::nullopt, expenseStatusWords(),
                             QStringLiteral("Select Status"), QStringLiteral("Select status"), asItself);
  status.onSave = [self](QString word) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"status", word.toStdString()}});
  };
  _status->setParams(std::move(status));
  if (_statusPillSlot) {
    // takeAt() hands over the item but deletes neither it nor its widget. The widget goes first
    // because it is reached through the item.
    while (QLayoutItem* item = _statusPillSlot->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    // No status counts as pending.
    const ExpenseStatus shown = e.status.value_or(ExpenseStatus(ExpenseStatus::pending));
    _statusPillSlot->addWidget(new StatusPill(shown.label(), shown.tone()));
  }

  // An unknown flag counts as not recurring. The card is only hidden, so it can come back with its
  // fields when a later read says the expense recurs.
  const bool recurring = e.isRecurring.value_or(false);
  _recurringCard->setVisible(recurring);
  // The card is visible only for a recurring expense, so on is the one right position. This also
  // undoes a flip the user made before cancelling the question.
  _recurringSwitch->setValue(true);
  _recurringSwitch->setEnabled(enabled);
  const std::optional<QString> interval =
      e.recurrenceInterval && !e.recurrenceInterval->trimmed().isEmpty() ? e.recurrenceInterval : std::nullopt;
  // The page shows the row even without an interval, so that one can be chosen; the sidebar leaves
  // it out.
  _intervalRow->setVisible(page || interval.has_value());
  // The formatted label is for display only: onSave gets the raw option and sends that.
  auto intervalParams = pickerParams(interval, expenseRecurrenceIntervalOptions(), QStringLiteral("Select Interval"),
                                     QStringLiteral("Select interval"),
                                     [](const QString& w) { return formatExpenseRecurrenceTypeLabel(w); });
  intervalParams.onSave = [self](QString choice) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"recurrence_interval", choice.toStdString()}});
  };
  _interval->setParams(std::move(intervalParams));

  EditInPlaceDialogFieldParams notes;
  // Notes are shown as stored but trimmed when saved. Clearing them sends an empty text, which is
  // how notes are removed; there is no fallback as for the label.
  notes.value = e.notes.value_or(QString());
  notes.title = QStringLiteral("Edit Notes");
  notes.emptyDisplayText = page ? QStringLiteral("Add notes") : QStringLiteral("Add notes about this expense...");
  notes.minLines = 3;
  notes.maxLines = 6;
  notes.enabled = enabled;
  notes.onSave = [self](QString text) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"notes", text.trimmed().toStdString()}});
  };
  _notes->setParams(std::move(notes));

  _created->setText(e.createdAt ? FormatHelper::dateTime(e.createdAt) : QStringLiteral("N/A"));
  _updated->setText(e.updatedAt ? FormatHelper::dateTime(e.updatedAt) : QStringLiteral("N/A"));
  // The page hides a missing time, and the whole card when both are missing, so "N/A" can be seen
  // only in the sidebar.
  if (page) {
    _createdRow->setVisible(e.createdAt.has_value());
    _updatedRow->setVisible(e.updatedAt.has_value());
    _timesCard->setVisible(e.createdAt || e.updatedAt);
  }
}

// ---------------------------------------------------------------------------------------------
// The page


namespace {

const QString kExpensesListPath = QStringLiteral("/pos/expenses");

// Registers the page while static objects are set up, before any route can be opened. A blank
// title in the query is dropped here and counts as not given.
const PageRegistration kExpenseDetailsPage(QStringLiteral("ExpenseDetailsScreen"),
                                           [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                             std::optional<QString> title = route.queryValue(QStringLiteral("title"));
                                             if (title && title->trimmed().isEmpty()) title.reset();
                                             return new ExpenseDetailsScreen(
                                                 Id::ofText(route.params.value(QStringLiteral("expenseId"))),
                                                 std::move(title), parent);
                                           });

}  // namespace

// Starts without an expense, so the title comes from the route until the read answers. The title
// block, actions slot, stack and breadcrumb slot must all exist before refresh() at the end, which
// uses them without a test.
ExpenseDetailsScreen::ExpenseDetailsScreen(Id expenseId, std::optional<QString> title, QWidget* parent)
    : ExpenseDetailsView(ExpenseDetailsLayout::page, std::nullopt, std::move(expenseId), parent),
      _routeTitle(std::move(title)) {
  setObjectName(QStringLiteral("expense_details_screen"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  AuthState* auth = Locator::instance().find<AuthState>();
  QPointer<ExpenseDetailsScreen> self(this);

  auto* back = new AppBackButton(
      [self] {
        if (self) self->_popWithResult();
      },
      primary);
  back->setObjectName(QStringLiteral("expense_details_back"));
  _titleBlock = new AppBarTitle(_title());
  _titleBlock->setObjectName(QStringLiteral("expense_details_title"));
  // The width hint of the title is ignored, so a long title can't push the actions out of the bar;
  // it gets the width that is left over.
  _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(_titleBlock, 1);
  _actionsSlot = new QWidget();
  auto* actionsRow = new QHBoxLayout(_actionsSlot);
  actionsRow->setContentsMargins(0, 0, 0, 0);
  _refresh = new AppRefreshAction(
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the page's load.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        return self->_load();
      },
      primary);
  _refresh->setObjectName(QStringLiteral("expense_details_refresh"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  // A page over the shell: back instead of the drawer button.
  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("expense_details_app_bar"));
  bar->setFixedHeight(56);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 8, 0);
  barRow->setSpacing(4);
  barRow->addWidget(titleRow, 1);
  for (QWidget* action : {_actionsSlot, static_cast<QWidget*>(_refresh), static_cast<QWidget*>(zelka)})
    barRow->addWidget(action);

  _stack = new QStackedWidget();
  _breadcrumbSlot = new QWidget();
  auto* crumbColumn = new QVBoxLayout(_breadcrumbSlot);
  crumbColumn->setContentsMargins(0, 0, 0, 0);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_stack, 1);
  column->addWidget(_breadcrumbSlot);
  refresh();
  followChrome();
  // After the first frame.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_load(), QStringLiteral("loading an expense"));
  });
}

QString ExpenseDetailsScreen::_title() const {
  const QString stored = _expense ? displayExpenseValue(_expense->title, QString()) : QString();
  if (!stored.isEmpty()) return stored;
  if (_routeTitle && !_routeTitle->trimmed().isEmpty()) return _routeTitle->trimmed();
  return QStringLiteral("Expense Details");
}

// Reads by the id of the route. While cards are shown they stay in place during a reload, and only
// the delete button goes away until _loading is false again.
QCoro::Task<void> ExpenseDetailsScreen::_load() {
  QPointer<ExpenseDetailsScreen> self{this};
  _loading = true;
  refresh();
  std::optional<Expense> loaded;
  bool failed = false;
  try {
    const Id id = _id;
    QPointer<QObject> context{this};
    loaded = co_await ExpensesController::getExpense(context, id);
  } catch (...) {
    logCaught(QStringLiteral("ExpenseDetailsScreen::_load"));
    // The REST client has shown the error; the page keeps what it had.
    failed = true;
  }
  if (!self) co_return;
  // A failed read keeps the old expense, but a successful read with no expense clears it, and the
  // page then shows "Expense not found" even if cards were visible before.
  if (!failed) _expense = std::move(loaded);
  _loading = false;
  refresh();
}

// Does nothing when there is no page to go back to. The flag is false until a save has succeeded,
// so just looking at an expense does not make the list reload.
void ExpenseDetailsScreen::_popWithResult() {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(QVariant(_changed));
}

// A deleted expense can't stay open, so without a page to go back to, as after opening the address
// directly, it goes to the list instead.
void ExpenseDetailsScreen::closeDeleted() {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(QVariant(true));
  else if (navigation) navigation->go(kExpensesListPath);
}

// Key_Back is the system back key on Android, the sequence the platform's own shortcut. Returning
// without ignoring the event leaves it accepted, so no parent handles the same key again.
void ExpenseDetailsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back) {
    _popWithResult();
    return;
  }
  ExpenseDetailsView::keyPressEvent(event);
}

// The back button of the mouse acts on release and closes with the same result as the back button
// in the bar.
void ExpenseDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  ExpenseDetailsView::mouseReleaseEvent(event);
}

// A new size can change whether the desktop chrome applies, so it is tested again each time.
void ExpenseDetailsScreen::resizeEvent(QResizeEvent* event) {
  ExpenseDetailsView::resizeEvent(event);
  followChrome();
}

void ExpenseDetailsScreen::followChrome() {
  // The parent is asked when there is one; a page without a parent is tested by itself.
  const bool desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  _refresh->setVisible(desktop);
  _breadcrumbSlot->setVisible(desktop);
}

// Brings everything on the page in line with the state: title, actions, breadcrumb, then the one
// visible page of the stack. It is cheap to repeat for the cards, which are kept and refilled,
// while the skeleton and the "not found" label are made anew each time.
void ExpenseDetailsScreen::refresh() {
  _titleBlock->titleLabel()->setText(_title());
  rebuildActions();
  rebuildBreadcrumb();

  QWidget* next = nullptr;
  // An expense shows its cards, except during a load that began before any cards were built, where
  // the skeleton stays until the load ends.
  if (_expense && !(_loading && !_content)) {
    // The cards scroll by themselves.
    if (!_content) _stack->addWidget(_content = expenseCards());
    else expenseCards();
    next = _content;
  } else if (_loading) {
    // The cards' shape: details, recurring, notes and the times.
    next = new QuickViewSidebarSkeleton({6, 3, 1, 2});
    next->setObjectName(QStringLiteral("expense_details_skeleton"));
  } else {
    auto* missing = makeLabel(kNotFound, LabelStyle(14).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                              QStringLiteral("expense_details_not_found"));
    missing->setAlignment(Qt::AlignCenter);
    next = missing;
  }
  // Only the skeleton and the label are ever held in _state and thrown away. The cards stay in the
  // stack even while "not found" is shown, ready for a later read that succeeds.
  if (_state && _state != next) {
    _stack->removeWidget(_state);
    _state->deleteLater();
    _state = nullptr;
  }
  if (next != _content) {
    _state = next;
    _stack->addWidget(next);
  }
  _stack->setCurrentWidget(next);
}

// Shows a spinner while deleting, the delete button when an expense is loaded, and nothing during
// a load. The old widgets are deleted later, so one that is still handling an event can finish.
void ExpenseDetailsScreen::rebuildActions() {
  QLayout* row = _actionsSlot->layout();
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // Cleared first, so that deleteButton() never gives out a button that was just removed.
  _deleteButton = nullptr;
  if (_deleting) {
    auto* spinner = new QuickViewSpinner();
    spinner->setObjectName(QStringLiteral("expense_details_deleting"));
    spinner->setFixedSize(20, 20);
    row->addWidget(spinner);
  } else if (!_loading && _expense) {
    auto* remove = new CompactIconButton(AppIcon::deleteBin, 20, 40);
    remove->setObjectName(QStringLiteral("expense_details_delete"));
    remove->setToolTip(QStringLiteral("Delete Expense"));
    remove->setIconColor(QColor(0xFFE53935));
    // Matches the test in _delete, which on the page refuses to start during a save.
    remove->setEnabled(!_saving);
    QPointer<ExpenseDetailsScreen> self{this};
    QObject::connect(remove, &CompactIconButton::clicked, this, [self] {
      if (self) runDetached(self->_delete(), QStringLiteral("deleting an expense"));
    });
    row->addWidget(remove);
    _deleteButton = remove;
  }
}

// Refresh runs on every change of state, but the breadcrumb depends only on the title, so it is
// rebuilt only when that text differs from the one shown. On the first call there is no breadcrumb
// yet and the delete of null does nothing.
void ExpenseDetailsScreen::rebuildBreadcrumb() {
  const QString label = _breadcrumbLabel();
  if (_breadcrumb && label == _breadcrumbShown) return;
  _breadcrumbShown = label;
  delete _breadcrumb;
  QPointer<ExpenseDetailsScreen> self{this};
  // "Expenses" goes back without a result.
  _breadcrumb = new AppBreadcrumb({BreadcrumbItem{QStringLiteral("Expenses"),
                                                  [self] {
                                                    if (self) popOrGoPos(self, kExpensesListPath);
                                                  }},
                                   BreadcrumbItem{label, {}}});
  _breadcrumb->setObjectName(QStringLiteral("expense_details_breadcrumb"));
  SessionChrome::follow(_breadcrumb, Locator::instance().find<AuthState>());
  _breadcrumbSlot->layout()->addWidget(_breadcrumb);
}

}  // namespace tavoro
