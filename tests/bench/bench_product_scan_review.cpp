// The document import's desktop review with a 300-line document (120 products) at 1366 x 768: 100
// price commits through the grid (Return in the price cell: the line changes, the lines are grouped
// and counted again, the grid is set again and the window paints), beside dataChanged of one cell
// in a bare QTableView over the same 300 rows in the same run. Frame: from the key to the painted
// window. Prints median, worst and the UI thread's worst CPU time of each (target: worst < 16 ms).
#include "bench_app.h"
#include "list_scroll_bench.h"

#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "shared/models/json.h"
#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <cstdio>

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kLines = 300;
constexpr int kProducts = 120;
constexpr int kEdits = 100;

ScannedDocument benchDocument() {
  Json items = Json::array();
  for (int i = 0; i < kLines; ++i) {
    const int product = i % kProducts;
    items.push_back(Json{{"name", "Line " + std::to_string(i)},
                         {"product_name", "Product " + std::to_string(product)},
                         {"variant_name", "Variant " + std::to_string(i / kProducts)},
                         {"brand", "Brand " + std::to_string(product % 9)},
                         {"category", "Category " + std::to_string(product % 7)},
                         {"unit", "pc"},
                         {"selling_price", 10 + i}});
  }
  return ScannedDocument::fromJson(Json{{"reference_code", "BENCH-1"}, {"items", items}});
}

// Paints what the change left dirty, now (a frame of the event loop).
void paintDirty(QWidget* window) {
  // A null receiver delivers the pending update requests of every object in this thread, so other
  // windows with dirty regions would paint inside the measured frame too.
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QApplication::sendPostedEvents(window, QEvent::UpdateRequest);
  // The handle is null until the widget has a native window.
  if (QWindow* handle = window->windowHandle()) QApplication::sendPostedEvents(handle, QEvent::UpdateRequest);
  QApplication::processEvents();
}

// One entry per measured edit in each vector, in milliseconds from the same clock start, so a wall
// time includes its logic time. For CPU only the maximum is kept.
struct Frames {
  std::vector<double> wall;
  std::vector<double> logic;  // up to the change, before the paint
  double worstCpu = 0;
  void print(const char* name) {
    // Sorts the samples in place, so the order of the edits is lost after printing. With 100
    // samples the median is element 50, the upper of the two middle ones; with none, zeros are
    // printed.
    std::sort(wall.begin(), wall.end());
    const double median = wall.empty() ? 0 : wall[wall.size() / 2];
    const double worst = wall.empty() ? 0 : wall.back();
    const long over = std::count_if(wall.begin(), wall.end(), [](double ms) { return ms > 16.0; });
    std::sort(logic.begin(), logic.end());
    const double logicMedian = logic.empty() ? 0 : logic[logic.size() / 2];
    std::printf("%-28s median %6.2f ms  worst %6.2f ms  worst CPU %6.2f ms  over 16 ms: %ld of %zu  (change alone: median %5.2f ms)\n",
                name, median, worst, worstCpu, over, wall.size(), logicMedian);
  }
};

Frames benchReview(QWidget* window) {
  // The layout hands the screen to the window, which deletes it.
  auto* screen = new ProductScanReviewScreen(benchDocument());
  window->layout()->addWidget(screen);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(20);
  QTest::qWait(200);
  settle(20);
  EditableTable* table = screen->table();
  Frames frames;
  if (!table) {
    std::printf("no grid\n");
    return frames;
  }
  for (int edit = 0; edit < kEdits; ++edit) {
    // Cycles through the first ten rows, ten commits each. The price differs every time (row 0
    // gets 1000.25, then 1010.25), so no commit repeats the value already there.
    const int row = edit % 10;
    table->openCell(row, 5);
    settle();
    EditableTableBox* box = table->editor();
    // A cell that opens no editor adds no sample, so the printed total can be below 100.
    if (!box) continue;
    // Opening the cell and filling in the text happen before the clock starts; only the Return key
    // and what follows are timed.
    box->lineEdit()->setText(QString::number(1000 + edit) + QStringLiteral(".25"));
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    settle();
    frames.logic.push_back(double(clock.nsecsElapsed()) / 1e6);
    paintDirty(window);
    frames.wall.push_back(double(clock.nsecsElapsed()) / 1e6);
    frames.worstCpu = std::max(frames.worstCpu, threadCpuMs() - cpuStart);
  }
  {
    // Where the change's time goes: the page's refresh alone, and the grouping alone.
    QElapsedTimer clock;
    clock.start();
    // Averaged over 50 calls, after the edits and outside the frame samples.
    for (int i = 0; i < 50; ++i) screen->refresh();
    const double refresh = double(clock.nsecsElapsed()) / 1e6 / 50;
    clock.start();
    for (int i = 0; i < 50; ++i) (void)groupScannedProducts(screen->lines());
    const double grouping = double(clock.nsecsElapsed()) / 1e6 / 50;
    std::printf("refresh alone %.2f ms, grouping alone %.3f ms\n", refresh, grouping);
  }
  const auto& lines = screen->lines();
  int priced = 0;
  // The first ten lines start at 10 to 19 and every committed price is at least 1000.25, so a
  // price over 1000 can only come from an edit. A line with no price counts as 0.
  for (int row = 0; row < 10; ++row) priced += lines.at(row)->sellingPrice.value_or(0) > 1000 ? 1 : 0;
  std::printf("review: %lld lines, summary \"%s\", %d of 10 edited rows priced\n", static_cast<long long>(lines.size()),
              qPrintable(screen->summaryLabel()->text()), priced);
  return frames;
}

Frames benchBareTable(QWidget* window) {
  // Parented to the window because a view does not take ownership of its model.
  auto* model = new QStandardItemModel(kLines, 6, window);
  for (int r = 0; r < kLines; ++r) {
    model->setItem(r, 0, new QStandardItem(QStringLiteral("Product %1").arg(r % kProducts)));
    model->setItem(r, 1, new QStandardItem(QStringLiteral("Variant %1").arg(r / kProducts)));
    model->setItem(r, 2, new QStandardItem(QStringLiteral("Brand %1").arg(r % 9)));
    model->setItem(r, 3, new QStandardItem(QStringLiteral("Category %1").arg(r % 7)));
    model->setItem(r, 4, new QStandardItem(QStringLiteral("pc")));
    model->setItem(r, 5, new QStandardItem(QString::number(10 + r)));
  }
  auto* view = new QTableView();
  view->setModel(model);
  view->verticalHeader()->setDefaultSectionSize(40);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  window->layout()->addWidget(view);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(20);
  Frames frames;
  for (int edit = 0; edit < kEdits; ++edit) {
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    // The same rows, column and price texts as in the review. The text must change each time,
    // since a standard item emits no dataChanged when set to an equal value.
    model->setData(model->index(edit % 10, 5), QString::number(1000 + edit) + QStringLiteral(".25"));
    settle();
    frames.logic.push_back(double(clock.nsecsElapsed()) / 1e6);
    paintDirty(window);
    frames.wall.push_back(double(clock.nsecsElapsed()) / 1e6);
    frames.worstCpu = std::max(frames.worstCpu, threadCpuMs() - cpuStart);
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  QWidget* reviewWindow = benchWindow("scan review", QSize(1366, 768));
  Frames review = benchReview(reviewWindow);
  // Hidden before the bare run so that its repaints don't fall into the bare table's frames.
  reviewWindow->hide();
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  Frames bare = benchBareTable(bareWindow);
  review.print("review price commit");
  bare.print("bare dataChanged");
  // Both windows go while the application object still exists, as widgets must.
  delete reviewWindow;
  delete bareWindow;
  return 0;
}
