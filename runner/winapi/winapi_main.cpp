// The program entry of builds on the Win32 subset: start the layer, then run wWinMain as the
// Windows C runtime would.
#include <windows.h>

#include <QApplication>

#include "winapi_testing.h"

int main(int argc, char** argv) {
  winapi::initialize(argc, argv);
  const int code = wWinMain(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_SHOWDEFAULT);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete qApp;
  return code;
}
