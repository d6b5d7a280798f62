#pragma once
// The stock details page of one variant at "/pos/inventory/variants/<variantId>". It leases a
// `ProductVariantDetailsController` under "variant-details-" + variant id + "-" + the page's
// identity and binds it after the first frame and again whenever the theme or the window's size
// changes (each time the variant, the counter settings and the first stock page load again).
//
// Tabs: "Details", "Prices" (while the variant has units), "Stocks", "Serial Number" (while the
// store keeps serialized inventory), "Movements", "Units". A change of the tab list keeps the
// selected tab when it is still there, else selects "Details"; a settled tab change asks the
// controller for that tab's data (`loadTab`, once per tab).
//
// The shared variant frame (variant_details_frame.h) shows it. Desktop chrome: an app bar (back,
// title and subtitle, refresh), the tab bar, the tabs and the breadcrumb ("Inventory" › title ›
// the selected tab). Otherwise a collapsing picture header over the tab bar (the picture uploads
// for those who may manage inventory) and, on "Units", the floating "Add Unit" button. Before the
// variant is there: a spinner (desktop) or a skeleton of the page, the load error with "Retry", or
// "Variant not found".
#include "locator.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/variant_page/variant_details_frame.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace tavoro {

class DetailsHeroCollapsedFlag;
class ResponsiveHost;
class TabController;

class ProductVariantDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  using Tab = ProductVariantDetailsTab;

  explicit ProductVariantDetailsScreen(QString variantId, QWidget* parent = nullptr);
  ~ProductVariantDetailsScreen() override;

  ProductVariantDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  const QString& variantId() const { return _variantId; }
  ResponsiveHost* host() const;
  TabController* tabController() const;
  const QList<Tab>& tabKeys() const { return _tabKeys; }
  QStringList tabs() const;
  bool showPrices() const { return _showPrices; }
  bool showSerialNumbers() const { return _showSerialNumbers; }
  // The selected tab (index clamped to the list).
  Tab selectedTab() const;
  void selectTab(Tab tab);
  DetailsHeroCollapsedFlag* heroCollapsed() const;

  // Admin, manager and inventory clerk: editing, the picture, prices and units.
  bool _canUpload() const;
  // Every role but cashier.
  bool canViewStockCost() const;

  QString _title() const;
  std::optional<QString> _subtitle() const;
  QList<BreadcrumbItem> breadcrumbItems() const;
  // The phone's floating "Add Unit": on "Units", for those who may manage.
  bool showsAddUnitButton() const;
  void _onAddUnitPressed();
  // "loading", "error", "not_found" or "tabs".
  QString bodyState() const;

  // A missing argument keeps its flag; nothing happens when neither changes.
  void _syncTabController(std::optional<bool> showPrices, std::optional<bool> showSerialNumbers);

  // The presentations built so far (null otherwise).
  QWidget* desktopView() const;
  QWidget* phoneView() const;

 signals:
  // Title, breadcrumb, floating button or body state may read differently.
  void chromeChanged();
  // The tab list (and with it the tab controller) changed.
  void tabsChanged();

 private:
  void _onTabChanged(int index);
  void _followController();
  void _scheduleInit();
  VariantDetailsOptions _frameOptions();

  QString _variantId;
  QString _tag;
  Locator::Lease<ProductVariantDetailsController> _lease;
  QList<Tab> _tabKeys;
  bool _showPrices = false;
  bool _showSerialNumbers = false;
  bool _disposed = false;
  bool _initQueued = false;
  QSize _windowSize;  // at the last load
  VariantDetailsFrame* _frame = nullptr;
};

}  // namespace tavoro
