#pragma once
// The status words the server sends, mapped to five tones with their colours for the current mode,
// and a readable label for a word. The theme service tells it whether dark mode is on.
#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace tavoro {

enum class StatusTone { success, warning, danger, info, neutral };

class StatusPalette {
public:
  // The tone's foreground colour for the current mode.
  static QColor foreground(StatusTone tone);
  // The foreground at 0.12 opacity (0.18 in dark mode).
  static QColor background(StatusTone tone);
  // The foreground at 0.30 opacity (0.42 in dark mode).
  static QColor border(StatusTone tone);

  // Trimmed, lower-cased, runs of white space and hyphens as one "_"; unlisted words are neutral.
  static StatusTone fromLabel(const QString& word);
  // "partially_paid" -> "Partially Paid", "PENDING" -> "Pending"; mixed case stays as it is.
  static QString formatLabel(const std::optional<QString>& word);

  // Installed by the theme service; without it the light colours apply.
  static void setDarkModeReader(std::function<bool()> reader);

private:
  static bool isDark();
};

}  // namespace tavoro
