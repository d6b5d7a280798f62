/*
 * Turns a tab index of the product page into the widget shown there and into the create form
 * offered for it, and tells whether the signed-in role may manage products. Both switches compare
 * against the index constants of `ProductDetailsController`, so a new tab needs a look at each of
 * them. The create forms are awaited and their answer is passed on as it is.
 */
#include "screens/admin/products/product_details/product_details_tabs.h"

#include "locator.h"
#include "screens/admin/products/product_details/product_details_controller.h"
#include "screens/admin/products/product_details/widgets/create_variant_dialog.h"
#include "screens/admin/products/product_details/widgets/product_details_tab.h"
#include "screens/admin/products/product_details/widgets/product_images_tab.h"
#include "screens/admin/products/product_details/widgets/product_specification_tab.h"
#include "screens/admin/products/product_details/widgets/product_variants_tab.h"
#include "screens/admin/products/product_details/widgets/product_variant_types_tab.h"
#include "shared/helpers/product_display_rules.h"
#include "shared/states/auth_state.h"

namespace tavoro {

QWidget* createProductDetailsTab(int tab, ProductDetailsController* controller, QWidget* parent) {
  switch (tab) {
    case ProductDetailsController::specificationTab: return new ProductSpecificationTab(controller, parent);
    case ProductDetailsController::variantsTab: return new ProductVariantsTab(controller, parent);
    case ProductDetailsController::variantTypesTab: return new ProductVariantTypesTab(controller, parent);
    case ProductDetailsController::imagesTab: return new ProductImagesTab(controller, parent);
    // The details index and an unknown one both end here, so the caller gets a widget for any
    // index.
    default: return new ProductDetailsTab(controller, parent);
  }
}

bool productDetailsCanManage() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  // With no `AuthState` registered, the rule is asked about an absent role.
  return productsCanManage(auth ? auth->roleName() : std::nullopt);
}

QCoro::Task<bool> openProductDetailsCreate(int tab, QWidget* context, Id productId, QString productName) {
  switch (tab) {
    case ProductDetailsController::specificationTab: co_return co_await showAddProductSpecSheet(context, productId);
    case ProductDetailsController::variantsTab:
      co_return co_await CreateVariantDialog::show(context, productId, productName);
    case ProductDetailsController::variantTypesTab: co_return co_await showAddProductVariantTypeSheet(context, productId);
    // Tabs without a create form answer false at once.
    default: co_return false;
  }
}

}  // namespace tavoro
