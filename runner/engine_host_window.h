#pragma once

#include <memory>

#include "tavoro/engine/engine.h"
#include "win32_window.h"

// The main window: hosts the engine's view in its client area and shows itself once the engine
// has drawn its first frame. The engine sees every window message before the window does.
class EngineHostWindow : public Win32Window {
 public:
  explicit EngineHostWindow(const tavoro::engine::EngineProject& project);
  ~EngineHostWindow() override;

  tavoro::engine::EngineViewController* viewController() const { return _controller.get(); }

 protected:
  bool onCreated() override;
  void onDestroying() override;
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  tavoro::engine::EngineProject _project;
  std::unique_ptr<tavoro::engine::EngineViewController> _controller;
};
