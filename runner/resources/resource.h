// Resource identifiers of the program.
#pragma once

#define IDI_APP_ICON 101
