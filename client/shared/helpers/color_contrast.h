// Text contrast by the WCAG 2 rules: relative luminance, the contrast ratio of two colours, and
// the nearest shade of a colour (or the lowest opacity) that keeps text readable.
#pragma once

#include <QColor>

#include <functional>

namespace tavoro::ColorContrast {

// The least ratio of text against its background.
inline constexpr double textMinimum = 4.5;
// The least ratio of an icon or another graphic against its background.
inline constexpr double graphicMinimum = 3.0;

// Relative luminance of the colour's red, green and blue (alpha is ignored), 0 to 1.
double relativeLuminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ratio(const QColor& a, const QColor& b);
// `over` painted on the opaque `under` (source-over), opaque.
QColor composite(const QColor& over, const QColor& under);

// The shade of `color` nearest to it (hue, saturation and alpha kept; HSL lightness moved as
// little as possible, in eight-bit steps as painted) that `accepts` takes; `color` itself when it
// already is. Black or white when no shade is taken.
QColor nearestShade(const QColor& color, const std::function<bool(const QColor&)>& accepts);

// The nearest shade of `color` whose contrast with the opaque `against` reaches `minimum`.
QColor readableShade(const QColor& color, const QColor& against, double minimum = textMinimum);

// `color` at the lowest opacity, not below its own, at which it reaches `minimum` painted over
// the opaque `background`; fully opaque when no opacity does.
QColor readableOpacity(const QColor& color, const QColor& background, double minimum = textMinimum);

}  // namespace tavoro::ColorContrast
