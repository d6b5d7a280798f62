/*
 * Shows one policy as a page and keeps it in step with its controller. The constructor leases the
 * controller and connects its stateChanged to sync(), which redraws the titles, the delete actions
 * and the body from the controller's state. Edits travel the other way: a field calls its save
 * callback, the callback builds a one-key body and hands it to patchField(), and the resulting
 * signals bring the new values back through sync(). The cards are built once, when the first
 * policy is available, and only refilled afterwards.
 */
#include "screens/admin/warranties/policy_details/policy_details_screen.h"

#include <QHBoxLayout>
#include <QStackedWidget>

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/shared/details_page_frame.h"
#include "screens/admin/warranties/policy_details/policy_details_controller.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "screens/admin/warranties/policy_details/policy_details_parts.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

// Constructed during static initialisation, which registers the page under its name without a call
// from elsewhere. The policy id comes from the route's path parameters, the provisional title from
// its query.
const PageRegistration kPolicyDetailsPage(
    QStringLiteral("PolicyDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      return new PolicyDetailsScreen(route.params.value(QStringLiteral("policyId")),
                                     route.queryValue(QStringLiteral("name")), parent);
    });

}  // namespace

PolicyDetailsScreen::PolicyDetailsScreen(QString policyId, std::optional<QString> name, QWidget* parent)
    : WarrantyDetailsPage({QStringLiteral("policy_details"), PolicyDetailsController::kNoPolicy, {4, 3},
                           QStringLiteral("loading a warranty policy")},
                          parent),
      _policyId(std::move(policyId)),
      _routeName(std::move(name)) {
  // The tag must exist before the lease, which registers the controller under it. No policy is
  // passed in hand, so until the load answers the title rests on the route's name.
  _tag = PolicyDetailsController::tagFor(PolicyDetailsController::kPagePrefix, _policyId, this);
  _ctrl = Locator::instance().lease(
      std::make_unique<PolicyDetailsController>(PolicyDetailsView::page, Id::ofText(_policyId)), _tag);
  connect(_ctrl.get(), &PolicyDetailsController::stateChanged, this, &PolicyDetailsScreen::sync);
}

// Names are trimmed before they are judged: a policy named "  " opened with the route name "Gold"
// is titled "Gold", and with no usable name on either side the fixed text is used.
QString PolicyDetailsScreen::_title() const {
  const std::optional<WarrantyPolicy>& policy = _ctrl->policy();
  const QString name = policy ? policy->name.value_or(QString()).trimmed() : QString();
  if (!name.isEmpty()) return name;
  const QString passed = _routeName.value_or(QString()).trimmed();
  return passed.isEmpty() ? QStringLiteral("Policy Details") : passed;
}

QString PolicyDetailsScreen::_subtitle() const {
  const std::optional<WarrantyPolicy>& policy = _ctrl->policy();
  return policy ? policyWord(policy->coverageType).value_or(QString()) : QString();
}

QVariant PolicyDetailsScreen::backResult() const { return QVariant(_ctrl->hasChanged()); }

QCoro::Task<void> PolicyDetailsScreen::loadRecord() { return _ctrl->load(); }

QWidget* PolicyDetailsScreen::currentBody() const { return frame().body ? frame().body->currentWidget() : nullptr; }

// Adds both the bin and the progress ring to the header; syncActions() then decides which of them
// is visible.
void PolicyDetailsScreen::buildContent() {
  QPointer<PolicyDetailsScreen> self{this};
  auto* remove = new CompactIconButton(AppIcon::deleteBin, 22, 40);
  remove->setObjectName(QStringLiteral("policy_details_delete"));
  remove->setToolTip(QStringLiteral("Delete"));
  remove->setAccessibleName(QStringLiteral("Delete policy"));
  remove->setIconColor(QColor(0xFFE53935));
  // A slot cannot await, so the delete runs as a detached task.
  connect(remove, &CompactIconButton::clicked, this, [self] {
    if (self) runDetached(self->deleteAndClose(), QStringLiteral("deleting a warranty policy"));
  });
  _deleteButton = remove;
  auto* ring = new ProgressRing(20);
  ring->setObjectName(QStringLiteral("policy_details_deleting"));
  _deleteSpinner = ring;
  frame().actions->addWidget(remove);
  frame().actions->addWidget(ring);
}

void PolicyDetailsScreen::sync() {
  // A state change can arrive before buildContent() has created the widgets that the calls below
  // dereference.
  if (!isBuilt()) return;
  frame().setTitles(_title(), _subtitle());
  syncActions();
  syncBody();
}

// Both conditions are worked out anew on each sync, so a changed role takes effect at the next
// state change. Before a policy has arrived neither widget shows; with one, a manager sees exactly
// one of the two.
void PolicyDetailsScreen::syncActions() {
  const bool shown = _ctrl->policy().has_value() && PolicyDetailsController::canManage();
  _deleteButton->setVisible(shown && !_ctrl->isDeleting());
  _deleteSpinner->setVisible(shown && _ctrl->isDeleting());
}

QCoro::Task<void> PolicyDetailsScreen::deleteAndClose() {
  QPointer<PolicyDetailsScreen> self{this};
  QPointer<QWidget> context{this};
  const bool deleted = co_await _ctrl->deletePolicy(context);
  // The controller's changed flag is raised by saves only, so true is passed explicitly for the
  // delete. A cancelled or refused delete leaves the page open.
  if (deleted && self) popDetailsWithResult(this, QVariant(true), listPath);
}

// While a load runs the cards are neither built nor refilled; showBody() gets the loading flag and
// picks what to show. Saves do not set that flag, so the cards are refreshed during a save as
// well.
void PolicyDetailsScreen::syncBody() {
  const bool found = _ctrl->policy().has_value();
  if (found && !_ctrl->isLoading()) {
    // Built on first need and reused, so the field pointers stay the same across later syncs.
    if (!_cards) {
      _cards = buildCards();
      frame().body->addWidget(_cards);
    }
    syncCards();
  }
  frame().showBody(_ctrl->isLoading(), found, _cards);
}

// Creates the fields with empty parameters and the slots blank; syncCards() fills them right
// after.
QWidget* PolicyDetailsScreen::buildCards() {
  _name = new EditInPlaceDialogField({});
  _name->setObjectName(QStringLiteral("policy_details_name"));
  _duration = new EditInPlaceDialogField({});
  _duration->setObjectName(QStringLiteral("policy_details_duration"));
  _notes = new EditInPlaceDialogField({});
  _notes->setObjectName(QStringLiteral("policy_details_notes"));
  _coverage = new PolicyValueSlot();
  _coverage->setObjectName(QStringLiteral("policy_details_coverage"));
  _default = new PolicyValueSlot();
  _default->setObjectName(QStringLiteral("policy_details_default"));
  _unit = new PolicyValueSlot();
  _unit->setObjectName(QStringLiteral("policy_details_unit"));
  _summary = new PolicyValueSlot();
  _summary->setObjectName(QStringLiteral("policy_details_summary"));

  // Stays empty here. syncCards() finds it by its object name and puts the status pill inside.
  auto* pillHost = new QWidget();
  pillHost->setObjectName(QStringLiteral("policy_details_pill_host"));
  auto* pillRow = new QHBoxLayout(pillHost);
  pillRow->setContentsMargins(0, 0, 0, 0);
  auto* policyCard = new SectionCard(
      new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Name"), _name, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Coverage"), _coverage, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Default"), _default, labelWidth)}),
      policyCardOptions(QStringLiteral("Policy"), pillHost));
  policyCard->setObjectName(QStringLiteral("policy_details_policy_card"));
  auto* durationCard = new SectionCard(
      new QuickViewDetailRows({new QuickViewDetailRow(QStringLiteral("Value"), _duration, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Unit"), _unit, labelWidth),
                               new QuickViewDetailRow(QStringLiteral("Summary"), _summary, labelWidth)}),
      policyCardOptions(QStringLiteral("Duration")));
  durationCard->setObjectName(QStringLiteral("policy_details_duration_card"));
  SectionCard* notesCard = policyNotesCard(_notes, QStringLiteral("policy_details_notes_card"));
  auto* cards = new QuickViewSidebarCards({policyCard, durationCard, notesCard});
  cards->setObjectName(QStringLiteral("policy_details_cards"));
  return cards;
}

// Requires a policy, which syncBody() has checked, and cards already added to the frame, because
// the pill host is looked up among this page's children.
void PolicyDetailsScreen::syncCards() {
  const WarrantyPolicy& policy = *_ctrl->policy();
  // One value serves all three editors: while any field is being saved, patchField() has set the
  // saving flag and the other two are disabled too.
  const bool enabled = _ctrl->canEdit();
  QPointer<PolicyDetailsScreen> self{this};
  // The callbacks call the controller only: no state of a lambda coroutine outlives its call.
  const auto save = [self](Json (*body)(PolicyDetailsController*, const QString&)) -> EditInPlaceSave<QString> {
    return [self, body](QString text) -> QCoro::Task<void> {
      if (!self) return SaveInProgress::task();
      PolicyDetailsController* ctrl = self->_ctrl.get();
      return ctrl->patchField(body(ctrl, text));
    };
  };

  EditInPlaceDialogFieldParams name;
  name.value = policy.name.value_or(QString());
  name.title = QStringLiteral("Edit Name");
  name.validator = &PolicyDetailsController::validateName;
  name.onSave = save([](PolicyDetailsController*, const QString& text) { return PolicyDetailsController::nameBody(text); });
  name.enabled = enabled;
  _name->setParams(std::move(name));

  EditInPlaceDialogFieldParams duration;
  // A missing value becomes an empty text, which the field shows as "Not set"; 24 becomes "24".
  duration.value = policy.durationValue ? QString::number(*policy.durationValue) : QString();
  duration.title = QStringLiteral("Edit Duration Value");
  duration.emptyDisplayText = QStringLiteral("Not set");
  duration.inputType = EditInPlaceKeyboard::number;
  // The validator is stored in the field and called later, so it holds a guarded pointer and
  // reports no error once the controller is gone.
  QPointer<PolicyDetailsController> ctrl{_ctrl.get()};
  duration.validator = [ctrl](const QString& text) -> std::optional<QString> {
    return ctrl ? ctrl->validateDuration(text) : std::nullopt;
  };
  duration.onSave = save([](PolicyDetailsController* c, const QString& text) { return c->durationBody(text); });
  duration.enabled = enabled;
  _duration->setParams(std::move(duration));

  // Has no validator because blank notes are allowed; notesBody() turns them into an empty string
  // for this page.
  EditInPlaceDialogFieldParams notes;
  notes.value = policy.notes.value_or(QString());
  notes.title = QStringLiteral("Edit Note");
  notes.emptyDisplayText = QStringLiteral("No notes yet");
  notes.minLines = 3;
  notes.maxLines = 6;
  notes.onSave = save([](PolicyDetailsController* c, const QString& text) { return c->notesBody(text); });
  notes.enabled = enabled;
  _notes->setParams(std::move(notes));

  _coverage->setValue(policyWord(policy.coverageType));
  _default->setValue(policy.isDefault ? QStringLiteral("Yes") : QStringLiteral("No"));
  _unit->setValue(policyWord(policy.durationUnit));
  _summary->setValue(policy.durationLabel());

  const QString label = policyStatusInfo(policy.status).label;
  // The pill is replaced only when its label differs, so syncs caused by a save or a delete leave
  // it alone otherwise.
  if (!_pill || _pill->label() != label) {
    auto* host = findChild<QWidget*>(QStringLiteral("policy_details_pill_host"));
    if (_pill) {
      // Hidden at once because deleteLater() waits for the event loop, and until then the old pill
      // would show beside the new one.
      _pill->hide();
      _pill->deleteLater();
    }
    _pill = StatusPill::forLabel(label);
    _pill->setObjectName(QStringLiteral("policy_details_status"));
    host->layout()->addWidget(_pill);
  }
}

}  // namespace tavoro
