// Colours shared by the overlays (sidebars, dialogs, sheets), by theme brightness.
#pragma once

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "widgets/shared/kit_context.h"

#include <QColor>

namespace tavoro::overlay {

using kit::isDark;

// Panel and sheet fill: 0xFF1E1E1E / white.
inline QColor surface() { return ColorsConfig::dynamicSurface(); }
// Separators and borders: 0xFF2D2D2D / 0xFFE2E8F0.
inline QColor border() { return ColorsConfig::dynamicBorder(); }
// Strong text: 0xFFE0E0E0 / 0xFF1F2933.
inline QColor text() { return ColorsConfig::dynamicTextPrimary(); }
// Muted text and icons: 0xFF9E9E9E / 0xFF6B7280.
inline QColor muted() { return ColorsConfig::dynamicTextSecondary(); }
// Icons, titles and close marks of headers: 0xFFE0E0E0 / black at 54 %.
inline QColor headerForeground() { return isDark() ? QColor(0xE0, 0xE0, 0xE0) : QColor(0, 0, 0, 0x8A); }
// Page background behind full pages: 0xFF121212 / 0xFFF4F7F6.
inline QColor page() { return ColorsConfig::dynamicBackground(); }

inline QString css(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

}  // namespace tavoro::overlay
