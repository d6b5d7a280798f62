/*
 * Builds a centred column of icon, title, explanation and retry button that stands in for a hub
 * page's content. All the work happens in the constructor, which picks the light or dark greys
 * once. Only the button is kept afterwards, and it is handed the caller's callback.
 */
#include "screens/admin/hub_common/widgets/orvel_not_shared_state.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"
#include "app/config/status_palette.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/icons/app_icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

OrvelNotSharedState::OrvelNotSharedState(std::function<void()> onRetry, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("orvel_not_shared"));
  const bool dark = kit::isDark();
  const QColor secondary = dark ? QColor(0xFF9E9E9E) : QColor(0xFF6B7280);
  const QColor strong = dark ? QColor(0xFFE0E0E0) : QColor(0xFF1F2933);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 24);
  // This stretch and the equal one after the button share the spare height, which keeps the block
  // vertically centred.
  outer->addStretch(1);

  auto* icon = new QLabel(this);
  // The widget's own pixel ratio is passed along so that the 40 px icon suits a high-density
  // screen.
  icon->setPixmap(AppIcons::pixmap(AppIcon::hub, 40, secondary, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  outer->addWidget(icon);
  outer->addSpacing(12);

  auto* title = new QLabel(QStringLiteral("Nothing from Orvel yet"), this);
  title->setObjectName(QStringLiteral("orvel_not_shared_title"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(15);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(strong.name()));
  outer->addWidget(title);
  outer->addSpacing(4);

  auto* line = new QLabel(QStringLiteral("Orvel hasn't shared this hub's data here yet. Check back soon."), this);
  QFont lineFont = line->font();
  lineFont.setPixelSize(13);
  line->setFont(lineFont);
  line->setAlignment(Qt::AlignCenter);
  line->setWordWrap(true);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(secondary.name()));
  outer->addWidget(line);
  outer->addSpacing(16);

  // The callback is moved into the button, so onRetry must not be used after this line.
  _retry = new OutlineButton(QStringLiteral("Try again"), std::move(onRetry), this);
  _retry->setObjectName(QStringLiteral("orvel_not_shared_retry"));
  _retry->setFixedSize(140, 40);
  outer->addWidget(_retry, 0, Qt::AlignHCenter);
  outer->addStretch(1);
}

}  // namespace tavoro
