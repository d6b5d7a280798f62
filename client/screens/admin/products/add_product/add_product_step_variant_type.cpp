/*
 * Builds a two-part page, a list of attached variant types and a form that adds one, and keeps
 * both in step with the server through the controller. The constructor builds the widgets and
 * places them with `_arrange`, then a zero timer starts `_loadLookups`, and the spinner stays up
 * until both lookups have ended. Edits to the form flow through `_emitSummary` to the summary
 * model, while attaching and removing change `_attached` only after the server has answered and
 * then redraw the cards. The `_loading` and `_saving` flags keep `attachFromForm` from running too
 * early or twice at once. The coroutines hold a `QPointer` to the step and test it after waiting,
 * because the page can be destroyed in the meantime.
 */
#include "screens/admin/products/add_product/add_product_step_variant_type.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "screens/admin/products/add_product/add_product_controller.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "screens/admin/products/widgets/product_quick_add_forms.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// Validator message for the first option field, shown while no field holds any text.
const QString kStepTypeNoOption = QStringLiteral("Add at least one option");
const QColor kStepTypeDeleteRed(0xFFE53935);

// The product's types the step works with: "Active" ones, a missing status counting as active.
Json attachedTypesBody() {
  // One request for the first 100 rows by ascending id; the step asks for no further page.
  return Json{{"page", 1},
              {"limit", 100},
              {"sort_by", "id"},
              {"order_by", "ASC"},
              {"filters", Json{{"status", "Active"}}}};
}

// Checks the status again on the client, ignoring case: "INACTIVE" is dropped, while any other
// text is kept.
bool isAttachedTypeLive(const ProductVariantType& type) {
  return type.status.value_or(QStringLiteral("Active")).toLower() != QStringLiteral("inactive");
}

// The colour is set through the label's own palette, so it applies to this label alone. Word wrap
// lets long option lists grow downwards instead of widening the card.
QLabel* stepTypeText(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// The scroll area takes ownership of `content` and so deletes it with itself. A resizable widget
// follows the viewport's width, which lets wrapped labels reflow.
QScrollArea* stepTypeScroll(QWidget* content) {
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace

// Without a controller the step creates one as its own child, so Qt frees it with the step; a
// controller passed in is only pointed to. The build order matters: `addOptionField` needs the
// `_optionsColumn` made by `_buildFormCard`, and `_arrange` needs both the list and the form card.
AddProductStepVariantType::AddProductStepVariantType(AddProductSummaryModel* model, Id productId, AddProductController* controller, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _ctrl(controller ? controller : new AddProductController(this)),
      _productId(std::move(productId)) {
  setObjectName(QStringLiteral("add_product_step_variant_type"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* holder = new QWidget(this);
  _stack = new QStackedLayout(holder);
  outer->addWidget(holder);

  _spinner = new QWidget();
  _spinner->setObjectName(QStringLiteral("step_variant_type_loading"));
  auto* spinnerLayout = new QVBoxLayout(_spinner);
  spinnerLayout->addWidget(new FieldSpinner(32, _spinner), 0, Qt::AlignCenter);
  _stack->addWidget(_spinner);

  _body = new QWidget();
  new QVBoxLayout(_body);
  _body->layout()->setContentsMargins(0, 0, 0, 0);
  _stack->addWidget(_body);

  _attachedList = new QWidget();
  _attachedList->setObjectName(QStringLiteral("attached_variant_types"));
  _attachedColumn = new QVBoxLayout(_attachedList);
  _attachedColumn->setContentsMargins(0, 0, 0, 0);
  _attachedColumn->setSpacing(10);
  _formCard = _buildFormCard();
  _stack->setCurrentWidget(_spinner);

  // The form starts with one option field, and `removeOptionField` refuses to take the last one.
  // Later code relies on this when it calls `first()` without a check.
  addOptionField();
  _arrange();
  QPointer<AddProductStepVariantType> self(this);
  // The load starts from the event loop, after the constructor has returned. With `this` as the
  // context, the timer is dropped if the step is destroyed first.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadLookups(), QStringLiteral("loading the variant types"));
  });
}

AddProductStepVariantType::~AddProductStepVariantType() = default;

// Returns the card without a parent; `_arrange` puts it into the current layout and moves it
// whenever the layout changes. It also sets `_picker`, `_optionsColumn` and `_attachButton`, which
// the other methods use without null checks.
QWidget* AddProductStepVariantType::_buildFormCard() {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(12);

  auto* pickerRow = new QHBoxLayout();
  pickerRow->setContentsMargins(0, 0, 0, 0);
  pickerRow->setSpacing(8);
  _picker = new FormSearchPickerField<ProductVariantTypeOption>(body);
  _picker->setSemanticsIdentifier(QStringLiteral("variant_type_picker"));
  _picker->setLabel(QStringLiteral("Variant Type"));
  _picker->setHint(QStringLiteral("Select variant type"));
  _picker->setPickerTitle(QStringLiteral("Select Variant Type"));
  _picker->setRequired(true);
  _picker->setClearable(false);
  _picker->setLabelOf([](const ProductVariantTypeOption& option) { return option.displayLabel(); });
  QPointer<AddProductStepVariantType> self(this);
  // Judges `_selected`, not the value the picker passes in, so the check agrees with what
  // `attachFromForm` will send.
  _picker->setValidator([self](const std::optional<ProductVariantTypeOption>&) -> std::optional<QString> {
    if (self && !self->_selected) return QStringLiteral("Variant type is required");
    return std::nullopt;
  });
  // A coroutine lambda reads its captures through the closure object, which may be gone once it
  // resumes. This one therefore only forwards a member coroutine's task, and the fallback lambda
  // captures nothing.
  _picker->setLoader([self]() -> QCoro::Task<QList<ProductVariantTypeOption>> {
    // Not a coroutine: hands back the step's task.
    if (!self) return []() -> QCoro::Task<QList<ProductVariantTypeOption>> { co_return {}; }();
    return self->_reloadTypeOptions();
  });
  _picker->setOnChanged([self](const std::optional<ProductVariantTypeOption>& option) {
    if (self) self->setSelectedType(option);
  });
  pickerRow->addWidget(_picker, 1);
  auto* quickAdd = new QToolButton(body);
  quickAdd->setObjectName(QStringLiteral("add_variant_type_button"));
  quickAdd->setAccessibleName(QStringLiteral("Add variant type"));
  quickAdd->setToolTip(QStringLiteral("Add variant type"));
  quickAdd->setIcon(AppIcons::icon(AppIcon::add, ColorsConfig::dynamicPrimary()));
  quickAdd->setFixedSize(40, 40);
  quickAdd->setCursor(Qt::PointingHandCursor);
  quickAdd->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 10px; background: transparent; }")
                              .arg(ColorsConfig::dynamicInputBorder().name(QColor::HexArgb)));
  // The slot cannot await, so the task is handed to `runDetached` with a text that names the work.
  connect(quickAdd, &QToolButton::clicked, this, [this] {
    runDetached(quickAddVariantType(), QStringLiteral("adding a company variant type"));
  });
  // Bottom alignment puts the button level with the picker's input rather than with the label
  // above it.
  pickerRow->addWidget(quickAdd, 0, Qt::AlignBottom);
  column->addLayout(pickerRow);

  auto* optionsHead = new QHBoxLayout();
  optionsHead->setContentsMargins(0, 0, 0, 0);
  optionsHead->addWidget(new FieldLabel(QStringLiteral("Options"), true, body), 1);
  auto* addOption = new QToolButton(body);
  addOption->setObjectName(QStringLiteral("add_variant_option_button"));
  addOption->setText(QStringLiteral("Add Option"));
  addOption->setIcon(AppIcons::icon(AppIcon::add, ColorsConfig::dynamicPrimary()));
  addOption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addOption->setAutoRaise(true);
  addOption->setCursor(Qt::PointingHandCursor);
  QPalette linkPalette = addOption->palette();
  linkPalette.setColor(QPalette::ButtonText, ColorsConfig::dynamicPrimary());
  addOption->setPalette(linkPalette);
  connect(addOption, &QToolButton::clicked, this, &AddProductStepVariantType::addOptionField);
  optionsHead->addWidget(addOption);
  column->addLayout(optionsHead);

  _optionsColumn = new QVBoxLayout();
  _optionsColumn->setContentsMargins(0, 0, 0, 0);
  _optionsColumn->setSpacing(8);
  column->addLayout(_optionsColumn);

  // Repeated clicks do no harm to the data: `attachFromForm` returns false while an earlier attach
  // is still saving.
  _attachButton = new PrimaryButton(QStringLiteral("Add Variant Type"), [this] {
    runDetached(attachFromForm(), QStringLiteral("attaching a variant type"));
  });
  _attachButton->setLeadingIcon(AppIcon::add);
  _attachButton->setButtonWidth(190);
  _attachButton->setButtonHeight(40);
  _attachButton->setSemanticsIdentifier(QStringLiteral("submit_variant_type_card"));
  column->addWidget(_attachButton, 0, Qt::AlignRight);

  SectionCardOptions options;
  options.title = QStringLiteral("Variant Type");
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("variant_type_form_card"));
  return card;
}

void AddProductStepVariantType::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _arrange();
}

// Moves the same list and form card between a two-column frame and a single scrolling column.
// Reusing the widgets keeps typed text and the picked type when the window crosses the size limit.
void AddProductStepVariantType::_arrange() {
  const bool full = AppLayout::isFullView(AppLayout::viewSize(this));
  // `_arrangedFull` is empty before the first call and equals neither true nor false, so the first
  // call always builds. After that only a change of mode does, which keeps ordinary resizes cheap.
  if (_arrangedFull == full) return;
  _arrangedFull = full;
  auto* layout = static_cast<QVBoxLayout*>(_body->layout());
  // Take the two parts out before the old frame goes.
  _attachedList->setParent(nullptr);
  // A part left inside the old frame would be deleted along with it, and `_formCard` would then
  // dangle.
  _formCard->setParent(nullptr);
  // Deleting a layout item does not delete its widget, so the old frame is released separately
  // through `deleteLater`. On the first call the layout is empty and the loop does nothing.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) old->deleteLater();
    delete item;
  }
  if (full) {
    auto* frame = new QWidget();
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto* left = new QWidget();
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(_attachedList);
    leftColumn->addStretch(1);
    // The left column is the only one with a stretch factor, so it takes whatever the fixed right
    // column leaves. In a frame 1400 wide that is 1400 - 32 (margins) - 16 (spacing) - 420 = 932.
    row->addWidget(stepTypeScroll(left), 7);
    auto* right = new QWidget();
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(_formCard);
    rightColumn->addStretch(1);
    QScrollArea* rightScroll = stepTypeScroll(right);
    rightScroll->setFixedWidth(420);
    row->addWidget(rightScroll);
    layout->addWidget(frame);
  } else {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(_attachedList);
    column->addWidget(_formCard);
    column->addStretch(1);
    layout->addWidget(stepTypeScroll(content));
  }
  // `setParent(nullptr)` hides a widget, so both parts must be shown again. This comes before
  // `_rebuildAttached`, which may hide the list once more when it is empty.
  _attachedList->show();
  _formCard->show();
  _rebuildAttached();
}

// Redraws the whole list from `_attached` and the current mode; call it after either one changes.
void AddProductStepVariantType::_rebuildAttached() {
  // Old cards are hidden at once, so they don't linger beside the new ones until `deleteLater`
  // takes effect. Spacing items have no widget, hence the null check.
  while (QLayoutItem* item = _attachedColumn->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  const bool full = _arrangedFull.value_or(false);
  // With nothing attached, the two-column view shows a placeholder so that its left side isn't
  // blank. The one-column view hides the list, and the form moves to the top.
  if (_attached.isEmpty()) {
    if (full) {
      auto* empty = new QWidget(_attachedList);
      empty->setObjectName(QStringLiteral("attached_variant_types_empty"));
      auto* column = new QVBoxLayout(empty);
      column->setContentsMargins(0, 120, 0, 48);
      column->setSpacing(4);
      QLabel* title = stepTypeText(QStringLiteral("No variant types yet."), 14, true, ColorsConfig::dynamicTextPrimary(),
                                   empty);
      QLabel* hint = stepTypeText(QStringLiteral("Add one with the form beside this."), 12, false,
                                  ColorsConfig::dynamicTextSecondary(), empty);
      for (QLabel* label : {title, hint}) {
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
      }
      _attachedColumn->addWidget(empty);
    }
    _attachedList->setVisible(full);
    return;
  }
  _attachedList->setVisible(true);
  for (const ProductVariantType& type : _attached) _attachedColumn->addWidget(_attachedCard(type));
  // The gap between the cards and the form in the one-column view.
  if (!full) _attachedColumn->addSpacing(6);
}

QWidget* AddProductStepVariantType::_attachedCard(const ProductVariantType& type) {
  auto* body = new QWidget();
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(16, 12, 8, 12);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  // A missing type, a missing name and a name of spaces all end up empty here and get the generic
  // title below.
  QString name = type.variantType ? type.variantType->name.value_or(QString()).trimmed() : QString();
  if (name.isEmpty()) name = QStringLiteral("Variant type");
  texts->addWidget(stepTypeText(name, 14, true, ColorsConfig::dynamicTextPrimary(), body));
  texts->addWidget(stepTypeText(type.getValuesDisplay(), 13, false, ColorsConfig::dynamicTextSecondary(), body));
  row->addLayout(texts, 1);
  auto* remove = new QToolButton(body);
  // The id makes the object names unique per card: id 42 gives "delete_variant_type_42" and
  // "attached_variant_type_42".
  const QString idText = type.id.toText();
  remove->setObjectName(QStringLiteral("delete_variant_type_") + idText);
  remove->setAccessibleName(remove->objectName());
  remove->setToolTip(QStringLiteral("Delete"));
  remove->setIcon(AppIcons::icon(AppIcon::deleteBin, kStepTypeDeleteRed));
  remove->setAutoRaise(true);
  remove->setCursor(Qt::PointingHandCursor);
  QPointer<AddProductStepVariantType> self(this);
  // The lambda holds its own copy of `type`, since the reference passed to this method need not
  // outlive the call, and a click comes later.
  connect(remove, &QToolButton::clicked, this, [self, type] {
    if (self) runDetached(self->removeAttached(type), QStringLiteral("removing a variant type"));
  });
  row->addWidget(remove, 0, Qt::AlignVCenter);
  auto* card = new SectionCard(body, {}, _attachedList);
  card->setObjectName(QStringLiteral("attached_variant_type_") + idText);
  return card;
}

// ---- Option fields ------------------------------------------------------------------------------

QList<FormInput*> AddProductStepVariantType::optionFields() const { return _optionFields; }

// Fields holding "S", "  " and " M " give "S", "M". Duplicates are kept as typed.
QStringList AddProductStepVariantType::optionTexts() const {
  QStringList texts;
  for (const FormInput* field : _optionFields) {
    const QString text = field->text().trimmed();
    if (!text.isEmpty()) texts << text;
  }
  return texts;
}

// Appends to `_optionRows`, `_optionFields` and `_optionDeletes` together; the three lists share
// one index and must stay the same length. No summary is sent, because a blank field doesn't
// change `optionTexts`.
void AddProductStepVariantType::addOptionField() {
  auto* row = new QWidget();
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  auto* field = new FormInput(row);
  field->setUnfocusOnTapOutside(true);
  connect(field, &FormInput::changed, this, &AddProductStepVariantType::_emitSummary);
  line->addWidget(field, 1);
  auto* remove = new QToolButton(row);
  remove->setIcon(AppIcons::icon(AppIcon::deleteBin, kStepTypeDeleteRed));
  remove->setToolTip(QStringLiteral("Remove option"));
  remove->setAutoRaise(true);
  remove->setCursor(Qt::PointingHandCursor);
  // The index is looked up at click time, since removing an earlier row shifts the later ones. A
  // row that is no longer listed gives -1, which `removeOptionField` ignores.
  connect(remove, &QToolButton::clicked, this, [this, row] {
    removeOptionField(int(_optionRows.indexOf(QPointer<QWidget>(row))));
  });
  line->addWidget(remove, 0, Qt::AlignTop);
  _optionsColumn->addWidget(row);
  _optionRows.append(row);
  _optionFields.append(field);
  _optionDeletes.append(remove);
  _relabelOptionFields();
}

// Also ignores an index out of range. The row can hold the very button whose click is being
// handled, so it is hidden now and deleted later.
void AddProductStepVariantType::removeOptionField(int index) {
  if (_optionFields.size() < 2 || index < 0 || index >= _optionFields.size()) return;
  // The same index must leave all three lists, or a delete button would be matched with the wrong
  // field.
  FormInput* field = _optionFields.takeAt(index);
  _optionDeletes.removeAt(index);
  // Stops reporting at once; released after this turn of the event loop.
  disconnect(field, nullptr, this, nullptr);
  QPointer<QWidget> row = _optionRows.takeAt(index);
  if (row) {
    // Nothing finds the leaving row by its identifiers.
    for (QWidget* part : row->findChildren<QWidget*>()) part->setObjectName(QString());
    row->hide();
    row->deleteLater();
  }
  _relabelOptionFields();
  _emitSummary();
}

// Hints, identifiers and delete buttons all depend on position, so this must run after every add
// or remove. With three fields, removing index 1 turns the last one from "Option 3" and
// "variant_option_field_2" into "Option 2" and "variant_option_field_1".
void AddProductStepVariantType::_relabelOptionFields() {
  const bool removable = _optionFields.size() >= 2;
  QPointer<AddProductStepVariantType> self(this);
  for (int i = 0; i < _optionFields.size(); ++i) {
    FormInput* field = _optionFields.at(i);
    field->setHint(QStringLiteral("Option %1").arg(i + 1));
    field->setSemanticsIdentifier(QStringLiteral("variant_option_field_%1").arg(i));
    // Only the first field carries the rule, but it looks at the texts of all fields: text in the
    // second field alone is enough. The message thus appears once, and a field that moves up to
    // the first place takes the rule over.
    if (i == 0) {
      field->setValidator([self](const QString&) -> std::optional<QString> {
        if (self && self->optionTexts().isEmpty()) return kStepTypeNoOption;
        return std::nullopt;
      });
    } else {
      field->setValidator({});
      field->clearError();
    }
    QToolButton* remove = _optionDeletes.at(i);
    remove->setObjectName(QStringLiteral("variant_option_delete_%1").arg(i));
    remove->setAccessibleName(remove->objectName());
    remove->setVisible(removable);
  }
}

// ---- State ------------------------------------------------------------------------------------------

void AddProductStepVariantType::setSelectedType(std::optional<ProductVariantTypeOption> type) {
  // `_selected` is what validation, attaching and the summary read, so it is set before the picker
  // is made to match it. An old error goes away only when a type is chosen, not when the choice is
  // cleared.
  _selected = std::move(type);
  _picker->setValue(_selected);
  if (_selected) _picker->clearError();
  _emitSummary();
}

// Sends a complete new draft each time, built from the form alone: the chosen type's label and the
// non-blank options. Attached types are not part of it. If the model is already gone, nothing
// happens.
void AddProductStepVariantType::_emitSummary() {
  if (!_model) return;
  ProductVariantTypeDraft draft;
  if (_selected) draft.typeLabel = _selected->displayLabel();
  draft.optionLabels = optionTexts();
  _model->setVariantType(std::move(draft));
}

// Keeps the flag that blocks a second attach and the button's loading state together; change
// `_saving` only through here.
void AddProductStepVariantType::_setSaving(bool saving) {
  _saving = saving;
  _attachButton->setLoading(saving);
}

// Loader behind the picker. It leaves `_loading` alone and lets a failed request reach the caller.
// If the step has gone meanwhile, the options are still returned but no member is touched.
QCoro::Task<QList<ProductVariantTypeOption>> AddProductStepVariantType::_reloadTypeOptions() {
  QPointer<AddProductStepVariantType> self{this};
  QList<ProductVariantTypeOption> loaded = co_await _ctrl->variantTypeOptions(QPointer<QObject>(this));
  if (!self) co_return loaded;
  _typeOptions = loaded;
  _picker->setItems(_typeOptions);
  co_return loaded;
}

QCoro::Task<void> AddProductStepVariantType::_loadLookups() {
  QPointer<AddProductStepVariantType> self{this};
  _loading = true;
  // Both requests go out together.
  QCoro::Task<QList<ProductVariantTypeOption>> companyTask =
      _ctrl->variantTypeOptions(QPointer<QObject>(this));
  QCoro::Task<PaginationResponse<ProductVariantType>> attachedTask =
      _ctrl->variantTypes(QPointer<QObject>(this), _productId, attachedTypesBody());
  QList<ProductVariantTypeOption> company;
  PaginationResponse<ProductVariantType> page;
  bool ok = true;
  // Each task has its own try block, so a failure of the first still leaves the second awaited and
  // logged. Between the two waits only local variables are used, which is why one check of `self`
  // after both is enough.
  try {
    company = co_await std::move(companyTask);
  } catch (...) {
    ok = false;
    Debug::dLog(QStringLiteral("Loading the company's variant types failed — ") + errorText(std::current_exception()));
  }
  try {
    page = co_await std::move(attachedTask);
  } catch (...) {
    ok = false;
    Debug::dLog(QStringLiteral("Loading the product's variant types failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // The spinner gives way to the form even after a failure. In that case neither result is
  // applied, not even the one that arrived, and the picker can still fetch its options through its
  // loader.
  _loading = false;
  _stack->setCurrentWidget(_body);
  if (!ok) co_return;
  _typeOptions = company;
  _picker->setItems(_typeOptions);
  _attached.clear();
  // A response without data counts as an empty list.
  for (const ProductVariantType& type : page.data.value_or(QList<ProductVariantType>())) {
    if (isAttachedTypeLive(type)) _attached.append(type);
  }
  _rebuildAttached();
  _emitSummary();
}

// ---- Actions ----------------------------------------------------------------------------------------

QCoro::Task<bool> AddProductStepVariantType::attachFromForm() {
  // Runs in a fixed order: guards, validation, request, then the list and the form reset. A failed
  // request leaves the form as filled in, so the user can try again.
  QPointer<AddProductStepVariantType> self{this};
  if (_saving || _loading) co_return false;
  const bool valid = validateForm(_formCard);
  // The checks after `validateForm` protect what follows: `_selected` is dereferenced below, and
  // an empty option list must not be sent.
  if (!valid || !_selected) co_return false;
  const QStringList options = optionTexts();
  if (options.isEmpty()) co_return false;
  _setSaving(true);
  // Copied before the wait, so the request doesn't depend on `_selected`, which may change while
  // it runs.
  const Id typeId = _selected->id;
  std::optional<ProductVariantType> created;
  try {
    created = co_await _ctrl->attachVariantType(QPointer<QObject>(this), _productId, options, typeId);
  } catch (...) {
    // The saving state must be lifted before the error goes on, otherwise each later attach would
    // be refused. The caller gets the exception, be it `submit` or the detached task.
    if (self) _setSaving(false);
    throw;
  }
  // With the step gone, the result is still reported truthfully, but no widget or member may be
  // used.
  if (!self) co_return created.has_value();
  if (!created) {
    Toaster::error(QStringLiteral("Failed to add variant type"));
    _setSaving(false);
    co_return false;
  }
  // The entry the server returned is stored, so the new card has the real id that `removeAttached`
  // needs.
  _attached.append(*created);
  _rebuildAttached();
  // The form starts over: no type, one empty option field.
  _selected.reset();
  _picker->setValue(std::nullopt);
  while (_optionFields.size() > 1) removeOptionField(int(_optionFields.size()) - 1);
  // One field is sure to remain, because the loop above stops at a size of one.
  _optionFields.first()->setText(QString());
  _optionFields.first()->clearError();
  _picker->clearError();
  _emitSummary();
  _setSaving(false);
  co_return true;
}

// A half-filled form blocks the step even if types are attached: a chosen type without options
// fails validation and gives false. A blank form sends nothing, so one attached type is then
// enough for true. Option fields with only spaces count as blank.
QCoro::Task<bool> AddProductStepVariantType::submit() {
  const bool hasEntry = _selected.has_value() || !optionTexts().isEmpty();
  if (hasEntry) {
    QPointer<AddProductStepVariantType> self{this};
    const bool attached = co_await attachFromForm();
    if (!attached || !self) co_return false;
  }
  co_return !_attached.isEmpty();
}

QCoro::Task<void> AddProductStepVariantType::quickAddVariantType() {
  QPointer<AddProductStepVariantType> self{this};
  // No value means that the quick form created nothing, and the current selection stays as it was.
  const std::optional<ProductVariantTypeOption> created = co_await AddVariantTypeQuickForm::show(this);
  if (!created || !self) co_return;
  // Starts as the current list, so a failed reload keeps the options already known instead of
  // emptying the picker.
  QList<ProductVariantTypeOption> reloaded = _typeOptions;
  try {
    reloaded = co_await _ctrl->variantTypeOptions(QPointer<QObject>(this));
  } catch (...) {
    // The request has toasted; the created type is chosen all the same.
    Debug::dLog(QStringLiteral("Reloading the variant types failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  _typeOptions = reloaded;
  _picker->setItems(_typeOptions);
  // The created entry is the fallback. If the reloaded list has the same id, its entry is chosen
  // instead, so the selection matches an item of the picker.
  std::optional<ProductVariantTypeOption> chosen = *created;
  for (const ProductVariantTypeOption& option : _typeOptions) {
    if (option.id.toText() == created->id.toText()) {
      chosen = option;
      break;
    }
  }
  setSelectedType(chosen);
}

// `type` is taken by value because this coroutine waits twice, and the card whose click supplied
// it may be rebuilt and deleted in between.
QCoro::Task<void> AddProductStepVariantType::removeAttached(ProductVariantType type) {
  QPointer<AddProductStepVariantType> self{this};
  const std::optional<bool> confirmed = co_await showWarningDialog(
      this, QStringLiteral("Delete variant type?"), QStringLiteral("This variant type will be removed from the product."));
  // A dialog closed without an answer gives no value and counts as a refusal.
  if (!self || !confirmed.value_or(false)) co_return;
  const bool deleted = co_await _ctrl->detachVariantType(QPointer<QObject>(this), _productId, type.id);
  if (!self || !deleted) co_return;
  // The local list changes only after the server reports the removal, so a refused or failed
  // request leaves the card in place. Entries are matched by id, not by position, as the list may
  // have changed during the wait.
  _attached.removeIf([&type](const ProductVariantType& entry) { return entry.id == type.id; });
  _rebuildAttached();
  _emitSummary();
}

}  // namespace tavoro
