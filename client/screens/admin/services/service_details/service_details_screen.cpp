#include "screens/admin/services/service_details/service_details_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/widgets/service_details_tab.h"
#include "screens/admin/services/service_details/widgets/service_images_tab.h"
#include "screens/admin/services/services_rules.h"
#include "screens/admin/shared/details_page_frame.h"
#include "shared/helpers/role_helper.h"
#include "shared/states/auth_state.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_back_button.h"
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

const PageRegistration kServiceDetailsPage(
    QStringLiteral("ServiceDetailsScreen"), [](const PageRoute& route, QWidget* parent) -> QWidget* {
      return new ServiceDetailsScreen(route.params.value(QStringLiteral("serviceId")),
                                      route.queryValue(QStringLiteral("name")),
                                      service_rules::serviceDetailsInitialTab(route.queryValue(QStringLiteral("tab"))),
                                      parent);
    });

// A press held this long on the title copies it.
constexpr qint64 kServiceTitleLongPressMs = 500;

}  // namespace

bool serviceDetailsCanEdit() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  const QString role = auth ? auth->roleName().value_or(QString()) : QString();
  return RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
}

std::optional<QString> serviceDetailsName(const std::optional<Product>& service, const std::optional<QString>& passed) {
  return service && service->name ? service->name : passed;
}

QString serviceDetailsTitle(const std::optional<Product>& service, const std::optional<QString>& passed) {
  return displayServiceValue(serviceDetailsName(service, passed), QStringLiteral("Service Details"));
}

namespace {

// "Set as <label>" for each status in order; the current one (any letter case) is off.
std::vector<ActionMenuItem> serviceStatusMenuItems(const std::optional<Product>& service) {
  const std::optional<QString> current = service ? std::optional<QString>(service->status) : std::nullopt;
  std::vector<ActionMenuItem> items;
  for (const auto& word : ProductStatus::words()) {
    const ProductStatus status(word.value);
    ActionMenuItem item;
    item.value = status.label();
    item.label = QStringLiteral("Set as ") + status.label();
    item.enabled = service_rules::detailsStatusEntryEnabled(current, status);
    items.push_back(item);
  }
  return items;
}

}  // namespace

ServiceDetailsScreen::ServiceDetailsScreen(QString serviceId, std::optional<QString> name, int initialTab,
                                           QWidget* parent)
    : QWidget(parent), _serviceId(std::move(serviceId)), _routeName(std::move(name)) {
  setObjectName(QStringLiteral("service_details_screen"));
  setFocusPolicy(Qt::StrongFocus);
  kit::followPageBackground(this);
  _canEdit = serviceDetailsCanEdit();
  _tag = ServiceDetailsController::tagFor(ServiceDetailsController::kPagePrefix, _serviceId, this);
  _ctrl = Locator::instance().lease(std::make_unique<ServiceDetailsController>(_serviceId), _tag);
  _tabs = new TabController(2, initialTab == ServiceDetailsController::imagesTab ? 1 : 0, this);
  _collapsed = new DetailsHeroCollapsedFlag(false, this);
  connect(_ctrl.get(), &ServiceDetailsController::stateChanged, this, &ServiceDetailsScreen::sync);
  connect(_tabs, &TabController::indexChanged, this, &ServiceDetailsScreen::tabChanged);
  connect(_collapsed, &DetailsHeroCollapsedFlag::changed, this, [this] {
    _heroKey.clear();
    rebuildHero();
  });
}

void ServiceDetailsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_built) return;
  build();
  QPointer<ServiceDetailsScreen> self{this};
  // Bound and loaded once the page is in place (the details first); again on a theme change,
  // which finds the details loaded and reads nothing.
  runDetached(_ctrl->init(this), QStringLiteral("loading a service"));
  if (_tabs->index() == ServiceDetailsController::imagesTab) {
    QTimer::singleShot(0, this, [self] {
      if (self) runDetached(self->_ctrl->loadTab(ServiceDetailsController::imagesTab), QStringLiteral("loading a service's images"));
    });
  }
  kit::onThemeChange(this, [self] {
    if (!self) return;
    self->_actionsKey.clear();
    self->_heroKey.clear();
    self->sync();
    runDetached(self->_ctrl->init(self.data()), QStringLiteral("loading a service"));
  });
}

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
  _built = true;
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
  _tabViews->setCurrentIndex(_tabs->index());

  if (!_desktop) {
    _heroFrame = new DetailsHeroTabsFrame(_tabViews, nullptr);
    _heroFrame->area()->setObjectName(QStringLiteral("service_details_phone_scroll"));
    column->addWidget(_heroFrame, 1);
    sync();
    return;
  }

  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("service_details_app_bar"));
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(4);
  auto* back = new AppBackButton(
      [self] {
        if (self) self->_popWithResult();
      },
      primary);
  back->setObjectName(QStringLiteral("service_details_back"));
  row->addWidget(back);
  _titleBlock = new AppBarTitle(_title());
  _titleBlock->setObjectName(QStringLiteral("service_details_title"));
  _titleBlock->titleLabel()->setFont(kitFont(16, QFont::Bold));
  _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  _titleBlock->installEventFilter(this);
  row->addWidget(_titleBlock, 1);
  auto* actions = new QWidget();
  actions->setObjectName(QStringLiteral("service_details_actions"));
  _actionsRow = new QHBoxLayout(actions);
  _actionsRow->setContentsMargins(0, 0, 0, 0);
  row->addWidget(actions);
  addDetailsBarEnd(
      row,
      [self]() -> QCoro::Task<void> {
        // Not a coroutine: hands back the refresh of the tab shown.
        if (!self) return []() -> QCoro::Task<void> { co_return; }();
        return self->_ctrl->refreshTab(self->_tabs->index());
      },
      QStringLiteral("service_details_refresh"), primary);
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

  _breadcrumbSlot = new DetailsBreadcrumbSlot(
      [self]() -> QList<BreadcrumbItem> {
        if (!self) return {};
        const auto toList = [self] {
          if (self) self->_popWithResult();
        };
        if (self->_tabs->index() != ServiceDetailsController::imagesTab)
          return {BreadcrumbItem{QStringLiteral("Services"), toList}, BreadcrumbItem{self->_title(), {}}};
        const auto toDetails = [self] {
          if (self) self->_tabs->setIndex(ServiceDetailsController::detailsTab);
        };
        return {BreadcrumbItem{QStringLiteral("Services"), toList}, BreadcrumbItem{self->_title(), toDetails},
                BreadcrumbItem{QStringLiteral("Images"), {}}};
      },
      QStringLiteral("service_details_breadcrumb"));
  column->addWidget(_breadcrumbSlot);
  sync();
}

void ServiceDetailsScreen::tabChanged(int index) {
  if (_tabViews) _tabViews->setCurrentIndex(index);
  runDetached(_ctrl->loadTab(index), QStringLiteral("loading a service tab"));
  sync();
}

ActionDropdownButton* ServiceDetailsScreen::statusMenu() const { return _statusMenu.data(); }

DetailsHeroSliverAppBar* ServiceDetailsScreen::hero() const { return _hero.data(); }

QString ServiceDetailsScreen::_title() const { return serviceDetailsTitle(_ctrl->service(), _routeName); }

QVariant ServiceDetailsScreen::result() const {
  return _ctrl->service() ? QVariant::fromValue(*_ctrl->service()) : QVariant();
}

void ServiceDetailsScreen::_popWithResult() {
  AppNavigation* navigation = AppNavigation::instance();
  if (navigation && navigation->canPop()) navigation->pop(result());
  else popOrGoPos(this, listPath);
}

void ServiceDetailsScreen::copyTitle() {
  if (serviceDetailsName(_ctrl->service(), _routeName).value_or(QString()).trimmed().isEmpty()) return;
  QApplication::clipboard()->setText(_title());
  Toaster::normal(QStringLiteral("Service name copied"));
}

void ServiceDetailsScreen::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Back) || event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape) {
    _popWithResult();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ServiceDetailsScreen::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    _popWithResult();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

bool ServiceDetailsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _titleBlock) {
    static constexpr const char* kPressed = "serviceTitlePressedAt";
    if (event->type() == QEvent::MouseButtonPress) watched->setProperty(kPressed, QDateTime::currentMSecsSinceEpoch());
    if (event->type() == QEvent::MouseButtonRelease) {
      const qint64 at = watched->property(kPressed).toLongLong();
      watched->setProperty(kPressed, QVariant());
      if (at > 0 && QDateTime::currentMSecsSinceEpoch() - at >= kServiceTitleLongPressMs) copyTitle();
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* ServiceDetailsScreen::statusAction() {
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
  const QColor colour = _desktop || _collapsed->value() ? ColorsConfig::dynamicPrimary() : QColor(Qt::white);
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

void ServiceDetailsScreen::sync() {
  if (!_built) return;
  if (!_desktop) {
    rebuildHero();
    return;
  }
  _titleBlock->titleLabel()->setText(_title());
  _breadcrumbSlot->sync();
  const std::optional<Product>& service = _ctrl->service();
  const QString key = QStringList{QString::number(_ctrl->isUpdatingStatus()), service ? service->status : QString(),
                                  QString::number(service.has_value())}
                          .join(QChar(0x1f));
  if (key == _actionsKey) return;
  _actionsKey = key;
  while (QLayoutItem* item = _actionsRow->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  if (QWidget* action = statusAction()) _actionsRow->addWidget(action);
}

void ServiceDetailsScreen::rebuildHero() {
  if (_desktop || !_heroFrame) return;
  const std::optional<Product>& service = _ctrl->service();
  const QString url = service ? service->completeThumbnailUrl() : QString();
  const QString id = service ? service->id.toText() : _serviceId;
  const QString key = QStringList{_title(), url, id, service ? service->status : QString(),
                                  QString::number(_ctrl->isUploadingImage()), QString::number(_ctrl->isUpdatingStatus()),
                                  QString::number(service.has_value())}
                          .join(QChar(0x1f));
  if (key == _heroKey && _hero) return;
  _heroKey = key;
  QPointer<ServiceDetailsScreen> self{this};
  DetailsHeroSliverAppBarOptions options;
  options.collapsed = _collapsed;
  options.background = ColorsConfig::dynamicSurface();
  options.foreground = ColorsConfig::dynamicTextPrimary();
  options.circleColour = QColor(0, 0, 0, 90);
  options.title = _title();
  options.imageUrl = url;
  options.entityId = QVariant(id);
  options.imageEditable = _canEdit;
  options.uploading = _ctrl->isUploadingImage();
  options.onImageAction = [self] {
    if (!self || self->_ctrl->isUploadingImage()) return;
    runDetached(self->_ctrl->pickAndUploadServiceImage(self.data()), QStringLiteral("uploading a service image"));
  };
  options.onBack = [self] {
    if (self) self->_popWithResult();
  };
  options.actionsBuilder = [self](bool) -> QList<QWidget*> {
    if (!self) return {};
    QWidget* action = self->statusAction();
    return action ? QList<QWidget*>{action} : QList<QWidget*>{};
  };
  options.bottom = tabBar(48);
  options.bottomHeight = 48;
  options.expandedHeight = 300;
  auto* hero = new DetailsHeroSliverAppBar(options);
  hero->setObjectName(QStringLiteral("service_details_hero"));
  _hero = hero;
  _heroFrame->setHeader(hero);
}

}  // namespace tavoro
