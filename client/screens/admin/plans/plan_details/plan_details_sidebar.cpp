/*
 * Shows one plan in a panel on the right, with a picture header laid over a PlanDetailsTab. The
 * body leases its own controller, hands it to the tab, and redraws the header from the
 * controller's state whenever that changes. Loading starts when the body is first shown, not when
 * it is built, so until then the header works from the name passed in.
 */
#include "screens/admin/plans/plan_details/plan_details_sidebar.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "app/config/colors_config.h"
#include "screens/admin/plans/plan_details/plan_details_controller.h"
#include "screens/admin/plans/plan_details/widgets/plan_detail_widgets.h"
#include "screens/admin/plans/plan_details/widgets/plan_details_tab.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

// Gives an empty role when no AuthState is registered or it has no role name.
QString planSidebarRole() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return auth ? auth->roleName().value_or(QString()) : QString();
}

}  // namespace

QCoro::Task<void> PlanDetailsSidebar::show(QWidget* context, QString name, QString planId) {
  auto* body = new PlanDetailsSidebarBody(std::move(name), std::move(planId));
  AppRightSidebarOptions options;
  // The body draws its own header in rebuildHeader(), so the panel's would be a second one.
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  co_await AppRightSidebar::show<bool>(context, body, options);
}

QCoro::Task<void> PlanDetailsSidebar::showForPlan(QWidget* context, MembershipPlan plan) {
  const QString name = plan.name.value_or(QString());
  // Only the name and id go on. The body gets the plan from its own controller, so no other field
  // of `plan` reaches the panel.
  const QString id = plan.id;
  co_await show(context, name, id);
}

PlanDetailsSidebarBody::PlanDetailsSidebarBody(QString name, QString planId, QWidget* parent)
    : QWidget(parent), _name(std::move(name)) {
  setObjectName(QStringLiteral("plan_details_sidebar"));
  kit::followPageBackground(this);
  const QString tag = PlanDetailsController::tagFor(PlanDetailsController::kSidebarPrefix, planId, this);
  _ctrl = Locator::instance().lease(std::make_unique<PlanDetailsController>(planId), tag);
  _collapsed = new DetailsHeroCollapsedFlag(false, this);
  PlanDetailsTabOptions options;
  options.canEdit = planDetailsCanEdit(planSidebarRole());
  options.desktopChrome = false;
  // Must equal the header's expandedHeight in rebuildHeader(), since the header lies over the
  // scroll area and would otherwise cover the first card or leave a gap. With desktopChrome off
  // the tab has no image card; the header shows the picture.
  options.topInset = 280;
  _tab = new PlanDetailsTab(_ctrl.get(), options);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_tab);
  connect(_ctrl.get(), &PlanDetailsController::stateChanged, this, &PlanDetailsSidebarBody::rebuildHeader);
  connect(_collapsed, &DetailsHeroCollapsedFlag::changed, this, &PlanDetailsSidebarBody::rebuildHeader);
  QPointer<PlanDetailsSidebarBody> self{this};
  kit::onThemeChange(this, [self] {
    if (!self) return;
    // The colours are not part of the key, so without clearing it rebuildHeader() would return
    // early and keep the old theme's colours.
    self->_headerKey.clear();
    self->rebuildHeader();
    self->_ctrl->init(self.data());
  });
  rebuildHeader();
}

void PlanDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Bound (and loaded) once shown; a later call during a load does nothing.
  if (!_ctrl->plan() && !_ctrl->isLoading() && !_ctrl->error()) _ctrl->init(this);
}

QString PlanDetailsSidebarBody::_planTitle() const { return planDetailsTitle(_ctrl->plan(), _name); }

QWidget* PlanDetailsSidebarBody::titleRow() const {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("plan_details_sidebar_title"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  // The skeleton is for a load with no name to show. Opened with "Gold", the row reads "Gold" from
  // the start.
  if (_ctrl->isLoading() && !_ctrl->plan() && _name.trimmed().isEmpty()) {
    auto* sample = new ElidedLabel(QStringLiteral("Loading plan name"));
    auto* skeleton = new SkeletonPlaceholder(sample);
    skeleton->setObjectName(QStringLiteral("plan_details_sidebar_title_skeleton"));
    line->addWidget(skeleton);
    line->addStretch(1);
    return row;
  }
  auto* title = new ElidedLabel(_planTitle());
  title->setObjectName(QStringLiteral("plan_details_sidebar_title_text"));
  title->setFont(kitFont(16, QFont::Bold));
  line->addWidget(title, 1);
  const QString status = _ctrl->plan() ? _ctrl->plan()->status.value_or(QString()) : QString();
  if (!status.trimmed().isEmpty()) {
    auto* pill = new DatatableStatusPill(status);
    pill->setObjectName(QStringLiteral("plan_details_sidebar_status"));
    line->addWidget(pill);
  }
  return row;
}

void PlanDetailsSidebarBody::rebuildHeader() {
  const std::optional<MembershipPlan>& plan = _ctrl->plan();
  const QString url = plan ? plan->completeThumbnailUrl() : QString();
  const QString status = plan ? plan->status.value_or(QString()) : QString();
  // Everything the header draws from the plan goes into one key, and an equal key leaves the
  // header alone. The separator keeps neighbouring parts apart: "ab","c" and "a","bc" would
  // otherwise join to the same text.
  const QString key = QStringList{_planTitle(), url, status, QString::number(_ctrl->isImageUploading()),
                                  QString::number(_ctrl->isLoading() && !plan)}
                          .join(QChar(0x1f));
  if (key == _headerKey && _header) return;
  _headerKey = key;
  // Deleted later because this can run inside one of the old header's own callbacks, for instance
  // when an image action starts an upload and the state changes.
  if (_header) _header->deleteLater();
  QPointer<PlanDetailsSidebarBody> self{this};
  DetailsHeroSliverAppBarOptions options;
  options.collapsed = _collapsed;
  options.background = ColorsConfig::dynamicSurface();
  options.foreground = ColorsConfig::dynamicTextPrimary();
  options.circleColour = QColor(0, 0, 0, 90);
  options.title = _planTitle();
  options.imageUrl = url;
  options.entityId = QVariant(_ctrl->planId());
  options.imageEditable = _tab->canEdit();
  options.uploading = _ctrl->isImageUploading();
  options.onImageAction = [self] {
    if (self) self->_tab->uploadImage();
  };
  options.onBack = [self] {
    if (self) closeRouteOf(self.data());
  };
  options.expandedHeight = 280;
  options.titleWidget = titleRow();
  _header = new DetailsHeroSliverAppBar(options, _tab->scrollArea());
  _header->setObjectName(QStringLiteral("plan_details_sidebar_header"));
  _header->attach(_tab->scrollArea());
  // A child made after its parent is on screen stays hidden until shown.
  _header->show();
}

}  // namespace tavoro
