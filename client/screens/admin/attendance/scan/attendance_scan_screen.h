#pragma once
// The camera check-in page ("/pos/attendance/scan"): the camera with its viewfinder and, under
// it while scanning, the code typed by hand. A read or typed code goes through the two check-in
// steps of its own `MemberCheckInController`: the plan sheet, the check-in, the result sheet.
// "Done" closes the page (true after a check-in, else false); "Scan again" or a dismissed sheet
// returns to scanning with the camera started again and the typed code kept.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/attendance/member_check_in_controller.h"
#include "screens/admin/attendance/scan/scan_camera_area.h"
#include "screens/admin/attendance/scan/scanner_backend.h"

namespace tavoro {

class FormInput;
class PrimaryButton;

class AttendanceScanScreen : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kPermissionText =
      QStringLiteral("Camera permission is required to scan member QR codes.");
  static constexpr int kCameraSide = 420;
  static constexpr int kCameraMargin = 24;

  explicit AttendanceScanScreen(QWidget* parent = nullptr);

  MemberCheckInController* controller() const { return _controller; }
  ScannerBackend* scanner() const { return _scanner; }
  ScanCameraArea* cameraArea() const { return _camera; }
  FormInput* codeField() const { return _code; }
  PrimaryButton* continueButton() const { return _continue; }
  QWidget* manualEntry() const { return _manual; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _onCodes(const QStringList& codes);
  void _onScannerStarted();
  void _onScannerError(ScannerErrorCode code, const QString& message);
  void _startScanner();
  void _returnToScanning();
  void _render();
  void _followLayout();
  void _placeCamera();
  QCoro::Task<void> _stopScanner();
  QCoro::Task<void> _resolve(QString code);
  QCoro::Task<void> _planStep();
  QCoro::Task<void> _resultStep();
  QCoro::Task<void> _allowCamera();

  MemberCheckInController* _controller = nullptr;
  QPointer<ScannerBackend> _scanner;
  QWidget* _cameraHost = nullptr;
  ScanCameraArea* _camera = nullptr;
  QWidget* _manual = nullptr;
  FormInput* _code = nullptr;
  PrimaryButton* _continue = nullptr;
  ScanCameraState _cameraState = ScanCameraState::starting;
  std::optional<ScannerErrorCode> _errorCode;
  QString _errorMessage;
  // The camera permission text after a refused request.
  std::optional<QString> _permissionMessage;
  bool _startedOnce = false;
  std::optional<bool> _fullOrMid;
};

}  // namespace tavoro
