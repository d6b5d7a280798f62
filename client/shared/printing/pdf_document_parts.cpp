/*
 * Provides the building blocks for A4 prints: callers add them in reading order to a
 * PdfFlowDocument. Block builders work in two steps, measuring the texts for a height and then
 * registering a painter that draws the same texts at the same widths, so a change to one step
 * needs the other changed too. Painters that draw text keep a reference to the document, which
 * must outlive them, and own copies of the remaining data. Table rows also expose measuring and
 * painting separately, so a row drawn elsewhere matches those in the flow.
 */
#include "shared/printing/pdf_document_parts.h"

#include <QPainter>

#include <algorithm>

namespace tavoro {

namespace {

constexpr double kPdfPartsCellX = 4;
constexpr double kPdfPartsCellY = 5;
constexpr double kPdfPartsDividerHeight = 10;

}  // namespace

PdfText PdfDocumentParts::text(QString text, double size, bool bold, Qt::Alignment align, QColor color) {
  PdfText t;
  t.text = std::move(text);
  t.size = size;
  t.bold = bold;
  t.align = align;
  t.color = std::move(color);
  return t;
}

void PdfDocumentParts::fillRule(QPainter& painter, double left, double top, double width, const QColor& color,
                                double height) {
  painter.fillRect(QRectF(left, top, width, height), color);
}

// Both lists are taken by value: the right one is realigned here without touching the caller's,
// and both are then moved into the painter. With a content width of 520 and a widest right line of
// 140, the left column gets 368.
void PdfDocumentParts::addHeader(PdfFlowDocument& doc, std::vector<PdfText> left, std::vector<PdfText> right) {
  double rightWidth = 0;
  for (PdfText& line : right) {
    line.align = Qt::AlignRight;
    rightWidth = std::max(rightWidth, doc.textWidth(line));
  }
  rightWidth = std::min(rightWidth, doc.contentWidth() / 2);
  // An empty right list has width 0, so the gap goes too and the left column spans the page.
  const double leftWidth = doc.contentWidth() - rightWidth - (rightWidth > 0 ? 12 : 0);
  const double height = std::max(doc.columnHeight(left, leftWidth), doc.columnHeight(right, rightWidth));
  // The moves must come after the height is computed, as that still reads both lists.
  doc.addBlock(height, [&doc, left = std::move(left), right = std::move(right), leftWidth,
                        rightWidth](QPainter& painter, const QRectF& box) {
    doc.drawColumn(painter, left, QRectF(box.left(), box.top(), leftWidth, box.height()));
    doc.drawColumn(painter, right, QRectF(box.right() - rightWidth, box.top(), rightWidth, box.height()));
  });
}

std::vector<PdfText> PdfDocumentParts::party(const QString& label, const QString& value, Qt::Alignment align) {
  PdfText caption = PdfToolkit::caption(label);
  caption.align = align;
  // Trimmed before the comparison, so a dash with spaces around it is also recognised.
  const QString trimmed = value.trimmed();
  const QString shown = trimmed.isEmpty() || trimmed == QStringLiteral("\u2014") ? QStringLiteral("-") : trimmed;
  PdfText valueText = text(shown, 10, true, align);
  valueText.topGap = 2;
  return {caption, valueText};
}

void PdfDocumentParts::addParties(PdfFlowDocument& doc, const QString& leftLabel, const QString& leftValue,
                                  const QString& rightLabel, const QString& rightValue) {
  const double half = doc.contentWidth() / 2;
  // The texts carry their own alignment, so the painter only has to place two boxes of equal
  // width.
  auto first = party(leftLabel, leftValue, Qt::AlignLeft);
  auto second = party(rightLabel, rightValue, Qt::AlignRight);
  const double height = std::max(doc.columnHeight(first, half), doc.columnHeight(second, half));
  doc.addBlock(height, [&doc, first = std::move(first), second = std::move(second), half](QPainter& painter,
                                                                                        const QRectF& box) {
    doc.drawColumn(painter, first, QRectF(box.left(), box.top(), half, box.height()));
    doc.drawColumn(painter, second, QRectF(box.left() + half, box.top(), half, box.height()));
  });
}

// A content width of 500 with fixed widths of 74 and 72 gives a first column of 354 and lefts of
// 0, 354 and 428. The fixed widths should add up to less than the content width: the first column
// stops at 0 while they are never shrunk.
PdfDocumentParts::TableColumns PdfDocumentParts::TableColumns::flexibleFirst(double contentWidth,
                                                                             const std::vector<double>& fixed) {
  TableColumns columns;
  double sum = 0;
  for (double w : fixed) sum += w;
  columns.widths.push_back(std::max(0.0, contentWidth - sum));
  columns.widths.insert(columns.widths.end(), fixed.begin(), fixed.end());
  double left = 0;
  for (double w : columns.widths) {
    columns.lefts.push_back(left);
    left += w;
  }
  return columns;
}

std::vector<PdfText> PdfDocumentParts::headerCell(const QString& word, Qt::Alignment align) {
  PdfText t = text(word, 7.5, true, align, grey61);
  t.letterSpacing = 0.8;
  return {t};
}

// The tallest cell decides. Cells pair with columns by index, so there must not be more cells than
// columns. A content height of 20 gives 31: the rule, two insets of 5 and the content.
double PdfDocumentParts::tableRowHeight(const PdfFlowDocument& doc, const TableColumns& columns,
                                        const std::vector<std::vector<PdfText>>& cells) {
  double content = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    content = std::max(content, doc.columnHeight(cells[i], columns.widths[i] - 2 * kPdfPartsCellX));
  }
  return 1 + kPdfPartsCellY + content + kPdfPartsCellY;
}

// Expects a box as high as tableRowHeight returned for the same columns and cells; it does no
// measuring of its own.
void PdfDocumentParts::paintTableRow(const PdfFlowDocument& doc, QPainter& painter, const QRectF& box,
                                     const TableColumns& columns, const std::vector<std::vector<PdfText>>& cells,
                                     const QColor& rule) {
  fillRule(painter, box.left(), box.top(), box.width(), rule);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Takes the rule and both insets off again, so a box of 31 leaves the cell its 20.
    const QRectF cell(box.left() + columns.lefts[i] + kPdfPartsCellX, box.top() + 1 + kPdfPartsCellY,
                      columns.widths[i] - 2 * kPdfPartsCellX, box.height() - 1 - 2 * kPdfPartsCellY);
    doc.drawColumn(painter, cells[i], cell);
  }
}

void PdfDocumentParts::addTableRow(PdfFlowDocument& doc, const TableColumns& columns,
                                   std::vector<std::vector<PdfText>> cells, const QColor& rule) {
  // Must come before the move below, which empties the local cells.
  const double height = tableRowHeight(doc, columns, cells);
  doc.addBlock(height, [&doc, columns, cells = std::move(cells), rule](QPainter& painter, const QRectF& box) {
    paintTableRow(doc, painter, box, columns, cells, rule);
  });
}

void PdfDocumentParts::addTableEnd(PdfFlowDocument& doc) {
  doc.addBlock(1, [](QPainter& painter, const QRectF& box) {
    fillRule(painter, box.left(), box.top(), box.width(), ruleBd);
  });
}

void PdfDocumentParts::addTotals(PdfFlowDocument& doc, std::vector<TotalsRow> rows, double width) {
  // One helper builds the value for both measuring and painting, so size and weight cannot drift
  // apart between the two.
  auto valueText = [](const TotalsRow& row) {
    return text(row.value, row.strong ? 12 : 9, row.strong, Qt::AlignRight);
  };
  std::vector<double> heights;
  double height = 0;
  for (const TotalsRow& row : rows) {
    // A divider has a fixed height and its texts are ignored. A normal row with a label 11 tall
    // and a value 15 tall takes 19.
    const double h = row.divider ? kPdfPartsDividerHeight
                                 : 2 + std::max(doc.textHeight(text(row.label, 9), width),
                                                doc.textHeight(valueText(row), width)) + 2;
    heights.push_back(h);
    height += h;
  }
  doc.addBlock(height, [&doc, rows = std::move(rows), heights, width, valueText](QPainter& painter,
                                                                                const QRectF& box) {
    double y = box.top();
    const double left = box.right() - width;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const TotalsRow& row = rows[i];
      if (row.divider) {
        fillRule(painter, left, y + (kPdfPartsDividerHeight - 1) / 2, width, ruleBd);
      } else {
        const PdfText label = text(row.label, 9);
        const PdfText value = valueText(row);
        // The label gets what the value leaves, less 6: in a block 220 wide, a value of 80 leaves
        // 134.
        const double valueWidth = doc.textWidth(value);
        // A label beside a larger value sits on the value's last line.
        const double labelTop =
            y + 2 + (row.strong ? doc.textHeight(value, width) - doc.textHeight(label, width) : 0);
        doc.drawText(painter, label, QRectF(left, labelTop, width - valueWidth - 6, heights[i]));
        doc.drawText(painter, value, QRectF(left, y + 2, width, heights[i]));
      }
      // Advances by the height stored while measuring, so the rows fill the block exactly.
      y += heights[i];
    }
  });
}

// Empty notes still split into one empty paragraph, so the caption and a blank line would print;
// callers that want no section must not call this.
void PdfDocumentParts::addNotes(PdfFlowDocument& doc, const QString& notes) {
  const PdfText caption = PdfToolkit::caption(QStringLiteral("Notes"));
  const double captionHeight = doc.textHeight(caption, doc.contentWidth());
  const QStringList paragraphs = notes.split(u'\n');
  for (int i = 0; i < paragraphs.size(); ++i) {
    // An empty paragraph is measured as a space, which keeps blank lines visible in the print.
    const PdfText paragraph = text(paragraphs[i].isEmpty() ? QStringLiteral(" ") : paragraphs[i], 9);
    const double paragraphHeight = doc.textHeight(paragraph, doc.contentWidth());
    const bool first = i == 0;
    // Only the first block includes the caption and its gap, and its painter moves down by the
    // same amount before drawing the text.
    const double height = (first ? captionHeight + 3 : 0) + paragraphHeight;
    doc.addBlock(height, [&doc, caption, paragraph, first, captionHeight](QPainter& painter, const QRectF& box) {
      double y = box.top();
      if (first) {
        doc.drawText(painter, caption, QRectF(box.left(), y, box.width(), captionHeight));
        y += captionHeight + 3;
      }
      doc.drawText(painter, paragraph, QRectF(box.left(), y, box.width(), box.bottom() - y));
    });
  }
}

void PdfDocumentParts::addSignatures(PdfFlowDocument& doc, const QStringList& labels) {
  // Nothing to draw, and both the division by the label count and first() below need at least one
  // label.
  if (labels.isEmpty()) return;
  constexpr double gap = 40;
  // One gap fewer than there are labels: two labels in a width of 500 get 230 each, starting at 0
  // and 270, while a single label takes the full width.
  const double column = (doc.contentWidth() - (labels.size() - 1) * gap) / labels.size();
  // Measured on the first label alone, so the labels should wrap to the same number of lines at
  // this column width.
  const double height = 0.8 + 3 + doc.textHeight(text(labels.first(), 8), column);
  doc.addBlock(height, [&doc, labels, column](QPainter& painter, const QRectF& box) {
    for (int i = 0; i < labels.size(); ++i) {
      const double left = box.left() + i * (column + gap);
      fillRule(painter, left, box.top(), column, signatureGrey, 0.8);
      doc.drawText(painter, text(labels[i], 8), QRectF(left, box.top() + 3.8, column, box.height()));
    }
  });
}

void PdfDocumentParts::setPageFooter(PdfFlowDocument& doc, const QString& left) {
  const PdfText leftText = text(left, 8, false, Qt::AlignLeft, grey61);
  // Measured on a sample: the left text may be empty.
  const double line = doc.textHeight(text(QStringLiteral("Page 1 of 1"), 8), doc.contentWidth());
  doc.setFooter(12 + line, [&doc, leftText, line](QPainter& painter, const QRectF& box, int page, int count) {
    // A copy of the left text, so the page number shares its size and colour even when that text
    // is empty.
    PdfText pageText = leftText;
    pageText.text = QStringLiteral("Page %1 of %2").arg(page).arg(count);
    pageText.align = Qt::AlignRight;
    const double pageWidth = doc.textWidth(pageText);
    const double top = box.top() + 12;
    // Leaves at least 12 between the two texts; the page number is measured for the page being
    // drawn, since "Page 10 of 12" needs more room than "Page 1 of 2".
    doc.drawText(painter, leftText, QRectF(box.left(), top, box.width() - pageWidth - 12, line));
    doc.drawText(painter, pageText, QRectF(box.left(), top, box.width(), line));
  });
}

}  // namespace tavoro
