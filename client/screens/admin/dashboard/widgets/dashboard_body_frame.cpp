#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

#include "app/helpers/detached_task.h"
#include "locator.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "shared/states/auth_state.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tavoro {

DashboardBodyFrame::DashboardBodyFrame(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(0, 0, 0, 0);
  if (!controller) return;
  // A load stores its figures just before it ends: the rebuild at its end (isLoadingChanged) draws
  // both, so the figures alone only rebuild when no end follows in the same turn.
  connect(controller, &DashboardController::figuresChanged, this, &DashboardBodyFrame::_scheduleRebuild);
  connect(controller, &DashboardController::loadErrorChanged, this, &DashboardBodyFrame::_scheduleRebuild);
  connect(controller, &DashboardController::isLoadingChanged, this, &DashboardBodyFrame::rebuild);
  // The store's module labels may arrive after the figures (read once the shell is up): the texts
  // that name a module are built with them, so new labels rebuild the content.
  if (const AuthState* auth = Locator::instance().find<AuthState>()) {
    connect(auth, &AuthState::changed, this, [this] {
      const AuthState* state = Locator::instance().find<AuthState>();
      if (state && state->moduleLabels() != _moduleLabels) rebuild();
    });
  }
}

void DashboardBodyFrame::_scheduleRebuild() {
  _figuresPending = true;
  QTimer::singleShot(0, this, [this] {
    if (_figuresPending) rebuild();
  });
}

void DashboardBodyFrame::addNoFigures(QVBoxLayout* column, const DashboardController& controller) {
  if (controller.loadError()) return;
  column->addWidget(new DashboardEmptyState(QString::fromUtf8(dashboard::kNoDashboardData)));
}

void DashboardBodyFrame::rebuild() {
  _figuresPending = false;
  const AuthState* auth = Locator::instance().find<AuthState>();
  _moduleLabels = auth ? auth->moduleLabels() : QMap<QString, QString>();
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("dashboard_body_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (_controller) {
    if (const std::optional<QString>& error = _controller->loadError()) {
      QPointer<DashboardBodyFrame> self{this};
      column->addWidget(new DashboardLoadError(*error, _controller->isLoading(), [self] {
        if (self && self->_controller)
          runDetached(self->_controller->load(self.data()), QStringLiteral("reloading the dashboard"));
      }));
    }
    build(column, *_controller);
  }
  // The old content leaves the tree at once (nothing finds it any more) and is deleted once the
  // events in flight have been delivered: a rebuild may start from inside it.
  if (_content) {
    _content->hide();
    _content->setParent(nullptr);
    _content->deleteLater();
  }
  _content = content;
  _layout->addWidget(_content);
}

}  // namespace tavoro
