/*
 * Shows prepared label/value pairs in a bottom sheet. A free function assembles the title, picture
 * header and fact card into options, which the constructor hands to the base class. `open` creates
 * the sheet and returns its route, while `show` does the same and then waits for that route.
 */
#include "widgets/shared/catalog/catalog_item_details_sheet.h"

#include "widgets/shared/catalog/catalog_details_parts.h"

namespace tavoro {

namespace {

// A free function, because the options are needed before the base class, and so the object, is
// constructed. When no field is left to show, the fact card is null and the header stands alone.
DetailsMetaSheetOptions catalogItemSheetOptions(const QString& title, const CatalogDetailFields& fields,
                                                const QVariant& id, const std::optional<QString>& imageUrl) {
  DetailsMetaSheetOptions o;
  o.title = QStringLiteral("Variant details");
  o.subtitle = title;
  o.icon = AppIcon::info;
  o.initialSize = 0.7;
  o.maxSize = 0.95;
  const QVariant seed = id.isValid() && !id.isNull() ? id : QVariant(title);
  o.children = catalog_details::sheetChildren(catalog_details::pictureHeader(imageUrl, title, seed),
                                              {catalog_details::factsCard(catalogItemShownFields(fields))});
  return o;
}

}  // namespace

CatalogItemDetailsSheet::CatalogItemDetailsSheet(const QString& title, const CatalogDetailFields& fields,
                                                 const QVariant& id, const std::optional<QString>& imageUrl,
                                                 QWidget* parent)
    : DetailsMetaSheet(catalogItemSheetOptions(title, fields, id, imageUrl), parent) {
  setObjectName(QStringLiteral("catalog_item_details_sheet"));
}

OverlayRoute* CatalogItemDetailsSheet::open(QWidget* context, const CatalogDetailFields& fields, const QVariant& id,
                                            const QString& title, const std::optional<QString>& imageUrl) {
  return openSheetArea(context, new CatalogItemDetailsSheet(title, fields, id, imageUrl), 0);
}

// The parameters are taken by value so that the coroutine holds its own copies; the `QPointer`
// turns null if the route is deleted.
QCoro::Task<> CatalogItemDetailsSheet::show(QWidget* context, CatalogDetailFields fields, QVariant id, QString title,
                                            std::optional<QString> imageUrl) {
  QPointer<OverlayRoute> route = open(context, fields, id, title, imageUrl);
  co_await awaitOverlay(route);
}

}  // namespace tavoro
