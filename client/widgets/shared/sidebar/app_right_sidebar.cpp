/*
 * Opens a panel at the window's right edge as an overlay route and manages its width and nested
 * pages. open builds the panel, gives the route a placement function that slides it in, and
 * returns the route. Window changes, drags and the stored setting all go through clampWidth and
 * setPanelWidth, which asks the route for a new layout. Code inside the panel finds it, or the
 * navigator, by walking up its parents, and results and dismissal go from there to the route.
 */
#include "widgets/shared/sidebar/app_right_sidebar.h"

#include "app/storage/preferences.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/sidebar/app_right_sidebar_header.h"
#include "widgets/shared/sidebar/panel_resize_handle.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include <qcoro/qcorotimer.h>

namespace tavoro {

// ---- navigator -------------------------------------------------------------------------------

AppRightSidebarNavigator::AppRightSidebarNavigator(QWidget* first, QWidget* parent) : QStackedWidget(parent) {
  setObjectName(QStringLiteral("app_right_sidebar_navigator"));
  addWidget(first);
}

AppRightSidebarNavigator* AppRightSidebarNavigator::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* nav = qobject_cast<AppRightSidebarNavigator*>(const_cast<QWidget*>(w))) return nav;
  }
  return nullptr;
}

void AppRightSidebarNavigator::push(QWidget* page) {
  addWidget(page);
  setCurrentWidget(page);
  page->setFocus(Qt::OtherFocusReason);
}

bool AppRightSidebarNavigator::pop() {
  // The first page stays; false tells the caller that there was nothing to go back to, which the
  // Escape handler in open relies on.
  if (count() <= 1) return false;
  QWidget* top = widget(count() - 1);
  removeWidget(top);
  // Deleted from the event loop, because the call may come from a control on that very page.
  top->deleteLater();
  setCurrentIndex(count() - 1);
  if (QWidget* shown = currentWidget()) shown->setFocus(Qt::OtherFocusReason);
  return true;
}

// ---- panel -----------------------------------------------------------------------------------

double AppRightSidebarPanel::minAllowed(const AppRightSidebarOptions& o, double windowWidth) {
  return std::min(o.minWidth, windowWidth);
}

double AppRightSidebarPanel::maxAllowed(const AppRightSidebarOptions& o, double windowWidth) {
  if (!o.resizable) return o.initialWidth;
  const double lo = minAllowed(o, windowWidth);
  // A share of the window, but not below the minimum: with a fraction of 0.5 and a minimum of 320,
  // a window of 1200 gives 600 and one of 500 gives 320. The inner std::max keeps the upper bound
  // from falling below lo, which std::clamp requires.
  return std::clamp(o.maxWidthFraction * windowWidth, lo, std::max(lo, windowWidth));
}

double AppRightSidebarPanel::clampWidth(const AppRightSidebarOptions& o, double width, double windowWidth) {
  // A fixed panel ignores the asked width: 480 initial in a window of 360 gives 360.
  if (!o.resizable) return std::min(o.initialWidth, windowWidth);
  const double lo = minAllowed(o, windowWidth);
  return std::clamp(width, lo, std::max(lo, maxAllowed(o, windowWidth)));
}

AppRightSidebarPanel::AppRightSidebarPanel(QWidget* content, AppRightSidebarOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _width(_options.initialWidth) {
  setObjectName(QStringLiteral("app_right_sidebar"));
  setAttribute(Qt::WA_TranslucentBackground);

  _surface = new QFrame(this);
  _surface->setObjectName(QStringLiteral("app_right_sidebar_surface"));
  _surface->setAutoFillBackground(true);
  QPalette pal = _surface->palette();
  pal.setColor(QPalette::Window, overlay::surface());
  _surface->setPalette(pal);

  auto* column = new QVBoxLayout(_surface);
  column->setContentsMargins(1, 8, 0, 0);  // the 1 px left border; the top inset is 0 here
  column->setSpacing(0);
  if (_options.includeHeader) {
    _header = new AppRightSidebarHeader(_options.title.value_or(QString()), _options.icon, {}, true, _surface);
    column->addWidget(_header);
  }
  if (_options.nestedRoutes) {
    _navigator = new AppRightSidebarNavigator(content, _surface);
    _body = _navigator;
  } else {
    _body = content;
  }
  _body->setParent(_surface);
  column->addWidget(_body, 1);

  if (_options.resizable) {
    _handle = new PanelResizeHandle(this);
    _handle->setColor(overlay::border());
    _handle->setOnDragUpdate([this](qreal dx) { onResizeDrag(dx); });
    _handle->setOnDragEnd([this] { persistWidth(); });
    // Left to the event loop, so that the code building the panel finishes first; if the panel is
    // destroyed before that, the call is dropped.
    if (_options.widthPrefsKey) QTimer::singleShot(0, this, [this] { restoreWidth(); });
  }
}

void AppRightSidebarPanel::setPanelWidth(double width) {
  if (width == _width) return;
  _width = width;
  if (auto* route = OverlayRoute::of(this)) route->relayout();
  emit widthChanged(_width);
}

void AppRightSidebarPanel::applyWindowWidth(double windowWidth) {
  _windowWidth = windowWidth;
  // The clamped value replaces the old one: with a maximum fraction of 0.5, a panel 600 wide
  // shrinks to 500 when the window goes from 1200 to 1000, and stays at 500 when it widens again.
  setPanelWidth(clampWidth(_options, _width, windowWidth));
}

void AppRightSidebarPanel::onResizeDrag(qreal dx) {
  if (!_options.resizable) return;
  // The handle is on the left edge, so dragging left widens: a dx of -20 takes 400 to 420, within
  // the limits.
  setPanelWidth(clampWidth(_options, _width - dx, _windowWidth));
}

void AppRightSidebarPanel::persistWidth() {
  if (!_options.widthPrefsKey || !_options.resizable) return;
  QSettings& settings = Preferences::settings();
  settings.setValue(*_options.widthPrefsKey, _width);
  settings.sync();
}

void AppRightSidebarPanel::restoreWidth() {
  if (!_options.widthPrefsKey || !_options.resizable) return;
  if (auto* route = OverlayRoute::of(this); route && route->isClosing()) return;
  bool ok = false;
  const double stored = Preferences::settings().value(*_options.widthPrefsKey).toDouble(&ok);
  // A missing or unreadable setting leaves the width as it is. The finite check also stops a NaN,
  // which std::clamp would let through.
  if (!ok || !std::isfinite(stored)) return;
  setPanelWidth(clampWidth(_options, stored, _windowWidth));
}

void AppRightSidebarPanel::setResult(std::any value) {
  if (auto* route = OverlayRoute::of(this)) {
    // A value of the wrong type is replaced by an empty one, so a route that expects an int does
    // not get a string from here.
    if (route->resultType() && value.has_value() && std::type_index(value.type()) != *route->resultType()) {
      value.reset();
    }
    route->setPendingResult(std::move(value));
  }
}

void AppRightSidebarPanel::dismiss() {
  if (auto* route = OverlayRoute::of(this)) route->dismiss();
}

void AppRightSidebarPanel::resizeEvent(QResizeEvent*) {
  const int w = width() - shadowMargin;
  _surface->setGeometry(shadowMargin, 0, w, height());
  if (_handle) {
    // Centred on the border line, half over the shadow and half over the surface, and raised so
    // that the surface does not cover it.
    _handle->setGeometry(shadowMargin - PanelResizeHandle::defaultWidth / 2, 0, PanelResizeHandle::defaultWidth,
                         height());
    _handle->raise();
  }
}

void AppRightSidebarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Elevation 16: a soft shadow of black at 22 % fading out to the left.
  QLinearGradient shade(shadowMargin, 0, 0, 0);
  shade.setColorAt(0, QColor(0, 0, 0, int(0.22 * 255)));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRect(0, 0, shadowMargin, height()), shade);
  p.fillRect(QRect(shadowMargin, 0, 1, height()), overlay::border());
}

// ---- scope and entry points ------------------------------------------------------------------

AppRightSidebarPanel* AppRightSidebarScope::maybeOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* panel = qobject_cast<AppRightSidebarPanel*>(const_cast<QWidget*>(w))) return panel;
  }
  return nullptr;
}

OverlayRoute* AppRightSidebar::open(QWidget* context, QWidget* content, AppRightSidebarOptions options,
                                    std::optional<std::type_index> resultType) {
  const Milliseconds duration = options.transitionDuration.value_or(timings().rightSidebarTransition);
  auto* panel = new AppRightSidebarPanel(content, std::move(options));
  OverlayRoute::Options route;
  route.barrier = QColor(0, 0, 0, int(0.35 * 255));
  route.barrierCursor = Qt::PointingHandCursor;
  route.enterDuration = duration;
  route.exitDuration = duration;
  route.enterCurve = QEasingCurve::OutCubic;
  route.exitCurve = QEasingCurve::InCubic;
  route.fadeBarrier = true;
  auto placement = [](QWidget* w, QSize area, qreal progress) {
    auto* p = static_cast<AppRightSidebarPanel*>(w);
    // Placement depends on the animation's progress too, so the limits are applied again only when
    // the window width differs. The property is set first: applyWindowWidth may ask for a
    // relayout, and a placement run from there must find the width already noted.
    if (p->property("windowWidth").toInt() != area.width()) {
      p->setProperty("windowWidth", area.width());
      p->applyWindowWidth(area.width());
    }
    const int width = int(std::lround(p->panelWidth()));
    // The slide moves the whole panel: 400 wide in an area of 1200, x goes from 1200 at progress 0
    // through 1000 at 0.5 to 800 at 1. The shadow margin lies to the left of x.
    const int x = area.width() - width + int(std::lround((1 - progress) * width));
    p->setGeometry(x - AppRightSidebarPanel::shadowMargin, 0, width + AppRightSidebarPanel::shadowMargin,
                   area.height());
  };
  OverlayRoute* r = OverlayRoute::open(context, panel, placement, route);
  r->setSurface(panel->surface());
  if (resultType) r->setResultType(*resultType);
  QPointer<AppRightSidebarPanel> guard(panel);
  // Escape goes back one nested page first, and closes the panel only from the first page or
  // without a navigator.
  r->setEscapeHandler([r, guard] {
    if (guard && guard->navigator() && guard->navigator()->pop()) return;
    r->dismiss();
  });
  panel->body()->setFocus(Qt::OtherFocusReason);
  return r;
}

void AppRightSidebar::setResult(QWidget* inside, std::any value) {
  if (AppRightSidebarPanel* panel = AppRightSidebarScope::maybeOf(inside)) panel->setResult(std::move(value));
}

void AppRightSidebar::dismiss(QWidget* inside) {
  if (AppRightSidebarPanel* panel = AppRightSidebarScope::maybeOf(inside)) {
    panel->dismiss();
    return;
  }
  closeRouteOf(inside);
}

QCoro::Task<QPointer<OverlayRoute>> AppRightSidebar::openAfterTurn(QPointer<QWidget> context,
                                                                    QPointer<QWidget> content,
                                                                    AppRightSidebarOptions options,
                                                                    std::type_index resultType) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  QTimer turn;
  turn.setSingleShot(true);
  turn.start(0);
  co_await turn;
  // Either may have been destroyed during the wait. Content whose context is gone has no panel to
  // own it and is deleted here.
  if (!context || !content) {
    if (content) content->deleteLater();
    co_return QPointer<OverlayRoute>();
  }
  co_return QPointer<OverlayRoute>(open(context, content, std::move(options), resultType));
}

}  // namespace tavoro
