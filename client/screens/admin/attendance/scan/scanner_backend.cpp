/*
 * Chooses the scanner backend the page gets, through one replaceable factory shared by the whole
 * process, and supplies the fallback texts for camera errors.
 */
#include "screens/admin/attendance/scan/scanner_backend.h"

#include "screens/admin/attendance/scan/qt_camera_scanner_backend.h"

namespace tavoro {

namespace {

ScannerBackend::Factory& scannerFactory() {
  // Created on first use, so `setFactory` works even during static initialisation; it starts out
  // empty.
  static ScannerBackend::Factory factory;
  return factory;
}

}  // namespace

QString scannerErrorStandardText(ScannerErrorCode code) {
  switch (code) {
    case ScannerErrorCode::permissionDenied: return QStringLiteral("Camera permission was denied.");
    case ScannerErrorCode::noCamera: return QtCameraScannerBackend::kNoCamera;
    // Shares the return below the switch, which also covers values outside the enum.
    case ScannerErrorCode::cameraFailure: break;
  }
  return QtCameraScannerBackend::kCameraFailed;
}

ScannerBackend* ScannerBackend::create(QObject* parent) {
  if (const Factory& factory = scannerFactory()) return factory(parent);
  return new QtCameraScannerBackend(parent);
}

void ScannerBackend::setFactory(Factory factory) { scannerFactory() = std::move(factory); }

}  // namespace tavoro
