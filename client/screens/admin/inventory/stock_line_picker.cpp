/*
 * Turns a Variant into the texts and small widgets shown for a picker option or a line's item
 * cell, and runs the picker's search. Two file-local helpers build the stock and price texts,
 * stockPickerTrailing arranges them into one or two lines, and stockPickerTrailingWidget lays that
 * result out as labels. The widget builders return widgets without a parent, so the caller has to
 * place or delete them. No state is kept between calls.
 */
#include "screens/admin/inventory/stock_line_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/admin/inventory/restock/restock_api.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/icons/app_icons.h"

namespace tavoro {

namespace {

// An unknown quantity gives an empty text, while a known quantity of zero is still shown. The unit
// word is the trimmed abbreviation, or the unit's name when the abbreviation is missing or only
// spaces.
QString stockPickerStockText(const Variant& variant) {
  if (!variant.totalQuantity) return QString();
  QString text = formatInventoryQty(*variant.totalQuantity);
  std::optional<QString> unitWord;
  if (variant.baseUnit) {
    const QString abbreviation = variant.baseUnit->abbreviation.value_or(QString()).trimmed();
    unitWord = abbreviation.isEmpty() ? variant.baseUnit->name : std::optional<QString>(abbreviation);
  }
  const QString unit = shortUnitLabel(unitWord);
  if (!unit.isEmpty()) text += u' ' + unit;
  return text;
}

// A price that is missing leaves no stray slash: wholesale 80 and retail 100 read "80/100", retail
// alone reads "100".
QString stockPickerPriceText(const Variant& variant, bool showWholesale) {
  QStringList parts;
  if (showWholesale && variant.wholesalePrice) parts << formatInventoryQty(*variant.wholesalePrice);
  if (variant.price) parts << formatInventoryQty(*variant.price);
  return parts.join(u'/');
}

}  // namespace

QString stockVariantLabel(const Variant& variant) {
  const QString label = variantDisplayName(&variant, variant.name.value_or(QString()));
  return label.isEmpty() ? QStringLiteral("Item") : label;
}

std::optional<PickerTrailing> stockPickerTrailing(const Variant& variant, bool showWholesale) {
  const QString price = stockPickerPriceText(variant, showWholesale);
  const QString stock = stockPickerStockText(variant);
  if (price.isEmpty() && stock.isEmpty()) return std::nullopt;
  PickerTrailing trailing;
  // The stock moves up to the main text when there is no price, and subText then stays unset so
  // the stock is not shown twice.
  trailing.text = price.isEmpty() ? stock : QStringLiteral("₱ ") + price;
  if (!price.isEmpty() && !stock.isEmpty()) trailing.subText = stock;
  return trailing;
}

QWidget* stockPickerTrailingWidget(const Variant& variant, bool showWholesale) {
  const std::optional<PickerTrailing> trailing = stockPickerTrailing(variant, showWholesale);
  // Callers must expect null here: it means the option has neither a price nor a stock text.
  if (!trailing) return nullptr;
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QLabel(trailing->text);
  top->setAlignment(Qt::AlignRight);
  top->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(ColorsConfig::dynamicTextPrimary().name()));
  column->addWidget(top);
  if (trailing->subText) {
    auto* below = new QLabel(*trailing->subText);
    below->setAlignment(Qt::AlignRight);
    below->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
    column->addWidget(below);
  }
  return box;
}

QWidget* stockVariantThumbnail(const Variant& variant, const QString& name, int size) {
  const QString url = variant.completeThumbnailUrl();
  auto* thumb = new ProductThumbnail(url.isEmpty() ? std::nullopt : std::optional<QString>(url), name,
                                     QVariant(variant.id.toText()), qreal(size), 8, ImageFit::cover, AppIcon::inventory2);
  thumb->setFixedSize(size, size);
  return thumb;
}

// Both parameters are taken by value because the coroutine can outlive the caller's arguments. A
// response without data becomes an empty list, and an exception from the fetch passes on to
// whoever awaits this.
QCoro::Task<QList<Variant>> stockSearchVariants(QPointer<QObject> context, QString query) {
  const PaginationResponse<Variant> page = co_await RestockApi::fetchVariantPage(std::move(context), std::move(query), 1);
  co_return page.data.value_or(QList<Variant>());
}

QWidget* stockLineCellContent(const Variant& variant, const QString& fallbackName) {
  auto* box = new QWidget();
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The fallback is the caller's name, not the variant's own as in stockVariantLabel, and there is
  // no final "Item" here.
  const QString label = variantDisplayName(&variant, fallbackName);
  row->addWidget(stockVariantThumbnail(variant, label, 32));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  auto* name = new ElidedLabel();
  name->setText(label);
  texts->addWidget(name);
  const QString sku = variant.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) {
    auto* skuLine = new QLabel(sku);
    skuLine->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(ColorsConfig::dynamicTextSecondary().name()));
    texts->addWidget(skuLine);
  }
  // The stretch gives the texts all the width left beside the picture.
  row->addLayout(texts, 1);
  return box;
}

}  // namespace tavoro
