// The data table with 10,000 loaded rows (name, two-line, status pill and amount cells) at
// 1366 x 768, scrolled from top to bottom, beside a bare QTableView of the same size over a
// QStandardItemModel of the same texts: the median and worst frame and the memory per 1,000 rows
// of each. A frame is one scroll step of 60 px and a paint of the whole body as it then stands.
// Not a test: scripts/bench-data-table builds it and runs it under Xvfb.
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "app/services/theme_service.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/fonts/app_fonts.h"

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kTableRows = 10000;

struct BenchTableRow {
  int id = 0;
  QString name;
  QString email;
  QString product;
  QString variant;
  QString status;
  QString amount;
};

QList<BenchTableRow> benchRows(int count) {
  static const QStringList statuses{QStringLiteral("Pending"), QStringLiteral("Completed"), QStringLiteral("Cancelled"),
                                    QStringLiteral("Processing")};
  QList<BenchTableRow> rows;
  rows.reserve(count);
  for (int i = 1; i <= count; ++i)
    rows.append({i, QStringLiteral("Customer %1 Dela Cruz").arg(i), QStringLiteral("customer%1@example.com").arg(i),
                 QStringLiteral("Order #%1").arg(100000 + i), QStringLiteral("%1 items · Counter %2").arg(1 + i % 9).arg(1 + i % 4),
                 statuses[i % statuses.size()], QStringLiteral("\u20B1%1.00").arg(125 * (i % 80 + 1))});
  return rows;
}

AppDataTableProps<BenchTableRow> benchProps(int count) {
  AppDataTableProps<BenchTableRow> props;
  props.columns = {
      {QStringLiteral("Customer"), [](const BenchTableRow& r) { return DatatableCell::name(r.name, r.email); }, false,
       QStringLiteral("name"), std::nullopt, false, std::nullopt, 2.0},
      {QStringLiteral("Order"), [](const BenchTableRow& r) { return DatatableCell::twoLine(r.product, r.variant); },
       false, std::nullopt, std::nullopt, false, std::nullopt, 1.5},
      {QStringLiteral("Status"), [](const BenchTableRow& r) { return DatatableCell::statusPill(r.status); }, false,
       std::nullopt, std::nullopt, false, 150.0, std::nullopt},
      {QStringLiteral("Amount"), [](const BenchTableRow& r) { return DatatableCell::text(r.amount); }, true,
       std::nullopt, std::nullopt, false, 140.0, std::nullopt},
  };
  props.rows = benchRows(count);
  props.pagination.total = count;
  props.onRowTap = [](const BenchTableRow&) {};
  props.onSort = [](const QString&, bool) {};
  props.emptyText = QStringLiteral("No orders found");
  props.showSearch = true;
  return props;
}

void fillBareModel(QStandardItemModel* model, int count) {
  model->clear();
  model->setHorizontalHeaderLabels({QStringLiteral("Customer"), QStringLiteral("Order"), QStringLiteral("Status"),
                                    QStringLiteral("Amount")});
  for (const BenchTableRow& r : benchRows(count)) {
    model->appendRow({new QStandardItem(r.name + QLatin1Char('\n') + r.email),
                      new QStandardItem(r.product + QLatin1Char('\n') + r.variant), new QStandardItem(r.status),
                      new QStandardItem(r.amount)});
  }
}


}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  settle();

  // Memory per row is what the table grows by from two rows to 10,000, once each window is shown
  // and painted (fonts, icons and the window's buffer are paid for before).
  ScrollResult table{"data table"};
  QWidget* tableWindow = benchWindow("data table", QSize(1366, 768));
  auto* dataTable = new AppDataTable(tableWindow);
  tableWindow->layout()->addWidget(dataTable);
  dataTable->build(benchProps(2));
  tableWindow->show();
  settle(20);
  const double tableBefore = residentKiB();
  dataTable->build(benchProps(kTableRows));
  settle(20);
  table.memoryPerThousandKiB = (residentKiB() - tableBefore) / (kTableRows / 1000.0);
  DatatableBody* body = dataTable->body();
  const QSize viewSize = body->size();
  const int rowHeight = body->verticalHeader()->defaultSectionSize();
  scroll(body, table);
  tableWindow->hide();

  // The bare view, as large as the table's body and with its row height and column widths.
  ScrollResult bare{"bare QTableView"};
  auto* model = new QStandardItemModel(&app);
  fillBareModel(model, 2);
  QWidget* bareWindow = benchWindow("bare table", QSize(1366, 768));
  auto* bareView = new QTableView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->verticalHeader()->hide();
  bareView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareView->verticalHeader()->setDefaultSectionSize(rowHeight);
  bareView->setModel(model);
  bareView->setFixedSize(viewSize);
  for (int c = 0; c < 4; ++c) bareView->setColumnWidth(c, dataTable->header()->sectionSize(c));
  bareWindow->layout()->addWidget(bareView);
  bareWindow->layout()->setAlignment(bareView, Qt::AlignCenter);
  bareWindow->show();
  settle(20);
  const double bareBefore = residentKiB();
  fillBareModel(model, kTableRows);
  for (int c = 0; c < 4; ++c) bareView->setColumnWidth(c, dataTable->header()->sectionSize(c));
  settle(20);
  bare.memoryPerThousandKiB = (residentKiB() - bareBefore) / (kTableRows / 1000.0);
  scroll(bareView, bare);

  std::printf("%d rows, body %dx%d (rows %d px) in a 1366x768 window, %d px per frame\n", kTableRows,
              viewSize.width(), viewSize.height(), rowHeight, kScrollStep);
  std::printf("%-16s%8s%12s%12s%10s%16s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms",
              "KiB/1000 rows");
  for (const ScrollResult& r : {table, bare}) {
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f%16.1f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16,
                r.worstCpuMs, r.memoryPerThousandKiB);
  }
  std::printf("%-16s%8s%11.2fx%11.2fx%10s%15.2fx%15.2fx   (target: no frame over 16 ms)\n", "ratio", "",
              table.medianMs / bare.medianMs, table.worstMs / bare.worstMs, "", table.worstCpuMs / bare.worstCpuMs,
              table.memoryPerThousandKiB / std::max(1.0, bare.memoryPerThousandKiB));
  delete tableWindow;
  delete bareWindow;
  return 0;
}
