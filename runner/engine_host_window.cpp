/*
 * Ties the engine's lifetime to that of a native window. onCreated() builds the controller at the
 * client area's size, registers the plugins and attaches the view, or returns false when the base
 * window, engine or view is not there. From then until the controller is reset, messages go to the
 * engine first.
 */
#include "engine_host_window.h"

#include <optional>

#include "plugin_registrant.h"

EngineHostWindow::EngineHostWindow(const tavoro::engine::EngineProject& project)
    : _project(project) {}

// The controller goes first, while the window that holds its view still exists; onDestroying()
// copes with finding it already empty.
EngineHostWindow::~EngineHostWindow() {
  _controller.reset();
  destroyWindow();
}

bool EngineHostWindow::onCreated() {
  if (!Win32Window::onCreated()) return false;

  const RECT frame = clientArea();
  _controller = std::make_unique<tavoro::engine::EngineViewController>(
      frame.right - frame.left, frame.bottom - frame.top, _project);
  if (!_controller->engine() || !_controller->view()) return false;

  registerAllPlugins(_controller->engine());
  attachContent(static_cast<HWND>(_controller->view()->nativeWindow()));

  // Stay hidden until the first frame; the redraw makes sure one more frame comes even when the
  // first one was done before the callback was set.
  _controller->engine()->setNextFrameCallback([this] { this->showWindow(); });
  _controller->view()->forceRedraw();
  return true;
}

void EngineHostWindow::onDestroying() {
  if (_controller) _controller.reset();
  Win32Window::onDestroying();
}

LRESULT EngineHostWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (_controller) {
    const std::optional<LRESULT> result =
        _controller->handleTopLevelWindowProc(window, message, wparam, lparam);
    // A message the engine answers ends here and reaches neither the font reload nor the base
    // class.
    if (result) return *result;
  }
  if (message == WM_FONTCHANGE && _controller) _controller->engine()->reloadSystemFonts();
  return Win32Window::handleMessage(window, message, wparam, lparam);
}
