/*
 * Shows the lines of a scanned sale as an editable table with item, quantity, unit, price and
 * amount. Each refresh builds a new table configuration whose callbacks read the lines and send
 * clicks and typed prices to the controller. The item, unit and amount cells are painted by the
 * free functions here. Painting, hit testing and clearMatchRect share one rectangle function for
 * the clear mark, so that the mark is clickable where it is drawn.
 */
#include "screens/admin/orders/add_sale/sale_scan_review_grid.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "screens/admin/orders/add_sale/sale_scan_review_rows.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/mobile/lists/line_item_list_view.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

namespace tavoro {

namespace {

constexpr int kSaleCellInset = 8;
constexpr int kSaleMarkSize = 18;
constexpr int kSaleNoteIcon = 13;

QFont saleCellFont(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false) {
  return LineItemListView::rowFont(pixelSize, weight, italic);
}

bool saleGridMatched(const ScannedDocumentItem& line) { return SaleScanReviewController::isMatched(line); }

// The clear-match mark at the item cell's right edge.
QRect saleClearMarkRect(const QRect& cell) {
  // QRect::right() is the last pixel inside, so a cell 200 wide and 40 high at the origin gives
  // right 199 and a mark starting at x 173, y 10.
  return QRect(cell.right() - kSaleCellInset - kSaleMarkSize, cell.center().y() - kSaleMarkSize / 2, kSaleMarkSize,
               kSaleMarkSize);
}

// Draws a title with an optional line below it and, for a matched line, the clear mark. The pen
// and font stay changed on the painter afterwards.
void paintSaleItemCell(QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentItem& line,
                       bool editable) {
  const QRect rect = option.rect;
  // Pixmaps are asked for at the device's ratio so that they stay sharp on high-density screens.
  const qreal ratio = painter->device()->devicePixelRatioF();
  const bool matched = saleGridMatched(line);
  const QRect mark = saleClearMarkRect(rect);
  // The texts end 6 pixels before the mark on a matched line and run to the inset otherwise: at
  // 167 or 191 in a cell 200 wide.
  const int right = matched ? mark.left() - 6 : rect.right() - kSaleCellInset;
  const QRect texts(rect.left() + kSaleCellInset, rect.top() + 3, right - rect.left() - kSaleCellInset, rect.height() - 6);
  const QString title = SaleScanReviewGrid::itemTitle(line);
  const QString subtitle = SaleScanReviewGrid::itemSubtitle(line);
  const QFont titleFont = saleCellFont(13, QFont::DemiBold);
  const QFont subFont = saleCellFont(11);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics subMetrics(subFont);
  const int block = titleMetrics.height() + (subtitle.isEmpty() ? 0 : subMetrics.height());
  // Title and subtitle are centred as one block. With 34 pixels of room and heights of 16 and 13,
  // the block of 29 starts 2 pixels down; without a subtitle the title is centred alone.
  int y = texts.top() + (texts.height() - block) / 2;
  painter->setFont(titleFont);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(QRect(texts.left(), y, texts.width(), titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(title, Qt::ElideRight, texts.width()));
  y += titleMetrics.height();
  if (!subtitle.isEmpty()) {
    painter->setFont(subFont);
    int x = texts.left();
    if (matched) {
      painter->setPen(ColorsConfig::dynamicTextSecondary());
    } else {
      // "Tap to match" after an exclamation mark, both in the danger colour.
      painter->setPen(kit::destructiveRed);
      painter->drawPixmap(QRect(x, y + (subMetrics.height() - kSaleNoteIcon) / 2, kSaleNoteIcon, kSaleNoteIcon),
                          AppIcons::pixmap(AppIcon::error, kSaleNoteIcon, kit::destructiveRed, ratio));
      x += kSaleNoteIcon + 4;
    }
    // Measured from the moved `x`, so on an unmatched line the text gives up the 17 pixels taken
    // by the icon and its gap.
    const int width = texts.right() - x;
    painter->drawText(QRect(x, y, width, subMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      subMetrics.elidedText(subtitle, Qt::ElideRight, width));
  }
  if (!matched) return;
  painter->save();
  // The mark fades while a submit runs, when clicks on it do nothing. The save and restore around
  // it keep the opacity from reaching later painting.
  if (!editable) painter->setOpacity(painter->opacity() * 0.4);
  painter->drawPixmap(mark, AppIcons::pixmap(AppIcon::cancel, kSaleMarkSize, ColorsConfig::dynamicTextSecondary(), ratio));
  painter->restore();
}

void paintSaleUnitCell(QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentItem& line) {
  const QString unit = line.unitLabel().trimmed();
  const QRect rect = option.rect.adjusted(12, 0, -8, 0);
  const QFont font = saleCellFont(13);
  painter->setFont(font);
  painter->setPen(unit.isEmpty() ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary());
  painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(unit.isEmpty() ? QStringLiteral("—") : unit, Qt::ElideRight, rect.width()));
}

// Elided from the left, so in a narrow column the last digits remain and the front is cut.
void paintSaleAmountCell(QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentItem& line) {
  const QRect rect = option.rect.adjusted(8, 0, -12, 0);
  const QFont font = saleCellFont(13, QFont::Bold);
  painter->setFont(font);
  painter->setPen(ColorsConfig::dynamicTextPrimary());
  painter->drawText(rect, Qt::AlignRight | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(FormatHelper::currency(SaleScanReviewController::lineAmount(line)),
                                                  Qt::ElideLeft, rect.width()));
}

}  // namespace

SaleScanReviewGrid::SaleScanReviewGrid(SaleScanReviewController* controller, QWidget* parent)
    : ScanReviewGrid(controller, QStringLiteral("sale_scan_review_grid"), QStringLiteral("sale_scan_review_table"), parent) {
  refresh();
}

// The cast holds because the constructor accepts only this controller type. The result can be
// null, and callers check for it.
SaleScanReviewController* SaleScanReviewGrid::_controller() const {
  return static_cast<SaleScanReviewController*>(_review.data());
}

QString SaleScanReviewGrid::itemTitle(const ScannedDocumentItem& line) { return SaleScanReviewRowModel::titleOf(line); }

QString SaleScanReviewGrid::itemSubtitle(const ScannedDocumentItem& line) { return SaleScanReviewRowModel::noteOf(line); }

QRect SaleScanReviewGrid::clearMatchRect(const ScannedDocumentLine& line) const {
  const int row = rowOf(line);
  // An empty rectangle means that there is no mark: the line is not in the table, or it has no
  // match.
  if (row < 0 || !saleGridMatched(*line)) return {};
  QTableView* view = _table->view();
  // The result is in the coordinates of the view's viewport, as visualRect gives them.
  return saleClearMarkRect(view->visualRect(view->model()->index(row, _table->viewColumn(itemColumn))));
}

// Has to run again when submitting starts or ends, because the item painter captures `editable` by
// value and shows the old state until then.
void SaleScanReviewGrid::refresh() {
  SaleScanReviewController* controller = _controller();
  if (!controller) return;
  QPointer<SaleScanReviewGrid> self{this};
  const bool editable = !controller->submitting();

  EditableTableConfig<ScannedDocumentLine> config =
      tableConfig([](const ScannedDocumentLine& line) { return saleLineKey(line); }, minTableWidth);
  config.emptyText = QStringLiteral("Nothing left on this ") + controller->recordWord() + QLatin1Char('.');

  GridColumn item;
  item.header = QStringLiteral("Item");
  // What the cell paints, so that a rebuild repaints it when any of it changes.
  item.valueOf = [](const ScannedDocumentLine& line) { return itemTitle(*line) + u'\n' + itemSubtitle(*line); };
  item.paint = [editable](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintSaleItemCell(painter, option, *line, editable);
  };
  // Clicks act after the click: a picker opened inside the viewport's event handling would be
  // set up under the very handler that runs.
  item.onTapAt = [self](ScannedDocumentLine line, QRect cell, QPoint pos) {
    // The clickable area is larger than the drawn mark, 26 by 34 pixels instead of 18 by 18. The
    // choice is made at the click, from the line as it was then.
    const bool clear = saleGridMatched(*line) && saleClearMarkRect(cell).adjusted(-4, -8, 4, 8).contains(pos);
    // With `self` as the context object, Qt drops the call if the grid is destroyed first.
    QTimer::singleShot(0, self, [self, line, clear] {
      // Asked again here because a submit may have begun between the click and this call.
      SaleScanReviewController* c = self ? self->_controller() : nullptr;
      if (!c || c->submitting()) return;
      if (clear) {
        c->_clearCatalogMatch(line);
      } else {
        runDetached(c->_pickCatalogVariant(line), QStringLiteral("matching a sale line"));
      }
    });
  };
  item.flex = 4;
  item.minWidth = 160;
  item.hint = QStringLiteral("Click to edit");
  item.addHint = QStringLiteral("Add an item");

  // Quantity and price share the controller's formatter, so 2.0 shows as 2 and 2.5 as 2.5 in both.
  GridColumn qty = makeQuantityColumn(&SaleScanReviewController::_formatNumber);
  qty.addHint = QStringLiteral("1");

  GridColumn unit;
  unit.header = QStringLiteral("Unit");
  unit.valueOf = [](const ScannedDocumentLine& line) { return line->unitLabel().trimmed(); };
  unit.paint = [](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintSaleUnitCell(painter, option, *line);
  };
  unit.editable = false;
  // The unit follows the matched variant: a box under it would take text that goes nowhere.
  unit.addBox = false;
  unit.width = 70;
  unit.resizable = false;
  unit.hint = QStringLiteral("Click to edit");

  // The last argument is where typed text goes: setLinePriceText on the review, not a direct write
  // to the line.
  GridColumn price = makePriceColumn(QStringLiteral("Price"), QStringLiteral("Enter a price"), &SaleScanReviewController::_formatNumber,
                             [](ScanReviewController& r, const ScannedDocumentLine& line, const QString& text) {
                               r.setLinePriceText(line, text);
                             });
  price.addHint = QStringLiteral("0.00");

  GridColumn amount = makeAmountColumn();
  // Computed from the line at each paint, nothing is stored: 3 at 12.50 shows 37.50, and a missing
  // price counts as 0.
  amount.paint = [](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintSaleAmountCell(painter, option, *line);
  };
  amount.resizable = false;
  amount.hint = QStringLiteral("Click to edit");

  // The position of `item` must agree with itemColumn, by which clearMatchRect finds the cell.
  config.columns = {item, qty, unit, price, amount};
  _table->setTable(std::move(config));
}

}  // namespace tavoro
