#include "screens/admin/inventory/restock/scan_document/scan_document_review_rows.h"

#include "app/config/colors_config.h"
#include "screens/admin/inventory/restock/widgets/stock_operation_items.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

#include <cmath>

namespace tavoro {

namespace {

constexpr int kRowPadding = 16;   // left and right
constexpr int kRowVertical = 10;  // top and bottom
constexpr int kAmountGap = 10;

bool rowIsMatched(const ScannedDocumentItem& line) { return !line.variantId.isNone(); }

QString rowTitle(const ScannedDocumentItem& line) {
  if (!rowIsMatched(line)) return line.displayName();
  const QString label = line.matchedLabel();
  return label.isEmpty() ? QStringLiteral("Matched product") : label;
}

QString rowSubtitle(const ScannedDocumentItem& line) {
  if (!rowIsMatched(line)) return QStringLiteral("New · tap to match instead");
  return line.variantSku.value_or(QString()).trimmed();
}

QString rowQuantityLine(const ScannedDocumentItem& line) {
  QStringList parts{formatInventoryQty(line.quantity)};
  if (rowIsMatched(line)) {
    const QString unit = line.unitLabel().trimmed();
    if (!unit.isEmpty()) parts << unit;
  }
  parts << QStringLiteral("×") << FormatHelper::currency(line.costPrice.value_or(0));
  return parts.join(u' ');
}

QString rowAmount(const ScannedDocumentItem& line) {
  return FormatHelper::currency(line.quantity * line.costPrice.value_or(0));
}

struct RowFonts {
  QFont title = scanDocumentReviewFont(13, QFont::DemiBold);
  QFont small = scanDocumentReviewFont(11.5);
  QFont italic = scanDocumentReviewFont(11.5, QFont::Normal, true);
  QFont amount = scanDocumentReviewFont(13.5, QFont::Bold);
};

const RowFonts& rowFonts() {
  static const RowFonts fonts;
  return fonts;
}

struct RowLayout {
  QStringList title;
  int amountWidth = 0;
  int textWidth = 0;
  int height = 0;
};

RowLayout layoutRow(const QModelIndex& index, int width) {
  const RowFonts& fonts = rowFonts();
  RowLayout layout;
  const QString amount = index.data(ScanDocumentReviewRowModel::amountRole).toString();
  layout.amountWidth = QFontMetrics(fonts.amount).horizontalAdvance(amount);
  layout.textWidth = std::max(20, width - 2 * kRowPadding - kAmountGap - layout.amountWidth);
  const QFontMetrics titleMetrics(fonts.title);
  const QFontMetrics smallMetrics(fonts.small);
  layout.title = stockOperationTitleLines(index.data(Qt::DisplayRole).toString(), titleMetrics, layout.textWidth);
  layout.height = 2 * kRowVertical + int(layout.title.size()) * titleMetrics.height();
  if (!index.data(ScanDocumentReviewRowModel::subtitleRole).toString().isEmpty()) layout.height += smallMetrics.height();
  layout.height += 2 + smallMetrics.height();
  layout.height = std::max(layout.height, 56);
  return layout;
}

class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(ScanDocumentReviewRowList* list) : QStyledItemDelegate(list), _list(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int width = _list->viewport()->width();
    return {width, layoutRow(index, width).height};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const RowFonts& fonts = rowFonts();
    const QRect rect = option.rect;
    const RowLayout layout = layoutRow(index, rect.width());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    _list->paintSwipeBackground(painter, option, index.row());
    if (index.row() > 0) painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());

    const QColor text = ColorsConfig::dynamicTextPrimary();
    const QColor muted = ColorsConfig::dynamicTextSecondary();
    const QFontMetrics titleMetrics(fonts.title);
    const QFontMetrics smallMetrics(fonts.small);
    const int left = rect.left() + kRowPadding;
    const QString subtitle = index.data(ScanDocumentReviewRowModel::subtitleRole).toString();
    const int block = layout.height - 2 * kRowVertical;
    int y = rect.top() + (rect.height() - block) / 2;
    painter->setFont(fonts.title);
    painter->setPen(text);
    for (const QString& part : layout.title) {
      painter->drawText(QRect(left, y, layout.textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, part);
      y += titleMetrics.height();
    }
    if (!subtitle.isEmpty()) {
      painter->setFont(index.data(ScanDocumentReviewRowModel::subtitleItalicRole).toBool() ? fonts.italic : fonts.small);
      painter->setPen(muted);
      painter->drawText(QRect(left, y, layout.textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        smallMetrics.elidedText(subtitle, Qt::ElideRight, layout.textWidth));
      y += smallMetrics.height();
    }
    y += 2;
    painter->setFont(fonts.small);
    painter->setPen(muted);
    painter->drawText(QRect(left, y, layout.textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(index.data(ScanDocumentReviewRowModel::quantityRole).toString(),
                                              Qt::ElideRight, layout.textWidth));
    painter->setFont(fonts.amount);
    painter->setPen(text);
    painter->drawText(QRect(rect.right() - kRowPadding - layout.amountWidth, rect.top(), layout.amountWidth + 1, rect.height()),
                      Qt::AlignRight | Qt::AlignVCenter, index.data(ScanDocumentReviewRowModel::amountRole).toString());
    painter->restore();
  }

 private:
  ScanDocumentReviewRowList* _list;
};

}  // namespace

QString scanDocumentLineKey(const ScannedDocumentLine& line) {
  return QStringLiteral("restock_line_") + QString::number(quintptr(line.get()));
}

QFont scanDocumentReviewFont(double pixelSize, QFont::Weight weight, bool italic) {
  QFont font = QApplication::font();
  if (pixelSize == std::floor(pixelSize)) {
    font.setPixelSize(int(pixelSize));
  } else {
    font.setPointSizeF(pixelSize * 0.75);  // 96 logical dots per inch: 0.75 pt a pixel
  }
  font.setWeight(weight);
  font.setItalic(italic);
  return font;
}

void ScanDocumentReviewRowModel::setLines(const std::vector<ScannedDocumentLine>& lines) {
  if (lines == _lines) {
    if (!_lines.empty()) emit dataChanged(index(0), index(int(_lines.size()) - 1));
    return;
  }
  beginResetModel();
  _lines = lines;
  endResetModel();
}

int ScanDocumentReviewRowModel::rowOf(const ScannedDocumentLine& line) const {
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_lines[i] == line) return int(i);
  }
  return -1;
}

int ScanDocumentReviewRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(_lines.size());
}

QVariant ScanDocumentReviewRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_lines.size())) return {};
  const ScannedDocumentLine& line = _lines[size_t(index.row())];
  switch (role) {
    case Qt::DisplayRole: return rowTitle(*line);
    case keyRole:
    case ListRoles::automationId: return scanDocumentLineKey(line);
    case Qt::AccessibleTextRole: {
      QStringList parts{rowTitle(*line)};
      for (const QString& part : {rowSubtitle(*line), rowQuantityLine(*line), rowAmount(*line)})
        if (!part.isEmpty()) parts << part;
      return parts.join(QStringLiteral(", "));
    }
    case subtitleRole: return rowSubtitle(*line);
    case subtitleItalicRole: return !rowIsMatched(*line);
    case quantityRole: return rowQuantityLine(*line);
    case amountRole: return rowAmount(*line);
    default: return {};
  }
}

ScanDocumentReviewRowList::ScanDocumentReviewRowList(QWidget* parent) : SwipeRemoveListView(parent) {
  setObjectName(QStringLiteral("restock_scan_review_rows"));
  _model = new ScanDocumentReviewRowModel(this);
  setModel(_model);
  setItemDelegate(new RowDelegate(this));
  // A two-line title makes a taller row.
  setUniformItemSizes(false);
}

int ScanDocumentReviewRowList::rowHeightAt(int row) const {
  return layoutRow(_model->index(row), viewport()->width()).height;
}

void ScanDocumentReviewRowList::fitAllRows() {
  int height = 0;
  for (int row = 0; row < _model->rowCount(); ++row) height += rowHeightAt(row);
  setFixedHeight(height);
}

void ScanDocumentReviewRowList::resizeEvent(QResizeEvent* event) {
  SwipeRemoveListView::resizeEvent(event);
  if (event->size().width() == event->oldSize().width()) return;
  fitAllRows();
  doItemsLayout();
}

}  // namespace tavoro
