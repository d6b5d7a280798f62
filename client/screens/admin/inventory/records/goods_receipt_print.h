#pragma once
// Prints a goods receipt: builds its A4 PDF and hands it to the system's print dialog through the
// printing client (PrintingClient::current). Failures end in the toast "Could not open the print sheet." (when the calling
// view still exists) and never reach the caller.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "shared/models/inventory_models.h"
#include "shared/printing/pdf_flow_document.h"

namespace tavoro {

class GoodsReceiptPrint {
 public:
  GoodsReceiptPrint() = delete;

  // Completes when the print dialog has been dealt with (or the failure toasted).
  static QCoro::Task<void> show(QPointer<QWidget> view, GoodsReceiptDetail receipt);
  // The finished PDF for the signed-in user and the selected store.
  static QCoro::Task<QByteArray> _build(GoodsReceiptDetail receipt);
  // The code, else "Restock Receipt".
  static QString _title(const GoodsReceiptDetail& receipt);

  // The small PDF parts other prints share.
  static PdfText _caption(const QString& text) { return PdfToolkit::caption(text); }
  static PdfText _metaLine(const QString& label, const QString& value) { return PdfToolkit::metaLine(label, value); }
  static QString _money(double amount) { return PdfToolkit::money(amount); }

 private:
  // Hands the bytes to the system print dialog; true when printed, false when cancelled; throws on
  // a printing error.
  static QCoro::Task<bool> _printWithDialog(QByteArray bytes, QString jobName);
};

}  // namespace tavoro
