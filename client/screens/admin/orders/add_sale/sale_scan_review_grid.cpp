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
#include <QVBoxLayout>

namespace tavoro {

namespace {

constexpr int kSaleCellInset = 8;
constexpr int kSaleMarkSize = 18;
constexpr int kSaleNoteIcon = 13;

QCoro::Task<void> saleGridDone() { co_return; }

QFont saleCellFont(double pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false) {
  return LineItemListView::rowFont(pixelSize, weight, italic);
}

bool saleGridMatched(const ScannedDocumentItem& line) { return SaleScanReviewController::isMatched(line); }

// The clear-match mark at the item cell's right edge.
QRect saleClearMarkRect(const QRect& cell) {
  return QRect(cell.right() - kSaleCellInset - kSaleMarkSize, cell.center().y() - kSaleMarkSize / 2, kSaleMarkSize,
               kSaleMarkSize);
}

void paintSaleItemCell(QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentItem& line,
                       bool editable) {
  const QRect rect = option.rect;
  const qreal ratio = painter->device()->devicePixelRatioF();
  const bool matched = saleGridMatched(line);
  const QRect mark = saleClearMarkRect(rect);
  const int right = matched ? mark.left() - 6 : rect.right() - kSaleCellInset;
  const QRect texts(rect.left() + kSaleCellInset, rect.top() + 3, right - rect.left() - kSaleCellInset, rect.height() - 6);
  const QString title = SaleScanReviewGrid::itemTitle(line);
  const QString subtitle = SaleScanReviewGrid::itemSubtitle(line);
  const QFont titleFont = saleCellFont(13, QFont::DemiBold);
  const QFont subFont = saleCellFont(11);
  const QFontMetrics titleMetrics(titleFont);
  const QFontMetrics subMetrics(subFont);
  const int block = titleMetrics.height() + (subtitle.isEmpty() ? 0 : subMetrics.height());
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
    const int width = texts.right() - x;
    painter->drawText(QRect(x, y, width, subMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      subMetrics.elidedText(subtitle, Qt::ElideRight, width));
  }
  if (!matched) return;
  painter->save();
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
    : QWidget(parent), _controller(controller) {
  setObjectName(QStringLiteral("sale_scan_review_grid"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _table = new EditableTable();
  _table->setObjectName(QStringLiteral("sale_scan_review_table"));
  column->addWidget(_table);
  refresh();
}

QString SaleScanReviewGrid::itemTitle(const ScannedDocumentItem& line) { return SaleScanReviewRowModel::titleOf(line); }

QString SaleScanReviewGrid::itemSubtitle(const ScannedDocumentItem& line) { return SaleScanReviewRowModel::noteOf(line); }

int SaleScanReviewGrid::rowOf(const ScannedDocumentLine& line) const {
  if (!_controller) return -1;
  const auto& lines = _controller->lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == line) return int(i);
  }
  return -1;
}

QRect SaleScanReviewGrid::clearMatchRect(const ScannedDocumentLine& line) const {
  const int row = rowOf(line);
  if (row < 0 || !saleGridMatched(*line)) return {};
  QTableView* view = _table->view();
  return saleClearMarkRect(view->visualRect(view->model()->index(row, _table->viewColumn(itemColumn))));
}

void SaleScanReviewGrid::refresh() {
  if (!_controller) return;
  QPointer<SaleScanReviewGrid> self{this};
  const bool editable = !_controller->submitting();
  // Changes run after the table's own step: the table is set again on the next turn, never under
  // the callback that is running.
  auto later = [self](std::function<void(SaleScanReviewController&)> change) {
    QTimer::singleShot(0, self, [self, change] {
      if (self && self->_controller && !self->_controller->submitting()) change(*self->_controller);
    });
  };

  EditableTableConfig<ScannedDocumentLine> config;
  config.rows = QList<ScannedDocumentLine>(_controller->lines().begin(), _controller->lines().end());
  config.rowKey = [](const ScannedDocumentLine& line) { return saleLineKey(line); };
  config.onDelete = [later](ScannedDocumentLine line) {
    later([line](SaleScanReviewController& c) { c._removeItem(line); });
    return saleGridDone();
  };
  config.onAddRow = [later](QStringList texts) {
    later([texts](SaleScanReviewController& c) { runDetached(c._addItem(texts), QStringLiteral("adding a sale line")); });
    return saleGridDone();
  };
  config.editable = editable;
  config.minTableWidth = minTableWidth;
  config.resizableColumns = true;
  config.emptyText = QStringLiteral("Nothing left on this ") + _controller->recordWord() + QLatin1Char('.');

  EditableTableColumn<ScannedDocumentLine> item;
  item.header = QStringLiteral("Item");
  // What the cell paints, so that a rebuild repaints it when any of it changes.
  item.valueOf = [](const ScannedDocumentLine& line) { return itemTitle(*line) + u'\n' + itemSubtitle(*line); };
  item.paint = [editable](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintSaleItemCell(painter, option, *line, editable);
  };
  // Clicks act after the click: a picker opened inside the viewport's event handling would be
  // set up under the very handler that runs.
  item.onTapAt = [self](ScannedDocumentLine line, QRect cell, QPoint pos) {
    const bool clear = saleGridMatched(*line) && saleClearMarkRect(cell).adjusted(-4, -8, 4, 8).contains(pos);
    QTimer::singleShot(0, self, [self, line, clear] {
      if (!self || !self->_controller || self->_controller->submitting()) return;
      if (clear) {
        self->_controller->_clearCatalogMatch(line);
      } else {
        runDetached(self->_controller->_pickCatalogVariant(line), QStringLiteral("matching a sale line"));
      }
    });
  };
  item.flex = 4;
  item.minWidth = 160;
  item.hint = QStringLiteral("Click to edit");
  item.addHint = QStringLiteral("Add an item");

  EditableTableColumn<ScannedDocumentLine> qty;
  qty.header = QStringLiteral("Qty");
  qty.valueOf = [](const ScannedDocumentLine& line) { return SaleScanReviewController::_formatNumber(line->quantity); };
  qty.validator = [](const QString& text) -> std::optional<QString> {
    const std::optional<double> value = SaleScanReviewController::_parseNumber(text);
    if (!value) return QStringLiteral("Enter a number");
    if (!(*value > 0)) return QStringLiteral("Must be > 0");
    return std::nullopt;
  };
  qty.onCommit = [later](ScannedDocumentLine line, QString text) {
    later([line, text](SaleScanReviewController& c) { c.setLineQuantityText(line, text); });
    return saleGridDone();
  };
  qty.flex = 1;
  qty.minWidth = 70;
  qty.hint = QStringLiteral("0");
  qty.addHint = QStringLiteral("1");

  EditableTableColumn<ScannedDocumentLine> unit;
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

  EditableTableColumn<ScannedDocumentLine> price;
  price.header = QStringLiteral("Price");
  price.valueOf = [](const ScannedDocumentLine& line) {
    return line->sellingPrice ? SaleScanReviewController::_formatNumber(*line->sellingPrice) : QString();
  };
  price.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> value = SaleScanReviewController::_parseNumber(text);
    if (!value || *value < 0) return QStringLiteral("Enter a price");
    return std::nullopt;
  };
  price.onCommit = [later](ScannedDocumentLine line, QString text) {
    later([line, text](SaleScanReviewController& c) { c.setLinePriceText(line, text); });
    return saleGridDone();
  };
  price.flex = 1;
  price.minWidth = 80;
  price.hint = QStringLiteral("0.00");
  price.addHint = QStringLiteral("0.00");

  EditableTableColumn<ScannedDocumentLine> amount;
  amount.header = QStringLiteral("Amount");
  amount.valueOf = [](const ScannedDocumentLine& line) {
    return FormatHelper::currency(SaleScanReviewController::lineAmount(*line));
  };
  amount.paint = [](QPainter* painter, const QStyleOptionViewItem& option, const ScannedDocumentLine& line) {
    paintSaleAmountCell(painter, option, *line);
  };
  amount.editable = false;
  amount.alignEnd = true;
  // Worked out from the quantity and the price, never typed.
  amount.addBox = false;
  amount.flex = 1;
  amount.minWidth = 90;
  amount.resizable = false;
  amount.hint = QStringLiteral("Click to edit");

  config.columns = {item, qty, unit, price, amount};
  _table->setTable(std::move(config));
}

}  // namespace tavoro
