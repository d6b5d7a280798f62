#pragma once
// The choice offered by "Add Product": manual entry or a document scan. A centred dialog with
// desktop chrome, a bottom sheet otherwise; dismissing it gives none.
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/products/product_option_models.h"

namespace tavoro {

class ProductEntrySheet {
 public:
  static QCoro::Task<std::optional<ProductEntryMode>> show(QWidget* context);
};

}  // namespace tavoro
