// The outlined secondary button ("Cancel", "Retry", "Back", ...): surface fill, a 1 px outline in
// the dynamic primary (1.5 px without desktop chrome), label in the strong text colour. Bold by
// default only without desktop chrome. Destructive ones pass kit::destructiveRed as outline and text
// colour. Without a press action it is disabled.
#pragma once

#include "widgets/shared/buttons/app_button_base.h"

namespace tavoro {

class OutlineButton : public AppButtonBase {
  Q_OBJECT
 public:
  explicit OutlineButton(const QString& label, Action onPressed = {}, QWidget* parent = nullptr);

  // None: bold without desktop chrome, regular with it.
  void setBold(std::optional<bool> bold);

  QColor fillColor() const override;
  QColor foregroundColor() const override;
  std::optional<QColor> outlineColor() const override;
  double outlineWidth() const override;
  bool labelIsBold() const override;
  int horizontalPadding() const override { return 12; }
  int minimumContentWidth() const override { return 100; }
  int iconPixelSize() const override { return 18; }

 private:
  std::optional<bool> _bold;
};

}  // namespace tavoro
