#include "screens/admin/notifications/notifications_side_panel.h"

#include "shared/states/shell_scopes.h"
#include "widgets/shared/side_panel_frame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

NotificationsSidePanel::NotificationsSidePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("notifications_side_panel"));
  setFixedWidth(panelWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* frame = new SidePanelFrame(QStringLiteral("Notifications"), QStringLiteral("notifications_panel"), [this] {
    if (auto close = PosShellScope::closeNotificationsPanelOf(this)) close();
  }, this);
  auto* hint = new QLabel(QStringLiteral("No notifications yet."), frame);
  hint->setWordWrap(true);
  frame->body()->addWidget(hint);
  frame->body()->addStretch(1);
  column->addWidget(frame);
}

}  // namespace tavoro
