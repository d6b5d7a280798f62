/*
 * Registers and builds the create-invoice page, and carries user actions to the controller and the
 * controller's changes back to the widgets. Field callbacks write into the controller's form; its
 * signals redraw the lines, the submit label and the busy state. The lines card is not patched row
 * by row but rebuilt whole, after a change of lines and after a change of theme. Adding, editing
 * and removing a line and submitting are coroutines started detached from clicks: they wait for a
 * dialog or the server, then check that the page still exists before touching it again.
 */
#include "screens/admin/billings/create_billing/create_billing_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/billings/create_billing/billing_line_editor_dialog.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_date_picker_field.h"
#include "widgets/shared/forms/form_field_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A namespace-scope object, so the page is registered during static initialisation without a call
// from elsewhere. The route argument is ignored because the page takes no parameters.
const PageRegistration kCreateBillingPage(QStringLiteral("CreateBillingScreen"),
                                          [](const PageRoute&, QWidget* parent) -> QWidget* {
                                            return new CreateBillingScreen(parent);
                                          });

// The form's widest column on a wide window: the fields stay readable instead of spanning it.
constexpr int kCreateBillingFormMaxWidth = 760;

// Shared by the start options, submitLabel() and the issueChanged handler, so the three cannot
// drift apart.
QString createBillingSubmitLabel(bool issue) {
  return issue ? QStringLiteral("Create & Issue") : QStringLiteral("Save Draft");
}

ResponsiveFormModalScaffoldOptions createBillingOptions() {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::receipt;
  options.title = QStringLiteral("Create Invoice");
  // Matches the default of CreateBillingForm::issue; after this the label changes only through
  // issueChanged.
  options.submitLabel = createBillingSubmitLabel(true);
  options.cancelLabel = QStringLiteral("Cancel");
  // The page scrolls its own column: the scaffold's phone card would hold the lines' card, and a
  // shadowed card inside another paints wrongly.
  options.scrollable = false;
  // The scrolled body sets its own margins, so padding here would be added on top of them.
  options.contentPadding = QMargins();
  return options;
}

QLabel* createBillingLabel(const QString& text, const QString& objectName, int pixelSize, const QColor& color,
                           bool bold = false) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  // Line descriptions are typed by the user; plain text keeps characters such as < and & from
  // being read as markup.
  label->setTextFormat(Qt::PlainText);
  // Long descriptions wrap; callers that show a money figure on its own switch this off again.
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;%3")
                           .arg(color.name(), QString::number(pixelSize),
                                bold ? QStringLiteral(" font-weight: 700;") : QString()));
  return label;
}

QToolButton* createBillingIconButton(AppIcon icon, const QColor& color, const QString& toolTip, const QString& objectName) {
  auto* button = new QToolButton();
  button->setObjectName(objectName);
  button->setIcon(AppIcons::icon(icon, color));
  button->setIconSize(QSize(18, 18));
  // The hover style's radius of 16 is half of this side, which makes the highlight a circle.
  // Change the two together.
  button->setFixedSize(32, 32);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setToolTip(toolTip);
  // The button shows only an icon, so the tooltip text also serves as its name for assistive
  // tools.
  button->setAccessibleName(toolTip);
  // HexArgb keeps the alpha in the colour's name. The plain name() would drop it and fill the
  // hover circle with the solid colour.
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 16px; }"
                                       "QToolButton:hover { background: %1; }")
                            .arg(ColorsConfig::withAlpha(color, 0.1).name(QColor::HexArgb)));
  return button;
}

}  // namespace

// The order matters: the controller comes first because the date field and the switch take their
// start values from it, the widgets come next, and the signals and the theme follow once the
// members they use exist.
CreateBillingScreen::CreateBillingScreen(QWidget* parent) : ResponsiveFormModalScaffold(createBillingOptions()) {
  setObjectName(QStringLiteral("create_billing_screen"));
  // The invoice date starts on the local calendar day the page opened on.
  _controller = new CreateBillingController(AppClock::now().toLocalTime().date(), this);

  auto* form = new QWidget();
  form->setObjectName(QStringLiteral("create_billing_form"));
  form->setMaximumWidth(kCreateBillingFormMaxWidth);
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  _customer = new FormSearchPickerField<BillingCustomerOption>();
  _customer->setSemanticsIdentifier(QStringLiteral("billing_customer_field"));
  _customer->setLabel(QStringLiteral("Customer"));
  _customer->setHint(QStringLiteral("Who is being billed"));
  _customer->setRequired(true);
  _customer->setPickerTitle(QStringLiteral("Select Customer"));
  _customer->setSearchHint(QStringLiteral("Search customers..."));
  _customer->setClearable(false);
  _customer->setLabelOf([](const BillingCustomerOption& option) { return option.name; });
  _customer->setSubLabelOf([](const BillingCustomerOption& option) { return option.email; });
  // The page goes along as a QPointer, which turns null when the page is deleted, so a search that
  // outlives the page does not hold a dangling pointer to it.
  _customer->setFetch([this](QString keyword) {
    return CreateBillingController::searchCustomers(QPointer<QObject>(this), std::move(keyword));
  });
  _customer->setValidator([](const std::optional<BillingCustomerOption>& customer) -> std::optional<QString> {
    if (!customer) return QStringLiteral("Customer is required");
    return std::nullopt;
  });
  // The choice is stored in the controller and then set on the field, so both hold the same
  // customer. _submit depends on both: it runs the form's validation and also looks at the
  // controller's customer.
  _customer->setOnChanged([this](const std::optional<BillingCustomerOption>& customer) {
    _controller->setCustomer(customer);
    _customer->setValue(customer);
  });

  _invoiceDate = new FormDatePickerField(QStringLiteral("Invoice Date"));
  _invoiceDate->setObjectName(QStringLiteral("billing_invoice_date_field"));
  _invoiceDate->setHint(QStringLiteral("Select date"));
  _invoiceDate->setClearable(false);
  _invoiceDate->setValue(std::optional<QDate>(_controller->form().invoiceDate));
  _invoiceDate->setOnChanged([this](std::optional<QDate> date) {
    // An empty date is ignored, so the controller keeps the invoice date it had.
    if (!date) return;
    _controller->setInvoiceDate(*date);
    _invoiceDate->setValue(date);
  });
  _dueDate = new FormDatePickerField(QStringLiteral("Due Date"));
  _dueDate->setObjectName(QStringLiteral("billing_due_date_field"));
  _dueDate->setHint(QStringLiteral("Optional"));
  _dueDate->setClearable(true);
  // Unlike the invoice date, an empty value is passed on here: it means the invoice has no due
  // date.
  _dueDate->setOnChanged([this](std::optional<QDate> date) {
    _controller->setDueDate(date);
    _dueDate->setValue(date);
  });

  // The icon and colours are left out here because they depend on the theme; _applyTheme sets
  // them.
  _addLineButton = new QToolButton();
  _addLineButton->setObjectName(QStringLiteral("billing_add_line_button"));
  _addLineButton->setText(QStringLiteral("Add Line"));
  _addLineButton->setIconSize(QSize(18, 18));
  _addLineButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  _addLineButton->setAutoRaise(true);
  _addLineButton->setCursor(Qt::PointingHandCursor);
  // A slot cannot wait for a coroutine, so the task is started detached, with a text that says
  // what it was doing.
  connect(_addLineButton, &QToolButton::clicked, this,
          [this] { runDetached(_addLine(), QStringLiteral("adding an invoice line")); });

  auto* linesBody = new QWidget();
  linesBody->setObjectName(QStringLiteral("billing_lines"));
  // Kept as a member because _showLines empties and refills this layout. Spacing is 0 since the
  // rows bring their own vertical margins.
  _linesColumn = new QVBoxLayout(linesBody);
  _linesColumn->setContentsMargins(16, 12, 16, 16);
  _linesColumn->setSpacing(0);
  SectionCardOptions cardOptions;
  cardOptions.title = QStringLiteral("Line Items");
  cardOptions.trailing = _addLineButton;
  _linesCard = new SectionCard(linesBody, cardOptions);
  _linesCard->setObjectName(QStringLiteral("billing_lines_card"));

  _notes = new FormInput(QStringLiteral("Notes"));
  _notes->setSemanticsIdentifier(QStringLiteral("billing_notes_field"));
  _notes->setHint(QStringLiteral("Optional"));
  _notes->setMultiline(true);
  _notes->setMaxLines(4);
  _notes->setOnChanged([this](const QString& text) { _controller->setNotes(text); });

  // The callback only informs the controller. The submit label follows from issueChanged, so it
  // also stays right when the value is changed from code.
  _issue = new AppSwitchListTile(
      _controller->form().issue, [this](bool on) { _controller->setIssue(on); }, QStringLiteral("Issue immediately"),
      QStringLiteral("A draft can still be edited; an issued invoice cannot."));
  _issue->setObjectName(QStringLiteral("billing_issue_switch"));

  column->addWidget(_customer);
  column->addWidget(new FormFieldRow({_invoiceDate, _dueDate}, {}, 16, 12, true));
  column->addWidget(_linesCard);
  column->addWidget(_notes);
  column->addWidget(_issue);

  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("create_billing_body"));
  auto* centred = new QHBoxLayout(body);
  centred->setContentsMargins(16, 16, 16, 24);
  // The form has the only stretch factor, so it takes the width first, up to its maximum; what is
  // left goes to the two sides. In a body 1000 wide, the margins leave 968, the form takes 760 and
  // each side gets 104.
  centred->addStretch(0);
  // Top alignment keeps the form at its natural height when the window is taller than its content.
  centred->addWidget(form, 1, Qt::AlignTop);
  centred->addStretch(0);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("create_billing_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(body);
  scroll->viewport()->setAutoFillBackground(false);
  // Must come after setWidget(), which turns the widget's background fill on; set earlier, this
  // would be undone.
  body->setAutoFillBackground(false);
  setChild(scroll);

  connect(_controller, &CreateBillingController::linesChanged, this, [this] { _showLines(); });
  connect(_controller, &CreateBillingController::issueChanged, this, [this](bool issue) {
    // When the switch itself caused the change it already has this value, so it is only set when
    // the two differ.
    if (_issue->value() != issue) _issue->setValue(issue);
    setSubmitLabel(createBillingSubmitLabel(issue));
  });
  connect(_controller, &CreateBillingController::savingChanged, this, [this](bool saving) { setBusy(saving); });
  setOnSubmit([this] { runDetached(_submit(), QStringLiteral("creating an invoice")); });
  // Needs the add button and the lines column to exist. It also draws the lines card for the first
  // time, so the empty text appears without a linesChanged signal.
  _applyTheme();
  kit::onThemeChange(this, [this] { _applyTheme(); });
  // The base constructor was given only the options, so the parent is set here, once the whole
  // page is built.
  if (parent) setParent(parent);
}

void CreateBillingScreen::_applyTheme() {
  const QColor primary = ColorsConfig::dynamicPrimary();
  // The icon is made in one fixed colour, so a new theme needs a new icon.
  _addLineButton->setIcon(AppIcons::icon(AppIcon::add, primary));
  _addLineButton->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; padding: 4px 8px;"
                                               " color: %1; font-weight: 600; }"
                                               "QToolButton:hover { background: %2; }")
                                    .arg(primary.name(), ColorsConfig::withAlpha(primary, 0.08).name(QColor::HexArgb)));
  // The rows carry the theme's colours: draw them again.
  _showLines();
}

// Worked out from the controller's form, not read back from the button.
QString CreateBillingScreen::submitLabel() const { return createBillingSubmitLabel(_controller->form().issue); }

// Rebuilds the whole column. Rows carry their index in their click handlers and object names, so
// removing the first of three lines would leave the other two pointing one place too far if they
// were kept.
void CreateBillingScreen::_showLines() {
  // takeAt hands over the layout item but not its widget, so both are disposed of. deleteLater
  // waits for the event loop, so a button whose click is still being handled is not destroyed
  // under its caller. Until then the old rows still exist beside new ones with the same object
  // names.
  while (QLayoutItem* item = _linesColumn->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  const std::vector<BillingItem>& lines = _controller->form().lines;
  if (lines.empty()) {
    _linesColumn->addWidget(createBillingLabel(kNoLinesText, QStringLiteral("billing_lines_empty"), 13,
                                               ColorsConfig::dynamicTextSecondary()));
  } else {
    for (int index = 0; index < int(lines.size()); ++index) {
      // Dividers go only between rows: three lines get two of them, and a separate one follows
      // above the total.
      if (index > 0) _linesColumn->addWidget(makeDividerLine(nullptr, QStringLiteral("billing_line_divider")));
      _linesColumn->addWidget(_lineRow(index, lines[std::size_t(index)]));
    }
    _linesColumn->addWidget(makeDividerLine(nullptr, QStringLiteral("billing_total_divider")));
    auto* totalRow = new QWidget();
    totalRow->setObjectName(QStringLiteral("billing_total_row"));
    auto* row = new QHBoxLayout(totalRow);
    row->setContentsMargins(0, 12, 0, 0);
    row->addWidget(createBillingLabel(QStringLiteral("Total"), QStringLiteral("billing_total_title"), 14,
                                      ColorsConfig::dynamicTextPrimary(), true),
                   1);
    QLabel* total = createBillingLabel(FormatHelper::currency(_controller->total()), QStringLiteral("billing_total"), 16,
                                       ColorsConfig::dynamicPrimary(), true);
    // A wrapped figure could be read as two numbers, so the total stays on one line.
    total->setWordWrap(false);
    row->addWidget(total, 0, Qt::AlignRight);
    _linesColumn->addWidget(totalRow);
  }
  // The card's height may have changed, so the overlay that holds the page lays itself out again.
  // Without one, nothing is needed.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
}

QWidget* CreateBillingScreen::_lineRow(int index, const BillingItem& line) {
  auto* rowWidget = new QWidget();
  rowWidget->setObjectName(QStringLiteral("billing_line_row_%1").arg(index));
  // Description over its detail on the left; the amount, then the two actions, on the right.
  auto* grid = new QGridLayout(rowWidget);
  grid->setContentsMargins(0, 10, 0, 10);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(2);
  grid->addWidget(createBillingLabel(line.description, QStringLiteral("billing_line_description"), 14,
                                     ColorsConfig::dynamicTextPrimary()),
                  0, 0);
  grid->addWidget(createBillingLabel(billingLineDetail(line), QStringLiteral("billing_line_detail"), 12,
                                     ColorsConfig::dynamicTextSecondary()),
                  1, 0);
  QLabel* amount = createBillingLabel(FormatHelper::currency(billingLineAmount(line)), QStringLiteral("billing_line_amount"),
                                      14, ColorsConfig::dynamicTextPrimary(), true);
  amount->setWordWrap(false);
  grid->addWidget(amount, 0, 1, Qt::AlignRight | Qt::AlignTop);
  QToolButton* edit = createBillingIconButton(AppIcon::edit, ColorsConfig::dynamicTextSecondary(),
                                              QStringLiteral("Edit line"), QStringLiteral("billing_line_edit_%1").arg(index));
  // The handler captures the index, not the line: the reference belongs to the controller's vector
  // and may not outlive this call.
  connect(edit, &QToolButton::clicked, this,
          [this, index] { runDetached(_editLine(index), QStringLiteral("editing an invoice line")); });
  QToolButton* remove = createBillingIconButton(AppIcon::close, FormInput::errorTextColor(), QStringLiteral("Remove line"),
                                                QStringLiteral("billing_line_remove_%1").arg(index));
  connect(remove, &QToolButton::clicked, this,
          [this, index] { runDetached(_removeLine(index), QStringLiteral("removing an invoice line")); });
  auto* actions = new QHBoxLayout();
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(4);
  actions->addWidget(edit);
  actions->addWidget(remove);
  // Spans both grid rows, so the buttons sit centred beside the description and its detail.
  grid->addLayout(actions, 0, 2, 2, 1, Qt::AlignVCenter);
  // Spare width goes to the text column; the amount and the buttons keep the width they need.
  grid->setColumnStretch(0, 1);
  return rowWidget;
}

QCoro::Task<void> CreateBillingScreen::_addLine() {
  // The coroutine holds only a raw this, and the page may be deleted while the dialog is open. The
  // pointer is taken before the wait, so it reads null afterwards in that case.
  QPointer<CreateBillingScreen> self{this};
  const std::optional<BillingItem> line = co_await BillingLineEditorDialog::show(this);
  // The page is tested before anything else, since touching a member of a deleted page would
  // crash. No line means there is nothing to add.
  if (!self || !line) co_return;
  _controller->addLine(*line);
}

QCoro::Task<void> CreateBillingScreen::_editLine(int index) {
  QPointer<CreateBillingScreen> self{this};
  const std::vector<BillingItem>& lines = _controller->form().lines;
  // The index was fixed when the row was drawn, so it is checked against the lines as they are
  // now.
  if (index < 0 || index >= int(lines.size())) co_return;
  // The current line goes in as the editor's start value. The lines reference is used only up to
  // this call, not after the wait.
  const std::optional<BillingItem> line = co_await BillingLineEditorDialog::show(this, lines[std::size_t(index)]);
  if (!self || !line) co_return;
  _controller->replaceLine(index, *line);
}

QCoro::Task<void> CreateBillingScreen::_removeLine(int index) {
  QPointer<CreateBillingScreen> self{this};
  const std::vector<BillingItem>& lines = _controller->form().lines;
  if (index < 0 || index >= int(lines.size())) co_return;
  // Built before the wait, so the question names the line as it stood when the button was clicked.
  const QString message =
      QStringLiteral("\"%1\" will be removed from this invoice.").arg(lines[std::size_t(index)].description);
  const std::optional<bool> confirmed = co_await showWarningDialog(this, QStringLiteral("Remove line?"), message);
  // A dialog closed without an answer counts as no, and the line stays.
  if (!self || !confirmed.value_or(false)) co_return;
  _controller->removeLine(index);
}

QCoro::Task<void> CreateBillingScreen::_submit() {
  QPointer<CreateBillingScreen> self{this};
  // A second submit while a request is running is dropped, so one form does not create two
  // invoices.
  if (_controller->isSaving()) co_return;
  // Takes the notes straight from the field once more, so the form holds what is on screen even if
  // a last change was not reported.
  _controller->setNotes(_notes->text());
  // Validation runs first so that the fields can show their errors. The customer is checked again
  // in the controller because createBillingRequest would otherwise send an empty customer id.
  if (!validateForm(this) || !_controller->form().customer) {
    // Error texts can change the form's height, so the overlay is laid out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  const bool saved = co_await _controller->submit(QPointer<QObject>(this));
  // When the save did not succeed the page stays open with its input, ready for another try.
  if (!self || !saved) co_return;
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(true));
}

}  // namespace tavoro
