#include "screens/admin/zelka/zelka_side_panel.h"

#include "shared/states/shell_scopes.h"
#include "widgets/shared/side_panel_frame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

ZelkaSidePanel::ZelkaSidePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("zelka_side_panel"));
  setFixedWidth(panelWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* frame = new SidePanelFrame(QStringLiteral("Zelka"), QStringLiteral("zelka_panel"), [this] {
    if (auto close = PosShellScope::closeZelkaPanelOf(this)) close();
  }, this);
  auto* hint = new QLabel(QStringLiteral("Ask Zelka about your business."), frame);
  hint->setWordWrap(true);
  frame->body()->addWidget(hint);
  frame->body()->addStretch(1);
  column->addWidget(frame);
}

}  // namespace tavoro
