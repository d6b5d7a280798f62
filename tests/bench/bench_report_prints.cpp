// The A4 print of a 2,000-row items-sold list (about 60 pages): median and worst of 10
// `ItemsSoldPrint::_build` runs (fonts loaded once, before anything is timed), beside a bare
// QPdfWriter/QPainter pass that draws the same strings in the same fonts and the same rules on the
// same number of pages, in the same run (target: at most 2x the bare pass). Not a test; run by
// scripts/bench-report-prints.
#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/helpers/app_clock.h"
#include "bench_app.h"
#include "screens/admin/reports/sheets/items_sold_print.h"
#include "shared/helpers/format_helper.h"
#include "shared/printing/pdf_document_theme.h"
#include "support/await_task.h"
#include "support/pdf_read_back.h"

using namespace tavoro;

namespace {

// Times the items-sold print against a hand-placed drawing of the same rows, with this fixed
// period shared by both. The real print is built first and read back for its page count, which
// tells the bare pass how to split the rows. The bare pass keeps one vertical position, `y`, that
// its small drawing helpers read and some of them move, so the order of their calls decides the
// layout. After the warm-up, ten rounds time one build and one bare pass each, and the medians
// give the printed ratio.
const AppDateRange rpbPeriod{QDate(2026, 3, 1), QDate(2026, 3, 31)};

// Every tenth row with a SKU under its name.
QList<SoldItem> rpbRows(int count) {
  QList<SoldItem> rows;
  for (int i = 1; i <= count; ++i) {
    SoldItem item;
    item.rank = i;
    item.name = QStringLiteral("1 L bottle");
    item.productName = QStringLiteral("Cooking Oil number %1").arg(i);
    item.brand = QStringLiteral("Baguio");
    if (i % 10 == 0) item.sku = QStringLiteral("SKU-%1").arg(10000 + i);
    item.unit = QStringLiteral("pcs");
    // Every third row has a fractional quantity, so the number formatting meets both kinds: rows 1
    // and 2 sell 12, row 3 sells 2.5. Over 2,000 rows that sums to 17,673.
    item.qtySold = i % 3 == 0 ? 2.5 : 12;
    item.revenue = 57.25 * i;
    rows << item;
  }
  return rows;
}

// Waits for the asynchronous build to finish, so a caller's timer covers all of it. An error or a
// missing value ends the process with code 1, so callers need no check of their own.
QByteArray rpbBuild(const QList<SoldItem>& rows) {
  auto outcome = test::awaitTask(ItemsSoldPrint::_build(rows, rpbPeriod));
  if (!outcome.error && outcome.value) return *outcome.value;
  std::fprintf(stderr, "the build failed\n");
  std::exit(1);
}

// Counts pages by parsing the finished PDF. Its calls stay outside the timed work.
int rpbPages(const QByteArray& pdf) { return test::PdfReadBack(pdf).document.pageCount(); }

struct RpbString {
  QString text;
  // Size in points, which `draw` also uses for two other things: the distance from `y` down to the
  // baseline, and the colour, grey below 9 and black from 9 up.
  double size;
  bool bold;
  double x;  // offset in the content width
};

// The same strings and rules as the print, each drawn at a point, the rows spread evenly over
// `pages` pages.
QByteArray rpbBare(const QList<SoldItem>& rows, const PdfDocumentTheme& theme, int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 72 dots an inch one device unit is one point, so the coordinates below need no scaling. An
  // A4 page is 595.28 points wide, and 36 off each side leaves the 523.28 of `width`.
  writer.setResolution(72);
  writer.setTitle(ItemsSoldPrint::_title(rpbPeriod));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
  QPainter p(&writer);
  const double left = 36;
  const double width = 523.28;
  double y = 40;
  const QColor grey(0x61, 0x61, 0x61);
  const auto draw = [&](const RpbString& s) {
    p.setFont(theme.font(s.size, s.bold));
    p.setPen(s.size < 9 ? grey : QColor(Qt::black));
    // `drawText` places the baseline, while `y` stands for the top of the string. At y = 40 an
    // 18-point title has its baseline at 58.
    p.drawText(QPointF(left + s.x, y + s.size), s.text);
  };
  const auto rule = [&](const QColor& color) { p.fillRect(QRectF(left, y, width, 1), color); };
  const QString range = ReportListPrint::_rangeLabel(rpbPeriod);
  const QString printed = QStringLiteral("Printed ") + FormatHelper::dateTime(AppClock::now());
  // Draws at the current `y` and then moves it 20 points down, so `y` must be set before the call
  // and the first row follows directly after it.
  const auto headerRow = [&] {
    rule(QColor(0xBD, 0xBD, 0xBD));
    for (const RpbString& s : std::vector<RpbString>{{QStringLiteral("#"), 7.5, true, 4},
                                                     {QStringLiteral("Item"), 7.5, true, 32},
                                                     {QStringLiteral("Qty Sold"), 7.5, true, 340},
                                                     {QStringLiteral("Revenue"), 7.5, true, 470}}) {
      draw(s);
    }
    y += 20;
  };
  // Draws near the foot of the page and then puts `y` back, so it can be called wherever the rows
  // have got to. The total it prints is the `pages` argument, not a count of pages drawn so far.
  const auto footer = [&](int page) {
    const double keep = y;
    y = 790;
    draw({printed, 8, false, 0});
    draw({QStringLiteral("Page %1 of %2").arg(page).arg(pages), 8, false, 470});
    y = keep;
  };
  for (const RpbString& s : std::vector<RpbString>{{QStringLiteral("ITEMS SOLD"), 18, true, 0},
                                                   {QStringLiteral("Main Branch"), 10, true, 0},
                                                   {formatAppDateRangeLabel(rpbPeriod) + QStringLiteral("  "), 8, false, 330},
                                                   {range, 9, true, 400},
                                                   {QStringLiteral("Products  "), 8, false, 480},
                                                   {QString::number(rows.size()), 9, true, 510}}) {
    draw(s);
    y += 8;
  }
  y += 18;
  headerRow();
  // Division rounded up, so the rows never need more than `pages` pages: 2,000 rows over 60 pages
  // give (2000 + 59) / 60 = 34 a page. `pages` must be at least 1.
  const int perPage = (int(rows.size()) + pages - 1) / pages;
  int page = 1;
  double quantity = 0;
  double revenue = 0;
  for (int i = 0; i < rows.size(); ++i) {
    // The test on `i` keeps page 1, whose header is already drawn, from breaking before its first
    // row. With 34 rows a page the first break comes before index 34.
    if (i > 0 && i % perPage == 0) {
      // The footer goes first because after `newPage` the painter draws on the next page. The
      // post-increment gives the page being closed its own number.
      footer(page++);
      writer.newPage();
      y = 40;
      draw({ItemsSoldPrint::_title(rpbPeriod) + QStringLiteral(" \u00B7 ") + range, 8, false, 0});
      y += 20;
      headerRow();
    }
    const SoldItem& row = rows[i];
    rule(QColor(0xE0, 0xE0, 0xE0));
    draw({QString::number(row.rank), 9, false, 4});
    draw({row.displayName(), 9, false, 32});
    if (row.sku) {
      // The SKU sits 10 points under the name. `y` is put back afterwards so that the quantity,
      // unit and revenue stay on the name's line.
      y += 10;
      draw({*row.sku, 7.5, false, 32});
      y -= 10;
    }
    draw({ReportListPrint::_quantity(row.qtySold), 9, false, 360});
    draw({row.unitLabel(), 9, false, 400});
    draw({ReportListPrint::_money(row.revenue), 9, false, 460});
    quantity += row.qtySold;
    revenue += row.revenue;
    y += row.sku ? 3.5 + 10 : 3.5;
  }
  rule(QColor(0xBD, 0xBD, 0xBD));
  y += 12;
  draw({QStringLiteral("Total sold"), 9, false, 300});
  draw({ReportListPrint::_quantity(quantity), 9, false, 480});
  y += 14;
  p.fillRect(QRectF(left + 303, y, 220, 1), QColor(0xBD, 0xBD, 0xBD));
  y += 8;
  draw({QStringLiteral("Total revenue"), 10, true, 300});
  draw({ReportListPrint::_money(revenue), 11, true, 450});
  // The loop draws a footer just at page breaks, so the last page gets its own here.
  footer(page);
  p.end();
  return bytes;
}

// Median and worst of the runs in ms.
struct RpbTimes {
  std::vector<double> runs;
  // Sorts the runs in place, so their original order is lost; `worst` does not depend on it. Ten
  // runs give index 5, the sixth fastest. Both methods need at least one recorded run.
  double median() {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
  }
  double worst() const { return *std::max_element(runs.begin(), runs.end()); }
  void time(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    runs.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  bench::signInBenchAdmin();
  const QList<SoldItem> rows = rpbRows(2000);

  // Loaded and checked ahead of the timing, since the bare pass dereferences the theme on each
  // call.
  auto theme = test::awaitTask(pdfDocumentTheme());
  if (theme.error || !theme.value) {
    std::fprintf(stderr, "the PDF fonts did not load (TAVORO_BUNDLE_DIR?)\n");
    return 1;
  }
  // Warm both paths once: font tables, glyph caches, the writer's code.
  const QByteArray pdf = rpbBuild(rows);
  // Taken from the real output, so that a change in the print's layout carries over to the bare
  // pass without editing a constant here.
  const int pages = rpbPages(pdf);
  const QByteArray barePdf = rpbBare(rows, *theme.value, pages);

  // The two passes take turns, so that a slow moment of the machine falls on both.
  RpbTimes build;
  RpbTimes bare;
  for (int run = 0; run < 10; ++run) {
    build.time([&] { (void)rpbBuild(rows); });
    bare.time([&] { (void)rpbBare(rows, *theme.value, pages); });
  }
  const double buildMedian = build.median();
  const double bareMedian = bare.median();
  // Sizes are whole kilobytes, rounded down. Both page counts are printed so that the two outputs
  // can be compared.
  std::printf("Items sold print, %lld rows, %d pages (%lld KB; bare %d pages, %lld KB)\n", qint64(rows.size()),
              pages, qint64(pdf.size() / 1024), rpbPages(barePdf), qint64(barePdf.size() / 1024));
  std::printf("  _build:          median %7.2f ms, worst %7.2f ms\n", buildMedian, build.worst());
  std::printf("  bare QPdfWriter: median %7.2f ms, worst %7.2f ms\n", bareMedian, bare.worst());
  std::printf("  ratio (median _build / median bare): %.2f (target <= 2)\n", buildMedian / bareMedian);
  return 0;
}
