/*
 * Fits a sold item into the common ranked row, where the height depends on the width because the
 * name may wrap to a second line. layout() does all measuring and shaping; paint() only draws, so
 * a kept layout saves that work on repaints.
 */
#include "screens/admin/reports/widgets/sold_item_row.h"

#include "screens/admin/reports/reports_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/datatable_cell.h"

namespace tavoro {

SoldItemRowLayout SoldItemRow::layout(int width) const {
  const sold_rows::Fonts fonts = sold_rows::fonts();
  SoldItemRowLayout l;
  l.revenue = FormatHelper::currency(item.revenue);
  l.quantity = soldItemQuantityText(item);
  // A missing SKU and one of spaces only both end up empty here, and then no SKU line or gap is
  // reserved.
  const QString sku = item.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) l.sku = sku;
  const QString name = item.displayName();
  const qreal nameLine = sold_rows::lineHeight(fonts.name);
  const qreal skuLine = sold_rows::lineHeight(fonts.detail);
  // place() works out the name width first and then calls back, so the name is wrapped here, in
  // the middle of placing, and `l.nameLines` is ready for the code below.
  l.frame = sold_rows::place(width, carded, l.revenue, l.quantity, [&](qreal nameWidth) {
    l.nameLines = datatableTextLines(name, fonts.name, qMax(1, int(nameWidth)), 2);
    // An empty name still takes one line, which keeps the SKU below it in place.
    if (l.nameLines.isEmpty()) l.nameLines << QString();
    qreal height = nameLine * l.nameLines.size();
    if (l.sku) height += sold_rows::lineGap + skuLine;
    return height;
  });
  const QRectF column = l.frame.nameColumn;
  l.name = QRectF(column.left(), column.top(), column.width(), nameLine * l.nameLines.size());
  if (l.sku) l.skuLine = QRectF(column.left(), l.name.bottom() + sold_rows::lineGap, column.width(), skuLine);
  l.lines = sold_rows::frameLines(l.frame, item.rank, l.revenue, l.quantity);
  // The rectangle passed is that of the first line only; addStacked() moves it down by its own
  // height for each further line.
  l.lines.addStacked(sold_rows::Face::name, sold_rows::Ink::text,
                     QRectF(l.name.left(), l.name.top(), l.name.width(), nameLine), l.nameLines);
  if (l.sku) l.lines.add(sold_rows::Face::detail, sold_rows::Ink::muted, l.skuLine, *l.sku);
  return l;
}

void SoldItemRow::paint(QPainter& painter, const QRectF& rect) const {
  paint(painter, rect.topLeft(), layout(int(rect.width())));
}

void SoldItemRow::paint(QPainter& painter, const QPointF& origin, const SoldItemRowLayout& l) const {
  sold_rows::paintRow(painter, origin, l.frame, l.lines, carded, accentColor, textColor, mutedColor);
}

}  // namespace tavoro
