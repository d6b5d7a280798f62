/*
 * Hosts one PurchaseOrderForm and turns its controller's signals into page behaviour. Both Save
 * buttons start the same detached submit; the controller answers with savingChanged, which drives
 * the look of both buttons, and with saved, which closes the route. The route carries a typed bool
 * result, and that is what `open` awaits.
 */
#include "screens/admin/purchase_orders/create_purchase_order/create_purchase_order_screen.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "shared/helpers/module_labels.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/scaffolds/app_scaffold.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

OverlayRoute* CreatePurchaseOrderScreen::openRoute(QWidget* context) {
  auto* screen = new CreatePurchaseOrderScreen();
  OverlayRoute::Options options;  // no motion either way
  options.barrier = Qt::transparent;
  options.barrierDismissible = false;
  options.fadeBarrier = false;
  // The third argument is ignored, so the geometry follows the area alone: an area of 1280 by 800
  // gives the page 0, 0, 1280, 800 from the start.
  auto placement = [](QWidget* content, QSize area, qreal) { content->setGeometry(0, 0, area.width(), area.height()); };
  // The barrier is transparent and a child widget paints no background by default, so the page has
  // to fill its own or what lies below would show through.
  screen->setAutoFillBackground(true);
  OverlayRoute* route = OverlayRoute::open(context, screen, placement, options);
  // Has to agree with the std::any(true) passed when the order is saved and with the bool awaited
  // in `open`.
  route->setResultType(std::type_index(typeid(bool)));
  return route;
}

QCoro::Task<std::optional<bool>> CreatePurchaseOrderScreen::open(QWidget* context) {
  QPointer<OverlayRoute> route = openRoute(context);
  const std::optional<bool> created = co_await awaitOverlayValue<bool>(route);
  co_return created;
}

QString CreatePurchaseOrderScreen::title() {
  const QString fallback = QStringLiteral("Purchase Orders");
  // Without a registered AuthState the fallback label is used, so the title never depends on a
  // session being there.
  const AuthState* auth = Locator::instance().find<AuthState>();
  return newModuleItemLabel(auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), fallback) : fallback);
}

CreatePurchaseOrderScreen::CreatePurchaseOrderScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_purchase_order_screen"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto submit = [this] { runDetached(_submit(), QStringLiteral("creating a purchase order")); };

  auto* back = new AppBackButton([this] { closeRouteOf(this); }, primary);
  back->setObjectName(QStringLiteral("create_purchase_order_back"));
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(title(), subtitle), 1);
  _appBarSave = new AppBarPrimaryAction(QStringLiteral("Save"), submit, AppIcon::check);
  _appBarSave->setObjectName(QStringLiteral("create_purchase_order_save_action"));
  auto* bar = new AppBar(titleRow, {_appBarSave}, primary);
  bar->setObjectName(QStringLiteral("create_purchase_order_app_bar"));

  // The empty optional selects the constructor that takes an order, not the one that takes a
  // controller. With no order inside, the controller's submit takes its create branch.
  _form = new PurchaseOrderForm(std::optional<PurchaseOrder>());
  _bottomSave = new PrimaryButton(QStringLiteral("Save"), submit);
  _bottomSave->setObjectName(QStringLiteral("create_purchase_order_save_button"));
  _bottomSave->setSemanticsIdentifier(QStringLiteral("create_purchase_order_save_button"));
  _bottomSave->setLeadingIcon(AppIcon::check);
  _bottomBar = safeBottomButtonBar(_bottomSave);
  _bottomSave->setButtonHeight(40);

  auto* scaffold = new AppScaffold({.appBar = bar, .body = _form, .bottomNavigationBar = _bottomBar});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(scaffold);

  PurchaseOrderFormController* controller = _form->controller();
  // A failed save emits false without saved, so the page stays open with its entries and Save
  // works again. When the outcome is unknown, the controller reads the list again before it emits
  // false, and both buttons stay busy for that time too.
  connect(controller, &PurchaseOrderFormController::savingChanged, this, [this](bool saving) { _showSaving(saving); });
  // Created, with or without the order in the answer: leave with true so it is not sent twice.
  connect(controller, &PurchaseOrderFormController::saved, this, [this] { closeRouteOf(this, std::any(true)); });
  new kit::WindowWatch(this, [this] { _placeSave(); });
  _placeSave();
}

QWidget* CreatePurchaseOrderScreen::saveAction() const {
  // Uses the same test as _placeSave, so the button returned is the one on show. The cast gives
  // both arms of the conditional a common type.
  return kit::hasDesktopChrome(this) ? static_cast<QWidget*>(_appBarSave) : _bottomSave;
}

void CreatePurchaseOrderScreen::_placeSave() {
  const bool desktop = kit::hasDesktopChrome(this);
  _appBarSave->setVisible(desktop);
  _bottomBar->setVisible(!desktop);
}

void CreatePurchaseOrderScreen::_showSaving(bool saving) {
  // Both buttons are updated, not just the visible one: if the window changes layout during a
  // save, the Save that appears must already be busy.
  for (AppButtonBase* button : {static_cast<AppButtonBase*>(_appBarSave), static_cast<AppButtonBase*>(_bottomSave)}) {
    button->setLoading(saving);
    button->setEnabled(!saving);
  }
}

// The form refuses a second call while one runs, so a click that gets past the disabled Save
// still sends nothing more.
QCoro::Task<void> CreatePurchaseOrderScreen::_submit() { return _form->submit(); }

}  // namespace tavoro
