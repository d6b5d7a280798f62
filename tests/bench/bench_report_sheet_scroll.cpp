// The items sold sheet in the desktop side panel (560 x 768) with 1,000 loaded rows (34 pages of
// 30 from a fake server on 127.0.0.1, asked by scrolling to the end as a user would), scrolled top
// to bottom, beside a bare QListView of the same names in rows of the same heights in the same
// run: the median and worst frame, frames over 16 ms and the worst UI-thread CPU of each.
// Not a test: scripts/bench-report-sheet-scroll builds it and runs it under Xvfb.
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "screens/admin/reports/sheets/report_sheets.h"
#include "shared/lists/paginated_list_model.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/lists/paged_painted_list_view.h"

using namespace tavoro;
using namespace tavoro::bench;
using tavoro::test::FakeRestServer;
using tavoro::test::RecordedRequest;

namespace {

// Measures scrolling of the items sold sheet and then of a plain list with matching names and
// geometry. A fake server cuts the rows into pages, and the sheet is pushed to its end until it
// holds all of them. The sheet's viewport width and row height hints are then copied to the bare
// list, so the sheet must stay alive, though hidden, until that list is set up. Both views go
// through the same scroll routine, and their results end in one table and a ratio of medians.
constexpr int kRsRows = 1000;
constexpr int kRsPerPage = 30;
const char* const kRsNames[] = {"Jasmine Rice 5kg", "Cooking Oil 1L", "Brown Sugar 1kg", "Instant Coffee 200g",
                                "Evaporated Milk 370ml", "Premium Imported Extra Virgin Olive Oil Glass Bottle"};

// Takes a zero-based index and appends the one-based number, which keeps repeated names distinct:
// index 6 wraps to the first name and gives "Jasmine Rice 5kg #7".
QString rsName(int i) { return QStringLiteral("%1 #%2").arg(QLatin1String(kRsNames[i % 6])).arg(i + 1); }

Json rsPage(int page) {
  Json rows = Json::array();
  // The upper bound is capped at the row count, so page 34 holds the ten rows from index 990 to
  // 999 and a later page would be empty.
  for (int i = (page - 1) * kRsPerPage; i < std::min(kRsRows, page * kRsPerPage); ++i) {
    rows.push_back(Json{{"rank", i + 1},
                        {"product_id", std::to_string(i + 1)},
                        {"name", rsName(i).toStdString()},
                        {"product_name", rsName(i).toStdString()},
                        {"sku", i % 4 ? Json("SKU-" + std::to_string(1000 + i)) : Json()},
                        {"unit", i % 3 ? "pc" : "sack"},
                        {"qty_sold", 5000 - i * 3},
                        {"revenue", 250000.0 - i * 97.25}});
  }
  // Rounded up so that the short last page counts: (1000 + 29) / 30 = 34.
  const int pages = (kRsRows + kRsPerPage - 1) / kRsPerPage;
  return Json{{"data", Json{{"data", rows}, {"total", kRsRows}, {"page", page}, {"limit", kRsPerPage},
                            {"total_pages", pages}}}};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  FakeRestServer server;
  if (!test::useApiBase(server.apiUrl())) {
    std::fprintf(stderr, "the API base is fixed at build time\n");
    return 1;
  }
  server.on("GET", "/admin/7/reports/sales-summary/top-products").respond([](const RecordedRequest& request) {
    // A request without a `page` parameter is answered with page 1.
    int page = 1;
    for (const auto& [key, value] : request.queryItems())
      if (key == QLatin1String("page")) page = value.toInt();
    return std::pair<int, Json>(200, rsPage(page));
  });
  signInBenchAdmin(7);

  QWidget* window = benchWindow("items sold sheet", QSize(560, 768));
  ReportSheetView* sheet =
      ItemsSoldSheet::create(AppDateRangePresetX::resolve(AppDateRangePreset::thisMonth), true);
  window->layout()->addWidget(sheet);
  window->show();
  PagedPaintedListView* list = sheet->listView();
  QElapsedTimer wait;
  wait.start();
  // The scroll bar's maximum grows as rows arrive, so it is read again on each pass, and `settle`
  // lets events run in between. The 60-second limit turns a stalled load into the error below
  // instead of an endless loop.
  while (wait.elapsed() < 60000 && list->model()->rowCount() < kRsRows) {
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    settle(2);
  }
  if (list->model()->rowCount() < kRsRows) {
    std::fprintf(stderr, "the sheet loaded %d rows\n", list->model()->rowCount());
    return 1;
  }
  settle(20);
  ScrollResult rows{"sheet rows"};
  scroll(list, rows);
  QList<int> heights;
  for (int row = 0; row < kRsRows; ++row) heights << list->visualRect(list->model()->index(row, 0)).height();
  const QSize viewSize = list->viewport()->size();
  // Hidden, not deleted: the size hints and the outer size of its list are still read below.
  window->hide();

  QStandardItemModel names;
  for (int row = 0; row < kRsRows; ++row) {
    auto* item = new QStandardItem(rsName(row));
    // Giving each bare item the sheet's height hint keeps the two scroll lengths comparable. The
    // floor of 1 guards against a hint of zero or less.
    item->setSizeHint(QSize(viewSize.width(), std::max(1, list->sizeHintForIndex(list->model()->index(row, 0)).height())));
    names.appendRow(item);
  }
  QWidget* bareWindow = benchWindow("bare list", QSize(560, 768));
  auto* bare = new QListView();
  bare->setFrameShape(QFrame::NoFrame);
  // In per-item mode the scroll bar counts rows, so a step given in pixels would cover a different
  // distance than in the sheet.
  bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bare->setModel(&names);
  // The same outer size, with no frame to take space from it, gives the bare list a comparable
  // area to paint.
  bare->setFixedSize(list->size());
  bareWindow->layout()->addWidget(bare);
  bareWindow->show();
  settle(20);
  ScrollResult bareRows{"bare QListView"};
  scroll(bare, bareRows);

  std::printf("%d rows (%d a page) in a 560 x 768 side panel, %d px per frame\n", kRsRows, kRsPerPage, kScrollStep);
  std::printf("%-16s%8s%12s%12s%10s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms");
  for (const ScrollResult& r : {rows, bareRows})
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16, r.worstCpuMs);
  std::printf("ratio (median): %.2fx (target: within 1.5x)\n", rows.medianMs / bareRows.medianMs);
  // The view does not own its model. Deleting the windows here lets the bare list go before
  // `names` is destroyed at the end of `main`.
  delete window;
  delete bareWindow;
  return 0;
}
