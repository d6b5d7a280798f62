#pragma once
// The blocks the app's A4 record prints (goods receipt, purchase order) are made of, on a
// `PdfFlowDocument`: the two-column header, the parties, a table with flexible first column, the
// totals block, the notes, the signature lines and the "Page k of n" footer. Grey tones, rules and
// cell insets are the prints' common ones.
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

#include "shared/printing/pdf_flow_document.h"

class QPainter;

namespace tavoro {

class PdfDocumentParts {
 public:
  PdfDocumentParts() = delete;

  static inline const QColor grey61{0x61, 0x61, 0x61};        // secondary text
  static inline const QColor ruleBd{0xBD, 0xBD, 0xBD};        // around a table, totals divider
  static inline const QColor ruleE0{0xE0, 0xE0, 0xE0};        // between table rows
  static inline const QColor signatureGrey{0x75, 0x75, 0x75};  // signature lines

  static PdfText text(QString text, double size, bool bold = false, Qt::Alignment align = Qt::AlignLeft,
                      QColor color = Qt::black);
  static void fillRule(QPainter& painter, double left, double top, double width, const QColor& color,
                       double height = 1);

  // Left: `left` stacked, taking what the right leaves. Right: `right` stacked and right-aligned,
  // as wide as its widest line (at most half the width), 12 pt from the left column.
  static void addHeader(PdfFlowDocument& doc, std::vector<PdfText> left, std::vector<PdfText> right);

  // A caption, 2 pt, then the value at 10 pt bold; a blank value or "—" prints "-".
  static std::vector<PdfText> party(const QString& label, const QString& value, Qt::Alignment align);
  // Two equal halves: the first party at the left, the second end-aligned at the right.
  static void addParties(PdfFlowDocument& doc, const QString& leftLabel, const QString& leftValue,
                         const QString& rightLabel, const QString& rightValue);

  // A table's columns: the first takes what the fixed ones leave.
  struct TableColumns {
    std::vector<double> widths;
    std::vector<double> lefts;
    static TableColumns flexibleFirst(double contentWidth, const std::vector<double>& fixed);
  };
  // A header cell: 7.5 pt bold, grey, letter spacing 0.8.
  static std::vector<PdfText> headerCell(const QString& text, Qt::Alignment align);
  // One unbreakable row: each cell a column of texts inset 4 pt at the sides and 5 pt at top and
  // bottom, with a 1 pt `rule` along its top.
  static void addTableRow(PdfFlowDocument& doc, const TableColumns& columns,
                          std::vector<std::vector<PdfText>> cells, const QColor& rule);
  // The same row's height and paint, for a row drawn outside the flow (a page header).
  static double tableRowHeight(const PdfFlowDocument& doc, const TableColumns& columns,
                               const std::vector<std::vector<PdfText>>& cells);
  static void paintTableRow(const PdfFlowDocument& doc, QPainter& painter, const QRectF& box,
                            const TableColumns& columns, const std::vector<std::vector<PdfText>>& cells,
                            const QColor& rule);
  // The 1 pt rule under a table's last row.
  static void addTableEnd(PdfFlowDocument& doc);

  struct TotalsRow {
    QString label;
    QString value;
    bool strong = false;   // value 12 pt bold, else 9 pt
    bool divider = false;  // a 10 pt tall divider in place of a row
  };
  // A block `width` wide at the right: label at 9 pt taking the free width, the value at the right,
  // 2 pt above and below each row.
  static void addTotals(PdfFlowDocument& doc, std::vector<TotalsRow> rows, double width = 220);

  // The caption "Notes", 3 pt, then the text at 9 pt; each paragraph may move to the next page,
  // the caption stays with the first.
  static void addNotes(PdfFlowDocument& doc, const QString& notes);

  // Equal columns 40 pt apart: a 0.8 pt rule, 3 pt, then the label at 8 pt.
  static void addSignatures(PdfFlowDocument& doc, const QStringList& labels);

  // On every page, 12 pt below the content: `left` at the left and "Page k of n" at the right,
  // both 8 pt grey.
  static void setPageFooter(PdfFlowDocument& doc, const QString& left);
};

}  // namespace tavoro
