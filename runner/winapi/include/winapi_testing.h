// Hooks of the Win32 subset for tests and for the layer's own start-up.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace winapi {

// The layer's start-up: keeps the process arguments for GetCommandLineW, creates the Qt
// application, reads the program's version resource and fills the registry from the desktop.
void initialize(int argc, char** argv);

// The icon resources and version block of the program, as its resource script would name them.
struct VersionResource {
  const char* productName;
  const char* fileDescription;
  const char* internalName;
  const char* originalFilename;
  const char* productVersion;
};
void registerIconResource(int id, const char* qtResourcePath);
void registerVersionResource(const VersionResource& version);

namespace testing {

// Replaces the process arguments (raw bytes, program name first) that GetCommandLineW reports.
void setProcessArguments(const std::vector<std::string>& argv);
// Sets or (with nullopt) removes a DWORD value under HKEY_CURRENT_USER.
void setRegistryDword(const std::wstring& subKey, const std::wstring& name,
                      std::optional<DWORD> value);
// Stores a text value, to show that a DWORD read of it fails.
void setRegistryString(const std::wstring& subKey, const std::wstring& name,
                       const std::wstring& value);
// The immersive dark-mode attribute last set on the window, if any.
std::optional<bool> darkModeAttribute(HWND hwnd);
// Whether "User32.dll" exports EnableNonClientDpiScaling (true by default).
void setNonClientDpiScalingAvailable(bool available);
bool nonClientDpiScalingEnabled(HWND hwnd);
// Messages window procedures received, in order (cleared on read).
std::vector<UINT> takeDeliveredMessages();
// How many classes are registered.
int registeredClassCount();

}  // namespace testing
}  // namespace winapi
