#pragma once
// The one entry for printing a sales receipt: raw ESC/POS over TCP to a network thermal printer,
// or a PDF receipt handed to the system's printing, straight to a saved printer or through the
// print dialog. Also the settings page's sample print and the automatic print after a sale.
//
// Only static operations, no state: every print reads the settings (unless given), the fonts
// and the logo anew. Failures are StateErrors ("Bad state: " + message) or the REST client's
// ApiExceptions ("Exception: " + message); screens show `cleanedFailureText(failureTextForm(e))`.
// The context is the calling screen; the PDF road prints nothing once it is gone.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/platform/printing_client.h"
#include "shared/models/order_models.h"
#include "shared/models/tenancy_models.h"
#include "shared/printing/receipt_escpos_printer.h"
#include "shared/receipt/receipt_pdf_builder.h"
#include "shared/receipt/receipt_settings_models.h"

namespace tavoro {

// The store's texts for a receipt, from the signed-in state.
struct ReceiptStoreInfo {
  std::optional<Company> company;
  QString storeName = QStringLiteral("Store");
  QString address;
  QString phone;
  std::optional<QString> logoUrl;
};

class ReceiptPrintService {
 public:
  // The store's settings; none when reading or decoding fails (the REST client may have toasted).
  static QCoro::Task<std::optional<ReceiptPrintSettings>> loadSettings(QPointer<QObject> context);

  // Prints the order with the given settings (read from the server when none), every copy one
  // after another; the first failing copy stops the rest and reaches the caller.
  static QCoro::Task<void> printOrder(QPointer<QObject> context, Order order,
                                      std::optional<ReceiptPrintSettings> settings = std::nullopt,
                                      bool silent = false);

  // After a sale: prints silently when the store prints and auto-prints. `setBusy` is told true
  // exactly while the print runs. Never fails: a failure shows "Auto-print failed: " + its text
  // form.
  static QCoro::Task<void> maybeAutoPrintOnSale(QPointer<QObject> context, Order order,
                                                std::function<void(bool)> setBusy);

  // The fixed sample receipt with the settings a settings page holds (one copy on the PDF road).
  static QCoro::Task<void> printSample(QPointer<QObject> context, ReceiptPrintSettings settings);

  // The parts below are public for the previews and the tests.
  static ReceiptStoreInfo _storeInfo();
  static PdfPageFormat _pdfPageFormat(const ReceiptPaperSizeOption& paper);
  // What the PDF shows for the order, `now` standing in for a missing creation time.
  static ReceiptPdfContent _orderPdfContent(const Order& order, const ReceiptPrintSettings& settings,
                                            const ReceiptStoreInfo& store, const QImage& logo,
                                            const QDateTime& now);
  static QCoro::Task<QByteArray> _buildOrderPdf(Order order, ReceiptPrintSettings settings);
  static QCoro::Task<QByteArray> _buildSamplePdf(ReceiptPrintSettings settings);
  // A plain GET (no token, no header of ours) within Timings::receiptLogoFetch; a null image for
  // anything but a 200 with a decodable picture.
  static QCoro::Task<QImage> _loadLogoImage(std::optional<QString> url);
  static Order _sampleOrder();

  // Steps of the two roads.
  static QCoro::Task<void> _sendEscPos(QByteArray bytes, ReceiptPrintSettings settings, bool silent);
  static QCoro::Task<void> _presentPdf(QByteArray bytes, QString fileName,
                                       ReceiptPrintSettings settings, bool silent);

 private:
  static QCoro::Task<void> _printEscPos(Order order, ReceiptPrintSettings settings, bool silent);
  static QCoro::Task<void> _printPdfLayout(QPointer<QObject> context, Order order,
                                           ReceiptPrintSettings settings, bool silent);
  static QCoro::Task<void> _printEscPosSample(ReceiptPrintSettings settings);
  static QCoro::Task<void> _printPdfLayoutSample(QPointer<QObject> context,
                                                 ReceiptPrintSettings settings);
};

// What the ESC/POS builder takes of a store's receipt settings.
ReceiptEscPosOptions receiptEscPosOptionsFor(const ReceiptPrintSettings& settings);

}  // namespace tavoro
