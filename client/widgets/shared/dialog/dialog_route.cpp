/*
 * Sizes and opens the two kinds of overlay: centred dialogs and full pages. Each opener hands the
 * overlay route a placement function that sets the content's geometry from the window area, plus
 * options for barrier and animation. The dialog's placement ignores the progress value, while the
 * page's turns it into a horizontal slide.
 */
#include "widgets/shared/dialog/dialog_route.h"

#include "app/config/timings.h"
#include "app/layout/app_layout.h"
#include "widgets/shared/kit_metrics.h"
#include "widgets/shared/overlay_colors.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavoro {

DialogSurface::DialogSurface(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("dialog_surface"));
  // The corners outside the rounded path are never painted, so Qt must not fill them with a
  // background first.
  setAttribute(Qt::WA_TranslucentBackground);
}

void DialogSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), kit::radius, kit::radius);
  p.fillPath(path, overlay::surface());
}

// With the default size in a 1280 × 720 area the width is 520 and the height limit min(660, 640) =
// 640, so content asking 300 gets 300 and content asking 900 gets 640. An exact height skips
// `maxHeight` but still respects the margins. The clamps to 0 cover windows narrower or lower than
// twice the margin.
QSize centeredDialogSize(const DialogSize& size, QSize area, int contentHeight) {
  const int width = std::max(0, std::min(size.width, area.width() - 2 * size.windowMargin));
  const int limit = std::max(0, std::min(size.maxHeight, area.height() - 2 * size.windowMargin));
  if (size.exactHeight) return {width, std::max(0, std::min(*size.exactHeight, area.height() - 2 * size.windowMargin))};
  return {width, std::min(contentHeight, limit)};
}

OverlayRoute* openCenteredDialog(QWidget* context, QWidget* content, DialogSize size,
                                 std::optional<std::type_index> resultType) {
  auto placement = [size](QWidget* w, QSize area, qreal) {
    // The width comes first because wrapping content can only tell its height for a known width.
    // It must match the formula in `centeredDialogSize`, or the height would be measured for
    // another width.
    const int width = std::max(0, std::min(size.width, area.width() - 2 * size.windowMargin));
    int wanted = w->sizeHint().height();
    if (QLayout* layout = w->layout(); layout && layout->hasHeightForWidth()) {
      wanted = layout->totalHeightForWidth(width);
    } else if (w->hasHeightForWidth()) {
      wanted = w->heightForWidth(width);
    }
    const QSize s = centeredDialogSize(size, area, wanted);
    w->setGeometry((area.width() - s.width()) / 2, (area.height() - s.height()) / 2, s.width(), s.height());
  };
  OverlayRoute::Options options;
  options.barrier = QColor(0, 0, 0, int(0.54 * 255));
  options.barrierDismissible = size.barrierDismissible;
  OverlayRoute* route = OverlayRoute::open(context, content, placement, options);
  if (resultType) route->setResultType(*resultType);
  return route;
}

OverlayRoute* openFullPage(QWidget* context, QWidget* content, std::optional<std::type_index> resultType) {
  OverlayRoute::Options options;
  options.barrier = Qt::transparent;
  options.barrierDismissible = false;
  const bool desktop = AppLayout::useDesktopChrome(AppLayout::viewSize(context));
  options.enterDuration = desktop ? Milliseconds(0) : timings().pageSlide;
  options.exitDuration = options.enterDuration;
  options.enterCurve = QEasingCurve::OutCubic;
  options.exitCurve = QEasingCurve::InCubic;
  auto placement = [](QWidget* w, QSize area, qreal progress) {
    // Progress 0 puts the page just past the right edge and 1 at x = 0; in a 1280 px window, 0.25
    // gives x = 960.
    w->setGeometry(int((1 - progress) * area.width()), 0, area.width(), area.height());
  };
  // The barrier is transparent, so without its own background the page would let what lies beneath
  // show through.
  content->setAutoFillBackground(true);
  OverlayRoute* route = OverlayRoute::open(context, content, placement, options);
  if (resultType) route->setResultType(*resultType);
  return route;
}

}  // namespace tavoro
