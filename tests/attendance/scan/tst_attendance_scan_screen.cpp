// The camera check-in page against the fake server, with a camera the test drives (batches,
// errors, a stop held until released) and scripted permissions: the code taken from a batch
// after the camera stopped, batches ignored while a step runs or a sheet is open, the plan and
// result sheets, what "Done" hands back, the permission panel, the page without a camera; the
// result sheet's content as a table; the camera scanner reading generated QR frames off the UI
// thread; and screenshots.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QVideoFrame>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <memory>

#include <qcoro/qcorosignal.h>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "app/platform/permission_client.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "screens/admin/attendance/attendance_api.h"
#include "screens/admin/attendance/scan/attendance_scan_screen.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/attendance/scan/qt_camera_scanner_backend.h"
#include "screens/admin/attendance/scan/scan_result.h"
#include "screens/admin/attendance/scan/scan_sheets.h"
#include "support/api_test_env.h"
#include "support/auth_test_env.h"
#include "support/fake_rest_server.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/overlay_route.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kScanResolvePath = "/admin/member-attendance/resolve-check-in";
const QByteArray kScanCheckInPath = "/admin/member-attendance/check-in";
const QSize kScanDesktop{1366, 768};
const QSize kScanPhone{390, 844};

// A camera the test drives: batches and errors on demand, start and stop counted, and a stop
// that can be held until released.
class ScanFakeCamera : public ScannerBackend {
  Q_OBJECT
 public:
  using ScannerBackend::ScannerBackend;

  int starts = 0;
  int stops = 0;
  bool running = false;
  bool holdStop = false;
  bool stopping = false;
  // Errors the next starts report, first one first; a start without one succeeds.
  QList<std::pair<ScannerErrorCode, QString>> startErrors;

  QWidget* preview() override {
    if (!_preview) _preview = new ScanFakePicture();
    return _preview;
  }
  void start() override {
    ++starts;
    if (!startErrors.isEmpty()) {
      const auto [code, message] = startErrors.takeFirst();
      emit errorOccurred(code, message);
      return;
    }
    running = true;
    emit started();
  }
  QCoro::Task<void> stop() override {
    QPointer<ScanFakeCamera> self(this);
    ++stops;
    running = false;
    if (holdStop) {
      stopping = true;
      co_await qCoro(this, &ScanFakeCamera::released);
      if (!self) co_return;
      stopping = false;
    }
  }
  bool isRunning() const override { return running; }

  void release() {
    holdStop = false;
    emit released();
  }
  void read(const QStringList& codes) { emit codesDetected(codes); }

 signals:
  void released();

 private:
  // A grey picture standing in for the camera's.
  class ScanFakePicture : public QWidget {
   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      QLinearGradient gradient(0, 0, width(), height());
      gradient.setColorAt(0, QColor(0x55, 0x5B, 0x66));
      gradient.setColorAt(1, QColor(0x2A, 0x2E, 0x35));
      painter.fillRect(rect(), gradient);
    }
  };
  QPointer<QWidget> _preview;
};

// Permission answers in order; "denied" once they run out.
class ScanFakePermissions : public PermissionClient {
 public:
  QStringList statusAnswers;
  QStringList requestAnswers;
  int checks = 0;
  int requests = 0;
  int settingsOpened = 0;

  QCoro::Task<QString> checkPermissionStatus(QString) override {
    co_return statusAnswers.value(checks++, QStringLiteral("denied"));
  }
  QCoro::Task<QMap<QString, QString>> requestPermissions(QStringList permissions) override {
    QMap<QString, QString> answers;
    const QString status = requestAnswers.value(requests++, QStringLiteral("denied"));
    for (const QString& permission : permissions) answers.insert(permission, status);
    co_return answers;
  }
  QCoro::Task<bool> openAppSettings() override {
    ++settingsOpened;
    co_return false;
  }
};

// The page stack the page closes through: each pop's result is kept.
class ScanNavigation : public AppNavigation {
 public:
  QList<QVariant> pops;
  ScanNavigation() { AppNavigation::install(this); }
  ~ScanNavigation() override { AppNavigation::install(nullptr); }
  QString currentPath() const override { return QStringLiteral("/pos/attendance/scan"); }
  void go(const QString&, const QVariant& = {}) override {}
  void push(const QString&, const QVariant& = {}) override {}
  bool canPop() const override { return true; }
  void pop(const QVariant& result = {}) override { pops << result; }
};

Json scanResolveReply(const Json& subscriptions) {
  return Json{{"data", Json{{"customer", Json{{"id", 1}, {"name", "Ana Maria Cruz"}, {"code", "M-1001"}}},
                            {"subscriptions", subscriptions}}}};
}

const Json kScanGoldOption{{"id", 21},
                           {"plan", Json{{"id", "p1"}, {"name", "Gold Monthly"}}},
                           {"expires_at", "2025-02-01T00:00:00Z"},
                           {"sessions_limit", 10},
                           {"sessions_used", 4},
                           {"sessions_remaining", 6}};
const Json kScanYogaOption{{"id", 22},
                           {"plan", Json{{"id", "p2"}, {"name", "Unlimited Yoga"}}},
                           {"sessions_limit", nullptr},
                           {"sessions_used", 3}};

const Json kScanCheckedInReply{
    {"message", "Checked in"},
    {"data", Json{{"attendance", Json{{"id", 90}, {"member_code", "M-1001"}, {"attended_at", "2025-01-05T02:00:00Z"}}},
                  {"customer", Json{{"id", 1}, {"name", "Ana Maria Cruz"}, {"code", "M-1001"}}},
                  {"subscription", Json{{"id", 22},
                                        {"plan", Json{{"id", "p2"}, {"name", "Unlimited Yoga"}}},
                                        {"expires_at", "2025-03-01T00:00:00Z"}}},
                  {"sessions_used", 3}}}};

// An admin with store 5, the fake camera from the factory, scripted permissions and the page in
// a shown window.
struct ScanEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  ScanFakePermissions permissions;
  ScanNavigation navigation;
  QPointer<ScanFakeCamera> camera;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  AttendanceScanScreen* page = nullptr;
  // Errors the page's camera reports on its first starts.
  QList<std::pair<ScannerErrorCode, QString>> startErrors;
  bool realCamera = false;

  ScanEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*auth, 5);
    PermissionClient::setCurrent(&permissions);
    ScannerBackend::setFactory([this](QObject* parent) -> ScannerBackend* {
      if (realCamera) return new QtCameraScannerBackend(parent);
      auto* fake = new ScanFakeCamera(parent);
      fake->startErrors = startErrors;
      camera = fake;
      return fake;
    });
  }
  ~ScanEnv() {
    window.reset();
    ScannerBackend::setFactory({});
    PermissionClient::setCurrent(nullptr);
  }

  AttendanceScanScreen* open(QSize size = kScanDesktop) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
    page = new AttendanceScanScreen(window.get());
    layout->addWidget(page);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("scan window not exposed");
    return page;
  }

  int resolves() const { return server.hits("POST", kScanResolvePath); }
  int checkIns() const { return server.hits("POST", kScanCheckInPath); }
  MemberCheckInPhase phase() const { return page->controller()->phase(); }

  // The shown sheet body of `name` ("scan_plan_sheet", "scan_result_sheet"), or null.
  QWidget* sheet(const char* name) const {
    for (QWidget* found : window->findChildren<QWidget*>(QString::fromLatin1(name))) {
      OverlayRoute* route = OverlayRoute::of(found);
      if (found->isVisible() && route && !route->isClosing()) return found;
    }
    return nullptr;
  }
  QWidget* waitSheet(const char* name) const {
    QWidget* found = nullptr;
    QTest::qWaitFor([&] { return (found = sheet(name)) != nullptr; });
    return found;
  }
  // The kit button labelled `label` in the overlay of `inside`.
  static AppButtonBase* button(QWidget* inside, const QString& label) {
    OverlayRoute* route = OverlayRoute::of(inside);
    QWidget* root = route ? static_cast<QWidget*>(route) : inside;
    for (AppButtonBase* candidate : root->findChildren<AppButtonBase*>())
      if (candidate->label() == label && candidate->isVisible()) return candidate;
    return nullptr;
  }
  static QStringList labelTexts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
      if (label->isVisibleTo(root)) texts << label->text();
    return texts;
  }
};

bool scanClick(QAbstractButton* button) {
  if (!button) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

// ---- frames for the camera scanner ----

// A 1280 × 720 picture with the code's QR in the middle on white.
QImage scanQrPicture(const QString& text) {
  const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(1).encode(
      text.toStdString(), 0, 0);
  QImage picture(1280, 720, QImage::Format_Grayscale8);
  picture.fill(Qt::white);
  const int module = 8;
  const int left = (picture.width() - bits.width() * module) / 2;
  const int top = (picture.height() - bits.height() * module) / 2;
  QPainter painter(&picture);
  for (int y = 0; y < bits.height(); ++y)
    for (int x = 0; x < bits.width(); ++x)
      if (bits.get(x, y)) painter.fillRect(left + x * module, top + y * module, module, module, Qt::black);
  return picture;
}

// The picture as a camera frame of `format` (luminance from the picture, neutral colour).
QVideoFrame scanQrFrame(const QImage& picture, QVideoFrameFormat::PixelFormat format) {
  QVideoFrame frame(QVideoFrameFormat(picture.size(), format));
  if (!frame.map(QVideoFrame::WriteOnly)) return {};
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  const QImage rgb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* lum = grey.constScanLine(y);
    uchar* row = frame.bits(0) + y * frame.bytesPerLine(0);
    switch (format) {
      case QVideoFrameFormat::Format_NV12: std::memcpy(row, lum, std::size_t(picture.width())); break;
      case QVideoFrameFormat::Format_YUYV:
        for (int x = 0; x < picture.width(); ++x) {
          row[2 * x] = lum[x];
          row[2 * x + 1] = 128;
        }
        break;
      default: std::memcpy(row, rgb.constScanLine(y), std::size_t(picture.width()) * 4); break;  // BGRA in memory
    }
  }
  if (format == QVideoFrameFormat::Format_NV12) {
    for (int y = 0; y < picture.height() / 2; ++y)
      std::memset(frame.bits(1) + y * frame.bytesPerLine(1), 128, std::size_t(frame.bytesPerLine(1)));
  }
  frame.unmap();
  return frame;
}

}  // namespace

class TstAttendanceScanScreen : public QObject {
  Q_OBJECT

 private slots:
  // ["", " M-1001 "] resolves M-1001, and only once the camera has stopped; batches while the
  // stop runs and while the result sheet is open send nothing; "Scan again" starts the camera
  // and the same code is read again.
  void batchResolvesAfterTheCameraStopped() {
    ScanEnv env;
    env.server.on("POST", kScanResolvePath).reply(404, Json{{"message", ""}});
    env.open();
    QVERIFY(env.camera);
    QCOMPARE(env.camera->starts, 1);
    env.camera->holdStop = true;
    env.camera->read({QString(), QStringLiteral(" M-1001 ")});
    QTRY_VERIFY(env.camera->stopping);
    env.camera->read({QStringLiteral("M-2002")});
    QTest::qWait(100);
    QCOMPARE(env.resolves(), 0);
    QCOMPARE(env.camera->stops, 1);
    env.camera->release();
    QTRY_COMPARE(env.resolves(), 1);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()),
             QByteArray(R"({"member_code":"M-1001","store_id":"5"})"));

    QWidget* result = env.waitSheet("scan_result_sheet");
    QVERIFY(result);
    QVERIFY(ScanEnv::labelTexts(result).contains(QStringLiteral("Member not found for this code.")));
    env.camera->read({QStringLiteral("M-1001")});
    QTest::qWait(100);
    QCOMPARE(env.resolves(), 1);

    QVERIFY(scanClick(ScanEnv::button(result, QStringLiteral("Scan again"))));
    QTRY_COMPARE(env.camera->starts, 2);
    QTRY_COMPARE(env.phase(), MemberCheckInPhase::idle);
    QVERIFY(env.page->manualEntry()->isVisible());
    env.camera->read({QStringLiteral("M-1001")});
    QTRY_COMPARE(env.resolves(), 2);
  }

  // One selectable option still shows the plan sheet, titled "Plan"; dismissing it checks no one
  // in and scans again.
  void onePlanStillAsksAndDismissingScansAgain() {
    ScanEnv env;
    env.server.on("POST", kScanResolvePath).reply(200, scanResolveReply(Json::array({kScanGoldOption})));
    env.open(kScanPhone);
    env.camera->read({QStringLiteral("M-1001")});
    QWidget* plans = env.waitSheet("scan_plan_sheet");
    QVERIFY(plans);
    auto* card = plans->findChild<SectionCard*>(QStringLiteral("scan_plan_card"));
    QVERIFY(card);
    QCOMPARE(card->titleLabel()->text(), QStringLiteral("Plan"));
    const QStringList texts = ScanEnv::labelTexts(plans);
    for (const char* text : {"Ana Maria Cruz", "M-1001", "Select plan for today's visit", "Gold Monthly",
                             "4 / 10 sessions used · 6 left"})
      QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QCOMPARE(plans->findChild<ScanInitialsCircle*>()->initials(), QStringLiteral("AC"));
    QVERIFY(!env.camera->running);

    OverlayRoute::of(plans)->dismiss();
    QTRY_COMPARE(env.phase(), MemberCheckInPhase::idle);
    QTRY_COMPARE(env.camera->starts, 2);
    QTest::qWait(50);
    QCOMPARE(env.checkIns(), 0);
  }

  // The second of two plans checked in: the body the server got, the result sheet of an
  // unlimited plan with a used count, and "Done" handing back true.
  void checkInBodyAndDoneAfterSuccess() {
    ScanEnv env;
    env.server.on("POST", kScanResolvePath)
        .reply(200, scanResolveReply(Json::array({kScanGoldOption, kScanYogaOption})));
    env.server.on("POST", kScanCheckInPath).reply(201, kScanCheckedInReply);
    env.open();
    env.camera->read({QStringLiteral("M-1001")});
    QWidget* plans = env.waitSheet("scan_plan_sheet");
    QVERIFY(plans);
    QCOMPARE(plans->findChild<SectionCard*>(QStringLiteral("scan_plan_card"))->titleLabel()->text(),
             QStringLiteral("Plans"));
    QVERIFY(scanClick(plans->findChild<QAbstractButton*>(QStringLiteral("scan_plan:1"))));
    QTRY_COMPARE(env.checkIns(), 1);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json().dump()),
             QByteArray(R"({"member_code":"M-1001","store_id":"5","member_subscription_id":"22"})"));

    QWidget* result = env.waitSheet("scan_result_sheet");
    QVERIFY(result);
    QVERIFY(ScanEnv::labelTexts(result).contains(QStringLiteral("Checked in")));
    auto detail = [result](const char* label) {
      auto* row = result->findChild<QWidget*>(QStringLiteral("scan_result_detail:") + QString::fromLatin1(label));
      return row ? ScanEnv::labelTexts(row).value(1) : QString();
    };
    QCOMPARE(detail("Sessions"), QStringLiteral("Unlimited"));
    QCOMPARE(detail("Plan"), QStringLiteral("Unlimited Yoga"));
    QVERIFY(!detail("Time").isEmpty());
    QVERIFY(!result->findChild<QWidget*>(QStringLiteral("scan_result_detail:Remaining")));
    QVERIFY(!ScanEnv::button(result, QStringLiteral("Scan again")));
    QVERIFY(scanClick(ScanEnv::button(result, QStringLiteral("Done"))));
    QTRY_COMPARE(env.navigation.pops.size(), 1);
    QCOMPARE(env.navigation.pops.first(), QVariant(true));
  }

  // "Done" after "Member not found" hands back false.
  void doneAfterNotFoundIsFalse() {
    ScanEnv env;
    env.server.on("POST", kScanResolvePath).reply(404, Json{{"message", "No member has this code"}});
    env.open(kScanPhone);
    env.camera->read({QStringLiteral("X-1")});
    QWidget* result = env.waitSheet("scan_result_sheet");
    QVERIFY(result);
    const QStringList texts = ScanEnv::labelTexts(result);
    QVERIFY(texts.contains(QStringLiteral("No member has this code")));
    QVERIFY(texts.contains(QStringLiteral("X-1")));
    QVERIFY(scanClick(ScanEnv::button(result, QStringLiteral("Done"))));
    QTRY_COMPARE(env.navigation.pops.size(), 1);
    QCOMPARE(env.navigation.pops.first(), QVariant(false));
  }

  // An offered plan without a subscription id cannot be checked in: the plan sheet comes back
  // and nothing is sent (the page is never left without a sheet or the scanner).
  void planWithoutIdKeepsThePlanSheet() {
    ScanEnv env;
    Json noId = kScanGoldOption;
    noId.erase("id");
    env.server.on("POST", kScanResolvePath).reply(200, scanResolveReply(Json::array({noId})));
    env.open();
    env.camera->read({QStringLiteral("M-1001")});
    QWidget* plans = env.waitSheet("scan_plan_sheet");
    QVERIFY(plans);
    QPointer<QWidget> first(plans);
    QVERIFY(scanClick(plans->findChild<QAbstractButton*>(QStringLiteral("scan_plan:0"))));
    QTRY_VERIFY(!first);
    QWidget* again = env.waitSheet("scan_plan_sheet");
    QVERIFY(again);
    QCOMPARE(env.phase(), MemberCheckInPhase::planSelection);
    QCOMPARE(env.checkIns(), 0);
  }

  // A refused permission: the text with "Allow camera" and "Open settings"; refused again the
  // text stays; granted, the camera starts and the panel goes.
  void refusedPermissionThenGranted() {
    ScanEnv env;
    env.startErrors = {{ScannerErrorCode::permissionDenied, QString()}};
    env.permissions.statusAnswers = {QStringLiteral("denied"), QStringLiteral("granted")};
    env.permissions.requestAnswers = {QStringLiteral("denied")};
    env.open();
    ScanCameraArea* camera = env.page->cameraArea();
    QTRY_VERIFY(camera->errorPanel()->isVisible());
    QCOMPARE(camera->errorPanel()->textLabel()->text(), AttendanceScanScreen::kPermissionText);
    QVERIFY(camera->allowCameraButton()->isVisible());
    QVERIFY(camera->openSettingsButton()->isVisible());

    QVERIFY(scanClick(camera->openSettingsButton()));
    QTRY_COMPARE(env.permissions.settingsOpened, 1);
    QVERIFY(scanClick(camera->allowCameraButton()));
    QTRY_COMPARE(env.permissions.requests, 1);
    QCOMPARE(env.permissions.checks, 1);
    QCOMPARE(env.camera->starts, 1);
    QVERIFY(camera->errorPanel()->isVisible());
    QCOMPARE(camera->errorPanel()->textLabel()->text(), AttendanceScanScreen::kPermissionText);

    QVERIFY(scanClick(camera->allowCameraButton()));
    QTRY_COMPARE(env.camera->starts, 2);
    QCOMPARE(env.permissions.requests, 1);
    QTRY_VERIFY(!camera->errorPanel()->isVisible());
    QVERIFY(camera->viewfinder()->isVisible());
  }

  // The real camera scanner without a camera: the plain error panel (no buttons), and a typed
  // code checks in; the typed code is still there after "Scan again".
  void noCameraTypedEntryWorks() {
    if (!QMediaDevices::videoInputs().isEmpty()) QSKIP("this machine has a camera");
    ScanEnv env;
    env.realCamera = true;
    env.server.on("POST", kScanResolvePath).reply(404, Json{{"message", ""}});
    env.open(kScanPhone);
    ScanCameraArea* camera = env.page->cameraArea();
    QTRY_VERIFY(camera->errorPanel()->isVisible());
    QCOMPARE(camera->errorPanel()->textLabel()->text(), QtCameraScannerBackend::kNoCamera);
    QVERIFY(!camera->allowCameraButton()->isVisible());

    QLineEdit* field = env.page->codeField()->lineEdit();
    QCOMPARE(env.page->codeField()->objectName(), QStringLiteral("attendance_scan_code"));
    QTest::keyClicks(field, QStringLiteral(" m-77 "));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(env.resolves(), 1);
    QCOMPARE(env.server.lastRequest().json()["member_code"], Json("m-77"));
    QWidget* result = env.waitSheet("scan_result_sheet");
    QVERIFY(result);
    QVERIFY(scanClick(ScanEnv::button(result, QStringLiteral("Scan again"))));
    QTRY_COMPARE(env.phase(), MemberCheckInPhase::idle);
    QTRY_VERIFY(env.page->manualEntry()->isVisible());
    QCOMPARE(env.page->codeField()->text(), QStringLiteral(" m-77 "));
    QVERIFY(camera->errorPanel()->isVisible());
    QVERIFY(scanClick(env.page->continueButton()));
    QTRY_COMPARE(env.resolves(), 2);
  }

  void scanResultContent_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("memberCode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shownMessage");
    QTest::addColumn<bool>("scanAgain");
    const int notFound = int(MemberCheckInPhase::notFound);
    const int blocked = int(MemberCheckInPhase::blocked);
    const int error = int(MemberCheckInPhase::error);
    QTest::newRow("not found, no message") << notFound << QString() << QString() << "Member not found" << "AB12"
                                           << "Member not found for this code." << true;
    QTest::newRow("blocked, member's code") << blocked << "Expired" << "M-9" << "Check-in not allowed" << "M-9"
                                            << "Expired" << true;
    QTest::newRow("blocked, no member code") << blocked << QString() << QString() << "Check-in not allowed" << "AB12"
                                             << "This member has no active subscription." << true;
    QTest::newRow("error, blank message") << error << "  " << QString() << "Check-in failed" << "AB12"
                                          << "Something went wrong." << true;
    QTest::newRow("no answer to the check-in")
        << int(MemberCheckInPhase::outcomeUnknown) << api_messages::kMayHaveBeenRecorded << QString()
        << "Check-in not confirmed" << "AB12" << api_messages::kMayHaveBeenRecorded << true;
    QTest::newRow("checked in, the answer unreadable")
        << int(MemberCheckInPhase::success) << AttendanceApi::kCheckInUnreadable << "M-9" << "Checked in" << "M-9"
        << AttendanceApi::kCheckInUnreadable << false;
  }
  // The refusals, failures and check-ins without their record: tone aside, title, code and
  // message as the sheet shows them, no details.
  void scanResultContent() {
    QFETCH(int, phase);
    QFETCH(QString, message);
    QFETCH(QString, memberCode);
    ScanOutcome outcome;
    outcome.phase = MemberCheckInPhase(phase);
    if (!message.isNull()) outcome.message = message;
    if (!memberCode.isNull()) outcome.memberCode = memberCode;
    outcome.resolvedCode = QStringLiteral("AB12");
    const ScanResult result = buildScanResult(outcome);
    QTEST(result.title, "title");
    QTEST(result.code.value_or(QString()), "code");
    QTEST(result.message.value_or(QString()), "shownMessage");
    QTEST(result.allowsScanAgain, "scanAgain");
    QVERIFY(result.details.empty());
  }

  // A limited plan: every detail in order; a reply without a subscription leaves Plan and Expires
  // without a value.
  void scanResultSuccessDetails() {
    MemberCheckInResult checkIn = MemberCheckInResult::fromJson(kScanCheckedInReply["data"]);
    checkIn.sessionsLimit = 10;
    checkIn.sessionsUsed = 4;
    checkIn.sessionsRemaining = 6;
    ScanOutcome outcome;
    outcome.phase = MemberCheckInPhase::success;
    outcome.checkIn = checkIn;
    ScanResult result = buildScanResult(outcome);
    QCOMPARE(result.tone, StatusTone::success);
    QCOMPARE(result.name.value_or(QString()), QStringLiteral("Ana Maria Cruz"));
    QVERIFY(!result.allowsScanAgain);
    QStringList rows;
    for (const ScanResultDetail& detail : result.details) rows << detail.label + "=" + detail.value.value_or("-");
    QCOMPARE(rows.mid(1), (QStringList{"Plan=Unlimited Yoga", "Expires=" + FormatHelper::dateTimeMedium(checkIn.subscription->expiresAt),
                                       "Sessions=4 / 10", "Remaining=6 this period"}));
    QCOMPARE(result.details.front().label, QStringLiteral("Time"));

    outcome.checkIn->subscription.reset();
    outcome.checkIn->sessionsLimit.reset();
    outcome.checkIn->sessionsUsed.reset();
    outcome.checkIn->sessionsRemaining.reset();
    result = buildScanResult(outcome);
    int withValue = 0;
    for (const ScanResultDetail& detail : result.details) withValue += detail.value ? 1 : 0;
    QCOMPARE(withValue, 1);  // the time alone
  }

  void initials_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("three words") << "ana maria cruz" << "AC";
    QTest::newRow("one word") << "ana" << "A";
    QTest::newRow("spaces between") << "  ana   cruz " << "AC";
    QTest::newRow("blank") << "   " << "";
  }
  void initials() {
    QFETCH(QString, name);
    QTEST(ScanResult::_initials(name), "initials");
  }

  void decodesQrFramesOffTheUiThread_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("NV12") << int(QVideoFrameFormat::Format_NV12);
    QTest::newRow("YUYV") << int(QVideoFrameFormat::Format_YUYV);
    QTest::newRow("BGRA8888") << int(QVideoFrameFormat::Format_BGRA8888);
  }
  // A generated 1280 × 720 QR frame through the sink's entry: the entry returns before the code
  // is read, a frame arriving meanwhile is dropped, and the code comes back as one batch. After a
  // stop nothing is read.
  void decodesQrFramesOffTheUiThread() {
    QFETCH(int, format);
    const QVideoFrame frame = scanQrFrame(scanQrPicture(QStringLiteral("M-1001")),
                                          QVideoFrameFormat::PixelFormat(format));
    QVERIFY(frame.isValid());
    QtCameraScannerBackend scanner;
    QSignalSpy batches(&scanner, &ScannerBackend::codesDetected);
    QVERIFY(scanner.takeFrame(frame));
    QVERIFY(!scanner.takeFrame(frame));
    QCOMPARE(batches.count(), 0);
    QTRY_COMPARE(batches.count(), 1);
    QCOMPARE(batches.first().first().toStringList(), QStringList{QStringLiteral("M-1001")});

    QVERIFY(scanner.takeFrame(frame));
    runDetached(scanner.stop(), QStringLiteral("test"));
    QTest::qWait(300);
    QCOMPARE(batches.count(), 1);
    QVERIFY(!scanner.takeFrame(frame));
  }

  // A theme switch while the page is open recolours the manual entry's hint.
  void themeSwitchRecoloursTheHint() {
    ThemeService theme;
    useScreenshotTheme(theme, false);
    ScanEnv env;
    env.open(kScanPhone);
    auto* hint = env.page->findChild<QLabel*>(QStringLiteral("attendance_scan_manual_hint"));
    QVERIFY(hint);
    const QColor light = hint->palette().color(QPalette::WindowText);
    theme.toggleTheme();
    QTRY_COMPARE(hint->palette().color(QPalette::WindowText), ColorsConfig::dynamicTextSecondary());
    QVERIFY(hint->palette().color(QPalette::WindowText) != light);
  }

  // Scanning without a camera, the plan sheet and the result sheet, both themes and sizes.
  void screenshots() {
    const Screenshots shots{QStringLiteral("attendance-scan")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      ScanEnv env;
      env.startErrors = {{ScannerErrorCode::noCamera, QtCameraScannerBackend::kNoCamera}};
      env.server.on("POST", kScanResolvePath)
          .reply(200, scanResolveReply(Json::array({kScanGoldOption, kScanYogaOption})));
      env.server.on("POST", kScanCheckInPath).reply(201, kScanCheckedInReply);
      env.open(size);
      QTRY_VERIFY(env.page->cameraArea()->errorPanel()->isVisible());
      shots.grab(env.window.get(), QStringLiteral("no-camera"), size, dark);
      env.page->codeField()->setText(QStringLiteral("M-1001"));
      QVERIFY(scanClick(env.page->continueButton()));
      QWidget* plans = env.waitSheet("scan_plan_sheet");
      QVERIFY(plans);
      QTest::qWait(300);
      shots.grab(env.window.get(), QStringLiteral("plans"), size, dark);
      QVERIFY(scanClick(plans->findChild<QAbstractButton*>(QStringLiteral("scan_plan:0"))));
      QVERIFY(env.waitSheet("scan_result_sheet"));
      QTest::qWait(300);
      shots.grab(env.window.get(), QStringLiteral("result"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstAttendanceScanScreen)
#include "tst_attendance_scan_screen.moc"
