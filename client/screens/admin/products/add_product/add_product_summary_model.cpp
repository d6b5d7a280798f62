/*
 * Holds the wizard's drafts as plain values and tells listeners about changes through one
 * coalesced `changed` signal. Each setter replaces a whole record and then calls `_notify`, which
 * queues a single emission however many writes arrive before the event loop runs. Seeding from a
 * product goes field by field instead, so blank product values leave the typed ones alone.
 */
#include "screens/admin/products/add_product/add_product_summary_model.h"

#include <QMetaObject>

namespace tavoro {

AddProductSummaryModel::AddProductSummaryModel(QObject* parent) : QObject(parent) {}

void AddProductSummaryModel::setDetails(ProductDetailsDraft details) {
  _details = std::move(details);
  _notify();
}

void AddProductSummaryModel::setImage(ProductImageDraft image) {
  _image = std::move(image);
  _notify();
}

void AddProductSummaryModel::setSpecs(QList<ProductSpecDraft> specs) {
  _specs = std::move(specs);
  _notify();
}

void AddProductSummaryModel::setVariantType(ProductVariantTypeDraft variantType) {
  _variantType = std::move(variantType);
  _notify();
}

void AddProductSummaryModel::setVariant(ProductVariantDraft variant) {
  _variant = std::move(variant);
  _notify();
}

void AddProductSummaryModel::seedFromProduct(const Product& product) {
  const auto fill = [](QString& into, const std::optional<QString>& from) {
    const QString text = from.value_or(QString()).trimmed();
    if (!text.isEmpty()) into = text;
  };
  const auto fillLabel = [](std::optional<QString>& into, const std::optional<QString>& from) {
    const QString text = from.value_or(QString()).trimmed();
    if (!text.isEmpty()) into = text;
  };
  fill(_details.name, product.name);
  fill(_details.code, product.code);
  fill(_details.description, product.description);
  fillLabel(_details.categoryLabel, product.category ? product.category->name : std::nullopt);
  fillLabel(_details.brandLabel, product.brand ? product.brand->name : std::nullopt);
  fillLabel(_details.shelfLabel, product.defaultStockLocation ? product.defaultStockLocation->name : std::nullopt);
  if (product.tags && !product.tags->isEmpty()) _details.tags = *product.tags;
  const QString thumbnail = product.completeThumbnailUrl().trimmed();
  // Picked bytes win; without them the whole image record is replaced, so the thumbnail overwrites
  // an earlier URL.
  if (!thumbnail.isEmpty() && !_image.bytes) _image = ProductImageDraft{std::nullopt, thumbnail};
  const QString status = product.status.trimmed();
  if (!status.isEmpty()) _status = status;
  _notify();
}

void AddProductSummaryModel::release() { _released = true; }

void AddProductSummaryModel::_notify() {
  if (_released || _notifyQueued) return;
  _notifyQueued = true;
  // With `this` as context, Qt drops the queued call if the model is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before emitting, so a listener that changes the model queues a fresh
        // notification. `_released` is tested again because `release` may come after queuing.
        _notifyQueued = false;
        if (!_released) emit changed();
      },
      Qt::QueuedConnection);
}

}  // namespace tavoro
