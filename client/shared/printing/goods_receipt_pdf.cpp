/*
 * Lays out a goods receipt as an A4 PDF, from header to signature lines, with a footer for the
 * pages. buildGoodsReceiptPdf waits for the theme, creates the flow document and lets the helpers
 * append blocks in reading order. A helper first measures its texts, then hands addBlock that
 * height and a painter that draws them in the box it is given, so both halves must use the same
 * widths, sizes and gaps. Painters that draw text hold the document by reference and must not
 * outlive it. The context's canViewCost decides whether cost columns and money totals are added at
 * all.
 */
#include "shared/printing/goods_receipt_pdf.h"

#include <QPainter>

#include <algorithm>
#include <memory>

#include "locator.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/printing/pdf_flow_document.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

const QColor kGrnGrey61(0x61, 0x61, 0x61);
const QColor kGrnRuleBd(0xBD, 0xBD, 0xBD);
const QColor kGrnRuleE0(0xE0, 0xE0, 0xE0);
const QColor kGrnSignature(0x75, 0x75, 0x75);
constexpr double kGrnCellX = 4;
constexpr double kGrnCellY = 5;

// An absent value and a blank one both come back empty, so callers need only one isEmpty test.
QString grnTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// Gap and letter spacing stay at PdfText's defaults; callers that need them set them on the
// result.
PdfText grnText(QString text, double size, bool bold = false, Qt::Alignment align = Qt::AlignLeft,
                QColor color = Qt::black) {
  PdfText t;
  t.text = std::move(text);
  t.size = size;
  t.bold = bold;
  t.align = align;
  t.color = color;
  return t;
}

// Filling a rectangle makes the line cover exactly top to top + height, so callers can count its
// thickness into their block heights.
void grnFillRule(QPainter& painter, double left, double top, double width, const QColor& color,
              double height = 1) {
  painter.fillRect(QRectF(left, top, width, height), color);
}

// The items table's columns: Item takes what the fixed ones leave.
struct GrnColumns {
  std::vector<double> widths;
  std::vector<double> lefts;
};

// With a content width of 500 and cost shown, the fixed columns take 224 and Item gets 276, giving
// lefts of 0, 276, 350 and 422. Without cost, Item gets 426 and Received starts there.
GrnColumns grnColumns(double contentWidth, bool cost) {
  GrnColumns columns;
  // Order matters: Received, then Unit Cost and Amount, the same order in which addGrnItemsTable
  // pushes its cells.
  std::vector<double> fixed{74};
  if (cost) fixed.insert(fixed.end(), {72, 78});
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

// One table row: each cell a column of texts; `rule` is the line along its top.
void addGrnTableRow(PdfFlowDocument& doc, const GrnColumns& columns,
                    std::vector<std::vector<PdfText>> cells, QColor rule) {
  // Cells are matched to columns by index, so a row may have fewer cells than there are columns
  // but not more.
  double content = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Texts wrap at the width left inside the side insets; the painter below uses that same width,
    // otherwise lines could break differently from what was measured.
    content = std::max(content, doc.columnHeight(cells[i], columns.widths[i] - 2 * kGrnCellX));
  }
  // Rule, top inset, tallest cell, bottom inset: a content height of 12 makes a row of 23. The
  // painter takes the same 11 off again to get the cell's height.
  const double height = 1 + kGrnCellY + content + kGrnCellY;
  // The cells are moved into the painter only here, after the height has been read from them.
  doc.addBlock(height, [&doc, columns, cells = std::move(cells), rule](QPainter& painter, const QRectF& box) {
    grnFillRule(painter, box.left(), box.top(), box.width(), rule);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const QRectF cell(box.left() + columns.lefts[i] + kGrnCellX, box.top() + 1 + kGrnCellY,
                        columns.widths[i] - 2 * kGrnCellX, box.height() - 1 - 2 * kGrnCellY);
      doc.drawColumn(painter, cells[i], cell);
    }
  });
}

// The right column is measured first because the left one gets the remainder. With a content width
// of 500 and a widest right line of 130, the left gets 358; a right line of 300 is capped at 250
// and leaves 238.
void addGrnHeader(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt,
                  const GoodsReceiptPrintContext& context) {
  const std::vector<PdfText> left{
      grnText(QStringLiteral("RESTOCK RECEIPT"), 18, true),
      grnText(grnTrimmed(receipt.code), 11, true),
      grnText(context.storeName, 10, true),
      grnText(context.storeAddress, 8.5, false, Qt::AlignLeft, kGrnGrey61),
  };
  // Stays empty when there is neither a receipt time nor a reference. The right width is then 0,
  // no gap is taken off and the left column gets the full width.
  std::vector<PdfText> right;
  if (receipt.receivedAt) {
    right.push_back(PdfToolkit::metaLine(QStringLiteral("Received"),
                                         FormatHelper::dateTimeDetail(receipt.receivedAt)));
  }
  const QString reference = grnTrimmed(receipt.referenceCode);
  if (!reference.isEmpty()) right.push_back(PdfToolkit::metaLine(QStringLiteral("Reference"), reference));
  double rightWidth = 0;
  // By reference, because the alignment has to stick to the lines that the painter copies further
  // down.
  for (PdfText& line : right) {
    line.align = Qt::AlignRight;
    rightWidth = std::max(rightWidth, doc.textWidth(line));
  }
  rightWidth = std::min(rightWidth, doc.contentWidth() / 2);
  const double leftWidth = doc.contentWidth() - rightWidth - (rightWidth > 0 ? 12 : 0);
  const double height = std::max(doc.columnHeight(left, leftWidth), doc.columnHeight(right, rightWidth));
  doc.addBlock(height, [&doc, left, right, leftWidth, rightWidth](QPainter& painter, const QRectF& box) {
    doc.drawColumn(painter, left, QRectF(box.left(), box.top(), leftWidth, box.height()));
    doc.drawColumn(painter, right,
                   QRectF(box.right() - rightWidth, box.top(), rightWidth, box.height()));
  });
}

// A missing name may arrive as blank text or as a lone em dash; both print as a plain "-", so the
// caption never stands over an empty space.
std::vector<PdfText> grnPartyBlock(const QString& label, const QString& value, Qt::Alignment align) {
  PdfText caption = PdfToolkit::caption(label);
  caption.align = align;
  const QString shown = value.trimmed().isEmpty() || value.trimmed() == QStringLiteral("\u2014")
                            ? QStringLiteral("-")
                            : value.trimmed();
  PdfText text = grnText(shown, 10, true, align);
  text.topGap = 2;
  return {caption, text};
}

void addGrnParties(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt) {
  const double half = doc.contentWidth() / 2;
  const auto supplier = grnPartyBlock(QStringLiteral("Supplier"), grnTrimmed(receipt.supplierName),
                                      Qt::AlignLeft);
  const auto receiver = grnPartyBlock(QStringLiteral("Received by"), receipt.receivedBy.fullName(),
                                      Qt::AlignRight);
  // The taller party sets the block height, so a long name that wraps on one side still fits.
  const double height = std::max(doc.columnHeight(supplier, half), doc.columnHeight(receiver, half));
  doc.addBlock(height, [&doc, supplier, receiver, half](QPainter& painter, const QRectF& box) {
    doc.drawColumn(painter, supplier, QRectF(box.left(), box.top(), half, box.height()));
    doc.drawColumn(painter, receiver, QRectF(box.left() + half, box.top(), half, box.height()));
  });
}

void addGrnItemsTable(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt, bool cost) {
  // Columns are computed once and shared by the header and the item rows. The cost flag used here
  // must be the one that decides the extra cells below, or cells and columns would no longer
  // match.
  const GrnColumns columns = grnColumns(doc.contentWidth(), cost);
  auto headerCell = [](const QString& text, Qt::Alignment align) {
    PdfText t = grnText(text, 7.5, true, align, kGrnGrey61);
    t.letterSpacing = 0.8;
    return std::vector<PdfText>{t};
  };
  std::vector<std::vector<PdfText>> header{headerCell(QStringLiteral("Item"), Qt::AlignLeft),
                                           headerCell(QStringLiteral("Received"), Qt::AlignRight)};
  if (cost) {
    header.push_back(headerCell(QStringLiteral("Unit Cost"), Qt::AlignRight));
    header.push_back(headerCell(QStringLiteral("Amount"), Qt::AlignRight));
  }
  addGrnTableRow(doc, columns, std::move(header), kGrnRuleBd);

  // A receipt without items still prints the header row and the closing rule.
  for (const GoodsReceiptLineItem& line : receipt.items) {
    const InventoryVariantRef& v = line.variant;
    std::vector<PdfText> item{grnText(catalogDisplayName(v.brandName, v.productName, v.name,
                                                         QStringLiteral("Product")),
                                      9)};
    // SKU and batch share one small grey line below the name. Only the parts present are joined,
    // so the separator never dangles, and with neither the row has no second line.
    QStringList sub;
    const QString sku = grnTrimmed(v.sku);
    if (!sku.isEmpty()) sub << sku;
    const QString batch = grnTrimmed(line.batchId);
    if (!batch.isEmpty()) sub << QStringLiteral("Batch ") + batch;
    if (!sub.isEmpty()) {
      PdfText subLine = grnText(sub.join(QStringLiteral("  \u00B7  ")), 7.5, false, Qt::AlignLeft, kGrnGrey61);
      subLine.topGap = 1;
      item.push_back(subLine);
    }
    // A quantity of 5 with the unit "box" prints "5 box"; without a unit, just "5".
    QString received = QString::number(line.quantity);
    const QString unit = grnTrimmed(line.unitLabel);
    if (!unit.isEmpty()) received += u' ' + unit;
    std::vector<std::vector<PdfText>> cells{item, {grnText(received, 9, false, Qt::AlignRight)}};
    if (cost) {
      // A missing unit cost counts as 0, so both money cells are still filled. The quantity is
      // converted before multiplying, which keeps the product in floating point: 3 at 2.5 gives
      // 7.5.
      const double unitCost = line.unitCost.value_or(0);
      cells.push_back({grnText(PdfToolkit::money(unitCost), 9, false, Qt::AlignRight)});
      cells.push_back({grnText(PdfToolkit::money(double(line.quantity) * unitCost), 9, false, Qt::AlignRight)});
    }
    addGrnTableRow(doc, columns, std::move(cells), kGrnRuleE0);
  }
  // Rows draw their rule along the top only, so the last one needs this extra block to be closed
  // off.
  doc.addBlock(1, [](QPainter& painter, const QRectF& box) {
    grnFillRule(painter, box.left(), box.top(), box.width(), kGrnRuleBd);
  });
}

// Items counts the receipt's lines, while the quantity, subtotal and total come from the receipt
// itself rather than being added up from the lines here.
void addGrnTotals(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt, bool cost) {
  struct Row {
    QString label;
    QString value;
    bool strong = false;
    bool divider = false;
  };
  std::vector<Row> rows{{QStringLiteral("Items"), QString::number(receipt.items.size())},
                        {QStringLiteral("Total Quantity"), QString::number(receipt.totalQuantity)}};
  if (cost) {
    rows.push_back({QStringLiteral("Subtotal"), PdfToolkit::money(receipt.displaySubTotal())});
    const double discount = receipt.discountAmount.value_or(0);
    // Shown only when above zero; the stored discount is positive and gets its minus sign here.
    if (discount > 0) rows.push_back({QStringLiteral("Discount"), u'-' + PdfToolkit::money(discount)});
    // Label and value stay empty, since a divider row uses neither; the last flag selects its
    // fixed height and the rule.
    rows.push_back({{}, {}, false, true});
    rows.push_back({QStringLiteral("Total"), PdfToolkit::money(receipt.displayTotal()), true});
  }
  // Being constexpr, these two are read inside the painter without being captured; values computed
  // at run time would have to join the capture list.
  constexpr double width = 220;
  constexpr double dividerHeight = 10;
  std::vector<double> heights;
  double height = 0;
  for (const Row& row : rows) {
    // Measured with the sizes and weights used for painting. A label 11 tall beside a strong value
    // 15 tall gives 2 + 15 + 2 = 19.
    const double h = row.divider ? dividerHeight
                                 : 2 + std::max(doc.textHeight(grnText(row.label, 9), width),
                                                doc.textHeight(grnText(row.value, row.strong ? 12 : 9, row.strong), width)) + 2;
    heights.push_back(h);
    height += h;
  }
  doc.addBlock(height, [&doc, rows, heights](QPainter& painter, const QRectF& box) {
    double y = box.top();
    const double left = box.right() - width;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      if (row.divider) {
        // Centres the rule in its slot, with 4.5 free above and 4.5 below.
        grnFillRule(painter, left, y + (dividerHeight - 1) / 2, width, kGrnRuleBd);
      } else {
        const PdfText value = grnText(row.value, row.strong ? 12 : 9, row.strong, Qt::AlignRight);
        const double valueWidth = doc.textWidth(value);
        // Lowers the label so that it ends level with the larger value: at heights 11 and 15 it
        // starts 4 further down. Other rows use no shift.
        const double labelTop = y + 2 + (row.strong ? doc.textHeight(value, width) - doc.textHeight(grnText(row.label, 9), width) : 0);
        // The label stops 6 short of the value's own width: a value 60 wide leaves it 154 of the
        // 220.
        doc.drawText(painter, grnText(row.label, 9), QRectF(left, labelTop, width - valueWidth - 6, heights[i]));
        doc.drawText(painter, value, QRectF(left, y + 2, width, heights[i]));
      }
      y += heights[i];
    }
  });
}

void addGrnNotes(PdfFlowDocument& doc, const QString& notes) {
  const PdfText caption = PdfToolkit::caption(QStringLiteral("Notes"));
  const double captionHeight = doc.textHeight(caption, doc.contentWidth());
  // The split keeps empty entries, so blank lines between paragraphs survive. The caller passes
  // trimmed, non-empty text, so the first entry has content to stand under the caption.
  const QStringList paragraphs = notes.split(u'\n');
  // The caption stays with the first paragraph; each paragraph may move to the next page.
  for (int i = 0; i < paragraphs.size(); ++i) {
    // A single space gives an empty paragraph the height of a text line.
    const PdfText text = grnText(paragraphs[i].isEmpty() ? QStringLiteral(" ") : paragraphs[i], 9);
    const double textHeight = doc.textHeight(text, doc.contentWidth());
    const bool first = i == 0;
    const double height = (first ? captionHeight + 3 : 0) + textHeight;
    doc.addBlock(height, [&doc, caption, text, first, captionHeight](QPainter& painter, const QRectF& box) {
      double y = box.top();
      if (first) {
        doc.drawText(painter, caption, QRectF(box.left(), y, box.width(), captionHeight));
        // The same captionHeight + 3 that was added to the first block's height; the two must
        // change together.
        y += captionHeight + 3;
      }
      doc.drawText(painter, text, QRectF(box.left(), y, box.width(), box.bottom() - y));
    });
  }
}

// Three equal columns with two gaps: a content width of 500 gives columns of 140 starting at 0,
// 180 and 360.
void addGrnSignatures(PdfFlowDocument& doc) {
  const QStringList labels{QStringLiteral("Received by"), QStringLiteral("Checked by"),
                           QStringLiteral("Delivered by")};
  constexpr double gap = 40;
  const double column = (doc.contentWidth() - 2 * gap) / 3;
  const PdfText sample = grnText(labels.first(), 8);
  // The first label stands in for all three, which relies on them needing the same number of lines
  // at this width. 0.8 is the rule and 3 the gap; the painter's offset of 3.8 is their sum.
  const double height = 0.8 + 3 + doc.textHeight(sample, column);
  doc.addBlock(height, [&doc, labels, column](QPainter& painter, const QRectF& box) {
    for (int i = 0; i < labels.size(); ++i) {
      const double left = box.left() + i * (column + gap);
      grnFillRule(painter, left, box.top(), column, kGrnSignature, 0.8);
      doc.drawText(painter, grnText(labels[i], 8), QRectF(left, box.top() + 3.8, column, box.height()));
    }
  });
}

}  // namespace

// Without an AuthState the context is returned as constructed. With one but no selected store, the
// name and address stay unset while the cost right is still taken from the role; a missing role is
// looked up as an empty string.
GoodsReceiptPrintContext GoodsReceiptPrintContext::signedIn() {
  GoodsReceiptPrintContext context;
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    if (const auto& store = auth->selectedStore()) {
      context.storeName = grnTrimmed(store->name);
      context.storeAddress = grnTrimmed(store->address);
    }
    context.canViewCost = RoleHelper::canViewStockCost(auth->roleName().value_or(QString()));
  }
  return context;
}

// Never empty, which the footer relies on when it takes its line height from this text.
QString goodsReceiptPrintTitle(const GoodsReceiptDetail& receipt) {
  const QString code = grnTrimmed(receipt.code);
  return code.isEmpty() ? QStringLiteral("Restock Receipt") : code;
}

// Both parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the co_await suspends and the caller moves on.
QCoro::Task<QByteArray> buildGoodsReceiptPdf(GoodsReceiptDetail receipt, GoodsReceiptPrintContext context) {
  const QString title = goodsReceiptPrintTitle(receipt);
  PdfDocumentTheme theme = co_await pdfDocumentTheme();
  PdfFlowDocument doc(std::move(theme), title, QPageSize(QPageSize::A4), QMarginsF(36, 40, 36, 40));
  const bool cost = context.canViewCost;

  addGrnHeader(doc, receipt, context);
  doc.addSpace(18);
  addGrnParties(doc, receipt);
  doc.addSpace(20);
  addGrnItemsTable(doc, receipt, cost);
  doc.addSpace(14);
  addGrnTotals(doc, receipt, cost);
  // Notes made only of whitespace drop the whole section, including the space before it.
  const QString notes = grnTrimmed(receipt.notes);
  if (!notes.isEmpty()) {
    doc.addSpace(20);
    addGrnNotes(doc, notes);
  }
  doc.addSpace(36);
  addGrnSignatures(doc);

  const PdfText footerText = grnText(title, 8, false, Qt::AlignLeft, kGrnGrey61);
  const double footerLine = doc.textHeight(footerText, doc.contentWidth());
  // The 12 is the gap above the footer line; the painter starts that much below the top of its
  // box.
  doc.setFooter(12 + footerLine, [&doc, footerText, footerLine](QPainter& painter, const QRectF& box,
                                                                int page, int count) {
    // Copying the title's text keeps its size and colour. The page text is measured for the page
    // at hand, so the title gives way as the numbers grow longer.
    PdfText pageText = footerText;
    pageText.text = QStringLiteral("Page %1 of %2").arg(page).arg(count);
    pageText.align = Qt::AlignRight;
    const double pageWidth = doc.textWidth(pageText);
    const double top = box.top() + 12;
    doc.drawText(painter, footerText, QRectF(box.left(), top, box.width() - pageWidth - 12, footerLine));
    doc.drawText(painter, pageText, QRectF(box.left(), top, box.width(), footerLine));
  });
  // Runs after the blocks and the footer are in place, while doc, which the painters refer to, is
  // still alive in this frame.
  co_return doc.save();
}

}  // namespace tavoro
