/*
 * Runs one panel at a time through opening, settled and closing on the window's overlay. open()
 * hands the panel to the host and starts the animation; each animation value goes to
 * setProgress(), which sets size and opacity and then calls place() to lay the panel out. close()
 * plays the same animation backwards and finishClosing() takes the panel off, while remove() skips
 * the motion. The _open and _closing flags guard every transition, and closeAsync() waits on a
 * separate notice object that can outlive the popover.
 */
#include "widgets/shared/anchored_popover.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace tavoro {

namespace {

QEasingCurve anchoredPopoverFadeCurve() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  return c;
}

// The panel keeps its full geometry throughout and only the mask grows, so its contents are not
// laid out again at each step. At full size the mask is cleared.
void presentMaskedPanel(QWidget* panel, const AnchoredPopover::Geometry& full, qreal size) {
  panel->setGeometry(full.rect);
  panel->setMask(size < 1.0 ? QRegion(AnchoredPopover::grownPart(full.rect.size(), size, full.growFrom)) : QRegion());
}

}  // namespace

AnchoredPopover::AnchoredPopover(QWidget* anchor, Options options, Placer placer, QObject* parent)
    : QObject(parent ? parent : anchor), _anchor(anchor), _options(options), _placer(std::move(placer)) {}

AnchoredPopover::~AnchoredPopover() {
  remove();
  releaseWaiters();  // the notice of a finished closing would otherwise be left behind
}

// Goes through global coordinates, so the widget need not be a descendant of the overlay.
QRect AnchoredPopover::rectIn(const QWidget* widget, const QWidget* overlay) {
  if (!widget || !overlay || widget->width() <= 0 || widget->height() <= 0) return {};
  return {overlay->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->size()};
}

QRect AnchoredPopover::keptInside(QRect rect, const QRect& anchor, int overlayWidth) {
  if (overlayWidth <= 0 || rect.isEmpty()) return rect;
  // A panel aligned to an anchor that itself sits nearer the edge keeps that alignment.
  const int low = anchor.isEmpty() ? edgeMargin : std::min(edgeMargin, anchor.left());
  // QRect::right() is the last pixel inside, hence the + 1. With no anchor and an overlay 400
  // wide, high is 388: a panel 200 wide at left 250 would end at 450, so it moves to left 188.
  const int high =
      anchor.isEmpty() ? overlayWidth - edgeMargin : std::max(overlayWidth - edgeMargin, anchor.right() + 1);
  if (rect.right() + 1 > high) rect.moveRight(high - 1);
  // Runs after the right-hand shift, so a panel too wide for both margins keeps its left edge in
  // view.
  if (rect.left() < low) rect.moveLeft(low);
  return rect;
}

// At least one pixel remains each way. A 200 by 100 panel at size 0.5 from the bottom right corner
// gives x 100, y 50, width 100, height 50.
QRect AnchoredPopover::grownPart(const QSize& full, qreal size, Qt::Corner corner) {
  size = std::clamp(size, 0.0, 1.0);
  const int w = std::max(1, int(full.width() * size));
  const int h = std::max(1, int(full.height() * size));
  const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
  const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
  return {right ? full.width() - w : 0, bottom ? full.height() - h : 0, w, h};
}

// The option is a pointer to a member of the timings, looked up at each call; none means no
// motion.
Milliseconds AnchoredPopover::duration() const {
  return _options.duration ? timings().*(_options.duration) : Milliseconds(0);
}

bool AnchoredPopover::canOpen() const {
  return !_open && !_closing && _anchor && _anchor->window();
}

bool AnchoredPopover::open(QWidget* panel) {
  OverlayHost* host = canOpen() ? OverlayHost::of(_anchor) : nullptr;
  if (!host || !panel) {
    // Ownership passes with the call, so a refused panel is deleted here and the caller must not
    // use it afterwards.
    delete panel;
    return false;
  }
  _panel = panel;
  panel->installEventFilter(this);
  QPointer<AnchoredPopover> self{this};
  host->addItem(panel, _options.outside, [self] {
    if (self) self->close();
  });
  // Escape closes it as a press outside does.
  host->setEscapeHandler(panel, [self] {
    if (self) self->close();
  });
  _open = true;
  // A widget gets no move event when only its ancestor moves, so the whole chain up to the window
  // is watched.
  for (QWidget* w = _anchor; w; w = w->parentWidget()) {
    w->installEventFilter(this);
    _watched << w;
    if (w->isWindow()) break;
  }
  _hostResize = connect(host, &OverlayHost::resized, this, &AnchoredPopover::place);
  if (!_motion) {
    _motion = new QVariantAnimation(this);
    _motion->setStartValue(0.0);
    _motion->setEndValue(1.0);
    connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toReal()); });
    // The opening ends with this signal too; only a closing has anything left to do.
    connect(_motion, &QVariantAnimation::finished, this, [this] {
      if (_closing) finishClosing();
    });
  }
  _motion->stop();
  const Milliseconds d = duration();
  emit opened();
  if (!_panel) return true;  // a handler closed it at once
  if (d.count() <= 0) {
    setProgress(1);
    return true;
  }
  // Set before the animation starts, so the panel is first laid out at its smallest and fully
  // transparent.
  setProgress(0);
  _motion->setDirection(QAbstractAnimation::Forward);
  _motion->setDuration(int(d.count()));
  _motion->start();
  return true;
}

void AnchoredPopover::close() {
  if (!_open || _closing) return;
  _closing = true;
  QToolTip::hideText();
  // While it closes, Escape belongs to what lies below.
  if (auto* host = _panel ? qobject_cast<OverlayHost*>(_panel->parentWidget()) : nullptr) {
    host->setEscapeHandler(_panel, {});
  }
  // With no motion the panel is removed within this call, so closed() is emitted before close()
  // returns.
  const Milliseconds d = duration();
  if (d.count() <= 0 || !_motion) {
    finishClosing();
    return;
  }
  // A running opening turns round where it got to (a stopped animation started backwards would
  // begin at its end); a settled panel runs the whole closing.
  _motion->setDirection(QAbstractAnimation::Backward);
  if (_motion->state() != QAbstractAnimation::Running) {
    _motion->stop();
    _motion->setDuration(int(d.count()));
    _motion->start();
  }
  setProgress(_motion->currentValue().toReal());
}

QCoro::Task<> AnchoredPopover::closeAsync() {
  QPointer<AnchoredPopover> self{this};
  close();
  // close() emits closed() at once when there is no motion, and a handler may have destroyed the
  // popover. When no closing is running there is nothing to wait for.
  if (!self || !_closing) co_return;
  // Callers waiting on the same closing share one notice.
  if (!_notice) _notice = new AnchoredPopoverNotice;
  QPointer<AnchoredPopoverNotice> notice = _notice;
  co_await qCoro(notice.data(), &AnchoredPopoverNotice::done);
}

void AnchoredPopover::remove() {
  // Read before the flag is cleared: only a closing that was under way can have waiters to
  // release.
  const bool waiting = _closing;
  _closing = false;
  _open = false;
  removePanel();
  if (waiting) releaseWaiters();
}

void AnchoredPopover::releaseWaiters() {
  // Waiters resume on the next turn, once whoever removed the panel has finished.
  if (!_notice) return;
  // The notice deletes itself later, so the pointer is dropped here and a later closeAsync() makes
  // a new one.
  QMetaObject::invokeMethod(_notice, "finishAndDiscard", Qt::QueuedConnection);
  _notice = nullptr;
}

void AnchoredPopover::setProgress(qreal t) {
  if (_closing) {
    // Whole for the first third of the closing, then linearly to nothing.
    _size = _opacity = std::clamp(t * 1.5, 0.0, 1.0);
  } else if (_options.opening == Opening::easeOut) {
    static const QEasingCurve cubic(QEasingCurve::OutCubic);
    static const QEasingCurve fade = anchoredPopoverFadeCurve();
    _size = std::clamp(cubic.valueForProgress(t), 0.0, 1.0);
    _opacity = std::clamp(fade.valueForProgress(t), 0.0, 1.0);
  } else {
    _size = _opacity = std::clamp(t, 0.0, 1.0);
  }
  if (_panel) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_panel->graphicsEffect());
    if (_opacity < 1.0) {
      if (!effect) {
        effect = new QGraphicsOpacityEffect(_panel);
        _panel->setGraphicsEffect(effect);
      }
      effect->setOpacity(_opacity);
    } else if (effect) {
      // A settled panel carries no effect and paints directly; setting null also deletes the old
      // effect.
      _panel->setGraphicsEffect(nullptr);
    }
  }
  place();
}

void AnchoredPopover::place() {
  QWidget* panel = _panel;
  if (!panel || !panel->parentWidget()) return;
  // The panel hides while its anchor is not shown.
  if (!_anchor || !_anchor->isVisible()) {
    panel->hide();
    return;
  }
  QWidget* overlay = panel->parentWidget();
  const QRect anchor = rectIn(_anchor, overlay);
  Geometry full = _placer ? _placer(anchor, overlay) : Geometry{};
  full.rect = keptInside(full.rect, anchor, overlay->width());
  if (_presenter) {
    _presenter(panel, full, _size);
  } else {
    presentMaskedPanel(panel, full, _size);
  }
  panel->show();
}

// _open falls only once the panel is off, so canOpen() refuses meanwhile. Both flags are down
// before closed(), which lets a handler open the popover again.
void AnchoredPopover::finishClosing() {
  _closing = false;
  removePanel();
  _open = false;
  emit closed();
  if (_notice) _notice->finish();
}

void AnchoredPopover::removePanel() {
  for (const QPointer<QWidget>& w : _watched) {
    // The watched widgets are held weakly because an ancestor may have been destroyed while the
    // panel was open.
    if (w) w->removeEventFilter(this);
  }
  _watched.clear();
  disconnect(_hostResize);
  if (_motion) _motion->stop();
  if (_panel) {
    _panel->removeEventFilter(this);
    if (auto* host = qobject_cast<OverlayHost*>(_panel->parentWidget())) {
      // A panel on the overlay goes back through its host; one that has lost that parent is
      // deleted directly.
      host->removeItem(_panel);
    } else {
      _panel->deleteLater();
    }
  }
  _panel = nullptr;
}

bool AnchoredPopover::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      // place() itself moves, resizes, shows and hides the panel, so reacting to the panel's own
      // events would call it again in a loop.
      if (watched != _panel) place();
      break;
    case QEvent::LayoutRequest:
      // The panel's content asks for another size, so its placement is worked out anew.
      if (watched == _panel) place();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavoro
