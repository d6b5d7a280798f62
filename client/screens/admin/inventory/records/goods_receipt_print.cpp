/*
 * Runs a print in two awaited steps, building the PDF and then handing it to the system dialog,
 * inside one try block that logs and toasts whatever either step throws.
 */
#include "screens/admin/inventory/records/goods_receipt_print.h"

#include <QPageSize>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/platform/printing_client.h"
#include "screens/admin/inventory/records/goods_receipt_pdf.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

QString GoodsReceiptPrint::_title(const GoodsReceiptDetail& receipt) { return goodsReceiptPrintTitle(receipt); }

QCoro::Task<QByteArray> GoodsReceiptPrint::_build(GoodsReceiptDetail receipt) {
  co_return co_await buildGoodsReceiptPdf(std::move(receipt), GoodsReceiptPrintContext::signedIn());
}

QCoro::Task<bool> GoodsReceiptPrint::_printWithDialog(QByteArray bytes, QString jobName) {
  // A4 portrait with the PDF's own margins (36 pt left and right, 40 pt top and bottom).
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
  // The page format is in points, the unit asked of QPageSize above. Its 36 and 40 must match the
  // margins buildGoodsReceiptPdf lays the pages out with.
  const PdfPageFormat format{a4.width(), a4.height(), 36, 40};
  co_return co_await PrintingClient::current().layoutPdf(std::move(jobName), format, std::move(bytes));
}

QCoro::Task<void> GoodsReceiptPrint::show(QPointer<QWidget> view, GoodsReceiptDetail receipt) {
  // Read first, because the receipt is moved into _build below and its code can no longer be
  // relied on afterwards.
  const QString title = _title(receipt);
  try {
    const QByteArray bytes = co_await _build(std::move(receipt));
    (void)co_await _printWithDialog(bytes, title);
  } catch (...) {
    Debug::dLog(QStringLiteral("Goods receipt print failed: ") + errorText(std::current_exception()));
    // The view can be destroyed during either wait, which leaves the QPointer null.
    if (view) Toaster::error(QStringLiteral("Could not open the print sheet."));
  }
}

}  // namespace tavoro
