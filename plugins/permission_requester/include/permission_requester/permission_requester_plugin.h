#pragma once

#include "tavoro/engine/engine.h"

// Registration name of the plugin with the engine.
inline constexpr char kPermissionRequesterPluginName[] = "PermissionRequesterPlugin";

extern "C" TAVORO_PLUGIN_EXPORT void PermissionRequesterPluginRegisterWithRegistrar(tavoro::engine::PluginRegistrar* registrar);
