#pragma once
// The PDF receipt: a sale laid out for one paper size, with the bundled UI font (regular and
// bold) embedded. Everything here is already decided text; the print service works out what the
// order and the settings say.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

#include "app/platform/printing_client.h"

namespace tavoro {

struct ReceiptPdfPaper {
  double widthMm = 80;
  double heightMm = 297;
  double marginXMm = 2;
  double marginYMm = 2;
  double baseFontSize = 9;
  bool thermal = true;
};

// Millimetres to points (72/25.4 per millimetre), margins included.
PdfPageFormat receiptPdfPageFormat(const ReceiptPdfPaper& paper);

// "PHP " + the amount as "#,##0.00" with US separators; none counts 0.
QString receiptPdfMoney(std::optional<double> amount);

struct ReceiptPdfLine {
  QString title;  // name and " (variant)"
  QString sku;    // trimmed; "" when none
  QString quantity;
  double price = 0;
  double total = 0;
};

struct ReceiptPdfContent {
  ReceiptPdfPaper paper;
  // store block
  bool showLogo = true;
  QImage logo;  // null when none was loaded
  std::optional<QString> storeName;     // shown when set
  std::optional<QString> storeAddress;  // shown when set
  std::optional<QString> storePhone;    // shown when set
  QString header;                       // plain; none when empty
  // meta rows, each shown when set
  std::optional<QString> reference;
  std::optional<QString> date;
  std::optional<QString> cashier;
  std::optional<QString> customer;
  bool showItemSku = false;
  std::vector<ReceiptPdfLine> lines;
  // totals
  double subTotal = 0;
  std::optional<double> discount;  // shown when set
  std::optional<double> tax;       // shown when set
  double total = 0;
  std::optional<QString> paymentMethod;
  std::optional<double> amountPaid;
  std::optional<double> change;
  QString footer;  // the text to print
};

// The PDF of the receipt. Thermal paper gives one page of the paper's height, taller when the
// content needs it; sheet paper flows onto more pages. Fails (StateError) when the bundled fonts
// cannot be loaded.
QByteArray buildReceiptPdf(const ReceiptPdfContent& content);

// The families of the bundled regular and bold faces, registered once per process from the app's
// assets (fonts/DejaVuSans.ttf, fonts/DejaVuSans-Bold.ttf); fails when either is missing.
struct ReceiptPdfFonts {
  QString regular;
  QString bold;
};
const ReceiptPdfFonts& receiptPdfFonts();

}  // namespace tavoro
