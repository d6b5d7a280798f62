/*
 * Describes each named preset and finds a preset again from a dark flag and a sidebar style.
 * info() holds the table, and resolve() walks all() comparing against info(), so a new preset has
 * to be added to both to be found.
 */
#include "app/config/app_theme_preset.h"

namespace tavoro {

QList<AppThemePreset> AppThemePresets::all() {
  return {AppThemePreset::classicLight, AppThemePreset::classicDark, AppThemePreset::minimalLight,
          AppThemePreset::minimalDark};
}

AppThemePresetInfo AppThemePresets::info(AppThemePreset preset) {
  switch (preset) {
    case AppThemePreset::classicLight:
      return {QStringLiteral("Classic Light"),
              QStringLiteral("Brand-coloured navigation on a light app"), false,
              AppSidebarStyle::filled};
    case AppThemePreset::classicDark:
      return {QStringLiteral("Classic Dark"),
              QStringLiteral("Brand-coloured navigation on a dark app"), true,
              AppSidebarStyle::filled};
    case AppThemePreset::minimalLight:
      return {QStringLiteral("Minimal Light"),
              QStringLiteral("White navigation, colour only on the active item"), false,
              AppSidebarStyle::minimal};
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case AppThemePreset::minimalDark:
      break;
  }
  return {QStringLiteral("Minimal Dark"),
          QStringLiteral("Near-black navigation, colour only on the active item"), true,
          AppSidebarStyle::minimal};
}

AppThemePreset AppThemePresets::resolve(bool dark, AppSidebarStyle style) {
  // The four presets cover both modes with both styles, each pair once: dark with minimal passes
  // three entries and returns minimalDark.
  for (AppThemePreset preset : all()) {
    const AppThemePresetInfo i = info(preset);
    if (i.dark == dark && i.sidebarStyle == style) return preset;
  }
  return AppThemePreset::classicLight;
}

}  // namespace tavoro
