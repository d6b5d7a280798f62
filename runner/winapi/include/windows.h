// The subset of the Win32 API that the runner uses, for builds on systems other than Windows.
// It is implemented on Qt (see winapi.cpp): a window handle is a QWidget, the thread's message
// queue is fed from Qt events, GetMessageW pumps the Qt event loop, and the registry is a small
// in-process store. Only what the runner calls is declared here, with Win32's names and meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Pointers need no full type, so a source file can use the handles without including Qt.
class QWidget;
class QScreen;

// ---- basic types ---------------------------------------------------------------------------

using BOOL = int;
using BYTE = unsigned char;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using HRESULT = std::int32_t;
using LSTATUS = LONG;
using ATOM = WORD;
using WCHAR = wchar_t;
using CHAR = char;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = CHAR*;
using LPCSTR = const CHAR*;
using LPBOOL = BOOL*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPDWORD = DWORD*;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using HWND = QWidget*;  // a window is a widget
using HMONITOR = QScreen*;
// The handle tags are declared without a body. Each handle is thus its own pointer type, and the
// compiler rejects a menu where a brush is expected.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HKEY__;
using HKEY = HKEY__*;
using HLOCAL = void*;
using FARPROC = void (*)();  // callers cast it to the function's own type

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define WINAPI
#define APIENTRY
#define CALLBACK
#define S_OK static_cast<HRESULT>(0)
#define S_FALSE static_cast<HRESULT>(1)
// Success is any non-negative value, so S_FALSE counts as success too. Failure codes have the top
// bit set and turn negative in the signed cast.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_MORE_DATA 234L
#define ERROR_UNSUPPORTED_TYPE 1630L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L

// With HIWORD this unpacks two 16-bit values from one parameter: 0x02D00500 gives a low word of
// 1280 and a high word of 720, as WM_SIZE sends width and height.
#define LOWORD(l) (static_cast<WORD>(static_cast<UINT_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<UINT_PTR>(l) >> 16) & 0xffff))
// Carries a 16-bit number in a pointer. The result must not be dereferenced; IS_INTRESOURCE tells
// it from the address of a real string.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((reinterpret_cast<UINT_PTR>(r) >> 16) == 0)

struct POINT {
  LONG x;
  LONG y;
};

// right and bottom lie one past the last pixel, so the width is right - left without adding one.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// The pointers are borrowed. The class name has to stay valid just for the RegisterClassW call,
// which keeps its own copy.
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// The height comes before the width and y before x. CreateWindowExW fills the struct by position,
// so the order of the fields must stay.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// ---- messages ------------------------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_SHOWWINDOW 0x0018
#define WM_FONTCHANGE 0x001D
// Refused with a result of 0, whereas WM_CREATE is refused with -1; CreateWindowExW tests for
// both.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
// wParam holds the new DPI in both words and lParam points to a suggested RECT, which is valid
// only while the message is handled.
#define WM_DPICHANGED 0x02E0
#define WM_DWMCOLORIZATIONCOLORCHANGED 0x0320
#define WM_USER 0x0400

#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// ---- window styles, show commands, positions -----------------------------------------------

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define WS_OVERLAPPED 0x00000000L
#define WS_CAPTION 0x00C00000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_VISIBLE 0x10000000L
#define WS_CHILD 0x40000000L
// The parts combine to 0x00CF0000; WS_OVERLAPPED is zero and adds no bit.
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
// The cast gives the smallest int. CreateWindowExW replaces it by 0 for a position, 800 for a
// width and 600 for a height.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// The one command ShowWindow tests for; the other values show the window in its normal state.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

// The SWP flags switch parts off: a set bit makes SetWindowPos keep the present size or position
// and ignore the matching arguments.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010

#define GWLP_USERDATA (-21)

// The choice among these matters only for a point outside the screens; a point on a screen yields
// that screen whatever the flag.
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002

#define IDC_ARROW MAKEINTRESOURCEW(32512)

// ---- registry, code pages, COM, console ----------------------------------------------------

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<UINT_PTR>(0x80000001)))
// A filter bit for the types a caller accepts, distinct from REG_DWORD, which is the type stored
// with a value.
#define RRF_RT_REG_DWORD 0x00000010
#define REG_DWORD 4

#define CP_UTF8 65001
// Makes the conversion fail on a lone surrogate; without it U+FFFD is written instead.
#define WC_ERR_INVALID_CHARS 0x00000080

#define COINIT_APARTMENTTHREADED 0x2

#define ATTACH_PARENT_PROCESS (static_cast<DWORD>(-1))

// ---- functions -----------------------------------------------------------------------------

HMODULE GetModuleHandleW(LPCWSTR moduleName);
#define GetModuleHandle GetModuleHandleW
HMODULE LoadLibraryA(LPCSTR fileName);
// Returns null for an unknown name, so callers test the result before they cast and call it.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);

ATOM RegisterClassW(const WNDCLASSW* wndClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
HICON LoadIconW(HINSTANCE instance, LPCWSTR iconName);
#define LoadIcon LoadIconW
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName);
#define LoadCursor LoadCursorW

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// The messages are sent before it returns, but the widget itself is deleted later, by the message
// loop.
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
HWND SetParent(HWND child, HWND newParent);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
#define SetWindowLongPtr SetWindowLongPtrW
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
#define GetWindowLongPtr GetWindowLongPtrW
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exitCode);
// Has three results despite its type: TRUE for a message, FALSE for WM_QUIT and -1 for an error. A
// loop that tests only for non-zero takes -1 for a message.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
HMONITOR MonitorFromPoint(POINT pt, DWORD flags);

LSTATUS RegGetValueW(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type,
                     PVOID data, LPDWORD dataSize);

// The text belongs to the layer and stays valid until the process arguments are replaced.
LPWSTR GetCommandLineW();
LPWSTR* CommandLineToArgvW(LPCWSTR cmdLine, int* numArgs);
HLOCAL LocalFree(HLOCAL mem);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideStr, int wideLength,
                        LPSTR multiByteStr, int multiByteLength, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar);
DWORD GetLastError();

HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
void CoUninitialize();

BOOL AttachConsole(DWORD processId);
BOOL AllocConsole();
BOOL IsDebuggerPresent();

// MSVC runtime functions the console set-up uses.
using errno_t = int;
errno_t freopen_s(FILE** stream, const char* fileName, const char* mode, FILE* oldStream);
int _fileno(FILE* stream);
// Returns 0 on success, unlike POSIX dup2, which returns the new descriptor.
int _dup2(int fd1, int fd2);

// Entry point of the program, as on Windows; the layer's main() calls it.
int APIENTRY wWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR cmdLine, int cmdShow);
