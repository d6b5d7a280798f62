// Colours of the signed-out pages (sign-in, password reset, quick login) by theme mode. Light mode
// keeps the page's own colours; dark mode darkens the page and its fields. Wherever white text
// stands on the brand colour or the brand colour is text on the card, the colour is the nearest
// shade that keeps a contrast of 4.5:1 (the dark-mode primary 0xFF4DB6AC under white is 2.4:1).
#pragma once

#include <QColor>

#include <optional>

namespace tavoro::SignInColors {

// The illustration's half: white in light mode, the page background (0xFF121212) in dark mode.
QColor pictureHalf();
// The fields' fill: white in light mode, the theme's dark input fill (0xFF2D2D2D) in dark mode.
QColor fieldFill();
// The card: the surface colour (white, 0xFF1E1E1E).
QColor card();
// The brand half, under white text: the primary, darkened as far as white text on it needs.
QColor brandFill();
// The main buttons' own fill: none while white on the primary reads (the button's own primary
// fill, faded while busy, stays), else the darkened primary of `brandFill`.
std::optional<QColor> mainButtonFill();
// Text in the primary colour on the card ("Forgot password?", "Back", "Resend code").
QColor accentText();

}  // namespace tavoro::SignInColors
