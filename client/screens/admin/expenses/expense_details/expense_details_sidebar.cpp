#include "screens/admin/expenses/expense_details/expense_details_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "screens/admin/expenses/create_expense/create_expense_form.h"
#include "screens/admin/expenses/expenses_api.h"
#include "shared/helpers/expense_details_rules.h"
#include "shared/helpers/expense_form_rules.h"
#include "shared/helpers/expense_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/text_helper.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_date_picker_field.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

namespace {

const QString kExpenseSidebarDateFormat = QStringLiteral("MMM d, yyyy");

std::optional<QDate> expenseSidebarCompanyDate(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return std::nullopt;
  return TextHelper::toCompanyTime(*value).date();
}

QString expenseSidebarAmountStart(const std::optional<double>& amount) {
  return amount ? QString::number(*amount, 'f', 2) : QString();
}

// {key: text}; built outside coroutine bodies, whose compiler chokes on brace-built JSON.
Json expenseSidebarBody(const char* key, const QString& text) {
  Json body = Json::object();
  body[key] = text.toStdString();
  return body;
}

}  // namespace

QCoro::Task<std::optional<bool>> ExpenseDetailsSidebar::show(QWidget* context, Id id, std::optional<Expense> expense) {
  if (id.isNone() && expense) id = expense->id;
  ExpenseDetailsSidebarBody::Loader loader;
  if (!id.isNone()) {
    loader = [id](QPointer<QObject> ctx) { return ExpensesApi::getExpenseById(ctx, id); };
  }
  auto* body = new ExpenseDetailsSidebarBody(std::move(expense), std::move(loader), id);
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  return AppRightSidebar::show<bool>(context, body, options);
}

QCoro::Task<std::optional<bool>> ExpenseDetailsSidebar::showForExpense(QWidget* context, Expense expense) {
  const Id id = expense.id;
  return show(context, id, std::move(expense));
}

ExpenseDetailsSidebarBody::ExpenseDetailsSidebarBody(std::optional<Expense> expense, Loader loader, Id id,
                                                     QWidget* parent)
    : QWidget(parent), _expense(std::move(expense)), _loader(std::move(loader)), _id(std::move(id)) {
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

Id ExpenseDetailsSidebarBody::currentId() const {
  if (_expense && !_expense->id.isNone()) return _expense->id;
  return _id;
}

std::optional<QString> ExpenseDetailsSidebarBody::_categoryPickerSelected() const {
  return expenseDetailsCategoryChoice(_expense ? _expense->category : std::nullopt);
}

QCoro::Task<void> ExpenseDetailsSidebarBody::_load() {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  if (!_loader) co_return;
  _loading = true;
  _error.reset();
  refresh();
  auto loader = _loader;
  try {
    QPointer<QObject> context{this};
    std::optional<Expense> fetched = co_await loader(context);
    if (!self) co_return;
    if (fetched) _expense = std::move(fetched);
    _loading = false;
    if (!_expense) _error = kNotFound;
  } catch (...) {
    if (!self) co_return;
    _loading = false;
    if (!_error) _error = kLoadFailed;
  }
  refresh();
}

QCoro::Task<void> ExpenseDetailsSidebarBody::_patchField(Json body) {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  const Id id = currentId();
  if (id.isNone() || _saving) throw SaveInProgress();
  _saving = true;
  refresh();
  std::optional<Expense> updated;
  try {
    QPointer<QObject> context{this};
    updated = co_await ExpensesApi::updateExpense(context, id, std::move(body));
  } catch (...) {
    if (self) {
      _saving = false;
      refresh();
    }
    throw;
  }
  if (!self) co_return;
  _saving = false;
  if (updated) {
    _expense = std::move(updated);
    _changed = true;
    AppRightSidebar::setResult(this, true);
  }
  refresh();
}

QCoro::Task<void> ExpenseDetailsSidebarBody::chooseCategory(QString choice) {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  if (_saving) throw SaveInProgress();
  if (choice != kOtherExpenseCategory) {
    Json body = expenseSidebarBody("category", choice);
    co_await _patchField(std::move(body));
    co_return;
  }
  const std::optional<QString> stored = _expense ? _expense->category : std::nullopt;
  std::optional<QString> initial;
  if (stored && !stored->trimmed().isEmpty() && !isPresetExpenseCategory(stored)) initial = stored->trimmed();
  std::optional<QString> name = co_await ExpenseOtherCategorySheet::show(this, initial);
  if (!self || !name || name->trimmed().isEmpty()) co_return;
  Json body = expenseSidebarBody("category", name->trimmed());
  co_await _patchField(std::move(body));
}

QCoro::Task<void> ExpenseDetailsSidebarBody::_stopRecurring() {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  if (!_expense || !_expense->isRecurring.value_or(false) || _saving) co_return;
  const QString question = expenseStopRecurringMessage(_expense->recurrenceInterval);
  std::optional<bool> confirmed = co_await showWarningDialog(this, QStringLiteral("Stop Recurring?"), question);
  if (!self) co_return;
  if (confirmed.value_or(false)) {
    try {
      Json body = Json::object();
      body["is_recurring"] = false;
      co_await _patchField(std::move(body));
    } catch (...) {
      // The REST client has shown the error; the switch stands on again below.
    }
    if (!self) co_return;
  }
  refresh();
}

QCoro::Task<void> ExpenseDetailsSidebarBody::askStopRecurring() { co_await _stopRecurring(); }

QCoro::Task<void> ExpenseDetailsSidebarBody::_delete() {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  const Id id = currentId();
  if (id.isNone() || _deleting) co_return;
  // Arguments are built before the awaits: temporaries inside them are not safe with this compiler.
  const std::optional<QString> title = _expense ? _expense->title : std::nullopt;
  const QString question = expenseDeleteMessage(title);
  std::optional<bool> confirmed = co_await showWarningDialog(this, QStringLiteral("Delete Expense"), question);
  if (!self || !confirmed.value_or(false)) co_return;
  _deleting = true;
  rebuildHeader();
  bool deleted = false;
  try {
    QPointer<QObject> context{this};
    deleted = co_await ExpensesApi::deleteExpense(context, id);
  } catch (...) {
    // The REST client has shown the error; the panel stays.
  }
  if (!self) co_return;
  _deleting = false;
  rebuildHeader();
  if (deleted) closeRouteOf(this, std::any(true));
}

void ExpenseDetailsSidebarBody::_close() { closeRouteOf(this, std::any(_changed)); }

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

void ExpenseDetailsSidebarBody::refresh() {
  rebuildHeader();
  QWidget* next = nullptr;
  if (_expense) {
    if (!_cards) buildCards();
    applyExpense();
    next = _cards;
  } else if (_loading) {
    next = new QuickViewSidebarSkeleton({4, 3, 3});
  } else if (_error) {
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
  if (_state && _state != next) {
    _stack->removeWidget(_state);
    _state->deleteLater();
    _state = nullptr;
  }
  if (next != _cards) _state = next;
  if (_stack->indexOf(next) < 0) _stack->addWidget(next);
  _stack->setCurrentWidget(next);
}

void ExpenseDetailsSidebarBody::buildCards() {
  QPointer<ExpenseDetailsSidebarBody> self{this};
  _label = new EditInPlaceDialogField({});
  _category = new DesktopEditInPlaceDropdownField<QString>({});
  _amount = new EditInPlaceDialogField({});
  _date = new EditInPlaceDatePickerField();
  _payment = new EditInPlacePickerField<QString>({});
  _status = new EditInPlacePickerField<QString>({});
  for (EditInPlaceDatePickerField* field : {_date, (_endsOn = new EditInPlaceDatePickerField())}) {
    field->setFormat(kExpenseSidebarDateFormat);
    field->setFirstDate(QDate(2000, 1, 1));
  }
  _date->setPlaceholder(QStringLiteral("Select date"));
  _endsOn->setPlaceholder(QStringLiteral("No end date"));
  _date->setOnSave([self](QDate day) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"expense_date", formatExpenseApiDate(day).toStdString()}});
  });
  _endsOn->setOnSave([self](QDate day) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"recurrence_end_at", formatExpenseApiDate(day).toStdString()}});
  });
  auto* details = new SectionCard(
      new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Label"), _label),
                               new QuickViewDetailRow(QStringLiteral("Category"), _category),
                               new QuickViewDetailRow(QStringLiteral("Amount"), _amount),
                               new QuickViewDetailRow(QStringLiteral("Expense Date"), _date),
                               new QuickViewDetailRow(QStringLiteral("Payment Method"), _payment),
                               new QuickViewDetailRow(QStringLiteral("Status"), _status)}),
      SectionCardOptions{.title = QStringLiteral("Expense Details")});

  _recurringSwitch = new AppSwitchListTile(
      true,
      [self](bool on) {
        if (self && !on) runDetached(self->askStopRecurring(), QStringLiteral("stopping a recurring expense"));
      },
      QStringLiteral("Recurring enabled"), QStringLiteral("Turn off to stop auto-creating this expense."), QMargins(16, 4, 12, 4), {},
      0.78);
  _interval = new EditInPlacePickerField<QString>({});
  _intervalRow = new QuickViewDetailRow(QStringLiteral("Interval"), _interval);
  _recurringCard = new SectionCard(
      new QuickViewDetailRows({_recurringSwitch, _intervalRow, new QuickViewDetailRow(QStringLiteral("Ends On"), _endsOn)}),
      SectionCardOptions{.title = QStringLiteral("Recurring")});

  _notes = new EditInPlaceDialogField({});
  auto* notes = new SectionCard(new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Notes"), _notes)}),
                                SectionCardOptions{.title = QStringLiteral("Notes")});
  _created = new QLabel();
  _updated = new QLabel();
  for (QLabel* value : {_created, _updated}) {
    const QuickViewTextStyle style = quickViewValueStyle(value);
    value->setFont(style.font());
    value->setStyleSheet(QStringLiteral("color: %1;").arg(style.color.name(QColor::HexArgb)));
  }
  auto* times = new SectionCard(new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Created"), _created),
                                                         new QuickViewDetailRow(QStringLiteral("Updated"), _updated)}));
  _cards = new QuickViewSidebarCards({details, _recurringCard, notes, times});
}

void ExpenseDetailsSidebarBody::applyExpense() {
  const Expense& e = *_expense;
  const bool enabled = !_saving;
  QPointer<ExpenseDetailsSidebarBody> self{this};

  EditInPlaceDialogFieldParams label;
  label.value = e.title.value_or(QString()).trimmed();
  label.title = QStringLiteral("Edit Label");
  label.emptyDisplayText = QStringLiteral("Enter label");
  label.enabled = enabled;
  label.onSave = [self](QString text) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    QString title = text.trimmed();
    if (title.isEmpty()) {
      const Expense& shown = *self->_expense;
      const std::optional<QDate> date = expenseSidebarCompanyDate(shown.expenseDate);
      title = expenseAutoLabel(shown.category, date.value_or(expenseToday().date()));
    }
    return self->_patchField(Json{{"title", title.toStdString()}});
  };
  _label->setParams(std::move(label));

  DesktopEditInPlaceDropdownParams<QString> category;
  category.displayText = e.category.value_or(QString()).trimmed();
  category.title = QStringLiteral("Select Category");
  category.placeholder = QStringLiteral("Select category");
  category.options = presetExpenseCategories();
  category.labelOf = [](const QString& s) { return s; };
  category.selected = _categoryPickerSelected();
  category.showSearch = true;
  category.enabled = enabled;
  category.onSelected = [self](QString choice) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->chooseCategory(std::move(choice));
  };
  _category->setParams(std::move(category));

  EditInPlaceDialogFieldParams amount;
  amount.value = e.amount ? FormatHelper::currency(*e.amount) : QString();
  amount.editValue = expenseSidebarAmountStart(e.amount);
  amount.title = QStringLiteral("Edit Amount");
  amount.emptyDisplayText = QStringLiteral("Enter amount");
  amount.inputType = EditInPlaceKeyboard::number;
  amount.enabled = enabled;
  amount.validator = [](const QString& text) { return expenseSidebarAmountError(text); };
  amount.onSave = [self](QString text) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    const std::optional<double> value = expenseSidebarAmountValue(text);
    if (!value) return []() -> QCoro::Task<void> { co_return; }();
    return self->_patchField(Json{{"amount", *value}});
  };
  _amount->setParams(std::move(amount));

  const QDate today = expenseToday().date();
  _date->setLastDate(today);
  _date->setValue(expenseSidebarCompanyDate(e.expenseDate));
  _date->setEditable(enabled);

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
                              QStringLiteral("Select method"), asItself);
  payment.onSave = [self](QString choice) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"payment_method", choice.toStdString()}});
  };
  _payment->setParams(std::move(payment));

  auto status = pickerParams(e.status ? std::optional<QString>(e.status->label()) : std::nullopt, expenseStatusWords(),
                             QStringLiteral("Select Status"), QStringLiteral("Select status"), asItself);
  status.onSave = [self](QString word) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"status", word.toStdString()}});
  };
  _status->setParams(std::move(status));

  const bool recurring = e.isRecurring.value_or(false);
  _recurringCard->setVisible(recurring);
  _recurringSwitch->setValue(true);
  _recurringSwitch->setEnabled(enabled);
  const std::optional<QString> interval =
      e.recurrenceInterval && !e.recurrenceInterval->trimmed().isEmpty() ? e.recurrenceInterval : std::nullopt;
  _intervalRow->setVisible(interval.has_value());
  auto intervalParams = pickerParams(interval, expenseRecurrenceIntervalOptions(), QStringLiteral("Select Interval"),
                                     QStringLiteral("Select interval"),
                                     [](const QString& w) { return formatExpenseRecurrenceTypeLabel(w); });
  intervalParams.onSave = [self](QString choice) -> QCoro::Task<void> {
    if (!self) return SaveInProgress::task();
    return self->_patchField(Json{{"recurrence_interval", choice.toStdString()}});
  };
  _interval->setParams(std::move(intervalParams));
  _endsOn->setLastDate(today);
  _endsOn->setValue(expenseSidebarCompanyDate(e.recurrenceEndAt));
  _endsOn->setEditable(enabled);

  EditInPlaceDialogFieldParams notes;
  notes.value = e.notes.value_or(QString());
  notes.title = QStringLiteral("Edit Notes");
  notes.emptyDisplayText = QStringLiteral("Add notes about this expense...");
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
}

}  // namespace tavoro
