#pragma once
// Prints a purchase order: builds its A4 PDF and hands it to the system's print dialog through
// the printing client (PrintingClient::current). Failures end in the toast "Could not open the
// print sheet." (when the calling view still exists) and never reach the caller.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/admin/purchase_orders/purchase_order_models.h"

namespace tavoro {

class PdfFlowDocument;
struct PdfPageFormat;

class PurchaseOrderPrint {
 public:
  PurchaseOrderPrint() = delete;

  // Completes when the print dialog has been dealt with (or the failure toasted).
  static QCoro::Task<void> show(QPointer<QWidget> view, PurchaseOrder order);
  // The finished PDF, with the selected store's name and address. Throws when the PDF theme
  // failed to load or the writer fails.
  static QCoro::Task<QByteArray> _build(PurchaseOrder order);

  // The trimmed reference, else "Purchase Order": the job name and the document's title.
  static QString _title(const PurchaseOrder& order);
  // What the print dialog is given: A4 portrait with 2 cm margins.
  static PdfPageFormat _pageFormat();
  // "₱ " and the amount with two decimals, no grouping, whatever the company currency.
  static QString _money(double amount);

 private:
  static void _header(PdfFlowDocument& doc, const PurchaseOrder& order, const QString& storeName,
                      const QString& storeAddress);
  static void _parties(PdfFlowDocument& doc, const PurchaseOrder& order);
  static void _itemsTable(PdfFlowDocument& doc, const PurchaseOrder& order);
  static void _totals(PdfFlowDocument& doc, const PurchaseOrder& order);
  static void _signatures(PdfFlowDocument& doc);
};

}  // namespace tavoro
