// What the table scroll benchmarks share: the thumbnails and pages their fake server hands out,
// loading a page's list to the end through load-more, scrolling the page's data table, the bare
// QTableView it is measured against, and the printed comparison.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <cstdio>
#include <utility>

#include "bench_app.h"
#include "list_scroll_bench.h"
#include "shared/lists/paginated_list_controller.h"
#include "shared/models/json.h"
#include "widgets/desktop/datatable/app_data_table.h"

namespace tavoro::bench {

// A plain 96 x 96 PNG whose colour follows `seed`.
inline QByteArray benchThumbnailPng(int seed) {
  QImage image(96, 96, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((seed * 37) % 360, 120, 220));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The server's reply for page `page` of `pages` holding `rows`, `perPage` a page.
inline Json benchPageReply(Json rows, int page, int pages, int perPage) {
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", pages * perPage}, {"page", page}, {"last_page", pages},
                            {"limit", perPage}, {"has_next_page", page < pages}, {"has_previous_page", page > 1}}}};
}

// Asks `ctrl` for the next page whenever none is on its way, as a scroll to the end would, until
// `shown()` (the rows the view shows) reaches `rows` (5 minutes at most). `shown()` then.
template <typename Shown>
int loadEveryPage(PaginatedListControllerBase* ctrl, QObject* context, int rows, Shown shown) {
  QElapsedTimer loading;
  loading.start();
  while (shown() < rows && loading.elapsed() < 300000) {
    if (!ctrl->isLoading() && !ctrl->isLoadingMore() && ctrl->itemCount() > 0 && ctrl->page() < ctrl->lastPage())
      ctrl->startLoadMore(context);
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
  return shown();
}

// The size, row height and column widths of a table's body, for the bare table beside it.
struct TableGeometry {
  QSize viewSize;
  int rowHeight = 0;
  QList<int> widths;
};

// Scrolls the body of `table` top to bottom into `result`: one pass unmeasured (its pictures
// arrive in it), then the measured one. The body's geometry.
inline TableGeometry scrollDataTable(AppDataTable* table, ScrollResult& result) {
  DatatableBody* body = table->body();
  TableGeometry geometry{body->size(), body->verticalHeader()->defaultSectionSize(), {}};
  ScrollResult warm{"warm-up"};
  scroll(body, warm);
  settle(40);
  scroll(body, result);
  for (int c = 0; c < body->model()->columnCount(); ++c) geometry.widths << table->header()->sectionSize(c);
  return geometry;
}

// A bare QTableView over `model` in its own shown 1366 x 768 window, of the measured body's size,
// row height and column widths. The window is handed back to delete.
inline QTableView* showBareTable(QAbstractItemModel* model, QSize viewSize, int rowHeight, const QList<int>& widths,
                                 QWidget** window) {
  *window = benchWindow("bare table", QSize(1366, 768));
  auto* view = new QTableView();
  view->setFrameShape(QFrame::NoFrame);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(rowHeight);
  view->setModel(model);
  view->setFixedSize(viewSize);
  for (int c = 0; c < model->columnCount() && c < widths.size(); ++c) view->setColumnWidth(c, widths.at(c));
  (*window)->layout()->addWidget(view);
  (*window)->layout()->setAlignment(view, Qt::AlignCenter);
  (*window)->show();
  settle(20);
  return view;
}

// `showBareTable`, scrolled top to bottom like the measured body: one pass unmeasured, as the
// measured body has (its thumbnails arrive in it), then the measured one.
inline ScrollResult scrollBareTable(QAbstractItemModel* model, QSize viewSize, int rowHeight, const QList<int>& widths,
                                    QWidget** window) {
  QTableView* view = showBareTable(model, viewSize, rowHeight, widths, window);
  ScrollResult warm{"warm-up"};
  scroll(view, warm);
  settle(40);
  ScrollResult bare{"bare QTableView"};
  scroll(view, bare);
  return bare;
}

// The frames of both views and their ratios, with the benchmark's target.
inline void printTableScrollComparison(const ScrollResult& table, const ScrollResult& bare,
                                       const char* target = "no frame over 16 ms") {
  std::printf("%-16s%8s%12s%12s%10s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms");
  for (const ScrollResult& r : {table, bare})
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16, r.worstCpuMs);
  std::printf("%-16s%8s%11.2fx%11.2fx%10s%15.2fx   (target: %s)\n", "ratio", "", table.medianMs / bare.medianMs,
              table.worstMs / bare.worstMs, "", table.worstCpuMs / bare.worstCpuMs, target);
}

}  // namespace tavoro::bench
