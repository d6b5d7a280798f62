// The PDF receipt of a 60-line sale on 80 mm paper (no logo), median of 50 builds, beside a bare
// QPdfWriter/QPainter pass that draws the same strings with the same fonts (not a test; run by
// scripts/bench-pdf-receipt). Fonts are registered once, before either is timed.
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shared/receipt/receipt_pdf_builder.h"
#include "shared/printing/receipt_escpos_printer.h"
#include "shared/receipt/receipt_print_service.h"

using namespace tavoro;

namespace {

// Compares the time to build a PDF receipt with a plain drawing of its strings, then times the
// ESC/POS receipt by itself. One fixed sale feeds both PDF passes. The bare pass dereferences the
// sale's optional texts unchecked, so the shop, order, customer and payment fields must stay set
// here. Each PDF path runs once untimed and is then timed in its own block of 50. The ratio is
// printed beside its target and does not affect the exit code.
ReceiptPdfContent benchContent() {
  ReceiptPdfContent c;
  c.paper = ReceiptPdfPaper{80, 297, 2, 2, 9, true};
  c.showLogo = false;
  c.storeName = QStringLiteral("Juan's Hardware");
  c.storeAddress = QStringLiteral("12 Rizal Avenue, Quezon City");
  c.storePhone = QStringLiteral("0917 555 0101");
  c.reference = QStringLiteral("ORD-000123");
  c.date = QStringLiteral("Mar 1, 2026 · 10:00 AM");
  c.cashier = QStringLiteral("Ana Cruz");
  c.customer = QStringLiteral("Walk-in");
  for (int i = 0; i < 60; ++i)
    c.lines.push_back({QStringLiteral("Product number %1 (Blue)").arg(i + 1), QString(),
                       QStringLiteral("2"), 125.5, 251.0});
  // Sixty lines of 251.00 make 15,060, and 16,000 paid leaves 940 in change. The figures are
  // written out, so a new line count or line total has to be carried over by hand.
  c.subTotal = 15060;
  c.total = 15060;
  c.paymentMethod = QStringLiteral("Cash");
  c.amountPaid = 16000;
  c.change = 940;
  c.footer = QStringLiteral("Thank you for your purchase!");
  return c;
}

// The same strings, one under another, in the same fonts: what any PDF receipt has to pay.
QByteArray barePass(const ReceiptPdfContent& c) {
  const ReceiptPdfFonts& fonts = receiptPdfFonts();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1200);  // as the receipt: sizes in 1/1200 inch
  writer.setPageMargins(QMarginsF());
  writer.setPageSize(QPageSize(QSizeF(226.77, 1500), QPageSize::Point));
  QPainter p(&writer);
  QFont regular(fonts.regular), bold(fonts.bold);
  regular.setPointSizeF(8);
  bold.setPointSizeF(9);
  bold.setBold(true);
  double y = 6;
  const auto line = [&](const QString& text, const QFont& font) {
    p.setFont(font);
    // Positions are kept in points and scaled to the writer's 1200 units an inch here. The first
    // line, at y = 6, has its baseline at (6, 15) points, which is (100, 250) in device units.
    p.drawText(QPointF(6, y + 9) * (1200 / 72.0), text);
    y += 11;
  };
  line(*c.storeName, bold);
  line(*c.storeAddress, regular);
  line(*c.storePhone, regular);
  for (const QString& s : {QStringLiteral("Order"), *c.reference, QStringLiteral("Date"), *c.date,
                           QStringLiteral("Cashier"), *c.cashier, QStringLiteral("Customer"), *c.customer})
    line(s, regular);
  for (const ReceiptPdfLine& l : c.lines) {
    line(l.title, bold);
    line(l.quantity + QStringLiteral(" x ") + receiptPdfMoney(l.price), regular);
    line(receiptPdfMoney(l.total), bold);
  }
  for (const QString& s : {QStringLiteral("Subtotal"), receiptPdfMoney(c.subTotal), QStringLiteral("TOTAL"),
                           receiptPdfMoney(c.total), QStringLiteral("Paid via"), *c.paymentMethod,
                           QStringLiteral("Amount paid"), receiptPdfMoney(c.amountPaid),
                           QStringLiteral("Change"), receiptPdfMoney(c.change), c.footer})
    line(s, regular);
  // Ending the painter writes the closing parts of the PDF into `bytes`. It has to come before the
  // return, not be left to the destructors that run after it.
  p.end();
  return bytes;
}

// Needs at least one run, as it indexes the sorted times unchecked. With 50 runs it takes index
// 25, the upper of the two middle values, with no averaging.
template <typename F>
double medianMs(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const ReceiptPdfContent content = benchContent();
  receiptPdfFonts();
  buildReceiptPdf(content);  // warm both paths once
  barePass(content);
  const double receipt = medianMs(50, [&] { buildReceiptPdf(content); });
  const double bare = medianMs(50, [&] { barePass(content); });
  std::printf("PDF receipt, 60 lines, 80 mm: median %.2f ms; bare QPdfWriter pass %.2f ms; ratio %.2f (target <= 2)\n",
              receipt, bare, receipt / bare);
  // The sample order is filled up to 60 items by repeating its first three in turn. It must start
  // with at least three, or `at` would be asked for an index past the end.
  Order order = ReceiptPrintService::_sampleOrder();
  while (order.items->size() < 60) order.items->push_back(order.items->at(order.items->size() % 3));
  const double escpos = medianMs(50, [&] {
    ReceiptEscPosPrinter::buildOrderReceipt(order, ReceiptEscPosOptions{}, QStringLiteral("Store"),
                                            QString(), QString());
  });
  std::printf("ESC/POS receipt build, 60 lines: median %.3f ms\n", escpos);
  return 0;
}
