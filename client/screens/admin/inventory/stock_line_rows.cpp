/*
 * Paints the phone rows of a stock operation and turns presses on them into tap and remove
 * requests. StockLineRowModel holds the rows, the delegate paints each from the model's roles, and
 * StockLineRowList tracks one press at a time. The list and the delegate share the swipe offset:
 * mouse moves set it and ask for a repaint, and paint reads it back by row key. Rows are tracked
 * by key rather than index, so a press can be checked against the current rows when it ends. The
 * list only emits signals; removing a line is up to the receiver.
 */
#include "screens/admin/inventory/stock_line_rows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <cstdlib>

#include "app/config/colors_config.h"
#include "app/services/network_image_loader.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"

namespace tavoro {

namespace {

// Pixels of leftward movement that still count as a tap; a swipe needs at least 9.
constexpr int kStockLineSwipeStart = 8;

// The label on up to two lines: as many words as fit on the first, the rest cut on the second.
QStringList stockLineTitleLines(const QString& title, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(title) <= width) return {title};
  QString first;
  int cut = 0;
  const QStringList words = title.split(QLatin1Char(' '));
  for (int i = 0; i < words.size(); ++i) {
    const QString candidate = first.isEmpty() ? words.at(i) : first + QLatin1Char(' ') + words.at(i);
    if (metrics.horizontalAdvance(candidate) > width) break;
    first = candidate;
    // The index of the first word that is not on line one. If three of five words fit, cut is 3
    // and the last two are joined for the second line.
    cut = i + 1;
  }
  // Even the first word is too wide, so the whole title goes on a single cut line instead of
  // leaving an empty one above it.
  if (first.isEmpty()) return {metrics.elidedText(title, Qt::ElideRight, width)};
  return {first, metrics.elidedText(words.mid(cut).join(QLatin1Char(' ')), Qt::ElideRight, width)};
}

// Draws a whole row by hand, without child widgets. The list is both its parent and the source of
// the swipe offset, so it must not be used with another view.
class StockLineRowDelegate : public QStyledItemDelegate {
 public:
  explicit StockLineRowDelegate(StockLineRowList* list) : QStyledItemDelegate(list), _list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Uses the same constant as fitRows, so the list's fixed height matches the sum of its rows.
    return {option.rect.width(), StockLineRowList::rowHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect rect = option.rect;
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal offset = _list->swipeOffset(index.data(StockLineRowModel::keyRole).toString());
    // The red layer is painted first at the row's own place; the painter is then shifted and the
    // surface filled over it. All later drawing moves with that shift, so an offset of -60
    // uncovers 60 px of red at the right.
    if (offset < 0) {
      painter->fillRect(rect, kit::destructiveRed);
      QFont bold = option.font;
      bold.setPixelSize(13);
      bold.setBold(true);
      const int textWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Remove"));
      // 26 is the 20 px icon plus a 6 px gap, and 16 is the margin at the end. With a right edge
      // of 359 and a 50 px text, the icon starts at 267 and the text at 293.
      const int iconX = rect.right() - 16 - textWidth - 26;
      painter->drawPixmap(iconX, rect.center().y() - 10, AppIcons::pixmap(AppIcon::deleteBin, 20, Qt::white, ratio));
      painter->setPen(Qt::white);
      painter->setFont(bold);
      painter->drawText(QRect(iconX + 26, rect.top(), textWidth + 4, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                        QStringLiteral("Remove"));
      painter->translate(offset, 0);
      painter->fillRect(rect, ColorsConfig::dynamicSurface());
    }
    if (index.row() > 0) painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), ColorsConfig::dynamicBorder());

    const QRect tile(rect.left() + 12, rect.center().y() - 19, 38, 38);
    const QString url = index.data(StockLineRowModel::thumbnailRole).toString();
    QImage image;
    if (!url.isEmpty()) {
      image = NetworkImageLoader::instance()->cached(QUrl(url));
      // Until the image is cached the placeholder tile below is painted; the finished load
      // triggers another paint.
      if (image.isNull()) requestImage(url);
    }
    QPainterPath clip;
    clip.addRoundedRect(QRectF(tile), 8, 8);
    if (!image.isNull()) {
      // The inner save and restore limit the rounded clip to the picture; otherwise it would also
      // cut off the texts drawn later.
      painter->save();
      painter->setClipPath(clip);
      painter->drawImage(tile, image.scaled(tile.size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
      painter->restore();
    } else {
      painter->fillPath(clip, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.12));
      painter->drawPixmap(tile.center().x() - 10, tile.center().y() - 10,
                          AppIcons::pixmap(AppIcon::inventory2, 20, ColorsConfig::dynamicPrimary(), ratio));
    }

    QFont trailingFont = option.font;
    trailingFont.setPixelSize(14);
    trailingFont.setBold(true);
    const QFontMetrics trailingMetrics(trailingFont);
    const QString trailing = index.data(StockLineRowModel::trailingRole).toString();
    const int trailingWidth = trailing.isEmpty() ? 0 : trailingMetrics.horizontalAdvance(trailing) + 4;
    const int textLeft = tile.right() + 12;
    // What is left between the picture and the trailing text, never below 10 so that eliding gets
    // a positive width. In a 360 px row starting at 0, textLeft is 61, and a trailingWidth of 50
    // leaves 359 - 12 - 50 - 8 - 61 = 228.
    const int textWidth = std::max(10, rect.right() - 12 - trailingWidth - 8 - textLeft);
    QFont titleFont = option.font;
    titleFont.setPixelSize(14);
    titleFont.setWeight(QFont::Medium);
    QFont smallFont = option.font;
    smallFont.setPixelSize(12);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics smallMetrics(smallFont);
    const QString sku = index.data(StockLineRowModel::skuRole).toString();
    const QString detail = index.data(StockLineRowModel::detailRole).toString();
    const QStringList lines = stockLineTitleLines(index.data(Qt::DisplayRole).toString(), titleMetrics, textWidth);
    // Must add up the same heights that the drawing below steps through, including 2 px before
    // each small line, or the block is no longer centred. Two 17 px title lines and one 15 px SKU
    // line make 51.
    const int blockHeight = int(lines.size()) * titleMetrics.height() + (sku.isEmpty() ? 0 : smallMetrics.height() + 2) +
                            (detail.isEmpty() ? 0 : smallMetrics.height() + 2);
    int y = rect.center().y() - blockHeight / 2;
    painter->setFont(titleFont);
    painter->setPen(ColorsConfig::dynamicTextPrimary());
    for (const QString& line : lines) {
      painter->drawText(QRect(textLeft, y, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += titleMetrics.height();
    }
    painter->setFont(smallFont);
    painter->setPen(ColorsConfig::dynamicTextSecondary());
    for (const QString& small : {sku, detail}) {
      if (small.isEmpty()) continue;
      painter->drawText(QRect(textLeft, y + 2, textWidth, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        smallMetrics.elidedText(small, Qt::ElideRight, textWidth));
      y += smallMetrics.height() + 2;
    }
    if (!trailing.isEmpty()) {
      const QColor colour = index.data(StockLineRowModel::trailingColorRole).value<QColor>();
      painter->setFont(trailingFont);
      painter->setPen(colour.isValid() ? colour : ColorsConfig::dynamicTextPrimary());
      painter->drawText(QRect(rect.right() - 12 - trailingWidth, rect.top(), trailingWidth, rect.height()),
                        Qt::AlignRight | Qt::AlignVCenter, trailing);
    }
    painter->restore();
  }

 private:
  // Asks for each URL once in the delegate's life, since paint runs again and again while the
  // image is loading. The QPointer covers a viewport that is gone when the load ends.
  void requestImage(const QString& url) const {
    if (_asked.contains(url)) return;
    _asked.insert(url);
    QPointer<QWidget> viewport(_list->viewport());
    NetworkImageLoader::instance()->load(QUrl(url), _list->viewport(), [viewport](const QImage&) {
      if (viewport) viewport->update();
    });
  }

  StockLineRowList* _list;
  // Mutable because requestImage is reached from the const paint.
  mutable QSet<QString> _asked;
};

}  // namespace

StockLineRowModel::StockLineRowModel(QString automationPrefix, QObject* parent)
    : QAbstractListModel(parent), _prefix(std::move(automationPrefix)) {}

// Resets the model but does not resize the view, so call the list's fitRows afterwards when the
// number of rows may have changed.
void StockLineRowModel::setRows(QList<StockLineRow> rows) {
  beginResetModel();
  _rows = std::move(rows);
  endResetModel();
}

int StockLineRowModel::rowOfKey(const QString& key) const {
  for (int i = 0; i < _rows.size(); ++i) {
    if (_rows.at(i).key == key) return i;
  }
  return -1;
}

// A flat list: a valid parent is a row, and rows have no children.
int StockLineRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QVariant StockLineRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _rows.size()) return {};
  const StockLineRow& row = _rows.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return row.title;
    case Qt::AccessibleTextRole: return _prefix + row.key;
    case keyRole: return row.key;
    case skuRole: return row.sku;
    case thumbnailRole: return row.thumbnailUrl;
    case detailRole: return row.detail;
    case trailingRole: return row.trailing;
    case trailingColorRole: return row.trailingColor;
    default: return {};
  }
}

StockLineRowList::StockLineRowList(const QString& automationPrefix, QWidget* parent) : QListView(parent) {
  _model = new StockLineRowModel(automationPrefix, this);
  setModel(_model);
  setItemDelegate(new StockLineRowDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  fitRows();
}

// Three rows give 204 px and no rows give 0.
void StockLineRowList::fitRows() { setFixedHeight(std::max(0, int(_model->rowCount()) * rowHeight)); }

void StockLineRowList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press outside the rows leaves the key empty, which makes the move and release handlers skip
  // it.
  _pressKey = index.isValid() ? index.data(StockLineRowModel::keyRole).toString() : QString();
  _pressPos = event->position().toPoint();
  _swiping = false;
  event->accept();
}

void StockLineRowList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || _pressKey.isEmpty()) return;
  const QPoint pos = event->position().toPoint();
  const int dx = pos.x() - _pressPos.x();
  // The movement must be more sideways than vertical: 12 px left and 5 down starts a swipe, 12
  // left and 15 down does not. Once started, it lasts until release.
  if (!_swiping && dx < -kStockLineSwipeStart && std::abs(dx) > std::abs(pos.y() - _pressPos.y())) {
    _swiping = true;
    _swipeKey = _pressKey;
  }
  if (_swiping) {
    // Dragging back past the start stops at 0, so a row never moves to the right.
    _swipeOffset = std::min(0, dx);
    viewport()->update();
  }
}

void StockLineRowList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _pressKey.isEmpty()) return QListView::mouseReleaseEvent(event);
  const QString key = _pressKey;
  _pressKey.clear();
  if (!_swiping) {
    // The rows may have been replaced during the press, so the key must still exist.
    if (_model->rowOfKey(key) >= 0) emit tapped(key);
    return;
  }
  // Read before the offset is reset below. At a width of 360 the limit is 118.8, so 118 px lets
  // the row go back and 119 asks for removal.
  const bool remove = -_swipeOffset > viewport()->width() * removeShare;
  _swiping = false;
  _swipeKey.clear();
  _swipeOffset = 0;
  viewport()->update();
  // Emitted last, when the swipe state is already cleared, so a receiver that changes the rows
  // does not meet a half-finished swipe.
  if (remove && _model->rowOfKey(key) >= 0) emit removeRequested(key);
}

}  // namespace tavoro
