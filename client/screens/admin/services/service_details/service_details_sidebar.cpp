/*
 * Opens a right-hand panel around a body widget that leases its own service controller and shows
 * the details tab under a collapsing header. Loading starts when the body is first shown, and from
 * then on the controller's `stateChanged` reaches the tab and the header separately. The tab
 * redraws itself, while the header is rebuilt whole, and only when a key made of the values it
 * displays has changed. The name handed in serves as the title until a service has loaded.
 */
#include "screens/admin/services/service_details/service_details_sidebar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/service_details_screen.h"
#include "screens/admin/services/service_details/widgets/service_details_tab.h"
#include "screens/admin/shared/details_page_frame.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

QCoro::Task<void> ServiceDetailsSidebar::show(QWidget* context, QString name, QString serviceId) {
  auto* body = new ServiceDetailsSidebarBody(std::move(name), std::move(serviceId));
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = initialWidth;
  options.minWidth = minWidth;
  co_await AppRightSidebar::show<bool>(context, body, options);
}

// The service is taken by value so that it lives in the coroutine's frame. Only its name and id go
// on to the panel, which loads the service through its own controller; a missing name becomes an
// empty one.
QCoro::Task<void> ServiceDetailsSidebar::showForService(QWidget* context, Product service) {
  const QString name = service.name.value_or(QString());
  const QString id = service.id.toText();
  co_await show(context, name, id);
}

ServiceDetailsSidebarBody::ServiceDetailsSidebarBody(QString name, QString serviceId, QWidget* parent)
    : QWidget(parent), _name(std::move(name)) {
  setObjectName(QStringLiteral("service_details_sidebar"));
  kit::followPageBackground(this);
  _canEdit = service_rules::signedInCanManageServices();
  _tag = ServiceDetailsController::tagFor(ServiceDetailsController::kSidebarPrefix, serviceId, this);
  _ctrl = Locator::instance().lease(std::make_unique<ServiceDetailsController>(serviceId), _tag);
  _collapsed = new DetailsHeroCollapsedFlag(false, this);
  // The last argument asks for the narrow form, in which the tab builds no image card; the picture
  // belongs to the header here.
  _tab = new ServiceDetailsTab(_ctrl.get(), _canEdit, false);
  _frame = new DetailsHeroTabsFrame(_tab, nullptr, this);
  _frame->area()->setObjectName(QStringLiteral("service_details_sidebar_scroll"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);
  connect(_ctrl.get(), &ServiceDetailsController::stateChanged, this, &ServiceDetailsSidebarBody::rebuildHeader);
  QPointer<ServiceDetailsSidebarBody> self{this};
  kit::onThemeChange(this, [self] {
    if (!self) return;
    // The key holds texts and flags but no colours, so it is emptied to force a rebuild after a
    // theme change.
    self->_headerKey.clear();
    self->rebuildHeader();
    runDetached(self->_ctrl->init(self.data()), QStringLiteral("loading a service"));
  });
  rebuildHeader();
}

void ServiceDetailsSidebarBody::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A panel that is hidden and shown again does not start a second load here.
  if (_started) return;
  _started = true;
  // Bound and loaded once shown; the images are read here only after an upload.
  runDetached(_ctrl->init(this), QStringLiteral("loading a service"));
}

DetailsHeroSliverAppBar* ServiceDetailsSidebarBody::header() const { return _header.data(); }

QString ServiceDetailsSidebarBody::_serviceTitle() const { return serviceDetailsTitle(_ctrl->service(), _name); }

QWidget* ServiceDetailsSidebarBody::titleRow() const {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("service_details_sidebar_title"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  const std::optional<Product>& service = _ctrl->service();
  // The skeleton stands in only when there is nothing to print: a passed name such as "Haircut" is
  // shown at once, even while the service is still loading.
  if (!service && _ctrl->isLoadingDetails() && _name.trimmed().isEmpty()) {
    auto* skeleton = new SkeletonPlaceholder(new ElidedLabel(QStringLiteral("Loading service name")));
    skeleton->setObjectName(QStringLiteral("service_details_sidebar_title_skeleton"));
    line->addWidget(skeleton);
    line->addStretch(1);
    return row;
  }
  auto* title = new ElidedLabel(_serviceTitle());
  title->setObjectName(QStringLiteral("service_details_sidebar_title_text"));
  title->setFont(kitFont(16, QFont::Bold));
  line->addWidget(title, 1);
  if (service && !service->status.trimmed().isEmpty()) {
    auto* pill = new DatatableStatusPill(service->status);
    pill->setObjectName(QStringLiteral("service_details_sidebar_status"));
    line->addWidget(pill);
  }
  return row;
}

void ServiceDetailsSidebarBody::rebuildHeader() {
  const std::optional<Product>& service = _ctrl->service();
  const QString url = service ? service->completeThumbnailUrl() : QString();
  // Joins what the header displays, with a control character keeping neighbouring values apart.
  // The last flag tells the title skeleton from the fallback title, since the other parts can stay
  // equal when loading ends without a service.
  const QString key =
      QStringList{_serviceTitle(), url, service ? service->status : QString(), QString::number(_ctrl->isUploadingImage()),
                  QString::number(!service && _ctrl->isLoadingDetails())}
          .join(QChar(0x1f));
  // A state change that touches none of these values, such as a new price, keeps the present
  // header.
  if (key == _headerKey && _header) return;
  _headerKey = key;
  QPointer<ServiceDetailsSidebarBody> self{this};
  DetailsHeroSliverAppBarOptions options = serviceHeroOptions(_ctrl.get(), this, _collapsed, _serviceTitle(), _canEdit);
  // The guarded pointer makes a late click harmless once the body has gone.
  options.onBack = [self] {
    if (self) closeRouteOf(self.data());
  };
  options.expandedHeight = 280;
  options.titleWidget = titleRow();
  auto* header = new DetailsHeroSliverAppBar(options);
  header->setObjectName(QStringLiteral("service_details_sidebar_header"));
  _header = header;
  _frame->setHeader(header);
}

}  // namespace tavoro
