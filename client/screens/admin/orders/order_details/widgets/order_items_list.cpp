/*
 * Lays out, measures and paints the rows of an order's item list. orderItemLayout works out the
 * rectangles for measuring and for painting alike, so a row is painted by the same sums that gave
 * its height. The model turns items into texts by role, the delegate reads those roles, and the
 * view keeps the row heights for one width and fixes its own height to their sum. The kept heights
 * are dropped when the model resets or the font changes, and a new width replaces them.
 */
#include "screens/admin/orders/order_details/widgets/order_items_list.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "screens/admin/orders/order_details/order_details_rules.h"
#include "shared/helpers/format_helper.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/status_pill.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tavoro {

namespace {

constexpr int kItemPadY = 10;
constexpr int kItemGap = 16;
constexpr int kItemLineGap = 2;

// Measuring has no widget to take a font from, so the application's font is the base. Painting
// builds its fonts here too; a size or weight changed in only one of the two places would make the
// text miss its rectangle.
QFont orderItemFont(int pixels, QFont::Weight weight, bool strike = false) {
  QFont font = QApplication::font();
  font.setPixelSize(pixels);
  font.setWeight(weight);
  font.setStrikeOut(strike);
  return font;
}

const QString kReturnedLabel = QStringLiteral("Returned");

// The name's lines in `width`: two at most, the second cut with an ellipsis.
QStringList orderItemNameLines(const QString& name, const QFont& font, int width) {
  // Without room to wrap, the whole name comes back as one line. The result is never empty,
  // because orderItemLayout takes the last line without checking.
  if (width <= 0) return {name};
  const QFontMetrics metrics(font);
  QTextLayout layout(name, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < 2) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    lines << name.mid(line.textStart(), line.textLength()).trimmed();
    // Text is left over after the second line, so that line is taken again from its start to the
    // end of the name and then cut. If the lines cover characters 0-17 and 18-35 of a 50-character
    // name, name.mid(18) is elided.
    if (lines.size() == 2 && line.textStart() + line.textLength() < name.size())
      lines.last() = metrics.elidedText(name.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
  }
  layout.endLayout();
  return lines.isEmpty() ? QStringList{name} : lines;
}

struct OrderItemLayout {
  QRect name;
  QStringList nameLines;
  QRect badge;
  QRect quantity;
  QRect total;
  int height = 0;
};

OrderItemLayout orderItemLayout(const QRect& row, const QString& name, bool returned, const QString& total) {
  OrderItemLayout l;
  const QFont nameFont = orderItemFont(14, QFont::Medium, returned);
  const QFont totalFont = orderItemFont(14, QFont::DemiBold);
  // Rounded up plus one pixel, so that a fractional advance does not clip the total: 58.3 becomes
  // 60.
  const int totalWidth = int(std::ceil(QFontMetricsF(totalFont).horizontalAdvance(total))) + 1;
  const int left = row.left();
  // The total takes its width first and the texts get the rest: a row of 320 with a total of 60
  // leaves 320 - 60 - 16 = 244. A very narrow row gives 0 instead of a negative width.
  const int textWidth = std::max(0, row.width() - totalWidth - kItemGap);
  int badgeWidth = 0;
  if (returned) {
    const QFontMetrics pill(StatusPill::labelFontFor(StatusPillSize::compact));
    const QMargins pad = StatusPill::paddingFor(StatusPillSize::compact);
    badgeWidth = pill.horizontalAdvance(kReturnedLabel) + pad.left() + pad.right();
  }
  // Which line will be the last, and so carry the badge, is not known before wrapping, so both
  // lines leave room for the badge and its 8 px gap. With 244 px and a badge of 70, the name wraps
  // in 166.
  l.nameLines = orderItemNameLines(name, nameFont, std::max(0, textWidth - (returned ? badgeWidth + 8 : 0)));
  const int nameLine = QFontMetrics(nameFont).height();
  int y = row.top() + kItemPadY;
  l.name = QRect(left, y, textWidth, nameLine * int(l.nameLines.size()));
  if (returned) {
    const QFontMetrics pill(StatusPill::labelFontFor(StatusPillSize::compact));
    const int pillHeight = pill.height() + 4;
    const int lastWidth = QFontMetrics(nameFont).horizontalAdvance(l.nameLines.last());
    // The badge follows the text of the last line but stays inside the text column: after 100 px
    // of text it starts at 108, and at the latest at 244 - 70 = 174.
    l.badge = QRect(left + std::min(lastWidth + 8, std::max(0, textWidth - badgeWidth)),
                    y + nameLine * int(l.nameLines.size() - 1) + (nameLine - pillHeight) / 2, badgeWidth, pillHeight);
  }
  y += l.name.height() + kItemLineGap;
  const int quantityLine = QFontMetrics(orderItemFont(13, QFont::Normal)).height();
  l.quantity = QRect(left, y, textWidth, quantityLine);
  y += quantityLine + kItemPadY;
  // The height comes from the contents alone and the given row's height is not read, which is why
  // measureHeight can pass 0. With name lines of 17 and a quantity line of 16, a two-line name
  // gives 10 + 34 + 2 + 16 + 10 = 72.
  l.height = y - row.top();
  // QRect::right() is the last column inside the rectangle, hence the + 1. The rectangle spans the
  // whole row, so the total is centred against all the lines beside it.
  l.total = QRect(row.right() + 1 - totalWidth, row.top(), totalWidth, l.height);
  return l;
}

}  // namespace

void OrderItemsModel::setItems(std::vector<OrderItem> items) {
  beginResetModel();
  _items = std::move(items);
  endResetModel();
}

int OrderItemsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_items.size()); }

QVariant OrderItemsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(_items.size())) return {};
  const OrderItem& item = _items.at(size_t(index.row()));
  // An item without a total shows as a zero amount.
  const QString total = FormatHelper::currency(item.total.value_or(0));
  switch (role) {
    case nameRole:
    case Qt::DisplayRole: return item.fullDisplayName();
    case quantityLineRole: return orderItemQuantityLine(item);
    case totalRole: return total;
    case returnedRole: return item.isReturned;
    case ListRoles::automationId: return QStringLiteral("order_item_row_%1").arg(index.row());
    // The row is read out in its painted order. "Returned" is spoken as a word, since the
    // strike-through and the colour say nothing to a screen reader.
    case Qt::AccessibleTextRole: {
      QStringList parts{item.fullDisplayName()};
      if (item.isReturned) parts << kReturnedLabel;
      parts << orderItemQuantityLine(item) << total;
      return parts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

void OrderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool returned = index.data(OrderItemsModel::returnedRole).toBool();
  const QString total = index.data(OrderItemsModel::totalRole).toString();
  const OrderItemLayout l = orderItemLayout(option.rect, index.data(OrderItemsModel::nameRole).toString(), returned, total);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (index.row() > 0) {
    painter->setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    // The separator sits on the top edge of the lower row, so the first row has none. The half
    // pixel centres the 1 px pen on a pixel row; at a whole coordinate antialiasing would spread
    // it over two.
    painter->drawLine(QPointF(option.rect.left(), option.rect.top() + 0.5), QPointF(option.rect.right() + 1, option.rect.top() + 0.5));
  }
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  const QFont nameFont = orderItemFont(14, QFont::Medium, returned);
  painter->setFont(nameFont);
  painter->setPen(returned ? secondary : primary);
  const int nameLine = QFontMetrics(nameFont).height();
  // The layout has already broken the name into lines. Each is drawn on its own, because the
  // rectangle may be wider than the width the name was wrapped in.
  for (int i = 0; i < l.nameLines.size(); ++i)
    painter->drawText(QRect(l.name.left(), l.name.top() + i * nameLine, l.name.width(), nameLine),
                      Qt::AlignLeft | Qt::AlignVCenter, l.nameLines.at(i));
  if (returned) {
    StatusPill::paintPill(*painter, l.badge, kReturnedLabel, StatusPalette::foreground(StatusTone::warning),
                          StatusPalette::background(StatusTone::warning), std::nullopt,
                          StatusPill::labelFontFor(StatusPillSize::compact), StatusPill::paddingFor(StatusPillSize::compact));
  }
  painter->setFont(orderItemFont(13, QFont::Normal));
  painter->setPen(secondary);
  painter->drawText(l.quantity, Qt::AlignLeft | Qt::AlignVCenter,
                    painter->fontMetrics().elidedText(index.data(OrderItemsModel::quantityLineRole).toString(),
                                                      Qt::ElideRight, l.quantity.width()));
  painter->setFont(orderItemFont(14, QFont::DemiBold));
  painter->setPen(returned ? secondary : primary);
  painter->drawText(l.total, Qt::AlignRight | Qt::AlignVCenter, total);
  painter->restore();
}

QSize OrderItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Asked without a width (a size hint of the whole list), the row is measured at the view's.
  const auto* view = qobject_cast<const OrderItemsView*>(parent());
  // The view's heights count only for rows of its own model. Another index, or a delegate with
  // another kind of parent, is measured directly.
  if (view && index.model() == view->model()) {
    const int width = option.rect.width() > 0 ? option.rect.width() : view->viewport()->width();
    return {width, view->rowHeight(index.row(), width)};
  }
  const int width = option.rect.width() > 0 ? option.rect.width() : 320;
  return {width, measureHeight(index, width)};
}

int OrderItemDelegate::measureHeight(const QModelIndex& index, int width) {
  return orderItemLayout(QRect(0, 0, width, 0), index.data(OrderItemsModel::nameRole).toString(),
                         index.data(OrderItemsModel::returnedRole).toBool(), index.data(OrderItemsModel::totalRole).toString())
      .height;
}

OrderItemsView::OrderItemsView(QWidget* parent) : QListView(parent), _model(new OrderItemsModel(this)) {
  setObjectName(QStringLiteral("order_items_list"));
  setAccessibleName(QStringLiteral("Order items"));
  setModel(_model);
  // Heights are kept by width only. Without this, new items at an unchanged width would get the
  // heights of the old ones.
  connect(_model, &QAbstractItemModel::modelReset, this, &OrderItemsView::_forgetHeights);
  // The view must be the delegate's parent: sizeHint casts the parent to reach rowHeight.
  setItemDelegate(new OrderItemDelegate(this));
  // The rows only show: no row acts on a click, so the list stays out of the Tab order.
  kit::setUpPaintedList(this, {.verticalScrollBar = false, .focus = Qt::NoFocus});
  setResizeMode(QListView::Adjust);
}

void OrderItemsView::setItems(std::vector<OrderItem> items) {
  _model->setItems(std::move(items));
  // The reset above has already dropped the old heights, so this measures the new rows. An empty
  // list gets height 0.
  setFixedHeight(_rowsHeight());
  updateGeometry();
}

int OrderItemsView::_rowsHeight() const {
  _measure(viewport()->width());
  return _measuredTotal;
}

int OrderItemsView::rowHeight(int row, int width) const {
  _measure(width);
  // A row outside the measured range has height 0.
  return row >= 0 && row < int(_heights.size()) ? _heights[size_t(row)] : 0;
}

void OrderItemsView::_measure(int width) const {
  // One width is kept at a time, so asking for another measures every row again. After
  // _forgetHeights the kept width is -1, which forces a measure at the next call.
  if (width == _measuredWidth) return;
  _heights.clear();
  _heights.reserve(size_t(_model->rowCount()));
  _measuredTotal = 0;
  for (int row = 0; row < _model->rowCount(); ++row) {
    _heights.push_back(OrderItemDelegate::measureHeight(_model->index(row), width));
    _measuredTotal += _heights.back();
  }
  _measuredWidth = width;
}

void OrderItemsView::_forgetHeights() { _measuredWidth = -1; }

void OrderItemsView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // The rows are measured in the application's font.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
    // The width is unchanged by a new font, so _measure would otherwise return the heights of the
    // old one.
    _forgetHeights();
    setFixedHeight(_rowsHeight());
    updateGeometry();
  }
}

QSize OrderItemsView::sizeHint() const { return {QListView::sizeHint().width(), _rowsHeight()}; }

void OrderItemsView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Names wrap by the width: the height follows.
  const int height = _rowsHeight();
  // Fixing the height can resize the list again. The width is then the same, the kept heights give
  // an equal sum, and this test ends the cycle.
  if (height != this->height()) {
    setFixedHeight(height);
    updateGeometry();
  }
}

}  // namespace tavoro
