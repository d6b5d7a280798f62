#pragma once

#include <windows.h>

#include <string>

struct LogicalPoint {
  LogicalPoint(int x, int y) : x(x), y(y) {}
  int x;
  int y;
};

struct LogicalSize {
  LogicalSize(int width, int height) : width(width), height(height) {}
  int width;
  int height;
};

// A top-level window created at a size in logical pixels and scaled to its monitor's DPI. It
// follows the Windows app theme in its title bar, keeps one child window filling its client area
// and, when asked, ends the message loop once it is destroyed.
class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the native window, hidden. A second call replaces the first window.
  bool createWindow(const std::wstring& title, const LogicalPoint& origin, const LogicalSize& size);
  // True when the window was visible before.
  bool showWindow();
  void destroyWindow();
  void attachContent(HWND content);
  void setQuitOnClose(bool quitOnClose);
  RECT clientArea();
  HWND windowHandle() const { return _window; }

  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static void applyTitleBarTheme(HWND window);

 protected:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool onCreated();
  virtual void onDestroying();

 private:
  HWND _window = nullptr;
  HWND _content = nullptr;
  bool _quitOnClose = false;
};
