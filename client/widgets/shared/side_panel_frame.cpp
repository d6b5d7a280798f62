/*
 * Builds a docked panel's title bar, separator and body layout once in the constructor, and paints
 * the surface with a line down its left edge. The caller fills the layout that body returns. The
 * painted parts read the theme colours at each paint, while the close icon and the separator keep
 * those of construction.
 */
#include "widgets/shared/side_panel_frame.h"

#include "app/config/colors_config.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavoro {

SidePanelFrame::SidePanelFrame(const QString& title, const QString& idPrefix, std::function<void()> close,
                               QWidget* parent)
    : QFrame(parent) {
  setObjectName(idPrefix);
  auto* column = new QVBoxLayout(this);
  // The left pixel stays free of children, so the line drawn in paintEvent is not covered.
  column->setContentsMargins(1, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(kit::space16, 0, kit::space8, 0);
  auto* caption = new QLabel(title, bar);
  caption->setObjectName(idPrefix + QStringLiteral("_title"));
  QFont f = caption->font();
  f.setPixelSize(16);
  f.setWeight(QFont::DemiBold);
  caption->setFont(f);
  // The caption takes the spare width, which holds the close button at the right.
  row->addWidget(caption, 1);
  auto* closeButton = new QToolButton(bar);
  closeButton->setObjectName(idPrefix + QStringLiteral("_close"));
  closeButton->setAutoRaise(true);
  closeButton->setCursor(Qt::PointingHandCursor);
  closeButton->setToolTip(QStringLiteral("Close"));
  closeButton->setAccessibleName(QStringLiteral("Close"));
  closeButton->setIcon(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()));
  closeButton->setIconSize(QSize(20, 20));
  row->addWidget(closeButton);
  column->addWidget(bar);
  auto* line = new QFrame(this);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorsConfig::dynamicBorder().name()));
  column->addWidget(line);
  auto* bodyHolder = new QWidget(this);
  _body = new QVBoxLayout(bodyHolder);
  _body->setContentsMargins(kit::space16, kit::space16, kit::space16, kit::space16);
  column->addWidget(bodyHolder, 1);
  // The callback is copied into the connection and may be empty; the frame does not close itself.
  connect(closeButton, &QToolButton::clicked, this, [close] {
    if (close) close();
  });
}

void SidePanelFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ColorsConfig::dynamicSurface());
  p.fillRect(QRect(0, 0, 1, height()), ColorsConfig::dynamicBorder());
}

}  // namespace tavoro
