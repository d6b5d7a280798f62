#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"

#include "app/config/timings.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace tavoro {

namespace {

constexpr int kEipPanelRadius = 12;

// The raised card on the overlay that holds the content.
class EditInPlacePanel : public QWidget {
 public:
  explicit EditInPlacePanel(QWidget* content) : _content(content) {
    setObjectName(QStringLiteral("edit_in_place_popover"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
  }

  QSize fullSize(const EditInPlacePlacement& placement) const {
    const int w = std::max(1, placement.width);
    int h = _content->hasHeightForWidth() ? _content->heightForWidth(w - 2) : _content->sizeHint().height();
    h = std::max(h, _content->minimumSizeHint().height()) + 2;
    if (placement.maxHeight > 0) h = std::min(h, placement.maxHeight);
    return {w, std::max(1, h)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kEipPanelRadius, kEipPanelRadius);
    p.fillPath(path, overlay::surface());
    p.setPen(QPen(overlay::border(), 1));
    p.drawPath(path);
  }

 private:
  QWidget* _content;
};

QEasingCurve eipEaseOut() {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  return c;
}

}  // namespace

QRect editInPlacePopoverRect(const QRect& field, const QSize& size, const EditInPlacePlacement& placement) {
  const int left = placement.alignRight ? field.x() + field.width() - size.width() : field.x();
  const int top = placement.above ? field.y() - kEditInPlacePopoverGap - size.height()
                                  : field.y() + field.height() + kEditInPlacePopoverGap;
  return {QPoint(left, top), size};
}

EditInPlacePopover::EditInPlacePopover(QWidget* anchor, Placer placer)
    : QObject(anchor), _anchor(anchor), _placer(std::move(placer)) {}

EditInPlacePopover::~EditInPlacePopover() {
  const bool waiting = _closing;
  _closing = false;
  _open = false;
  removePanel();
  if (_notice) {
    // Waiters resume on the next turn, when the field is fully gone.
    if (waiting) QMetaObject::invokeMethod(_notice, "finish", Qt::QueuedConnection);
    _notice->deleteLater();
  }
}

QRect EditInPlacePopover::fieldRectIn(const QWidget* field, const QWidget* overlay) {
  if (!field || !overlay || field->width() <= 0 || field->height() <= 0) return {};
  return {overlay->mapFromGlobal(field->mapToGlobal(QPoint(0, 0))), field->size()};
}

bool EditInPlacePopover::open(const ContentFactory& makeContent) {
  if (_open || _closing || !_anchor) return false;
  OverlayHost* host = OverlayHost::of(_anchor);
  if (!host) return false;
  const QSize overlaySize = host->size().isEmpty() ? QSize() : host->size();
  const QRect field = _anchor->isVisible() ? fieldRectIn(_anchor, host) : QRect();
  _placement = _placer ? _placer(field, overlaySize) : EditInPlacePlacement{};
  QWidget* content = makeContent(_placement);
  if (!content) return false;
  auto* panel = new EditInPlacePanel(content);
  _content = content;
  _panel = panel;
  panel->installEventFilter(this);
  QPointer<EditInPlacePopover> self{this};
  host->addItem(panel, OverlayHost::OutsideClick::swallow, [self] {
    if (self) self->close();
  });
  _open = true;
  watchAncestors();
  if (!_motion) {
    _motion = new QVariantAnimation(this);
    _motion->setStartValue(0.0);
    _motion->setEndValue(1.0);
    connect(_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toReal()); });
    connect(_motion, &QVariantAnimation::finished, this, [this] {
      if (_closing) finishClosing();
    });
  }
  _motion->stop();
  const auto duration = timings().editInPlacePopoverMotion;
  emit opened();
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

void EditInPlacePopover::close() {
  if (!_open || _closing) return;
  _closing = true;
  QToolTip::hideText();
  const auto duration = timings().editInPlacePopoverMotion;
  if (duration.count() <= 0 || !_motion) {
    finishClosing();
    return;
  }
  // Run back from where the opening got to.
  const int at = _motion->state() == QAbstractAnimation::Running ? _motion->currentTime() : int(duration.count());
  _motion->stop();
  _motion->setDuration(int(duration.count()));
  _motion->setDirection(QAbstractAnimation::Backward);
  _motion->setCurrentTime(std::min(at, int(duration.count())));
  _motion->start();
  setProgress(_motion->currentValue().toReal());
}

QCoro::Task<> EditInPlacePopover::closeAsync() {
  QPointer<EditInPlacePopover> self{this};
  close();
  if (!self || !_closing) co_return;
  if (!_notice) _notice = new EditInPlacePopoverNotice;
  QPointer<EditInPlacePopoverNotice> notice = _notice;
  co_await qCoro(notice.data(), &EditInPlacePopoverNotice::done);
}

void EditInPlacePopover::setProgress(qreal t) {
  if (_closing) {
    // Whole for the first third of the closing, then linearly to nothing.
    _size = _opacity = std::clamp(t * 1.5, 0.0, 1.0);
  } else {
    static const QEasingCurve cubic(QEasingCurve::OutCubic);
    static const QEasingCurve easeOut = eipEaseOut();
    _size = std::clamp(cubic.valueForProgress(t), 0.0, 1.0);
    _opacity = std::clamp(easeOut.valueForProgress(t), 0.0, 1.0);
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
      _panel->setGraphicsEffect(nullptr);
    }
  }
  reposition();
}

void EditInPlacePopover::reposition() {
  auto* panel = static_cast<EditInPlacePanel*>(_panel.data());
  if (!panel || !panel->parentWidget()) return;
  if (!_anchor || !_anchor->isVisible()) {
    panel->hide();
    return;
  }
  const QRect field = fieldRectIn(_anchor, panel->parentWidget());
  const QRect full = editInPlacePopoverRect(field, panel->fullSize(_placement), _placement);
  // Grows from the corner that meets the field.
  const int w = std::max(1, int(full.width() * _size));
  const int h = std::max(1, int(full.height() * _size));
  const int x = _placement.alignRight ? full.width() - w : 0;
  const int y = _placement.above ? full.height() - h : 0;
  panel->setGeometry(full);
  panel->setMask(_size < 1.0 ? QRegion(QRect(x, y, w, h)) : QRegion());
  panel->show();
  panel->raise();
}

void EditInPlacePopover::finishClosing() {
  _closing = false;
  removePanel();
  _open = false;
  emit closed();
  if (_notice) _notice->finish();
}

void EditInPlacePopover::removePanel() {
  unwatchAncestors();
  if (_motion) _motion->stop();
  if (_panel) {
    _panel->removeEventFilter(this);
    if (auto* host = qobject_cast<OverlayHost*>(_panel->parentWidget())) {
      host->removeItem(_panel);
    } else {
      _panel->deleteLater();
    }
  }
  _panel = nullptr;
  _content = nullptr;
}

void EditInPlacePopover::watchAncestors() {
  for (QWidget* w = _anchor; w; w = w->parentWidget()) {
    w->installEventFilter(this);
    _watched << w;
    if (w->isWindow()) break;
  }
}

void EditInPlacePopover::unwatchAncestors() {
  for (const QPointer<QWidget>& w : _watched) {
    if (w) w->removeEventFilter(this);
  }
  _watched.clear();
}

bool EditInPlacePopover::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched != _panel) reposition();
      break;
    case QEvent::LayoutRequest:
      if (watched == _panel) reposition();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavoro
