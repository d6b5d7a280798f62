/*
 * Shows an order's lines as a painted list that is as tall as its rows, so it needs no scrolling
 * of its own. lineLayout places the parts of a row for both painting and measuring, which keeps
 * the drawn text inside the measured height. The view caches the row heights for one width at a
 * time. New lines reset the model, the reset drops the cache, and _fit then measures again and
 * fixes the view's height; font changes and resizes lead back to _fit too.
 */
#include "screens/admin/order_page/order_lines_view.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace tavoro {

// Values not set here stay at the struct's defaults, so changing a default changes this look, and
// also the customer's look wherever that sets nothing itself.
OrderLinesLook OrderLinesLook::storeOrder() {
  OrderLinesLook look;
  look.listName = QStringLiteral("order_items_list");
  look.accessibleName = QStringLiteral("Order items");
  look.idPrefix = QStringLiteral("order_item_row_");
  look.returnedText = QStringLiteral("Returned");
  return look;
}

OrderLinesLook OrderLinesLook::customerOrder() {
  OrderLinesLook look;
  look.listName = QStringLiteral("customer_order_lines");
  look.idPrefix = QStringLiteral("customer_order_line_");
  look.returnedText = QStringLiteral("RETURNED");
  look.badge = Badge::orangeTint;
  look.nameLines = 1;
  look.paddingY = 12;
  look.lineGap = 4;
  look.amountGap = 11;  // 12 from the amount's advance
  look.detailSize = 12;
  look.amountWeight = QFont::Bold;
  look.amountInPrimary = true;
  look.focusable = true;
  return look;
}

namespace {

// A struck-out font marks a returned line. Layout, painting and badge placement must all ask for
// the same variant, so that widths and line heights agree.
QFont nameFont(const OrderLinesLook&, bool strike = false) {
  QFont font = kitFont(14, QFont::Medium);
  font.setStrikeOut(strike);
  return font;
}
QFont detailFont(const OrderLinesLook& look) { return kitFont(look.detailSize); }
QFont amountFont(const OrderLinesLook& look) { return kitFont(14, look.amountWeight); }
QFont tintBadgeFont() { return kitFont(10, QFont::Bold); }
const QColor kReturnedOrange = QColor(0xFFEF6C00);
constexpr int kBadgeGap = 8;

// Gives the width the badge is drawn with, which lineLayout also sets aside next to the name. The
// tinted badge adds 12 px to its text, so a text 50 px wide makes a 62 px badge.
int badgeWidth(const OrderLinesLook& look) {
  if (look.badge == OrderLinesLook::Badge::orangeTint)
    return QFontMetrics(tintBadgeFont()).horizontalAdvance(look.returnedText) + 12;
  const QMargins pad = StatusPill::paddingFor(StatusPillSize::compact);
  return QFontMetrics(StatusPill::labelFontFor(StatusPillSize::compact)).horizontalAdvance(look.returnedText) +
         pad.left() + pad.right();
}

// The name's lines in `width`: `most` at most, the last cut with an ellipsis.
QStringList nameLinesIn(const QString& name, const QFont& font, int width, int most) {
  // Nothing can be wrapped into no width, so the name stays whole as a single line and the row
  // keeps a normal height.
  if (width <= 0) return {name};
  const QFontMetrics metrics(font);
  QTextLayout layout(name, font);
  layout.beginLayout();
  QStringList lines;
  while (lines.size() < most) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The trim drops the space at which the line broke.
    lines << name.mid(line.textStart(), line.textLength()).trimmed();
    // When the last allowed line does not reach the end of the name, it is made again from
    // everything that is left, because eliding only the wrapped part would fit and show no
    // ellipsis. With two lines allowed and a name needing three, the second line holds the rest of
    // the name, cut to the width.
    if (lines.size() == most && line.textStart() + line.textLength() < name.size())
      lines.last() = metrics.elidedText(name.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
  }
  layout.endLayout();
  // The result is never empty: lineLayout multiplies by its size and paintBadge takes its last
  // entry.
  return lines.isEmpty() ? QStringList{name} : lines;
}

struct LineLayout {
  QRect name;
  QStringList nameLines;
  QRect quantity;
  QRect total;
  int height = 0;
};

LineLayout lineLayout(const OrderLinesLook& look, const QRect& row, const QString& name, bool returned,
                      const QString& amount) {
  LineLayout l;
  const QFont names = nameFont(look, returned);
  // Rounded up with one spare pixel so that the amount is not clipped: an advance of 48.3 gives
  // 50.
  const int totalWidth = int(std::ceil(QFontMetricsF(amountFont(look)).horizontalAdvance(amount))) + 1;
  const int textWidth = std::max(0, row.width() - totalWidth - look.amountGap);
  const int badge = returned ? badgeWidth(look) + kBadgeGap : 0;
  // The badge's room is taken from every line of the name, as it is not known beforehand which
  // line will be the last. In a row of 300 with an amount of 50, a gap of 11 and a badge of 58,
  // the text column is 239 and a returned name wraps at 239 - 66 = 173.
  l.nameLines = nameLinesIn(name, names, std::max(0, textWidth - badge), look.nameLines);
  const int nameLine = QFontMetrics(names).height();
  int y = row.top() + look.paddingY;
  l.name = QRect(row.left(), y, textWidth, nameLine * int(l.nameLines.size()));
  y += l.name.height() + look.lineGap;
  const int quantityLine = QFontMetrics(detailFont(look)).height();
  l.quantity = QRect(row.left(), y, textWidth, quantityLine);
  y += quantityLine + look.paddingY;
  // The height comes from the texts and paddings and never from the given row's height, which is
  // why measureHeight can pass a row of height 0.
  l.height = y - row.top();
  // QRect::right() is one less than the true edge, hence the + 1. The rectangle spans the full row
  // height so that the amount is centred against name and quantity together.
  l.total = QRect(row.right() + 1 - totalWidth, row.top(), totalWidth, l.height);
  return l;
}

// Draws the badge behind the last line of the name. The width passed in is the whole text column,
// including the room that was kept free for the badge.
void paintBadge(QPainter* painter, const OrderLinesLook& look, const LineLayout& l, int textWidth) {
  const QFontMetrics names(nameFont(look, true));
  const int nameLine = names.height();
  const int lastWidth = names.horizontalAdvance(l.nameLines.last());
  const int width = badgeWidth(look);
  if (look.badge == OrderLinesLook::Badge::warningPill) {
    const QFontMetrics pill(StatusPill::labelFontFor(StatusPillSize::compact));
    const int pillHeight = pill.height() + 4;
    // The pill starts 8 px after the text but is held back so that it ends inside the column: with
    // a column of 200 and a pill of 60 it starts at 140 at the latest.
    const QRect rect(l.name.left() + std::min(lastWidth + kBadgeGap, std::max(0, textWidth - width)),
                     l.name.top() + nameLine * int(l.nameLines.size() - 1) + (nameLine - pillHeight) / 2, width,
                     pillHeight);
    StatusPill::paintPill(*painter, rect, look.returnedText, StatusPalette::foreground(StatusTone::warning),
                          StatusPalette::background(StatusTone::warning), std::nullopt,
                          StatusPill::labelFontFor(StatusPillSize::compact),
                          StatusPill::paddingFor(StatusPillSize::compact));
    return;
  }
  const QFont font = tintBadgeFont();
  const int height = QFontMetrics(font).height() + 4;
  const QRect last(l.name.left(), l.name.top() + nameLine * int(l.nameLines.size() - 1), lastWidth + 1, nameLine);
  const QRectF rect(last.right() + kBadgeGap, last.center().y() - height / 2.0 + 0.5, width, height);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ColorsConfig::withAlpha(kReturnedOrange, kit::isDark() ? 0.22 : 0.14));
  painter->drawRoundedRect(rect, 4, 4);
  painter->setFont(font);
  painter->setPen(kReturnedOrange);
  painter->drawText(rect, Qt::AlignCenter, look.returnedText);
}

}  // namespace

void OrderLinesModel::setLines(std::vector<OrderLine> lines) {
  // The reset signal sent at the end is what makes the view drop its cached heights, so the lines
  // must not be replaced outside this pair.
  beginResetModel();
  _lines = std::move(lines);
  endResetModel();
}

int OrderLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_lines.size()); }

QVariant OrderLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= int(_lines.size())) return {};
  const OrderLine& line = _lines[size_t(index.row())];
  switch (role) {
    // The identifier follows the position and not the line itself: with the prefix
    // "order_item_row_", the third row is "order_item_row_2".
    case identifierRole: return _look.idPrefix + QString::number(index.row());
    case nameRole:
    case Qt::DisplayRole: return line.name;
    case quantityRole: return line.quantity;
    case amountRole: return line.amount;
    case returnedRole: return line.returned;
    // Reads the row as one phrase in visual order. The returned text is included because the
    // strike-out and the painted badge cannot be heard.
    case Qt::AccessibleTextRole: {
      QStringList texts{line.name};
      if (line.returned) texts << _look.returnedText;
      texts << line.quantity << line.amount;
      return texts.join(QStringLiteral(", "));
    }
    default: return {};
  }
}

QHash<int, QByteArray> OrderLinesModel::roleNames() const {
  return {{identifierRole, "identifier"}, {nameRole, "name"}, {quantityRole, "quantity"}, {amountRole, "amount"},
          {returnedRole, "returned"}};
}

void OrderLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect row = option.rect;
  // Each row but the first draws the divider on its own top edge, so three rows have two dividers.
  // It comes before the check for hidden texts and therefore stays visible while they are hidden.
  if (index.row() > 0) painter->fillRect(QRect(row.left(), row.top(), row.width(), 1), ColorsConfig::dynamicBorder());
  const auto* view = qobject_cast<const OrderLinesView*>(option.widget);
  // Leaves before the painter's state is touched, so there is nothing to restore.
  if (view && view->textsHidden()) return;
  const bool returned = index.data(OrderLinesModel::returnedRole).toBool();
  const QString amount = index.data(OrderLinesModel::amountRole).toString();
  const LineLayout l = lineLayout(_look, row, index.data(OrderLinesModel::nameRole).toString(), returned, amount);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::TextAntialiasing);
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  // Must match the font lineLayout measured with, or the lines would be drawn at other offsets
  // than those the row height allows for.
  const QFont names = nameFont(_look, returned);
  painter->setFont(names);
  painter->setPen(returned ? secondary : primary);
  const int nameLine = QFontMetrics(names).height();
  for (int i = 0; i < l.nameLines.size(); ++i)
    painter->drawText(QRect(l.name.left(), l.name.top() + i * nameLine, l.name.width(), nameLine),
                      Qt::AlignLeft | Qt::AlignVCenter, l.nameLines.at(i));
  if (returned) paintBadge(painter, _look, l, l.name.width());
  painter->setFont(detailFont(_look));
  painter->setPen(secondary);
  // The quantity has a single line and is cut here, while the name was already cut to its lines by
  // nameLinesIn.
  painter->drawText(l.quantity, Qt::AlignLeft | Qt::AlignVCenter,
                    painter->fontMetrics().elidedText(index.data(OrderLinesModel::quantityRole).toString(),
                                                      Qt::ElideRight, l.quantity.width()));
  painter->setFont(amountFont(_look));
  // Returned wins over the look's primary colour, so a returned line's amount is muted in both
  // looks.
  painter->setPen(returned ? secondary : _look.amountInPrimary ? ColorsConfig::dynamicPrimary() : primary);
  painter->drawText(l.total, Qt::AlignRight | Qt::AlignVCenter, amount);
  painter->restore();
}

QSize OrderLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Asked without a width (a size hint of the whole list), the row is measured at the view's.
  const auto* view = qobject_cast<const OrderLinesView*>(parent());
  // The view's cached heights count only for rows of its own model. An index from another model,
  // or a delegate whose parent is no such view, is measured directly, at 320 px when no width is
  // given.
  if (view && index.model() == view->model()) {
    const int width = option.rect.width() > 0 ? option.rect.width() : view->viewport()->width();
    return {width, view->rowHeight(index.row(), width)};
  }
  const int width = option.rect.width() > 0 ? option.rect.width() : 320;
  return {width, measureHeight(index, width)};
}

int OrderLineDelegate::measureHeight(const QModelIndex& index, int width) const {
  return lineLayout(_look, QRect(0, 0, width, 0), index.data(OrderLinesModel::nameRole).toString(),
                    index.data(OrderLinesModel::returnedRole).toBool(), index.data(OrderLinesModel::amountRole).toString())
      .height;
}

OrderLineDelegate::TextRects OrderLineDelegate::textRects(const QModelIndex& index, const QRect& row) const {
  const QFontMetricsF name(nameFont(_look));
  const QFontMetricsF detail(detailFont(_look));
  const QFontMetricsF amount(amountFont(_look));
  const QString amountText = index.data(OrderLinesModel::amountRole).toString();
  // The extra 1 stands for the spare pixel lineLayout adds to the amount's width, so a gap of 11
  // leaves 12 px here as well.
  const qreal column = std::max<qreal>(0, row.width() - amount.horizontalAdvance(amountText) - (_look.amountGap + 1));
  const qreal top = row.top() + _look.paddingY;
  TextRects rects;
  // The amount gets the full row to be centred in, as when it is painted; name and detail get
  // their own line boxes below the top padding.
  rects.amount = skeleton::boneForLine(amount, amountText, QRectF(row), Qt::AlignRight | Qt::AlignVCenter);
  rects.name = skeleton::boneForLine(name, index.data(OrderLinesModel::nameRole).toString(),
                                     QRectF(row.left(), top, column, name.height()), Qt::AlignLeft | Qt::AlignVCenter);
  rects.detail = skeleton::boneForLine(detail, index.data(OrderLinesModel::quantityRole).toString(),
                                       QRectF(row.left(), top + name.height() + _look.lineGap, column, detail.height()),
                                       Qt::AlignLeft | Qt::AlignVCenter);
  return rects;
}

// The delegate's parent has to be this view, because sizeHint casts it back to reach the cached
// row heights.
OrderLinesView::OrderLinesView(OrderLinesLook look, QWidget* parent)
    : QListView(parent), _look(std::move(look)), _model(new OrderLinesModel(_look, this)),
      _delegate(new OrderLineDelegate(_look, this)) {
  setObjectName(_look.listName);
  if (!_look.accessibleName.isEmpty()) setAccessibleName(_look.accessibleName);
  setModel(_model);
  // Without this, _measure would find the width unchanged after new lines and keep handing out the
  // heights of the old rows.
  connect(_model, &QAbstractItemModel::modelReset, this, &OrderLinesView::_forgetHeights);
  setItemDelegate(_delegate);
  // The rows only show: no row acts on a click.
  if (_look.focusable)
    kit::setUpPaintedList(this, {.verticalScrollBar = false, .keys = kit::PaintedListKeys{.radius = 8}});
  else
    kit::setUpPaintedList(this, {.verticalScrollBar = false, .focus = Qt::NoFocus});
  setResizeMode(QListView::Adjust);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The delegate reads its colours while painting, so a repaint is enough; the heights do not
  // depend on the theme.
  kit::onThemeChange(this, [this] { viewport()->update(); });
  _fit();
}

void OrderLinesView::setLines(std::vector<OrderLine> lines) {
  _model->setLines(std::move(lines));
  // Must follow the model's reset, which has emptied the height cache by now; fitted earlier, the
  // view would keep the old lines' height.
  _fit();
}

QList<QRectF> OrderLinesView::skeletonTextRects() const {
  QList<QRectF> rects;
  // Rows are as wide as the viewport (the item layout may not have caught up with a resize yet).
  const QPoint offset = viewport()->pos();
  const int width = viewport()->width();
  int top = offset.y();
  for (int row = 0; row < _model->rowCount(); ++row) {
    const int height = rowHeight(row, width);
    const OrderLineDelegate::TextRects texts = _delegate->textRects(_model->index(row), QRect(offset.x(), top, width, height));
    // Three rectangles per row, in the order name, detail, amount.
    rects << texts.name << texts.detail << texts.amount;
    top += height;
  }
  return rects;
}

void OrderLinesView::setSkeletonTextsHidden(bool hidden) {
  // Affects painting only. Rows keep their texts and heights, so nothing moves when the texts come
  // back.
  _textsHidden = hidden;
  viewport()->update();
}

void OrderLinesView::_fit() {
  // The list takes exactly the height of its rows, leaving any scrolling to whatever surrounds it.
  setFixedHeight(_rowsHeight());
  updateGeometry();
}

int OrderLinesView::_rowsHeight() const {
  _measure(viewport()->width());
  return _measuredTotal;
}

int OrderLinesView::rowHeight(int row, int width) const {
  // May replace the whole cache, since it holds one width only; asking for two widths in turn
  // measures every row each time.
  _measure(width);
  // A row outside the measured range has height 0.
  return row >= 0 && row < int(_heights.size()) ? _heights[size_t(row)] : 0;
}

void OrderLinesView::_measure(int width) const {
  // The width is the cache's only key. Whatever else changes a height, such as new lines or
  // another font, has to call _forgetHeights first, or the old values stay.
  if (width == _measuredWidth) return;
  _heights.clear();
  _heights.reserve(size_t(_model->rowCount()));
  _measuredTotal = 0;
  for (int row = 0; row < _model->rowCount(); ++row) {
    _heights.push_back(_delegate->measureHeight(_model->index(row), width));
    _measuredTotal += _heights.back();
  }
  _measuredWidth = width;
}

// No viewport is -1 wide, so the next _measure is certain to run in full.
void OrderLinesView::_forgetHeights() { _measuredWidth = -1; }

void OrderLinesView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // The rows are measured in the application's font.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
    // Forgetting comes first: the width has not changed, so _fit alone would reuse the heights of
    // the old font.
    _forgetHeights();
    _fit();
  }
}

QSize OrderLinesView::sizeHint() const { return {QListView::sizeHint().width(), _rowsHeight()}; }

void OrderLinesView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Names wrap by the width: the height follows.
  const int height = _rowsHeight();
  // Setting the height causes another resize event. That one finds the height already right and
  // stops here, so the two do not keep calling each other.
  if (height != this->height()) _fit();
}

}  // namespace tavoro
