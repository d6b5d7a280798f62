#include "screens/admin/purchase_orders/create_purchase_order/create_purchase_order_screen.h"

#include "app/config/colors_config.h"
#include "locator.h"
#include "shared/helpers/module_labels.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <typeindex>

namespace tavoro {

OverlayRoute* CreatePurchaseOrderScreen::openRoute(QWidget* context) {
  auto* screen = new CreatePurchaseOrderScreen();
  OverlayRoute::Options options;  // no motion either way
  options.barrier = Qt::transparent;
  options.barrierDismissible = false;
  options.fadeBarrier = false;
  auto placement = [](QWidget* content, QSize area, qreal) { content->setGeometry(0, 0, area.width(), area.height()); };
  screen->setAutoFillBackground(true);
  OverlayRoute* route = OverlayRoute::open(context, screen, placement, options);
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
  const AuthState* auth = Locator::instance().find<AuthState>();
  return newModuleItemLabel(auth ? auth->moduleLabel(QStringLiteral("purchase_orders"), fallback) : fallback);
}

CreatePurchaseOrderScreen::CreatePurchaseOrderScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("create_purchase_order_screen"));
  kit::followPageBackground(this);
  const QColor primary = ColorsConfig::dynamicPrimary();

  auto* back = new AppBackButton([this] { closeRouteOf(this); }, primary);
  back->setObjectName(QStringLiteral("create_purchase_order_back"));
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(title()), 1);
  auto* bar = new AppBar(titleRow, {}, primary);
  bar->setObjectName(QStringLiteral("create_purchase_order_app_bar"));

  auto* note = new QLabel(unavailableText);
  note->setObjectName(QStringLiteral("create_purchase_order_unavailable"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  kit::onThemeChange(note, [note] {
    QPalette pal = note->palette();
    pal.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
    note->setPalette(pal);
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(note, 1);
}

}  // namespace tavoro
