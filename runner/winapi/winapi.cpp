// The Win32 subset on Qt. A top-level window made by CreateWindowExW is a HostWidget whose Qt
// events become the messages Windows would send (WM_SIZE, WM_ACTIVATE, WM_CLOSE, ...); other
// window handles are plain widgets (the engine's view). Messages are sent to the window procedure
// in Win32 order; posted messages wait in the thread's queue that GetMessageW drains while it
// pumps the Qt event loop. Coordinates are physical pixels, as for a per-monitor-DPI-aware
// program; a window has no non-client area here, so its window rectangle is its client area.
#include <windows.h>

#include <dwmapi.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winapi_testing.h"

namespace {

// One variable for the whole process. Success does not reset it, so its value has meaning only
// straight after a failed call that sets it.
DWORD g_lastError = 0;

void setLastError(DWORD error) { g_lastError = error; }

// ---- process arguments ---------------------------------------------------------------------

std::vector<std::string>& rawArguments() {
  // A function-local static is built on first use, so code that runs during another file's static
  // initialisation finds it ready.
  static std::vector<std::string> args;
  return args;
}

std::wstring& commandLine() {
  // GetCommandLineW hands out a pointer into this string, so a later assignment can leave that
  // pointer dangling.
  static std::wstring line;
  return line;
}

// UTF-8 bytes to wide text. A byte that is not part of valid UTF-8 becomes the lone surrogate
// U+DC80..U+DCFF, so it survives the round trip and fails a strict conversion back to UTF-8.
std::wstring wideFromBytes(const std::string& bytes) {
  std::wstring out;
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int len = 0;
    char32_t cp = 0;
    // The lead byte fixes the length and gives the top bits. 0xC0 and 0xC1 are left out because
    // they could begin only overlong forms; like stray continuation bytes and values from 0xF5 up,
    // they leave len at 0.
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    }
    // A sequence cut off by the end of the text fails here, before the loop can read past the last
    // byte.
    bool ok = len > 0 && i + len <= n;
    // Each continuation byte adds six bits. "é" is C3 A9: the lead gives 0x03, and (0x03 << 6) |
    // 0x29 is 0xE9.
    for (int k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (ok) {
      // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
      if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
          (cp >= 0xD800 && cp <= 0xDFFF))
        ok = false;
    }
    // Just one byte is consumed and the next is tried as a fresh lead. A text ending in E2 82 thus
    // yields U+DCE2 and U+DC82, and valid text after a bad byte is kept.
    if (!ok) {
      out.push_back(static_cast<wchar_t>(0xDC00 + c));
      ++i;
      continue;
    }
    // A code point above U+FFFF goes into a single element, which relies on the 32-bit wchar_t of
    // Linux.
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

// Quoting and parsing both use this test. If they disagreed on what separates arguments, the round
// trip would break.
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v'; }

// Quotes one argument so that CommandLineToArgvW gives it back unchanged.
std::wstring quoteArgument(const std::wstring& arg) {
  // Backslashes alone need no quoting, since the parser takes them literally unless a quote
  // follows. An empty argument does need quotes, or it would vanish.
  if (!arg.empty() && std::none_of(arg.begin(), arg.end(),
                                   [](wchar_t c) { return isBlank(c) || c == L'"'; }))
    return arg;
  std::wstring out = L"\"";
  // Backslashes are held back until the next character shows whether they must be doubled.
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Before a quote the run is doubled and one more backslash escapes the quote itself. One
    // backslash and a quote thus become three backslashes and a quote, which the parser turns back
    // into the original two characters.
    if (c == L'"')
      out.append(backslashes * 2 + 1, L'\\');
    else
      out.append(backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

void rebuildCommandLine() {
  std::wstring line;
  const auto& args = rawArguments();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::wstring w = wideFromBytes(args[i]);
    if (i == 0) {
      // The program name is read up to the next quote, without escapes.
      const bool needsQuotes = w.empty() || std::any_of(w.begin(), w.end(), isBlank);
      line += needsQuotes ? L"\"" + w + L"\"" : w;
    } else {
      line += L' ';
      line += quoteArgument(w);
    }
  }
  commandLine() = line;
}

// ---- resources and modules -----------------------------------------------------------------

struct IconResource {
  // The address of this struct serves as the HICON, and CreateWindowExW casts it back to reach the
  // icon.
  QIcon icon;
};

// The icon is read by the decoder its file suffix names. A QIcon built from a file name loads
// every image-format plugin to find one, which costs the start-up about 10 ms.
QIcon loadIcon(const QString& path) {
  QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
  // Without this the reader could still probe the content with other decoders when the named one
  // does not fit.
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  // If the named decoder fails, QIcon gets the path and looks for a decoder itself, at the higher
  // cost.
  return image.isNull() ? QIcon(path) : QIcon(QPixmap::fromImage(image));
}

std::map<int, std::string>& iconPaths() {
  static std::map<int, std::string> paths;
  return paths;
}

std::optional<winapi::VersionResource>& versionResource() {
  static std::optional<winapi::VersionResource> version;
  return version;
}

HINSTANCE programInstance() {
  // Only the address matters: it is unique and non-null, and it is compared but not read through.
  // The module handle below works the same way.
  static char marker;
  return reinterpret_cast<HINSTANCE>(&marker);
}

HMODULE user32Module() {
  static char marker;
  return reinterpret_cast<HMODULE>(&marker);
}

bool g_nonClientDpiScalingAvailable = true;

// ---- registry ------------------------------------------------------------------------------

struct RegistryValue {
  // Decides which of the two fields below holds the data; the other is left at zero or empty.
  DWORD type;
  DWORD dword;
  std::wstring text;
};

std::wstring lower(std::wstring s) {
  // Registry paths and value names ignore case on Windows, so keys are stored and looked up in
  // lower case.
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

std::map<std::wstring, RegistryValue>& registry() {
  static std::map<std::wstring, RegistryValue> values;
  return values;
}

std::wstring registryKey(const std::wstring& subKey, const std::wstring& name) {
  // The separator keeps path and name apart; without it "a" with "bc" and "ab" with "c" would
  // share one key.
  return lower(subKey) + L"\x1f" + lower(name);
}

// Names the value that the runner reads for its title bar, so the two spellings must agree apart
// from case.
const wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// What the desktop says about light and dark apps. Without a word from it the value stays unset.
void readDesktopColourScheme() {
  std::optional<DWORD> light;
  bool ok = false;
  // ok is true only when the variable holds a whole number. Then 0 selects dark, any other number
  // light, and GTK_THEME is not consulted.
  const int forced = qEnvironmentVariableIntValue("TAVORO_APPS_USE_LIGHT_THEME", &ok);
  if (ok) {
    light = forced != 0 ? 1 : 0;
  } else {
    const QByteArray gtkTheme = qgetenv("GTK_THEME");
    // "Adwaita:dark" gives 0. A theme without the suffix says nothing about light apps, so it
    // leaves the option empty.
    if (gtkTheme.endsWith(":dark")) light = 0;
  }
  // An empty option skips the call rather than passing it on, as setRegistryDword would erase a
  // value set earlier.
  if (light) winapi::testing::setRegistryDword(kPersonalizeKey, kLightThemeValue, light);
}

// ---- windows -------------------------------------------------------------------------------

struct WindowClass {
  std::wstring name;
  WNDCLASSW wc;
};

std::map<std::wstring, WindowClass>& classes() {
  static std::map<std::wstring, WindowClass> map;
  return map;
}

std::vector<UINT>& deliveredLog() {
  static std::vector<UINT> log;
  return log;
}

// Holds posted messages only. Sent ones, and those made from Qt events, go straight to the window
// procedure through deliver.
std::deque<MSG>& messageQueue() {
  static std::deque<MSG> queue;
  return queue;
}

// A flag instead of a queue entry: two PostQuitMessage calls before the next read give a single
// WM_QUIT with the later exit code.
bool g_quitPending = false;
int g_quitCode = 0;

void wakeEventLoop() {
  // GetMessageW may be asleep inside Qt. Without the wake-up a message posted then would wait
  // until some unrelated event arrived.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

QScreen* screenOf(QWidget* widget) {
  QScreen* s = widget ? widget->screen() : nullptr;
  return s ? s : QGuiApplication::primaryScreen();
}

qreal ratioOf(QScreen* screen) { return screen ? screen->devicePixelRatio() : 1.0; }

QRect nativeGeometry(QScreen* screen) {
  // The screen must not be null here, unlike in ratioOf. Qt reports logical units, so a width of
  // 1920 at ratio 1.5 gives 2880 physical pixels.
  const QRect g = screen->geometry();
  const qreal r = ratioOf(screen);
  return QRect(qRound(g.x() * r), qRound(g.y() * r), qRound(g.width() * r), qRound(g.height() * r));
}

class HostWidget;

// Every window handle the layer has seen, so a handle of a deleted window is never used.
QHash<QWidget*, QPointer<QWidget>>& knownWindows() {
  // The key is the bare address, used for lookup without reading through it. The QPointer beside
  // it turns null by itself when Qt deletes the widget.
  static QHash<QWidget*, QPointer<QWidget>> map;
  return map;
}

QWidget* liveWidget(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = knownWindows().find(hwnd);
  // An unknown handle and a deleted widget both come out as null, so callers need one test for the
  // two cases.
  if (it == knownWindows().end()) return nullptr;
  return it.value().data();
}

// insert replaces an existing entry. When a new widget gets the address of a deleted one, the
// stale null pointer is overwritten.
void introduce(QWidget* widget) { knownWindows().insert(widget, QPointer<QWidget>(widget)); }

class HostWidget : public QWidget {
 public:
  // Name and procedure are copied from the class, so the window does not depend on the class entry
  // afterwards.
  HostWidget(const WindowClass& cls) : _className(cls.name), _proc(cls.wc.lpfnWndProc) {
    // Closing must not delete the widget behind the layer's back; its lifetime ends through
    // DestroyWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
  }

  WNDPROC proc() const { return _proc; }
  const std::wstring& className() const { return _className; }
  LONG_PTR userData = 0;
  // Set once the destroy messages are out. The Qt object lives on until its deferred deletion, and
  // this flag keeps further messages from the procedure in the meantime.
  bool destroyed = false;
  bool nonClientDpiScaling = false;
  std::optional<bool> darkMode;
  // No real size is negative, so the first notifyGeometry reports the size. lastPosition starts at
  // an equally unlikely value for the same reason.
  QSize lastClientSize{-1, -1};
  QPoint lastPosition{INT_MIN, INT_MIN};
  QRect physicalRect;       // as last set through the API, in physical pixels
  QRect logicalRectAtSet;   // the Qt geometry that rectangle became
  // The ratio the window last worked with; a screen change is measured against it.
  qreal lastRatio = 1.0;

  LRESULT deliver(UINT message, WPARAM wparam, LPARAM lparam) {
    // Logged before the call, so messages sent from within the handler appear after the one that
    // caused them.
    deliveredLog().push_back(message);
    return _proc ? _proc(this, message, wparam, lparam) : 0;
  }

  QRect physicalGeometry() const {
    // Rounding loses pixels: at ratio 1.5 a width of 100 becomes 67 logical units, which would
    // convert back to 101. While Qt's geometry is unchanged, the rectangle that was set is
    // returned exactly.
    if (geometry() == logicalRectAtSet) return physicalRect;
    const qreal r = ratioOf(screenOf(const_cast<HostWidget*>(this)));
    const QRect g = geometry();
    return QRect(qRound(g.x() * r), qRound(g.y() * r), qRound(g.width() * r), qRound(g.height() * r));
  }

  void setPhysicalGeometry(const QRect& physical, QScreen* screen) {
    const qreal r = ratioOf(screen);
    const QRect logical(qRound(physical.x() / r), qRound(physical.y() / r),
                        qRound(physical.width() / r), qRound(physical.height() / r));
    physicalRect = physical;
    setGeometry(logical);
    // Read back instead of copied from logical, because Qt may adjust the request, for example to
    // a minimum size. physicalGeometry compares with what Qt reports.
    logicalRectAtSet = geometry();
  }

  // WM_SIZE and WM_MOVE only when the client size or position really changed.
  void notifyGeometry() {
    if (destroyed) return;
    const QRect g = physicalGeometry();
    if (g.size() != lastClientSize) {
      // Stored before delivery, so a handler that causes another notification does not get the
      // same size twice.
      lastClientSize = g.size();
      deliver(WM_SIZE, SIZE_RESTORED,
              static_cast<LPARAM>((g.height() & 0xffff) << 16 | (g.width() & 0xffff)));
    }
    // Tested again because the WM_SIZE handler may have destroyed the window. The masks keep 16
    // bits of each coordinate, so an x of -10 travels as 0xFFF6.
    if (!destroyed && g.topLeft() != lastPosition) {
      lastPosition = g.topLeft();
      deliver(WM_MOVE, 0, static_cast<LPARAM>((g.y() & 0xffff) << 16 | (g.x() & 0xffff)));
    }
  }

  void watchScreen() {
    // The QWindow may not exist until the widget is first shown, so this is tried at several
    // points; the flag keeps the signal from being connected twice.
    if (_watchingScreen || !windowHandle()) return;
    _watchingScreen = true;
    lastRatio = ratioOf(screenOf(this));
    // Passing this as the context makes Qt drop the connection together with the widget.
    QObject::connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
      const qreal ratio = ratioOf(screen);
      // A move between screens of equal scale needs no DPI message.
      if (destroyed || qFuzzyCompare(ratio, lastRatio)) return;
      // Windows suggests the same logical size at the new DPI.
      const QRect g = physicalGeometry();
      // The corner stays and the size grows with the ratio: a width of 1000 going from 1.0 to 1.5
      // is suggested as 1500.
      RECT suggested{g.x(), g.y(), g.x() + static_cast<LONG>(g.width() * ratio / lastRatio),
                     g.y() + static_cast<LONG>(g.height() * ratio / lastRatio)};
      // Updated before delivery, as the handler normally resizes the window and may cause further
      // events.
      lastRatio = ratio;
      // Ratio 1.0 stands for 96 DPI, so 1.5 gives 144. The same number goes into both words, for
      // the horizontal and vertical DPI.
      const WORD dpi = static_cast<WORD>(qRound(ratio * 96));
      deliver(WM_DPICHANGED, static_cast<WPARAM>(dpi) << 16 | dpi,
              reinterpret_cast<LPARAM>(&suggested));
    });
  }

 protected:
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Move: {
        // Qt handles the event first; its result is kept because the notification must not change
        // what the caller gets.
        const bool r = QWidget::event(e);
        notifyGeometry();
        return r;
      }
      case QEvent::Show:
        watchScreen();
        break;
      case QEvent::WindowActivate:
        if (!destroyed) deliver(WM_ACTIVATE, WA_ACTIVE, 0);
        break;
      case QEvent::WindowDeactivate:
        if (!destroyed) deliver(WM_ACTIVATE, WA_INACTIVE, 0);
        break;
      case QEvent::Close:
        // The window decides: WM_CLOSE reaches DefWindowProcW, which destroys the window.
        e->ignore();
        if (!destroyed) deliver(WM_CLOSE, 0, 0);
        // Returns without QWidget::event, whose default close handling would accept the event and
        // undo the ignore above.
        return true;
      case QEvent::ApplicationFontChange:
        if (!destroyed) deliver(WM_FONTCHANGE, 0, 0);
        break;
      case QEvent::ThemeChange:
        if (!destroyed) {
          // The registry is refreshed first, since the runner's handler for this message reads the
          // theme value from it.
          readDesktopColourScheme();
          deliver(WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        }
        break;
      default:
        break;
    }
    return QWidget::event(e);
  }

 private:
  std::wstring _className;
  WNDPROC _proc;
  bool _watchingScreen = false;
};

HostWidget* liveHost(HWND hwnd) {
  QWidget* w = liveWidget(hwnd);
  auto* host = dynamic_cast<HostWidget*>(w);
  // A window still counts as live while it handles WM_DESTROY and WM_NCDESTROY, because the flag
  // is set after both.
  return host && !host->destroyed ? host : nullptr;
}

QString qstringFrom(LPCWSTR text) { return text ? QString::fromWCharArray(text) : QString(); }

void setX11ThemeVariant(QWidget* widget, bool dark) {
#if QT_CONFIG(xcb)
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // The property exists only under X11; on another platform, or without an application, there is
  // no connection to write to.
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const auto atom = [c](const char* name) {
    // The 0 asks the server to create the atom if it is missing. Waiting for the reply costs a
    // round trip, and the reply must be freed by the caller.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  };
  const xcb_atom_t variant = atom("_GTK_THEME_VARIANT");
  const xcb_atom_t utf8 = atom("UTF8_STRING");
  const char* value = dark ? "dark" : "light";
  // winId() creates the native window if there is none yet, so this works before the first show.
  // The 8 states that the value is a list of bytes.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(widget->winId()),
                      variant, utf8, 8, std::strlen(value), value);
  // xcb buffers its requests; without the flush the change could sit in the buffer until something
  // else is sent.
  xcb_flush(c);
#else
  Q_UNUSED(widget);
  Q_UNUSED(dark);
#endif
}

BOOL WINAPI enableNonClientDpiScaling(HWND hwnd) {
  HostWidget* host = dynamic_cast<HostWidget*>(liveWidget(hwnd));
  if (!host) return FALSE;
  // Only records the call, as there is no title area here to scale; the test hook reads the flag.
  host->nonClientDpiScaling = true;
  return TRUE;
}

}  // namespace

// ---- layer start-up and hooks --------------------------------------------------------------

namespace winapi {

void initialize(int argc, char** argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty argument, so the positions of the others do not shift.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  testing::setProcessArguments(args);

  if (!qApp) {
    // The command line belongs to the app: Qt gets only the program name.
    static std::string program = args.empty() ? std::string("tavoro_mobile") : args.front();
    // QApplication keeps references to argc and argv for its whole life, so these are static and
    // not locals. The array ends with a null, as argv does.
    static char* qtArgv[] = {program.data(), nullptr};
    static int qtArgc = 1;
    new QApplication(qtArgc, qtArgv);
  }
  // The message loop ends through PostQuitMessage; Qt must not end the application itself when the
  // last window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  // A version registered after this point no longer reaches these names, so registration has to
  // come before initialize.
  if (const auto& version = versionResource()) {
    QCoreApplication::setApplicationName(QString::fromUtf8(version->productName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version->productVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(version->internalName));
  }
  readDesktopColourScheme();
}

// A new path for an id has no effect once LoadIconW has loaded that id, because the icon is cached
// there.
void registerIconResource(int id, const char* qtResourcePath) { iconPaths()[id] = qtResourcePath; }

void registerVersionResource(const VersionResource& version) { versionResource() = version; }

namespace testing {

void setProcessArguments(const std::vector<std::string>& argv) {
  rawArguments() = argv;
  rebuildCommandLine();
}

void setRegistryDword(const std::wstring& subKey, const std::wstring& name,
                      std::optional<DWORD> value) {
  const std::wstring key = registryKey(subKey, name);
  if (value)
    registry()[key] = RegistryValue{REG_DWORD, *value, {}};
  else
    registry().erase(key);
}

void setRegistryString(const std::wstring& subKey, const std::wstring& name,
                       const std::wstring& value) {
  registry()[registryKey(subKey, name)] = RegistryValue{1 /* REG_SZ */, 0, value};
}

std::optional<bool> darkModeAttribute(HWND hwnd) {
  // Uses liveWidget, not liveHost, so the attribute can still be read between DestroyWindow and
  // the deletion of the widget.
  auto* host = dynamic_cast<HostWidget*>(liveWidget(hwnd));
  return host ? host->darkMode : std::nullopt;
}

void setNonClientDpiScalingAvailable(bool available) { g_nonClientDpiScalingAvailable = available; }

bool nonClientDpiScalingEnabled(HWND hwnd) {
  auto* host = dynamic_cast<HostWidget*>(liveWidget(hwnd));
  return host && host->nonClientDpiScaling;
}

std::vector<UINT> takeDeliveredMessages() { return std::exchange(deliveredLog(), {}); }

int registeredClassCount() { return static_cast<int>(classes().size()); }

}  // namespace testing
}  // namespace winapi

// ---- modules and resources -----------------------------------------------------------------

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (!moduleName) return programInstance();
  return lower(moduleName) == L"user32.dll" ? user32Module() : nullptr;
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  std::string name = fileName ? fileName : "";
  // The parameter is unsigned because tolower is undefined for the negative values that a plain
  // char above 0x7F can have.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "user32.dll" || name == "user32") return user32Module();
  setLastError(126 /* ERROR_MOD_NOT_FOUND */);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // With the availability flag off the lookup fails as on a system without the function, and the
  // runner then goes on without scaling.
  if (module == user32Module() && procName && g_nonClientDpiScalingAvailable &&
      std::strcmp(procName, "EnableNonClientDpiScaling") == 0)
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&enableNonClientDpiScaling));
  setLastError(127 /* ERROR_PROC_NOT_FOUND */);
  return nullptr;
}

// No use count is kept: the module handle stays valid after the call, and the result just says
// whether it was known.
BOOL FreeLibrary(HMODULE module) { return module == user32Module() ? TRUE : FALSE; }

HICON LoadIconW(HINSTANCE instance, LPCWSTR iconName) {
  // A real string pointer is refused, since icons are registered by number only.
  if (!IS_INTRESOURCE(iconName)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(iconName));
  const auto it = iconPaths().find(id);
  if (instance != programInstance() || it == iconPaths().end()) return nullptr;
  // A second load of the same id returns the same handle. The cache owns the icons until the
  // program ends, so window classes can hold the handles without releasing them.
  static std::map<int, std::unique_ptr<IconResource>> loaded;
  auto& slot = loaded[id];
  if (!slot) slot = std::make_unique<IconResource>(IconResource{loadIcon(QString::fromUtf8(it->second))});
  return reinterpret_cast<HICON>(slot.get());
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName) {
  // A marker address: CreateWindowExW checks that the class has a cursor and then sets Qt's arrow.
  static char arrow;
  return cursorName == IDC_ARROW ? reinterpret_cast<HCURSOR>(&arrow) : nullptr;
}

// ---- window classes ------------------------------------------------------------------------

ATOM RegisterClassW(const WNDCLASSW* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc) {
    setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring name = wndClass->lpszClassName;
  // A duplicate is refused and the first registration stays untouched.
  if (classes().count(name)) {
    setLastError(1410 /* ERROR_CLASS_ALREADY_EXISTS */);
    return 0;
  }
  WindowClass cls{name, *wndClass};
  // The caller's string may be gone after this call, so its pointer is dropped before the copy is
  // stored.
  cls.wc.lpszClassName = nullptr;
  classes()[name] = cls;
  // The pointer must refer to the name inside the map entry; one taken from the local cls would
  // dangle on return.
  classes()[name].wc.lpszClassName = classes()[name].name.c_str();
  // The first class gives 0xC001. The number tells the caller that registration worked; windows
  // are created by class name, not by this value.
  return static_cast<ATOM>(0xC000 + classes().size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  if (!className) return FALSE;
  const auto it = classes().find(className);
  if (it == classes().end()) return FALSE;
  // A class with live windows stays registered.
  for (const auto& known : knownWindows()) {
    // The table also holds plain widgets and pointers that have become null; the cast gives null
    // for both, so they do not block the class.
    auto* host = dynamic_cast<HostWidget*>(known.data());
    if (host && !host->destroyed && host->className() == it->first) {
      setLastError(1412 /* ERROR_CLASS_HAS_WINDOWS */);
      return FALSE;
    }
  }
  classes().erase(it);
  return TRUE;
}

// ---- windows -------------------------------------------------------------------------------

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* nearest = nullptr;
  qint64 best = LLONG_MAX;
  for (QScreen* s : screens) {
    const QRect r = nativeGeometry(s);
    // A point on a screen settles the matter at once; the flags and the distance count only for
    // points outside.
    if (r.contains(pt.x, pt.y)) return s;
    // Distance along one axis, zero when the point is within the screen's span. For a screen
    // covering 0 to 1919, x = 2000 is 81 away, since QRect's right() is the last pixel inside.
    const qint64 dx = pt.x < r.left() ? r.left() - pt.x : (pt.x > r.right() ? pt.x - r.right() : 0);
    const qint64 dy = pt.y < r.top() ? r.top() - pt.y : (pt.y > r.bottom() ? pt.y - r.bottom() : 0);
    // Squares compare like the distances themselves and need no root. The strict test keeps the
    // first of two equally near screens.
    if (dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = s;
    }
  }
  if (flags == MONITOR_DEFAULTTONEAREST) return nearest;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return QGuiApplication::primaryScreen();
  return nullptr;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  if (!qApp || !className) return nullptr;
  const auto it = classes().find(className);
  if (it == classes().end()) {
    setLastError(1407 /* ERROR_CANNOT_FIND_WND_CLASS */);
    return nullptr;
  }
  // Owned by no parent or smart pointer. DestroyWindow schedules the deletion, except after a
  // refused WM_NCCREATE, where it is deleted here.
  auto* host = new HostWidget(it->second);
  // Must come before the first message: the procedure stores its user data during WM_NCCREATE, and
  // SetWindowLongPtrW ignores handles it does not know.
  introduce(host);
  host->setWindowTitle(qstringFrom(windowName));
  if (auto* icon = reinterpret_cast<IconResource*>(it->second.wc.hIcon)) host->setWindowIcon(icon->icon);
  if (it->second.wc.hCursor) host->setCursor(Qt::ArrowCursor);

  QScreen* screen = MonitorFromPoint(POINT{x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y},
                                     MONITOR_DEFAULTTONEAREST);
  // The screen is assigned first, so the geometry is converted with the ratio of the screen the
  // window will be on.
  if (screen) host->setScreen(screen);
  const QRect physical(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                       width == CW_USEDEFAULT ? 800 : width, height == CW_USEDEFAULT ? 600 : height);
  host->setPhysicalGeometry(physical, screen);

  // Lives on this stack frame, so a procedure may read it during the two creation messages but
  // must not keep the pointer.
  CREATESTRUCTW cs{param, instance, menu, parent, physical.height(), physical.width(), physical.y(),
                   physical.x(), static_cast<LONG>(style), windowName, className, exStyle};
  const auto lp = reinterpret_cast<LPARAM>(&cs);
  // Zero refuses the window. It gets WM_NCDESTROY without WM_DESTROY, and is deleted at once
  // because the caller receives no handle to destroy.
  if (!host->deliver(WM_NCCREATE, 0, lp)) {
    host->deliver(WM_NCDESTROY, 0, 0);
    host->destroyed = true;
    delete host;
    return nullptr;
  }
  if (host->deliver(WM_CREATE, 0, lp) == -1) {
    DestroyWindow(host);
    return nullptr;
  }
  // Reports the starting size and position after WM_CREATE, so a handler that prepares its state
  // there is ready for them.
  host->notifyGeometry();
  if (style & WS_VISIBLE) ShowWindow(host, SW_SHOWNORMAL);
  return host;
}

BOOL DestroyWindow(HWND hwnd) {
  QWidget* widget = liveWidget(hwnd);
  if (!widget) {
    setLastError(1400 /* ERROR_INVALID_WINDOW_HANDLE */);
    return FALSE;
  }
  auto* host = dynamic_cast<HostWidget*>(widget);
  if (host) {
    // Reached between the first call and the deferred deletion: a repeated call succeeds without
    // sending the messages again.
    if (host->destroyed) return TRUE;
    // The flag is not yet set here, so a DestroyWindow from within the handler would send both
    // messages anew. The runner clears its own handle at the start of WM_DESTROY for this reason.
    host->deliver(WM_DESTROY, 0, 0);
    host->deliver(WM_NCDESTROY, 0, 0);
    // Set before hide(), whose deactivation events would otherwise reach the procedure after
    // WM_NCDESTROY.
    host->destroyed = true;
  }
  widget->hide();
  // Not deleted at once, as the call may come from the widget's own event(): a close event leads
  // through WM_CLOSE to this line, and event() still has to return. GetMessageW carries out the
  // deletion.
  widget->deleteLater();
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  QWidget* widget = liveWidget(hwnd);
  if (!widget) return FALSE;
  // Taken before the change, because the result tells the earlier state and not whether the call
  // worked.
  const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
  auto* host = liveHost(hwnd);
  if (cmdShow == SW_HIDE) {
    if (host && wasVisible) host->deliver(WM_SHOWWINDOW, FALSE, 0);
    widget->hide();
    return wasVisible;
  }
  // Sent before the widget appears, and skipped when it is already visible and nothing will
  // change.
  if (host && !wasVisible) host->deliver(WM_SHOWWINDOW, TRUE, 0);
  widget->showNormal();
  if (host) {
    // The QWindow exists by now, so the screen can be watched even if the show event came too
    // early for it.
    host->watchScreen();
    host->raise();
    host->activateWindow();
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  QWidget* widget = liveWidget(hwnd);
  return widget && widget->isVisible() ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd) {
  QWidget* widget = liveWidget(hwnd);
  auto* host = dynamic_cast<HostWidget*>(widget);
  // A plain widget counts as a window while it lives; a host stops counting as soon as it is
  // destroyed, even though Qt still holds it.
  return widget && !(host && host->destroyed) ? TRUE : FALSE;
}

namespace {

// Moves a window; a top-level one gets WM_SIZE/WM_MOVE at once, as SetWindowPos sends them.
void placeWindow(QWidget* widget, const QRect& physical) {
  if (auto* host = dynamic_cast<HostWidget*>(widget)) {
    // Qt may also report the new geometry through its own events. notifyGeometry compares with the
    // last values, so an unchanged size or position is not sent twice.
    host->setPhysicalGeometry(physical, screenOf(host));
    host->notifyGeometry();
    return;
  }
  // A child has no procedure to tell, and its position is relative to its parent. At ratio 1.5 a
  // physical width of 1920 becomes 1280 logical units.
  const qreal r = ratioOf(screenOf(widget));
  widget->setGeometry(qRound(physical.x() / r), qRound(physical.y() / r),
                      qRound(physical.width() / r), qRound(physical.height() / r));
}

QRect physicalGeometryOf(QWidget* widget) {
  if (auto* host = dynamic_cast<HostWidget*>(widget)) return host->physicalGeometry();
  const qreal r = ratioOf(screenOf(widget));
  const QRect g = widget->geometry();
  return QRect(qRound(g.x() * r), qRound(g.y() * r), qRound(g.width() * r), qRound(g.height() * r));
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  QWidget* widget = liveWidget(hwnd);
  if (!widget) return FALSE;
  // Starts from the present rectangle, so the part that a flag excludes keeps its value. The
  // stacking order is not changed, whatever insertAfter says.
  QRect g = physicalGeometryOf(widget);
  if (!(flags & SWP_NOMOVE)) g.moveTo(x, y);
  if (!(flags & SWP_NOSIZE)) g.setSize(QSize(cx, cy));
  placeWindow(widget, g);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  QWidget* widget = liveWidget(hwnd);
  if (!widget) return FALSE;
  placeWindow(widget, QRect(x, y, width, height));
  if (repaint) widget->update();
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  QWidget* widget = liveWidget(hwnd);
  if (!widget || !rect) return FALSE;
  // The origin is zero because client coordinates start at the window's own corner; only the size
  // is taken from the geometry.
  const QRect g = physicalGeometryOf(widget);
  *rect = RECT{0, 0, g.width(), g.height()};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  QWidget* widget = liveWidget(hwnd);
  if (!widget || !rect) return FALSE;
  QRect g = physicalGeometryOf(widget);
  // A child's geometry is relative to its parent, so its position is mapped to the screen first.
  // The result adds the width to the left edge, as QRect's right() is one less than Win32 expects.
  if (!widget->isWindow()) {
    const qreal r = ratioOf(screenOf(widget));
    const QPoint global = widget->mapToGlobal(QPoint(0, 0));
    g.moveTo(qRound(global.x() * r), qRound(global.y() * r));
  }
  *rect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  return TRUE;
}

HWND SetParent(HWND child, HWND newParent) {
  if (!child) return nullptr;
  // A handle seen for the first time here is the engine's view, handed over by its owner.
  if (!liveWidget(child)) introduce(child);
  // A null or unknown parent leaves the child without one, which makes it a top-level widget in
  // Qt.
  QWidget* parent = newParent ? liveWidget(newParent) : nullptr;
  QWidget* old = child->parentWidget();
  child->setParent(parent);
  // QWidget::setParent hides the widget, so it has to be shown again.
  child->show();
  return old;
}

HWND SetFocus(HWND hwnd) {
  // Read before the focus moves, because the result is the previous holder, or null if no widget
  // had the focus.
  QWidget* previous = QApplication::focusWidget();
  if (QWidget* widget = liveWidget(hwnd)) widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

HWND GetFocus() { return QApplication::focusWidget(); }

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  // A handle that is not a host gives 0, which is also what a first store returns, since userData
  // starts at 0.
  auto* host = dynamic_cast<HostWidget*>(liveWidget(hwnd));
  if (!host || index != GWLP_USERDATA) return 0;
  return std::exchange(host->userData, value);
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  auto* host = dynamic_cast<HostWidget*>(liveWidget(hwnd));
  return host && index == GWLP_USERDATA ? host->userData : 0;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE:
      // CreateWindowExW takes 0 for a refusal, so a procedure that passes WM_NCCREATE on must get
      // TRUE from here.
      return TRUE;
    case WM_CLOSE:
      // This completes the close: HostWidget ignores Qt's event, and the window goes away only if
      // its procedure lets WM_CLOSE come this far.
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  HostWidget* host = liveHost(hwnd);
  return host ? host->deliver(message, wparam, lparam) : 0;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // A null handle is accepted and queued for the loop itself; DispatchMessageW then finds no
  // window and drops it.
  if (hwnd && !liveHost(hwnd)) return FALSE;
  messageQueue().push_back(MSG{hwnd, message, wparam, lparam, 0, POINT{0, 0}});
  wakeEventLoop();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  g_quitPending = true;
  g_quitCode = exitCode;
  wakeEventLoop();
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // The window and filter arguments play no part: the oldest posted message is returned whatever
  // they say.
  if (!msg) return -1;
  for (;;) {
    if (!messageQueue().empty()) {
      *msg = messageQueue().front();
      messageQueue().pop_front();
      return TRUE;
    }
    // The quit message comes only once the queue holds nothing else.
    if (g_quitPending) {
      // Cleared on delivery, so a later message loop can run without seeing the old request again.
      g_quitPending = false;
      *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0, 0, POINT{0, 0}};
      return FALSE;
    }
    // Without an application there are no Qt events to wait for, so the caller gets an error
    // instead of an endless loop.
    if (!qApp) return -1;
    // Sleeps until something happens. Qt events handled here reach the window procedures directly,
    // and the loop then looks at the queue again.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // processEvents leaves deferred deletions alone when no exec() loop is running. Without this
    // line the widgets passed to deleteLater would pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

BOOL TranslateMessage(const MSG* msg) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // The window may have been destroyed after the message was posted; the message is then dropped
  // with a result of 0.
  HostWidget* host = liveHost(msg->hwnd);
  return host ? host->deliver(msg->message, msg->wParam, msg->lParam) : 0;
}

// ---- registry and desktop window manager ---------------------------------------------------

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type,
                     PVOID data, LPDWORD dataSize) {
  if (key != HKEY_CURRENT_USER) return ERROR_FILE_NOT_FOUND;
  const auto it = registry().find(registryKey(subKey ? subKey : L"", value ? value : L""));
  if (it == registry().end()) return ERROR_FILE_NOT_FOUND;
  // A value stored as text fails here even though it exists, so the runner leaves the title bar as
  // it is.
  if (it->second.type != REG_DWORD || !(flags & RRF_RT_REG_DWORD)) return ERROR_UNSUPPORTED_TYPE;
  if (type) *type = REG_DWORD;
  if (data) {
    // dataSize is the buffer's capacity on entry and the value's size on return. A buffer under 4
    // bytes receives no data, just the size it needs.
    if (!dataSize || *dataSize < sizeof(DWORD)) {
      if (dataSize) *dataSize = sizeof(DWORD);
      return ERROR_MORE_DATA;
    }
    std::memcpy(data, &it->second.dword, sizeof(DWORD));
  }
  if (dataSize) *dataSize = sizeof(DWORD);
  return ERROR_SUCCESS;
}

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD attribute, LPCVOID value, DWORD size) {
  auto* host = liveHost(hwnd);
  constexpr DWORD kImmersiveDarkMode = 20;
  constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80070057);
  if (!host || !value) return kInvalidArg;
  // The exact size guards the copy below, which reads a whole BOOL from the caller's memory.
  if (attribute != kImmersiveDarkMode || size != sizeof(BOOL)) return kInvalidArg;
  BOOL dark = FALSE;
  std::memcpy(&dark, value, sizeof(BOOL));
  host->darkMode = dark != FALSE;
  // A dynamic property lets Qt code read the state without knowing HostWidget.
  host->setProperty("tavoro.darkTitleBar", dark != FALSE);
  setX11ThemeVariant(host, dark != FALSE);
  return S_OK;
}

// ---- command line and text -----------------------------------------------------------------

LPWSTR GetCommandLineW() { return commandLine().data(); }

LPWSTR* CommandLineToArgvW(LPCWSTR cmdLine, int* numArgs) {
  if (!numArgs) {
    setLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::wstring> args;
  // Parsing works on a copy, so the caller's text is not changed.
  const std::wstring line = cmdLine ? cmdLine : L"";
  size_t i = 0;
  const size_t n = line.size();
  // The program name: up to the closing quote, or up to white space; no escapes.
  {
    std::wstring first;
    if (i < n && line[i] == L'"') {
      ++i;
      while (i < n && line[i] != L'"') first.push_back(line[i++]);
      // Steps over the closing quote. If it is missing, the rest of the line has become the
      // program name.
      if (i < n) ++i;
    } else {
      while (i < n && !isBlank(line[i])) first.push_back(line[i++]);
    }
    // Added even when empty, so the table has at least one entry and real arguments start at index
    // 1.
    args.push_back(first);
  }
  for (;;) {
    while (i < n && isBlank(line[i])) ++i;
    if (i >= n) break;
    std::wstring arg;
    bool quoted = false;
    while (i < n) {
      const wchar_t c = line[i];
      if (c == L'\\') {
        size_t backslashes = 0;
        while (i < n && line[i] == L'\\') {
          ++backslashes;
          ++i;
        }
        // Backslashes matter only before a quote, where each pair gives one. After an odd run the
        // quote is literal and consumed here; after an even run it stays for the next pass, where
        // it opens or closes quoting.
        if (i < n && line[i] == L'"') {
          arg.append(backslashes / 2, L'\\');
          if (backslashes % 2) {
            arg.push_back(L'"');
            ++i;
          }
        } else {
          arg.append(backslashes, L'\\');
        }
        continue;
      }
      if (c == L'"') {
        // Inside quotes a doubled quote stands for one literal quote and quoting goes on: "a""b"
        // gives a"b.
        if (quoted && i + 1 < n && line[i + 1] == L'"') {
          arg.push_back(L'"');
          i += 2;
          continue;
        }
        // Quotes may open and close in the middle of an argument, so a" "b is read as one argument
        // with a space in it.
        quoted = !quoted;
        ++i;
        continue;
      }
      if (!quoted && isBlank(c)) break;
      arg.push_back(c);
      ++i;
    }
    // Also reached with an empty text, which is how "" yields an empty argument.
    args.push_back(arg);
  }

  // One block: the pointer table, then the texts.
  size_t bytes = (args.size() + 1) * sizeof(LPWSTR);
  // Each text needs room for its terminator, and the table has one extra slot for the null pointer
  // at its end.
  for (const auto& a : args) bytes += (a.size() + 1) * sizeof(WCHAR);
  auto* block = static_cast<char*>(std::malloc(bytes));
  if (!block) return nullptr;
  auto** table = reinterpret_cast<LPWSTR*>(block);
  // The texts follow the table directly; a place aligned for pointers also suits WCHAR.
  auto* text = reinterpret_cast<WCHAR*>(block + (args.size() + 1) * sizeof(LPWSTR));
  for (size_t k = 0; k < args.size(); ++k) {
    table[k] = text;
    std::memcpy(text, args[k].c_str(), (args[k].size() + 1) * sizeof(WCHAR));
    text += args[k].size() + 1;
  }
  table[args.size()] = nullptr;
  *numArgs = static_cast<int>(args.size());
  return table;
}

HLOCAL LocalFree(HLOCAL mem) {
  // One free releases the table and the texts together. A null pointer does no harm here, and the
  // null result reports success.
  std::free(mem);
  return nullptr;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideStr, int wideLength,
                        LPSTR multiByteStr, int multiByteLength, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar) {
  if (codePage != CP_UTF8 || !wideStr || wideLength == 0 || multiByteLength < 0 ||
      defaultChar || usedDefaultChar) {
    setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length takes in the terminator, so it is converted and counted too; a given length
  // converts exactly that many characters and adds no terminator.
  const size_t length = wideLength < 0 ? std::wcslen(wideStr) + 1 : static_cast<size_t>(wideLength);
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    char32_t cp = static_cast<char32_t>(wideStr[i]);
    // The two halves hold ten bits each: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is
    // U+1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && wideStr[i + 1] >= 0xDC00 &&
        wideStr[i + 1] <= 0xDFFF) {
      // A UTF-16 pair stored in wide text.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(wideStr[i + 1]) - 0xDC00);
      ++i;
    } else if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      // The surrogates that wideFromBytes makes from invalid bytes end up here, so a strict caller
      // learns of them by a failure.
      if (flags & WC_ERR_INVALID_CHARS) {
        setLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  // The result is an int, so a longer text could not report its size.
  if (out.size() > static_cast<size_t>(INT_MAX)) return 0;
  // A zero size is a question for the needed length. Callers ask first, allocate, then call again
  // with the same text.
  if (multiByteLength == 0) return static_cast<int>(out.size());
  // Checked before the copy, so a buffer that is too small is left untouched.
  if (!multiByteStr || static_cast<size_t>(multiByteLength) < out.size()) {
    setLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(multiByteStr, out.data(), out.size());
  return static_cast<int>(out.size());
}

DWORD GetLastError() { return g_lastError; }

// ---- COM and console -----------------------------------------------------------------------

HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit) { return S_OK; }

void CoUninitialize() {}

BOOL AttachConsole(DWORD processId) {
  // A process here inherits its parent's streams; "attached" means it has any of them.
  for (int fd = 0; fd <= 2; ++fd)
    if (isatty(fd)) return TRUE;
  return FALSE;
}

// The failure makes the runner's attachConsole return at once, which leaves the inherited streams
// in place.
BOOL AllocConsole() { return FALSE; }

BOOL IsDebuggerPresent() {
  // Linux names the tracing process in this file, with 0 for none. If it cannot be opened, the
  // loop does not run and the answer is FALSE.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0 ? TRUE : FALSE;
  return FALSE;
}

errno_t freopen_s(FILE** stream, const char* fileName, const char* mode, FILE* oldStream) {
  // The Windows name for console output is mapped to the controlling terminal; other names pass
  // through unchanged.
  const char* path = fileName && std::strcmp(fileName, "CONOUT$") == 0 ? "/dev/tty" : fileName;
  FILE* f = std::freopen(path, mode, oldStream);
  // Written on failure too, so the caller's pointer is then null.
  if (stream) *stream = f;
  return f ? 0 : errno;
}

int _fileno(FILE* stream) { return fileno(stream); }

int _dup2(int fd1, int fd2) { return dup2(fd1, fd2) < 0 ? -1 : 0; }
