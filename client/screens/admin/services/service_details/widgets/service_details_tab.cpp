/*
 * Shows one service as a scrolled column of cards that follows the state of a controller it does
 * not own. Each `stateChanged` runs `sync`, which picks one of four views: skeleton, error, empty
 * or service. Changing the view replaces the whole content, but an editor's service view stays in
 * place and only gets new parameters, so text being typed survives. Edits leave as tasks of the
 * controller, and the fields take new values when it next signals. The member pointers refer to
 * widgets inside the current view, so they are cleared before that view is replaced. In the wide
 * form an image card stands beside or above the cards, depending on the viewport's width.
 */
#include "screens/admin/services/service_details/widgets/service_details_tab.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScrollArea>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/services_rules.h"
#include "shared/helpers/checkout_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/price_input_rules.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/zoomable_image_viewer.h"

namespace tavoro {

namespace {

constexpr int kServiceTabEditLabelWidth = 130;
constexpr int kServiceTabReadLabelWidth = 110;
constexpr int kServiceTabCameraSide = 40;
constexpr int kServiceTabCameraInset = 12;

const QString kServiceTabNoDescription = QStringLiteral("No description provided.");

// Sample values that give the skeleton rows something to outline. It sets no price or dates, so
// those parts take their usual path for missing values.
Product serviceTabPlaceholder() {
  Product service;
  service.code = QStringLiteral("SRV-000");
  service.name = QStringLiteral("Loading service");
  service.status = QStringLiteral("Active");
  return service;
}

// An empty result makes the price editor show its "Set price" text instead of a number.
QString serviceTabPriceText(const Product& service) {
  // Every decimal the stored price holds, so an edit never rounds it.
  return service.minPrice ? checkout_rules::priceText(*service.minPrice) : QString();
}

// Blank tags are dropped and the others are joined as stored: "hair", " " and "spa" become "hair,
// spa". The same text is what the tags editor opens with.
QString serviceTabTagsText(const Product& service) {
  QStringList shown;
  for (const QString& tag : service.tags.value_or(QStringList{}))
    if (!tag.trimmed().isEmpty()) shown << tag;
  return shown.join(QStringLiteral(", "));
}

QString serviceTabCategoryName(const Product& service) {
  return service.category ? service.category->name.value_or(QString()) : QString();
}

// The service's category as a picker option (none without an id).
std::optional<ServiceCategoryOption> serviceTabCategoryOption(const Product& service) {
  // The id of the embedded category wins over the service's own `categoryId`. When only the latter
  // is set, the option has an id but no name, which is still enough to mark the current choice.
  ServiceCategoryOption option;
  if (service.category && service.category->id) option.id = *service.category->id;
  else if (!service.categoryId.isNone()) option.id = service.categoryId.toJson();
  else return std::nullopt;
  option.name = service.category ? service.category->name : std::nullopt;
  return option;
}

// Either module is enough for the membership row to appear.
bool serviceTabHasMembershipModule() {
  return PackageModuleHelper::hasStoreModule(QStringLiteral("membership_plans")) ||
         PackageModuleHelper::hasStoreModule(QStringLiteral("subscriptions"));
}

// The colour is read on each call rather than stored, so parameters built later pick up the colour
// in force at that time.
EditInPlaceTextStyle serviceTabValueStyle() {
  return EditInPlaceTextStyle{kitFont(13, QFont::DemiBold), ColorsConfig::dynamicTextPrimary()};
}

EditInPlaceTextStyle serviceTabEmptyStyle() {
  QFont font = kitFont(13, QFont::Medium);
  font.setItalic(true);
  return EditInPlaceTextStyle{font, ColorsConfig::dynamicTextSecondary()};
}

// One text editor's parameters: the house styles, the state and the save action.
EditInPlaceDialogFieldParams serviceTabTextParams(const QString& title, const QString& value, bool enabled,
                                                  EditInPlaceSave<QString> onSave) {
  EditInPlaceDialogFieldParams params;
  params.title = title;
  params.value = value;
  params.enabled = enabled;
  params.onSave = std::move(onSave);
  params.valueStyle = serviceTabValueStyle();
  params.emptyValueStyle = serviceTabEmptyStyle();
  return params;
}

// Builds a validator that answers `message` for empty or whitespace-only text and nothing for
// acceptable text. The message is captured by value because the validator outlives this call.
std::function<std::optional<QString>(const QString&)> serviceTabRequired(const QString& message) {
  return [message](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return message;
    return std::nullopt;
  };
}

// A task that fails with `message`: the editor stays open and shows it.
QCoro::Task<void> serviceTabRefused(QString message) {
  // The `co_return` below is never reached, but it makes this function a coroutine. The exception
  // is therefore kept in the task and raised where the task is awaited; without it, the throw
  // would escape from the call itself, before the editor had a task to await.
  throw std::runtime_error(message.toStdString());
  co_return;
}

// Saves {key: the trimmed text} through the controller.
EditInPlaceSave<QString> serviceTabFieldSave(QPointer<ServiceDetailsController> ctrl, const char* key) {
  // The key is copied into the closure, so the save action does not depend on how long the
  // caller's pointer stays valid.
  const std::string name = key;
  // This lambda is not a coroutine itself: it hands back a task made elsewhere. Its captures are
  // therefore not needed once it has returned, even if the editor replaces its parameters while
  // the save is running.
  return [ctrl, name](QString text) -> QCoro::Task<void> {
    if (!ctrl) return serviceTabRefused(ServiceDetailsController::kNotFound);
    Json changes = Json::object();
    // With the key "name", the text "  Haircut " is sent as {"name": "Haircut"}. Text that is
    // blank becomes an empty string, so fields that must not be empty need a validator in front.
    changes[name] = text.trimmed().toStdString();
    return ctrl->patchField(std::move(changes));
  };
}

// The code may not be blank: the validator stops it before the save action, which would otherwise
// send an empty string.
EditInPlaceDialogFieldParams serviceTabCodeParams(QPointer<ServiceDetailsController> ctrl, const Product& s, bool enabled) {
  EditInPlaceDialogFieldParams params = serviceTabTextParams(QStringLiteral("Edit Code"), s.code.value_or(QString()),
                                                             enabled, serviceTabFieldSave(ctrl, "code"));
  params.validator = serviceTabRequired(QStringLiteral("Code is required"));
  return params;
}

EditInPlaceDialogFieldParams serviceTabNameParams(QPointer<ServiceDetailsController> ctrl, const Product& s, bool enabled) {
  EditInPlaceDialogFieldParams params = serviceTabTextParams(QStringLiteral("Edit Name"), s.name.value_or(QString()),
                                                             enabled, serviceTabFieldSave(ctrl, "name"));
  params.validator = serviceTabRequired(QStringLiteral("Name is required"));
  return params;
}

EditInPlaceDialogFieldParams serviceTabPriceParams(QPointer<ServiceDetailsController> ctrl, const Product& s, bool enabled) {
  auto save = [ctrl](QString text) -> QCoro::Task<void> {
    // The validator has passed it; a refused text is never sent in another form.
    const std::optional<QString> error = validatePriceInput(text);
    // The reason for the refusal travels as a failed task, the same way as an error from the
    // controller.
    if (error) return serviceTabRefused(*error);
    if (!ctrl) return serviceTabRefused(ServiceDetailsController::kNotFound);
    return ctrl->patchPrice(text.trimmed().toDouble());
  };
  // The price can be edited only when the service has a variant id, whatever the general `enabled`
  // flag says. Without one the field stays locked but still shows the price.
  EditInPlaceDialogFieldParams params =
      serviceTabTextParams(QStringLiteral("Edit Price"), serviceTabPriceText(s), enabled && !s.variantId.isNone(), save);
  params.emptyDisplayText = QStringLiteral("Set price");
  params.inputType = EditInPlaceKeyboard::number;
  // The same function checks the text while it is edited and again on saving, so both apply one
  // rule.
  params.validator = &validatePriceInput;
  return params;
}

EditInPlaceDialogFieldParams serviceTabTagsParams(QPointer<ServiceDetailsController> ctrl, const Product& s, bool enabled) {
  // The text goes on as typed, commas included; turning it into separate tags is left to
  // `patchTags`.
  auto save = [ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl) return serviceTabRefused(ServiceDetailsController::kNotFound);
    return ctrl->patchTags(std::move(text));
  };
  EditInPlaceDialogFieldParams params =
      serviceTabTextParams(QStringLiteral("Edit Tags"), serviceTabTagsText(s), enabled, save);
  params.emptyDisplayText = QStringLiteral("Add tags");
  params.placeholder = QStringLiteral("Separate tags with commas");
  return params;
}

EditInPlaceDialogFieldParams serviceTabDescriptionParams(QPointer<ServiceDetailsController> ctrl, const Product& s,
                                                         bool enabled) {
  // There is no validator here, so a description may be emptied, which sends an empty string and
  // brings the "no description" text back.
  EditInPlaceDialogFieldParams params =
      serviceTabTextParams(QStringLiteral("Edit Description"), s.description.value_or(QString()), enabled,
                           serviceTabFieldSave(ctrl, "description"));
  params.emptyDisplayText = kServiceTabNoDescription;
  params.minLines = 3;
  params.maxLines = 6;
  return params;
}

EditInPlaceSearchPickerFieldParams<ServiceCategoryOption> serviceTabCategoryParams(
    QPointer<ServiceDetailsController> ctrl, const Product& s, bool enabled) {
  EditInPlaceSearchPickerFieldParams<ServiceCategoryOption> params;
  params.valueText = serviceTabCategoryName(s);
  params.title = QStringLiteral("Select Category");
  params.placeholder = QStringLiteral("Select category");
  params.search = [ctrl](QString keyword) -> QCoro::Task<QList<ServiceCategoryOption>> {
    // When the controller has gone, the search answers an empty list instead of failing. The inner
    // lambda captures nothing, so its coroutine does not suffer from the temporary closure dying
    // at the end of this statement.
    if (!ctrl) return []() -> QCoro::Task<QList<ServiceCategoryOption>> { co_return {}; }();
    return ctrl->searchCategories(std::move(keyword));
  };
  params.labelOf = [](const ServiceCategoryOption& option) { return option.displayLabel(); };
  // The current category is passed along as an option, so the picker can tell which entry is
  // already chosen; there is none when the service has no category id.
  params.selected = serviceTabCategoryOption(s);
  params.onSave = [ctrl](ServiceCategoryOption option) -> QCoro::Task<void> {
    if (!ctrl) return serviceTabRefused(ServiceDetailsController::kNotFound);
    return ctrl->patchCategory(std::move(option));
  };
  params.enabled = enabled;
  params.valueStyle = serviceTabValueStyle();
  params.emptyValueStyle = serviceTabEmptyStyle();
  return params;
}

// One read-only line in the style shared by the reader's rows, the membership row and the
// timestamps. The value is set in the same bold weight as the editors' values.
LabeledDetailRow* serviceTabReadRow(const QString& label, const QString& value, const QString& objectName) {
  LabeledDetailRowOptions options;
  options.labelWidth = kServiceTabReadLabelWidth;
  auto* row = new LabeledDetailRow(label, value, ColorsConfig::dynamicTextPrimary(),
                                   ColorsConfig::dynamicTextSecondary(), options);
  row->valueView()->setFont(kitFont(13, QFont::DemiBold));
  row->setObjectName(objectName);
  return row;
}

// `trailing` is the widget at the end of the title line; the basic card uses it for the status
// pill, the others leave it out.
SectionCard* serviceTabCard(const QString& title, QWidget* body, const QString& objectName, QWidget* trailing = nullptr) {
  SectionCardOptions options;
  options.title = title;
  options.trailing = trailing;
  auto* card = new SectionCard(body, options);
  card->setObjectName(objectName);
  return card;
}

void serviceTabClear(QLayout* layout) {
  // `takeAt` passes the layout item to the caller, who must delete it, but deleting an item does
  // not delete its widget. The widget goes through `deleteLater` so that an event it is still
  // handling can finish.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

}  // namespace

// The text and the tone both come from the parsed status, not from the raw label, so the two
// cannot disagree.
QWidget* serviceStatusChip(const std::optional<QString>& status, QWidget* parent) {
  const ProductStatus parsed = ProductStatus::fromLabel(status);
  auto* pill = new StatusPill(parsed.label(), parsed.tone(), StatusPillSize::regular, false, std::nullopt, parent);
  pill->setObjectName(QStringLiteral("service_status_chip"));
  return pill;
}

QWidget* serviceDetailsCenteredEmptyList(const QColor& color, QWidget* parent) {
  QWidget* view = detailsCenteredEmptyList(ServiceDetailsController::kNotFound, color, parent);
  view->setObjectName(QStringLiteral("service_details_not_found"));
  return view;
}

// The four texts match what `tapImage` does: with a picture a tap opens the viewer, and without
// one it starts an upload for an editor and does nothing for a reader.
QString serviceImageHint(bool editor, bool hasImage) {
  if (editor) return hasImage ? QStringLiteral("Tap image to view, or camera to change")
                              : QStringLiteral("Tap to upload a service image");
  return hasImage ? QStringLiteral("Tap image to view") : QStringLiteral("No image uploaded yet");
}

ServiceDetailsTab::ServiceDetailsTab(ServiceDetailsController* controller, bool editor, bool wide, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _editor(editor), _wide(wide) {
  setObjectName(QStringLiteral("service_details_tab"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("service_details_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  // The viewport is watched rather than this widget, because its width, without any scroll bar,
  // decides where the image card goes.
  _scroll->viewport()->installEventFilter(this);
  layout->addWidget(_scroll);
  // A pull reloads only the details tab's data through the controller; the error view's retry uses
  // the same call.
  _pull = new PullToRefresh(
      _scroll,
      PullToRefresh::calling(controller,
                             [](ServiceDetailsController* c) { return c->refreshTab(ServiceDetailsController::detailsTab); }),
      QStringLiteral("refreshing a service"));
  if (controller) connect(controller, &ServiceDetailsController::stateChanged, this, &ServiceDetailsTab::sync);
  // The first run has to come last: it fills the scroll area and switches the pull gesture, so
  // both must exist by now.
  sync();
}

ServiceDetailsTab::~ServiceDetailsTab() = default;

// Forgets the widgets of the view about to be dropped. `update`, `placeImageCard` and
// `eventFilter` rely on these pointers being either null or alive, so a new view must be built
// after this call, not before it.
void ServiceDetailsTab::clearPointers() {
  _columns = nullptr;
  _timestamps = _statusSlot = nullptr;
  _code = _name = _price = _tags = _description = nullptr;
  _category = nullptr;
  _showInCounter = nullptr;
  _membership = nullptr;
  _imageCard = _camera = _picture = nullptr;
  _hint = nullptr;
  _imageKey.clear();
}

void ServiceDetailsTab::showView(QWidget* view, const QString& name) {
  _stateName = name;
  // `setWidget` would delete the old view on the spot. Taking it out first and deleting it later
  // lets a handler inside it, such as the retry of the error view, return before its widget goes.
  QWidget* old = _scroll->takeWidget();
  if (old) old->deleteLater();
  _scroll->setWidget(view);
  // Pulling is switched off on the skeleton, as a load is already running then.
  _pull->setEnabled(name != QLatin1String("skeleton"));
}

// Chooses the view in a fixed order: loading without a service, then an error, then no service,
// then the service itself. The skeleton, error and empty views return early when already shown, so
// repeated signals do not rebuild them.
void ServiceDetailsTab::sync() {
  if (!_ctrl) return;
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const std::optional<Product>& service = _ctrl->service();
  // A reload with a service already present does not bring the skeleton back; the old values stay
  // visible until the new ones arrive.
  if (_ctrl->isLoadingDetails() && !service) {
    if (_stateName == QLatin1String("skeleton")) return;
    clearPointers();
    auto* sample = buildContent(serviceTabPlaceholder(), true);
    // `buildContent` has just pointed the members at the sample's widgets. They are cleared again
    // so that nothing later treats the sample as the live view.
    clearPointers();
    auto* skeleton = new SkeletonPlaceholder(sample);
    skeleton->setObjectName(QStringLiteral("service_details_skeleton"));
    // Clicks pass through the skeleton, so its sample rows cannot be operated.
    skeleton->setAttribute(Qt::WA_TransparentForMouseEvents);
    showView(skeleton, QStringLiteral("skeleton"));
    return;
  }
  if (_ctrl->detailsError()) {
    // A stale service stays in the controller but is not shown behind the error.
    if (_stateName == QLatin1String("error") && _shownError == *_ctrl->detailsError()) return;
    clearPointers();
    _shownError = *_ctrl->detailsError();
    // The retry callback lives in the view and holds a guarded pointer, so it does nothing once
    // the controller has gone.
    QPointer<ServiceDetailsController> ctrl = _ctrl;
    QWidget* error = detailsErrorState(_shownError, secondary, [ctrl] {
      if (ctrl) runDetached(ctrl->refreshTab(ServiceDetailsController::detailsTab), QStringLiteral("reloading a service"));
    });
    error->setObjectName(QStringLiteral("service_details_error"));
    showView(error, QStringLiteral("error"));
    return;
  }
  if (!service) {
    if (_stateName == QLatin1String("empty")) return;
    clearPointers();
    showView(serviceDetailsCenteredEmptyList(secondary), QStringLiteral("empty"));
    return;
  }
  // Editors keep their fields (an open editor keeps its text); a reader's rows are rebuilt.
  if (_stateName == QLatin1String("service") && _editor) {
    update(*service);
    return;
  }
  clearPointers();
  showView(buildContent(*service, false), QStringLiteral("service"));
  // A new view starts with the image above the cards, so its place is worked out at once instead
  // of waiting for the next resize. In the narrow form this does nothing.
  placeImageCard();
}

// Builds the full column of cards for a service and sets the member pointers along the way. Rows
// are plain for readers and for the skeleton, and editable otherwise.
QWidget* ServiceDetailsTab::buildContent(const Product& service, bool sample) {
  // The skeleton's sample is a reader's view: it has no editors to wire.
  const bool reader = !_editor || sample;
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("service_details_content"));
  // A plain `QBoxLayout` is used because its direction can be switched later, which is how the
  // image card moves between above and beside.
  auto* outer = new QBoxLayout(QBoxLayout::TopToBottom, content);
  outer->setContentsMargins(16, 16, 16, 24);
  outer->setSpacing(16);
  auto* cards = new QWidget();
  auto* column = new QVBoxLayout(cards);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildBasicCard(service, reader));
  column->addWidget(buildInformationCard(service, reader));
  // The holder exists even when there is no date to show. It is then hidden, and `update` can fill
  // it once a date arrives without touching the other cards.
  _timestamps = new QWidget();
  auto* stamps = new QVBoxLayout(_timestamps);
  stamps->setContentsMargins(0, 0, 0, 0);
  if (QWidget* card = buildTimestampsCard(service)) stamps->addWidget(card);
  else _timestamps->hide();
  column->addWidget(_timestamps);
  column->addStretch(1);
  if (_wide) {
    // `_columns` is set only in the wide form; its being null is how the other methods know that
    // there is no image card to place or refresh.
    _columns = outer;
    outer->addWidget(buildImageCard(service), 0, Qt::AlignTop);
  }
  outer->addWidget(cards, 1);
  return content;
}

QWidget* ServiceDetailsTab::buildBasicCard(const Product& service, bool reader) {
  // The pill sits in a holder of its own so that `update` can swap it without rebuilding the card
  // around it.
  _statusSlot = new QWidget();
  auto* slot = new QHBoxLayout(_statusSlot);
  slot->setContentsMargins(0, 0, 0, 0);
  slot->addWidget(serviceStatusChip(service.status));
  // The fields are locked while a save is running and open again when `update` sees it finished.
  const bool enabled = _ctrl && !_ctrl->isSaving();
  std::vector<QWidget*> rows;
  if (reader) {
    rows.push_back(serviceTabReadRow(QStringLiteral("Code"), displayServiceValue(service.code, QStringLiteral("-")),
                                     QStringLiteral("service_row_code")));
    rows.push_back(serviceTabReadRow(QStringLiteral("Name"), displayServiceValue(service.name, QStringLiteral("-")),
                                     QStringLiteral("service_row_name")));
  } else {
    const QColor label = ColorsConfig::dynamicTextSecondary();
    _code = new EditInPlaceDialogField(serviceTabCodeParams(_ctrl, service, enabled));
    _code->setObjectName(QStringLiteral("service_field_code"));
    rows.push_back(new EditableDetailRow(QStringLiteral("Code"), _code, label, kServiceTabEditLabelWidth));
    _name = new EditInPlaceDialogField(serviceTabNameParams(_ctrl, service, enabled));
    _name->setObjectName(QStringLiteral("service_field_name"));
    rows.push_back(new EditableDetailRow(QStringLiteral("Name"), _name, label, kServiceTabEditLabelWidth));
  }
  return serviceTabCard(QStringLiteral("Basic Information"), new LabeledDetailRows(rows),
                        QStringLiteral("service_details_basic"), _statusSlot);
}

QWidget* ServiceDetailsTab::buildInformationCard(const Product& service, bool reader) {
  const bool enabled = _ctrl && !_ctrl->isSaving();
  const QColor label = ColorsConfig::dynamicTextSecondary();
  // One list, so the switch block (and the membership row) are divided from the rows like them.
  std::vector<QWidget*> rows;
  // A reader gets four plain rows and neither the switch nor the membership row. The early return
  // leaves the editor pointers null, and `update` is not used for readers.
  if (reader) {
    const QString tags = serviceTabTagsText(service);
    rows.push_back(serviceTabReadRow(QStringLiteral("Category"),
                                     displayServiceValue(serviceTabCategoryName(service), QStringLiteral("-")),
                                     QStringLiteral("service_row_category")));
    rows.push_back(serviceTabReadRow(QStringLiteral("Price"),
                                     service.minPrice ? service.getPriceRange() : QStringLiteral("-"),
                                     QStringLiteral("service_row_price")));
    rows.push_back(serviceTabReadRow(QStringLiteral("Tags"), tags.isEmpty() ? QStringLiteral("-") : tags,
                                     QStringLiteral("service_row_tags")));
    rows.push_back(serviceTabReadRow(QStringLiteral("Description"),
                                     displayServiceValue(service.description, kServiceTabNoDescription),
                                     QStringLiteral("service_row_description")));
    return serviceTabCard(QStringLiteral("Service Information"), new LabeledDetailRows(rows),
                          QStringLiteral("service_details_information"));
  }

  // The switch is made without a callback, which means disabled, and `wireShowInCounter` then
  // enables it if no save is running.
  _showInCounter = new AppSwitchListTile(
      service.showInCounter, {}, QStringLiteral("Show in counter"),
      QStringLiteral("When enabled, this service appears in the POS counter. Turn off to hide it from checkout."),
      QMargins(16, 4, 16, 4), ColorsConfig::dynamicPrimary(), 0.78);
  _showInCounter->setObjectName(QStringLiteral("service_show_in_counter_row"));
  _showInCounter->switchControl()->setObjectName(QStringLiteral("service_show_in_counter"));
  _showInCounter->switchControl()->setAccessibleName(QStringLiteral("Show in counter"));
  wireShowInCounter(enabled);
  rows.push_back(_showInCounter);
  // Whether this row exists is decided once, when the view is built; `update` later changes only
  // its text.
  if (serviceTabHasMembershipModule()) {
    auto* membership = new QWidget();
    membership->setObjectName(QStringLiteral("service_membership_row"));
    auto* lines = new QVBoxLayout(membership);
    lines->setContentsMargins(0, 0, 0, 10);
    lines->setSpacing(0);
    auto* row = serviceTabReadRow(QStringLiteral("Membership"),
                                  service.isMembership.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No"),
                                  QStringLiteral("service_row_membership"));
    // Only the value label is kept, since "Yes" or "No" is the one part of the row that changes.
    _membership = row->valueView();
    lines->addWidget(row);
    auto* note = makeLabel(QStringLiteral("Yes when this service is linked to a membership plan."),
                           LabelStyle(12).wrapped().coloured(label), nullptr, QStringLiteral("service_membership_note"));
    note->setContentsMargins(16, 0, 16, 0);
    lines->addWidget(note);
    rows.push_back(membership);
  }
  // Captures by reference, which is sound because it is called only within this method, while
  // `rows` and `label` are alive.
  auto add = [&](const QString& text, QWidget* field, const QString& objectName) {
    field->setObjectName(objectName);
    rows.push_back(new EditableDetailRow(text, field, label, kServiceTabEditLabelWidth));
  };
  _category = new EditInPlaceSearchPickerField<ServiceCategoryOption>(serviceTabCategoryParams(_ctrl, service, enabled));
  add(QStringLiteral("Category"), _category, QStringLiteral("service_field_category"));
  _price = new EditInPlaceDialogField(serviceTabPriceParams(_ctrl, service, enabled));
  add(QStringLiteral("Price"), _price, QStringLiteral("service_field_price"));
  _tags = new EditInPlaceDialogField(serviceTabTagsParams(_ctrl, service, enabled));
  add(QStringLiteral("Tags"), _tags, QStringLiteral("service_field_tags"));
  _description = new EditInPlaceDialogField(serviceTabDescriptionParams(_ctrl, service, enabled));
  add(QStringLiteral("Description"), _description, QStringLiteral("service_field_description"));
  return serviceTabCard(QStringLiteral("Service Information"), new LabeledDetailRows(rows),
                        QStringLiteral("service_details_information"));
}

// Runs both when the view is built and on each `update`, so the switch follows the saving state:
// with a callback it can be used, without one it is locked.
void ServiceDetailsTab::wireShowInCounter(bool enabled) {
  if (!_showInCounter) return;
  if (!enabled) {
    // Without a callback the switch is disabled.
    _showInCounter->setOnChanged({});
    return;
  }
  QPointer<ServiceDetailsController> ctrl = _ctrl;
  _showInCounter->setOnChanged([ctrl](bool flag) {
    if (ctrl) runDetached(ctrl->setShowInCounter(flag), QStringLiteral("changing a service's counter visibility"));
  });
}

QWidget* ServiceDetailsTab::buildTimestampsCard(const Product& service) {
  // No card at all when both dates are missing. With just one of them both rows appear, and the
  // formatter decides how the missing date reads.
  if (!service.createdAt && !service.updatedAt) return nullptr;
  auto stamp = [](const QString& label, const std::optional<QDateTime>& at, const QString& objectName) {
    LabeledDetailRow* row = serviceTabReadRow(label, FormatHelper::dateTimeMedium(at), objectName);
    row->labelView()->setFont(kitFont(12, QFont::Medium));
    return row;
  };
  std::vector<QWidget*> rows{stamp(QStringLiteral("Created"), service.createdAt, QStringLiteral("service_row_created")),
                             stamp(QStringLiteral("Updated"), service.updatedAt, QStringLiteral("service_row_updated"))};
  return serviceTabCard(QStringLiteral("Timestamps"), new LabeledDetailRows(rows),
                        QStringLiteral("service_details_timestamps"));
}

// Builds the picture square with its name, code and hint, and records in `_imageKey` what it was
// built from. Any change to that key makes `update` replace the card as a whole.
QWidget* ServiceDetailsTab::buildImageCard(const Product& service) {
  const QString url = service.completeThumbnailUrl();
  const bool hasImage = !url.trimmed().isEmpty();
  const bool uploading = _ctrl && _ctrl->isUploadingImage();
  const QString name = service.name.value_or(QString()).trimmed();
  const QString code = service.code.value_or(QString()).trimmed();
  // For the url "u", the name "Cut" and the code "S1" the key is these three on separate lines,
  // with a fourth line "up" during an upload. `update` composes its key in the same way, so a part
  // added here must be added there too, or the card would be rebuilt on each signal.
  _imageKey = url + QLatin1Char('\n') + name + QLatin1Char('\n') + code + (uploading ? QStringLiteral("\nup") : QString());

  // `update` calls this method without `clearPointers`, and during an upload no camera button is
  // made, so the pointers to the old card's widgets have to be dropped here.
  _camera = _picture = nullptr;
  _hint = nullptr;
  auto* card = new QWidget();
  card->setObjectName(QStringLiteral("service_image_card"));
  card->setFixedWidth(imageSide);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* square = new QWidget();
  square->setObjectName(QStringLiteral("service_image_square"));
  square->setFixedSize(imageSide, imageSide);
  if (uploading) {
    auto* tint = new QWidget(square);
    tint->setObjectName(QStringLiteral("service_image_uploading"));
    tint->setGeometry(0, 0, imageSide, imageSide);
    const QColor fill = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08);
    tint->setStyleSheet(QStringLiteral("#service_image_uploading { background: %1; border-radius: 14px; }")
                            .arg(fill.name(QColor::HexArgb)));
    auto* ring = new ProgressRing(28, tint);
    // Centres the 28-pixel ring: a side of 200, for example, would put it at (200 - 28) / 2 = 86
    // from the left and the top.
    ring->move((imageSide - 28) / 2, (imageSide - 28) / 2);
    // The tint gets no event filter, so tapping the square during an upload does nothing.
    _picture = tint;
  } else {
    auto* picture = new ProductThumbnail(hasImage ? std::optional<QString>(url) : std::nullopt, name,
                                         service.id.isNone() ? QVariant() : QVariant(service.id.toText()), imageSide, 14,
                                         ImageFit::cover, AppIcon::inventory2, square);
    picture->setObjectName(QStringLiteral("service_image"));
    picture->setGeometry(0, 0, imageSide, imageSide);
    // The hand cursor appears only where a tap leads somewhere; a reader without a picture keeps
    // the normal one.
    if (_editor || hasImage) picture->setCursor(Qt::PointingHandCursor);
    picture->installEventFilter(this);
    _picture = picture;
  }
  // Readers have no camera button, and editors lose it while an upload runs, so a second one
  // cannot be started from here.
  if (_editor && !uploading) {
    // A raised primary disc under the icon button.
    auto* disc = new QWidget(square);
    disc->setObjectName(QStringLiteral("service_image_camera_disc"));
    disc->setAttribute(Qt::WA_StyledBackground);
    disc->setStyleSheet(QStringLiteral("#service_image_camera_disc { background: %1; border-radius: %2px; }")
                            .arg(ColorsConfig::dynamicPrimary().name())
                            .arg(kServiceTabCameraSide / 2));
    disc->setFixedSize(kServiceTabCameraSide, kServiceTabCameraSide);
    auto* shadow = new QGraphicsDropShadowEffect(disc);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 70));
    disc->setGraphicsEffect(shadow);
    // Places the disc in the lower right corner, 12 pixels from both edges: its left and top lie
    // at the side less 12 and 40, so a side of 200 would give 148.
    const int at = imageSide - kServiceTabCameraInset - kServiceTabCameraSide;
    disc->move(at, at);
    auto* camera = new CompactIconButton(hasImage ? AppIcon::photoCamera : AppIcon::image, 20, kServiceTabCameraSide, disc);
    camera->setObjectName(QStringLiteral("service_image_camera"));
    camera->setAccessibleName(hasImage ? QStringLiteral("Change service image") : QStringLiteral("Upload service image"));
    camera->setToolTip(camera->accessibleName());
    camera->setFixedSize(kServiceTabCameraSide, kServiceTabCameraSide);
    camera->setIconColor(Qt::white);
    connect(camera, &QAbstractButton::clicked, this, &ServiceDetailsTab::uploadImage);
    _camera = camera;
  }
  column->addWidget(square);
  // A blank name or code gets no label, so it leaves no gap between the square and the hint.
  if (!name.isEmpty())
    column->addWidget(makeLabel(name, LabelStyle(15, QFont::Bold).centred().wrapped().coloured(ColorsConfig::dynamicTextPrimary()),
                                nullptr, QStringLiteral("service_image_name")));
  if (!code.isEmpty())
    column->addWidget(makeLabel(code, LabelStyle(12).centred().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                                QStringLiteral("service_image_code")));
  _hint = makeLabel(serviceImageHint(_editor, hasImage),
                    LabelStyle(11).centred().wrapped().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                    QStringLiteral("service_image_hint"));
  // The label's own font is copied and changed, which keeps the size set by its style.
  QFont italic = _hint->font();
  italic.setItalic(true);
  _hint->setFont(italic);
  column->addWidget(_hint);
  _imageCard = card;
  return card;
}

// Refreshes an editor's view in place. The fields are given new parameters instead of being made
// anew, which keeps an open editor and its text; the pill, the timestamps and the image card hold
// no input and are replaced.
void ServiceDetailsTab::update(const Product& service) {
  const bool enabled = !_ctrl->isSaving();
  if (_code) _code->setParams(serviceTabCodeParams(_ctrl, service, enabled));
  if (_name) _name->setParams(serviceTabNameParams(_ctrl, service, enabled));
  if (_category) _category->setParams(serviceTabCategoryParams(_ctrl, service, enabled));
  if (_price) _price->setParams(serviceTabPriceParams(_ctrl, service, enabled));
  if (_tags) _tags->setParams(serviceTabTagsParams(_ctrl, service, enabled));
  if (_description) _description->setParams(serviceTabDescriptionParams(_ctrl, service, enabled));
  if (_showInCounter) {
    _showInCounter->setValue(service.showInCounter);
    wireShowInCounter(enabled);
  }
  if (_membership)
    _membership->setText(service.isMembership.value_or(false) ? QStringLiteral("Yes") : QStringLiteral("No"));
  if (_statusSlot) {
    serviceTabClear(_statusSlot->layout());
    _statusSlot->layout()->addWidget(serviceStatusChip(service.status));
  }
  if (_timestamps) {
    serviceTabClear(_timestamps->layout());
    QWidget* card = buildTimestampsCard(service);
    if (card) _timestamps->layout()->addWidget(card);
    // Hiding the holder when there is no card also removes the spacing the column would otherwise
    // keep for it.
    _timestamps->setVisible(card != nullptr);
  }
  if (_columns && _imageCard) {
    const bool uploading = _ctrl->isUploadingImage();
    const QString key = service.completeThumbnailUrl() + QLatin1Char('\n') + service.name.value_or(QString()).trimmed() +
                        QLatin1Char('\n') + service.code.value_or(QString()).trimmed() +
                        (uploading ? QStringLiteral("\nup") : QString());
    // The card is replaced only when something it shows has changed, so saving a price, for
    // instance, does not load the picture again.
    if (key != _imageKey) {
      // The position is read before the removal, as the old card can no longer be found in the
      // layout afterwards.
      const int at = _columns->indexOf(_imageCard);
      QWidget* old = _imageCard;
      _columns->removeWidget(old);
      // Deletion waits for the event loop, so the old card is hidden at once to keep it from
      // showing together with the new one.
      old->hide();
      old->deleteLater();
      _columns->insertWidget(at, buildImageCard(service), 0, Qt::AlignTop);
      // The new card was inserted with top alignment only; this adds the centring it needs when it
      // stands above the cards.
      placeImageCard();
    }
  }
}

bool ServiceDetailsTab::imageBeside() const { return _columns && _columns->direction() == QBoxLayout::LeftToRight; }

// Puts the image card beside the cards when the viewport is at least `besideFrom` wide, and above
// them, centred, when it is narrower. It may be called at any time, as it does nothing without an
// image card.
void ServiceDetailsTab::placeImageCard() {
  if (!_columns || !_imageCard) return;
  const bool beside = _scroll->viewport()->width() >= besideFrom;
  _columns->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  _columns->setAlignment(_imageCard, beside ? Qt::AlignTop : Qt::AlignTop | Qt::AlignHCenter);
}

void ServiceDetailsTab::tapImage() {
  if (!_ctrl || !_ctrl->service() || _ctrl->isUploadingImage()) return;
  const QString url = _ctrl->service()->completeThumbnailUrl();
  // A reader always ends in this branch, and without a picture nothing happens. An editor comes
  // here only with a picture to view; without one the tap starts an upload.
  if (!_editor || !url.trimmed().isEmpty()) {
    if (!url.trimmed().isEmpty()) showZoomableImageViewer(this, url, _ctrl->service()->name);
    return;
  }
  uploadImage();
}

void ServiceDetailsTab::uploadImage() {
  // The camera button comes here directly, without the checks of `tapImage`, so the editor right
  // and the running upload are tested again.
  if (!_ctrl || !_editor || _ctrl->isUploadingImage()) return;
  // The picking and uploading may outlast this tab, so the context is passed as a guarded pointer
  // that turns null when the tab is destroyed.
  QPointer<QObject> context{this};
  runDetached(_ctrl->pickAndUploadServiceImage(context), QStringLiteral("uploading a service image"));
}

bool ServiceDetailsTab::eventFilter(QObject* watched, QEvent* event) {
  // The resize is only observed and still reaches the viewport, which needs it for its own layout.
  if (watched == _scroll->viewport() && event->type() == QEvent::Resize) placeImageCard();
  if (watched == _picture && event->type() == QEvent::MouseButtonRelease) {
    tapImage();
    // The release counts as handled and stops here, so the thumbnail does not process it as well.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
