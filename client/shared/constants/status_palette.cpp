/*
 * Turns a status tone into a colour, choosing its light or dark variant through a replaceable
 * callback held for the whole process.
 */
#include "shared/constants/status_palette.h"

namespace tavoro {

namespace {

std::function<bool()>& darkModeReader() {
  static std::function<bool()> reader;
  return reader;
}

}  // namespace

void StatusPalette::setDarkModeReader(std::function<bool()> reader) {
  darkModeReader() = std::move(reader);
}

bool StatusPalette::isDark() {
  const auto& reader = darkModeReader();
  // Calling an empty std::function throws, so its presence is tested first; with no reader the
  // answer is false.
  return reader && reader();
}

QColor StatusPalette::foreground(StatusTone tone) {
  const bool dark = isDark();
  switch (tone) {
    case StatusTone::success: return QColor::fromRgba(dark ? 0xFF4ADE80 : 0xFF15803D);
    case StatusTone::warning: return QColor::fromRgba(dark ? 0xFFFBBF24 : 0xFFB45309);
    case StatusTone::danger: return QColor::fromRgba(dark ? 0xFFF87171 : 0xFFB91C1C);
    case StatusTone::info: return QColor::fromRgba(dark ? 0xFF60A5FA : 0xFF1D4ED8);
    // Neutral leaves the switch for the return below it.
    case StatusTone::neutral: break;
  }
  return QColor::fromRgba(dark ? 0xFF9CA3AF : 0xFF4B5563);
}

}  // namespace tavoro
