#pragma once
// The camera of the scan page: a live preview, a stream of detected code texts, start and stop,
// and errors with a code and a message. The page asks `ScannerBackend::create` for its backend;
// tests replace the factory with a fake of their own.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace tavoro {

enum class ScannerErrorCode {
  permissionDenied,  // the camera permission was refused
  noCamera,          // the device has no camera
  cameraFailure,     // the camera failed to open or stopped with an error
};

// The standard text of an error code, shown when an error carries no message of its own.
QString scannerErrorStandardText(ScannerErrorCode code);

class ScannerBackend : public QObject {
  Q_OBJECT

 public:
  using Factory = std::function<ScannerBackend*(QObject* parent)>;

  explicit ScannerBackend(QObject* parent = nullptr) : QObject(parent) {}

  // The preview, made on the first call and shown by the caller (who owns it from then on). It
  // scales the picture to cover its whole area.
  virtual QWidget* preview() = 0;
  // Opens the camera; `started` or `errorOccurred` follows. Nothing while running.
  virtual void start() = 0;
  // Closes the camera; completes once it is closed. No batch is reported after that.
  virtual QCoro::Task<void> stop() = 0;
  virtual bool isRunning() const = 0;

  // The backend from the factory in force (the camera scanner unless replaced).
  static ScannerBackend* create(QObject* parent);
  // Replaces the factory; an empty one restores the camera scanner.
  static void setFactory(Factory factory);

 signals:
  void started();
  // The texts of the codes found in one frame, in the order found.
  void codesDetected(const QStringList& codes);
  // `message` is the error's own description (may be empty).
  void errorOccurred(tavoro::ScannerErrorCode code, const QString& message);
};

}  // namespace tavoro
