/*
 * Supplies the outline button's colours and weights to the shared base. The getters work them out
 * from theme, window and enabled state on each call, so the object keeps just the caller's
 * overrides.
 */
#include "widgets/shared/buttons/outline_button.h"

#include "app/config/colors_config.h"
#include "widgets/shared/kit_context.h"

namespace tavoro {

OutlineButton::OutlineButton(const QString& label, Action onPressed, QWidget* parent)
    : AppButtonBase(label, std::move(onPressed), parent) {
  setObjectName(QStringLiteral("outline_button"));
  ready();
}

void OutlineButton::setBold(std::optional<bool> bold) {
  _bold = bold;
  // Bold text is wider, so the size has to be refreshed and not only the paint.
  refreshLook();
}

QColor OutlineButton::fillColor() const {
  return kit::isDark() ? QColor(0xFF1E1E1E) : QColor(Qt::white);
}

QColor OutlineButton::foregroundColor() const {
  const QColor text = _textColor.value_or(kit::isDark() ? QColor(0xFFE0E0E0) : QColor(Qt::black));
  if (isEnabled()) return text;
  // Disabled: the toolkit's muted look of a disabled outlined button.
  return ColorsConfig::withAlpha(text, text.alphaF() * 0.38);
}

std::optional<QColor> OutlineButton::outlineColor() const {
  const QColor border = _borderColor.value_or(ColorsConfig::dynamicPrimary());
  if (isEnabled()) return border;
  // Scales the colour's own alpha: a border at 0.5 goes to 0.19.
  return ColorsConfig::withAlpha(border, border.alphaF() * 0.38);
}

double OutlineButton::outlineWidth() const { return kit::hasDesktopChrome(this) ? 1.0 : 1.5; }

bool OutlineButton::labelIsBold() const { return _bold.value_or(!kit::hasDesktopChrome(this)); }

}  // namespace tavoro
