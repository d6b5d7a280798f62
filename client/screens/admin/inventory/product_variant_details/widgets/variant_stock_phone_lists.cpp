/*
 * Feeds the controller's stock lots and movements to paged list views on phones, and paints the
 * lot cards. VariantStockListSource copies no records: sync() compares the ids now loaded with
 * those it last announced and reports an append, a reset or nothing. The two models then read
 * records straight from the controller by row and turn them into card data. For lots, the delegate
 * measures and paints that same card, so its height and its drawing must follow the same
 * constants. Owners have to call sync() after the controller changes, or the rows go stale.
 */
#include "screens/admin/inventory/product_variant_details/widgets/variant_stock_phone_lists.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/product_variant_details/product_variant_details_controller.h"
#include "screens/admin/inventory/widgets/inventory_list_cards.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "screens/admin/inventory/variant_stock_details_rules.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"

#include <QPainter>
#include <QPainterPath>

namespace tavoro {

namespace {

constexpr int kLotMarginX = 16;
constexpr int kLotMarginY = 5;  // cards 10 apart
constexpr int kLotPadding = 14;
constexpr int kLotTitleHeight = 20;
constexpr int kLotSubtitleHeight = 18;
constexpr int kLotLabelWidth = 130;

// Sizes are in pixels, not points, so the text keeps to the fixed line heights above whatever the
// screen's font scaling.
QFont lotFont(int pixelSize, QFont::Weight weight) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

}  // namespace

VariantStockListSource::VariantStockListSource(ProductVariantDetailsController* controller, Kind kind, QObject* parent)
    : PaginatedListControllerBase(parent), _ctrl(controller), _kind(kind) {
  _limit = ProductVariantDetailsController::pageSize;
  sync();
}

// Just starts the request. The new rows become visible to the list when a later sync() finds them
// in the controller.
void VariantStockListSource::startLoadMore(QPointer<QObject>) {
  if (!_ctrl) return;
  if (_kind == Kind::stocks) runDetached(_ctrl->loadMoreStocks(), QStringLiteral("loading more stock lots"));
  else runDetached(_ctrl->loadMoreMovements(), QStringLiteral("loading more movements"));
}

// looksKey stands for whatever alters the look of rows without altering their ids, such as the
// display unit. It is stored ahead of the ids, so a different key breaks the comparison from the
// first element and forces a reset.
void VariantStockListSource::sync(const QString& looksKey) {
  if (!_ctrl) return;
  const bool stocks = _kind == Kind::stocks;
  const bool first = stocks ? _ctrl->isLoadingStocks() : _ctrl->isLoadingMovements();
  const bool more = stocks ? _ctrl->isLoadingMoreStocks() : _ctrl->isLoadingMoreMovements();
  const bool hasMore = stocks ? _ctrl->hasMoreStocks() : _ctrl->hasMoreMovements();
  const qsizetype size = stocks ? _ctrl->stocks().size() : _ctrl->movements().size();
  // The ids shown, so a list that was replaced (a refresh) is told apart from one that grew.
  QStringList shown;
  shown.reserve(size + 1);
  shown << looksKey;
  if (stocks) {
    for (const ProductStockEntry& lot : _ctrl->stocks()) shown << lot.id.toText();
  } else {
    for (const InventoryMovementListItem& row : _ctrl->movements()) shown << row.id.toText();
  }
  // During a first-page load the list counts as empty even if the controller still holds old lots.
  // The count then rises from 0 afterwards, which gives a reset and not an append.
  const qsizetype count = first ? 0 : size;
  const qsizetype before = _count;
  _page = 1;
  // These are not real page numbers: the controller does the paging, and 2 against 1 merely tells
  // the base class that more can be loaded.
  _lastPage = hasMore ? 2 : 1;
  _total = count;
  // Growth means the old key and ids are an exact prefix of the new ones. From {key, a, b} to
  // {key, a, b, c, d}, two rows are appended at position 2 and the scroll position need not be
  // lost. The size test must precede std::equal, which would otherwise read past the end of a
  // shorter list.
  const bool grew = count > before && before > 0 && shown.size() > _shown.size() &&
                    std::equal(_shown.begin(), _shown.end(), shown.begin());
  const bool same = count == before && shown == _shown;
  // The new state is stored before anything is announced, so that listeners asking for the count
  // get the new one.
  _count = count;
  _shown = shown;
  if (grew) _announceAppended(before, count - before);
  else if (!same) _announceReset();
  _setLoading(first, more);
}

// Builds the content that is painted, measured and spoken, so a cost withheld here is absent from
// all three. Quantities are divided like the table's: 30 base units with a divisor of 12 become
// 2.5. Optional rows are added just when they have something to say, which makes card heights
// differ between lots.
VariantStockLotCard variantStockLotCard(const ProductStockEntry& lot, const OptionalUnitRef& unit, double divisor,
                                        bool canViewStockCost) {
  const auto quantity = [&unit, divisor](qint64 base) {
    return formatQuantityWithUnit(unit, divisor == 1 ? double(base) : double(base) / divisor);
  };
  VariantStockLotCard card;
  const QString code = lot.code.value_or(QString()).trimmed();
  // A code that is missing or consists of spaces falls back to a generic title, so the card is not
  // left without a heading.
  card.title = code.isEmpty() ? QStringLiteral("Stock") : code;
  card.subtitle = variantStockLotCardSubtitle(lot);
  card.trailing = quantity(variantStockLotAvailable(lot));
  card.rows << std::pair{QStringLiteral("Initial Qty"), quantity(variantStockLotInitialQuantity(lot))};
  if (lot.soldQuantity() > 0) card.rows << std::pair{QStringLiteral("Sold Qty"), quantity(lot.soldQuantity())};
  if (lot.reservedQuantity > 0) card.rows << std::pair{QStringLiteral("Reserved"), quantity(lot.reservedQuantity)};
  if (canViewStockCost && lot.costPrice) card.rows << std::pair{QStringLiteral("Cost"), variantMoney(lot.costPrice)};
  if (lot.batchId && !lot.batchId->isEmpty()) card.rows << std::pair{QStringLiteral("Batch"), *lot.batchId};
  if (lot.expiryDate) card.rows << std::pair{QStringLiteral("Expiry"), FormatHelper::date(lot.expiryDate)};
  return card;
}

VariantStockLotsModel::VariantStockLotsModel(VariantStockListSource* source, bool canViewStockCost, QObject* context,
                                             QObject* parent)
    : PaginatedListModelBase(source, context, parent), _source(source), _canViewStockCost(canViewStockCost) {}

// Stores the unit and notifies nobody. The caller has to follow it with a sync() under a changed
// key, or cards already shown keep their old quantities.
void VariantStockLotsModel::setDisplayUnit(const OptionalUnitRef& unit, double divisor) {
  _unit = unit;
  _divisor = divisor;
}

namespace {

// What a screen reader speaks for a lot: its title, subtitle, quantity and labelled rows.
QString variantStockLotAccessibleText(const VariantStockLotCard& card) {
  QStringList parts{card.title};
  if (card.subtitle) parts << *card.subtitle;
  if (!card.trailing.isEmpty()) parts << card.trailing;
  for (const auto& [label, value] : card.rows) parts << label + QStringLiteral(" ") + value;
  return parts.join(QStringLiteral(", "));
}

}  // namespace

QVariant VariantStockLotsModel::data(const QModelIndex& index, int role) const {
  ProductVariantDetailsController* ctrl = _source ? _source->controller() : nullptr;
  // The controller's list may shrink before the next sync() tells the views, so a row is checked
  // against that list as well as against rowCount().
  if (!index.isValid() || !ctrl || index.row() >= rowCount() || index.row() >= ctrl->stocks().size()) return {};
  const ProductStockEntry& lot = ctrl->stocks().at(index.row());
  if (role == ListRoles::automationId) return QStringLiteral("variant_stock_card_%1").arg(index.row());
  if (role == Qt::AccessibleTextRole) return variantStockLotAccessibleText(variantStockLotCard(lot, _unit, _divisor, _canViewStockCost));
  if (role == cardRole) return QVariant::fromValue(variantStockLotCard(lot, _unit, _divisor, _canViewStockCost));
  if (role == Qt::DisplayRole) return lot.code.value_or(QString());
  return {};
}

// Adds up the vertical steps taken in paint(). With a subtitle and no rows that is 10 + 14 + 20 +
// 18 + 17 + 8 = 87 pixels, and each labelled row adds rowHeight. A change to the spacing in one
// place needs the same change in the other, or rows get clipped or leave a gap.
int VariantStockLotDelegate::cardHeight(const VariantStockLotCard& card) {
  return 2 * kLotMarginY + kLotPadding + kLotTitleHeight + (card.subtitle ? kLotSubtitleHeight : 0) + 10 + 1 + 6 +
         int(card.rows.size()) * rowHeight + kLotPadding - 6;
}

QSize VariantStockLotDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto card = index.data(VariantStockLotsModel::cardRole).value<VariantStockLotCard>();
  return {option.rect.width(), cardHeight(card)};
}

void VariantStockLotDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto card = index.data(VariantStockLotsModel::cardRole).value<VariantStockLotCard>();
  const QColor text = ColorsConfig::dynamicTextPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The half pixel places the one-pixel border in the middle of a pixel, so antialiasing does not
  // smear it over two.
  const QRectF box = QRectF(option.rect).adjusted(kLotMarginX + 0.5, kLotMarginY + 0.5, -kLotMarginX - 0.5, -kLotMarginY - 0.5);
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->setBrush(ColorsConfig::dynamicSurface());
  painter->drawRoundedRect(box, 14, 14);

  const qreal left = box.left() + kLotPadding;
  const qreal right = box.right() - kLotPadding;
  qreal y = box.top() + kLotPadding;
  painter->setFont(lotFont(14, QFont::Bold));
  const QFontMetrics trailingMetrics(painter->font());
  // The quantity is measured first and drawn in full; the title gets what is left. In a row 360
  // wide the text area is 299, so a quantity 70 wide leaves 299 - 70 - 12 = 217 for the title. The
  // lower limit of 0 covers a quantity wider than the card.
  const int trailingWidth = trailingMetrics.horizontalAdvance(card.trailing);
  painter->setPen(text);
  painter->drawText(QRectF(right - trailingWidth, y, trailingWidth, kLotTitleHeight), Qt::AlignRight | Qt::AlignVCenter,
                    card.trailing);
  painter->setFont(lotFont(15, QFont::DemiBold));
  const QFontMetrics titleMetrics(painter->font());
  const qreal titleWidth = std::max<qreal>(0, right - left - trailingWidth - 12);
  painter->drawText(QRectF(left, y, titleWidth, kLotTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(card.title, Qt::ElideRight, int(titleWidth)));
  y += kLotTitleHeight;
  // Skipping the subtitle also skips its height, just as cardHeight does.
  if (card.subtitle) {
    painter->setFont(lotFont(12, QFont::Normal));
    painter->setPen(muted);
    const QFontMetrics subtitleMetrics(painter->font());
    painter->drawText(QRectF(left, y, right - left, kLotSubtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      subtitleMetrics.elidedText(*card.subtitle, Qt::ElideRight, int(right - left)));
    y += kLotSubtitleHeight;
  }
  y += 10;
  painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter->drawLine(QPointF(box.left(), y + 0.5), QPointF(box.right(), y + 0.5));
  y += 1 + 6 - 0;
  const QFont labelFont = lotFont(13, QFont::Medium);
  const QFont valueFont = lotFont(13, QFont::DemiBold);
  for (const auto& [label, value] : card.rows) {
    painter->setFont(labelFont);
    painter->setPen(muted);
    painter->drawText(QRectF(left, y, kLotLabelWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter->setFont(valueFont);
    painter->setPen(text);
    const QFontMetrics valueMetrics(valueFont);
    // Labels have a fixed width, so values share one column. Long values are shortened with an
    // ellipsis and do not run into the label.
    const qreal valueLeft = left + kLotLabelWidth;
    painter->drawText(QRectF(valueLeft, y, right - valueLeft, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                      valueMetrics.elidedText(value, Qt::ElideRight, int(right - valueLeft)));
    y += rowHeight;
  }
  painter->restore();
}

VariantMovementsModel::VariantMovementsModel(VariantStockListSource* source, QObject* context, QWidget* view,
                                             QObject* parent)
    : PaginatedListModelBase(source, context, parent), _source(source), _view(view) {}

QVariant VariantMovementsModel::data(const QModelIndex& index, int role) const {
  ProductVariantDetailsController* ctrl = _source ? _source->controller() : nullptr;
  if (!index.isValid() || !ctrl || index.row() >= rowCount() || index.row() >= ctrl->movements().size()) return {};
  const InventoryMovementListItem& row = ctrl->movements().at(index.row());
  if (role == ListRoles::automationId) return QStringLiteral("variant_movement_card_%1").arg(index.row());
  if (role == Qt::AccessibleTextRole) return catalogCardAccessibleText(InventoryListCards::movementData(row));
  if (role == CatalogListItemDelegate::cardRole) return QVariant::fromValue(InventoryListCards::movementData(row));
  if (role == Qt::DisplayRole) return InventoryListCards::movementTitle(row);
  // Reports where the info mark lies within the row, so a tap on it can be told from a tap on the
  // card. The card is laid out at the view's current width, because the mark's position depends on
  // it; 360 stands in when there is no view.
  if (role == ListRoles::clickZones) {
    const CatalogListItemCardData card = InventoryListCards::movementData(row);
    const int width = _view ? _view->width() : 360;
    const CatalogListItemCardLayout layout =
        _painter.layout(card, QRectF(0, 0, width, CatalogListItemCardLayout::rowHeightFor(card.titleMaxLines)));
    if (!layout.info) return {};
    // Rounds the rectangle outwards, so the tappable area covers the whole mark. A card without
    // one returns no zones.
    return QVariantMap{{QStringLiteral("title_info"), layout.info->toAlignedRect()}};
  }
  return {};
}

QHash<int, QByteArray> VariantMovementsModel::listRoleNames() const {
  return {{CatalogListItemDelegate::cardRole, QByteArrayLiteral("card")}};
}

}  // namespace tavoro
