#pragma once
// The page of one supply variant at "/pos/supplies/variants/<variantId>" (route type
// "supplies::ProductVariantDetailsScreen"). It owns a `ProductVariantDetailsController`, registered
// by type under "variant-details-" + variant id + "-" + the page's identity so two pages of one
// variant never share it, and shows the tabs "Details" and "Units". The controller is bound and the
// variant read when the page is first shown (a later resize or show reads nothing); every settled
// tab change loads that tab once (the Units tab reads its conversions the first time).
//
// The shared variant frame (variant_details_frame.h) shows it. With desktop chrome: an app bar
// (back, title and subtitle, the status menu for editors, refresh), the 46 px tab bar over the
// tabs, and the breadcrumb "Supplies" › title (› "Units").
// Otherwise a collapsing picture header (300 high, picture upload and status menu for editors)
// over a 48 px tab bar, and on the Units tab an "Add Unit" floating button for editors. The body
// shows, in this order: a spinner (desktop; the phone's tabs show their placeholders) while the
// first load runs, the load error with "Retry", "Variant not found", else the tabs.
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "locator.h"
#include "screens/admin/supplies/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/variant_page/variant_details_frame.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/buttons/action_dropdown_button.h"

namespace tavoro {
class DetailsHeroCollapsedFlag;
class ResponsiveHost;
class TabController;
}  // namespace tavoro

namespace tavoro::supplies {

class ProductVariantDetailsScreen : public QWidget {
  Q_OBJECT
 public:
  using Body = VariantBodyState;

  explicit ProductVariantDetailsScreen(QString variantId, QWidget* parent = nullptr);
  ~ProductVariantDetailsScreen() override;

  ProductVariantDetailsController* controller() const { return _lease.get(); }
  const QString& variantId() const { return _variantId; }
  const QString& tag() const { return _tag; }
  ResponsiveHost* host() const;
  TabController* tabController() const;
  DetailsHeroCollapsedFlag* headerCollapsed() const;
  static const QStringList& tabs();
  int currentIndex() const;

  // The page's edit right: admin, manager or a role that may manage inventory.
  bool _canUpload() const;
  QString _title() const;
  std::optional<QString> _subtitle() const;
  Body body() const;
  // The status menu's entries (keys are the status labels; the current one disabled).
  std::vector<ActionMenuItem> statusMenuItems() const;
  void chooseStatus(const QString& key);
  QList<BreadcrumbItem> _buildBottomBreadcrumb() const;
  // The phone's "Add Unit": only on the Units tab for editors.
  bool showsAddUnitButton() const;
  void _onAddUnitPressed();

  QWidget* desktopView() const;
  QWidget* phoneView() const;

 signals:
  // The title, the status menu, the breadcrumb, the body or the add button may read differently.
  void chromeChanged();

 public:
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Binds the controller and starts the first read, once.
  void _bind();
  void _onTabChanged(int index);
  VariantDetailsOptions _frameOptions();

  Locator::Lease<ProductVariantDetailsController> _lease;
  QString _variantId;
  QString _tag;
  VariantDetailsFrame* _frame = nullptr;
  bool _bound = false;
};

}  // namespace tavoro::supplies
