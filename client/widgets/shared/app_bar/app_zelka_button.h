// The assistant button: shows for an admin whose store has the AI analyst module. Its page keeps
// it live by calling `refresh` whenever the sign-in state notifies. A press toggles the shell's
// assistant panel where the shell offers one, else opens the assistant's chat page.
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
  // Shows or hides the button by the role and modules as they are now.
  void refresh();

 private:
  void onPressed();

  CompactIconButton* _button;
};

}  // namespace tavoro
