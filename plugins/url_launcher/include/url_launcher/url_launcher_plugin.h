#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kUrlLauncherPluginName[] = "UrlLauncherPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
