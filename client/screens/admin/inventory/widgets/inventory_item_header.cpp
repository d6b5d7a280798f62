/*
 * Lays out the variant's picture beside a column with its name and, if there is one, its SKU.
 * Everything is built once in the constructor, so a changed variant needs a new header.
 */
#include "screens/admin/inventory/widgets/inventory_item_header.h"

#include "app/config/colors_config.h"
#include "shared/helpers/product_naming_helper.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/line_elided_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

InventoryItemHeader::InventoryItemHeader(const std::optional<Variant>& variant, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("inventory_item_header"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);

  // This name goes to the thumbnail only; the visible name comes from `variantDisplayName`. A name
  // of only spaces counts as missing here and gives "Variant".
  const QString variantName = variant ? variant->name.value_or(QString()).trimmed() : QString();
  auto* picture = new ProductThumbnail(variant ? std::optional<QString>(variant->completeThumbnailUrl()) : std::nullopt,
                                       variantName.isEmpty() ? QStringLiteral("Variant") : variantName,
                                       variant ? QVariant(variant->id.toText()) : QVariant(), 48, 10,
                                       ImageFit::cover, AppIcon::inventory2, this);
  picture->setObjectName(QStringLiteral("inventory_item_header_thumbnail"));
  row->addWidget(picture, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  _name = new LineElidedLabel(variantDisplayName(variant, QStringLiteral("Variant")), this);
  _name->setObjectName(QStringLiteral("inventory_item_header_name"));
  _name->setMaxLines(2);
  _name->setPixelSize(15, QFont::Bold);
  _name->setLineHeight(1.25);
  column->addWidget(_name);
  const QString sku = variant ? variant->sku.value_or(QString()).trimmed() : QString();
  // A blank SKU creates no label at all, which is why `_sku` can stay null and the name then
  // stands alone.
  if (!sku.isEmpty()) {
    _sku = makeLabel(sku, LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), this, QStringLiteral("inventory_item_header_sku"));
    column->addWidget(_sku);
  }
  // Takes up the spare height, so the texts stay at the top beside the picture instead of
  // spreading apart.
  column->addStretch(1);
  row->addLayout(column, 1);
}

QString InventoryItemHeader::nameText() const { return _name->text(); }

}  // namespace tavoro
