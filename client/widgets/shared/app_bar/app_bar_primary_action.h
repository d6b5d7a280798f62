// Compact text actions for app bars: a filled main action (a PrimaryButton) and an outlined
// secondary one (an OutlineButton), both 32 high with desktop chrome and 40 on mobile layouts,
// radius 14, 12 px regular text. `busy` shows the spinner; a caller disables the action by giving
// no callback. The bar leaves `trailingSpace` to the right of each.
#pragma once

#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"

#include <functional>
#include <optional>

namespace tavoro {

class AppBarPrimaryAction : public PrimaryButton {
  Q_OBJECT
 public:
  // No width: as wide as the label.
  AppBarPrimaryAction(const QString& label, std::function<void()> onPressed = {}, AppIcon icon = AppIcon::none,
                      std::optional<int> width = std::nullopt, bool busy = false, QWidget* parent = nullptr);
  // "Submit", 96 wide.
  static AppBarPrimaryAction* submit(std::function<void()> onPressed, bool busy, QWidget* parent = nullptr);
  static constexpr int trailingSpace = 12;
};

class AppBarSecondaryAction : public OutlineButton {
  Q_OBJECT
 public:
  // Without an accent colour the outline and text take the outline button's own colours.
  AppBarSecondaryAction(const QString& label, std::function<void()> onPressed = {}, AppIcon icon = AppIcon::none,
                        QColor accentColor = {}, bool busy = false, QWidget* parent = nullptr);
  static constexpr int trailingSpace = 8;
};

}  // namespace tavoro
