#pragma once
// The fast-moving items of a period as an A4 list: rank, item, stock in, stock out and unit, with
// the totals of stock in and out, through the system print dialog (`show`, `_build`, `_title`
// from ReportListPrintOf).
#include <QList>
#include <QString>

#include "screens/admin/reports/sheets/report_list_print.h"
#include "shared/models/report_models.h"

namespace tavoro {

class FastMovingItemsPrint : public ReportListPrintOf<FastMovingItemsPrint, FastMovingProduct> {
 public:
  FastMovingItemsPrint() = delete;

  static QString _name() { return QStringLiteral("Fast Moving Items"); }
  static ReportListPrintContent _content(const QList<FastMovingProduct>& rows);
};

}  // namespace tavoro
