// The assistant button: shows for an admin whose store has the AI analyst module, following the
// sign-in state live. A press toggles the shell's assistant panel where the shell offers one, else
// opens the assistant's chat page.
#pragma once

#include "widgets/shared/app_bar/compact_icon_button.h"

namespace tavoro {

class AppZelkaButton : public ChromeSlot {
  Q_OBJECT
 public:
  static inline const QString chatPath = QStringLiteral("/pos/zelka/chat");

  explicit AppZelkaButton(QColor iconColor = {}, QWidget* parent = nullptr);

  static bool isVisible();
  CompactIconButton* button() const { return _button; }

 private:
  void refresh();
  void onPressed();

  CompactIconButton* _button;
};

}  // namespace tavoro
