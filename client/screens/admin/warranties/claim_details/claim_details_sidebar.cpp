/*
 * Shows one claim in a right panel and answers whether it was changed or deleted there. show wraps
 * a ClaimDetailsSidebarBody in the panel and waits for its result; the body leases a controller,
 * draws the row in hand at once and starts the load when it is first shown. From then on each
 * stateChanged runs sync, which updates the panel's result, the frame, the cards and the header.
 * The header's buttons lead back to _close and _delete.
 */
#include "screens/admin/warranties/claim_details/claim_details_sidebar.h"

#include <QTimer>

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/claim_details/claim_details_screen.h"
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"
#include "screens/admin/warranties/widgets/warranty_details_frame.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

QCoro::Task<bool> ClaimDetailsSidebar::show(QWidget* context, Id id, std::optional<WarrantyClaim> claim) {
  auto* body = new ClaimDetailsSidebarBody(std::move(id), std::move(claim));
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  // A panel closed without a result gives an empty optional, which counts as no change.
  const std::optional<bool> result = co_await AppRightSidebar::show<bool>(context, body, options);
  co_return result.value_or(false);
}

QCoro::Task<bool> ClaimDetailsSidebar::showForClaim(QWidget* context, WarrantyClaim claim) {
  // The id is copied out before the claim is moved from on the next line.
  const Id id = claim.id;
  std::optional<WarrantyClaim> inHand = std::move(claim);
  co_return co_await show(context, id, std::move(inHand));
}

ClaimDetailsSidebarBody::ClaimDetailsSidebarBody(Id id, std::optional<WarrantyClaim> claim, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("claim_details_sidebar"));
  // Settled before the claim is moved into the controller. With no id and a row in hand the row's
  // id is used; with neither it stays none, and the controller's load then requests nothing.
  const Id shownId = id.isNone() && claim ? claim->id : id;
  _tag = ClaimDetailsController::tagFor(ClaimDetailsController::kSidebarPrefix, shownId.toText(), this);
  _ctrl = Locator::instance().lease(
      std::make_unique<ClaimDetailsController>(ClaimDetailsController::View::quickView, shownId, std::move(claim)), _tag);
  _ctrl->bind(this);
  QPointer<ClaimDetailsSidebarBody> self{this};

  _cards = new ClaimDetailsCards(_ctrl.get(), true);
  _frame = buildWarrantyQuickViewFrame(this, QStringLiteral("claim_details_sidebar"), {4, 3, 3},
                                       QStringLiteral("Claim not found"), {}, _cards);

  // Connected once the cards and the frame exist, because sync uses both without testing them.
  connect(_ctrl.get(), &ClaimDetailsController::stateChanged, this, &ClaimDetailsSidebarBody::sync);
  kit::onThemeChange(this, [self] {
    if (!self) return;
    // The key holds texts and flags but no colours, so a theme change alone would leave the old
    // header standing. A built key contains separators and is never empty, so clearing it forces a
    // rebuild.
    self->_headerKey.clear();
    self->sync();
  });
  // Before the first load: the row in hand, or the placeholder.
  sync();
}

void ClaimDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the flag keeps the load to the first time.
  if (_started) return;
  _started = true;
  QPointer<ClaimDetailsSidebarBody> self{this};
  // A zero timer lets the show event finish before the request starts. With this as its context
  // the timer does not fire once the panel is destroyed.
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a claim"));
  });
}

QString ClaimDetailsSidebarBody::_title() const {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QString number = claim ? claim->claimNumber.value_or(QString()).trimmed() : QString();
  return number.isEmpty() ? QStringLiteral("Claim Details") : number;
}

QWidget* ClaimDetailsSidebarBody::shownBody() const { return _frame.body->currentWidget(); }

void ClaimDetailsSidebarBody::sync() {
  // Every successful change (a field, a status, a note) makes the panel answer true however it
  // closes.
  if (_ctrl->hasChanged()) AppRightSidebar::setResult(this, std::any(true));
  _frame.showBody(_ctrl->isLoading(), _ctrl->claim().has_value(), _cards);
  _cards->sync();
  rebuildHeader();
}

void ClaimDetailsSidebarBody::rebuildHeader() {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QString status = claimStatusInfo(claim ? claim->status : std::nullopt).label;
  const QString key = QStringList{_title(), status, QString::number(claim.has_value()), QString::number(_ctrl->isDeleting())}
                          .join(QChar(0x1f));
  // Most state changes, such as a new history or a note being sent, alter none of the four parts
  // and keep the header. When a delete starts, the last part goes from 0 to 1 and the header is
  // built again in its deleting form.
  if (key == _headerKey && _header) return;
  _headerKey = key;
  QPointer<ClaimDetailsSidebarBody> self{this};
  WarrantyQuickViewHeaderOptions options;
  options.name = QStringLiteral("claim_details_sidebar_header");
  options.title = _title();
  options.hasRecord = claim.has_value();
  options.status = status;
  options.pillName = QStringLiteral("claim_details_sidebar_pill");
  options.deleting = _ctrl->isDeleting();
  options.deleteName = QStringLiteral("claim_details_sidebar_delete");
  options.deleteLabel = QStringLiteral("Delete claim");
  options.deletingName = QStringLiteral("claim_details_sidebar_deleting");
  options.onDelete = [self] {
    if (self) runDetached(self->_delete(), QStringLiteral("deleting a claim"));
  };
  options.onClose = [self] {
    if (self) self->_close();
  };
  _header = warrantyQuickViewHeader(options);
  _frame.header->setChild(_header);
}

// The flag is read at the moment of closing, so a save that finished just before still counts.
void ClaimDetailsSidebarBody::_close() { closeWarrantyQuickView(this, _ctrl->hasChanged()); }

QCoro::Task<void> ClaimDetailsSidebarBody::_delete() {
  QPointer<ClaimDetailsSidebarBody> self{this};
  if (_ctrl->isDeleting()) co_return;
  const std::optional<WarrantyClaim> claim = _ctrl->claim();
  const bool confirmed = co_await confirmClaimDelete(this, claim);
  // The panel can be closed while the dialog or the request is pending, so self is tested after
  // each wait before a member is touched.
  if (!self || !confirmed) co_return;
  const bool deleted = co_await _ctrl->deleteClaim();
  if (!self || !deleted) co_return;
  // The result is set on the panel as well as passed with the close, so the opener gets true for a
  // delete even when no field was changed.
  AppRightSidebar::setResult(this, std::any(true));
  closeRouteOf(this, std::any(true));
}

}  // namespace tavoro
