#pragma once
// The page of one service, "/pos/services/<id>?name=…&tab=…", over its own
// `ServiceDetailsController`, with the tabs "Details" and "Images", each loaded the first time it
// shows. With desktop chrome: a bar with back, the title (a long press copies it), the status menu
// (admins and managers), refresh of the shown tab and the assistant, the tab bar, and the
// breadcrumb "Services" › title (› "Images"). Without: a collapsing picture header carrying back,
// the status menu and the tab bar. Every way out (the back button, a system back or Escape, the
// breadcrumb) hands the service shown to the caller (`QVariant::fromValue(service)`, empty when
// none has loaded).
#include <QPointer>
#include <QWidget>

#include <optional>

#include "locator.h"
#include "shared/models/product_models.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"

class QHBoxLayout;
class QStackedWidget;

namespace tavoro {

class ActionDropdownButton;
class AppBarTitle;
class AppTabBar;
class DetailsBreadcrumbSlot;
class DetailsHeroCollapsedFlag;
class DetailsHeroSliverAppBar;
class DetailsHeroTabsFrame;
class ServiceDetailsController;
class ServiceDetailsTab;
class ServiceImagesTab;
class TabController;

// The name behind the title: the loaded service's, else the one passed by the route or list.
std::optional<QString> serviceDetailsName(const std::optional<Product>& service, const std::optional<QString>& passed);
// That name trimmed, "Service Details" when blank.
QString serviceDetailsTitle(const std::optional<Product>& service, const std::optional<QString>& passed);

// The picture header's options common to the page and the quick view: `flag`, the colours, the
// title, the service's picture, id and upload state; editors' picture action uploads through
// `controller` with `view` as the context.
DetailsHeroSliverAppBarOptions serviceHeroOptions(ServiceDetailsController* controller, QWidget* view,
                                                  DetailsHeroCollapsedFlag* flag, const QString& title, bool editor);

class ServiceDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  static inline const QString listPath = QStringLiteral("/pos/services");

  ServiceDetailsScreen(QString serviceId, std::optional<QString> name, int initialTab = 0, QWidget* parent = nullptr);

  ServiceDetailsController* controller() const { return _ctrl.get(); }
  // The controller's registry tag.
  const QString& tag() const { return _tag; }
  TabController* tabController() const { return _tabs; }
  ServiceDetailsTab* detailsTab() const { return _detailsTab; }
  ServiceImagesTab* imagesTab() const { return _imagesTab; }
  // The loaded service's name, else the route's, trimmed; "Service Details" when blank.
  QString _title() const;
  // The service shown as the page's result (empty without one).
  QVariant result() const;
  void _popWithResult();
  // Copies the title and toasts "Service name copied", when the name behind it is not blank.
  void copyTitle();

  bool usesDesktopChrome() const { return _desktop; }
  bool canEdit() const { return _canEdit; }
  AppBarTitle* titleBlock() const { return _titleBlock; }
  // The status menu (null for readers, while a change runs, or before a service is shown).
  ActionDropdownButton* statusMenu() const;
  DetailsHeroSliverAppBar* hero() const;
  DetailsBreadcrumbSlot* breadcrumbSlot() const { return _breadcrumbSlot; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void sync();
  void tabChanged(int index);
  QWidget* statusAction(const QColor& colour);
  AppTabBar* tabBar(int height);
  void rebuildHero();

  QString _serviceId;
  std::optional<QString> _routeName;
  bool _canEdit = false;
  bool _desktop = false;
  bool _built = false;
  QString _tag;
  Locator::Lease<ServiceDetailsController> _ctrl;
  TabController* _tabs = nullptr;
  QStackedWidget* _tabViews = nullptr;
  ServiceDetailsTab* _detailsTab = nullptr;
  ServiceImagesTab* _imagesTab = nullptr;
  AppBarTitle* _titleBlock = nullptr;
  QHBoxLayout* _actionsRow = nullptr;
  QString _actionsKey;
  QPointer<ActionDropdownButton> _statusMenu;
  DetailsBreadcrumbSlot* _breadcrumbSlot = nullptr;
  DetailsHeroCollapsedFlag* _collapsed = nullptr;
  DetailsHeroTabsFrame* _heroFrame = nullptr;
  QPointer<DetailsHeroSliverAppBar> _hero;
  QString _heroKey;
};

}  // namespace tavoro
