// The program's resources for builds on the Win32 subset: the icon group and the version block.
#include "resource.h"
#include "version.h"
#include "winapi_testing.h"

namespace {

const bool kRegistered = [] {
  winapi::registerIconResource(IDI_APP_ICON, ":/runner/app_icon.png");
  winapi::registerVersionResource(winapi::VersionResource{
      TAVORO_PRODUCT_NAME, TAVORO_FILE_DESCRIPTION, TAVORO_INTERNAL_NAME, TAVORO_ORIGINAL_FILENAME,
      TAVORO_VERSION_STRING});
  return true;
}();

}  // namespace
