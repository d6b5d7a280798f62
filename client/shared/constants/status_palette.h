#pragma once
// The five status tones and their foreground colours, the part of the theme's status palette the
// status enumerations need. The theme service tells it whether dark mode is on.
#include <QColor>

#include <functional>

namespace tavoro {

enum class StatusTone { success, warning, danger, info, neutral };

class StatusPalette {
public:
  // The tone's foreground colour for the current mode.
  static QColor foreground(StatusTone tone);

  // Installed by the theme service; without it the light colours apply.
  static void setDarkModeReader(std::function<bool()> reader);

private:
  static bool isDark();
};

}  // namespace tavoro
