// Opening the restock review of a 300-line scanned document at 1366 x 768: the scan result's JSON
// decoded, the page built and shown, its grid painted for the first time and its start-up loads
// begun; beside a bare QTableView that decodes the same JSON and shows the same texts in 300 rows.
// 20 runs of each in one process, interleaved; prints the medians and worsts of the whole open and
// of the first paint alone (target: the review within 3 x the bare view, its first paint within
// 100 ms).
#include "bench_app.h"
#include "list_scroll_bench.h"

#include "screens/admin/inventory/restock/scan_document/scan_document_review_grid.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/models/json.h"
#include "widgets/desktop/editable_table/editable_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kLines = 300;
constexpr int kRuns = 20;

// Two of three lines matched (a variant per line), every fifth without a cost.
QByteArray benchResultBytes() {
  Json items = Json::array();
  for (int i = 0; i < kLines; ++i) {
    Json item{{"name", "Line item " + std::to_string(i) + " 500g"}, {"quantity", 1 + i % 7}};
    if (i % 5 != 0) item["cost_price"] = 12.5 + i;
    if (i % 3 != 2) {
      item["variant_id"] = 1000 + i;
      item["product_name"] = "Product " + std::to_string(i);
      item["variant_name"] = "Variant " + std::to_string(i % 4);
      item["variant_sku"] = "SKU-" + std::to_string(1000 + i);
      item["variant_unit"] = "Piece";
      item["matched_by"] = i % 2 ? "barcode" : "name";
    } else {
      item["unit"] = "pack";
      item["suggestion"] = Json{{"brand", "Brand " + std::to_string(i % 9)}, {"category", "Category " + std::to_string(i % 5)}};
    }
    items.push_back(item);
  }
  const Json result{{"reference_code", "DR-300"},
                    {"document_date", "2024-05-01"},
                    {"supplier", Json{{"name", "Acme Trading"}, {"phone", "0917"}}},
                    {"items", items}};
  return QByteArray::fromStdString(result.dump());
}

// Notes when a widget has been painted.
class PaintSpy : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

struct Run {
  double open = 0;        // decode to loads started (bare view: to first paint)
  double firstPaint = 0;  // show to first painted rows
};

void waitForPaint(const PaintSpy& spy) {
  QElapsedTimer guard;
  guard.start();
  while (!spy.painted && guard.elapsed() < 5000) QApplication::processEvents();
}

Run openReview(const QByteArray& bytes) {
  QWidget* window = benchWindow("restock review", QSize(1366, 768));
  Run run;
  QElapsedTimer clock;
  clock.start();
  ScannedDocument document = ScannedDocument::fromJson(Json::parse(bytes.constData(), bytes.constData() + bytes.size()));
  auto* screen = new ScanDocumentReviewScreen(std::move(document));
  window->layout()->addWidget(screen);
  const qint64 built = clock.nsecsElapsed();
  window->show();
  PaintSpy spy;
  // The grid exists once the layout mode is known (at the first show).
  QElapsedTimer guard;
  guard.start();
  while (!screen->grid() && guard.elapsed() < 5000) QApplication::processEvents();
  if (screen->grid()) screen->grid()->table()->view()->viewport()->installEventFilter(&spy);
  waitForPaint(spy);
  run.firstPaint = double(clock.nsecsElapsed() - built) / 1e6;
  // The loads start on the turn after the first frame.
  guard.start();
  while (screen->state()->loadingSuppliers() && guard.elapsed() < 5000) QApplication::processEvents();
  run.open = double(clock.nsecsElapsed()) / 1e6;
  if (!screen->grid() || screen->grid()->table()->shape().rowCount != kLines) std::printf("review: grid not filled\n");
  delete window;
  settle();
  return run;
}

Run openBare(const QByteArray& bytes) {
  QWidget* window = benchWindow("bare table", QSize(1366, 768));
  Run run;
  QElapsedTimer clock;
  clock.start();
  const Json result = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
  const Json& items = result.at("items");
  auto* model = new QStandardItemModel(int(items.size()), 6, window);
  int row = 0;
  for (const Json& item : items) {
    const double quantity = item.value("quantity", 1.0);
    const double cost = item.value("cost_price", 0.0);
    const bool matched = item.contains("variant_id");
    const QString title = matched ? QString::fromStdString(item.value("product_name", std::string())) + QStringLiteral(" - ") +
                                        QString::fromStdString(item.value("variant_name", std::string()))
                                  : QString::fromStdString(item.value("name", std::string()));
    const QString sub = matched ? QString::fromStdString(item.value("variant_sku", std::string()))
                                : QStringLiteral("New · click to match instead");
    model->setItem(row, 0, new QStandardItem(title + u'\n' + sub));
    model->setItem(row, 1, new QStandardItem(formatInventoryQty(quantity)));
    model->setItem(row, 2, new QStandardItem(QString::fromStdString(item.value(matched ? "variant_unit" : "unit", std::string()))));
    model->setItem(row, 3, new QStandardItem(item.contains("cost_price") ? formatInventoryQty(cost) : QString()));
    model->setItem(row, 4, new QStandardItem(FormatHelper::currency(quantity * cost)));
    model->setItem(row, 5, new QStandardItem(matched ? QString() : QStringLiteral("New")));
    ++row;
  }
  auto* view = new QTableView();
  view->setModel(model);
  view->verticalHeader()->setDefaultSectionSize(40);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  window->layout()->addWidget(view);
  const qint64 built = clock.nsecsElapsed();
  PaintSpy spy;
  view->viewport()->installEventFilter(&spy);
  window->show();
  waitForPaint(spy);
  run.firstPaint = double(clock.nsecsElapsed() - built) / 1e6;
  run.open = double(clock.nsecsElapsed()) / 1e6;
  delete window;
  settle();
  return run;
}

void print(const char* name, std::vector<Run> runs) {
  auto stat = [&](auto field) {
    std::vector<double> values;
    for (const Run& run : runs) values.push_back(run.*field);
    std::sort(values.begin(), values.end());
    return std::pair{values[values.size() / 2], values.back()};
  };
  const auto [openMedian, openWorst] = stat(&Run::open);
  const auto [paintMedian, paintWorst] = stat(&Run::firstPaint);
  std::printf("%-16s open median %7.2f ms  worst %7.2f ms   first paint median %7.2f ms  worst %7.2f ms  (%zu runs)\n",
              name, openMedian, openWorst, paintMedian, paintWorst, runs.size());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  const QByteArray bytes = benchResultBytes();
  // One of each first, not counted: fonts, styles and icon caches warm up.
  (void)openReview(bytes);
  (void)openBare(bytes);
  std::vector<Run> review;
  std::vector<Run> bare;
  for (int i = 0; i < kRuns; ++i) {
    review.push_back(openReview(bytes));
    bare.push_back(openBare(bytes));
  }
  print("review", review);
  print("bare QTableView", bare);
  std::vector<double> reviewOpen;
  std::vector<double> bareOpen;
  for (const Run& run : review) reviewOpen.push_back(run.open);
  for (const Run& run : bare) bareOpen.push_back(run.open);
  std::sort(reviewOpen.begin(), reviewOpen.end());
  std::sort(bareOpen.begin(), bareOpen.end());
  std::printf("review / bare (medians): %.2f x\n", reviewOpen[reviewOpen.size() / 2] / bareOpen[bareOpen.size() / 2]);
  return 0;
}
