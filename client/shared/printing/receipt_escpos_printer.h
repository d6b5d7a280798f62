#pragma once
// Raw ESC/POS receipts for network thermal printers: the byte stream of an order's receipt or of
// the fixed sample, and the sender that hands such a stream to a printer over TCP (one
// connection per call; nothing is read back). The layout is in docs/receipts.md.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace tavoro {

struct Order;

// One printed line of goods.
struct ReceiptEscPosLineItem {
  QString name;
  QString sku;  // "" when none
  qint64 quantity = 0;
  double unitPrice = 0;
  double lineTotal = 0;
};

// Everything one receipt prints, whatever it came from.
struct ReceiptEscPosContent {
  QString storeName;
  QString address;
  QString phone;
  QString cashier;
  QString reference;
  QString date;  // already formatted
  QString customer = QStringLiteral("Walk-in");
  std::vector<ReceiptEscPosLineItem> items;
  double subtotal = 0;
  double tax = 0;
  double discount = 0;
  double total = 0;
  std::optional<QString> paymentMethod;
  std::optional<double> amountPaid;
  std::optional<double> change;
  std::optional<QString> note;  // closing line; only samples set it
};

// What the receipt takes from the store's receipt settings. The defaults are those of a settings
// record without keys. `escposPaper` is the chosen paper's ESC/POS paper: "mm58" prints 42
// characters a line, anything else (and none) 64. The header and footer are plain text already.
struct ReceiptEscPosOptions {
  std::optional<QString> escposPaper = QStringLiteral("mm80");
  bool showStoreName = true;
  bool showStoreAddress = true;
  bool showStorePhone = true;
  bool showCashierName = true;
  bool showOrderNumber = true;
  bool showDatetime = true;
  bool showCustomerInfo = true;
  bool showItemSku = false;
  bool showTaxBreakdown = false;
  QString headerPlain;
  QString footerPlain;

  int charsPerLine() const;
};

class ReceiptEscPosPrinter {
public:
  ReceiptEscPosPrinter() = delete;

  // The receipt of a placed order; its date is the creation time (else now) in company time.
  static QByteArray buildOrderReceipt(const Order& order, const ReceiptEscPosOptions& options,
                                      const QString& storeName, const QString& storeAddress,
                                      const QString& storePhone);
  // The fixed sample receipt ("SAMPLE-001", three lines, 12 % tax, paid 1,000.00 in cash).
  static QByteArray buildSampleReceipt(const ReceiptEscPosOptions& options,
                                       const QString& storeName, const QString& storeAddress,
                                       const QString& storePhone, const QString& cashier);
  static QByteArray buildReceipt(const ReceiptEscPosContent& content,
                                 const ReceiptEscPosOptions& options);

  // Sends one copy: checks host (trimmed), port and bytes, connects within the connect time,
  // writes and flushes within the flush time, then closes and waits for the close. Fails with
  // a PrintingStateError carrying the user's text; an open connection is always closed first.
  static QCoro::Task<void> send(QByteArray bytes, QString host, qint64 port);

  // "PHP " and "#,##0.00" with US separators, whatever the company currency.
  static QString money(double amount);
  // The receipt's own folding before the builder's: "₱" to "PHP", "·" to "-", "×" to "x",
  // curly quotes to straight ones, en and em dashes to "-".
  static QString foldText(const QString& text);
};

}  // namespace tavoro
