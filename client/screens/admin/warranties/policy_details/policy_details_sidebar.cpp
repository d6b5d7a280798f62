/*
 * Opens a warranty policy in a right-hand panel where it can be edited or deleted. The static show
 * functions create the body, hand it to AppRightSidebar and wait for a bool result, while the body
 * leases its own controller and redraws on stateChanged. sync() refreshes the header and then
 * picks one page of a stacked layout: the cards when a policy is held, the skeleton while loading,
 * the error page otherwise. An edit travels from a field's save callback through patchField(), and
 * a success sets the panel's result to true. Loading starts with the first show event, not in the
 * constructor.
 */
#include "screens/admin/warranties/policy_details/policy_details_sidebar.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/warranties/policy_details/policy_details_controller.h"
#include "screens/admin/warranties/policy_details/policy_details_parts.h"
#include "screens/admin/warranties/policy_details/policy_details_sidebar_body.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

QCoro::Task<bool> PolicyDetailsSidebar::show(QWidget* context, WarrantyPolicy policy, Id id) {
  // Has to come before the std::move below, which empties the policy this reads from.
  if (id.isNone()) id = policy.id;
  auto* body = new PolicyDetailsSidebarBody(std::move(policy), id);
  AppRightSidebarOptions options;
  // The body puts its own header into _headerSlot, so the panel's would be a second one.
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  std::optional<bool> result = co_await AppRightSidebar::show<bool>(context, body, options);
  // An empty optional means the panel ended without a result; callers get false for it, the same
  // as for no change.
  co_return result.value_or(false);
}

QCoro::Task<bool> PolicyDetailsSidebar::showForPolicy(QWidget* context, WarrantyPolicy policy) {
  // The id is copied out first: function arguments are evaluated in no fixed order, so reading
  // policy.id beside std::move(policy) could read a policy already moved from.
  const Id id = policy.id;
  bool changed = co_await show(context, std::move(policy), id);
  co_return changed;
}

PolicyDetailsSidebarBody::PolicyDetailsSidebarBody(std::optional<WarrantyPolicy> policy, Id id, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("policy_details_sidebar"));
  // Must be set before the lease on the next statement, which takes it as an argument.
  _tag = PolicyDetailsController::tagFor(PolicyDetailsController::kSidebarPrefix, id.toText(), this);
  // The policy moves into the controller here, so the rest of the class reads it through
  // _ctrl->policy() and sees every later update.
  _ctrl = Locator::instance().lease(
      std::make_unique<PolicyDetailsController>(PolicyDetailsView::quickView, id, std::move(policy)), _tag);
  auto* headerHost = new QWidget();
  _headerSlot = new QVBoxLayout(headerHost);
  _headerSlot->setContentsMargins(0, 0, 0, 0);
  auto* bodyHost = new QWidget();
  _stack = new QStackedLayout(bodyHost);
  _skeleton = new QuickViewSidebarSkeleton({4, 3});
  _skeleton->setObjectName(QStringLiteral("policy_sidebar_skeleton"));
  // The skeleton is the only page made up front; syncBody() adds the cards and the error page the
  // first time each is needed.
  _stack->addWidget(_skeleton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QuickViewSidebarScaffold(headerHost, bodyHost));
  // With this as the receiver, Qt drops the connection when the body is destroyed.
  connect(_ctrl.get(), &PolicyDetailsController::stateChanged, this, &PolicyDetailsSidebarBody::sync);
  // The first draw does not wait for a signal, as load() starts only in showEvent(). With a policy
  // passed in, this call already builds the cards.
  sync();
}

// Starts the load once. Qt sends a show event each time the widget becomes visible again, and
// _started keeps a hide and show from loading anew.
void PolicyDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  // The timer has this as its context object, so it does not fire once the body is gone; the
  // QPointer guards the lambda in the same way.
  QPointer<PolicyDetailsSidebarBody> self{this};
  // After the first frame: the policy in hand shows at once.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a warranty policy"));
  });
}

QString PolicyDetailsSidebarBody::_title() const {
  const std::optional<WarrantyPolicy>& policy = _ctrl->policy();
  // A missing policy, a missing name and a name of spaces all end as an empty string here, so one
  // test below covers the three; " Gold " reads "Gold".
  const QString name = policy ? policy->name.value_or(QString()).trimmed() : QString();
  return name.isEmpty() ? QStringLiteral("Policy Details") : name;
}

std::optional<QString> PolicyDetailsSidebarBody::_subtitle() const {
  const std::optional<WarrantyPolicy>& policy = _ctrl->policy();
  if (!policy) return std::nullopt;
  const QString label = policy->durationLabel();
  if (label == QStringLiteral("—")) return std::nullopt;
  return label;
}

void PolicyDetailsSidebarBody::_close() { closeWarrantyQuickView(this, _ctrl->hasChanged()); }

QWidget* PolicyDetailsSidebarBody::currentBody() const { return _stack->currentWidget(); }

// May run when nothing visible has changed: rebuildHeader() compares a key before doing any work,
// and syncBody() reuses the pages it has built.
void PolicyDetailsSidebarBody::sync() {
  rebuildHeader();
  syncBody();
}

// Replaces the whole header widget, but only when something it shows is different. The title,
// subtitle, status, right to delete and running delete are joined into one key, so a new input to
// the header must be added to the key as well.
void PolicyDetailsSidebarBody::rebuildHeader() {
  const std::optional<WarrantyPolicy>& policy = _ctrl->policy();
  const bool canDelete = policy && PolicyDetailsController::canManage();
  const QString status = policy ? policyStatusInfo(policy->status).label : QString();
  // The 0x1f control character keeps the parts apart: "ab" and "c" would otherwise give the same
  // key as "a" and "bc".
  const QString key = QStringList{_title(), _subtitle().value_or(QString()), status, QString::number(canDelete),
                                  QString::number(_ctrl->isDeleting())}
                          .join(QChar(0x1f));
  if (_header && key == _headerKey) return;
  _headerKey = key;
  if (_header) {
    // deleteLater() waits for the event loop, so a click handler of the old header that is still
    // running does not lose its widget. Until then hide() keeps the old header from showing beside
    // the new one.
    _headerSlot->removeWidget(_header);
    _header->hide();
    _header->deleteLater();
  }
  // The callbacks are stored in the header and start work that can outlast the panel, so they hold
  // a QPointer and not a bare this.
  QPointer<PolicyDetailsSidebarBody> self{this};
  WarrantyQuickViewHeaderOptions options;
  options.name = QStringLiteral("policy_sidebar_header");
  options.icon = AppIcon::description;
  options.title = _title();
  options.subtitle = _subtitle();
  options.hasRecord = policy.has_value();
  options.status = status;
  options.pillName = QStringLiteral("policy_sidebar_status");
  options.canDelete = canDelete;
  options.deleting = _ctrl->isDeleting();
  options.deleteName = QStringLiteral("policy_sidebar_delete");
  options.deleteLabel = QStringLiteral("Delete policy");
  options.deletingName = QStringLiteral("policy_sidebar_deleting");
  options.onDelete = [self] {
    if (!self) return;
    // The coroutine lambda captures nothing and takes the pointer as a parameter. Parameters are
    // kept in the coroutine frame, while captures would die with this temporary lambda at the
    // first suspension.
    runDetached(
        [](QPointer<PolicyDetailsSidebarBody> body) -> QCoro::Task<void> {
          QPointer<QWidget> context{body.data()};
          const bool deleted = co_await body->_ctrl->deletePolicy(context);
          // The wait can outlast the panel, so body is tested again before its route is closed.
          if (deleted && body) closeRouteOf(body.data(), std::any(true));
        }(self),
        QStringLiteral("deleting a warranty policy"));
  };
  options.onClose = [self] {
    if (self) self->_close();
  };
  _header = warrantyQuickViewHeader(options);
  // The lookup goes by the object name set in deleteName above. The pointer is null while a delete
  // is running or when deleting is not allowed.
  _deleteButton = canDelete && !_ctrl->isDeleting() ? _header->findChild<QWidget*>(options.deleteName) : nullptr;
  _headerSlot->addWidget(_header);
}

// A policy in hand wins over loading: a reload keeps the cards on screen, and the skeleton appears
// only when there is nothing to draw.
void PolicyDetailsSidebarBody::syncBody() {
  QWidget* next = nullptr;
  if (_ctrl->policy()) {
    // Built once and then only refreshed, so the pointers given out by the field getters stay the
    // same across updates.
    if (!_cards) {
      _cards = buildCards();
      _stack->addWidget(_cards);
    }
    // Must follow buildCards(), because it writes through field pointers that are null until then.
    syncCards();
    next = _cards;
  } else if (_ctrl->isLoading()) {
    next = _skeleton;
  } else {
    if (!_error) {
      std::function<void()> retry;
      // A retry needs an id to load by; without one the function stays empty.
      if (!_ctrl->openerId().isNone()) {
        QPointer<PolicyDetailsSidebarBody> self{this};
        retry = [self] {
          if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a warranty policy"));
        };
      }
      _error = new QuickViewSidebarError(PolicyDetailsController::kNoPolicy, retry);
      _error->setObjectName(QStringLiteral("policy_sidebar_not_found"));
      _stack->addWidget(_error);
    }
    next = _error;
  }
  // A stacked layout can only switch to a widget it already holds, which is why each page is added
  // before this point.
  _stack->setCurrentWidget(next);
}

// Creates the fields with empty parameters and lays them out. Values, titles and save callbacks
// come from syncCards(), so that has to run before the cards are shown.
QWidget* PolicyDetailsSidebarBody::buildCards() {
  _name = new EditInPlaceDialogField({});
  _name->setObjectName(QStringLiteral("policy_sidebar_name"));
  _duration = new EditInPlaceDialogField({});
  _duration->setObjectName(QStringLiteral("policy_sidebar_duration"));
  _unit = new EditInPlacePickerField<WarrantyDurationUnit>({});
  _unit->setObjectName(QStringLiteral("policy_sidebar_unit"));
  _coverage = new EditInPlacePickerField<WarrantyCoverageType>({});
  _coverage->setObjectName(QStringLiteral("policy_sidebar_coverage"));
  _status = new EditInPlacePickerField<WarrantyPolicyStatus>({});
  _status->setObjectName(QStringLiteral("policy_sidebar_status_field"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("policy_sidebar_notes"));
  auto* details = new SectionCard(
      new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Name"), _name, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Duration"), _duration, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Unit"), _unit, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Coverage"), _coverage, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Status"), _status, labelWidth)}),
      policyCardOptions(QStringLiteral("Details")));
  details->setObjectName(QStringLiteral("policy_sidebar_details_card"));
  _default = new AppSwitchListTile(false, {}, QStringLiteral("Default policy"),
                                   QStringLiteral("Used as the default coverage when registering warranties."),
                                   QMargins(16, 4, 12, 4), {}, 0.78);
  _default->setObjectName(QStringLiteral("policy_sidebar_default"));
  auto* defaultCard = new SectionCard(_default, policyCardOptions(QStringLiteral("Default")));
  defaultCard->setObjectName(QStringLiteral("policy_sidebar_default_card"));
  SectionCard* notesCard = policyNotesCard(_notes, QStringLiteral("policy_sidebar_notes_card"));
  auto* cards = new QuickViewSidebarCards({details, defaultCard, notesCard});
  cards->setObjectName(QStringLiteral("policy_sidebar_cards"));
  return cards;
}

namespace {

// The labels are the wire words, so the list shows the same words that policySidebarWordBody()
// puts into the request.
template <typename E>
EditInPlacePickerFieldParams<E> policySidebarPicker(const std::optional<E>& value, const QString& title,
                                                    const QString& placeholder, bool enabled,
                                                    EditInPlaceSave<E> onSave) {
  EditInPlacePickerFieldParams<E> params;
  params.value = value;
  params.options = warrantyMembers<E>();
  params.labelOf = [](const E& member) { return warrantyWireWord(member); };
  params.title = title;
  params.placeholder = placeholder;
  params.onSave = std::move(onSave);
  params.enabled = enabled;
  return params;
}

// {key: the member's wire word}.
template <typename E>
Json policySidebarWordBody(const char* key, const E& member) {
  Json body = Json::object();
  body[key] = warrantyWireWord(member).toStdString();
  return body;
}

}  // namespace

// Sends the flag, then redraws the switch from the controller's policy however the request ends.
// After a failed save that policy still holds the old flag, so the switch shows the old position.
void PolicyDetailsSidebarBody::toggleDefault(bool value) {
  QPointer<PolicyDetailsSidebarBody> self{this};
  // Asked again at the tap, since the handler was installed by an earlier syncCards() and the
  // answer may have changed.
  if (!_ctrl->canEdit()) return;
  Json body = Json::object();
  body["is_default"] = value;
  runDetached(
      [](QPointer<PolicyDetailsSidebarBody> view, Json changes) -> QCoro::Task<void> {
        try {
          co_await view->_ctrl->patchField(std::move(changes));
          // Reached only when patchField() has not thrown, so a failed save does not mark the
          // panel as changed.
          if (view) AppRightSidebar::setResult(view.data(), true);
        } catch (...) {
          // Toasted by the request (or the refusal); the switch keeps its position.
          logCaught(QStringLiteral("PolicyDetailsSidebarBody::toggleDefault"));
        }
        if (view) view->syncCards();
      }(self, std::move(body)),
      QStringLiteral("saving a warranty policy"));
}

void PolicyDetailsSidebarBody::syncCards() {
  // toggleDefault() calls this without passing through syncBody(), so the policy is tested here
  // before it is dereferenced.
  if (!_ctrl->policy()) return;
  const WarrantyPolicy& policy = *_ctrl->policy();
  const bool enabled = _ctrl->canEdit();
  QPointer<PolicyDetailsSidebarBody> self{this};
  // Every save sets the panel's result once the policy came back.
  const auto send = [self](Json body) -> QCoro::Task<void> {
    // The inner coroutine captures nothing and gets self and the body as parameters, so a save in
    // progress does not depend on the closure, which the next setParams() may replace.
    return [](QPointer<PolicyDetailsSidebarBody> view, Json changes) -> QCoro::Task<void> {
      // Throwing makes the task fail; a plain return would look like a finished save to the field.
      if (!view) throw SaveInProgress();
      co_await view->_ctrl->patchField(std::move(changes));
      if (view) AppRightSidebar::setResult(view.data(), true);
    }(self, std::move(body));
  };

  EditInPlaceDialogFieldParams name;
  name.value = policy.name.value_or(QString());
  name.title = QStringLiteral("Edit Name");
  name.emptyDisplayText = QStringLiteral("Enter policy name");
  name.validator = &PolicyDetailsController::validateName;
  name.onSave = [send](QString text) { return send(PolicyDetailsController::nameBody(text)); };
  name.enabled = enabled;
  _name->setParams(std::move(name));

  // validateDuration(), durationBody() and notesBody() are called on the controller object, unlike
  // validateName() and nameBody(), so their callbacks must first test that it still exists.
  QPointer<PolicyDetailsController> ctrl{_ctrl.get()};
  EditInPlaceDialogFieldParams duration;
  // A stored 0 is shown as "0"; only a missing value gives the empty string.
  duration.value = policy.durationValue ? QString::number(*policy.durationValue) : QString();
  duration.title = QStringLiteral("Edit Duration Value");
  duration.emptyDisplayText = QStringLiteral("Enter duration");
  duration.inputType = EditInPlaceKeyboard::number;
  duration.validator = [ctrl](const QString& text) -> std::optional<QString> {
    // Without a controller the text passes the check, and onSave below then declines it.
    return ctrl ? ctrl->validateDuration(text) : std::nullopt;
  };
  duration.onSave = [send, ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl) return SaveInProgress::task();
    return send(ctrl->durationBody(text));
  };
  duration.enabled = enabled;
  _duration->setParams(std::move(duration));

  // Each picker sends a body with a single key: choosing a unit patches duration_unit and leaves
  // coverage and status out of the request.
  _unit->setParams(policySidebarPicker<WarrantyDurationUnit>(
      policy.durationUnit, QStringLiteral("Select Duration Unit"), QStringLiteral("Select unit"), enabled,
      [send](WarrantyDurationUnit unit) { return send(policySidebarWordBody("duration_unit", unit)); }));
  _coverage->setParams(policySidebarPicker<WarrantyCoverageType>(
      policy.coverageType, QStringLiteral("Select Coverage"), QStringLiteral("Select coverage"), enabled,
      [send](WarrantyCoverageType type) { return send(policySidebarWordBody("coverage_type", type)); }));
  _status->setParams(policySidebarPicker<WarrantyPolicyStatus>(
      policy.status, QStringLiteral("Select Status"), QStringLiteral("Select status"), enabled,
      [send](WarrantyPolicyStatus status) { return send(policySidebarWordBody("status", status)); }));

  _default->setValue(policy.isDefault);
  if (enabled) {
    _default->setOnChanged([self](bool value) {
      if (self) self->toggleDefault(value);
    });
  } else {
    // An empty handler takes the place of the old one, which would otherwise go on calling
    // toggleDefault().
    _default->setOnChanged({});
  }

  EditInPlaceDialogFieldParams notes;
  notes.value = policy.notes.value_or(QString());
  notes.title = QStringLiteral("Edit Notes");
  notes.emptyDisplayText = QStringLiteral("Add notes...");
  notes.minLines = 3;
  notes.maxLines = 6;
  notes.onSave = [send, ctrl](QString text) -> QCoro::Task<void> {
    if (!ctrl) return SaveInProgress::task();
    return send(ctrl->notesBody(text));
  };
  notes.enabled = enabled;
  _notes->setParams(std::move(notes));
}

}  // namespace tavoro
