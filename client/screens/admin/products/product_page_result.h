#pragma once
// What the pages opened from the products list hand back when they close: product details and
// the creation wizard pop with the current `Product` (as a QVariant of it), the copy page with
// true after a copy. Pages returning a product put it in the QVariant with `productPageResult`.
#include <QMetaType>
#include <QVariant>

#include <optional>

#include "shared/models/product_models.h"

namespace tavoro {

inline QVariant productPageResult(const Product& product) { return QVariant::fromValue(product); }

// The product a page closed with; none for anything else (nothing, a flag).
inline std::optional<Product> productFromPageResult(const QVariant& result) {
  if (!result.isValid() || result.metaType() != QMetaType::fromType<Product>()) return std::nullopt;
  return result.value<Product>();
}

// True only for a page that closed with the flag true.
inline bool pageResultIsTrue(const QVariant& result) {
  return result.isValid() && result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

}  // namespace tavoro
