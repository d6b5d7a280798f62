#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

#include "screens/admin/dashboard/dashboard_controller.h"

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
  connect(controller, &DashboardController::figuresChanged, this, [this] {
    _figuresPending = true;
    QTimer::singleShot(0, this, [this] {
      if (_figuresPending) rebuild();
    });
  });
  connect(controller, &DashboardController::isLoadingChanged, this, &DashboardBodyFrame::rebuild);
}

void DashboardBodyFrame::rebuild() {
  _figuresPending = false;
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("dashboard_body_content"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (_controller) build(column, *_controller);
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
