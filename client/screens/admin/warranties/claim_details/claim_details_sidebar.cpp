#include "screens/admin/warranties/claim_details/claim_details_sidebar.h"

#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/detached_task.h"
#include "screens/admin/warranties/claim_details/claim_details_controller.h"
#include "screens/admin/warranties/claim_details/widgets/claim_details_cards.h"
#include "screens/admin/warranties/widgets/warranty_delete_action.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

QCoro::Task<bool> ClaimDetailsSidebar::show(QWidget* context, Id id, std::optional<WarrantyClaim> claim) {
  auto* body = new ClaimDetailsSidebarBody(std::move(id), std::move(claim));
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  const std::optional<bool> result = co_await AppRightSidebar::show<bool>(context, body, options);
  co_return result.value_or(false);
}

QCoro::Task<bool> ClaimDetailsSidebar::showForClaim(QWidget* context, WarrantyClaim claim) {
  const Id id = claim.id;
  std::optional<WarrantyClaim> inHand = std::move(claim);
  co_return co_await show(context, id, std::move(inHand));
}

ClaimDetailsSidebarBody::ClaimDetailsSidebarBody(Id id, std::optional<WarrantyClaim> claim, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("claim_details_sidebar"));
  const Id shownId = id.isNone() && claim ? claim->id : id;
  _tag = ClaimDetailsController::tagFor(ClaimDetailsController::kSidebarPrefix, shownId.toText(), this);
  _ctrl = Locator::instance().lease(
      std::make_unique<ClaimDetailsController>(ClaimDetailsController::View::quickView, shownId, std::move(claim)), _tag);
  _ctrl->bind(this);
  QPointer<ClaimDetailsSidebarBody> self{this};

  _headerSlot = new ClaimValueSlot();
  auto* stack = new QStackedWidget();
  stack->setObjectName(QStringLiteral("claim_details_sidebar_body"));
  _skeleton = new QuickViewSidebarSkeleton({4, 3, 3});
  _skeleton->setObjectName(QStringLiteral("claim_details_sidebar_skeleton"));
  stack->addWidget(_skeleton);
  _notFound = new QuickViewSidebarError(QStringLiteral("Claim not found"));
  _notFound->setObjectName(QStringLiteral("claim_details_sidebar_not_found"));
  stack->addWidget(_notFound);
  _cards = new ClaimDetailsCards(_ctrl.get(), true);
  stack->addWidget(_cards);
  auto* scaffold = new QuickViewSidebarScaffold(_headerSlot, stack);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scaffold);

  connect(_ctrl.get(), &ClaimDetailsController::stateChanged, this, &ClaimDetailsSidebarBody::sync);
  kit::onThemeChange(this, [self] {
    if (!self) return;
    self->_headerKey.clear();
    self->sync();
  });
  // Before the first load: the row in hand, or the placeholder.
  sync();
}

void ClaimDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_started) return;
  _started = true;
  QPointer<ClaimDetailsSidebarBody> self{this};
  QTimer::singleShot(0, this, [self] {
    if (self) runDetached(self->_ctrl->load(), QStringLiteral("loading a claim"));
  });
}

QString ClaimDetailsSidebarBody::_title() const {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QString number = claim ? claim->claimNumber.value_or(QString()).trimmed() : QString();
  return number.isEmpty() ? QStringLiteral("Claim Details") : number;
}

QWidget* ClaimDetailsSidebarBody::shownBody() const {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  if (!claim) return _ctrl->isLoading() ? static_cast<QWidget*>(_skeleton) : static_cast<QWidget*>(_notFound);
  return _cards;
}

void ClaimDetailsSidebarBody::sync() {
  // Every successful change (a field, a status, a note) makes the panel answer true however it
  // closes.
  if (_ctrl->hasChanged()) AppRightSidebar::setResult(this, std::any(true));
  auto* stack = static_cast<QStackedWidget*>(_cards->parentWidget());
  stack->setCurrentWidget(shownBody());
  _cards->sync();
  rebuildHeader();
}

void ClaimDetailsSidebarBody::rebuildHeader() {
  const std::optional<WarrantyClaim>& claim = _ctrl->claim();
  const QString status = claimStatusInfo(claim ? claim->status : std::nullopt).label;
  const QString key = QStringList{_title(), status, QString::number(claim.has_value()), QString::number(_ctrl->isDeleting())}
                          .join(QChar(0x1f));
  if (key == _headerKey && _header) return;
  _headerKey = key;
  QPointer<ClaimDetailsSidebarBody> self{this};
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::shield;
  config.title = _title();
  if (claim) {
    auto* pill = StatusPill::forLabel(status);
    pill->setObjectName(QStringLiteral("claim_details_sidebar_pill"));
    config.status = pill;
    config.actions << warrantyDeleteAction(_ctrl->isDeleting(), QStringLiteral("claim_details_sidebar_delete"),
                                           QStringLiteral("claim_details_sidebar_deleting"), [self] {
                                             if (self) runDetached(self->_delete(), QStringLiteral("deleting a claim"));
                                           });
  }
  config.onClose = [self] {
    if (self) self->_close();
  };
  auto* header = new QuickViewSidebarHeader(config);
  header->setObjectName(QStringLiteral("claim_details_sidebar_header"));
  _header = header;
  _headerSlot->setChild(header);
}

void ClaimDetailsSidebarBody::_close() {
  if (_ctrl->hasChanged()) closeRouteOf(this, std::any(true));
  else closeRouteOf(this);
}

QCoro::Task<void> ClaimDetailsSidebarBody::_delete() {
  QPointer<ClaimDetailsSidebarBody> self{this};
  if (_ctrl->isDeleting()) co_return;
  const QString title = QStringLiteral("Delete Claim");
  const QString question = claimDeleteQuestion(_ctrl->claim());
  const std::optional<bool> confirmed = co_await showWarningDialog(this, title, question);
  if (!self || confirmed != true) co_return;
  const bool deleted = co_await _ctrl->deleteClaim();
  if (!self || !deleted) co_return;
  AppRightSidebar::setResult(this, std::any(true));
  closeRouteOf(this, std::any(true));
}

}  // namespace tavoro
