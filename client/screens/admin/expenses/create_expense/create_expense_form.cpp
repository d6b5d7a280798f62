/*
 * Builds a form for one expense and puts it in a modal dialog or a routed page, with a small sheet
 * for a category name of the user's own. User input lands in one state object; choices that affect
 * other fields then redraw the whole form from it, while a flag mutes the text and check box
 * handlers during the redraw. Dialog and page validate, take the request body from that state,
 * wait for the server, then close with a result or unlock for another try. Coroutines here hold a
 * QPointer to their widget and test it after a wait, since the widget can be destroyed meanwhile.
 */
#include "screens/admin/expenses/create_expense/create_expense_form.h"

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_resource.h"
#include "app/interceptor/api/api_response.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/services/user_messages.h"
#include "screens/admin/expenses/expenses_controller.h"
#include "shared/helpers/expense_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/keyboard_conventions.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace tavoro {

namespace {

// Registered while static objects are initialized, so naming the page needs no call from
// elsewhere. A blank "expenseId" counts as absent: "  " opens the create page. Trimming serves the
// test alone; a non-blank id is handed on exactly as given.
const PageRegistration kCreateExpensePage(QStringLiteral("CreateExpenseScreen"),
                                          [](const PageRoute& route, QWidget* parent) -> QWidget* {
                                            std::optional<QString> id;
                                            const QString given = route.params.value(QStringLiteral("expenseId"));
                                            if (!given.trimmed().isEmpty()) id = given;
                                            return new CreateExpenseScreen(id, parent);
                                          });

const QString kExpenseNoteRecurring =
    QStringLiteral("The first expense uses this date. Later ones are created automatically from the recurring type.");
const QString kExpenseNoteOneOff = QStringLiteral("Payment method defaults to Cash.");

// Read afresh at each call, not stored, so a form left open past midnight moves its latest date
// forward at the next redraw.
QDate expenseFormToday() { return expenseToday().date(); }

// Leaves an input alone when it already holds the text, so a redraw caused by another field, such
// as a date choice, does not rewrite what is being typed here.
void setExpenseInputText(FormInput* input, const QString& text) {
  if (input->text() != text) input->setText(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The fields

ExpenseFormFields::ExpenseFormFields(ExpenseFormState state, int notesLines, QWidget* parent)
    : QWidget(parent), _state(std::move(state)) {
  // The closing _show() touches every field, the note and the recurrence row, so it has to stay
  // after their creation.
  setObjectName(QStringLiteral("expense_form"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  _category = new FormSearchPickerField<QString>();
  _category->setSemanticsIdentifier(QStringLiteral("expense_category_field"));
  _category->setLabel(QStringLiteral("Category"));
  _category->setHint(QStringLiteral("Select category"));
  _category->setSearchHint(QStringLiteral("Search category..."));
  _category->setItems(presetExpenseCategories());
  _category->setLabelOf([](const QString& item) { return item; });
  _category->setClearable(true);
  _category->setShowSearch(true);
  // The callback cannot wait itself, and choosing "Other" may wait for a sheet, so the coroutine
  // runs detached under a name for its task.
  _category->setOnChanged([this](const std::optional<QString>& choice) {
    runDetached(_onCategoryChanged(choice), QStringLiteral("choosing an expense category"));
  });

  _label = new FormInput(QStringLiteral("Label"));
  _label->setSemanticsIdentifier(QStringLiteral("expense_label_field"));
  _label->setHint(QStringLiteral("Defaults to Category - Date"));
  // When _show() writes the text, the state is already its source; returning early keeps the write
  // from coming back as a user edit. Typing stores the text without a redraw, as no other field is
  // derived from it here.
  _label->setOnChanged([this](const QString& text) {
    if (_showing) return;
    _state.label = text;
    emit stateChanged();
  });

  _amount = new FormInput(QStringLiteral("Amount"));
  _amount->setSemanticsIdentifier(QStringLiteral("expense_amount_field"));
  _amount->setHint(QStringLiteral("0.00"));
  _amount->setRequired(true);
  _amount->setKeyboardType(FormKeyboardType::decimal);
  _amount->setValidator([](const QString& text) { return expenseAmountError(text); });
  // Unlike the label, amount and notes edits change the state without emitting stateChanged. A
  // listener that needs them has to read state() at the time of use.
  _amount->setOnChanged([this](const QString& text) {
    if (_showing) return;
    _state.amountText = text;
  });

  _date = new FormDatePickerField(QStringLiteral("Expense Date"));
  _date->setObjectName(QStringLiteral("expense_date_field"));
  _date->setHint(QStringLiteral("Select date"));
  _date->setRequired(true);
  _date->setClearable(false);
  // An expense has to have a date, so an empty choice is dropped and the old one stands. A real
  // choice needs the full redraw, because the date decides whether the recurring row shows and
  // where the end date may begin.
  _date->setOnChanged([this](std::optional<QDate> date) {
    if (!date) return;
    _state.setExpenseDate(*date);
    _show();
  });

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("expense_notes_field"));
  _notes->setHint(QStringLiteral("Optional notes"));
  _notes->setMultiline(true);
  _notes->setMaxLines(notesLines);
  _notes->setOnChanged([this](const QString& text) {
    if (_showing) return;
    _state.notes = text;
  });

  // The check box first, its title and the line under it.
  _recurringRow = new QWidget();
  _recurringRow->setObjectName(QStringLiteral("expense_recurring_row"));
  auto* recurringColumn = new QVBoxLayout(_recurringRow);
  recurringColumn->setContentsMargins(0, 0, 0, 0);
  recurringColumn->setSpacing(2);
  _recurring = new QCheckBox(QStringLiteral("Recurring"));
  _recurring->setObjectName(QStringLiteral("expense_recurring_box"));
  _recurring->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(ColorsConfig::dynamicTextPrimary().name()));
  auto* recurringSub = new QLabel(QStringLiteral("Automatically create this expense every month or year."));
  recurringSub->setWordWrap(true);
  recurringSub->setContentsMargins(24, 0, 0, 0);
  recurringSub->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ColorsConfig::dynamicTextSecondary().name()));
  recurringColumn->addWidget(_recurring);
  recurringColumn->addWidget(recurringSub);
  // QCheckBox emits toggled for setChecked() too, not just for clicks. Without the guard, _show()
  // would call back into setRecurring() and start a second _show() inside the first.
  connect(_recurring, &QCheckBox::toggled, this, [this](bool on) {
    if (_showing) return;
    _state.setRecurring(on);
    _show();
  });

  _recurrenceType = new FormSearchPickerField<QString>();
  _recurrenceType->setSemanticsIdentifier(QStringLiteral("expense_recurrence_type_field"));
  _recurrenceType->setLabel(QStringLiteral("Recurring Type"));
  _recurrenceType->setHint(QStringLiteral("Select recurring type"));
  _recurrenceType->setRequired(true);
  _recurrenceType->setClearable(false);
  _recurrenceType->setShowSearch(false);
  // Checked only while it shows (the expense recurs), against the form's own value.
  _recurrenceType->setValidator([this](const std::optional<QString>&) -> std::optional<QString> {
    // The value passed in is ignored. With recurring off the check passes even without a type, so
    // a hidden field cannot block the save; with recurring on, both a missing type and an empty
    // string give the message.
    if (!_state.recurring || (_state.recurrenceType && !_state.recurrenceType->isEmpty())) return std::nullopt;
    return QStringLiteral("Recurring Type is required");
  });
  _recurrenceType->setLabelOf([](const QString& word) { return formatExpenseRecurrenceTypeLabel(word); });
  // Clearing is switched off for this field, so an empty value is no user choice and leaves the
  // stored type as it is.
  _recurrenceType->setOnChanged([this](const std::optional<QString>& word) {
    if (!word) return;
    _state.recurrenceType = word;
    _show();
  });

  _endDate = new FormDatePickerField(QStringLiteral("Ends On"));
  _endDate->setObjectName(QStringLiteral("expense_end_date_field"));
  _endDate->setHint(QStringLiteral("No end date"));
  _endDate->setClearable(true);
  // Here an empty value is a real answer, "no end date", and is stored, unlike in the expense
  // date's handler.
  _endDate->setOnChanged([this](std::optional<QDate> date) {
    _state.endDate = date;
    _show();
  });

  _note = new QLabel();
  _note->setObjectName(QStringLiteral("expense_form_note"));
  _note->setWordWrap(true);
  _note->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ColorsConfig::dynamicTextSecondary().name()));

  auto* categoryPair = new FormFieldRow({_category, _label});
  auto* amountPair = new FormFieldRow({_amount, _date});
  _recurrenceRow = new FormFieldRow({_recurrenceType, _endDate});
  // _recurrenceRow is kept as a plain QWidget pointer; the cast back holds because it was assigned
  // a FormFieldRow on the line before.
  _pairs = {categoryPair, amountPair, static_cast<FormFieldRow*>(_recurrenceRow)};
  column->addWidget(categoryPair);
  column->addWidget(amountPair);
  column->addWidget(_notes);
  column->addWidget(_recurringRow);
  column->addWidget(_recurrenceRow);
  column->addWidget(_note);
  _show();
}

// Whatever was typed is replaced, and listeners hear of it through the stateChanged that _show()
// emits.
void ExpenseFormFields::setState(ExpenseFormState state) {
  _state = std::move(state);
  _show();
}

void ExpenseFormFields::setNotesLines(int lines) { _notes->setMaxLines(lines); }

// The recurrence row is set as well even while hidden, so it already has the right arrangement
// when the box is ticked.
void ExpenseFormFields::setSideBySide(std::optional<bool> sideBySide) {
  for (FormFieldRow* pair : _pairs) pair->setSideBySide(sideBySide);
}

// Shows the state; the fields' own change handlers stay quiet meanwhile.
void ExpenseFormFields::_show() {
  // Raised for the whole pass and lowered at the end. An early return added in between would leave
  // the text and check box handlers muted, and later typing would no longer reach the state.
  _showing = true;
  const QDate today = expenseFormToday();
  _category->setValue(_state.categoryDisplayValue());
  setExpenseInputText(_label, _state.label);
  setExpenseInputText(_amount, _state.amountText);
  setExpenseInputText(_notes, _state.notes);
  // Today is the last date offered, so an expense cannot be picked for a future day.
  _date->setLastDate(today);
  _date->setValue(std::optional<QDate>(_state.expenseDate));
  _date->setEnabled(!_state.isDateLocked());
  // Recurrence is offered on the basis of the date, while the type and end date row below follows
  // the recurring flag. Both come from the state, so a rule applied in setExpenseDate() shows up
  // here without extra wiring.
  _recurringRow->setVisible(!_state.isBackDated(today));
  _recurring->setChecked(_state.recurring);
  _recurrenceRow->setVisible(_state.recurring);
  // The choices depend on the state too, so they are refreshed before the selected one is set.
  _recurrenceType->setItems(_state.recurrenceOptions());
  _recurrenceType->setValue(_state.recurrenceType);
  // The end date picker starts at the expense date: for an expense of 10 March, 9 March is before
  // the first date offered.
  _endDate->setFirstDate(_state.expenseDate);
  _endDate->setValue(_state.endDate);
  _note->setText(_state.recurring ? kExpenseNoteRecurring : kExpenseNoteOneOff);
  _showing = false;
  // Emitted after the flag is lowered, so a listener that edits a field is treated like a user
  // edit. The emission from the constructor's own call reaches nobody, as nothing can be connected
  // yet.
  emit stateChanged();
}

// The choice is taken by value because the coroutine can outlive the caller's variable while the
// sheet is open.
QCoro::Task<void> ExpenseFormFields::_onCategoryChanged(std::optional<QString> choice) {
  QPointer<ExpenseFormFields> self{this};
  // False means that the state has settled the choice by itself; true means that a name is still
  // needed.
  if (!_state.chooseCategory(choice)) {
    _show();
    co_return;
  }
  // "Other": the previous choice stays shown until a name comes back.
  _show();
  // The current custom name goes in as the starting text, so choosing "Other" again edits it
  // instead of starting from nothing.
  const std::optional<QString> name = co_await ExpenseOtherCategorySheet::show(this, _state.customCategory);
  if (!self) co_return;
  // Cancelling is passed on as an empty optional, so the state decides what becomes of the
  // category, and the redraw brings the picker in line with that decision.
  _state.applyCustomCategory(name);
  _show();
}

bool ExpenseFormFields::validate() {
  // The text inputs are read directly first, so the checks and the later body() work on what is on
  // screen now, whether or not a change handler has run.
  _state.label = _label->text();
  _state.amountText = _amount->text();
  _state.notes = _notes->text();
  // Field messages come before the toast: while a field fails its own check, saveError() is not
  // asked, so the user does not get both kinds at once.
  if (!validateForm(this)) return false;
  if (const std::optional<QString> message = _state.saveError()) {
    UserMessages::error(*message);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The dialog

namespace {

// The base class takes its options in its constructor, before the dialog's own members exist, so
// they are put together in a free function.
ResponsiveFormModalScaffoldOptions expenseDialogOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::payments;
  options.title = QStringLiteral("New Expense");
  options.submitLabel = QStringLiteral("Create Expense");
  options.cancelLabel = QStringLiteral("Cancel");
  options.scrollable = true;
  return options;
}

}  // namespace

CreateExpenseDialog::CreateExpenseDialog(QWidget* parent) : ResponsiveFormModalScaffold(expenseDialogOptions()) {
  setObjectName(QStringLiteral("create_expense_dialog"));
  // Starts with the four note lines of the dialog presentation; event() switches the count if the
  // modal turns out to be a full page.
  _fields = new ExpenseFormFields(ExpenseFormState::fresh(expenseFormToday()), 4);
  setChild(_fields);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("saving an expense")); });
  if (parent) setParent(parent);
}

// No coroutine itself: it hands back the modal's task. The dialog is created by the factory,
// without a parent.
QCoro::Task<std::optional<Expense>> CreateExpenseDialog::show(QWidget* context) {
  ResponsiveFormModalOptions options;
  options.dialogWidth = dialogWidth;
  options.dialogMaxHeight = dialogMaxHeight;
  return ResponsiveFormModal::show<Expense>(context, [] { return new CreateExpenseDialog(); }, options);
}

// The base class goes first, so presentation() is read after it has handled the show or resize.
// The null test covers events that arrive before the constructor has made the fields.
bool CreateExpenseDialog::event(QEvent* event) {
  const bool handled = ResponsiveFormModalScaffold::event(event);
  // Side by side and 4 note lines as a dialog; stacked and 6 lines as a full page.
  if (_fields && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
    const bool dialog = presentation() == ResponsiveFormModalPresentation::dialog;
    // _shownAsDialog starts empty, which differs from both true and false, so the first show
    // applies a layout. Later resizes do nothing unless the presentation changes, which also keeps
    // a resize caused by the new layout from setting it again.
    if (_shownAsDialog != dialog) {
      _shownAsDialog = dialog;
      _fields->setSideBySide(dialog);
      _fields->setNotesLines(dialog ? 4 : 6);
    }
  }
  return handled;
}

QCoro::Task<void> CreateExpenseDialog::_save() {
  QPointer<CreateExpenseDialog> self{this};
  // The running save is tested first, so a second press does not validate again. Messages under
  // the fields change the form's height, hence the relayout of the surrounding route.
  if (_saving || !_fields->validate()) {
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Set before the first co_await: from there on control returns to the event loop, and another
  // submit can arrive.
  _saving = true;
  setBusy(true);
  // Declared outside the try block because the steps after it need them. If the request throws,
  // they keep these values, and the code falls through to unlocking the form.
  std::optional<Expense> created;
  bool recorded = false;
  bool readListAgain = false;
  try {
    const auto outcome =
        co_await createOutcome(ExpensesController::createExpense(QPointer<QObject>(this), _fields->state().body()));
    created = outcome.answer;
    // Taken without its record (said so by the request layer): never sent again. Maybe taken:
    // what was entered stays for a later resend. Both read the list again.
    recorded = outcome.accepted();
    readListAgain = outcome.readAgain();
  } catch (...) {
    // The request's error toast has shown; the form keeps what was entered.
    Debug::dLog(QStringLiteral("Creating an expense failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // Done before closing, so the open list has been refreshed by the time the dialog goes away.
  // This is a second wait, so the dialog has to be tested again.
  if (readListAgain) {
    co_await ExpensesController::reloadOpenList();
    if (!self) co_return;
  }
  // Ends here only if closeRouteOf() reports true; otherwise the checks below decide whether the
  // form is unlocked. On this exit _saving stays true, so a late press on the closing dialog sends
  // nothing.
  if (created && closeRouteOf(this, *created)) co_return;
  // Taken without an expense in the answer: the form closes and stays saving, never sending it
  // again; the list has been read again.
  if (recorded) {
    closeRouteOf(this);
    co_return;
  }
  // Reached after a thrown request, or an answer with neither an expense nor a confirmed creation;
  // the user may submit again.
  _saving = false;
  setBusy(false);
}

// ---------------------------------------------------------------------------------------------
// The page

CreateExpenseScreen::CreateExpenseScreen(std::optional<QString> expenseId, QWidget* parent)
    : QWidget(parent), _expenseId(std::move(expenseId)) {
  setObjectName(QStringLiteral("create_expense_screen"));
  kit::followPageBackground(this);
  // Asked of the parent, as the page itself is still being built. showEvent() asks again from the
  // page's final place.
  const bool desktop = kit::hasDesktopChrome(parent);
  AuthState* auth = Locator::instance().find<AuthState>();
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* back = new AppBackButton({}, primary);
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, auth);
  QList<QWidget*> actions{zelka};
  auto* submit = AppBarPrimaryAction::submit([this] { runDetached(_save(), QStringLiteral("saving an expense")); }, false);
  submit->setObjectName(QStringLiteral("expense_submit_action"));
  _appBarSubmit = submit;
  actions << submit;
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(isEditing() ? QStringLiteral("Edit Expense") : QStringLiteral("New Expense")), 1);
  auto* bar = new AppBar(titleRow, actions, primary);
  bar->setObjectName(QStringLiteral("create_expense_app_bar"));

  // While editing, these are placeholder values behind the spinner until _loadExpense() replaces
  // them.
  _fields = new ExpenseFormFields(ExpenseFormState::fresh(expenseFormToday(), isEditing()), 3);
  _fields->setSideBySide(desktop);
  auto* cardBody = new QWidget();
  auto* cardColumn = new QVBoxLayout(cardBody);
  cardColumn->setContentsMargins(16, 16, 16, 16);
  cardColumn->addWidget(_fields);
  auto* card = new DetailsSurfaceCard(cardBody);

  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* scrollBody = new QWidget();
  auto* scrollColumn = new QVBoxLayout(scrollBody);
  scrollColumn->setContentsMargins(0, 8, 0, 16);
  scrollColumn->addWidget(card);
  scrollColumn->addStretch(1);
  scroll->setWidget(scrollBody);
  _formCard = scroll;

  _spinner = new QuickViewSidebarLoading();
  _spinner->setObjectName(QStringLiteral("expense_form_loading"));
  _spinner->hide();

  _bottomSubmit = new PrimaryButton(isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create Expense"),
                                    [this] { runDetached(_save(), QStringLiteral("saving an expense")); });
  kit::setDefaultAction(_bottomSubmit);
  _bottomSubmit->setObjectName(QStringLiteral("expense_submit_button"));
  _bottomBar = safeBottomButtonBar(_bottomSubmit);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  // Form and spinner both take the free height; _showBusy() shows one at a time, and a hidden
  // widget takes no room in a layout, so the visible one gets the space.
  column->addWidget(scroll, 1);
  column->addWidget(_spinner, 1, Qt::AlignCenter);
  column->addWidget(_bottomBar);
  // Two submit buttons exist, and one of them shows: in the app bar with desktop chrome, at the
  // bottom without it. Both run the same _save().
  _appBarSubmit->setVisible(desktop);
  _bottomBar->setVisible(!desktop);

  if (isEditing()) {
    // Set at once, so the page first appears with the spinner and _save() refuses to run. The
    // request itself waits for the next turn of the event loop, when the constructor has finished.
    _loading = true;
    _showBusy();
    QPointer<CreateExpenseScreen> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) runDetached(self->_loadExpense(), QStringLiteral("loading an expense to edit"));
    });
  }
}

// isVisibleTo() ignores whether the page itself is on screen yet, so the answer is already right
// before the first show; isVisible() would be false then and would pick the bottom button.
QWidget* CreateExpenseScreen::submitAction() const { return _appBarSubmit->isVisibleTo(this) ? _appBarSubmit : _bottomSubmit; }

// The page can be placed under another parent after construction, so the chrome is looked up again
// at each show and the three settings that depend on it are renewed.
void CreateExpenseScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const bool desktop = kit::hasDesktopChrome(this);
  _appBarSubmit->setVisible(desktop);
  _bottomBar->setVisible(!desktop);
  _fields->setSideBySide(desktop);
}

// The one place that turns _loading and _saving into visible state; call it after changing either
// flag. Loading does not disable the buttons: it is the test at the top of _save() that turns a
// press away then.
void CreateExpenseScreen::_showBusy() {
  _formCard->setVisible(!_loading);
  _spinner->setVisible(_loading);
  // The member is a plain QWidget pointer, so this cast relies on the app bar's submit action
  // being a PrimaryButton. Changing that type means changing this line too.
  auto* bar = static_cast<PrimaryButton*>(_appBarSubmit);
  bar->setLoading(_saving);
  bar->setEnabled(!_saving);
  _bottomSubmit->setLoading(_saving);
  _bottomSubmit->setEnabled(!_saving);
}

QCoro::Task<void> CreateExpenseScreen::_loadExpense() {
  QPointer<CreateExpenseScreen> self{this};
  // A page without an id has nothing to read and stays a create form.
  if (!_expenseId) co_return;
  _loading = true;
  _showBusy();
  std::optional<Expense> expense;
  bool failed = false;
  try {
    expense = co_await ExpensesController::getExpense(QPointer<QObject>(this), Id::ofText(*_expenseId));
  } catch (...) {
    // The request's error toast has shown; the form keeps its first values.
    failed = true;
    Debug::dLog(QStringLiteral("Loading an expense failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // Leaves _loading true, which keeps the spinner up and makes _save() return at its first test.
  if (failed) co_return;  // stays in the loading view: nothing to save over
  if (expense) {
    // Filled as a separate state and handed over whole, so the form redraws once with the finished
    // values and not with a half-filled mix. _loaded is what later lets an edit be saved.
    ExpenseFormState state = ExpenseFormState::fresh(expenseFormToday(), true);
    state.populate(*expense, expenseFormToday());
    _fields->setState(state);
    _loaded = true;
  }
  _loading = false;
  _showBusy();
}

QCoro::Task<void> CreateExpenseScreen::_save() {
  QPointer<CreateExpenseScreen> self{this};
  // An edit whose expense could not be read saves nothing: its defaults would overwrite it.
  if (_loading || _saving || (isEditing() && !_loaded) || !_fields->validate()) co_return;
  _saving = true;
  _showBusy();
  std::optional<Expense> saved;
  bool recorded = false;
  bool readListAgain = false;
  try {
    // Body and context live in this coroutine's frame until the wait is over, so they outlast the
    // request even if the task refers to them.
    const Json body = _fields->state().body();
    const QPointer<QObject> context(this);
    // The id alone decides between update and create. Both give the same task type, so one path
    // below handles the outcome; the task is moved on because a QCoro task cannot be copied.
    QCoro::Task<std::optional<Expense>> write =
        _expenseId ? ExpensesController::updateExpense(context, Id::ofText(*_expenseId), body)
                   : ExpensesController::createExpense(context, body);
    const auto outcome = co_await createOutcome(std::move(write));
    saved = outcome.answer;
    // A create taken without its record (said so by the request layer): never sent again. Maybe
    // taken: what was entered stays for a later resend. Both read the list again.
    recorded = outcome.accepted();
    readListAgain = outcome.readAgain();
  } catch (...) {
    Debug::dLog(QStringLiteral("Saving an expense failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  if (readListAgain) {
    co_await ExpensesController::reloadOpenList();
    if (!self) co_return;
  }
  // Taken without an expense in the answer: the page stays saving (never sent again) and pops
  // nothing, as the list has been read again.
  AppNavigation* navigation = AppNavigation::instance();
  // Pops with an invalid QVariant, so the opener can tell this ending from the true of a normal
  // save. _saving is left set.
  if (recorded) {
    if (navigation) navigation->pop(QVariant());
    co_return;
  }
  _saving = false;
  _showBusy();
  // Without a saved expense the page stays open, already unlocked, with its input intact.
  if (!saved) co_return;
  if (navigation) navigation->pop(QVariant(true));
}

// ---------------------------------------------------------------------------------------------
// The custom category

ExpenseOtherCategorySheet::ExpenseOtherCategorySheet(const std::optional<QString>& initial, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("expense_other_category_sheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 20);
  column->setSpacing(12);
  auto* handle = new QWidget();
  handle->setFixedSize(36, 4);
  handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(ColorsConfig::dynamicBorder().name()));
  column->addWidget(handle, 0, Qt::AlignHCenter);
  auto* title = new QLabel(QStringLiteral("Other Category"));
  title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  column->addWidget(title);
  auto* text = new QLabel(QStringLiteral("Enter a custom category name for this expense."));
  text->setWordWrap(true);
  text->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
  column->addWidget(text);
  _field = new FormInput(QStringLiteral("Category"));
  _field->setSemanticsIdentifier(QStringLiteral("expense_other_category_field"));
  _field->setHint(QStringLiteral("e.g. Office Decorations"));
  _field->setRequired(true);
  // A name chosen earlier is there to edit; without one the field starts empty.
  _field->setText(initial.value_or(QString()));
  // Tested on trimmed text, as _submit() answers trimmed text: "   " would otherwise close the
  // sheet with an empty name.
  _field->setValidator([](const QString& value) -> std::optional<QString> {
    if (value.trimmed().isEmpty()) return QStringLiteral("Category is required");
    return std::nullopt;
  });
  // Submitting from the field takes the same path as the Save button, so the check cannot be
  // bypassed.
  _field->setOnFieldSubmitted([this](const QString&) { _submit(); });
  column->addWidget(_field);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  // Closes without a value, which the waiting show() call receives as no name.
  auto* cancel = new OutlineButton(QStringLiteral("Cancel"), [this] { closeRouteOf(this); });
  cancel->setObjectName(QStringLiteral("expense_other_category_cancel"));
  auto* save = new PrimaryButton(QStringLiteral("Save"), [this] { _submit(); });
  kit::setDefaultAction(save);
  save->setObjectName(QStringLiteral("expense_other_category_save"));
  cancel->setButtonWidth(std::numeric_limits<double>::infinity());
  save->setButtonWidth(std::numeric_limits<double>::infinity());
  buttons->addWidget(cancel, 1);
  buttons->addWidget(save, 1);
  column->addLayout(buttons);
}

void ExpenseOtherCategorySheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Focus is taken at the first show only, so hiding and showing the sheet again does not pull it
  // away from where the user left it.
  if (_focused) return;
  _focused = true;
  QPointer<FormInput> field = _field;
  // Delayed by one turn of the event loop so that the show is finished before the editor takes
  // focus; the pointer covers a field destroyed by then.
  QTimer::singleShot(0, this, [field] {
    if (field) field->editor()->setFocus(Qt::OtherFocusReason);
  });
}

void ExpenseOtherCategorySheet::_submit() {
  // A failed check keeps the sheet open, and the relayout makes room for the message that has
  // appeared.
  if (!_field->validate()) {
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    return;
  }
  // The answer is trimmed: "  Office Decorations " is handed back as "Office Decorations".
  closeRouteOf(this, _field->text().trimmed());
}

QCoro::Task<std::optional<QString>> ExpenseOtherCategorySheet::show(QWidget* context, std::optional<QString> initial) {
  // Created without a parent; it gets one when it is added to the dialog surface's layout, or is
  // handed to the bottom sheet.
  auto* sheet = new ExpenseOtherCategorySheet(initial);
  QPointer<OverlayRoute> route;
  // With no context there is no window to measure, and the bottom sheet is used.
  const QWidget* window = context ? context->window() : nullptr;
  if (window && AppLayout::hasRoomForDialog(QSizeF(window->size()))) {
    auto* surface = new DialogSurface();
    auto* surfaceColumn = new QVBoxLayout(surface);
    surfaceColumn->setContentsMargins(0, 0, 0, 0);
    surfaceColumn->addWidget(sheet);
    DialogSize size;
    size.width = 420;
    size.maxHeight = 360;
    // The QString type given here has to match what _submit() closes with and what
    // awaitOverlayValue() reads below; the bottom sheet branch names the same type. Changing the
    // answer's type means changing these places together.
    route = openCenteredDialog(context, surface, size, std::type_index(typeid(QString)));
  } else {
    route = FittedBottomSheet::open(context, sheet, std::type_index(typeid(QString)));
  }
  return awaitOverlayValue<QString>(route);
}

}  // namespace tavoro
