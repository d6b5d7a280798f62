// What the table scroll benchmarks share: the thumbnails their fake server hands out, the bare
// QTableView they are measured against, and the printed comparison.
#pragma once

#include <QAbstractItemModel>
#include <QBuffer>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <cstdio>

#include "bench_app.h"
#include "list_scroll_bench.h"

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

// The frames of both views and their ratios.
inline void printTableScrollComparison(const ScrollResult& table, const ScrollResult& bare) {
  std::printf("%-16s%8s%12s%12s%10s%16s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms");
  for (const ScrollResult& r : {table, bare})
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f\n", r.name, r.frames, r.medianMs, r.worstMs, r.over16, r.worstCpuMs);
  std::printf("%-16s%8s%11.2fx%11.2fx%10s%15.2fx   (target: no frame over 16 ms)\n", "ratio", "",
              table.medianMs / bare.medianMs, table.worstMs / bare.worstMs, "", table.worstCpuMs / bare.worstCpuMs);
}

}  // namespace tavoro::bench
