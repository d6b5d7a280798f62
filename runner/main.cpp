#include <windows.h>

#include "engine_host_window.h"
#include "tavoro/engine/engine.h"
#include "utils.h"

namespace {

constexpr wchar_t kAppCodePath[] = L"data\\app.so";

// The app's code starts loading as the program starts, on a worker, while the window layer
// starts the toolkit; the engine then finds it loaded.
const bool kAppCodePreloading = [] {
  tavoro::engine::EnginePreloadAppCode(kAppCodePath);
  return true;
}();

}  // namespace

int APIENTRY wWinMain(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int showCommand) {
  // Output goes to the console of whoever started the program; under a debugger without one, to
  // a console of its own.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) attachConsole();

  // COM for the UI thread, for the plugins that need it.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  tavoro::engine::EngineProject project;
  project.assetsPath = L"data\\assets";
  project.icuDataPath = L"data\\icudtl.dat";
  project.appCodePath = kAppCodePath;
  project.entrypointArguments = readCommandLineArguments();

  EngineHostWindow window(project);
  if (!window.createWindow(L"Tavoro", LogicalPoint(10, 10), LogicalSize(1280, 720))) return 1;
  window.setQuitOnClose(true);

  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }

  ::CoUninitialize();
  return 0;
}
