// The camera check-in page at 1366 × 768 with 1280 × 720 frames holding a member QR code fed at 30
// frames per second through the camera scanner's frame entry (where the video sink delivers),
// its reads and preview scaling on their workers. First 5 s of frames whose QR code holds a blank
// text, which the page reads and passes over, so it keeps scanning: the UI thread's stalls (a
// 16 ms heartbeat's lateness, the longest single event and the time in the frame entry; target
// none over 16 ms) and each frame's arrival to its batch in the page. Then 30 member codes, each
// going its way through the page (camera stopped, resolve answered "not found", result sheet,
// "Scan again"; frames resume once the sheet has gone): arrival to the code taken by the page.
// Both beside a bare ZXing read of the same frame on the UI thread in the same run (target within
// 1.5x). Neither side is warmed up. Not a test: run by scripts/bench-attendance-scan.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoFrame>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <QEventLoop>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>
#include <vector>

#include "api_test_env.h"
#include "bench_app.h"
#include "fake_rest_server.h"
#include "screens/admin/attendance/scan/attendance_scan_screen.h"
#include "screens/admin/attendance/scan/qt_camera_scanner_backend.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/overlay_route.h"

using namespace tavoro;

namespace {

constexpr int kScanBenchCycles = 30;
constexpr int kScanBenchSteadyMs = 5000;
constexpr int kScanBenchFrameMs = 33;
constexpr int kScanBenchBeatMs = 16;

// Notes the longest event handled at the top of the UI thread's loop while `watching`.
class ScanBenchApp : public QApplication {
 public:
  using QApplication::QApplication;
  QElapsedTimer clock;
  bool watching = false;
  int depth = 0;
  std::vector<double> eventMs;

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth > 0 || !watching) {
      ++depth;
      const bool result = QApplication::notify(receiver, event);
      --depth;
      return result;
    }
    ++depth;
    const qint64 start = clock.nsecsElapsed();
    const bool result = QApplication::notify(receiver, event);
    --depth;
    if (watching) eventMs.push_back((clock.nsecsElapsed() - start) / 1e6);
    return result;
  }
};

// The camera scanner fed by the benchmark instead of a camera.
class ScanBenchScanner : public QtCameraScannerBackend {
 public:
  using QtCameraScannerBackend::QtCameraScannerBackend;
  void start() override { startWithoutCamera(); }
};

QVideoFrame scanBenchFrame(const QString& text) {
  const ZXing::BitMatrix bits =
      ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(1).encode(text.toStdString(), 0, 0);
  QImage picture(1280, 720, QImage::Format_Grayscale8);
  picture.fill(QColor(0xD8, 0xD8, 0xD8));
  const int module = 8;
  const int left = (picture.width() - bits.width() * module) / 2;
  const int top = (picture.height() - bits.height() * module) / 2;
  {
    QPainter painter(&picture);
    painter.fillRect(left - 24, top - 24, bits.width() * module + 48, bits.height() * module + 48, Qt::white);
    for (int y = 0; y < bits.height(); ++y)
      for (int x = 0; x < bits.width(); ++x)
        if (bits.get(x, y)) painter.fillRect(left + x * module, top + y * module, module, module, Qt::black);
  }
  QVideoFrame frame(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_NV12));
  frame.map(QVideoFrame::WriteOnly);
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), picture.constScanLine(y), std::size_t(picture.width()));
  for (int y = 0; y < picture.height() / 2; ++y)
    std::memset(frame.bits(1) + y * frame.bytesPerLine(1), 128, std::size_t(frame.bytesPerLine(1)));
  frame.unmap();
  return frame;
}

// The bare read: map the frame, its luminance plane to ZXing, the texts.
int scanBenchBareRead(const QVideoFrame& source) {
  QVideoFrame frame = source;
  frame.map(QVideoFrame::ReadOnly);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Results results = ZXing::ReadBarcodes(
      {frame.bits(0), frame.width(), frame.height(), ZXing::ImageFormat::Lum, frame.bytesPerLine(0)}, hints);
  frame.unmap();
  return int(results.size());
}

double scanBenchAt(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

double scanBenchMax(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

int scanBenchOver(const std::vector<double>& values, double limit) {
  return int(std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
}

// Runs the event loop itself (QTest's waits sleep 10 ms between turns, which would delay every
// posted event) until `done` or the time is up; false on time-out.
bool scanBenchRunUntil(const std::function<bool()>& done, int timeoutMs) {
  QEventLoop loop;
  QTimer check;
  check.setTimerType(Qt::PreciseTimer);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  check.start(1);
  bool timedOut = false;
  QTimer::singleShot(timeoutMs, Qt::PreciseTimer, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  if (!done()) loop.exec();
  return !timedOut || done();
}

void scanBenchRun(int ms) {
  (void)scanBenchRunUntil([] { return false; }, ms);
}

AppButtonBase* scanBenchButton(QWidget* window, const QString& label) {
  for (AppButtonBase* button : window->findChildren<AppButtonBase*>())
    if (OverlayRoute* route = OverlayRoute::of(button);
        route && !route->isClosing() && button->label() == label && button->isVisible())
      return button;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  ScanBenchApp app(argc, argv);
  QTemporaryDir folder;
  bench::setUpBenchApp(folder);
  test::FakeRestServer server;
  test::useApiBase(server.apiUrl());
  bench::signInBenchAdmin();
  server.on("POST", "/admin/member-attendance/resolve-check-in").reply(404, Json{{"message", ""}});

  ScanBenchScanner* scanner = nullptr;
  ScannerBackend::setFactory([&scanner](QObject* parent) -> ScannerBackend* {
    scanner = new ScanBenchScanner(parent);
    return scanner;
  });
  QWidget* window = bench::benchWindow("attendance scan", QSize(1366, 768));
  auto* page = new AttendanceScanScreen(window);
  window->layout()->addWidget(page);
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) std::fprintf(stderr, "window not exposed\n");
  QTest::qWait(200);

  const QVideoFrame blankFrame = scanBenchFrame(QStringLiteral(" "));
  const QVideoFrame frame = scanBenchFrame(QStringLiteral("M-1001"));
  const QVideoFrame* current = &blankFrame;
  QElapsedTimer& clock = app.clock;
  clock.start();
  const auto scanning = [page] {
    return page->controller()->phase() == MemberCheckInPhase::idle && !page->controller()->isBusy();
  };

  std::vector<double> entryMs;     // time in the frame entry
  std::vector<double> beatLateMs;  // heartbeat lateness while scanning
  std::vector<double> toPageMs;    // frame arrival to the code in the page
  std::vector<double> bareMs;      // bare read of the same frame
  qint64 lastTaken = -1;
  int cycles = 0;
  bool codeSeen = false;

  std::vector<double> steadyToPageMs;
  bool steady = true;
  QObject::connect(scanner, &ScannerBackend::codesDetected, &app, [&](const QStringList&) {
    // Connected after the page: the page has handled the batch when this runs.
    const double ms = (clock.nsecsElapsed() - lastTaken) / 1e6;
    if (lastTaken < 0) return;
    if (steady) {
      steadyToPageMs.push_back(ms);
      return;
    }
    if (page->controller()->isBusy()) toPageMs.push_back(ms);
    codeSeen = true;
  });

  int starts = 0;
  QObject::connect(scanner, &ScannerBackend::started, &app, [&starts] { ++starts; });

  QTimer feed;
  feed.setTimerType(Qt::PreciseTimer);
  feed.setInterval(kScanBenchFrameMs);
  bool feeding = true;
  QObject::connect(&feed, &QTimer::timeout, &app, [&] {
    if (!feeding) return;
    const qint64 start = clock.nsecsElapsed();
    const bool taken = scanner->takeFrame(*current);
    const qint64 end = clock.nsecsElapsed();
    if (scanning()) entryMs.push_back((end - start) / 1e6);
    if (taken) lastTaken = start;
  });

  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.setInterval(kScanBenchBeatMs);
  qint64 lastBeat = -1;
  bool lastBeatScanning = false;
  QObject::connect(&beat, &QTimer::timeout, &app, [&] {
    const qint64 now = clock.nsecsElapsed();
    const bool nowScanning = scanning();
    const bool counted = nowScanning && feeding;
    if (lastBeat >= 0 && lastBeatScanning && counted)
      beatLateMs.push_back(std::max(0.0, (now - lastBeat) / 1e6 - kScanBenchBeatMs));
    lastBeat = now;
    lastBeatScanning = counted;
    app.watching = counted;
  });

  feed.start();
  beat.start();
  // Steady scanning: every frame read, nothing taken.
  scanBenchRun(kScanBenchSteadyMs);
  const std::vector<double> steadyBeats = beatLateMs;
  const std::vector<double> steadyEvents = app.eventMs;
  const std::vector<double> steadyEntries = entryMs;
  std::vector<double> steadyBareMs;
  feeding = false;
  app.watching = false;
  scanBenchRun(100);
  // The bare reads at the same pace as the frames (a core left idle between frames is slower
  // to read than one reading back to back).
  for (int i = 0; i < kScanBenchCycles; ++i) {
    scanBenchRun(kScanBenchFrameMs);
    const qint64 bareStart = clock.nsecsElapsed();
    scanBenchBareRead(blankFrame);
    steadyBareMs.push_back((clock.nsecsElapsed() - bareStart) / 1e6);
  }
  steady = false;
  current = &frame;
  lastTaken = -1;
  feeding = true;
  while (cycles < kScanBenchCycles) {
    codeSeen = false;
    if (!scanBenchRunUntil([&] { return codeSeen; }, 5000)) {
      std::fprintf(stderr, "no code reached the page\n");
      return 1;
    }
    AppButtonBase* again = nullptr;
    if (!scanBenchRunUntil([&] { return (again = scanBenchButton(window, QStringLiteral("Scan again"))) != nullptr; }, 5000)) {
      std::fprintf(stderr, "no result sheet\n");
      return 1;
    }
    // The bare read of the same frame, on the UI thread, while the page is not scanning.
    const qint64 bareStart = clock.nsecsElapsed();
    if (scanBenchBareRead(frame) != 1) {
      std::fprintf(stderr, "the bare read found no code\n");
      return 1;
    }
    bareMs.push_back((clock.nsecsElapsed() - bareStart) / 1e6);
    feeding = false;
    const int startsBefore = starts;
    QTest::mouseClick(again, Qt::LeftButton);
    // The next code may be taken within a frame of the restart: wait for the restart itself.
    if (!scanBenchRunUntil([&] { return starts > startsBefore; }, 5000)) {
      std::fprintf(stderr, "the page did not scan again (cycle %d, phase %d, starts %d)\n", cycles, int(page->controller()->phase()), starts);
      return 1;
    }
    // Frames again once the sheet has gone and the page has settled.
    scanBenchRun(400);
    lastTaken = -1;
    feeding = true;
    ++cycles;
  }
  feed.stop();
  beat.stop();
  app.watching = false;

  std::printf("attendance scan, 1366 x 768, 1280 x 720 NV12 frames at 30 fps\n");
  std::printf("steady scanning, %d ms of frames whose QR holds a blank text (read, passed over):\n", kScanBenchSteadyMs);
  std::printf("  heartbeat lateness: %zu beats, median %.2f ms, p99 %.2f ms, worst %.2f ms, over 16 ms: %d\n",
              steadyBeats.size(), scanBenchAt(steadyBeats, 0.5), scanBenchAt(steadyBeats, 0.99), scanBenchMax(steadyBeats),
              scanBenchOver(steadyBeats, 16));
  std::printf("  single UI events: %zu, p99 %.2f ms, worst %.2f ms, over 16 ms: %d\n", steadyEvents.size(),
              scanBenchAt(steadyEvents, 0.99), scanBenchMax(steadyEvents), scanBenchOver(steadyEvents, 16));
  std::printf("  frame entry: %zu frames, median %.3f ms, worst %.3f ms\n", steadyEntries.size(),
              scanBenchAt(steadyEntries, 0.5), scanBenchMax(steadyEntries));
  const double steadyPage = scanBenchAt(steadyToPageMs, 0.5);
  const double steadyBare = scanBenchAt(steadyBareMs, 0.5);
  std::printf("  frame arrival to its batch in the page: median %.2f ms, worst %.2f ms (%zu)\n", steadyPage,
              scanBenchMax(steadyToPageMs), steadyToPageMs.size());
  std::printf("  bare ZXing read of the same frame: median %.2f ms, worst %.2f ms (%zu); ratio of medians %.2fx\n",
              steadyBare, scanBenchMax(steadyBareMs), steadyBareMs.size(), steadyBare > 0 ? steadyPage / steadyBare : 0.0);
  const double pageMedian = scanBenchAt(toPageMs, 0.5);
  const double bareMedian = scanBenchAt(bareMs, 0.5);
  std::printf("%d member codes, each through the page and its result sheet:\n", cycles);
  std::printf("  UI while scanning: %zu beats, worst lateness %.2f ms; %zu events, worst %.2f ms, over 16 ms: %d\n",
              beatLateMs.size() - steadyBeats.size(),
              scanBenchMax(std::vector<double>(beatLateMs.begin() + long(steadyBeats.size()), beatLateMs.end())),
              app.eventMs.size() - steadyEvents.size(),
              scanBenchMax(std::vector<double>(app.eventMs.begin() + long(steadyEvents.size()), app.eventMs.end())),
              scanBenchOver(std::vector<double>(app.eventMs.begin() + long(steadyEvents.size()), app.eventMs.end()), 16));
  std::printf("  frame arrival to the code taken by the page: median %.2f ms, worst %.2f ms (%zu)\n", pageMedian,
              scanBenchMax(toPageMs), toPageMs.size());
  std::printf("  bare ZXing read of the same frame: median %.2f ms, worst %.2f ms (%zu); ratio of medians %.2fx "
              "(target within 1.5x)\n",
              bareMedian, scanBenchMax(bareMs), bareMs.size(), bareMedian > 0 ? pageMedian / bareMedian : 0.0);
  ScannerBackend::setFactory({});
  delete window;
  return 0;
}
