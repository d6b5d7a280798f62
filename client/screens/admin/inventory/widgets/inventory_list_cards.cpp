/*
 * Maps inventory rows to the data of the shared list card and builds the cards from it. The work
 * has two layers: the `...Data` and `...DetailFields` functions only turn a row into texts, icons
 * and chips, while the widget functions add what depends on the session, such as the role or the
 * supplies module, and the callbacks. Most cards pass through `inventoryCardWidget`, which names
 * the card and connects its taps; fast-moving rows have a card class of their own. Texts that may
 * be blank go through `inventoryCardLine`, so that a blank one becomes none.
 */
#include "screens/admin/inventory/widgets/inventory_list_cards.h"

#include "app/config/colors_config.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/states/auth_state.h"
#include "locator.h"
#include "screens/admin/inventory/inventory_util.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_view_rules.h"
#include "shared/helpers/role_helper.h"
#include "widgets/shared/catalog/catalog_item_details_sheet.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/status_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// "  A-1 " gives "A-1"; a missing text and one of only spaces both give none, so callers can add a
// fallback with `value_or` or leave the line out.
std::optional<QString> inventoryCardLine(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return std::nullopt;
  return text->trimmed();
}

// The quantity tile: 8 % fill and 18 % border of its colour.
class InventoryQtyStatTile : public QWidget {
 public:
  InventoryQtyStatTile(const QString& label, qint64 value, const QColor& color, QWidget* parent)
      : QWidget(parent), _color(color) {
    // Ignored width with one stretch share: tiles in a row get equal widths whatever their texts.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    column->addWidget(makeLabel(label, LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()), this,
                                QStringLiteral("qty_stat_label")));
    column->addWidget(makeLabel(QString::number(value), LabelStyle(18, QFont::ExtraBold).coloured(color), this,
                                QStringLiteral("qty_stat_value")));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = _color;
    fill.setAlphaF(0.08);
    QColor border = _color;
    border.setAlphaF(0.18);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A 1 px pen is centred on its path, so the rectangle is drawn half a pixel inside: a 100 px
    // wide tile is outlined from 0.5 to 99.5 and its border is not cut off at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }

 private:
  QColor _color;
};

// Shared builder for the list cards. An empty `onInfo` leaves the title without a tap action; the
// callers that pass one also set `hasTitleTap` in their data, and the two have to stay in step.
CatalogListItemCard* inventoryCardWidget(CatalogListItemCardData data, InventoryListCards::Tap onTap,
                                         std::function<void(QWidget*)> onInfo, const QString& name,
                                         QWidget* parent) {
  auto* card = new CatalogListItemCard(std::move(data), parent);
  card->setObjectName(name);
  card->setOnTap(std::move(onTap));
  if (onInfo) {
    // The callback is stored in the card itself, so it holds a guarded pointer, and the info
    // action is skipped once the card is gone.
    QPointer<CatalogListItemCard> guard{card};
    card->setOnTitleTap([guard, onInfo] {
      if (guard) onInfo(guard);
    });
  }
  return card;
}

}  // namespace

CatalogListItemCardData InventoryListCards::transferData(const TransferListItem& row) {
  CatalogListItemCardData d;
  d.title = inventoryCardLine(row.reference).value_or(QStringLiteral("Transfer"));
  d.titleMaxLines = 1;
  d.subtitle = inventoryCardLine(row.routeLabel());
  // Without a requester the name of an empty user is used, so whatever `fullName()` gives for a
  // user without data applies here too.
  d.secondSubtitle = inventoryCardLine(row.requestedBy ? row.requestedBy->fullName() : InventoryUserRef{}.fullName());
  d.amount = QString::number(row.totalItems) + QStringLiteral(" items");
  d.meta = QStringLiteral("Qty ") + inventoryTransferQtyText(row.totalQuantity);
  // The status alone: a transfer shows no classification chip.
  const std::vector<InventoryChip> chips = inventoryListTrailingChips(row.status, std::nullopt, false);
  if (!chips.empty()) d.titleChip = CatalogListItemCardChip{chips.front().text, StatusPalette::fromLabel(chips.front().text)};
  d.leadingIcon = AppIcon::swapHorizontal;
  return d;
}

// Picks the shortest title that still identifies the row. Product "Milk" with variant "Milk" or a
// blank one gives "Milk"; with both blank it is the row's own display title; product "Milk" with
// variant "1 L" goes to the label helper.
QString InventoryListCards::movementTitle(const InventoryMovementListItem& row) {
  const QString fallback = row.displayTitle();
  const QString product = row.variant.productName.value_or(QString()).trimmed();
  const QString variant = row.variant.name.value_or(QString()).trimmed();
  if (variant.isEmpty() || variant == product) return product.isEmpty() ? fallback : product;
  return inventoryProductLabel(product, variant, fallback);
}

CatalogListItemCardData InventoryListCards::movementData(const InventoryMovementListItem& row) {
  CatalogListItemCardData d;
  d.title = movementTitle(row);
  d.titleMaxLines = 2;
  d.subtitle = inventoryCardLine(row.variant.sku);
  d.secondSubtitle = inventoryCardLine(row.variant.brandCategoryLine());
  QString amount = row.typeLabel();
  // The reference is joined on only when there is one: type "Sale" and reference "S-7" give "Sale
  // · S-7", and without a reference the type stands alone.
  if (const std::optional<QString> reference = row.referenceLabel()) amount += QStringLiteral(" · ") + *reference;
  d.amount = amount;
  d.meta = inventorySignedCount(row.quantity);
  d.leadingIcon = AppIcon::swapVertical;
  d.hasTitleTap = true;
  return d;
}

// Name and SKU are left out when blank, while type and quantity are added in any case, so the
// result has two to four rows.
CatalogDetailFields InventoryListCards::movementDetailFields(const InventoryMovementListItem& row) {
  CatalogDetailFields fields;
  if (const auto name = inventoryCardLine(row.variant.name)) fields.push_back({QStringLiteral("Variant"), *name});
  if (const auto sku = inventoryCardLine(row.variant.sku)) fields.push_back({QStringLiteral("SKU"), *sku});
  fields.push_back({QStringLiteral("Type"), row.typeLabel()});
  fields.push_back({QStringLiteral("Quantity"), inventorySignedCount(row.quantity)});
  return fields;
}

CatalogListItemCardData InventoryListCards::varianceData(const VarianceItem& row) {
  CatalogListItemCardData d;
  d.title = varianceDisplayName(row);
  d.titleMaxLines = 2;
  d.subtitle = inventoryCardLine(row.variant.sku);
  d.amount = QStringLiteral("System %1 · Physical %2").arg(row.expectedQuantity).arg(row.countedQuantity);
  // The difference is taken from the row and not worked out from the two counts shown beside it.
  d.meta = inventorySignedCount(row.difference);
  d.leadingIcon = AppIcon::fact;
  d.hasTitleTap = true;
  return d;
}

CatalogDetailFields InventoryListCards::varianceDetailFields(const VarianceItem& row) {
  CatalogDetailFields fields;
  if (const auto name = inventoryCardLine(row.variant.name)) fields.push_back({QStringLiteral("Variant"), *name});
  if (const auto sku = inventoryCardLine(row.variant.sku)) fields.push_back({QStringLiteral("SKU"), *sku});
  fields.push_back({QStringLiteral("System"), QString::number(row.expectedQuantity)});
  fields.push_back({QStringLiteral("Physical"), QString::number(row.countedQuantity)});
  fields.push_back({QStringLiteral("Difference"), inventorySignedCount(row.difference)});
  return fields;
}

CatalogListItemCardData InventoryListCards::goodsReceiptData(const GoodsReceiptListItem& row, bool showCost) {
  CatalogListItemCardData d;
  d.title = inventoryCardLine(row.code).value_or(QStringLiteral("Goods receipt"));
  d.titleMaxLines = 1;
  d.subtitle = inventoryCardLine(row.supplierName);
  d.secondSubtitle = inventoryCardLine(row.referenceCode);
  d.amount = QStringLiteral("%1 items · Qty %2").arg(row.totalItems).arg(row.totalQuantity);
  // The subtotal stands in when the receipt has no total. Without the right to see costs `meta`
  // stays unset, so no amount reaches the card.
  if (showCost) d.meta = inventoryFormatMoney(row.total ? row.total : row.subTotal);
  d.leadingIcon = AppIcon::localShipping;
  return d;
}

// The module flag is an argument, not looked up here, so the result depends only on what is passed
// in. `stockCount` has to use the same flag for its own chip list.
CatalogListItemCardData InventoryListCards::stockCountData(const StockCountListItem& row, bool hasSuppliesModule) {
  CatalogListItemCardData d;
  d.title = inventoryCardLine(row.code).value_or(QStringLiteral("Stock count"));
  d.titleMaxLines = 1;
  d.subtitle = inventoryCardLine(row.createdBy.fullName());
  d.secondSubtitle = inventoryCardLine(FormatHelper::dateTimeDetail(row.startedAt));
  d.amount = QString::number(row.totalItems) + QStringLiteral(" items");
  d.meta = QString::number(row.totalVariance) + QStringLiteral(" variance");
  const std::vector<InventoryChip> chips =
      inventoryListTrailingChips(row.status, row.productClassification, hasSuppliesModule);
  // Only the first chip fits in the card data; `stockCount` takes it out again when there are
  // more.
  if (!chips.empty()) d.titleChip = CatalogListItemCardChip{chips.front().text, StatusPalette::fromLabel(chips.front().text)};
  d.leadingIcon = AppIcon::checklist;
  return d;
}

CatalogListItemCard* InventoryListCards::transfer(const TransferListItem& row, Tap onTap, QWidget* parent) {
  return inventoryCardWidget(transferData(row), std::move(onTap), {},
                             QStringLiteral("inventory_transfer_card_%1").arg(row.id.toText()), parent);
}

CatalogListItemCard* InventoryListCards::movement(const InventoryMovementListItem& row, Tap onTap, QWidget* parent) {
  const QString title = movementTitle(row);
  const CatalogDetailFields fields = movementDetailFields(row);
  // The seed is the variant's id while the card's name uses the movement's id: several movements
  // of one variant share a seed but keep distinct names.
  const QVariant seed(row.variant.id.toText());
  return inventoryCardWidget(
      movementData(row), std::move(onTap),
      [title, fields, seed](QWidget* card) { CatalogItemDetailsSheet::open(card, fields, seed, title); },
      QStringLiteral("inventory_movement_card_%1").arg(row.id.toText()), parent);
}

// Built like the movement card: the details are prepared now and copied into the title callback,
// so a later tap does not need the row.
CatalogListItemCard* InventoryListCards::variance(const VarianceItem& row, Tap onTap, QWidget* parent) {
  const QString title = varianceDisplayName(row);
  const CatalogDetailFields fields = varianceDetailFields(row);
  const QVariant seed(row.variant.id.toText());
  return inventoryCardWidget(
      varianceData(row), std::move(onTap),
      [title, fields, seed](QWidget* card) { CatalogItemDetailsSheet::open(card, fields, seed, title); },
      QStringLiteral("inventory_variance_card_%1").arg(row.id.toText()), parent);
}

CatalogListItemCard* InventoryListCards::goodsReceipt(const GoodsReceiptListItem& row, Tap onTap, QWidget* parent) {
  const AuthState* auth = Locator::instance().find<AuthState>();
  // Costs stay hidden when no `AuthState` is found, and a missing role is checked as an empty
  // name. The answer is fixed when the card is built, so a change of role shows only on new cards.
  const bool showCost = auth && RoleHelper::canViewStockCost(auth->roleName().value_or(QString()));
  return inventoryCardWidget(goodsReceiptData(row, showCost), std::move(onTap), {},
                             QStringLiteral("inventory_goods_receipt_card_%1").arg(row.id.toText()), parent);
}

CatalogListItemCard* InventoryListCards::stockCount(const StockCountListItem& row, Tap onTap, QWidget* parent) {
  const bool supplies = PackageModuleHelper::hasSuppliesModule();
  CatalogListItemCardData data = stockCountData(row, supplies);
  // Same arguments as in `stockCountData`, so both see the same chips. None leaves the title bare,
  // one is painted by the card, and two or more move to a row of widgets.
  const std::vector<InventoryChip> chips = inventoryListTrailingChips(row.status, row.productClassification, supplies);
  // The painted card holds one chip; the classification and the status together go in a row.
  if (chips.size() > 1) data.titleChip.reset();
  CatalogListItemCard* card = inventoryCardWidget(std::move(data), std::move(onTap), {},
                                                  QStringLiteral("inventory_stock_count_card_%1").arg(row.id.toText()),
                                                  parent);
  if (chips.size() > 1) {
    auto* chipRow = new QWidget(card);
    auto* layout = new QHBoxLayout(chipRow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (const InventoryChip& chip : chips) {
      // A classification brings its own colour on a neutral tone, while a status pill gets its
      // look from its label.
      if (chip.kind == InventoryChip::Kind::classification)
        layout->addWidget(new StatusPill(chip.text, StatusTone::neutral, StatusPillSize::compact, false, chip.color, chipRow));
      else
        layout->addWidget(StatusPill::forLabel(chip.text, {QStringLiteral("—"), false, StatusPillSize::compact}, chipRow));
    }
    card->setTitleTrailing(chipRow);
  }
  return card;
}

InventoryFastMovingCard* InventoryListCards::fastMoving(const FastMovingItem& row, const QColor& accentColor, Tap onTap,
                                                        const QColor& mutedColor, const QColor& titleColor,
                                                        QWidget* parent) {
  // The two parameter lists differ in order: here the muted colour comes before the title colour,
  // in the constructor after it. All three are `QColor`, so a mix-up would still compile.
  return new InventoryFastMovingCard(row, accentColor, titleColor, mutedColor, std::move(onTap), parent);
}

// Tiles made here share the object name "qty_stat", so in a row of them one is told from another
// by its label or position. The tile ignores its width hint and relies on the surrounding layout
// for its width.
QWidget* InventoryListCards::qtyStat(const QString& label, qint64 value, const QColor& color, QWidget* parent) {
  auto* tile = new InventoryQtyStatTile(label, value, color, parent);
  tile->setObjectName(QStringLiteral("qty_stat"));
  return tile;
}

}  // namespace tavoro
