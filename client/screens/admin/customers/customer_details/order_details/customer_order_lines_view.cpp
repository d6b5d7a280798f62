/*
 * Lists the lines of an order as painted rows without a widget per line. The model turns each item
 * into finished texts by role, and the delegate measures and paints them from those roles. A model
 * reset makes the view as tall as all its rows together. For the loading skeleton the view reports
 * where the texts lie and can hide them, leaving the separators painted.
 */
#include "screens/admin/customers/customer_details/order_details/customer_order_lines_view.h"

#include "app/config/colors_config.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"

#include <QPainter>
#include <QPainterPath>

namespace tavoro {

namespace {

// These fonts are shared by measuring and painting, so a size changed here moves the row height,
// the skeleton's rectangles and the drawn texts together.
QFont customerOrderLineNameFont() { return kitFont(14, QFont::Medium); }
QFont customerOrderLineDetailFont() { return kitFont(12); }
QFont customerOrderLineAmountFont() { return kitFont(14, QFont::Bold); }
QFont customerOrderLineBadgeFont() { return kitFont(10, QFont::Bold); }

}  // namespace

// The reset signal also makes the view fit its height, so items must not be replaced without it.
void CustomerOrderLinesModel::setItems(std::vector<OrderItem> items) {
  beginResetModel();
  _items = std::move(items);
  endResetModel();
}

int CustomerOrderLinesModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a line, and lines have no children.
  return parent.isValid() ? 0 : int(_items.size());
}

QVariant CustomerOrderLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= int(_items.size())) return {};
  const OrderItem& item = _items[size_t(index.row())];
  switch (role) {
    case identifierRole:
      // The identifier follows the position, not the item: the first row is
      // "customer_order_line_0" whatever it holds.
      return QStringLiteral("customer_order_line_%1").arg(index.row());
    case nameRole:
      return item.fullDisplayName();
    case quantityRole:
      return customerOrderLineQuantityText(item);
    case amountRole:
      // A line without a total is computed: quantity 3 at a unit price of 2.50 shows 7.50 as
      // money.
      return FormatHelper::currency(customerOrderLineAmount(item));
    case returnedRole:
      return item.isReturned;
    case Qt::AccessibleTextRole: {
      // The strike-through and colours of a returned line can't be heard, so the badge's text is
      // read out after the name.
      QStringList texts{item.fullDisplayName()};
      if (item.isReturned) texts << CustomerOrderLineDelegate::returnedBadge();
      texts << customerOrderLineQuantityText(item) << FormatHelper::currency(customerOrderLineAmount(item));
      return texts.join(QStringLiteral(", "));
    }
    default:
      return {};
  }
}

QHash<int, QByteArray> CustomerOrderLinesModel::roleNames() const {
  return {{identifierRole, "identifier"}, {nameRole, "name"}, {quantityRole, "quantity"}, {amountRole, "amount"},
          {returnedRole, "returned"}};
}

int CustomerOrderLineDelegate::rowHeight() {
  // Only the two left-hand text lines count; the amount is centred over the full height and adds
  // nothing. Painting places the detail line with the same padding and spacing, so these sums must
  // change together.
  return verticalPadding + QFontMetrics(customerOrderLineNameFont()).height() + lineSpacing +
         QFontMetrics(customerOrderLineDetailFont()).height() + verticalPadding;
}

QColor CustomerOrderLineDelegate::returnedColor() { return QColor(0xFFEF6C00); }

QSize CustomerOrderLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), rowHeight()};
}

// Gives the skeleton the places of the three texts, laid out as `paint` does: the amount over the
// whole row at the right, the name and detail stacked in the column left of it.
CustomerOrderLineDelegate::TextRects CustomerOrderLineDelegate::textRects(const QModelIndex& index, const QRect& row) {
  const QFontMetricsF name(customerOrderLineNameFont());
  const QFontMetricsF detail(customerOrderLineDetailFont());
  const QFontMetricsF amount(customerOrderLineAmountFont());
  const QString amountText = index.data(CustomerOrderLinesModel::amountRole).toString();
  const qreal amountWidth = amount.horizontalAdvance(amountText);
  // Clamped, because an amount wider than the row would otherwise give a negative width.
  const qreal column = std::max<qreal>(0, row.width() - amountWidth - amountSpacing);
  const qreal top = row.top() + verticalPadding;
  TextRects rects;
  rects.amount = skeleton::boneForLine(amount, amountText, QRectF(row.left(), row.top(), row.width(), row.height()),
                                       Qt::AlignRight | Qt::AlignVCenter);
  rects.name = skeleton::boneForLine(name, index.data(CustomerOrderLinesModel::nameRole).toString(),
                                     QRectF(row.left(), top, column, name.height()), Qt::AlignLeft | Qt::AlignVCenter);
  rects.detail = skeleton::boneForLine(detail, index.data(CustomerOrderLinesModel::quantityRole).toString(),
                                       QRectF(row.left(), top + name.height() + lineSpacing, column, detail.height()),
                                       Qt::AlignLeft | Qt::AlignVCenter);
  return rects;
}

void CustomerOrderLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  // The cast gives null when another kind of widget paints with this delegate; the texts are then
  // drawn as usual.
  const auto* view = qobject_cast<const CustomerOrderLinesView*>(option.widget);
  if (view && view->textsHidden()) {
    // While the skeleton covers the texts only the separators are drawn. The first row has none,
    // so three rows show two lines.
    if (index.row() > 0)
      painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 1), ColorsConfig::dynamicBorder());
    return;
  }
  // The painter is shared by the rows, so the font, pen, brush and hints set below have to be
  // undone by `restore` at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setRenderHint(QPainter::TextAntialiasing);
  const QRect row = option.rect;
  const bool returned = index.data(CustomerOrderLinesModel::returnedRole).toBool();
  const QColor primaryText = ColorsConfig::dynamicTextPrimary();
  const QColor secondaryText = ColorsConfig::dynamicTextSecondary();
  if (index.row() > 0) painter->fillRect(QRect(row.left(), row.top(), row.width(), 1), ColorsConfig::dynamicBorder());

  // The amount at the right, centred on the row.
  const QString amount = index.data(CustomerOrderLinesModel::amountRole).toString();
  const QFont amountFont = customerOrderLineAmountFont();
  const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
  painter->setFont(amountFont);
  painter->setPen(returned ? secondaryText : ColorsConfig::dynamicPrimary());
  // `QRect::right()` is the last pixel inside. In a row from 0 with width 300 it is 299; a 60 wide
  // amount starts at 239 and, being given 61 pixels, ends exactly at 299.
  painter->drawText(QRect(row.right() - amountWidth, row.top(), amountWidth + 1, row.height()),
                    Qt::AlignRight | Qt::AlignVCenter, amount);
  // The amount is not shortened; the name and detail give way to it and may shrink to nothing.
  const int columnWidth = std::max(0, row.width() - amountWidth - amountSpacing);

  // The name, then the badge right after it for a returned line.
  const QFont nameFont = customerOrderLineNameFont();
  const QFontMetrics nameMetrics(nameFont);
  const QFont badgeFont = customerOrderLineBadgeFont();
  const QFontMetrics badgeMetrics(badgeFont);
  const QString badge = returnedBadge();
  // The 12 leaves 6 pixels on each side of the centred badge text. With a 40 wide text the badge
  // takes 52 and the gap 8, so the name is cut to 60 pixels less than the column and the badge
  // still ends inside it.
  const int badgeWidth = returned ? badgeMetrics.horizontalAdvance(badge) + 12 : 0;
  const int badgeGap = returned ? 8 : 0;
  const QString name = nameMetrics.elidedText(index.data(CustomerOrderLinesModel::nameRole).toString(), Qt::ElideRight,
                                              std::max(0, columnWidth - badgeWidth - badgeGap));
  const int top = row.top() + verticalPadding;
  QFont shownNameFont = nameFont;
  shownNameFont.setStrikeOut(returned);
  painter->setFont(shownNameFont);
  painter->setPen(returned ? secondaryText : primaryText);
  // Sized to the shortened name, not the column, so that the badge can follow the text directly.
  // The extra pixel makes `right()` equal left plus text width, which keeps the gap at exactly 8.
  const QRect nameRect(row.left(), top, nameMetrics.horizontalAdvance(name) + 1, nameMetrics.height());
  painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
  if (returned) {
    const int badgeHeight = badgeMetrics.height() + 4;
    // The half pixel makes up for the whole-number centre of a `QRect`. A name at 10 with height
    // 17 has centre 18 but its true middle at 18.5; a 16 high badge then runs from 10.5 to 26.5,
    // around that middle.
    const QRectF badgeRect(nameRect.right() + badgeGap, nameRect.center().y() - badgeHeight / 2.0 + 0.5, badgeWidth,
                           badgeHeight);
    const QColor orange = returnedColor();
    // No pen, so the fill gets no outline; the pen is set again below for the badge's text.
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorsConfig::withAlpha(orange, kit::isDark() ? 0.22 : 0.14));
    painter->drawRoundedRect(badgeRect, 4, 4);
    painter->setFont(badgeFont);
    painter->setPen(orange);
    painter->drawText(badgeRect, Qt::AlignCenter, badge);
  }

  // The quantity, unit and price.
  const QFont detailFont = customerOrderLineDetailFont();
  const QFontMetrics detailMetrics(detailFont);
  painter->setFont(detailFont);
  painter->setPen(secondaryText);
  // The detail may use the full column, since the badge stands only on the name's line.
  const QString detail = detailMetrics.elidedText(index.data(CustomerOrderLinesModel::quantityRole).toString(),
                                                  Qt::ElideRight, columnWidth);
  painter->drawText(QRect(row.left(), top + nameMetrics.height() + lineSpacing, columnWidth, detailMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, detail);
  painter->restore();
}

CustomerOrderLinesView::CustomerOrderLinesView(QWidget* parent) : QListView(parent), _model(new CustomerOrderLinesModel(this)) {
  setObjectName(QStringLiteral("customer_order_lines"));
  setModel(_model);
  setItemDelegate(new CustomerOrderLineDelegate(this));
  kit::setUpPaintedList(this, {.verticalScrollBar = false, .keys = kit::PaintedListKeys{.radius = 8}});
  // Holds because `rowHeight` depends on the fonts alone; rows of differing heights would break
  // this and `_fit` as well.
  setUniformItemSizes(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The model changes its rows only by reset. Inserting or removing single rows would need `_fit`
  // connected to those signals too.
  connect(_model, &QAbstractItemModel::modelReset, this, &CustomerOrderLinesView::_fit);
  // Colours are read on each paint, so a repaint is enough for a new theme.
  kit::onThemeChange(this, [this] { viewport()->update(); });
  // No reset has happened yet, so this sets the empty list to height 0.
  _fit();
}

void CustomerOrderLinesView::setItems(std::vector<OrderItem> items) { _model->setItems(std::move(items)); }

// The rectangles are in the view's own coordinates, hence the viewport's offset. With rows 50
// high, row 2 starts 100 below that offset. Each row adds its name, detail and amount, in that
// order.
QList<QRectF> CustomerOrderLinesView::skeletonTextRects() const {
  QList<QRectF> rects;
  // Rows are of one height and as wide as the viewport (the item layout may not have caught up
  // with a resize yet).
  const QPoint offset = viewport()->pos();
  const int height = CustomerOrderLineDelegate::rowHeight();
  for (int row = 0; row < _model->rowCount(); ++row) {
    const QModelIndex index = _model->index(row);
    const QRect rect(offset.x(), offset.y() + row * height, viewport()->width(), height);
    const CustomerOrderLineDelegate::TextRects texts = CustomerOrderLineDelegate::textRects(index, rect);
    rects << texts.name << texts.detail << texts.amount;
  }
  return rects;
}

void CustomerOrderLinesView::setSkeletonTextsHidden(bool hidden) {
  _textsHidden = hidden;
  // The delegate asks the view for this state while painting, so the viewport has to be repainted;
  // the height stays the same.
  viewport()->update();
}

// Three rows of 50 give a fixed height of 150, so the list has nothing to scroll by itself.
void CustomerOrderLinesView::_fit() { setFixedHeight(_model->rowCount() * CustomerOrderLineDelegate::rowHeight()); }

}  // namespace tavoro
