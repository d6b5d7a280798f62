/*
 * Fits a sold category into the common ranked row: layout() formats the texts, lets sold_rows
 * place the frame and adds the name and product lines to it, and paint() hands the result to
 * paintRow(). Painting into a rectangle computes the layout anew each time, while the other
 * overload reuses one the caller kept. Such a layout must come from a row with the same `carded`
 * value.
 */
#include "screens/admin/reports/widgets/sold_category_row.h"

#include "screens/admin/reports/reports_rules.h"
#include "shared/helpers/format_helper.h"

namespace tavoro {

SoldCategoryRowLayout SoldCategoryRow::layout(int width) const {
  const sold_rows::Fonts fonts = sold_rows::fonts();
  SoldCategoryRowLayout l;
  l.name = category.categoryName;
  l.products = category.productsLabel();
  l.revenue = FormatHelper::currency(category.revenue);
  l.quantity = soldCategoryQuantityText(category);
  const qreal nameLine = sold_rows::lineHeight(fonts.name);
  const qreal detailLine = sold_rows::lineHeight(fonts.detail);
  // The name block has the same height at any width, one name line, the gap and one detail line,
  // so the callback ignores the width it is given.
  l.frame = sold_rows::place(width, carded, l.revenue, l.quantity,
                             [&](qreal) { return nameLine + sold_rows::lineGap + detailLine; });
  const QRectF column = l.frame.nameColumn;
  l.nameLine = QRectF(column.left(), column.top(), column.width(), nameLine);
  l.productsLine = QRectF(column.left(), l.nameLine.bottom() + sold_rows::lineGap, column.width(), detailLine);
  l.lines = sold_rows::frameLines(l.frame, category.rank, l.revenue, l.quantity);
  l.lines.add(sold_rows::Face::name, sold_rows::Ink::text, l.nameLine, l.name);
  l.lines.add(sold_rows::Face::detail, sold_rows::Ink::muted, l.productsLine, l.products);
  return l;
}

void SoldCategoryRow::paint(QPainter& painter, const QRectF& rect) const {
  paint(painter, rect.topLeft(), layout(int(rect.width())));
}

void SoldCategoryRow::paint(QPainter& painter, const QPointF& origin, const SoldCategoryRowLayout& l) const {
  sold_rows::paintRow(painter, origin, l.frame, l.lines, carded, accentColor, textColor, mutedColor);
}

}  // namespace tavoro
