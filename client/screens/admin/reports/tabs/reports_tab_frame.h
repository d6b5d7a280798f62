#pragma once
// What every report tab stands on: its three states over the page's `ReportsController` and the
// scroll column its cards live in. While a full load runs the tab's skeleton replaces the whole
// tab; when a load failed and the tab has no earlier figures, the error text with "Retry" (the
// tab's full load); otherwise the cards, in a scroll area that reloads by pulling down. The tab
// adds its cards once to `cards()` and replaces only the bodies whose values changed.
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/reports/widgets/reports_display.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class PullToRefresh;
class ReportsController;

class ReportsTabFrame : public QWidget {
  Q_OBJECT
 public:
  enum class State { skeleton, error, content };
  // The tab's full load (pull to refresh and "Retry").
  using Load = QCoro::Task<void> (ReportsController::*)();
  // Whether the controller holds the tab's earlier figures (then a failure keeps them shown).
  using HasFigures = std::function<bool(const ReportsController&)>;

  ReportsTabFrame(ReportsController* controller, ReportsSkeletonLayout skeleton, Load load, HasFigures hasFigures,
                  const QString& name, QWidget* parent = nullptr);

  ReportsController* controller() const { return _controller; }
  // The column of cards, 16 px from the edges, 16 px apart, a stretch after the last.
  QVBoxLayout* cards() const { return _cards; }
  QScrollArea* scrollArea() const { return _scroll; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  State state() const { return _state; }
  // The error view's text (empty unless the error state shows).
  QString errorText() const { return _errorText; }

 signals:
  void stateChanged(ReportsTabFrame::State state);

 private:
  void _sync();
  void _show(State state);

  QPointer<ReportsController> _controller;
  ReportsSkeletonLayout _skeletonLayout;
  Load _load;
  HasFigures _hasFigures;
  QString _name;
  QStackedLayout* _stack;
  QScrollArea* _scroll;
  QVBoxLayout* _cards;
  PullToRefresh* _pull;
  QWidget* _skeleton = nullptr;
  QWidget* _error = nullptr;
  QString _errorText;
  State _state = State::content;
  bool _shown = false;
};

}  // namespace tavoro
