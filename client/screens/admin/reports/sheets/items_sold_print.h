#pragma once
// The items sold in a period as an A4 list: rank, item (with its SKU under it), quantity sold,
// unit and revenue, with the total quantity and revenue, through the system print dialog
// (`show`, `_build`, `_title` from ReportListPrintOf).
#include <QList>
#include <QString>

#include "screens/admin/reports/sheets/report_list_print.h"
#include "shared/models/report_models.h"

namespace tavoro {

class ItemsSoldPrint : public ReportListPrintOf<ItemsSoldPrint, SoldItem> {
 public:
  ItemsSoldPrint() = delete;

  static QString _name() { return QStringLiteral("Items Sold"); }
  static ReportListPrintContent _content(const QList<SoldItem>& rows);
};

}  // namespace tavoro
