// Pull-to-refresh for any scroll area, in its mouse form: pressing the left button while the
// content is at its top, dragging down by more than `threshold` px and letting go runs the
// refresh task. While the task runs, a small "Refreshing…" pill with a spinner sits at the top of
// the area, and further pulls do nothing; the pill goes when the task ends, failed or not. A
// failure is logged with `what` (the area's own states show what went wrong). Any left-button
// release on the viewport ends the pull: a draggable sheet that takes a drag on the area as its
// own gesture ends the press that way (`AppDraggableSheet::setScrollBody`), so no refresh follows.
//
//   new PullToRefresh(scroll, PullToRefresh::calling(controller, [](Controller* c) { return c->reload(); }),
//                     QStringLiteral("reloading the product"));
//
// Owned by the area. Only plain scroll areas: the paged card lists draw their own pull.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

#include <qcoro/qcorotask.h>

class QAbstractScrollArea;
class QWidget;

namespace tavoro {

class PullToRefreshIndicator;

class PullToRefresh : public QObject {
  Q_OBJECT
 public:
  using Refresh = std::function<QCoro::Task<void>()>;
  static constexpr int threshold = 64;

  PullToRefresh(QAbstractScrollArea* area, Refresh refresh, QString what = QStringLiteral("refreshing"));

  // A refresh that runs `start(object)` while `object` lives, and nothing once it has gone.
  // `start` hands back the object's own task (it is not a coroutine itself).
  template <typename T, typename Start>
  static Refresh calling(T* object, Start start) {
    return [guard = QPointer<T>(object), start = std::move(start)]() -> QCoro::Task<void> {
      if (!guard) return finished();
      return start(guard.data());
    };
  }
  // A task that has already ended.
  static QCoro::Task<void> finished();

  // Off: a pull does nothing (for the area's states with nothing to refresh). A refresh that runs
  // goes on to its end.
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  bool isRefreshing() const { return _refreshing; }
  QWidget* indicator() const;
  // The indicator's distance below the viewport's top edge (8 px unless a header covers the top
  // of the area).
  void setIndicatorTop(int top);

  // Runs the refresh as a pull does, whether enabled or not; nothing while one runs. A failure
  // reaches the awaiter once the indicator has gone.
  QCoro::Task<void> run();

 signals:
  void refreshingChanged(bool refreshing);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _setRefreshing(bool refreshing);
  void _place();

  QAbstractScrollArea* _area;
  Refresh _refresh;
  QString _what;
  PullToRefreshIndicator* _indicator;
  int _indicatorTop = 8;
  bool _enabled = true;
  bool _refreshing = false;
  bool _pressedAtTop = false;
  QPoint _pressPos;
};

}  // namespace tavoro
