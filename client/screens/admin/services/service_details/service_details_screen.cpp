/*
 * Shows one service as a page with a details tab and an images tab, in a desktop layout with an
 * app bar and breadcrumb or a phone layout with a collapsing picture header. The constructor
 * leases the controller and connects the signals, and the first show builds the widgets and starts
 * the reads. From then on `stateChanged` and tab changes lead to `sync`, which brings the title,
 * breadcrumb and status action, or the whole phone header, up to date. Text keys of what was last
 * drawn keep `sync` from rebuilding parts that have not changed. Going back hands the loaded
 * service to the page below.
 */
#include "screens/admin/services/service_details/service_details_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_details_tab.h"
#include "screens/admin/services/service_details/widgets/service_images_tab.h"
#include "screens/admin/services/services_rules.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

// The service id comes from the path; the name and the tab are taken from the query. The name
// gives the page a title before the service has loaded.
const PageRegistration kServiceDetailsPage(
    QStringLiteral("ServiceDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      return new ServiceDetailsScreen(route.params.value(QStringLiteral("serviceId")),
                                      route.queryValue(QStringLiteral("name")),
                                      service_rules::serviceDetailsInitialTab(route.queryValue(QStringLiteral("tab"))),
                                      parent);
    });

}  // namespace

// A loaded name wins over the passed one: "Haircut" loaded and "Cut" passed gives "Haircut". A
// loaded service without a name, or none loaded yet, gives "Cut". A loaded name that is set but
// empty still counts as a name here.
std::optional<QString> serviceDetailsName(const std::optional<Product>& service, const std::optional<QString>& passed) {
  return service && service->name ? service->name : passed;
}

QString serviceDetailsTitle(const std::optional<Product>& service, const std::optional<QString>& passed) {
  return displayServiceValue(serviceDetailsName(service, passed), QStringLiteral("Service Details"));
}

namespace {

// "Set as <label>" for each status in order; the current one (any letter case) is off.
std::vector<ActionMenuItem> serviceStatusMenuItems(const std::optional<Product>& service) {
  // With no service loaded there is no current status to compare the entries with.
  const std::optional<QString> current = service ? std::optional<QString>(service->status) : std::nullopt;
  std::vector<ActionMenuItem> items;
  for (const auto& word : ProductStatus::words()) {
    const ProductStatus status(word.value);
    ActionMenuItem item;
    // The label doubles as the value, because the menu's handler in `statusAction` turns the
    // chosen text back into a status with `ProductStatus::fromLabel`.
    item.value = status.label();
    item.label = QStringLiteral("Set as ") + status.label();
    item.enabled = service_rules::detailsStatusEntryEnabled(current, status);
    items.push_back(item);
  }
  return items;
}

}  // namespace

// Takes a snapshot of the controller's state, so a change shows only once new options are made.
// Back button, actions and tab bar are left for the caller to add.
DetailsHeroSliverAppBarOptions serviceHeroOptions(ServiceDetailsController* controller, QWidget* view,
                                                  DetailsHeroCollapsedFlag* flag, const QString& title, bool editor) {
  const std::optional<Product>& service = controller->service();
  DetailsHeroSliverAppBarOptions options;
  options.collapsed = flag;
  options.background = ColorsConfig::dynamicSurface();
  options.foreground = ColorsConfig::dynamicTextPrimary();
  options.circleColour = QColor(0, 0, 0, 90);
  options.title = title;
  options.imageUrl = service ? service->completeThumbnailUrl() : QString();
  // Until the service has loaded, the id the controller was made with stands in.
  options.entityId = QVariant(service ? service->id.toText() : controller->serviceId());
  options.imageEditable = editor;
  options.uploading = controller->isUploadingImage();
  // Guarded pointers, since the callback sits in the options and may be called after the
  // controller or the view has gone.
  QPointer<ServiceDetailsController> ctrl{controller};
  QPointer<QWidget> context{view};
  options.onImageAction = [ctrl, context] {
    // A press during an upload is ignored, so a second picture cannot overtake the first.
    if (!ctrl || !context || ctrl->isUploadingImage()) return;
    runDetached(ctrl->pickAndUploadServiceImage(context.data()), QStringLiteral("uploading a service image"));
  };
  return options;
}

ServiceDetailsScreen::ServiceDetailsScreen(QString serviceId, std::optional<QString> name, int initialTab,
                                           QWidget* parent)
    : QWidget(parent), _serviceId(std::move(serviceId)), _routeName(std::move(name)) {
  setObjectName(QStringLiteral("service_details_screen"));
  setFocusPolicy(Qt::StrongFocus);
  kit::followPageBackground(this);
  _canEdit = service_rules::signedInCanManageServices();
  // The page's own address goes into the tag, so two pages of one service lease two controllers.
  _tag = ServiceDetailsController::tagFor(ServiceDetailsController::kPagePrefix, _serviceId, this);
  _ctrl = Locator::instance().lease(std::make_unique<ServiceDetailsController>(_serviceId), _tag);
  // Any initial tab other than the images tab opens the details.
  _tabs = new TabController(2, initialTab == ServiceDetailsController::imagesTab ? 1 : 0, this);
  _collapsed = new DetailsHeroCollapsedFlag(false, this);
  // A signal that comes before the first show is harmless to the layout: `sync` returns until
  // `build` has run.
  connect(_ctrl.get(), &ServiceDetailsController::stateChanged, this, &ServiceDetailsScreen::sync);
  connect(_tabs, &TabController::indexChanged, this, &ServiceDetailsScreen::tabChanged);
  QPointer<ServiceDetailsScreen> self{this};
  onDetailsBackRequest(this, [self] {
    if (self) self->_popWithResult();
  });
}

void ServiceDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page can be shown many times, but building, the first reads and the theme hook belong to
  // the first show only.
  if (_built) return;
  build();
  QPointer<ServiceDetailsScreen> self{this};
  // Bound and loaded once the page is in place (the details first); again on a theme change,
  // which finds the details loaded and reads nothing.
  runDetached(_ctrl->init(this), QStringLiteral("loading a service"));
  // The tab controller already starts on this index, so no `indexChanged` comes to load the
  // images. The read waits for the next turn of the event loop and so follows `init`, which sets
  // the context that `loadImages` needs.
  if (_tabs->index() == ServiceDetailsController::imagesTab) {
    QTimer::singleShot(0, this, [self] {
      if (self) runDetached(self->_ctrl->loadTab(ServiceDetailsController::imagesTab), QStringLiteral("loading a service's images"));
    });
  }
  kit::onThemeChange(this, [self] {
    if (!self) return;
    // The keys hold no colours, so after a theme change they would still match and the old colours
    // would stay. Clearing them makes `sync` rebuild.
    self->_actionsKey.clear();
    self->_heroKey.clear();
    self->sync();
    runDetached(self->_ctrl->init(self.data()), QStringLiteral("loading a service"));
  });
}

// Makes a new bar on each call, but on the one shared `_tabs`, so a bar in a rebuilt phone header
// shows the same tab as the one before.
AppTabBar* ServiceDetailsScreen::tabBar(int height) {
  AppTabBarOptions options;
  options.height = height;
  options.showBottomBorder = true;
  auto* bar = new AppTabBar(_tabs, {QStringLiteral("Details"), QStringLiteral("Images")}, options);
  bar->setObjectName(QStringLiteral("service_details_tabs"));
  bar->setFixedHeight(height);
  return bar;
}

void ServiceDetailsScreen::build() {
  // Set at the start because the `sync` calls that end both layouts return without it.
  _built = true;
  // Decided once: the page keeps the layout it was built with.
  _desktop = kit::hasDesktopChrome(parentWidget() ? parentWidget() : this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  QPointer<ServiceDetailsScreen> self{this};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _tabViews = new QStackedWidget();
  _tabViews->setObjectName(QStringLiteral("service_details_tab_views"));
  _detailsTab = new ServiceDetailsTab(_ctrl.get(), _canEdit, _desktop);
  _imagesTab = new ServiceImagesTab(_ctrl.get(), _canEdit);
  _tabViews->addWidget(_detailsTab);
  _tabViews->addWidget(_imagesTab);
  // Later changes arrive through `tabChanged`; the starting index has to be copied here.
  _tabViews->setCurrentIndex(_tabs->index());

  // On the phone only the scrolling frame is made here. Title, tabs and status action live in the
  // header, which `sync` creates through `rebuildHero`.
  if (!_desktop) {
    _heroFrame = new DetailsHeroTabsFrame(_tabViews, nullptr);
    _heroFrame->area()->setObjectName(QStringLiteral("service_details_phone_scroll"));
    column->addWidget(_heroFrame, 1);
    sync();
    return;
  }

  const DetailsBarLead lead = detailsBarLead(
      [self] {
        if (self) self->_popWithResult();
      },
      _title(), QStringLiteral("service_details_back"), QStringLiteral("service_details_title"), primary);
  _titleBlock = lead.title;
  onDetailsLongPress(_titleBlock, [self] {
    if (self) self->copyTitle();
  });
  auto* status = new QWidget();
  status->setObjectName(QStringLiteral("service_details_actions"));
  // Left empty here; `sync` fills it and replaces its content when the status or the updating flag
  // changes.
  _actionsRow = new QHBoxLayout(status);
  _actionsRow->setContentsMargins(0, 0, 0, 0);
  auto* end = new QWidget();
  auto* endRow = new QHBoxLayout(end);
  endRow->setContentsMargins(0, 0, 0, 0);
  endRow->setSpacing(4);
  // A lambda that is itself a coroutine reads its captures from the lambda object, which may be
  // gone when it resumes. This one returns the controller's task instead, and the fallback for a
  // closed page is a lambda without captures.
  addDetailsBarEnd(
      endRow,
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the refresh of the tab shown.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        // The index is read at the press, so the refresh is for the tab then open.
        return self->_ctrl->refreshTab(self->_tabs->index());
      },
      QStringLiteral("service_details_refresh"), primary);
  auto* bar = new AppBar(lead.widget, {status, end}, primary);
  bar->setObjectName(QStringLiteral("service_details_app_bar"));
  column->addWidget(bar);

  auto* divider = new QWidget();
  divider->setObjectName(QStringLiteral("service_details_divider"));
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBorder());
  divider->setPalette(palette);
  column->addWidget(divider);
  column->addWidget(tabBar(46));
  column->addWidget(_tabViews, 1);

  // The trail is worked out from the current tab on each call. On the details it reads Services,
  // Haircut; on the images Services, Haircut, Images, where Haircut leads back to the details. The
  // last entry has no action, as it is the place already shown.
  _breadcrumbSlot = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        if (!self) return {};
        const auto toList = [self] {
          if (self) self->_popWithResult();
        };
        if (self->_tabs->index() != ServiceDetailsController::imagesTab)
          return {BreadcrumbItem{QStringLiteral("Services"), toList}, BreadcrumbItem{self->_title(), {}}};
        const auto toDetails = [self] {
          // Goes through the tab controller and not the stack, so that `tabChanged` runs and the
          // bar, the views and the breadcrumb move together.
          if (self) self->_tabs->setIndex(ServiceDetailsController::detailsTab);
        };
        return {BreadcrumbItem{QStringLiteral("Services"), toList}, BreadcrumbItem{self->_title(), toDetails},
                BreadcrumbItem{QStringLiteral("Images"), {}}};
      },
      QStringLiteral("service_details_breadcrumb"));
  column->addWidget(_breadcrumbSlot);
  sync();
}

// Can run before `build`, hence the test for the stack. `loadTab` is called on every change and
// returns at once for a tab loaded before. The `sync` is for the breadcrumb, which depends on the
// tab.
void ServiceDetailsScreen::tabChanged(int index) {
  if (_tabViews) _tabViews->setCurrentIndex(index);
  runDetached(_ctrl->loadTab(index), QStringLiteral("loading a service tab"));
  sync();
}

ActionDropdownButton* ServiceDetailsScreen::statusMenu() const { return _statusMenu.data(); }

DetailsHeroSliverAppBar* ServiceDetailsScreen::hero() const { return _hero.data(); }

QString ServiceDetailsScreen::_title() const { return serviceDetailsTitle(_ctrl->service(), _routeName); }

// An empty variant until a service has loaded; after that the latest one held, including edits
// made on this page.
QVariant ServiceDetailsScreen::result() const {
  return _ctrl->service() ? QVariant::fromValue(*_ctrl->service()) : QVariant();
}

void ServiceDetailsScreen::_popWithResult() { popDetailsWithResult(this, result(), listPath); }

void ServiceDetailsScreen::copyTitle() {
  // The name is tested and not the title, because the title falls back to "Service Details", which
  // would otherwise be copied as a name.
  if (serviceDetailsName(_ctrl->service(), _routeName).value_or(QString()).trimmed().isEmpty()) return;
  QApplication::clipboard()->setText(_title());
  Toaster::normal(QStringLiteral("Service name copied"));
}

// Gives a new widget without a parent on each call, for the caller to place: a ring while the
// status changes, otherwise the menu. Without the right to edit or a loaded service there is none.
QWidget* ServiceDetailsScreen::statusAction(const QColor& colour) {
  // Cleared first, so `statusMenu` does not hand out an earlier menu when this call ends in a ring
  // or in nothing.
  _statusMenu = nullptr;
  if (!_canEdit || !_ctrl->service()) return nullptr;
  if (_ctrl->isUpdatingStatus()) {
    auto* ring = new ProgressRing(20);
    ring->setObjectName(QStringLiteral("service_status_updating"));
    return ring;
  }
  QPointer<ServiceDetailsScreen> self{this};
  ActionDropdownOptions options;
  options.tooltip = QStringLiteral("Service actions");
  options.menuIcon = AppIcon::moreVertical;
  options.iconOnly = true;
  auto* menu = new ActionDropdownButton(
      QStringLiteral("Action"), serviceStatusMenuItems(_ctrl->service()),
      [self](const QString& label) {
        if (!self) return;
        runDetached(self->_ctrl->updateServiceStatus(self.data(), ProductStatus::fromLabel(label)),
                    QStringLiteral("changing a service's status"));
      },
      colour, options);
  menu->setObjectName(QStringLiteral("service_status_menu"));
  _statusMenu = menu;
  return menu;
}

// Safe to call at any state change: the title and breadcrumb are set each time, the status action
// only when its key differs.
void ServiceDetailsScreen::sync() {
  if (!_built) return;
  if (!_desktop) {
    rebuildHero();
    return;
  }
  _titleBlock->titleLabel()->setText(_title());
  _breadcrumbSlot->sync();
  const std::optional<Product>& service = _ctrl->service();
  // The parts the action depends on: updating flag, status, and whether a service is there. The
  // separator keeps neighbouring texts from running together, and it also makes a joined key
  // differ from a cleared one even when there is no service.
  const QString key = QStringList{QString::number(_ctrl->isUpdatingStatus()), service ? service->status : QString(),
                                  QString::number(service.has_value())}
                          .join(QChar(0x1f));
  if (key == _actionsKey) return;
  _actionsKey = key;
  // `takeAt` hands over the layout item, which is deleted here, but not its widget. The widget
  // goes through `deleteLater` because choosing a status emits `stateChanged` at once, which leads
  // here while the menu's own handler is still running. Hiding it takes it off the screen until
  // then.
  while (QLayoutItem* item = _actionsRow->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  if (QWidget* action = statusAction(ColorsConfig::dynamicPrimary())) _actionsRow->addWidget(action);
}

void ServiceDetailsScreen::rebuildHero() {
  if (_desktop || !_heroFrame) return;
  const std::optional<Product>& service = _ctrl->service();
  const QString url = service ? service->completeThumbnailUrl() : QString();
  const QString id = service ? service->id.toText() : _serviceId;
  // Holds what the header draws from the controller. The start of an upload turns the fifth part
  // from 0 to 1 and rebuilds the header, while a signal about loading images changes no part and
  // leaves it alone.
  const QString key = QStringList{_title(), url, id, service ? service->status : QString(),
                                  QString::number(_ctrl->isUploadingImage()), QString::number(_ctrl->isUpdatingStatus()),
                                  QString::number(service.has_value())}
                          .join(QChar(0x1f));
  // A matching key is not enough: the header itself must still exist, or it is made again.
  if (key == _heroKey && _hero) return;
  _heroKey = key;
  QPointer<ServiceDetailsScreen> self{this};
  // The collapsed flag belongs to the page, not to the header, so each new header is given the
  // same one.
  DetailsHeroSliverAppBarOptions options = serviceHeroOptions(_ctrl.get(), this, _collapsed, _title(), _canEdit);
  options.onBack = [self] {
    if (self) self->_popWithResult();
  };
  // Over the picture the menu is white; on the collapsed bar it takes the primary colour.
  options.actionsBuilder = [self](bool collapsed) -> QList<QWidget*> {
    if (!self) return {};
    QWidget* action = self->statusAction(collapsed ? ColorsConfig::dynamicPrimary() : QColor(Qt::white));
    return action ? QList<QWidget*>{action} : QList<QWidget*>{};
  };
  // On the surface colour: the labels stay readable over any picture.
  AppTabBar* bottom = tabBar(48);
  bottom->setAutoFillBackground(true);
  QPalette palette = bottom->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicSurface());
  bottom->setPalette(palette);
  options.bottom = bottom;
  // Has to equal the height given to `tabBar` above; change both together.
  options.bottomHeight = 48;
  options.expandedHeight = 300;
  auto* hero = new DetailsHeroSliverAppBar(options);
  hero->setObjectName(QStringLiteral("service_details_hero"));
  _hero = hero;
  _heroFrame->setHeader(hero);
}

}  // namespace tavoro
