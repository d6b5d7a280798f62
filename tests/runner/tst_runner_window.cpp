// The runner's main window and start-up helpers, driven through the Win32 subset in-process.
#include <windows.h>

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "engine_host_window.h"
#include "test_registry.h"
#include "utils.h"
#include "winapi_testing.h"

using tavoro::engine::EngineProject;

namespace {

// Runs the main window inside the test process and drives it with Win32 calls, while
// winapi::testing sets up the registry and process arguments and reports what was delivered. That
// state belongs to the whole process, so init() resets the theme value, the DPI scaling switch,
// the frame delay and the message log before each case and data row. Window cases mostly build
// their window with createMainWindow(), send it messages and compare rectangles, focus, attributes
// or engine counters right after. Other cases check the text and command-line helpers alone, or a
// view controller without a window. runRunnerWindowTest() initialises the Win32 layer before the
// cases run.
const wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t kLightTheme[] = L"AppsUseLightTheme";

// Only the app library varies between cases. Its UTF-8 path goes through QString because the
// project takes wide strings.
EngineProject projectFor(const char* appPath) {
  EngineProject project;
  project.assetsPath = L"data\\assets";
  project.icuDataPath = L"data\\icudtl.dat";
  project.appCodePath = QString::fromUtf8(appPath).toStdWString();
  return project;
}

// Returns null when creation fails, so QVERIFY(window) in a case covers both the object and its
// native window.
std::unique_ptr<EngineHostWindow> createMainWindow() {
  auto window = std::make_unique<EngineHostWindow>(projectFor(TAVORO_TEST_APP_PATH));
  if (!window->createWindow(L"Tavoro", LogicalPoint(10, 10), LogicalSize(1280, 720))) return nullptr;
  return window;
}

// Usable only while the window has its view controller; after a close viewController() is null, so
// the close case fetches the view beforehand.
QWidget* viewOf(const EngineHostWindow& window) {
  return window.viewController()->view()->widget();
}

// Right and bottom are edges in screen coordinates, not sizes: a 1280 x 720 window at 10,10 gives
// (10,10)-(1290,730).
RECT windowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

}  // namespace

// QCOMPARE needs an equality for RECT, which has none. It stands outside the unnamed namespace,
// beside the global RECT, so that argument-dependent lookup finds it from within QTest.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Found by QTest in the same way when a comparison fails. The text is allocated by
// QTest::toString(), and QTest frees it after printing.
char* toString(const RECT& r) {
  return QTest::toString(QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}

class RunnerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // QTest calls this before each test function and again before each data row, so a row never
  // starts with the registry value of the one before.
  void init() {
    winapi::testing::setRegistryDword(kPersonalize, kLightTheme, std::nullopt);
    winapi::testing::setNonClientDpiScalingAvailable(true);
    qunsetenv("TAVORO_TEST_FRAME_DELAY_MS");
    // The result is dropped on purpose: emptying the log makes index 0 the first message of the
    // case's own window.
    winapi::testing::takeDeliveredMessages();
  }

  void toUtf8_data() {
    QTest::addColumn<std::wstring>("wide");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << std::wstring() << QByteArray();
    QTest::newRow("ascii") << std::wstring(L"b c") << QByteArray("b c");
    QTest::newRow("non-ascii") << std::wstring(L"caf\u00e9 \u20b1 \U0001F600")
                               << QByteArray("caf\xc3\xa9 \xe2\x82\xb1 \xf0\x9f\x98\x80");
    // The two units are spelled out because, where wchar_t has 32 bits, a literal would hold one
    // code point instead of a pair. D83D and DE00 combine to U+1F600, which is f0 9f 98 80 in
    // UTF-8.
    QTest::newRow("utf-16 pair") << std::wstring{L'x', wchar_t(0xD83D), wchar_t(0xDE00)}
                                 << QByteArray("x\xf0\x9f\x98\x80");
    // One unpaired surrogate empties the whole result; the valid 'a' and 'b' around it are not
    // kept.
    QTest::newRow("unpaired high surrogate") << std::wstring{L'a', wchar_t(0xD800), L'b'} << QByteArray();
    QTest::newRow("unpaired low surrogate") << std::wstring{wchar_t(0xDC80)} << QByteArray();
  }

  void toUtf8() {
    QFETCH(std::wstring, wide);
    QFETCH(QByteArray, utf8);
    // The leading :: is needed because this slot has the same name as the function under test and
    // would hide it.
    QCOMPARE(QByteArray::fromStdString(::toUtf8(wide.c_str())), utf8);
    QCOMPARE(QByteArray::fromStdString(::toUtf8(nullptr)), QByteArray());
  }

  void commandLineArguments_data() {
    QTest::addColumn<QList<QByteArray>>("argv");
    QTest::addColumn<QList<QByteArray>>("expected");
    const auto list = [](std::initializer_list<const char*> items) {
      QList<QByteArray> l;
      for (const char* i : items) l << QByteArray(i);
      return l;
    };
    QTest::newRow("none") << list({"/opt/tavoro/tavoro_mobile"}) << list({});
    QTest::newRow("a and b c") << list({"tavoro_mobile", "a", "b c"}) << list({"a", "b c"});
    QTest::newRow("program with blank") << list({"/opt/my apps/tavoro_mobile", "x"}) << list({"x"});
    // Backslashes before a quote or at the end of an argument are special in Windows command-line
    // quoting; here they, the empty argument and the tab must all come back unchanged.
    QTest::newRow("quotes and backslashes")
        << list({"p", "say \"hi\"", "C:\\dir\\", "\\\\server\\\"share", "", "tab\there"})
        << list({"say \"hi\"", "C:\\dir\\", "\\\\server\\\"share", "", "tab\there"});
    QTest::newRow("non-ascii") << list({"p", "\xc3\xa9t\xc3\xa9"}) << list({"\xc3\xa9t\xc3\xa9"});
    // Invalid text empties its whole argument, even the readable "bad" before the wrong bytes.
    // \xed\xa0\x80 encodes a surrogate and \xc0\xaf is an overlong '/', both forbidden in UTF-8.
    // The empty entries stay, so "z" keeps index 4.
    QTest::newRow("invalid utf-8 in place")
        << list({"p", "ok", "bad\xff\xfe", "\xed\xa0\x80", "\xc0\xaf", "z"})
        << list({"ok", "", "", "", "z"});
  }

  void commandLineArguments() {
    QFETCH(QList<QByteArray>, argv);
    QFETCH(QList<QByteArray>, expected);
    std::vector<std::string> raw;
    for (const auto& a : argv) raw.push_back(a.toStdString());
    // Must precede readCommandLineArguments(). The raw list still begins with the program name,
    // which the expected lists leave out.
    winapi::testing::setProcessArguments(raw);
    QList<QByteArray> got;
    for (const auto& a : readCommandLineArguments()) got << QByteArray::fromStdString(a);
    QCOMPARE(got, expected);
  }

  // 10,10 and 1280 x 720 logical pixels, scaled by the monitor's DPI with products truncated.
  void createsScaledHiddenWindowShownOnFirstFrame() {
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    struct Row {
      qreal scale;
      RECT rect;
    };
    // At 1.25 the origin is 12.5, cut to 12, and the size is 1600 x 900, so the edges lie at 12 +
    // 1600 = 1612 and 12 + 900 = 912.
    const Row rows[] = {{1.0, {10, 10, 1290, 730}}, {1.25, {12, 12, 1612, 912}}, {1.5, {15, 15, 1935, 1095}}};
    const Row* row = nullptr;
    for (const auto& r : rows)
      if (qFuzzyCompare(r.scale, scale)) row = &r;
    if (!row) QSKIP("no expectation for this scale factor");

    // Set before the window is made, because the test app reads the delay in its entry point. At
    // 300 ms, the look after 150 ms falls in the hidden phase.
    qputenv("TAVORO_TEST_FRAME_DELAY_MS", "300");
    auto window = createMainWindow();
    QVERIFY(window);
    const HWND hwnd = window->windowHandle();
    QCOMPARE(windowRect(hwnd), row->rect);
    // HWND is a widget pointer here, so it can be compared with the view's parent and asked for Qt
    // properties directly.
    QCOMPARE(viewOf(*window)->parentWidget(), hwnd);
    QCOMPARE(hwnd->windowTitle(), QStringLiteral("Tavoro"));
    QVERIFY(!hwnd->windowIcon().isNull());

    // Hidden until the app has drawn its first frame. While the app works towards it, the window
    // gets its native window and a drawing surface of its size, and stays hidden.
    QTest::qWait(150);
    QVERIFY(!IsWindowVisible(hwnd));
    QVERIFY(hwnd->testAttribute(Qt::WA_WState_Created));
    QVERIFY(hwnd->backingStore());
    QCOMPARE(hwnd->backingStore()->size(), hwnd->size());
    QTRY_VERIFY(IsWindowVisible(hwnd));
    QVERIFY(window->viewController()->engine()->frameCount() >= 1);
    // Checked a second time because showing the window must neither move nor resize it.
    QCOMPARE(windowRect(hwnd), row->rect);
  }

  void messagesReachTheWindowInWin32Order() {
    auto window = createMainWindow();
    QVERIFY(window);
    const auto messages = winapi::testing::takeDeliveredMessages();
    // Guards the indexing below. Later messages are allowed; only the first four are fixed in
    // order.
    QVERIFY(messages.size() >= 4);
    QCOMPARE(messages[0], UINT(WM_NCCREATE));
    QCOMPARE(messages[1], UINT(WM_CREATE));
    QCOMPARE(messages[2], UINT(WM_SIZE));
    QCOMPARE(messages[3], UINT(WM_MOVE));
    QVERIFY(winapi::testing::nonClientDpiScalingEnabled(window->windowHandle()));

    // Without EnableNonClientDpiScaling (older systems) the window is still made.
    window.reset();
    winapi::testing::setNonClientDpiScalingAvailable(false);
    window = createMainWindow();
    QVERIFY(window);
    QVERIFY(!winapi::testing::nonClientDpiScalingEnabled(window->windowHandle()));
  }

  void titleBarFollowsAppsUseLightTheme_data() {
    QTest::addColumn<int>("value");  // -1: missing, -2: not a DWORD
    QTest::addColumn<int>("dark");   // -1: attribute untouched
    QTest::newRow("dark apps") << 0 << 1;
    QTest::newRow("light apps") << 1 << 0;
    QTest::newRow("missing") << -1 << -1;
    QTest::newRow("not a dword") << -2 << -1;
  }

  void titleBarFollowsAppsUseLightTheme() {
    QFETCH(int, value);
    QFETCH(int, dark);
    // For -1 nothing is done, since init() has already removed the value. For -2 a string "0" is
    // stored under the same name, so only its type can make it be ignored.
    if (value >= 0)
      winapi::testing::setRegistryDword(kPersonalize, kLightTheme, DWORD(value));
    else if (value == -2)
      winapi::testing::setRegistryString(kPersonalize, kLightTheme, L"0");
    auto window = createMainWindow();
    QVERIFY(window);
    const auto attribute = winapi::testing::darkModeAttribute(window->windowHandle());
    if (dark < 0)
      QVERIFY(!attribute.has_value());
    else
      QCOMPARE(attribute, std::optional<bool>(dark == 1));

    // The app mode changes while running: the colourisation message re-applies it.
    winapi::testing::setRegistryDword(kPersonalize, kLightTheme, DWORD(value == 0 ? 1 : 0));
    SendMessageW(window->windowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    QCOMPARE(winapi::testing::darkModeAttribute(window->windowHandle()),
             std::optional<bool>(value != 0));
  }

  void viewFillsClientAreaAndTakesFocus() {
    auto window = createMainWindow();
    QVERIFY(window);
    const HWND hwnd = window->windowHandle();
    QWidget* view = viewOf(*window);
    QCOMPARE(view->geometry(), hwnd->rect());

    // SWP_NOMOVE makes the two zeros meaningless, so only the size changes. The client area then
    // equals the full 900 x 600, meaning that the window rectangle includes no frame.
    SetWindowPos(hwnd, nullptr, 0, 0, 900, 600, SWP_NOMOVE | SWP_NOZORDER);
    QCOMPARE(view->geometry(), hwnd->rect());
    RECT client{};
    GetClientRect(hwnd, &client);
    QCOMPARE(client, (RECT{0, 0, 900, 600}));

    // Moved to a monitor of another DPI: the suggested rectangle is taken as it is.
    RECT suggested{40, 30, 40 + 1600, 30 + 900};
    // Both halves of the first parameter carry the new DPI; 120 is 125 % of the usual 96. The
    // second parameter points to the suggested rectangle, which must stay alive during the call;
    // SendMessageW returns only after handling.
    SendMessageW(hwnd, WM_DPICHANGED, (120 << 16) | 120,
                 reinterpret_cast<LPARAM>(&suggested));
    QCOMPARE(windowRect(hwnd), suggested);
    QCOMPARE(view->geometry(), hwnd->rect());

    // Focus is taken away first, as otherwise the check after activation would hold without the
    // window doing anything.
    view->clearFocus();
    QVERIFY(hwnd->focusWidget() != view);
    SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    QCOMPARE(hwnd->focusWidget(), view);
  }

  void fontChangeReloadsEngineFonts() {
    auto window = createMainWindow();
    QVERIFY(window);
    auto* engine = window->viewController()->engine();
    QCOMPARE(engine->fontReloadCount(), 0);
    SendMessageW(window->windowHandle(), WM_FONTCHANGE, 0, 0);
    QCOMPARE(engine->fontReloadCount(), 1);
    // A font change the toolkit reports arrives as the same message.
    QEvent fontChange(QEvent::ApplicationFontChange);
    QCoreApplication::sendEvent(window->windowHandle(), &fontChange);
    QCOMPARE(engine->fontReloadCount(), 2);
  }

  void engineSeesEveryMessageFirst() {
    auto window = createMainWindow();
    QVERIFY(window);
    const HWND hwnd = window->windowHandle();
    std::vector<UINT> seen;
    // A returned value ends the handling and becomes the message's result, while nullopt passes
    // the message on to the window. The handler is installed after creation, so the creation
    // messages are not in the list.
    window->viewController()->engine()->appHost().setTopLevelMessageHandler(
        [&seen](void*, unsigned message, std::uintptr_t, std::intptr_t) -> std::optional<std::intptr_t> {
          seen.push_back(message);
          if (message == WM_CLOSE) return 0;  // the engine keeps the window open
          if (message == WM_USER + 7) return 42;
          return std::nullopt;
        });
    QCOMPARE(SendMessageW(hwnd, WM_USER + 7, 0, 0), LRESULT(42));
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    QVERIFY(IsWindow(hwnd));
    SendMessageW(hwnd, WM_FONTCHANGE, 0, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 800, 500, SWP_NOMOVE | SWP_NOZORDER);
    // The resize adds WM_SIZE but no WM_MOVE, because the position was kept.
    QCOMPARE(seen, (std::vector<UINT>{WM_USER + 7, WM_CLOSE, WM_FONTCHANGE, WM_SIZE}));
  }

  void pluginsRegisterInTableOrder() {
    auto window = createMainWindow();
    QVERIFY(window);
    // Compared as an ordered list, so adding, dropping or moving a plugin means changing this list
    // as well.
    QCOMPARE(window->viewController()->engine()->pluginRegistry().registeredPlugins(),
             (QStringList{"DesktopDropPlugin", "FileSelectorPlugin", "FirebaseCorePlugin",
                          "TimezonePlugin", "GallerySaverPlugin", "PermissionRequesterPlugin",
                          "BluetoothPrinterPlugin", "PrintingPlugin", "UrlLauncherPlugin"}));
  }

  void closeReleasesEngineFirstAndEndsTheLoop() {
    auto window = createMainWindow();
    QVERIFY(window);
    window->setQuitOnClose(true);
    // Copied before the close, because windowHandle() is null afterwards and IsWindow() still
    // needs the old handle.
    const HWND hwnd = window->windowHandle();
    QPointer<QWidget> view = viewOf(*window);
    bool windowAliveWhenViewWent = false;
    // The signal is sent while the view is being destroyed, so asking about the window at that
    // moment records the order: the view must go while its window still exists.
    connect(view.data(), &QObject::destroyed, this,
            [&] { windowAliveWhenViewWent = IsWindow(hwnd) == TRUE; });
    QCOMPARE(winapi::testing::registeredClassCount(), 1);

    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    QVERIFY(view.isNull());
    QVERIFY(windowAliveWhenViewWent);
    QVERIFY(!window->viewController());
    QVERIFY(!window->windowHandle());
    QVERIFY(!IsWindow(hwnd));

    MSG message{};
    // GetMessageW returns FALSE only for WM_QUIT, which is what ends an ordinary message loop.
    QCOMPARE(GetMessageW(&message, nullptr, 0, 0), FALSE);
    QCOMPARE(message.message, UINT(WM_QUIT));

    // The class goes with the last window object.
    QCOMPARE(winapi::testing::registeredClassCount(), 1);
    window.reset();
    QCOMPARE(winapi::testing::registeredClassCount(), 0);
  }

  void missingOrBrokenAppFailsCreation_data() {
    QTest::addColumn<QByteArray>("appPath");
    QTest::newRow("missing") << QByteArray("/nonexistent/data/app.so");
    QTest::newRow("no entry point") << QByteArray(TAVORO_BROKEN_APP_PATH);
    // The path of this source file: text that cannot be loaded as a library, as opposed to a
    // library that lacks the entry point.
    QTest::newRow("not a library") << QByteArray(__FILE__);
  }

  void missingOrBrokenAppFailsCreation() {
    QFETCH(QByteArray, appPath);
    EngineHostWindow window(projectFor(appPath.constData()));
    QVERIFY(!window.createWindow(L"Tavoro", LogicalPoint(10, 10), LogicalSize(1280, 720)));
    // Both outcomes are accepted: no controller at all, or a controller that has no engine.
    QVERIFY(!window.viewController() || !window.viewController()->engine());
  }

  // A frame finished before anyone asked: the forced redraw still brings one.
  void forcedRedrawAfterFirstFrame() {
    tavoro::engine::EngineViewController controller(640, 480, projectFor(TAVORO_TEST_APP_PATH));
    QVERIFY(controller.engine());
    // The first frame must be over before the callback is set, or that frame itself could call it.
    QTRY_VERIFY(controller.engine()->frameCount() >= 1);
    bool called = false;
    controller.engine()->setNextFrameCallback([&called] { called = true; });
    // Waiting without a call shows that a past frame does not count; the call after forceRedraw()
    // therefore comes from a new one.
    QTest::qWait(50);
    QVERIFY(!called);
    controller.view()->forceRedraw();
    QTRY_VERIFY(called);
  }
};

// Takes the place of the usual test main so that the Win32 layer gets argc and argv before QTest
// runs the cases.
int runRunnerWindowTest(int argc, char** argv) {
  winapi::initialize(argc, argv);
  RunnerWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

TAVORO_TEST_OWN_MAIN(runRunnerWindowTest)
#include "tst_runner_window.moc"
