/*
 * Lays out one variant as a details sheet: a picture header, a card of facts and a card with the
 * description. A free function prepares all the content as options before the base class is
 * constructed. `open` passes the base a factory that builds the sheet in the requested form, and
 * `show` adds a wait on the overlay.
 */
#include "widgets/shared/catalog/variant_details_sheet.h"

#include "widgets/shared/catalog/catalog_details_parts.h"

namespace tavoro {

namespace {

DetailsMetaSheetOptions variantSheetOptions(const Variant& variant, const QString& title, VariantFactOptions show,
                                            bool asDialog) {
  DetailsMetaSheetOptions o;
  o.title = QStringLiteral("Variant details");
  o.subtitle = variantDetailsSubtitle(variant);
  o.icon = AppIcon::info;
  o.initialSize = 0.7;
  o.maxSize = 1.0;
  o.asDialog = asDialog;
  // An invalid QVariant is how `ProductThumbnail` is told that there is no id, so a missing id is
  // not passed on as text.
  const QVariant seed = variant.id.isNone() ? QVariant() : QVariant(variant.id.toText());
  o.children = catalog_details::sheetChildren(
      catalog_details::pictureHeader(variant.completeThumbnailUrl(), title, seed),
      {catalog_details::factsCard(variantDetailFacts(variant, title, show)),
       catalog_details::descriptionCard(variant.description)});
  return o;
}

}  // namespace

// The title is worked out twice because the base is constructed before `_title`, which therefore
// cannot be read in the base's arguments.
VariantDetailsSheet::VariantDetailsSheet(const Variant& variant, const std::optional<QString>& productName,
                                         VariantFactOptions show, bool asDialog, QWidget* parent)
    : DetailsMetaSheet(variantSheetOptions(variant, variantDetailsTitle(variant, productName), show, asDialog), parent),
      _title(variantDetailsTitle(variant, productName)) {
  setObjectName(QStringLiteral("variant_details_sheet"));
}

OverlayRoute* VariantDetailsSheet::open(QWidget* context, const std::optional<QString>& productName,
                                        const Variant& variant, VariantFactOptions show) {
  // The captures are copies, so the factory does not depend on the caller's objects.
  return DetailsMetaSheet::open(context, [productName, variant, show](bool asDialog) -> DetailsMetaSheet* {
    return new VariantDetailsSheet(variant, productName, show, asDialog);
  });
}

QCoro::Task<> VariantDetailsSheet::show(QWidget* context, std::optional<QString> productName, Variant variant,
                                        VariantFactOptions show) {
  QPointer<OverlayRoute> route = open(context, productName, variant, show);
  co_await awaitOverlay(route);
}

}  // namespace tavoro
