// A 300-line purchase order in the form's desktop line table at 1366 x 768: one Qty cell committed
// (Enter in its editor) updates the line, its Amount and the grand total, and the window repaints;
// 100 commits timed from the key to the painted frame, beside dataChanged of one cell in a bare
// QTableView of 300 rows in the same run (not a test; scripts/bench-purchase-order-lines).
#include "bench_app.h"
#include "grid_commit_bench.h"

#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "screens/admin/purchase_orders/create_purchase_order/widgets/purchase_order_lines_table.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

using namespace tavoro;
using namespace tavoro::bench;

namespace {

// Both sides take this row count, so the form's table and the bare model hold 300 rows each.
constexpr int kPoBenchLines = 300;
constexpr int kPoBenchCommits = 100;
const QSize kPoBenchWindow{1366, 768};

// The option goes through fromJson. The cost cycles through 80 to 86 and the stock through 0 to
// 39, so id 9 gets a cost of 82 and a stock of 9.
PurchaseOrderOption poBenchVariant(int id) {
  return PurchaseOrderOption::fromJson(Json{{"id", id},
                                            {"name", "Variant " + std::to_string(id)},
                                            {"sku", "SKU-" + std::to_string(id)},
                                            {"product", Json{{"name", "Product " + std::to_string(id)}}},
                                            {"last_cost_price", 80 + id % 7},
                                            {"total_quantity", id % 40}});
}

struct PoBenchResult {
  FrameStats frames;
  double worstCpuMs = 0;
};

// Writes the first build time through buildMs, which must not be null. The form lives on the stack
// here while the table and the total's lambda keep referring to it, so the window has to go before
// this function returns.
PoBenchResult measureLinesTable(double* buildMs) {
  PurchaseOrderFormController form;
  for (int i = 1; i <= kPoBenchLines; ++i) form.setLineQuantity(form._appendLine(poBenchVariant(i)), QString::number(1 + i % 5));
  QWidget* window = benchWindow("purchase order lines", kPoBenchWindow);
  auto* scroll = new QScrollArea();
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  // The clock covers creating the table, the layout, the wait for the exposed window and
  // settle(10), but not the filling of the form.
  QElapsedTimer build;
  build.start();
  auto* lines = new PurchaseOrderLinesTable(&form);
  column->addWidget(lines);
  // The form's grand-total row, as the form keeps it.
  auto* total = new QLabel(formatPurchaseOrderAmount(form._subtotal()));
  // The label is the connection's context object, so the connection ends with it and a later
  // change of the form can't reach a deleted label.
  QObject::connect(&form, &PurchaseOrderFormController::changed, total,
                   [&form, total] { total->setText(formatPurchaseOrderAmount(form._subtotal())); });
  column->addWidget(total);
  scroll->setWidget(page);
  window->layout()->addWidget(scroll);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(10);
  *buildMs = double(build.nsecsElapsed()) / 1e6;
  EditableTable* table = lines->table();
  CommitFrames commits = commitGridCells(
      window, table, PurchaseOrderLinesTable::qtyColumn, kPoBenchCommits, [&](int i, int row) {
        // Commit i counts as landed when the line, its Amount cell and the grand total all agree.
        // The expected quantity is 10 + i, so 10 for the first commit and 109 for the last.
        // Starting quantities stop at 5, so an untouched line can't pass.
        const DraftLinePtr line = form.lines().at(row);
        const QString amount = table->shape().columns[PurchaseOrderLinesTable::amountColumn].valueOf(row);
        return line->quantity() == 10 + i && amount == formatPurchaseOrderAmount(line->total()) &&
               total->text() == formatPurchaseOrderAmount(form._subtotal());
      });
  std::printf("grand total after the commits: %s\n", qPrintable(total->text()));
  // The label belongs to the window by now, so its text is printed before this line.
  delete window;
  return {frameStatsOf(std::move(commits.frames)), commits.worstCpuMs};
}

PoBenchResult measureBareTableView() {
  QStandardItemModel model(kPoBenchLines, 4);
  for (int r = 0; r < kPoBenchLines; ++r) {
    // The model takes ownership of each item. The texts are plain strings with no form behind
    // them, so the price and amount stay as written here.
    model.setItem(r, 0, new QStandardItem(QStringLiteral("Product %1 (Variant %1)").arg(r + 1)));
    model.setItem(r, 1, new QStandardItem(QString::number(1 + r % 5)));
    model.setItem(r, 2, new QStandardItem(QStringLiteral("80")));
    model.setItem(r, 3, new QStandardItem(QStringLiteral("₱ 80.00")));
  }
  CommitFrames commits = bareTableCommits(model, kPoBenchWindow, 1, kPoBenchCommits);
  return {frameStatsOf(std::move(commits.frames)), commits.worstCpuMs};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  signInBenchAdmin();
  double buildMs = 0;
  // The two sides run one after the other in one process, and the form's window is already deleted
  // when the bare table starts.
  const PoBenchResult table = measureLinesTable(&buildMs);
  const PoBenchResult bare = measureBareTableView();
  std::printf("purchase order line table, %d lines: first build %.1f ms\n", kPoBenchLines, buildMs);
  std::printf("  commit frames: median %.2f ms, worst %.2f ms (UI thread CPU %.2f ms), %d of %d over 16 ms\n",
              table.frames.medianMs, table.frames.worstMs, table.worstCpuMs, table.frames.over16, table.frames.count);
  std::printf("bare QTableView, %d rows: dataChanged frames median %.2f ms, worst %.2f ms (CPU %.2f ms), %d over 16 ms\n",
              kPoBenchLines, bare.frames.medianMs, bare.frames.worstMs, bare.worstCpuMs, bare.frames.over16);
  return 0;
}
