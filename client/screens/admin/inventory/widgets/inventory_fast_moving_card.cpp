/*
 * Turns one fast-moving row into a card built on the shared thumbnail card. Free helpers derive
 * the display texts with their fallbacks, the constructor hands them to the base class and then
 * adds its own footer and rank pill, and the tap overrides run the given action or open the
 * details sheet. The card keeps its own copy of the item, because the sheet is filled from it at a
 * later tap.
 */
#include "screens/admin/inventory/widgets/inventory_fast_moving_card.h"

#include "screens/admin/inventory/inventory_util.h"
#include "shared/models/product_models.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/label_factory.h"

#include <QLabel>

namespace tavoro {

namespace {

// A missing name and one made only of spaces both trim to an empty text and give the fallback.
QString fastMovingProductName(const FastMovingItem& item) {
  const QString name = item.productName.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Product") : name;
}

QString fastMovingVariantName(const FastMovingItem& item) {
  const QString name = item.variantName.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Unnamed Variant") : name;
}

// An empty address becomes none, so the card and the sheet are told there is no picture.
std::optional<QString> fastMovingPicture(const FastMovingItem& item) {
  const QString url = image_address::productAddress(item.thumbnailUrl);
  if (url.isEmpty()) return std::nullopt;
  return url;
}

// Runs in the constructor's initialiser list, before `_item` is set, so it may read only its
// arguments.
InventoryThumbCardParts fastMovingCardParts(const FastMovingItem& item, const QColor& accent, const QColor& title,
                                            const QColor& muted) {
  InventoryThumbCardParts parts;
  parts.title = InventoryFastMovingCard::titleFor(item);
  parts.sku = item.sku;
  parts.brandName = item.brandName;
  parts.categoryName = item.category;
  parts.imageUrl = fastMovingPicture(item);
  parts.thumbnailName = fastMovingProductName(item);
  parts.seed = item.variantId.toText();
  parts.availability = item.availability;
  parts.accentColor = accent;
  parts.titleColor = title;
  parts.mutedColor = muted;
  return parts;
}

}  // namespace

QString InventoryFastMovingCard::titleFor(const FastMovingItem& item) {
  const QString product = fastMovingProductName(item);
  const QString variant = fastMovingVariantName(item);
  // Product "Cola" with variant "Cola" gives "Cola" once. Two blank names give "Product" and
  // "Unnamed Variant", which differ and so go on to the label helper.
  if (product == variant) return product;
  return inventoryProductLabel(product, variant, product);
}

QString InventoryFastMovingCard::totalOutHtml(const FastMovingItem& item) {
  // The label shows rich text, so both parts are escaped; a unit such as "<kg>" would otherwise be
  // taken for a tag.
  QString html = QStringLiteral("Total Out: <b>%1</b>").arg(item.totalOutDisplayLabel().toHtmlEscaped());
  const QString unit = item.totalOutUnitLabel();
  if (!unit.isEmpty()) html += QLatin1Char(' ') + unit.toHtmlEscaped();
  return html;
}

CatalogDetailFields InventoryFastMovingCard::detailFields(const FastMovingItem& item) {
  return {
      {QStringLiteral("Variant"), item.variantName.value_or(QString())},
      {QStringLiteral("Brand"), item.brandName.value_or(QString())},
      {QStringLiteral("Category"), item.category.value_or(QString())},
      {QStringLiteral("Availability"), item.availability.value_or(QString())},
      {QStringLiteral("On hand"), QString::number(item.availableQuantity)},
      {QStringLiteral("Sold"), item.totalOutWithUnit()},
  };
}

InventoryFastMovingCard::InventoryFastMovingCard(const FastMovingItem& item, const QColor& accentColor,
                                                 const QColor& titleColor, const QColor& mutedColor,
                                                 std::function<void()> onTap, QWidget* parent)
    : InventoryThumbCard(fastMovingCardParts(item, accentColor, titleColor, mutedColor), parent),
      _item(item),
      _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("inventory_fast_moving_card_%1").arg(item.variantId.toText()));
  _totalOut = makeLabel(totalOutHtml(item), LabelStyle(13).coloured(accentColor).rich(), this,
                        QStringLiteral("inventory_card_total_out"));
  setFooter(_totalOut);

  _rank = makeLabel(QString::number(item.rank), LabelStyle(11, QFont::Bold).coloured(Qt::white).centred(),
                    tileOverlayParent(), QStringLiteral("inventory_card_rank"));
  // A tap on the pill passes to the widget below it instead of stopping here.
  _rank->setAttribute(Qt::WA_TransparentForMouseEvents);
  _rank->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 70%); border-radius: 9px; padding: 0 7px;"));
  _rank->setFixedHeight(18);
  _rank->adjustSize();
  if (!onTap) setCursor(Qt::ArrowCursor);
}

// Keeps the pill 6 px above the tile's lower edge. On a 90 px card the tile is 88 px high and the
// 18 px pill goes to 90 - 2 - 18 - 6 = 64, ending at 82.
void InventoryFastMovingCard::resizeEvent(QResizeEvent* event) {
  InventoryThumbCard::resizeEvent(event);
  // The tile fills the card's height less its 1 px border above and below.
  _rank->move(6, height() - 2 - _rank->height() - 6);
  _rank->raise();
}

void InventoryFastMovingCard::tapAt(QPoint) {
  // Runs a copy, so the callable stays alive to its end even if the action deletes this card and
  // `_onTap` with it.
  if (auto action = _onTap) action();
}

void InventoryFastMovingCard::openDetails() {
  CatalogItemDetailsSheet::open(this, detailFields(_item), QVariant(_item.variantId.toText()),
                                fastMovingProductName(_item), fastMovingPicture(_item));
}

}  // namespace tavoro
