/*
 * Picks a button's height and corner radius from the view size and the caller's wish. The widget
 * overloads look up the view size and pass it on, so the rule stands in one place.
 */
#include "widgets/shared/buttons/app_button_metrics.h"

#include "app/layout/app_layout.h"

namespace tavoro {

int AppButtonMetrics::resolveHeight(QSizeF viewSize, std::optional<int> height) {
  if (!height || AppLayout::isMobileView(viewSize)) return defaultHeight;
  return *height;
}

int AppButtonMetrics::resolveRadius(QSizeF viewSize, std::optional<int> radius) {
  if (!radius || AppLayout::isMobileView(viewSize)) return defaultRadius;
  return *radius;
}

int AppButtonMetrics::resolveHeight(const QWidget* context, std::optional<int> height) {
  return resolveHeight(AppLayout::viewSize(context), height);
}

int AppButtonMetrics::resolveRadius(const QWidget* context, std::optional<int> radius) {
  return resolveRadius(AppLayout::viewSize(context), radius);
}

}  // namespace tavoro
