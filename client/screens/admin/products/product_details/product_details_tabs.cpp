#include "screens/admin/products/product_details/product_details_tabs.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "screens/admin/products/product_details/widgets/product_details_tab.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

QWidget* productDetailsPlaceholderTab(int tab, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("product_details_tab_placeholder_%1").arg(tab));
  auto* column = new QVBoxLayout(page);
  auto* label = new QLabel(QStringLiteral("Coming soon"), page);
  label->setAlignment(Qt::AlignCenter);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
  label->setPalette(pal);
  column->addWidget(label);
  return page;
}

}  // namespace

QWidget* createProductDetailsTab(int tab, ProductDetailsController* controller, QWidget* parent) {
  switch (tab) {
    case ProductDetailsController::detailsTab: return new ProductDetailsTab(controller, parent);
    default: return productDetailsPlaceholderTab(tab, parent);
  }
}

bool productDetailsCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

QCoro::Task<bool> openProductDetailsCreate(int tab, QWidget* context, Id productId, QString productName) {
  Q_UNUSED(tab);
  Q_UNUSED(context);
  Q_UNUSED(productId);
  Q_UNUSED(productName);
  co_return false;
}

}  // namespace tavoro
