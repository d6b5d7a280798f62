#pragma once
// The five tab views of the product page, each built over the page's one controller as
// `ClassName(ProductDetailsController* controller, QWidget* parent)` and reading its state only
// from it: 0 `ProductDetailsTab`, 1 `ProductSpecificationTab`, 2 `ProductVariantsTab`, 3
// `ProductVariantTypesTab`, 4 `ProductImagesTab`.
//
// The page acts on a tab only through `openProductDetailsCreate` (its phone floating button); it
// calls no other member of the tab views.
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"

namespace tavoro {

class ProductDetailsController;

QWidget* createProductDetailsTab(int tab, ProductDetailsController* controller, QWidget* parent = nullptr);

// The signed-in role is "admin" or "manager" (any letter case): edit controls, the actions menu,
// the floating button and the photo buttons are offered.
bool productDetailsCanManage();

// The create form of tab 1 (the add-attribute-row sheet), 2 (the create-variant dialog, given the
// product's name) or 3 (the add-variant-type sheet) over `context`; true when it reports a created
// record.
QCoro::Task<bool> openProductDetailsCreate(int tab, QWidget* context, Id productId, QString productName);

}  // namespace tavoro
