#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kTimezonePluginName[] = "TimezonePlugin";

extern "C" TAVORO_PLUGIN_EXPORT void TimezonePluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
