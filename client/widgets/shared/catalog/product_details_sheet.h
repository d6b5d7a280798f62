// A product's facts in a bottom sheet, for phones and narrow windows.
#pragma once

#include "shared/helpers/catalog_detail_facts.h"
#include "shared/models/product_models.h"
#include "widgets/shared/detail/details_meta_sheet.h"

#include <qcoro/qcorotask.h>

namespace tavoro {

class ProductDetailsSheet : public DetailsMetaSheet {
  Q_OBJECT
 public:
  ProductDetailsSheet(const Product& product, bool showPrice, bool showWholesale, bool showCostPrice = false,
                      QWidget* parent = nullptr);

  // Opens the sheet over `context`'s window; returns when it closes.
  static QCoro::Task<> show(QWidget* context, Product product, bool showPrice, bool showWholesale,
                            bool showCostPrice = false);
  static OverlayRoute* open(QWidget* context, const Product& product, bool showPrice, bool showWholesale,
                            bool showCostPrice = false);
};

}  // namespace tavoro
