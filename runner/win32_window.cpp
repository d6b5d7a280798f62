/*
 * Wraps one native window in an object and routes its messages to virtual handlers. createWindow
 * passes the object through CreateWindowExW, and windowProcedure stores it in the window's user
 * data at WM_NCCREATE; later messages find it there and go to handleMessage. The window class is
 * shared by the objects, and a count of live objects decides when it is unregistered. Destruction
 * can start from the object or from the system, and both ways meet in destroyWindow.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "resources/resource.h"
#include "tavoro/engine/engine.h"

namespace {

// Not in older SDK headers.
#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

constexpr const wchar_t kWindowClassName[] = L"RUNNER_WIN32_WINDOW";
constexpr const wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// Counts Win32Window objects, not native windows: an object whose window was closed still keeps
// the class registered.
int g_liveWindows = 0;

// Drops the fraction: 101 at scale 1.25 is 126.25 and becomes 126.
int scaled(int value, double scale) { return static_cast<int>(value * scale); }

// Non-client DPI scaling exists from Windows 10 1607 on; older systems go without.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = ::LoadLibraryA("User32.dll");
  if (!user32) return;
  using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
  // Looked up at run time, since a direct link to a missing export would keep the program from
  // starting.
  auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
      ::GetProcAddress(user32, "EnableNonClientDpiScaling"));
  if (enable) enable(window);
  ::FreeLibrary(user32);
}

// Registers the window class on first use; unregisters it once no window object is left.
class WindowClassRegistrar {
 public:
  static WindowClassRegistrar& instance() {
    static WindowClassRegistrar registrar;
    return registrar;
  }

  const wchar_t* className() {
    if (!_registered) {
      WNDCLASSW wc{};
      wc.style = CS_HREDRAW | CS_VREDRAW;
      wc.lpfnWndProc = Win32Window::windowProcedure;
      wc.cbClsExtra = 0;
      wc.cbWndExtra = 0;
      wc.hInstance = ::GetModuleHandle(nullptr);
      wc.hIcon = ::LoadIcon(wc.hInstance, MAKEINTRESOURCE(IDI_APP_ICON));
      wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
      // With no brush the system does not paint a background before the content draws, which
      // avoids flicker on resize.
      wc.hbrBackground = nullptr;
      wc.lpszMenuName = nullptr;
      wc.lpszClassName = kWindowClassName;
      ::RegisterClassW(&wc);
      _registered = true;
    }
    return kWindowClassName;
  }

  void unregister() {
    ::UnregisterClassW(kWindowClassName, nullptr);
    _registered = false;
  }

 private:
  bool _registered = false;
};

}  // namespace

Win32Window::Win32Window() { ++g_liveWindows; }

Win32Window::~Win32Window() {
  // Lowered before destroyWindow, so that the last object finds zero there and unregisters the
  // class. The derived part is already gone, so the base versions of the virtual methods run.
  --g_liveWindows;
  destroyWindow();
}

bool Win32Window::createWindow(const std::wstring& title, const LogicalPoint& origin,
                               const LogicalSize& size) {
  destroyWindow();
  const wchar_t* windowClass = WindowClassRegistrar::instance().className();

  // The unscaled origin selects the monitor, whose DPI then scales origin and size: 144 DPI gives
  // 1.5, and a width of 1280 becomes 1920 pixels.
  const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
  HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
  const double scale = tavoro::engine::EngineGetDpiForMonitor(monitor) / 96.0;

  // _window is set during this call, by WM_NCCREATE, so handlers that run before it returns can
  // already use it.
  HWND window = ::CreateWindowExW(0, windowClass, title.c_str(), WS_OVERLAPPEDWINDOW,
                                  scaled(origin.x, scale), scaled(origin.y, scale),
                                  scaled(size.width, scale), scaled(size.height, scale), nullptr,
                                  nullptr, ::GetModuleHandle(nullptr), this);
  if (!window) return false;
  applyTitleBarTheme(window);
  return onCreated();
}

bool Win32Window::showWindow() { return ::ShowWindow(_window, SW_SHOWNORMAL); }

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    enableNonClientDpiScaling(window);
    static_cast<Win32Window*>(create->lpCreateParams)->_window = window;
    return ::DefWindowProcW(window, message, wparam, lparam);
  }
  // Messages that arrive before WM_NCCREATE find no stored object and get the default handling.
  if (auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtr(window, GWLP_USERDATA)))
    return self->handleMessage(window, message, wparam, lparam);
  return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Cleared first, so that destroyWindow does not call DestroyWindow on a window that is
      // already being destroyed.
      _window = nullptr;
      destroyWindow();
      if (_quitOnClose) ::PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE: {
      if (_content) {
        const RECT area = clientArea();
        ::MoveWindow(_content, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, TRUE);
      }
      return 0;
    }

    case WM_ACTIVATE:
      if (_content) ::SetFocus(_content);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applyTitleBarTheme(window);
      return 0;
  }
  return ::DefWindowProcW(_window, message, wparam, lparam);
}

void Win32Window::destroyWindow() {
  // Runs again when DestroyWindow below sends WM_DESTROY, which re-enters this method. An override
  // must therefore bear repeated calls.
  onDestroying();
  if (_window) {
    ::DestroyWindow(_window);
    _window = nullptr;
  }
  if (g_liveWindows == 0) WindowClassRegistrar::instance().unregister();
}

void Win32Window::attachContent(HWND content) {
  _content = content;
  ::SetParent(content, _window);
  const RECT area = clientArea();
  ::MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  ::SetFocus(_content);
}

void Win32Window::setQuitOnClose(bool quitOnClose) { _quitOnClose = quitOnClose; }

RECT Win32Window::clientArea() {
  RECT area{};
  ::GetClientRect(_window, &area);
  return area;
}

bool Win32Window::onCreated() { return true; }

void Win32Window::onDestroying() {}

void Win32Window::applyTitleBarTheme(HWND window) {
  DWORD light = 0;
  DWORD size = sizeof(light);
  const LSTATUS result = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &light, &size);
  if (result != ERROR_SUCCESS) return;  // no value: the system draws the title bar
  // A stored 0 means dark apps, any other number light ones. The attribute is passed as a
  // four-byte BOOL, not a bool.
  const BOOL dark = light == 0;
  ::DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}
