/*
 * Turns an order or a fixed sample into ESC/POS bytes and delivers such bytes over TCP. Both
 * sources are first flattened into a ReceiptEscPosContent, and `buildReceipt` alone lays that out,
 * so the sample shows the layout real receipts get. The fallbacks for missing order data are
 * resolved while flattening; the options then decide which rows appear. `send` knows nothing of
 * receipts: it goes through connecting, flushing and closing, each under its own deadline,
 * rechecking the socket's state after each wait. A failure after the argument checks is remembered
 * and thrown once the socket is closed.
 */
#include "shared/printing/receipt_escpos_printer.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QTcpSocket>

#include <algorithm>

#include "app/config/timings.h"
#include "app/helpers/app_clock.h"
#include "shared/helpers/text_helper.h"
#include "shared/models/order_models.h"
#include "shared/printing/escpos_builder.h"
#include "shared/printing/printing_state_error.h"
#include "shared/printing/socket_progress_wait.h"

namespace tavoro {

namespace {

QString receiptEscPosDate(const QDateTime& instant) {
  // The locale is fixed so that month names and AM/PM do not follow the language of the device.
  return QLocale(QLocale::English, QLocale::UnitedStates)
      .toString(TextHelper::toCompanyTime(instant), QStringLiteral("MMM d, yyyy h:mm AP"));
}

// A key and value row: the label in 5 units, the value right-aligned in the other 7.
void receiptEscPosKv(EscPosBuilder& out, const QString& label, const QString& value,
                     bool boldValue = false) {
  // Folds both sides here, so callers pass label and value as they are.
  out.row({{ReceiptEscPosPrinter::foldText(label), 5, EscPosAlign::left, false},
           {ReceiptEscPosPrinter::foldText(value), 7, EscPosAlign::right, boldValue}});
}

EscPosStyle receiptEscPosCentred(bool bold = false) { return {bold, EscPosAlign::center}; }

// The time left until `deadline`, never below one millisecond (a zero wait would not wait).
std::chrono::milliseconds receiptEscPosTimeLeft(const QDeadlineTimer& deadline) {
  return std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
}

QString receiptEscPosUnreachable(const QString& where, const QString& reason) {
  return QStringLiteral("Could not reach printer at ") + where + QStringLiteral(" (") + reason + ')';
}

}  // namespace

int ReceiptEscPosOptions::charsPerLine() const {
  return escposPaper && *escposPaper == QLatin1String("mm58") ? 42 : 64;
}

QString ReceiptEscPosPrinter::money(double amount) {
  // The prefix is plain letters rather than the peso sign, so folding leaves the result unchanged:
  // 1234.5 becomes "PHP 1,234.50".
  return QStringLiteral("PHP ") +
         QLocale(QLocale::English, QLocale::UnitedStates).toString(amount, 'f', 2);
}

QString ReceiptEscPosPrinter::foldText(const QString& text) {
  // Folding can lengthen a text, as "₱5" grows from two characters to four, so it has to happen
  // before the builder fits texts into columns. Characters not listed here pass through unchanged,
  // and folding a text twice gives the same result as once.
  QString out = text;
  out.replace(QChar(0x20B1), QLatin1String("PHP"));
  out.replace(QChar(0x00B7), QLatin1Char('-'));
  out.replace(QChar(0x00D7), QLatin1Char('x'));
  out.replace(QChar(0x2019), QLatin1Char('\''));
  out.replace(QChar(0x2018), QLatin1Char('\''));
  out.replace(QChar(0x201C), QLatin1Char('"'));
  out.replace(QChar(0x201D), QLatin1Char('"'));
  out.replace(QChar(0x2013), QLatin1Char('-'));
  out.replace(QChar(0x2014), QLatin1Char('-'));
  return out;
}

QByteArray ReceiptEscPosPrinter::buildOrderReceipt(const Order& order,
                                                   const ReceiptEscPosOptions& options,
                                                   const QString& storeName,
                                                   const QString& storeAddress,
                                                   const QString& storePhone) {
  ReceiptEscPosContent content;
  content.storeName = storeName;
  content.address = storeAddress;
  content.phone = storePhone;
  if (order.items) {
    for (const OrderItem& item : *order.items) {
      ReceiptEscPosLineItem line;
      line.quantity = item.quantity.value_or(0);
      line.unitPrice = item.price.value_or(0);
      // A stored total wins over the product, even if the two differ. Without one, 3 pieces at
      // 45.00 give 135.00; a missing quantity or price counts as 0.
      line.lineTotal = item.total.value_or(double(line.quantity) * line.unitPrice);
      line.name = item.displayName();
      const std::optional<QString> variant = item.displayVariant();
      if (variant && !variant->isEmpty()) line.name += QStringLiteral(" (") + *variant + ')';
      line.sku = item.sku.value_or(QString()).trimmed();
      content.items.push_back(std::move(line));
    }
  }
  content.date = receiptEscPosDate(order.createdAt.value_or(AppClock::now()));
  if (order.cashier) {
    // Falls back from the full name to the username. If both are blank the field stays empty and
    // `buildReceipt` leaves out the cashier row.
    content.cashier = order.cashier->getFullName().trimmed();
    if (content.cashier.isEmpty())
      content.cashier = order.cashier->username.value_or(QString()).trimmed();
  }
  const QString customer =
      order.customer ? order.customer->name.value_or(QString()).trimmed() : QString();
  content.customer = customer.isEmpty() ? QStringLiteral("Walk-in") : customer;
  const QString reference = order.reference.value_or(QString()).trimmed();
  content.reference = reference.isEmpty() ? order.id.toText() : reference;
  // Missing amounts become 0 here. Subtotal and total are then printed as "PHP 0.00", while a zero
  // discount or tax gets no row.
  content.subtotal = order.subTotal.value_or(0);
  content.tax = order.tax.value_or(0);
  content.discount = order.discount.value_or(0);
  content.total = order.total.value_or(0);
  // These three stay optional, so that an unknown payment is told apart from one of 0 and its rows
  // are left out.
  content.paymentMethod = order.paymentMethod;
  content.amountPaid = order.paymentReceived;
  content.change = order.changeAmount;
  return buildReceipt(content, options);
}

QByteArray ReceiptEscPosPrinter::buildSampleReceipt(const ReceiptEscPosOptions& options,
                                                    const QString& storeName,
                                                    const QString& storeAddress,
                                                    const QString& storePhone,
                                                    const QString& cashier) {
  ReceiptEscPosContent content;
  content.storeName = storeName;
  content.address = storeAddress;
  content.phone = storePhone;
  content.cashier = cashier;
  content.reference = QStringLiteral("SAMPLE-001");
  content.date = receiptEscPosDate(AppClock::now());
  content.customer = QStringLiteral("Sample Customer");
  content.items = {
      {QStringLiteral("Sample Product A"), QStringLiteral("SKU-001"), 2, 150.00, 300.00},
      {QStringLiteral("Sample Product B"), QStringLiteral("SKU-002"), 1, 299.50, 299.50},
      {QStringLiteral("Sample Product C"), QStringLiteral("SKU-003"), 3, 45.00, 135.00},
  };
  // The lines add up to 300.00 + 299.50 + 135.00 = 734.50, so the tax is 88.14, the total 822.64
  // and the change from 1,000.00 is 177.36. A changed sample item carries through, but the amount
  // paid has to stay above the total for a change row to appear.
  for (const ReceiptEscPosLineItem& item : content.items) content.subtotal += item.lineTotal;
  content.tax = 0.12 * content.subtotal;
  content.total = content.subtotal + content.tax;
  content.paymentMethod = QStringLiteral("Cash");
  content.amountPaid = 1000.00;
  content.change = 1000.00 - content.total;
  content.note = QStringLiteral("*** SAMPLE PREVIEW ***");
  return buildReceipt(content, options);
}

QByteArray ReceiptEscPosPrinter::buildReceipt(const ReceiptEscPosContent& content,
                                              const ReceiptEscPosOptions& options) {
  EscPosBuilder out(options.charsPerLine());
  out.reset();
  // A printer obeys commands in stream order, so font and line spacing must come ahead of the
  // first text.
  out.setGlobalFontB();
  out.raw(QByteArray("\x1B\x33\x0E", 3));  // line spacing: 14 motion units

  if (options.showStoreName) out.text(foldText(content.storeName), receiptEscPosCentred(true));
  // A blank address or phone is skipped even when switched on, so it leaves no empty line in the
  // heading.
  if (options.showStoreAddress && !content.address.trimmed().isEmpty())
    out.text(foldText(content.address), receiptEscPosCentred());
  if (options.showStorePhone && !content.phone.trimmed().isEmpty())
    out.text(foldText(content.phone), receiptEscPosCentred());
  if (!options.headerPlain.isEmpty())
    out.text(foldText(options.headerPlain), receiptEscPosCentred());
  out.separator();

  if (options.showOrderNumber && !content.reference.isEmpty())
    receiptEscPosKv(out, QStringLiteral("Order"), content.reference);
  if (options.showDatetime) receiptEscPosKv(out, QStringLiteral("Date"), content.date);
  if (options.showCashierName && !content.cashier.isEmpty())
    receiptEscPosKv(out, QStringLiteral("Cashier"), content.cashier);
  if (options.showCustomerInfo) {
    // Checked again although `buildOrderReceipt` fills the name in, because this method is public
    // and may get content with a blank customer.
    const QString customer = content.customer.trimmed();
    receiptEscPosKv(out, QStringLiteral("Customer"),
                    customer.isEmpty() ? QStringLiteral("Walk-in") : customer);
  }
  out.separator();

  for (const ReceiptEscPosLineItem& item : content.items) {
    // The name has a line to itself, so a long one does not squeeze the amounts. Below it stand,
    // for example, "2 x PHP 150.00" on the left and "PHP 300.00" in bold on the right, with the
    // wider share of the row going to the left side.
    out.text(foldText(item.name), {true, EscPosAlign::left});
    if (options.showItemSku && !item.sku.isEmpty()) out.text(foldText(item.sku));
    out.row({{foldText(QString::number(item.quantity) + QStringLiteral(" x ") +
                       money(item.unitPrice)),
              7, EscPosAlign::left, false},
             {foldText(money(item.lineTotal)), 5, EscPosAlign::right, true}});
  }
  out.separator();

  receiptEscPosKv(out, QStringLiteral("Subtotal"), money(content.subtotal));
  if (content.discount > 0) receiptEscPosKv(out, QStringLiteral("Discount"), money(content.discount));
  // The switch hides the row alone; the total is printed as given, whether or not the tax is
  // shown.
  if (options.showTaxBreakdown && content.tax > 0)
    receiptEscPosKv(out, QStringLiteral("Tax"), money(content.tax));
  receiptEscPosKv(out, QStringLiteral("TOTAL"), money(content.total), true);
  const QString method = content.paymentMethod.value_or(QString()).trimmed();
  if (!method.isEmpty()) receiptEscPosKv(out, QStringLiteral("Paid via"), method);
  // The amount paid is printed whenever it is known, even if it is 0, whereas change needs to be
  // above 0.
  if (content.amountPaid) receiptEscPosKv(out, QStringLiteral("Amount paid"), money(*content.amountPaid));
  if (content.change && *content.change > 0)
    receiptEscPosKv(out, QStringLiteral("Change"), money(*content.change));
  out.separator();

  out.text(foldText(options.footerPlain.isEmpty() ? QStringLiteral("Thank you for your purchase!")
                                                  : options.footerPlain),
           receiptEscPosCentred());
  const QString note = content.note.value_or(QString()).trimmed();
  if (!note.isEmpty()) out.text(foldText(note), receiptEscPosCentred(true));

  out.feed(1);
  // The explicit length matters: the last byte is zero, and a QByteArray built from the bare
  // literal would stop in front of it and lose the command's argument.
  out.raw(QByteArray("\x1D\x56\x00", 3));  // full cut
  return out.bytes();
}

// The parameters are taken by value because the coroutine suspends: references could outlive the
// caller's objects.
QCoro::Task<void> ReceiptEscPosPrinter::send(QByteArray bytes, QString host, qint64 port) {
  const QString address = host.trimmed();
  if (address.isEmpty())
    throw PrintingStateError(QStringLiteral("Printer IP is required for Network ESC/POS printing"));
  // The port arrives as a 64-bit number so that it can be checked before the cast to 16 bits,
  // which would turn 65537 into 1.
  if (port < 1 || port > 65535)
    throw PrintingStateError(QStringLiteral("Printer port must be between 1 and 65535"));
  if (bytes.isEmpty()) throw PrintingStateError(QStringLiteral("Nothing to print"));

  const QString where = address + ':' + QString::number(port);

  QTcpSocket socket;
  // Declared after the socket it points to, so it is destroyed first.
  SocketProgressWait wake(&socket);
  // Failures from here on are stored instead of thrown, so that each path runs through the closing
  // code below.
  std::optional<QString> failure;

  // Returns at once, with the socket already out of the unconnected state. Finding it unconnected
  // in the loop therefore means that the attempt has failed.
  socket.connectToHost(address, quint16(port));
  const QDeadlineTimer connectDeadline(timings().printerConnectTimeout);
  while (socket.state() != QAbstractSocket::ConnectedState) {
    if (socket.state() == QAbstractSocket::UnconnectedState) {
      failure = receiptEscPosUnreachable(where, socket.errorString());
      break;
    }
    // Tested after the socket's state, so a refused connection reports its own reason even if the
    // time has run out as well.
    if (connectDeadline.hasExpired()) {
      failure = receiptEscPosUnreachable(where, QStringLiteral("Connection timed out"));
      break;
    }
    // Each wait gets what is left of the one deadline, so repeated wake-ups do not extend it: with
    // 5 seconds allowed and 2 gone, it asks for 3. A wake-up proves nothing by itself, which is
    // why the loop tests the state again.
    co_await wake.next(receiptEscPosTimeLeft(connectDeadline));
  }

  if (!failure) {
    // Writing just queues the bytes in the socket; the loop below waits until they have left that
    // queue.
    if (socket.write(bytes) < 0) {
      failure = receiptEscPosUnreachable(where, socket.errorString());
    } else {
      const QDeadlineTimer flushDeadline(timings().printerFlushTimeout);
      // An empty queue means the system has taken the bytes, not that the paper is printed. A
      // connection lost after that point is no failure, but one lost with bytes still queued is.
      while (socket.bytesToWrite() > 0) {
        if (socket.state() != QAbstractSocket::ConnectedState) {
          failure = receiptEscPosUnreachable(where, socket.errorString());
          break;
        }
        if (flushDeadline.hasExpired()) {
          failure = QStringLiteral("Timed out connecting to printer at ") + where;
          break;
        }
        co_await wake.next(receiptEscPosTimeLeft(flushDeadline));
      }
    }
  }

  // Close on every road. Unsent bytes after a failure are dropped rather than waited for.
  if (failure) {
    socket.abort();
  } else if (socket.state() != QAbstractSocket::UnconnectedState) {
    // Closes in an orderly way, so data already handed over can still reach the printer.
    socket.disconnectFromHost();
    const QDeadlineTimer closeDeadline(timings().printerCloseWait);
    while (socket.state() != QAbstractSocket::UnconnectedState && !closeDeadline.hasExpired())
      co_await wake.next(receiptEscPosTimeLeft(closeDeadline));
    // A close that takes too long is cut off without setting `failure`: the bytes were handed
    // over, and an error here could lead the user to print the receipt twice.
    if (socket.state() != QAbstractSocket::UnconnectedState) socket.abort();
  }
  if (failure) throw PrintingStateError(*failure);
}

}  // namespace tavoro
