#pragma once
// The camera part of the scan page: the scanner's preview with what lies over it — the
// viewfinder while scanning, the veil while a step runs, and the black panels while the camera
// starts or after it failed.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "screens/admin/attendance/scan/scanner_backend.h"

class QLabel;

namespace tavoro {

class OutlineButton;
class PrimaryButton;

enum class ScanCameraState { starting, running, error };

// What the area shows; `veil` only while a step runs, `viewfinder` only while scanning.
struct ScanCameraView {
  ScanCameraState state = ScanCameraState::starting;
  std::optional<ScannerErrorCode> errorCode;
  QString errorText;  // the panel's line
  bool viewfinder = false;
  bool veil = false;
};

// A black panel (rounded like the area) with an icon over a line of text and optional buttons.
class ScanCameraPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ScanCameraPanel(QWidget* parent = nullptr);
  void setCornerRadius(int radius);
  // `crossed` strikes the camera icon through.
  void setContent(bool crossed, const QString& text);
  QLabel* textLabel() const { return _text; }
  QWidget* buttonRow() const { return _buttons; }
  void setButtons(QWidget* row);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  class Icon;
  Icon* _icon = nullptr;
  QLabel* _text = nullptr;
  QWidget* _buttons = nullptr;
  int _radius = 0;
};

class ScanCameraArea : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kStarting = QStringLiteral("Starting camera...");
  static inline const QString kProcessing = QStringLiteral("Checking in...");

  explicit ScanCameraArea(QWidget* parent = nullptr);

  // Takes the scanner's preview into the area (under everything else).
  void setPreview(QWidget* preview);
  void setCornerRadius(int radius);
  int cornerRadius() const { return _radius; }
  void present(const ScanCameraView& view);
  const ScanCameraView& view() const { return _view; }

  // The permission panel's buttons run these.
  void setPermissionActions(std::function<void()> allowCamera, std::function<void()> openSettings);

  QWidget* viewfinder() const { return _viewfinder; }
  QWidget* veil() const { return _veil; }
  ScanCameraPanel* startingPanel() const { return _starting; }
  ScanCameraPanel* errorPanel() const { return _error; }
  PrimaryButton* allowCameraButton() const { return _allow; }
  OutlineButton* openSettingsButton() const { return _settings; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void _place();

  QPointer<QWidget> _preview;
  QWidget* _viewfinder = nullptr;
  QWidget* _veil = nullptr;
  ScanCameraPanel* _starting = nullptr;
  ScanCameraPanel* _error = nullptr;
  QWidget* _permissionButtons = nullptr;
  PrimaryButton* _allow = nullptr;
  OutlineButton* _settings = nullptr;
  std::function<void()> _onAllow;
  std::function<void()> _onSettings;
  ScanCameraView _view;
  int _radius = 0;
};

}  // namespace tavoro
