// What the editable-grid benchmarks share: committing a text cell (Enter in its editor) timed from
// the key to the painted frame, and the yardstick of the same change through dataChanged of one
// cell in a bare QTableView.
#pragma once

#include "bench_app.h"
#include "list_scroll_bench.h"

#include "widgets/desktop/editable_table/editable_table.h"
#include "widgets/desktop/editable_table/editable_table_parts.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdio>
#include <functional>
#include <vector>

namespace tavoro::bench {

struct CommitFrames {
  std::vector<double> frames;
  double worstCpuMs = 0;
};

// `commits` commits of the text 10 + i into `column` of the first eight rows of `table`, each
// timed through the turns that follow and a repaint of `window`; `reached(i, row)` tells whether
// the commit arrived, and the run stops at the first that did not.
inline CommitFrames commitGridCells(QWidget* window, EditableTable* table, int column, int commits,
                                    const std::function<bool(int, int)>& reached) {
  CommitFrames result;
  for (int i = 0; i < commits; ++i) {
    const int row = i % 8;
    table->openCell(row, column);
    settle(2);
    EditableTableBox* editor = table->editor();
    if (!editor) {
      std::fprintf(stderr, "no editor for row %d\n", row);
      break;
    }
    editor->lineEdit()->setText(QString::number(10 + i));
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    // The commit, the owner's change and its redraw on the next turn, then the frame.
    settle(3);
    window->repaint();
    result.frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    result.worstCpuMs = std::max(result.worstCpuMs, threadCpuMs() - cpuStart);
    if (!reached(i, row)) {
      std::fprintf(stderr, "commit %d did not reach row %d\n", i, row);
      break;
    }
  }
  return result;
}

// The yardstick: `model` in a bare QTableView on a window of `windowSize`, and `commits` changes of
// one cell of `column` in its first eight rows, each timed through the turns that follow and a
// repaint.
inline CommitFrames bareTableCommits(QStandardItemModel& model, QSize windowSize, int column, int commits) {
  QWidget* window = benchWindow("bare table", windowSize);
  auto* view = new QTableView();
  view->setModel(&model);
  window->layout()->addWidget(view);
  window->show();
  (void)QTest::qWaitForWindowExposed(window);
  settle(10);
  CommitFrames result;
  for (int i = 0; i < commits; ++i) {
    const double cpuStart = threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    model.setData(model.index(i % 8, column), QString::number(10 + i));
    settle(3);
    window->repaint();
    result.frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    result.worstCpuMs = std::max(result.worstCpuMs, threadCpuMs() - cpuStart);
  }
  delete window;
  return result;
}

}  // namespace tavoro::bench
