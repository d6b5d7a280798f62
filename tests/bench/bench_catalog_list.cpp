// The catalogue list screen at 390 x 844 with 2,000 loaded cards (100 pages of 20), scrolled from
// top to bottom, beside a bare QListView of the same titles (default delegate) of the same size:
// the median and worst frame and the memory per 1,000 cards of each. A frame is one scroll step
// of 60 px and a paint of the whole list as it then stands, flushed to the display.
// Not a test: scripts/bench-catalog-list builds it and runs it under Xvfb.
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QVBoxLayout>


#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/services/theme_service.h"
#include "await_task.h"
#include "bench_app.h"
#include "list_scroll_bench.h"
#include "locator.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "widgets/shared/fonts/app_fonts.h"

using namespace tavoro;
using namespace tavoro::bench;

namespace {

constexpr int kPages = 100;
constexpr int kPageSize = 20;

struct BenchOrder {
  QString number;
  QString supplier;
  QString placed;
  QString amount;
  int items = 0;
};

QString orderNumber(int i) { return QStringLiteral("PO-2026-%1").arg(i, 5, 10, QLatin1Char('0')); }

BenchOrder orderOf(int i) {
  return BenchOrder{orderNumber(i), QStringLiteral("Reyes Trading — Supplier %1").arg(i % 97),
                    QStringLiteral("Ordered · %1 Mar 2026").arg(1 + i % 28),
                    QStringLiteral("₱%1.00").arg(1000 + (i * 37) % 9000), 1 + i % 12};
}

// The pages come from memory: the frames measure the view, not the network.
class BenchOrders : public PaginatedListController<BenchOrder> {
 public:
  QCoro::Task<Page> fetchPage(QPointer<QObject>, std::optional<Json>, QString, qint64 limit, qint64 page) override {
    Page answer;
    QList<BenchOrder> rows;
    for (qint64 i = (page - 1) * limit + 1; i <= page * limit; ++i) rows.append(orderOf(int(i)));
    answer.data = rows;
    answer.page = page;
    answer.lastPage = kPages;
    answer.limit = limit;
    answer.total = kPages * limit;
    co_return answer;
  }
};

CatalogListItemCardData orderCard(const BenchOrder& order) {
  CatalogListItemCardData data;
  data.title = order.number;
  data.subtitle = order.supplier;
  data.secondSubtitle = order.placed;
  data.amount = order.amount;
  data.meta = QStringLiteral("%1 items").arg(order.items);
  data.leadingIcon = AppIcon::receipt;
  data.titleChip = CatalogListItemCardChip{QStringLiteral("Approved"), StatusTone::success, false};
  return data;
}


}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir folder;
  setUpBenchApp(folder);
  ThemeService theme;
  settle();

  // The catalogue list: its first page loads after the first frame; memory per card is what the
  // process grows by from that page to all 100.
  ScrollResult list{"catalogue list"};
  BenchOrders orders;
  QWidget* listWindow = benchWindow("catalogue list", QSize(390, 844));
  CatalogListScreenOptions options;
  options.title = QStringLiteral("Purchase orders");
  options.subtitle = QStringLiteral("Orders to suppliers");
  options.searchHint = QStringLiteral("Search orders...");
  options.emptyMessage = QStringLiteral("No purchase orders found");
  auto* screen = CatalogListScreen::create<BenchOrder>(options, &orders, &orderCard,
                                                       [] { return catalogListItemSkeletonCardData(); });
  listWindow->layout()->addWidget(screen);
  listWindow->show();
  for (int i = 0; i < 400 && screen->model()->rowCount() < kPageSize; ++i) settle(1);
  settle(20);
  if (screen->model()->rowCount() != kPageSize) {
    std::fprintf(stderr, "the first page did not load\n");
    return 1;
  }
  const double listBefore = residentKiB();
  while (orders.page() < kPages) test::awaitTask(orders.loadMore(screen));
  settle(20);
  if (screen->model()->rowCount() != kPages * kPageSize) {
    std::fprintf(stderr, "the list holds %d cards\n", screen->model()->rowCount());
    return 1;
  }
  list.memoryPerThousandKiB = (residentKiB() - listBefore) / ((kPages - 1) * kPageSize / 1000.0);
  QListView* listView = screen->view();
  const QSize viewSize = listView->size();
  scroll(listView, list);
  listWindow->hide();

  // The bare view: the same titles, the default delegate, as large as the screen's list.
  ScrollResult bare{"bare QListView"};
  QStringList titles;
  for (int i = 1; i <= kPageSize; ++i) titles << orderNumber(i);
  auto* model = new QStringListModel(titles, &app);
  QWidget* bareWindow = benchWindow("bare list", QSize(390, 844));
  auto* bareView = new QListView();
  bareView->setFrameShape(QFrame::NoFrame);
  bareView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bareView->setModel(model);
  bareView->setFixedSize(viewSize);
  bareWindow->layout()->addWidget(bareView);
  bareWindow->show();
  settle(20);
  const double bareBefore = residentKiB();
  for (int i = kPageSize + 1; i <= kPages * kPageSize; ++i) titles << orderNumber(i);
  model->setStringList(titles);
  settle(20);
  bare.memoryPerThousandKiB = (residentKiB() - bareBefore) / ((kPages - 1) * kPageSize / 1000.0);
  scroll(bareView, bare);

  std::printf("%d cards (%d pages), list %dx%d in a 390x844 window, %d px per frame\n", kPages * kPageSize, kPages,
              viewSize.width(), viewSize.height(), kScrollStep);
  std::printf("%-16s%8s%12s%12s%10s%16s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms",
              "KiB/1000 rows");
  for (const ScrollResult& r : {list, bare}) {
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f%16.1f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16,
                r.worstCpuMs, r.memoryPerThousandKiB);
  }
  std::printf("(target: no frame over 16 ms)\n");
  delete listWindow;
  delete bareWindow;
  return 0;
}
