#pragma once
// The scanner on Qt Multimedia: the default camera (the back one when the device says which is)
// into a video sink, QR codes read with ZXing. The UI thread only hands frames on: a worker
// reads one frame at a time (frames that arrive meanwhile are dropped) and the texts come back to
// the UI thread as one batch; a second worker scales frames for the preview, which only blits.
#include <QCamera>
#include <QImage>
#include <QMediaCaptureSession>
#include <QPointer>
#include <QThreadPool>
#include <QVideoFrame>
#include <QWidget>

#include "screens/admin/attendance/scan/scanner_backend.h"

class QVideoSink;

namespace tavoro {

// The QR texts in one frame, read from its luminance (any pixel format the frame has).
QStringList decodeQrCodes(const QVideoFrame& frame);

// Paints the last scaled frame over black, clipped to its corner radius.
class ScannerPreviewView : public QWidget {
  Q_OBJECT
 public:
  explicit ScannerPreviewView(QWidget* parent = nullptr);
  void setCornerRadius(int radius);
  void setFrameImage(QImage image);
  const QImage& frameImage() const { return _image; }
  // The size a frame should be scaled to (device pixels).
  QSize targetPixelSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage _image;
  int _radius = 0;
};

class QtCameraScannerBackend : public ScannerBackend {
  Q_OBJECT

 public:
  static inline const QString kNoCamera = QStringLiteral("No camera was found on this device.");
  static inline const QString kCameraFailed = QStringLiteral("The camera could not be started.");

  explicit QtCameraScannerBackend(QObject* parent = nullptr);
  ~QtCameraScannerBackend() override;

  QWidget* preview() override;
  void start() override;
  QCoro::Task<void> stop() override;
  bool isRunning() const override { return _running; }

  // Where the video sink delivers frames (UI thread). True when the frame went to the decoder,
  // false when it was dropped (a read is running, or the scanner is stopped).
  bool takeFrame(const QVideoFrame& frame);

 protected:
  // Frames are taken and `started` reported without opening a camera (a frame source of its own).
  void startWithoutCamera();

 private:
  void _onDecoded(quint64 generation, QStringList codes);
  void _onPreviewScaled(quint64 generation, QImage image);
  void _onCameraActive(bool active);
  void _onCameraError(QCamera::Error error, const QString& text);

  QMediaCaptureSession _session;
  QPointer<QCamera> _camera;
  QVideoSink* _sink = nullptr;
  QPointer<ScannerPreviewView> _preview;
  QThreadPool _decodePool;
  QThreadPool _previewPool;
  bool _accepting = true;  // frames are taken until a stop
  bool _running = false;
  bool _decodeBusy = false;
  bool _previewBusy = false;
  // Raised by every stop: a read of an earlier run is dropped when it comes back.
  quint64 _generation = 0;
};

}  // namespace tavoro
