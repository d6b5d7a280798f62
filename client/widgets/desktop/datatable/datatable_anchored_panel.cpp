#include "widgets/desktop/datatable/datatable_anchored_panel.h"

#include "widgets/shared/overlay_host.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidget>

namespace tavoro {

DatatableAnchoredPanel::DatatableAnchoredPanel(QWidget* anchor, int offset, std::function<Milliseconds()> duration)
    : QObject(anchor), _anchor(anchor), _offset(offset), _duration(std::move(duration)) {}

DatatableAnchoredPanel::~DatatableAnchoredPanel() {
  remove();
}

bool DatatableAnchoredPanel::open(QWidget* content, SizeFor sizeFor) {
  OverlayHost* host = _anchor ? OverlayHost::of(_anchor) : nullptr;
  if (_open || _closing || !host) {
    delete content;
    return false;
  }
  auto* item = new QWidget();
  item->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(item);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  _item = item;
  _content = content;
  _sizeFor = std::move(sizeFor);
  QPointer<DatatableAnchoredPanel> self{this};
  host->addItem(item, OverlayHost::OutsideClick::swallow, [self] {
    if (self) self->close();
  });
  _open = true;
  for (QWidget* w = _anchor; w; w = w->parentWidget()) {
    w->installEventFilter(this);
    _watched << w;
    if (w->isWindow()) break;
  }
  if (!_motion) {
    _motion = new QVariantAnimation(this);
    _motion->setStartValue(0.0);
    _motion->setEndValue(1.0);
    _motion->setEasingCurve(QEasingCurve::OutCubic);
    connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toReal()); });
    connect(_motion, &QVariantAnimation::finished, this, [this] {
      if (_closing) finishClosing();
    });
  }
  _motion->stop();
  const Milliseconds duration = _duration();
  if (duration.count() <= 0) {
    setProgress(1);
    return true;
  }
  setProgress(0);
  _motion->setDirection(QAbstractAnimation::Forward);
  _motion->setDuration(int(duration.count()));
  _motion->start();
  return true;
}

void DatatableAnchoredPanel::close() {
  if (!_open || _closing) return;
  _closing = true;
  const Milliseconds duration = _duration();
  if (duration.count() <= 0 || !_motion) {
    finishClosing();
    return;
  }
  // Runs backwards from where the opening motion has got to.
  _motion->stop();
  _motion->setDuration(int(duration.count()));
  _motion->setDirection(QAbstractAnimation::Backward);
  _motion->setCurrentTime(int(_progress * duration.count()));
  _motion->start();
}

void DatatableAnchoredPanel::finishClosing() {
  _closing = false;
  remove();
  if (_onClosed) _onClosed();
}

void DatatableAnchoredPanel::remove() {
  for (const QPointer<QWidget>& w : _watched) {
    if (w) w->removeEventFilter(this);
  }
  _watched.clear();
  if (_motion) _motion->stop();
  if (_item) {
    if (auto* host = qobject_cast<OverlayHost*>(_item->parentWidget())) {
      host->removeItem(_item);
    } else {
      _item->deleteLater();
    }
  }
  _item = nullptr;
  _content = nullptr;
  _open = false;
  _closing = false;
}

void DatatableAnchoredPanel::setProgress(qreal progress) {
  _progress = progress;
  if (!_item) return;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(_item->graphicsEffect());
  if (_progress < 1.0) {
    if (!effect) {
      effect = new QGraphicsOpacityEffect(_item);
      _item->setGraphicsEffect(effect);
    }
    effect->setOpacity(_progress);
  } else if (effect) {
    _item->setGraphicsEffect(nullptr);
  }
  place();
}

void DatatableAnchoredPanel::place() {
  if (!_item || !_item->parentWidget() || !_anchor) return;
  if (!_anchor->isVisible()) {
    _item->hide();
    return;
  }
  QWidget* host = _item->parentWidget();
  const QPoint anchorTopLeft = host->mapFromGlobal(_anchor->mapToGlobal(QPoint(0, 0)));
  const QSize full = _sizeFor ? _sizeFor(_content) : _item->sizeHint();
  _item->setGeometry(QRect(anchorTopLeft + QPoint(0, _offset), full));
  // Grows from its top-left corner.
  const QSize shown(std::max(1, int(full.width() * _progress)), std::max(1, int(full.height() * _progress)));
  _item->setMask(_progress < 1.0 ? QRegion(QRect(QPoint(0, 0), shown)) : QRegion());
  _item->show();
}

bool DatatableAnchoredPanel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (_item && watched->isWidgetType()) place();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavoro
