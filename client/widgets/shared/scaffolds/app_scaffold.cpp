/*
 * Lays a page out as a column of app bar, body and bottom bar, with a floating button and an end
 * drawer placed by hand above it. The body sits in a wrapper whose bottom margin is the system
 * inset or 0, decided by isBottomNavigationEnabled() and asked again when the wrapper is shown or
 * reparented, the shell scope changes or the set-up flag flips. The overlays are in no layout, so
 * placeOverlays() computes their geometry on resize and before the drawer opens. Whether the
 * drawer is open is read from its hidden state, not from a separate flag.
 */
#include "widgets/shared/scaffolds/app_scaffold.h"

#include "app/config/colors_config.h"
#include "shared/states/shell_scopes.h"
#include "widgets/shared/scaffolds/bottom_navigation_safe_area.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

AppBodySafeArea::AppBodySafeArea(QWidget* body, std::optional<bool> hasBottomNavigation, QWidget* parent)
    : QWidget(parent), _body(body), _hasBottomNavigation(hasBottomNavigation) {
  setObjectName(QStringLiteral("app_body_safe_area"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (body) layout->addWidget(body);
  followScope();
  reevaluate();
}

// Looks the scope up again, since a new parent can mean a new shell. The old scope is disconnected
// first, so a shell the body has left no longer triggers reevaluate().
void AppBodySafeArea::followScope() {
  ShellBottomNavScope* scope = ShellBottomNavScope::maybeOf(this);
  if (scope == _scope) return;
  if (_scope) disconnect(_scope, nullptr, this, nullptr);
  _scope = scope;
  if (_scope) connect(_scope, &ShellBottomNavScope::changed, this, &AppBodySafeArea::reevaluate);
}

void AppBodySafeArea::setSetupPending(bool pending) {
  if (_setupPending == pending) return;
  _setupPending = pending;
  reevaluate();
}

void AppBodySafeArea::reevaluate() {
  _padsBottom = !isBottomNavigationEnabled(this, _hasBottomNavigation, _setupPending);
  // With an inset of 34, no caller value, no visible shell bar and no pending set-up, the margin
  // is 34; once set-up is pending it is 0.
  layout()->setContentsMargins(0, 0, 0, _padsBottom ? SystemInsets::bottom() : 0);
}

bool AppBodySafeArea::event(QEvent* event) {
  // The wrapper is often built before it sits in its final parent chain, so the answer from the
  // constructor may be out of date by now.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
    followScope();
    reevaluate();
  }
  return QWidget::event(event);
}

AppScaffold::AppScaffold(Config config, QWidget* parent) : QWidget(parent), _config(config) {
  setObjectName(QStringLiteral("app_scaffold"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_config.appBar) layout->addWidget(_config.appBar);
  // A page with its own bottom bar counts as having bottom navigation unless the caller says.
  std::optional<bool> hasBottom = _config.hasBottomNavigation;
  if (!hasBottom && _config.bottomNavigationBar) hasBottom = true;
  _safeArea = new AppBodySafeArea(_config.body, hasBottom, this);
  layout->addWidget(_safeArea, 1);
  if (_config.bottomNavigationBar) layout->addWidget(_config.bottomNavigationBar);
  if (_config.floatingActionButton) {
    _config.floatingActionButton->setParent(this);
    _config.floatingActionButton->raise();
  }
  if (_config.endDrawer) {
    _backdrop = new QWidget(this);
    _backdrop->setObjectName(QStringLiteral("app_scaffold_drawer_backdrop"));
    _backdrop->setAttribute(Qt::WA_StyledBackground);
    _backdrop->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 138);"));
    _backdrop->installEventFilter(this);
    _backdrop->hide();
    _config.endDrawer->setParent(this);
    // An explicit hide keeps the drawer closed when the page is shown; otherwise Qt would show it
    // along with its parent.
    _config.endDrawer->hide();
  }
}

void AppScaffold::setSetupPending(bool pending) { _safeArea->setSetupPending(pending); }

QColor AppScaffold::backgroundColor() const {
  return _config.backgroundColor.value_or(ColorsConfig::dynamicBackground());
}

void AppScaffold::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), backgroundColor());
}

void AppScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeOverlays();
}

// On a 400 x 800 page without a bottom bar, a 56 x 56 button lands at x = 400 - 16 - 56 = 328 and
// y = 784 - 56 = 728. With a visible bar at y = 740, its y is 724 - 56 = 668.
void AppScaffold::placeOverlays() {
  if (QWidget* fab = _config.floatingActionButton) {
    const QSize hint = fab->sizeHint().expandedTo(fab->minimumSize());
    int bottom = height() - 16;
    if (_config.bottomNavigationBar && _config.bottomNavigationBar->isVisible()) {
      bottom = _config.bottomNavigationBar->y() - 16;
    }
    fab->setGeometry(width() - 16 - hint.width(), bottom - hint.height(), hint.width(), hint.height());
    fab->raise();
  }
  if (QWidget* drawer = _config.endDrawer) {
    _backdrop->setGeometry(rect());
    // The drawer never exceeds the page: a hint of 400 on a page 360 wide gives 360 at x = 0,
    // while a hint of 304 gives x = 56.
    const int w = qMin(width(), qMax(drawer->sizeHint().width(), drawer->minimumWidth()));
    drawer->setGeometry(width() - w, 0, w, height());
  }
}

void AppScaffold::openEndDrawer() {
  if (!_config.endDrawer) return;
  // The drawer's size hint may have changed since the last resize.
  placeOverlays();
  _backdrop->show();
  _backdrop->raise();
  _config.endDrawer->show();
  // Raised after the backdrop, so the drawer lies on top and its own presses do not reach the
  // backdrop and close it.
  _config.endDrawer->raise();
  // With focus in the drawer, an Escape it leaves unhandled travels up to keyPressEvent() here.
  _config.endDrawer->setFocus();
}

void AppScaffold::closeEndDrawer() {
  if (!_config.endDrawer) return;
  _config.endDrawer->hide();
  _backdrop->hide();
}

bool AppScaffold::isEndDrawerOpen() const {
  // isHidden() looks at the drawer's own state; isVisible() would also be false whenever the page
  // itself is not shown.
  return _config.endDrawer && !_config.endDrawer->isHidden();
}

bool AppScaffold::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _backdrop && event->type() == QEvent::MouseButtonPress) {
    closeEndDrawer();
    // The press is used up by closing, so nothing under the backdrop reacts to it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void AppScaffold::keyPressEvent(QKeyEvent* event) {
  // Escape is taken only while the drawer is open; otherwise it goes on to the base class.
  if (event->key() == Qt::Key_Escape && isEndDrawerOpen()) {
    closeEndDrawer();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tavoro
