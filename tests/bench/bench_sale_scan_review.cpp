// The review of a sale read from a receipt with 300 lines, in the desktop grid at 1366 x 768: 100
// price commits through the grid's price cell (the line's price changes, its amount and the grand
// total are worked out again, the grid is set again and the window paints), beside dataChanged of
// one cell in a bare QTableView over the same 300 rows in the same run. Frame: from the key to the
// painted window. Prints median, worst and the UI thread's worst CPU time of each (target: worst
// < 16 ms).
#include "bench_app.h"
#include "list_scroll_bench.h"

#include "screens/admin/orders/add_sale/sale_scan_review_controller.h"
#include "screens/admin/orders/add_sale/sale_scan_review_grid.h"
#include "screens/admin/orders/add_sale/sale_scan_review_screen.h"
#include "shared/helpers/format_helper.h"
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

constexpr int kSaleLines = 300;
constexpr int kSaleEdits = 100;

// Every third line unmatched; the others matched with a SKU and a unit.
ScannedDocument saleBenchDocument() {
  Json items = Json::array();
  for (int i = 0; i < kSaleLines; ++i) {
    Json item{{"name", "Receipt line " + std::to_string(i)}, {"quantity", 1 + i % 4}, {"selling_price", 10 + i}};
    if (i % 3 != 0) {
      item["variant_id"] = 1000 + i;
      item["product_name"] = "Product " + std::to_string(i);
      item["variant_name"] = "Variant " + std::to_string(i % 5);
      item["variant_sku"] = "SKU-" + std::to_string(i);
      item["variant_unit"] = "pc";
    }
    items.push_back(std::move(item));
  }
  return ScannedDocument::fromJson(Json{{"reference_code", "BENCH-1"}, {"items", items}});
}

// Paints what the change left dirty, now (a frame of the event loop).
void salePaintDirty(QWidget* window) {
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QApplication::sendPostedEvents(window, QEvent::UpdateRequest);
  if (QWindow* handle = window->windowHandle()) QApplication::sendPostedEvents(handle, QEvent::UpdateRequest);
  QApplication::processEvents();
}

struct SaleFrames {
  std::vector<double> wall;
  std::vector<double> logic;  // up to the change, before the paint
  double worstCpu = 0;
  void print(const char* name) {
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

SaleFrames benchSaleReview(QWidget* window) {
  auto* screen = new SaleScanReviewScreen(saleBenchDocument());
  window->layout()->addWidget(screen);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(20);
  QTest::qWait(200);
  settle(20);
  SaleFrames frames;
  if (!screen->grid()) {
    std::printf("no grid\n");
    return frames;
  }
  EditableTable* table = screen->grid()->table();
  const QString totalBefore = screen->grandTotalLabel()->text();
  for (int edit = 0; edit < kSaleEdits; ++edit) {
    const int row = edit % 10;
    table->openCell(row, SaleScanReviewGrid::priceColumn);
    settle();
    EditableTableBox* box = table->editor();
    if (!box) continue;
    box->lineEdit()->setText(QString::number(1000 + edit) + QStringLiteral(".25"));
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    settle();
    frames.logic.push_back(double(clock.nsecsElapsed()) / 1e6);
    salePaintDirty(window);
    frames.wall.push_back(double(clock.nsecsElapsed()) / 1e6);
    frames.worstCpu = std::max(frames.worstCpu, threadCpuMs() - cpuStart);
  }
  {
    // Where the change's time goes: the page's refresh alone (the grid set again, the totals).
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 50; ++i) screen->refresh();
    std::printf("refresh alone %.2f ms\n", double(clock.nsecsElapsed()) / 1e6 / 50);
  }
  const auto& lines = screen->controller()->lines();
  int priced = 0;
  for (int row = 0; row < 10; ++row) priced += lines.at(size_t(row))->sellingPrice.value_or(0) > 1000 ? 1 : 0;
  std::printf("review: %zu lines, grand total %s (was %s), %d of 10 edited rows priced\n", lines.size(),
              qPrintable(screen->grandTotalLabel()->text()), qPrintable(totalBefore), priced);
  return frames;
}

SaleFrames benchSaleBareTable(QWidget* window) {
  auto* model = new QStandardItemModel(kSaleLines, 5, window);
  for (int r = 0; r < kSaleLines; ++r) {
    model->setItem(r, 0, new QStandardItem(QStringLiteral("Product %1 - Variant %2").arg(r).arg(r % 5)));
    model->setItem(r, 1, new QStandardItem(QString::number(1 + r % 4)));
    model->setItem(r, 2, new QStandardItem(QStringLiteral("pc")));
    model->setItem(r, 3, new QStandardItem(QString::number(10 + r)));
    model->setItem(r, 4, new QStandardItem(FormatHelper::currency((1 + r % 4) * (10 + r))));
  }
  auto* view = new QTableView();
  view->setModel(model);
  view->verticalHeader()->setDefaultSectionSize(40);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  window->layout()->addWidget(view);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(20);
  SaleFrames frames;
  for (int edit = 0; edit < kSaleEdits; ++edit) {
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    model->setData(model->index(edit % 10, 3), QString::number(1000 + edit) + QStringLiteral(".25"));
    settle();
    frames.logic.push_back(double(clock.nsecsElapsed()) / 1e6);
    salePaintDirty(window);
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
  QWidget* reviewWindow = benchWindow("sale review", QSize(1366, 768));
  SaleFrames review = benchSaleReview(reviewWindow);
  reviewWindow->hide();
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  SaleFrames bare = benchSaleBareTable(bareWindow);
  review.print("review price commit");
  bare.print("bare dataChanged");
  delete reviewWindow;
  delete bareWindow;
  return 0;
}
