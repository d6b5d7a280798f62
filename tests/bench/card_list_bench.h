// What the phone card list benchmarks share: loading a screen's list through load-more, wheel
// notches sent to a view one per frame, the scroll of the card list short of its load-more
// distance, the next page asked for by one more notch and timed from the model taking its rows to
// the painted frame, the bare QListView painting the same card texts in rows of the same height,
// and the printed report.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "bench_app.h"
#include "list_scroll_bench.h"
#include "screens/admin/shared/card_list_view.h"
#include "table_scroll_bench.h"

namespace tavoro::bench {

inline constexpr int kWheelNotchPx = 60;  // one wheel notch

// Waits for the first page (30 s at most), then asks for the next page through `loadMore` whenever
// none is on its way until `ctrl` holds `rows` items (`loading` at 300 s at most).
template <typename Controller, typename LoadMore>
void loadCardPages(Controller* ctrl, int rows, const QElapsedTimer& loading, LoadMore loadMore) {
  while ((ctrl->items().isEmpty() || ctrl->isLoading()) && loading.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  while (ctrl->items().size() < rows && loading.elapsed() < 300000) {
    if (!ctrl->isLoading() && !ctrl->isLoadingMore()) loadMore();
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  settle(40);
}

// A wheel notch moves the view's bar by `kWheelNotchPx` (a list, a table or any scroll area).
inline void setWheelNotch(QAbstractScrollArea* view) {
  view->verticalScrollBar()->setSingleStep(kWheelNotchPx / QApplication::wheelScrollLines());
}

inline void wheelOnce(QAbstractScrollArea* view) {
  const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
  QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(0, 0), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &event);
}

// Wheel notches from the top until the view is within `stopShortPx` of its end, one per frame.
inline void wheelScroll(QAbstractScrollArea* view, int stopShortPx, ScrollResult& result) {
  QScrollBar* bar = view->verticalScrollBar();
  bar->setValue(0);
  settle();
  std::vector<double> frames;
  QElapsedTimer clock;
  while (bar->value() < bar->maximum() - stopShortPx - kWheelNotchPx) {
    const double cpuStart = threadCpuMs();
    clock.start();
    wheelOnce(view);
    view->viewport()->repaint();
    QApplication::processEvents();
    frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    result.worstCpuMs = std::max(result.worstCpuMs, threadCpuMs() - cpuStart);
  }
  std::sort(frames.begin(), frames.end());
  result.frames = int(frames.size());
  result.medianMs = frames.empty() ? 0 : frames[frames.size() / 2];
  result.worstMs = frames.empty() ? 0 : frames.back();
  result.over16 = int(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.0; }));
}

// The card list's viewport and row height, and where its scroll passes stop.
struct CardListGeometry {
  QSize viewSize;
  int rowHeight = 0;
  int stopShortPx = 0;
};

// Scrolls `list` by wheel notches into `result`: one pass unmeasured (the thumbnails arrive, glyphs
// and layouts are cached), then the measured one; both stop before the list's load-more distance.
inline CardListGeometry wheelScrollCardList(CardListView* list, ScrollResult& result) {
  setWheelNotch(list);
  const CardListGeometry geometry{list->viewport()->size(), list->visualRect(list->model()->index(0, 0)).height(),
                                  list->loadMoreDistance() + 40};
  ScrollResult warm{"warm-up"};
  wheelScroll(list, geometry.stopShortPx, warm);
  settle(40);
  wheelScroll(list, geometry.stopShortPx, result);
  return geometry;
}

struct WheelAppend {
  bool appended = false;
  double appendMs = -1;  // the model starting to take the new rows -> the painted frame
  double roadMs = -1;    // the first wheel notch -> the request -> the painted frame
};

// The next page: wheel notches, one per frame, until one comes within the load-more distance
// and `loadingMore()` holds (5 s at most), then the wait for the rows (10 s from the first notch).
template <typename LoadingMore>
WheelAppend appendByWheel(CardListView* list, LoadingMore loadingMore) {
  WheelAppend result;
  QElapsedTimer road;
  QElapsedTimer append;
  QObject hook;
  QObject::connect(list->model(), &QAbstractItemModel::rowsAboutToBeInserted, &hook, [&] {
    append.start();
    result.appended = true;
  });
  road.start();
  while (!loadingMore() && !result.appended && road.elapsed() < 5000) {
    wheelOnce(list);
    list->viewport()->repaint();
    QApplication::processEvents();
  }
  while (!result.appended && road.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 1);
  QApplication::processEvents();
  list->viewport()->repaint();
  result.appendMs = double(append.nsecsElapsed()) / 1e6;
  result.roadMs = double(road.nsecsElapsed()) / 1e6;
  return result;
}

// Which texts the bare card shows beside the title and the two detail lines: the bottom line's
// alignment and whether a ribbon tag sits in the top right corner.
struct BareCardLook {
  Qt::Alignment bottomLine = Qt::AlignLeft;
  bool tag = false;
};

// Paints the card texts of a row with fonts made once: what a list would cost without the kit's
// card.
class BareCardDelegate : public QStyledItemDelegate {
 public:
  BareCardDelegate(int rowHeight, BareCardLook look, QObject* parent)
      : QStyledItemDelegate(parent), _rowHeight(rowHeight), _look(look) {
    _title.setPixelSize(15);
    _title.setWeight(QFont::DemiBold);
    _small.setPixelSize(12);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), _rowHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect.adjusted(16 + 84 + 12, 12, -28, -12);
    painter->setFont(_title);
    painter->drawText(QRect(r.left(), r.top(), r.width(), 40), Qt::TextWordWrap,
                      index.data(Qt::DisplayRole).toString());
    painter->setFont(_small);
    painter->drawText(QRect(r.left(), r.top() + 42, r.width(), 16), Qt::AlignLeft,
                      index.data(Qt::UserRole + 1).toString());
    painter->drawText(QRect(r.left(), r.top() + 58, r.width(), 16), Qt::AlignLeft,
                      index.data(Qt::UserRole + 2).toString());
    painter->drawText(QRect(r.left(), r.bottom() - 16, r.width(), 16), _look.bottomLine,
                      index.data(Qt::UserRole + 3).toString());
    if (_look.tag)
      painter->drawText(QRect(option.rect.right() - 40, option.rect.top() + 8, 32, 16), Qt::AlignRight,
                        index.data(Qt::UserRole + 4).toString());
  }

 private:
  int _rowHeight;
  BareCardLook _look;
  QFont _title;
  QFont _small;
};

// A bare row: the title, the two detail lines, the bottom line and (when given) the tag.
inline QList<QStandardItem*> bareCardRow(const QString& title, const QString& first, const QString& second,
                                         const QString& bottom, const std::optional<QString>& tag = std::nullopt) {
  auto* item = new QStandardItem(title);
  item->setData(first, Qt::UserRole + 1);
  item->setData(second, Qt::UserRole + 2);
  item->setData(bottom, Qt::UserRole + 3);
  if (tag) item->setData(*tag, Qt::UserRole + 4);
  return {item};
}

struct BareListRun {
  ScrollResult scroll{"bare QListView"};
  double appendMs = 0;  // the rows appended -> the painted frame
};

// The bare side: `rows` rows from `rowAt` in a QListView of the card list's size and row height
// in its own shown 390 x 844 window, wheel-scrolled once (measured, with no unmeasured pass before
// it) as far as the card list was, then `appended` rows more.
inline BareListRun runBareCardList(BareCardLook look, const CardListGeometry& geometry, int rows, int appended,
                                   const std::function<QList<QStandardItem*>(int)>& rowAt) {
  BareListRun result;
  auto* model = new QStandardItemModel();
  for (int i = 0; i < rows; ++i) model->appendRow(rowAt(i));
  QWidget* window = benchWindow("bare list", QSize(390, 844));
  auto* view = new QListView();
  view->setFrameShape(QFrame::NoFrame);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setUniformItemSizes(true);
  view->setItemDelegate(new BareCardDelegate(geometry.rowHeight, look, view));
  view->setModel(model);
  view->setFixedSize(geometry.viewSize);
  setWheelNotch(view);
  window->layout()->addWidget(view);
  window->show();
  settle(20);
  // The same unmeasured pass as the card list gets.
  ScrollResult warm{"warm-up"};
  wheelScroll(view, geometry.stopShortPx, warm);
  settle(40);
  wheelScroll(view, geometry.stopShortPx, result.scroll);
  QElapsedTimer clock;
  clock.start();
  for (int i = rows; i < rows + appended; ++i) model->appendRow(rowAt(i));
  QApplication::processEvents();
  view->viewport()->repaint();
  result.appendMs = double(clock.nsecsElapsed()) / 1e6;
  delete window;
  delete model;
  return result;
}

// The run's setting, the frames of both lists and their ratios, and the append of `page`.
inline void printCardListReport(const char* cards, int rows, int pages, qint64 loadedMs, const CardListGeometry& geometry,
                                const ScrollResult& ours, const WheelAppend& append, const BareListRun& bare, int page) {
  std::printf("%d %s (%d pages through load-more, loaded in %lld ms), list %dx%d (rows %d px), %d px per wheel notch\n",
              rows, cards, pages, loadedMs, geometry.viewSize.width(), geometry.viewSize.height(), geometry.rowHeight,
              kWheelNotchPx);
  printTableScrollComparison(ours, bare.scroll);
  std::printf("append of page %d: rows in -> painted %.2f ms (bare: %.2f ms, %.2fx); wheel notch -> request -> "
              "painted %.1f ms   (target: within one 16 ms frame)\n",
              page, append.appendMs, bare.appendMs, bare.appendMs > 0 ? append.appendMs / bare.appendMs : 0.0,
              append.roadMs);
}

}  // namespace tavoro::bench
