// Back and close for app bars. Back: the given action, else the router pops when it can; a first
// page that cannot be popped stays. Close: the given action, else the router pops the current page.
#pragma once

#include "widgets/shared/app_bar/compact_icon_button.h"

#include <functional>

namespace tavoro {

class AppBackButton : public CompactIconButton {
  Q_OBJECT
 public:
  explicit AppBackButton(std::function<void()> onPressed = {}, QColor iconColor = {}, QWidget* parent = nullptr);

 private:
  std::function<void()> _onPressed;
};

class AppCloseButton : public CompactIconButton {
  Q_OBJECT
 public:
  explicit AppCloseButton(std::function<void()> onPressed = {}, QColor iconColor = {}, QWidget* parent = nullptr);

 private:
  std::function<void()> _onPressed;
};

}  // namespace tavoro
