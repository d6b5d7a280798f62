/*
 * Works out the signed-out pages' colours from the current theme on each call and caches nothing,
 * so callers ask again after a theme change.
 */
#include "widgets/shared/sign_in_colors.h"

#include "app/config/colors_config.h"
#include "shared/helpers/color_contrast.h"
#include "widgets/shared/kit_context.h"

namespace tavoro::SignInColors {

QColor pictureHalf() { return kit::isDark() ? ColorsConfig::dynamicBackground() : QColor(Qt::white); }

QColor fieldFill() { return kit::isDark() ? QColor(0x2D, 0x2D, 0x2D) : QColor(Qt::white); }

QColor card() { return ColorsConfig::dynamicSurface(); }

QColor brandFill() { return ColorContrast::readableShade(ColorsConfig::dynamicPrimary(), QColor(Qt::white)); }

std::optional<QColor> mainButtonFill() {
  const QColor fill = brandFill();
  // An unchanged primary means white already reads on it, so the button needs no fill of its own.
  if (fill == ColorsConfig::dynamicPrimary()) return std::nullopt;
  return fill;
}

QColor accentText() { return ColorContrast::readableShade(ColorsConfig::dynamicPrimary(), card()); }

}  // namespace tavoro::SignInColors
