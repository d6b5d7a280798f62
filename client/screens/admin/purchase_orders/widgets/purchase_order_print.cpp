/*
 * Lays a purchase order out as a PDF and passes the bytes to the print dialog. Control starts in
 * show, which awaits _build and then the printing client, with one catch around both. _build loads
 * the theme, creates the flow document and lets the section helpers append to it one after
 * another, so their call order is the order on paper. The helpers share no state but the document
 * passed by reference, and the order is taken by value because it must outlive the suspensions.
 */
#include "screens/admin/purchase_orders/widgets/purchase_order_print.h"

#include <QPageSize>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/platform/printing_client.h"
#include "locator.h"
#include "shared/helpers/format_helper.h"
#include "shared/printing/pdf_document_parts.h"
#include "shared/printing/pdf_document_theme.h"
#include "shared/printing/pdf_flow_document.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

namespace {

using PoPdf = PdfDocumentParts;

// These margins shape the PDF's own pages. The dialog margin below is separate: it goes only into
// the page format given to the printing client, so changing one does not move the other.
constexpr double kPoPdfMarginX = 36;
constexpr double kPoPdfMarginY = 40;
constexpr double kPoDialogMargin = 2 * 72 / 2.54;  // 2 cm in points

// Gives an empty string for an absent text as well as a blank one, so the store lines and the
// notes need no separate null case.
QString poPdfTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

// Trims before testing, so a reference of spaces falls back to the generic title too.
QString PurchaseOrderPrint::_title(const PurchaseOrder& order) {
  const QString reference = order.reference.trimmed();
  return reference.isEmpty() ? QStringLiteral("Purchase Order") : reference;
}

// Sizes are in points, as the margins are: A4 is 595 by 842, and the 2 cm margin comes to about
// 56.7.
PdfPageFormat PurchaseOrderPrint::_pageFormat() {
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
  return PdfPageFormat{a4.width(), a4.height(), kPoDialogMargin, kPoDialogMargin};
}

QString PurchaseOrderPrint::_money(double amount) { return PdfToolkit::money(amount); }

// The dates are tested before they are added, but the reference and the store texts are passed on
// even when empty, so addHeader must accept empty texts.
void PurchaseOrderPrint::_header(PdfFlowDocument& doc, const PurchaseOrder& order, const QString& storeName,
                                 const QString& storeAddress) {
  std::vector<PdfText> left{
      PoPdf::text(QStringLiteral("PURCHASE ORDER"), 18, true),
      PoPdf::text(order.reference.trimmed(), 11, true),
      PoPdf::text(storeName, 10, true),
      PoPdf::text(storeAddress, 8.5, false, Qt::AlignLeft, PoPdf::grey61),
  };
  // The status line is unconditional, so the right side has at least one line even for an order
  // without dates.
  std::vector<PdfText> right{PdfToolkit::metaLine(QStringLiteral("Status"), order.status)};
  if (order.orderedAt) {
    right.push_back(PdfToolkit::metaLine(QStringLiteral("Ordered"), FormatHelper::dateMedium(order.orderedAt)));
  }
  if (order.expectedDeliveryAt) {
    right.push_back(
        PdfToolkit::metaLine(QStringLiteral("Expected"), FormatHelper::dateMedium(order.expectedDeliveryAt)));
  }
  PoPdf::addHeader(doc, std::move(left), std::move(right));
}

void PurchaseOrderPrint::_parties(PdfFlowDocument& doc, const PurchaseOrder& order) {
  PoPdf::addParties(doc, QStringLiteral("Supplier"), order.supplierName(), QStringLiteral("Created by"),
                    order.createdBy ? order.createdBy->fullName() : QString());
}

void PurchaseOrderPrint::_itemsTable(PdfFlowDocument& doc, const PurchaseOrder& order) {
  // Four widths serve five cells: the item column has no fixed width, and the others take 56 + 60
  // + 72 + 78 = 266 points. The same columns object is used for the heading and the lines, which
  // keeps them aligned.
  const auto columns = PoPdf::TableColumns::flexibleFirst(doc.contentWidth(), {56, 60, 72, 78});
  PoPdf::addTableRow(doc, columns,
                     {PoPdf::headerCell(QStringLiteral("Item"), Qt::AlignLeft),
                      PoPdf::headerCell(QStringLiteral("Ordered"), Qt::AlignRight),
                      PoPdf::headerCell(QStringLiteral("Received"), Qt::AlignRight),
                      PoPdf::headerCell(QStringLiteral("Unit Cost"), Qt::AlignRight),
                      PoPdf::headerCell(QStringLiteral("Amount"), Qt::AlignRight)},
                     PoPdf::ruleBd);
  for (const PurchaseOrderItem& line : order.items) {
    // A cell is a list of texts, so the sku goes under the name inside the first cell and not into
    // a column of its own.
    std::vector<PdfText> item{PoPdf::text(line.displayName(), 9)};
    const QString sku = line.sku.trimmed();
    if (!sku.isEmpty()) {
      PdfText skuText = PoPdf::text(sku, 7.5, false, Qt::AlignLeft, PoPdf::grey61);
      skuText.topGap = 1;
      item.push_back(skuText);
    }
    // Wraps one right-aligned text as a whole cell, matching the alignment of the number headings.
    auto figure = [](const QString& value) {
      return std::vector<PdfText>{PoPdf::text(value, 9, false, Qt::AlignRight)};
    };
    PoPdf::addTableRow(doc, columns,
                       {item, figure(QString::number(line.orderedQuantity)),
                        figure(QString::number(line.receivedQuantity)), figure(_money(line.costPrice)),
                        figure(_money(line.total))},
                       PoPdf::ruleE0);
  }
  PoPdf::addTableEnd(doc);
}

// The row between Subtotal and Total has no label or value and carries only its last flag; Total
// alone sets the flag before that.
void PurchaseOrderPrint::_totals(PdfFlowDocument& doc, const PurchaseOrder& order) {
  // The count of the lines printed, not the server's item count.
  PoPdf::addTotals(doc, {{QStringLiteral("Items"), QString::number(order.items.size())},
                         {QStringLiteral("Received"), QStringLiteral("%1 of %2")
                                                          .arg(order.totalReceivedQuantity())
                                                          .arg(order.totalOrderedQuantity())},
                         {QStringLiteral("Subtotal"), _money(order.subtotal)},
                         {{}, {}, false, true},
                         {QStringLiteral("Total"), _money(order.total), true}});
}

void PurchaseOrderPrint::_signatures(PdfFlowDocument& doc) {
  PoPdf::addSignatures(doc, {QStringLiteral("Prepared by"), QStringLiteral("Approved by"),
                             QStringLiteral("Received by")});
}

// Takes its own copy of the order, since a reference could dangle once the coroutine suspends for
// the theme.
QCoro::Task<QByteArray> PurchaseOrderPrint::_build(PurchaseOrder order) {
  // The store is copied into local strings before the first co_await, so switching stores while
  // the theme loads does not change this document.
  QString storeName;
  QString storeAddress;
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    if (const auto& store = auth->selectedStore()) {
      storeName = poPdfTrimmed(store->name);
      storeAddress = poPdfTrimmed(store->address);
    }
  }
  PdfDocumentTheme theme = co_await pdfDocumentTheme();
  PdfFlowDocument doc(std::move(theme), _title(order), QPageSize(QPageSize::A4),
                      QMarginsF(kPoPdfMarginX, kPoPdfMarginY, kPoPdfMarginX, kPoPdfMarginY));
  _header(doc, order, storeName, storeAddress);
  doc.addSpace(18);
  _parties(doc, order);
  doc.addSpace(20);
  _itemsTable(doc, order);
  doc.addSpace(14);
  _totals(doc, order);
  // The space is added together with the notes, so an order without notes leaves no extra gap
  // above the signatures.
  const QString notes = poPdfTrimmed(order.notes);
  if (!notes.isEmpty()) {
    doc.addSpace(20);
    PoPdf::addNotes(doc, notes);
  }
  doc.addSpace(36);
  _signatures(doc);
  // The footer must be set before save, which produces the bytes that are returned.
  PoPdf::setPageFooter(doc, order.reference.trimmed());
  co_return doc.save();
}

// The view is a QPointer because the widget may be destroyed while the PDF is built or the dialog
// is open; it is tested only after those waits.
QCoro::Task<void> PurchaseOrderPrint::show(QPointer<QWidget> view, PurchaseOrder order) {
  // Taken first, because the order is moved into _build below and can't be read afterwards.
  const QString jobName = _title(order);
  try {
    const QByteArray bytes = co_await _build(std::move(order));
    // Cancelling the dialog is no failure.
    (void)co_await PrintingClient::current().layoutPdf(jobName, _pageFormat(), bytes);
  } catch (...) {
    // The log is written even when the view has gone; only the toast depends on it.
    Debug::dLog(QStringLiteral("Purchase order print failed: ") + errorText(std::current_exception()));
    if (view) Toaster::error(QStringLiteral("Could not open the print sheet."));
  }
}

}  // namespace tavoro
