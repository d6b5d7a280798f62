// The program's version block, shared by the Windows resource script and the other builds.
#pragma once

#define TAVORO_PRODUCT_NAME "Tavoro"
#define TAVORO_FILE_DESCRIPTION "Tavoro"
#define TAVORO_INTERNAL_NAME "tavoro_mobile"
#define TAVORO_ORIGINAL_FILENAME "tavoro_mobile.exe"
#define TAVORO_VERSION_STRING "3.4.0+188"
#define TAVORO_VERSION_NUMBER 3, 4, 0, 188
