/*
 * Turns the fast-moving products into the columns, cells and totals that ReportListPrint lays out.
 * Rows keep the order they arrive in, and their rank is printed as given, not recounted.
 */
#include "screens/admin/reports/sheets/fast_moving_items_print.h"

namespace tavoro {

ReportListPrintContent FastMovingItemsPrint::_content(const QList<FastMovingProduct>& rows) {
  ReportListPrintContent content;
  content.name = _name();
  content.heading = QStringLiteral("FAST MOVING ITEMS");
  content.countLabel = QStringLiteral("Items");
  // Each row below must give its five cells in this order. The fixed widths add up to 212, so with
  // 523 pt of content the Item column gets 311.
  content.columns = {{QStringLiteral("#"), 28},
                     {QStringLiteral("Item"), 0},
                     {QStringLiteral("Stock In"), 70, Qt::AlignRight},
                     {QStringLiteral("Stock Out"), 70, Qt::AlignRight},
                     {QStringLiteral("Unit"), 44}};
  double stockIn = 0;
  double stockOut = 0;
  content.rows.reserve(rows.size());
  for (const FastMovingProduct& row : rows) {
    content.rows.push_back({ReportListPrint::_cell(QString::number(row.rank)),
                            ReportListPrint::_cell(row.displayName()),
                            ReportListPrint::_cell(ReportListPrint::_quantity(row.stockIn), Qt::AlignRight),
                            ReportListPrint::_cell(ReportListPrint::_quantity(row.stockOut), Qt::AlignRight),
                            ReportListPrint::_cell(row.unitLabel())});
    // Sums the raw values, not the printed ones: three rows of 0.334 each print "0.33", while
    // their total of 1.002 prints "1".
    stockIn += row.stockIn;
    stockOut += row.stockOut;
  }
  content.firstTotal =
      ReportListPrint::_totalRow(QStringLiteral("Total stock in"), ReportListPrint::_quantity(stockIn), false);
  content.secondTotal =
      ReportListPrint::_totalRow(QStringLiteral("Total stock out"), ReportListPrint::_quantity(stockOut), true);
  return content;
}

}  // namespace tavoro
