/*
 * Prints sales and samples by one of two routes chosen from the receipt settings: ESC/POS bytes
 * sent to a network printer, or a PDF handed to the platform's printing client. printOrder and
 * printSample check that printing is enabled and pick the route; both then meet in _sendEscPos or
 * _presentPdf, which check the connection settings and report success. maybeAutoPrintOnSale loads
 * the settings, runs printOrder silently and turns a failure into a message. The steps that wait
 * are coroutines, so the context is held in a QPointer and tested before the PDF route goes on, as
 * its object may be destroyed meanwhile.
 */
#include "shared/receipt/receipt_print_service.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

#include <qcoro/qcoronetworkreply.h>

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/debug.h"
#include "app/helpers/state_error.h"
#include "app/services/user_messages.h"
#include "locator.h"
#include "shared/helpers/text_helper.h"
#include "shared/receipt/receipt_setting_api.h"
#include "shared/states/auth_state.h"
#include "shared/printing/receipt_escpos_printer.h"

namespace tavoro {

namespace {

const QString kReceiptPrintingDisabled = QStringLiteral("Receipt printing is disabled in settings.");

// Missing and blank text both give nothing, so a caller can chain fallbacks with plain if and
// else.
std::optional<QString> receiptTrimmedOrNone(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString t = text->trimmed();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

int receiptCopies(const ReceiptPrintSettings& settings) {
  // A setting of 0 or below still prints one copy. The clamp works on 64 bits before the cast, so
  // a huge value becomes 1000 instead of wrapping.
  return static_cast<int>(std::clamp<qint64>(settings.printCopies, 1, 1000));
}

// The signed-in user's cashier name: full name, else username, else "Cashier" (no username).
QString receiptSampleCashier() {
  const AuthState* auth = Locator::instance().find<AuthState>();
  if (!auth || !auth->user()) return QStringLiteral("Cashier");
  const User& user = *auth->user();
  const QString full = user.getFullName().trimmed();
  if (!full.isEmpty()) return full;
  if (user.username) return user.username->trimmed();
  return QStringLiteral("Cashier");
}

QNetworkAccessManager& receiptLogoNetwork() {
  // Shared by the logo downloads and never deleted, so it is not torn down during static
  // destruction, after the application object has gone.
  static QNetworkAccessManager* network = new QNetworkAccessManager();
  return *network;
}

}  // namespace

// Used for orders and for the sample, so both follow the same switches.
ReceiptEscPosOptions receiptEscPosOptionsFor(const ReceiptPrintSettings& settings) {
  ReceiptEscPosOptions options;
  options.escposPaper = settings.paper().escposPaper;
  options.showStoreName = settings.showStoreName;
  options.showStoreAddress = settings.showStoreAddress;
  options.showStorePhone = settings.showStorePhone;
  options.showCashierName = settings.showCashierName;
  options.showOrderNumber = settings.showOrderNumber;
  options.showDatetime = settings.showDatetime;
  options.showCustomerInfo = settings.showCustomerInfo;
  options.showItemSku = settings.showItemSku;
  options.showTaxBreakdown = settings.showTaxBreakdown;
  options.headerPlain = settings.headerPlain();
  options.footerPlain = settings.footerPlain();
  return options;
}

// Each field finds its own fallback. The selected store's company goes before the signed-in
// user's; name and address prefer the store, while phone and logo come from the company alone. A
// store with an address but a blank name thus shows the company's name above the store's address.
// Whatever is found nowhere keeps its default.
ReceiptStoreInfo ReceiptPrintService::_storeInfo() {
  ReceiptStoreInfo info;
  const AuthState* auth = Locator::instance().find<AuthState>();
  const std::optional<Store> store = auth ? auth->selectedStore() : std::nullopt;
  if (store && store->company)
    info.company = store->company;
  else if (auth && auth->user() && auth->user()->company)
    info.company = auth->user()->company;
  const std::optional<Company>& company = info.company;
  if (const auto name = receiptTrimmedOrNone(store ? store->name : std::nullopt))
    info.storeName = *name;
  else if (const auto companyName = receiptTrimmedOrNone(company ? company->name : std::nullopt))
    info.storeName = *companyName;
  if (const auto address = receiptTrimmedOrNone(store ? store->address : std::nullopt))
    info.address = *address;
  else if (company && company->address)
    info.address = company->address->trimmed();
  if (company && company->phone) info.phone = company->phone->trimmed();
  if (company && company->logo) info.logoUrl = company->logo->trimmed();
  return info;
}

PdfPageFormat ReceiptPrintService::_pdfPageFormat(const ReceiptPaperSizeOption& paper) {
  return receiptPdfPageFormat(ReceiptPdfPaper{paper.widthMm, paper.heightMm, paper.marginXMm,
                                              paper.marginYMm, paper.baseFontSize, paper.isThermal});
}

// Combines order, settings and store details into what the layout draws. A part that is switched
// off or has no text is left unset, and the layout then skips its row. `now` matters only for an
// order without a creation time.
ReceiptPdfContent ReceiptPrintService::_orderPdfContent(const Order& order,
                                                        const ReceiptPrintSettings& settings,
                                                        const ReceiptStoreInfo& store,
                                                        const QImage& logo, const QDateTime& now) {
  const ReceiptPaperSizeOption paper = settings.paper();
  ReceiptPdfContent c;
  c.paper = ReceiptPdfPaper{paper.widthMm, paper.heightMm, paper.marginXMm, paper.marginYMm,
                            paper.baseFontSize, paper.isThermal};
  c.showLogo = settings.showLogo;
  c.logo = settings.showLogo ? logo : QImage();
  if (settings.showStoreName) c.storeName = store.storeName;
  if (settings.showStoreAddress && !store.address.isEmpty()) c.storeAddress = store.address;
  if (settings.showStorePhone && !store.phone.isEmpty()) c.storePhone = store.phone;
  c.header = settings.headerPlain();

  QString reference = order.reference ? order.reference->trimmed() : QString();
  // A blank reference counts as missing and gives way to the order's id.
  if (reference.isEmpty()) reference = order.id.toText();
  if (settings.showOrderNumber) c.reference = reference;
  if (settings.showDatetime) {
    const QDateTime at = TextHelper::toCompanyTime(order.createdAt.value_or(now));
    // The pattern is formatted in US English whatever the device's language, so month names and
    // AM/PM read the same everywhere.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    c.date = english.toString(at, QStringLiteral("MMM d, yyyy · h:mm AP"));
  }
  QString cashier;
  if (order.cashier) {
    cashier = order.cashier->getFullName().trimmed();
    if (cashier.isEmpty() && order.cashier->username) cashier = order.cashier->username->trimmed();
  }
  if (settings.showCashierName && !cashier.isEmpty()) c.cashier = cashier;
  if (settings.showCustomerInfo) {
    QString customer = order.customer && order.customer->name ? order.customer->name->trimmed() : QString();
    // When customer info is shown, this row is never dropped: a sale without a named customer
    // reads "Walk-in".
    c.customer = customer.isEmpty() ? QStringLiteral("Walk-in") : customer;
  }

  c.showItemSku = settings.showItemSku;
  if (order.items) {
    for (const OrderItem& item : *order.items) {
      ReceiptPdfLine line;
      line.title = item.displayName();
      if (const auto variant = item.displayVariant(); variant && !variant->isEmpty())
        line.title += QStringLiteral(" (") + *variant + QLatin1Char(')');
      line.sku = item.sku ? item.sku->trimmed() : QString();
      line.quantity = QString::number(item.quantity.value_or(0));
      line.price = item.price.value_or(0);
      // A stored total is used even if it is 0; otherwise 3 at 45.00 gives 135.00. A missing
      // quantity counts as 0.
      line.total = item.total ? *item.total : double(item.quantity.value_or(0)) * line.price;
      c.lines.push_back(line);
    }
  }

  c.subTotal = order.subTotal.value_or(0);
  // Discount, tax and change stay unset unless positive, which drops their rows. The amount paid
  // is passed on as it stands, so a recorded payment of 0 still prints.
  if (order.discount.value_or(0) > 0) c.discount = order.discount;
  if (settings.showTaxBreakdown && order.tax.value_or(0) > 0) c.tax = order.tax;
  c.total = order.total.value_or(0);
  c.paymentMethod = receiptTrimmedOrNone(order.paymentMethod);
  c.amountPaid = order.paymentReceived;
  if (order.changeAmount.value_or(0) > 0) c.change = order.changeAmount;
  const QString footer = settings.footerPlain();
  c.footer = footer.isEmpty() ? QStringLiteral("Thank you for your purchase!") : footer;
  return c;
}

// A failed download gives a null image, not an exception, so the receipt is printed without its
// logo. The address is taken by value because the coroutine outlasts the call that started it.
QCoro::Task<QImage> ReceiptPrintService::_loadLogoImage(std::optional<QString> url) {
  const QString address = url ? url->trimmed() : QString();
  if (address.isEmpty()) co_return QImage();
  // Nothing of the REST client: no token and no header of ours.
  QNetworkRequest request{QUrl(address)};
  // deleteLater instead of delete: the coroutine may resume and finish while the reply is still
  // emitting its finished signal, and Qt does not allow deleting it there.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
      receiptLogoNetwork().get(request), [](QNetworkReply* r) { r->deleteLater(); });
  // False when the time limit passes first. The transfer is then aborted, as it would otherwise
  // keep running with nobody waiting for it.
  const bool finished = co_await qCoro(reply.get()).waitForFinished(timings().receiptLogoFetch);
  if (!finished) {
    reply->abort();
    Debug::dLog(QStringLiteral("Receipt logo timed out: %1").arg(address));
    co_return QImage();
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray body = reply->readAll();
  // Only status 200 with a body counts, so an error page is not taken for an image. loadFromData
  // works out the format from the bytes and refuses what it cannot decode.
  if (reply->error() != QNetworkReply::NoError || status != 200 || body.isEmpty()) co_return QImage();
  QImage image;
  if (!image.loadFromData(body)) co_return QImage();
  co_return image;
}

// Order and settings come by value: the logo download suspends this coroutine, and references into
// the caller could be dangling when it resumes.
QCoro::Task<QByteArray> ReceiptPrintService::_buildOrderPdf(Order order, ReceiptPrintSettings settings) {
  // Read once, before the wait, so a change of store during the download cannot mix the details of
  // two stores.
  const ReceiptStoreInfo store = _storeInfo();
  receiptPdfFonts();  // missing fonts fail the build before the logo is fetched
  // Awaited outside a conditional expression: GCC 12 destroys a temporary of an awaited arm twice.
  QImage logo;
  if (settings.showLogo) logo = co_await _loadLogoImage(store.logoUrl);
  co_return buildReceiptPdf(_orderPdfContent(order, settings, store, logo, AppClock::now()));
}

Order ReceiptPrintService::_sampleOrder() {
  Order order;
  order.id = Id::ofText(QStringLiteral("sample"));
  order.reference = QStringLiteral("SAMPLE-001");
  order.createdAt = AppClock::now();
  // The sample carries the signed-in user as its cashier; with nobody signed in it has no cashier
  // row.
  if (const AuthState* auth = Locator::instance().find<AuthState>(); auth && auth->user())
    order.cashier = auth->user();
  const auto item = [](const char* name, const char* sku, qint64 qty, double price, double total) {
    OrderItem i;
    i.productName = QString::fromLatin1(name);
    i.name = QString::fromLatin1(name);
    i.sku = QString::fromLatin1(sku);
    i.quantity = qty;
    i.price = price;
    i.total = total;
    return i;
  };
  order.items = std::vector<OrderItem>{item("Sample Product A", "SKU-001", 2, 150.00, 300.00),
                                       item("Sample Product B", "SKU-002", 1, 299.50, 299.50),
                                       item("Sample Product C", "SKU-003", 3, 45.00, 135.00)};
  // The figures belong together and have to be changed together: the lines give 300 + 299.50 + 135
  // = 734.50, tax of 88.14 makes 822.64, and 1000 paid leaves 177.36. The discount of 0 drops that
  // row.
  order.subTotal = 734.50;
  order.discount = 0;
  order.tax = 88.14;
  order.total = 822.64;
  order.paymentMethod = QStringLiteral("Cash");
  order.paymentReceived = 1000.00;
  order.changeAmount = 177.36;
  return order;
}

// Takes the same path as a real order, so the sample shows the logo, store block and paper as a
// sale would.
QCoro::Task<QByteArray> ReceiptPrintService::_buildSamplePdf(ReceiptPrintSettings settings) {
  co_return co_await _buildOrderPdf(_sampleOrder(), std::move(settings));
}

// Any standard exception while fetching or parsing is logged and becomes an empty result.
// printOrder, when it has to load the settings itself, lets such a failure through to its caller.
QCoro::Task<std::optional<ReceiptPrintSettings>> ReceiptPrintService::loadSettings(QPointer<QObject> context) {
  try {
    const Json data = co_await ReceiptSettingApi::getSetting(context);
    co_return ReceiptPrintSettings::fromJson(data);
  } catch (const std::exception& e) {
    Debug::dLog(QStringLiteral("Receipt settings not read: %1").arg(QString::fromUtf8(e.what())));
  }
  co_return std::nullopt;
}

QCoro::Task<void> ReceiptPrintService::printOrder(QPointer<QObject> context, Order order,
                                                  std::optional<ReceiptPrintSettings> settings,
                                                  bool silent) {
  // Fetched only if the caller passed none. A failure here, or in either route below, is thrown to
  // the caller, whatever `silent` says.
  if (!settings) settings = ReceiptPrintSettings::fromJson(co_await ReceiptSettingApi::getSetting(context));
  if (!settings->enableReceiptPrinting) {
    if (!silent) UserMessages::error(kReceiptPrintingDisabled);
    co_return;
  }
  // ESC/POS printing needs no view and goes ahead after the context is gone; the PDF route is
  // skipped then.
  if (settings->usesEscPos()) {
    co_await _printEscPos(std::move(order), *settings, silent);
  } else if (context) {
    co_await _printPdfLayout(context, std::move(order), *settings, silent);
  }
}

QCoro::Task<void> ReceiptPrintService::_printEscPos(Order order, ReceiptPrintSettings settings, bool silent) {
  const ReceiptStoreInfo store = _storeInfo();
  const QByteArray bytes = ReceiptEscPosPrinter::buildOrderReceipt(
      order, receiptEscPosOptionsFor(settings), store.storeName, store.address, store.phone);
  co_await _sendEscPos(bytes, std::move(settings), silent);
}

// The connection settings are checked before anything is sent, and a gap in them is thrown as a
// StateError whose text tells the user what to set.
QCoro::Task<void> ReceiptPrintService::_sendEscPos(QByteArray bytes, ReceiptPrintSettings settings, bool silent) {
  if (settings.isBluetoothConnection())
    throw StateError(QStringLiteral("Bluetooth printing is only available on iOS and Android. Use a "
                                    "network printer or the PDF preview on this device."));
  const QString host = settings.printerIp.trimmed();
  if (host.isEmpty())
    throw StateError(QStringLiteral("Enter Printer IP under Receipt & Printer for Network ESC/POS."));
  // One connection per copy, one after another; a failing copy stops the rest.
  const int copies = receiptCopies(settings);
  for (int copy = 0; copy < copies; ++copy)
    co_await ReceiptEscPosPrinter::send(bytes, host, settings.printerPort);
  // One message for the whole run, after the last copy has gone out.
  if (!silent)
    UserMessages::normal(QStringLiteral("Sent ESC/POS to %1:%2").arg(host).arg(settings.printerPort));
}

QCoro::Task<void> ReceiptPrintService::_printPdfLayout(QPointer<QObject> context, Order order,
                                                       ReceiptPrintSettings settings, bool silent) {
  // The file name is worked out first, because the order is moved into the build below.
  QString reference = order.reference.value_or(QString());
  if (!order.reference) reference = order.id.toText();
  const QString fileName = QStringLiteral("Receipt ") + reference + QStringLiteral(".pdf");
  const QByteArray bytes = co_await _buildOrderPdf(std::move(order), settings);
  const int copies = receiptCopies(settings);
  // The PDF is built once and presented once per copy, so the print dialog also opens once per
  // copy. Testing the context each time ends the run when its object is destroyed between copies.
  for (int copy = 0; copy < copies && context; ++copy)
    co_await _presentPdf(bytes, fileName, settings, silent);
}

// Ends in one of three ways: a direct print, if the connection is System and the platform offers
// it; an error for a silent job that cannot print directly, since a dialog would need the user; or
// the print dialog.
QCoro::Task<void> ReceiptPrintService::_presentPdf(QByteArray bytes, QString fileName,
                                                   ReceiptPrintSettings settings, bool silent) {
  QString jobName = fileName;
  // The print job carries the name without its extension: "Receipt SAMPLE-001.pdf" becomes
  // "Receipt SAMPLE-001".
  if (jobName.endsWith(QLatin1String(".pdf"))) jobName.chop(4);
  const PdfPageFormat format = _pdfPageFormat(settings.paper());
  if (bytes.isEmpty()) throw StateError(QStringLiteral("Receipt PDF is empty — nothing to print."));
  PrintingClient& printing = PrintingClient::current();
  const PrintingInfo info = co_await printing.printingInfo();
  if (settings.isSystemConnection() && info.directPrintAvailable) {
    const QString url = settings.airPrintUrl();
    const QString name = settings.printerName.trimmed();
    if (url.isEmpty() && name.isEmpty())
      throw StateError(QStringLiteral(
          "Select an AirPrint printer under Receipt & Printer (Connection Type: System → Scan)."));
    const QString display = name.isEmpty() ? url : name;
    // The printer is addressed by its URL, or by its name when there is no URL; messages prefer
    // the name.
    const bool accepted =
        co_await printing.directPrintPdf(url.isEmpty() ? name : url, jobName, format, bytes);
    // With `silent` set neither outcome is reported; otherwise a refused job is thrown as a
    // cancelled print.
    if (accepted) {
      if (!silent) UserMessages::normal(QStringLiteral("Sent to ") + display);
    } else if (!silent) {
      throw StateError(QStringLiteral("Print was cancelled"));
    }
    co_return;
  }
  if (silent)
    throw StateError(QStringLiteral("A4 auto-print needs Connection Type: System and a scanned "
                                    "AirPrint printer. (Silent print is available on iOS.)"));
  // Only a print that went ahead is reported: a cancelled dialog says nothing.
  if (co_await printing.layoutPdf(jobName, format, bytes))
    UserMessages::normal(QStringLiteral("Opened print sheet"));
}

// Runs after a sale and keeps its failures to itself: whatever is thrown while loading or printing
// ends as a message and does not reach the caller.
QCoro::Task<void> ReceiptPrintService::maybeAutoPrintOnSale(QPointer<QObject> context, Order order,
                                                            std::function<void(bool)> setBusy) {
  // Calling an empty std::function throws, so one that does nothing stands in and the calls below
  // need no test.
  if (!setBusy) setBusy = [](bool) {};
  try {
    const Json data = co_await ReceiptSettingApi::getSetting(context);
    // If the context went away while the settings were loading, nothing is printed.
    if (!context) co_return;
    const ReceiptPrintSettings settings = ReceiptPrintSettings::fromJson(data);
    if (!settings.enableReceiptPrinting || !settings.autoPrintOnSale) co_return;
    // Raised only once a print is certain to start, so the early returns above have nothing to
    // clear.
    setBusy(true);
    co_await printOrder(context, std::move(order), settings, true);
    setBusy(false);
  } catch (...) {
    // Also reached when loading failed before the flag was raised; setting a ReceiptBusyFlag to
    // false again then emits nothing.
    setBusy(false);
    UserMessages::error(QStringLiteral("Auto-print failed: ") + failureTextForm(std::current_exception()));
  }
}

// Works with the settings it is handed and loads none. It never prints silently, so the outcome is
// shown to the user.
QCoro::Task<void> ReceiptPrintService::printSample(QPointer<QObject> context, ReceiptPrintSettings settings) {
  if (!settings.enableReceiptPrinting) {
    UserMessages::error(kReceiptPrintingDisabled);
    co_return;
  }
  if (settings.usesEscPos()) {
    co_await _printEscPosSample(std::move(settings));
  } else if (context) {
    co_await _printPdfLayoutSample(context, std::move(settings));
  }
}

// Goes through the same send as an order, so the sample is printed in as many copies as the
// settings ask for.
QCoro::Task<void> ReceiptPrintService::_printEscPosSample(ReceiptPrintSettings settings) {
  const ReceiptStoreInfo store = _storeInfo();
  const QByteArray bytes = ReceiptEscPosPrinter::buildSampleReceipt(
      receiptEscPosOptionsFor(settings), store.storeName, store.address, store.phone,
      receiptSampleCashier());
  co_await _sendEscPos(bytes, std::move(settings), false);
}

// Presents the sample once, whatever the number of copies. The context is tested after the build,
// which may have waited for the logo.
QCoro::Task<void> ReceiptPrintService::_printPdfLayoutSample(QPointer<QObject> context,
                                                             ReceiptPrintSettings settings) {
  const QByteArray bytes = co_await _buildSamplePdf(settings);
  if (!context) co_return;
  co_await _presentPdf(bytes, QStringLiteral("Receipt Sample.pdf"), std::move(settings), false);
}

}  // namespace tavoro
