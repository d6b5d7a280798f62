// Mode- and brand-dependent colours every screen reads while it builds. The custom primary comes
// from the signed-in company or the device's own choice; its dark variant is derived from it.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace tavoro {

enum class AppSidebarStyle { filled, minimal };

QString sidebarStyleName(AppSidebarStyle style);
// "minimal" reads as minimal, any other text as filled.
AppSidebarStyle sidebarStyleFromName(const QString& name);

class ColorsConfig {
 public:
  static AppSidebarStyle sidebarStyle;

  // Reads "#RRGGBB", "RRGGBB" or "AARRGGBB" (the first "#" is dropped; six digits are opaque).
  // Empty text, or text that is not a hexadecimal number, changes nothing; false then.
  static bool initFromHex(const std::optional<QString>& text);
  static std::optional<QColor> parseHex(const QString& text);
  static void setCustomPrimary(const QColor& color);
  static void clearCustomPrimary();
  static std::optional<QColor> customPrimary();
  static std::optional<QColor> customPrimaryDark();
  // Same hue, saturation and alpha; lightness + 0.3, clamped to 0..0.85.
  static QColor darkVariant(const QColor& color);

  static QColor dynamicPrimary();
  static QColor dynamicFocusBorder() { return dynamicPrimary(); }
  static QColor dynamicBackground();
  static QColor dynamicSurface();
  static QColor dynamicBorder();
  static QColor dynamicInputBorder();
  static QColor dynamicTextPrimary();
  static QColor dynamicTextSecondary();

  static QColor sidebarBgColor();
  // None in the filled style: no edge line is drawn.
  static std::optional<QColor> sidebarEdge();
  static QColor sidebarForeground();
  static QColor sidebarForegroundActive();
  static QColor sidebarMuted();
  static QColor sidebarDivider();
  static QColor sidebarHoverBg();
  static QColor sidebarSelectedBg();

  static constexpr QRgb defaultPrimary = 0xFF1B4444;
  static constexpr QRgb defaultPrimaryDark = 0xFF4DB6AC;

  // The same colour at the given opacity.
  static QColor withAlpha(QColor color, double alpha);

 private:
  // Dark mode of the registered theme service; light when none is registered.
  static bool _isDark();
  static bool _minimalNav();
};

// The colour as a style sheet writes it, alpha included ("#AARRGGBB").
inline QString cssColor(const QColor& color) { return color.name(QColor::HexArgb); }

}  // namespace tavoro
