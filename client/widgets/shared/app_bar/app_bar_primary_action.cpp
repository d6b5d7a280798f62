/*
 * Sets up both app bar actions on top of the shared button classes, giving each the same compact
 * metrics so that a filled and an outlined action side by side match in height, corners and font
 * size. The constructors do all the work here; presses go to the callback handed to the base
 * class.
 */
#include "widgets/shared/app_bar/app_bar_primary_action.h"

namespace tavoro {

namespace {
constexpr int barButtonHeight = 32;
constexpr int barButtonRadius = 14;
constexpr int barFontSize = 12;

void applyBarMetrics(AppButtonBase* button, AppIcon icon, bool busy) {
  button->setLeadingIcon(icon);
  button->setButtonHeight(barButtonHeight);
  button->setBorderRadius(barButtonRadius);
  button->setFontSize(barFontSize);
  button->setLoading(busy);
  // Fixed both ways, so the bar's layout neither stretches nor squeezes the button away from its
  // size hint.
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
}  // namespace

AppBarPrimaryAction::AppBarPrimaryAction(const QString& label, std::function<void()> onPressed, AppIcon icon,
                                         std::optional<int> width, bool busy, QWidget* parent)
    : PrimaryButton(label, std::move(onPressed), parent) {
  setObjectName(QStringLiteral("app_bar_primary_action"));
  applyBarMetrics(this, icon, busy);
  if (width) setButtonWidth(double(*width));
  setElevation(0.5);
  setBold(false);
  setTextColor(QColor(Qt::white));
}

AppBarPrimaryAction* AppBarPrimaryAction::submit(std::function<void()> onPressed, bool busy, QWidget* parent) {
  return new AppBarPrimaryAction(QStringLiteral("Submit"), std::move(onPressed), AppIcon::none, 96, busy, parent);
}

AppBarSecondaryAction::AppBarSecondaryAction(const QString& label, std::function<void()> onPressed, AppIcon icon,
                                             QColor accentColor, bool busy, QWidget* parent)
    : OutlineButton(label, std::move(onPressed), parent) {
  setObjectName(QStringLiteral("app_bar_secondary_action"));
  applyBarMetrics(this, icon, busy);
  setBold(false);
  // A default-constructed QColor is invalid, which is how a caller leaves the accent out.
  if (accentColor.isValid()) {
    setBorderColor(accentColor);
    setTextColor(accentColor);
  }
}

}  // namespace tavoro
