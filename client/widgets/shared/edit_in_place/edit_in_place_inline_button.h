// The save and cancel marks beside an inline editor: a 16 px icon in the mark's colour on a
// 10 % tint of it, rounded 4, as tall as the editor row.
#pragma once

#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_colors.h"

#include <QToolButton>

namespace tavoro {

// `width` 0 leaves the width to the padding (10 px around the icon).
inline QToolButton* editInPlaceInlineButton(QWidget* parent, AppIcon icon, QRgb color, const QString& tip,
                                            int width = 0) {
  auto* b = new QToolButton(parent);
  QColor tint = QColor::fromRgba(color);
  b->setIcon(AppIcons::icon(icon, tint));
  b->setIconSize(QSize(16, 16));
  b->setToolTip(tip);
  b->setAccessibleName(tip);
  if (width > 0) b->setFixedWidth(width);
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  b->setCursor(Qt::PointingHandCursor);
  tint.setAlphaF(0.1);
  b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 4px;%2 }")
                       .arg(overlay::css(tint), width > 0 ? QString() : QStringLiteral(" padding: 10px;")));
  return b;
}

}  // namespace tavoro
