// The A4 print of a 200-line purchase order: median and worst of 20 `PurchaseOrderPrint::_build`
// runs (fonts loaded once, before anything is timed), beside a bare QPdfWriter/QPainter pass that
// draws the same strings in the same fonts on the same number of pages, in the same run (target:
// at most 2x the bare pass). Also the bare pass drawing each string into a word-wrapped box, as
// the build does, which shows what the text layout costs. Not a test; run by
// scripts/bench-purchase-order-print.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_app.h"
#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "screens/admin/purchase_orders/widgets/purchase_order_print.h"
#include "shared/helpers/format_helper.h"
#include "shared/printing/pdf_document_theme.h"
#include "support/await_task.h"

using namespace tavoro;

namespace {

// Each line totals 24 x 57.25 = 1374, and 200 lines make the 274800 written below as subtotal and
// total. Those two are fixed, so another line count needs them changed as well. Every third line
// is fully received (24) and the others have 10.
PurchaseOrder poBenchOrder(int lines) {
  Json items = Json::array();
  for (int i = 1; i <= lines; ++i) {
    items.push_back({{"id", i}, {"ordered_quantity", 24}, {"received_quantity", i % 3 == 0 ? 24 : 10},
                     {"cost_price", 57.25}, {"total", 1374}, {"notes", "Keep dry"},
                     {"variant", {{"id", 1000 + i}, {"name", "1 L bottle"}, {"sku", "SKU-" + std::to_string(10000 + i)},
                                  {"product", {{"name", "Cooking Oil number " + std::to_string(i)},
                                               {"brand", {{"name", "Baguio"}}}}}}}});
  }
  return PurchaseOrder::fromJson(Json{
      {"id", 42}, {"reference", "PO-0042"}, {"status", "Ordered"}, {"subtotal", 274800}, {"total", 274800},
      {"supplier", {{"id", 3}, {"name", "Acme Supply"}}},
      {"created_by", {{"id", 8}, {"first_name", "Rosa"}, {"last_name", "Diaz"}}},
      {"ordered_at", "2026-03-02T03:00:00Z"}, {"expected_delivery_at", "2026-03-20T03:00:00Z"},
      {"notes", "Deliver to the back entrance before noon."}, {"items", items}});
}

// Waits for the build task and returns a copy of its bytes. A failure ends the process, so a
// failed run never enters the timings as a quick one.
QByteArray poBenchBuild(const PurchaseOrder& order) {
  auto outcome = test::awaitTask(PurchaseOrderPrint::_build(order));
  if (outcome.error || !outcome.value) {
    std::fprintf(stderr, "the build failed\n");
    std::exit(1);
  }
  return *outcome.value;
}

int poBenchPages(const QByteArray& pdf) {
  QByteArray bytes = pdf;
  // QBuffer needs a byte array it may write to, hence the copy above. The document reads through
  // the buffer, so it is declared after it and destroyed first.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  return document.pageCount();
}

// The strings of the print, in order, with their fonts: what any A4 print of the order draws.
struct PoBenchString {
  QString text;
  double size;
  bool bold;
  double x;  // offset in the content width
};

// Gives only horizontal offsets; the caller moves y. The order must have a creator, because
// createdBy is dereferenced without a check.
std::vector<PoBenchString> poBenchHead(const PurchaseOrder& order) {
  return {{QStringLiteral("PURCHASE ORDER"), 18, true, 0}, {order.reference, 11, true, 0},
          {QStringLiteral("Main Branch"), 10, true, 0},
          {QStringLiteral("Status: ") + order.status, 9, false, 400},
          {QStringLiteral("Ordered: ") + FormatHelper::dateMedium(order.orderedAt), 9, false, 400},
          {QStringLiteral("Expected: ") + FormatHelper::dateMedium(order.expectedDeliveryAt), 9, false, 400},
          {QStringLiteral("SUPPLIER"), 7.5, true, 0}, {order.supplierName(), 10, true, 0},
          {QStringLiteral("CREATED BY"), 7.5, true, 300}, {order.createdBy->fullName(), 10, true, 300},
          {QStringLiteral("Item"), 7.5, true, 0}, {QStringLiteral("Ordered"), 7.5, true, 260},
          {QStringLiteral("Received"), 7.5, true, 320}, {QStringLiteral("Unit Cost"), 7.5, true, 380},
          {QStringLiteral("Amount"), 7.5, true, 450}};
}

// Amounts go through the print's own _money, so the bare pass draws the same text and pays for the
// same formatting.
std::vector<PoBenchString> poBenchLine(const PurchaseOrderItem& line) {
  return {{line.displayName(), 9, false, 0},
          {line.sku, 7.5, false, 0},
          {QString::number(line.orderedQuantity), 9, false, 260},
          {QString::number(line.receivedQuantity), 9, false, 320},
          {PurchaseOrderPrint::_money(line.costPrice), 9, false, 380},
          {PurchaseOrderPrint::_money(line.total), 9, false, 450}};
}

// The order must have notes, since they are dereferenced unchecked; poBenchOrder sets them.
std::vector<PoBenchString> poBenchTail(const PurchaseOrder& order) {
  return {{QStringLiteral("Items"), 9, false, 300}, {QString::number(order.items.size()), 9, false, 500},
          {QStringLiteral("Received"), 9, false, 300},
          {QStringLiteral("%1 of %2").arg(order.totalReceivedQuantity()).arg(order.totalOrderedQuantity()), 9, false, 480},
          {QStringLiteral("Subtotal"), 9, false, 300}, {PurchaseOrderPrint::_money(order.subtotal), 9, false, 470},
          {QStringLiteral("Total"), 9, false, 300}, {PurchaseOrderPrint::_money(order.total), 12, true, 460},
          {QStringLiteral("NOTES"), 7.5, true, 0}, {*order.notes, 9, false, 0},
          {QStringLiteral("Prepared by"), 8, false, 0}, {QStringLiteral("Approved by"), 8, false, 200},
          {QStringLiteral("Received by"), 8, false, 400}};
}

// `wrapped`: each string laid out in a box with word wrap, as the build draws it, instead of at a point.
QByteArray poBenchBare(const PurchaseOrder& order, const PdfDocumentTheme& theme, int pages, bool wrapped) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 72 dots per inch one painter unit is one point, so the offsets, font sizes and page
  // positions here can all be read as points.
  writer.setResolution(72);
  writer.setTitle(order.reference);
  // Zero margins put the origin at the corner of the sheet. The layout is set before the painter
  // begins, so the first page has it too.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
  QPainter p(&writer);
  const double left = 36;
  double y = 40;
  // Reads y by reference at each call, so callers place a string by changing y first.
  const auto draw = [&](const PoBenchString& s) {
    p.setFont(theme.font(s.size, s.bold));
    p.setPen(Qt::black);
    if (wrapped) {
      // The box is 200 points wide, which is where text wraps, and so tall that its height never
      // limits the text.
      p.drawText(QRectF(left + s.x, y, 200, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s.text);
    } else {
      // Drawing at a point places the baseline there, so the font size is added to bring the top
      // of the text near y, as in the boxed form.
      p.drawText(QPointF(left + s.x, y + s.size), s.text);
    }
  };
  // Moves y to the foot of the page and puts it back afterwards, so the caller's position
  // survives. The page total comes from the argument, because the first footer is drawn before the
  // later pages exist.
  const auto footer = [&](int page) {
    const double keep = y;
    y = 800;
    draw({order.reference, 8, false, 0});
    draw({QStringLiteral("Page %1 of %2").arg(page).arg(pages), 8, false, 470});
    y = keep;
  };
  for (const PoBenchString& s : poBenchHead(order)) {
    draw(s);
    y += 2;
  }
  // The 15 head strings only take y from 40 to 70; the lines start at 200 whatever the head's
  // length.
  y = 200;
  // Rounds up, so the lines never need more than `pages` pages; `pages` must be at least 1. With
  // 200 lines on 7 pages this gives (200 + 6) / 7 = 29 a page and 26 on the last.
  const int perPage = (int(order.items.size()) + pages - 1) / pages;
  int page = 1;
  for (int i = 0; i < order.items.size(); ++i) {
    if (i > 0 && i % perPage == 0) {
      footer(page++);
      writer.newPage();
      y = 40;
    }
    for (const PoBenchString& s : poBenchLine(order.items[i])) draw(s);
    // 523 points is the A4 width of 595 less 36 on each side.
    p.fillRect(QRectF(left, y, 523, 1), QColor(0xE0, 0xE0, 0xE0));
    y += 3.5;
  }
  for (const PoBenchString& s : poBenchTail(order)) {
    draw(s);
    y += 1;
  }
  // The loop draws a footer only when it leaves a page, so the last page gets its own here.
  footer(page);
  // Ending the painter completes the PDF, so bytes holds the whole file when it is returned.
  p.end();
  return bytes;
}

struct PoBenchTimes {
  double median = 0;
  double worst = 0;
};

// Times each run by itself, in milliseconds. It needs at least one run, as an empty list has no
// median or last element.
PoBenchTimes poBenchTime(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  // For an even count this takes the upper of the two middle values: with 20 runs, the 11th
  // smallest.
  return {times[times.size() / 2], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  bench::signInBenchAdmin();
  const PurchaseOrder order = poBenchOrder(200);

  auto theme = test::awaitTask(pdfDocumentTheme());
  if (theme.error || !theme.value) {
    std::fprintf(stderr, "the PDF fonts did not load (TAVORO_BUNDLE_DIR?)\n");
    return 1;
  }
  // Warm both paths once: font tables, glyph caches, the writer's code.
  const QByteArray pdf = poBenchBuild(order);
  // The page count comes from the real print and is handed to the bare passes, which split their
  // lines by it.
  const int pages = poBenchPages(pdf);
  (void)poBenchBare(order, *theme.value, pages, false);
  (void)poBenchBare(order, *theme.value, pages, true);

  constexpr int runs = 20;
  const PoBenchTimes build = poBenchTime(runs, [&] { (void)poBenchBuild(order); });
  const PoBenchTimes bare = poBenchTime(runs, [&] { (void)poBenchBare(order, *theme.value, pages, false); });
  const PoBenchTimes wrapped = poBenchTime(runs, [&] { (void)poBenchBare(order, *theme.value, pages, true); });
  // One more bare pass, untimed, supplies the size and page count printed below, so a page count
  // that differs from the build's shows in the output.
  const QByteArray barePdf = poBenchBare(order, *theme.value, pages, false);

  std::printf("Purchase order print, 200 lines, %d pages (%lld KB; bare %d pages, %lld KB)\n", pages,
              qint64(pdf.size() / 1024), poBenchPages(barePdf), qint64(barePdf.size() / 1024));
  std::printf("  _build:              median %7.2f ms, worst %7.2f ms\n", build.median, build.worst);
  std::printf("  bare QPdfWriter:     median %7.2f ms, worst %7.2f ms\n", bare.median, bare.worst);
  std::printf("  bare, wrapped boxes: median %7.2f ms, worst %7.2f ms\n", wrapped.median, wrapped.worst);
  // The ratio uses the unwrapped bare pass. The target is only printed: a higher ratio doesn't
  // change the exit code.
  std::printf("  ratio (median _build / median bare): %.2f (target <= 2)\n", build.median / bare.median);
  return 0;
}
