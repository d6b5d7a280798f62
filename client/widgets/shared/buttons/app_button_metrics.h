// The size rules every primary and outline button obeys: without desktop chrome (the mobile view
// mode) they are always 40 high with 14 px corners, whatever a screen asks; with desktop chrome the
// caller's height and radius apply, 40 and 14 when none is given.
#pragma once

#include <QSizeF>

#include <limits>
#include <optional>

class QWidget;

namespace tavoro {

class AppButtonMetrics {
 public:
  static constexpr int defaultHeight = 40;
  static constexpr int defaultRadius = 14;
  // A button width that fills the row.
  static constexpr double fillWidth = std::numeric_limits<double>::infinity();

  static int resolveHeight(QSizeF viewSize, std::optional<int> height);
  static int resolveRadius(QSizeF viewSize, std::optional<int> radius);
  // The same for the window `context` is shown in.
  static int resolveHeight(const QWidget* context, std::optional<int> height);
  static int resolveRadius(const QWidget* context, std::optional<int> radius);
};

}  // namespace tavoro
