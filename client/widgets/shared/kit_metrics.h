// The kit's shared numbers: one spacing scale, the corner radii and the shared colours by theme
// brightness. Controls take them from here so every screen looks like one product.
#pragma once

#include <QColor>
#include <QFontMetricsF>

#include <cmath>

namespace tavoro::kit {

// Corner radii: buttons, inputs, cards, pills, menus, dialogs and sheet tops; small labels.
inline constexpr int radius = 14;
inline constexpr int smallRadius = 5;

// Spacing scale (logical pixels).
inline constexpr int space2 = 2;
inline constexpr int space4 = 4;
inline constexpr int space6 = 6;
inline constexpr int space8 = 8;
inline constexpr int space12 = 12;
inline constexpr int space16 = 16;
inline constexpr int space20 = 20;
inline constexpr int space24 = 24;
inline constexpr int space32 = 32;

// Colours that do not follow the accent.
inline const QColor errorRed{0xF4, 0x43, 0x36};
inline const QColor destructiveRed{0xE9, 0x55, 0x54};

// The width a one-line text needs, rounded up: sized with this, a label is never elided against
// its own exact width.
inline int textWidth(const QFont& font, const QString& text) {
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

}  // namespace tavoro::kit
