/*
 * Turns the sold items into the columns, cells and totals that ReportListPrint lays out. Rows keep
 * their given order, and the item cell alone may hold two texts, the name and the SKU.
 */
#include "screens/admin/reports/sheets/items_sold_print.h"

#include "shared/printing/pdf_document_parts.h"

namespace tavoro {

ReportListPrintContent ItemsSoldPrint::_content(const QList<SoldItem>& rows) {
  ReportListPrintContent content;
  content.name = _name();
  content.heading = QStringLiteral("ITEMS SOLD");
  content.countLabel = QStringLiteral("Products");
  // The row cells below follow this order. The unit column has an empty header; the fixed widths
  // add up to 232 and Item takes the rest.
  content.columns = {{QStringLiteral("#"), 28},
                     {QStringLiteral("Item"), 0},
                     {QStringLiteral("Qty Sold"), 70, Qt::AlignRight},
                     {QString(), 44},
                     {QStringLiteral("Revenue"), 90, Qt::AlignRight}};
  double quantity = 0;
  double revenue = 0;
  content.rows.reserve(rows.size());
  for (const SoldItem& row : rows) {
    std::vector<PdfText> item = ReportListPrint::_cell(row.displayName());
    // A missing SKU and one of blanks both end up empty here, so neither adds a second text to the
    // cell.
    const QString sku = row.sku ? row.sku->trimmed() : QString();
    if (!sku.isEmpty()) {
      item.push_back(PdfDocumentParts::text(sku, 7.5, false, Qt::AlignLeft, PdfDocumentParts::grey61));
    }
    content.rows.push_back({ReportListPrint::_cell(QString::number(row.rank)), std::move(item),
                            ReportListPrint::_cell(ReportListPrint::_quantity(row.qtySold), Qt::AlignRight),
                            ReportListPrint::_cell(row.unitLabel()),
                            ReportListPrint::_cell(ReportListPrint::_money(row.revenue), Qt::AlignRight)});
    // Sums the unrounded values; rounding happens only when the totals are turned into text.
    quantity += row.qtySold;
    revenue += row.revenue;
  }
  content.firstTotal =
      ReportListPrint::_totalRow(QStringLiteral("Total sold"), ReportListPrint::_quantity(quantity), false);
  content.secondTotal =
      ReportListPrint::_totalRow(QStringLiteral("Total revenue"), ReportListPrint::_money(revenue), true);
  return content;
}

}  // namespace tavoro
