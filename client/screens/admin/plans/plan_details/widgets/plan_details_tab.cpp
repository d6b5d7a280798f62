/*
 * Draws the body of a plan's details inside one scroll area: a skeleton, an error, "Plan not
 * found", or the plan's cards. Controller state changes lead to sync(), which picks the view and
 * swaps it in through show(). The cards are rebuilt whole rather than updated, so the member
 * pointers to fields are valid only for the view now shown. Editors save through the controller,
 * and the tab changes no plan data itself.
 */
#include "screens/admin/plans/plan_details/widgets/plan_details_tab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/plans/plan_details/plan_details_controller.h"
#include "screens/admin/plans/plan_details/widgets/plan_detail_widgets.h"
#include "screens/admin/plans/plans_models.h"
#include "shared/helpers/checkout_rules.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/zoomable_image_viewer.h"

namespace tavoro {

namespace {

// Shared by read-only and editable rows so that their values line up in one column.
constexpr int kPlanTabLabelWidth = 130;

// Only a blank value becomes the dash; other text is returned untrimmed.
QString planTabDash(const QString& value) { return value.trimmed().isEmpty() ? QStringLiteral("-") : value; }

// A plan that does not say counts as unlimited. The read-only rows and the editors both ask here,
// so they agree.
bool planTabUnlimited(const MembershipPlan& plan) { return plan.isUnlimitedSessions.value_or(true); }

QString planTabPriceEdit(const MembershipPlan& plan) {
  // Every decimal the stored price holds, so an edit never rounds it.
  return plan.price ? checkout_rules::priceText(*plan.price) : QString();
}

// A task that fails with `message`, so the editor stays open and shows it.
QCoro::Task<void> planTabRefused(QString message) {
  throw std::runtime_error(message.toStdString());
  // Never reached, but it makes this function a coroutine. The exception is then kept in the task
  // and raised where it is awaited, not at the call.
  co_return;
}

// Gives the skeleton something to measure. The item list is empty, so the benefits card takes its
// "No benefits listed." shape.
MembershipPlan planTabPlaceholder() {
  MembershipPlan plan;
  plan.id = QStringLiteral("0");
  plan.name = QStringLiteral("Loading plan");
  plan.price = 0;
  plan.items = std::vector<MembershipPlanItem>{};
  return plan;
}

QString planTabInitials(const QString& name) {
  QString initials;
  // Skipping empty parts matters: a double space would otherwise give an empty word, and at(0)
  // needs a character. "gold yoga plan" gives "GY", "gold" gives "G", and a blank name gives an
  // empty text.
  for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    initials += word.at(0).toUpper();
    if (initials.size() == 2) break;
  }
  return initials;
}

// The read-only rows of a plan (a reader's view and the skeleton's shape).
std::vector<QWidget*> planTabReadRows(const MembershipPlan& plan, bool gap) {
  const QColor value = ColorsConfig::dynamicTextPrimary();
  const QColor label = ColorsConfig::dynamicTextSecondary();
  LabeledDetailRowOptions options;
  options.labelWidth = kPlanTabLabelWidth;
  options.trailingGap = gap;
  const bool unlimited = planTabUnlimited(plan);
  std::vector<QWidget*> rows;
  // Adds rows in display order, with a dash for blank text. The object name is set on the row
  // itself.
  auto add = [&](const QString& name, const QString& text, const char* objectName) {
    auto* row = new LabeledDetailRow(name, planTabDash(text), value, label, options);
    row->setObjectName(QString::fromLatin1(objectName));
    rows.push_back(row);
  };
  add(QStringLiteral("Name"), plan.name.value_or(QString()), "plan_details_name_row");
  add(QStringLiteral("Code"), plan.code.value_or(QString()), "plan_details_code_row");
  add(QStringLiteral("Service"), plan.product ? plan.product->displayLabel() : QString(), "plan_details_service_row");
  add(QStringLiteral("Price"), plan.priceLabel(), "plan_details_price_row");
  add(QStringLiteral("Billing"), plan.billingLabel(), "plan_details_billing_row");
  // Unlike the other rows, this one is left out when there is no value.
  if (plan.durationDays)
    add(QStringLiteral("Duration"), QString::number(*plan.durationDays) + QStringLiteral(" days"),
        "plan_details_duration_row");
  add(QStringLiteral("Session limit"), unlimited ? QStringLiteral("Unlimited") : QStringLiteral("Limited"),
      "plan_details_session_limit_row");
  // A stored count is ignored while the plan is unlimited. A limited plan without a count shows 0.
  add(QStringLiteral("Sessions"), unlimited ? QStringLiteral("Unlimited") : QString::number(plan.sessions.value_or(0)),
      "plan_details_sessions_row");
  add(QStringLiteral("Membership"), plan.isMembership.value_or(true) ? QStringLiteral("Yes") : QStringLiteral("No"),
      "plan_details_membership_row");
  add(QStringLiteral("Subscribers"), QString::number(plan.activeSubscribers.value_or(0)), "plan_details_subscribers_row");
  const QString description = plan.description.value_or(QString());
  // Has its own text for a blank description, so the dash never appears here.
  add(QStringLiteral("Description"),
      description.trimmed().isEmpty() ? QStringLiteral("No description provided.") : description,
      "plan_details_description_row");
  return rows;
}

// Shared by the skeleton, the reader's rows and the editors. The skeleton passes no status, which
// planStatusChip treats as "Inactive".
SectionCard* planTabInformationCard(QWidget* rows, const std::optional<QString>& status) {
  SectionCardOptions options;
  options.title = QStringLiteral("Plan Information");
  options.trailing = planStatusChip(status);
  auto* card = new SectionCard(rows, options);
  card->setObjectName(QStringLiteral("plan_details_information"));
  return card;
}

SectionCard* planTabBenefitsCard(const MembershipPlan& plan) {
  // A missing list is handled like an empty one, so both give "0 benefits included" and the line
  // below it.
  const std::vector<MembershipPlanItem> items = plan.items.value_or(std::vector<MembershipPlanItem>{});
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(makeLabel(planBenefitCountLabel(qsizetype(items.size())),
                              LabelStyle(13, QFont::DemiBold).coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                              QStringLiteral("plan_details_benefit_count")));
  if (items.empty()) {
    column->addWidget(makeLabel(QStringLiteral("No benefits listed."),
                                LabelStyle(13).coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                                QStringLiteral("plan_details_no_benefits")));
  }
  for (const MembershipPlanItem& item : items) {
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("plan_details_benefit"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* icon = new QLabel();
    icon->setPixmap(AppIcons::pixmap(AppIcon::checkCircle, 18, QColor(0xFF43A047)));
    // Aligned to the top so that the tick stays beside the first line when a long label wraps.
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(makeLabel(planBenefitLabel(item), LabelStyle(13).wrapped().coloured(ColorsConfig::dynamicTextPrimary())),
                    1);
    column->addWidget(row);
  }
  SectionCardOptions options;
  options.title = QStringLiteral("Benefits");
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("plan_details_benefits"));
  return card;
}

EditInPlaceTextStyle planTabValueStyle() {
  return EditInPlaceTextStyle{kitFont(13, QFont::DemiBold), ColorsConfig::dynamicTextPrimary()};
}

EditInPlaceTextStyle planTabEmptyStyle() {
  QFont font = kitFont(13);
  font.setItalic(true);
  return EditInPlaceTextStyle{font, ColorsConfig::dynamicTextSecondary()};
}

// The image card's hint by the editor flag and whether there is an image.
QString planTabImageHint(bool canEdit, bool hasImage) {
  if (canEdit) return hasImage ? QStringLiteral("Tap image to view, or camera to change")
                               : QStringLiteral("Tap to upload a plan image");
  return hasImage ? QStringLiteral("Tap image to view") : QStringLiteral("No image uploaded yet");
}

}  // namespace

// Builds the scroll area once. Later views are swapped inside it, so a header attached to
// scrollArea() keeps its target for the life of the tab.
PlanDetailsTab::PlanDetailsTab(PlanDetailsController* controller, PlanDetailsTabOptions options, QWidget* parent)
    : QWidget(parent), _ctrl(controller), _options(options) {
  setObjectName(QStringLiteral("plan_details_tab"));
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea();
  _scroll->setObjectName(QStringLiteral("plan_details_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _stack->addWidget(_scroll);
  _pull = new PullToRefresh(
      _scroll,
      PullToRefresh::calling(controller, [](PlanDetailsController* c) { return c->load(); }),
      QStringLiteral("refreshing a plan"));
  connect(controller, &PlanDetailsController::stateChanged, this, &PlanDetailsTab::sync);
  // Draws the state the controller already has, since the signal tells only of later changes.
  sync();
}

void PlanDetailsTab::show(QWidget* view, const QString& name) {
  _stateName = name;
  // Taken out first because setWidget() deletes the previous widget at once. The swap can start
  // inside the old view, as when its retry button triggers a load, so that view has to live until
  // the event loop runs again.
  QWidget* old = _scroll->takeWidget();
  if (old) old->deleteLater();
  auto* holder = new QWidget();
  auto* column = new QVBoxLayout(holder);
  // The inset makes room for a header that floats over the scroll area. It sits on the holder, so
  // each of the four views gets it.
  column->setContentsMargins(0, _options.topInset, 0, 0);
  column->addWidget(view, 1);
  _scroll->setWidget(holder);
  // The skeleton means a load is already running, so a pull would only ask for a second one.
  _pull->setEnabled(name != QLatin1String("skeleton"));
}

void PlanDetailsTab::sync() {
  if (!_ctrl) return;
  const bool uploading = _ctrl->isImageUploading();
  // Skips signals that change nothing drawn here, since a rebuild throws away the current widgets.
  // The upload flag is compared apart from the revision, so a change in it redraws even when the
  // revision stays the same.
  if (_ctrl->revision() == _shownRevision && uploading == _shownUploading) return;
  _shownRevision = _ctrl->revision();
  _shownUploading = uploading;
  // Cleared before show() drops the old view, so that no accessor or resize reaches a widget about
  // to be deleted. Only buildContent() and the builders it calls set them again; in the other
  // views they stay null.
  _name = _price = _sessions = _description = nullptr;
  _service = nullptr;
  _billing = _sessionLimit = _membership = nullptr;
  _imageCard = nullptr;
  _hint = nullptr;
  _camera = nullptr;
  _columns = nullptr;
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // Only a load without a plan shows the skeleton. During a reload the plan already held stays on
  // screen.
  if (_ctrl->isLoading() && !_ctrl->plan()) {
    const MembershipPlan placeholder = planTabPlaceholder();
    auto* sample = new QWidget();
    auto* column = new QVBoxLayout(sample);
    column->setContentsMargins(16, 16, 16, 16);
    // Built from the read-only rows, so the skeleton has the card's shape without creating any
    // editor.
    column->addWidget(planTabInformationCard(new LabeledDetailRows(planTabReadRows(placeholder, false)), std::nullopt));
    column->addWidget(planTabBenefitsCard(placeholder));
    auto* skeleton = new SkeletonPlaceholder(sample);
    skeleton->setObjectName(QStringLiteral("plan_details_skeleton"));
    skeleton->setAttribute(Qt::WA_TransparentForMouseEvents);
    show(skeleton, QStringLiteral("skeleton"));
    return;
  }
  // Comes before the plan, so an error replaces the cards even when a plan is still held.
  if (_ctrl->error()) {
    // The retry button may be pressed after the controller has gone; the guarded pointer then
    // makes it do nothing.
    QPointer<PlanDetailsController> ctrl = _ctrl;
    QWidget* error = detailsErrorState(*_ctrl->error(), secondary, [ctrl] {
      if (ctrl) runDetached(ctrl->load(), QStringLiteral("loading a plan"));
    });
    error->setObjectName(QStringLiteral("plan_details_error"));
    show(error, QStringLiteral("error"));
    return;
  }
  // Not loading, no error and still no plan: this is the "not found" case.
  if (!_ctrl->plan()) {
    show(planDetailsCenteredEmptyList(secondary), QStringLiteral("empty"));
    return;
  }
  show(buildContent(), QStringLiteral("plan"));
}

QWidget* PlanDetailsTab::buildContent() {
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("plan_details_content"));
  // A box layout whose direction can be switched, so placeImageCard() moves the image card between
  // above and beside without rebuilding anything.
  auto* outer = new QBoxLayout(QBoxLayout::TopToBottom, content);
  outer->setContentsMargins(16, 16, 16, 16);
  outer->setSpacing(16);
  auto* sections = new QWidget();
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(buildInformation());
  column->addWidget(buildBenefits());
  // Takes up the spare height so that the cards keep to the top.
  column->addStretch(1);
  if (_options.desktopChrome) {
    // Set only when there is an image card. Without one, placeImageCard() finds no layout and
    // returns.
    _columns = outer;
    outer->addWidget(buildImageCard(), 0, Qt::AlignTop);
    // The direction has to be set here as well as in resizeEvent(), because swapping the view need
    // not resize the tab.
    placeImageCard();
  }
  outer->addWidget(sections, 1);
  return content;
}

QWidget* PlanDetailsTab::buildInformation() {
  // Needs a loaded plan; sync() checks for one before it calls buildContent().
  const MembershipPlan& plan = *_ctrl->plan();
  if (!_options.canEdit) return planTabInformationCard(new LabeledDetailRows(planTabReadRows(plan, false)), plan.status);

  const QColor labelColor = ColorsConfig::dynamicTextSecondary();
  const QColor valueColor = ColorsConfig::dynamicTextPrimary();
  // Fixed for this set of editors. They change between enabled and disabled only when sync()
  // builds them again, which is why the save callbacks ask isSaving() once more.
  const bool enabled = !_ctrl->isSaving();
  QPointer<PlanDetailsController> ctrl = _ctrl;
  LabeledDetailRowOptions readOptions;
  readOptions.labelWidth = kPlanTabLabelWidth;
  readOptions.trailingGap = true;
  std::vector<QWidget*> rows;
  // Both helpers append to `rows`, so the order of the calls below is the order on screen.
  auto readRow = [&](const QString& label, const QString& value, const char* name) {
    auto* row = new LabeledDetailRow(label, planTabDash(value), valueColor, labelColor, readOptions);
    row->setObjectName(QString::fromLatin1(name));
    rows.push_back(row);
  };
  auto editRow = [&](const QString& label, QWidget* field, const char* name) {
    field->setObjectName(QString::fromLatin1(name));
    rows.push_back(new EditableDetailRow(label, field, labelColor, kPlanTabLabelWidth));
  };
  // Saves `fields`; refused while another save runs.
  auto save = [ctrl](Json fields) -> QCoro::Task<void> {
    // This lambda and the other save callbacks return a task rather than being coroutines
    // themselves, so their captures are read only before they return. A controller that has gone
    // gets the same answer as a running save.
    if (!ctrl) return SaveInProgress::task();
    if (ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->patchField(std::move(fields));
  };

  EditInPlaceDialogFieldParams name;
  name.value = plan.name.value_or(QString());
  name.title = QStringLiteral("Edit Plan Name");
  name.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
    return std::nullopt;
  };
  // Trimmed like the text the validator tested, so " Gold " is saved as "Gold".
  name.onSave = [save](QString text) { return save(Json{{"name", text.trimmed().toStdString()}}); };
  name.enabled = enabled;
  name.valueStyle = planTabValueStyle();
  name.emptyValueStyle = planTabEmptyStyle();
  _name = new EditInPlaceDialogField(name);
  editRow(QStringLiteral("Name"), _name, "plan_details_name");

  // Code, Duration and Subscribers are plain rows for editors too.
  readRow(QStringLiteral("Code"), plan.code.value_or(QString()), "plan_details_code_row");

  EditInPlaceSearchPickerFieldParams<ServiceProductOption> service;
  service.valueText = plan.product ? plan.product->displayLabel() : QString();
  service.title = QStringLiteral("Select Service");
  service.placeholder = QStringLiteral("None");
  service.search = [ctrl](QString query) -> QCoro::Task<QList<ServiceProductOption>> {
    // An empty result through a coroutine lambda called on the spot. It must not capture anything:
    // the lambda object is gone after this statement, while the task may live on.
    if (!ctrl) return []() -> QCoro::Task<QList<ServiceProductOption>> { co_return {}; }();
    return ctrl->searchServiceProducts(std::move(query));
  };
  service.labelOf = [](const ServiceProductOption& option) { return option.displayLabel(); };
  // Without a product id there is nothing to mark as selected, though the row can still show the
  // product's label.
  if (plan.product && plan.product->id) {
    service.selected = ServiceProductOption{*plan.product->id, plan.product->name, plan.product->code,
                                            plan.product->variantName};
  }
  service.onSave = [ctrl](ServiceProductOption option) -> QCoro::Task<void> {
    // Goes to patchLinkedService() instead of `save`, so it needs its own check for a running
    // save. The billing interval below does the same.
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->patchLinkedService(std::move(option));
  };
  service.enabled = enabled;
  service.valueStyle = planTabValueStyle();
  service.emptyValueStyle = planTabEmptyStyle();
  _service = new EditInPlaceSearchPickerField<ServiceProductOption>(service);
  editRow(QStringLiteral("Service"), _service, "plan_details_service");

  EditInPlaceDialogFieldParams price;
  price.value = plan.price ? plan.priceLabel() : QString();
  // Editing starts from the plain number, not the display label, because planPriceError() refuses
  // money signs and grouping such as "1,250". A missing price leaves both empty.
  price.editValue = planTabPriceEdit(plan);
  price.title = QStringLiteral("Edit Price");
  price.emptyDisplayText = QStringLiteral("Set price");
  price.inputType = EditInPlaceKeyboard::number;
  price.validator = &planPriceError;
  price.onSave = [save](QString text) -> QCoro::Task<void> {
    // The validator has passed it; a refused text is never sent in another form.
    const std::optional<QString> error = planPriceError(text);
    if (error) return planTabRefused(*error);
    // The dereference is sound because planPriceValue() runs the same check that has just passed
    // on the same text.
    return save(Json{{"price", *planPriceValue(text)}});
  };
  price.enabled = enabled;
  price.valueStyle = planTabValueStyle();
  price.emptyValueStyle = planTabEmptyStyle();
  _price = new EditInPlaceDialogField(price);
  editRow(QStringLiteral("Price"), _price, "plan_details_price");

  EditInPlacePickerFieldParams<QString> billing;
  // The stored interval is passed as it is, and formatBillingInterval() is used only for what is
  // shown.
  billing.value = plan.billingInterval;
  billing.options = billingIntervalOptions();
  billing.labelOf = [](const QString& value) { return formatBillingInterval(value); };
  billing.title = QStringLiteral("Select Billing Interval");
  billing.placeholder = QStringLiteral("Select interval");
  billing.onSave = [ctrl](QString value) -> QCoro::Task<void> {
    if (!ctrl || ctrl->isSaving()) return SaveInProgress::task();
    return ctrl->patchBillingInterval(std::move(value));
  };
  billing.enabled = enabled;
  billing.valueStyle = planTabValueStyle();
  billing.emptyValueStyle = planTabEmptyStyle();
  _billing = new EditInPlacePickerField<QString>(billing);
  editRow(QStringLiteral("Billing"), _billing, "plan_details_billing");

  if (plan.durationDays)
    readRow(QStringLiteral("Duration"), QString::number(*plan.durationDays) + QStringLiteral(" days"),
            "plan_details_duration_row");

  const bool unlimited = planTabUnlimited(plan);
  EditInPlacePickerFieldParams<QString> limit;
  limit.value = unlimited ? QStringLiteral("unlimited") : QStringLiteral("limited");
  limit.options = sessionLimitOptions();
  limit.labelOf = [](const QString& value) { return formatSessionLimit(value); };
  limit.title = QStringLiteral("Select Session Limit");
  limit.placeholder = QStringLiteral("Select limit");
  // Copied because `plan` refers to the controller's data, which may have changed or gone by the
  // time the user picks a value.
  const std::optional<qint64> sessions = plan.sessions;
  limit.onSave = [save, sessions](QString value) -> QCoro::Task<void> {
    // Switching to unlimited also sends a null count, so no old number stays behind.
    if (value == QLatin1String("unlimited"))
      return save(Json{{"is_unlimited_sessions", true}, {"sessions", nullptr}});
    // Switching to limited keeps the count the plan had, or starts at 10. A plan with 8 sessions
    // sends 8, and one without a count sends 10.
    return save(Json{{"is_unlimited_sessions", false}, {"sessions", sessions.value_or(10)}});
  };
  limit.enabled = enabled;
  limit.valueStyle = planTabValueStyle();
  limit.emptyValueStyle = planTabEmptyStyle();
  _sessionLimit = new EditInPlacePickerField<QString>(limit);
  editRow(QStringLiteral("Session limit"), _sessionLimit, "plan_details_session_limit");

  // An unlimited plan has no count to edit, so `_sessions` stays null and the limit must be
  // changed first.
  if (unlimited) {
    readRow(QStringLiteral("Sessions"), QStringLiteral("Unlimited"), "plan_details_sessions_row");
  } else {
    EditInPlaceDialogFieldParams count;
    count.value = QString::number(plan.sessions.value_or(0));
    count.title = QStringLiteral("Edit Sessions");
    count.emptyDisplayText = QStringLiteral("Set sessions");
    count.inputType = EditInPlaceKeyboard::number;
    count.validator = &planSessionsError;
    count.onSave = [save](QString text) -> QCoro::Task<void> {
      const std::optional<QString> error = planSessionsError(text);
      if (error) return planTabRefused(*error);
      // Sends the flag with the count so that the two cannot contradict each other. Zero is
      // accepted: "0" is saved as a limit of no sessions.
      return save(Json{{"is_unlimited_sessions", false}, {"sessions", *planSessionsValue(text)}});
    };
    count.enabled = enabled;
    count.valueStyle = planTabValueStyle();
    count.emptyValueStyle = planTabEmptyStyle();
    _sessions = new EditInPlaceDialogField(count);
    editRow(QStringLiteral("Sessions"), _sessions, "plan_details_sessions");
  }

  EditInPlacePickerFieldParams<QString> membership;
  // A plan that does not say counts as a membership, as in the read-only rows. The "yes" and "no"
  // keys stay inside the picker; saving turns them into a boolean.
  membership.value = plan.isMembership.value_or(true) ? QStringLiteral("yes") : QStringLiteral("no");
  membership.options = {QStringLiteral("yes"), QStringLiteral("no")};
  membership.labelOf = [](const QString& value) {
    return value == QLatin1String("yes") ? QStringLiteral("Yes") : QStringLiteral("No");
  };
  membership.title = QStringLiteral("Membership");
  membership.placeholder = QStringLiteral("Select");
  membership.onSave = [save](QString value) { return save(Json{{"is_membership", value == QLatin1String("yes")}}); };
  membership.enabled = enabled;
  membership.valueStyle = planTabValueStyle();
  membership.emptyValueStyle = planTabEmptyStyle();
  _membership = new EditInPlacePickerField<QString>(membership);
  editRow(QStringLiteral("Membership"), _membership, "plan_details_membership");

  readRow(QStringLiteral("Subscribers"), QString::number(plan.activeSubscribers.value_or(0)),
          "plan_details_subscribers_row");

  EditInPlaceDialogFieldParams description;
  description.value = plan.description.value_or(QString());
  description.title = QStringLiteral("Edit Description");
  description.emptyDisplayText = QStringLiteral("No description provided.");
  description.minLines = 3;
  description.maxLines = 6;
  // There is no validator, so a blank text may be saved; it goes out as an empty string and clears
  // the description.
  description.onSave = [save](QString text) { return save(Json{{"description", text.trimmed().toStdString()}}); };
  description.enabled = enabled;
  description.valueStyle = planTabValueStyle();
  description.emptyValueStyle = planTabEmptyStyle();
  _description = new EditInPlaceDialogField(description);
  editRow(QStringLiteral("Description"), _description, "plan_details_description");

  return planTabInformationCard(new LabeledDetailRows(rows), plan.status);
}

QWidget* PlanDetailsTab::buildBenefits() { return planTabBenefitsCard(*_ctrl->plan()); }

QWidget* PlanDetailsTab::buildImageCard() {
  const MembershipPlan& plan = *_ctrl->plan();
  const QString url = plan.completeThumbnailUrl();
  // An address of spaces counts as no image. The thumbnail then gets no address, and the tooltip
  // and hint speak of uploading.
  const bool hasImage = !url.trimmed().isEmpty();
  const QString name = plan.name.value_or(QString());
  auto* card = new QWidget();
  card->setObjectName(QStringLiteral("plan_details_image_card"));
  card->setFixedWidth(300);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* square = new QWidget();
  square->setFixedSize(300, 300);
  auto* picture = new ProductThumbnail(hasImage ? std::optional<QString>(url) : std::nullopt, planTabInitials(name),
                                       QVariant(plan.id), 300, 14, ImageFit::cover, AppIcon::cardMembership, square);
  picture->setObjectName(QStringLiteral("plan_details_image"));
  picture->setGeometry(0, 0, 300, 300);
  picture->setCursor(Qt::PointingHandCursor);
  picture->installEventFilter(this);
  // Marks the picture for eventFilter(), which recognises it by this property rather than by a
  // stored pointer that a rebuild would leave stale.
  picture->setProperty("planImageTap", true);
  const bool uploading = _ctrl->isImageUploading();
  if (uploading) {
    // Created after the picture in the same parent, so it lies on top of it and dims it while the
    // upload runs.
    auto* shade = new QWidget(square);
    shade->setGeometry(0, 0, 300, 300);
    shade->setStyleSheet(QStringLiteral("background: rgba(0,0,0,90); border-radius: 14px;"));
    auto* ring = new ProgressRing(28, shade);
    ring->setObjectName(QStringLiteral("plan_details_uploading"));
    // Centres the 28 px ring in the 300 px square: (300 - 28) / 2 = 136.
    ring->move(136, 136);
  }
  if (_options.canEdit) {
    auto* camera = new CompactIconButton(AppIcon::photoCamera, 20, 40, square);
    camera->setObjectName(QStringLiteral("plan_details_camera"));
    camera->setToolTip(hasImage ? QStringLiteral("Change image") : QStringLiteral("Upload image"));
    camera->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 20px; }"));
    // Puts the 40 px button at 252, so it ends at 292 and leaves 8 px to the right and bottom
    // edges. It is created after the shade and so stays visible, though disabled, during an
    // upload.
    camera->move(300 - 48, 300 - 48);
    camera->setEnabled(!uploading);
    connect(camera, &CompactIconButton::clicked, this, [this] { uploadImage(); });
    _camera = camera;
  }
  column->addWidget(square);
  if (!name.trimmed().isEmpty())
    column->addWidget(makeLabel(name, LabelStyle(15, QFont::DemiBold).wrapped().coloured(ColorsConfig::dynamicTextPrimary()),
                                nullptr, QStringLiteral("plan_details_image_name")));
  _hint = makeLabel(planTabImageHint(_options.canEdit, hasImage),
                    LabelStyle(12).wrapped().coloured(ColorsConfig::dynamicTextSecondary()), nullptr,
                    QStringLiteral("plan_details_image_hint"));
  column->addWidget(_hint);
  _imageCard = card;
  return card;
}

// False as well when there is no image card.
bool PlanDetailsTab::imageBeside() const { return _columns && _columns->direction() == QBoxLayout::LeftToRight; }

void PlanDetailsTab::placeImageCard() {
  if (!_columns) return;
  // The viewport leaves out the scroll bar, so it is the width the cards really have. The tab's
  // own width stands in while the viewport has none.
  const int available = _scroll->viewport()->width() > 0 ? _scroll->viewport()->width() : width();
  // Exactly besideFrom already counts as wide enough. Only the direction flips, so the fields
  // survive a resize.
  _columns->setDirection(available >= besideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void PlanDetailsTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeImageCard();
}

void PlanDetailsTab::tapImage() {
  // Taps during an upload are ignored, so the old picture is not opened while it is being
  // replaced.
  if (!_ctrl || !_ctrl->plan() || _ctrl->isImageUploading()) return;
  const QString url = _ctrl->plan()->completeThumbnailUrl();
  // An existing image is opened for readers and editors alike, so editors replace it with the
  // camera button. Without an image a tap uploads for editors and does nothing for readers, as
  // planTabImageHint() tells them.
  if (!url.trimmed().isEmpty()) {
    showZoomableImageViewer(this, url, _ctrl->plan()->name);
    return;
  }
  if (_options.canEdit) uploadImage();
}

void PlanDetailsTab::uploadImage() {
  // The camera button, a tap on the empty picture and the sidebar's header all lead here, so the
  // check for a running upload sits in this one place. canEdit is not looked at, so a new caller
  // has to check it first.
  if (!_ctrl || _ctrl->isImageUploading()) return;
  // The upload runs detached and may outlast the tab, so it gets a guarded pointer rather than
  // `this`.
  QPointer<QObject> context{this};
  runDetached(_ctrl->pickAndUploadPlanImage(context), QStringLiteral("uploading a plan image"));
}

bool PlanDetailsTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && watched->property("planImageTap").toBool()) {
    tapImage();
    // The release is used up here, so the thumbnail does not handle it too. Any mouse button
    // counts, and other events go on to the base class.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
