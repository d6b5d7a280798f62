#include "screens/admin/reports/widgets/fast_moving_row.h"

#include "widgets/desktop/datatable/datatable_cell.h"

#include <QPainter>

#include <cmath>

namespace tavoro {

QString FastMovingRow::figure(const QString& label, double quantity, const QString& unit) {
  const double whole = std::isfinite(quantity) ? std::trunc(quantity) : 0.0;
  QString text = label + QString::number(qint64(whole));
  if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
  return text;
}

FastMovingRowLayout FastMovingRow::layout(int width) const {
  const sold_rows::Fonts fonts = sold_rows::fonts();
  FastMovingRowLayout l;
  const QString unit = item.unitLabel();
  l.stockIn = figure(QStringLiteral("In "), item.stockIn, unit);
  l.stockOut = figure(QStringLiteral("Out "), item.stockOut, unit);
  const QString name = combinedName ? item.displayName() : item.displayNameWithoutVariant();
  if (!combinedName) l.variant = item.variantLine();
  const qreal nameLine = sold_rows::lineHeight(fonts.name);
  const qreal detailLine = sold_rows::lineHeight(fonts.detail);
  l.frame = sold_rows::place(width, true, l.stockIn, l.stockOut, [&](qreal nameWidth) {
    l.nameLines = datatableTextLines(name, fonts.name, qMax(1, int(nameWidth)), 2);
    if (l.nameLines.isEmpty()) l.nameLines << QString();
    qreal height = nameLine * l.nameLines.size();
    if (l.variant) height += sold_rows::lineGap + detailLine;
    return height;
  });
  const QRectF column = l.frame.nameColumn;
  l.name = QRectF(column.left(), column.top(), column.width(), nameLine * l.nameLines.size());
  if (l.variant) l.variantLine = QRectF(column.left(), l.name.bottom() + sold_rows::lineGap, column.width(), detailLine);
  return l;
}

void FastMovingRow::paint(QPainter& painter, const QRectF& rect) const {
  const FastMovingRowLayout l = layout(int(rect.width()));
  // The frame's bold figure is the stock in, drawn in the accent colour.
  sold_rows::paintFrame(painter, rect.topLeft(), l.frame, true, accentColor, accentColor, mutedColor, item.rank,
                        l.stockIn, l.stockOut);
  const sold_rows::Fonts fonts = sold_rows::fonts();
  painter.save();
  painter.translate(rect.topLeft());
  const qreal line = sold_rows::lineHeight(fonts.name);
  for (int i = 0; i < l.nameLines.size(); ++i)
    sold_rows::paintLine(painter, QRectF(l.name.left(), l.name.top() + i * line, l.name.width(), line), fonts.name,
                         textColor, l.nameLines[i]);
  if (l.variant) sold_rows::paintLine(painter, l.variantLine, fonts.detail, mutedColor, *l.variant);
  painter.restore();
}

}  // namespace tavoro
