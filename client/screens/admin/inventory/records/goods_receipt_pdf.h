#pragma once
// The goods receipt ("Restock Receipt") as an A4 PDF: header, parties, the items table (its header
// row once, at its start), totals, notes and three signature lines, flowing onto as many pages as
// it needs, each with a "Page k of n" footer. Cost figures only for users who may see stock cost.
#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"

namespace tavoro {

// What the print takes from the session besides the receipt.
struct GoodsReceiptPrintContext {
  QString storeName;     // trimmed; empty leaves the line out
  QString storeAddress;  // trimmed; empty leaves the line out
  bool canViewCost = true;

  // The selected store's name and address and the signed-in role's right to see stock cost.
  static GoodsReceiptPrintContext signedIn();
};

// The receipt's code, else "Restock Receipt": the document title, the footer text and the job name.
QString goodsReceiptPrintTitle(const GoodsReceiptDetail& receipt);

// The finished PDF. Throws when the PDF theme failed to load or the writer fails.
QCoro::Task<QByteArray> buildGoodsReceiptPdf(GoodsReceiptDetail receipt, GoodsReceiptPrintContext context);

}  // namespace tavoro
