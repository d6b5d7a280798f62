/*
 * Chooses fill and label colours that read together, leaving the contrast arithmetic to
 * ColorContrast.
 */
#include "widgets/shared/readable_fill.h"

#include "app/config/colors_config.h"
#include "shared/helpers/color_contrast.h"

namespace tavoro::kit {

QColor primaryFillUnder(const QColor& label) { return fillUnder(ColorsConfig::dynamicPrimary(), label); }

QColor fillUnder(const QColor& fill, const QColor& label) { return ColorContrast::readableShade(fill, label); }

FilledText readableFilledText(const QColor& fill, const QColor& label) {
  if (fill.alpha() < 255 || ColorContrast::ratio(label, fill) >= ColorContrast::textMinimum) return {fill, label};
  // rgb() ignores alpha, so a translucent white label counts as white too and keeps its colour
  // while the fill is shaded.
  if (label.rgb() == QColor(Qt::white).rgb()) return {fillUnder(fill, label), label};
  return {fill, ColorContrast::readableShade(label, fill)};
}

}  // namespace tavoro::kit
