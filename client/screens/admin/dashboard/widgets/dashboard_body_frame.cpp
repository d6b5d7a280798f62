#include "screens/admin/dashboard/widgets/dashboard_body_frame.h"

#include "screens/admin/dashboard/dashboard_controller.h"

#include <QVBoxLayout>

namespace tavoro {

DashboardBodyFrame::DashboardBodyFrame(DashboardController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(0, 0, 0, 0);
  if (!controller) return;
  connect(controller, &DashboardController::figuresChanged, this, &DashboardBodyFrame::rebuild);
  connect(controller, &DashboardController::isLoadingChanged, this, &DashboardBodyFrame::rebuild);
}

void DashboardBodyFrame::rebuild() {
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
