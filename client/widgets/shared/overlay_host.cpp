#include "widgets/shared/overlay_host.h"

#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QChildEvent>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace tavoro {

namespace {

const char* kHostName = "overlayHost";
const char* kActionBarMark = "tavoroActionBar";

// A full-size layer under an item that takes every press on it.
class OverlayBackdrop : public QWidget {
 public:
  OverlayBackdrop(QWidget* parent, QColor dim, std::function<void()> onPress)
      : QWidget(parent), _dim(dim), _onPress(std::move(onPress)) {
    setObjectName(QStringLiteral("overlayBackdrop"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (_dim.alpha() == 0) return;
    QPainter(this).fillRect(rect(), _dim);
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (!_onPress) return;
    // After the press: the callback may remove the item and this backdrop with it.
    QTimer::singleShot(0, this, [callback = _onPress] { callback(); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
  void wheelEvent(QWheelEvent* event) override { event->accept(); }

 private:
  QColor _dim;
  std::function<void()> _onPress;
};

// The registered action bars of every window (all on the UI thread).
QList<QPointer<QWidget>>& actionBars() {
  static QList<QPointer<QWidget>> bars;
  return bars;
}

// Watches an action bar and the widgets it lies in: when the bar shows, hides, moves or changes
// size, or a widget it lies in moves (a side panel sliding in) or changes parent, the layer of the
// bar's window hears of it.
class ActionBarWatch : public QObject {
 public:
  explicit ActionBarWatch(QWidget* bar) : QObject(bar), _bar(bar) {
    watchChain();
  }
  ~ActionBarWatch() override {
    for (const QPointer<QWidget>& w : _chain) {
      if (w) w->removeEventFilter(this);
    }
    // The bar is going: the layer it was last seen in lays its notices out again.
    if (QPointer<OverlayHost> host = _host) {
      QTimer::singleShot(0, host, [host] {
        if (host) emit host->actionBarsChanged();
      });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ParentChange:
        watchChain();
        notify();
        break;
      case QEvent::Move:
      case QEvent::Show:
      case QEvent::Hide:
        notify();
        break;
      case QEvent::Resize:
        if (watched == _bar) notify();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void watchChain() {
    for (const QPointer<QWidget>& w : _chain) {
      if (w) w->removeEventFilter(this);
    }
    _chain.clear();
    for (QWidget* w = _bar; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
      w->installEventFilter(this);
      _chain.append(w);
    }
  }
  void notify() {
    if (!_bar) return;
    OverlayHost* host = OverlayHost::find(_bar);
    if (_host && _host != host) emit _host->actionBarsChanged();  // it left that window
    _host = host;
    if (host) emit host->actionBarsChanged();
  }

  QPointer<QWidget> _bar;
  QList<QPointer<QWidget>> _chain;
  QPointer<OverlayHost> _host;
};

}  // namespace

void OverlayHost::registerActionBar(QWidget* bar) {
  if (!bar || bar->property(kActionBarMark).toBool()) return;
  bar->setProperty(kActionBarMark, true);
  QList<QPointer<QWidget>>& bars = actionBars();
  bars.removeIf([](const QPointer<QWidget>& b) { return b.isNull(); });
  bars.append(bar);
  new ActionBarWatch(bar);
}

QRect OverlayHost::noticeArea(int left, int width) const {
  QWidget* window = parentWidget();
  int top = 0;
  int bottom = height();
  for (const QPointer<QWidget>& bar : actionBars()) {
    if (!bar || bar->window() != window || !bar->isVisible()) continue;
    const QRect place = QRect(bar->mapTo(window, QPoint(0, 0)), bar->size()).intersected(rect());
    if (place.isEmpty() || place.right() < left || place.left() >= left + width) continue;
    if (2 * place.center().y() >= height()) {
      bottom = std::min(bottom, place.top());
    } else {
      top = std::max(top, place.bottom() + 1);
    }
  }
  return QRect(0, top, this->width(), std::max(0, bottom - top));
}

OverlayHost* OverlayHost::find(const QWidget* widgetInWindow) {
  if (!widgetInWindow) return nullptr;
  QWidget* window = widgetInWindow->window();
  return window->findChild<OverlayHost*>(QLatin1String(kHostName), Qt::FindDirectChildrenOnly);
}

OverlayHost* OverlayHost::of(QWidget* widgetInWindow) {
  if (!widgetInWindow) return nullptr;
  if (OverlayHost* host = find(widgetInWindow)) return host;
  return new OverlayHost(widgetInWindow->window());
}

OverlayHost::OverlayHost(QWidget* window) : QWidget(window) {
  setObjectName(QLatin1String(kHostName));
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
  window->installEventFilter(this);
  // Resizes come through the window's shared signal: a view built during a resize could make Qt
  // skip this layer's own filter for it.
  kit::followWindowResizes(_windowResizes, this, this, [this] {
    followWindow();
    refreshMask();
    emit resized(size());
  });
  followWindow();
  watchWindowHandle();
  hide();  // shown while it holds something
}

OverlayHost::~OverlayHost() {
  // Action bars dying with the items below still report; nothing lays out on a dying layer.
  disconnect(this, &OverlayHost::actionBarsChanged, nullptr, nullptr);
  // The items die with the host's QWidget part; they must not call back into this part.
  for (QObject* child : children()) {
    child->removeEventFilter(this);
    disconnect(child, nullptr, this, nullptr);
  }
  for (const Entry& e : _entries) {
    if (e.part) e.part->removeEventFilter(this);
  }
  _entries.clear();
  if (_watchingKeys) qApp->removeEventFilter(this);
  if (_watchedHandle) _watchedHandle->removeEventFilter(this);
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  if (_passiveLayer) {
    _passiveLayer->removeEventFilter(this);
    delete _passiveLayer;
  }
}

void OverlayHost::followWindow() {
  QWidget* window = parentWidget();
  setGeometry(window->rect());
  if (_passiveLayer) _passiveLayer->setGeometry(window->rect());
  for (const Entry& e : _entries) {
    if (e.backdrop) e.backdrop->setGeometry(rect());
  }
  raiseLayers();
}

void OverlayHost::raiseLayers() {
  raise();
  if (_passiveLayer) _passiveLayer->raise();
}

void OverlayHost::watchWindowHandle() {
  QWindow* handle = parentWidget()->windowHandle();
  if (!handle || handle == _watchedHandle) return;
  // Presses reach the window handle once each, before they go to a widget.
  handle->installEventFilter(this);
  _watchedHandle = handle;
}

void OverlayHost::addItem(QWidget* item, OutsideClick outside,
                          std::function<void()> onOutsideClick, QColor dim) {
  // The window may have changed size without this host hearing of it (see the handle's resize).
  if (parentWidget() && geometry() != parentWidget()->rect()) followWindow();
  Entry entry{item, nullptr, outside, std::move(onOutsideClick)};
  if (outside == OutsideClick::swallow) {
    entry.backdrop = new OverlayBackdrop(this, dim, entry.onOutsideClick);
    entry.backdrop->setGeometry(rect());
    entry.backdrop->show();
    entry.backdrop->raise();
  }
  item->setParent(this);
  item->installEventFilter(this);
  connect(item, &QObject::destroyed, this, [this, item] { forget(item); });
  _entries.append(entry);
  item->show();
  item->raise();
  show();
  raiseLayers();
  refreshMask();
}

void OverlayHost::removeItem(QWidget* item) {
  if (!item) return;
  forget(item);
  // Gone from the layer: its later deletion must not call back (the host may die first).
  item->removeEventFilter(this);
  disconnect(item, nullptr, this, nullptr);
  item->hide();
  item->deleteLater();
}

void OverlayHost::limitToPart(QWidget* item, QWidget* part) {
  if (!item || !part || part->parentWidget() != item) return;
  for (Entry& e : _entries) {
    if (e.item != item) continue;
    if (e.part && e.part != part) e.part->removeEventFilter(this);
    e.limitedToPart = true;
    e.part = part;
    part->installEventFilter(this);
  }
  refreshMask();
}

QList<QWidget*> OverlayHost::items() const {
  QList<QWidget*> list;
  for (const Entry& e : _entries) {
    if (e.item) list.append(e.item);
  }
  return list;
}

void OverlayHost::addPassiveItem(QWidget* item) {
  if (!item) return;
  if (!_passiveLayer) {
    // A sibling of the host, not a child: the host's mask would clip it and take the presses.
    _passiveLayer = new QWidget(parentWidget());
    _passiveLayer->setObjectName(QStringLiteral("overlayPassiveLayer"));
    _passiveLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    _passiveLayer->setAttribute(Qt::WA_NoSystemBackground);
    _passiveLayer->setAutoFillBackground(false);
    _passiveLayer->setGeometry(parentWidget()->rect());
    _passiveLayer->installEventFilter(this);
  }
  item->setParent(_passiveLayer);
  item->setAttribute(Qt::WA_TransparentForMouseEvents);
  item->show();
  item->raise();
  _passiveLayer->show();
  raiseLayers();
}

QList<QWidget*> OverlayHost::passiveItems() const {
  if (!_passiveLayer) return {};
  return _passiveLayer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

void OverlayHost::forget(QWidget* item) {
  for (qsizetype i = _entries.size() - 1; i >= 0; --i) {
    Entry& e = _entries[i];
    if (e.item && e.item != item) continue;
    if (e.backdrop) e.backdrop->deleteLater();
    if (e.part) e.part->removeEventFilter(this);
    _entries.removeAt(i);
  }
  watchKeys();
  refreshMask();
}

void OverlayHost::setEscapeHandler(QWidget* item, std::function<void()> handler) {
  for (Entry& e : _entries) {
    if (e.item == item) e.onEscape = handler;
  }
  watchKeys();
}

void OverlayHost::watchKeys() {
  const bool wanted = std::any_of(_entries.cbegin(), _entries.cend(),
                                  [](const Entry& e) { return e.item && e.onEscape; });
  if (wanted == _watchingKeys) return;
  _watchingKeys = wanted;
  // Application-wide, as a key goes to the focused widget and up its parents, never through the
  // layer unless the focus is on it.
  if (wanted) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

bool OverlayHost::handleEscape(QWidget* receiver, QKeyEvent* key) {
  if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
  if (!receiver || receiver->window() != parentWidget()) return false;
  qsizetype top = -1;
  for (qsizetype i = _entries.size() - 1; i >= 0 && top < 0; --i) {
    if (_entries[i].item && _entries[i].onEscape) top = i;
  }
  if (top < 0) return false;
  // Inside the topmost handler's item the focused widget has the key first, and the handler takes
  // it once it reaches the item itself; an item above it (with keys of its own) keeps it.
  for (qsizetype i = top; i < _entries.size(); ++i) {
    QWidget* item = _entries[i].item;
    if (!item || (i == top && item == receiver)) continue;
    if (item == receiver || item->isAncestorOf(receiver)) return false;
  }
  key->accept();
  if (key->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
    // A copy: the handler may remove the item and its entry.
    const std::function<void()> handler = _entries[top].onEscape;
    handler();
  }
  return true;
}

void OverlayHost::refreshMask() {
  QRegion region;
  for (const Entry& e : _entries) {
    if (e.backdrop) region += rect();
    if (!e.item) continue;
    const QRegion shown = regionOf(e);
    if (e.limitedToPart) {
      // The item's own mask too: where a full-window item (a side panel's route, a backdrop) makes
      // the layer's mask the whole window, the layer's children are still hit by their own
      // rectangles, and the rest of the item's strip would take the presses meant for what lies
      // below it. A region outside the item takes nothing (an empty one would mean no mask).
      const QRegion inItem = shown.isEmpty() ? QRegion(-1, -1, 1, 1) : shown.translated(-e.item->pos());
      if (e.item->mask() != inItem) e.item->setMask(inItem);
    }
    if (e.item->isVisibleTo(this)) region += shown;
  }
  // An empty mask means "no mask" to Qt, so an empty layer hides instead.
  if (region.isEmpty()) {
    clearMask();
    hide();
    return;
  }
  setMask(region);
  if (!isVisible()) show();
  raiseLayers();
}

QRegion OverlayHost::regionOf(const Entry& e) const {
  if (!e.limitedToPart) return e.item->geometry();
  if (!e.part || !e.part->isVisibleTo(e.item)) return {};
  QRectF painted(e.part->rect());
  if (QGraphicsEffect* effect = e.part->graphicsEffect(); effect && effect->isEnabled()) {
    painted = effect->boundingRectFor(painted);
  }
  const QRect inItem = painted.toAlignedRect().translated(e.part->pos()).intersected(e.item->rect());
  return inItem.translated(e.item->pos());
}

void OverlayHost::handlePassThroughPress(const QPoint& globalPos) {
  QList<std::function<void()>> callbacks;
  for (const Entry& e : _entries) {
    if (e.outside != OutsideClick::passThrough || !e.item || !e.onOutsideClick) continue;
    const QRect itemRect(e.item->mapToGlobal(QPoint(0, 0)), e.item->size());
    if (!itemRect.contains(globalPos)) callbacks.append(e.onOutsideClick);
  }
  if (callbacks.isEmpty()) return;
  QTimer::singleShot(0, this, [callbacks] {
    for (const auto& callback : callbacks) callback();
  });
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (_watchingKeys && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      watched->isWidgetType()) {
    // A shortcut override taken here keeps a window shortcut from eating the Escape.
    if (handleEscape(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event))) return true;
  }
  if (watched == parentWidget()) {
    switch (event->type()) {
      case QEvent::ChildAdded:
        // Content added after the host must not cover it.
        if (QObject* child = static_cast<QChildEvent*>(event)->child();
            child != this && child != _passiveLayer &&
            (isVisible() || (_passiveLayer && _passiveLayer->isVisible()))) {
          QTimer::singleShot(0, this, [this] { raiseLayers(); });
        }
        break;
      case QEvent::WinIdChange:
      case QEvent::Show:
        watchWindowHandle();
        break;
      default:
        break;
    }
  } else if (watched == _passiveLayer) {
    if (event->type() == QEvent::ChildRemoved) {
      // The sheet shows only while it holds something (the child is still listed here).
      QTimer::singleShot(0, _passiveLayer, [layer = _passiveLayer] {
        if (layer && layer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) layer->hide();
      });
    }
  } else if (watched == _watchedHandle) {
    if (event->type() == QEvent::MouseButtonPress) {
      handlePassThroughPress(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    } else if (event->type() == QEvent::Resize) {
      // A filter installed or removed on the window while it dispatches its resize (anything
      // besides the shared resize signal watching it) can still make Qt skip that signal's
      // filter. The handle's resize comes first; the widget has its new size after it.
      QTimer::singleShot(0, this, [this] {
        if (parentWidget() && geometry() != parentWidget()->rect()) {
          followWindow();
          refreshMask();
          emit resized(size());
        }
      });
    }
  } else if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->parentWidget() != this) {
    // A part of an item: its moves (a card sliding in or out) move the layer's region.
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        if (std::any_of(_entries.cbegin(), _entries.cend(), [widget](const Entry& e) { return e.part == widget; }))
          refreshMask();
        break;
      default:
        break;
    }
  } else if (auto* item = qobject_cast<QWidget*>(watched); item && item->parentWidget() == this) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        refreshMask();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavoro
