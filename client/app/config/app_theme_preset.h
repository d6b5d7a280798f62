// The four named combinations of dark mode and sidebar style the settings screen offers.
#pragma once

#include "app/config/colors_config.h"

#include <QList>
#include <QString>

namespace tavoro {

enum class AppThemePreset { classicLight, classicDark, minimalLight, minimalDark };

struct AppThemePresetInfo {
  QString label;
  QString description;
  bool dark;
  AppSidebarStyle sidebarStyle;
};

class AppThemePresets {
 public:
  // In table order.
  static QList<AppThemePreset> all();
  static AppThemePresetInfo info(AppThemePreset preset);
  // The first preset whose dark flag and style both match; classicLight when none does.
  static AppThemePreset resolve(bool dark, AppSidebarStyle style);
};

}  // namespace tavoro
