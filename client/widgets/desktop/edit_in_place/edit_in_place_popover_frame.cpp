/*
 * Hangs a card of content on the window's overlay and keeps it lined up with the anchor widget.
 * `open` hands the card to the host and starts one 0-to-1 animation, whose steps run through
 * `setProgress` (size factor and opacity) into `place` (geometry). `close` plays the same
 * animation backwards, and `finishClosing` takes the card away before it calls the caller's
 * callback. Moves, resizes, shows and hides of the anchor and its ancestors, and resizes of the
 * host, lead to `place` too, which works out the rectangle anew from the anchor's current
 * position.
 */
#include "widgets/desktop/edit_in_place/edit_in_place_popover_frame.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {
constexpr int kEipCardShadow = 10;
constexpr qreal kEipCardRadius = 12;
}  // namespace

// The card on the overlay: a soft shadow, the rounded surface with its thin border, and the
// content clipped to it, shown at a part of its full size from the anchored corner.
class EditInPlacePopoverCard : public QWidget {
 public:
  explicit EditInPlacePopoverCard(QWidget* content) {
    setObjectName(QStringLiteral("edit_in_place_popover"));
    setAttribute(Qt::WA_TranslucentBackground);
    _clip = new QWidget(this);
    content->setParent(_clip);
    _content = content;
  }

  // Cuts the shown part out of the full rectangle while the anchored corner stays put. With `full`
  // 320x200 at progress 0.5, above and left-aligned, w is 160 and h 100; y moves down by 100, so
  // the bottom edge does not move. The content keeps its full size and shifts by h - 200 = -100,
  // so it is uncovered rather than laid out smaller. The + 1 is there because QRect's right() and
  // bottom() lie one pixel inside the edge.
  void place(QRect full, qreal progress, bool above, bool alignRight) {
    const int w = std::max(1, int(std::lround(full.width() * progress)));
    const int h = std::max(1, int(std::lround(full.height() * progress)));
    const int x = alignRight ? full.right() + 1 - w : full.left();
    const int y = above ? full.bottom() + 1 - h : full.top();
    setGeometry(QRect(x, y, w, h).adjusted(-kEipCardShadow, -kEipCardShadow, kEipCardShadow, kEipCardShadow));
    _clip->setGeometry(kEipCardShadow, kEipCardShadow, w, h);
    QPainterPath clipPath;
    clipPath.addRoundedRect(QRectF(0, 0, w, h), kEipCardRadius, kEipCardRadius);
    _clip->setMask(QRegion(clipPath.toFillPolygon().toPolygon()));
    _content->setGeometry(alignRight ? w - full.width() : 0, above ? h - full.height() : 0, full.width(), full.height());
    _panelRect = QRect(kEipCardShadow, kEipCardShadow, w, h);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rings overlap from the widest in, so the shadow darkens towards the card: the alpha is
    // int(0.9) = 0 at i = 10 and int(9.3) = 9 at i = 1.
    for (int i = kEipCardShadow; i >= 1; --i) {
      QPainterPath ring;
      ring.addRoundedRect(QRectF(_panelRect).adjusted(-i, -i + 3, i, i + 3), kEipCardRadius + i, kEipCardRadius + i);
      const qreal a = 0.16 * (1.0 - qreal(i) / (kEipCardShadow + 1)) / 4.0;
      p.fillPath(ring, QColor(0, 0, 0, int(a * 255)));
    }
    QPainterPath surface;
    surface.addRoundedRect(QRectF(_panelRect).adjusted(0.5, 0.5, -0.5, -0.5), kEipCardRadius, kEipCardRadius);
    p.fillPath(surface, overlay::surface());
    p.setPen(QPen(overlay::border(), 1));
    p.drawPath(surface);
  }

 private:
  QWidget* _clip = nullptr;
  QWidget* _content = nullptr;
  QRect _panelRect;
};

EditInPlacePopoverFrame::EditInPlacePopoverFrame(QWidget* anchor) : QObject(anchor), _anchor(anchor) {}

EditInPlacePopoverFrame::~EditInPlacePopoverFrame() {
  _onClosed = nullptr;
  removeNow();
}

QWidget* EditInPlacePopoverFrame::card() const {
  return _card;
}

bool EditInPlacePopoverFrame::open(QWidget* content, QSize size, bool above, bool alignRight,
                                   std::function<void()> onOutsideClick) {
  if (_open || _closing || !_anchor || !content) {
    if (content && !_open && !_closing) content->deleteLater();
    return false;
  }
  removeNow();
  OverlayHost* host = OverlayHost::of(_anchor);
  if (!host) {
    content->deleteLater();
    return false;
  }
  _content = content;
  _size = size;
  _above = above;
  _alignRight = alignRight;
  auto* card = new EditInPlacePopoverCard(content);
  _card = card;
  host->addItem(card, OverlayHost::OutsideClick::swallow, std::move(onOutsideClick));
  _open = true;
  watchAncestors(true);
  _hostResize = connect(host, &OverlayHost::resized, this, [this] { place(); });

  if (!_motion) {
    _motion = new QVariantAnimation(this);
    _motion->setStartValue(0.0);
    _motion->setEndValue(1.0);
    connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toDouble()); });
    // The opening run ends here as well, hence the test of `_closing`. `stop` does not emit
    // `finished`, so `removeNow` cannot come back in through this slot.
    connect(_motion, &QVariantAnimation::finished, this, [this] {
      if (_closing) finishClosing();
    });
  }
  const auto duration = timings().editInPlacePopoverMotion;
  _motion->stop();
  if (duration.count() <= 0) {
    setProgress(1);
  } else {
    setProgress(0);
    _motion->setDirection(QAbstractAnimation::Forward);
    _motion->setDuration(int(duration.count()));
    _motion->start();
  }
  return true;
}

void EditInPlacePopoverFrame::setProgress(qreal progress) {
  _progress = std::clamp<qreal>(progress, 0.0, 1.0);
  if (!_card) return;
  // Opening eases out; closing holds the card whole for the first third, then falls linearly.
  qreal size = 0;
  qreal opacity = 0;
  // Closing at progress 0.8 gives min(1, 1.2) = 1 and at 0.5 gives 0.75. Opening at 0.5 gives size
  // 0.875 and opacity 0.75, so the card nears its full size before it is fully opaque.
  if (_closing) {
    size = opacity = std::min<qreal>(1.0, _progress * 1.5);
  } else {
    size = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(_progress);
    opacity = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(_progress);
  }
  // Kept on the card so that a `place` caused by a scroll or resize draws it at the size the
  // animation last reached.
  _card->setProperty("tavoroProgress", size);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_card->graphicsEffect());
  // The effect exists only while the card is translucent; `setGraphicsEffect(nullptr)` deletes it,
  // and the settled card paints directly again.
  if (opacity < 1.0) {
    if (!effect) {
      effect = new QGraphicsOpacityEffect(_card);
      _card->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
  } else if (effect) {
    _card->setGraphicsEffect(nullptr);
  }
  place();
}

QRect EditInPlacePopoverFrame::fullRect() const {
  if (!_card || !_anchor) return {};
  QWidget* host = _card->parentWidget();
  if (!host) return {};
  const QRect a(host->mapFromGlobal(_anchor->mapToGlobal(QPoint(0, 0))), _anchor->size());
  // For a field at x 400, 200 wide, and a card 320 wide, the left-aligned x is 400 and the
  // right-aligned one 600 - 320 = 280.
  const int x = _alignRight ? a.right() + 1 - _size.width() : a.left();
  const int y = _above ? a.top() - anchorGap - _size.height() : a.bottom() + 1 + anchorGap;
  return QRect(QPoint(x, y), _size);
}

void EditInPlacePopoverFrame::place() {
  if (!_card) return;
  // A hidden anchor only hides the card; the open state stays, and the anchor's Show event brings
  // the card back through `eventFilter`.
  if (!_anchor || !_anchor->isVisible()) {
    _card->hide();
    return;
  }
  const qreal shown = _card->property("tavoroProgress").isValid() ? _card->property("tavoroProgress").toReal() : 1.0;
  _card->place(fullRect(), std::clamp<qreal>(shown, 0.0, 1.0), _above, _alignRight);
  _card->show();
  _card->raise();
}

void EditInPlacePopoverFrame::setCardSize(QSize size) {
  if (size == _size) return;
  _size = size;
  place();
}

void EditInPlacePopoverFrame::close(std::function<void()> done) {
  if (!_open || _closing) return;
  _closing = true;
  _onClosed = std::move(done);
  QToolTip::hideText();
  const auto duration = timings().editInPlacePopoverMotion;
  if (duration.count() <= 0 || !_motion) {
    finishClosing();
    return;
  }
  _motion->stop();
  _motion->setDuration(int(duration.count()));
  _motion->setDirection(QAbstractAnimation::Backward);
  _motion->setCurrentTime(int(std::lround(_progress * duration.count())));
  _motion->start();
}

void EditInPlacePopoverFrame::finishClosing() {
  _closing = false;
  removeNow();
  // Moved to a local after the flags and the card are cleared, so `done` can open a new card, and
  // a callback stored by a later `close` is not wiped.
  auto done = std::move(_onClosed);
  _onClosed = nullptr;
  if (done) done();
}

void EditInPlacePopoverFrame::removeNow() {
  watchAncestors(false);
  disconnect(_hostResize);
  if (_motion) _motion->stop();
  if (_card) {
    if (auto* host = qobject_cast<OverlayHost*>(_card->parentWidget())) {
      host->removeItem(_card);
    } else {
      _card->deleteLater();
    }
  }
  _card = nullptr;
  _content = nullptr;
  _open = false;
  _closing = false;
}

void EditInPlacePopoverFrame::watchAncestors(bool on) {
  for (const QPointer<QWidget>& w : _watched) {
    if (w) w->removeEventFilter(this);
  }
  _watched.clear();
  if (!on || !_anchor) return;
  // A scroll moves an ancestor and sends the field itself no Move event, so the whole chain up to
  // the window is watched.
  for (QWidget* w = _anchor; w; w = w->parentWidget()) {
    w->installEventFilter(this);
    _watched << w;
    if (w->isWindow()) break;
  }
}

bool EditInPlacePopoverFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (_card && watched->isWidgetType()) place();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavoro
