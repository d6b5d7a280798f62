#pragma once
// What the report lists' A4 prints (items sold, fast-moving items) share: the title and date
// texts, the quantity and money texts, the store lines, and the document itself: the heading
// block with its meta lines, the table whose header row repeats on every page (under a running
// "title · range" line from page 2), the totals and the "Printed …" / "Page n of N" footer.
// The print goes through the system print dialog (PrintingClient::current); a failure ends in the
// toast "Could not open the print sheet." while the calling view still exists.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include <qcoro/qcorotask.h>

#include "shared/date_range/app_date_range.h"
#include "shared/printing/pdf_flow_document.h"

namespace tavoro {

struct PdfPageFormat;

// A table column: a fixed width, or 0 for the column taking what the others leave.
struct ReportListPrintColumn {
  QString header;
  double width = 0;
  Qt::Alignment align = Qt::AlignLeft;
};

// A meta line: the label with two spaces after it (8 pt grey), then the value (9 pt bold).
struct ReportListPrintMeta {
  PdfText label;
  PdfText value;
};

// A totals row: plain (label 9 pt grey, value 9 pt) or strong (label 10 pt bold, value 11 pt bold).
struct ReportListPrintTotal {
  PdfText label;
  PdfText value;
};

// What one list prints.
struct ReportListPrintContent {
  QString name;        // "Items Sold": the title's start
  QString heading;     // "ITEMS SOLD"
  QString countLabel;  // "Products": the second meta line's label
  std::vector<ReportListPrintColumn> columns;
  std::vector<std::vector<std::vector<PdfText>>> rows;  // per row, per column, the cell's texts
  ReportListPrintTotal firstTotal;
  ReportListPrintTotal secondTotal;
};

// The selected store's trimmed name and address; empty without a selected store.
struct ReportListPrintStore {
  QString name;
  QString address;
};

class ReportListPrint {
 public:
  ReportListPrint() = delete;

  // `name` + " — " + the period's label: the document's title and the print job's name.
  static QString _title(const QString& name, const AppDateRange& period);
  // One date ("Mar 1, 2025") for a one-day period, both joined by " - " for a longer one, the
  // period's label ("All Time") when an end is missing. Calendar dates: no time zone applies.
  static QString _rangeLabel(const AppDateRange& period);
  // No decimals when whole, else two; "." as the mark, no grouping.
  static QString _quantity(double value);
  // "₱ " and two decimals, no grouping, whatever the company currency.
  static QString _money(double amount);
  // A body cell: the text at 9 pt.
  static std::vector<PdfText> _cell(const QString& text, Qt::Alignment align = Qt::AlignLeft);
  static ReportListPrintMeta _metaLine(const QString& label, const QString& value);
  static ReportListPrintTotal _totalRow(const QString& label, const QString& value, bool strong);
  static ReportListPrintStore _storeLines();
  // A4 portrait with 2 cm margins, for the print dialog.
  static PdfPageFormat _pageFormat();

  // The PDF of `content` for `period`. Throws when the fonts failed to load or the writer fails.
  static QCoro::Task<QByteArray> _build(ReportListPrintContent content, AppDateRange period);
  // Builds the PDF and opens the print dialog under the title; never throws.
  static QCoro::Task<void> _print(QPointer<QWidget> context, ReportListPrintContent content, AppDateRange period);
};

// A list's print over its rows: `Print` gives `_name()` ("Items Sold") and `_content(rows)`.
template <typename Print, typename Row>
class ReportListPrintOf {
 public:
  // Builds the PDF of `rows` (in their order) and opens the print dialog; completes when the
  // dialog has been dealt with. Never throws: a failure toasts while `context` still exists. The
  // rows are read before anything waits, so the caller's list may go.
  static QCoro::Task<void> show(QWidget* context, const QList<Row>& rows, const AppDateRange& period) {
    return ReportListPrint::_print(QPointer<QWidget>(context), Print::_content(rows), period);
  }
  // The PDF bytes. Throws when the fonts failed to load or the writer fails.
  static QCoro::Task<QByteArray> _build(const QList<Row>& rows, const AppDateRange& period) {
    return ReportListPrint::_build(Print::_content(rows), period);
  }
  // "<name> — <period label>": the document's title and the print job's name.
  static QString _title(const AppDateRange& period) { return ReportListPrint::_title(Print::_name(), period); }
};

}  // namespace tavoro
