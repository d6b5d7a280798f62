// Desktop window manager calls of the Win32 subset (see windows.h beside this file).
#pragma once

#include <windows.h>

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD attribute, LPCVOID value, DWORD size);
