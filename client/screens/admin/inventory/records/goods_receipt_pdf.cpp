/*
 * Lays out a goods receipt as a PDF by filling one PdfFlowDocument from top to bottom and
 * returning its saved bytes. buildGoodsReceiptPdf drives the order and the gaps, while the local
 * helpers each add one block to the document they are given. Session data enters only through
 * GoodsReceiptPrintContext, and its cost right decides in the table and in the totals alike which
 * figures are printed.
 */
#include "screens/admin/inventory/records/goods_receipt_pdf.h"

#include "locator.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/printing/pdf_document_parts.h"
#include "shared/printing/pdf_flow_document.h"
#include "shared/states/auth_state.h"

namespace tavoro {

namespace {

using GrnParts = PdfDocumentParts;

// Turns an absent text and one of blanks alone into the same empty string, so the callers need
// just one isEmpty test.
QString grnTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

void addGrnHeader(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt,
                  const GoodsReceiptPrintContext& context) {
  std::vector<PdfText> left{
      GrnParts::text(QStringLiteral("RESTOCK RECEIPT"), 18, true),
      GrnParts::text(grnTrimmed(receipt.code), 11, true),
      GrnParts::text(context.storeName, 10, true),
      GrnParts::text(context.storeAddress, 8.5, false, Qt::AlignLeft, GrnParts::grey61),
  };
  std::vector<PdfText> right;
  if (receipt.receivedAt) {
    right.push_back(PdfToolkit::metaLine(QStringLiteral("Received"),
                                         FormatHelper::dateTimeDetail(receipt.receivedAt)));
  }
  // A blank reference code counts as none, so no "Reference" label is printed without a value.
  const QString reference = grnTrimmed(receipt.referenceCode);
  if (!reference.isEmpty()) right.push_back(PdfToolkit::metaLine(QStringLiteral("Reference"), reference));
  GrnParts::addHeader(doc, std::move(left), std::move(right));
}

void addGrnItemsTable(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt, bool cost) {
  // Widths of the columns after Item, one entry fewer than there are header cells: 74 for Received
  // and, with cost, 72 and 78 more, 224 together. Item takes the flexible first place. A new
  // column needs a width here, a header cell and a cell in each row.
  std::vector<double> fixed{74};
  if (cost) fixed.insert(fixed.end(), {72, 78});
  const auto columns = GrnParts::TableColumns::flexibleFirst(doc.contentWidth(), fixed);
  std::vector<std::vector<PdfText>> header{GrnParts::headerCell(QStringLiteral("Item"), Qt::AlignLeft),
                                           GrnParts::headerCell(QStringLiteral("Received"), Qt::AlignRight)};
  if (cost) {
    header.push_back(GrnParts::headerCell(QStringLiteral("Unit Cost"), Qt::AlignRight));
    header.push_back(GrnParts::headerCell(QStringLiteral("Amount"), Qt::AlignRight));
  }
  GrnParts::addTableRow(doc, columns, std::move(header), GrnParts::ruleBd);

  for (const GoodsReceiptLineItem& line : receipt.items) {
    const InventoryVariantRef& v = line.variant;
    std::vector<PdfText> item{GrnParts::text(catalogDisplayName(v.brandName, v.productName, v.name,
                                                             QStringLiteral("Product")),
                                          9)};
    // The grey line under the name joins what is known: SKU "A1" with batch "7" gives "A1  ·
    // Batch 7", a batch alone gives "Batch 7", and with neither the line is not added.
    QStringList sub;
    const QString sku = grnTrimmed(v.sku);
    if (!sku.isEmpty()) sub << sku;
    const QString batch = grnTrimmed(line.batchId);
    if (!batch.isEmpty()) sub << QStringLiteral("Batch ") + batch;
    if (!sub.isEmpty()) {
      PdfText subLine = GrnParts::text(sub.join(QStringLiteral("  \u00B7  ")), 7.5, false, Qt::AlignLeft, GrnParts::grey61);
      subLine.topGap = 1;
      item.push_back(subLine);
    }
    // Quantity 5 with the unit "pcs" reads "5 pcs", and without a unit just "5".
    QString received = QString::number(line.quantity);
    const QString unit = grnTrimmed(line.unitLabel);
    if (!unit.isEmpty()) received += u' ' + unit;
    std::vector<std::vector<PdfText>> cells{item, {GrnParts::text(received, 9, false, Qt::AlignRight)}};
    if (cost) {
      // A line without a unit cost is printed with a cost of 0. Otherwise the amount is worked out
      // here: 3 units at 12.50 give 37.50.
      const double unitCost = line.unitCost.value_or(0);
      cells.push_back({GrnParts::text(PdfToolkit::money(unitCost), 9, false, Qt::AlignRight)});
      cells.push_back({GrnParts::text(PdfToolkit::money(double(line.quantity) * unitCost), 9, false, Qt::AlignRight)});
    }
    GrnParts::addTableRow(doc, columns, std::move(cells), GrnParts::ruleE0);
  }
  GrnParts::addTableEnd(doc);
}

void addGrnTotals(PdfFlowDocument& doc, const GoodsReceiptDetail& receipt, bool cost) {
  // Items counts the lines, not the units: lines of 5 and 3 pieces make 2 items. Total Quantity is
  // the receipt's own figure and is not added up from the lines here.
  std::vector<GrnParts::TotalsRow> rows{{QStringLiteral("Items"), QString::number(receipt.items.size())},
                                     {QStringLiteral("Total Quantity"), QString::number(receipt.totalQuantity)}};
  if (cost) {
    rows.push_back({QStringLiteral("Subtotal"), PdfToolkit::money(receipt.displaySubTotal())});
    // The minus sign is put in front of the formatted amount, so the stored discount is expected
    // to be positive. A discount that is absent, zero or negative gets no row.
    const double discount = receipt.discountAmount.value_or(0);
    if (discount > 0) rows.push_back({QStringLiteral("Discount"), u'-' + PdfToolkit::money(discount)});
    rows.push_back({{}, {}, false, true});
    rows.push_back({QStringLiteral("Total"), PdfToolkit::money(receipt.displayTotal()), true});
  }
  GrnParts::addTotals(doc, std::move(rows));
}

}  // namespace

GoodsReceiptPrintContext GoodsReceiptPrintContext::signedIn() {
  GoodsReceiptPrintContext context;
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    // With no store selected both store texts stay empty, and the cost right is still read from
    // the role below.
    if (const auto& store = auth->selectedStore()) {
      context.storeName = grnTrimmed(store->name);
      context.storeAddress = grnTrimmed(store->address);
    }
    context.canViewCost = RoleHelper::canViewStockCost(auth->roleName().value_or(QString()));
  }
  return context;
}

QString goodsReceiptPrintTitle(const GoodsReceiptDetail& receipt) {
  const QString code = grnTrimmed(receipt.code);
  return code.isEmpty() ? QStringLiteral("Restock Receipt") : code;
}

// Receipt and context are taken by value because the function suspends while the theme loads: the
// coroutine keeps its own copies, whatever the caller does with its objects meanwhile.
QCoro::Task<QByteArray> buildGoodsReceiptPdf(GoodsReceiptDetail receipt, GoodsReceiptPrintContext context) {
  const QString title = goodsReceiptPrintTitle(receipt);
  PdfDocumentTheme theme = co_await pdfDocumentTheme();
  PdfFlowDocument doc(std::move(theme), title, QPageSize(QPageSize::A4), QMarginsF(36, 40, 36, 40));
  const bool cost = context.canViewCost;

  // The blocks are added in reading order, each followed by its gap, so moving a call moves the
  // block on the paper.
  addGrnHeader(doc, receipt, context);
  doc.addSpace(18);
  GrnParts::addParties(doc, QStringLiteral("Supplier"), grnTrimmed(receipt.supplierName),
                    QStringLiteral("Received by"), receipt.receivedBy.fullName());
  doc.addSpace(20);
  addGrnItemsTable(doc, receipt, cost);
  doc.addSpace(14);
  addGrnTotals(doc, receipt, cost);
  const QString notes = grnTrimmed(receipt.notes);
  if (!notes.isEmpty()) {
    doc.addSpace(20);
    GrnParts::addNotes(doc, notes);
  }
  doc.addSpace(36);
  GrnParts::addSignatures(doc, {QStringLiteral("Received by"), QStringLiteral("Checked by"),
                              QStringLiteral("Delivered by")});
  // The footer has to be set before save produces the bytes.
  GrnParts::setPageFooter(doc, title);
  co_return doc.save();
}

}  // namespace tavoro
