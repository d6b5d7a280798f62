#include "screens/admin/reports/widgets/sold_item_row.h"

#include "screens/admin/reports/reports_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/desktop/datatable/datatable_cell.h"

#include <QPainter>

namespace tavoro {

SoldItemRowLayout SoldItemRow::layout(int width) const {
  const sold_rows::Fonts fonts = sold_rows::fonts();
  SoldItemRowLayout l;
  l.revenue = FormatHelper::currency(item.revenue);
  l.quantity = soldItemQuantityText(item);
  const QString sku = item.sku.value_or(QString()).trimmed();
  if (!sku.isEmpty()) l.sku = sku;
  const QString name = item.displayName();
  const qreal nameLine = sold_rows::lineHeight(fonts.name);
  const qreal skuLine = sold_rows::lineHeight(fonts.detail);
  l.frame = sold_rows::place(width, carded, l.revenue, l.quantity, [&](qreal nameWidth) {
    l.nameLines = datatableTextLines(name, fonts.name, qMax(1, int(nameWidth)), 2);
    if (l.nameLines.isEmpty()) l.nameLines << QString();
    qreal height = nameLine * l.nameLines.size();
    if (l.sku) height += sold_rows::lineGap + skuLine;
    return height;
  });
  const QRectF column = l.frame.nameColumn;
  l.name = QRectF(column.left(), column.top(), column.width(), nameLine * l.nameLines.size());
  if (l.sku) l.skuLine = QRectF(column.left(), l.name.bottom() + sold_rows::lineGap, column.width(), skuLine);
  return l;
}

void SoldItemRow::paint(QPainter& painter, const QRectF& rect) const {
  paint(painter, rect.topLeft(), layout(int(rect.width())));
}

void SoldItemRow::paint(QPainter& painter, const QPointF& origin, const SoldItemRowLayout& l) const {
  sold_rows::paintFrame(painter, origin, l.frame, carded, accentColor, textColor, mutedColor, item.rank, l.revenue,
                        l.quantity);
  const sold_rows::Fonts fonts = sold_rows::fonts();
  painter.save();
  painter.translate(origin);
  const qreal line = sold_rows::lineHeight(fonts.name);
  for (int i = 0; i < l.nameLines.size(); ++i)
    sold_rows::paintLine(painter, QRectF(l.name.left(), l.name.top() + i * line, l.name.width(), line), fonts.name,
                         textColor, l.nameLines[i]);
  if (l.sku) sold_rows::paintLine(painter, l.skuLine, fonts.detail, mutedColor, *l.sku);
  painter.restore();
}

}  // namespace tavoro
