/*
 * Moves camera frames from the video sink through takeFrame to two single-thread pools, one
 * reading QR codes and one scaling the picture for the preview. Workers touch neither widgets nor
 * members: they post their result back as a queued call, and _onDecoded and _onPreviewScaled
 * finish the work on the UI thread. The busy flags and the generation number are therefore used on
 * that thread alone and need no lock. Each stop raises the generation, which is how a read begun
 * before it is recognised when it comes back.
 */
#include "screens/admin/attendance/scan/qt_camera_scanner_backend.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QPainterPath>
#include <QVideoSink>

#include <ZXing/ReadBarcode.h>

#include <chrono>

#include <qcoro/qcorosignal.h>

#include "app/helpers/debug.h"

namespace tavoro {

namespace {

// Upper limit for waiting until the camera reports itself inactive, so stop() finishes even if
// that signal never comes.
constexpr auto kScanCameraStopWait = std::chrono::milliseconds(3000);

// The luminance of a mapped frame as ZXing sees it; an invalid view (no data) when the pixel
// format is not one read in place.
ZXing::ImageView scanLuminanceView(const QVideoFrame& mapped) {
  const int w = mapped.width();
  const int h = mapped.height();
  // The view returned below points into this memory and copies nothing, so the frame must stay
  // mapped for as long as the view is read.
  const uchar* plane = mapped.bits(0);
  // Rows can be padded, so the stride is passed along with the width: a plane 638 px wide may use
  // 640 bytes a row.
  const int stride = mapped.bytesPerLine(0);
  using F = QVideoFrameFormat::PixelFormat;
  using Z = ZXing::ImageFormat;
  switch (mapped.pixelFormat()) {
    // Planar and semi-planar YUV: the first plane is the luminance.
    case F::Format_NV12:
    case F::Format_NV21:
    case F::Format_YUV420P:
    case F::Format_YUV422P:
    case F::Format_YV12:
    case F::Format_IMC1:
    case F::Format_IMC2:
    case F::Format_IMC3:
    case F::Format_IMC4:
    case F::Format_Y8: return {plane, w, h, Z::Lum, stride};
    // Packed YUV: every other byte (every fourth for AYUV).
    case F::Format_YUYV: return {plane, w, h, Z::Lum, stride, 2};
    // The bytes run U Y V Y, so luminance starts at byte 1 and repeats every 2: bytes 1, 3, 5.
    case F::Format_UYVY: return {plane + 1, w, h, Z::Lum, stride, 2};
    case F::Format_AYUV:
    // The bytes run A Y U V, so luminance is at bytes 1, 5, 9.
    case F::Format_AYUV_Premultiplied: return {plane + 1, w, h, Z::Lum, stride, 4};
    // 32-bit RGB in its byte order.
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888: return {plane, w, h, Z::XRGB, stride};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888: return {plane, w, h, Z::BGRX, stride};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888: return {plane, w, h, Z::XBGR, stride};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888: return {plane, w, h, Z::RGBX, stride};
    // The None format tells decodeQrCodes to take the slower route through a QImage.
    default: return {nullptr, 0, 0, Z::None};
  }
}

QStringList scanReadTexts(const ZXing::ImageView& view) {
  ZXing::DecodeHints hints;
  // Other barcode kinds in the picture are not looked for. One frame can still give several texts,
  // one for each QR code.
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  QStringList texts;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (result.isValid()) texts << QString::fromStdString(result.text());
  }
  return texts;
}

// The frame scaled to cover `target` (its middle kept), ready to blit.
QImage scanCoverImage(const QVideoFrame& frame, QSize target) {
  if (target.isEmpty()) return {};
  const QImage image = frame.toImage();
  if (image.isNull()) return {};
  // Expanding makes the shorter side fit and the longer one overhang, which the copy then trims
  // equally. A 1280 x 720 frame for a 420 x 420 target becomes 746 x 420, and the copy starts at x
  // = (746 - 420) / 2 = 163.
  const QImage scaled = image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::FastTransformation);
  return scaled.copy((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2, target.width(),
                     target.height());
}

}  // namespace

QStringList decodeQrCodes(const QVideoFrame& frame) {
  // Mapping changes the frame object, so it is done on a copy, which shares the pixels with the
  // original.
  QVideoFrame mapped = frame;
  if (!mapped.isValid() || !mapped.map(QVideoFrame::ReadOnly)) return {};
  const ZXing::ImageView view = scanLuminanceView(mapped);
  QStringList texts;
  if (view.format() != ZXing::ImageFormat::None) {
    texts = scanReadTexts(view);
    // Unmapped after the read, because the view points into the mapped memory.
    mapped.unmap();
  } else {
    mapped.unmap();
    // Formats that cannot be read in place are converted to one grey byte per pixel, which matches
    // the Lum layout. QImage pads rows to 4 bytes, so the stride is passed here too.
    const QImage grey = frame.toImage().convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull()) return {};
    texts = scanReadTexts({grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                           int(grey.bytesPerLine())});
  }
  return texts;
}

// ---- preview ------------------------------------------------------------------------------------

ScannerPreviewView::ScannerPreviewView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_scan_preview"));
  // The corners outside the rounded clip are left unpainted, so the widget must not claim to cover
  // its whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ScannerPreviewView::setCornerRadius(int radius) {
  if (radius == _radius) return;
  _radius = radius;
  update();
}

void ScannerPreviewView::setFrameImage(QImage image) {
  _image = std::move(image);
  update();
}

// A 420 x 420 widget at a pixel ratio of 2 asks for 840 x 840.
QSize ScannerPreviewView::targetPixelSize() const { return size() * devicePixelRatioF(); }

void ScannerPreviewView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (_radius > 0) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), _radius, _radius);
    painter.setClipPath(clip);
  }
  painter.fillRect(rect(), Qt::black);
  if (_image.isNull()) return;
  // An 840 px image with a ratio of 2 counts as 420 logical px. When that matches the widget, the
  // image is drawn without scaling.
  const QSizeF logical = QSizeF(_image.size()) / _image.devicePixelRatio();
  if (logical.toSize() == size()) {
    painter.drawImage(QPointF(0, 0), _image);
    return;
  }
  // The widget was resized since the frame was scaled: cover it until the next frame.
  const QSizeF cover = logical.scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
  // A 420 px square frame in a widget now 500 x 300 is drawn as 500 x 500 from y = -100, so its
  // middle stays in the middle.
  painter.drawImage(QRectF(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), _image);
}

// ---- backend ------------------------------------------------------------------------------------

QtCameraScannerBackend::QtCameraScannerBackend(QObject* parent) : ScannerBackend(parent) {
  // With one thread and a busy flag for each pool, at most one job is pending in each, so the
  // destructor waits for one frame per pool at most.
  _decodePool.setMaxThreadCount(1);
  _previewPool.setMaxThreadCount(1);
  _sink = new QVideoSink(this);
  _session.setVideoSink(_sink);
  // Frames come on the UI thread (queued when the camera delivers on a thread of its own).
  connect(_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) { takeFrame(frame); });
}

QtCameraScannerBackend::~QtCameraScannerBackend() {
  _accepting = false;
  // The workers post back to this object: they must be done before it goes.
  _decodePool.waitForDone();
  _previewPool.waitForDone();
  if (_camera) _camera->stop();
}

QWidget* QtCameraScannerBackend::preview() {
  // Made on first use and without a parent, so the caller has to place it in a widget tree. If
  // that tree destroys it, the QPointer turns null and the next call makes a new one.
  if (!_preview) _preview = new ScannerPreviewView();
  return _preview;
}

void QtCameraScannerBackend::start() {
  if (_running) return;
  _accepting = true;
  const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
  if (inputs.isEmpty()) {
    emit errorOccurred(ScannerErrorCode::noCamera, kNoCamera);
    return;
  }
  // The system default is used unless an input reports itself as back-facing; the first such input
  // wins.
  QCameraDevice device = QMediaDevices::defaultVideoInput();
  for (const QCameraDevice& input : inputs) {
    if (input.position() == QCameraDevice::BackFace) {
      device = input;
      break;
    }
  }
  // The camera object is made once and kept, so its signals are connected once and later starts
  // reuse it.
  if (!_camera) {
    _camera = new QCamera(device, this);
    connect(_camera, &QCamera::activeChanged, this, &QtCameraScannerBackend::_onCameraActive);
    connect(_camera, &QCamera::errorOccurred, this, &QtCameraScannerBackend::_onCameraError);
    _session.setCamera(_camera);
  }
  // Success is not reported here: started follows from _onCameraActive when the camera becomes
  // active.
  _camera->start();
}

void QtCameraScannerBackend::startWithoutCamera() {
  _accepting = true;
  _running = true;
  emit started();
}

QCoro::Task<void> QtCameraScannerBackend::stop() {
  QPointer<QtCameraScannerBackend> self(this);
  _accepting = false;
  _running = false;
  // A read begun in generation 4 comes back after this as 4 against 5 and is dropped, even if a
  // new start has set _accepting again by then.
  ++_generation;
  QPointer<QCamera> camera = _camera;
  if (camera && camera->isActive()) {
    camera->stop();
    // Waits just when the camera is still active after stop(); if it has already gone inactive,
    // the signal has passed and waiting would run to the time limit.
    if (camera->isActive()) (void)co_await qCoro(camera.data(), &QCamera::activeChanged, kScanCameraStopWait);
  }
  co_return;
}

bool QtCameraScannerBackend::takeFrame(const QVideoFrame& frame) {
  if (!_accepting || !frame.isValid()) return false;
  // The preview has its own flag and pool, so a slow read does not hold up the picture. Nothing is
  // scaled while the preview is hidden.
  if (!_previewBusy && _preview && _preview->isVisible()) {
    _previewBusy = true;
    // Size and ratio are read here because the worker may not touch the widget.
    const QSize target = _preview->targetPixelSize();
    const qreal ratio = _preview->devicePixelRatioF();
    const quint64 generation = _generation;
    _previewPool.start([this, frame, target, ratio, generation] {
      QImage image = scanCoverImage(frame, target);
      image.setDevicePixelRatio(ratio);
      QMetaObject::invokeMethod(
          this, [this, generation, image = std::move(image)]() mutable { _onPreviewScaled(generation, std::move(image)); },
          Qt::QueuedConnection);
    });
  }
  if (_decodeBusy) return false;
  _decodeBusy = true;
  const quint64 generation = _generation;
  _decodePool.start([this, frame, generation] {
    QStringList codes = decodeQrCodes(frame);
    QMetaObject::invokeMethod(
        this, [this, generation, codes = std::move(codes)]() mutable { _onDecoded(generation, std::move(codes)); },
        Qt::QueuedConnection);
  });
  return true;
}

void QtCameraScannerBackend::_onDecoded(quint64 generation, QStringList codes) {
  // Cleared before any return below; otherwise a dropped or empty read would block decoding for
  // good.
  _decodeBusy = false;
  // A read of a stopped run reports nothing (never a code after `stop`).
  if (generation != _generation || !_accepting || codes.isEmpty()) return;
  emit codesDetected(codes);
}

// The generation is ignored on purpose: a picture that finishes after a stop is still shown,
// unlike a code.
void QtCameraScannerBackend::_onPreviewScaled(quint64, QImage image) {
  _previewBusy = false;
  // The last frame stays on screen while the scanner is stopped (a sheet is open over it).
  if (_preview && !image.isNull()) _preview->setFrameImage(std::move(image));
}

void QtCameraScannerBackend::_onCameraActive(bool active) {
  // Going inactive is not handled here, since stop() and _onCameraError clear _running themselves.
  if (!active) return;
  _running = true;
  emit started();
}

void QtCameraScannerBackend::_onCameraError(QCamera::Error error, const QString& text) {
  if (error == QCamera::NoError) return;
  // Qt's own text goes to the log, while listeners get the fixed kCameraFailed message.
  Debug::dLog(QStringLiteral("Camera error: %1").arg(text));
  _running = false;
  emit errorOccurred(ScannerErrorCode::cameraFailure, kCameraFailed);
}

}  // namespace tavoro
