/*
 * Runs one check-in at a time from the camera or the typed field: both lead to _resolve, which has
 * the controller look the code up and then opens the plan sheet or the result sheet according to
 * the phase it finds. A dismissed sheet goes back through _returnToScanning, and "Done" pops the
 * page. Widgets are not changed step by step; handlers store camera state in fields and _render
 * derives what is shown from those fields and the controller's phase. The coroutines can outlive
 * the page while they wait, so they hold a QPointer to it and check that before using members
 * again.
 */
#include "screens/admin/attendance/scan/attendance_scan_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <exception>

#include "app/config/colors_config.h"
#include "app/helpers/debug.h"
#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "app/layout/app_layout.h"
#include "app/navigator/session_chrome.h"
#include "app/platform/permission_client.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "screens/admin/attendance/scan/scan_result.h"
#include "screens/admin/attendance/scan/scan_sheets.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

const PageRegistration kAttendanceScanPage(QStringLiteral("AttendanceScanScreen"),
                                           [](const PageRoute&, QWidget* parent) -> QWidget* {
                                             return new AttendanceScanScreen(parent);
                                           });

// Gives the stop callback in _resolve a task that finishes at once when the page is gone, since
// both arms of its conditional must be a Task.
QCoro::Task<void> scanNoStop() { co_return; }

// Places the camera area: a centred rounded square on the page background on full-or-mid
// layouts, else the whole host on black.
class ScanCameraHost : public QWidget {
 public:
  ScanCameraHost(ScanCameraArea* area, QWidget* parent) : QWidget(parent), _area(area) {
    // The area is positioned by geometry rather than by a layout, so it must be a child of the
    // host for rect() to be in the right coordinates. The host owns it from here on.
    area->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  void setSquare(bool square) {
    _square = square;
    // The black palette is set in both modes but is painted just when the fill is on, so in square
    // mode the page background shows around the camera.
    setAutoFillBackground(!square);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // A change of mode need not come with a resize, so the area is placed again here.
    place();
  }
  void place() {
    if (!_square) {
      _area->setCornerRadius(0);
      _area->setGeometry(rect());
      return;
    }
    // The square is the largest that fits inside the margins, capped at 420. A host of 800 x 400
    // gives min(420, 752, 352) = 352, placed at (224, 24). A host under 48 px in either direction
    // would give a negative side, which is raised to 0.
    const int side = std::max(0, std::min({AttendanceScanScreen::kCameraSide,
                                           width() - 2 * AttendanceScanScreen::kCameraMargin,
                                           height() - 2 * AttendanceScanScreen::kCameraMargin}));
    _area->setCornerRadius(20);
    _area->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    place();
  }

 private:
  ScanCameraArea* _area;
  bool _square = false;
};

}  // namespace

AttendanceScanScreen::AttendanceScanScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attendance_scan_screen"));
  kit::followPageBackground(this);
  _controller = new MemberCheckInController(this);
  // The controller's changes redraw the page through this signal, so the steps below do not call
  // _render after talking to it.
  connect(_controller, &MemberCheckInController::changed, this, &AttendanceScanScreen::_render);

  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* back = new AppBackButton({}, primary);
  back->setObjectName(QStringLiteral("attendance_scan_back"));
  auto* zelka = new AppZelkaButton(primary);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  auto* titleRow = new QWidget();
  auto* titleLayout = new QHBoxLayout(titleRow);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->addWidget(back);
  titleLayout->addWidget(new AppBarTitle(QStringLiteral("Scan Member QR")), 1);
  auto* bar = new AppBar(titleRow, {zelka}, primary);
  bar->setObjectName(QStringLiteral("attendance_scan_app_bar"));

  _camera = new ScanCameraArea();
  QPointer<AttendanceScanScreen> self(this);
  // The first action needs the page and goes through the QPointer, which is null once the page is
  // destroyed. The second touches nothing of the page, so it captures nothing.
  _camera->setPermissionActions(
      [self] {
        if (self) runDetached(self->_allowCamera(), QStringLiteral("asking for the camera permission"));
      },
      [] { runDetached(PermissionClient::current().openAppSettings(), QStringLiteral("opening the settings")); });
  _cameraHost = new ScanCameraHost(_camera, this);

  _scanner = ScannerBackend::create(this);
  // The area takes the preview as its child, so the picture widget belongs to the widget tree and
  // not to the scanner.
  _camera->setPreview(_scanner->preview());
  // These connections must exist before the first start(), because the scanner can report an error
  // from inside that call.
  connect(_scanner, &ScannerBackend::codesDetected, this, &AttendanceScanScreen::_onCodes);
  connect(_scanner, &ScannerBackend::started, this, &AttendanceScanScreen::_onScannerStarted);
  connect(_scanner, &ScannerBackend::errorOccurred, this, &AttendanceScanScreen::_onScannerError);

  _manual = new QWidget(this);
  _manual->setObjectName(QStringLiteral("attendance_scan_manual"));
  auto* manualColumn = new QVBoxLayout(_manual);
  manualColumn->setContentsMargins(16, 12, 16, 16);
  manualColumn->setSpacing(8);
  QLabel* manualHint = makeLabel(QStringLiteral("Or enter member code manually"),
                                 LabelStyle(12).coloured(ColorsConfig::dynamicTextSecondary()));
  manualHint->setObjectName(QStringLiteral("attendance_scan_manual_hint"));
  manualColumn->addWidget(manualHint);
  kit::onThemeChange(manualHint, [manualHint] { setLabelColor(manualHint, ColorsConfig::dynamicTextSecondary()); });
  auto* entryRow = new QHBoxLayout();
  entryRow->setSpacing(12);
  _code = new FormInput();
  _code->setSemanticsIdentifier(QStringLiteral("attendance_scan_code"));
  _code->setHint(QStringLiteral("Member code"));
  _code->setTextCapitalization(FormTextCapitalization::characters);
  _code->setUnfocusOnTapOutside(true);
  // Enter and the Continue button take the same path. The text is passed as typed, and _resolve
  // ignores a blank one or one sent while a check-in is busy.
  _code->setOnFieldSubmitted([self](const QString& text) {
    if (self) runDetached(self->_resolve(text), QStringLiteral("checking in a typed member code"));
  });
  entryRow->addWidget(_code, 1);
  _continue = new PrimaryButton(QStringLiteral("Continue"), [self] {
    if (self) runDetached(self->_resolve(self->_code->text()), QStringLiteral("checking in a typed member code"));
  });
  _continue->setSemanticsIdentifier(QStringLiteral("attendance_scan_continue"));
  _continue->setButtonWidth(120);
  entryRow->addWidget(_continue, 0, Qt::AlignTop);
  manualColumn->addLayout(entryRow);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(_cameraHost, 1);
  column->addWidget(_manual);
  // _render uses _camera, _manual and _continue without null checks, so the first call has to come
  // after they are built.
  _render();
}

void AttendanceScanScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _followLayout();
  // The camera starts on its own once the page is shown.
  if (!_startedOnce) {
    // Showing the page again after it was hidden does not restart the camera; later starts come
    // from _returnToScanning or _allowCamera.
    _startedOnce = true;
    _startScanner();
  }
}

void AttendanceScanScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followLayout();
}

void AttendanceScanScreen::_followLayout() {
  const bool fullOrMid = AppLayout::isFullOrMid(AppLayout::viewSize(this));
  // At most as wide as the camera square on full-or-mid layouts, centred under it.
  const int side = fullOrMid ? std::max(16, (width() - kCameraSide) / 2) : 16;
  _manual->layout()->setContentsMargins(side, 12, side, 16);
  // The margins above follow every width, while the camera mode is set just when it changes.
  // _fullOrMid starts empty and so equals neither value, which lets the first call through.
  if (_fullOrMid == fullOrMid) return;
  _fullOrMid = fullOrMid;
  // The member is a plain QWidget because the host's class is local to this file; the cast relies
  // on the constructor having stored a ScanCameraHost there.
  static_cast<ScanCameraHost*>(_cameraHost)->setSquare(fullOrMid);
}

void AttendanceScanScreen::_startScanner() {
  if (!_scanner) return;
  // The state is reset and drawn before start(). Done afterwards, it would overwrite an error that
  // start() had already reported through _onScannerError.
  _cameraState = ScanCameraState::starting;
  _errorCode.reset();
  _errorMessage.clear();
  _render();
  // An error may come back before `start` returns (no camera).
  _scanner->start();
}

void AttendanceScanScreen::_onScannerStarted() {
  _cameraState = ScanCameraState::running;
  _errorCode.reset();
  _permissionMessage.reset();
  _render();
}

void AttendanceScanScreen::_onScannerError(ScannerErrorCode code, const QString& message) {
  _cameraState = ScanCameraState::error;
  _errorCode = code;
  _errorMessage = message;
  _render();
}

// Takes the first non-blank code of a batch and drops the rest: from "  ", " A1 " and "B2" it
// resolves "A1". Batches that arrive while a sheet is open or a check-in is busy are ignored, so
// one card held in view does not start a second check-in.
void AttendanceScanScreen::_onCodes(const QStringList& codes) {
  if (_controller->phase() != MemberCheckInPhase::idle || _controller->isBusy()) return;
  for (const QString& code : codes) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) continue;
    runDetached(_resolve(trimmed), QStringLiteral("checking in a scanned member code"));
    return;
  }
}

// Leaves _cameraState as it is, so the area still counts the camera as running and keeps the last
// picture behind the sheets.
QCoro::Task<void> AttendanceScanScreen::_stopScanner() {
  QPointer<ScannerBackend> scanner = _scanner;
  if (scanner) co_await scanner->stop();
}

// The code is taken by value because it must live in the coroutine's frame; a reference to the
// caller's string could dangle once this waits.
QCoro::Task<void> AttendanceScanScreen::_resolve(QString code) {
  QPointer<AttendanceScanScreen> self(this);
  if (code.trimmed().isEmpty() || _controller->isBusy()) co_return;
  // Handed to the controller rather than awaited here, so the controller decides when the camera
  // stops. It checks the page itself because it may be called after a wait.
  const MemberCheckInController::BeforeResolve stopFirst = [self]() -> QCoro::Task<void> {
    return self ? self->_stopScanner() : scanNoStop();
  };
  co_await _controller->resolve(code, stopFirst);
  if (!self) co_return;
  // The outcome is read from the phase, not from a return value. Idle and processing have nothing
  // to show, planSelection opens the plan sheet, and any other phase goes to the result sheet.
  switch (_controller->phase()) {
    case MemberCheckInPhase::idle:
    case MemberCheckInPhase::processing: co_return;
    case MemberCheckInPhase::planSelection: co_await _planStep(); co_return;
    default: co_await _resultStep(); co_return;
  }
}

QCoro::Task<void> AttendanceScanScreen::_planStep() {
  QPointer<AttendanceScanScreen> self(this);
  // An option the check-in step cannot take (no subscription id) leaves the plan to choose: the
  // sheet comes back rather than leaving the page without a way on.
  while (_controller->phase() == MemberCheckInPhase::planSelection) {
    if (!_controller->resolveResult()) {
      _returnToScanning();
      co_return;
    }
    // Copied because the sheet stays open across a wait, during which the controller may replace
    // or clear its own result.
    const MemberCheckInResolveResult resolveResult = *_controller->resolveResult();
    std::optional<MemberCheckInOption> chosen = co_await showScanPlanSelection(this, resolveResult);
    if (!self) co_return;
    if (!chosen) {
      _returnToScanning();
      co_return;
    }
    const MemberCheckInOption option = *chosen;
    co_await _controller->checkIn(option);
    if (!self) co_return;
  }
  // Idle here means the check-in was reset and there is no outcome to show.
  if (_controller->phase() != MemberCheckInPhase::idle) co_await _resultStep();
}

QCoro::Task<void> AttendanceScanScreen::_resultStep() {
  QPointer<AttendanceScanScreen> self(this);
  const ScanResult result = buildScanResult(ScanOutcome::of(*_controller));
  std::optional<ScanResultAction> action = co_await showScanResult(this, result);
  if (!self) co_return;
  // A dismissed sheet gives an empty optional, which compares unequal to done, so it falls through
  // to scanning just as the other action does.
  if (action == ScanResultAction::done) {
    const bool checkedIn = _controller->phase() == MemberCheckInPhase::success;
    if (AppNavigation* navigation = AppNavigation::instance()) navigation->pop(QVariant(checkedIn));
    co_return;
  }
  _returnToScanning();
}

void AttendanceScanScreen::_returnToScanning() {
  _permissionMessage.reset();
  // The reset comes before the camera starts because _onCodes drops codes until the phase is idle
  // again.
  _controller->reset();
  _startScanner();
}

QCoro::Task<void> AttendanceScanScreen::_allowCamera() {
  QPointer<AttendanceScanScreen> self(this);
  PermissionClient& permissions = PermissionClient::current();
  bool allowed = false;
  try {
    const QString camera = PermissionClient::kCamera;
    // The current status is asked first, so a permission granted meanwhile in the system settings
    // starts the camera without another prompt.
    const QString status = co_await permissions.checkPermissionStatus(camera);
    allowed = PermissionClient::isAllowed(status);
    if (!allowed) {
      const QStringList wanted{camera};
      const QMap<QString, QString> statuses = co_await permissions.requestPermissions(wanted);
      allowed = PermissionClient::isAllowed(statuses.value(camera));
    }
  } catch (const std::exception& error) {
    // A failed request counts as refused; the panel keeps saying why the camera is off.
    Debug::dLog(QStringLiteral("Camera permission request failed: %1").arg(QString::fromUtf8(error.what())));
    allowed = false;
  }
  // One check is enough after both waits, since the lines above use locals and the permission
  // client but no member of the page.
  if (!self) co_return;
  if (allowed) {
    _startScanner();
    co_return;
  }
  _permissionMessage = kPermissionText;
  _render();
}

// Rebuilds the whole view from the current state, so it can be called at any time and in any order
// with the signals.
void AttendanceScanScreen::_render() {
  const MemberCheckInPhase phase = _controller->phase();
  const bool busy = _controller->isBusy();
  const bool scanning = phase == MemberCheckInPhase::idle;
  ScanCameraView view;
  view.state = _cameraState;
  view.errorCode = _errorCode;
  if (_cameraState == ScanCameraState::error) {
    if (_errorCode == ScannerErrorCode::permissionDenied) {
      view.errorText = _permissionMessage.value_or(kPermissionText);
    } else {
      // The scanner's own message wins; the standard text for the error code stands in when that
      // message is empty.
      view.errorText = _errorMessage.isEmpty() && _errorCode ? scannerErrorStandardText(*_errorCode) : _errorMessage;
    }
  }
  view.viewfinder = scanning;
  view.veil = phase == MemberCheckInPhase::processing;
  _camera->present(view);
  _manual->setVisible(scanning);
  _continue->setLoading(busy);
  _continue->setEnabled(!busy);
}

}  // namespace tavoro
