/*
 * Turns plain values into column widths, a sort direction, the footer text and the infinite-scroll
 * trigger, with no state kept between calls. The width rule takes the table's minimum first,
 * decides from it whether the table scrolls, and then divides what the fixed columns leave.
 */
#include "widgets/desktop/datatable/datatable_rules.h"

#include <algorithm>

namespace tavoro {

double datatableMinTableWidth(const QList<DatatableColumnSizing>& columns) {
  double sum = 0;
  for (const auto& column : columns) sum += column.width.value_or(kDatatableFlexibleMinWidth);
  return sum;
}

DatatableColumnWidths datatableColumnWidths(const QList<DatatableColumnSizing>& columns, double available) {
  DatatableColumnWidths out;
  const double minimum = datatableMinTableWidth(columns);
  // With a minimum of 500 and a view of 499.6 the table does not scroll but still measures 500, so
  // rounding in the layout brings up no scroll bar.
  out.scrolls = minimum > available + 0.5;
  out.tableWidth = out.scrolls ? minimum : std::max(available, minimum);

  double fixed = 0;
  double weights = 0;
  int flexible = 0;
  for (const auto& column : columns) {
    if (column.width) {
      fixed += *column.width;
    } else {
      weights += column.flex.value_or(1);
      ++flexible;
    }
  }
  // In the scrolling case the table is exactly its minimum, so the flexible columns share
  // 120 px times their number; otherwise what the fixed columns leave of the table width.
  const double spare = std::max(0.0, out.tableWidth - fixed);
  // Non-zero only when every column is fixed: widths 100 and 200 in a view of 400 leave 100, so
  // they become 150 and 250. The empty check avoids dividing by zero columns.
  const double equalGrowth = (flexible == 0 && !columns.isEmpty()) ? spare / double(columns.size()) : 0;
  out.widths.reserve(columns.size());
  for (const auto& column : columns) {
    if (column.width) {
      out.widths.append(*column.width + equalGrowth);
    } else {
      const double weight = column.flex.value_or(1);
      // The 120 px minimum counts towards the table's total and is no floor for one column:
      // weights 1 and 3 sharing 240 get 60 and 180. Weights that sum to zero give zero widths
      // instead of a division by zero.
      out.widths.append(weights > 0 ? spare * weight / weights : 0);
    }
  }
  return out;
}

bool datatableSortAscendingFor(const QString& columnSortKey, bool numeric, std::optional<bool> descFirst,
                               const std::optional<QString>& activeSortBy, bool activeAscending) {
  if (activeSortBy && *activeSortBy == columnSortKey) return !activeAscending;
  if (descFirst) return !*descFirst;
  return !numeric;
}

QString datatableRangeText(qint64 rowCount, qint64 total, qint64 page, qint64 pageSize) {
  const QString text = QStringLiteral("%1\u2013%2 of %3");
  if (rowCount <= 0) return text.arg(0).arg(0).arg(total);
  qint64 first = 1;
  if (page > 1 && pageSize > 0) {
    // Rounds up so a short last page counts as a page: 5 rows on page 3 at 20 a page start at 41,
    // while 40 rows there are two pages and start at 21. The clamp to `page` keeps the first row
    // at 1 or above.
    const qint64 pagesShown = std::clamp<qint64>((rowCount + pageSize - 1) / pageSize, 1, page);
    first = (page - pagesShown) * pageSize + 1;
  }
  return text.arg(first).arg(first + rowCount - 1).arg(total);
}

bool datatableNearEnd(double offset, double maxExtent) {
  return maxExtent <= 0 || offset >= maxExtent - 200;
}

}  // namespace tavoro
