// Which links the app may hand to the desktop: web pages, mail and phone numbers, nothing that
// could open a local file or run script.
#pragma once

#include <QString>

#include "tavoro/engine/export.h"

namespace tavoro::plugins {

// True for a well-formed absolute http(s) URL with a host, a mailto: with an address, or a tel:
// with a number; false for everything else (other schemes, relative or malformed text).
TAVORO_PLUGIN_EXPORT bool isLaunchableUrl(const QString& text);

}  // namespace tavoro::plugins
