#pragma once
// The page of one product variant at "/pos/products/<product>/variants/<variant>" (query "name"
// and "sku" stand in for the title until the variant has loaded). It owns a
// `VariantDetailsController`, registered by type under "variant-details-" + variant id + "-" + the
// page's identity so two pages of one variant never share it, and shows "Details", "Ingredients"
// (only with the store's "supplies" module) and "Units".
//
// The shared variant frame (variant_details_frame.h) shows it. With desktop chrome: an app bar
// (back, the title, the status menu for admins and managers, refresh, the assistant), the tab bar,
// the tabs and the breadcrumb. Otherwise a collapsing picture header over the tab bar, and for
// admins and managers a floating "Add Ingredient" / "Add Unit" button on those tabs. Every settled
// tab change loads that tab once (the controller remembers).
//
// The tab views come from `createVariantDetailsTab`; the add buttons open the dialogs given by
// `variantUnitConversionPicker` / `variantIngredientPicker` (variant_details_tabs.h).
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

#include "locator.h"
#include "screens/admin/products/variant_details/variant_details_controller.h"
#include "screens/admin/variant_page/variant_details_frame.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"

class QLabel;
class QStackedWidget;
class QTimer;

namespace tavoro {

class DetailsHeroCollapsedFlag;
class ResponsiveHost;
class TabController;

// The page title: text with a long-press copy, or a loading skeleton.
class VariantDetailsTitleView : public QWidget {
  Q_OBJECT
 public:
  VariantDetailsTitleView(bool desktopTitle, QWidget* parent = nullptr);
  void setTitle(const QString& title, bool skeleton);
  QString title() const { return _title; }
  bool isSkeleton() const { return _skeleton; }
  // Whether a long press copies (the phone title only while the header is collapsed).
  void setCopyEnabled(bool enabled) { _copyEnabled = enabled; }
  bool copyEnabled() const { return _copyEnabled; }

 signals:
  void longPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStackedWidget* _stack;
  QLabel* _label;
  QString _title;
  bool _skeleton = false;
  bool _copyEnabled = true;
  QTimer* _hold;
};

class VariantDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  VariantDetailsScreen(QString productId, QString variantId, std::optional<QString> name,
                       std::optional<QString> sku, QWidget* parent = nullptr);
  ~VariantDetailsScreen() override;

  VariantDetailsController* controller() const { return _lease.get(); }
  const QString& tag() const { return _tag; }
  ResponsiveHost* host() const;
  TabController* tabController() const;
  bool showIngredients() const { return _showIngredients; }
  const QStringList& tabs() const { return _tabs; }
  bool canManage() const;

  VariantDetailsTab _tabForIndex(int index) const;
  int _unitConversionsTabIndex() const { return _showIngredients ? 2 : 1; }
  bool _showIngredientFab() const { return _showIngredients && currentIndex() == 1; }
  bool _showUnitConversionFab() const { return currentIndex() == _unitConversionsTabIndex(); }
  int currentIndex() const;

  // The name (loaded, else the page's), else the SKU, else "Variant Details".
  QString _variantTitle() const;
  // Nothing known yet: loading, no variant, opened without "name" and "sku".
  bool titleIsSkeleton() const;
  // The long-press copy: the title to the clipboard with "Variant name copied" (nothing for
  // "Variant Details").
  void copyTitle();
  // The status menu's entries (keys are the status labels).
  std::vector<ActionMenuItem> statusMenuItems() const;
  void chooseStatus(const QString& key);
  QList<BreadcrumbItem> breadcrumbItems() const;
  // The floating button's press: nothing while its busy flag holds.
  void _onFabPressed();

  DetailsHeroCollapsedFlag* headerCollapsed() const;

  // The presentations' parts, for the page's views (null when not built).
  QWidget* desktopView() const;
  QWidget* phoneView() const;

 signals:
  // The title, the status menu, the breadcrumb or the floating button may read differently.
  void chromeChanged();

 private:
  VariantDetailsOptions _frameOptions();

  Locator::Lease<VariantDetailsController> _lease;
  QString _productId;
  QString _variantId;
  std::optional<QString> _name;
  std::optional<QString> _sku;
  QString _tag;
  bool _showIngredients = false;
  QStringList _tabs;
  VariantDetailsFrame* _frame = nullptr;
};

}  // namespace tavoro
