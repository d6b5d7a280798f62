#include "shared/helpers/color_contrast.h"

#include <algorithm>
#include <cmath>

namespace tavoro::ColorContrast {

namespace {

double channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

bool passes(const QColor& color, const QColor& against, double minimum) {
  return ratio(color, against) >= minimum;
}

// Colours reach the screen with eight bits a channel: a shade is judged as it will be painted.
QColor eightBit(const QColor& color) {
  const QColor rgb = color.toRgb();
  return QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

}  // namespace

double relativeLuminance(const QColor& color) {
  const QColor rgb = color.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double ratio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor composite(const QColor& over, const QColor& under) {
  const QColor top = over.toRgb();
  const QColor bottom = under.toRgb();
  const double a = top.alphaF();
  const auto mix = [a](double t, double b) { return t * a + b * (1.0 - a); };
  return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                          float(mix(top.blueF(), bottom.blueF())));
}

QColor nearestShade(const QColor& color, const std::function<bool(const QColor&)>& accepts) {
  if (accepts(color)) return color;
  const QColor hsl = color.toHsl();
  const double lightness = hsl.lightnessF();
  // A grey has no hue of its own (−1); it stays grey.
  const float hue = std::max(0.0f, hsl.hslHueF());
  // Step outwards from the colour's own lightness, darker and lighter, and take the first shade
  // accepted.
  constexpr int steps = 1000;
  for (int i = 1; i <= steps; ++i) {
    const double delta = double(i) / steps;
    for (double l : {lightness - delta, lightness + delta}) {
      if (l < 0.0 || l > 1.0) continue;
      const QColor shade = eightBit(QColor::fromHslF(hue, hsl.hslSaturationF(), float(l), hsl.alphaF()));
      if (accepts(shade)) return shade;
    }
  }
  return accepts(QColor(Qt::black)) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor readableShade(const QColor& color, const QColor& against, double minimum) {
  // Black or white always reaches the text minimum against any colour.
  return nearestShade(color, [&](const QColor& shade) { return passes(shade, against, minimum); });
}

QColor readableOpacity(const QColor& color, const QColor& background, double minimum) {
  QColor result = eightBit(color);
  for (int alpha = result.alpha(); alpha <= 255; ++alpha) {
    result.setAlpha(alpha);
    if (passes(eightBit(composite(result, background)), background, minimum)) return result;
  }
  return result;
}

}  // namespace tavoro::ColorContrast
