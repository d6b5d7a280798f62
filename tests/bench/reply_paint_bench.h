// What the reply-to-paint benchmarks share: an application that notes when a watched viewport has
// finished a paint, the median and worst of a run's samples, and one measured change: from the
// fake server's reply leaving to the view painted after its model took the new rows.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace tavoro::bench {

class PaintWatchApp : public QApplication {
 public:
  using QApplication::QApplication;
  QObject* watched = nullptr;
  qint64 lastPaintStartNs = -1;
  qint64 lastPaintDoneNs = -1;
  QElapsedTimer* clock = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    const bool isPaint = event->type() == QEvent::Paint && receiver == watched;
    if (isPaint && clock) lastPaintStartNs = clock->nsecsElapsed();
    const bool result = QApplication::notify(receiver, event);
    if (isPaint && clock) lastPaintDoneNs = clock->nsecsElapsed();
    return result;
  }
};

struct MsSamples {
  std::vector<double> ms;
  double median() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
  double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// Runs `change`, then waits (10 s at most) for the reply, a change of `view`'s model and a paint
// of its viewport after it with at least `rows` rows. `replyLeftNs` is set by the server's answer
// on `app.clock`. The milliseconds from the reply to that paint, or -1 when it did not come;
// `toModelMs`, when given, gets the part up to the model's change.
template <typename Change>
double measureReplyToPaint(PaintWatchApp& app, const qint64& replyLeftNs, QAbstractItemView* view, int rows,
                           Change change, double* toModelMs = nullptr) {
  qint64 modelChangedNs = -1;
  app.lastPaintDoneNs = -1;
  app.watched = view->viewport();
  QObject hook;
  auto changed = [&] {
    if (replyLeftNs >= 0) modelChangedNs = app.clock->nsecsElapsed();
  };
  QAbstractItemModel* model = view->model();
  QObject::connect(model, &QAbstractItemModel::modelReset, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::dataChanged, &hook, changed);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, &hook, changed);
  change();
  QElapsedTimer limit;
  limit.start();
  while (limit.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 2);
    if (modelChangedNs >= 0 && app.lastPaintDoneNs > modelChangedNs && model->rowCount() >= rows) break;
  }
  app.watched = nullptr;
  if (replyLeftNs < 0 || app.lastPaintDoneNs <= modelChangedNs) return -1;
  if (toModelMs) *toModelMs = double(modelChangedNs - replyLeftNs) / 1e6;
  return double(app.lastPaintDoneNs - replyLeftNs) / 1e6;
}

}  // namespace tavoro::bench
