#pragma once
// The page at "/pos/products/<id>" (queries "name" and "tab"): one product of the selected store
// in five tabs (Details, Specification, Variants, Variant Types, Images) with the product-level
// actions. It owns one `ProductDetailsController` for its whole life, registered by type under
// "product-details-" + id + "-" + a number of this page, and removes it when it goes.
//
// Two layouts over the same controller and tab controller (`ResponsiveHost`):
// - desktop chrome: app bar (back, the title, the actions menu, refresh, assistant), the tab bar,
//   the tabs, and the breadcrumb "Products" › title (› tab) at the bottom;
// - otherwise: the collapsing photo header (`DetailsHeroSliverAppBar`, the tab bar at its bottom),
//   the search button on the Variants and Variant Types tabs, the actions menu, and the floating
//   create button on tabs 1-3.
//
// Leaving through the back button (or the back key / mouse button) pops with the current product
// (`productPageResult`); the breadcrumb's "Products" pops without one.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "locator.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "screens/admin/products/product_details/product_details_controller.h"

class QLabel;
#include <QLineEdit>
class QScrollArea;
class QStackedWidget;

namespace tavoro {

class ActionDropdownButton;
class AppBarTitle;
class AppBreadcrumb;
class CompactIconButton;
class DetailsHeroCollapsedFlag;
class DetailsHeroSliverAppBar;
class PrimaryButton;
class ResponsiveHost;
class TabController;

class ProductDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  ProductDetailsScreen(Id productId, std::optional<QString> name, std::optional<QString> tab,
                       QWidget* parent = nullptr);
  ~ProductDetailsScreen() override;

  ProductDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  TabController* tabController() const { return _tabs; }
  ResponsiveHost* host() const { return _host; }
  DetailsHeroCollapsedFlag* headerCollapsed() const { return _headerCollapsed; }
  bool canManage() const { return _canManage; }
  const std::optional<QString>& routeName() const { return _routeName; }

  QString productTitle() const;
  // Copies the title's name and toasts "Product name copied" (nothing without a name).
  void copyTitle();
  // Runs a menu entry: "__duplicate" or a status label.
  void chooseAction(const QString& key);
  QCoro::Task<void> _duplicateProduct();

  bool isSearchOpen() const { return _searchOpen; }
  void _toggleSearch();
  QCoro::Task<void> _openSearch();
  QCoro::Task<void> _clearActiveSearch();
  // The search box text of the current tab.
  QString activeSearchText() const;

  // The floating create button's press, and what a reported create does on `tab`.
  QCoro::Task<void> _onFabPressed();
  QCoro::Task<void> _afterCreate(int tab);

  void _popWithResult();
  // Runs a flow of this page on its own (failures are logged).
  void startFlow(QCoro::Task<void> task, const char* what);

 signals:
  void searchOpenChanged(bool open);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void _onTabChanged(int index);
  void setSearchOpen(bool open);

  QString _tag;
  Locator::Lease<ProductDetailsController> _lease;
  std::optional<QString> _routeName;
  bool _canManage = false;
  TabController* _tabs = nullptr;
  DetailsHeroCollapsedFlag* _headerCollapsed = nullptr;
  ResponsiveHost* _host = nullptr;
  bool _searchOpen = false;
};

// The five tab views in a stack that follows the page's tab controller; each view is built on
// its tab's first showing.
QStackedWidget* productDetailsTabStack(ProductDetailsScreen* screen, QWidget* parent);

// The actions menu ("product_details_actions"), or the spinner while a status change or a
// duplicate runs; null for users who do not manage products.
QWidget* productDetailsActionsMenu(ProductDetailsScreen* screen, const QColor& color);
// What the menu shows (role, busy, the current status), to make it again only on a change.
QString productDetailsActionsKey(ProductDetailsScreen* screen);

class ProductDetailsDesktopView : public QWidget {
  Q_OBJECT
 public:
  explicit ProductDetailsDesktopView(ProductDetailsScreen* screen, QWidget* parent = nullptr);

  AppBarTitle* title() const { return _title; }
  QWidget* actionsSlot() const { return _actionsSlot; }
  AppBreadcrumb* breadcrumb() const { return _breadcrumb; }
  QStackedWidget* stack() const { return _stack; }

 private:
  void scheduleSync();
  void sync();

  QPointer<ProductDetailsScreen> _screen;
  AppBarTitle* _title = nullptr;
  QWidget* _titleSlot = nullptr;
  QWidget* _actionsSlot = nullptr;
  QWidget* _breadcrumbSlot = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  QStackedWidget* _stack = nullptr;
  QString _shownTitle;
  QString _actionsKey;
  QString _crumbsKey;
  bool _syncQueued = false;
};

class ProductDetailsPhoneView : public QWidget {
  Q_OBJECT
 public:
  explicit ProductDetailsPhoneView(ProductDetailsScreen* screen, QWidget* parent = nullptr);

  DetailsHeroSliverAppBar* hero() const { return _hero; }
  QScrollArea* scrollArea() const { return _scroll; }
  QStackedWidget* stack() const { return _stack; }
  // The floating create button (null when it does not show).
  PrimaryButton* floatingButton() const { return _fab; }
  CompactIconButton* searchButton() const { return _searchButton; }
  // The read-only search box in the title while the search is open.
  QLineEdit* searchField() const { return _searchField; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleHero();
  void rebuildHero();
  void syncFab();
  void placeFab();
  void fitTabs();

  QPointer<ProductDetailsScreen> _screen;
  QScrollArea* _scroll = nullptr;
  QWidget* _spacer = nullptr;
  QStackedWidget* _stack = nullptr;
  DetailsHeroSliverAppBar* _hero = nullptr;
  QPointer<CompactIconButton> _searchButton;
  QPointer<QLineEdit> _searchField;
  QPointer<QWidget> _titleView;
  PrimaryButton* _fab = nullptr;
  QString _heroKey;
  bool _heroQueued = false;
};

}  // namespace tavoro
