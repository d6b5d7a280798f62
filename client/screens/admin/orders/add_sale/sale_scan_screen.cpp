/*
 * Gives the capture screen its wording, its request and its two ways of opening for a sale
 * receipt; the capturing itself is left to `ScanCaptureScreen`. Both ways make the same widget and
 * differ in the `asDialog` flag, which has to fit the base function that shows it: true for
 * `showDialog`, false for `pushPage`.
 */
#include "screens/admin/orders/add_sale/sale_scan_screen.h"

#include "screens/admin/orders/add_sale/add_sale_api.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "shared/helpers/order_rules.h"

namespace tavoro {

ScanCaptureTexts SaleScanScreen::saleTexts() {
  // Read once per call, so the subtitle and the time-out text of one screen use the same word; a
  // screen made later reads it afresh.
  const QString word = orderRecordWord();
  ScanCaptureTexts t;
  t.objectName = QStringLiteral("sale_scan_screen");
  t.subtitle = QStringLiteral("Record a ") + word + QStringLiteral(" from a receipt");
  t.chooseTitle = QStringLiteral("Choose the receipt from your computer");
  t.notesExplanation = QStringLiteral(
      "Optional. Tell the reader what to pay attention to — \"prices include VAT\", \"skip the delivery line\".");
  t.scanningNotice = QStringLiteral("Reading the document and matching it to your inventory…");
  t.dropRefused = QStringLiteral("Drop a PNG, JPEG, or HEIC image of the receipt.");
  t.timedOut = QStringLiteral("The scan is taking longer than expected. Check your ") + word +
               QStringLiteral(" list in a moment, or try a clearer photo.");
  return t;
}

ScanCaptureRequest SaleScanScreen::saleRequest() { return ScanCaptureRequest::of<AddSaleApi, SaleScanReviewScreen>(); }

SaleScanScreen::SaleScanScreen(bool asDialog, QWidget* parent)
    : ScanCaptureScreen(asDialog, saleTexts(), saleRequest(), parent) {}

QCoro::Task<std::optional<ScannedDocument>> SaleScanScreen::showDialog(QWidget* context) {
  co_return co_await ScanCaptureScreen::showDialog(context, new SaleScanScreen(true));
}

QCoro::Task<bool> SaleScanScreen::pushPage(QWidget* context) {
  co_return co_await ScanCaptureScreen::pushPage(context, new SaleScanScreen(false));
}

}  // namespace tavoro
