// _dup2 and _fileno live in windows.h of the Win32 subset.
#pragma once

#include <windows.h>
