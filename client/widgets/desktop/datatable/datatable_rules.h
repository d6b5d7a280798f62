// The data table's pure rules: column widths, the sort a header click asks for, the footer's range
// text and when infinite scroll asks for the next page. No widget involved, so each is tested alone.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tavoro {

// What the width rule reads of one column.
struct DatatableColumnSizing {
  std::optional<double> width;  // fixed width; none: flexible
  std::optional<double> flex;   // weight of a flexible column; none counts as 1

  friend bool operator==(const DatatableColumnSizing&, const DatatableColumnSizing&) = default;
};

struct DatatableColumnWidths {
  QList<double> widths;  // one per column, left to right
  double tableWidth = 0;
  bool scrolls = false;  // the table is wider than the view: horizontal scroll with a visible thumb
};

// Width a flexible column counts for in the table's minimum width.
inline constexpr double kDatatableFlexibleMinWidth = 120;

// The minimum table width: the fixed widths plus 120 per flexible column.
double datatableMinTableWidth(const QList<DatatableColumnSizing>& columns);

// The widths of the columns in a view `available` wide. The table scrolls only when its minimum
// exceeds the view by more than half a pixel; flexible columns share what the fixed ones leave by
// weight; when none is flexible, every column grows by an equal share of the spare width.
DatatableColumnWidths datatableColumnWidths(const QList<DatatableColumnSizing>& columns, double available);

// The direction a click on a sortable header asks for: the active column toggles; another starts
// descending when `descFirst` says so, else descending for numeric columns and ascending otherwise.
bool datatableSortAscendingFor(const QString& columnSortKey, bool numeric, std::optional<bool> descFirst,
                               const std::optional<QString>& activeSortBy, bool activeAscending);

// The footer's "first–last of total" over the rows shown. Rows that scroll in count from 1. Rows
// that page by buttons (`page` above 0, `pageSize` the page's limit) are the page or, after
// scrolling appended more, a run of whole pages ending at `page`: they start where that run
// starts in the server's list (page 2 at 20 a page reads 21–40).
QString datatableRangeText(qint64 rowCount, qint64 total, qint64 page = 0, qint64 pageSize = 0);

// Whether a scroll position asks for the next page: the content does not scroll, or the offset is
// within 200 px of the end.
bool datatableNearEnd(double offset, double maxExtent);

}  // namespace tavoro
