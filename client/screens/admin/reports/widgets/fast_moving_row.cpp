/*
 * Turns one fast-moving product into placed lines of text and paints them, leaving the shared
 * geometry and drawing to `sold_rows`. `layout` does the measuring for a given width; painting
 * only draws its result, so a caller that keeps the layout can repaint without measuring again.
 */
#include "screens/admin/reports/widgets/fast_moving_row.h"

#include "widgets/desktop/datatable/datatable_cell.h"

#include <cmath>

namespace tavoro {

QString FastMovingRow::figure(const QString& label, double quantity, const QString& unit) {
  // Infinity and NaN become 0, as they have no integer value to convert to. A quantity of 12.9
  // with the unit "pcs" and the label "In " gives "In 12 pcs".
  const double whole = std::isfinite(quantity) ? std::trunc(quantity) : 0.0;
  QString text = label + QString::number(qint64(whole));
  if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
  return text;
}

QString FastMovingRow::spokenText(const FastMovingProduct& item) {
  return QStringLiteral("%1, %2, %3").arg(item.displayName(), figure(QStringLiteral("In "), item.stockIn, item.unitLabel()),
                                          figure(QStringLiteral("Out "), item.stockOut, item.unitLabel()));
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
  // The room for the name is known only once the two figures are measured, so `place` hands the
  // width to this callback and gets back the height the text needs there.
  l.frame = sold_rows::place(width, true, l.stockIn, l.stockOut, [&](qreal nameWidth) {
    l.nameLines = datatableTextLines(name, fonts.name, qMax(1, int(nameWidth)), 2);
    // An empty name still counts as one line, so the row keeps its height and the variant its
    // place below.
    if (l.nameLines.isEmpty()) l.nameLines << QString();
    qreal height = nameLine * l.nameLines.size();
    if (l.variant) height += sold_rows::lineGap + detailLine;
    return height;
  });
  const QRectF column = l.frame.nameColumn;
  // Splits the column just as the callback added up its height: name lines, gap, variant line. A
  // change to one must be made in the other.
  l.name = QRectF(column.left(), column.top(), column.width(), nameLine * l.nameLines.size());
  if (l.variant) l.variantLine = QRectF(column.left(), l.name.bottom() + sold_rows::lineGap, column.width(), detailLine);
  // The bold figure is the stock in, in the accent colour.
  l.lines = sold_rows::frameLines(l.frame, item.rank, l.stockIn, l.stockOut, sold_rows::Ink::accent);
  l.lines.addStacked(sold_rows::Face::name, sold_rows::Ink::text,
                     QRectF(l.name.left(), l.name.top(), l.name.width(), nameLine), l.nameLines);
  if (l.variant) l.lines.add(sold_rows::Face::detail, sold_rows::Ink::muted, l.variantLine, *l.variant);
  return l;
}

void FastMovingRow::paint(QPainter& painter, const QRectF& rect) const {
  // Measures the row anew on each call; for repeated painting keep a layout and use the other
  // overload.
  paint(painter, rect.topLeft(), layout(int(rect.width())));
}

void FastMovingRow::paint(QPainter& painter, const QPointF& origin, const FastMovingRowLayout& l) const {
  sold_rows::paintRow(painter, origin, l.frame, l.lines, true, accentColor, textColor, mutedColor);
}

}  // namespace tavoro
