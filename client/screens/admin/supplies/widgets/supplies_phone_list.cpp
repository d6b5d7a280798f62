/*
 * Turns the controller's loaded variants into card data and tap zones, without keeping a copy of
 * them. A view asks through `data`, which finds the row with `variantAt` and builds the card
 * afresh with `SuppliesVariantCard::dataFor` for the roles that need it. Click zones come from the
 * card painter's layout of that same card, so they follow its contents.
 */
#include "screens/admin/supplies/widgets/supplies_phone_list.h"

#include "screens/admin/supplies/supplies_controller.h"
#include "screens/admin/supplies/supplies_util.h"
#include "shared/helpers/catalog_detail_facts.h"
#include "shared/helpers/product_naming_helper.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/catalog/stock_qty_label.h"

namespace tavoro::supplies {

CatalogListItemCardData SuppliesVariantCard::dataFor(const Variant& variant) {
  CatalogListItemCardData d;
  d.title = supplyDisplayName(variant);
  d.titleMaxLines = 2;
  d.subtitle = supplyCardDetailLine(variant);
  d.secondSubtitle = supplyCardCategoryLine(variant);
  d.meta = stockQtyText(variant);
  const std::optional<QString> availability = supplyAvailabilityOrStatus(variant);
  if (availabilityNeedsRibbon(availability)) {
    const AvailabilityInfo info = availabilityInfo(availability);
    d.ribbon = CatalogListItemCardRibbon{info.shortTag, info.tone, info.color, StatusRibbonSide::left};
  }
  d.imageUrl = variant.completeThumbnailUrl();
  // The id keeps the seeds of two variants with the same display name apart.
  d.imageSeed = d.title + variant.id.toText();
  d.leadingIcon = AppIcon::inventoryBox;
  d.hasTitleTap = true;
  return d;
}

// Sets just an id and two names; everything else keeps its default.
Variant SuppliesVariantCard::skeletonVariant() {
  Variant sample;
  sample.id = Id::ofText(QStringLiteral("skeleton"));
  sample.name = QStringLiteral("Sample");
  VariantProduct product;
  product.name = QStringLiteral("Sample Product");
  sample.product = product;
  return sample;
}

SuppliesPhoneListModel::SuppliesPhoneListModel(SuppliesController* controller, QObject* context, QWidget* view,
                                               QObject* parent)
    : PaginatedListModelBase(controller, context, parent), _ctrl(controller), _view(view) {}

// The pointer leads into the controller's own list, so use it at once or copy the variant before
// anything can change that list. A row must lie within both the model's count and the list: with
// 20 rows announced and 15 items held, row 17 gives null.
const Variant* SuppliesPhoneListModel::variantAt(int row) const {
  if (!_ctrl || row < 0 || row >= rowCount() || row >= _ctrl->items().size()) return nullptr;
  return &_ctrl->items().at(row);
}

QVariant SuppliesPhoneListModel::data(const QModelIndex& index, int role) const {
  const Variant* variant = index.isValid() ? variantAt(index.row()) : nullptr;
  if (!variant) return {};
  if (role == ListRoles::automationId) return rowId(*variant);
  if (role == Qt::AccessibleTextRole) return catalogCardAccessibleText(SuppliesVariantCard::dataFor(*variant));
  if (role == CatalogListItemDelegate::cardRole) return QVariant::fromValue(SuppliesVariantCard::dataFor(*variant));
  if (role == Qt::DisplayRole) return supplyDisplayName(*variant);
  if (role == ListRoles::clickZones) {
    const CatalogListItemCardData card = SuppliesVariantCard::dataFor(*variant);
    // Falls back to 360 once the view is gone. The rectangle starts at 0,0, so zones are relative
    // to the row, not to the list.
    const int width = _view ? _view->width() : 360;
    const QRectF rect(0, 0, width, CatalogListItemCardLayout::rowHeightFor(card.titleMaxLines));
    const CatalogListItemCardLayout layout = _painter.layout(card, rect);
    QVariantMap zones;
    // Rounds outwards to whole pixels: a span from 10.4 to 20.2 becomes 10 to 21, so no edge of
    // the target is lost.
    if (layout.info) zones.insert(QStringLiteral("title_info"), layout.info->toAlignedRect());
    if (layout.meta && StockQtyLabel::canOpenConversions(*variant))
      zones.insert(QStringLiteral("conversions"), layout.meta->toAlignedRect());
    return zones.isEmpty() ? QVariant() : QVariant(zones);
  }
  return {};
}

QHash<int, QByteArray> SuppliesPhoneListModel::listRoleNames() const {
  // "zones": the name the end-to-end driver reads a row's click zones by.
  return {{CatalogListItemDelegate::cardRole, QByteArrayLiteral("card")}, {ListRoles::clickZones, QByteArrayLiteral("zones")}};
}

}  // namespace tavoro::supplies
