/*
 * Shows a product's variant types in two layouts, a desktop table and a phone card list, and runs
 * the add, edit and delete flows for them. `ProductVariantTypesTab` keeps no rows itself: it reads
 * them from `ProductDetailsController`, whose signals queue one shared `rebuild()` that redraws
 * whichever views have been built. The two sheets share `ProductVariantTypeOptionRows` for the
 * option texts and report back through their overlay route. The add sheet writes through the
 * controller's static calls, the edit sheet through a callback the tab supplies. Coroutines here
 * hold a `QPointer` to their owner and test it after a wait before touching members, since the
 * widget can be destroyed meanwhile.
 */
#include "screens/admin/products/product_details/widgets/product_variant_types_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <utility>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

namespace tavoro {

namespace {

const QString kVariantTypeNoOption = QStringLiteral("Add at least one option");

// The role is read afresh on each call, so a rebuild after an `AuthState` change picks up the new
// rights. Without a registered `AuthState` the role passed on is `nullopt`.
bool variantTypesCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

// The nested type's name, "-" when absent or blank.
QString variantTypeNameText(const ProductVariantType& type) {
  const QString name = type.variantType ? type.variantType->name.value_or(QString()).trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("-") : name;
}

// An already finished task, for callbacks that must return a `Task` but have nothing to do.
QCoro::Task<void> variantTypesNoTask() { co_return; }

QLabel* variantTypeText(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setWordWrap(true);
  return label;
}

// Both sheets take their frame from here, so they differ just in the title.
ResponsiveFormModalScaffoldOptions variantTypeSheetOptions(const QString& title) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::gridView;
  options.title = title;
  options.submitLabel = QStringLiteral("Save");
  options.cancelLabel = QStringLiteral("Cancel");
  return options;
}

}  // namespace

// ---- Option rows ------------------------------------------------------------------------------

ProductVariantTypeOptionRows::ProductVariantTypeOptionRows(const QStringList& initial, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("variant_type_option_rows"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* head = new QHBoxLayout();
  head->setContentsMargins(0, 0, 0, 0);
  head->addWidget(new FieldLabel(QStringLiteral("Options"), true, this), 1);
  auto* add = new QToolButton(this);
  add->setObjectName(QStringLiteral("variant_type_add_option"));
  add->setText(QStringLiteral("Add Option"));
  add->setIcon(AppIcons::icon(AppIcon::add, ColorsConfig::dynamicPrimary()));
  add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  add->setAutoRaise(true);
  add->setCursor(Qt::PointingHandCursor);
  connect(add, &QToolButton::clicked, this, [this] { addOption(); });
  _add = add;
  head->addWidget(add);
  column->addLayout(head);
  _rows = new QVBoxLayout();
  _rows->setContentsMargins(0, 0, 0, 0);
  _rows->setSpacing(8);
  column->addLayout(_rows);
  // An empty list still gives one blank row, so the form has a field to type in and a first row to
  // carry the validator.
  if (initial.isEmpty()) addOption();
  for (const QString& text : initial) addOption(text);
}

// An index out of range gives null through `value()`. The test uses `isHidden()` rather than
// `isVisible()`, so a button that was not explicitly hidden is still returned when the sheet
// itself is not on screen yet.
QToolButton* ProductVariantTypeOptionRows::removeButton(qsizetype index) const {
  QWidget* row = _rowWidgets.value(index);
  if (!row) return nullptr;
  auto* button = row->findChild<QToolButton*>(QStringLiteral("variant_type_remove_option"));
  return button && !button->isHidden() ? button : nullptr;
}

// Appends a row at the end. `_fields` and `_rowWidgets` are parallel lists: index i in both must
// mean the same row, so they are always changed together.
void ProductVariantTypeOptionRows::addOption(const QString& text) {
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  auto* input = new FormInput(row);
  input->setText(text);
  input->setUnfocusOnTapOutside(true);
  line->addWidget(input, 1);
  auto* remove = new QToolButton(row);
  remove->setObjectName(QStringLiteral("variant_type_remove_option"));
  remove->setIcon(AppIcons::icon(AppIcon::deleteBin, QColor(0xFFE53935)));
  remove->setToolTip(QStringLiteral("Remove option"));
  remove->setAutoRaise(true);
  remove->setCursor(Qt::PointingHandCursor);
  // The index is looked up at click time because removals shift it: with rows 0, 1, 2, deleting
  // row 1 turns row 2 into row 1. A row already taken out gives -1, which `removeOption` ignores.
  connect(remove, &QToolButton::clicked, this, [this, row] { removeOption(_rowWidgets.indexOf(row)); });
  line->addWidget(remove, 0, Qt::AlignTop);
  _rows->addWidget(row);
  _fields.append(input);
  _rowWidgets.append(row);
  relayoutRows();
}

void ProductVariantTypeOptionRows::removeOption(qsizetype index) {
  // The last remaining row cannot be removed, so there is at least one field at any time.
  if (_fields.size() < 2 || index < 0 || index >= _fields.size()) return;
  QWidget* row = _rowWidgets.takeAt(index);
  _fields.removeAt(index);
  // Hidden at once so the gap closes, but deleted later: this usually runs inside the clicked
  // signal of a button that belongs to the row, and deleting it here would destroy the sender
  // while it is still emitting.
  row->hide();
  row->deleteLater();
  relayoutRows();
}

// Brings whatever depends on a row's position up to date, so it must run after each insertion or
// removal.
void ProductVariantTypeOptionRows::relayoutRows() {
  const bool removable = _fields.size() >= 2;
  for (qsizetype i = 0; i < _fields.size(); ++i) {
    FormInput* input = _fields.at(i);
    // The hint counts from 1 and the identifier from 0: the third row shows "Option 3" and is
    // `variant_type_option_2`.
    input->setHint(QStringLiteral("Option %1").arg(i + 1));
    input->setSemanticsIdentifier(QStringLiteral("variant_type_option_%1").arg(i));
    if (i == 0) {
      // One validator on the first row speaks for the whole group, so the error appears once. It
      // passes if any row has text: a blank first row with "Red" in the second is valid. When the
      // first row is removed, the next one becomes index 0 and receives the validator here.
      input->setValidator([this](const QString&) -> std::optional<QString> {
        if (options().isEmpty()) return kVariantTypeNoOption;
        return std::nullopt;
      });
    } else {
      input->setValidator({});
      input->clearError();
    }
    if (auto* remove = _rowWidgets.at(i)->findChild<QToolButton*>(QStringLiteral("variant_type_remove_option")))
      remove->setVisible(removable);
  }
  // A changed row count changes the sheet's height. There is no route while the constructor adds
  // the first rows, hence the null check.
  if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
}

// Returns the trimmed texts in row order and drops blank ones. Duplicates are kept: rows "Red", "
// " and " Red " give "Red", "Red".
QStringList ProductVariantTypeOptionRows::options() const {
  QStringList options;
  for (const FormInput* input : _fields) {
    const QString text = input->text().trimmed();
    if (!text.isEmpty()) options << text;
  }
  return options;
}

// ---- Add sheet -------------------------------------------------------------------------------

AddProductVariantTypeForm::AddProductVariantTypeForm(Id productId, QWidget* parent)
    : ResponsiveFormModalScaffold(variantTypeSheetOptions(QStringLiteral("Add Variant Type"))),
      _productId(std::move(productId)) {
  setObjectName(QStringLiteral("add_product_variant_type_form"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(variantTypeText(QStringLiteral("Select a variant type and add at least one option for this product."),
                                    13, 400, ColorsConfig::dynamicTextSecondary(), body));
  _picker = new FormSearchPickerField<ProductVariantTypeOption>(body);
  _picker->setSemanticsIdentifier(QStringLiteral("variant_type_picker"));
  _picker->setLabel(QStringLiteral("Variant Type"));
  _picker->setHint(QStringLiteral("Select variant type"));
  _picker->setPickerTitle(QStringLiteral("Select Variant Type"));
  _picker->setRequired(true);
  _picker->setClearable(false);
  // The picker starts in its loading state; `_loadLookups` ends it on success and on failure
  // alike.
  _picker->setLoading(true);
  _picker->setLabelOf([](const ProductVariantTypeOption& option) { return option.displayLabel(); });
  // Empty queries fetch the list again; typed ones filter the last list here.
  QPointer<AddProductVariantTypeForm> self(this);
  // A coroutine lambda reaches its captures through the lambda object, which may be gone when it
  // resumes. Returning the task from a plain lambda avoids that dependency.
  _picker->setLoader([self]() -> QCoro::Task<QList<ProductVariantTypeOption>> {
    // Not a coroutine: hands back the lookup's task.
    return ProductDetailsController::variantTypeOptions(QPointer<QObject>(self.data()));
  });
  // Writes the choice back into the picker, where `_save` later reads it with `formValue()`.
  _picker->setOnChanged([self](const std::optional<ProductVariantTypeOption>& option) {
    if (self) self->_picker->setValue(option);
  });
  column->addWidget(_picker);
  _rows = new ProductVariantTypeOptionRows({}, body);
  column->addWidget(_rows);
  setChild(body);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("attaching a variant type")); });
  // The base constructor is given no parent, so it is set here, once the content is in place.
  if (parent) setParent(parent);
}

void AddProductVariantTypeForm::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  // A widget can be shown repeatedly; the flag keeps the lookup to one run per form.
  if (_loadStarted) return;
  _loadStarted = true;
  QPointer<AddProductVariantTypeForm> self(this);
  // Starts the lookup from the event loop, after the show event has been handled. With `this` as
  // context, the timer does not fire once the form is destroyed.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_loadLookups(), QStringLiteral("loading the company's variant types"));
  });
}

QCoro::Task<void> AddProductVariantTypeForm::_loadLookups() {
  QPointer<AddProductVariantTypeForm> self{this};
  QList<ProductVariantTypeOption> offered;
  try {
    offered = co_await ProductDetailsController::variantTypeOptions(QPointer<QObject>(this));
  } catch (...) {
    // The request has toasted; the picker stays empty.
    Debug::dLog(QStringLiteral("Variant types lookup failed — ") + errorText(std::current_exception()));
  }
  // The form may have been closed during the request, so members are touched only past this check.
  // After a failure `offered` is empty and the code below still ends the loading state.
  if (!self) co_return;
  _offered = offered;
  _loading = false;
  _picker->setItems(_offered);
  _picker->setLoading(false);
}

QCoro::Task<void> AddProductVariantTypeForm::_save() {
  QPointer<AddProductVariantTypeForm> self{this};
  // Validation comes before the other checks so that errors show on the fields. The relayout that
  // follows makes room for the messages, which can change the sheet's height.
  const bool valid = validateForm(this);
  if (!valid) {
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  const std::optional<ProductVariantTypeOption> chosen = _picker->formValue();
  // `_saving` stops a second submit while the first request is still running, which would
  // otherwise attach the type twice.
  if (_saving || !chosen) co_return;
  // The options are read before the wait, so the request carries the texts as they were at submit.
  const QStringList options = _rows->options();
  if (options.isEmpty()) co_return;
  _saving = true;
  setBusy(true);
  // Stays empty when the call throws or yields no type; both cases end with the sheet open and
  // usable again.
  std::optional<ProductVariantType> attached;
  try {
    attached = co_await ProductDetailsController::attachVariantType(QPointer<QObject>(this), _productId, options,
                                                                           chosen->id);
  } catch (...) {
    // The request's error toast has shown; the sheet stays open with what was typed.
    Debug::dLog(QStringLiteral("Attaching a variant type failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  // Only a type that came back counts as attached.
  if (attached && closeRouteOf(this, true)) co_return;
  // Reached when nothing was attached or the route did not close. Both the flag and the busy look
  // must be reset, or the form could not be submitted again.
  _saving = false;
  setBusy(false);
}

// ---- Edit sheet ------------------------------------------------------------------------------

EditProductVariantTypeForm::EditProductVariantTypeForm(SaveCallback save, const ProductVariantType& type,
                                                       QWidget* parent)
    : ResponsiveFormModalScaffold(variantTypeSheetOptions(QStringLiteral("Edit Variant Type"))),
      _saveCallback(std::move(save)) {
  setObjectName(QStringLiteral("edit_product_variant_type_form"));
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(variantTypeText(QStringLiteral("Update the options for this variant type."), 13, 400,
                                    ColorsConfig::dynamicTextSecondary(), body));
  auto* typeBlock = new QWidget(body);
  auto* typeColumn = new QVBoxLayout(typeBlock);
  typeColumn->setContentsMargins(0, 0, 0, 0);
  typeColumn->setSpacing(6);
  typeColumn->addWidget(new FieldLabel(QStringLiteral("Variant Type"), false, typeBlock));
  // The type is shown as a plain label because this sheet edits just the options; the save
  // callback receives no type name.
  _typeName = variantTypeText(variantTypeNameText(type), 14, 400, ColorsConfig::dynamicTextPrimary(), typeBlock);
  _typeName->setObjectName(QStringLiteral("variant_type_name_box"));
  _typeName->setContentsMargins(12, 10, 12, 10);
  // The selector repeats the object name set above, so the two must change together or the border
  // disappears.
  _typeName->setStyleSheet(QStringLiteral("QLabel#variant_type_name_box { border: 1px solid rgba(128,128,128,0.35);"
                                          " border-radius: 10px; }"));
  typeColumn->addWidget(_typeName);
  column->addWidget(typeBlock);
  QStringList initial;
  for (const ProductVariantValue& value : type.values) {
    // Deleted values get no row, and therefore are not part of the list sent on save either. If
    // nothing is left, the rows widget falls back to one blank field.
    if (value.isDeleted || !value.value || value.value->isEmpty()) continue;
    initial << *value.value;
  }
  _rows = new ProductVariantTypeOptionRows(initial, body);
  column->addWidget(_rows);
  setChild(body);
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("saving a variant type's options")); });
  if (parent) setParent(parent);
}

// Follows the same steps as the add form's save, but success means that the callback finished
// without throwing, since it returns no value.
QCoro::Task<void> EditProductVariantTypeForm::_save() {
  QPointer<EditProductVariantTypeForm> self{this};
  const bool valid = validateForm(this);
  if (!valid) {
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  // Ignores a further submit while a save is in progress.
  if (_saving) co_return;
  const QStringList options = _rows->options();
  if (options.isEmpty()) co_return;
  _saving = true;
  setBusy(true);
  bool saved = false;
  try {
    // The copy lives in the coroutine frame, so the callable and its captures survive the wait
    // even if the form, and with it `_saveCallback`, is destroyed.
    SaveCallback save = _saveCallback;
    if (save) co_await save(options);
    saved = true;
  } catch (...) {
    // The exception ends here: `saved` stays false, and the sheet remains open with the typed
    // options.
    Debug::dLog(QStringLiteral("Saving a variant type failed — ") + errorText(std::current_exception()));
  }
  if (!self) co_return;
  if (saved && closeRouteOf(this, true)) co_return;
  _saving = false;
  setBusy(false);
}

// ---- Entry points ----------------------------------------------------------------------------

namespace {

// Takes the task by value so that the coroutine frame owns it during the wait. A sheet that closes
// without a result counts as false.
QCoro::Task<bool> variantTypeSheetAnswer(QCoro::Task<std::optional<bool>> shown) {
  const std::optional<bool> result = co_await std::move(shown);
  co_return result.value_or(false);
}

}  // namespace

// Not coroutines: the builders' captures stay out of coroutine frames.
QCoro::Task<bool> showAddProductVariantTypeSheet(QWidget* context, Id productId) {
  return variantTypeSheetAnswer(ResponsiveFormModal::show<bool>(
      context, [productId] { return new AddProductVariantTypeForm(productId); }));
}

// The builder captures its own copies of the callback and the type, so it does not depend on the
// caller's variables when it runs.
QCoro::Task<bool> showEditProductVariantTypeSheet(QWidget* context, EditProductVariantTypeForm::SaveCallback save,
                                                  ProductVariantType type) {
  return variantTypeSheetAnswer(ResponsiveFormModal::show<bool>(
      context, [save, type] { return new EditProductVariantTypeForm(save, type); }));
}

QCoro::Task<bool> showDeleteProductVariantTypeDialog(QWidget* context) {
  std::optional<bool> confirmed = co_await showWarningDialog(
      context, QStringLiteral("Delete Variant Type"),
      QStringLiteral("This variant type and its options will be removed from the product. This action cannot be "
                     "undone."));
  // Closing the dialog without an answer counts as "no".
  co_return confirmed.value_or(false);
}

// ---- The tab ---------------------------------------------------------------------------------

ProductVariantTypesTab::ProductVariantTypesTab(ProductDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("product_variant_types_tab"));
  _searchTimer = new QTimer(this);
  // Single shot, and each `start()` restarts it: a burst of typing leads to one search, after the
  // last key.
  _searchTimer->setSingleShot(true);
  connect(_searchTimer, &QTimer::timeout, this, [this] {
    // The text is read when the timer fires, not when it was started, so the search uses what the
    // field holds now.
    if (_controller && _table) {
      runDetached(_controller->searchVariantTypes(_table->searchInput()->text().trimmed()),
                  QStringLiteral("searching the variant types"));
    }
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host receives builders, not finished views. Until a builder has run, `_table` or
  // `_phoneColumn` is null, which is why the code below tests them.
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  if (_controller) {
    connect(_controller, &ProductDetailsController::variantTypesChanged, this,
            &ProductVariantTypesTab::_scheduleRebuild);
    connect(_controller, &ProductDetailsController::stateChanged, this, &ProductVariantTypesTab::_scheduleRebuild);
    // A rebuild never writes to the search field, so that it cannot overwrite typing. This signal
    // is the case where the controller's text has to replace the field's content.
    connect(_controller, &ProductDetailsController::variantTypesSearchBindingReset, this, [this] {
      if (_table && _controller) _table->searchInput()->setText(_controller->variantTypesList().searchText);
      _scheduleRebuild();
    });
  }
  // A role change can add or remove the actions column, the create button and the card menus.
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductVariantTypesTab::_scheduleRebuild);
  connect(_host, &ResponsiveHost::modeChanged, this, &ProductVariantTypesTab::rebuild);
}

ProductVariantTypesTab::~ProductVariantTypesTab() = default;

// Picks the cards out by object name prefix, because the same column also holds skeletons, the
// spinner row and a stretch, whose `widget()` is null. The pointers go stale with the next
// `_rebuildPhone`, which replaces the cards.
QList<QWidget*> ProductVariantTypesTab::phoneCards() const {
  QList<QWidget*> cards;
  if (!_phoneColumn) return cards;
  for (int i = 0; i < _phoneColumn->count(); ++i) {
    QWidget* w = _phoneColumn->itemAt(i)->widget();
    if (w && w->objectName().startsWith(QStringLiteral("variant_type_card_"))) cards << w;
  }
  return cards;
}

// Merges bursts of signals: three changes in one event loop pass give one rebuild. Queuing also
// means that the rebuild does not run inside the signal handler that asked for it.
void ProductVariantTypesTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void ProductVariantTypesTab::rebuild() {
  // Cleared first, so a change arriving during the rebuild queues another one instead of being
  // lost.
  _rebuildQueued = false;
  if (_table) _rebuildDesktop();
  if (_phoneColumn) _rebuildPhone();
}

QWidget* ProductVariantTypesTab::_buildDesktop() {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 16, 16, 16);
  _table = new AppDataTable(box);
  _table->setObjectName(QStringLiteral("product_variant_types_table"));
  _table->setTitle(QStringLiteral("Variant types"));
  // Takes over the controller's current search, so a table built later, for example after a switch
  // from the phone layout, shows the text its rows were filtered by.
  if (_controller) _table->searchInput()->setText(_controller->variantTypesList().searchText);
  column->addWidget(_table);
  _rebuildDesktop();
  return box;
}

// Describes the whole table anew from the controller's list on each run; the table widget, its
// search field and the create button are kept.
void ProductVariantTypesTab::_rebuildDesktop() {
  if (!_table || !_controller) return;
  const bool manage = variantTypesCanManage();
  const ProductDetailsController* c = _controller;
  AppDataTableProps<ProductVariantType> props;
  {
    AppDataTableColumn<ProductVariantType> col;
    col.label = QStringLiteral("Type");
    col.width = 220;
    col.sortKey = QStringLiteral("name");
    col.cellBuilder = [](const ProductVariantType& t) { return DatatableCell::text(variantTypeNameText(t), 600); };
    props.columns << col;
  }
  {
    AppDataTableColumn<ProductVariantType> col;
    col.label = QStringLiteral("Options");
    col.width = 360;
    col.cellBuilder = [](const ProductVariantType& t) { return DatatableCell::text(t.getValuesDisplay()); };
    props.columns << col;
  }
  {
    AppDataTableColumn<ProductVariantType> col;
    col.label = QStringLiteral("Status");
    col.width = 130;
    col.sortKey = QStringLiteral("status");
    col.cellBuilder = [](const ProductVariantType& t) {
      // A missing or blank status is shown as "Draft"; the model itself is not changed.
      const QString status = t.status.value_or(QString()).trimmed();
      return DatatableCell::statusPill(status.isEmpty() ? QStringLiteral("Draft") : status);
    };
    props.columns << col;
  }
  if (manage) {
    QPointer<ProductVariantTypesTab> self(this);
    AppDataTableColumn<ProductVariantType> col;
    col.width = 56;
    col.alignRight = true;
    // The actions hold a copy of the row and a guarded pointer to the tab, so they stay valid when
    // the controller's list is replaced before the user clicks.
    col.cellBuilder = [self](const ProductVariantType& t) {
      DatatableRowAction edit{QStringLiteral("Edit"), [self, t] {
                                if (self) runDetached(self->_handleEdit(t), QStringLiteral("editing a variant type"));
                              }};
      DatatableRowAction remove{QStringLiteral("Delete"), [self, t] {
                                  if (self)
                                    runDetached(self->_handleDelete(t), QStringLiteral("deleting a variant type"));
                                }};
      return DatatableCell::rowActions({edit, remove});
    };
    props.columns << col;
  }
  const auto& list = c->variantTypesList();
  props.rows = list.items;
  props.listIdentity = c->variantTypesIdentity();
  props.cellContext = manage ? QStringLiteral("manage") : QStringLiteral("view");  // the actions column
  props.isLoading = list.loading;
  props.isLoadingMore = list.loadingMore;
  // More rows exist while the current page is below the last: page 2 of 3 gives true, page 3 of 3
  // false.
  props.hasMore = list.page < list.lastPage;
  props.pagination = c->variantTypesPagination();
  props.paginationPayload = c->variantTypesPaginationPayload();
  props.searchHint = QStringLiteral("Search variant types...");
  // Taken from the field rather than from the controller, whose search text may lag behind during
  // the typing delay.
  props.hasSearchText = !_table->searchInput()->text().isEmpty();
  props.searchDebounce = Milliseconds(400);
  // The rebuild refreshes `hasSearchText` right away, while the search itself waits for the timer.
  props.onSearchChanged = [this](const QString& text) {
    _scheduleRebuild();
    _onSearchChanged(text);
  };
  props.onSearchSubmitted = [this](const QString& text) { _onSearchSubmit(text); };
  props.onSearchCleared = [this] {
    _clearSearch();
    _scheduleRebuild();
  };
  props.onLoadMore = [this] {
    if (_controller) runDetached(_controller->loadMoreVariantTypes(), QStringLiteral("loading more variant types"));
  };
  props.onLimitChanged = [this](qint64 limit) {
    if (_controller)
      runDetached(_controller->changeVariantTypesLimit(limit), QStringLiteral("changing the variant types page size"));
  };
  props.onSort = [this](const QString& key, bool ascending) {
    if (_controller)
      runDetached(_controller->applyVariantTypesSort(key, ascending), QStringLiteral("sorting the variant types"));
  };
  props.sortBy = list.sortBy;
  props.sortAscending = list.sortAscending;
  // A load error takes the place of the usual empty text, so the table needs no separate error
  // view.
  props.emptyText = list.error.value_or(QStringLiteral("No variant types found."));
  if (manage) {
    // The button is created once and handed over again on later rebuilds. `_createButton` also
    // reads as null once the widget has been destroyed, in which case a new one is made.
    if (!_createButton) {
      _createButton = new PrimaryButton(QStringLiteral("Create Variant Type"), [this] { createVariantType(); });
      _createButton->setObjectName(QStringLiteral("create_variant_type_button"));
      _createButton->setLeadingIcon(AppIcon::add);
      _createButton->setButtonWidth(200);
      _createButton->setButtonHeight(40);
    }
    props.toolbarActions = {_createButton.data()};
  } else {
    // Without manage rights the pointer is dropped, so regaining them creates a new button.
    _createButton = nullptr;
  }
  _table->build(props);
}

QWidget* ProductVariantTypesTab::_buildPhone() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("product_variant_types_cards"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 88);
  column->setSpacing(0);
  scroll->setWidget(content);
  // Both signals are needed: the value changes when the user scrolls, the range when cards are
  // added or the view is resized. The second lets a further page load if the end is still near
  // without any scrolling.
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ProductVariantTypesTab::_onScroll);
  connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ProductVariantTypesTab::_onScroll);
  _phone = scroll;
  _phoneScroll = scroll;
  _phoneColumn = column;
  _phonePull = new PullToRefresh(scroll, PullToRefresh::calling(_controller.data(), [](ProductDetailsController* c) {
                                   return c->refreshTab(ProductDetailsController::variantTypesTab);
                                 }),
                                 QStringLiteral("refreshing the variant types"));
  // Must come after the members are set, as `_rebuildPhone` returns at once without
  // `_phoneColumn`.
  _rebuildPhone();
  return scroll;
}

// Empties the column and fills it with one of four states, tested in this order: first load,
// error, empty, cards.
void ProductVariantTypesTab::_rebuildPhone() {
  if (!_phoneColumn || !_controller) return;
  // `takeAt` hands over the layout item but not its widget, so each is released separately. The
  // widgets are hidden immediately because their deletion waits for the event loop.
  while (QLayoutItem* item = _phoneColumn->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  QWidget* content = _phoneColumn->parentWidget();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const auto& list = _controller->variantTypesList();
  // Pulling is off during the first load and while the error block, which has its own refresh
  // action, is showing. A reload with cards present leaves it on.
  if (_phonePull) _phonePull->setEnabled(!list.error && !(list.loading && list.items.isEmpty()));
  QPointer<ProductVariantTypesTab> self(this);
  auto refresh = [self] {
    if (self && self->_controller)
      runDetached(self->_controller->refreshTab(ProductDetailsController::variantTypesTab),
                  QStringLiteral("refreshing the variant types"));
  };
  // Tested before the error, so a retry with no rows shows skeletons instead of the old message.
  // If rows exist, they stay visible during a reload.
  if (list.loading && list.items.isEmpty()) {
    for (int i = 0; i < 3; ++i) {
      ProductVariantType sample;
      sample.status = QStringLiteral("Active");
      sample.variantType = VariantType{};
      sample.variantType->name = QStringLiteral("Variant type");
      ProductVariantValue v;
      v.value = QStringLiteral("Option one, option two");
      sample.values.push_back(v);
      // The sample goes through the real card builder so that the skeleton follows the card's
      // shape; with `canManage` false it has no menu.
      auto* skeleton = new SkeletonPlaceholder(_variantTypeCard(sample, false, false), content);
      skeleton->setObjectName(QStringLiteral("variant_type_skeleton"));
      _phoneColumn->addWidget(skeleton);
    }
    _phoneColumn->addStretch(1);
    return;
  }
  // An error wins over rows that are still in the list: the block replaces the cards.
  if (list.error) {
    auto* error = detailsErrorState(*list.error, secondary, refresh, content);
    error->setObjectName(QStringLiteral("variant_types_error"));
    _phoneColumn->addWidget(error);
    _phoneColumn->addStretch(1);
    return;
  }
  if (list.items.isEmpty()) {
    auto* empty = detailsCenteredEmptyList(QStringLiteral("No variant types found."), secondary, content);
    empty->setObjectName(QStringLiteral("variant_types_empty"));
    _phoneColumn->addWidget(empty, 1);
    return;
  }
  const bool manage = variantTypesCanManage();
  // One flag for the whole list: while a variant type is being saved, the menu entries of all
  // cards are disabled.
  const bool busy = _controller->isSavingVariantType();
  for (int i = 0; i < list.items.size(); ++i) {
    QWidget* card = _variantTypeCard(list.items.at(i), busy, manage);
    card->setParent(content);
    card->setObjectName(QStringLiteral("variant_type_card_%1").arg(i));
    _phoneColumn->addWidget(card);
  }
  // The row marks that another page exists, whether or not it is loading yet; `_onScroll` starts
  // the fetch as the user approaches it.
  if (list.page < list.lastPage) {
    auto* spinnerRow = new QWidget(content);
    spinnerRow->setObjectName(QStringLiteral("variant_types_more_spinner"));
    auto* row = new QHBoxLayout(spinnerRow);
    row->setContentsMargins(0, 16, 0, 16);
    row->addStretch(1);
    row->addWidget(new FieldSpinner(24, spinnerRow));
    row->addStretch(1);
    _phoneColumn->addWidget(spinnerRow);
  }
  _phoneColumn->addStretch(1);
}

// Returns a card without a parent, which the caller must adopt: the list sets one, the skeleton
// wraps it. `busy` matters only together with `canManage`.
QWidget* ProductVariantTypesTab::_variantTypeCard(const ProductVariantType& type, bool busy, bool canManage) {
  auto* inner = new QWidget();
  auto* row = new QHBoxLayout(inner);
  // The right margin shrinks from 14 to 4 when the menu button occupies that side.
  row->setContentsMargins(14, 12, canManage ? 4 : 14, 12);
  row->setSpacing(8);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(6);
  auto* first = new QHBoxLayout();
  first->setSpacing(8);
  auto* name = variantTypeText(variantTypeNameText(type), 15, 600, ColorsConfig::dynamicTextPrimary(), inner);
  name->setObjectName(QStringLiteral("variant_type_card_name"));
  first->addWidget(name, 1);
  const QString status = type.status.value_or(QString()).trimmed();
  first->addWidget(StatusPill::forLabel(status.isEmpty() ? QStringLiteral("Draft") : status, inner), 0,
                   Qt::AlignVCenter);
  texts->addLayout(first);
  auto* options = variantTypeText(type.getValuesDisplay(), 13, 400, ColorsConfig::dynamicTextSecondary(), inner);
  options->setObjectName(QStringLiteral("variant_type_card_options"));
  texts->addWidget(options);
  row->addLayout(texts, 1);
  if (canManage) {
    ActionDropdownOptions menuOptions;
    menuOptions.iconOnly = true;
    menuOptions.menuIcon = AppIcon::moreVertical;
    menuOptions.tooltip = QStringLiteral("Variant type actions");
    QPointer<ProductVariantTypesTab> self(this);
    auto* menu = new ActionDropdownButton(
        QStringLiteral("Action"),
        {ActionMenuItem{QStringLiteral("edit"), QStringLiteral("Edit"), AppIcon::edit, std::nullopt, !busy},
         ActionMenuItem{QStringLiteral("delete"), QStringLiteral("Delete"), AppIcon::deleteBin, QColor(0xFFE53935),
                        !busy}},
        [self, type](const QString& value) {
          if (!self) return;
          if (value == QStringLiteral("edit"))
            runDetached(self->_handleEdit(type), QStringLiteral("editing a variant type"));
          else if (value == QStringLiteral("delete"))
            runDetached(self->_handleDelete(type), QStringLiteral("deleting a variant type"));
        },
        ColorsConfig::dynamicTextSecondary(), menuOptions, inner);
    menu->setObjectName(QStringLiteral("variant_type_card_menu"));
    row->addWidget(menu, 0, Qt::AlignTop);
  }
  return new DetailsSurfaceCard(inner);
}

// The text argument is unused because the timer reads the field when it fires.
void ProductVariantTypesTab::_onSearchChanged(const QString&) {
  _searchTimer->start(timings().productsDesktopSearchDebounce);
}

void ProductVariantTypesTab::_onSearchSubmit(const QString& text) {
  // Enter searches at once; stopping the timer prevents a second search for the same text shortly
  // after.
  _searchTimer->stop();
  if (_controller)
    runDetached(_controller->searchVariantTypes(text.trimmed()), QStringLiteral("searching the variant types"));
}

void ProductVariantTypesTab::_clearSearch() {
  _searchTimer->stop();
  if (_table) _table->searchInput()->clear();
  if (_controller) runDetached(_controller->searchVariantTypes(QString()), QStringLiteral("searching the variant types"));
}

// Loads the next page near the end of the list. With a maximum of 1000, a value of 800 leaves 200
// and triggers the load, while 799 leaves 201 and does not.
void ProductVariantTypesTab::_onScroll() {
  if (!_phoneScroll || !_controller) return;
  QScrollBar* bar = _phoneScroll->verticalScrollBar();
  // A maximum of 0 means that there is nothing to scroll, so the distance to the end says nothing
  // yet.
  if (bar->maximum() <= 0) return;
  const auto& list = _controller->variantTypesList();
  // Scrolling emits many value changes; the loading flags keep them from starting further requests
  // while one is under way, and an error stops automatic loading.
  if (list.page >= list.lastPage || list.loading || list.loadingMore || list.error) return;
  if (bar->maximum() - bar->value() <= 200)
    runDetached(_controller->loadMoreVariantTypes(), QStringLiteral("loading more variant types"));
}

void ProductVariantTypesTab::createVariantType() {
  runDetached(_createVariantType(), QStringLiteral("attaching a variant type"));
}

QCoro::Task<void> ProductVariantTypesTab::_createVariantType() {
  QPointer<ProductVariantTypesTab> self{this};
  if (!_controller) co_return;
  const bool attached = co_await showAddProductVariantTypeSheet(this, _controller->productId());
  // The sheet may have been open for long, so the tab and the controller are both checked again. A
  // dismissed sheet leaves the search as it was.
  if (!self || !attached || !_controller) co_return;
  // The search is cleared so that an old filter cannot hide the new type. The timer is stopped
  // first, or a pending search could still fire during the reset.
  _searchTimer->stop();
  if (_table) _table->searchInput()->clear();
  _controller->resetVariantTypesSearchBinding(QString());
  co_await _controller->searchVariantTypes(QString());
  if (!self) co_return;
  rebuild();
}

QCoro::Task<void> ProductVariantTypesTab::_handleEdit(ProductVariantType type) {
  QPointer<ProductVariantTypesTab> self{this};
  QPointer<ProductDetailsController> controller = _controller;
  const Id id = type.id;
  // The callback holds the controller and the id, not the tab, so a save can still finish after
  // the tab is gone. An exception from the controller's task reaches the edit form's `_save`,
  // which logs it and keeps the sheet open.
  EditProductVariantTypeForm::SaveCallback save = [controller, id](QStringList options) {
    // Not a coroutine: hands back the controller's task.
    if (!controller) return variantTypesNoTask();
    return controller->updateVariantType(id, std::move(options));
  };
  co_await showEditProductVariantTypeSheet(this, save, type);
  if (!self) co_return;
}

// `type` is taken by value, so the coroutine keeps its own copy while the dialog is open and the
// list may be reloaded.
QCoro::Task<void> ProductVariantTypesTab::_handleDelete(ProductVariantType type) {
  QPointer<ProductVariantTypesTab> self{this};
  const bool confirmed = co_await showDeleteProductVariantTypeDialog(this);
  // Nothing is deleted unless the user confirmed and both the tab and the controller still exist.
  if (!self || !confirmed || !_controller) co_return;
  try {
    co_await _controller->deleteVariantType(type.id);
  } catch (...) {
    // The request has toasted the server's message.
    Debug::dLog(QStringLiteral("Deleting a variant type failed — ") + errorText(std::current_exception()));
  }
}

}  // namespace tavoro
