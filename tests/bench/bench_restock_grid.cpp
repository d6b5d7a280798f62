// A 500-line restock in the desktop grid at 1366 x 768: one Qty cell committed (Enter in its
// editor) updates the line, its amount and the grand total, and the window repaints; 100 commits
// timed from the key to the painted frame, beside dataChanged of one cell in a bare QTableView of
// 500 rows in the same run (not a test; scripts/bench-restock-grid).
#include "bench_app.h"
#include "grid_commit_bench.h"

#include "screens/admin/inventory/restock/restock_controller.h"
#include "screens/admin/inventory/restock/widgets/restock_manual_form.h"
#include "shared/models/json.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

#include <cstdio>

using namespace tavoro;
using namespace tavoro::bench;

namespace {

// Two measurements run one after the other and come back as the same statistics, so their printed
// lines can be compared directly. The grid side fills a real controller, builds the form over it
// and drives commits through the shared helper, checking the controller's quantity for each one.
// The bare side hands a plain item model of equal row count to a sibling helper. Both reduce their
// frame times through one function, and main prints them with the form's build time, which is kept
// apart from the commit frames.
constexpr int kLines = 500;
constexpr int kCommits = 100;
const QSize kWindow{1366, 768};

struct GridFrameStats {
  double medianMs = 0;
  double worstMs = 0;
  double worstCpuMs = 0;
  int over16 = 0;
};

// Takes the frames by value because sorting reorders them. The CPU figure is passed through as
// measured, since it cannot be derived from the frame times.
GridFrameStats statsOf(std::vector<double> frames, double worstCpu) {
  std::sort(frames.begin(), frames.end());
  GridFrameStats stats;
  // With an even count this is the upper of the two middle values: 100 frames give index 50, the
  // 51st smallest. An empty run gives 0 instead of indexing past the end.
  stats.medianMs = frames.empty() ? 0 : frames[frames.size() / 2];
  stats.worstMs = frames.empty() ? 0 : frames.back();
  stats.worstCpuMs = worstCpu;
  // Strictly above the limit, so a frame of exactly 16.0 ms is not counted.
  stats.over16 = int(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
  return stats;
}

Variant benchRestockVariant(int id) {
  return Variant::fromJson(Json{{"id", id},
                                {"name", "Variant " + std::to_string(id)},
                                {"sku", "SKU-" + std::to_string(id)},
                                {"price", 120},
                                {"cost_price", 80},
                                {"status", "Active"},
                                {"base_unit_id", 1},
                                {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
                                {"product", Json{{"id", 10000 + id}, {"name", "Product " + std::to_string(id)}}}});
}

GridFrameStats measureGrid(double* buildMs) {
  RestockController controller;
  // Starting quantities cycle through 1 to 5 (i = 9 gives 1 + 4 = 5), below the 10 + i that the
  // commit check expects.
  for (int i = 1; i <= kLines; ++i) controller.addOrUpdateItem(benchRestockVariant(i), 80 + i % 7, 1 + i % 5);
  QWidget* window = benchWindow("restock grid", kWindow);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  QElapsedTimer build;
  // Started after the controller is filled, so the figure covers constructing the form, showing
  // the window and settling, but not adding the lines.
  build.start();
  auto* form = new RestockManualForm(&controller);
  scroll->setWidget(form);
  window->layout()->addWidget(scroll);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(10);
  *buildMs = double(build.nsecsElapsed()) / 1e6;
  // Set only after the window is laid out, because a scroll bar clamps its value to the current
  // range.
  scroll->verticalScrollBar()->setValue(340);  // the first lines of the grid in view
  settle();
  EditableTable* table = form->itemsTable();
  const int qtyColumn = 1;
  CommitFrames commits = commitGridCells(window, table, qtyColumn, kCommits, [&](int i, int row) {
    return controller.addedItems().at(row).quantity == 10 + i;
  });
  const QString total = form->grandTotalLabel()->text();
  std::printf("grid total after the commits: %s\n", qPrintable(total));
  // The window owns the form through the scroll area, so deleting it here ends the form before the
  // controller it points to goes out of scope. The total's text was copied out first for the same
  // reason.
  delete window;
  return statsOf(std::move(commits.frames), commits.worstCpuMs);
}

GridFrameStats measureBareView() {
  QStandardItemModel model(kLines, 6);
  for (int r = 0; r < kLines; ++r) {
    model.setItem(r, 0, new QStandardItem(QStringLiteral("Product %1 (Variant %1)").arg(r + 1)));
    model.setItem(r, 1, new QStandardItem(QString::number(1 + r % 5)));
    model.setItem(r, 2, new QStandardItem(QStringLiteral("pc")));
    model.setItem(r, 3, new QStandardItem(QStringLiteral("80.00")));
    model.setItem(r, 4, new QStandardItem(QStringLiteral("Add serials")));
    model.setItem(r, 5, new QStandardItem(QStringLiteral("₱ 80.00")));
  }
  // Column 1 holds the quantities here too, matching the grid's edited column.
  CommitFrames commits = bareTableCommits(model, kWindow, 1, kCommits);
  return statsOf(std::move(commits.frames), commits.worstCpuMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  double buildMs = 0;
  const GridFrameStats grid = measureGrid(&buildMs);
  const GridFrameStats bare = measureBareView();
  std::printf("restock grid, %d lines: first build %.1f ms\n", kLines, buildMs);
  std::printf("  commit frames: median %.2f ms, worst %.2f ms (UI thread CPU %.2f ms), %d of %d over 16 ms\n",
              grid.medianMs, grid.worstMs, grid.worstCpuMs, grid.over16, kCommits);
  std::printf("bare QTableView, %d rows: dataChanged frames median %.2f ms, worst %.2f ms (CPU %.2f ms), %d over 16 ms\n",
              kLines, bare.medianMs, bare.worstMs, bare.worstCpuMs, bare.over16);
  return 0;
}
