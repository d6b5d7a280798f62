/*
 * Fills the shared card frame with one variant: a helper turns the variant into the parts the base
 * constructor needs, then this class adds the price and stock labels as the footer. A tap arrives
 * in tapAt as a point, is mapped to a zone by the static zoneAt, and ends in the details sheet,
 * the price action, the unit conversions or the card action. The card holds the variant and both
 * callbacks as members, since they are needed long after construction.
 */
#include "screens/admin/inventory/widgets/inventory_variant_card.h"

#include "screens/admin/inventory/inventory_util.h"
#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/role_helper.h"
#include "widgets/shared/catalog/stock_qty_label.h"
#include "widgets/shared/catalog/variant_details_sheet.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>

namespace tavoro {

namespace {

QString inventoryVariantCardTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// A free function because it runs in the base class initialiser, before any member of the card
// exists.
InventoryThumbCardParts inventoryVariantCardParts(const Variant& variant, const QColor& accent, const QColor& title,
                                                  const QColor& muted) {
  const QString productName = variant.product ? inventoryVariantCardTrimmed(variant.product->name) : QString();
  const QString variantName = inventoryVariantCardTrimmed(variant.name);
  InventoryThumbCardParts parts;
  parts.title = InventoryVariantCard::titleFor(variant);
  parts.sku = variant.sku;
  if (variant.product) {
    if (variant.product->brand) parts.brandName = variant.product->brand->name;
    if (variant.product->category) parts.categoryName = variant.product->category->name;
  }
  parts.imageUrl = variant.completeThumbnailUrl();
  // Falls through product name, variant name and a fixed word, so the thumbnail name is never
  // blank.
  parts.thumbnailName = !productName.isEmpty() ? productName
                        : !variantName.isEmpty() ? variantName
                                                 : QStringLiteral("Variant");
  parts.seed = variant.id.toText();
  // A missing or blank availability gives way to the variant's status as the text for the ribbon
  // rule.
  parts.availability = inventoryVariantCardTrimmed(variant.availability).isEmpty() ? variant.status : variant.availability;
  parts.accentColor = accent;
  parts.titleColor = title;
  parts.mutedColor = muted;
  return parts;
}

QString inventoryVariantPriceHtml(const Variant& variant, bool showWholesale, const QColor& accent, const QColor& muted) {
  const InventoryVariantPriceText text = inventoryVariantPriceText(variant, showWholesale);
  QString html;
  // The separator sits inside the wholesale span, so without a wholesale price the retail price
  // stands alone.
  if (text.wholesale) {
    html += QStringLiteral("<span style=\"color:%1\">%2%3</span>")
                .arg(muted.name(), text.wholesale->toHtmlEscaped(), text.separator().toHtmlEscaped());
  }
  html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(accent.name(), text.retail.toHtmlEscaped());
  return html;
}

}  // namespace

QString InventoryVariantCard::titleFor(const Variant& variant) {
  const QString productName = variant.product ? inventoryVariantCardTrimmed(variant.product->name) : QString();
  const QString variantName = inventoryVariantCardTrimmed(variant.name);
  const QString base = !productName.isEmpty() ? productName
                       : !variantName.isEmpty() ? variantName
                                                : QStringLiteral("Variant");
  // A variant name that differs from base implies a product name, since with a blank product base
  // would be the variant name itself. "Cola" with variant "Cola" therefore stays "Cola", while
  // "Cola" with "500 ml" gets the combined label.
  if (!variantName.isEmpty() && variantName != base) return inventoryProductLabel(productName, variantName, productName);
  return base;
}

InventoryVariantCard::InventoryVariantCard(const Variant& variant, const QColor& accentColor,
                                           const QColor& titleColor, const QColor& mutedColor,
                                           std::function<void()> onTap, std::function<void()> onPriceTap,
                                           bool showWholesalePrice, QWidget* parent)
    : InventoryThumbCard(inventoryVariantCardParts(variant, accentColor, titleColor, mutedColor), parent),
      _variant(variant),
      _onTap(std::move(onTap)),
      _onPriceTap(std::move(onPriceTap)),
      _showWholesale(showWholesalePrice) {
  setObjectName(QStringLiteral("inventory_variant_card_%1").arg(variant.id.toText()));
  _price = makeLabel(inventoryVariantPriceHtml(variant, showWholesalePrice, accentColor, mutedColor),
                     LabelStyle(14, QFont::Bold).rich(), this, QStringLiteral("inventory_card_price"));
  _stock = new StockQtyLabel(variant, mutedColor, accentColor, 12, QFont::DemiBold, this);
  _stock->setObjectName(QStringLiteral("inventory_card_stock"));
  setFooter(_price, _stock);
  // Takes back the hand cursor set by the base class when a tap on the card has no action.
  if (!_onTap) setCursor(Qt::ArrowCursor);
}

// On a 360 x 116 card, details covers x from 312 and y below 44, and the strip starts at y = 72.
// The split is 84 + 276 * 3 / 5 = 249 in integer arithmetic, so x 84 to 248 is price and 249
// onwards conversions. A strip half without its action falls back to the card zone.
InventoryVariantCard::Zone InventoryVariantCard::zoneAt(QPoint pos, QSize size, bool hasPriceAction,
                                                        bool canOpenConversions) {
  if (pos.x() >= size.width() - detailsZoneWidth && pos.y() < detailsZoneHeight) return Zone::details;
  if (pos.y() >= size.height() - bottomStripHeight && pos.x() >= tileWidth) {
    const int split = tileWidth + (size.width() - tileWidth) * 3 / 5;
    if (pos.x() < split) return hasPriceAction ? Zone::price : Zone::card;
    return canOpenConversions ? Zone::conversions : Zone::card;
  }
  return Zone::card;
}

void InventoryVariantCard::tapAt(QPoint pos) {
  Zone zone = zoneAt(pos, size(), bool(_onPriceTap), StockQtyLabel::canOpenConversions(_variant));
  // The price text runs the price action wherever it reaches.
  if (zone == Zone::card && _onPriceTap && _price->geometry().contains(pos)) zone = Zone::price;
  switch (zone) {
    case Zone::details:
      openDetails();
      return;
    case Zone::price:
      // The callback is copied to a local first, so the callable outlives the call even if the
      // action destroys this card.
      if (auto action = _onPriceTap) action();
      return;
    case Zone::conversions:
      StockQtyLabel::openConversions(this, _variant);
      return;
    case Zone::card:
      if (auto action = _onTap) action();
      return;
  }
}

void InventoryVariantCard::openDetails() {
  // The role is read when the sheet opens, not when the card is built. Cost needs an admin or
  // manager, while wholesale follows the flag given to the card.
  const QString role = AuthStateView::roleName();
  VariantFactOptions show;
  show.showWholesalePrice = _showWholesale;
  show.showCostPrice = RoleHelper::isAdmin(role) || RoleHelper::isManager(role);
  VariantDetailsSheet::open(this, title(), _variant, show);
}

}  // namespace tavoro
