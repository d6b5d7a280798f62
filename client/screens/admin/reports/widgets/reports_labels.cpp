/*
 * Builds report labels whose colour is worked out again on each theme change, and picks the card
 * border for the dark or light theme.
 */
#include "screens/admin/reports/widgets/reports_labels.h"

#include "widgets/shared/kit_context.h"

#include <QLabel>

namespace tavoro {

QLabel* reportsLabel(const QString& text, const QFont& font, std::function<QColor()> colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  // HexArgb writes the alpha into the style sheet too, so a translucent colour stays translucent.
  auto apply = [label, colour = std::move(colour)] {
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour().name(QColor::HexArgb)));
  };
  apply();
  kit::onThemeChange(label, apply);
  return label;
}

QColor reportsBorderColor() { return kit::isDark() ? QColor(0xFF2D2D2D) : QColor(0xFFE2E8F0); }

}  // namespace tavoro
