/*
 * Works out colours at the moment they are asked for, from the theme service's dark mode, the
 * public sidebarStyle and an optional custom primary kept as a light and dark pair. Nothing
 * derived from the mode or style is stored, so a change shows the next time a colour is read, and
 * widgets that already took one must ask again. Text from outside enters through initFromHex,
 * which parses it and then sets the pair.
 */
#include "app/config/colors_config.h"

#include "app/services/theme_service.h"

#include <algorithm>

namespace tavoro {

namespace {

// Both are set or both are empty: setCustomPrimary fills the pair and clearCustomPrimary empties
// it. Setting one alone would mix a custom colour in one mode with the default in the other.
struct CustomPrimary {
  std::optional<QColor> light;
  std::optional<QColor> dark;
};

CustomPrimary& custom() {
  static CustomPrimary value;
  return value;
}

// fromRgba keeps the alpha byte, which QColor's constructor from a QRgb ignores; the translucent
// whites of the filled sidebar need it.
QColor rgba(QRgb value) { return QColor::fromRgba(value); }

}  // namespace

AppSidebarStyle ColorsConfig::sidebarStyle = AppSidebarStyle::filled;

QString sidebarStyleName(AppSidebarStyle style) {
  return style == AppSidebarStyle::minimal ? QStringLiteral("minimal") : QStringLiteral("filled");
}

AppSidebarStyle sidebarStyleFromName(const QString& name) {
  return name == QLatin1String("minimal") ? AppSidebarStyle::minimal : AppSidebarStyle::filled;
}

std::optional<QColor> ColorsConfig::parseHex(const QString& text) {
  QString digits = text;
  const qsizetype hash = digits.indexOf(QLatin1Char('#'));
  if (hash >= 0) digits.remove(hash, 1);
  // Six digits get an opaque alpha in front: "#1B4444" becomes "1B4444", then "FF1B4444", read as
  // 0xFF1B4444.
  if (digits.size() == 6) digits.prepend(QLatin1String("FF"));
  // Only hexadecimal digits, and no more than a 32-bit colour holds.
  if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
  // Checked digit by digit because toUInt alone would accept white space at either end. With at
  // most eight digits the number also fits 32 bits.
  for (QChar c : digits) {
    const char16_t u = c.unicode();
    const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    if (!hex) return std::nullopt;
  }
  bool ok = false;
  const uint value = digits.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return QColor::fromRgba(value);
}

bool ColorsConfig::initFromHex(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return false;
  const auto color = parseHex(*text);
  if (!color) return false;
  setCustomPrimary(*color);
  return true;
}

QColor ColorsConfig::darkVariant(const QColor& color) {
  const QColor hsl = color.toHsl();
  // Achromatic colours report hue -1; their hue does not matter.
  const float hue = std::max(0.0f, hsl.hslHueF());
  // The default primary 0xFF1B4444 has lightness of about 0.19 and ends near 0.49; white would
  // reach 1.3 and is held at 0.85.
  const float lightness = std::clamp(hsl.lightnessF() + 0.3f, 0.0f, 0.85f);
  return QColor::fromHslF(hue, hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
}

void ColorsConfig::setCustomPrimary(const QColor& color) {
  custom().light = color;
  custom().dark = darkVariant(color);
}

void ColorsConfig::clearCustomPrimary() { custom() = {}; }
std::optional<QColor> ColorsConfig::customPrimary() { return custom().light; }
std::optional<QColor> ColorsConfig::customPrimaryDark() { return custom().dark; }

QColor ColorsConfig::withAlpha(QColor color, double alpha) {
  // Replaces the colour's alpha rather than scaling it, so a translucent input does not end up
  // fainter than asked.
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

bool ColorsConfig::_isDark() {
  const ThemeService* theme = ThemeService::to();
  return theme && theme->isDarkMode();
}

bool ColorsConfig::_minimalNav() { return sidebarStyle == AppSidebarStyle::minimal; }

QColor ColorsConfig::dynamicPrimary() {
  if (_isDark()) return custom().dark.value_or(rgba(defaultPrimaryDark));
  return custom().light.value_or(rgba(defaultPrimary));
}

QColor ColorsConfig::dynamicBackground() { return rgba(_isDark() ? 0xFF121212 : 0xFFF4F7F6); }
QColor ColorsConfig::dynamicSurface() { return rgba(_isDark() ? 0xFF1E1E1E : 0xFFFFFFFF); }
QColor ColorsConfig::dynamicBorder() { return rgba(_isDark() ? 0xFF2D2D2D : 0xFFE2E8F0); }
QColor ColorsConfig::dynamicInputBorder() { return rgba(_isDark() ? 0xFF4A4A4A : 0xFFC8C8C8); }
QColor ColorsConfig::dynamicTextPrimary() { return rgba(_isDark() ? 0xFFE0E0E0 : 0xFF1F2933); }
QColor ColorsConfig::dynamicTextSecondary() { return rgba(_isDark() ? 0xFF9E9E9E : 0xFF6B7280); }

QColor ColorsConfig::sidebarBgColor() {
  if (_minimalNav()) return rgba(_isDark() ? 0xFF141414 : 0xFFFFFFFF);
  // In the filled style the brand colour fills the sidebar in light mode only; dark mode uses a
  // fixed near-black.
  if (_isDark()) return rgba(0xFF1A1A1A);
  return custom().light.value_or(rgba(defaultPrimary));
}

std::optional<QColor> ColorsConfig::sidebarEdge() {
  if (!_minimalNav()) return std::nullopt;
  return rgba(_isDark() ? 0xFF2D2D2D : 0xFFE2E8F0);
}

QColor ColorsConfig::sidebarForeground() {
  // The filled style's whites differ by their alpha byte: 0xB3 is about 70% here, 0x62 about 38%
  // for muted text and 0x3D about 24% for dividers.
  if (!_minimalNav()) return rgba(0xB3FFFFFF);
  return rgba(_isDark() ? 0xFF9E9E9E : 0xFF6B7280);
}

QColor ColorsConfig::sidebarForegroundActive() {
  return _minimalNav() ? dynamicPrimary() : QColor(Qt::white);
}

QColor ColorsConfig::sidebarMuted() {
  if (!_minimalNav()) return rgba(0x62FFFFFF);
  // The same greys as sidebarForeground, at three quarters opacity.
  return withAlpha(rgba(_isDark() ? 0xFF9E9E9E : 0xFF6B7280), 0.75);
}

QColor ColorsConfig::sidebarDivider() {
  if (!_minimalNav()) return rgba(0x3DFFFFFF);
  return rgba(_isDark() ? 0xFF2D2D2D : 0xFFE2E8F0);
}

QColor ColorsConfig::sidebarHoverBg() {
  // Hover stays fainter than selection in both styles: 0.10 against 0.14 when filled, 0.06 or 0.04
  // against 0.12 when minimal.
  if (!_minimalNav()) return withAlpha(Qt::white, 0.10);
  return _isDark() ? withAlpha(Qt::white, 0.06) : withAlpha(Qt::black, 0.04);
}

QColor ColorsConfig::sidebarSelectedBg() {
  if (!_minimalNav()) return withAlpha(Qt::white, 0.14);
  return withAlpha(dynamicPrimary(), 0.12);
}

}  // namespace tavoro
