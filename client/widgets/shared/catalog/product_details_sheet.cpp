/*
 * Turns a product into a bottom sheet with a picture header, a fact card and a description card.
 * The three price flags travel unchanged from `show` or `open` through the constructor to
 * `productDetailFacts`, which receives them along with the product. `show` is `open` followed by
 * waiting for the returned route.
 */
#include "widgets/shared/catalog/product_details_sheet.h"

#include "widgets/shared/catalog/catalog_details_parts.h"

namespace tavoro {

namespace {

DetailsMetaSheetOptions productSheetOptions(const Product& product, bool showPrice, bool showWholesale,
                                            bool showCostPrice) {
  const QString title = productDetailsTitle(product);
  DetailsMetaSheetOptions o;
  o.title = QStringLiteral("Product details");
  o.subtitle = detailNonEmpty(product.code);
  o.icon = AppIcon::info;
  o.initialSize = 0.7;
  o.maxSize = 0.95;
  // A product without an id gets an invalid seed, and the thumbnail then takes its placeholder
  // colour from the title instead.
  const QVariant seed = product.id.isNone() ? QVariant() : QVariant(product.id.toText());
  // Either card may be null, for no facts or a blank description; `sheetChildren` leaves it out
  // along with its gap.
  o.children = catalog_details::sheetChildren(
      catalog_details::pictureHeader(productDetailsPictureUrl(product), title, seed),
      {catalog_details::factsCard(productDetailFacts(product, {showPrice, showWholesale, showCostPrice})),
       catalog_details::descriptionCard(product.description)});
  return o;
}

}  // namespace

ProductDetailsSheet::ProductDetailsSheet(const Product& product, bool showPrice, bool showWholesale,
                                         bool showCostPrice, QWidget* parent)
    : DetailsMetaSheet(productSheetOptions(product, showPrice, showWholesale, showCostPrice), parent) {
  setObjectName(QStringLiteral("product_details_sheet"));
}

OverlayRoute* ProductDetailsSheet::open(QWidget* context, const Product& product, bool showPrice, bool showWholesale,
                                        bool showCostPrice) {
  return openSheetArea(context, new ProductDetailsSheet(product, showPrice, showWholesale, showCostPrice), 0);
}

// `product` is copied into the coroutine, so the caller's object need not outlive the wait.
QCoro::Task<> ProductDetailsSheet::show(QWidget* context, Product product, bool showPrice, bool showWholesale,
                                        bool showCostPrice) {
  QPointer<OverlayRoute> route = open(context, product, showPrice, showWholesale, showCostPrice);
  co_await awaitOverlay(route);
}

}  // namespace tavoro
