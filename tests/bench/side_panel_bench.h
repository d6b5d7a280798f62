// What the side panel scroll benchmarks share: the bare list's rows at the panel's heights, the
// window that docks a column at its right as the shell does, one timed pass over a list, and the
// table of both sides' figures.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_app.h"
#include "list_scroll_bench.h"

namespace tavoro::bench {

// The bare side's rows take the heights the panel's rows had; painting stays the stock delegate's.
class FixedHeights : public QStyledItemDelegate {
 public:
  FixedHeights(QList<int> heights, QObject* parent) : QStyledItemDelegate(parent), _heights(std::move(heights)) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {option.rect.width(), _heights.value(index.row(), 1)};
  }

 private:
  QList<int> _heights;
};

// A window of `size` holding `column` at its right, as the shell's panel slots.
inline QWidget* panelSlotWindow(const char* title, QSize size, QWidget* column) {
  QWidget* window = benchWindow(title, size);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(column);
  static_cast<QVBoxLayout*>(window->layout())->addLayout(row, 1);
  return window;
}

// A column as wide as `panel` holding `bare` at the place `view` has in the panel.
inline QWidget* columnLike(QWidget* panel, QWidget* view, QWidget* bare) {
  auto* column = new QWidget;
  column->setFixedWidth(panel->width());
  auto* layout = new QVBoxLayout(column);
  const QPoint place = view->mapTo(panel, QPoint(0, 0));
  layout->setContentsMargins(place.x(), place.y(), 0, 0);
  layout->addWidget(bare, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return column;
}

struct PassSide {
  explicit PassSide(const char* name) : name(name) {}
  const char* name;
  std::vector<double> frames;
  std::vector<double> cpu;
  double worstFirstPassMs = 0;
};

// One pass from one end to the other (`upward`: from the bottom), a frame each `kScrollStep` px:
// the bar set, the viewport repainted at once, the events of the frame handled. Saves every 25th
// frame into `grabs` when it names a folder.
inline void timedPass(QAbstractItemView* view, PassSide& side, bool first, bool upward, const QString& grabs = {}) {
  QScrollBar* bar = view->verticalScrollBar();
  bar->setValue(upward ? bar->maximum() : 0);
  settle();
  QElapsedTimer clock;
  int frame = 0;
  while (upward ? bar->value() > 0 : bar->value() < bar->maximum()) {
    const double cpuStart = threadCpuMs();
    clock.start();
    bar->setValue(upward ? std::max(0, bar->value() - kScrollStep) : std::min(bar->maximum(), bar->value() + kScrollStep));
    view->viewport()->repaint();
    QApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    side.frames.push_back(ms);
    side.cpu.push_back(threadCpuMs() - cpuStart);
    if (first) side.worstFirstPassMs = std::max(side.worstFirstPassMs, ms);
    if (!grabs.isEmpty() && frame % 25 == 0)
      view->viewport()->grab().save(QDir(grabs).filePath(QStringLiteral("frame-%1.png").arg(frame, 3, 10, QLatin1Char('0'))));
    ++frame;
  }
}

// The bare side: a frameless per-pixel list of `model` with `heights`, the size of `view`.
inline void shapeLike(QListView* bare, QAbstractItemView* view, QList<int> heights, QAbstractItemModel* model) {
  bare->setFrameShape(QFrame::NoFrame);
  bare->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  bare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  bare->setUniformItemSizes(false);
  bare->setItemDelegate(new FixedHeights(std::move(heights), bare));
  bare->setModel(model);
  bare->setFixedSize(view->size());
}

// Turns: the panel's window, then the bare list's, each shown alone, `passes` passes timed on
// both sides (the first pass of the panel saved into `grabs`). False, with a message, when the two
// lists differ in height.
inline bool timeInTurns(QWidget* window, QAbstractItemView* view, QWidget* bareWindow, QAbstractItemView* bare,
                        int passes, bool upward, const QString& grabs, PassSide& panelSide, PassSide& bareSide) {
  for (int pass = 0; pass < passes; ++pass) {
    window->show();
    settle(20);
    timedPass(view, panelSide, pass == 0, upward, pass == 0 ? grabs : QString());
    window->hide();
    bareWindow->show();
    settle(20);
    timedPass(bare, bareSide, pass == 0, upward);
    bareWindow->hide();
  }
  if (bare->verticalScrollBar()->maximum() != view->verticalScrollBar()->maximum()) {
    std::fprintf(stderr, "the two lists differ in height: %d and %d px\n", view->verticalScrollBar()->maximum(),
                 bare->verticalScrollBar()->maximum());
    return false;
  }
  return true;
}

// Both sides' frames, CPU and first passes, then the ratio of the medians against the target.
inline void printPassTable(const PassSide& panelSide, const PassSide& bareSide) {
  std::printf("%-16s%8s%12s%12s%10s%16s%18s\n", "view", "frames", "median ms", "worst ms", ">16 ms", "worst CPU ms",
              "worst 1st pass");
  for (const PassSide* side : {&panelSide, &bareSide}) {
    const FrameStats stats = frameStatsOf(side->frames);
    const FrameStats cpu = frameStatsOf(side->cpu);
    std::printf("%-16s%8d%12.3f%12.3f%10d%16.3f%18.3f\n", side->name, stats.count, stats.medianMs, stats.worstMs,
                stats.over16, cpu.worstMs, side->worstFirstPassMs);
  }
  const double ratio = frameStatsOf(panelSide.frames).medianMs / frameStatsOf(bareSide.frames).medianMs;
  std::printf("ratio (median): %.2fx (target: within 1.5x, no frame over 16 ms)\n", ratio);
}

}  // namespace tavoro::bench
