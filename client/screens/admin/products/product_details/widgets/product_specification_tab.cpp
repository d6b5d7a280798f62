/*
 * Shows a product's name/value attributes as a desktop card and a phone list, together with the
 * add, edit and delete dialogs. The controller holds the attributes and the loading, error and
 * saving flags; the views keep no copy of their own and read them afresh on each rebuild. Signals
 * from the controller and the auth state queue a rebuild, and a mode switch runs one directly.
 * User actions run as detached coroutines that wait for a dialog or a request, so code after a
 * wait checks weak pointers before touching the tab or the controller.
 */
#include "screens/admin/products/product_details/widgets/product_specification_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_details_screen.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_validatable.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

namespace tavoro {

namespace {

const QString kSpecsTitle = QStringLiteral("Product Specs");
const QString kSpecsSubtitle = QStringLiteral("Custom key-value attributes for this product.");
// Used by the editable grid, the read-only card and the phone list, so an empty product reads the
// same in all three.
const QString kSpecsEmpty = QStringLiteral("No specs yet.");

// Asked again on every rebuild rather than stored, so a role change takes effect with the next
// one. Without a registered AuthState the role is passed as nullopt and productsCanManage decides.
bool specsCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

// The trimmed text, "-" when absent or blank.
QString specText(const std::optional<QString>& text) {
  // For display only: " Red " becomes "Red", while an absent value, "" and "   " all become "-".
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// Follows the validator convention: a message means rejected, nullopt means accepted. Trimming is
// for the test alone, so "   " is refused while " Red " passes and keeps its spaces.
std::optional<QString> specRequired(const QString& text, const QString& message) {
  if (text.trimmed().isEmpty()) return message;
  return std::nullopt;
}

// For callbacks that must return a task even when the controller or tab behind them is gone.
// Awaiting it finishes without doing anything.
QCoro::Task<void> specsNoTask() { co_return; }

// The font and palette are copied, changed and set back, because a widget's own can't be altered
// in place. The size is in pixels, not points.
QLabel* specLabel(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent) {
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

// The three placeholder rows of the skeletons.
QWidget* specSkeletonRows(int labelWidth) {
  // Callers pass the name width of their real rows, 130 for the desktop card and 110 for the
  // phone, so the columns stay put when the data replaces the skeleton.
  std::vector<QWidget*> rows;
  for (int i = 0; i < 3; ++i) {
    LabeledDetailRowOptions options;
    options.labelWidth = labelWidth;
    rows.push_back(new LabeledDetailRow(QStringLiteral("Spec name"), QStringLiteral("Spec value"),
                                        ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary(),
                                        options));
  }
  return new LabeledDetailRows(rows);
}

// A function because the base class needs its options before the body of the ProductSpecForm
// constructor runs.
ResponsiveFormModalScaffoldOptions specFormOptions(const QString& title, const QString& intro,
                                                   const QString& submitLabel) {
  ResponsiveFormModalScaffoldOptions options;
  options.icon = AppIcon::formatListBulleted;
  options.title = title;
  options.subtitle = intro;
  options.submitLabel = submitLabel;
  options.cancelLabel = QStringLiteral("Cancel");
  return options;
}

}  // namespace

// ---- Forms -----------------------------------------------------------------------------------

ProductSpecForm::ProductSpecForm(const QString& title, const QString& intro, const QString& submitLabel)
    : ResponsiveFormModalScaffold(specFormOptions(title, intro, submitLabel)) {
  // Holds both fields and is built without a parent, then handed to the scaffold by setChild.
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  column->addWidget(new FieldLabel(QStringLiteral("Name"), true, body));
  _name = new FormInput(body);
  _name->setHint(QStringLiteral("Name"));
  _name->setSemanticsIdentifier(QStringLiteral("spec_name_field"));
  _name->setTextCapitalization(FormTextCapitalization::none);
  _name->setUnfocusOnTapOutside(true);
  _name->setValidator([](const QString& text) { return specRequired(text, QStringLiteral("Name is required")); });
  column->addWidget(_name);
  column->addSpacing(10);
  column->addWidget(new FieldLabel(QStringLiteral("Value"), true, body));
  _value = new FormInput(body);
  _value->setHint(QStringLiteral("Value"));
  _value->setSemanticsIdentifier(QStringLiteral("spec_value_field"));
  _value->setUnfocusOnTapOutside(true);
  _value->setValidator([](const QString& text) { return specRequired(text, QStringLiteral("Value is required")); });
  column->addWidget(_value);
  setChild(body);
  // The submit handler is a plain callback, so the coroutine is started detached. _save calls the
  // virtual submit, which is fine here because it runs only after the derived form is fully
  // constructed.
  setOnSubmit([this] { runDetached(_save(), QStringLiteral("saving a product attribute")); });
}

// A widget can get several show events in its life. The flag limits the automatic focus to the
// first, so a later one doesn't pull the cursor out of the field being typed in.
void ProductSpecForm::showEvent(QShowEvent* event) {
  ResponsiveFormModalScaffold::showEvent(event);
  if (_focused) return;
  _focused = true;
  // Focus is set from the event loop, once the current show handling has finished. The timer is
  // dropped if the form dies first, and the weak pointer covers the field itself.
  QPointer<FormInput> first = _name;
  QTimer::singleShot(0, this, [first] {
    if (first) first->editor()->setFocus(Qt::OtherFocusReason);
  });
}

// Validates, awaits the derived form's submit, then closes the route on success or unlocks the
// form on failure. The _saving flag makes a second submit during the request a no-op; it is set
// only after validation, so a rejected form can be submitted again.
QCoro::Task<void> ProductSpecForm::_save() {
  QPointer<ProductSpecForm> self{this};
  if (_saving) co_return;
  if (!validateForm(this)) {
    // Validation may have changed what the form shows, so the surrounding route, if there is one,
    // is laid out again.
    if (OverlayRoute* route = OverlayRoute::of(this)) route->relayout();
    co_return;
  }
  _saving = true;
  setBusy(true);
  // Carries the outcome out of the try block, so that the check for a destroyed form comes before
  // either path touches a member.
  bool saved = false;
  try {
    co_await submit(_name->text(), _value->text());
    saved = true;
  } catch (...) {
    // The request's error toast has shown; the form keeps what was typed.
    Debug::dLog(QStringLiteral("Saving a product attribute failed — ") + errorText(std::current_exception()));
  }
  // The form can be destroyed while the request is running. From here on members are used, so this
  // check must stay first.
  if (!self) co_return;
  // The true given here becomes the sheet's result, which is how showAddProductSpecSheet learns
  // that a row was saved. If no route was closed, control falls through and the form is unlocked
  // like after a failure.
  if (saved && closeRouteOf(this, true)) co_return;
  _saving = false;
  setBusy(false);
}

AddProductSpecForm::AddProductSpecForm(Id productId, QWidget* parent)
    : ProductSpecForm(QStringLiteral("Add Spec"), QStringLiteral("Add a custom key-value attribute for this product."),
                      QStringLiteral("Add")),
      _productId(std::move(productId)) {
  setObjectName(QStringLiteral("add_product_spec_form"));
  // The base constructor is given no parent, so one is set here when the caller has it; the sheet
  // builders pass none.
  if (parent) setParent(parent);
}

// Name and value are taken by value so that they live in the coroutine frame across the wait. The
// request goes through a static controller method, so the form needs only the product id and no
// controller instance.
QCoro::Task<void> AddProductSpecForm::submit(QString name, QString value) {
  co_await ProductDetailsController::addSpecRow(QPointer<QObject>(this), _productId, std::move(name), std::move(value));
}

EditProductSpecForm::EditProductSpecForm(SaveCallback save, const ProductMetadata& attribute, QWidget* parent)
    : ProductSpecForm(QStringLiteral("Edit Spec"), QStringLiteral("Rename this attribute or change what it holds."),
                      QStringLiteral("Save")),
      _saveCallback(std::move(save)) {
  setObjectName(QStringLiteral("edit_product_spec_form"));
  // An absent name or value starts as an empty field, which the validators then require to be
  // filled before saving.
  nameInput()->setText(attribute.name.value_or(QString()));
  valueInput()->setText(attribute.value.value_or(QString()));
  if (parent) setParent(parent);
}

QCoro::Task<void> EditProductSpecForm::submit(QString name, QString value) {
  // Copied into the coroutine frame so that the callable stays alive if the form is destroyed
  // while the save is running.
  SaveCallback save = _saveCallback;
  // Surrounding spaces are removed before saving, so " Red " is handed on as "Red". With an empty
  // callback there is nothing to wait for.
  if (save) co_await save(name.trimmed(), value.trimmed());
}

namespace {

// Turns the sheet's optional result into a plain answer: true only if the form closed itself after
// a save, false when it was dismissed without a result. The task is a by-value parameter, so the
// frame owns it while waiting.
QCoro::Task<bool> specSheetAnswer(QCoro::Task<std::optional<bool>> shown) {
  const std::optional<bool> result = co_await std::move(shown);
  co_return result.value_or(false);
}

// Drops the result, since the save callback has already done the work by the time the edit form
// closes.
QCoro::Task<void> specSheetClosed(QCoro::Task<std::optional<bool>> shown) { co_await std::move(shown); }

}  // namespace

// Not coroutines: the builders' captures stay out of coroutine frames.
QCoro::Task<bool> showAddProductSpecSheet(QWidget* context, Id productId) {
  return specSheetAnswer(
      ResponsiveFormModal::show<bool>(context, [productId] { return new AddProductSpecForm(productId); }));
}

// The builder captures copies of the callback and the attribute, so the form can be filled in even
// if the list it came from has been replaced.
QCoro::Task<void> showEditProductSpecDialog(QWidget* context, EditProductSpecForm::SaveCallback save,
                                            ProductMetadata attribute) {
  return specSheetClosed(
      ResponsiveFormModal::show<bool>(context, [save, attribute] { return new EditProductSpecForm(save, attribute); }));
}

QCoro::Task<bool> showDeleteProductSpecDialog(QWidget* context) {
  std::optional<bool> confirmed = co_await showWarningDialog(
      context, QStringLiteral("Delete Spec"),
      QStringLiteral("This specification will be removed from the product. This action cannot be undone."));
  // Closing the warning without an answer counts as no, so nothing is deleted without an explicit
  // confirmation.
  co_return confirmed.value_or(false);
}

// ---- The tab ---------------------------------------------------------------------------------

ProductSpecificationTab::ProductSpecificationTab(ProductDetailsController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("product_specification_tab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The host gets one builder per mode. Each builder stores the widgets it makes in members, which
  // the matching rebuild method later updates.
  _host = new ResponsiveHost([this] { return _buildPhone(); }, [this] { return _buildDesktop(); }, this);
  column->addWidget(_host);
  // Without a controller the tab still exists, but nothing is connected and both rebuild methods
  // return at once.
  if (_controller) {
    connect(_controller, &ProductDetailsController::specsChanged, this, &ProductSpecificationTab::_scheduleRebuild);
    connect(_controller, &ProductDetailsController::stateChanged, this, &ProductSpecificationTab::_scheduleRebuild);
  }
  // Manager rights decide between editable and read-only content, so a login or role change has to
  // rebuild too.
  if (auto* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &ProductSpecificationTab::_scheduleRebuild);
  connect(_host, &ResponsiveHost::modeChanged, this, &ProductSpecificationTab::rebuild);
}

ProductSpecificationTab::~ProductSpecificationTab() = default;

// Merges bursts of signals: specsChanged followed directly by stateChanged sets the flag once and
// leads to one rebuild. The call is queued on this object, so Qt discards it if the tab is
// destroyed first.
void ProductSpecificationTab::_scheduleRebuild() {
  if (_rebuildQueued) return;
  _rebuildQueued = true;
  QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

void ProductSpecificationTab::rebuild() {
  // Cleared before the work starts, so that a signal arriving during the rebuild queues another
  // one instead of being lost.
  _rebuildQueued = false;
  if (_desktop) _rebuildDesktop();
  if (_phone) _rebuildPhone();
}

// The retry action of both error views. It reloads through the same controller call as the phone's
// pull gesture.
void ProductSpecificationTab::_refresh() {
  if (_controller)
    runDetached(_controller->refreshTab(ProductDetailsController::specificationTab),
                QStringLiteral("refreshing the attribute rows"));
}

// Builds the parts that last: a stack with the skeleton and the card as permanent pages. The error
// page is added later, when needed, and _rebuildDesktop picks the page and fills the card.
QWidget* ProductSpecificationTab::_buildDesktop() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("product_specification_desktop"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* outer = new QVBoxLayout(content);
  outer->setContentsMargins(16, 16, 16, 16);
  auto* stackHolder = new QWidget(content);
  _desktopStack = new QStackedLayout(stackHolder);
  outer->addWidget(stackHolder);
  // Takes up the spare height, so a short card stays at the top instead of being stretched.
  outer->addStretch(1);
  scroll->setWidget(content);

  SectionCardOptions skeletonOptions;
  skeletonOptions.title = kSpecsTitle;
  _desktopSkeleton = new SkeletonPlaceholder(new SectionCard(specSkeletonRows(130), skeletonOptions));
  _desktopSkeleton->setObjectName(QStringLiteral("spec_skeleton"));
  _desktopStack->addWidget(_desktopSkeleton);

  // Created hidden in effect only through _rebuildDesktop, which shows or hides it by the
  // controller's saving flag. It sits in the card's title area as its trailing widget.
  _saving = new QWidget();
  _saving->setObjectName(QStringLiteral("spec_saving"));
  auto* savingRow = new QHBoxLayout(_saving);
  savingRow->setContentsMargins(0, 0, 0, 0);
  savingRow->setSpacing(6);
  savingRow->addWidget(new FieldSpinner(14, _saving));
  savingRow->addWidget(specLabel(QStringLiteral("Saving..."), 12, 500, ColorsConfig::dynamicPrimary(), _saving));
  auto* body = new QWidget();
  _cardBody = new QVBoxLayout(body);
  _cardBody->setContentsMargins(0, 0, 0, 0);
  SectionCardOptions cardOptions;
  cardOptions.title = kSpecsTitle;
  cardOptions.trailing = _saving;
  _card = new SectionCard(body, cardOptions);
  _card->setObjectName(QStringLiteral("spec_card"));
  _desktopStack->addWidget(_card);
  // Must be set before the call below, because _rebuildDesktop returns at once while _desktop is
  // null.
  _desktop = scroll;
  _rebuildDesktop();
  return scroll;
}

// Skeleton and error appear only when there are no rows to show. With three rows loaded, a refresh
// or a failed reload leaves the table in place; with none, loading is tested first, so a retry
// shows the skeleton rather than the previous error.
void ProductSpecificationTab::_rebuildDesktop() {
  if (!_desktop || !_controller) return;
  const ProductDetailsController* c = _controller;
  const QList<ProductMetadata>& specs = c->specs();
  if (c->isSpecLoading() && specs.isEmpty()) {
    _desktopStack->setCurrentWidget(_desktopSkeleton);
    return;
  }
  if (c->specError() && specs.isEmpty()) {
    // The error page is made anew each time because its message may have changed. Deleting the old
    // widget also takes it out of the stack.
    if (_desktopError) _desktopError->deleteLater();
    _desktopError = detailsErrorState(*c->specError(), ColorsConfig::dynamicTextSecondary(), [this] { _refresh(); });
    _desktopError->setObjectName(QStringLiteral("spec_error"));
    _desktopStack->addWidget(_desktopError);
    _desktopStack->setCurrentWidget(_desktopError);
    return;
  }
  _desktopStack->setCurrentWidget(_card);
  _saving->setVisible(c->isSavingSpec());
  const bool manage = specsCanManage();
  // The card body holds either the grid or the read-only widget, and each branch removes the
  // other's, which matters when the role changes while the tab is open. The grid is kept across
  // rebuilds and only given a new table.
  if (manage) {
    if (_readOnly) {
      _readOnly->deleteLater();
      _readOnly = nullptr;
    }
    if (!_grid) {
      _grid = new EditableTable();
      _grid->setObjectName(QStringLiteral("spec_grid"));
      _cardBody->addWidget(_grid);
    }
    // The table keeps these callbacks beyond this call, so they hold weak pointers and fall back
    // to an empty task once the target is gone.
    QPointer<ProductDetailsController> controller = _controller;
    QPointer<ProductSpecificationTab> self(this);
    EditableTableConfig<ProductMetadata> config;
    config.rows = specs;
    // Identifies a row by its id where it has one, otherwise by its name: an attribute without an
    // id named "Color" gets the key "Color".
    config.rowKey = [](const ProductMetadata& attribute) {
      if (!attribute.id.isNone() && !attribute.id.toText().isEmpty()) return attribute.id.toText();
      return attribute.name.value_or(QString());
    };
    EditableTableColumn<ProductMetadata> name;
    name.header = QStringLiteral("Name");
    name.valueOf = [](const ProductMetadata& attribute) { return attribute.name.value_or(QString()); };
    name.width = 180;
    name.minWidth = 80;
    name.hint = QStringLiteral("Enter name");
    name.addHint = QStringLiteral("Add name");
    name.validator = [](const QString& text) { return specRequired(text, QStringLiteral("Name is required")); };
    // updateSpec takes the whole pair, so the untouched half is sent along. Renaming Color/Red to
    // "Shade" sends the id, "Shade" and "Red".
    name.onCommit = [controller](ProductMetadata attribute, QString text) {
      // Not a coroutine: hands back the controller's task.
      if (!controller) return specsNoTask();
      return controller->updateSpec(attribute.id, std::move(text), attribute.value.value_or(QString()));
    };
    EditableTableColumn<ProductMetadata> value;
    value.header = QStringLiteral("Value");
    value.valueOf = [](const ProductMetadata& attribute) { return attribute.value.value_or(QString()); };
    value.minWidth = 80;
    value.hint = QStringLiteral("Enter value");
    value.addHint = QStringLiteral("Add value");
    value.validator = [](const QString& text) { return specRequired(text, QStringLiteral("Value is required")); };
    // The mirror case: the new value goes out with the row's existing name.
    value.onCommit = [controller](ProductMetadata attribute, QString text) {
      if (!controller) return specsNoTask();
      return controller->updateSpec(attribute.id, attribute.name.value_or(QString()), std::move(text));
    };
    // The order matters beyond the display: onAddRow below reads the new row's texts by position,
    // name at 0 and value at 1.
    config.columns.push_back(std::move(name));
    config.columns.push_back(std::move(value));
    // Goes through the tab instead of straight to the controller, because _deleteFlow first asks
    // for confirmation and needs a widget to show the dialog on.
    config.onDelete = [self](ProductMetadata attribute) {
      if (!self) return specsNoTask();
      return self->_deleteFlow(std::move(attribute));
    };
    config.onAddRow = [controller](QStringList texts) {
      if (!controller) return specsNoTask();
      // QStringList::value gives an empty string for a missing index, so a short list can't cause
      // an out-of-range access.
      return controller->createSpec(texts.value(0), texts.value(1));
    };
    config.addLabel = QStringLiteral("Add an item");
    config.editable = true;
    config.emptyText = kSpecsEmpty;
    config.resizableColumns = true;
    _grid->setTable(std::move(config));
    return;
  }
  if (_grid) {
    _grid->deleteLater();
    _grid = nullptr;
  }
  // Unlike the grid, the read-only content is replaced on each rebuild.
  if (_readOnly) _readOnly->deleteLater();
  if (specs.isEmpty()) {
    auto* empty = specLabel(kSpecsEmpty, 13, 400, ColorsConfig::dynamicTextSecondary(), nullptr);
    QFont font = empty->font();
    font.setItalic(true);
    empty->setFont(font);
    empty->setContentsMargins(16, 12, 16, 12);
    // Kept in the same member as the rows, so the next rebuild removes the empty text the same
    // way.
    _readOnly = empty;
  } else {
    std::vector<QWidget*> rows;
    for (const ProductMetadata& attribute : specs) {
      LabeledDetailRowOptions options;
      options.labelWidth = 130;
      rows.push_back(new LabeledDetailRow(specText(attribute.name), specText(attribute.value), ColorsConfig::dynamicTextPrimary(),
                                          ColorsConfig::dynamicTextSecondary(), options));
    }
    _readOnly = new LabeledDetailRows(rows);
  }
  _readOnly->setObjectName(QStringLiteral("spec_read_only_rows"));
  _cardBody->addWidget(_readOnly);
}

QWidget* ProductSpecificationTab::_buildPhone() {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("product_specification_phone"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  _phoneColumn = new QVBoxLayout(content);
  _phoneColumn->setContentsMargins(0, 0, 0, 0);
  _phoneColumn->setSpacing(0);
  scroll->setWidget(content);
  _phone = scroll;
  // The pull is created before the first _rebuildPhone, which switches it on or off to suit the
  // state.
  _phonePull = new PullToRefresh(scroll, PullToRefresh::calling(_controller.data(), [](ProductDetailsController* c) {
                                   return c->refreshTab(ProductDetailsController::specificationTab);
                                 }),
                                 QStringLiteral("refreshing the attribute rows"));
  _rebuildPhone();
  return scroll;
}

// Clears the column and builds one of four states: skeleton, error, empty text or rows. Nothing is
// reused between rebuilds, so no widget in the column may be held on to across one.
void ProductSpecificationTab::_rebuildPhone() {
  if (!_phoneColumn || !_controller) return;
  // takeAt returns null once the layout is empty, which ends the loop. It hands over the item but
  // not the widget, so both are disposed of; stretches and spacers have no widget.
  while (QLayoutItem* item = _phoneColumn->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // deleteLater leaves the widget alive until control returns to the event loop, so it is
      // hidden now to keep it from showing over the new content.
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  QWidget* content = _phoneColumn->parentWidget();
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const ProductDetailsController* c = _controller;
  const QList<ProductMetadata>& specs = c->specs();
  // Pulling is off during a first load and in the error state, which has its own retry. It stays
  // on for an empty list and during a reload with rows on screen.
  if (_phonePull) _phonePull->setEnabled(!c->specError() && !(c->isSpecLoading() && specs.isEmpty()));
  if (c->isSpecLoading() && specs.isEmpty()) {
    auto* skeleton = new SkeletonPlaceholder(
        new DetailsSection(kSpecsTitle, kSpecsSubtitle, new DetailsSurfaceCard(specSkeletonRows(110)), primary, secondary),
        content);
    skeleton->setObjectName(QStringLiteral("spec_skeleton"));
    _phoneColumn->addWidget(skeleton);
    _phoneColumn->addStretch(1);
    return;
  }
  // Here an error replaces rows that are already loaded, whereas the desktop view keeps showing
  // them.
  if (c->specError()) {
    QWidget* error = detailsErrorState(*c->specError(), secondary, [this] { _refresh(); }, content);
    error->setObjectName(QStringLiteral("spec_error"));
    _phoneColumn->addWidget(error);
    _phoneColumn->addStretch(1);
    return;
  }
  if (specs.isEmpty()) {
    QWidget* empty = detailsCenteredEmptyList(kSpecsEmpty, secondary, content);
    empty->setObjectName(QStringLiteral("spec_empty"));
    // The stretch factor gives the empty text the full height, so no trailing stretch is added as
    // in the other states.
    _phoneColumn->addWidget(empty, 1);
    return;
  }
  const bool manage = specsCanManage();
  auto* list = new QWidget();
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (int i = 0; i < specs.size(); ++i) {
    // Lines go between rows only: three rows get two lines, a single row none.
    if (i > 0) {
      auto* line = new QFrame(list);
      line->setFrameShape(QFrame::HLine);
      line->setFixedHeight(1);
      line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,0.25); background: rgba(128,128,128,0.25);"));
      rows->addWidget(line);
    }
    QWidget* row = _phoneRow(specs.at(i), c->isSavingSpec(), manage, list);
    row->setObjectName(QStringLiteral("spec_row_%1").arg(i));
    rows->addWidget(row);
  }
  auto* section = new DetailsSection(kSpecsTitle, kSpecsSubtitle, new DetailsSurfaceCard(list), primary, secondary,
                                     content);
  section->setObjectName(QStringLiteral("spec_section"));
  _phoneColumn->addWidget(section);
  _phoneColumn->addSpacing(88);
  _phoneColumn->addStretch(1);
}

// Builds one row from a copy of the attribute's texts. Managers also get a menu, and the right
// margin then drops from 14 to 4 because the button stands at the edge.
QWidget* ProductSpecificationTab::_phoneRow(const ProductMetadata& attribute, bool saving, bool canManage,
                                            QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(14, 10, canManage ? 4 : 14, 10);
  line->setSpacing(10);
  auto* name = specLabel(specText(attribute.name), 13, 500, ColorsConfig::dynamicTextSecondary(), row);
  name->setObjectName(QStringLiteral("spec_row_name"));
  // A fixed width lines up the values of all rows, and a long name wraps instead of pushing its
  // value aside.
  name->setFixedWidth(110);
  line->addWidget(name, 0, Qt::AlignTop);
  auto* value = specLabel(specText(attribute.value), 14, 400, ColorsConfig::dynamicTextPrimary(), row);
  value->setObjectName(QStringLiteral("spec_row_value"));
  line->addWidget(value, 1);
  if (canManage) {
    ActionDropdownOptions options;
    options.iconOnly = true;
    options.menuIcon = AppIcon::moreVertical;
    options.tooltip = QStringLiteral("Spec actions");
    QPointer<ProductSpecificationTab> self(this);
    // The ids "edit" and "delete" are what the callback compares against, so both places must
    // change together. Both entries are disabled while a save is running.
    auto* menu = new ActionDropdownButton(
        QStringLiteral("Action"),
        {ActionMenuItem{QStringLiteral("edit"), QStringLiteral("Edit"), AppIcon::edit, std::nullopt, !saving},
         ActionMenuItem{QStringLiteral("delete"), QStringLiteral("Delete"), AppIcon::deleteBin, QColor(0xFFE53935),
                        !saving}},
        [self, attribute](const QString& choice) {
          // The menu may outlast the tab, hence the weak pointer. The attribute is captured by
          // value, so the action doesn't depend on the list it was read from.
          if (!self) return;
          if (choice == QStringLiteral("edit"))
            runDetached(self->_editSpec(attribute), QStringLiteral("editing a product attribute"));
          else if (choice == QStringLiteral("delete"))
            runDetached(self->_deleteFlow(attribute), QStringLiteral("deleting a product attribute"));
        },
        ColorsConfig::dynamicTextSecondary(), options, row);
    menu->setObjectName(QStringLiteral("spec_row_menu"));
    line->addWidget(menu, 0, Qt::AlignTop);
  }
  return row;
}

void ProductSpecificationTab::addSpec() { runDetached(_addSpec(), QStringLiteral("adding a product attribute")); }

QCoro::Task<void> ProductSpecificationTab::_addSpec() {
  QPointer<ProductSpecificationTab> self{this};
  if (!_controller) co_return;
  // The form posts the new row through a static method that involves no controller instance, so
  // the list has to be reloaded afterwards.
  const bool created = co_await showAddProductSpecSheet(this, _controller->productId());
  // The sheet can stay open for long, so the tab and controller are checked again. A cancelled
  // sheet causes no request.
  if (!self || !created || !_controller) co_return;
  co_await _controller->refreshTab(ProductDetailsController::specificationTab);
}

QCoro::Task<void> ProductSpecificationTab::_editSpec(ProductMetadata attribute) {
  QPointer<ProductSpecificationTab> self{this};
  QPointer<ProductDetailsController> controller = _controller;
  const Id id = attribute.id;
  // Captures the id and a weak controller but not the tab, so a save started from the dialog
  // doesn't depend on the tab still being there.
  EditProductSpecForm::SaveCallback save = [controller, id](QString name, QString value) {
    // Not a coroutine: hands back the controller's task.
    if (!controller) return specsNoTask();
    return controller->updateSpec(id, std::move(name), std::move(value));
  };
  co_await showEditProductSpecDialog(this, save, attribute);
  if (!self) co_return;
}

// Shared by the desktop grid and the phone menu. The attribute is taken by value because a rebuild
// may remove its row while the dialog is open.
QCoro::Task<void> ProductSpecificationTab::_deleteFlow(ProductMetadata attribute) {
  QPointer<ProductSpecificationTab> self{this};
  const bool confirmed = co_await showDeleteProductSpecDialog(this);
  // Tab, answer and controller are all checked after the wait, since either object may have been
  // destroyed while the dialog was up.
  if (!self || !confirmed || !_controller) co_return;
  co_await _controller->deleteSpec(attribute.id);
}

}  // namespace tavoro
