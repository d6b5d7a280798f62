/*
 * Builds the PDF of a goods receipt and passes it to the platform's printing over a method
 * channel, as a chain of coroutines. show awaits the bytes from _build, then the reply in
 * _printWithDialog. A failure in either is thrown and ends in show's catch, which logs it, so
 * nothing from those two steps reaches the caller.
 */
#include "widgets/shared/inventory/goods_receipt_print.h"

#include <QCborMap>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "app/helpers/debug.h"
#include "app/helpers/error_text.h"
#include "app/platform/app_messenger.h"
#include "shared/printing/goods_receipt_pdf.h"
#include "tavoro/engine/method_channel.h"
#include "widgets/shared/toaster.h"

namespace tavoro {

QString GoodsReceiptPrint::_title(const GoodsReceiptDetail& receipt) { return goodsReceiptPrintTitle(receipt); }

QCoro::Task<QByteArray> GoodsReceiptPrint::_build(GoodsReceiptDetail receipt) {
  co_return co_await buildGoodsReceiptPdf(std::move(receipt), GoodsReceiptPrintContext::signedIn());
}

QCoro::Task<bool> GoodsReceiptPrint::_printWithDialog(QByteArray bytes, QString jobName) {
  engine::BinaryMessenger* messenger = AppMessenger::get();
  if (!messenger) throw std::runtime_error("No printing channel");
  // Shared because both this coroutine and the reply callback need it; the callback's copy keeps
  // the promise alive until the reply arrives.
  auto promise = std::make_shared<QPromise<engine::MethodResult>>();
  QFuture<engine::MethodResult> future = promise->future();
  promise->start();
  QCborMap args;
  args.insert(QStringLiteral("bytes"), bytes);
  args.insert(QStringLiteral("name"), jobName);
  engine::MethodChannel(*messenger, QStringLiteral("tavoro/printing"))
      .invokeMethod(QStringLiteral("printPdf"), args, [promise](const engine::MethodResult& result) {
        promise->addResult(result);
        promise->finish();
      });
  const engine::MethodResult result = co_await future;
  if (!result.isSuccess()) {
    // The error code stands in when the platform sends no message, so the log is not left without
    // a reason.
    throw std::runtime_error(
        (result.errorMessage().isEmpty() ? result.errorCode() : result.errorMessage()).toStdString());
  }
  co_return result.value().toBool();
}

QCoro::Task<void> GoodsReceiptPrint::show(QPointer<QWidget> view, GoodsReceiptDetail receipt) {
  // Read first, because the receipt is moved into _build below.
  const QString title = _title(receipt);
  try {
    const QByteArray bytes = co_await _build(std::move(receipt));
    // The one call to the system's printing; the printing client replaces it when it lands.
    (void)co_await _printWithDialog(bytes, title);
  } catch (...) {
    Debug::dLog(QStringLiteral("Goods receipt print failed: ") + errorText(std::current_exception()));
    // The widget may be destroyed during the awaits; the QPointer is then null and the failure is
    // only logged.
    if (view) Toaster::error(QStringLiteral("Could not open the print sheet."));
  }
}

}  // namespace tavoro
