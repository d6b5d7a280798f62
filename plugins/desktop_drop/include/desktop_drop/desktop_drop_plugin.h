#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kDesktopDropPluginName[] = "DesktopDropPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void DesktopDropPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
