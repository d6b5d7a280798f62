/*
 * Shows one picture over a dark backdrop, with zooming, dragging and a fade at both ends. The
 * picture comes from bytes or from the network loader, and both ways end in `setImage`, which
 * stops the spinner and settles whether the picture or a broken-image icon is painted. Wheel, drag
 * and double-click each work out a new transform and hand it to `setTransformation`, which keeps
 * it within limits. A single click, the close button and Escape lead to `_close`, which fades out,
 * emits `closed` and then takes the viewer out of its overlay. `present` puts a new viewer into
 * that overlay and ties its size to it.
 */
#include "widgets/shared/zoomable_image_viewer.h"

#include "app/config/timings.h"
#include "app/services/network_image_loader.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/overlay_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tavoro {

namespace {

constexpr int kTitleLeft = 16;
// Leaves room for the close button: 8 to the edge plus its 44 width is 52, so the title ends 12
// before it.
constexpr int kTitleRight = 64;
constexpr int kTitleTop = 12;
constexpr int kCloseRight = 8;
constexpr int kCloseTop = 4;
constexpr int kCloseIcon = 28;
constexpr int kBrokenIcon = 64;
constexpr int kSpinner = 36;
// A wheel notch (120 units) zooms by this factor.
constexpr qreal kWheelNotchFactor = 1.25;
// The scale above which a double-click resets instead of zooming in.
constexpr qreal kZoomedTolerance = 1.01;

}  // namespace

// Bytes win over the address: `imageUrl` is read just when `imageBytes` is empty.
ZoomableImageViewer::ZoomableImageViewer(const std::optional<QString>& imageUrl,
                                         const QByteArray& imageBytes,
                                         const std::optional<QString>& title, QWidget* parent)
    : QWidget(parent), _title(title.value_or(QString()).trimmed()) {
  setObjectName(QStringLiteral("zoomable_image_viewer"));
  setAccessibleName(_title.isEmpty() ? tr("Picture") : _title);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  setAttribute(Qt::WA_OpaquePaintEvent, false);

  if (!_title.isEmpty()) {
    _titleLabel = new QLabel(this);
    _titleLabel->setObjectName(QStringLiteral("image_viewer_title"));
    // Presses on the title fall through to the viewer and act like presses on the backdrop.
    _titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = _titleLabel->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    _titleLabel->setFont(f);
    _titleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  }

  _closeButton = new QToolButton(this);
  _closeButton->setObjectName(QStringLiteral("image_viewer_close"));
  _closeButton->setToolTip(tr("Close"));
  _closeButton->setAccessibleName(tr("Close"));
  _closeButton->setAutoRaise(true);
  // Clicking the button must not take the keyboard focus from the viewer, which handles Escape
  // itself.
  _closeButton->setFocusPolicy(Qt::NoFocus);
  _closeButton->setIconSize(QSize(kCloseIcon, kCloseIcon));
  // 28 + 16 makes a 44 square, so the 22 px radius in the style sheet draws the hover as a circle.
  _closeButton->setFixedSize(kCloseIcon + 16, kCloseIcon + 16);
  _closeButton->setIcon(AppIcons::icon(AppIcon::close, Qt::white));
  _closeButton->setStyleSheet(QStringLiteral(
      "QToolButton { border: none; background: transparent; border-radius: 22px; }"
      "QToolButton:hover { background: rgba(255,255,255,0.12); }"));
  connect(_closeButton, &QToolButton::clicked, this, &ZoomableImageViewer::_close);

  _tapTimer = new QTimer(this);
  _tapTimer->setSingleShot(true);
  // A single click closes only once it is clear no second click follows.
  connect(_tapTimer, &QTimer::timeout, this, &ZoomableImageViewer::_close);

  _spin = new QTimer(this);
  // 8 degrees per 16 ms step is a full turn in 45 steps, about 0.7 s.
  _spin->setInterval(16);
  connect(_spin, &QTimer::timeout, this, [this] {
    _spinAngle = (_spinAngle + 8) % 360;
    update();
  });

  if (!imageBytes.isEmpty()) {
    // Bytes that cannot be decoded give a null image, which `setImage` turns into the failed
    // state.
    setImage(QImage::fromData(imageBytes));
  } else {
    _spin->start();
    // The answer may come after the viewer is gone; the guarded pointer then drops it.
    QPointer<ZoomableImageViewer> self(this);
    NetworkImageLoader::instance()->load(QUrl(imageUrl.value_or(QString()).trimmed()), this,
                                         [self](const QImage& image) {
                                           if (self) self->setImage(image);
                                         });
  }

  // Fade in.
  auto* fade = new QVariantAnimation(this);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  fade->setDuration(int(timings().imageViewerFadeIn.count()));
  connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _opacity = v.toReal();
    update();
  });
  // Kept so that `_close` can stop a fade-in still running; otherwise two animations would write
  // `_opacity` in turn.
  _fade = fade;
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZoomableImageViewer::setImage(const QImage& image) {
  _spin->stop();
  _image = image;
  _state = image.isNull() ? State::failed : State::shown;
  update();
}

// The row lengths of the matrix give the scale; after `clamped` both are equal, and the identity
// gives 1.
qreal ZoomableImageViewer::currentScale() const {
  const qreal sx = std::hypot(_transform.m11(), _transform.m12());
  const qreal sy = std::hypot(_transform.m21(), _transform.m22());
  return std::max(sx, sy);
}

QTransform ZoomableImageViewer::clamped(const QTransform& transform) const {
  // Uniform scale within the limits; the zoomed picture area may not be dragged past its edges.
  const qreal s = std::clamp(std::max(transform.m11(), transform.m22()), minScale, maxScale);
  const qreal w = width();
  const qreal h = height();
  // At width 800 and scale 2 the shift may run from -800 to 0; at scale 1 both bounds are 0 and
  // the picture cannot be moved. std::clamp needs its low bound not above the high one, so
  // `minScale` must not go below 1.
  const qreal dx = std::clamp(transform.dx(), w - s * w, 0.0);
  const qreal dy = std::clamp(transform.dy(), h - s * h, 0.0);
  return QTransform(s, 0, 0, s, dx, dy);
}

// The one place that writes `_transform`, so whatever is painted has passed the limits.
void ZoomableImageViewer::setTransformation(const QTransform& transform) {
  _transform = clamped(transform);
  update();
}

void ZoomableImageViewer::_handleDoubleTap(std::optional<QPointF> at) {
  if (currentScale() > kZoomedTolerance) {
    setTransformation(QTransform());
    return;
  }
  const qreal k = doubleTapScale - 1;  // 1.5
  // The shift keeps the clicked point in place: at x = 200 it is -1.5 * 200 = -300, and 200 * 2.5
  // - 300 is 200 again. Without a point the zoom grows from the top-left corner.
  if (at) setTransformation(QTransform(doubleTapScale, 0, 0, doubleTapScale, -k * at->x(), -k * at->y()));
  else setTransformation(QTransform::fromScale(doubleTapScale, doubleTapScale));
}

void ZoomableImageViewer::zoomBy(qreal factor, QPointF at) {
  const qreal s = currentScale();
  const qreal next = std::clamp(s * factor, minScale, maxScale);
  // At a scale limit nothing changes, so further wheel turns do not shift the picture.
  if (qFuzzyCompare(next, s)) return;
  // Keep the point under the pointer where it is.
  const QPointF content = (at - QPointF(_transform.dx(), _transform.dy())) / s;
  // From scale 1 with no shift, a factor of 1.25 at x = 100 gives 100 - 125 = -25. Near an edge
  // the clamping that follows may still move the point.
  const QPointF shift = at - content * next;
  setTransformation(QTransform(next, 0, 0, next, shift.x(), shift.y()));
}

void ZoomableImageViewer::_close() {
  // The button, the tap timer and Escape can all arrive during the fade-out; the flag lets the
  // first one through, so `closed` is emitted once.
  if (_closing) return;
  _closing = true;
  _tapTimer->stop();
  if (_fade) _fade->stop();
  auto* fade = new QVariantAnimation(this);
  // Starting from the current opacity avoids a jump to full brightness when closing during the
  // fade-in.
  fade->setStartValue(_opacity);
  fade->setEndValue(0.0);
  fade->setDuration(int(timings().imageViewerFadeOut.count()));
  connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _opacity = v.toReal();
    update();
  });
  connect(fade, &QVariantAnimation::finished, this, [this] {
    // Emitted before the removal, so a direct listener still finds the viewer in place. A viewer
    // that is not an item of an overlay deletes itself instead.
    emit closed();
    if (OverlayHost* host = OverlayHost::find(this); host && host->items().contains(this))
      host->removeItem(this);
    else
      deleteLater();
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Where the whole picture fits, centred, before zooming: a 1600 x 800 picture in an 800 x 600
// viewer gets min(0.5, 0.75) = 0.5, so 800 x 400 at (0, 100). A picture smaller than the viewer is
// enlarged by the same rule.
QRectF ZoomableImageViewer::imageRect() const {
  if (_image.isNull() || width() <= 0 || height() <= 0) return {};
  const QSizeF source = _image.size();
  const qreal scale = std::min(width() / source.width(), height() / source.height());
  const QSizeF drawn = source * scale;
  return {(width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(),
          drawn.height()};
}

void ZoomableImageViewer::layoutChrome() {
  if (_titleLabel) {
    const int w = std::max(0, width() - kTitleLeft - kTitleRight);
    // Elided from the full `_title`, not from the label's text, so a wider window brings the cut
    // part back.
    _titleLabel->setText(_titleLabel->fontMetrics().elidedText(_title, Qt::ElideRight, w));
    _titleLabel->setGeometry(kTitleLeft, kTitleTop, w, _titleLabel->sizeHint().height());
  }
  _closeButton->move(width() - kCloseRight - _closeButton->width(), kCloseTop);
}

void ZoomableImageViewer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChrome();
  // The shift limits depend on the size: at scale 2, a shift of -800 allowed at width 800 becomes
  // -400 at width 400.
  setTransformation(_transform);
}

void ZoomableImageViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(_opacity);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.92 * 255)));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  switch (_state) {
    case State::shown:
      painter.save();
      // Combined with the painter's own transform rather than replacing it; save and restore
      // confine it to the picture.
      painter.setTransform(_transform, true);
      painter.drawImage(imageRect(), _image);
      painter.restore();
      break;
    case State::loading: {
      QPen pen(QColor(255, 255, 255, qRound(0.7 * 255)), 2);
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      const QRectF ring(width() / 2.0 - kSpinner / 2.0, height() / 2.0 - kSpinner / 2.0, kSpinner,
                        kSpinner);
      // Qt counts arc angles in sixteenths of a degree, anticlockwise; the minus makes the
      // three-quarter ring turn clockwise.
      painter.drawArc(ring, -_spinAngle * 16, 270 * 16);
      break;
    }
    case State::failed: {
      const QPixmap icon = AppIcons::pixmap(AppIcon::brokenImage, kBrokenIcon,
                                            QColor(255, 255, 255, qRound(0.54 * 255)),
                                            devicePixelRatioF());
      painter.drawPixmap(QPointF(width() / 2.0 - kBrokenIcon / 2.0, height() / 2.0 - kBrokenIcon / 2.0),
                         icon);
      break;
    }
  }
}

void ZoomableImageViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // A held key's repeats are swallowed without closing, so an Escape still down from before does
    // not shut a viewer just opened.
    if (!event->isAutoRepeat()) _close();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ZoomableImageViewer::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Two notches up (240) give 1.25 squared, about 1.56, and one down gives 0.8; the finer steps of
  // a touchpad give fractions of a notch.
  if (delta != 0) zoomBy(std::pow(kWheelNotchFactor, delta / 120.0), event->position());
  event->accept();
}

void ZoomableImageViewer::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  _pressAt = event->position();
  _lastDrag = event->position();
  _dragging = false;
}

void ZoomableImageViewer::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!_pressAt || !(event->buttons() & Qt::LeftButton)) return;
  // Movement below the drag distance still counts as a click. `_lastDrag` stays at the press point
  // until then, so the first step makes up the distance and the picture does not lag behind the
  // pointer.
  if (!_dragging &&
      (event->position() - *_pressAt).manhattanLength() < QApplication::startDragDistance())
    return;
  _dragging = true;
  // A drag begun soon after a click calls off the close that click had scheduled.
  _tapTimer->stop();
  const QPointF step = event->position() - _lastDrag;
  _lastDrag = event->position();
  QTransform t = _transform;
  t.setMatrix(t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.dx() + step.x(),
              t.dy() + step.y(), t.m33());
  setTransformation(t);
}

void ZoomableImageViewer::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // The close waits for the double-click interval; a release after a drag, or without a recorded
  // press, starts nothing.
  if (!_dragging && _pressAt && !_closing) _tapTimer->start(QApplication::doubleClickInterval());
  _dragging = false;
}

void ZoomableImageViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // The first click's release has already started the timer; left running, it would close the
  // viewer just after the zoom.
  _tapTimer->stop();
  _handleDoubleTap(event->position());
  // The release of the second click must not count as a tap.
  _pressAt.reset();
}

namespace {

ZoomableImageViewer* present(QWidget* context, ZoomableImageViewer* viewer,
                             std::function<void()> onClosed) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) {
    // Nothing owns the viewer through an overlay yet, so it is deleted here and the caller gets
    // null; `onClosed` is not called.
    delete viewer;
    return nullptr;
  }
  // An empty std::function must not be connected, since calling it throws.
  if (onClosed) QObject::connect(viewer, &ZoomableImageViewer::closed, viewer, onClosed);
  // The viewer fills the overlay and handles clicks itself, so no outside-click behaviour is asked
  // for.
  host->addItem(viewer, OverlayHost::OutsideClick::none);
  viewer->setGeometry(host->rect());
  QObject::connect(host, &OverlayHost::resized, viewer,
                   [viewer](QSize size) { viewer->setGeometry(QRect(QPoint(0, 0), size)); });
  viewer->show();
  viewer->raise();
  // Without the focus, Escape would not reach the viewer until it was clicked.
  viewer->setFocus(Qt::PopupFocusReason);
  return viewer;
}

}  // namespace

ZoomableImageViewer* showZoomableImageViewer(QWidget* context, const QString& imageUrl,
                                             const std::optional<QString>& title,
                                             std::function<void()> onClosed) {
  // Null means that nothing was opened, so a caller must check the result before using it.
  if (!context || imageUrl.trimmed().isEmpty()) return nullptr;
  return present(context, new ZoomableImageViewer(imageUrl, {}, title), std::move(onClosed));
}

ZoomableImageViewer* showZoomableImageBytesViewer(QWidget* context, const QByteArray& imageBytes,
                                                  std::function<void()> onClosed) {
  // Only emptiness is checked here; bytes that are no picture still open the viewer, with the
  // broken-image icon.
  if (!context || imageBytes.isEmpty()) return nullptr;
  return present(context, new ZoomableImageViewer(std::nullopt, imageBytes, QStringLiteral("Document")),
                 std::move(onClosed));
}

}  // namespace tavoro
