/*
 * Shows one of three pages in a stack: the skeleton, the scrolling cards or an error. Controller
 * signals lead to _sync, which picks the state, and _show then swaps the page and emits
 * stateChanged. The cards' page exists from the start, the skeleton is made on first use and kept,
 * and the error page is built anew for each error. Pulling and retrying both run the load method
 * passed in by the derived tab.
 */
#include "screens/admin/reports/tabs/reports_tab_frame.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/reports/reports_controller.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/scroll/pull_to_refresh.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavoro {

ReportsTabFrame::ReportsTabFrame(ReportsController* controller, ReportsSkeletonLayout skeleton, Load load,
                                 HasFigures hasFigures, const QString& name, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _skeletonLayout(skeleton),
      _load(load),
      _hasFigures(std::move(hasFigures)),
      _name(name) {
  setObjectName(name);
  _stack = new QStackedLayout(this);
  _stack->setContentsMargins(0, 0, 0, 0);

  _scroll = new QScrollArea();
  _scroll->setObjectName(name + QStringLiteral("_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget();
  content->setObjectName(name + QStringLiteral("_content"));
  _cards = new QVBoxLayout(content);
  _cards->setContentsMargins(16, 16, 16, 16);
  _cards->setSpacing(16);
  // The stretch keeps short content at the top; derived tabs must insert their cards before it.
  _cards->addStretch(1);
  _scroll->setWidget(content);
  _stack->addWidget(_scroll);
  _pull = new PullToRefresh(
      _scroll,
      PullToRefresh::calling(controller, [load](ReportsController* c) { return (c->*load)(); }),
      QStringLiteral("reloading a report tab"));

  connect(controller, &ReportsController::isLoadingChanged, this, &ReportsTabFrame::_sync);
  connect(controller, &ReportsController::errorChanged, this, &ReportsTabFrame::_sync);
  // Runs before the derived constructor has added any cards. That works because the figures test
  // is a stored function and not a virtual method.
  _sync();
}

void ReportsTabFrame::_sync() {
  if (!_controller) return;
  // The order decides: loading covers everything, and an error gets its page only without figures.
  // With figures already loaded, the cards stay.
  if (_controller->isLoading()) {
    _show(State::skeleton);
  } else if (_controller->error() && !_hasFigures(*_controller)) {
    _show(State::error);
  } else {
    _show(State::content);
  }
}

void ReportsTabFrame::_show(State state) {
  // Reading the error is valid because _sync asks for this state only after finding one set.
  const QString text = state == State::error ? *_controller->error() : QString();
  // The _shown flag lets the first call through, whatever _state holds. An error with a new text
  // also passes and gets a new page.
  if (_shown && state == _state && text == _errorText) return;
  _shown = true;
  _state = state;
  _errorText = text;
  if (state == State::skeleton && !_skeleton) {
    _skeleton = new ReportsTabSkeleton(_skeletonLayout);
    _skeleton->setObjectName(_name + QStringLiteral("_skeleton"));
    _stack->addWidget(_skeleton);
  }
  if (_error) {
    _stack->removeWidget(_error);
    // Deletion is deferred because this may run inside the click handler of the page's own button,
    // when its load changes the loading flag at once.
    _error->deleteLater();
    _error = nullptr;
  }
  if (state == State::error) {
    // The callback captures copies instead of the tab, and the guarded pointer makes it do nothing
    // once the controller is gone.
    QPointer<ReportsController> controller = _controller;
    const Load load = _load;
    auto* centred = new QWidget();
    centred->setObjectName(_name + QStringLiteral("_error"));
    auto* column = new QVBoxLayout(centred);
    column->addStretch(1);
    column->addWidget(detailsErrorState(text, ColorsConfig::dynamicTextSecondary(), [controller, load] {
      if (controller) runDetached((controller->*load)(), QStringLiteral("reloading a report tab"));
    }));
    column->addStretch(1);
    _error = centred;
    _stack->addWidget(_error);
  }
  _stack->setCurrentWidget(state == State::skeleton ? _skeleton : state == State::error ? _error : _scroll);
  // Emitted last, so listeners find the new page already in place.
  emit stateChanged(state);
}

}  // namespace tavoro
