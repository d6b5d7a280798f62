// CommandLineToArgvW lives in windows.h of the Win32 subset.
#pragma once

#include <windows.h>
