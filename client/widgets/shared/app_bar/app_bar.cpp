/*
 * Lays out a fixed-height row of optional drawer button, gap, title and trailing actions. The
 * gap's width depends on whether the drawer button shows anything, and is set again whenever that
 * changes.
 */
#include "widgets/shared/app_bar/app_bar.h"

#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_drawer_button.h"
#include "widgets/shared/kit_metrics.h"

#include <QHBoxLayout>

namespace tavoro {

AppBar::AppBar(QWidget* title, QList<QWidget*> actions, QColor iconColor, QWidget* parent)
    : QWidget(parent), _title(title) {
  setObjectName(QStringLiteral("app_bar"));
  setFixedHeight(barHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, kit::space8, 0);
  row->setSpacing(0);
  // The back button may be the title itself or sit at any depth inside it.
  const bool leadsBack = title && (qobject_cast<AppBackButton*>(title) || title->findChild<AppBackButton*>());
  if (!leadsBack) {
    _drawerButton = new AppDrawerButton(iconColor, this);
    row->addWidget(_drawerButton);
    connect(_drawerButton, &AppDrawerButton::rendersChanged, this, &AppBar::_applySpacing);
  }
  _gap = new QWidget(this);
  row->addWidget(_gap);
  if (title) row->addWidget(title, 1);
  else row->addStretch(1);
  for (QWidget* action : actions) row->addWidget(action);
  _applySpacing();
}

// The gap has a fixed width, so its maximum is the current value even before the row is laid out.
int AppBar::titleSpacing() const { return _gap->maximumWidth(); }

void AppBar::_applySpacing() { _gap->setFixedWidth(_drawerButton && _drawerButton->rendersContent() ? 0 : 16); }

}  // namespace tavoro
